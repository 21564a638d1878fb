#pragma once
// Makes an input field usable for Arabic. The field keeps editing the raw
// characters (caret and selection stay with it) but its own text is drawn fully
// transparent; a display copy laid over it shows the same text shaped for
// display. A multi-line field whose text starts with a right-to-left letter is
// aligned to the right side of its band, any other to the left; justified and
// flush alignments are left alone.
//
// The field's text is the single source: the display copy is rewritten at the end
// of every frame in which the text changed or an edit ended, and whenever the
// component is enabled. An update asked for while the object is inactive is
// dropped; the next enabling refreshes.
#include "platform/engine/component.h"
#include "platform/engine/delegate.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

#include <optional>
#include <string>

namespace Engine::UI {
class InputField;
class Label;
}  // namespace Engine::UI

namespace Qor::Common::UI {

class ArabicInputField : public Engine::Component {
 public:
  Engine::Handle<Engine::UI::InputField> inputField;  // the field on the same object, taken at start
  // The display copy; when the scene sets none, a clone of the field's label
  // named "Arabic-Placeholder" is made at start.
  Engine::Handle<Engine::UI::Label> Placeholder;
  bool multiLine = false;  // the field's setting, read once at start

  void UpdateField();

 protected:
  void OnEnable() override;
  void OnStart() override;
  void OnDestroy() override;
  void RemapReferences(const ReferenceMap& map) override;

 private:
  // Per-instance state a clone must not inherit: the clone's updates must not wait
  // on the original's routine, and it listens to its own field.
  struct NotCopied {
    Engine::RoutineHandle pending;  // one refresh per frame however many keystrokes it had
    // The field's listener. It holds a handle: the field calls a snapshot of its
    // listeners, which may still hold this component after another listener of
    // the same change destroyed it.
    std::optional<Engine::Event<const std::string&>::Listener> listener;
    NotCopied() = default;
    NotCopied(const NotCopied&) {}
    NotCopied& operator=(const NotCopied&) { return *this; }
  };

  Engine::Routine RefreshAtEndOfFrame();
  void Refresh();

  NotCopied own;
};

}  // namespace Qor::Common::UI
