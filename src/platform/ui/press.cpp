/*
 * Finds the control for an object path, computes one tap point and tests whether a tap there would
 * reach that control. Locate runs its checks in a fixed order and returns at the first that fails,
 * leaving the cause in the result; Press calls it and taps only on success. Later checks build on
 * earlier ones: the raycast needs a resolved control, a refreshed layout and a point on the
 * screen. Describe reads the same fields, so whatever a status's sentence mentions must be set
 * along with that status.
 */
#include "platform/ui/press.h"

#include "platform/engine/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_context.h"

#include <fmt/format.h>

namespace Engine::UI {

namespace {

// A click handler wins over a pointer-down handler even when the latter is nearer: a child
// answering only down, under a parent answering click, resolves to the parent.
SceneObject* ControlAbove(SceneObject* object) {
  if (SceneObject* c = UiContext::FindHandler(object, PointerEventType::Click)) return c;
  return UiContext::FindHandler(object, PointerEventType::Down);
}

// The nearest object with a press handler that is switched off, to tell a
// disabled button from no button at all.
SceneObject* DisabledControlAbove(SceneObject* object) {
  for (SceneObject* o = object; o; o = o->Parent())
    for (const auto& c : o->Components())
      if (auto* h = dynamic_cast<PointerHandler*>(c.get());
          h && (h->HandlesPointer(PointerEventType::Click) || h->HandlesPointer(PointerEventType::Down)))
        return o;
  return nullptr;
}

// Overwrites its result while climbing, so it ends on the outermost object whose own flag is off.
// That one has to be switched on first for anything below it to become active.
SceneObject* TopmostInactive(SceneObject* object) {
  SceneObject* top = nullptr;
  for (SceneObject* o = object; o; o = o->Parent())
    if (!o->ActiveSelf()) top = o;
  return top;
}

// Why a tap at the point reaches nothing of `object`.
void ExplainUnreachable(SceneObject& object, PressResult& r) {
  // Causes are tested from the canvas inward and the first match is reported. The final branch is
  // what remains when canvas, receiver and groups all let a tap in.
  Canvas* canvas = Canvas::RootCanvasOf(object);
  if (!canvas) {
    r.reason = "it is not under a canvas";
  } else if (!canvas->Enabled()) {
    r.culprit = canvas->GetSceneObject()->Path();
    r.reason = "its canvas is disabled";
  } else if (auto* receiver = canvas->GetComponent<RaycastReceiver>(); !receiver || !receiver->Enabled()) {
    r.culprit = canvas->GetSceneObject()->Path();
    r.reason = "its canvas has no raycast receiver";
  } else if (CanvasGroup* group = CanvasGroup::PassingRaycasts(object)) {
    r.culprit = group->GetSceneObject()->Path();
    r.reason = "a canvas group lets taps through";
  } else {
    r.reason = "no raycast target of it covers the point";
  }
}

}  // namespace

const char* PressStatusName(PressStatus status) {
  switch (status) {
    case PressStatus::Pressed:
      return "pressed";
    case PressStatus::NotFound:
      return "not found";
    case PressStatus::Inactive:
      return "inactive";
    case PressStatus::NoControl:
      return "no control";
    case PressStatus::NotInteractable:
      return "not interactable";
    case PressStatus::Blocked:
      return "blocked";
    case PressStatus::Unreachable:
      return "unreachable";
  }
  return "?";
}

std::string PressResult::Describe() const {
  // The point is rounded to whole pixels for display only; the stored one keeps its fraction.
  const std::string at = fmt::format("({:.0f}, {:.0f})", point.x, point.y);
  const std::string by = culprit.empty() ? std::string() : " ('" + culprit + "')";
  switch (status) {
    case PressStatus::Pressed:
      return "pressed '" + control + "'";
    case PressStatus::NotFound:
      return "no object at '" + path + "'";
    case PressStatus::Inactive:
      return "'" + path + "' is inactive" +
             (culprit.empty() || culprit == path ? "" : " ('" + culprit + "' is off)");
    case PressStatus::NoControl:
      return "nothing at '" + path + "' answers a press";
    case PressStatus::NotInteractable:
      return "'" + control + "' is not interactable: " + reason + by;
    case PressStatus::Blocked:
      return "'" + control + "' is covered by '" + culprit + "' at " + at;
    case PressStatus::Unreachable:
      return "'" + path + "' cannot be tapped at " + at + ": " + reason + by;
  }
  return "?";
}

PressResult Locate(World& world, std::string_view path) {
  PressResult r;
  r.path = std::string(path);

  // find the object and its control
  SceneObject* object = world.FindObject(path);
  // The status is still its default, NotFound, so the result can go back as it is.
  if (!object) return r;
  if (!object->ActiveInHierarchy()) {
    r.status = PressStatus::Inactive;
    if (SceneObject* top = TopmostInactive(object)) r.culprit = top->Path();
    return r;
  }
  SceneObject* control = ControlAbove(object);
  if (!control) {
    // This second search ignores whether components are enabled, so a handler found only now must
    // be one that is switched off.
    if (SceneObject* off = DisabledControlAbove(object)) {
      r.status = PressStatus::NotInteractable;
      r.control = off->Path();
      r.reason = "its control component is disabled";
      return r;
    }
    r.status = PressStatus::NoControl;
    return r;
  }
  r.control = control->Path();

  // interactability
  for (Selectable* s : control->GetComponents<Selectable>()) {
    // A selectable that is off takes no part in the press, so its interactable state must not veto
    // the control.
    if (!s->IsActiveAndEnabled() || s->IsInteractable()) continue;
    r.status = PressStatus::NotInteractable;
    if (!s->Interactable()) {
      r.reason = "its interactable flag is off";
    } else if (CanvasGroup* g = CanvasGroup::BlockingInteraction(*control)) {
      r.reason = "a canvas group is not interactable";
      r.culprit = g->GetSceneObject()->Path();
    }
    return r;
  }

  // the tap point and what a tap there reaches
  UiContext& ui = UiContext::Of(world);
  // The centre and the raycast both depend on current transforms, so rectangles changed since the
  // last refresh have to be placed first.
  ui.RefreshLayout();
  SceneObject* placed = object->HasRect() ? object : control;
  if (!placed->HasRect()) {
    r.status = PressStatus::Unreachable;
    r.reason = "it has no rectangle";
    return r;
  }
  // World x and y serve directly as screen pixels and z is dropped.
  r.point = Vec2(WorldCenter(*placed));
  const float w = static_cast<float>(world.device.screenWidth);
  const float h = static_cast<float>(world.device.screenHeight);
  // The lower edges are inside and the upper ones outside: at width 1920, x = 1919.5 passes and
  // 1920 fails. Negating the whole test also rejects NaN coordinates.
  if (!(r.point.x >= 0 && r.point.y >= 0 && r.point.x < w && r.point.y < h)) {
    r.status = PressStatus::Unreachable;
    r.reason = "the point is off the screen";
    return r;
  }
  const std::vector<UiHit> hits = ui.RaycastAll(r.point);
  bool reachable = false;
  // Looks through the full stack of hits, not just the top, to tell Blocked from Unreachable. With
  // a panel over the button the button is still in the list, so it is blocked; if only the panel
  // is hit, it is unreachable.
  for (const UiHit& hit : hits)
    reachable = reachable || ControlAbove(hit.object) == control;
  if (!reachable) {
    r.status = PressStatus::Unreachable;
    ExplainUnreachable(*placed, r);
    if (!hits.empty()) r.reason += "; a tap there reaches '" + hits.front().object->Path() + "'";
    return r;
  }
  // The topmost hit takes the tap. Comparing controls instead of objects lets a label on the
  // button count as the button itself. The list can't be empty here, since reachable needed a hit.
  if (ControlAbove(hits.front().object) != control) {
    r.status = PressStatus::Blocked;
    r.culprit = hits.front().object->Path();
    return r;
  }

  r.status = PressStatus::Pressed;
  return r;
}

PressResult Press(World& world, std::string_view path) {
  PressResult r = Locate(world, path);
  // The result describes the state before the tap, so it stays Pressed even if the click hides the
  // control.
  if (r) UiContext::Of(world).Tap(r.point);
  return r;
}

}  // namespace Engine::UI
