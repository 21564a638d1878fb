#pragma once
// World: the headless engine. It owns the scenes and their objects, the frame
// loop, routines, frame timing, the device model, input, the device clock and the
// key-value store. One World is current per process (World::Current()); tests
// make a fresh one per case.
//
// One frame, Step():
//   1. time advances; input for the frame is latched
//   2. OnStart of components not yet started
//   3. OnUpdate of every enabled component on an active object
//   4. routines waiting for the next frame, seconds or a condition resume
//   5. frame systems tick (tweens), in the order registered; then the join point:
//      simulated SDKs' deliveries due by now run on their threads and finish, and
//      what other threads handed to the main thread (log lines, events) arrives
//   6. OnLateUpdate
//   7. background scene loads advance; a load allowed to activate switches scenes
//   8. routines waiting for the end of the frame resume
//   9. objects and components destroyed during the frame are destroyed
// Lists are walked by index, so a hook may add or destroy objects: what it adds
// runs from the next frame, what it destroys is gone at step 9.
#include "platform/engine/component.h"
#include "platform/engine/delegate.h"
#include "platform/engine/frame_context.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/store/key_value_store.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Engine {

// Ticked once per frame at step 5 (the tween scheduler is one).
class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  virtual void Tick(World& world) = 0;
};

// Per-world state of a platform facility (the tween scheduler, the UI event
// system, physics triggers): made on first use by World::Extension<T>(), which
// constructs T(World&), and destroyed with the World after all its objects.
class WorldExtension {
 public:
  virtual ~WorldExtension() = default;
};

class World {
 public:
  World();  // becomes Current() when none is
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The World whose run the game's statics (WorldLocal values) belong to. A World
  // is current while it steps, quits, pauses, loads a scene and is destroyed, and
  // becomes current when made while none is; otherwise SetCurrent chooses.
  static World& Current() { return *current; }
  static bool HasCurrent() { return current != nullptr; }
  static void SetCurrent(World* world) { current = world; }
  // Unique per World made in this process (a later World may reuse an address).
  uint64_t Serial() const { return serial; }

  // --- frame loop
  void Step(int frames = 1);
  void StepSeconds(double seconds);  // whole frames of FrameTime() covering `seconds`
  float FrameTime() const { return frameTime; }
  void SetFrameTime(float seconds) { frameTime = seconds; }  // real seconds per frame; default 1/30
  bool InFrame() const { return inFrame; }

  // --- application events
  void SetApplicationPaused(bool paused);
  void Quit();  // OnApplicationQuit to every component; then QuitRequested() is true
  bool QuitRequested() const { return quitRequested; }
  bool IsQuitting() const { return quitting; }
  // Whether the application is playing: the game runs (a session sets it), as
  // against the engine serving a tool or tests that build content. Off by default.
  bool IsApplicationPlaying() const { return applicationPlaying; }
  void SetApplicationPlaying(bool value) { applicationPlaying = value; }

  // --- objects
  // A new root object in the active scene (or under `parent`).
  SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
  // A deep copy of `original` with its children and components (fields copied);
  // the clone keeps the original's active flags.
  SceneObject* Clone(const SceneObject& original, SceneObject* parent = nullptr,
                     bool worldPositionStays = false);
  void Destroy(SceneObject* object);   // at the end of the frame
  void Destroy(Component* component);  // at the end of the frame
  void DestroyImmediate(SceneObject* object);
  void DestroyImmediate(Component* component);
  void KeepOnLoad(SceneObject* object);                        // its root moves to the survivors' scene
  static constexpr const char* kSurvivorsScene = "Survivors";  // the scene single-mode loads leave

  // The first active component of type T in the loaded scenes, in creation order.
  template <class T>
  T* FindFirstActive() const {
    for (const Component* c : components)
      if (c && !c->destroyScheduled && c->object->ActiveInHierarchy())
        if (auto* t = dynamic_cast<T*>(const_cast<Component*>(c))) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindAllActive() const {
    std::vector<T*> out;
    for (const Component* c : components)
      if (c && !c->destroyScheduled && c->object->ActiveInHierarchy())
        if (auto* t = dynamic_cast<T*>(const_cast<Component*>(c))) out.push_back(t);
    return out;
  }
  // An object by its path from a root of the loaded scenes ("Canvas/Panel/Button").
  SceneObject* FindObject(std::string_view path) const;
  std::vector<SceneObject*> RootObjects() const;  // every loaded scene, survivors first
  size_t ObjectCount() const { return objects.size(); }

  // While a batch is open, OnCreate / OnEnable of new components wait until the
  // outermost batch closes; then they run in hierarchy order. Build a hierarchy
  // inside one so its components see each other (and their fields) when created.
  // Closing never throws: the hooks it runs are behind the failure barrier.
  class LifecycleBatch {
   public:
    explicit LifecycleBatch(World& w);
    ~LifecycleBatch() noexcept;
    LifecycleBatch(const LifecycleBatch&) = delete;
    LifecycleBatch& operator=(const LifecycleBatch&) = delete;

   private:
    World& world;
  };

  // --- scenes
  void RegisterScene(std::string name, SceneBuilder builder);  // build index = order of registration
  int SceneCountInBuild() const { return static_cast<int>(sceneBuilders.size()); }
  // Loads at once (outside a frame) or at this frame's load point (inside one).
  void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string_view name,
                                            LoadSceneMode mode = LoadSceneMode::Single);
  const Scene* ActiveScene() const { return activeScene; }
  std::vector<const Scene*> LoadedScenes() const;
  int SceneLoadFrames() const { return sceneLoadFrames; }
  void SetSceneLoadFrames(int frames) { sceneLoadFrames = frames < 1 ? 1 : frames; }
  Delegate<const Scene&, LoadSceneMode> sceneLoaded;

