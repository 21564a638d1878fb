#include "content/menu_labels.h"

#include "localization/language_selector.h"
#include "platform/ui/label.h"

namespace Content {
namespace {

struct MenuLabel {
  const char* name;
  const char* key;  // in data/Translation.json
  float y;          // anchored position from the panel's centre, UI units
  float fontSize;
};

// Top to bottom; the title stands apart above the entries.
constexpr MenuLabel kLabels[] = {
    {"Title", "Title", 420, 72},
    {"Play Label", "Play", 180, 48},
    {"Garage Label", "Garage", 80, 40},
    {"Shop Label", "Shop", -20, 40},
    {"Daily Gifts Label", "DailyGifts", -120, 40},
    {"Settings Label", "Settings", -220, 40},
};

}  // namespace

void BuildMenuLabels(Engine::World& world, Engine::SceneObject* canvas) {
  // One batch: each selector is created with its key already set, so its first
  // text is the translation rather than a missing-key error.
  Engine::World::LifecycleBatch batch(world);
  Engine::SceneObject* panel = world.CreateObject("Menu Labels", canvas);
  Engine::UiRect& area = panel->Rect();
  area.anchorMin = {0, 0};
  area.anchorMax = {1, 1};
  area.sizeDelta = {0, 0};

  for (const MenuLabel& entry : kLabels) {
    Engine::SceneObject* o = world.CreateObject(entry.name, panel);
    Engine::UiRect& rect = o->Rect();
    rect.anchoredPosition = {0, entry.y};
    rect.sizeDelta = {600, entry.fontSize * 1.5f};
    auto* label = o->AddComponent<Engine::UI::Label>();
    label->SetAlignment(Engine::UI::TextAlignment::MiddleCenter);
    label->SetFontSize(entry.fontSize);
    label->SetRaycastTarget(false);  // captions; the controls under them take the taps
    auto* selector = o->AddComponent<LanguageSelector>();
    selector->Key = entry.key;
  }
}

}  // namespace Content
