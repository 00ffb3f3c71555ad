// A shop card: its status from the saved price state, buying, trying on and selection.
#include "ui/CustomizerItem.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "services/NimbrelManager.h"
#include "services/SaveManager.h"
#include "ui/GoldManager.h"
#include "ui/PlayerCustomizer.h"
#include "scene/SoundManager.h"

namespace {

// Keeps a shop card in step with one saved number per slot and item, where 0 means owned and a
// negative value is replaced by the card's price. Start sets the icon and that status, and BuyItem
// may turn the card into an owned one. Buying and plain tapping both end in ChangeItem, which
// passes the item to the player's customizer, deselects the sibling cards and selects this one.
// Update does work only while a refused purchase is being shown.
int Slot(const CustomizerItem& item) { return static_cast<int>(item.customizerType); }

}  // namespace

void CustomizerItem::Start() {
  Customizer* customizer = PlayerCustomizer::CharacterCustomizer();
  engine::GameObject* clothes = customizer ? customizer->ClothesObject(Slot(*this), itemID) : nullptr;
  if (ClothImage) {
    // A missing clothes object hides the icon just as a null item does; clothes without an
    // attachment or sprite leave the image as the designer set it.
    if (!clothes || isNullItem) {
      ClothImage->SetEnabled(false);
    } else if (const auto* attachment = clothes->GetComponent<Mc_Attachment>();
               attachment && attachment->sprite) {
      ClothImage->SetSprite(attachment->sprite);
      ClothImage->SetColor(attachment->spriteColor);
    }
  }
  SetStatus();
}

void CustomizerItem::SetStatus() {
  const int stored = SaveManager::GetCustomizerItemPrice(Slot(*this), itemID);
  // Seeds the save with the price, but `stored` stays negative, so this call carries on to the
  // price type. A price of 50 is saved as 50 and the card still shows as locked.
  if (stored < 0) SaveManager::SetCustomizerItemPrice(Slot(*this), itemID, priceCount);
  if (stored == 0) {
    UnlockItem();
    return;
  }
  if (priceText) priceText->SetText(std::to_string(priceCount));
  std::shared_ptr<const engine::Sprite> icon;
  switch (priceType) {
    // Free cards unlock by their type even when the saved number is not 0, and returning here
    // keeps the buy button from being switched back on.
    case PriceType::Free: UnlockItem(); return;
    case PriceType::Gold: icon = GoldSprite; break;
    case PriceType::Rewarded: icon = RewardedSprite; break;
    case PriceType::Level: icon = LevelSprite; break;
  }
  if (BuyButton) BuyButton->SetActive(true);
  if (priceTypeImage) priceTypeImage->SetSprite(icon);
  ShowInfo();
}

// Changes the card only and saves nothing itself: a gold purchase lasts because BuyItem stores 0
// beforehand.
void CustomizerItem::UnlockItem() {
  if (BuyButton) BuyButton->SetActive(false);
  statu = Statu::Unlocked;
  if (ClothImage) {
    if (auto* rect = ClothImage->GetComponent<engine::RectTransform>()) {
      rect->SetAnchoredPosition(glm::vec2(0.0f));
    } else {
      ClothImage->transform().SetLocalPosition(glm::vec3(0.0f));
    }
  }
  ShowInfo();
}

void CustomizerItem::BuyItem() {
  switch (priceType) {
    case PriceType::Gold:
      // Gold equal to the price is enough. With a price of 50 and 30 gold, the other branch
      // reports 20 missing.
      if (GoldManager::GoldCount() >= priceCount) {
        SaveManager::SetCustomizerItemPrice(Slot(*this), itemID, 0);
        GoldManager::IncreaseGoldCount(-priceCount);
        SaveManager::SetPlayerClothes(Slot(*this), itemID);
        UnlockItem();
        if (SoundManager::instance) SoundManager::instance->PlayCue(SoundManager::Cue::Purchase);
        if (NimbrelManager::instance) NimbrelManager::instance->SendEvent("clothes_spend_gold");
      } else {
        ShowShortOfGold(priceCount - GoldManager::GoldCount());
      }
      break;
    case PriceType::Free: UnlockItem(); break;
    case PriceType::Rewarded:
    case PriceType::Level: break;  // how these become owned is not settled: tried on only
  }
  // Must come after UnlockItem: SelectItem saves the worn item only if the card is already
  // unlocked.
  ChangeItem();
}

