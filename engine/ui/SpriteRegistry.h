// Sprites by name (and index within the name), for images and for rich text's
// <sprite="Star" index=0> tags.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Sprite.h"

namespace engine {

class SpriteRegistry {
 public:
  // Registers under the sprite's own name at `index` (0 by default), replacing what was there.
  void Add(std::shared_ptr<const Sprite> sprite, int index = 0);
  void Add(const std::string& name, std::shared_ptr<const Sprite> sprite, int index = 0);
  // The sprite, or null. Names match exactly, or else ignoring case ("Gem" finds "gem").
  std::shared_ptr<const Sprite> Find(std::string_view name, int index = 0) const;
  void Remove(const std::string& name);
  void Clear();
  std::size_t size() const { return sprites_.size(); }
  // Counts every change, so what was looked up earlier (texts' inline sprites) can tell it
  // may be out of date.
  std::uint64_t version() const { return version_; }

 private:
  std::map<std::string, std::vector<std::shared_ptr<const Sprite>>, std::less<>> sprites_;
  std::uint64_t version_ = 0;
};

}  // namespace engine
