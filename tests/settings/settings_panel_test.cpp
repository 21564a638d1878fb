// The settings panel, its option rows and the stage panel, on a scene of their
// own: what the panel reads when it is created, and what each control writes,
// applies and reports at once.
#include "settings/button_toggle_group.h"
#include "settings/game_settings.h"
#include "settings/settings_panel.h"
#include "settings/stage_panel.h"

#include "analytics/firebase_init.h"
#include "common/world_fixture.h"
#include "platform/audio/audio_mixer.h"
#include "platform/racing/vehicle_physics.h"
#include "platform/sdk/analytics_service.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::Racing::MobileController;
using Engine::Racing::VehiclePhysics;
using Marlo::GameSettings;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A row of `count` buttons, each with its selection mark.
void MakeRow(Engine::World& world, Engine::SceneObject* parent, const char* name, int count,
             Marlo::UI::ButtonToggleGroup& group) {
  // The toggle group receives only pointers; the buttons and marks belong to the World and can
  // outlive the group. A null parent puts the row at the top of the scene.
  Engine::SceneObject* row = world.CreateObject(name, parent);
  for (int i = 0; i < count; ++i) {
    Engine::SceneObject* o = world.CreateObject("Option " + std::to_string(i), row);
    auto* button = o->AddComponent<Engine::UI::Button>();
    auto* mark = world.CreateObject("Active", o)->AddComponent<Engine::UI::Image>();
    group.Options.push_back({button, mark});
  }
}

// Open builds the panel inside a named scene, since the scene's name decides the tag at the end of
// the analytics events. The tests then act through the real buttons and sliders and compare four
// places: the store, the mixer or device, the events sent and the marks shown.
class SettingsPanelTest : public Testing::WorldFixture {
 protected:
  void SetUp() override {
    // Analytics has to be available before the scene creates FirebaseInit; an unavailable service
    // would make the empty event lists below meaningless.
    Engine::Sdk::AnalyticsService::Of(W()).Configure({0.0, Engine::Sdk::DependencyStatus::Available});
    mixer = Engine::Audio::AudioMixer::Create(W(), "Main Mixer");
    // The panel addresses the mixer by these parameter names, so they must be exposed before it
    // opens.
    mixer->ExposeParameter("SFX", *mixer->AddGroup("SFX"));
    mixer->ExposeParameter("Music", *mixer->AddGroup("Music"));
  }

  // The panel in a scene of that name, initialized (its first frame has ended).
  SettingsPanel* Open(const char* sceneName) {
    // The callback runs when the scene is loaded, and that is where `panel` is set.
    W().RegisterScene(sceneName, [this](Engine::World& world, Engine::Scene&) {
      world.CreateObject("Firebase")->AddComponent<FirebaseInit>();
      // Holds back the lifecycle calls until the end of this callback. Without it the panel would
      // initialize on being added, before its mixer, rows and sliders are assigned.
      Engine::World::LifecycleBatch batch(world);
      Engine::SceneObject* o = world.CreateObject("Settings");
      panel = o->AddComponent<SettingsPanel>();
      panel->MainMixer = mixer;
      MakeRow(world, o, "Language", 2, panel->Language);
      MakeRow(world, o, "Quality", 6, panel->Quality);
      MakeRow(world, o, "Controls", 3, panel->CarControl);
      panel->SfxSlider = world.CreateObject("Effects", o)->AddComponent<Engine::UI::Slider>();
      panel->MusicSlider = world.CreateObject("Music", o)->AddComponent<Engine::UI::Slider>();
    });
    W().LoadScene(sceneName);
    Step(2);
    return panel;
  }
  // Event names since the World began, oldest first. The list is not emptied between clicks, so a
  // test that wants the latest ones has to remember how many there were.
  std::vector<std::string> Sent() const {
    std::vector<std::string> names;
    for (const auto& e : Engine::Sdk::AnalyticsService::Of(*world).Received())
      names.push_back(e.name);
    return names;
  }
  float Level(const char* parameter) const {
    // A start value far outside the mixer's range, so a read that leaves it untouched fails the
    // comparison.
    float db = 999;
    mixer->GetFloat(parameter, db);
    return db;
  }
  static std::vector<bool> Marks(const Marlo::UI::ButtonToggleGroup& row) {
    std::vector<bool> marks;
    for (const auto& o : row.Options)
      marks.push_back(o.ActiveImage->GetSceneObject()->ActiveSelf());
    return marks;
  }
  // Goes through the button itself, so the row's own listener is exercised too.
  static void Click(const Marlo::UI::ButtonToggleGroup& row, int i) {
    row.Options[static_cast<size_t>(i)].Bttn->Click();
  }

