// The icon set: every icon inks the inside of its box at any size and leaves its corners and
// edges clear; the set registers once under its names; and a sheet of every icon on a dark
// panel, drawn at 1080 x 1920, shows each one where it stands (icons.png in the build tree).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/icons/Icons.h"
#include "content/popups/PopupStyle.h"
#include "engine/LogCapture.h"
#include "engine/core/Engine.h"
#include "engine/platform/EngineSystems.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteShapes.h"
#include "engine/ui/UiSystem.h"

namespace {

float AlphaShare(const engine::Sprite& s, int x, int y) {
  const int w = static_cast<int>(s.size().x);
  return s.texture()->pixels()[(static_cast<std::size_t>(y) * w + x) * 4 + 3] / 255.0f;
}

}  // namespace

TEST(Icons, EveryIconInksItsBoxAndLeavesTheCornersClear) {
  const std::vector<std::string_view> expected = {
      "home",       "restart", "hint",     "video", "hand", "lock", "tick", "arrowLeft",
      "arrowRight", "soundOn", "soundOff", "play",  "gem",  "Star"};
  EXPECT_EQ(content::IconNames(), expected);
  for (std::string_view name : content::IconNames()) {
    for (int pixels : {32, 64, content::kIconPixels}) {
      const std::string what = std::string(name) + " at " + std::to_string(pixels) + " px";
      const auto icon = content::DrawIcon(name, pixels);
      ASSERT_NE(icon, nullptr) << what;
      EXPECT_EQ(icon->name(), name);
      ASSERT_EQ(icon->size(), glm::vec2(static_cast<float>(pixels))) << what;
      // Corners (a sixteenth of a side) are clear, and nothing touches the edge, where a
      // stretched image would show a cut-off stroke.
      const int corner = std::max(1, pixels / 16);
      float cornerInk = 0.0f, edgeInk = 0.0f, ink = 0.0f, solid = 0.0f;
      for (int y = 0; y < pixels; ++y) {
        for (int x = 0; x < pixels; ++x) {
          const float a = AlphaShare(*icon, x, y);
          ink += a;
          solid = std::max(solid, a);
          const bool nearX = x < corner || x >= pixels - corner;
          const bool nearY = y < corner || y >= pixels - corner;
          if (nearX && nearY) cornerInk = std::max(cornerInk, a);
          if (x == 0 || y == 0 || x == pixels - 1 || y == pixels - 1) {
            edgeInk = std::max(edgeInk, a);
          }
        }
      }
      EXPECT_EQ(cornerInk, 0.0f) << what;
      EXPECT_LT(edgeInk, 0.05f) << what;
      EXPECT_EQ(solid, 1.0f) << what << ": strokes should be solid in their middle";
      const float share = ink / static_cast<float>(pixels * pixels);
      EXPECT_GT(share, 0.08f) << what << ": too little ink to read";
      EXPECT_LT(share, 0.6f) << what << ": a blot, not an icon";
      // The ink is spread over the box, not huddled in one part of it.
      float left = 0.0f, top = 0.0f;
      for (int y = 0; y < pixels; ++y) {
        for (int x = 0; x < pixels; ++x) {
          if (x < pixels / 2) left += AlphaShare(*icon, x, y);
          if (y < pixels / 2) top += AlphaShare(*icon, x, y);
        }
      }
      EXPECT_GT(left / ink, 0.2f) << what;
      EXPECT_LT(left / ink, 0.8f) << what;
      EXPECT_GT(top / ink, 0.2f) << what;
      EXPECT_LT(top / ink, 0.8f) << what;
    }
  }
}

// The two arrows mirror each other, and the speakers share their speaker.
TEST(Icons, PairedIconsAgreeWhereTheyShouldAndDifferWhereTheyMust) {
  const int n = 64;
  const auto left = content::DrawIcon("arrowLeft", n);
  const auto right = content::DrawIcon("arrowRight", n);
  float mirrorGap = 0.0f;
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      mirrorGap = std::max(mirrorGap,
                           std::abs(AlphaShare(*left, x, y) - AlphaShare(*right, n - 1 - x, y)));
    }
  }
  EXPECT_LT(mirrorGap, 0.02f);
  const auto on = content::DrawIcon("soundOn", n);
  const auto off = content::DrawIcon("soundOff", n);
  float speakerGap = 0.0f, waveGap = 0.0f;
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      // The speaker ends 12.5 units across; waves and cross begin past 13.5.
      float& gap = x < n * 13 / 24 ? speakerGap : waveGap;
      gap = std::max(gap, std::abs(AlphaShare(*on, x, y) - AlphaShare(*off, x, y)));
    }
  }
  EXPECT_LT(speakerGap, 0.02f);
  EXPECT_GT(waveGap, 0.9f);
}

