/*
 * Keeps one world's UI laid out and turns touches into selection changes and pointer events. Each
 * Tick refreshes the layout and then feeds the touches to the finger handling, which raycasts,
 * climbs from the hit object to a handler and runs it. Raycasts refresh the layout themselves, so
 * a hit is tested against current positions even after a handler has moved things. Handlers run
 * arbitrary code in the middle of these methods, so the selection and each finger's objects are
 * held in Handles, which read as null once the object is gone.
 */
#include "platform/ui/ui_context.h"

#include "platform/engine/failure.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/selectable.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace Engine::UI {

namespace {
const char* PointerEventName(PointerEventType type) {
  switch (type) {
    case PointerEventType::Down:
      return "a pointer down";
    case PointerEventType::Up:
      return "a pointer up";
    case PointerEventType::Click:
      return "a click";
    case PointerEventType::BeginDrag:
      return "a drag's beginning";
    case PointerEventType::Drag:
      return "a drag";
    case PointerEventType::EndDrag:
      return "a drag's end";
  }
  return "a pointer event";
}
}  // namespace

UiContext::UiContext(World& w) : world(w) {
  world.AddFrameSystem(this);
}

UiContext::~UiContext() {
  world.RemoveFrameSystem(this);
}

// --- selection ------------------------------------------------------------------

void UiContext::SetSelected(SceneObject* object) {
  SceneObject* old = selected.Get();
  if (old == object) return;
  // Stored before anyone is notified, so a control asking for the selection inside OnDeselect
  // already sees the new one.
  selected = object;
  // A notified control may move the selection again: notify from snapshots.
  if (old)
    for (Selectable* s : old->GetComponents<Selectable>())
      Guarded("OnDeselect", s, [s] { s->OnDeselect(); });
  // If an OnDeselect moved the selection on, that nested call has done its own notifying and the
  // object here is no longer selected, so it must not hear OnSelect.
  if (object && selected.Get() == object)
    for (Selectable* s : object->GetComponents<Selectable>())
      Guarded("OnSelect", s, [s] { s->OnSelect(); });
}

// --- layout ---------------------------------------------------------------------

void UiContext::RefreshLayout() {
  // Every canvas, active or not, so a panel reads right the moment it is shown.
  std::vector<SceneObject*> pending = world.RootObjects();
  std::reverse(pending.begin(), pending.end());
  while (!pending.empty()) {
    SceneObject* o = pending.back();
    pending.pop_back();
    if (Canvas* canvas = o->GetComponent<Canvas>()) {
      LayoutCanvas(*o, *canvas);
      // LayoutCanvas covers what it lays out below, so the walk stops; a canvas nested in
      // rectangles is placed there as an ordinary rectangle.
      continue;
    }
    for (size_t i = o->ChildCount(); i-- > 0;)
      pending.push_back(o->Child(i));
  }
  if (++refreshes % 64 == 0) PruneSync();
}

void UiContext::LayoutCanvas(SceneObject& canvasObject, const Canvas& canvas) {
  // The root rectangle covers the screen; its centre is the screen's centre.
  const float scale = canvas.ScaleFactor();
  const Vec2 screen(static_cast<float>(world.device.screenWidth),
                    static_cast<float>(world.device.screenHeight));
  UiRect& rect = canvasObject.Rect();
  // With a 1920x1080 screen and scale 2 the root is 960x540 units; the local scale of 2 brings it
  // back to full pixels, centred at (960, 540).
  rect.sizeDelta = screen / scale;
  rect.anchoredPosition = Vec2(0, 0);
  canvasObject.SetLocalScale(Vec3(scale, scale, 1.0f));
  canvasObject.SetRotation(Quat(1, 0, 0, 0));
  canvasObject.SetPosition(Vec3(screen * 0.5f, 0.0f));
  LayoutChildren(canvasObject);
}

void UiContext::LayoutChildren(SceneObject& parent) {
  for (size_t i = 0; i < parent.ChildCount(); ++i) {
    SceneObject* child = parent.Child(i);
    if (!child->HasRect()) continue;  // rectangles below a plain object are not laid out
    Sync(*child);
    LayoutChildren(*child);
  }
}

