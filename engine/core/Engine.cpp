// The engine's object table, lifecycle walks, scenes and the frame loop.
#include "engine/core/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Live engines, oldest first; the newest is the one the static helpers act on. Engines may go
// in any order.
std::vector<Engine*>& LiveEngines() {
  // A local static is built on first use, so an engine constructed during static initialisation
  // still finds the list ready.
  static std::vector<Engine*> engines;
  return engines;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// construction

Engine::Engine() { LiveEngines().push_back(this); }

Engine::~Engine() {
  // Objects go first, so components can still reach the systems while they are torn down.
  // Handles, not pointers: an OnDestroy may move a root under another that goes first.
  const std::vector<Ref<GameObject>> roots(roots_.begin(), roots_.end());
  // Roots go newest first. A handle reads null once its object was freed along with an earlier
  // root, so nothing is destroyed twice.
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
    if (*it) DestroyNow(**it);
  }
  systemIndex_.clear();
  while (!systems_.empty()) systems_.pop_back();  // later systems may use earlier ones
  auto& live = LiveEngines();
  // Leaving the list comes last: OnDestroy hooks and system destructors that run above can still
  // find this engine through Current() if it is the newest.
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

Engine& Engine::Current() {
  if (LiveEngines().empty()) throw std::logic_error("no engine: construct an engine::Engine first");
  return *LiveEngines().back();
}

bool Engine::HasCurrent() { return !LiveEngines().empty(); }

// A null pointer fails both casts and ends at Current(), as does an object that is neither a
// GameObject nor a Component.
Engine& Engine::Of(const Object* object) {
  if (const auto* go = dynamic_cast<const GameObject*>(object)) return go->engine();
  if (const auto* c = dynamic_cast<const Component*>(object)) return c->engine();
  return Current();
}

// ---------------------------------------------------------------------------------------------
// objects and templates

GameObject& Engine::NewObject(std::string name, Transform* parent) {
  if (parent && &parent->gameObject().engine() != this) {
    Log::Warning("\"" + name + "\" was made under \"" + parent->gameObject().name +
                 "\" of another engine; it is a root of its own engine instead");
    parent = nullptr;
  }
  std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
  GameObject& object = *owned;
  object.engine_ = this;
  // index_ is the object's slot in objects_ and must stay equal to it: FreeObject uses it to
  // remove an object without a search. It is read before the push, when the size equals the slot
  // about to be filled.
  object.index_ = objects_.size();
  objects_.push_back(std::move(owned));
  if (parent) {
    object.transform().Attach(parent, -1);
    object.transform().MarkDirty();
    object.activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
  } else {
    roots_.push_back(&object);
  }
  HierarchyChanged();
  // Children are queued as well as roots, so EndBuild may reach one object twice. The awoken_ and
  // enableCalled_ flags make the second visit do nothing.
  if (building()) buildRoots_.emplace_back(&object);
  return object;
}

GameObject& Engine::CreateGameObject(std::string name, Transform* parent) {
  return NewObject(std::move(name), parent);
}

// Objects made between BeginBuild and EndBuild are awakened at the end, so their Awake finds the
// template's whole hierarchy in place. A template without a build function gives a bare object
// with its name.
GameObject& Engine::Instantiate(const Template& t, Transform* parent) {
  BeginBuild();
  GameObject& root = NewObject(t.name, parent);
  if (t.build) t.build(root);
  EndBuild();
  return root;
}

GameObject& Engine::Instantiate(const Template& t, const glm::vec3& position,
                                const glm::quat& rotation, Transform* parent) {
  BeginBuild();
  GameObject& root = NewObject(t.name, parent);
  if (t.build) t.build(root);
  // Placement follows the builder, so it overrides what the builder set on the root, and precedes
  // EndBuild, so Awake and OnEnable already see the final position and rotation.
  root.transform().SetPosition(position);
  root.transform().SetRotation(rotation);
  EndBuild();
  return root;
}

// Copying takes two passes. The first clones the hierarchy and fills the map; the second calls
// OnCloned. A single pass would fail for a handle to an object later in the walk, whose copy would
// not be in the map yet.
GameObject& Engine::Instantiate(const GameObject& original, Transform* parent) {
  BeginBuild();
  CloneMap map;
  std::vector<Component*> copies;
  GameObject& root = CloneHierarchy(original, parent, map);
  // Let every copied component point its handles into the copy.
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // The components are gathered before any OnCloned runs, so a hook that adds components or
    // children cannot disturb this walk.
    for (auto& c : o->components_) copies.push_back(c.get());
    for (Transform* child : o->transform().children()) stack.push_back(&child->gameObject());
  }
  for (Component* c : copies) c->OnCloned(map);
  EndBuild();
  return root;
}

