// Directional lights register with the renderer while enabled.
#include "engine/render/Light.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Light* Light::main() { return RenderSystem::Get().mainLight(); }
glm::vec3 Light::direction() const { return transform().forward(); }
void Light::OnEnable() { RenderSystem::Get().Register(*this); }
void Light::OnDisable() { RenderSystem::Get().Unregister(*this); }

}  // namespace engine
