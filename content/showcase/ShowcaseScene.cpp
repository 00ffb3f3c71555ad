// Builds the showcase scene from engine parts only: no game manager takes part.
#include "content/showcase/ShowcaseScene.h"

#include <array>
#include <string>

#include "content/GameCanvasScaler.h"
#include "content/Hex.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/SpriteShapes.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTweens.h"

namespace content {
namespace {

using engine::Engine;
using engine::GameObject;
using engine::RectTransform;

// Lays out a small board with a camera, a sun, a looping cube and a repeating particle burst, then
// puts an animated panel over it. Build fetches the current engine and passes it to BuildWorld and
// then to BuildUi, which read nothing from each other. After that the motion is left to the tweens
// and the particle system; there is no update code here. The board's size and the view come from
// the class constants, which depend on one another.
void BuildWorld(Engine& e) {
  GameObject& cam = e.CreateGameObject("Main Camera");
  cam.tag = "MainCamera";
  auto& camera = cam.AddComponent<engine::Camera>();
  camera.orthographicSize = 6.5f;
  camera.backgroundColor = Hex(0x8FC7E8);
  // Gives (2, 0, 1.5) + (-20, 20, -20) = (-18, 20, -18.5). The line from there back to the centre
  // falls by about 35.3 degrees, which the 35 degree pitch nearly matches, so change the offset
  // and the rotation together or the board leaves the middle of the view.
  cam.transform().SetPosition(ShowcaseScene::kBoardCentre + ShowcaseScene::kCameraOffset);
  cam.transform().SetEulerAngles(ShowcaseScene::kCameraRotation);

  GameObject& sun = e.CreateGameObject("Directional Light");
  sun.transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
  sun.AddComponent<engine::Light>().shadows = engine::LightShadows::Soft;

  GameObject& ground = e.CreateGameObject("Ground");
  ground.transform().SetPosition(ShowcaseScene::kBoardCentre);
  ground.transform().SetLocalScale({1.6f, 1.0f, 1.6f});
  ground.AddComponent<engine::MeshRenderer>(engine::Primitives::Plane(),
                                            engine::Material::Create("Ground", Hex(0x7FB069)));

  // Rows of cells in the board's colours; cells of one colour share a material and batch.
  const std::array<std::shared_ptr<engine::Material>, 4> cellMaterials{
      engine::Material::Create("Cell", Hex(0xF2E8CF)),
      engine::Material::Create("CellConnected", Hex(0x6A994E)),
      engine::Material::Create("CellNecessary", Hex(0xE9C46A)),
      engine::Material::Create("Obstacle", Hex(0x5C4D7D)),
  };
  // One mesh serves the cells and the floating piece.
  auto cube = engine::Primitives::BevelledCube();
  GameObject& board = e.CreateGameObject("LevelHolder");
  board.tag = "Board";
  for (int x = 0; x < ShowcaseScene::kColumns; ++x) {
    for (int y = 0; y < ShowcaseScene::kRows; ++y) {
      GameObject& cell = e.CreateGameObject("Cell " + std::to_string(x) + "," + std::to_string(y),
                                            &board.transform());
      // The holder stays at the origin, so columns run over x = 0 to 4 and rows over z = 0 to 3.
      // Their middle is (2, 1.5), which is what kBoardCentre holds; a new row or column count
      // needs a new centre too.
      cell.transform().SetLocalPosition({static_cast<float>(x), 0.25f, static_cast<float>(y)});
      // For a one-unit cube, 0.92 leaves a gap of 0.08 between neighbours, and the height of 0.5
      // matches the centre at 0.25, so the cell rests on the ground.
      cell.transform().SetLocalScale({0.92f, 0.5f, 0.92f});
      // Steps one look along x and two along y: cell (3, 2) gives 7 % 4 = 3, the last material.
      // The divisor must equal the size of cellMaterials, or the index could pass its end.
      const std::size_t look = static_cast<std::size_t>((x + y * 2) % 4);
      cell.AddComponent<engine::MeshRenderer>(cube, cellMaterials[look]);
    }
  }

  // A piece floating over the board, bobbing and turning: the tween library at work.
  GameObject& piece = e.CreateGameObject("Piece");
  piece.transform().SetPosition(ShowcaseScene::kBoardCentre + glm::vec3(0.0f, 1.6f, 0.0f));
  piece.transform().SetLocalScale(glm::vec3(0.9f));
  piece.AddComponent<engine::MeshRenderer>(cube, engine::Material::Create("Block", Hex(0xE76F51)));
  // The target is a height, not a distance: the piece rises from 1.6 to 2.4 and comes back, 2.4
  // seconds for the round trip. A loop count of -1 repeats without end.
  engine::TweenLocalMoveY(piece.transform(), 2.4f, 1.2f)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo);
  // A full turn ends at the angle it began with, so the shortest way would be no motion;
  // FastBeyond360 keeps the whole 360 degrees. Linear easing with incremental loops carries one
  // turn into the next without a pause.
  engine::TweenRotate(piece.transform(), {0.0f, 360.0f, 0.0f}, 4.0f,
                      engine::RotateMode::FastBeyond360)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Incremental);

  GameObject& burst = e.CreateGameObject("Confetti");
  // Lands at (4, 0.6, 3.5), just beyond the last row and a little above the cell tops at 0.5.
  burst.transform().SetPosition(ShowcaseScene::kBoardCentre + glm::vec3(2.0f, 0.6f, 2.0f));
  auto& particles = burst.AddComponent<engine::ParticleSystem>();
  particles.duration = 1.5f;
  particles.loop = true;
  particles.startLifetime = 1.4f;
  particles.startSpeed = 4.0f;
  particles.startSize = 0.25f;
  particles.gravityModifier = 0.5f;
  particles.coneAngle = 35.0f;
  particles.startColor = Hex(0xFFD166);
  // Zero alpha at the end fades the particles out instead of letting them vanish at once.
  particles.endColor = Hex(0xEF476F, 0.0f);
  // Sixty particles at the start of each 1.5 second cycle. They live for 1.4 seconds, so one burst
  // is gone before the next begins.
  particles.bursts = {{0.0f, 60}};
}

