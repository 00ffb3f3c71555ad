// Gathering a frame's drawing and handing it to the GL renderer.
//
// Sections: access and registry | frame | gathering | shadows | UI and read-back
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullPainter2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/internal/DrawList.h"
#include "engine/render/internal/GlRenderer.h"
#include "engine/render/internal/MeshMerge.h"

namespace engine {
// Named, not anonymous: RenderSystem::Scratch holds these, and a member of an anonymous
// namespace's type in that class is an error once this file compiles in a batch (unity build).
namespace internal {

// Renderers batch by mesh alone (and whether they write depth, which is GL state): colour,
// lighting and shadow receiving go with each instance, so every copy of a material, a fade or
// a theme colour still draws in its mesh's one call.
struct BatchKey {
  const Mesh* mesh;
  bool zWrite;
  bool operator==(const BatchKey&) const = default;
};

// The part of the frame (in normalised device coordinates) a box in the world can cover.
struct ScreenBox {
  glm::vec2 lo{0.0f}, hi{0.0f};
  bool Touches(const ScreenBox& o) const {
    return lo.x <= o.hi.x && o.lo.x <= hi.x && lo.y <= o.hi.y && o.lo.y <= hi.y;
  }
  void Add(const ScreenBox& o) {
    lo = glm::min(lo, o.lo);
    hi = glm::max(hi, o.hi);
  }
};

}  // namespace internal

namespace {
using internal::BatchKey;
using internal::ScreenBox;

// How a material colours one instance: alpha counts only for see-through materials (an
// opaque one writes a solid pixel, or a fade on it would show through in frames read back).
glm::vec4 InstanceColor(const Material& m) {
  glm::vec4 c = m.color;
  if (!m.transparent()) c.w = 1.0f;
  return c;
}

ScreenBox ScreenBoxOf(const glm::mat4& viewProjection, const Bounds& b) {
  ScreenBox s{glm::vec2(1e30f), glm::vec2(-1e30f)};
  for (int i = 0; i < 8; ++i) {
    const glm::vec4 p = viewProjection * glm::vec4((i & 1) ? b.max.x : b.min.x,
                                                   (i & 2) ? b.max.y : b.min.y,
                                                   (i & 4) ? b.max.z : b.min.z, 1.0f);
    if (p.w <= 1e-6f) return {glm::vec2(-1e30f), glm::vec2(1e30f)};  // behind the eye: anywhere
    const glm::vec2 q = glm::vec2(p) / p.w;
    s.lo = glm::min(s.lo, q);
    s.hi = glm::max(s.hi, q);
  }
  return s;
}

// A world box's extent along the light's axes.
void LightBox(const glm::mat4& lightView, const Bounds& b, glm::vec3& lo, glm::vec3& hi) {
  lo = glm::vec3(1e30f);
  hi = glm::vec3(-1e30f);
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 p{(i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y,
                      (i & 4) ? b.max.z : b.min.z};
    const glm::vec3 l = glm::vec3(lightView * glm::vec4(p, 1.0f));
    lo = glm::min(lo, l);
    hi = glm::max(hi, l);
  }
}

// A shadow caster that has not moved for this many gatherings joins the still ones, which the
// shadow map takes in one draw; one that moves leaves them at once.
constexpr int kSettleGathers = 30;

template <class T>
void EraseSwap(std::vector<T*>& list, T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return;
  *it = list.back();
  list.pop_back();
}

// The light-space box that the shadow map covers: what the camera sees up to the shadow
// distance, cut down to where there is something to cast or receive a shadow.
// `sceneLo` and `sceneHi` hold the light-space extent of the objects' world boxes.
bool ShadowBox(const Camera& cam, float shadowDistance, const glm::mat4& lightView,
               const glm::vec3& sceneLo, const glm::vec3& sceneHi, glm::vec3& lo, glm::vec3& hi) {
  const Transform& t = cam.transform();
  const float h = cam.orthographicSize, w = h * cam.aspect();
  const float nearZ = cam.nearClipPlane;
  const float farZ = std::min(cam.farClipPlane, nearZ + shadowDistance);
  glm::vec3 viewLo(1e30f), viewHi(-1e30f);
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 p = t.position() + t.right() * ((i & 1) ? w : -w) +
                        t.up() * ((i & 2) ? h : -h) + t.forward() * ((i & 4) ? farZ : nearZ);
    const glm::vec3 l = glm::vec3(lightView * glm::vec4(p, 1.0f));
    viewLo = glm::min(viewLo, l);
    viewHi = glm::max(viewHi, l);
  }
  lo = {std::max(viewLo.x, sceneLo.x), std::max(viewLo.y, sceneLo.y), sceneLo.z - 1.0f};
  hi = {std::min(viewHi.x, sceneHi.x), std::min(viewHi.y, sceneHi.y), sceneHi.z + 1.0f};
  if (!(lo.x < hi.x && lo.y < hi.y)) return false;
  // The box moves and grows in steps, so shadow edges stand still while the camera glides
  // instead of crawling with every small change.
  constexpr float kStep = 0.5f;  // world units
  lo = glm::floor(lo / kStep) * kStep;
  hi = glm::ceil(hi / kStep) * kStep;
  return true;
}

}  // namespace

