// Sprites over whole textures and over regions of them.
#include "engine/ui/Sprite.h"

#include <algorithm>

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::string name, int width, int height,
                                       std::vector<std::uint8_t> rgba, bool smooth) {
  auto texture = std::make_shared<SpriteTexture>(width, height, std::move(rgba), smooth);
  // The region takes its size from the texture, which raises sizes below 1 to 1, not from the
  // arguments.
  return FromRegion(std::move(name), texture, 0, 0, texture->width(), texture->height());
}

std::shared_ptr<Sprite> Sprite::CreateDeferred(std::string name, int width, int height,
                                               std::function<std::vector<std::uint8_t>()> draw,
                                               bool smooth) {
  auto texture = std::make_shared<SpriteTexture>(width, height, std::move(draw), smooth);
  // FromRegion reads only the texture's size, so `draw` does not run here.
  return FromRegion(std::move(name), texture, 0, 0, texture->width(), texture->height());
}

void Sprite::SetBorder(glm::vec4 pixels, float unitsPerPixel) {
  const glm::vec2 size = this->size();
  border_ = glm::max(pixels, glm::vec4(0.0f));
  // Opposite borders share the region between them.
  if (border_.x + border_.z > size.x) border_.x = border_.z = size.x * 0.5f;
  // With a height of 10, a bottom of 8 and a top of 6 add up to 14, so both become 5 and no middle
  // is left.
  if (border_.y + border_.w > size.y) border_.y = border_.w = size.y * 0.5f;
  unitsPerPixel_ = unitsPerPixel > 0.0f ? unitsPerPixel : 1.0f;
  // Tested after clamping, so borders that are all zero or negative leave the sprite unsliced.
  sliced_ = border_ != glm::vec4(0.0f);
}

std::shared_ptr<Sprite> Sprite::FromRegion(std::string name,
                                           std::shared_ptr<const SpriteTexture> texture, int x,
                                           int y, int width, int height) {
  auto s = std::make_shared<Sprite>();
  s->name_ = std::move(name);
  // A null texture is replaced by a single opaque white pixel, so the sprite always has a texture
  // to read.
  if (!texture) texture = std::make_shared<SpriteTexture>(1, 1, std::vector<std::uint8_t>(4, 255));
  int tw = texture->width();
  int th = texture->height();
  // The corner is clamped before the size, which leaves at least one pixel to its right and below
  // and keeps the next clamps' bounds in order. In a texture 64 wide, x = 60 with width 10 gives
  // width 4, and u runs from 0.9375 to 1.
  x = std::clamp(x, 0, tw - 1);
  y = std::clamp(y, 0, th - 1);
  width = std::clamp(width, 1, tw - x);
  height = std::clamp(height, 1, th - y);
  s->width_ = width;
  s->height_ = height;
  s->uv_ = {static_cast<float>(x) / tw, static_cast<float>(y) / th,
            static_cast<float>(x + width) / tw, static_cast<float>(y + height) / th};
  s->texture_ = std::move(texture);
  return s;
}

}  // namespace engine
