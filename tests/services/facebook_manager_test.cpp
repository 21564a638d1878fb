// FacebookManager against the simulated social-login service: the login result
// table, the profile builder, the kept login, log-out, and the token kept out of
// every log line and event.
#include "services/facebook_manager.h"

#include "common/world_fixture.h"
#include "platform/engine/event_stream.h"
#include "platform/sdk/social_login_sdk.h"
#include "platform/store_temp_directory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Engine::Sdk::GraphAnswer;
using Engine::Sdk::LoginAnswer;
using Engine::Sdk::SocialLoginSdk;
using Qor::Facebook::FacebookManager;

// What the static callbacks raised, in order.
struct Raised {
  // Labels in the order the callbacks arrived. The tests compare the whole list, so a missing,
  // extra or reordered event fails.
  std::vector<std::string> events;
  // Payload of the latest permissions event. It is replaced, not appended to, so a new run needs a
  // fresh Raised to lose the old value.
  std::vector<std::string> permissions;
};

// Tests arrange the simulated service through Sdk(), drive the manager through its static calls
// and read the outcome from `raised` and `log`. Those two belong to the fixture, not to the World,
// so they carry over when a test replaces the World to imitate another run.
class FacebookManagerTest : public Testing::WorldFixture {
 protected:
  // Looked up anew on each call, so after a World swap it addresses the new World's service. A
  // reference held across the swap would not.
  SocialLoginSdk& Sdk() { return SocialLoginSdk::Of(W()); }

  // The manager as the splash holds it, its initialization finished.
  void Start() {
    Make("[FacebookManager]")->AddComponent<FacebookManager>();
    // Initialization takes several frames; 0.3 simulated seconds is enough for it to finish. The
    // assertion shows at once when it is not, instead of letting later logins be refused.
    StepSeconds(0.3);
    ASSERT_TRUE(Sdk().IsInitialized());
  }
  // Has to be called again after each World swap. The exact event lists of the result table would
  // show doubled entries if earlier subscriptions survived one. The handlers capture the fixture,
  // which outlives the Worlds they run in.
  void Subscribe() {
    FacebookManager::UserLogInSuccess() += [this] { raised.events.push_back("success"); };
    FacebookManager::UserLogInSuccessWithPermissions() += [this](const std::vector<std::string>& p) {
      raised.events.push_back("permissions");
      raised.permissions = p;
    };
    FacebookManager::UserLogInFailed() += [this] { raised.events.push_back("failed"); };
    FacebookManager::UserLogInCanceled() += [this] { raised.events.push_back("cancelled"); };
    FacebookManager::UserLoggedOut() += [this] { raised.events.push_back("logged out"); };
  }
  void StepSeconds(double seconds) { W().StepSeconds(seconds); }
  bool Logged(const std::string& text) const { return log.Contains(text); }

  Raised raised;
};

