/*
 * Opens and closes a message dialog and writes shaped text into its label. The label is looked up
 * again for each write, so no pointer to it is kept between calls. A missing dialog or label is
 * logged and the write is skipped.
 */
#include "localization/events.h"

#include "platform/log/log.h"
#include "platform/text/arabic_shaper.h"
#include "platform/ui/label.h"

namespace {

constexpr const char* kContentTextName = "DialogContentText";

// Depth-first in child order: a child's whole subtree is searched before its next sibling, and the
// first match wins. The root's own name is not tested.
Engine::SceneObject* FindDescendant(Engine::SceneObject* root, std::string_view name) {
  for (Engine::SceneObject* child : root->Children()) {
    if (child->Name() == name) return child;
    if (Engine::SceneObject* found = FindDescendant(child, name)) return found;
  }
  return nullptr;
}

std::string Shaped(const std::string& s) {
  return Engine::Text::ShapeArabic(s, {.KeepHarakat = true, .ArabicIndicDigits = false});
}

}  // namespace

void Events::OpenDialog1(const std::string& s) {
  if (!Dialog1) {
    Engine::Log::Error("[Events] Dialog1 is not set.", GetSceneObject());
    return;
  }
  Dialog1->SetActive(true);
  // When no label is found, the dialog stays open and its text is not written.
  if (Engine::UI::Label* label = ContentText()) label->SetText(Shaped(s));
}

void Events::CloseDialog1() {
  if (!Dialog1) {
    Engine::Log::Error("[Events] Dialog1 is not set.", GetSceneObject());
    return;
  }
  Dialog1->SetActive(false);
}

// Replaces the text only; a closed dialog stays closed.
void Events::ChangeToCustomText() {
  if (Engine::UI::Label* label = ContentText())
    label->SetText(Shaped("\u0645\u0631\u062D\u0628\u0627 \u0628\u0643\u0645"));
}

Engine::UI::Label* Events::ContentText() const {
  if (!Dialog1) {
    Engine::Log::Error("[Events] Dialog1 is not set.", GetSceneObject());
    return nullptr;
  }
  Engine::SceneObject* holder = FindDescendant(Dialog1.Get(), kContentTextName);
  Engine::UI::Label* label = holder ? holder->GetComponent<Engine::UI::Label>() : nullptr;
  if (!label)
    Engine::Log::Error("[Events] No label named DialogContentText in " + Dialog1->Path() + ".",
                       GetSceneObject());
  return label;
}
