#pragma once
// The stack of back handlers behind the hardware back key (key code 27, the
// Escape key). UI that opens pushes what a back request should do while it is on
// top; the key, or an on-screen back button, runs the topmost entry. A global
// switch lets busy phases (a scene load, a panel animation, a dialog with its own
// buttons) refuse the key, optionally with a refusal callback.
//
// One instance, surviving scene loads; every operation is static and acts on it
// (making it when none exists). Main thread only.
//
// The trap: without Init() the stack is never emptied on its own, so every opener
// must pop what it pushed, through PerformBack() or RemoveBack().
#include "core/callbacks.h"
#include "core/singleton.h"
#include "platform/engine/world_local.h"
#include "platform/engine/scene.h"

#include <vector>

namespace Qor {

class BackManager : public Common::Singleton<BackManager> {
 public:
  // Whether lastBackCall runs when the stack is empty.
  static inline Engine::WorldLocal<bool> LastBackCallEnabled{true};
  // Whether a single-mode scene load empties the stack (only after Init).
  static inline Engine::WorldLocal<bool> RemoveAllOnSceneLoad{true};

  // One back request: refused (runs the refusal callback, false), the top entry
  // popped and run (true), the fallback (true, also when none is set), or false
  // when the stack is empty and the fallback disabled. The entry is popped before
  // it runs; one that wants to stay registered pushes itself again.
  static bool PerformBack();
  static void RegisterBack(VoidCallback backCall);  // an empty callback is a valid entry: it eats one press
  static void RemoveBack();                         // drops the top entry unrun; nothing on an empty stack
  static void RemoveAll();
  static bool CanBack();
  // Replaces the refusal callback too: passing none clears it.
  static void SetCanBack(bool canBack, VoidCallback backCall = nullptr);
  static void SetLastBackCall(VoidCallback call);
  // Every call adds one more scene-load subscription: call it once.
  static void Init(VoidCallback lastBackCall = nullptr, bool lastBackCallEnabled = true,
                   bool removeAllOnSceneLoad = true);

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void OnSceneLoaded(const Engine::Scene& scene, Engine::LoadSceneMode mode);

  std::vector<VoidCallback> backCalls;  // last in, first out
  VoidCallback lastBackCall;
  bool canBack = true;
  VoidCallback canNotBackCall;
  int sceneSubscriptions = 0;  // Init calls, undone when the instance goes
};

}  // namespace Qor