GameObject& Engine::CloneHierarchy(const GameObject& original, Transform* parent, CloneMap& map) {
  // Taken first: a copy placed under its own original must not be copied again.
  const std::vector<Transform*> children = original.transform().children();
  GameObject& copy = NewObject(original.name, parent);
  copy.tag = original.tag;
  copy.layer = original.layer;
  copy.activeSelf_ = original.activeSelf_;
  copy.RefreshActiveInHierarchy();  // no children yet: they follow it as they are made
  BehavioursChanged();
  const Transform& ot = original.transform();
  Transform& ct = copy.transform();
  ct.localPosition_ = ot.localPosition_;
  ct.localRotation_ = ot.localRotation_;
  ct.localScale_ = ot.localScale_;
  ct.dirty_ = false;
  ct.MarkDirty();
  map.Add(&original, &copy);
  map.Add(&ot, &ct);
  for (const auto& c : original.components_) {
    if (c->IsTransform() || c->destroyed_) continue;
    std::unique_ptr<Component> cc = c->Clone();
    if (!cc) {
      Log::Warning("Instantiate: a component of \"" + original.name +
                   "\" cannot be copied and was left out");
      continue;
    }
    // The address is recorded before the move into Attach, which leaves cc null.
    map.Add(c.get(), cc.get());
    copy.Attach(std::move(cc));
  }
  for (Transform* child : children) CloneHierarchy(child->gameObject(), &ct, map);
  return copy;
}

// Builds nest: an inner EndBuild that brings the depth from 2 to 1 returns, and the outermost one
// awakens everything queued so far.
void Engine::EndBuild() {
  if (--buildDepth_ > 0) return;
  // The list is taken aside before any hook runs. An Awake that instantiates something starts a
  // new build at depth 1, fills the emptied list and awakens its own objects on its own EndBuild,
  // without touching the list walked here.
  auto built = std::move(buildRoots_);
  buildRoots_.clear();
  for (const Ref<GameObject>& o : built) {
    // The handle is null if an earlier hook led to the object being freed, and the active state is
    // read now because such a hook may have changed it.
    if (o && o->activeInHierarchy()) Awaken(*o);
  }
}

void Engine::DontDestroyOnLoad(GameObject& object) {
  if (&object.engine() != this) return object.engine().DontDestroyOnLoad(object);
  GameObject& root = object.transform().root()->gameObject();
  if (&root != &object) {
    Log::Warning("DontDestroyOnLoad: \"" + object.name + "\" is not a root; keeping its root \"" +
                 root.name + "\"");
  }
  // The flag goes on the root because UnloadScene looks at roots alone; a flag on a child would
  // have no effect there.
  root.kept_ = true;
}

// Keeps roots_ in step with parenting. An object that becomes a root joins at the end, so the
// walks over roots_ reach it after the existing roots.
void Engine::RootsChanged(GameObject& object, bool isRoot) {
  HierarchyChanged();
  if (isRoot) {
    roots_.push_back(&object);
  } else {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), &object), roots_.end());
    object.kept_ = false;  // a kept object placed under another follows that one's root
  }
}

// Looks up active objects by bare name or by path. "/Menu/Panel/Title" loses its leading slash,
// then "Menu" selects the root and "Panel/Title" goes to Transform::Find. A leading slash on a
// single name, as in "/Menu", limits the search to roots.
GameObject* Engine::Find(std::string_view path) const {
  if (path.empty()) return nullptr;
  const bool fromRoot = path.front() == '/';
  if (fromRoot) path.remove_prefix(1);
  const std::size_t slash = path.find('/');
  if (slash == std::string_view::npos && !fromRoot) {
    // A bare name matches any active object, depth first through the roots.
    std::vector<GameObject*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      // Skipping an inactive object drops its whole subtree, because its children are not pushed.
      // Whatever is reached here therefore has active ancestors up to its root.
      if (!o->activeSelf_) continue;
      if (o->name == path) return o;
      const auto& ch = o->transform().children();
      for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
    return nullptr;
  }
  const std::string_view first = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
  for (GameObject* root : roots_) {
    if (root->name != first || !root->activeSelf_) continue;
    Transform* t = root->transform().Find(rest);
    // Roots may share a name, so when the rest of the path is not found or is inactive under one,
    // the loop tries the next.
    if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
  }
  return nullptr;
}

