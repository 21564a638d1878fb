#pragma once
// Starts the analytics service's dependency check once, when created (it sits in
// the first scene), and raises the two flags AnalyticsMan's gate reads.
//
// The check answers on a task thread; the continuation there writes only the
// flags and its log line, and turns collection on. The frame that delivers the
// answer waits for it, and the line joins the log in that frame.
//
// The flags are the run's own: they read as set only in the World whose check set
// them, so a later session in the same process (the demo plays two) starts with
// both clear, as a freshly started game does.
#include "platform/engine/component.h"

#include <atomic>
#include <cstdint>

class FirebaseInit : public Engine::Component {
 public:
  // True once this run's check answered Available; never cleared afterwards.
  static bool IsAvailable() { return isAvailable.Get(); }
  // True while this run's check is under way.
  static bool IsChecking() { return isChecking.Get(); }

 protected:
  void OnCreate() override;

 private:
  // A boolean owned by one run (World serial); written from any thread, read on the main thread.
  class RunFlag {
   public:
    bool Get() const;
    void Set(uint64_t run, bool value);

   private:
    std::atomic<uint64_t> run{0};  // the run for which the flag is set; 0 = clear
  };
  static RunFlag isAvailable;
  static RunFlag isChecking;
};
