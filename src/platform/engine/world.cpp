/*
 * Runs the engine's frames and carries out every creation, activation, scene switch and
 * destruction that happens between or inside them. Hooks may change the very lists being walked,
 * so removal mostly works in two steps: an entry is nulled, marked done or queued first, and the
 * end of Step frees or compacts it once no loop is running. Raw pointers that must survive a hook
 * are paired with a Lifeline, which is asked whether the target is still alive. New components
 * pass from RegisterComponent to CreateComponent and EnableComponent, directly or through an open
 * batch, and StartPending starts them in a later pass. Routines run inside the same frame, tied to
 * the component that owns them.
 */
#include "platform/engine/world.h"

#include "platform/engine/failure.h"
#include "platform/engine/main_thread.h"
#include "platform/log/log.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
uint64_t NextSerial() {
  static uint64_t next = 1;  // process-wide: serials tell Worlds apart across the process
  return next++;
}
}  // namespace

// Bookkeeping for one running coroutine. The owner pointer may be used only while ownerLife->alive
// holds. Setting done merely marks the entry; the coroutine frame stays allocated until
// CompactRoutines or the World's destructor destroys the handle.
struct World::RoutineState {
  Routine::Handle handle;
  const Component* owner = nullptr;
  std::shared_ptr<detail::Lifeline> ownerLife;
  uint64_t id = 0;
  // RunRoutines compares this with the frame count, so a routine that begins a next-frame wait
  // during OnUpdate of frame 7 is passed over by the routine step of frame 7 and resumes in frame
  // 8.
  int64_t waitFrame = 0;  // frame in which the current wait began
  double wakeTime = 0;    // for the seconds waits
  bool done = false;      // finished, stopped or its owner went away
};

// --- construction ---------------------------------------------------------------

World::World() : serial(NextSerial()), store(MakeMemoryStore()) {
  // This scene has to stay at index 0: KeepOnLoad takes scenes.front(), a single-mode load pops
  // scenes until one is left, and LoadedScenes starts counting at 1.
  auto survivors = std::make_unique<Scene>();
  survivors->name = kSurvivorsScene;
  survivors->loaded = true;
  scenes.push_back(std::move(survivors));
  auto untitled = std::make_unique<Scene>();
  untitled->name = "Untitled";
  untitled->loaded = true;
  activeScene = untitled.get();
  scenes.push_back(std::move(untitled));
  if (!current) current = this;
}

World::~World() {
  {
    CurrentScope scope(this);  // OnDestroy hooks read this World's values
    // Destroy every object as a scene unload would: hooks run while the World is whole.
    for (auto& scene : scenes) {
      // Walk a copy, because DestroyObjectNow erases the root from scene->roots while this loop
      // runs.
      std::vector<SceneObject*> roots = scene->roots;
      for (SceneObject* root : roots)
        DestroyObjectNow(root);
    }
    // Destroying a suspended coroutine runs the destructors of its locals, so this happens while
    // extensions and per-run values still exist.
    for (auto& r : routines)
      if (r->handle) r->handle.destroy();
    routines.clear();
    frameSystems.clear();
    // Extensions last, newest first: they may hold handles to what went above.
    while (!extensions.empty())
      extensions.pop_back();
    // Lines other threads wrote for this run arrive before it ends (and work they
    // handed over still finds the run's values).
    MainThread::Flush();
    // Values last. One may read another as it goes: a new serial makes every
    // WorldLocal's cached pointer miss, so such a read makes a fresh value, freed
    // in the next round, instead of reading a freed one.
    while (!locals.empty()) {
      serial = NextSerial();
      // The map is emptied into a local first, so a value made by a destructor during
      // dying.clear() lands in a fresh map and the loop goes round again for it.
      auto dying = std::move(locals);
      locals.clear();
      dying.clear();
    }
  }
  if (current == this) current = nullptr;
}

// The factory finishes before emplace touches the map, so it may ask for other values itself. The
// returned pointer survives later insertions, since the map holds a pointer to the heap value and
// a rehash does not move that value.
void* World::FindOrMakeLocal(const void* key, LocalValueFactory make) {
  auto found = locals.find(key);
  if (found == locals.end()) found = locals.emplace(key, make(key)).first;
  return found->second->Get();
}

// --- frame loop -----------------------------------------------------------------