// Results follow the order of objects_, which FreeObject changes when it fills a gap with the last
// object. Callers cannot rely on hierarchy or creation order.
std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_) {
    if (o->tag == tag && o->activeInHierarchy()) out.push_back(o.get());
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// lifecycle walks

void Engine::AwakenComponent(Component& c) {
  // May be called repeatedly on one component: awoken_ lets Awake run once in its life, and
  // enableCalled_ pairs each OnEnable with a later OnDisable. Awake runs even while the component
  // is disabled.
  if (c.destroyed_ || c.IsTransform()) return;
  if (!c.awoken_) {
    // The flag is set before the hook, so a nested call that comes back here during Awake does not
    // run it again.
    c.awoken_ = true;
    c.Awake();
  }
  // The conditions are read after Awake, which may have disabled the component or deactivated its
  // object; OnEnable must not follow then.
  if (c.enabled_ && !c.enableCalled_ && !c.destroyed_ && c.gameObject_->activeInHierarchy()) {
    c.enableCalled_ = true;
    c.OnEnable();
  }
}

void Engine::Awaken(GameObject& object) {
  // Index loops: a hook may add components or children while we walk.
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    // Checked before each component, since the previous one's hook may have deactivated the
    // object, and the rest must then stay asleep.
    if (!object.activeInHierarchy()) return;
    AwakenComponent(*object.components_[i]);
  }
  auto children = object.transform().children();
  for (Transform* child : children) {
    // The child list is a copy, so a child that a hook moved to another parent is still in it. The
    // parent test skips such a child.
    if (child->parent() == &object.transform() && child->gameObject().activeSelf_) {
      Awaken(child->gameObject());
    }
  }
}

// Runs OnDisable if an OnEnable is still open. With ownerStopped the systems are told even when
// the component was already disabled, because a disabled component can still own running routines.
void Engine::DisableComponent(Component& c, bool ownerStopped) {
  if (c.enableCalled_) {
    c.enableCalled_ = false;
    c.OnDisable();
  }
  if (ownerStopped) {
    // Index loops over the systems: stopping a routine may make a system on first use.
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnOwnerStopped(c);
  }
}

void Engine::Deactivate(GameObject& object) {
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (!c.IsTransform()) DisableComponent(c, true);
  }
  auto children = object.transform().children();
  for (Transform* child : children) {
    // A child that is inactive by its own flag was already inactive before this call, so its
    // subtree has nothing to stop.
    if (child->gameObject().activeSelf_) Deactivate(child->gameObject());
  }
}

// Brings the lifecycle in line after a move; wasActive is the state before it. Moving from an
// active parent to an inactive one gives true and false, so the subtree is deactivated. Equal
// states need no hooks.
void Engine::ParentChanged(GameObject& object, bool wasActive) {
  const bool nowActive = object.activeInHierarchy();
  if (wasActive == nowActive) return;
  if (building()) {
    // Going inactive takes effect at once; waking waits for the end of the build.
    if (nowActive) {
      buildRoots_.emplace_back(&object);
    } else {
      Deactivate(object);
    }
    return;
  }
  if (nowActive) {
    Awaken(object);
  } else {
    Deactivate(object);
  }
}

// ---------------------------------------------------------------------------------------------
// destruction

void Engine::Destroy(GameObject& object, float delay) {
  // Another engine's object goes in its own engine's queue: only that one may free it.
  if (&object.engine() != this) return object.engine().Destroy(object, delay);
  // The due time is in scaled game time. A delay of 2 requested at time 10 falls due at 12, which
  // takes about 4 real seconds at a timeScale of 0.5 and does not arrive while timeScale is 0.
  if (delay > 0.0f) {
    delayedDestroys_.push_back({Ref<Object>(&object), time_.time + delay});
    return;
  }
  if (object.markedForDestroy_) return;
  object.markedForDestroy_ = true;
  destroyQueue_.emplace_back(&object);
}

