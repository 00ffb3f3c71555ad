// CPU cost of one UI frame (layout, touch routing, painting) for 400 elements: a scroll view
// holding a grid of 100 cards, each a background image, an icon, a price text and a button.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/Painter2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteShapes.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

// Counts quads instead of drawing them.
class CountingPainter : public Painter2D {
 public:
  // Grows over the whole run and is never reset, so the benchmark divides it by the iteration
  // count to report quads per frame.
  long quads = 0;
  TextureHandle CreateTexture(int w, int h, const std::uint8_t*, bool) override {
    // Ids count up from 1, so each texture gets its own handle and 0 is never given out. The size
    // is passed back as asked and the pixels are ignored.
    return {next_++, w, h};
  }
  void UpdateTexture(TextureHandle, int, int, int, int, const std::uint8_t*) override {}
  void DestroyTexture(TextureHandle) override {}
  void DrawQuad(const QuadCorners&, TextureHandle, const glm::vec4&) override { ++quads; }
  void SetClip(const glm::vec4&) override {}

 private:
  std::uint32_t next_ = 1;
};

void BM_UiFrame400Elements(benchmark::State& state) {
  const bool touching = state.range(0) != 0;
  Engine e;
  Screen::Set(1080, 1920);
  UiSystem& ui = UiSystem::Get();
  CountingPainter painter;
  ui.SetPainter(&painter);
  auto card = SpriteShapes::RoundedRect("Card", 64, 64, 12);
  ui.sprites().Add(SpriteShapes::Star("gem", 32));

  RectTransform& root = RectTransform::Create("Canvas");
  root.gameObject().AddComponent<Canvas>();
  root.gameObject().AddComponent<CanvasScaler>();
  RectTransform& view = RectTransform::Create("Scroll", root);
  view.SetSizeDelta({1000, 1600});
  view.gameObject().AddComponent<ScrollRect>();
  RectTransform& content = RectTransform::Create("Content", view);
  // Anchored along the view's top edge, so a size delta of 0 across means exactly as wide as the
  // view, 1000 units. The three columns need 3 * 300 + 2 * 20 = 940 of that.
  content.SetAnchors({0, 1}, {1, 1});
  content.SetPivot({0.5f, 1});
  content.SetSizeDelta({0, 3000});
  view.GetComponent<ScrollRect>()->content = &content;
  auto& grid = content.gameObject().AddComponent<GridLayoutGroup>();
  grid.cellSize = {300, 260};
  grid.spacing = {20, 20};
  grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid.constraintCount = 3;
  // Each pass adds four rects, the card, icon, price and badge, which makes the 400 elements. The
  // canvas, view and content come on top of those.
  for (int i = 0; i < 100; ++i) {
    RectTransform& c = RectTransform::Create("Card" + std::to_string(i), content);
    c.gameObject().AddComponent<Image>().SetSprite(card);
    c.gameObject().AddComponent<Button>();
    RectTransform& icon = RectTransform::Create("Icon", c);
    icon.SetSizeDelta({120, 120});
    icon.gameObject().AddComponent<Image>();
    RectTransform& price = RectTransform::Create("Price", c);
    price.SetAnchors({0, 0}, {1, 0});
    price.SetPivot({0.5f, 0});
    price.SetSizeDelta({0, 60});
    Text& t = price.gameObject().AddComponent<Text>();
    // Prices run from 100 to 199, so every card has its own text of the same length. The sprite
    // tag names the "gem" star registered above.
    t.SetText("<color=#D9CA1C>" + std::to_string(100 + i) + "</color> <sprite=\"gem\" index=0>");
    t.SetAlignment(TextAlignment::Center);
    RectTransform& badge = RectTransform::Create("Badge", c);
    badge.SetAnchors({1, 1}, {1, 1});
    badge.SetSizeDelta({40, 40});
    badge.gameObject().AddComponent<Image>().raycastTarget = false;
  }

  for (auto _ : state) {
    // Press and release share one point, so the finger never moves between them and no drag mixes
    // into the tap's cost.
    if (touching) {  // a tap on a card: two pointer events, each hit-tested
      ui.ProcessPointer(0, TouchPhase::Began, {540, 900});
      ui.ProcessPointer(0, TouchPhase::Ended, {540, 900});
    }
    e.Frame(1.0f / 60);  // layout and paint in the Draw phase
  }
  // No frame runs before the loop, so quads and iterations cover the same frames: 8,000 quads over
  // 10 iterations would report 800.
  state.counters["quads"] = benchmark::Counter(static_cast<double>(painter.quads) /
                                               static_cast<double>(state.iterations()));
}
BENCHMARK(BM_UiFrame400Elements)->ArgName("tap")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