void World::Step(int frames) {
  CurrentScope scope(this);
  for (int f = 0; f < frames; ++f) {
    inFrame = true;
    // 1. time and input
    time.unscaledDeltaTime = frameTime;
    // Only the scaled clock follows timeScale. With a frame of 1/30 s and a scale of 0.5,
    // time.time moves by 1/60 s; with a scale of 0 it stands still, and waits in game seconds
    // stall while those in real seconds go on.
    time.deltaTime = frameTime * time.timeScale;
    time.time += time.deltaTime;
    time.unscaledTime += frameTime;
    time.realtimeSinceStartup += frameTime;
    ++time.frameCount;
    // The clock is set from the running total, not advanced by a rounded step, so rounding errors
    // do not add up. After one frame of 1/30 s the total of about 33333.3 microseconds becomes
    // 33333.
    clock.SetElapsed(
        std::chrono::microseconds(static_cast<int64_t>(std::llround(time.realtimeSinceStartup * 1e6))));
    input.BeginFrame();

    // 2. start, 3. update
    StartPending();
    // The count is fixed before the hooks run, so components they append are not visited in this
    // pass. Removal only nulls a slot, which keeps the remaining indices valid; access goes
    // through the index because appending may reallocate the vector.
    const size_t count = components.size();
    for (size_t i = 0; i < count; ++i) {
      Component* c = components[i];
      if (c && c->started && !c->destroyScheduled && c->IsActiveAndEnabled()) {
        try {
          c->OnUpdate();
        } catch (...) {
          ReportFailure("OnUpdate", c);
        }
      }
    }

    // 4. routines, 5. frame systems and the join point
    RunRoutines(false);
    // Unlike the component loops, this one reads the size afresh, so a system added by another
    // system's Tick is ticked in the same frame. RemoveFrameSystem leaves null entries, hence the
    // check.
    for (size_t i = 0; i < frameSystems.size(); ++i)
      if (frameSystems[i]) Guarded("a frame system", nullptr, [&] { frameSystems[i]->Tick(*this); });
    if (joinPoint) Guarded("the join point", nullptr, [&] { joinPoint->Tick(*this); });
    MainThread::Flush();

    // 6. late update
    const size_t lateCount = components.size();
    // Components made during OnUpdate are within this count, but started is set only in
    // StartPending, so they are skipped until the next frame.
    for (size_t i = 0; i < lateCount; ++i) {
      Component* c = components[i];
      if (c && c->started && !c->destroyScheduled && c->IsActiveAndEnabled()) {
        try {
          c->OnLateUpdate();
        } catch (...) {
          ReportFailure("OnLateUpdate", c);
        }
      }
    }

    // 7. scene loads
    if (!queuedLoads.empty()) {
      // Taking the list out first means that a LoadScene call made by a builder or hook here, with
      // inFrame still true, is queued for the next frame's load point.
      auto loads = std::move(queuedLoads);
      queuedLoads.clear();
      for (auto& [name, mode] : loads)
        ActivateScene(name, mode);
    }
    AdvanceLoads();

    // 8. end of frame, 9. destruction
    RunRoutines(true);
    // The order matters: destroying objects marks their routines done and nulls component slots,
    // then the routine frames are freed, and the lists are compacted last, when no loop holds an
    // index into them.
    FlushDestroyQueue();
    CompactRoutines();
    if (componentsDirty) {
      std::erase(components, nullptr);
      // Erasing the nulls shifts the entries, so every slot is renumbered; RemoveFromComponentList
      // relies on components[c->slot] being c.
      for (size_t i = 0; i < components.size(); ++i)
        components[i]->slot = i;
      std::erase(frameSystems, nullptr);
      componentsDirty = false;
    }
    input.EndFrame();
    inFrame = false;
  }
}

void World::StepSeconds(double seconds) {
  // The small tolerance absorbs floating-point noise in the division: a quotient of 3.0000001
  // gives 3 frames instead of 4, while 3.2 gives 4. Zero or negative seconds run no frame.
  const int frames = static_cast<int>(std::ceil(seconds / frameTime - 1e-6));
  Step(frames > 0 ? frames : 0);
}

// Gives OnStart to components that were created earlier and are now enabled and active. One that
// is not goes back into the queue and is looked at again every frame, while one scheduled for
// destruction is dropped without starting.
void World::StartPending() {
  if (startQueue.empty()) return;
  // OnStart may create components: those wait for the next frame.
  std::vector<Component*> queue;
  queue.swap(startQueue);
  for (size_t i = 0; i < queue.size(); ++i) {
    Component* c = queue[i];
    if (!c) continue;
    if (c->destroyScheduled) continue;
    if (!c->IsActiveAndEnabled()) {
      startQueue.push_back(c);  // starts once enabled and active
      continue;
    }
    // Set before the hook, so a component whose OnStart throws counts as started: it is not
    // started again and it receives updates from then on.
    c->started = true;
    Guarded("OnStart", c, [c] { c->OnStart(); });
  }
  // Keep the capacity of whichever vector is larger for the next frame.
  if (startQueue.empty()) {
    queue.clear();
    startQueue.swap(queue);
  }
}

// --- application ----------------------------------------------------------------

void World::SetApplicationPaused(bool paused) {
  CurrentScope scope(this);
  // There is no test for enabled or active here, so disabled components and those on inactive
  // objects hear of the pause too, provided they were created.
  const size_t count = components.size();
  for (size_t i = 0; i < count; ++i)
    if (Component* c = components[i]; c && c->created && !c->destroyed)
      Guarded("OnApplicationPause", c, [c, paused] { c->OnApplicationPause(paused); });
}