void Engine::Destroy(Component& component, float delay) {
  if (&component.engine() != this) return component.engine().Destroy(component, delay);
  if (component.IsTransform()) {
    Log::Warning("Destroy: a Transform cannot be removed; destroy its object instead");
    return;
  }
  if (delay > 0.0f) {
    delayedDestroys_.push_back({Ref<Object>(&component), time_.time + delay});
    return;
  }
  // Unlike objects, components carry no mark, so one may be queued twice. ProcessDestroys copes:
  // by the second entry the handle is null or destroyed_ is set.
  componentDestroyQueue_.emplace_back(&component);
}

// Frees what was queued during the frame, after LateUpdate, so the pointers in the update list
// stay valid while hooks run. Due delayed requests move into the ordinary queues first and go in
// the same call.
void Engine::ProcessDestroys() {
  for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
    if (!it->target) {
      it = delayedDestroys_.erase(it);
    } else if (it->dueTime <= time_.time + 1e-6) {  // scaled time sums float steps
      // The target is read out before the erase, which removes the handle together with its entry.
      Object* target = it->target.get();
      it = delayedDestroys_.erase(it);
      if (auto* go = dynamic_cast<GameObject*>(target)) {
        Destroy(*go);
      } else if (auto* c = dynamic_cast<Component*>(target)) {
        Destroy(*c);
      }
    } else {
      ++it;
    }
  }
  // OnDestroy may destroy more; keep going until nothing is marked.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    // Both queues are moved aside before they are walked, because OnDestroy may call Destroy and
    // append to them. Those additions are handled in the next round. Within a round, single
    // components go before whole objects.
    auto components = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (const Ref<Component>& c : components) {
      if (c && !c->destroyed_) DestroyComponentNow(*c);
    }
    auto objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (const Ref<GameObject>& o : objects) {
      if (!o) continue;
      // One with a marked parent waits for the next round: the parent takes it along, so a
      // parent hears OnDestroy before its children whichever was destroyed first.
      const Transform* parent = o->transform().parent();
      if (parent && parent->gameObject().isMarkedForDestroy()) {
        // If a child and then its parent were queued, round one puts the child back and destroys
        // the parent with its subtree. In round two the child's handle is null and is skipped.
        destroyQueue_.push_back(o);
      } else {
        DestroyNow(*o);
      }
    }
  }
}

// The order matters: OnDisable comes before OnDestroy, and the systems hear of the removal while
// the component is still in memory, so they can drop what they hold on it. The erase frees it, and
// c must not be used afterwards.
void Engine::DestroyComponentNow(Component& c) {
  GameObject& owner = c.gameObject();
  DisableComponent(c, true);
  if (c.awoken_) c.OnDestroy();
  c.destroyed_ = true;
  HierarchyChanged();
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnComponentDestroyed(c);
  auto& list = owner.components_;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == &c) {
      list.erase(it);
      break;
    }
  }
}

