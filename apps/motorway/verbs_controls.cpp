// Script verbs of the controls that hold a value: finishing an edit the way the
// phone's keyboard does, and checking what a slider, an input field or a label
// shows now.
#include "session.h"
#include "verb.h"

#include "platform/engine/event_kinds.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <optional>

namespace Motorway {
namespace {

// Slider values are compared to this many units, so a script can write 136 for a
// slider whose float value is 135.99999.
constexpr double kSliderTolerance = 1e-3;

std::string PathOf(const ScriptLine& line) {
  return line.tokens.size() == 1 && line.tokens[0].quoted ? line.tokens[0].text : line.argument;
}

// The keyboard's done key: the field submits (a multi-line field that keeps line
// breaks just ends the edit), and whoever listens to the end of the edit reads it.
int Submit(Session& s, const ScriptLine& line) {
  const std::string path = PathOf(line);
  if (path.empty()) return s.Fail("submit takes the path of an input field");
  Engine::SceneObject* o = s.World().FindObject(path);
  auto* field = o ? o->GetComponent<Engine::UI::InputField>() : nullptr;
  if (!field)
    return s.Fail("submit " + path + ": " + (o ? "no input field there" : "no object at '" + path + "'"));
  if (!field->IsFocused())
    return s.Fail("submit " + path + ": the field is not being edited (type into it first)");
  s.Record(Engine::EventKind::Input, {{"text", "submit " + path + ": " + field->Text()}});
  if (field->GetLineType() == Engine::UI::LineType::MultiLineNewline)
    field->EndEdit();
  else
    field->Type("\n");
  s.Frames(1);
  return 0;
}

int ExpectValue(Session& s, const ScriptLine& line) {
  static const char* kUsage = "expect-value takes PATH VALUE (VALUE one word or in double quotes)";
  std::string path;
  std::vector<std::string> words;
  if (!SplitPath(line, 1, 1, path, words))
    return s.Fail(std::string(kUsage) + ", got " + Quote(line.argument));
  const std::string& want = words[0];
  Engine::SceneObject* o = s.World().FindObject(path);
  if (!o) return s.Fail("expect-value: no object at '" + path + "'");
  std::string have;
  bool met = false;
  if (auto* slider = o->GetComponent<Engine::UI::Slider>()) {
    std::string why;
    const std::optional<double> number = ParseDecimal(want, true, why);
    if (!number) return s.Fail("expect-value " + path + ": a slider's value is a number, got " + Quote(want));
    have = fmt::format("{}", slider->Value());
    met = std::fabs(static_cast<double>(slider->Value()) - *number) <= kSliderTolerance;
  } else if (auto* field = o->GetComponent<Engine::UI::InputField>()) {
    have = field->Text();
    met = have == want;
  } else if (auto* label = o->GetComponent<Engine::UI::Label>()) {
    have = label->Text();
    met = have == want;
  } else {
    return s.Fail("expect-value " + path + ": no slider, input field or label there");
  }
  if (!met) return s.Unmet("expected '" + path + "' to hold " + want + ", it holds " + Quote(have));
  s.Record(Engine::EventKind::Expect, {{"text", "'" + path + "' holds " + want}});
  return 0;
}

const VerbRegistration kControls{{
    {"submit", "PATH", "press the keyboard's done key in the input field being edited at a path", &Submit},
    {"expect-value", "PATH VALUE",
     "fail (exit 1) unless the slider (to 0.001), input field or label at a path holds VALUE", &ExpectValue},
}};

}  // namespace
}  // namespace Motorway