void World::Quit() {
  CurrentScope scope(this);
  // Raised before the hooks so that IsQuitting() is already true inside OnApplicationQuit, whereas
  // QuitRequested() turns true only after the last one. Neither flag stops Step; the caller has to
  // look.
  quitting = true;
  const size_t count = components.size();
  for (size_t i = 0; i < count; ++i)
    if (Component* c = components[i]; c && c->created && !c->destroyed)
      Guarded("OnApplicationQuit", c, [c] { c->OnApplicationQuit(); });
  quitRequested = true;
}

// --- objects --------------------------------------------------------------------

Scene& World::SceneFor(SceneObject* parent) {
  if (parent) return *parent->GetScene();
  return *activeScene;
}

SceneObject* World::CreateObject(std::string name, SceneObject* parent) {
  auto owned = std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name)));
  SceneObject* o = owned.get();
  // objects[o->worldIndex] owns o. ReleaseObject depends on this to find the owner without a
  // search and keeps it true when it moves an entry.
  o->worldIndex = objects.size();
  objects.push_back(std::move(owned));
  if (parent) {
    o->parent = parent;
    parent->children.push_back(o);
  } else {
    // Only a root is assigned a scene here and listed in its roots; a child is reached through its
    // parent's children.
    o->scene = &SceneFor(nullptr);
    o->scene->roots.push_back(o);
  }
  o->activeInHierarchy = o->activeSelf && (!parent || parent->activeInHierarchy);
  return o;
}

// Moves the whole tree that contains the object, whichever node is passed, because scenes list
// only roots. Repeating the call changes nothing.
void World::KeepOnLoad(SceneObject* object) {
  if (!object) return;
  SceneObject* root = object->Root();
  Scene* survivors = scenes.front().get();
  if (root->scene == survivors) return;
  if (root->scene) std::erase(root->scene->roots, root);
  root->scene = survivors;
  survivors->roots.push_back(root);
}

namespace {
// Pairs each original object and component with its copy, so references inside the copied
// hierarchy can be pointed at the copies. Find yields null for anything outside that hierarchy,
// and for components that could not be copied.
class CloneMap final : public Component::ReferenceMap {
 public:
  std::vector<std::pair<const Object*, Object*>> pairs;
  Object* Find(const Object* original) const override {
    for (const auto& [from, to] : pairs)
      if (from == original) return to;
    return nullptr;
  }
};
}  // namespace

// Copies the tree with an explicit stack, then fixes activity, attaches the result to the parent
// and last remaps references. The order rests on the batch: OnCreate and OnEnable wait until it
// closes, so hooks see a complete tree whose references have been remapped.
SceneObject* World::Clone(const SceneObject& original, SceneObject* parent, bool worldPositionStays) {
  CloneMap map;
  std::vector<std::pair<const Component*, Component*>> cloned;
  SceneObject* root = nullptr;
  {
    LifecycleBatch batch(*this);
    // Depth first: each clone is made under its already cloned parent.
    struct Item {
      const SceneObject* from;
      SceneObject* parentClone;
    };
    std::vector<Item> stack{{&original, nullptr}};
    while (!stack.empty()) {
      Item item = stack.back();
      stack.pop_back();
      const SceneObject& src = *item.from;
      // Only the top object gets the suffix: cloning "Coin" gives "Coin(Clone)", while its
      // children keep their names, so relative paths below it still match.
      SceneObject* dst =
          CreateObject(item.parentClone ? src.Name() : src.Name() + "(Clone)", item.parentClone);
      if (!item.parentClone) root = dst;
      // CreateObject worked out activeInHierarchy before this flag was copied, which is why the
      // pass over map.pairs below computes it again, parents before children.
      dst->activeSelf = src.activeSelf;
      dst->localPosition = src.localPosition;
      dst->localRotation = src.localRotation;
      dst->localScale = src.localScale;
      if (src.rect) dst->rect = std::make_unique<UiRect>(*src.rect);
      dst->layer = src.layer;
      dst->tag = src.tag;
      map.pairs.emplace_back(&src, dst);
      for (size_t i = 0; i < src.components.size(); ++i) {
        const Component& c = *src.components[i];
        if (c.destroyed) continue;
        std::unique_ptr<Component> copy;
        {
          // A scope object lowers the depth again even when the cloner throws.
          struct CloningScope {
            CloningScope() { ++detail::cloningDepth; }
            ~CloningScope() { --detail::cloningDepth; }
          } scope;
          copy = src.cloners[i](c);
        }
        if (!copy) {
          Log::Error("[World] Clone: a component of '" + src.Name() +
                     "' cannot be copied; the clone lacks it.");
          continue;
        }
        Component* raw = copy.get();
        // The cloner goes along with the copy, so the clone can itself be cloned. The components
        // and cloners lists of an object run in parallel, index by index.
        dst->Attach(std::move(copy), src.cloners[i]);
        map.pairs.emplace_back(&c, raw);
        cloned.emplace_back(&c, raw);
      }
      for (size_t i = src.children.size(); i-- > 0;)
        stack.push_back({src.children[i], dst});
    }
    // Children were pushed in reverse, so they were created in order; fix activity top-down.
    for (auto& [from, to] : map.pairs)
      if (auto* o = dynamic_cast<SceneObject*>(to))
        o->activeInHierarchy = o->activeSelf && (!o->parent || o->parent->activeInHierarchy);
    if (parent) {
      root->SetParent(parent, worldPositionStays);
    }
    for (auto& [from, to] : cloned)
      to->RemapReferences(map);
  }
  return root;
}