void Engine::DestroyNow(GameObject& object) {
  if (object.activeInHierarchy()) Deactivate(object);
  // OnDestroy, parents before children, for every component that woke up. An OnDestroy may
  // make objects under the dying subtree; they go too, so the walk repeats until it finds
  // nothing new.
  std::vector<GameObject*> order;
  // An ordinary destroy takes two passes: the first runs OnDestroy and sets destroyed_, the second
  // finds no component left and ends the loop. Each pass rebuilds the order, so objects added by a
  // hook are included.
  for (bool firstPass = true, found = true; found; firstPass = false) {
    found = false;
    order.assign(1, &object);
    // The list grows while it is walked, giving a breadth-first order with parents ahead of their
    // children. The index stays valid when push_back reallocates; an iterator would not.
    for (std::size_t i = 0; i < order.size(); ++i) {
      for (Transform* child : order[i]->transform().children()) order.push_back(&child->gameObject());
    }
    for (GameObject* o : order) o->dying_ = true;  // no longer moved out (Transform::SetParent)
    HierarchyChanged();
    for (GameObject* o : order) {
      for (std::size_t i = 0; i < o->components_.size(); ++i) {
        Component& c = *o->components_[i];
        if (c.IsTransform() || c.destroyed_) continue;
        found = true;
        if (!firstPass) DisableComponent(c, true);  // made during an OnDestroy: it may run
        if (c.awoken_) c.OnDestroy();
        c.destroyed_ = true;
      }
    }
  }
  // By now the order holds the final subtree and all its OnDestroy hooks have run, so those hooks
  // could still use what the systems keep for these components.
  for (GameObject* o : order) {
    for (auto& c : o->components_) {
      if (c->IsTransform()) continue;
      for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnComponentDestroyed(*c);
    }
  }
  Transform& t = object.transform();
  if (t.parent()) {
    t.Detach();
  } else {
    // Search from the back: unloading goes through the roots newest first, so this stays cheap.
    auto it = std::find(roots_.rbegin(), roots_.rend(), &object);
    // A reverse iterator's base() points one element past it, so it is advanced once to make the
    // forward iterator name the found root itself.
    if (it != roots_.rend()) roots_.erase(std::next(it).base());
  }
  // Freed after being unlinked from its parent or from roots_, so no list that a walk starts from
  // keeps a pointer to it.
  FreeObject(object);
  HierarchyChanged();
}

void Engine::FreeObject(GameObject& object) {
  auto children = object.transform().children();
  for (Transform* child : children) FreeObject(child->gameObject());
  // Read after the children are gone: each of their removals may have moved this object into
  // another slot, so an index taken earlier could be out of date.
  const std::size_t index = object.index_;
  if (index + 1 != objects_.size()) {
    // The last object fills the gap and takes over its index. Freeing A from [A, B, C] gives [C,
    // B] with C's index_ at 0. The object already at the end needs no swap.
    std::swap(objects_[index], objects_.back());
    objects_[index]->index_ = index;
  }
  objects_.pop_back();  // frees the object and its components
}

// ---------------------------------------------------------------------------------------------
// scenes

void Engine::RegisterScene(int buildIndex, std::string name, std::function<void()> builder) {
  scenes_.push_back({{buildIndex, std::move(name)}, std::move(builder)});
}

// Returns the position in scenes_, not the build index, or -1 if there is none. When two scenes
// share a build index, the one registered first is found.
int Engine::FindScene(int buildIndex) const {
  for (std::size_t i = 0; i < scenes_.size(); ++i) {
    if (scenes_[i].info.buildIndex == buildIndex) return static_cast<int>(i);
  }
  return -1;
}

int Engine::FindScene(const std::string& name) const {
  for (std::size_t i = 0; i < scenes_.size(); ++i) {
    if (scenes_[i].info.name == name) return static_cast<int>(i);
  }
  return -1;
}

// Only queues the switch: the current scene stays until RunPendingLoad at the start of a later
// Frame. True means the scene exists and was queued, not that it is loaded.
bool Engine::LoadScene(int buildIndex) {
  const int i = FindScene(buildIndex);
  if (i < 0) {
    Log::Error("LoadScene: no scene with build index " + std::to_string(buildIndex));
    return false;
  }
  QueueLoad(i, nullptr, 0);
  return true;
}

bool Engine::LoadScene(const std::string& name) {
  const int i = FindScene(name);
  if (i < 0) {
    Log::Error("LoadScene: no scene named \"" + name + "\"");
    return false;
  }
  QueueLoad(i, nullptr, 0);
  return true;
}

namespace {
constexpr int kAsyncLoadFrames = 4;  // frames over which an async load reports its progress
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  const int i = FindScene(buildIndex);
  if (i < 0) {
    Log::Error("LoadSceneAsync: no scene with build index " + std::to_string(buildIndex));
    // An unknown scene gives a finished operation rather than null, so a caller that waits for
    // isDone does not wait forever.
    op->isDone = true;
    return op;
  }
  QueueLoad(i, op, kAsyncLoadFrames);
  return op;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
  const int i = FindScene(name);
  if (i < 0) {
    Log::Error("LoadSceneAsync: no scene named \"" + name + "\"");
    auto op = std::make_shared<AsyncOperation>();
    op->isDone = true;
    return op;
  }
  return LoadSceneAsync(scenes_[static_cast<std::size_t>(i)].info.buildIndex);
}

