// The kept popup manager with its overlay canvas.
#include "content/popups/PopupManagerBuilder.h"

#include "content/GameCanvasScaler.h"
#include "content/popups/MessagePopupTemplate.h"
#include "content/popups/PopupStyle.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/PopupManager.h"

namespace content {
namespace {

void FillPopupManager(engine::GameObject& root) {
  popups::EnsureIconSprites();
  auto& manager = root.AddComponent<PopupManager>();
  engine::RectTransform& canvas = engine::RectTransform::Create("Canvas", &root.transform());
  canvas.gameObject().AddComponent<engine::Canvas>().sortingOrder = kPopupCanvasSortingOrder;
  // As the world canvas: the popups keep their proportions on any phone.
  AddGameCanvasScaler(canvas.gameObject());
  manager.messagePopupPrefap = MessagePopupTemplate();
  manager.popupParent = &canvas.transform();
}

}  // namespace

engine::GameObject& BuildPopupManager(engine::Engine& e) {
  return e.Instantiate(engine::Template{"PopupManager", FillPopupManager});
}

}  // namespace content
