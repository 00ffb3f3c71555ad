// Pines of stacked cones, round bushes, red-capped mushrooms, cut stumps and mossy rocks. Six
// colours; the cones are the set's only mesh of its own.
#include "content/scenery/ForestScenery.h"

#include "content/scenery/SceneryMeshes.h"
#include "content/scenery/SceneryParts.h"
#include "content/templates/BoardMeshes.h"
#include "engine/render/Primitives.h"

namespace content {

// Returns five prop templates, each pairing a name with a lambda that adds the prop's parts to a
// new object. The materials and most meshes are made once per call and captured by the lambdas, so
// copies of a prop share them. The capture is by value because the lambdas run after this function
// has returned.
std::vector<engine::Template> ForestScenery() {
  using P = SceneryParts;
  using engine::Primitives;
  const auto bark = P::Lit("Bark", 0x7A5230);
  const auto needles = P::Lit("PineNeedles", 0x2F7D46);
  // Also colours the moss on the rock, so a change here shows on both props.
  const auto leaves = P::Lit("Leaves", 0x57A844);
  const auto pale = P::Lit("PaleWood", 0xEAD9B8);  // mushroom stems and the cut of a stump
  const auto cap = P::Lit("MushroomCap", 0xD9483B);
  const auto stone = P::Lit("Stone", 0x8F989C);

  const auto trunk = Primitives::Cylinder();
  // One cone serves all three tiers of the pine, which differ only in height, scale and turn.
  const auto cone = SceneryMeshes::Frustum(0.0f, 8);
  const auto ball = Primitives::Sphere();
  return {
      {"Pine",
       [=](engine::GameObject& g) {
         P::Part(g, "Trunk", trunk, bark, {0.0f, 0.3f, 0.0f}, {0.18f, 0.3f, 0.18f});
         // The tiers start at 0.4, 0.85 and 1.28, steps of about half their y scale, so they
         // overlap and leave no gap. An eight-sided cone repeats every 45 degrees, so turns of 20
         // and 40 keep the tiers' edges from lining up.
         P::Part(g, "Lower", cone, needles, {0.0f, 0.4f, 0.0f}, {1.0f, 0.9f, 1.0f});
         P::Part(g, "Middle", cone, needles, {0.0f, 0.85f, 0.0f}, {0.78f, 0.8f, 0.78f}, {0, 20, 0});
         P::Part(g, "Top", cone, needles, {0.0f, 1.28f, 0.0f}, {0.55f, 0.75f, 0.55f}, {0, 40, 0});
       }},
      {"Bush",
       [=](engine::GameObject& g) {
         P::Part(g, "Middle", ball, leaves, {0.0f, 0.3f, 0.0f}, {0.75f, 0.62f, 0.75f});
         P::Part(g, "Left", ball, leaves, {-0.32f, 0.2f, 0.1f}, {0.5f, 0.42f, 0.5f});
         P::Part(g, "Right", ball, leaves, {0.28f, 0.18f, -0.16f}, {0.45f, 0.38f, 0.45f});
       }},
      {"Mushrooms",
       [=](engine::GameObject& g) {
         P::Part(g, "Stem", trunk, pale, {0.0f, 0.2f, 0.0f}, {0.14f, 0.2f, 0.14f});
         P::Part(g, "Cap", ball, cap, {0.0f, 0.42f, 0.0f}, {0.5f, 0.28f, 0.5f});
         // The small stem and cap share x 0.3 and z 0.18; move them together or the cap leaves its
         // stem.
         P::Part(g, "SmallStem", trunk, pale, {0.3f, 0.1f, 0.18f}, {0.09f, 0.1f, 0.09f});
         P::Part(g, "SmallCap", ball, cap, {0.3f, 0.22f, 0.18f}, {0.28f, 0.16f, 0.28f});
       }},
      {"Stump",
       [=](engine::GameObject& g) {
         P::Part(g, "Wood", trunk, bark, {0.0f, 0.2f, 0.0f}, {0.6f, 0.2f, 0.6f});
         // Narrower than the wood, 0.52 against 0.6, so a ring of bark stays visible round the
         // pale cut.
         P::Part(g, "Cut", trunk, pale, {0.0f, 0.4f, 0.0f}, {0.52f, 0.012f, 0.52f});
         // Tilted 70 degrees from upright, the root leans out low from the side of the wood.
         P::Part(g, "Root", trunk, bark, {0.3f, 0.05f, 0.0f}, {0.12f, 0.16f, 0.12f}, {0, 0, 70});
       }},
      {"MossyRock",
       [=](engine::GameObject& g) {
         P::Part(g, "Rock", BoardMeshes::Rock(), stone, {0, 0, 0}, {0.8f, 0.6f, 0.7f});
         // A flattened ball smaller across than the rock, 0.42 against 0.8, so it caps only the
         // top.
         P::Part(g, "Moss", ball, leaves, {0.02f, 0.44f, 0.0f}, {0.42f, 0.12f, 0.38f});
       }},
  };
}

}  // namespace content
