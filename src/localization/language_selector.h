#pragma once
// Keeps the label on its object in step with the language: it writes the
// translation of Key when created and again at every language write, until it
// is destroyed. DontFixArabic labels show the stored text as written (for fonts
// or texts that must not be shaped).
//
// Lifetime: subscribes itself to Marlo::GameSettings::OnLanguageChange in
// OnCreate and removes itself in OnDestroy, so a destroyed selector is never
// called. A selector whose object never became active never subscribed.
#include "platform/engine/component.h"
#include "platform/engine/object.h"

#include <string>

namespace Engine::UI {
class Label;
}

class LanguageSelector : public Engine::Component {
 public:
  std::string Key;
  bool DontFixArabic = false;
  Engine::Handle<Engine::UI::Label> text;  // the label on the same object, taken when created

  void UpdateText();

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};
