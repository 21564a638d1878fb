/*
 * Routes each back request to at most one callback. OnUpdate turns the key into PerformBack, which
 * tries the canBack switch, then the stack, then the fallback, and stops at the first that
 * applies. The handlers and the switch belong to the instance, while the two settings flags belong
 * to the World.
 */
#include "app/back_manager.h"

#include "platform/engine/event_stream.h"
#include "platform/engine/world.h"

#include <fmt/core.h>

#include <utility>

namespace Qor {

void BackManager::OnCreate() {
  Singleton<BackManager>::OnCreate();
}

void BackManager::OnUpdate() {
  if (GetWorld().input.GetKeyDown(Engine::KeyCode::Escape)) PerformBack();
}

void BackManager::OnDestroy() {
  // Each Init call added one binding, so the count decides how many are removed: after two calls
  // the loop runs twice.
  for (; sceneSubscriptions > 0; --sceneSubscriptions)
    GetWorld().sceneLoaded -= Engine::Delegate<const Engine::Scene&, Engine::LoadSceneMode>::Target::Bind(
        this, &BackManager::OnSceneLoaded);
  Singleton<BackManager>::OnDestroy();
}

bool BackManager::PerformBack() {
  BackManager& self = *Instance();
  if (!self.canBack) {
    Engine::EventStream::Emit(Engine::EventKind::Back, "back refused");
    VoidCallback refusal = self.canNotBackCall;  // a copy: the callback may replace it
    if (refusal) refusal();
    return false;
  }
  if (!self.backCalls.empty()) {
    // Moved out before the pop, so the handler can push entries or clear the stack without
    // touching the callback being run. With A and B registered, B is taken and "1 left" is
    // reported.
    VoidCallback top = std::move(self.backCalls.back());
    self.backCalls.pop_back();
    Engine::EventStream::Emit(Engine::EventKind::Back,
                              fmt::format("back: top handler ({} left)", self.backCalls.size()));
    if (top) top();
    return true;
  }
  if (*LastBackCallEnabled) {
    Engine::EventStream::Emit(Engine::EventKind::Back, "back: empty stack, fallback");
    // Copied for the same reason as the refusal: the fallback may call SetLastBackCall while it
    // runs.
    VoidCallback fallback = self.lastBackCall;
    if (fallback) fallback();
    return true;
  }
  Engine::EventStream::Emit(Engine::EventKind::Back, "back: empty stack, nothing to do");
  return false;
}

void BackManager::RegisterBack(VoidCallback backCall) {
  Instance()->backCalls.push_back(std::move(backCall));
}

void BackManager::RemoveBack() {
  auto& calls = Instance()->backCalls;
  // Popping an empty vector is undefined behavior, hence the test.
  if (!calls.empty()) calls.pop_back();
}

void BackManager::RemoveAll() {
  Instance()->backCalls.clear();
}

bool BackManager::CanBack() {
  return Instance()->canBack;
}

void BackManager::SetCanBack(bool value, VoidCallback backCall) {
  BackManager& self = *Instance();
  self.canBack = value;
  self.canNotBackCall = std::move(backCall);
}

void BackManager::SetLastBackCall(VoidCallback call) {
  Instance()->lastBackCall = std::move(call);
}

void BackManager::Init(VoidCallback lastBackCall, bool lastBackCallEnabled, bool removeAllOnSceneLoad) {
  BackManager& self = *Instance();
  self.lastBackCall = std::move(lastBackCall);
  LastBackCallEnabled.Set(lastBackCallEnabled);
  RemoveAllOnSceneLoad.Set(removeAllOnSceneLoad);
  Engine::World::Current().sceneLoaded +=
      Engine::Delegate<const Engine::Scene&, Engine::LoadSceneMode>::Target::Bind(
          &self, &BackManager::OnSceneLoaded);
  ++self.sceneSubscriptions;
}

void BackManager::OnSceneLoaded(const Engine::Scene&, Engine::LoadSceneMode mode) {
  // Entries are dropped without being run. A load in another mode keeps them, so screens that stay
  // open keep their handlers.
  if (mode == Engine::LoadSceneMode::Single && *RemoveAllOnSceneLoad) backCalls.clear();
}

}  // namespace Qor
