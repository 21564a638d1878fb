/*
 * Answers interaction, raycast and alpha questions about an object by one shared walk up its
 * parents, with a visitor deciding when to stop. Changes that can affect interaction are pushed to
 * the controls below through NotifyControls.
 */
#include "platform/ui/canvas_group.h"

#include "platform/ui/selectable.h"

namespace Engine::UI {

namespace {

// Visits the groups that count for `object`, nearest first, until `visit` returns
// true or a group ignoring its parents has been visited; returns that group.
template <class F>
CanvasGroup* WalkGroups(const SceneObject& object, F visit) {
  // Returns only a group for which the visitor said true. A walk ended by an ignoring group, or by
  // running out of parents, gives null.
  for (const SceneObject* o = &object; o; o = o->Parent()) {
    bool stop = false;
    for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
      if (!g->Enabled()) continue;
      if (visit(*g)) return g;
      // Only noted here, so that the other groups on the same object still count before the walk
      // ends.
      stop = stop || g->IgnoreParentGroups();
    }
    if (stop) break;
  }
  return nullptr;
}

}  // namespace

void CanvasGroup::SetAlpha(float value) {
  alpha = value >= 0.0f ? (value <= 1.0f ? value : 1.0f) : 0.0f;
}

void CanvasGroup::SetInteractable(bool value) {
  if (interactable == value) return;
  interactable = value;
  NotifyControls();
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
  if (ignoreParentGroups == value) return;
  ignoreParentGroups = value;
  NotifyControls();
}

CanvasGroup* CanvasGroup::BlockingInteraction(const SceneObject& object) {
  return WalkGroups(object, [](const CanvasGroup& g) { return !g.Interactable(); });
}

CanvasGroup* CanvasGroup::PassingRaycasts(const SceneObject& object) {
  return WalkGroups(object, [](const CanvasGroup& g) { return !g.BlocksRaycasts(); });
}

float CanvasGroup::EffectiveAlpha(const SceneObject& object) {
  float product = 1.0f;
  // The visitor never stops the walk, so two nested groups at 0.5 give 0.25.
  WalkGroups(object, [&](const CanvasGroup& g) {
    product *= g.Alpha();
    return false;
  });
  return product;
}

void CanvasGroup::NotifyControls() {
  if (!GetSceneObject()) return;
  for (Selectable* s : GetSceneObject()->GetComponentsInChildren<Selectable>(true))
    s->RefreshState();
}

}  // namespace Engine::UI
