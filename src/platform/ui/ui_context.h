#pragma once
// UiContext: the UI state of one World: the current selection, the layout refresh
// of the canvases, pointer raycasts and the delivery of pointer events. Made on
// first use (UiContext::Of); it refreshes the layout once per frame as a frame
// system.
//
// Raycast order: canvases from the top (highest sorting order, then the later
// created), and within a canvas the element drawn last (later in depth-first
// hierarchy order) first. Only enabled graphics marked as raycast targets on
// active objects of an enabled canvas with an enabled RaycastReceiver count, and
// only where no canvas group above lets raycasts through.
#include "platform/engine/object.h"
#include "platform/engine/world.h"
#include "platform/math/math.h"
#include "platform/ui/pointer_events.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace Engine::UI {

class Canvas;
class Graphic;

struct UiHit {
  Graphic* graphic = nullptr;
  SceneObject* object = nullptr;
  Canvas* canvas = nullptr;  // the root canvas
};

// What a tap at a screen point reached.
struct TapResult {
  SceneObject* hit = nullptr;      // the topmost raycast target, null when none
  SceneObject* clicked = nullptr;  // the object whose click handlers ran, null when none
};

class UiContext final : public WorldExtension, private FrameSystem {
  // Each frame's Tick also delivers the pointer events of the Input's touches
  // (see pointer_events.h), after the components' updates.
 public:
  explicit UiContext(World& world);
  ~UiContext() override;
  UiContext(const UiContext&) = delete;
  UiContext& operator=(const UiContext&) = delete;
  static UiContext& Of(World& world) { return world.Extension<UiContext>(); }

  // --- the current selection (null when nothing is selected)
  SceneObject* Selected() const { return selected.Get(); }
  // The old selection's controls are told they lost it, then the new one's that
  // they have it.
  void SetSelected(SceneObject* object);

  // --- layout
  void RefreshLayout();

  // --- pointer
  std::vector<UiHit> RaycastAll(Vec2 screenPoint);
  // Down, up and click at the point, delivered from the topmost target; the
  // selection moves to the first control above the target (or is cleared).
  TapResult Tap(Vec2 screenPoint);
  // Runs `type` on every enabled handler of the first object from `start` upward
  // that has one; returns that object, or null when none answers.
  static SceneObject* Execute(SceneObject* start, PointerEventType type, const PointerEventData& data);
  static SceneObject* FindHandler(SceneObject* start, PointerEventType type);

 private:
  struct SyncEntry {
    std::weak_ptr<detail::Lifeline> life;
    Vec2 anchored{0, 0};  // the anchored position the last refresh saw
    Vec2 local{0, 0};     // the local position it wrote
  };

  struct Finger {
    Handle<SceneObject> hit;      // the topmost target where it came down
    Handle<SceneObject> pressed;  // the object whose down handlers ran
    Handle<SceneObject> dragged;  // the object taking its drag, once it drags
    Vec2 pressPosition{0, 0};
    Vec2 last{0, 0};
    bool dragging = false;
  };

  void Tick(World&) override;
  void DeliverTouches();
  void TouchBegan(int id, Vec2 point);
  void TouchMoved(int id, Vec2 point);
  void TouchEnded(int id, Vec2 point);
  void LayoutCanvas(SceneObject& canvasObject, const Canvas& canvas);
  void LayoutChildren(SceneObject& parent);
  void Sync(SceneObject& object);
  void PruneSync();

  World& world;
  Handle<SceneObject> selected;
  std::unordered_map<const SceneObject*, SyncEntry> sync;  // by object; stale entries checked by lifeline
  int refreshes = 0;
  std::unordered_map<int, Finger> fingers;  // touches down, by finger id
};

}  // namespace Engine::UI
