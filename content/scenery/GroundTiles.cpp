// Each world's ground tile: the plain surface in the world's ground colour and one shared mesh
// per kind of mark, the same marks on every tile of the world.
#include "content/scenery/GroundTiles.h"

#include <vector>

#include "content/scenery/SceneryMeshes.h"
#include "content/scenery/SceneryParts.h"
#include "content/world/WorldLook.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace content {
namespace {

using MaterialPtr = SceneryParts::MaterialPtr;
using Scatter = SceneryMeshes::Scatter;

struct Mark {
  const char* name;
  std::shared_ptr<engine::Mesh> mesh;
  MaterialPtr material;
};

// Marks lie just over the surface, one above the other in the order they are listed.
float MarkY(int layer) { return GroundTiles::kTopY + 0.012f * static_cast<float>(layer + 1); }

// Two kinds of mark a world, each one mesh and one colour, so a tile is three draws however
// many tiles lie.
std::vector<Mark> MarksOf(int worldID) {
  using P = SceneryParts;
  using M = SceneryMeshes;
  const float a = GroundTiles::kSize;
  switch (worldID) {
    case 2:  // Forest: darker grass in patches and tufts, lighter grass in clearings
      return {{"DarkGrass",
               M::Merged(M::Patches({21, 170, a, MarkY(0)}, 1.0f, 3.0f, 1.3f),
                         M::Blades({23, 3200, a, GroundTiles::kTopY}, 0.3f)),
               P::Lit("DarkGrass", 0x53923A)},
              {"LightGrass", M::Patches({22, 150, a, MarkY(1)}, 0.8f, 2.2f, 1.2f),
               P::Lit("LightGrass", 0x71AF4C)}};
    case 3:  // Lava: dark basalt slabs; glowing cracks and embers
      return {{"DarkBasalt", M::Patches({31, 220, a, MarkY(0)}, 1.0f, 3.2f, 1.5f),
               P::Lit("DarkBasalt", 0x2A1916)},
              {"Cracks",
               M::Merged(M::Cracks({32, 190, a, MarkY(1)}, 6, 1.3f, 0.16f),
                         M::Patches({33, 320, a, MarkY(2)}, 0.07f, 0.16f)),
               P::Glow("Cracks", 0xFF6A1A)}};
    case 4:  // Underworld: darker hollows; faint violet fissures and motes
      return {{"Hollows", M::Patches({41, 220, a, MarkY(0)}, 1.2f, 3.4f, 1.4f),
               P::Lit("Hollows", 0x17122A)},
              {"Fissures",
               M::Merged(M::Cracks({42, 120, a, MarkY(1)}, 5, 1.1f, 0.1f),
                         M::Patches({43, 260, a, MarkY(2)}, 0.05f, 0.11f)),
               P::Glow("Fissures", 0x8A5CE6)}};
    case 5:  // Swamp: murky pools; algae and reeds on the mud
      return {{"Pools", M::Patches({51, 130, a, MarkY(0)}, 1.0f, 2.8f, 1.4f),
               P::Lit("Pools", 0x34463C)},
              {"Algae",
               M::Merged(M::Patches({52, 380, a, MarkY(1)}, 0.25f, 0.8f, 1.6f),
                         M::Blades({53, 1200, a, GroundTiles::kTopY}, 0.35f)),
               P::Lit("Algae", 0x6A7A36)}};
    case 6:  // the test world: a few plain patches
      return {{"Patches", M::Patches({61, 120, a, MarkY(0)}, 1.0f, 3.0f),
               P::Lit("Patches", 0x7E8A92)}};
    default:  // Water: lighter shallows and crests of foam
      return {{"Shallows", M::Patches({11, 200, a, MarkY(0)}, 1.4f, 3.6f, 1.7f),
               P::Lit("Shallows", 0x3590B0)},
              {"Foam", M::Patches({12, 420, a, MarkY(1)}, 0.07f, 0.16f, 4.0f),
               P::Lit("Foam", 0xCDEFF5)}};
  }
}

engine::Template Build(int worldID, bool withMarks) {
  const MaterialPtr surface = SceneryParts::Lit("Ground", 0xFFFFFF);
  surface->color = WorldLookFor(worldID).ground;
  std::vector<Mark> marks;
  if (withMarks) marks = MarksOf(worldID);
  return {"GroundPart", [surface, marks](engine::GameObject& tile) {
            const float half = GroundTiles::kSize * 0.5f;
            // The engine's plane is 10 across.
            SceneryParts::Part(tile, "Surface", engine::Primitives::Plane(), surface,
                               {half, GroundTiles::kTopY, half},
                               glm::vec3(GroundTiles::kSize / 10.0f), glm::vec3(0.0f), false);
            for (const Mark& mark : marks) {
              SceneryParts::Part(tile, mark.name, mark.mesh, mark.material, glm::vec3(0.0f),
                                 glm::vec3(1.0f), glm::vec3(0.0f), false);
            }
          }};
}

}  // namespace

engine::Template GroundTiles::Tile(int worldID) { return Build(worldID, true); }

engine::Template GroundTiles::LiteTile(int worldID) { return Build(worldID, false); }

}  // namespace content
