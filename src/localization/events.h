#pragma once
// Scene hooks for a simple message dialog: open it with a text, close it, or show
// the built-in greeting. Texts are shaped for display on the way in.
// The dialog's text is the label on the object named "DialogContentText" inside
// Dialog1 (at any depth).
#include "platform/engine/component.h"
#include "platform/engine/object.h"

#include <string>

namespace Engine::UI {
class Label;
}

class Events : public Engine::Component {
 public:
  Engine::Handle<Engine::SceneObject> Dialog1;

  void OpenDialog1(const std::string& s);
  void CloseDialog1();
  void ChangeToCustomText();

 protected:
  void RemapReferences(const ReferenceMap& map) override { map.Remap(Dialog1); }

 private:
  Engine::UI::Label* ContentText() const;  // logs and answers null when there is none
};
