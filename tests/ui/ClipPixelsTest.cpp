// A scroll view drawn through the real GL painter on a screen a third of the reference size:
// its viewport's edges fall between pixels, and the content shows on exactly the pixels whose
// centres lie inside the viewport.
#include "render/OffscreenFixture.h"

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

class ClipPixels : public OffscreenFixture {
 protected:
  void SetUp() override {
    OffscreenFixture::SetUp();
    if (HasFatalFailure()) return;
    ui = &UiSystem::Get();
    ui->paintsInDrawPhase = false;
    ui->SetPainter(&renderer->painter());
    renderer->AddPainter([this](Painter2D&) { ui->Paint(); });
  }
  void TearDown() override {
    ui->SetPainter(nullptr);
    OffscreenFixture::TearDown();
    Screen::Set(1080, 1920);
  }
  UiSystem* ui = nullptr;
};

}  // namespace

TEST_F(ClipPixels, ScrollContentCoversThePixelsInsideItsViewport) {
  RectTransform& canvas = RectTransform::Create("Canvas");
  canvas.gameObject().AddComponent<Canvas>();
  canvas.gameObject().AddComponent<CanvasScaler>();  // 360 x 640: a third of a unit a pixel
  // 800 x 600 units two units above the centre: x 46.67 to 313.33, y 220.67 to 420.67.
  RectTransform& view = RectTransform::Create("Scroll", canvas);
  view.SetSizeDelta({800, 600});
  view.SetAnchoredPosition({0, 2});
  ScrollRect& scroll = view.gameObject().AddComponent<ScrollRect>();
  RectTransform& content = RectTransform::Create("Content", view);
  content.SetSizeDelta({3000, 3000});
  content.gameObject().AddComponent<Image>();
  scroll.content = &content;
  ui->Layout();
  DrawFrame();

  struct Probe {
    int x, y;
    bool inside;
  };
  const Probe probes[] = {
      {46, 320, false}, {47, 320, true},  {312, 320, true}, {313, 320, false},
      {180, 220, false}, {180, 221, true}, {180, 420, true}, {180, 421, false},
  };
  for (const Probe& p : probes) {
    const float luma = Luma(Mean({static_cast<float>(p.x), static_cast<float>(p.y)}, 0));
    EXPECT_NEAR(luma, p.inside ? 1.0f : 0.0f, 0.02f) << "pixel " << p.x << ", " << p.y;
  }
}
