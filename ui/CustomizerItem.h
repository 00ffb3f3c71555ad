// One card of the clothes shop: an item of a slot with its icon, its price and whether the
// player owns it; tapping it tries the item on, its buy button buys it with gold.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "ui/Customizer.h"

enum class PriceType : int { Free = 0, Gold = 1, Rewarded = 2, Level = 3 };
enum class Statu : int { Locked = 0, Unlocked = 1 };

class CustomizerItem : public engine::Component {
 public:
  // designer-set: the item
  int itemID = 0;  // index into the slot's clothes
  Customizer::Type customizerType = Customizer::Type::UpperBody;
  PriceType priceType = PriceType::Free;
  int priceCount = 0;  // gold, or the number shown for the other price types
  Statu statu = Statu::Locked;
  bool selected = false;

  // not owned: designer objects of the card, wired by its builder
  engine::Ref<engine::GameObject> BuyButton;  // price badge and buy button, shown while locked
  engine::Ref<engine::Image> ClothImage;
  engine::Ref<engine::Image> border;
  engine::Ref<engine::Image> background;
  engine::Ref<engine::Image> info;  // the corner badge
  engine::Ref<engine::Image> priceTypeImage;
  engine::Ref<engine::Text> priceText;
  engine::Ref<engine::Text> needText;  // "n more" over the price after a tap short of gold
  std::shared_ptr<const engine::Sprite> lockIcon;
  std::shared_ptr<const engine::Sprite> tickIcon;
  std::shared_ptr<const engine::Sprite> GoldSprite;
  std::shared_ptr<const engine::Sprite> RewardedSprite;
  std::shared_ptr<const engine::Sprite> LevelSprite;
  bool isNullItem = false;  // the card stands for "nothing": no icon
  glm::vec4 activeBackgroundColor{0.28f, 0.28f, 0.28f, 0.25f};
  glm::vec4 passiveBackgroundColor{0.0f, 0.0f, 0.0f, 0.25f};
  glm::vec4 selectedBorderColor{191.0f / 255.0f, 182.0f / 255.0f, 64.0f / 255.0f, 1.0f};
  glm::vec4 passiveBorderColor{0.5f, 0.5f, 0.5f, 1.0f};

  void Start() override;
  // Plays the price's shake and puts "n more" away when its time is up.
  void Update() override;
  // The buy button: gold items are bought when the player has the gold; whatever happens the
  // item is tried on.
  // Too little gold buys nothing (the item is only tried on) and says so: the price shakes,
  // the gold counter flashes and "n more" shows over the price.
  void BuyItem();
  // Tapping the card: the character wears the item and the card is its tab's selected one.
  void ChangeItem();
  // Locked or owned from the stored price state, and the price badge.
  void SetStatus();
  void UnlockItem();
  void SelectItem();
  void DeselectItem();

 private:
  void ShowInfo();
  engine::Ref<CustomizerItem> self() { return engine::Ref<CustomizerItem>(this); }
  void ShowShortOfGold(int missing);

  static constexpr float kShakeSeconds = 0.45f;
  static constexpr float kNeedSeconds = 1.6f;
  float shortOfGoldTime_ = -1.0f;  // s since the last tap short of gold, or -1
  glm::vec2 buyButtonRest_{0.0f};
};