  std::shared_ptr<Engine::Audio::AudioMixer> mixer;
  SettingsPanel* panel = nullptr;
};

TEST_F(SettingsPanelTest, FreshStoreOpensOnTheDefaultsAndAppliesThem) {
  Open("MainMenu");
  EXPECT_EQ(panel->SceneTag(), "mainmenu");
  EXPECT_THAT(Marks(panel->Language), ElementsAre(false, true));  // Arabic, the stored default
  EXPECT_THAT(Marks(panel->Quality), ElementsAre(false, true, false, false, false, false));
  EXPECT_THAT(Marks(panel->CarControl), ElementsAre(true, false, false));
  // The default level of 0 dB converts to a slider position of 1.
  EXPECT_FLOAT_EQ(panel->SfxSlider->Value(), 1.0f);
  EXPECT_FLOAT_EQ(panel->MusicSlider->Value(), 1.0f);
  EXPECT_FLOAT_EQ(Level("SFX"), 0.0f);
  EXPECT_FLOAT_EQ(Level("Music"), 0.0f);
  EXPECT_EQ(VehiclePhysics::Of(W()).Mobile(), MobileController::TouchScreen);
  // Exactly one switch: opening applies the stored controller once, not once for each step of the
  // setup.
  EXPECT_EQ(VehiclePhysics::Of(W()).SwitchCount(), 1);
  EXPECT_THAT(Sent(), IsEmpty());  // placing the controls stores and reports nothing
  EXPECT_FALSE(W().Store().HasKey("SfxVolume"));
  EXPECT_EQ(W().device.qualityLevel, 2);  // the stored quality is not applied on opening
}

TEST_F(SettingsPanelTest, StoredValuesAreReadAtCreationAndLevelsClampedForTheMixer) {
  // Stored before Open, because the panel reads these values when it is created.
  W().Store().SetInt("SelectedLanguage", 0);
  W().Store().SetInt("Quality", 5);
  W().Store().SetInt("CarControlType", 2);
  W().Store().SetFloat("SfxVolume", -6.0206f);
  W().Store().SetFloat("MusicVolume", 12.0f);  // beyond what the mixer takes
  Open("Race 1");
  EXPECT_EQ(panel->SceneTag(), "gameplay");
  EXPECT_THAT(Marks(panel->Language), ElementsAre(true, false));
  EXPECT_THAT(Marks(panel->Quality), ElementsAre(false, false, false, false, false, true));
  EXPECT_THAT(Marks(panel->CarControl), ElementsAre(false, false, true));
  // 10^(-6.0206/20) is 0.5.
  EXPECT_NEAR(panel->SfxSlider->Value(), 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(panel->MusicSlider->Value(), 1.0f);  // the slider's own range ends at 1
  EXPECT_FLOAT_EQ(Level("SFX"), -6.0206f);
  // The stored 12 dB is cut to the mixer's 8, while the slider stops at its own end; the two
  // limits are independent.
  EXPECT_FLOAT_EQ(Level("Music"), 8.0f);
  // Option 2, Steering, selects the same controller as option 1.
  EXPECT_EQ(VehiclePhysics::Of(W()).Mobile(), MobileController::Gyro);
}

TEST_F(SettingsPanelTest, EachRowWritesAppliesAndReportsAtOnce) {
  struct Case {
    const char* name;
    // A pointer to member lets one table drive the panel's three rows.
    Marlo::UI::ButtonToggleGroup SettingsPanel::*row;
    int option;
    const char* key;
    int stored;
    std::vector<std::string> sent;
  };
  const Case cases[] = {
      {"English", &SettingsPanel::Language, 0, "SelectedLanguage", 0, {"language_english_mainmenu"}},
      {"Arabic", &SettingsPanel::Language, 1, "SelectedLanguage", 1, {"language_arabic_mainmenu"}},
      {"quality Low", &SettingsPanel::Quality, 0, "Quality", 0, {"graphics_low_mainmenu"}},
      {"quality 1 is none of the named levels", &SettingsPanel::Quality, 1, "Quality", 1, {}},
      {"quality Mid", &SettingsPanel::Quality, 2, "Quality", 2, {"graphics_med_mainmenu"}},
      {"quality High", &SettingsPanel::Quality, 5, "Quality", 5, {"graphics_high_mainmenu"}},
      {"Buttons", &SettingsPanel::CarControl, 0, "CarControlType", 0, {"controller_touch_mainmenu"}},
      {"Gyro", &SettingsPanel::CarControl, 1, "CarControlType", 1, {"controller_tilt_mainmenu"}},
      {"Steering also tilts",
       &SettingsPanel::CarControl,
       2,
       "CarControlType",
       2,
       {"controller_tilt_mainmenu"}},
  };
  // One panel serves all the cases, so the events and the applied settings carry over from one
  // click to the next.
  Open("MainMenu");
  int languageChanges = 0;
  *GameSettings::OnLanguageChange += [&languageChanges] { ++languageChanges; };
  // Index of the first event of the current click. After "English" one event has been sent, so
  // "Arabic" is compared with the list from index 1 on; for quality 1 that remainder is empty.
  size_t before = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Click(panel->*c.row, c.option);
    EXPECT_EQ(W().Store().GetInt(c.key, -1), c.stored);
    const std::vector<std::string> sent = Sent();
    EXPECT_EQ(std::vector<std::string>(sent.begin() + static_cast<std::ptrdiff_t>(before), sent.end()),
              c.sent);
    before = sent.size();
    EXPECT_TRUE(
        (panel->*c.row).Options[static_cast<size_t>(c.option)].ActiveImage->GetSceneObject()->ActiveSelf());
  }
  // The values checked from here on are those left by the last click on each row: quality 5 and
  // Steering.
  EXPECT_EQ(W().device.qualityLevel, 5);
  EXPECT_EQ(VehiclePhysics::Of(W()).Mobile(), MobileController::Gyro);
  // One change for each of the two language clicks; the other rows raise none.
  EXPECT_EQ(languageChanges, 2);

  Click(panel->Quality, 1);
  // Level 1 sends no event, yet it is stored and applied like the others.
  EXPECT_EQ(W().device.qualityLevel, 1);
  EXPECT_THAT(Marks(panel->Quality), ElementsAre(false, true, false, false, false, false));
  Click(panel->Quality, 1);  // the selected option again still reports and applies
  EXPECT_EQ(W().Store().GetInt("Quality", -1), 1);
}

