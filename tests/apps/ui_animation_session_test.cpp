// The animated main menu through the real program: a menu button's panel animates
// in while the back key is refused, the back key then closes it, and back with
// nothing open asks to leave the game, which "No" only closes.
#include "common/play_runner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

// Events by their place in the run, so that a test can say what came before what.
struct Outcome {
  int exitCode = -1;
  std::string output;
  std::vector<nlohmann::json> events;

  // The index of the first event of `kind` at or after `from` whose text contains
  // `text`; -1 when there is none.
  int Find(const std::string& kind, const std::string& text, int from = 0) const {
    for (int i = from; i < static_cast<int>(events.size()); ++i)
      if (events[i]["kind"] == kind && events[i].value("text", "").find(text) != std::string::npos) return i;
    return -1;
  }
  // Events of `kind` in [from, to) whose `field` starts with `prefix` and whose state is `state`.
  int Count(const std::string& kind, const std::string& field, const std::string& prefix,
            const std::string& state, int from, int to) const {
    int n = 0;
    for (int i = from; i < to && i < static_cast<int>(events.size()); ++i)
      if (events[i]["kind"] == kind && events[i].value(field, "").rfind(prefix, 0) == 0 &&
          events[i].value("state", "") == state)
        ++n;
    return n;
  }
};

class UIAnimationSession : public ::testing::Test {
 protected:
  Outcome Play(const std::string& script) {
    const Testing::PlayOutcome run = runner.Play(script, "--quiet --fresh --language en --device high");
    return {run.exitCode, run.output, run.events};
  }
  Testing::PlayRunner runner{MOTORWAY_BINARY, "ui-animation"};
};

constexpr const char* kElements = "Menu Canvas/Garage Panel/Root/";

TEST_F(UIAnimationSession, APanelAnimatesInRefusesBackWhileItMovesAndBackThenClosesIt) {
  const Outcome run = Play(
      "wait 7\n"
      "tap Menu Canvas/Main Menu/Buttons/Garage\n"
      "frames 3\n"
      "key back\n"  // the panel still moves
      "wait 1\n"
      "key back\n"  // it has arrived: this closes it
      "wait 1\n"
      "quit\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;

  const int starts = run.Find("panel", "'Menu Canvas/Garage Panel' show starts: 3 elements, back key locked");
  ASSERT_GE(starts, 0);
  const int refused = run.Find("back", "back refused", starts);
  const int shown = run.Find("panel", "'Menu Canvas/Garage Panel' show complete; locks released", starts);
  ASSERT_GE(refused, 0);
  ASSERT_GE(shown, 0);
  EXPECT_LT(refused, shown) << "the refusal came while the panel moved";
  EXPECT_EQ(run.Count("animation", "element", kElements, "show", starts, shown), 3);
  EXPECT_EQ(run.Count("animation", "element", kElements, "shown", starts, shown), 3);

  const int top = run.Find("back", "back: top handler", shown);
  const int hides = run.Find("panel", "'Menu Canvas/Garage Panel' hide starts", shown);
  const int hidden = run.Find("panel", "'Menu Canvas/Garage Panel' hide complete", shown);
  ASSERT_GE(top, 0);
  ASSERT_GE(hides, 0);
  ASSERT_GE(hidden, 0);
  EXPECT_LT(top, hides);
  EXPECT_EQ(run.Count("animation", "element", kElements, "hidden", hides, hidden), 3);
  EXPECT_EQ(run.Find("error", ""), -1);
}

TEST_F(UIAnimationSession, BackInTheMenuAsksToLeaveAndNoClosesTheDialog) {
  const Outcome run = Play(
      "wait 7\n"
      "key back\n"
      "wait 1\n"
      "tap Menu Canvas/Popups/Dialog/Window/Two Buttons/Cancel\n"
      "wait 1\n"
      "frames 30\n"
      "quit\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const int fallback = run.Find("back", "back: empty stack, fallback");
  const int opens =
      run.Find("popup", "popup opens: 'Leave the game?' / 'Do you want to close Motorway?' [Yes | No]");
  const int closes = run.Find("popup", "popup closes (Cancel)");
  const int gone = run.Find("panel", "'Menu Canvas/Popups' hide complete");
  ASSERT_GE(fallback, 0);
  ASSERT_GE(opens, fallback);
  ASSERT_GE(closes, opens);
  ASSERT_GE(gone, closes);
  // A game that had quit would end the script there, before its own quit.
  EXPECT_GE(run.Find("app", "quit", gone), 0) << "the game went on until the script quit";
  EXPECT_EQ(run.Find("error", ""), -1);
}

}  // namespace
