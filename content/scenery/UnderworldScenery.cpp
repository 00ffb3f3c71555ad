// Clusters of shining crystals, mushrooms that glow in the dark, round-topped gravestones and
// stalagmites. The crystals and the mushroom caps give their own light. Six colours.
#include "content/scenery/UnderworldScenery.h"

#include "content/scenery/SceneryMeshes.h"
#include "content/scenery/SceneryParts.h"
#include "engine/render/Primitives.h"

namespace content {

// Returns four underworld kinds as named builders over shared meshes and materials. One shard
// mesh, pivoted at its foot, serves both crystals and stalagmites, so reshaping it changes both;
// scale, tilt and material tell them apart. Crystals and mushroom caps use Glow materials, so Part
// takes their shadows away without any call here passing `casts`.
std::vector<engine::Template> UnderworldScenery() {
  using P = SceneryParts;
  using engine::Primitives;
  const auto crystal = P::Glow("Crystal", 0xFFD98A);
  const auto stem = P::Lit("GlowStem", 0xD8E4D2);
  const auto glowCap = P::Glow("GlowCap", 0x9CFF9A);
  const auto grave = P::Lit("Gravestone", 0x8C8A94);
  const auto cave = P::Lit("CaveStone", 0x6B5F70);

  const auto shard = SceneryMeshes::Frustum(0.04f, 6);
  const auto ball = Primitives::Sphere();
  const auto trunk = Primitives::Cylinder();
  return {
      {"Crystals",
       [=](engine::GameObject& g) {
         P::Part(g, "Big", shard, crystal, {0.0f, 0.0f, 0.0f}, {0.34f, 1.5f, 0.34f}, {6, 0, 8});
         P::Part(g, "Left", shard, crystal, {-0.22f, 0.0f, 0.1f}, {0.24f, 0.95f, 0.24f},
                 {-10, 30, 26});
         P::Part(g, "Right", shard, crystal, {0.2f, 0.0f, -0.14f}, {0.22f, 0.8f, 0.22f},
                 {18, 50, -22});
       }},
      {"GlowingMushrooms",
       [=](engine::GameObject& g) {
         P::Part(g, "Stem", trunk, stem, {0.0f, 0.3f, 0.0f}, {0.12f, 0.3f, 0.12f});
         P::Part(g, "Cap", ball, glowCap, {0.0f, 0.62f, 0.0f}, {0.52f, 0.24f, 0.52f});
         P::Part(g, "SmallStem", trunk, stem, {0.28f, 0.15f, -0.16f}, {0.08f, 0.15f, 0.08f},
                 {0, 0, -12});
         // The small stem tilts 12 degrees towards +x, so its cap sits at x = 0.32 and not over
         // the stem's 0.28.
         P::Part(g, "SmallCap", ball, glowCap, {0.32f, 0.32f, -0.16f}, {0.3f, 0.14f, 0.3f});
       }},
      {"Gravestone",
       [=](engine::GameObject& g) {
         P::Part(g, "Slab", Primitives::BevelledCube(), grave, {0.0f, 0.38f, 0.0f},
                 {0.6f, 0.8f, 0.16f}, {-6, 0, 4});
         // A disc on its edge rounds the slab's top.
         P::Part(g, "Head", trunk, grave, {0.0f, 0.76f, -0.04f}, {0.6f, 0.08f, 0.6f},
                 {84, 0, 4});
       }},
      {"Stalagmites",
       [=](engine::GameObject& g) {
         P::Part(g, "Tall", shard, cave, {0.0f, 0.0f, 0.0f}, {0.55f, 1.6f, 0.55f});
         P::Part(g, "Short", shard, cave, {0.3f, 0.0f, 0.2f}, {0.35f, 0.8f, 0.35f});
       }},
  };
}

}  // namespace content
