// A named picture: a region of a sprite texture, drawn by images and inline in rich text.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/SpriteTexture.h"

namespace engine {

class Sprite {
 public:
  // A sprite over a whole texture made from RGBA8 pixels (rows from the top).
  static std::shared_ptr<Sprite> Create(std::string name, int width, int height,
                                        std::vector<std::uint8_t> rgba, bool smooth = true);
  // A sprite over a whole texture whose pixels `draw` makes the first time they are needed.
  static std::shared_ptr<Sprite> CreateDeferred(std::string name, int width, int height,
                                                std::function<std::vector<std::uint8_t>()> draw,
                                                bool smooth = true);
  // A region of a shared texture, in pixels from the top-left corner; clamped to the texture.
  static std::shared_ptr<Sprite> FromRegion(std::string name,
                                            std::shared_ptr<const SpriteTexture> texture, int x,
                                            int y, int width, int height);

  const std::string& name() const { return name_; }
  const std::shared_ptr<const SpriteTexture>& texture() const { return texture_; }
  // Size of the region in pixels.
  glm::vec2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  // Texture coordinates of the region: (u left, v top, u right, v bottom).
  glm::vec4 uv() const { return uv_; }

  // A nine-slice sprite: its corners (left, bottom, right, top, in pixels of the region) keep
  // their size, each drawn `unitsPerPixel` canvas units a pixel, its edges stretch one way and
  // its middle both, so one small picture serves a panel of any size.
  void SetBorder(glm::vec4 pixels, float unitsPerPixel);
  bool sliced() const { return sliced_; }
  glm::vec4 border() const { return border_; }
  float borderUnitsPerPixel() const { return unitsPerPixel_; }

 private:
  std::string name_;
  std::shared_ptr<const SpriteTexture> texture_;
  int width_ = 0;
  int height_ = 0;
  glm::vec4 uv_{0.0f, 0.0f, 1.0f, 1.0f};
  bool sliced_ = false;
  glm::vec4 border_{0.0f};
  float unitsPerPixel_ = 1.0f;
};

}  // namespace engine
