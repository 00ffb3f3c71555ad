// The clothes shop's catalogue: per slot a free default and three or four items bought with
// gold, each made of primitives hung on the character's attachment points, with its icon.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Sprite.h"
#include "ui/Customizer.h"
#include "ui/CustomizerItem.h"

namespace engine {
class GameObject;
}

namespace content {

// One item as the shop sells it.
struct ClothesOffer {
  std::string name;         // the object's name: "Hoodie"
  std::string caption;      // the card's caption: "HOODIE"
  PriceType priceType = PriceType::Free;
  int price = 0;            // gold
  bool nothing = false;     // the slot's "nothing" item: no parts, no icon
};

struct ClothesSlotOffers {
  Customizer::Type type;
  std::string name;     // the tab's name: "TOPS"
  std::string icon;     // the tab's icon: the name of one of the slot's item icons
  int defaultID = 0;
  std::vector<ClothesOffer> items;
};

// The ten slots in `Customizer::Type` order.
const std::vector<ClothesSlotOffers>& ClothesCatalogue();

// Builds every item's clothes object (inactive, under a "Wardrobe" child of `customizerObject`)
// and adds the `Customizer` that knows them and the slots' attachment points, then dresses
// every slot in its default.
Customizer& BuildWardrobe(engine::GameObject& customizerObject);

// The icon of an item by its object's name, drawn once and kept in the UI's sprites as
// "clothes/<name>"; null for the "nothing" items.
std::shared_ptr<const engine::Sprite> ClothesIcon(const std::string& name);

}  // namespace content