// Gathering's working lists, kept between frames so a frame allocates nothing new.
struct RenderSystem::Scratch {
  struct Item {
    int batch;
    bool cast;
    bool still;  // drawn into the shadow map among the still casters
    const glm::mat4* model;
    const MeshRenderer* renderer;
    glm::vec4 color;
    glm::vec4 params;
  };
  struct SortedItem {
    BatchKey key;
    float depth;
    const glm::mat4* model;
    glm::vec4 color;
    glm::vec4 params;
    ScreenBox box;  // where it can touch the frame
    int layer;      // its material's see-through layer, 0 for none
    int run;        // the see-through batch it joins; -1 for a layer's
  };
  struct Run {
    BatchKey key;
    ScreenBox box;  // around all of its renderers
    int count;
    int layer;  // a see-through layer drawn here as a whole (its parts), else 0
  };
  // One colour of a see-through layer: its renderers joined into one mesh, drawn where the
  // layer's run stands. The mesh is made in its first part's frame and drawn at that part's
  // pose, so a layer moved as a whole (a ghost sliding from cell to cell) is not made again;
  // it is when a part moves against the others, changes, comes or goes.
  struct PartKey {
    std::uint64_t mesh, version, pose;  // the mesh as it is, and its renderer's pose version
    bool operator==(const PartKey&) const = default;
  };
  struct LayerMesh {
    int layer;
    glm::vec4 color, params;
    std::vector<PartKey> madeOf;                                   // as last made
    std::vector<glm::mat4> madePoses;  // each part in the first part's frame, as last made
    std::vector<PartKey> now;                                      // this gathering's
    std::vector<std::pair<const Mesh*, const glm::mat4*>> parts;  // this gathering's
    std::vector<glm::mat4> poses;                                  // worked out when moved
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>("Layer");
    std::uint64_t stamp = 0;  // the gathering that last held renderers of it

    void Add(const Mesh& part, const glm::mat4& model, std::uint64_t pose) {
      now.push_back({part.id(), part.version(), pose});
      parts.emplace_back(&part, &model);
    }
    // Where the mesh is drawn: its first part's pose, or the world's when that part is
    // squashed flat (scaled to nothing on its way in or out) and has no frame to speak of.
    glm::mat4 frame{1.0f};
    // False when the mesh as made still holds: nothing moved, or all of it moved together.
    // Otherwise `poses` holds each part's pose in `frame` to make it from.
    bool Changed() {
      if (now == madeOf) return false;
      const glm::mat4& first = *parts.front().second;
      frame = std::abs(glm::determinant(glm::mat3(first))) > 1e-12f ? first : glm::mat4(1.0f);
      const glm::mat4 inverse = glm::inverse(frame);
      poses.resize(parts.size());
      for (std::size_t i = 0; i < parts.size(); ++i) poses[i] = inverse * *parts[i].second;
      if (now.size() != madeOf.size()) return true;
      for (std::size_t i = 0; i < now.size(); ++i) {
        if (now[i].mesh != madeOf[i].mesh || now[i].version != madeOf[i].version) return true;
      }
      constexpr float kTolerance = 1e-4f;  // world units: far below a pixel
      for (std::size_t i = 0; i < now.size(); ++i) {
        for (int c = 0; c < 4; ++c) {
          const glm::vec4 d = glm::abs(poses[i][c] - madePoses[i][c]);
          if (std::max({d.x, d.y, d.z, d.w}) > kTolerance) return true;
        }
      }
      madeOf = now;
      return false;
    }
    void Made() {
      madeOf = now;
      madePoses = poses;
    }
  };
  // What the gathering's loop saw of the still shadow casters.
  struct StillCount {
    int seen = 0;     // joined ones that stood still
    int waiting = 0;  // settled ones not joined yet
  };
  std::vector<BatchKey> keys;                             // in batch order
  std::vector<int> order;                                 // batches laid out by mesh
  std::vector<int> slotOf;                                // each batch's place in that layout
  std::vector<int> placed;                                // non-casters placed, per batch
  std::vector<Item> items;                                // opaque renderers
  std::vector<SortedItem> see;                            // see-through renderers
  std::vector<Run> runs;                                  // their batches, in drawing order
  std::vector<LayerMesh> layerMeshes;                     // kept while their layers show
  // The shadow casters that stand still, joined into one mesh for the shadow map.
  std::shared_ptr<Mesh> stillCasters = std::make_shared<Mesh>("StillCasters");
  int stillMembers = 0;        // renderers in it
  std::uint64_t stillMade = 0;  // the gathering that made it
  std::vector<int> dynamicCasters;  // per opaque batch: its casters outside the still mesh
  std::vector<std::size_t> moving;  // the items of those casters
  StillCount still;                 // this gathering's
  // A joined one moved since the mesh was made: kept until it is made again, as a frame
  // whose shadow map has nothing to cover makes none.
  bool stillMoved = false;