void CustomizerItem::ShowShortOfGold(int missing) {
  auto* rect = BuyButton ? BuyButton->GetComponent<engine::RectTransform>() : nullptr;
  // The rest position is read only when no shake is running; a repeated tap would otherwise record
  // a shifted button as its resting place.
  if (rect && shortOfGoldTime_ < 0.0f) buyButtonRest_ = rect->anchoredPosition();
  shortOfGoldTime_ = 0.0f;
  if (needText) {
    needText->SetText(std::to_string(missing) + " more");
    needText->gameObject().SetActive(true);
  }
  if (GoldManager::instance) GoldManager::instance->FlashShortOfGold();
  if (SoundManager::instance) SoundManager::instance->PlayCue(SoundManager::Cue::DropRefused);
}

void CustomizerItem::Update() {
  if (shortOfGoldTime_ < 0.0f) return;
  // Unscaled: the shop works the same whatever speed the game runs at.
  shortOfGoldTime_ += engine().time().unscaledDeltaTime;
  auto* rect = BuyButton ? BuyButton->GetComponent<engine::RectTransform>() : nullptr;
  if (rect) {
    // A few quick swings sideways that die away, then the price rests where it was.
    const float t = shortOfGoldTime_ / kShakeSeconds;
    // Three full swings, shrinking linearly from 16 units: at t = 0.25 the factor is 16 * 0.75 =
    // 12 and the sine is -1, so the offset is -12. From t = 1 on it is 0, while the text stays
    // until kNeedSeconds.
    const float swing =
        t < 1.0f ? 16.0f * (1.0f - t) * std::sin(t * 6.0f * 3.14159265f) : 0.0f;
    rect->SetAnchoredPosition(buyButtonRest_ + glm::vec2(swing, 0.0f));
  }
  if (shortOfGoldTime_ >= kNeedSeconds) {
    if (needText) needText->gameObject().SetActive(false);
    if (rect) rect->SetAnchoredPosition(buyButtonRest_);
    shortOfGoldTime_ = -1.0f;
  }
}

void CustomizerItem::ChangeItem() {
  if (PlayerCustomizer::instance) PlayerCustomizer::instance->ChangeItem(*this);
  engine::Ref<CustomizerItem> me = self();
  if (const engine::Transform* parent = transform().parent()) {
    // Only cards directly under the same parent are deselected, so cards that exclude each other
    // must share one.
    for (const engine::Transform* sibling : parent->children()) {
      auto* other = sibling->gameObject().GetComponent<CustomizerItem>();
      if (other && other != this) other->DeselectItem();
    }
  }
  if (!me) return;
  SelectItem();
  if (NimbrelManager::instance) NimbrelManager::instance->SendEvent("clothes_clicked");
}

void CustomizerItem::SelectItem() {
  selected = true;
  if (border) border->SetColor(selectedBorderColor);
  if (background) background->SetColor(activeBackgroundColor);
  if (info) info->SetSprite(tickIcon);
  ShowInfo();
  // A locked item that is only tried on never reaches the save as worn clothes.
  if (statu == Statu::Unlocked) SaveManager::SetPlayerClothes(Slot(*this), itemID);
}

void CustomizerItem::DeselectItem() {
  selected = false;
  if (border) border->SetColor(passiveBorderColor);
  if (background) background->SetColor(passiveBackgroundColor);
  // Set on owned cards too; ShowInfo then hides the badge for them.
  if (info) info->SetSprite(lockIcon);
  ShowInfo();
}

void CustomizerItem::ShowInfo() {
  // An owned card that is not worn has nothing to say in its corner: the lock would read as
  // "not yours".
  if (info) info->SetEnabled(selected || statu == Statu::Locked);
}
