// The garage's colour picker and the shown car: the picker shows each car's colour
// as it comes up without writing it, and paints the car the player picks for.
#include "common/world_fixture.h"
#include "content/garage_scene.h"
#include "garage/hsv_color_picker.h"
#include "platform/racing/modification_handler.h"
#include "platform/racing/showroom.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"

#include <gtest/gtest.h>

namespace {

class ColorPickerPanel : public Testing::WorldFixture {
 protected:
  void SetUp() override {
    W().RegisterScene("Garage", [this](Engine::World& world, Engine::Scene&) {
      garage = Content::BuildShowroom(world, world.CreateObject("Garage"));
      Engine::SceneObject* canvas = world.CreateObject("Menu Canvas");
      canvas->AddComponent<Engine::UI::Canvas>();
      Content::BuildColorPickerPanel(world, world.CreateObject("Window", canvas), garage);
    });
    W().LoadScene("Garage");
    Step();
    picker = W().FindObject("Menu Canvas/Window/Color Picker")->GetComponent<HsvColorPicker>();
    hex = W().FindObject("Menu Canvas/Window/Color Picker/Hex")->GetComponent<Engine::UI::InputField>();
  }

  Content::Garage garage;
  HsvColorPicker* picker = nullptr;
  Engine::UI::InputField* hex = nullptr;
};

TEST_F(ColorPickerPanel, ThePickerShowsEachCarsColourAndPaintsOnlyWhatThePlayerPicks) {
  // Car_1's factory colour (0.85, 0.1, 0.1), shown but not stored
  EXPECT_EQ(hex->Text(), "#D91A1A");
  garage.showroom->NextCar();  // Car_2: (0.95, 0.75, 0.2)
  Step();
  EXPECT_EQ(hex->Text(), "#F2BF33");
  EXPECT_FALSE(W().Store().HasKey("Car_1BodyColor"));
  EXPECT_FALSE(W().Store().HasKey("Car_2BodyColor"));

  W().FindObject("Menu Canvas/Window/Color Picker/B")->GetComponent<Engine::UI::Slider>()->SetValue(255);
  const Engine::Color painted = garage.showroom->CurrentModifications()->BodyColor();
  EXPECT_EQ(painted, picker->CurrentColor());
  EXPECT_FLOAT_EQ(painted.b, 1);
  EXPECT_TRUE(W().Store().HasKey("Car_2BodyColor"));
  EXPECT_FALSE(W().Store().HasKey("Car_1BodyColor"));
}

}  // namespace
