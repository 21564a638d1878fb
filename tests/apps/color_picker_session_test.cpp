// The garage's colour picker through the real program: a colour typed into the
// hex field moves the channel sliders and repaints the shown car, a slider move
// repaints it too, and junk text is refused with the log line and changes nothing.
#include "common/play_runner.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kPicker = "Menu Canvas/Garage Panel/Root/Window/Color Picker";

std::string At(const std::string& child) {
  return "\"" + kPicker + "/" + child + "\"";
}

TEST(ColorPickerSession, TypedHexMovesTheSlidersAndRepaintsTheShownCar) {
  Testing::PlayRunner runner(MOTORWAY_BINARY, "color-picker");
  const std::string script =
      "wait 7\n"
      "tap Menu Canvas/Main Menu/Buttons/Garage\n"
      "wait 1\n"
      // the picker opens on the shown car's factory colour (0.85, 0.1, 0.1)
      "expect-value " +
      At("R") +
      " 216.75\n"
      "expect-value " +
      At("Hex") +
      " #D91A1A\n"
      "type " +
      At("Hex") +
      " F80\n"  // the field's text is selected on focus: retyped
      "submit " +
      At("Hex") +
      "\n"
      "expect-value " +
      At("R") +
      " 255\n"
      "expect-value " +
      At("G") +
      " 136\n"
      "expect-value " +
      At("B") +
      " 0\n"
      "expect-value " +
      At("G Value") +
      " \"G: 136\"\n"
      "expect-value " +
      At("Hex") +
      " #FF8800\n"
      "expect-store Car_1BodyColor 1,0.53333336,0,1\n"
      "type " +
      At("Hex") +
      " #F8\n"
      "submit " +
      At("Hex") +
      "\n"
      "expect-log hex value is in the wrong format, valid formats are: #RGB, #RGBA, #RRGGBB and #RRGGBBAA\n"
      "expect-value " +
      At("G") +
      " 136\n"
      "expect-store Car_1BodyColor 1,0.53333336,0,1\n"
      "slide " +
      At("G") +
      " 0\n"
      "expect-value " +
      At("Hex") +
      " #FF0000\n"
      "expect-store Car_1BodyColor 1,0,0,1\n"
      "quit\n";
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
      {"an object without a value", "expect-value " + At("SV Box") + " 1", 2,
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
