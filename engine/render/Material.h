// How a surface looks: a colour with alpha, opaque or see-through, lit by the scene's light or
// not, and a table of named float properties ("_ZWrite" among them). Renderers share a
// material through a shared_ptr; a renderer's own copy is made by MeshRenderer::material().
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

namespace engine {

enum class RenderMode {
  Opaque,       // writes depth, drawn first, batched by mesh
  Transparent,  // alpha-blended after the opaque ones, farthest first; no depth writes
};

class Material {
 public:
  Material() = default;
  Material(std::string materialName, const glm::vec4& colour, RenderMode mode = RenderMode::Opaque,
           bool isLit = true);

  static std::shared_ptr<Material> Create(std::string name, const glm::vec4& colour,
                                          RenderMode mode = RenderMode::Opaque, bool lit = true);
  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

  std::string name;
  glm::vec4 color{1.0f};  // RGBA 0..1, written to the frame as it is (no sRGB step); alpha counts only for transparent materials
  RenderMode renderMode = RenderMode::Opaque;
  bool lit = true;  // false: drawn in flat colour, no light and no shadow
  // See-through renderers whose materials share a non-zero layer draw as one see-through
  // layer: at each pixel only the nearest of their surfaces shows, blended once, and all of
  // them together cost two draws a mesh (depth, then colour) wherever they lie. 0: each
  // renderer blends on its own, far to near.
  int seeThroughLayer = 0;

  void SetFloat(const std::string& property, float value);
  // The property's value, or `fallback` when it was never set.
  float GetFloat(const std::string& property, float fallback = 0.0f) const;
  bool HasProperty(const std::string& property) const { return floats_.count(property) != 0; }

  // Whether drawing writes depth: "_ZWrite" when set (non-zero writes), else opaque only.
  bool zWrite() const {
    return zWriteSet_ ? zWriteValue_ != 0.0f : renderMode == RenderMode::Opaque;
  }
  bool transparent() const { return renderMode == RenderMode::Transparent; }

 private:
  std::unordered_map<std::string, float> floats_;
  // "_ZWrite" kept beside the table: every renderer asks for it every frame.
  bool zWriteSet_ = false;
  float zWriteValue_ = 0.0f;
};

}  // namespace engine
