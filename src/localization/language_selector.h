#pragma once
// Keeps the label on its object in step with the language: it writes the
// translation of Key when created and again at every language write, until it
// is destroyed. DontFixArabic labels show the stored text as written (for fonts
// or texts that must not be shaped).
//
// Lifetime: subscribes itself to Marlo::GameSettings::OnLanguageChange in
// OnCreate and removes itself in OnDestroy. The event calls a snapshot of its
// targets, so a selector destroyed at once by an earlier target of the same write
// is still in that snapshot: the target holds a handle and skips a dead selector.
// A selector whose object never became active never subscribed.
#include "platform/engine/component.h"
#include "core/callbacks.h"
#include "platform/engine/object.h"

#include <optional>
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

 private:
  // The language-event target; a clone makes its own when it is created.
  struct Subscription {
    std::optional<Qor::VoidCallback::Target> target;
    Subscription() = default;
    Subscription(const Subscription&) {}
    Subscription& operator=(const Subscription&) { return *this; }
  };
  Subscription subscription;
};
