/*
 * Both guards find the button beside them on start, listen to its clicks, and make it
 * non-interactable from inside the click. Re-enabling is optional and runs as a routine that waits
 * a fixed time. The plain guard also switches its companion buttons; the validating one first
 * checks the text length and lets a short text pass without touching the button.
 */
#include "app/prevent_double_click.h"

#include "platform/text/utf8.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"

namespace {

using Listener = Engine::Event<>::Listener;

constexpr double kReEnableSeconds = 1.0;
constexpr double kValidateResetSeconds = 0.5;
// Counted after decoding, so four accented letters pass as four even though they take eight bytes
// in UTF-8.
constexpr size_t kMinimumValidCharacters = 4;  // code points

}  // namespace

// --- PreventDoubleClick -------------------------------------------------------------

void PreventDoubleClick::OnStart() {
  button = GetComponent<Engine::UI::Button>();
  if (!button) {
    SetEnabled(false);
    return;
  }
  // OnDestroy builds the same object and method pair again to take this listener off, so the two
  // Bind calls must stay alike.
  button->onClick.AddListener(Listener::Bind(this, &PreventDoubleClick::OnClick));
}

void PreventDoubleClick::OnDestroy() {
  // The button may outlive the guard: take the bound listener off it.
  if (button) button->onClick.RemoveListener(Listener::Bind(this, &PreventDoubleClick::OnClick));
}

void PreventDoubleClick::RemapReferences(const ReferenceMap& map) {
  for (auto& other : otherButtons)
    map.Remap(other);
  // Emptied rather than remapped, because OnStart looks the button up on this component's own
  // object.
  button.Reset();
}

void PreventDoubleClick::OnClick() {
  // Disabling comes before the routine starts, so the one-second wait begins with the buttons
  // already off. Without AutoReEnable nothing here turns them on again.
  SetAllInteractable(false);
  if (AutoReEnable) StartRoutine(ReEnableAfterASecond());
}

void PreventDoubleClick::SetAllInteractable(bool value) {
  // Handles are tested on each call because a button may have been destroyed during the wait in
  // ReEnableAfterASecond.
  if (button) button->SetInteractable(value);
  for (auto& other : otherButtons)
    if (other) other->SetInteractable(value);
}

Engine::Routine PreventDoubleClick::ReEnableAfterASecond() {
  co_await Engine::Wait::Seconds(kReEnableSeconds);
  SetAllInteractable(true);
}

// --- PreventDoubleClickValidate -----------------------------------------------------

void PreventDoubleClickValidate::OnStart() {
  button = GetComponent<Engine::UI::Button>();
  if (!button) {
    SetEnabled(false);
    return;
  }
  button->onClick.AddListener(Listener::Bind(this, &PreventDoubleClickValidate::OnClick));
}

void PreventDoubleClickValidate::OnDestroy() {
  if (button) button->onClick.RemoveListener(Listener::Bind(this, &PreventDoubleClickValidate::OnClick));
}

void PreventDoubleClickValidate::RemapReferences(const ReferenceMap& map) {
  map.Remap(inptValidate);
  button.Reset();
}

void PreventDoubleClickValidate::OnClick() {
  // No field to validate counts as too short.
  if (!inptValidate || Engine::Text::DecodeUtf8(inptValidate->Text()).size() < kMinimumValidCharacters)
    return;
  // Reached only with enough text: "abc" returns above and leaves the button clickable, "abcd"
  // disables it.
  button->SetInteractable(false);
  if (resetButton) StartRoutine(ResetAfterHalfASecond());
}

Engine::Routine PreventDoubleClickValidate::ResetAfterHalfASecond() {
  co_await Engine::Wait::Seconds(kValidateResetSeconds);
  // The button can disappear during the half second, so the handle is tested again.
  if (button) button->SetInteractable(true);
}
