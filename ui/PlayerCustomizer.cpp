// The clothes panel: opening and closing round the home screen, tabs, the turn area and the
// gesture hand.
//
// Sections: start | opening and closing | tabs | turning | grid sizing | gesture hand
#include "ui/PlayerCustomizer.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTweens.h"
#include "scene/CameraManager.h"
#include "scene/PlayerManager.h"
#include "services/SaveManager.h"
#include "ui/CustomizerItem.h"
#include "ui/HomePanel.h"
#include "ui/SceneChanger.h"

// Runs a wardrobe panel laid over the home screen: it swaps the home panel for tabs of item cards,
// dresses the character's model and lets a finger turn the character. Start caches the model,
// prepares the first tab, hides the panel and queues the grid sizing, which finishes when a tab is
// really shown. SaveManager holds the lasting choice, while the model may wear something else
// until WearLastClothes puts the stored choice back. Opening a tab and closing the panel both end
// in that reset. A drag needs BeginDrag before Drag, because Drag works from the position and
// angles recorded there.
engine::Ref<PlayerCustomizer> PlayerCustomizer::instance;
bool PlayerCustomizer::openOnArrival = false;

namespace {

void SetItemActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

engine::Transform* Character() {
  return PlayerManager::instance ? &PlayerManager::instance->transform() : nullptr;
}

// The home panel's own alpha group, which the panel fades out while it is open.
void FadeHomePanel(float alpha, float duration) {
  if (!HomePanel::instance) return;
  if (auto* group = HomePanel::instance->GetComponent<engine::CanvasGroup>()) {
    // A fade still running from a quick open and close would pull the alpha the other way, so it
    // is ended before the new one starts.
    engine::Tween::KillAll(*group);
    engine::TweenFade(*group, alpha, duration);
  }
}

void SetColor(const engine::Ref<engine::GameObject>& object, const glm::vec4& colour) {
  if (!object) return;
  if (auto* image = object->GetComponent<engine::Image>()) image->SetColor(colour);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// start

void PlayerCustomizer::Awake() { engine::ClaimInstance(instance, this); }

// Asks the live panel's cached model first and searches under the player only when there is none;
// the result is null when neither has one, so callers must check it.
Customizer* PlayerCustomizer::CharacterCustomizer() {
  if (instance && instance->customizer) return instance->customizer.get();
  if (!PlayerManager::instance || !PlayerManager::instance->customizer) return nullptr;
  return PlayerManager::instance->customizer->GetComponent<Customizer>();
}

void PlayerCustomizer::Start() {
  if (Customizer* found = CharacterCustomizer()) customizer = found;
  else engine::Log::Warning("PlayerCustomizer: the character has no clothes model");
  OpenTab(0);
  // False leaves the camera alone, since nothing has been opened yet; the call only brings the
  // objects, the home panel's alpha and the clothes to the closed state.
  ClosePanel(false);
  setPanelsContentSize();
  // Only the component held in instance uses up the request, and it clears the flag before waiting
  // so that a later Start does not open the panel again.
  if (openOnArrival && instance.get() == this) {
    openOnArrival = false;
    StartCoroutine(OpenWhenHomeShows());
  }
}

engine::Routine PlayerCustomizer::OpenWhenHomeShows() {
  // The curtain opens and the home screen settles before the wardrobe comes over it.
  co_await engine::WaitUntil([] {
    // A missing scene changer or home panel counts as ready; otherwise the wait would never end in
    // a scene without one.
    return (!SceneChanger::instance || !SceneChanger::instance->IsBusy()) &&
           (!HomePanel::instance || !HomePanel::instance->isBusy);
  });
  co_await engine::WaitForSeconds(0.3f);
  OpenPanel();
}

int PlayerCustomizer::StoredClothes(const Customizer& model, int slot) {
  const int stored = SaveManager::GetPlayerClothes(slot);
  if (stored == -1) return -1;
  // Valid items run from 0 to the count less one: with 5 items, 4 is returned, while 5 is logged
  // and becomes -1.
  if (stored < 0 || stored >= model.ItemCount(slot)) {
    engine::Log::Warning("PlayerCustomizer: stored item " + std::to_string(stored) + " of slot " +
                         std::to_string(slot) + " is not in the catalogue; the slot's default is worn");
    return -1;
  }
  return stored;
}

// ---------------------------------------------------------------------------------------------
// opening and closing

void PlayerCustomizer::OpenPanel() {
  if (HomePanel::instance && HomePanel::instance->isBusy) return;
  if (CameraManager::instance) CameraManager::instance->SetCameraDistance(CameraDistance::near, 0.5f);
  SetItemActive(backgroundImage, true);
  SetItemActive(CustomizerPanel, true);
  FadeHomePanel(0.0f, 0.3f);
  if (engine::Transform* character = Character()) {
    engine::TweenRotate(*character, {0.0f, -135.0f, 0.0f}, 0.5f);
  }
  ShowTutorialForCustomizer();
}

void PlayerCustomizer::ClosePanel(bool setCamera) {
  if (setCamera && CameraManager::instance) {
    CameraManager::instance->SetCameraDistance(CameraDistance::follow, 0.5f);
  }
  SetItemActive(backgroundImage, false);
  SetItemActive(CustomizerPanel, false);
  FadeHomePanel(1.0f, 0.3f);
  // Clothes tried on but not stored come off here.
  WearLastClothes();
  CloseTutorialForCustomizer();
}

// ---------------------------------------------------------------------------------------------
// tabs

void PlayerCustomizer::OpenTab(int index) {
  if (index < 0 || index >= static_cast<int>(panels.size())) {
    engine::Log::Warning("PlayerCustomizer: no tab " + std::to_string(index));
    return;
  }
  // Every tab is set passive and hidden first, so whichever was open needs no remembering. The
  // button list may be shorter than the panel list, hence its own bounds checks.
  for (std::size_t i = 0; i < panels.size(); ++i) {
    if (i < tabButtons.size()) SetColor(tabButtons[i], passiveTabColor);
    SetItemActive(panels[i], false);
  }
  SetupCustomizerPanel(index);
  const auto at = static_cast<std::size_t>(index);
  if (at < tabButtons.size()) SetColor(tabButtons[at], activeTabColor);
  SetColor(panels[at], activeTabColor);
  SetItemActive(panels[at], true);
  if (auto* scroll = panels[at]->GetComponentInChildren<engine::ScrollRect>()) {
    if (engine::RectTransform* content = scroll->content.get()) {
      // Ends any scrolling left over from the last visit, which would otherwise work against the
      // tween back to y 0.
      scroll->StopMovement();
      engine::TweenAnchorPos(*content, {content->anchoredPosition().x, 0.0f}, 0.2f);
    }
  }
  WearLastClothes();
}

void PlayerCustomizer::SetupCustomizerPanel(int index) {
  if (index < 0 || index >= static_cast<int>(panels.size()) || !panels[static_cast<std::size_t>(index)]) return;
  Customizer* model = customizer.get();
  for (CustomizerItem* card :
       panels[static_cast<std::size_t>(index)]->GetComponentsInChildren<CustomizerItem>(true)) {
    const int slot = static_cast<int>(card->customizerType);
    // Read again for each card because the default branch below may store an item during this
    // loop; later cards of that slot then see the new value. Without a model the stored number
    // cannot be checked against the catalogue and is taken as it is.
    const int stored = model ? StoredClothes(*model, slot) : SaveManager::GetPlayerClothes(slot);
    const int defaultID =
        model ? model->clothesTypes[static_cast<std::size_t>(slot)].defaultID : 0;
    if (stored == card->itemID) {
      card->SelectItem();
    } else if (stored < 0 && card->itemID == defaultID) {
      card->SelectItem();
      // Writing the default also replaces a stored number that StoredClothes rejected, so the slot
      // holds a valid item from then on.
      SaveManager::SetPlayerClothes(slot, card->itemID);
    } else if (stored >= 0) {
      card->DeselectItem();
    }
  }
}

void PlayerCustomizer::WearLastClothes() {
  Customizer* model = customizer ? customizer.get() : CharacterCustomizer();
  if (!model) return;
  for (int slot = 0; slot < Customizer::kTypeCount; ++slot) {
    const int stored = StoredClothes(*model, slot);
    model->ChangeClothes(
        slot, stored >= 0 ? stored : model->clothesTypes[static_cast<std::size_t>(slot)].defaultID);
  }
}

void PlayerCustomizer::ChangeItem(CustomizerItem& customizerItem) {
  Customizer* model = customizer ? customizer.get() : CharacterCustomizer();
  // Changes the model only. Unless the item is also stored, the next WearLastClothes undoes it.
  if (model) model->ChangeClothes(static_cast<int>(customizerItem.customizerType), customizerItem.itemID);
}

// ---------------------------------------------------------------------------------------------
// turning

void PlayerCustomizer::BeginDrag() {
  if (engine::Input::touchCount() < 1) return;
  isTouched = true;
  const glm::vec2 at = engine::Input::GetTouch(0).position;
  touchBeginPos = {at.x, at.y, 0.0f};
  if (engine::Transform* character = Character()) playerRotation = character->localEulerAngles();
}

void PlayerCustomizer::Drag() {
  if (engine::Input::touchCount() < 1) return;
  const glm::vec2 at = engine::Input::GetTouch(0).position;
  currentPos = {at.x, at.y, 0.0f};
  if (isTutorialShowed) CloseTutorialForCustomizer();
  if (engine::Transform* character = Character()) {
    engine::Tween::KillAll(*character);  // the opening's turn gives way to the finger
    // The angle is worked out from the drag's start, not added step by step, so errors do not
    // build up: from 180 degrees, a finger moving from x 500 to 560 gives 180 + 500 - 560 = 120.
    character->SetLocalEulerAngles(
        {playerRotation.x, playerRotation.y + touchBeginPos.x - currentPos.x, playerRotation.z});
  }
}

// ---------------------------------------------------------------------------------------------
// grid sizing

std::pair<int, int> PlayerCustomizer::GetColumnAndRow(const engine::GridLayoutGroup& glg) {
  const auto& children = glg.transform().children();
  if (children.empty()) return {0, 0};
  auto x = [](const engine::Transform* t) {
    const auto* r = t->gameObject().GetComponent<engine::RectTransform>();
    return r ? r->anchoredPosition().x : t->localPosition().x;
  };
  int rows = 1, columns = 1;
  bool sameColumnSeen = false;
  const float first = x(children[0]);
  for (std::size_t i = 1; i < children.size(); ++i) {
    // Compares exactly, so the layout must already have placed the cards. Seven cards at x 0, 1,
    // 2, 0, 1, 2, 0 give 3 rows, and columns stop counting at the first return to 0, also giving
    // 3.
    if (x(children[i]) == first) {
      ++rows;
      sameColumnSeen = true;
    } else if (!sameColumnSeen) {
      ++columns;
    }
  }
  // Rows come first, despite the order in the method's name; SetSize relies on this.
  return {rows, columns};
}

void PlayerCustomizer::SetSize(engine::GridLayoutGroup& content) {
  auto* rect = content.GetComponent<engine::RectTransform>();
  if (!rect) return;
  const int rows = GetColumnAndRow(content).first;
  // Leaves one spare row below the cards: 3 rows of height 200 with spacing 20 give 4 * 220 = 880.
  const float height = static_cast<float>(rows + 1) * (content.cellSize.y + content.spacing.y);
  rect->SetSizeDelta({rect->sizeDelta().x, height});
}

void PlayerCustomizer::setPanelsContentSize() {
  for (const engine::Ref<engine::GameObject>& panel : panels) {
    if (!panel) continue;
    if (auto* grid = panel->GetComponentInChildren<engine::GridLayoutGroup>(true)) {
      StartCoroutine(SizeWhenShown(grid));
    }
  }
}

engine::Routine PlayerCustomizer::SizeWhenShown(engine::Ref<engine::GridLayoutGroup> grid) {
  // A destroyed grid also ends the wait, so the routine cannot hang; the check after the waits
  // then skips the sizing.
  auto shown = [grid] { return !grid || grid->gameObject().activeInHierarchy(); };
  co_await engine::WaitUntil(shown);
  // Gives the layout the rest of the frame to position the cards, whose x values SetSize counts
  // by.
  co_await engine::EndOfFrame();
  if (grid) SetSize(*grid);
}

// ---------------------------------------------------------------------------------------------
// gesture hand

void PlayerCustomizer::ShowTutorialForCustomizer() {
  if (isTutorialShowed || !tutorialHand) return;
  // Closing the hand does not clear this flag, so later openings of the panel leave the hand
  // hidden.
  isTutorialShowed = true;
  tutorialHand->SetActive(true);
  if (auto* hand = tutorialHand->GetComponent<engine::RectTransform>()) {
    engine::Tween::KillAll(*hand);
    hand->SetAnchoredPosition({-300.0f, 400.0f});
    // Sweeps 600 units across and back, 1.5 s each way, with no end of its own;
    // CloseTutorialForCustomizer has to kill it.
    engine::TweenAnchorPos(*hand, {300.0f, 400.0f}, 1.5f)
        .SetEase(engine::Ease::InOutQuad)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetDelay(0.5f);
  }
}

void PlayerCustomizer::CloseTutorialForCustomizer() {
  if (!tutorialHand) return;
  if (auto* hand = tutorialHand->GetComponent<engine::RectTransform>()) engine::Tween::KillAll(*hand);
  tutorialHand->SetActive(false);
}
