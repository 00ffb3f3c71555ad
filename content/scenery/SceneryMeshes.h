// The procedural meshes of the scenery, the ground tiles and the rain that the engine's
// primitives do not have. Shapes stand on their base (y = 0) so that scenery is pivoted at its
// foot. Each call returns the one shared mesh of its kind and parameters, so that every copy of
// a part batches; scattered meshes (patches, cracks, blades, streaks) come from a seed of their
// own and never draw on the game's random numbers.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/Mesh.h"

namespace content {

class SceneryMeshes {
 public:
  SceneryMeshes() = delete;

  // A faceted cone cut flat at `topRadius` (0 gives a point): 1 high, base 1 across, base at
  // y = 0, flat-shaded sides in `sides` facets.
  static std::shared_ptr<engine::Mesh> Frustum(float topRadius, int sides);

  // What a scatter over a square of ground lays out: `count` shapes within [0, area] in x and
  // z at height `y`, from `seed`.
  struct Scatter {
    std::uint64_t seed = 1;
    int count = 100;
    float area = 100.0f;
    float y = 0.0f;
  };
  // Flat, irregular, upward-facing patches between `minRadius` and `maxRadius` across,
  // stretched along x by `stretch`.
  static std::shared_ptr<engine::Mesh> Patches(const Scatter& scatter, float minRadius,
                                               float maxRadius, float stretch = 1.0f);
  // Flat jagged cracks: each a line of `segments` pieces of about `step` length, `width`
  // wide, tapering towards its ends.
  static std::shared_ptr<engine::Mesh> Cracks(const Scatter& scatter, int segments, float step,
                                              float width);
  // Tufts of grass: three thin upright blades each, up to `height` tall.
  static std::shared_ptr<engine::Mesh> Blades(const Scatter& scatter, float height);
  // The triangles of several meshes as one (marks of one colour draw together).
  static std::shared_ptr<engine::Mesh> Merged(const std::shared_ptr<engine::Mesh>& a,
                                              const std::shared_ptr<engine::Mesh>& b);
  // Rain: thin upright streaks `length` long within a square `area` across centred on the
  // origin, between y = 0 and `height`, and the same streaks again `height` above them.
  static std::shared_ptr<engine::Mesh> Streaks(std::uint64_t seed, int count, float area,
                                               float height, float length, float width);
};

}  // namespace content