void Engine::QueueLoad(int sceneIndex, std::shared_ptr<AsyncOperation> op, int frames) {
  // A newer load replaces a pending one; the older operation finishes with it, so nothing that
  // waits on it hangs.
  std::vector<std::shared_ptr<AsyncOperation>> superseded;
  if (pendingLoad_) {
    // The replaced load hands over its own list too. After async loads A, B and C in a row, C's
    // load carries the operations of A and B, and all three finish together.
    superseded = std::move(pendingLoad_->superseded);
    if (pendingLoad_->operation) superseded.push_back(pendingLoad_->operation);
  }
  pendingLoad_ = std::make_unique<PendingLoad>(
      PendingLoad{sceneIndex, std::move(op), frames, std::move(superseded)});
}

int Engine::AddSceneLoadedListener(std::function<void(const SceneInfo&)> listener) {
  sceneLoadedListeners_.emplace_back(nextListenerId_, std::move(listener));
  // The id is returned before it is incremented, so it matches the one stored with the listener
  // above.
  return nextListenerId_++;
}

void Engine::RemoveSceneLoadedListener(int id) {
  std::erase_if(sceneLoadedListeners_, [id](const auto& e) { return e.first == id; });
}

void Engine::UnloadScene() {
  const std::vector<Ref<GameObject>> roots(roots_.begin(), roots_.end());
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
    // The handle is tested first, since a root may have been moved under another and freed with it
    // by an earlier turn of this loop.
    if (*it && !(*it)->kept_) DestroyNow(**it);
  }
}

void Engine::RunPendingLoad() {
  if (!pendingLoad_) return;
  PendingLoad& load = *pendingLoad_;
  // An async load starts at 4 frames and reports 0.225, 0.45, 0.675 and 0.9 on successive frames.
  // The fourth call falls through and loads at once, ending at 1. A plain load starts at 0 and
  // skips this block.
  if (load.framesLeft > 0) {
    --load.framesLeft;
    if (load.operation) {
      load.operation->progress =
          0.9f * static_cast<float>(kAsyncLoadFrames - load.framesLeft) / kAsyncLoadFrames;
    }
    if (load.framesLeft > 0) return;
  }
  // The request leaves pendingLoad_ before any user code runs, so a LoadScene called from
  // OnDestroy, the builder or a listener queues a new load for a later frame and does not alter
  // this one.
  auto loading = std::move(pendingLoad_);
  const SceneEntry& entry = scenes_[static_cast<std::size_t>(loading->sceneIndex)];
  UnloadScene();
  activeScene_ = entry.info;
  // One build spans the whole scene, so no Awake runs until the builder has made every object, and
  // activeScene_ already names the new scene by then.
  BeginBuild();
  if (entry.builder) entry.builder();
  EndBuild();
  // Finished along with the replaced ones, after EndBuild, so whoever sees isDone finds the
  // scene's active objects awake. A plain load adds a null entry, which the loop skips.
  loading->superseded.push_back(loading->operation);
  for (auto& op : loading->superseded) {
    if (!op) continue;
    op->progress = 1.0f;
    op->isDone = true;
  }
  // Listeners run from a copy, so one may add or remove listeners; the change counts from the next
  // load.
  auto listeners = sceneLoadedListeners_;
  for (auto& [id, listener] : listeners) listener(activeScene_);
}

// ---------------------------------------------------------------------------------------------
// frame loop

const std::vector<Component*>& Engine::Behaviours() {
  if (!behavioursStale_) return behaviours_;
  // Cleared before the walk. Later changes to the hierarchy or to enabled flags set it again and
  // cause one rebuild at the next request, however many there were.
  behavioursStale_ = false;
  WalkBehaviours(behaviours_, walkScratch_);
  return behaviours_;
}

// Lists enabled components of active objects, parents before children and in component order
// within an object. Roots and children are pushed in reverse so that the stack yields the first
// one first.
void Engine::WalkBehaviours(std::vector<Component*>& out, std::vector<GameObject*>& stack) const {
  out.clear();
  stack.assign(roots_.rbegin(), roots_.rend());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (!o->activeSelf_) continue;
    for (const auto& c : o->components_) {
      if (!c->IsTransform() && c->enabled_) out.push_back(c.get());
    }
    const auto& ch = o->transform().children();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
}

