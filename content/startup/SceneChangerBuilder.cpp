// The scene changer's object: its own canvas and the curtain image.
#include "content/startup/SceneChangerBuilder.h"

#include "content/GameCanvasScaler.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/SceneChanger.h"

namespace content {
namespace {

void FillSceneChanger(engine::GameObject& root) {
  engine::RectTransform& canvas = engine::RectTransform::Create("Canvas", &root.transform());
  canvas.gameObject().AddComponent<engine::Canvas>().sortingOrder = kCurtainCanvasSortingOrder;
  AddGameCanvasScaler(canvas.gameObject());
  engine::RectTransform& curtain = engine::RectTransform::Create("Background", canvas);
  curtain.Stretch();
  auto& image = curtain.gameObject().AddComponent<engine::Image>();
  image.SetColor({0.0f, 0.0f, 0.0f, 1.0f});
  image.raycastTarget = true;  // no press goes through while the screen changes
  // Its Awake runs once the whole object is built, and hides the curtain.
  root.AddComponent<SceneChanger>().background = &image;
}

}  // namespace

engine::GameObject& BuildSceneChanger(engine::Engine& e) {
  return e.Instantiate(engine::Template{"SceneChanger", FillSceneChanger});
}

}  // namespace content