void World::Destroy(SceneObject* object) {
  if (!object || object->destroyScheduled || object->IsDestroyed()) return;
  object->destroyScheduled = true;
  destroyQueue.push_back(object);
}

void World::Destroy(Component* component) {
  if (!component || component->destroyScheduled || component->destroyed) return;
  component->destroyScheduled = true;
  // The Lifeline is stored next to the pointer because the component may be freed with its object
  // before the queue is flushed.
  destroyComponentQueue.emplace_back(component, component->Lifeline());
}

void World::DestroyImmediate(SceneObject* object) {
  if (!object || object->IsDestroyed()) return;
  DestroyObjectNow(object);
}

void World::DestroyImmediate(Component* component) {
  if (!component || component->destroyed) return;
  DestroyComponentNow(component);
}

void World::FlushDestroyQueue() {
  // A destruction hook may destroy more: loop until both queues stay empty.
  while (!destroyQueue.empty() || !destroyComponentQueue.empty()) {
    // Each queue is moved out before its own hooks run, so their additions go into an empty one.
    // Components go first; an object that one of their hooks schedules is still handled in this
    // round, because the object queue is taken afterwards.
    auto comps = std::move(destroyComponentQueue);
    destroyComponentQueue.clear();
    for (auto& [c, life] : comps)
      if (life->alive) DestroyComponentNow(c);  // not freed with its object meanwhile
    auto objs = std::move(destroyQueue);
    destroyQueue.clear();
    // Collect lifelines first: an earlier destruction may free a later entry (a child).
    std::vector<std::pair<SceneObject*, std::shared_ptr<detail::Lifeline>>> entries;
    entries.reserve(objs.size());
    for (SceneObject* o : objs)
      entries.emplace_back(o, o->Lifeline());
    for (auto& [o, life] : entries)
      if (life->alive) DestroyObjectNow(o);
  }
}

// Works in passes over one list of the subtree: disable and stop routines, call OnDestroy, unlink
// the top, free. The list is in parent-first order, so for o with children A (holding A1) and B it
// reads o, A, A1, B, and the last pass frees B, A1, A, o.
void World::DestroyObjectNow(SceneObject* o) {
  // Disable the whole subtree top-down, then destroy it; hooks see a whole hierarchy.
  std::vector<SceneObject*> subtree;
  std::vector<SceneObject*> pending{o};
  while (!pending.empty()) {
    SceneObject* n = pending.back();
    pending.pop_back();
    subtree.push_back(n);
    for (size_t i = n->children.size(); i-- > 0;)
      pending.push_back(n->children[i]);
  }
  // Lifelines are collected before any hook runs, since a hook may free nodes further down the
  // list, and asking a freed node for its Lifeline would be too late.
  std::vector<std::shared_ptr<detail::Lifeline>> lives;
  for (SceneObject* n : subtree)
    lives.push_back(n->Lifeline());
  ++propagationDepth;
  for (size_t k = 0; k < subtree.size(); ++k) {
    if (!lives[k]->alive) continue;
    SceneObject* n = subtree[k];
    n->destroyScheduled = true;
    // The size is read on every turn because OnDisable may add or remove components of this
    // object.
    for (size_t i = 0; i < n->components.size(); ++i) {
      Component* c = n->components[i].get();
      if (c->enabledState) DisableComponent(c);
      KillRoutinesOf(*c);
    }
  }
  for (size_t k = 0; k < subtree.size(); ++k) {
    if (!lives[k]->alive) continue;
    SceneObject* n = subtree[k];
    for (size_t i = 0; i < n->components.size(); ++i) {
      Component* c = n->components[i].get();
      if (c->destroyed) continue;
      // Set before the hook, so a DestroyImmediate on the same component from inside OnDestroy
      // returns at once.
      c->destroyed = true;
      // A component whose object was never active has had no OnCreate, so it gets no OnDestroy
      // either.
      if (c->created) Guarded("OnDestroy", c, [c] { c->OnDestroy(); });
    }
  }
  --propagationDepth;
  // Unlink the root of the subtree, then free bottom-up.
  if (lives[0]->alive) {
    if (o->parent)
      std::erase(o->parent->children, o);
    else if (o->scene)
      std::erase(o->scene->roots, o);
    o->parent = nullptr;
    o->scene = nullptr;
  }
  for (size_t k = subtree.size(); k-- > 0;)
    if (lives[k]->alive) ReleaseObject(subtree[k]);
}

