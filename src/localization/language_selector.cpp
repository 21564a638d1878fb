#include "localization/language_selector.h"

#include "localization/translator.h"
#include "platform/engine/event_stream.h"
#include "platform/log/log.h"
#include "platform/ui/label.h"
#include "settings/game_settings.h"

#include <fmt/core.h>

void LanguageSelector::OnCreate() {
  text = GetComponent<Engine::UI::Label>();
  if (!text) {
    // Nothing to keep in step: stay off the language event rather than be called for nothing.
    Engine::Log::Error("[LanguageSelector] No label on this object.", GetSceneObject());
    return;
  }
  UpdateText();
  subscription.target = Qor::VoidCallback::Target([self = Engine::Handle<LanguageSelector>(this)] {
    if (LanguageSelector* selector = self.Get()) selector->UpdateText();
  });
  *Marlo::GameSettings::OnLanguageChange += *subscription.target;
}

void LanguageSelector::OnDestroy() {
  if (!subscription.target) return;
  *Marlo::GameSettings::OnLanguageChange -= *subscription.target;
  subscription.target.reset();
}

void LanguageSelector::UpdateText() {
  Engine::UI::Label* label = text.Get();
  if (!label) return;  // the label went before its selector

  std::string value;
  if (DontFixArabic) {
    value = Translator::GetRaw(Key);
  } else if (!Translator::Get(Key, value)) {
    // Leave the previous text: a "NULL:" key on screen helps nobody.
    Engine::Log::Error("Missing translation key " + Key, GetSceneObject());
    return;
  }
  if (value == label->Text()) return;
  if (Engine::EventStream::HasListeners())
    Engine::EventStream::Emit(
        Engine::EventKind::Label,
        fmt::format("{}: \"{}\" -> \"{}\"", GetSceneObject()->Path(), label->Text(), value));
  label->SetText(std::move(value));
}