void BuildUi(Engine& e) {
  engine::UiSystem& ui = engine::UiSystem::Get();
  // The title's sprite tags name these two entries, so the spelling and case here must match the
  // tags. They are registered before the text that uses them is made.
  ui.sprites().Add("Star", engine::SpriteShapes::Star("Star", 64));
  ui.sprites().Add("gem", engine::SpriteShapes::Gem("gem", 64));
  // Each rounded shape is drawn at its own size: images stretch their sprite whole.
  auto panelSprite = engine::SpriteShapes::RoundedRect("Panel", 460, 210, 36.0f);
  // Drawn at half the size it is shown at: 390 by 24 for a bar of 780 by 48. The panel and the
  // button keep the same ratio, so a resized element needs its sprite resized too, or the corners
  // distort. A radius of 12 is half the height and gives fully round ends.
  auto barSprite = engine::SpriteShapes::RoundedRect("Bar", 390, 24, 12.0f);
  auto buttonSprite = engine::SpriteShapes::RoundedRect("Button", 180, 55, 22.0f);

  GameObject& canvasObject = e.CreateGameObject("Canvas");
  canvasObject.AddComponent<RectTransform>();
  canvasObject.AddComponent<engine::Canvas>();
  AddGameCanvasScaler(canvasObject);
  auto& canvasRect = *canvasObject.GetComponent<RectTransform>();

  RectTransform& panel = RectTransform::Create("Panel", canvasRect);
  // With both anchors and the pivot at the bottom centre, the position is the gap of 80 below the
  // panel, and the size delta is its full size.
  panel.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  panel.SetPivot({0.5f, 0.0f});
  panel.SetAnchoredPosition({0.0f, 80.0f});
  panel.SetSizeDelta({920.0f, 420.0f});
  auto& panelImage = panel.gameObject().AddComponent<engine::Image>();
  panelImage.SetSprite(panelSprite);
  panelImage.SetColor(Hex(0x264653, 0.92f));
  auto& group = panel.gameObject().AddComponent<engine::CanvasGroup>();
  // Set before the tween starts, so the fade runs from clear. The group covers the panel's
  // children, so title, bar and button fade in with it.
  group.SetAlpha(0.0f);
  engine::TweenFade(group, 1.0f, 0.6f).SetEase(engine::Ease::InOutCubic);

  RectTransform& title = RectTransform::Create("Title", panel);
  // The anchors span the panel's top edge, so the width is relative: 920 - 60 = 860, leaving 30
  // free on each side.
  title.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  title.SetPivot({0.5f, 1.0f});
  title.SetAnchoredPosition({0.0f, -30.0f});
  title.SetSizeDelta({-60.0f, 90.0f});
  auto& text = title.gameObject().AddComponent<engine::Text>();
  text.SetFontSize(64.0f);
  text.SetAlignment(engine::TextAlignment::Center);
  text.SetText("Trail <color=#D9CA1C>Maze</color> <sprite=\"Star\" index=0> 3  "
               "<sprite=\"gem\" index=0> 120");

  RectTransform& barBack = RectTransform::Create("ProgressBack", panel);
  barBack.SetAnchoredPosition({0.0f, 10.0f});
  barBack.SetSizeDelta({780.0f, 48.0f});
  auto& back = barBack.gameObject().AddComponent<engine::Image>();
  back.SetSprite(barSprite);
  back.SetColor(Hex(0x1B2F36));
  RectTransform& barFill = RectTransform::Create("ProgressFill", barBack);
  barFill.Stretch();
  auto& fill = barFill.gameObject().AddComponent<engine::Image>();
  fill.SetSprite(barSprite);
  fill.SetColor(Hex(0x2A9D8F));
  // The fill amount cuts the image only in this mode; the bar's rectangle keeps its full size
  // while the shown part grows from nothing to 70 percent.
  fill.type = engine::Image::Type::Filled;
  fill.SetFillAmount(0.0f);
  engine::TweenFillAmount(fill, 0.7f, 2.0f).SetEase(engine::Ease::InOutCubic);

  RectTransform& buttonRect = RectTransform::Create("PlayButton", panel);
  buttonRect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  buttonRect.SetPivot({0.5f, 0.0f});
  buttonRect.SetAnchoredPosition({0.0f, 40.0f});
  buttonRect.SetSizeDelta({360.0f, 110.0f});
  auto& buttonImage = buttonRect.gameObject().AddComponent<engine::Image>();
  buttonImage.SetSprite(buttonSprite);
  buttonImage.SetColor(Hex(0xF4A261));
  auto& button = buttonRect.gameObject().AddComponent<engine::Button>();
  // Captures nothing, so the listener depends on no object's lifetime; a press only writes to the
  // log.
  button.onClick.AddListener([] { engine::Log::Info("showcase: Play pressed"); });
  RectTransform& label = RectTransform::Create("Label", buttonRect);
  label.Stretch();
  auto& labelText = label.gameObject().AddComponent<engine::Text>();
  labelText.SetFontSize(56.0f);
  labelText.SetAlignment(engine::TextAlignment::Center);
  labelText.SetColor(Hex(0x264653));
  labelText.SetText("Play");
}

}  // namespace

void ShowcaseScene::Build() {
  Engine& e = Engine::Current();
  BuildWorld(e);
  BuildUi(e);
}

}  // namespace content