  // The layer's mesh for a colour: each colour of a layer this gathering takes the next of
  // the layer's meshes, so a fading layer keeps its mesh as its colour changes.
  LayerMesh& Layer(int layer, const glm::vec4& color, const glm::vec4& params,
                   std::uint64_t stamp) {
    LayerMesh* free = nullptr;
    for (LayerMesh& m : layerMeshes) {
      if (m.layer != layer) continue;
      if (m.stamp == stamp && m.color == color && m.params == params) return m;
      if (m.stamp != stamp && !free) free = &m;
    }
    LayerMesh& m = free ? *free : layerMeshes.emplace_back();
    m.layer = layer;
    m.color = color;
    m.params = params;
    m.stamp = stamp;
    m.now.clear();
    m.parts.clear();
    return m;
  }
};

// --- access and registry ---

RenderSystem::RenderSystem()
    : list_(std::make_unique<DrawList>()),
      scratch_(std::make_unique<Scratch>()),
      nullPainter_(std::make_unique<NullPainter2D>()) {}

RenderSystem::~RenderSystem() {
  for (MeshRenderer* r : renderers_) r->system_ = nullptr;
  for (ParticleSystem* p : particleSystems_) p->system_ = nullptr;
}

RenderSystem& RenderSystem::Get() { return Engine::Current().System<RenderSystem>(); }

bool RenderSystem::AttachGraphics(unsigned framebuffer) {
  gl_ = GlRenderer::Create(framebuffer);
  drewFrame_ = false;
  gathered_ = false;
  lastSubmitted_ = false;
  framesDrawn_ = 0;
  return gl_ != nullptr;
}

void RenderSystem::Register(MeshRenderer& r) {
  if (r.system_ == this) return;
  if (r.system_) r.system_->Unregister(r);
  r.system_ = this;
  r.slot_ = renderers_.size();
  r.stillGathers_ = 0;
  r.inStillCasters_ = false;
  renderers_.push_back(&r);
}

void RenderSystem::Unregister(MeshRenderer& r) {
  if (r.system_ != this) return;
  const std::size_t i = r.slot_;
  renderers_[i] = renderers_.back();
  renderers_[i]->slot_ = i;
  renderers_.pop_back();
  r.system_ = nullptr;
  r.inStillCasters_ = false;  // the still casters' mesh is made again without it
}

void RenderSystem::Register(Light& l) {
  if (std::find(lights_.begin(), lights_.end(), &l) == lights_.end()) lights_.push_back(&l);
}
void RenderSystem::Unregister(Light& l) {
  lights_.erase(std::remove(lights_.begin(), lights_.end(), &l), lights_.end());
}
void RenderSystem::Register(ParticleSystem& p) {
  if (p.system_ == this) return;
  p.system_ = this;
  particleSystems_.push_back(&p);
}
void RenderSystem::Unregister(ParticleSystem& p) {
  if (p.system_ != this) return;
  EraseSwap(particleSystems_, &p);
  p.system_ = nullptr;
}

Light* RenderSystem::mainLight() const {
  for (Light* l : lights_) {
    if (l->isActiveAndEnabled()) return l;
  }
  return nullptr;
}

