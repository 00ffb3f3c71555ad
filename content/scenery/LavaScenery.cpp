// Black glassy spikes, little volcanoes with glowing craters, vents of embers and boulders of
// basalt split by a glowing seam. Five colours; one faceted cone serves spikes and volcanoes.
#include "content/scenery/LavaScenery.h"

#include "content/scenery/SceneryMeshes.h"
#include "content/scenery/SceneryParts.h"
#include "content/templates/BoardMeshes.h"
#include "engine/render/Primitives.h"

namespace content {

// Returns four kinds of lava scenery, each a name paired with a builder that hangs parts under the
// root it is given. Materials and meshes are made once up here, and the builders copy the shared
// pointers ([=]), so they still hold them after this function has returned. Kinds share what they
// use: changing the cone alters both spikes and volcano, and changing the basalt both vent and
// boulder.
std::vector<engine::Template> LavaScenery() {
  using P = SceneryParts;
  using engine::Primitives;
  const auto obsidian = P::Lit("Obsidian", 0x2B2035);
  const auto ash = P::Lit("VolcanoAsh", 0x5A3426);
  const auto basalt = P::Lit("Basalt", 0x3B3235);
  const auto magma = P::Glow("Magma", 0xFF7A1F);
  const auto ember = P::Glow("Ember", 0xFFC04D);

  const auto cone = SceneryMeshes::Frustum(0.12f, 7);
  const auto ball = Primitives::Sphere();
  const auto rock = BoardMeshes::Rock();
  return {
      {"ObsidianSpikes",
       [=](engine::GameObject& g) {
         P::Part(g, "Tall", cone, obsidian, {0.0f, 0.0f, 0.0f}, {0.42f, 1.9f, 0.42f}, {4, 0, 6});
         P::Part(g, "Mid", cone, obsidian, {0.28f, 0.0f, 0.14f}, {0.3f, 1.1f, 0.3f},
                 {-8, 30, -14});
         P::Part(g, "Low", cone, obsidian, {-0.22f, 0.0f, 0.24f}, {0.26f, 0.7f, 0.26f},
                 {12, 60, 10});
       }},
      {"Volcano",
       [=](engine::GameObject& g) {
         P::Part(g, "Cone", cone, ash, {0.0f, 0.0f, 0.0f}, {1.5f, 1.0f, 1.5f});
         // The cone's flat top is 0.12 x 2 x 1.5 = 0.36 across, so a ball 0.34 wide just fits
         // inside it. Change the cone's scale or top radius and this has to follow.
         P::Part(g, "Crater", ball, magma, {0.0f, 0.98f, 0.0f}, {0.34f, 0.08f, 0.34f});
         P::Part(g, "Spark", ball, ember, {0.05f, 1.25f, 0.02f}, {0.12f, 0.12f, 0.12f});
       }},
      {"EmberVent",
       [=](engine::GameObject& g) {
         P::Part(g, "Rim", rock, basalt, {0.0f, 0.0f, 0.0f}, {0.8f, 0.3f, 0.8f});
         P::Part(g, "Core", ball, magma, {0.0f, 0.22f, 0.0f}, {0.36f, 0.12f, 0.36f});
         P::Part(g, "Ember0", ball, ember, {0.06f, 0.55f, 0.0f}, {0.1f, 0.1f, 0.1f});
         P::Part(g, "Ember1", ball, ember, {-0.08f, 0.9f, 0.05f}, {0.07f, 0.07f, 0.07f});
       }},
      {"BasaltBoulder",
       [=](engine::GameObject& g) {
         P::Part(g, "Rock", rock, basalt, {0, 0, 0}, {0.9f, 0.8f, 0.8f});
         // A ball pressed almost flat and tilted through the rock; it shows only where it reaches
         // the rock's surface.
         P::Part(g, "Seam", ball, magma, {0.0f, 0.3f, 0.0f}, {0.86f, 0.05f, 0.8f}, {0, 25, 8});
       }},
  };
}

}  // namespace content