// Reconciles the two ways to place a rectangle, its anchored position and its transform, by
// comparing both with what the last refresh left. With reference (100, 50) and anchored (10, 0)
// the local position becomes (110, 50); if code then sets it to (130, 50), the next call makes
// anchored (30, 0). When both changed, or the object is new, the anchored position wins.
void UiContext::Sync(SceneObject& o) {
  UiRect& rect = o.Rect();
  const Vec2 reference = AnchorReference(o);
  Vec3 local = o.LocalPosition();
  auto [it, inserted] = sync.try_emplace(&o);
  SyncEntry& entry = it->second;
  // The key is a bare address that a new object may reuse; a differing lifeline exposes that, and
  // the old entry's positions are then ignored.
  const bool known = !inserted && entry.life.lock() == o.Lifeline();
  if (known && Vec2(local) != entry.local && rect.anchoredPosition == entry.anchored) {
    // Only the transform moved (a local or world position was set): follow it.
    rect.anchoredPosition = Vec2(local) - reference;
  } else {
    local.x = reference.x + rect.anchoredPosition.x;
    local.y = reference.y + rect.anchoredPosition.y;
    o.SetLocalPosition(local);
  }
  entry.life = o.Lifeline();
  entry.anchored = rect.anchoredPosition;
  entry.local = Vec2(local);
}

void UiContext::PruneSync() {
  std::erase_if(sync, [](const auto& kv) { return kv.second.life.expired(); });
}

// --- raycasts -------------------------------------------------------------------

std::vector<UiHit> UiContext::RaycastAll(Vec2 point) {
  RefreshLayout();
  // Receiving root canvases, bottom first.
  std::vector<Canvas*> canvases;
  // Nested canvases are left out because the walk from their root reaches their graphics, which
  // would otherwise be reported twice.
  for (Canvas* c : world.FindAllActive<Canvas>())
    if (c->Enabled() && c->IsRootCanvas())
      if (auto* receiver = c->GetComponent<RaycastReceiver>(); receiver && receiver->Enabled())
        canvases.push_back(c);
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });

  // Walk each canvas in draw order; a later hit is drawn over an earlier one.
  std::vector<UiHit> hits;
  std::vector<SceneObject*> pending;
  for (Canvas* canvas : canvases) {
    pending.assign(1, canvas->GetSceneObject());
    while (!pending.empty()) {
      SceneObject* o = pending.back();
      pending.pop_back();
      // An inactive object hides its whole subtree, since its children are never pushed.
      if (!o->ActiveInHierarchy()) continue;
      for (Graphic* g : o->GetComponents<Graphic>())
        if (g->Enabled() && g->RaycastTarget() && ContainsScreenPoint(*o, point) &&
            CanvasGroup::AllowsRaycast(*o)) {
          hits.push_back({g, o, canvas});
          break;
        }
      for (size_t i = o->ChildCount(); i-- > 0;)
        pending.push_back(o->Child(i));
    }
  }
  std::reverse(hits.begin(), hits.end());
  return hits;
}

// --- pointer events -------------------------------------------------------------

SceneObject* UiContext::FindHandler(SceneObject* start, PointerEventType type) {
  // Starts at the object itself and climbs, so a press on a button's label finds the handler on
  // the button. A null start yields null.
  for (SceneObject* o = start; o; o = o->Parent())
    for (const auto& c : o->Components())
      if (auto* h = dynamic_cast<PointerHandler*>(c.get());
          h && c->IsActiveAndEnabled() && h->HandlesPointer(type))
        return o;
  return nullptr;
}

SceneObject* UiContext::Execute(SceneObject* start, PointerEventType type, const PointerEventData& data) {
  SceneObject* target = FindHandler(start, type);
  if (!target) return nullptr;
  // A handler may add components or destroy things: collect first, check each.
  std::vector<Handle<Component>> handlers;
  for (const auto& c : target->Components())
    if (auto* h = dynamic_cast<PointerHandler*>(c.get());
        h && c->IsActiveAndEnabled() && h->HandlesPointer(type))
      handlers.emplace_back(c.get());
  // Each handler behind its own barrier: a click handler that throws leaves the
  // others on the object, and the rest of the tap, to run.
  for (const Handle<Component>& c : handlers)
    if (Component* live = c.Get(); live && live->IsActiveAndEnabled()) {
      try {
        dynamic_cast<PointerHandler*>(live)->OnPointer(type, data);
      } catch (...) {
        ReportFailure(PointerEventName(type), c.Get());  // the handler may have destroyed itself
      }
    }
  // Returned even when a handler threw or was gone by its turn: it tells who was addressed, not
  // that the handling succeeded.
  return target;
}

TapResult UiContext::Tap(Vec2 point) {
  TapResult result;
  const std::vector<UiHit> hits = RaycastAll(point);
  if (hits.empty()) {
    SetSelected(nullptr);
    return result;
  }
  // Held by handle because any of the three events below may destroy the object; the ones after it
  // are then skipped.
  Handle<SceneObject> hit(hits.front().object);
  result.hit = hit.Get();
  const PointerEventData data{point, hit.Get(), 0};

  // A tap elsewhere than the selected control clears the selection; an
  // interactable control selects itself when the down reaches it.
  SceneObject* control = nullptr;
  for (SceneObject* o = hit.Get(); o && !control; o = o->Parent())
    for (Selectable* s : o->GetComponents<Selectable>())
      if (s->IsActiveAndEnabled()) control = o;
  if (control != Selected()) SetSelected(nullptr);

  if (hit) Execute(hit.Get(), PointerEventType::Down, data);
  if (hit) Execute(hit.Get(), PointerEventType::Up, data);
  if (hit) result.clicked = Execute(hit.Get(), PointerEventType::Click, data);
  if (!hit) result.hit = nullptr;
  return result;
}

}  // namespace Engine::UI

