/*
 * Keeps two records of fired triggers: the ids still set, each at most once, and a history of
 * names that also counts repeats. Names are hashed to ids through one locked registry shared by
 * all controllers, so a name hashed anywhere labels that id in any later history entry.
 */
#include "platform/ui/animation_controller.h"

#include <fmt/core.h>
#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace Engine::UI {

namespace {

struct NameRegistry {
  // Per process, not per run: an id is a hash of its name, the same in every run,
  // and may be computed in static initialisers.
  std::mutex lock;
  std::unordered_map<int, std::string> names;
};

NameRegistry& Registry() {
  static NameRegistry registry;
  return registry;
}

std::string NameOf(int id) {
  NameRegistry& r = Registry();
  std::lock_guard guard(r.lock);
  auto it = r.names.find(id);
  return it != r.names.end() ? it->second : fmt::format("#{}", id);
}

}  // namespace

int AnimationController::ParameterId(std::string_view name) {
  uint32_t h = 2166136261u;
  // Unsigned, so that a byte above 127 is not sign-extended into the upper bits of the hash.
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  const int id = static_cast<int>(h);
  NameRegistry& r = Registry();
  std::lock_guard guard(r.lock);
  // Keeps the first name if two names share a hash.
  r.names.try_emplace(id, name);
  return id;
}

void AnimationController::SetTrigger(std::string_view name) {
  SetTrigger(ParameterId(name));
}

void AnimationController::SetTrigger(int id) {
  if (std::find(set.begin(), set.end(), id) == set.end()) set.push_back(id);
  history.push_back(NameOf(id));
}

void AnimationController::ResetTrigger(int id) {
  std::erase(set, id);
}

bool AnimationController::IsTriggerSet(int id) const {
  return std::find(set.begin(), set.end(), id) != set.end();
}

int AnimationController::TriggerCount(std::string_view name) const {
  return static_cast<int>(std::count(history.begin(), history.end(), name));
}

}  // namespace Engine::UI
