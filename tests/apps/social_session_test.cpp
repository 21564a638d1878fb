// The social login, push and social links in whole sessions: through the real
// `motorway play` for what a script sees, and in-process where the test must know
// the access token to look for it in the timeline, the events and the profile.
#include "common/play_runner.h"
#include "core/debug_logger.h"
#include "platform/log/log.h"
#include "platform/sdk/platform_services.h"
#include "platform/sdk/social_login_sdk.h"
#include "session.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// Tests on this fixture drive the separate program and read its reported events; because the
// runner keeps one profile, successive plays in a test act as successive runs of the game. The two
// suites further down build a Session in this process instead, which lets them choose the platform
// or the access token and inspect the services directly. Frame checks rest on 30 frames a second,
// and FrameOf gives -1 for an event that never came.
class SocialSession : public ::testing::Test {
 protected:
  // Without --fresh a play continues on the profile the previous one left; a test about kept state
  // passes --fresh to its first play only.
  Testing::PlayOutcome Play(const std::string& script, const std::string& options = "") {
    return runner.Play(script, "--quiet --language en " + options);
  }
  Testing::PlayRunner runner{MOTORWAY_BINARY, "social"};
};

// Stops just after Login is tapped, with the request still unanswered, so that each test can
// append the answer it wants.
constexpr const char* kOpenLogin =
    "wait 6\ntap Menu Canvas/Profile Button\nframes 2\ntap Menu Canvas/Profile/Login\n";

// Three runs on one profile: the first logs in, the second finds that login and logs out, and the
// third must find nobody.
TEST_F(SocialSession, ALoginIsKeptForTheNextRunWhichFetchesTheProfileSilently) {
  const Testing::PlayOutcome first =
      Play(std::string(kOpenLogin) + "social login ok\nwait 2\nquit\n", "--fresh");
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_TRUE(first.Has("social", "login answered: granted to user 1000000000000001 (public_profile,email)"));
  EXPECT_TRUE(first.Has("panel", "profile: Logged in as Sam Rivers (logged in)"));

  const Testing::PlayOutcome second = Play("wait 1\nsocial logout\nframes 3\nquit\n");
  ASSERT_EQ(second.exitCode, 0) << second.output;
  // Both frames lie inside the script's one-second wait (30 frames), so the profile has arrived
  // before the logout is sent.
  EXPECT_EQ(second.FrameOf("social", "the login kept from the last run is back"), 6);
  EXPECT_EQ(second.FrameOf("social", "graph GET me/ answered: the profile"), 15);
  EXPECT_TRUE(second.Has("social", "logged out"));

  const Testing::PlayOutcome third = Play("wait 1\nquit\n");
  ASSERT_EQ(third.exitCode, 0) << third.output;
  EXPECT_TRUE(third.Has("social", "initialized; nobody logged in"));
}

TEST_F(SocialSession, LoginAnswersAndTheirLines) {
  struct Case {
    const char* answer;
    const char* line;
    const char* panel;
  };
  // In the last two cases the login itself is granted and the profile fetch fails, yet the panel
  // must still say "login failed". Their graph line comes first so that the failure is already set
  // up when the grant starts the fetch.
  const Case cases[] = {
      {"social login cancel", "HandleLogInResult(), Error (UserCanceled) -Response", "login cancelled"},
      {"social login error Network is down", "HandleLogInResult(), Error -Response Network is down",
       "login failed"},
      {"social graph no-picture\nsocial login ok", "CreateUserProfile(), Error -NULL PictureInfo is NULL.",
       "login failed"},
      {"social graph error Rate limited\nsocial login ok",
       "HandleFetchInfoResult(), Error -Response Rate limited", "login failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // A fresh profile for each case, since a login kept from an earlier one would be restored at
    // the start.
    const Testing::PlayOutcome run = Play(std::string(kOpenLogin) + c.answer + "\nwait 2\nquit\n", "--fresh");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.Has("log", c.line));
    EXPECT_TRUE(run.Has("panel", c.panel));
  }
  const Testing::PlayOutcome bad = Play("social login maybe\n", "--fresh");
  // Exit code 2 marks a script command that could not be understood.
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_TRUE(bad.Has("error", "social login takes ok, cancel or error TEXT, got 'maybe'")) << bad.output;
}

