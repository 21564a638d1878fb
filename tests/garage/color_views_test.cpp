/*
 * Checks the views that show and edit the picker's colour: hex field, channel sliders, label,
 * swatch and presets. Both directions are exercised: a change in the model has to reach the views,
 * and a player's edit has to reach the model and be announced once, without the views that follow
 * it adding events of their own. The hex parser and formatter are tested alone first. The fixture
 * tests build their views and then call Step, so that the views have started before their state is
 * read.
 */
#include "garage/color_views.h"

#include "garage/picker_fixture.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "platform/ui/texture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::UI::Color32;

// Compared with the log as text, so it has to match the logged message character for character.
constexpr const char* kWrongFormat =
    "hex value is in the wrong format, valid formats are: #RGB, #RGBA, #RRGGBB and #RRGGBBAA (# is optional)";

TEST(HexColorField, ReadsTheFourFormsAndRefusesEverythingElse) {
  struct Case {
    const char* text;
    bool ok;
    Color32 color;
  } cases[] = {
      {"F80", true, {255, 136, 0, 255}},  // each digit doubled
      {"#F80C", true, {255, 136, 0, 204}},
      {"#ff8800", true, {255, 136, 0, 255}},
      {"FF880080", true, {255, 136, 0, 128}},
      {"#000", true, {0, 0, 0, 255}},
      // Seven digits fit no form; read as #RGB they would give another colour than typed.
      {"#FF88000", false, {0, 0, 0, 0}},
      {"", false, {0, 0, 0, 0}},
      {"#", false, {0, 0, 0, 0}},
      {"F8", false, {0, 0, 0, 0}},
      {"#12345", false, {0, 0, 0, 0}},
      {"#FF8800AA0", false, {0, 0, 0, 0}},
      {"##F80", false, {0, 0, 0, 0}},
      {"F8G", false, {0, 0, 0, 0}},
      {" F80", false, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Starts as opaque white, so a refused text shows that the output is overwritten and not left
    // as it was.
    Color color{1, 1, 1, 1};
    EXPECT_EQ(HexColorField::HexToColor(c.text, color), c.ok);
    EXPECT_EQ(Color32::FromColor(color), c.color);  // transparent black on failure
  }
  // 136 / 255 comes back as 88 in hex and 0.8 * 255 = 204 as CC; the flag decides whether the
  // alpha digits are written at all.
  EXPECT_EQ(HexColorField::ColorToHex({1, 136 / 255.0f, 0, 0.8f}, false), "#FF8800");
  EXPECT_EQ(HexColorField::ColorToHex({1, 136 / 255.0f, 0, 0.8f}, true), "#FF8800CC");
  EXPECT_EQ(HexColorField::ColorToHex({2, -1, 0.5f, 1}, false), "#FF0080");  // clamped; 127.5 to even
}

class ColorViewsTest : public Testing::PickerFixture {
 protected:
  // Under root a view finds the picker; the test of views without one passes a parent outside it.
  SceneObject* MakeView(const char* name, SceneObject* parent = nullptr) {
    return MakeRect(name, parent ? parent : root, {0, 0}, {200, 40});
  }
  Engine::UI::Slider* MakeSlider(ColorValues type, float max) {
    SceneObject* o = MakeView("Slider");
    o->AddComponent<Engine::UI::Image>();
    auto* slider = o->AddComponent<Engine::UI::Slider>();
    // The maximum is the slider's scale for its channel: a green of 0.5 stands at 127.5 on a
    // slider that ends at 255.
    slider->SetMaxValue(max);
    o->AddComponent<ColorSlider>()->Type = type;
    return slider;
  }
  Engine::UI::InputField* MakeHexField() {
    SceneObject* o = MakeView("Hex");
    o->AddComponent<Engine::UI::Image>();
    auto* field = o->AddComponent<Engine::UI::InputField>();
    // Focusing selects the old text, so typing replaces it. Otherwise "F80" would be added to the
    // "#FF0000" already shown, and the result would fit no form.
    field->SetSelectAllOnFocus(true);
    o->AddComponent<HexColorField>();
    return field;
  }
};

TEST_F(ColorViewsTest, HexFieldShowsTheColourAndTypedTextRepaintsIt) {
  Engine::UI::InputField* field = MakeHexField();
  Step();
  EXPECT_EQ(field->Text(), "#FF0000");
  // Drops whatever starting up recorded, so the count below covers the typed colour alone.
  events.clear();

  field->Type("F80\n");  // the whole text selected on focus: retyped, then submitted
  EXPECT_EQ(Color32::FromColor(picker->CurrentColor()), (Color32{255, 136, 0, 255}));
  EXPECT_EQ(field->Text(), "#FF8800");
  EXPECT_EQ(ValueEvents(), 1);  // the player's colour is announced

  events.clear();
  field->Type("#F80CZ");  // junk: logged, nothing changes
  // The text had no newline to submit it, so ending the edit is what hands it to the parser. Z is
  // no hex digit, and the colour stays at the one typed before.
  field->EndEdit();
  EXPECT_TRUE(log.Contains(kWrongFormat));
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(Color32::FromColor(picker->CurrentColor()), (Color32{255, 136, 0, 255}));
}

// A slider the model moves to where it already is does not notify; the flag that
// keeps the model's move from echoing back then stayed down and swallowed the
// player's next move of that slider, so every other drag step was lost.
TEST_F(ColorViewsTest, EveryMoveOfAChannelSliderReachesTheModel) {
  Engine::UI::Slider* red = MakeSlider(ColorValues::R, 1);
  Engine::UI::Slider* hue = MakeSlider(ColorValues::Hue, 360);
  Step();
  EXPECT_FLOAT_EQ(red->Value(), 1);
  // The slider starts at 1 and both writes are real moves. Each must produce one event, which
  // gives the count of 2 below.
  red->SetValue(0.5f);
  EXPECT_FLOAT_EQ(picker->R(), 0.5f);
  red->SetValue(0.25f);
  EXPECT_FLOAT_EQ(picker->R(), 0.25f);
  EXPECT_EQ(ValueEvents(), 2);

  // Hue turns at the present saturation and value: red alone at 63 / 255 becomes green alone at
  // 120 degrees and blue alone at 240, with the same strength.
  hue->SetValue(120);
  EXPECT_NEAR(picker->G(), 63 / 255.0f, 1e-6);  // red 0.25 (63 in 8 bits) turned a third round
  hue->SetValue(240);
  EXPECT_NEAR(picker->B(), 63 / 255.0f, 1e-6);
  EXPECT_NEAR(red->Value(), 0, 1e-6);  // the red slider followed the model
  // Two red moves and two hue moves. The red slider was also moved by the model, and that must not
  // count as a fifth.
  EXPECT_EQ(ValueEvents(), 4);
}

TEST_F(ColorViewsTest, ChannelSlidersFollowSetColorWithoutAnnouncingIt) {
  Engine::UI::Slider* green = MakeSlider(ColorValues::G, 255);
  Engine::UI::Slider* value = MakeSlider(ColorValues::Value, 1);
  Step();
  picker->SetColor({0, 0.5f, 0, 1});
  // The channel is passed on as a float, 0.5 * 255 = 127.5, while the HSV value below comes from 8
  // bits, where 127.5 is cut to 127.
  EXPECT_FLOAT_EQ(green->Value(), 127.5f);
  EXPECT_FLOAT_EQ(value->Value(), 127 / 255.0f);  // through 8 bits
  EXPECT_EQ(ValueEvents(), 0);
}

TEST_F(ColorViewsTest, ColorLabelWritesTheDisplayValue) {
  struct Case {
    const char* name;
    ColorValues type;
    float max;
    // Zero decimals cut the number and do not round it: 0.999 * 255 = 254.745 shows as 254. With
    // one decimal 0.25 is rounded, to 0.3.
    int precision;
    Color color;
    const char* text;
  } cases[] = {
      {"hue of green in whole degrees", ColorValues::Hue, 360, 0, {0, 1, 0, 1}, "L: 120"},
      {"hue of blue in whole degrees", ColorValues::Hue, 360, 0, {0, 0, 1, 1}, "L: 240"},
      {"hue of red", ColorValues::Hue, 360, 0, {1, 0, 0, 1}, "L: 0"},
      {"a channel is rounded down", ColorValues::G, 255, 0, {0, 0.999f, 0, 1}, "L: 254"},
      {"with decimals", ColorValues::Hue, 360, 2, {0, 1, 0, 1}, "L: 120.00"},
      {"alpha with one decimal, halves away from zero", ColorValues::A, 1, 1, {0, 0, 0, 0.25f}, "L: 0.3"},
  };
  Engine::UI::Label* text = MakeView("Label")->AddComponent<Engine::UI::Label>();
  auto* label = text->GetSceneObject()->AddComponent<ColorLabel>();
  label->Prefix = "L: ";
  Step();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The settings go in before SetColor, because the colour change is what makes the label write
    // its text anew.
    label->Type = c.type;
    label->MaxValue = c.max;
    label->Precision = c.precision;
    picker->SetColor(c.color);
    EXPECT_EQ(text->Text(), c.text);
    // Back to one grey, so that the next case brings a real colour change whatever the last one
    // left.
    picker->SetColor({0.3f, 0.3f, 0.3f, 1});
  }
}

