// Frames kept from the GPU: a headless run draws only the frames asked for, yet every frame
// gathers, batches and lays out the same, and reading a skipped frame back draws that frame,
// not the last one that reached the GPU.
#include <memory>

#include "engine/platform/EngineSystems.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "render/OffscreenFixture.h"

using namespace engine;

namespace {

class DrawPolicy : public OffscreenFixture {
 protected:
  void SetUp() override {
    OffscreenFixture::SetUp();
    AddEngineSystems(*world, nullptr);  // keeps the fixture's renderer and paints the UI on it
    GameObject& cam = world->CreateGameObject("Main Camera");
    camera = &cam.AddComponent<Camera>();
    cam.tag = "MainCamera";
    cam.transform().SetPosition({0, 0, -10});
    GameObject& cube = world->CreateGameObject("Cube");
    cube.AddComponent<MeshRenderer>(Primitives::BevelledCube(),
                                    Material::Create("red", {1.0f, 0.1f, 0.1f, 1.0f}));
    piece = &cube.transform();
    // A white square in the bottom-left corner of the screen.
    RectTransform& canvas = RectTransform::Create("Canvas");
    canvas.gameObject().AddComponent<Canvas>();
    RectTransform& square = RectTransform::Create("Square", canvas);
    square.SetSizeDelta({60, 60});
    square.SetAnchoredPosition({-kWidth / 2.0f + 40, -kHeight / 2.0f + 40});
    square.gameObject().AddComponent<Image>();
  }
  // Reads the current frame back (drawing it when it was skipped).
  void Read() {
    int w = 0, h = 0;
    pixels = renderer->ReadPixels(w, h);
    ASSERT_EQ(w, kWidth);
  }
  float RedAt(glm::vec3 world) const {
    const glm::vec3 s = camera->WorldToScreenPoint(world);
    const glm::vec4 c = Mean({s.x, s.y});
    return c.x - c.z;  // the cube is red, the background blue
  }

  Camera* camera = nullptr;
  Transform* piece = nullptr;
};

TEST_F(DrawPolicy, SkippedFramesRunTheSameAndAReadBackDrawsTheFrameItReads) {
  const glm::vec3 left{-2, 0, 0}, right{2, 0, 0};
  piece->SetPosition(left);
  renderer->SetDrawEvery(1);
  // Two frames: the fixture's renderer came before the UI, which lays out after it.
  world->Frame(1.0f / 60.0f);
  DrawFrame();
  EXPECT_EQ(renderer->framesDrawn(), 2);
  const RenderStats drawn = renderer->stats();
  EXPECT_GT(RedAt(left), 0.2f);
  EXPECT_LT(RedAt(right), 0.0f);

  // Skipped frames send nothing, but gather and batch exactly as drawn ones.
  renderer->SetDrawEvery(0);
  piece->SetPosition(right);
  for (int i = 0; i < 3; ++i) world->Frame(1.0f / 60.0f);
  EXPECT_EQ(renderer->framesDrawn(), 2);
  EXPECT_EQ(renderer->stats().drawCalls, drawn.drawCalls);
  EXPECT_EQ(renderer->stats().uiDrawCalls, drawn.uiDrawCalls);
  EXPECT_EQ(renderer->stats().instances, drawn.instances);

  // Read back, the skipped frame is drawn: the cube where it is now, the UI over it.
  Read();
  EXPECT_EQ(renderer->framesDrawn(), 3);
  EXPECT_GT(RedAt(right), 0.2f) << "the read showed an older frame";
  EXPECT_LT(RedAt(left), 0.0f);
  EXPECT_GT(Luma(Mean({40, 40})), 0.9f) << "the UI was not painted into the read frame";
  Read();  // reading again draws nothing more
  EXPECT_EQ(renderer->framesDrawn(), 3);

  // Every Nth: the frames whose count divides by N.
  renderer->SetDrawEvery(3);
  const int first = world->time().frameCount + 1;
  int due = 0;
  for (int frame = first; frame < first + 9; ++frame) {
    world->Frame(1.0f / 60.0f);
    due += frame % 3 == 0 ? 1 : 0;
  }
  EXPECT_EQ(renderer->framesDrawn(), 3 + due);
  EXPECT_EQ(due, 3);
}

}  // namespace
