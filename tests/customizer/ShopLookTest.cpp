// Drawn: the shop on its four-card tab at the phone's size and at the browser's smallest page,
// saved for a person to look at; the pixels are judged by the last card's frame showing whole
// at the bottom and no corner of a card's background showing outside its rounded frame.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/character/CharacterTemplate.h"
#include "content/customizer/CustomizerPanelBuilder.h"
#include "engine/core/InstanceRegistry.h"
#include "engine/platform/EngineSystems.h"
#include "engine/platform/Platform.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/GameTestFixture.h"
#include "ui/CustomizerItem.h"
#include "ui/PlayerCustomizer.h"

namespace {

class ShopLook : public GameTest {
 protected:
  void TearDown() override {
    engineInstance.reset();  // GL objects go while the context lives
    platform.reset();
  }
  // The shop over a grey backdrop at a screen size, open on its first tab.
  void Open(int width, int height) {
    engine::PlatformConfig config;
    config.width = width;
    config.height = height;
    platform = engine::CreateHeadlessPlatform(config);
    ASSERT_TRUE(platform->Init());
    ASSERT_TRUE(platform->hasGraphics()) << "the offscreen GL ES context is missing";
    engineInstance.reset();
    engine::InstanceRegistry::ResetAll();
    engineInstance = std::make_unique<engine::Engine>();
    engine::AddEngineSystems(*engineInstance, platform.get());
    renderer = engineInstance->GetSystem<engine::RenderSystem>();
    ASSERT_NE(renderer, nullptr);
    renderer->SetDrawEvery(1 << 20);
    engine::GameObject& cameraObject = engineInstance->CreateGameObject("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.AddComponent<engine::Camera>().backgroundColor = {0.35f, 0.55f, 0.3f, 1.0f};
    engineInstance->Instantiate(content::CharacterTemplate());
    auto& canvas = engine::RectTransform::Create("Canvas");
    canvas.gameObject().AddComponent<engine::Canvas>();
    canvas.gameObject().AddComponent<engine::CanvasScaler>().matchWidthOrHeight = 0.5f;
    content::BuildCustomizerPanel(*engineInstance, canvas);
    for (int i = 0; i < 2; ++i) engineInstance->Frame(1.0f / 60.0f);
    PlayerCustomizer::instance->OpenPanel();
    PlayerCustomizer::instance->OpenTab(0);
    for (int i = 0; i < 60; ++i) engineInstance->Frame(1.0f / 60.0f);
    pixels = renderer->ReadPixels(w, h);
    ASSERT_EQ(w, width);
    ASSERT_EQ(h, height);
  }
  // A pixel, y up from the bottom as screen rects count it.
  glm::vec3 At(int x, int y) const {
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(h - 1 - y) * w + x) * 4];
    return glm::vec3(p[0], p[1], p[2]) / 255.0f;
  }
  engine::Rect CardRect(int item) const {
    return engine::GameObject::Find(
               "Canvas/PlayerCustomizer/CustomizerPanel/Sheet/Panel0/Scroll/Content/Card" +
               std::to_string(item))
        ->GetComponent<engine::RectTransform>()
        ->screenRect();
  }
  // Whether the frame's grey shows within `reach` of a card's edge, going inwards.
  bool FrameWithin(glm::vec2 edge, glm::vec2 inward, float reach) const {
    for (float d = 0.0f; d <= reach; d += 1.0f) {
      const glm::vec2 p = edge + inward * d;
      const glm::vec3 c = At(static_cast<int>(p.x), static_cast<int>(p.y));
      if (c.x > 0.4f && c.x < 0.65f && std::abs(c.x - c.z) < 0.06f) return true;
    }
    return false;
  }
  void Save(const std::string& name) const {
    const std::filesystem::path dir = std::filesystem::path(TRAILMAZE_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(engine::Screenshot::WritePng((dir / name).string(), w, h, pixels));
  }

  std::unique_ptr<engine::Platform> platform;
  engine::RenderSystem* renderer = nullptr;
  std::vector<std::uint8_t> pixels;
  int w = 0, h = 0;
};


TEST_F(ShopLook, AFourCardTabShowsEveryCardWholeOnAPhoneAndInTheBrowser) {
  struct Case {
    int width, height;
    const char* file;
  };
  const Case cases[] = {{1080, 1920, "shop_four_cards_1080x1920.png"},
                        {360, 640, "shop_four_cards_360x640.png"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Open(c.width, c.height);
    if (HasFatalFailure()) return;
    Save(c.file);
    const float unit = static_cast<float>(c.height) / 1920.0f;  // reference pixels to screen
    // The last card's frame shows along its bottom edge: the card is not cut there.
    const engine::Rect last = CardRect(3);
    EXPECT_TRUE(FrameWithin({last.x + last.width * 0.5f, last.y + 1.0f}, {0.0f, 1.0f},
                            12.0f * unit))
        << "the fourth card's bottom edge";
    // At a card's corner, outside the frame's curve, only the page shows: the card's background
    // keeps inside its frame.
    for (int item = 0; item < 4; ++item) {
      const engine::Rect r = CardRect(item);
      const glm::vec3 corner = At(static_cast<int>(r.x + 2.0f * unit),
                                  static_cast<int>(r.y + 2.0f * unit));
      const glm::vec3 page = At(static_cast<int>(r.x - 6.0f * unit),
                                static_cast<int>(r.y + r.height * 0.5f));
      EXPECT_LT(glm::distance(corner, page), 0.04f) << "card " << item << "'s corner";
    }
    TearDown();
  }
}

}  // namespace
