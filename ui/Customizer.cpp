// Dressing the character: a slot's worn copy is replaced by a copy of the chosen item's parts.
#include "ui/Customizer.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace {

// Swaps the copies of clothing parts that hang on a character's slots. ChangeClothes checks both
// indexes, lets AddClothes do the swap and then records the index. AddClothes reads the target
// slot from the item's Mc_Attachment, clears it through Empty and hangs a copy of each part there.
// The slot's worn list links the two: it names the copies that the next Empty must remove.
bool IsSlot(int slot) { return slot >= 0 && slot < Customizer::kTypeCount; }

}  // namespace

int Customizer::ItemCount(int slot) const {
  return IsSlot(slot) ? static_cast<int>(clothesTypes[static_cast<std::size_t>(slot)].clothes.size())
                      : 0;
}

// Null also comes back for an empty entry of a valid slot, which AddClothes treats as "wear
// nothing".
engine::GameObject* Customizer::ClothesObject(int slot, int item) const {
  if (!IsSlot(slot) || item < 0 || item >= ItemCount(slot)) return nullptr;
  return clothesTypes[static_cast<std::size_t>(slot)].clothes[static_cast<std::size_t>(item)].get();
}

void Customizer::ChangeClothes(int SkinnedTypeIndex, int ClothesIndex) {
  if (!IsSlot(SkinnedTypeIndex)) {
    engine::Log::Warning("Customizer: no clothes slot " + std::to_string(SkinnedTypeIndex));
    return;
  }
  if (ClothesIndex < 0 || ClothesIndex >= ItemCount(SkinnedTypeIndex)) {
    engine::Log::Warning("Customizer: slot " + std::to_string(SkinnedTypeIndex) + " has no item " +
                         std::to_string(ClothesIndex) + "; it keeps what it wears");
    return;
  }
  AddClothes(SkinnedTypeIndex, ClothesIndex);
  // Recorded even when the entry was empty and the slot was merely cleared, so the index tells
  // what was chosen, not that copies hang there.
  skin[static_cast<std::size_t>(SkinnedTypeIndex)].currentIndex = ClothesIndex;
}

void Customizer::Empty(Skin& s) {
  for (engine::Ref<engine::GameObject>& worn : s.worn) {
    if (!worn) continue;
    // Gone from view and off the point at once (a new copy of the same name must not find
    // it); the object itself goes at the frame's end.
    worn->SetActive(false);
    worn->transform().SetParent(nullptr);
    engine().Destroy(*worn);
  }
  s.worn.clear();
}

void Customizer::AddClothes(int SkinnedTypeIndex, int ClothesIndex) {
  if (!IsSlot(SkinnedTypeIndex)) return;
  engine::GameObject* item = ClothesObject(SkinnedTypeIndex, ClothesIndex);
  const Mc_Attachment* attachment = item ? item->GetComponent<Mc_Attachment>() : nullptr;
  if (!attachment) {
    Empty(skin[static_cast<std::size_t>(SkinnedTypeIndex)]);
    return;
  }
  // From here the attachment's type picks the slot, not the argument: an item of type Vest goes to
  // slot 4.
  const int target = static_cast<int>(attachment->type);
  if (!IsSlot(target)) {
    engine::Log::Warning("Customizer: item " + item->name + " names no slot");
    Empty(skin[static_cast<std::size_t>(SkinnedTypeIndex)]);
    return;
  }
  Skin& s = skin[static_cast<std::size_t>(target)];
  Empty(s);
  engine::Transform* point = s.point ? &s.point->transform() : nullptr;
  if (!point) return;
  for (engine::Transform* part : item->transform().children()) {
    engine::Transform* where = point->Find(part->gameObject().name);
    engine::GameObject& copy = engine().Instantiate(part->gameObject(), where ? where : point);
    // The part's local pose is repeated under the new parent, so the copy sits there as the part
    // sat in its item.
    copy.transform().SetLocalPosition(part->localPosition());
    copy.transform().SetLocalRotation(part->localRotation());
    copy.transform().SetLocalScale(part->localScale());
    copy.SetActive(true);
    // A copy left out of this list would stay on the character after the next change.
    s.worn.emplace_back(&copy);
  }
}