void RenderSystem::OnComponentDestroyed(Component& c) {
  if (auto* r = dynamic_cast<MeshRenderer*>(&c)) Unregister(*r);
  if (auto* l = dynamic_cast<Light*>(&c)) Unregister(*l);
  if (auto* p = dynamic_cast<ParticleSystem*>(&c)) Unregister(*p);
}

// --- frame ---

void RenderSystem::OnPhase(FramePhase phase) {
  if (phase == FramePhase::Draw) Draw();
}

void RenderSystem::Draw() {
  SimulateParticles();
  Gather();
  stats_ = {};
  const DrawList& l = *list_;
  auto calls = [&](const DrawBatch& b) {
    return (b.instanceCount + l.maxInstancesPerDraw - 1) / l.maxInstancesPerDraw;
  };
  if (l.shadowMode != 0) {
    for (const DrawBatch& b : l.shadowCasters) stats_.shadowDrawCalls += calls(b);
  }
  for (const DrawBatch& b : l.opaque) {
    stats_.drawCalls += calls(b);
    stats_.instances += b.instanceCount;
    stats_.triangles += b.mesh->triangleCount() * b.instanceCount;
  }
  for (const DrawBatch& b : l.transparent) {
    stats_.drawCalls += calls(b);
    if (b.pass == DrawBatch::Pass::LayerDepth) continue;  // its renderers count in colour
    stats_.instances += b.joined > 0 ? b.joined : b.instanceCount;
    stats_.triangles += b.mesh->triangleCount() * b.instanceCount;
  }
  stats_.batches = static_cast<int>(l.opaque.size() + l.transparent.size());
  stats_.particles = static_cast<int>(l.particles.size());
  if (!l.particles.empty()) ++stats_.drawCalls;
  stats_.drawCalls += stats_.shadowDrawCalls;

  if (gl_) {
    gathered_ = true;
    const int frame = engine().time().frameCount;
    stats_.uiDrawCalls = Submit(drawEvery_ > 0 && frame % drawEvery_ == 0);
  } else {
    nullPainter_->Begin();
    for (auto& [id, paint] : painters_) paint(*nullPainter_);
    stats_.uiDrawCalls = nullPainter_->End();
  }
  stats_.drawCalls += stats_.uiDrawCalls;
}

int RenderSystem::Submit(bool toGpu) {
  if (toGpu) {
    gl_->Render(*list_, Screen::width(), Screen::height(), Screen::originX(), Screen::originY());
  }
  gl_->BeginUi(Screen::width(), Screen::height(), toGpu);
  for (auto& [id, paint] : painters_) paint(gl_->painter());
  const int uiCalls = gl_->EndUi();
  lastSubmitted_ = toGpu;
  if (toGpu) {
    drewFrame_ = true;
    ++framesDrawn_;
  }
  return uiCalls;
}

void RenderSystem::SetDrawEvery(int frames) {
  if (frames < 0) {
    Log::Warning("renderer: drawing every " + std::to_string(frames) +
                 "th frame means nothing; drawing none but those read back");
    frames = 0;
  }
  drawEvery_ = frames;
}

void RenderSystem::SimulateParticles() {
  const float dt = engine().time().deltaTime;
  const std::vector<ParticleSystem*> list = particleSystems_;
  for (ParticleSystem* p : list) {
    if (p->system_ != this) continue;  // unregistered by an earlier one's destruction
    p->Simulate(dt);
    if (p->destroyWhenDone && !p->isAlive() && !p->gameObject().isMarkedForDestroy()) {
      engine().Destroy(p->gameObject());
    }
  }
}

// --- gathering ---

