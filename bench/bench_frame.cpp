// One whole frame of the engine on the CPU: 600 bevelled cubes under the diagonal camera with a
// shadow-casting light, 400 UI elements (100 cards of a panel, an icon, a filled bar and a
// label), and 3,000 live tweens moving both. Drawn without a GL context, so the figure is the
// engine's own work (update, tweens, layout, gathering and batching); the draw calls the frame
// makes are reported as counters.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchScene.h"
#include "engine/core/Engine.h"
#include "engine/platform/EngineSystems.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteShapes.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTweens.h"

using namespace engine;

namespace {

// Returns how many tweens it started, four for each of the 600 cubes, so 2400. The engine keeps
// the objects; the caller gets only the count.
int BuildCubes(Engine& world) {
  benchscene::DiagonalCameraAndSun(world);
  const auto colours = benchscene::FiveColours();
  int tweens = 0;
  for (int i = 0; i < 600; ++i) {
    GameObject& o = world.CreateGameObject("Cube");
    Transform& t = o.transform();
    t.SetPosition({i % 25, 0, i / 25});
    // The column is i % 25 and the colour i % 5, so a whole column shares one colour: cube 7 and
    // cube 32 both stand at x = 7 with material 2. The five materials are shared by all cubes, not
    // made per cube.
    o.AddComponent<MeshRenderer>(Primitives::BevelledCube(), colours[static_cast<std::size_t>(i % 5)]);
    // The duration grows with the index, from 1.0 s for cube 0 to 1.599 s for cube 599, so the
    // cubes drift out of step. Looping without end keeps the number of live tweens constant
    // however long the benchmark runs.
    TweenLocalMoveY(t, 0.5f, 1.0f + 0.001f * i).SetLoops(-1, LoopType::Yoyo);
    TweenScale(t, 0.8f, 0.7f).SetLoops(-1, LoopType::Yoyo);
    TweenLocalRotate(t, {0, 360, 0}, 3.0f, RotateMode::FastBeyond360).SetLoops(-1, LoopType::Incremental);
    TweenLocalMoveX(t, static_cast<float>(i % 25) + 0.2f, 0.9f).SetLoops(-1, LoopType::Yoyo);
    // Counted by hand: keep it equal to the tweens started in this loop, as the "tweens" counter
    // reports this sum.
    tweens += 4;
  }
  return tweens;
}

// Adds six endless tweens for each of 100 cards and returns 600. Icon, bar and label are children
// of their card, so their positions are relative to it.
int BuildCards(Engine& world) {
  GameObject& canvasObject = world.CreateGameObject("Canvas");
  auto& canvasRect = canvasObject.AddComponent<RectTransform>();
  canvasObject.AddComponent<Canvas>();
  canvasObject.AddComponent<CanvasScaler>();
  // Both sprites are made once, before the loop, and shared by every card.
  auto panel = SpriteShapes::RoundedRect("Card", 96, 128, 16.0f);
  auto icon = SpriteShapes::Star("Star", 48);
  int tweens = 0;
  for (int i = 0; i < 100; ++i) {
    RectTransform& card = RectTransform::Create("Card" + std::to_string(i), canvasRect);
    // Ten columns 100 apart and ten rows 180 apart: card 0 lies at (-450, -850), card 99 at (450,
    // 770). At 90 x 170 each, neighbours keep a gap of 10.
    card.SetAnchoredPosition({-450.0f + static_cast<float>(i % 10) * 100.0f,
                              -850.0f + static_cast<float>(i / 10) * 180.0f});
    card.SetSizeDelta({90.0f, 170.0f});
    auto& back = card.gameObject().AddComponent<Image>();
    back.SetSprite(panel);
    RectTransform& iconRect = RectTransform::Create("Icon", card);
    iconRect.SetSizeDelta({60.0f, 60.0f});
    auto& iconImage = iconRect.gameObject().AddComponent<Image>();
    iconImage.SetSprite(icon);
    RectTransform& barRect = RectTransform::Create("Bar", card);
    barRect.SetAnchoredPosition({0.0f, -50.0f});
    barRect.SetSizeDelta({80.0f, 12.0f});
    auto& bar = barRect.gameObject().AddComponent<Image>();
    bar.type = Image::Type::Filled;
    RectTransform& labelRect = RectTransform::Create("Label", card);
    labelRect.SetAnchoredPosition({0.0f, 60.0f});
    labelRect.SetSizeDelta({90.0f, 40.0f});
    auto& label = labelRect.gameObject().AddComponent<Text>();
    label.SetFontSize(28.0f);
    label.SetText("Level " + std::to_string(i + 1));
    TweenFillAmount(bar, 0.0f, 1.5f).SetLoops(-1, LoopType::Yoyo);
    TweenFade(back, 0.6f, 1.1f).SetLoops(-1, LoopType::Yoyo);
    TweenFade(iconImage, 0.3f, 0.8f).SetLoops(-1, LoopType::Yoyo);
    TweenFade(label, 0.5f, 1.3f).SetLoops(-1, LoopType::Yoyo);
    TweenAnchorPos(iconRect, {0.0f, 10.0f}, 0.6f).SetLoops(-1, LoopType::Yoyo);
    TweenSizeDelta(barRect, {70.0f, 12.0f}, 0.9f).SetLoops(-1, LoopType::Yoyo);
    tweens += 6;
  }
  return tweens;
}

void BM_Frame600Cubes400UiElements3000Tweens(benchmark::State& state) {
  Engine world;
  AddEngineSystems(world, nullptr);
  // Matches 2400 cube tweens plus 600 card tweens, and is set before any is created; change it
  // along with the builders.
  Tween::SetCapacity(3000);
  const int tweens = BuildCubes(world) + BuildCards(world);
  for (int i = 0; i < 3; ++i) world.Frame(1.0f / 60.0f);  // atlases baked, pools warm
  for (auto _ : state) {
    // The step is fixed, whatever the frame really took, so the animation advances equally in
    // every iteration.
    world.Frame(1.0f / 60.0f);
    benchmark::ClobberMemory();
  }
  // Read once after the loop, so the counters are not averages over the iterations.
  const RenderStats& s = world.GetSystem<RenderSystem>()->stats();
  state.counters["tweens"] = tweens;
  state.counters["uiDrawn"] = UiSystem::Get().lastDrawnCount();
  state.counters["drawCalls"] = s.drawCalls;
  state.counters["shadowDraws"] = s.shadowDrawCalls;
  state.counters["uiDraws"] = s.uiDrawCalls;
}
BENCHMARK(BM_Frame600Cubes400UiElements3000Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
