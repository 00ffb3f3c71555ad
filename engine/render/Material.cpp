// Material properties.
#include "engine/render/Material.h"

namespace engine {

// Builds materials and keeps their named floats in a table, with "_ZWrite" mirrored into plain
// members that zWrite() reads without a lookup.
Material::Material(std::string materialName, const glm::vec4& colour, RenderMode mode, bool isLit)
    : name(std::move(materialName)), color(colour), renderMode(mode), lit(isLit) {}

std::shared_ptr<Material> Material::Create(std::string name, const glm::vec4& colour,
                                           RenderMode mode, bool lit) {
  return std::make_shared<Material>(std::move(name), colour, mode, lit);
}

float Material::GetFloat(const std::string& property, float fallback) const {
  auto it = floats_.find(property);
  // A stored 0 comes back as 0, not as the fallback.
  return it == floats_.end() ? fallback : it->second;
}

void Material::SetFloat(const std::string& property, float value) {
  floats_[property] = value;
  // Once set, the value overrides the render mode: 0 stops an opaque material's depth writes.
  if (property == "_ZWrite") {
    zWriteSet_ = true;
    zWriteValue_ = value;
  }
}

}  // namespace engine