TEST(Icons, TheSetRegistersOnceAndUnknownNamesAreRefused) {
  engine::Engine e;
  engine::UiSystem& ui = engine::UiSystem::Get();
  // A sprite the scene registered first under an icon's name is kept.
  auto own = engine::SpriteShapes::Circle("gem", 16);
  ui.sprites().Add(own);
  content::EnsureIcons();
  EXPECT_EQ(ui.sprites().Find("gem"), own);
  for (std::string_view name : content::IconNames()) {
    const auto icon = ui.sprites().Find(name);
    ASSERT_NE(icon, nullptr) << name;
    if (name != "gem") {
      EXPECT_EQ(icon->size(), glm::vec2(static_cast<float>(content::kIconPixels))) << name;
    }
    EXPECT_EQ(content::Icon(name), icon) << name;
  }
  const std::size_t count = ui.sprites().size();
  const std::uint64_t version = ui.sprites().version();
  content::EnsureIcons();
  content::popups::EnsureIconSprites();
  EXPECT_EQ(ui.sprites().size(), count);
  EXPECT_EQ(ui.sprites().version(), version);
  EXPECT_EQ(content::popups::PlaySprite(), content::Icon("play"));

  engine::LogCapture log;
  EXPECT_EQ(content::Icon("star"), nullptr);  // names match exactly: the star is "Star"
  EXPECT_EQ(content::Icon(""), nullptr);
  EXPECT_EQ(content::DrawIcon("ufo"), nullptr);
  const auto warnings = log.Texts(engine::LogType::Warning);
  ASSERT_EQ(warnings.size(), 3u);
  EXPECT_NE(warnings[0].find("no icon 'star'"), std::string::npos) << warnings[0];
  // Sizes beyond reason are held to a drawable one.
  EXPECT_EQ(content::DrawIcon("tick", -5)->size(), glm::vec2(8.0f));
}

// Every icon on a dark panel at two sizes a button shows them at, drawn by the real renderer
// at the reference size: each stands bright on the panel, and the panel shows between them.
TEST(Icons, ASheetOfEveryIconOnADarkPanel) {
  engine::PlatformConfig config;
  config.width = 1080;
  config.height = 1920;
  auto platform = engine::CreateHeadlessPlatform(config);
  ASSERT_TRUE(platform->Init());
  ASSERT_TRUE(platform->hasGraphics());
  {
    engine::Engine e;
    engine::AddEngineSystems(e, platform.get());
    auto& canvas = engine::RectTransform::Create("Canvas");
    canvas.gameObject().AddComponent<engine::Canvas>();
    canvas.gameObject().AddComponent<engine::CanvasScaler>();
    auto& panel = engine::RectTransform::Create("Panel", canvas);
    panel.SetSizeDelta({1000.0f, 1500.0f});
    auto& plate = panel.gameObject().AddComponent<engine::Image>();
    plate.SetSprite(content::popups::RoundedSprite({1000.0f, 1500.0f}, 56.0f));
    plate.SetColor(content::popups::kPanel);

    struct Placed {
      std::string_view name;
      glm::vec2 centre;  // canvas units from the middle
      float size;
    };
    std::vector<Placed> placed;
    const auto& names = content::IconNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
      const float x = -360.0f + 240.0f * static_cast<float>(i % 4);
      const float row = static_cast<float>(i / 4);
      // The upper block at 160 units (a star on the level popup), the lower one at 72 (a mark
      // on a button).
      placed.push_back({names[i], {x, 560.0f - 200.0f * row}, 160.0f});
      placed.push_back({names[i], {x, -220.0f - 130.0f * row}, 72.0f});
    }
    for (const Placed& p : placed) {
      auto& r = engine::RectTransform::Create(std::string(p.name), panel);
      r.SetAnchoredPosition(p.centre);
      r.SetSizeDelta(glm::vec2(p.size));
      auto& image = r.gameObject().AddComponent<engine::Image>();
      image.SetSprite(content::Icon(p.name));
      image.SetColor(p.name == "Star" || p.name == "gem" ? content::popups::kAccent
                                                          : content::popups::kLight);
    }
    e.Frame(1.0f / 60.0f);
    auto& renderer = *e.GetSystem<engine::RenderSystem>();
    const std::string path = std::string(TRAILMAZE_BINARY_DIR) + "/icons.png";
    EXPECT_TRUE(renderer.SaveScreenshot(path)) << path;
    int w = 0, h = 0;
    const std::vector<std::uint8_t> px = renderer.ReadPixels(w, h);
    ASSERT_EQ(w, 1080);
    ASSERT_EQ(h, 1920);
    // The brightest pixel in a box of the screen (canvas units are pixels at this size).
    const auto brightest = [&](glm::vec2 centre, float half) {
      float best = 0.0f;
      const int cx = 540 + static_cast<int>(centre.x), cy = 960 - static_cast<int>(centre.y);
      const int r = static_cast<int>(half);
      for (int y = std::max(0, cy - r); y < std::min(h, cy + r); ++y) {
        for (int x = std::max(0, cx - r); x < std::min(w, cx + r); ++x) {
          const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
          best = std::max(best, (0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]) / 255.0f);
        }
      }
      return best;
    };
    for (const Placed& p : placed) {
      EXPECT_GT(brightest(p.centre, p.size * 0.5f), 0.7f) << p.name << " at " << p.size;
      // Between this icon and its right-hand neighbour lies bare panel.
      EXPECT_LT(brightest(p.centre + glm::vec2(120.0f, 0.0f), 8.0f), 0.2f) << p.name;
    }
  }
}
