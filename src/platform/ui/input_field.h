#pragma once
// InputField: an editable text with a caret, drawn by a Label (the text component)
// and, while empty, by a placeholder graphic.
//
// Editing happens while the field is focused: a tap on it, Focus(), or becoming
// the selection focuses it; losing the selection or EndEdit() ends the edit and
// raises onEndEdit with the text. Type() inserts characters at the caret, one
// onValueChanged per character. A line break typed into a single-line field, or
// into a multi-line field that submits, submits instead (onSubmit, then the edit
// ends). SetText changes the text from code and raises onValueChanged when it
// changed; SetTextWithoutNotify does not. The caret counts code points.
#include "platform/engine/delegate.h"
#include "platform/engine/object.h"
#include "platform/ui/selectable.h"

#include <string>
#include <string_view>

namespace Engine::UI {

class Label;

enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };

class InputField : public Selectable {
 public:
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;
  Event<const std::string&> onSubmit;

  const std::string& Text() const { return text; }
  void SetText(std::string_view value) { Set(value, true); }
  void SetTextWithoutNotify(std::string_view value) { Set(value, false); }

  LineType GetLineType() const { return lineType; }
  void SetLineType(LineType value);
  bool MultiLine() const { return lineType != LineType::SingleLine; }
  // Code points; 0 means no limit.
  int CharacterLimit() const { return characterLimit; }
  void SetCharacterLimit(int value);
  bool SelectAllOnFocus() const { return selectAllOnFocus; }
  void SetSelectAllOnFocus(bool value) { selectAllOnFocus = value; }
  bool AllSelected() const { return allSelected; }
  bool ReadOnly() const { return readOnly; }
  void SetReadOnly(bool value) { readOnly = value; }

  Label* TextComponent() const { return textComponent.Get(); }
  void SetTextComponent(Label* label);
  Graphic* Placeholder() const { return placeholder.Get(); }
  void SetPlaceholder(Graphic* graphic);

  int CaretPosition() const { return caret; }
  void SetCaretPosition(int position);  // clamped to 0..length

  bool IsFocused() const { return focused; }
  void Focus();    // selects the field and puts the caret at the end
  void EndEdit();  // raises onEndEdit when focused, then drops the selection
  // Keystrokes while focused (focuses first); ignored when read-only.
  void Type(std::string_view characters);
  void Backspace();

  void OnSelect() override;
  void OnDeselect() override;
  bool HandlesPointer(PointerEventType type) const override;
  void OnPointer(PointerEventType type, const PointerEventData& data) override;

 protected:
  void OnCreate() override;
  void RemapReferences(const ReferenceMap& map) override;

 private:
  void Set(std::string_view value, bool notify);
  std::string Limited(std::string_view value) const;  // line breaks and limit applied
  void Show();                                        // text component and placeholder
  void Submit();
  void DeleteSelection();  // the selected whole text goes; no notification

  std::string text;
  LineType lineType = LineType::SingleLine;
  int characterLimit = 0;
  bool readOnly = false;
  Handle<Label> textComponent;
  Handle<Graphic> placeholder;
  int caret = 0;
  bool focused = false;
  bool selectAllOnFocus = false;
  bool allSelected = false;  // the whole text is selected: the next keystroke replaces it
};

}  // namespace Engine::UI
