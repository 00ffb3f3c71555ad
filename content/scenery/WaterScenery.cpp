// Corals, sea stacks, lily pads and buoys standing in the sea. Six colours on four of the
// engine's shared meshes, so the whole set adds six draws.
#include "content/scenery/WaterScenery.h"

#include "content/scenery/SceneryParts.h"
#include "content/templates/BoardMeshes.h"
#include "engine/render/Primitives.h"

namespace content {

// Returns five templates, each a name paired with a function that hangs that kind's parts under
// the object it is given. The materials and meshes are made once at the top and captured by value,
// so the shared pointers outlive this call and each copy of a kind reuses them. Nothing is placed
// here; the parts appear when a template's function runs on an object.
std::vector<engine::Template> WaterScenery() {
  using P = SceneryParts;
  using engine::Primitives;
  const auto stone = P::Lit("SeaStone", 0xC2AE92);
  const auto coral = P::Lit("Coral", 0xFF7F66);
  const auto brain = P::Lit("BrainCoral", 0xF6B04C);
  const auto pad = P::Lit("LilyPad", 0x4FAE5A);
  const auto red = P::Lit("BuoyRed", 0xE8483C);
  const auto white = P::Lit("BuoyBand", 0xF4F4F0);

  const auto rock = BoardMeshes::Rock();
  const auto branch = Primitives::Capsule();
  const auto ball = Primitives::Sphere();
  const auto drum = Primitives::Cylinder();
  return {
      {"BranchCoral",
       [=](engine::GameObject& g) {
         P::Part(g, "Rock", rock, stone, {0, 0, 0}, {0.7f, 0.3f, 0.7f});
         P::Part(g, "Branch0", branch, coral, {0.0f, 0.45f, 0.0f}, {0.16f, 0.32f, 0.16f});
         P::Part(g, "Branch1", branch, coral, {0.16f, 0.36f, 0.04f}, {0.13f, 0.26f, 0.13f},
                 {0, 0, -32});
         P::Part(g, "Branch2", branch, coral, {-0.12f, 0.34f, -0.1f}, {0.12f, 0.24f, 0.12f},
                 {28, 0, 20});
         P::Part(g, "Branch3", branch, coral, {0.02f, 0.3f, 0.18f}, {0.11f, 0.2f, 0.11f},
                 {-35, 0, 0});
       }},
      {"BrainCoral",
       [=](engine::GameObject& g) {
         P::Part(g, "Dome", ball, brain, {0.0f, 0.18f, 0.0f}, {0.7f, 0.5f, 0.7f});
         P::Part(g, "Bud", ball, brain, {0.32f, 0.08f, 0.18f}, {0.3f, 0.22f, 0.3f});
       }},
      {"SeaStack",
       [=](engine::GameObject& g) {
         P::Part(g, "Base", rock, stone, {0, 0, 0}, {0.95f, 1.5f, 0.9f});
         P::Part(g, "Top", rock, stone, {0.04f, 1.05f, -0.02f}, {0.62f, 1.0f, 0.6f}, {0, 70, 0});
       }},
      {"LilyPads",
       [=](engine::GameObject& g) {
         // The zero rotation is written out only to reach the last argument, which turns the
         // shadow off for the thin pads. The bud below leaves both at their defaults and does cast
         // one.
         P::Part(g, "Pad0", drum, pad, {0.0f, 0.07f, 0.0f}, {0.62f, 0.02f, 0.62f}, {0, 0, 0},
                 false);
         P::Part(g, "Pad1", drum, pad, {0.42f, 0.07f, 0.22f}, {0.4f, 0.02f, 0.4f}, {0, 0, 0},
                 false);
         P::Part(g, "Pad2", drum, pad, {-0.3f, 0.07f, 0.34f}, {0.34f, 0.02f, 0.34f}, {0, 0, 0},
                 false);
         P::Part(g, "Bud", branch, coral, {0.04f, 0.2f, 0.02f}, {0.12f, 0.12f, 0.12f});
       }},
      {"Buoy",
       [=](engine::GameObject& g) {
         // With a drum two units tall, the y scale is half the height: the body spans 0 to 0.56,
         // the band 0.43 to 0.57 and the mast 0.54 to 1.06, so the pieces overlap without gaps.
         // Change a height and its centre together.
         P::Part(g, "Body", drum, red, {0.0f, 0.28f, 0.0f}, {0.46f, 0.28f, 0.46f});
         P::Part(g, "Band", drum, white, {0.0f, 0.5f, 0.0f}, {0.48f, 0.07f, 0.48f});
         P::Part(g, "Mast", drum, red, {0.0f, 0.8f, 0.0f}, {0.12f, 0.26f, 0.12f});
         P::Part(g, "Top", drum, red, {0.0f, 1.08f, 0.0f}, {0.28f, 0.04f, 0.28f});
         // Shares the brain coral's material, so a new colour there also recolours this lamp.
         P::Part(g, "Lamp", ball, brain, {0.0f, 1.2f, 0.0f}, {0.16f, 0.16f, 0.16f});
       }},
  };
}

}  // namespace content
