// The garage's colour picker through the real program: a drag in the
// saturation/value box and a colour typed into the hex field move the other views
// and repaint the shown car, a slider move repaints it too, and junk text is
// refused with the log line and changes nothing.
#include "common/play_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

const std::string kPicker = "Menu Canvas/Garage Panel/Root/Window/Color Picker";

// A child's path, quoted; an underscore in `child` stands for a space.
std::string At(std::string child) {
  std::replace(child.begin(), child.end(), '_', ' ');
  return "\"" + kPicker + "/" + child + "\"";
}

// The script with every "{P}" replaced by the quoted path of a child of the picker:
// {P}R is "Menu Canvas/.../Color Picker/R".
std::string Script(std::string text) {
  for (size_t at; (at = text.find("{P}")) != std::string::npos;) {
    const size_t end = text.find_first_of(" \n", at + 3);
    const std::string child = text.substr(at + 3, end - at - 3);
    text.replace(at, end - at, At(child));
  }
  return text;
}

TEST(ColorPickerSession, TypedHexMovesTheSlidersAndRepaintsTheShownCar) {
  Testing::PlayRunner runner(MOTORWAY_BINARY, "color-picker");
  const std::string script = Script(R"(wait 7
tap Menu Canvas/Main Menu/Buttons/Garage
wait 1
expect-value {P}R 216.75
expect-value {P}Hex #D91A1A
drag {P}SV_Box -85 0
expect-value {P}Hex #806060
expect-store Car_1BodyColor 0.5,0.375,0.375,1
type {P}Hex F80
submit {P}Hex
expect-value {P}R 255
expect-value {P}G 136
expect-value {P}B 0
expect-value {P}G_Value "G: 136"
expect-value {P}Hex #FF8800
expect-store Car_1BodyColor 1,0.53333336,0,1
type {P}Hex #F8
submit {P}Hex
expect-log hex value is in the wrong format, valid formats are: #RGB, #RGBA, #RRGGBB and #RRGGBBAA
expect-value {P}G 136
expect-store Car_1BodyColor 1,0.53333336,0,1
slide {P}G 0
expect-value {P}Hex #FF0000
expect-store Car_1BodyColor 1,0,0,1
quit
)");
  // The picker opens on the shown car's factory colour (0.85, 0.1, 0.1). The drag
  // goes a quarter of the box's width left from its centre: saturation 0.25 and
  // value 0.5 at that hue. The hex text is selected as the edit begins, so F80
  // replaces it; "#F8" fits no form.
  const Testing::PlayOutcome run = runner.Play(script, "--quiet --fresh --language en --device high");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_FALSE(run.Has("log", "HsvColorPicker reference is missing")) << run.output;
  EXPECT_EQ(run.Texts("error").size(), 0u) << run.output;
}

TEST(ColorPickerSession, ValueChecksAndSubmitSayWhatIsWrong) {
  Testing::PlayRunner runner(MOTORWAY_BINARY, "color-picker-verbs");
  const std::string open = "wait 7\ntap Menu Canvas/Main Menu/Buttons/Garage\nwait 1\n";
  struct Case {
    const char* name;
    std::string line;
    int exitCode;
    const char* says;
  } cases[] = {
      {"a slider off its value is unmet", "expect-value " + At("R") + " 12", 1,
       "to hold 12, it holds '216.75'"},
      {"a field not being edited cannot submit", "submit " + At("Hex"), 2, "the field is not being edited"},
      {"a slider takes numbers only", "expect-value " + At("R") + " red", 2, "a slider's value is a number"},
      {"an object without a value", "expect-value " + At("SV_Box") + " 1", 2,
       "no slider, input field or label there"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Testing::PlayOutcome run = runner.Play(open + c.line + "\nquit\n", "--quiet --fresh --language en");
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
  }
}

}  // namespace
