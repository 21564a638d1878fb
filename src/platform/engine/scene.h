#pragma once
// Scenes: builders registered by name (their order gives the build index), loaded
// in single mode (every object of the old scenes is destroyed, survivors kept) or
// additively, at once or in the background with activation held back.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class SceneObject;
class World;

enum class LoadSceneMode { Single, Additive };

class Scene {
 public:
  const std::string& Name() const { return name; }
  int BuildIndex() const { return buildIndex; }
  bool IsLoaded() const { return loaded; }
  const std::vector<SceneObject*>& RootObjects() const { return roots; }

 private:
  friend class World;
  friend class SceneObject;
  std::string name;
  int buildIndex = -1;
  bool loaded = false;
  std::vector<SceneObject*> roots;  // in creation order; survivors live in the World's own scene
};

// Builds a scene's objects. Runs inside a lifecycle batch: components are created
// and enabled after the builder returns, in hierarchy order, so the builder may set
// the fields "set in the scene" first.
using SceneBuilder = std::function<void(World& world, Scene& scene)>;

// A background load. Progress climbs to 0.9 over the World's load frames and
// stays there while activation is held back; once allowed, the scene activates at
// the next frame's load point and progress becomes 1.
class AsyncLoad {
 public:
  float Progress() const { return progress; }
  bool IsDone() const { return done; }
  bool AllowSceneActivation() const { return allowActivation; }
  void SetAllowSceneActivation(bool allow) { allowActivation = allow; }

 private:
  friend class World;
  std::string sceneName;
  LoadSceneMode mode = LoadSceneMode::Single;
  int framesLoaded = 0;
  float progress = 0;
  bool allowActivation = true;
  bool done = false;
};

}  // namespace Engine