TEST_F(SocialSession, ASocialLinkOpensThePageAndTheReturnShowsNoAppOpenAd) {
  // Waiting 5 s outlasts the 3 s in the browser, so the second tap on the Social Button comes
  // after the return and closes the panel.
  const Testing::PlayOutcome run = Play(
      "wait 6\ntap Menu Canvas/Social Button\nframes 2\ntap Menu Canvas/Social Links/Youtube\nwait 5\n"
      "tap Menu Canvas/Social Button\nframes 2\nquit\n",
      "--fresh");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const int64_t opened = run.FrameOf("link", "opened https://youtube.example/motorway");
  // Stops here if the link never opened, as the frame sums below would start from -1.
  ASSERT_GT(opened, 0);
  EXPECT_EQ(run.FrameOf("analytics", "sent bttn_youtube"), opened);
  EXPECT_EQ(run.FrameOf("app", "application paused (the browser is in front)"), opened + 1);
  const int64_t back = run.FrameOf("app", "application resumed (back from the browser)");
  // One frame until the pause, then 90 frames at 30 a second.
  EXPECT_EQ(back, opened + 91);  // 3 s in the browser
  // The search starts at the return, so an ad attempt before it would not count.
  EXPECT_EQ(run.FrameOf("log", "App-Open : ShowAdIfAvailable()", back), -1);
  EXPECT_TRUE(run.Has("panel", "social links panel shown"));
  EXPECT_GT(run.FrameOf("panel", "social links panel hidden"), back);
}

TEST_F(SocialSession, TheBackKeyClosesTheSocialLinksAndTheProfilePanels) {
  const Testing::PlayOutcome run = Play(
      "wait 6\ntap Menu Canvas/Social Button\nframes 2\nkey back\nframes 2\n"
      "tap Menu Canvas/Profile Button\nframes 2\nkey back\nframes 2\nquit\n",
      "--fresh");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  struct Case {
    const char* shown;
    const char* hidden;
  };
  for (const Case& c : {Case{"social links panel shown", "social links panel hidden"},
                        Case{"profile panel shown", "profile panel hidden"}}) {
    SCOPED_TRACE(c.shown);
    const int64_t shown = run.FrameOf("panel", c.shown);
    ASSERT_GT(shown, 0);
    // Searching from the frame the panel appeared matches each panel with its own key press; the
    // second case would otherwise find the first press.
    const int64_t back = run.FrameOf("back", "back: top handler", shown);
    ASSERT_GT(back, shown) << run.output;
    EXPECT_EQ(run.FrameOf("panel", c.hidden), back);
  }
  // The fallback runs when no panel is open to take the key, so its absence shows that both
  // presses were used up by a panel.
  EXPECT_EQ(run.FrameOf("back", "back: empty stack, fallback"), -1);
}

TEST_F(SocialSession, PushStartsAtTheSplashAndItsAnswerIsKept) {
  const Testing::PlayOutcome first =
      Play("frames 2\npush deny\nframes 2\npush open race=night\nframes 2\nquit\n", "--fresh");
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_EQ(first.FrameOf("push", "permission prompt shown"), 1);
  EXPECT_TRUE(first.Has("log", "OneSignal_promptForPushNotificationsResponse: False"));
  EXPECT_TRUE(first.Has("push", "notification opened: race=night"));
  // This script gives no push answer, so the "False" logged again below can only come from the
  // stored denial.
  const Testing::PlayOutcome second = Play("frames 3\nquit\n");
  EXPECT_TRUE(second.Has("push", "permission already denied; not asked again"));
  EXPECT_TRUE(second.Has("log", "OneSignal_promptForPushNotificationsResponse: False"));
}

