// The message popup's layout: a dark rounded box in the lower half with an accent stripe, the
// message over one or two thumb-wide buttons, and a cross in its corner.
#include "content/popups/MessagePopupTemplate.h"

#include "content/popups/PopupStyle.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/MessagePopup.h"

namespace content {
namespace {

using engine::GameObject;
using engine::RectTransform;
using namespace popups;

// Lays out the message popup and connects it to its MessagePopup component. The filler runs when
// the template is instantiated: it makes the dimmed root, then the box with its stripe, text and
// three buttons. Each button calls its own method on the component through a Ref tested at press
// time. The finished parts are then stored in the component's fields.
constexpr glm::vec2 kMessageBoxSize{880.0f, 720.0f};

void FillMessagePopup(GameObject& root) {
  EnsureIconSprites();  // messages show stars and gems inline
  RectTransform& rect = ModalRoot(root, 0.6f);
  auto& popup = root.AddComponent<MessagePopup>();
  engine::Ref<MessagePopup> self(&popup);

  RectTransform& box = ModalBox(rect, {0.0f, -240.0f}, kMessageBoxSize);
  RectTransform& stripe = Element("Stripe", box, {0.0f, 0.0f}, {360.0f, 10.0f});
  // Position is measured from the anchors, so it is set again after they move to the top edge: -34
  // now means 34 units below the box's top, wherever that edge lies.
  stripe.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  stripe.SetAnchoredPosition({0.0f, -34.0f});
  auto& stripeImage = stripe.gameObject().AddComponent<engine::Image>();
  stripeImage.SetSprite(RoundedSprite({360.0f, 10.0f}, 5.0f));
  stripeImage.SetColor(kAccent);
  stripeImage.raycastTarget = false;

  auto& message =
      Label(Element("MessageText", box, {0.0f, 150.0f}, {760.0f, 300.0f}), "", 56.0f, kLight);
  message.SetLineSpacing(1.15f);
  message.SetFontStyle(engine::FontStyle::Bold);  // a message is a title: "World Completed!"

  GameObject& ok = RoundButton("OKButton", box, {0.0f, -100.0f}, {620.0f, 140.0f}, "OK", 60.0f,
                               kAccent, kInk, [self] {
                                 if (self) self->OKButton();
                               });
  // Spans y -315 to -195, which leaves 25 units under the OK button and 45 above the box's bottom
  // at -360.
  GameObject& no = RoundButton("NoButton", box, {0.0f, -255.0f}, {620.0f, 120.0f}, "", 48.0f,
                               kPanelRaised, kLight, [self] {
                                 if (self) self->NOButton();
                               });
  GameObject& close = RoundButton("CloseButton", box, {385.0f, 305.0f}, {100.0f, 100.0f},
                                  "\xC3\x97", 64.0f, kPanelRaised, kSoft, [self] {
                                    if (self) self->XButton();
                                  });

  popup.Holder = &box.gameObject();
  popup.messageText = &message;
  // ActionButton and OKButtonObject are one object, so hiding either hides both.
  popup.ActionButton = &ok;
  popup.OKButtonObject = &ok;
  popup.CloseButton = &close;
  popup.NoButtonObject = &no;
  // RoundButton names its text child "Label"; this lookup and the next depend on that exact name.
  popup.OKButtonText = ok.transform().Find("Label")->gameObject().GetComponent<engine::Text>();
  popup.NoButtonText = no.transform().Find("Label")->gameObject().GetComponent<engine::Text>();
}

}  // namespace

engine::Template MessagePopupTemplate() {
  return engine::Template{"MessagePopup", FillMessagePopup};
}

}  // namespace content