void RenderSystem::Gather() {
  DrawList& l = *list_;
  l.Clear();
  l.maxInstancesPerDraw = std::max(1, maxInstancesPerDraw);
  l.shadowMapSize = std::clamp(shadowMapSize, 64, 8192);
  l.ambient = ambientLight;
  const Camera* cam = Camera::MainOf(engine());
  glm::vec3 camPos(0.0f), camForward(0, 0, 1);
  if (cam) {
    l.hasCamera = true;
    l.viewProjection = cam->viewProjectionMatrix();
    const Transform& t = cam->transform();
    camPos = t.position();
    camForward = t.forward();
    l.cameraRight = t.right();
    l.cameraUp = t.up();
    l.clearColor = cam->backgroundColor;
  }

  // Opaque renderers: count per batch, then place each batch's instances side by side,
  // its shadow casters first.
  auto& items = scratch_->items;
  auto& see = scratch_->see;
  auto& keys = scratch_->keys;
  static std::uint64_t gatherings = 0;  // over every renderer of the process: meshes are shared
  const std::uint64_t stamp = ++gatherings;
  items.clear();
  see.clear();
  keys.clear();
  scratch_->moving.clear();
  for (MeshRenderer* r : renderers_) {
    const Material* m = r->material_.get();
    if (!r->mesh || !m || r->mesh->indices.empty()) continue;
    // Faded all the way out, a see-through surface that writes no depth leaves every pixel
    // as it was (it blends in nothing), so it costs no draw.
    if (m->transparent() && m->color.w <= 0.0f && !m->zWrite()) continue;
    const BatchKey key{r->mesh.get(), m->zWrite()};
    const glm::mat4& model = r->transform().localToWorldMatrix();
    const glm::vec4 params{m->lit ? 1.0f : 0.0f, r->receiveShadows && m->lit ? 1.0f : 0.0f,
                           0.0f, 0.0f};
    if (m->transparent()) {
      const glm::vec4 color = InstanceColor(*m);
      see.push_back({key, glm::dot(glm::vec3(model[3]) - camPos, camForward), &model, color,
                     params, ScreenBoxOf(l.viewProjection, r->worldBounds()),
                     m->seeThroughLayer, 0});
      if (m->seeThroughLayer != 0) {
        // In the order renderers are kept, so a turning camera does not remake the mesh.
        scratch_->Layer(m->seeThroughLayer, color, params, stamp)
            .Add(*key.mesh, model, r->transform().poseVersion());
      }
      continue;
    }
    const int z = key.zWrite ? 1 : 0;
    if (key.mesh->gatherStamp_[z] != stamp) {
      key.mesh->gatherStamp_[z] = stamp;
      key.mesh->gatherBatch_[z] = static_cast<int>(keys.size());
      keys.push_back(key);
    }
    if (r->castShadows && !r->inStillCasters_) scratch_->moving.push_back(items.size());
    items.push_back({key.mesh->gatherBatch_[z], r->castShadows,
                     r->castShadows && r->inStillCasters_, &model, r, InstanceColor(*m), params});
  }
  // Batches in mesh order, so a frame's order does not hang on which renderer came first.
  auto& order = scratch_->order;
  order.resize(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) order[i] = static_cast<int>(i);
  std::sort(order.begin(), order.end(), [&keys](int a, int b) {
    const BatchKey& ka = keys[static_cast<std::size_t>(a)];
    const BatchKey& kb = keys[static_cast<std::size_t>(b)];
    if (ka.mesh != kb.mesh) return ka.mesh->id() < kb.mesh->id();
    return ka.zWrite && !kb.zWrite;
  });
  auto& slotOf = scratch_->slotOf;
  slotOf.resize(keys.size());
  l.opaque.resize(keys.size());
  for (std::size_t slot = 0; slot < order.size(); ++slot) {
    const auto i = static_cast<std::size_t>(order[slot]);
    slotOf[i] = static_cast<int>(slot);
    l.opaque[slot] = {keys[i].mesh, keys[i].zWrite, 0, 0, 0};
  }
  for (Scratch::Item& it : items) {
    it.batch = slotOf[static_cast<std::size_t>(it.batch)];
    DrawBatch& b = l.opaque[static_cast<std::size_t>(it.batch)];
    ++b.instanceCount;
    if (it.cast) ++b.casterCount;
  }
  std::size_t offset = 0;
  for (DrawBatch& b : l.opaque) {
    b.firstInstance = offset;
    offset += static_cast<std::size_t>(b.instanceCount);
  }
  // Each ordinary see-through renderer takes an instance, each colour of a layer one.
  std::size_t seeInstances = 0;
  for (const Scratch::SortedItem& s : see) seeInstances += s.layer == 0 ? 1 : 0;
  for (const Scratch::LayerMesh& m : scratch_->layerMeshes) seeInstances += m.stamp == stamp ? 1 : 0;
  l.instances.resize(offset + seeInstances);
  auto& placed = scratch_->placed;
  placed.assign(l.opaque.size() * 2, 0);  // casters, then the others, placed so far
  for (const Scratch::Item& it : items) {
    const auto slot = static_cast<std::size_t>(it.batch);
    const DrawBatch& b = l.opaque[slot];
    const std::size_t at = it.cast ? b.firstInstance + static_cast<std::size_t>(placed[2 * slot]++)
                                   : b.firstInstance + static_cast<std::size_t>(b.casterCount) +
                                         static_cast<std::size_t>(placed[2 * slot + 1]++);
    l.instances[at] = {*it.model, it.color, it.params};
  }
  // See-through layers: each colour's renderers as one mesh, made again when one of them
  // moved against the others, changed or came or went. A layer hidden for a while lets its
  // meshes go; one hidden for a moment (a ghost off the board) finds its mesh still made.
  constexpr std::uint64_t kKeepLayerGathers = 120;
  auto& layerMeshes = scratch_->layerMeshes;
  layerMeshes.erase(std::remove_if(layerMeshes.begin(), layerMeshes.end(),
                                   [stamp](const Scratch::LayerMesh& m) {
                                     return stamp - m.stamp > kKeepLayerGathers;
                                   }),
                    layerMeshes.end());
  for (Scratch::LayerMesh& joined : layerMeshes) {
    if (joined.stamp != stamp || !joined.Changed()) continue;
    Mesh& mesh = *joined.mesh;
    mesh.vertices.clear();
    mesh.indices.clear();
    for (std::size_t i = 0; i < joined.parts.size(); ++i) {
      AppendPlaced(mesh, *joined.parts[i].first, joined.poses[i], true);
    }
    mesh.MarkChanged();
    joined.Made();
  }
  // See-through ones far to near. One joins an earlier batch of its mesh when nothing drawn
  // after that batch can touch the same pixels: draws that share no pixel may swap, so the
  // frame is the same as drawing one by one.
  std::stable_sort(see.begin(), see.end(),
                   [](const Scratch::SortedItem& a, const Scratch::SortedItem& b) {
                     return a.depth > b.depth;
                   });
  // A see-through layer is drawn whole where its farthest renderer stands.
  auto& runs = scratch_->runs;
  runs.clear();
  for (Scratch::SortedItem& s : see) {
    if (s.layer != 0) {
      int at = -1;
      for (std::size_t j = 0; j < runs.size(); ++j) {
        if (runs[j].layer == s.layer) at = static_cast<int>(j);
      }
      if (at < 0) {
        at = static_cast<int>(runs.size());
        runs.push_back({s.key, s.box, 0, s.layer});
      }
      runs[static_cast<std::size_t>(at)].box.Add(s.box);
      s.run = -1;
      continue;
    }
    int join = -1;
    for (int j = static_cast<int>(runs.size()) - 1; j >= 0; --j) {
      const Scratch::Run& run = runs[static_cast<std::size_t>(j)];
      if (run.layer == 0 && run.key == s.key) {
        join = j;
        break;
      }
      if (run.box.Touches(s.box)) break;
    }
    if (join < 0) {
      join = static_cast<int>(runs.size());
      runs.push_back({s.key, s.box, 0, 0});
    } else {
      runs[static_cast<std::size_t>(join)].box.Add(s.box);
    }
    s.run = join;
    ++runs[static_cast<std::size_t>(join)].count;
  }
  auto& runBatch = scratch_->slotOf;  // each ordinary run's batch (the opaque layout is done)
  runBatch.assign(runs.size(), -1);
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const Scratch::Run& run = runs[r];
    if (run.layer == 0) {
      runBatch[r] = static_cast<int>(l.transparent.size());
      l.transparent.push_back({run.key.mesh, run.key.zWrite, offset, 0, 0});
      offset += static_cast<std::size_t>(run.count);
      continue;
    }
    // Depth first, every colour of the layer, then each colour over it.
    const std::size_t first = offset;
    for (const Scratch::LayerMesh& joined : layerMeshes) {
      if (joined.layer != run.layer || joined.stamp != stamp) continue;
      l.instances[offset] = {joined.frame, joined.color, joined.params};
      l.transparent.push_back(
          {joined.mesh.get(), true, offset++, 1, 0, DrawBatch::Pass::LayerDepth});
    }
    std::size_t at = first;
    for (const Scratch::LayerMesh& joined : layerMeshes) {
      if (joined.layer != run.layer || joined.stamp != stamp) continue;
      l.transparent.push_back({joined.mesh.get(), false, at++, 1, 0, DrawBatch::Pass::LayerColor,
                               static_cast<int>(joined.parts.size())});
    }
  }
  for (const Scratch::SortedItem& s : see) {
    if (s.run < 0) continue;  // in its layer's mesh
    const int batch = runBatch[static_cast<std::size_t>(s.run)];
    DrawBatch& b = l.transparent[static_cast<std::size_t>(batch)];
    l.instances[b.firstInstance + static_cast<std::size_t>(b.instanceCount++)] = {
        *s.model, s.color, s.params};
  }

  // Particles as camera-facing discs, coloured by age.
  for (const ParticleSystem* p : particleSystems_) {
    if (!p->isActiveAndEnabled()) continue;
    for (const Particle& q : p->particles()) {
      const float k = std::clamp(q.age / q.lifetime, 0.0f, 1.0f);
      l.particles.push_back({glm::vec4(q.position, q.size), glm::mix(p->startColor, p->endColor, k)});
    }
  }

  // --- shadows ---
  const Light* light = mainLight();
  if (!light) return;
  l.hasLight = true;
  l.lightDirection = glm::normalize(light->direction());
  l.lightColor = light->color * light->intensity;
  l.shadowStrength = std::clamp(light->shadowStrength, 0.0f, 1.0f);
  l.shadowBias = light->shadowBias;
  if (!cam || light->shadows == LightShadows::None || shadowQuality == ShadowQuality::Disable) return;
  if (std::none_of(l.opaque.begin(), l.opaque.end(),
                   [](const DrawBatch& b) { return b.casterCount > 0; })) {
    return;
  }
  const glm::vec3 dir = l.lightDirection;
  const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const glm::mat4 lightView = glm::lookAtLH(glm::vec3(0.0f), dir, up);
  if (lightView != lightView_ || lightViewSerial_ == 0) {
    lightView_ = lightView;
    ++lightViewSerial_;
  }
  // Each lit renderer's box seen from the light is kept until it or the light moves, so a
  // frame turns only the boxes of what moved.
  // The same walk counts how long each opaque caster has stood still (its box is worked out
  // again only when it moved).
  glm::vec3 sceneLo(1e30f), sceneHi(-1e30f);
  bool any = false;
  Scratch::StillCount& still = scratch_->still;
  still = {};
  for (MeshRenderer* r : renderers_) {
    const Material* m = r->material_.get();
    if (!r->mesh || !m) continue;
    const bool caster = r->castShadows && !m->transparent() && !r->mesh->indices.empty();
    if (!m->lit && !caster) continue;
    r->worldBounds();
    if (caster) {
      if (r->boundsStamp_ != r->stillStamp_) {
        r->stillStamp_ = r->boundsStamp_;
        r->stillGathers_ = 0;
      } else if (r->stillGathers_ < kSettleGathers) {
        ++r->stillGathers_;
      }
      if (r->inStillCasters_) {
        if (r->stillGathers_ == 0) {
          scratch_->stillMoved = true;
        } else {
          ++still.seen;
        }
      } else if (r->stillGathers_ >= kSettleGathers) {
        ++still.waiting;
      }
    }
    if (!m->lit) continue;
    if (r->lightBoxStamp_ != r->boundsStamp_ || r->lightView_ != lightViewSerial_) {
      LightBox(lightView, r->bounds_, r->lightLo_, r->lightHi_);
      r->lightBoxStamp_ = r->boundsStamp_;
      r->lightView_ = lightViewSerial_;
    }
    sceneLo = glm::min(sceneLo, r->lightLo_);
    sceneHi = glm::max(sceneHi, r->lightHi_);
    any = true;
  }
  glm::vec3 lo, hi;
  if (!any || !ShadowBox(*cam, shadowDistance, lightView, sceneLo, sceneHi, lo, hi)) return;
  l.lightViewProjection = glm::orthoLH_NO(lo.x, hi.x, lo.y, hi.y, lo.z, hi.z) * lightView;
  l.shadowMode = (light->shadows == LightShadows::Soft && shadowQuality == ShadowQuality::All) ? 2 : 1;
  GatherShadowCasters(stamp);
}

