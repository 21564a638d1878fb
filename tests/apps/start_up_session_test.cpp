// The first and the second run of the game through `motorway play --events`, on
// one profile: what the player sees change, and what analytics let through.
#include "common/play_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <utility>

#include <string>
#include <vector>

namespace {

class StartUpSession : public ::testing::Test {
 protected:
  Testing::PlayOutcome Play(const std::string& script, bool fresh, const std::string& extra = "") {
    return runner.Play(script, (fresh ? "--fresh " : "") + extra);
  }
  std::vector<nlohmann::json> SentToAnalytics() const {
    return Testing::ReadJsonLines(runner.Profile() / "analytics.jsonl");
  }
  Testing::PlayRunner runner{MOTORWAY_BINARY, "start-up"};
};

TEST_F(StartUpSession, TheFirstRunAsksForTheLanguageAndTheSecondGoesStraightToTheMenu) {
  // first run: the panel, English tapped, the load, the menu
  const Testing::PlayOutcome first =
      Play("wait 3.5\ntap Splash Canvas/Language Panel/English\nwait 9.5\nquit\n", true);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  const int64_t panelShown = first.FrameOf("panel", "language panel shown");
  const int64_t chosen = first.FrameOf("panel", "english chosen");
  const int64_t loading = first.FrameOf("loading", "loading bar at 0.10");
  const int64_t menu = first.FrameOf("scene", "scene MainMenu is up");
  EXPECT_EQ(panelShown, 1);
  EXPECT_EQ(chosen, 105);
  EXPECT_EQ(loading, chosen + 90);  // after the panel's 3 s fade out
  EXPECT_GE(menu, loading + 150);   // at least MinimumLoadTime behind the bar
  EXPECT_GT(first.FrameOf("loading", "loading screen hidden"), menu);
  EXPECT_EQ(first.FrameOf("fade", "fading out of black", menu), menu);  // the scene load fades the black out
  EXPECT_NE(first.Find("analytics", "dropped btn_select_language_firstopen (not on the enabled list)"),
            nullptr);
  EXPECT_NE(first.Find("analytics", "sent app_open"), nullptr);
  EXPECT_EQ(first.Find("log", "App-Open : ShowAdIfAvailable()"),
            nullptr);  // no app-open ad on the first start

  // second run, same profile: no panel; the menu request goes out during the
  // analytics check and is dropped
  const Testing::PlayOutcome second = Play("wait 6\nquit\n", false);
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_EQ(second.Find("panel", "language panel shown"), nullptr);
  EXPECT_EQ(second.FrameOf("loading", "loading bar at 0.10"), 1);
  EXPECT_EQ(second.FrameOf("log", "App-Open : ShowAdIfAvailable()"), 1);
  EXPECT_EQ(second.FrameOf("fade", "fading to black over 0.1 s"), 154);
  EXPECT_EQ(second.FrameOf("scene", "scene MainMenu is up"), 157);
  EXPECT_NE(second.Find("analytics", "dropped app_open (analytics not available)"), nullptr);

  // Across both runs the profile's events file holds what passed the gate: the
  // first run's menu request, nothing else.
  const auto sent = SentToAnalytics();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["name"], "app_open");
  EXPECT_EQ(sent[0]["parameters"], nlohmann::json::array());
  EXPECT_TRUE(sent[0].contains("time"));
}

TEST_F(StartUpSession, TheDeviceOptionShowsBothTiers) {
  struct Case {
    const char* device;
    const char* tier;
    bool reduced;
  } cases[] = {{"low", "device tier Low", true}, {"high", "device tier High", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    const Testing::PlayOutcome run = Play("frames 2\nquit\n", true, std::string("--device ") + c.device);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string output = run.output;
    EXPECT_NE(output.find(c.tier), std::string::npos) << output;
    EXPECT_EQ(output.find("low tier: level-of-detail bias 0.3, screen 1088x612") != std::string::npos,
              c.reduced)
        << output;
  }
}

TEST_F(StartUpSession, TheEmbeddedDemoPlaysAFirstAndASecondRun) {
  const Testing::PlayOutcome demo = runner.Run("play --quiet --profile '" + runner.Profile().string() +
                                               "' --events '" + runner.Events().string() + "'");
  ASSERT_EQ(demo.exitCode, 0) << demo.output;
  int boots = 0, panels = 0, menus = 0, taps = 0;
  for (const auto& e : demo.events) {
    const std::string text = e.value("text", "");
    boots += e["kind"] == "session" && text.rfind("boot:", 0) == 0;
    panels += e["kind"] == "panel" && text == "language panel hidden";
    menus += e["kind"] == "scene" && text.find("scene MainMenu is up") != std::string::npos;
    taps += e["kind"] == "input" &&
            text.find("pressed 'Splash Canvas/Language Panel/English'") != std::string::npos;
  }
  EXPECT_EQ(boots, 2);
  EXPECT_EQ(panels, 1);  // the first run only
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(menus, 3);  // the first run comes back from its race

  // the day's steps, each once: every expectation of the scripts held (exit 0), these say they ran
  for (const auto& [kind, text] : std::initializer_list<std::pair<const char*, const char*>>{
           {"reward", "claimed day 1"},
           {"gift", "gift 0 collected"},
           {"shop", "bought colour RGBA(0.050, 0.050, 0.050, 1.000) with cash"},
           {"shop", "got the Siren"},
           {"race", "continued after the crash"},
           {"results", "double reward"},
           {"reward", "claimed day 2"},
       }) {
    const std::vector<std::string> texts = demo.Texts(kind);
    EXPECT_EQ(
        std::count_if(texts.begin(), texts.end(),
                      [text = text](const std::string& t) { return t.find(text) != std::string::npos; }),
        1)
        << kind << ": " << text;
  }
}

}  // namespace
