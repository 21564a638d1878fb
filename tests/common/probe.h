#pragma once
// A component that appends each lifecycle call to a shared journal, so tests can
// assert on the exact order the engine calls hooks in.
#include "platform/engine/component.h"

#include <string>
#include <vector>

namespace Testing {

class Probe : public Engine::Component {
 public:
  explicit Probe(std::vector<std::string>* journal = nullptr, std::string tag = {})
      : journal(journal), tag(std::move(tag)) {}

  int updates = 0;
  int lateUpdates = 0;

 protected:
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnUpdate() override { ++updates; }
  void OnLateUpdate() override { ++lateUpdates; }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "pause" : "resume"); }
  void OnApplicationQuit() override { Note("quit"); }

 private:
  void Note(const char* what) {
    if (journal) journal->push_back(tag.empty() ? std::string(what) : tag + ":" + what);
  }
  std::vector<std::string>* journal;
  std::string tag;
};

}  // namespace Testing