// The shadow map's draws: the casters that stand still in one mesh, made again when one of
// them moves or goes (at once) or when others have settled (at most every kSettleGathers
// gatherings, so a board whose pieces come to rest one by one does not remake it each
// frame); every other caster in its mesh's batch. The depth they leave is the same.
void RenderSystem::GatherShadowCasters(std::uint64_t stamp) {
  DrawList& l = *list_;
  Scratch& s = *scratch_;
  const Scratch::StillCount& still = s.still;
  const bool remake = s.stillMoved || still.seen != s.stillMembers ||
                      (still.waiting > 0 && stamp - s.stillMade >= kSettleGathers);
  if (remake) {
    Mesh& mesh = *s.stillCasters;
    mesh.vertices.clear();
    mesh.indices.clear();
    s.stillMembers = 0;
    s.stillMade = stamp;
    s.stillMoved = false;
    for (MeshRenderer* r : renderers_) {
      const Material* m = r->material_.get();
      r->inStillCasters_ = r->castShadows && r->stillGathers_ >= kSettleGathers && r->mesh &&
                           m && !m->transparent() && !r->mesh->indices.empty();
      if (!r->inStillCasters_) continue;
      AppendPlaced(mesh, *r->mesh, r->transform().localToWorldMatrix(), false);
      ++s.stillMembers;
    }
    mesh.MarkChanged();
    s.moving.clear();
    for (std::size_t i = 0; i < s.items.size(); ++i) {
      Scratch::Item& it = s.items[i];
      it.still = it.cast && it.renderer->inStillCasters_;
      if (it.cast && !it.still) s.moving.push_back(i);
    }
  }
  if (s.stillMembers == 0) {
    for (const DrawBatch& b : l.opaque) {
      if (b.casterCount == 0) continue;
      l.shadowCasters.push_back({b.mesh, true, b.firstInstance, b.casterCount, b.casterCount});
    }
    return;
  }
  // The moving casters are copied after the frame's instances, each batch's together.
  auto& dynamic = s.dynamicCasters;
  dynamic.assign(l.opaque.size(), 0);
  for (const std::size_t i : s.moving) ++dynamic[static_cast<std::size_t>(s.items[i].batch)];
  std::size_t at = l.instances.size();
  const std::size_t stillSlot = at++;
  std::vector<int>& placed = s.placed;
  placed.assign(l.opaque.size(), 0);
  for (std::size_t b = 0; b < l.opaque.size(); ++b) {
    if (dynamic[b] == 0) continue;
    l.shadowCasters.push_back({l.opaque[b].mesh, true, at, dynamic[b], dynamic[b]});
    placed[b] = static_cast<int>(at);
    at += static_cast<std::size_t>(dynamic[b]);
  }
  l.instances.resize(at);
  l.instances[stillSlot] = {glm::mat4(1.0f), glm::vec4(1.0f), glm::vec4(0.0f)};
  l.shadowCasters.push_back({s.stillCasters.get(), true, stillSlot, 1, 1});
  for (const std::size_t i : s.moving) {
    const Scratch::Item& it = s.items[i];
    const auto b = static_cast<std::size_t>(it.batch);
    l.instances[static_cast<std::size_t>(placed[b]++)] = {*it.model, it.color, it.params};
  }
}