TEST_F(SettingsPanelTest, SlidersStoreDecibelsAndSetTheMixer) {
  struct Case {
    const char* name;
    float value;
    float db;
  };
  // The order matters: the sliders open at 1, so going 1, 0, 0.5, 1 makes each SetValue a real
  // change.
  const Case cases[] = {{"off is -80 dB", 0.0f, -80.0f}, {"half", 0.5f, -6.0206f}, {"full", 1.0f, 0.0f}};
  Open("MainMenu");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    panel->SfxSlider->SetValue(c.value);
    panel->MusicSlider->SetValue(c.value);
    // The fallback of 99 fails the check if the slider stored nothing.
    EXPECT_NEAR(W().Store().GetFloat("SfxVolume", 99), c.db, 1e-3f);
    EXPECT_NEAR(W().Store().GetFloat("MusicVolume", 99), c.db, 1e-3f);
    EXPECT_NEAR(Level("SFX"), c.db, 1e-3f);
    EXPECT_NEAR(Level("Music"), c.db, 1e-3f);
  }
  EXPECT_THAT(Sent(), IsEmpty());  // the levels are not reported
}

TEST_F(SettingsPanelTest, TheSceneTagIsFixedWhenThePanelInitializes) {
  Open("MainMenu");
  // Has to come before LoadScene, which would otherwise remove the panel together with its scene.
  W().KeepOnLoad(panel->GetSceneObject());  // the panel lives on into a race
  W().RegisterScene("Race 1", [](Engine::World&, Engine::Scene&) {});
  W().LoadScene("Race 1");
  Step(1);
  // Without a real change of scene the tag below would prove nothing.
  ASSERT_EQ(W().ActiveScene()->Name(), "Race 1");
  Click(panel->CarControl, 1);
  // A panel created in "Race 1" would carry the tag "gameplay"; this one keeps the tag from where
  // it was initialized.
  EXPECT_THAT(Sent(), ElementsAre("controller_tilt_mainmenu"));
}

class ToggleGroupTest : public Testing::WorldFixture {};

