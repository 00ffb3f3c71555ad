// The tutorial hand's parts, laid out in hand units with the fingertip at the origin.
#include "content/ingame/TutorialHand.h"

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace content {
namespace {

struct HandPart {
  const char* name;
  std::shared_ptr<engine::Mesh> (*mesh)();
  glm::vec3 position;
  glm::vec3 scale;
  glm::vec3 angles;  // degrees
};

std::shared_ptr<engine::Mesh> HandCapsule() { return engine::Primitives::Capsule(); }
std::shared_ptr<engine::Mesh> HandBlock() { return engine::Primitives::BevelledCube(0.2f, 3); }

void BuildTutorialHand(engine::GameObject& root) {
  // The model leans its back towards the camera, which looks along +X +Z from above.
  engine::GameObject& model = root.engine().CreateGameObject("Model", &root.transform());
  model.transform().SetLocalEulerAngles({-20.0f, 45.0f, 0.0f});
  model.transform().SetLocalScale(glm::vec3(2.2f));

  auto skin = engine::Material::Create("TutorialHand", glm::vec4(1.0f));
  // The finger points straight down at the origin; the palm and wrist rise behind it.
  const HandPart parts[] = {
      {"Finger", HandCapsule, {0.0f, 0.2f, 0.0f}, {0.12f, 0.2f, 0.12f}, {0.0f, 0.0f, 0.0f}},
      {"Palm", HandBlock, {0.1f, 0.5f, 0.02f}, {0.36f, 0.32f, 0.17f}, {0.0f, 0.0f, 0.0f}},
      {"Knuckle1", HandBlock, {0.07f, 0.36f, 0.07f}, {0.1f, 0.13f, 0.12f}, {0.0f, 0.0f, 0.0f}},
      {"Knuckle2", HandBlock, {0.165f, 0.36f, 0.07f}, {0.1f, 0.13f, 0.12f}, {0.0f, 0.0f, 0.0f}},
      {"Knuckle3", HandBlock, {0.255f, 0.37f, 0.07f}, {0.09f, 0.12f, 0.11f}, {0.0f, 0.0f, 0.0f}},
      {"Thumb", HandCapsule, {-0.11f, 0.46f, 0.03f}, {0.1f, 0.12f, 0.1f}, {0.0f, 0.0f, -40.0f}},
      {"Cuff", HandBlock, {0.1f, 0.72f, 0.02f}, {0.39f, 0.12f, 0.2f}, {0.0f, 0.0f, 0.0f}},
  };
  for (const HandPart& part : parts) {
    engine::GameObject& object = root.engine().CreateGameObject(part.name, &model.transform());
    object.transform().SetLocalPosition(part.position);
    object.transform().SetLocalScale(part.scale);
    object.transform().SetLocalEulerAngles(part.angles);
    // No shadow: it would fall far below the board, on the world's ground, as a dark blot.
    object.AddComponent<engine::MeshRenderer>(part.mesh(), skin).castShadows = false;
  }
}

}  // namespace

engine::Template TutorialHandTemplate() { return {"TutorialHand", BuildTutorialHand}; }

}  // namespace content
