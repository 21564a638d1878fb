#pragma once
// UIAnimator: the coordinator of one panel. It plays all of the panel's element
// animations together, waits for the slowest, locks the back key and the panel's
// controls while they run, and reports completion.
//
//   StartAnimation   lock; activate the root; play every element; wait until all
//                    are finished; 0.1 s later release the locks, OnStartComplete
//   HideAnimation    lock; play every element; when all are finished deactivate
//                    the root; 0.1 s later release the locks, OnHideComplete
//
// Elements toggle (UIElementAnimation::PlayAnimation), so whether a sequence shows
// or hides is decided by the elements' own states; the two operations differ only
// in what they do around them. A request while a sequence runs only applies the
// locks again, which the running sequence then releases.
//
// The trap: the waits are routines of this component, and a routine ends when its
// object goes inactive. Put the animator on an object that stays active, never on
// the root it deactivates (it says so in a warning when it starts).
//
// Cost: while a sequence runs, each frame walks the element list once or twice
// (one state read per element); nothing is allocated after the sequence starts.
// Main thread only.
#include "core/callbacks.h"
#include "platform/engine/component.h"
#include "platform/engine/world_local.h"
#include "ui_animation/ui_element_animation.h"

#include <cstdint>
#include <vector>

namespace Engine::UI {
class Button;
class CanvasGroup;
}  // namespace Engine::UI

namespace UIAnimation {

class UIAnimator : public Engine::Component {
 public:
  // When false, the effects that honour it jump to their end state instead of
  // tweening. The start-up flow sets it to true exactly on high-tier devices.
  // One switch for the whole run.
  static inline Engine::WorldLocal<bool> UseTweenAnimation{true};

  std::vector<Engine::Handle<UIElementAnimation>> lstElementsAnimations;  // played in list order
  Engine::Handle<Engine::SceneObject> rootElement;  // activated on show, deactivated after hide
  bool isAnimating = false;                         // a show or hide sequence is running
  bool preventBack = true;                          // lock the back key while a sequence runs
  bool preventInnerButtons = true;                  // the panel's controls inert while a sequence runs
  bool removeClickTransition = true;                // strip the press transition of the panel's buttons
  Qor::VoidEvent OnStartComplete;
  Qor::VoidEvent OnHideComplete;
  Engine::RoutineHandle waitTillFinish;                           // the hide's root deactivation
  Engine::RoutineHandle runOnComplete;                            // the completion of the current sequence
  std::vector<Engine::Handle<Engine::UI::Button>> arrAllButtons;  // found under the root at start
  Engine::Handle<Engine::UI::CanvasGroup> canvaseGroup;           // the root's, added when missing

  void StartAnimation();
  void HideAnimation();
  // Destroyed elements are skipped: they count as finished and not moving.
  bool IsAllElementsFinished() const;
  bool AnyAnimationActive() const;
  void EndAnimation();
  void ResetElements();
  // When the root is active: stop both waits, mark every element finished and
  // deactivate the root. The locks and the completion events are left alone.
  void ForceHideRootAfterRespawn();
  void SetIsAnimating(bool value) { isAnimating = value; }
  void SetBackManager(bool canPerformBack);
  void SetInnerButtons(bool canPress);
  // Instant preview: every element's pose, then the root; no state, lock or event changes.
  void ShowInEditor();
  void HideInEditor();

 protected:
  void OnStart() override;
  void RemapReferences(const ReferenceMap& map) override;

 private:
  void Play(bool isStart);
  Engine::Routine WatiTillFinishAllAnimations(uint32_t serial);
  Engine::Routine RunOnComplete(bool isStart, uint32_t serial);

  uint32_t sequences = 0;  // sequences started; a wait clears its handle only while its own is the latest
};

}  // namespace UIAnimation
