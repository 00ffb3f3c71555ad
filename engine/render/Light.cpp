// Directional lights register with the renderer while enabled.
#include "engine/render/Light.h"

#include "engine/core/Transform.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace engine {

// Lists a light with its engine's renderer while it is enabled; main asks the renderer which light
// it uses.
Light* Light::main() { return RenderSystem::Get().mainLight(); }
glm::vec3 Light::direction() const { return transform().forward(); }
void Light::OnEnable() { engine().System<RenderSystem>().Register(*this); }
void Light::OnDisable() {
  // Without a renderer there is no list to leave.
  if (auto* renderer = engine().GetSystem<RenderSystem>()) renderer->Unregister(*this);
}

}  // namespace engine
