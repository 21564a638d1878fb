#pragma once
// CanvasGroup: alpha, interactability and raycast blocking for a whole subtree.
//
// Walking up from an element, every enabled group counts until one that ignores
// its parent groups (that one still counts): the element is interactable only
// when none of them is non-interactable, catches raycasts only when all of them
// block raycasts, and is drawn with the product of their alphas. A disabled
// group has no effect.
#include "platform/engine/component.h"

namespace Engine::UI {

class CanvasGroup : public Component {
 public:
  float Alpha() const { return alpha; }
  void SetAlpha(float value);  // clamped to 0..1; NaN reads as 0
  bool Interactable() const { return interactable; }
  void SetInteractable(bool value);
  bool BlocksRaycasts() const { return blocksRaycasts; }
  void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }
  bool IgnoreParentGroups() const { return ignoreParentGroups; }
  void SetIgnoreParentGroups(bool value);

  // The group that makes `object` non-interactable, or null when none does.
  static CanvasGroup* BlockingInteraction(const SceneObject& object);
  static bool AllowsInteraction(const SceneObject& object) { return !BlockingInteraction(object); }
  // The group that lets raycasts through at `object`, or null when none does.
  static CanvasGroup* PassingRaycasts(const SceneObject& object);
  static bool AllowsRaycast(const SceneObject& object) { return !PassingRaycasts(object); }
  static float EffectiveAlpha(const SceneObject& object);

 protected:
  void OnEnable() override { NotifyControls(); }
  void OnDisable() override { NotifyControls(); }

 private:
  void NotifyControls();  // the controls below show their disabled look at once

  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

}  // namespace Engine::UI
