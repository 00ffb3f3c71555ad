// The procedural meshes the game's objects are made of. Each call returns the one shared mesh
// of its kind and detail, so identical objects batch into instanced draws.
// Sizes follow the usual engine primitives: a unit cube, a sphere of diameter 1, a cylinder
// and a capsule 2 high and 1 across, a cone 1 high on a base of diameter 1, a 10 x 10 plane
// facing +Y and a 1 x 1 quad facing -Z (towards a camera looking along +Z).
#pragma once

#include <memory>

#include "engine/render/Mesh.h"

namespace engine {

class Primitives {
 public:
  static std::shared_ptr<Mesh> Cube();
  // A unit cube whose edges are rounded with `bevel` (0 to 0.5 world units) in `steps` facets.
  static std::shared_ptr<Mesh> BevelledCube(float bevel = 0.08f, int steps = 3);
  static std::shared_ptr<Mesh> Sphere(int segments = 24, int rings = 16);
  static std::shared_ptr<Mesh> Cylinder(int segments = 24);
  static std::shared_ptr<Mesh> Capsule(int segments = 24, int rings = 8);
  static std::shared_ptr<Mesh> Cone(int segments = 24);
  static std::shared_ptr<Mesh> Plane();
  static std::shared_ptr<Mesh> Quad();
};

}  // namespace engine
