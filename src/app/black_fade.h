#pragma once
// The full-screen black fade in front of everything (sorting order 9999). Placed
// in the first scene, or built on first use; either way one instance, surviving
// scene loads. Main thread only.
//
// States: clear (not black, image disabled) and black (image enabled, opaque),
// with a tweening state between them. A fade asked for while the fade is already
// where it would go, or while it is moving, does not start: its completion runs
// at once. So a caller that waits for the completion never waits on a fade that
// was refused, but must not read "completed" as "the screen is black" while
// another fade is still running.
//
// FadeOutOnSceneLoad: the next scene load fades a black screen out (0.5 s).
#include "core/callbacks.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene.h"
#include "platform/engine/world_local.h"
#include "platform/tween/ease.h"

namespace Engine::UI {
class Image;
}

namespace Qor::Common {

class BlackFade : public Engine::Component {
 public:
  using Ease = Engine::Tweens::Ease;

  static inline Engine::WorldLocal<bool> FadeOutOnSceneLoad{false};
  Engine::Handle<Engine::UI::Image> image;  // set in the scene; otherwise the first image among the children

  // The instance: the one created first, else an active one in the loaded scenes,
  // else a new one built as "[Black-Fade]" with its "Black-Image".
  static BlackFade* Instance();

  static void ShowImmediate();
  static void HideImmediate();
  // Starts at the end of the current frame.
  static void FadeIn(VoidCallback onComplete = nullptr, float duration = 0.5f, Ease ease = Ease::InOutSine);
  static void FadeOut(VoidCallback onComplete = nullptr, float duration = 0.5f, Ease ease = Ease::InOutSine);
  // Fades in; once black runs `action`, waits waitTillFadeOut seconds, fades out.
  static void QuickFadeInAndOut(VoidCallback action, float waitTillFadeOut = 0.1f,
                                float fadeInDuration = 0.3f, float fadeOutDuration = 0.3f);

  bool IsBlackOn() const { return isBlackOn; }
  bool IsTweening() const { return isTweening; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  static BlackFade* Build();
  void OnSceneLoaded(const Engine::Scene& scene, Engine::LoadSceneMode mode);
  void Show();
  void Hide();
  void RequestFade(bool toBlack, VoidCallback onComplete, float duration, Ease ease);
  Engine::Routine FadeAtEndOfFrame(bool toBlack, VoidCallback onComplete, float duration, Ease ease);
  Engine::Routine WaitThenFadeOut(float seconds, float fadeOutDuration);

  static inline Engine::WorldLocal<Engine::Handle<BlackFade>> _instance;
  bool isTweening = false;  // a fade runs; other fade requests complete at once
  bool isBlackOn = false;
  bool subscribed = false;  // to the scene-loaded notification
};

}  // namespace Qor::Common