// The splash places the tracking consent: on the phone platform that has it, the
// request is made once per run and its answer logged; elsewhere nothing is asked.
TEST(SocialSessionConsent, TheSplashAsksForTrackingConsentOnThePhonePlatformOnly) {
  using Engine::Sdk::RuntimePlatform;
  // Starts no program in this test; it only lends its profile directory to the in-process
  // sessions.
  Testing::PlayRunner scratch(MOTORWAY_BINARY, "social-consent");
  Engine::Log::SetDefaultSinkEnabled(false);
  for (const RuntimePlatform platform : {RuntimePlatform::IPhonePlayer, RuntimePlatform::Android}) {
    const bool phone = platform == RuntimePlatform::IPhonePlayer;
    SCOPED_TRACE(phone ? "phone" : "android");
    std::ostringstream timeline;
    Motorway::SessionOptions options;
    options.profile = scratch.Profile();
    options.fresh = true;
    options.language = "en";
    options.timeline = &timeline;
    Motorway::Session session(options);
    auto& services = Engine::Sdk::PlatformServices::Of(session.World());
    // Platform and answer must be set before Run, because the splash makes its request within the
    // first frames.
    services.SetPlatform(platform);
    services.SetTrackingAnswer(Engine::Sdk::TrackingAuthorizationStatus::Denied);
    std::istringstream script("frames 3\nquit\n");
    ASSERT_EQ(session.Run(script, "consent"), 0) << session.Error();
    EXPECT_EQ(services.TrackingRequests(), phone ? 1 : 0);
    // Denied is printed as its number, 2. The comparison with `phone` checks both ways: the line
    // must be there on one platform and missing on the other.
    EXPECT_EQ(timeline.str().find("[iOS14Consent] Tracking authorization: 2") != std::string::npos, phone)
        << timeline.str();
  }
}

// Every login path of a session with a known token: the token must be in none of
// the timeline, the events, and the profile's files (in clear).
TEST(SocialSessionToken, TheAccessTokenAppearsInNoTimelineEventOrProfileFile) {
  // An unusual text, so that finding it anywhere means a leak and not a chance match.
  const std::string token = "KNOWN-TOKEN-a91f0c7d3e";
  Testing::PlayRunner scratch(MOTORWAY_BINARY, "social-token");
  Engine::Log::SetDefaultSinkEnabled(false);
  std::ostringstream timeline, events;
  // Plays one session in two scripts with the login answered from code in between, which is how
  // the chosen token gets in. Timeline and events collect over all the calls. A failed ASSERT
  // leaves only this lambda: the test is marked failed, but the later runs still take place.
  auto run = [&](bool fresh, const std::string& first, const std::string& then,
                 Engine::Sdk::LoginAnswer answer) {
    Motorway::SessionOptions options;
    options.profile = scratch.Profile();
    options.fresh = fresh;
    options.language = "en";
    options.timeline = &timeline;
    options.events = &events;
    Motorway::Session session(options);
    Qor::Common::DebugLogger::ForceEnabled.Set(true);  // the information lines too (the run's switch)
    std::istringstream a(first), b(then);
    ASSERT_EQ(session.Run(a, "first"), 0) << session.Error();
    Engine::Sdk::SocialLoginSdk::Of(session.World()).AnswerLogin(answer);
    ASSERT_EQ(session.Run(b, "then"), 0) << session.Error();
  };
  using Kind = Engine::Sdk::LoginAnswer::Kind;
  // The second call must directly follow the first: it is the only one that isn't fresh, and it
  // restores the login granted here. The others cover a missing picture, an expired login and a
  // failed graph request.
  run(true, kOpenLogin, "wait 2\nquit\n", {Kind::Granted, "", token});
  run(false, "wait 1\n", "wait 1\nsocial logout\nframes 2\nquit\n", {Kind::Granted, "", token});  // restored
  run(true, std::string(kOpenLogin) + "social graph no-picture\n", "wait 2\nquit\n",
      {Kind::Granted, "", token});
  run(true, kOpenLogin, "wait 2\nquit\n", {Kind::Expired, "", token});
  run(true, std::string(kOpenLogin) + "social graph error boom\n", "wait 2\nquit\n",
      {Kind::Granted, "", token});

  // These three lines must be present first; otherwise the searches for the token could pass just
  // because the login paths never ran.
  EXPECT_NE(timeline.str().find("the login kept from the last run is back"), std::string::npos);
  EXPECT_NE(timeline.str().find("HandleLogInResult(), Success -UserId:"), std::string::npos);
  EXPECT_NE(timeline.str().find("[token hidden]"), std::string::npos);  // the expired answer's raw result
  EXPECT_EQ(timeline.str().find(token), std::string::npos) << timeline.str();
  EXPECT_EQ(events.str().find(token), std::string::npos);
  std::string files;
  // Walks subdirectories too and joins the raw bytes of the regular files, so one search covers
  // the profile whatever its files are called.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch.Profile())) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    files += bytes.str();
  }
  EXPECT_EQ(files.find(token), std::string::npos) << "the token is in clear in the profile";
}

}  // namespace