// --- UI and read-back ---

int RenderSystem::AddPainter(std::function<void(Painter2D&)> paint) {
  painters_.emplace_back(nextPainterId_, std::move(paint));
  return nextPainterId_++;
}

void RenderSystem::RemovePainter(int id) {
  painters_.erase(std::remove_if(painters_.begin(), painters_.end(),
                                 [id](const auto& p) { return p.first == id; }),
                  painters_.end());
}

Painter2D& RenderSystem::painter() {
  if (gl_) return gl_->painter();
  return *nullPainter_;
}

std::vector<std::uint8_t> RenderSystem::ReadPixels(int& width, int& height) {
  width = height = 0;
  // Before the first frame the framebuffer holds whatever the driver left in it. A frame the
  // policy kept from the GPU is drawn now from what it gathered (nothing has moved since).
  if (gl_ && gathered_ && !lastSubmitted_) Submit(true);
  if (!gl_ || !drewFrame_) return {};
  width = Screen::width();
  height = Screen::height();
  return gl_->ReadPixels(width, height, Screen::originX(), Screen::originY());  // the game's area
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
  int w = 0, h = 0;
  std::vector<std::uint8_t> pixels = ReadPixels(w, h);
  if (pixels.empty()) {
    Log::Warning(std::string("screenshot: nothing was drawn (") +
                 (gl_ ? "no frame has run yet" : "no graphics") + "); " + path + " not written");
    return false;
  }
  return Screenshot::WritePng(path, w, h, pixels);
}

}  // namespace engine