// Each row is a complete run in a World of its own: scripted answers in, then events, log line and
// profile out. The success events come only once the profile is built, which is why a granted
// login followed by a bad graph answer yields just "failed".
TEST_F(FacebookManagerTest, LoginResultTable) {
  struct Case {
    const char* name;
    LoginAnswer login;
    GraphAnswer graph;
    std::vector<std::string> events;
    // Null skips the log check, as in the two success rows.
    const char* line;   // the log line that tells the outcome
    // Null and empty differ here: null expects no CurrentUser at all, while "" expects a full
    // profile whose email was declined.
    const char* email;  // CurrentUser's email, or null for no profile
  };
  const Case cases[] = {
      {"the service answers an error",
       {LoginAnswer::Kind::Failed, "Network is down"},
       {},
       {"failed"},
       "[Qor][FacebookManager]:: HandleLogInResult(), Error -Response Network is down",
       nullptr},
      {"the player cancels: cancelled, not failed",
       {LoginAnswer::Kind::Cancelled},
       {},
       {"cancelled"},
       "[Qor][FacebookManager]:: HandleLogInResult(), Error (UserCanceled) -Response {",
       nullptr},
      {"a login without a token",
       {LoginAnswer::Kind::GrantedWithoutToken},
       {},
       {"failed"},
       "HandleLogInResult(), Error -AccessToken is NULL",
       nullptr},
      {"no result at all",
       {LoginAnswer::Kind::NoResult},
       {},
       {"failed"},
       "HandleLogInResult(), Error -NULL Result",
       nullptr},
      {"an expired token: neither error nor cancel",
       {LoginAnswer::Kind::Expired},
       {},
       {"failed"},
       "HandleLogInResult(), Error -Response {",
       nullptr},
      {"success with the email", {}, {}, {"success", "permissions"}, nullptr, "sam.rivers@example.com"},
      {"success, the email declined",
       {},
       {GraphAnswer::Kind::NoEmail},
       {"success", "permissions"},
       nullptr,
       ""},
      {"the graph without picture data fails the login",
       {},
       {GraphAnswer::Kind::NoPicture},
       {"failed"},
       "CreateUserProfile(), Error -NULL PictureInfo is NULL.",
       nullptr},
      {"the graph answers an error",
       {},
       {GraphAnswer::Kind::Failed, "Rate limited"},
       {"failed"},
       "HandleFetchInfoResult(), Error -Response Rate limited",
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The old World goes before the new one is made, and the new one is made current before Start,
    // because the helpers and the manager's static calls work on the current World.
    Testing::WorldFixture::TearDown();
    world = std::make_unique<Engine::World>();
    Engine::World::SetCurrent(world.get());
    // The log survives the World swap. Without clearing it, a row could pass on a line that an
    // earlier row wrote.
    log.Clear();
    raised = {};
    Start();
    Subscribe();
    // Both answers are in place before LogIn, so the login and the profile request that follows it
    // run through within the 1.5 seconds stepped below.
    Sdk().ScriptGraph(c.graph);
    Sdk().AnswerLogin(c.login);
    FacebookManager::LogIn({});
    StepSeconds(1.5);
    EXPECT_EQ(raised.events, c.events);
    if (c.line) {
      EXPECT_TRUE(Logged(c.line)) << c.line;
    }
    const auto user = FacebookManager::CurrentUser();
    // Fatal on a mismatch: a profile turning up in a row with a null email would otherwise reach
    // the comparison of a string with a null pointer below.
    ASSERT_EQ(user.has_value(), c.email != nullptr);
    if (!user) continue;
    EXPECT_EQ(user->Email, c.email);
    EXPECT_EQ(user->Id, "1000000000000001");
    EXPECT_EQ(user->Name, "Sam Rivers");
    EXPECT_EQ(user->BusinessId, "AbCdEfGhIjKlMnOp");
    EXPECT_EQ(user->PictureUrl, "https://social.example/pictures/1000000000000001/1800.jpg");
    EXPECT_EQ(user->pictureCacheKey, "pc-1000000000000001-1800");
    // This holds for the declined email too: that row scripts the graph's answer, while the
    // permissions reported are still the two granted at login.
    EXPECT_EQ(raised.permissions, (std::vector<std::string>{"public_profile", "email"}));
    EXPECT_TRUE(FacebookManager::IsLoggedIn());
  }
}

TEST_F(FacebookManagerTest, LoginAppendsTheTwoReadPermissionsEvenWhenAskedFor) {
  Start();
  const std::vector<std::vector<std::string>> asked = {{}, {"email"}, {"user_friends"}};
  // The two read permissions are appended after the caller's own and duplicates stay: asking for
  // {"email"} sends {"email", "public_profile", "email"}.
  const std::vector<std::vector<std::string>> sent = {{"public_profile", "email"},
                                                      {"email", "public_profile", "email"},
                                                      {"user_friends", "public_profile", "email"}};
  for (size_t i = 0; i < asked.size(); ++i) {
    FacebookManager::LogIn(asked[i]);
    EXPECT_EQ(Sdk().LastRequestedPermissions(), sent[i]);
    // Here the answer comes after LogIn, while the request is waiting. It ends that request, so
    // the next pass starts a new one.
    Sdk().AnswerLogin({LoginAnswer::Kind::Cancelled});
    StepSeconds(1);
  }
  // Publish permissions go out exactly as given, with nothing appended.
  FacebookManager::LogInWithPublishPermissions({"publish_actions"});
  EXPECT_EQ(Sdk().LastRequestedPermissions(), (std::vector<std::string>{"publish_actions"}));
}

TEST_F(FacebookManagerTest, CallsBeforeInitializationAreRefusedAndASecondInitOnlySaysSo) {
  Qor::Common::DebugLogger::ForceEnabled.Set(true);
  // No frame is stepped after this, so the manager exists and has begun its initialization but has
  // not finished it.
  Make("[FacebookManager]")->AddComponent<FacebookManager>();
  // frame 0: initializing
  FacebookManager::LogIn({});
  EXPECT_TRUE(Logged("LogIn(), You need to call FacebookManager.Init() before calling any methods."));
  // A refused login must stop before the service: the log line alone would not show that no dialog
  // opened.
  EXPECT_FALSE(Sdk().LoginDialogOpen());
  // Leaves only what the second Init writes, so the absence of "Calling FB.Init()" below is about
  // that call and not the first.
  log.Clear();
  FacebookManager::Instance()->Init();
  EXPECT_TRUE(Logged("Init(): Already initialized."));
  EXPECT_FALSE(Logged("Calling FB.Init()"));
  StepSeconds(0.3);
  EXPECT_TRUE(Logged("OnInitComplete(), Success"));
  EXPECT_TRUE(Logged("OnInitComplete(), IsLoggedIn='False' IsInitialized='True'"));
  // every resume reports activation once initialized
  W().SetApplicationPaused(true);
  W().SetApplicationPaused(false);
  // One in total: neither the initialization nor the pause counted as an activation, only the
  // resume.
  EXPECT_EQ(Sdk().Activations(), 1);
}

// CurrentUser is no test for being logged in: the profile outlives the log-out, while the token
// and IsLoggedIn do not.
TEST_F(FacebookManagerTest, LogOutKeepsCurrentUserButIsLoggedInTurnsFalse) {
  Start();
  Subscribe();
  Sdk().AnswerLogin({});
  FacebookManager::LogIn({});
  StepSeconds(1.5);
  ASSERT_TRUE(FacebookManager::IsLoggedIn());
  FacebookManager::LogOut();
  // Read without stepping a frame, so the event has to be raised inside LogOut itself.
  EXPECT_EQ(raised.events.back(), "logged out");
  EXPECT_FALSE(FacebookManager::IsLoggedIn());
  ASSERT_TRUE(FacebookManager::CurrentUser().has_value());
  EXPECT_EQ(FacebookManager::CurrentUser()->Name, "Sam Rivers");
  EXPECT_FALSE(FacebookManager::GetAccessToken().has_value());
}

TEST_F(FacebookManagerTest, ALoginKeptFromThePreviousRunFetchesTheProfileSilentlyAtStart) {
  Testing::TempDirectory profile;
  // Set before Start in both runs, so that the service already has its directory when the manager
  // initializes it.
  Sdk().SetProfileDirectory(profile.Path());
  Start();
  Sdk().AnswerLogin({LoginAnswer::Kind::Granted, "", "kept-token-123"});
  FacebookManager::LogIn({});
  StepSeconds(1.5);
  ASSERT_TRUE(FacebookManager::IsLoggedIn());

  // the next run, on the same profile
  Testing::WorldFixture::TearDown();
  world = std::make_unique<Engine::World>();
  Engine::World::SetCurrent(world.get());
  Sdk().SetProfileDirectory(profile.Path());
  // Subscribed before Start, unlike in the other tests, so an event raised during the restore
  // would be caught. The first run had no subscriptions, so `raised` is still empty here.
  Subscribe();
  Start();
  // The service is logged in as soon as initialization ends; the profile needs a further request,
  // hence the extra half second.
  EXPECT_TRUE(Sdk().IsLoggedIn());
  StepSeconds(0.5);  // the profile request answers
  EXPECT_TRUE(FacebookManager::IsLoggedIn());
  EXPECT_EQ(FacebookManager::CurrentUser()->Email, "sam.rivers@example.com");
  EXPECT_EQ(FacebookManager::GetAccessToken(), "kept-token-123");
  EXPECT_TRUE(raised.events.empty());  // restored without events

  // after a log-out the run after that starts logged out
  FacebookManager::LogOut();
  // A third run on the same directory: it starts logged out only if LogOut also dropped the kept
  // login, not just the one in memory.
  Testing::WorldFixture::TearDown();
  world = std::make_unique<Engine::World>();
  Engine::World::SetCurrent(world.get());
  Sdk().SetProfileDirectory(profile.Path());
  Start();
  EXPECT_FALSE(Sdk().IsLoggedIn());
}

// Every path the token can take: a granted login (success and the graph's
// failures), an expired answer carrying it, a kept login restored and logged out.
// The token must turn up in no log line, no event and no file of the profile.
TEST_F(FacebookManagerTest, TheAccessTokenReachesNoLogLineEventOrProfileFile) {
  const std::string token = "SECRET-TOKEN-7f3a9c1e5b";
  Qor::Common::DebugLogger::ForceEnabled.Set(true);  // information lines too
  std::string events;
  // The callback appends to a local by reference, so it has to be removed before this test
  // returns.
  const int listener =
      Engine::EventStream::AddListener([&events](std::string_view kind, const nlohmann::json& fields) {
        // The kind and the whole serialized payload are gathered, so the token would be found in
        // whichever field carried it.
        events += std::string(kind) + fields.dump();
      });
  Testing::TempDirectory profile;
  Sdk().SetProfileDirectory(profile.Path());
  Start();

  const std::vector<std::pair<LoginAnswer, GraphAnswer>> paths = {
      {{LoginAnswer::Kind::Granted, "", token}, {}},
      {{LoginAnswer::Kind::Granted, "", token}, {GraphAnswer::Kind::NoPicture}},
      {{LoginAnswer::Kind::Granted, "", token}, {GraphAnswer::Kind::Failed, "bad request"}},
      {{LoginAnswer::Kind::Expired, "", token}, {}},
      {{LoginAnswer::Kind::Failed, "denied"}, {}},
      {{LoginAnswer::Kind::Cancelled}, {}},
  };
  // These passes share one World and the log is left to grow, as the search at the end covers the
  // lot. Logging out after each pass lets the next start without a login.
  for (const auto& [login, graph] : paths) {
    Sdk().ScriptGraph(graph);
    Sdk().AnswerLogin(login);
    FacebookManager::LogIn({});
    StepSeconds(1.5);
    FacebookManager::LogOut();
  }
  // a kept login restored by the next run, then logged out
  Sdk().AnswerLogin({LoginAnswer::Kind::Granted, "", token});
  FacebookManager::LogIn({});
  StepSeconds(1.5);
  // Shows that a token is really held, so that the search of the files below does not pass merely
  // because there was nothing to keep.
  ASSERT_EQ(FacebookManager::GetAccessToken(), token);
  std::string kept;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(profile.Path())) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    kept += bytes.str();
  }
  // Together with the restore below, this shows that the profile holds the token in some
  // recoverable form other than its plain bytes.
  EXPECT_EQ(kept.find(token), std::string::npos) << "the token is in clear in the profile";
  Testing::WorldFixture::TearDown();
  world = std::make_unique<Engine::World>();
  Engine::World::SetCurrent(world.get());
  Sdk().SetProfileDirectory(profile.Path());
  Qor::Common::DebugLogger::ForceEnabled.Set(true);  // the switch is the run's
  Start();
  StepSeconds(0.5);
  FacebookManager::LogOut();
  Step();

  Engine::EventStream::RemoveListener(listener);
  // Guards against an empty pass: a search for the token proves nothing in a log that recorded
  // little. The three checks below name paths that must have written their lines.
  ASSERT_GT(log.Lines().size(), 20u);
  EXPECT_TRUE(Logged("HandleLogInResult(), Success -UserId: 1000000000000001"));  // information lines on
  EXPECT_TRUE(Logged("OnInitComplete(), AccessToken present='True'"));  // the second run's restore
  EXPECT_TRUE(Logged("[token hidden]"));  // the expired answer's raw result, written without it
  for (const auto& line : log.Lines())
    EXPECT_EQ(line.text.find(token), std::string::npos) << line.text;
  EXPECT_EQ(events.find(token), std::string::npos);
}

}  // namespace
