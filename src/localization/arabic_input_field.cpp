#include "localization/arabic_input_field.h"

#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/text/arabic_shaper.h"
#include "platform/text/utf8.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"

namespace Qor::Common::UI {
namespace {

using Engine::UI::HorizontalPlacement;
using Engine::UI::TextAlignment;

// The Hebrew, Arabic and Arabic-presentation blocks. Syriac, Thaana and the other
// blocks between them count as left-to-right.
bool IsRightToLeft(char32_t c) {
  return (c >= 0x0590 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
         (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

// Left, center and right turn to the right (or left) end of their band; justified
// and flush already fill the line and stay as they are.
TextAlignment Realigned(TextAlignment current, bool rightToLeft) {
  switch (Engine::UI::PlacementOf(current)) {
    case HorizontalPlacement::Left:
    case HorizontalPlacement::Center:
    case HorizontalPlacement::Right:
      return Engine::UI::MakeAlignment(Engine::UI::BandOf(current),
                                       rightToLeft ? HorizontalPlacement::Right : HorizontalPlacement::Left);
    case HorizontalPlacement::Justified:
    case HorizontalPlacement::Flush:
      break;
  }
  return current;
}

}  // namespace

void ArabicInputField::OnEnable() {
  UpdateField();
}

void ArabicInputField::OnStart() {
  inputField = GetComponent<Engine::UI::InputField>();
  if (!inputField) {
    Engine::Log::Error("[ArabicInputField] No input field on this object.", GetSceneObject());
    return;
  }
  own.listener = Engine::Event<const std::string&>::Listener(
      [self = Engine::Handle<ArabicInputField>(this)](const std::string&) {
        if (ArabicInputField* field = self.Get()) field->UpdateField();
      });
  inputField->onValueChanged.AddListener(*own.listener);
  inputField->onEndEdit.AddListener(*own.listener);

  Engine::UI::Label* fieldLabel = inputField->TextComponent();
  if (!fieldLabel) {
    Engine::Log::Error("[ArabicInputField] The input field has no text label.", GetSceneObject());
    return;
  }
  // The copy is made before the field's label turns transparent, so it keeps the
  // visible colour (and the rectangle, font and alignment) of the original.
  if (!Placeholder) {
    Engine::SceneObject* original = fieldLabel->GetSceneObject();
    Engine::SceneObject* copy = GetWorld().Clone(*original, original->Parent());
    copy->SetName("Arabic-Placeholder");
    Placeholder = copy->GetComponent<Engine::UI::Label>();
    Placeholder->SetSpriteSet(fieldLabel->SpriteSet());
  }
  // White at alpha 0: the raw characters vanish while caret and selection still draw.
  fieldLabel->SetColor(Engine::Color(1, 1, 1, 0));
  multiLine = inputField->MultiLine();
  UpdateField();
}

void ArabicInputField::OnDestroy() {
  // The field may outlive this component (removed on its own); it must not call a
  // destroyed one.
  Engine::UI::InputField* field = inputField.Get();
  if (field && own.listener) {
    field->onValueChanged.RemoveListener(*own.listener);
    field->onEndEdit.RemoveListener(*own.listener);
  }
  own.listener.reset();
}

void ArabicInputField::RemapReferences(const ReferenceMap& map) {
  map.Remap(inputField);
  map.Remap(Placeholder);
}

void ArabicInputField::UpdateField() {
  if (!GetSceneObject()->ActiveInHierarchy()) return;
  if (own.pending && GetWorld().IsRunning(own.pending)) return;  // this frame's refresh is already due
  own.pending = StartRoutine(RefreshAtEndOfFrame());
}

Engine::Routine ArabicInputField::RefreshAtEndOfFrame() {
  // The field applies a keystroke within the frame; read it once the frame is done.
  co_await Engine::Wait::EndOfFrame();
  Refresh();
}

void ArabicInputField::Refresh() {
  Engine::UI::InputField* field = inputField.Get();
  Engine::UI::Label* display = Placeholder.Get();
  // An enabling before the start (or a start that found no field) has nothing to
  // refresh yet; the start asks again.
  if (!field || !display) return;

  const std::string& text = field->Text();
  bool rightToLeft = false;
  if (multiLine && !text.empty()) {
    size_t pos = 0;
    rightToLeft = IsRightToLeft(Engine::Text::DecodeNext(text, pos));
  }
  const TextAlignment alignment = Realigned(display->Alignment(), rightToLeft);
  if (Engine::UI::Label* fieldLabel = field->TextComponent()) fieldLabel->SetAlignment(alignment);
  display->SetAlignment(alignment);
  display->SetText(Engine::Text::ShapeArabic(text, {.KeepHarakat = true, .ArabicIndicDigits = false}));
}

}  // namespace Qor::Common::UI
