// The base of everything the UI draws (images, texts): a colour, whether touches stop on it,
// and the drawing context the UI system hands it.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/render/Painter2D.h"
#include "engine/ui/Rect.h"

namespace engine {

class Font;
class RectTransform;
class SpriteRegistry;

// What a graphic needs to draw itself, filled in by the UI system's walk over a canvas.
struct UiDrawContext {
  Painter2D* painter = nullptr;
  std::uint64_t painterEpoch = 0;  // tells painters at the same address apart
  const SpriteRegistry* sprites = nullptr;
  Font* font = nullptr;
  Rect rect;                   // the element's rectangle in its own space
  glm::mat3 toScreen{1.0f};    // its own space to screen pixels
  float alpha = 1.0f;          // product of the alpha groups above
};

class Graphic : public UiBehaviour {
 public:
  UiRole uiRole() const override { return UiRole::Graphic; }
  const glm::vec4& color() const { return color_; }
  void SetColor(const glm::vec4& c) { color_ = c; }
  void SetAlpha(float a) { color_.w = a; }
  // False lets touches pass through to whatever lies below.
  bool raycastTarget = true;

  // Set by the button or field that shows its state through this graphic; multiplies color.
  const glm::vec4& stateTint() const { return stateTint_; }
  void SetStateTint(const glm::vec4& tint) { stateTint_ = tint; }

  RectTransform* rectTransform() const;
  virtual void Paint(const UiDrawContext& ctx) = 0;

 protected:
  Graphic() = default;
  Graphic(const Graphic&) = default;
  // The colour a quad is drawn in: colour, state tint and the groups' alpha.
  glm::vec4 DrawColor(const UiDrawContext& ctx) const;

 public:
  // A quad over `local` (element space) with texture coordinates (u left, v top, u right,
  // v bottom).
  static void DrawRect(const UiDrawContext& ctx, const Rect& local, const glm::vec4& uv,
                       TextureHandle texture, const glm::vec4& color);

 private:
  glm::vec4 color_{1.0f};
  glm::vec4 stateTint_{1.0f};
};

}  // namespace engine
