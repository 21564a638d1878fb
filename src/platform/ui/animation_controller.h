#pragma once
// AnimationController: drives a UI element's animation states through named
// trigger parameters. Headless: there is no state machine, so a trigger stays set
// until the controller's late update of the frame it was set in (or until reset),
// and every trigger fired is kept in a history for tests and the timeline.
//
// Parameters are also reached by id: ParameterId(name) hashes a name once (FNV-1a,
// 32 bit) and remembers it, so that triggers fired by id are named in the history.
#include "platform/engine/component.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::UI {

class AnimationController : public Component {
 public:
  static int ParameterId(std::string_view name);

  void SetTrigger(std::string_view name);
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name) { ResetTrigger(ParameterId(name)); }
  void ResetTrigger(int id);
  bool IsTriggerSet(std::string_view name) const { return IsTriggerSet(ParameterId(name)); }
  bool IsTriggerSet(int id) const;

  // Every trigger fired, oldest first, by name ("#<id>" for an id never named).
  const std::vector<std::string>& History() const { return history; }
  int TriggerCount(std::string_view name) const;

 protected:
  void OnLateUpdate() override { set.clear(); }
  void OnDisable() override { set.clear(); }
  void RemapReferences(const ReferenceMap&) override {  // a clone starts with nothing fired
    set.clear();
    history.clear();
  }

 private:
  std::vector<int> set;  // triggers set and not yet consumed
  std::vector<std::string> history;
};

}  // namespace Engine::UI