TEST_F(ToggleGroupTest, OutOfRangeInitMarksNothingAndReInitDoesNotDoubleTheClicks) {
  Marlo::UI::ButtonToggleGroup row;
  MakeRow(W(), nullptr, "Row", 3, row);
  std::vector<int> reported;
  row.OnValueChanged += [&reported](int i) { reported.push_back(i); };
  // The row has options 0 to 2, so 7 selects none of them; no mark is shown and nothing fails.
  row.Init(7);
  std::vector<bool> marks;
  for (const auto& o : row.Options)
    marks.push_back(o.ActiveImage->GetSceneObject()->ActiveSelf());
  EXPECT_THAT(marks, ElementsAre(false, false, false));
  row.Init(0);
  row.Init(0);  // a panel re-initializes its row each time it is enabled
  row.Options[2].Bttn->Click();
  row.Options[2].Bttn->Click();
  // Two clicks, two reports, although Init ran three times: had each run added a listener, there
  // would be six entries. It also shows that clicking the selected option again is reported.
  EXPECT_THAT(reported, ElementsAre(2, 2));
  EXPECT_FALSE(row.Options[0].ActiveImage->GetSceneObject()->ActiveSelf());
  EXPECT_TRUE(row.Options[2].ActiveImage->GetSceneObject()->ActiveSelf());
}

TEST_F(ToggleGroupTest, ClicksOnARowThatIsGoneDoNothing) {
  // Declared outside the block because the button belongs to the World and remains after the row
  // is destroyed.
  Engine::UI::Button* button = nullptr;
  int reported = 0;
  {
    Marlo::UI::ButtonToggleGroup row;
    MakeRow(W(), nullptr, "Row", 1, row);
    button = row.Options[0].Bttn;
    row.OnValueChanged += [&reported](int) { ++reported; };
    row.Init(0);
  }
  // The row listened to this button. Its end must cut that link, or the click would run code on a
  // destroyed object.
  button->Click();
  EXPECT_EQ(reported, 0);
}

class StagePanelTest : public Testing::WorldFixture {
 protected:
  void SetUp() override {
    // Defers the panel's start to the end of SetUp, when its weather row and maps are filled in.
    // Started earlier, it would initialize an empty row and have no maps to show or hide.
    Engine::World::LifecycleBatch batch(W());
    root = Make("Stage");
    panel = root->AddComponent<StagePanel>();
    MakeRow(W(), root, "Weather", 3, panel->WeatherToggle);
    // Sunny stands at positions 0 and 2, Night at 1 and Rainy at 3, so each weather gives its own
    // pattern. For Sunny the expected list is true, false, true, false.
    const StageWeather weathers[] = {StageWeather::Sunny, StageWeather::Night, StageWeather::Sunny,
                                     StageWeather::Rainy};
    for (int i = 0; i < 4; ++i)
      panel->Maps.push_back({Make(("Map " + std::to_string(i)).c_str(), root), weathers[i]});
  }
  // One entry per map, in list order, true where the map's object is active.
  std::vector<bool> Shown() const {
    std::vector<bool> shown;
    for (const Map& m : panel->Maps)
      shown.push_back(m.Object->ActiveSelf());
    return shown;
  }
  Engine::SceneObject* root = nullptr;
  StagePanel* panel = nullptr;
};

TEST_F(StagePanelTest, WeatherShowsOnlyItsMapsAndEveryOpeningStartsSunny) {
  Step(1);
  EXPECT_THAT(Shown(), ElementsAre(true, false, true, false));
  // The row's options 0, 1 and 2 stand for Sunny, Night and Rainy. Maps change inside the click,
  // with no frame stepped before the check.
  panel->WeatherToggle.Options[1].Bttn->Click();
  EXPECT_THAT(Shown(), ElementsAre(false, true, false, false));
  panel->WeatherToggle.Options[2].Bttn->Click();
  EXPECT_THAT(Shown(), ElementsAre(false, false, false, true));
  root->SetActive(false);
  // Rainy was selected when the panel was hidden. Enabling it initializes the row again, which
  // puts the selection back to option 0 instead of keeping the last choice.
  root->SetActive(true);
  EXPECT_THAT(Shown(), ElementsAre(true, false, true, false));
  EXPECT_EQ(panel->WeatherToggle.SelectedOption, 0);
  panel->WeatherToggle.Options[1].Bttn->Click();  // one click, one change, after the re-initialization
  EXPECT_THAT(Shown(), ElementsAre(false, true, false, false));
}

}  // namespace