// --- touches --------------------------------------------------------------------

namespace Engine::UI {

void UiContext::Tick(World&) {
  RefreshLayout();
  DeliverTouches();
}

void UiContext::DeliverTouches() {
  const Input& input = world.input;
  for (int i = 0; i < input.TouchCount(); ++i) {
    const Touch t = input.GetTouch(i);  // a copy: handlers may change the input
    switch (t.phase) {
      case Touch::Phase::Began:
        TouchBegan(t.fingerId, t.position);
        break;
      case Touch::Phase::Moved:
        TouchMoved(t.fingerId, t.position);
        break;
      case Touch::Phase::Stationary:
        break;
      case Touch::Phase::Ended:
      case Touch::Phase::Canceled:
        TouchEnded(t.fingerId, t.position);
        break;
    }
  }
}

void UiContext::TouchBegan(int id, Vec2 point) {
  // A finger id can come back without its end having been seen; the old press must not leak into
  // the new one.
  fingers.erase(id);
  const std::vector<UiHit> hits = RaycastAll(point);
  // Recorded even when nothing is hit: the entry's empty hit makes later moves and the end of this
  // touch do nothing.
  Finger& f = fingers[id];
  f.pressPosition = f.last = point;
  if (hits.empty()) {
    SetSelected(nullptr);
    return;
  }
  f.hit = hits.front().object;
  SceneObject* control = nullptr;
  for (SceneObject* o = f.hit.Get(); o && !control; o = o->Parent())
    for (Selectable* s : o->GetComponents<Selectable>())
      if (s->IsActiveAndEnabled()) control = o;
  if (control != Selected()) SetSelected(nullptr);
  if (SceneObject* hit = f.hit.Get())
    f.pressed = Execute(hit, PointerEventType::Down, {point, hit, id, point, {0, 0}});
}

void UiContext::TouchMoved(int id, Vec2 point) {
  auto it = fingers.find(id);
  if (it == fingers.end()) return;  // it came down before the UI watched
  Finger& f = it->second;
  const Vec2 delta = point - f.last;
  f.last = point;
  SceneObject* hit = f.hit.Get();
  if (!f.dragging) {
    if (!hit || glm::distance(point, f.pressPosition) < kDragThreshold) return;
    f.dragging = true;
    // BeginDrag carries the whole way since the press, and a Drag with only the last step follows
    // in the same call. Pressed at x 100, moved to 104 and then to 120 where the threshold is
    // passed: the deltas are 20 and 16.
    f.dragged =
        Execute(hit, PointerEventType::BeginDrag, {point, hit, id, f.pressPosition, point - f.pressPosition});
    // With no taker, dragging stays true, so the release still sends no click.
    if (!f.dragged) return;
  }
  if (SceneObject* dragged = f.dragged.Get())
    Execute(dragged, PointerEventType::Drag, {point, hit, id, f.pressPosition, delta});
}

void UiContext::TouchEnded(int id, Vec2 point) {
  auto it = fingers.find(id);
  if (it == fingers.end()) return;
  // Copied and erased first, so the handlers below run with the finger already forgotten.
  Finger f = it->second;
  fingers.erase(it);
  SceneObject* hit = f.hit.Get();
  if (!hit) return;
  const PointerEventData data{point, hit, id, f.pressPosition, point - f.last};
  Execute(hit, PointerEventType::Up, data);
  if (f.dragging) {
    if (SceneObject* dragged = f.dragged.Get()) Execute(dragged, PointerEventType::EndDrag, data);
    return;
  }
  // A click needs the finger to end over what it pressed.
  SceneObject* clickTarget = f.hit ? FindHandler(f.hit.Get(), PointerEventType::Click) : nullptr;
  if (!clickTarget) return;
  // Raycast again because the finger or the layout may have moved. Click handlers are compared,
  // not hit objects, so pressing a button's label and releasing on its icon still clicks.
  const std::vector<UiHit> hits = RaycastAll(point);
  if (!hits.empty() && FindHandler(hits.front().object, PointerEventType::Click) == clickTarget && f.hit)
    Execute(f.hit.Get(), PointerEventType::Click, data);
}

}  // namespace Engine::UI