  // --- routines (usually through Component::StartRoutine)
  RoutineHandle StartRoutine(Component& owner, Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines(const Component& owner);
  bool IsRunning(RoutineHandle handle) const;
  size_t RoutineCount() const;

  // --- frame systems
  void AddFrameSystem(FrameSystem* system);
  void RemoveFrameSystem(FrameSystem* system);
  // The join point of step 5, ticked after every frame system (the SDK threads).
  void SetJoinPoint(FrameSystem* system) { joinPoint = system; }

  // --- extensions
  template <class T>
  T& Extension() {
    static_assert(std::is_base_of_v<WorldExtension, T>);
    const void* key = &ExtensionKey<T>::id;
    for (auto& [k, e] : extensions)
      if (k == key) return static_cast<T&>(*e);
    auto owned = std::make_unique<T>(*this);
    T& ref = *owned;
    extensions.emplace_back(key, std::move(owned));
    return ref;
  }
  template <class T>
  T* FindExtension() const {
    const void* key = &ExtensionKey<T>::id;
    for (auto& [k, e] : extensions)
      if (k == key) return static_cast<T*>(e.get());
    return nullptr;
  }

  // --- per-run values (see WorldLocal): the value behind `key`, made by `make`
  // on first use and destroyed with this World after its objects and extensions.
  struct LocalValueBase {
    virtual ~LocalValueBase() = default;
    virtual void* Get() = 0;
  };
  template <class T>
  struct LocalValue final : LocalValueBase {
    // `make` returns the first value as a prvalue, so T need not be movable.
    template <class Make>
    explicit LocalValue(Make&& make) : value(make()) {}
    void* Get() override { return &value; }
    T value;
  };
  using LocalValueFactory = std::unique_ptr<LocalValueBase> (*)(const void* key);
  void* FindOrMakeLocal(const void* key, LocalValueFactory make);

  // --- context
  Time time;
  Device device;
  Input input;
  Clock clock;
  KeyValueStore& Store() { return *store; }
  void SetStore(std::unique_ptr<KeyValueStore> s) { store = std::move(s); }

 private:
  friend class SceneObject;
  friend class Component;
  struct RoutineState;
  struct PendingLoad;

  // Makes a World current for a call into game code, then puts the previous back.
  class CurrentScope {
   public:
    explicit CurrentScope(World* world) : previous(current) { current = world; }
    ~CurrentScope() { current = previous; }
    CurrentScope(const CurrentScope&) = delete;
    CurrentScope& operator=(const CurrentScope&) = delete;

   private:
    World* previous;
  };
  static inline World* current = nullptr;

  void RegisterComponent(Component* c);
  void AwakenPending();
  void RemoveFromComponentList(Component* c);
  void CreateComponent(Component* c);
  void EnableComponent(Component* c);
  void DisableComponent(Component* c);
  void PropagateActivation(SceneObject* o, bool wasActive);
  void DestroyObjectNow(SceneObject* o);
  void DestroyComponentNow(Component* c);
  void ReleaseObject(SceneObject* o);
  void FlushDestroyQueue();
  void StartPending();
  void RunRoutines(bool endOfFrame);
  bool Resume(RoutineState& r);
  void KillRoutinesOf(const Component& owner);
  void CompactRoutines();
  void ActivateScene(const std::string& name, LoadSceneMode mode);
  void AdvanceLoads();
  Scene& SceneFor(SceneObject* parent);
  int SceneIndex(std::string_view name) const;

  uint64_t serial;
  float frameTime = 1.0f / 30.0f;
  bool inFrame = false;
  bool quitRequested = false;
  bool quitting = false;
  bool applicationPlaying = false;
  int batchDepth = 0;
  int propagationDepth = 0;  // > 0 while activation or destruction walks a hierarchy

  std::vector<std::unique_ptr<SceneObject>> objects;
  std::vector<Component*> components;  // every attached component in creation order; null = removed
  std::vector<Component*> startQueue;  // created, not yet started
  std::vector<SceneObject*> destroyQueue;
  std::vector<std::pair<Component*, std::shared_ptr<detail::Lifeline>>> destroyComponentQueue;
  std::vector<std::pair<Component*, std::shared_ptr<detail::Lifeline>>> batchPending;  // awaken at batch end
  bool componentsDirty = false;

  struct SceneEntry {
    std::string name;
    SceneBuilder builder;
  };
  std::vector<SceneEntry> sceneBuilders;
  std::deque<std::unique_ptr<Scene>> scenes;  // loaded ones; [0] is the survivors' scene
  Scene* activeScene = nullptr;
  std::vector<std::shared_ptr<AsyncLoad>> asyncLoads;
  std::vector<std::pair<std::string, LoadSceneMode>> queuedLoads;
  int sceneLoadFrames = 10;

  std::vector<std::unique_ptr<RoutineState>> routines;
  uint64_t nextRoutineId = 1;
  uint64_t runningRoutine = 0;

  std::vector<SceneObject*> activationScratch;  // children being walked by PropagateActivation, level by level
  std::vector<FrameSystem*> frameSystems;
  FrameSystem* joinPoint = nullptr;
  std::unique_ptr<KeyValueStore> store;
  template <class T>
  struct ExtensionKey {
    static constexpr char id = 0;
  };
  std::vector<std::pair<const void*, std::unique_ptr<WorldExtension>>> extensions;
  std::unordered_map<const void*, std::unique_ptr<LocalValueBase>> locals;
};

// The current World's play state; false without a World (a tool that runs none).
inline bool IsApplicationPlaying() {
  return World::HasCurrent() && World::Current().IsApplicationPlaying();
}

}  // namespace Engine
