// Many renderers' meshes joined into one at their world poses, so they cost one draw: a
// see-through layer drawn as a single surface, and the shadow casters that stand still drawn
// into the shadow map at once.
#pragma once

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace engine {

// Adds `part`'s triangles to `into`, placed by `model`. With `normals`, each normal is turned
// as the lit shader turns an instance's (by the inverse transpose, left unnormalised), so a
// joined part lights exactly as it did drawn on its own; without, they are left as they are
// (a mesh for depth alone).
void AppendPlaced(Mesh& into, const Mesh& part, const glm::mat4& model, bool normals);

}  // namespace engine
