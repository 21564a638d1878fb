#pragma once
// Starts the analytics service's dependency check once, when created (it sits in
// the first scene), and raises the two flags AnalyticsMan's gate reads.
//
// The check answers on a task thread; the continuation there writes only the
// flags and its log line, and turns collection on. The frame that delivers the
// answer waits for it, and the line joins the log in that frame.
//
// The flags are the run's own (one pair per World), so a later session in the
// same process (the demo plays two) starts with both clear, as a freshly started
// game does. The task thread writes them through references taken on the main
// thread; they live until the World goes, after the service that runs the
// continuation.
#include "platform/engine/component.h"
#include "platform/engine/world_local.h"

#include <atomic>

class FirebaseInit : public Engine::Component {
 public:
  // True once this run's check answered Available; never cleared afterwards.
  static bool IsAvailable() { return isAvailable->load(); }
  // True while this run's check is under way.
  static bool IsChecking() { return isChecking->load(); }

 protected:
  void OnCreate() override;

 private:
  static inline Engine::WorldLocal<std::atomic<bool>> isAvailable{false};
  static inline Engine::WorldLocal<std::atomic<bool>> isChecking{false};
};
