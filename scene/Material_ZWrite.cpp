// Depth writes for the renderers of an object and its children, once.
#include "scene/Material_ZWrite.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

void Material_ZWrite::OnEnable() {
  if (done_) return;
  done_ = true;
  for (engine::MeshRenderer* renderer :
       gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
    if (renderer->sharedMaterial()) renderer->material().SetFloat("_ZWrite", 1.0f);
  }
}
