// Sprite lookup by name and index.
#include "engine/ui/SpriteRegistry.h"

#include <cctype>

#include "engine/core/Log.h"

namespace engine {

// Keeps a list of sprites per name, the index being the slot in that list. Both ways of adding end
// in the second Add, which checks the input. Changes to the table raise version_, which Text
// compares to know when its inline sprites must be looked up again.
void SpriteRegistry::Add(std::shared_ptr<const Sprite> sprite, int index) {
  if (!sprite) return;
  std::string name = sprite->name();
  Add(name, std::move(sprite), index);
}

void SpriteRegistry::Add(const std::string& name, std::shared_ptr<const Sprite> sprite, int index) {
  if (!sprite || index < 0 || index > 4096) {
    Log::Warning("SpriteRegistry: ignored sprite '" + name + "' (none, or a bad index)");
    return;
  }
  auto& list = sprites_[name];
  // Growing leaves null slots: index 3 on a new name makes four, and Find returns null for 0 to 2.
  if (list.size() <= static_cast<std::size_t>(index)) list.resize(index + 1);
  list[index] = std::move(sprite);
  ++version_;
}

std::shared_ptr<const Sprite> SpriteRegistry::Find(std::string_view name, int index) const {
  if (index < 0) return nullptr;
  auto pick = [index](const std::vector<std::shared_ptr<const Sprite>>& list) {
    return static_cast<std::size_t>(index) < list.size() ? list[index] : nullptr;
  };
  // An exact name settles the search even when its slot is empty or past the end; other spellings
  // are then not tried.
  if (auto it = sprites_.find(name); it != sprites_.end()) return pick(it->second);
  for (const auto& [key, list] : sprites_) {
    if (key.size() != name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < key.size() && same; ++i) {
      same = std::tolower(static_cast<unsigned char>(key[i])) ==
             std::tolower(static_cast<unsigned char>(name[i]));
    }
    if (same) return pick(list);
  }
  return nullptr;
}

void SpriteRegistry::Remove(const std::string& name) {
  if (sprites_.erase(name) > 0) ++version_;
}

void SpriteRegistry::Clear() {
  sprites_.clear();
  ++version_;
}

}  // namespace engine
