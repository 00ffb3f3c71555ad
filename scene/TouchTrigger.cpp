// The piece's receiver for the touch sphere: the first piece the growing sphere reaches starts
// its drag from where the sphere is on screen.
#include "scene/TouchTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "scene/BlockGroup.h"
#include "scene/BlockGroupsManager.h"
#include "scene/CameraManager.h"

void TouchTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag("TouchTrigger")) return;
  BlockGroupsManager* manager = BlockGroupsManager::instance.get();
  if (!manager || !manager->TouchTrigger) return;
  engine::Camera* camera = CameraManager::instance ? CameraManager::instance->cam.get() : nullptr;
  if (!camera) camera = engine::Camera::main();
  if (!camera) return;
  const glm::vec3 screen =
      camera->WorldToScreenPoint(manager->TouchTrigger->transform().position());
  if (auto* group = gameObject().GetComponentInParent<BlockGroup>()) {
    group->OnBeginDrag({screen.x, screen.y});
  }
}