void World::ReleaseObject(SceneObject* o) {
  for (auto& c : o->components) {
    // Drops the component from the World's list and the start queue before its memory goes, so
    // later passes over them do not meet a dangling pointer.
    RemoveFromComponentList(c.get());
    c->MarkDestroyed();
  }
  o->MarkDestroyed();
  // Swap-remove from the owner list.
  const size_t index = o->worldIndex;
  // The last entry fills the gap, so nothing else shifts. Releasing index 1 of four objects moves
  // the one at index 3 to slot 1, sets its worldIndex to 1 and leaves three. The order of objects
  // is therefore not the order of creation.
  std::unique_ptr<SceneObject> owned = std::move(objects[index]);
  if (index + 1 != objects.size()) {
    objects[index] = std::move(objects.back());
    objects[index]->worldIndex = index;
  }
  objects.pop_back();
  // DestroyObjectNow frees children before parents, so these pointers are stale by now; the list
  // is emptied before the object is destroyed at the end of this function.
  owned->children.clear();
}

void World::DestroyComponentNow(Component* c) {
  if (c->enabledState) DisableComponent(c);
  KillRoutinesOf(*c);
  c->destroyed = true;
  if (c->created) Guarded("OnDestroy", c, [c] { c->OnDestroy(); });
  SceneObject* o = c->object;
  RemoveFromComponentList(c);
  c->MarkDestroyed();
  for (size_t i = 0; i < o->components.size(); ++i)
    if (o->components[i].get() == c) {
      o->components.erase(o->components.begin() + static_cast<std::ptrdiff_t>(i));
      // Must go together with the component entry, or Clone would pair later components with the
      // wrong cloner.
      o->cloners.erase(o->cloners.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
}

SceneObject* World::FindObject(std::string_view path) const {
  // "Canvas/Panel/Button" splits into the root name "Canvas" and the rest "Panel/Button". If a
  // matching root lacks the rest, the search goes on to other roots of the same name. Without a
  // slash the whole path is the root name.
  const size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (const auto& scene : scenes)
    for (SceneObject* root : scene->roots)
      if (root->Name() == rootName) {
        if (slash == std::string_view::npos) return root;
        if (SceneObject* found = root->Find(path.substr(slash + 1))) return found;
      }
  return nullptr;
}

std::vector<SceneObject*> World::RootObjects() const {
  std::vector<SceneObject*> out;
  for (const auto& scene : scenes)
    out.insert(out.end(), scene->roots.begin(), scene->roots.end());
  return out;
}

// --- lifecycle ------------------------------------------------------------------

World::LifecycleBatch::LifecycleBatch(World& w) : world(w) {
  ++world.batchDepth;
}

World::LifecycleBatch::~LifecycleBatch() noexcept {
  // Only the outermost batch wakes the components. The depth is already 0 when their hooks run, so
  // a component attached by a hook is created on the spot unless the hook opens a batch of its
  // own.
  if (--world.batchDepth != 0) return;
  // The hooks are guarded one by one; this catches what the bookkeeping around
  // them may throw (out of memory), which must not leave a destructor.
  try {
    world.AwakenPending();
  } catch (...) {
    world.batchPending.clear();
    ReportFailure("closing a lifecycle batch", nullptr);
  }
}

void World::AwakenPending() {
  // Create and enable what the batch attached or activated, in the order it did.
  // A hook may open a batch of its own, which adds to (and drains) the same list.
  // The hooks are behind the barrier: one that throws leaves the rest to wake.
  for (size_t i = 0; i < batchPending.size(); ++i) {
    // Copied by value, because a hook may grow or clear batchPending and invalidate a reference
    // into it.
    auto [c, life] = batchPending[i];
    // Components on inactive objects simply leave the list; PropagateActivation creates them when
    // their object becomes active.
    if (!life->alive || c->destroyed || !c->object->activeInHierarchy) continue;
    if (!c->created) CreateComponent(c);
    // Everything is tested again because OnCreate may have destroyed, disabled or deactivated the
    // component. A component can be listed twice, once for attaching and once for activation;
    // created and enabledState keep it from being woken twice.
    if (life->alive && !c->destroyed && !c->destroyScheduled && c->enabled && !c->enabledState &&
        c->object->activeInHierarchy)
      EnableComponent(c);
  }
  batchPending.clear();
}

void World::RemoveFromComponentList(Component* c) {
  if (c->slot < components.size() && components[c->slot] == c) components[c->slot] = nullptr;
  componentsDirty = true;
  std::erase(startQueue, c);
}

// Lists the component and, outside a batch, creates and enables it before returning. On an
// inactive object it is only listed, and its OnCreate waits for the first activation.
void World::RegisterComponent(Component* c) {
  c->slot = components.size();
  components.push_back(c);
  if (batchDepth > 0) {
    batchPending.emplace_back(c, c->Lifeline());
    return;
  }
  if (!c->object->activeInHierarchy) return;
  CreateComponent(c);
  if (!c->destroyed && !c->destroyScheduled && c->enabled && c->object->activeInHierarchy && !c->enabledState)
    EnableComponent(c);
}

void World::CreateComponent(Component* c) {
  // The flag and the start queue entry come before the hook, so a re-entrant activation cannot
  // create it twice, and a throwing OnCreate does not cost the component its OnStart.
  c->created = true;
  startQueue.push_back(c);
  Guarded("OnCreate", c, [c] { c->OnCreate(); });
}

void World::EnableComponent(Component* c) {
  // enabledState records that OnEnable was issued without a matching OnDisable, while enabled is
  // the component's own setting. Changing it before the hook keeps the pair balanced when the hook
  // itself toggles activity.
  c->enabledState = true;
  Guarded("OnEnable", c, [c] { c->OnEnable(); });
}

void World::DisableComponent(Component* c) {
  c->enabledState = false;
  Guarded("OnDisable", c, [c] { c->OnDisable(); });
}

// Recomputes whether the object is effectively active and walks down only where that changed. If a
// parent is shown but this object's own activeSelf is false, now equals wasActive and its whole
// subtree is left alone.
void World::PropagateActivation(SceneObject* o, bool wasActive) {
  const bool now = o->activeSelf && (!o->parent || o->parent->activeInHierarchy);
  if (now == wasActive) return;
  o->activeInHierarchy = now;
  auto life = o->Lifeline();
  if (now) {
    if (batchDepth > 0) {
      for (auto& c : o->components)
        batchPending.emplace_back(c.get(), c->Lifeline());
    } else {
      for (size_t i = 0; i < o->components.size() && life->alive; ++i) {
        Component* c = o->components[i].get();
        if (c->destroyed) continue;
        if (!c->created) CreateComponent(c);
        if (life->alive && !c->destroyed && !c->destroyScheduled && c->enabled && !c->enabledState &&
            o->activeInHierarchy)
          EnableComponent(c);
      }
    }
  } else {
    for (size_t i = 0; i < o->components.size() && life->alive; ++i) {
      Component* c = o->components[i].get();
      if (c->enabledState) DisableComponent(c);
      // Hiding an object ends its components' routines for good; showing it again does not resume
      // them.
      KillRoutinesOf(*c);
    }
  }
  if (!life->alive) return;
  // A hook may re-parent children: walk a copy and skip those that moved away. The
  // copies of every level share one scratch stack (indexed, since deeper levels grow
  // it), so showing and hiding a panel allocates nothing once it is warm.
  const size_t first = activationScratch.size();
  activationScratch.insert(activationScratch.end(), o->children.begin(), o->children.end());
  const size_t end = activationScratch.size();
  for (size_t i = first; i < end; ++i) {
    SceneObject* child = activationScratch[i];
    if (!child->IsDestroyed() && child->parent == o) PropagateActivation(child, child->activeInHierarchy);
  }
  // Cuts the stack back to this level's start, leaving the callers' entries in place. With three
  // children at 0 to 2, a child that has two of its own uses 3 and 4 and shrinks the stack to 3
  // before the loop goes on.
  activationScratch.resize(first);
}

// --- scenes ---------------------------------------------------------------------

void World::RegisterScene(std::string name, SceneBuilder builder) {
  sceneBuilders.push_back({std::move(name), std::move(builder)});
}

int World::SceneIndex(std::string_view name) const {
  for (size_t i = 0; i < sceneBuilders.size(); ++i)
    if (sceneBuilders[i].name == name) return static_cast<int>(i);
  return -1;
}

// Inside a frame the name is not checked yet, so an unknown scene is reported only when the load
// point reaches it.
void World::LoadScene(std::string_view name, LoadSceneMode mode) {
  if (inFrame) {
    queuedLoads.emplace_back(std::string(name), mode);
    return;
  }
  CurrentScope scope(this);
  ActivateScene(std::string(name), mode);
}

void World::LoadScene(int buildIndex, LoadSceneMode mode) {
  if (buildIndex < 0 || buildIndex >= SceneCountInBuild()) {
    Log::Error("[Scenes] No scene with build index " + std::to_string(buildIndex) + " in the build.");
    return;
  }
  LoadScene(sceneBuilders[static_cast<size_t>(buildIndex)].name, mode);
}

// Returns null for an unregistered name, so callers must check the result. The operation is shared
// with the caller, who can watch its progress and hold back its activation.
std::shared_ptr<AsyncLoad> World::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  if (SceneIndex(name) < 0) {
    Log::Error("[Scenes] Scene '" + std::string(name) + "' is not in the build.");
    return nullptr;
  }
  auto op = std::make_shared<AsyncLoad>();
  op->sceneName = std::string(name);
  op->mode = mode;
  asyncLoads.push_back(op);
  return op;
}

void World::AdvanceLoads() {
  for (size_t i = 0; i < asyncLoads.size(); ++i) {
    auto op = asyncLoads[i];
    if (op->progress < 0.9f) {
      ++op->framesLoaded;
      // With the default of 10 load frames, progress is 0.09 after the first frame, 0.45 after the
      // fifth and 0.9 after the tenth, so the scene activates in the eleventh at the earliest.
      op->progress =
          std::min(0.9f, 0.9f * static_cast<float>(op->framesLoaded) / static_cast<float>(sceneLoadFrames));
      continue;  // a load reaches 0.9 in one frame and activates in a later one
    }
    if (op->allowActivation) {
      // Removed before activation because builders and hooks may start further async loads, which
      // changes this vector. The local shared_ptr keeps the operation alive meanwhile.
      asyncLoads.erase(asyncLoads.begin() + static_cast<std::ptrdiff_t>(i));
      op->progress = 1.0f;
      op->done = true;
      ActivateScene(op->sceneName, op->mode);
      return;  // one activation per frame
    }
  }
}

// Checks the name before unloading anything, so an unknown scene leaves the loaded ones as they
// were. Then it unloads for a single-mode load, builds the new scene inside a batch and finally
// tells the handlers.
void World::ActivateScene(const std::string& name, LoadSceneMode mode) {
  const int index = SceneIndex(name);
  if (index < 0) {
    Log::Error("[Scenes] Scene '" + name + "' is not in the build.");
    return;
  }
  if (mode == LoadSceneMode::Single) {
    // Every scene but the survivors' goes, with all its objects.
    while (scenes.size() > 1) {
      // The scene leaves the list first but lives on in this local, since its roots still point to
      // it while they are being destroyed.
      std::unique_ptr<Scene> old = std::move(scenes.back());
      scenes.pop_back();
      std::vector<SceneObject*> roots = old->roots;
      for (SceneObject* root : roots)
        if (!root->IsDestroyed()) DestroyObjectNow(root);
      activeScene = nullptr;
    }
  }
  auto scene = std::make_unique<Scene>();
  scene->name = name;
  scene->buildIndex = index;
  Scene* raw = scene.get();
  scenes.push_back(std::move(scene));
  Scene* previousActive = activeScene;
  activeScene = raw;  // objects the builder creates land in the new scene
  {
    // A builder that throws leaves the scene with what it built so far.
    LifecycleBatch batch(*this);
    // A copy, since the builder may register more scenes and so reallocate sceneBuilders while it
    // runs.
    SceneBuilder builder = sceneBuilders[static_cast<size_t>(index)].builder;
    try {
      if (builder) builder(*this, *raw);
    } catch (...) {
      ReportFailure("the builder of scene '" + name + "'", nullptr);
    }
  }
  raw->loaded = true;
  // An additive load only borrows the active scene. This comes after the batch's block, so root
  // objects made by hooks run at its closing also land in the new scene.
  if (mode == LoadSceneMode::Additive && previousActive) activeScene = previousActive;
  try {
    sceneLoaded(*raw, mode);
  } catch (...) {
    ReportFailure("a scene-loaded handler of '" + name + "'", nullptr);
  }
}

std::vector<const Scene*> World::LoadedScenes() const {
  std::vector<const Scene*> out;
  for (size_t i = 1; i < scenes.size(); ++i)
    out.push_back(scenes[i].get());
  return out;
}

// --- routines -------------------------------------------------------------------

RoutineHandle World::StartRoutine(Component& owner, Routine routine) {
  if (!routine.Valid()) return {};
  if (!owner.object || !owner.object->ActiveInHierarchy() || owner.destroyed) {
    Log::Error("[Routine] Cannot start a routine on '" +
                   (owner.object ? owner.object->Name() : std::string()) + "': its object is inactive.",
               owner.object);
    return {};
  }
  auto state = std::make_unique<RoutineState>();
  state->handle = routine.Release();
  state->owner = &owner;
  state->ownerLife = owner.Lifeline();
  state->id = nextRoutineId++;
  state->handle.promise().id = state->id;
  state->handle.promise().world = this;
  // The reference stays valid while nested starts grow the vector, because the vector holds
  // pointers to states on the heap.
  RoutineState& r = *state;
  routines.push_back(std::move(state));
  const RoutineHandle handle{r.id};
  Resume(r);
  return handle;
}

bool World::Resume(RoutineState& r) {
  // Resume until the routine waits for something that is not over yet.
  for (;;) {
    // Saved and restored because a running routine can start another, which resumes inside this
    // call.
    const uint64_t previous = runningRoutine;
    runningRoutine = r.id;
    r.handle.resume();
    runningRoutine = previous;
    auto& promise = r.handle.promise();
    if (promise.error) {
      // The routine ends; its owner and the frame go on.
      std::exception_ptr error = std::exchange(promise.error, nullptr);
      try {
        std::rethrow_exception(error);
      } catch (...) {
        ReportFailure("a routine", r.ownerLife->alive ? r.owner : nullptr);
      }
      r.done = true;
    }
    if (r.handle.done()) r.done = true;
    // This also covers a routine that was stopped, or whose owner was destroyed, while its body
    // ran: it is not resumed again.
    if (r.done) return false;
    r.waitFrame = time.frameCount;
    WaitSpec& wait = promise.wait;
    switch (wait.kind) {
      case WaitKind::GameSeconds:
        r.wakeTime = time.time + wait.seconds;
        break;
      case WaitKind::RealSeconds:
        r.wakeTime = time.realtimeSinceStartup + wait.seconds;
        break;
      case WaitKind::Child: {
        // The child becomes a separate routine on the same owner and runs right here. If it ends
        // without waiting, the parent continues in the same frame; otherwise the parent waits for
        // its id.
        std::unique_ptr<Routine> child = std::move(promise.pendingChild);
        Component* owner = const_cast<Component*>(r.owner);
        RoutineHandle h = child ? StartRoutine(*owner, std::move(*child)) : RoutineHandle{};
        if (!IsRunning(h)) continue;  // the child ended at once: go on
        wait.child = h.id;
        break;
      }
      default:
        break;
    }
    return true;
  }
}

void World::RunRoutines(bool endOfFrame) {
  // Routines started during this pass lie past the count. They have already run up to their first
  // wait inside StartRoutine.
  const size_t count = routines.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineState* r = routines[i].get();
    if (r->done) continue;
    if (!r->ownerLife->alive) {
      r->done = true;
      continue;
    }
    const WaitSpec& wait = r->handle.promise().wait;
    bool ready = false;
    if (endOfFrame) {
      // No frame check here: an end-of-frame wait begun earlier in this frame ends in this frame.
      // A routine that asks for another one while resumed is not visited again in this pass, so it
      // waits for the next frame.
      ready = wait.kind == WaitKind::EndOfFrame;
    } else if (time.frameCount > r->waitFrame) {
      switch (wait.kind) {
        case WaitKind::NextFrame:
          ready = true;
          break;
        case WaitKind::GameSeconds:
          // The tolerance makes up for sums of frame times that fall a hair short: 0.9999999999
          // counts as having reached a wake time of 1.
          ready = time.time >= r->wakeTime - 1e-9;
          break;
        case WaitKind::RealSeconds:
          ready = time.realtimeSinceStartup >= r->wakeTime - 1e-9;
          break;
        case WaitKind::Until:
          try {
            ready = !wait.condition || wait.condition();
          } catch (...) {
            ReportFailure("a routine's wait condition", r->owner);  // its owner is alive (checked above)
            r->done = true;
          }
          break;
        case WaitKind::Child:
          // A child stands after its parent in the list, so one that ends during this pass is
          // noticed in the next frame. A child that failed or was stopped releases the parent just
          // the same.
          ready = !IsRunning(RoutineHandle{wait.child});
          break;
        default:
          break;
      }
    }
    // The condition may have stopped this routine or destroyed its owner.
    if (ready && !r->done && r->ownerLife->alive) Resume(*routines[i]);
  }
}

