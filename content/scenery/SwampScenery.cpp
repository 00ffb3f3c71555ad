// Bare grey trees with crooked branches, clumps of cattails, mossy fallen logs and low,
// see-through mist lying over the ground. Five colours.
#include "content/scenery/SwampScenery.h"

#include "content/scenery/SceneryMeshes.h"
#include "content/scenery/SceneryParts.h"
#include "engine/render/Primitives.h"
#include "scene/Material_ZWrite.h"

namespace content {

// Returns four swamp kinds as named builders that hang parts under the root they are given. Two
// pivots are in play: the Frustum trunk stands on its foot and is placed at y = 0, while
// cylinders, capsules and spheres are placed by their centres. Resizing one of the latter means
// moving it too, or it no longer meets the ground or its neighbour.
std::vector<engine::Template> SwampScenery() {
  using P = SceneryParts;
  using engine::Primitives;
  const auto deadWood = P::Lit("DeadWood", 0x6A5C4E);
  const auto reed = P::Lit("CattailStalk", 0x7E9A44);
  const auto head = P::Lit("CattailHead", 0x6B4226);
  const auto moss = P::Lit("Moss", 0x7A9A34);
  const auto mist = P::Haze("Mist", 0xCFDDC4, 0.16f);

  const auto stick = Primitives::Cylinder();
  const auto ball = Primitives::Sphere();
  return {
      {"DeadTree",
       [=](engine::GameObject& g) {
         P::Part(g, "Trunk", SceneryMeshes::Frustum(0.22f, 7), deadWood, {0, 0, 0},
                 {0.32f, 1.7f, 0.32f}, {0, 0, 5});
         P::Part(g, "BranchLeft", stick, deadWood, {-0.28f, 1.35f, 0.0f}, {0.07f, 0.4f, 0.07f},
                 {0, 0, 50});
         P::Part(g, "BranchRight", stick, deadWood, {0.26f, 1.1f, 0.05f}, {0.06f, 0.32f, 0.06f},
                 {10, 0, -55});
         P::Part(g, "Twig", stick, deadWood, {-0.5f, 1.72f, 0.0f}, {0.04f, 0.18f, 0.04f},
                 {0, 0, 10});
       }},
      {"Cattails",
       [=](engine::GameObject& g) {
         const glm::vec3 spots[] = {{0.0f, 0.0f, 0.0f}, {0.18f, 0.0f, 0.1f},
                                    {-0.14f, 0.0f, 0.16f}, {0.06f, 0.0f, -0.2f}};
         // Paired with `spots` by index; the loop's 4 has to match both lists.
         const float heights[] = {1.1f, 0.85f, 0.95f, 0.7f};
         for (int k = 0; k < 4; ++k) {
           const glm::vec3 at = spots[k];
           const float h = heights[k];
           // Centre height and y scale are both half of h (0.55 for the 1.1 stalk), so the foot
           // stays on the ground when h changes. The head's centre follows at 0.8 h, here 0.88.
           P::Part(g, "Stalk", stick, reed, at + glm::vec3(0.0f, h * 0.5f, 0.0f),
                   {0.035f, h * 0.5f, 0.035f}, glm::vec3(0.0f), false);
           P::Part(g, "Head", Primitives::Capsule(), head, at + glm::vec3(0.0f, h * 0.8f, 0.0f),
                   {0.08f, 0.1f, 0.08f});
         }
       }},
      {"Log",
       [=](engine::GameObject& g) {
         // Turned 90 degrees about z the cylinder lies along x, and its centre at 0.18 is half its
         // 0.36 thickness, so it rests on the ground.
         P::Part(g, "Wood", stick, deadWood, {0.0f, 0.18f, 0.0f}, {0.36f, 0.55f, 0.36f},
                 {0, 0, 90});
         P::Part(g, "Moss", ball, moss, {0.1f, 0.33f, 0.0f}, {0.5f, 0.12f, 0.3f});
       }},
      {"Mist",
       [=](engine::GameObject& g) {
         g.AddComponent<Material_ZWrite>();
         P::Part(g, "Bank", ball, mist, {0.0f, 0.12f, 0.0f}, {2.0f, 0.24f, 1.4f});
         P::Part(g, "Wisp", ball, mist, {0.5f, 0.22f, 0.3f}, {1.2f, 0.2f, 0.9f});
       }},
  };
}

}  // namespace content
