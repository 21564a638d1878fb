/*
 * Edits UTF-8 text by decoding it to code points, changing it at the caret and encoding it again,
 * then refreshes the label and placeholder before raising the change event. Editing follows
 * selection: OnSelect begins an edit and OnDeselect ends it. Listeners run inside these calls and
 * may change the text or end the edit, so state is updated before they are invoked.
 */
#include "platform/ui/input_field.h"

#include "platform/text/utf8.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_context.h"

#include <algorithm>

namespace Engine::UI {

void InputField::OnCreate() {
  Selectable::OnCreate();
  Show();
}

void InputField::RemapReferences(const ReferenceMap& map) {
  Selectable::RemapReferences(map);
  map.Remap(textComponent);
  map.Remap(placeholder);
  focused = false;  // a clone is not being edited
  allSelected = false;
}

void InputField::SetLineType(LineType value) {
  lineType = value;
  SetTextWithoutNotify(text);  // a single-line field drops its line breaks
}

void InputField::SetCharacterLimit(int value) {
  characterLimit = std::max(0, value);
  SetTextWithoutNotify(text);
}

void InputField::SetTextComponent(Label* label) {
  textComponent = label;
  Show();
}

void InputField::SetPlaceholder(Graphic* graphic) {
  placeholder = graphic;
  Show();
}

std::string InputField::Limited(std::string_view value) const {
  std::u32string chars = Text::DecodeUtf8(value);
  if (lineType == LineType::SingleLine)
    std::erase_if(chars, [](char32_t c) { return c == U'\n' || c == U'\r'; });
  // Cut after line breaks are removed, so they use up no room: with a limit of 3, a single-line
  // "a", break, "bc" stays "abc".
  if (characterLimit > 0 && chars.size() > static_cast<size_t>(characterLimit))
    chars.resize(static_cast<size_t>(characterLimit));
  return Text::EncodeUtf8(chars);
}

void InputField::Set(std::string_view value, bool notify) {
  std::string next = Limited(value);
  // Compares the limited text, so setting "abcd" over "abc" with a limit of 3 raises no event.
  if (next == text) return;
  text = std::move(next);
  // Pulls the caret back inside a shorter text: caret 5 becomes 2 for "ab".
  SetCaretPosition(caret);
  Show();
  if (notify) onValueChanged.Invoke(text);
}

void InputField::Show() {
  if (Label* label = textComponent.Get()) label->SetText(text);
  if (Graphic* g = placeholder.Get()) g->SetEnabled(text.empty());
}

void InputField::SetCaretPosition(int position) {
  const int length = static_cast<int>(Text::DecodeUtf8(text).size());
  caret = std::clamp(position, 0, length);
  allSelected = false;
}

void InputField::Focus() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  if (!IsSelected()) Select();  // OnSelect focuses
  // Covers a field that was selected while not interactable, where OnSelect returned before
  // starting the edit.
  if (!focused) OnSelect();
}

void InputField::OnSelect() {
  Selectable::OnSelect();
  if (focused || !IsInteractable()) return;
  focused = true;
  // Clamped to the text's length, so the caret lands at the end. It must precede the next line
  // because it clears allSelected.
  SetCaretPosition(1 << 30);
  allSelected = selectAllOnFocus && !text.empty();
}

void InputField::OnDeselect() {
  Selectable::OnDeselect();
  if (!focused) return;
  // Cleared before the event, so a listener calling EndEdit cannot raise onEndEdit again for this
  // edit.
  focused = false;
  allSelected = false;
  onEndEdit.Invoke(text);
}

void InputField::EndEdit() {
  if (IsSelected())
    UiContext::Of(GetWorld()).SetSelected(nullptr);  // OnDeselect ends the edit
  else
    OnDeselect();
}

void InputField::Submit() {
  onSubmit.Invoke(text);
  EndEdit();
}

void InputField::Type(std::string_view characters) {
  if (readOnly) return;
  Focus();
  if (!focused) return;
  for (char32_t c : Text::DecodeUtf8(characters)) {
    if (!focused) return;  // a listener ended the edit
    if ((c == U'\n' || c == U'\r') && lineType != LineType::MultiLineNewline) {
      Submit();
      // Characters after the line break are dropped.
      return;
    }
    // Done before the limit check, so a full field with everything selected still accepts the new
    // character.
    if (allSelected) DeleteSelection();
    std::u32string chars = Text::DecodeUtf8(text);
    if (characterLimit > 0 && chars.size() >= static_cast<size_t>(characterLimit)) continue;
    chars.insert(chars.begin() + caret, c);
    text = Text::EncodeUtf8(chars);
    ++caret;
    Show();
    onValueChanged.Invoke(text);
  }
}

// Leaves the refresh and the event to the caller, so typing over a selection raises one change,
// not two.
void InputField::DeleteSelection() {
  allSelected = false;
  text.clear();
  caret = 0;
}

void InputField::Backspace() {
  if (readOnly || !focused) return;
  if (allSelected) {
    DeleteSelection();
    Show();
    onValueChanged.Invoke(text);
    return;
  }
  if (caret == 0) return;
  std::u32string chars = Text::DecodeUtf8(text);
  // The caret sits between characters and the one before it goes: "abc" with caret 2 becomes "ac"
  // with caret 1.
  chars.erase(chars.begin() + (caret - 1));
  text = Text::EncodeUtf8(chars);
  --caret;
  Show();
  onValueChanged.Invoke(text);
}

bool InputField::HandlesPointer(PointerEventType type) const {
  return type == PointerEventType::Click || Selectable::HandlesPointer(type);
}

void InputField::OnPointer(PointerEventType type, const PointerEventData& data) {
  Selectable::OnPointer(type, data);
  if (type == PointerEventType::Click) Focus();
}

}  // namespace Engine::UI