TEST_F(ColorViewsTest, AViewWithoutAPickerSaysSoAndStaysInert) {
  Engine::UI::Label* text = nullptr;
  Engine::UI::Slider* slider = nullptr;
  {
    Engine::World::LifecycleBatch batch(W());  // set up as a scene is, before it is created
    // Placed beside the picker's root and not under it, so none of the three views in here can
    // find a picker.
    SceneObject* outside = MakeRect("Outside", canvas, {0, 0}, {100, 100});
    outside->AddComponent<Engine::UI::Image>();
    outside->AddComponent<ColorImage>();
    text = MakeView("Label", outside)->AddComponent<Engine::UI::Label>();
    text->GetSceneObject()->AddComponent<ColorLabel>()->Prefix = "G: ";
    SceneObject* s = MakeView("Slider", outside);
    slider = s->AddComponent<Engine::UI::Slider>();
    s->AddComponent<ColorSlider>();
  }
  Step();
  EXPECT_EQ(log.Count("HsvColorPicker reference is missing.."), 1);  // the swatch's two stops
  // The shorter text is also found inside the swatch's message, so 3 stands for swatch, label and
  // slider together.
  EXPECT_EQ(log.Count("HsvColorPicker reference is missing."), 3);
  EXPECT_EQ(text->Text(), "G: -");
  // The slider itself still moves, but the picker under root has to keep its red of 1.
  slider->SetValue(0.5f);
  EXPECT_FLOAT_EQ(picker->R(), 1);
}

