// The character's clothes: ten slots, each with its list of clothes objects and the point on
// the character where the slot's worn clothes hang.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"

class Customizer : public engine::Component {
 public:
  // The clothes slots; the numbers are the slots' keys in the saved state.
  enum class Type : std::int32_t {
    UpperBody = 0,
    LowerBody = 1,
    Foot = 2,
    Hand = 3,
    Vest = 4,
    BackPack = 5,
    Hair = 6,
    Head = 7,
    HeadAttachment = 8,
    Mask = 9,
  };
  static constexpr int kTypeCount = 10;

  // What one slot wears: `point` is the attachment point that holds the worn copy (the slot's
  // renderer), `currentIndex` the item worn now (-1 before the first).
  struct Skin {
    std::string name;
    engine::Ref<engine::GameObject> point;
    int currentIndex = -1;
    std::vector<engine::Ref<engine::GameObject>> worn;  // the copies hung on the point
  };
  // The items of one slot: entry i is item i (an empty entry or one without an attachment
  // empties the slot), `defaultID` the item worn while nothing is stored.
  struct ClothesTypes {
    std::string name;
    int defaultID = 0;
    std::vector<engine::Ref<engine::GameObject>> clothes;
  };

  std::array<Skin, kTypeCount> skin;
  std::array<ClothesTypes, kTypeCount> clothesTypes;

  // Dresses slot `SkinnedTypeIndex` in item `ClothesIndex`; an item the slot does not have
  // (negative or past its list) changes nothing.
  void ChangeClothes(int SkinnedTypeIndex, int ClothesIndex);
  // Hangs a copy of the item's parts on the point of the slot its attachment names (parts
  // named after a point below it, "ArmL" or "Left", hang there), in place of what it wore.
  void AddClothes(int SkinnedTypeIndex, int ClothesIndex);

  // The clothes object of an item, or null when the slot or item does not exist.
  engine::GameObject* ClothesObject(int slot, int item) const;
  int ItemCount(int slot) const;

 private:
  void Empty(Skin& s);
};

// On each clothes object: the slot whose point receives it and its icon on the shop's card.
class Mc_Attachment : public engine::Cloneable<Mc_Attachment> {
 public:
  Customizer::Type type = Customizer::Type::UpperBody;
  std::shared_ptr<const engine::Sprite> sprite;
  glm::vec4 spriteColor{1.0f};  // the icon's tint: the item's own colour
  std::string displayName;      // the card's caption
};