void Engine::SetApplicationFocus(bool hasFocus) {
  if (hasFocus == focused_) return;
  focused_ = hasFocus;
  // Its own list: a frame's scratch list may be in use when a platform reports mid-frame.
  std::vector<Component*> list;
  std::vector<GameObject*> stack;
  WalkBehaviours(list, stack);
  // Handles replace the raw pointers because a focus hook may lead to components being freed. The
  // state is tested again before each call, as an earlier hook may have disabled the next
  // component.
  std::vector<Ref<Component>> alive(list.begin(), list.end());
  for (const Ref<Component>& c : alive) {
    if (c && c->isActiveAndEnabled()) c->OnApplicationFocus(hasFocus);
  }
  for (const Ref<Component>& c : alive) {
    if (c && c->isActiveAndEnabled()) c->OnApplicationPause(!hasFocus);
  }
}

void Engine::RunUpdates() {
  // The list stays as it is through the pass (it is rebuilt only when the next pass asks for
  // it), and its pointers stay valid: destruction waits until after LateUpdate.
  const std::vector<Component*>& list = Behaviours();
  for (Component* c : list) {
    // All due Start calls come before the first Update, so an Update can rely on what the other
    // listed components set up in Start. A component added during this pass is not in the list and
    // starts next frame.
    if (!c->started_ && c->awoken_ && ActiveAndEnabled(*c)) {
      c->started_ = true;
      c->Start();
    }
  }
  for (Component* c : list) {
    if (c->started_ && ActiveAndEnabled(*c)) c->Update();
  }
}

void Engine::RunLateUpdates() {
  const std::vector<Component*>& list = Behaviours();
  for (Component* c : list) {
    // The list may have been rebuilt since the updates and then holds newcomers; started_ keeps
    // LateUpdate from reaching one before its Start.
    if (c->started_ && ActiveAndEnabled(*c)) c->LateUpdate();
  }
}

void Engine::Phase(FramePhase phase) {
  // An index loop, because a system may create another during its phase. The new one is appended
  // and gets this same phase.
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnPhase(phase);
}

void Engine::Frame(float unscaledDelta) {
  unscaledDelta = std::max(0.0f, unscaledDelta);
  time_.unscaledDeltaTime = unscaledDelta;
  time_.unscaledTime += unscaledDelta;
  // The cap applies before scaling. With a maximumDeltaTime of 0.1 and a timeScale of 0.5, a 2
  // second stall moves game time by 0.05, while unscaledTime gains the full 2.
  time_.deltaTime = std::min(unscaledDelta, time_.maximumDeltaTime) * time_.timeScale;
  time_.time += time_.deltaTime;
  ++time_.frameCount;

  // A due load comes first, so the new scene gets input, physics and updates within this frame.
  // Destruction sits between LateUpdate and Draw, so objects destroyed during the updates are gone
  // before drawing.
  RunPendingLoad();
  Phase(FramePhase::Input);
  Phase(FramePhase::Physics);
  RunUpdates();
  Phase(FramePhase::Routines);
  Phase(FramePhase::Tweens);
  RunLateUpdates();
  ProcessDestroys();
  Phase(FramePhase::Draw);
  Phase(FramePhase::EndOfFrame);
}

// ---------------------------------------------------------------------------------------------
// shortcuts

// Each goes to the engine of the object it is given: the parent's, the original's, the object's.
GameObject& Instantiate(const Template& t, Transform* parent) {
  // A template belongs to no engine, so without a parent the newest live engine builds it;
  // Current() throws if there is none.
  Engine& e = parent ? parent->gameObject().engine() : Engine::Current();
  return e.Instantiate(t, parent);
}
GameObject& Instantiate(const GameObject& original, Transform* parent) {
  // The parent's engine has priority over the original's, since NewObject refuses a parent from
  // another engine and would make the copy a root.
  Engine& e = parent ? parent->gameObject().engine() : original.engine();
  return e.Instantiate(original, parent);
}
void Destroy(GameObject& object, float delay) { object.engine().Destroy(object, delay); }
void Destroy(Component& component, float delay) { component.engine().Destroy(component, delay); }
void DontDestroyOnLoad(GameObject& object) { object.engine().DontDestroyOnLoad(object); }

}  // namespace engine
