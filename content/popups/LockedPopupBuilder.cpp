// The locked world's popup: a dark box with the lock over the text of what opens the world,
// and a thumb-wide button that puts it away.
#include "content/popups/LockedPopupBuilder.h"

#include "content/icons/Icons.h"
#include "content/popups/PopupStyle.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/HomePanel.h"
#include "ui/lockedPopup.h"

namespace content {
namespace {

using engine::GameObject;
using engine::RectTransform;
using namespace popups;

constexpr glm::vec2 kLockedBoxSize{880.0f, 680.0f};

void FillLockedPopup(GameObject& root) {
  EnsureIconSprites();  // the text shows the gem inline
  RectTransform& rect = ModalRoot(root, 0.6f);  // the home screen behind takes no touches
  auto& popup = root.AddComponent<lockedPopup>();

  RectTransform& box = ModalBox(rect, {0.0f, -160.0f}, kLockedBoxSize);

  // The lock on an accent disc, riding on the box's top edge.
  RectTransform& badge = Element("Lock", box, {0.0f, kLockedBoxSize.y * 0.5f}, {170.0f, 170.0f});
  auto& disc = badge.gameObject().AddComponent<engine::Image>();
  disc.SetSprite(RoundedSprite({170.0f, 170.0f}, 85.0f));
  disc.SetColor(kAccent);
  disc.raycastTarget = false;
  auto& lock = Element("Icon", badge, {0.0f, 0.0f}, {104.0f, 104.0f})
                   .gameObject()
                   .AddComponent<engine::Image>();
  lock.SetSprite(Icon("lock"));
  lock.SetColor(kInk);
  lock.raycastTarget = false;

  TitleLabel(Element("Title", box, {0.0f, 175.0f}, {780.0f, 100.0f}), "LOCKED", 72.0f, kLight);
  auto& unlock =
      Label(Element("UnlockText", box, {0.0f, 20.0f}, {760.0f, 200.0f}), "", 52.0f, kLight);
  unlock.SetLineSpacing(1.15f);

  engine::Ref<GameObject> self(&root);
  auto hide = [self] {
    if (HomePanel::instance && HomePanel::instance->lockedPopup.get() == self.get()) {
      HomePanel::instance->CloseLockedPopup();
    } else if (self) {
      self->SetActive(false);  // a popup of no panel
    }
  };
  RoundButton("OKButton", box, {0.0f, -200.0f}, {620.0f, 140.0f}, "OK", 60.0f, kAccent, kInk,
              hide);
  RoundButton("CloseButton", box, {385.0f, 285.0f}, {100.0f, 100.0f}, "\xC3\x97", 64.0f,
              kPanelRaised, kSoft, hide);

  popup.unlockText = &unlock;
  root.SetActive(false);
}

}  // namespace

GameObject& BuildLockedPopup(engine::Engine& e, engine::RectTransform& canvas) {
  GameObject& made =
      e.Instantiate(engine::Template{"LockedPopup", FillLockedPopup}, &canvas.transform());
  // The canvas's home panel opens it: built after the panel, it is handed over.
  if (engine::Transform* panel = canvas.transform().Find("HomePanel")) {
    auto* home = panel->gameObject().GetComponent<HomePanel>();
    if (home && !home->lockedPopup) home->lockedPopup = &made;
  }
  return made;
}

}  // namespace content
