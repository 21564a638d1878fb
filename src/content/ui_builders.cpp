/*
 * Builds the basic UI objects that the scene builders put together. Each maker creates an object,
 * adds its component and returns it, leaving the world as the owner. Layout is separate: Stretch
 * and Place overwrite the whole anchor set-up of an object, so the last one called decides.
 * MakeButton combines the others into a face with a label on it.
 */
#include "content/ui_builders.h"

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace Content {

// With the anchors on the parent's corners, sizeDelta is the difference from the parent's size, so
// zero means exactly as large, and the object follows when the parent is resized.
void Stretch(Engine::SceneObject* o) {
  Engine::UiRect& rect = o->Rect();
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.anchoredPosition = {0, 0};
  rect.sizeDelta = {0, 0};
}

void Place(Engine::SceneObject* o, Engine::Vec2 position, Engine::Vec2 size) {
  Engine::UiRect& rect = o->Rect();
  // Anchored at the parent's centre, whatever made the object (a label comes stretched).
  rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
  // Both anchors are the same point here, so sizeDelta is the full size: {220, 80} gives 220 by 80
  // whatever the parent measures.
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
}

Engine::SceneObject* MakeCanvas(Engine::World& world, const char* name, int order, bool receivesTaps) {
  Engine::SceneObject* o = world.CreateObject(name);
  o->AddComponent<Engine::UI::Canvas>()->SetSortingOrder(order);
  // Only a canvas meant to take taps gets the receiver; one that just shows something goes
  // without.
  if (receivesTaps) o->AddComponent<Engine::UI::RaycastReceiver>();
  return o;
}

// Leaves the rect as it was created, so the caller follows up with Place or Stretch.
Engine::UI::Image* MakeImage(Engine::World& world, const char* name, Engine::SceneObject* parent,
                             const std::string& sprite, Engine::Color color) {
  Engine::SceneObject* o = world.CreateObject(name, parent);
  auto* image = o->AddComponent<Engine::UI::Image>();
  image->SetSprite(sprite);
  image->SetColor(color);
  return image;
}

Engine::UI::Label* MakeLabel(Engine::World& world, Engine::SceneObject* parent, std::string text,
                             float fontSize) {
  Engine::SceneObject* o = world.CreateObject("Label", parent);
  Stretch(o);
  auto* label = o->AddComponent<Engine::UI::Label>();
  label->SetText(std::move(text));
  label->SetFontSize(fontSize);
  label->SetAlignment(Engine::UI::TextAlignment::MiddleCenter);
  return label;
}

Engine::UI::Button* MakeButton(Engine::World& world, const char* name, Engine::SceneObject* parent,
                               const std::string& sprite, Engine::Vec2 position, Engine::Vec2 size,
                               std::string caption, float captionSize) {
  // The image comes first because its object carries the button and is the parent of the label,
  // which stretches over it and so follows its size.
  Engine::UI::Image* face = MakeImage(world, name, parent, sprite, Engine::Color::White());
  Engine::SceneObject* o = face->GetSceneObject();
  Place(o, position, size);
  auto* button = o->AddComponent<Engine::UI::Button>();
  MakeLabel(world, o, std::move(caption), captionSize);
  return button;
}

}  // namespace Content
