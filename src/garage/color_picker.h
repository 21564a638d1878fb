#pragma once
// ColorPicker: what other code sees of any colour picker. It may be driven with
// SetColor and observed through OnValueChanged, which carries the colour the
// player picked (changes made from code through SetColor are not announced).
#include "platform/engine/component.h"
#include "platform/engine/delegate.h"
#include "platform/math/math.h"

namespace Qor::External::ColorPickers {

class ColorPicker : public Engine::Component {
 public:
  Engine::Event<Engine::Color> OnValueChanged;

  virtual void SetColor(const Engine::Color& /*color*/) {}
  virtual void Init() = 0;
};

}  // namespace Qor::External::ColorPickers