TEST_F(ColorViewsTest, SwatchAndPresetsFollowAndPickColours) {
  auto* swatch = MakeView("Swatch")->AddComponent<Engine::UI::Image>();
  swatch->GetSceneObject()->AddComponent<ColorImage>();
  SceneObject* row = MakeView("Presets");
  auto* presets = row->AddComponent<ColorPresets>();
  presets->CreatePresetImage = MakeView("Add", row)->AddComponent<Engine::UI::Image>();
  std::vector<Engine::UI::Image*> images;
  for (const char* name : {"P0", "P1"}) {
    images.push_back(MakeView(name, row)->AddComponent<Engine::UI::Image>());
    presets->Presets.emplace_back(images.back()->GetSceneObject());
    // The slots start hidden. Saving a colour shows the slot it fills, as the check on P0 below
    // confirms.
    images.back()->GetSceneObject()->SetActive(false);
  }
  Step();
  picker->SetColor({0, 0, 1, 1});
  EXPECT_EQ(swatch->GetColor(), Color(0, 0, 1, 1));
  EXPECT_EQ(presets->CreatePresetImage->GetColor(), Color(0, 0, 1, 1));

  presets->CreatePresetButton();  // keeps blue in P0
  picker->SetColor({0, 1, 0, 1});
  presets->CreatePresetButton();  // green in P1
  presets->CreatePresetButton();  // none left: nothing
  // The third press came while green was current: had it started again at P0, that slot would have
  // lost its blue.
  EXPECT_TRUE(images[0]->GetSceneObject()->ActiveSelf());
  EXPECT_EQ(images[0]->GetColor(), Color(0, 0, 1, 1));
  EXPECT_EQ(images[1]->GetColor(), Color(0, 1, 0, 1));

  events.clear();
  // Green is current, so picking blue is a real change. It counts as the player's choice and is
  // announced, unlike a plain SetColor.
  presets->PresetSelect(images[0]);
  EXPECT_EQ(picker->CurrentColor(), Color(0, 0, 1, 1));
  EXPECT_EQ(ValueEvents(), 1);
}

}  // namespace