// Only marks the routine, so a routine may stop itself; its body then runs on to its next
// suspension. A child it was waiting for is a routine of its own and keeps running.
void World::StopRoutine(RoutineHandle handle) {
  for (auto& r : routines)
    if (r->id == handle.id) r->done = true;
}

void World::StopAllRoutines(const Component& owner) {
  KillRoutinesOf(owner);
}

void World::KillRoutinesOf(const Component& owner) {
  for (auto& r : routines)
    if (r->owner == &owner) r->done = true;
}

bool World::IsRunning(RoutineHandle handle) const {
  if (!handle) return false;
  for (const auto& r : routines)
    if (r->id == handle.id) return !r->done && r->ownerLife->alive;
  return false;
}

size_t World::RoutineCount() const {
  size_t n = 0;
  for (const auto& r : routines)
    if (!r->done && r->ownerLife->alive) ++n;
  return n;
}

void World::CompactRoutines() {
  // Frames are freed here, never while one of them runs.
  bool any = false;
  for (auto& r : routines)
    if (r->done || !r->ownerLife->alive) {
      r->handle.destroy();
      r->handle = {};
      any = true;
    }
  // The nulled handle is what marks an entry for removal. A handle kept by game code then finds no
  // matching id, and IsRunning answers false.
  if (any) std::erase_if(routines, [](const std::unique_ptr<RoutineState>& r) { return !r->handle; });
}

// --- frame systems --------------------------------------------------------------

void World::AddFrameSystem(FrameSystem* system) {
  // Null and repeated registrations are ignored, so a system ticks once per frame however often it
  // is added.
  if (system && std::find(frameSystems.begin(), frameSystems.end(), system) == frameSystems.end())
    frameSystems.push_back(system);
}

void World::RemoveFrameSystem(FrameSystem* system) {
  // Nulled instead of erased, because a system may remove itself or another during the tick loop.
  // The dirty flag is shared with the component list and makes Step compact both.
  for (auto& s : frameSystems)
    if (s == system) s = nullptr;
  componentsDirty = true;
}

}  // namespace Engine
