#include "content/menu_labels.h"

#include "content/scene_data.h"
#include "localization/language_selector.h"
#include "platform/ui/label.h"

namespace Content {

void BuildMenuLabels(Engine::World& world, Engine::SceneObject* canvas) {
  BuildMenuLabels(world, canvas, SceneData::Load("MainMenu-Scene"));
}

void BuildMenuLabels(Engine::World& world, Engine::SceneObject* canvas, const SceneData& data) {
  // Top to bottom: each has a name, a key in Translation, its anchored height from
  // the panel's centre and its font size.
  // One batch: each selector is created with its key already set, so its first
  // text is the translation rather than a missing-key error.
  Engine::World::LifecycleBatch batch(world);
  Engine::SceneObject* panel = world.CreateObject("Menu Labels", canvas);
  Engine::UiRect& area = panel->Rect();
  area.anchorMin = {0, 0};
  area.anchorMax = {1, 1};
  area.sizeDelta = {0, 0};

  const size_t count = data.Count("Labels");
  for (size_t i = 0; i < count; ++i) {
    const SceneData entry = data.Item("Labels", i);
    const float fontSize = entry.Number("FontSize");
    Engine::SceneObject* o = world.CreateObject(entry.Text("Name"), panel);
    Engine::UiRect& rect = o->Rect();
    rect.anchoredPosition = {0, entry.Number("Y")};
    rect.sizeDelta = {600, fontSize * 1.5f};
    auto* label = o->AddComponent<Engine::UI::Label>();
    label->SetAlignment(Engine::UI::TextAlignment::MiddleCenter);
    label->SetFontSize(fontSize);
    label->SetRaycastTarget(false);  // captions; the controls under them take the taps
    auto* selector = o->AddComponent<LanguageSelector>();
    selector->Key = entry.Text("Key");
  }
}

}  // namespace Content
