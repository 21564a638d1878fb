// The simulated social-login and push services and the sealed file that keeps a
// login: which thread calls back, what a kept login survives, and what the sealed
// file refuses.
#include "platform/sdk/protected_file.h"
#include "platform/sdk/push_sdk.h"
#include "platform/sdk/social_login_sdk.h"

#include "common/world_fixture.h"
#include "platform/store_temp_directory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

using Engine::Sdk::LoginAnswer;
using Engine::Sdk::ProtectedFile;
using Engine::Sdk::SdkThread;
using Engine::Sdk::SocialLoginSdk;

// Reads the whole file unchanged; one that cannot be opened gives an empty string.
std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The mask keeps the nine permission bits and drops the file type. A path that cannot be examined
// gives 0, which fails every comparison below.
unsigned Mode(const std::filesystem::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

TEST(ProtectedFile, SealsWithoutClearTextAndRefusesWhatWasTamperedWith) {
  Testing::TempDirectory profile;
  std::string problem;
  ASSERT_TRUE(ProtectedFile::Seal(profile.Path(), "login", "the secret text", problem)) << problem;
  const auto sealed = ProtectedFile::SealedPath(profile.Path(), "login");
  EXPECT_EQ(Bytes(sealed).find("the secret text"), std::string::npos);
  // Only the owner may read or write the sealed file and its key, and only the owner may enter the
  // key's directory.
  EXPECT_EQ(Mode(sealed), 0600u);
  EXPECT_EQ(Mode(ProtectedFile::KeyPath(profile.Path(), "login")), 0600u);
  EXPECT_EQ(Mode(ProtectedFile::KeyPath(profile.Path(), "login").parent_path()), 0700u);
  EXPECT_EQ(ProtectedFile::Open(profile.Path(), "login", problem), "the secret text");

  // each case damages a copy of the sealed file and must be refused with a problem
  const std::string good = Bytes(sealed);
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::string flipped = good;
  // Flips the lowest bit of the middle byte and keeps the length, so only a check of the content
  // can notice it.
  flipped[flipped.size() / 2] ^= 0x01;
  const Case cases[] = {
      {"a flipped byte", flipped},
      {"cut short", good.substr(0, good.size() - 3)},
      {"not sealed at all", "the secret text"},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(sealed, std::ios::binary | std::ios::trunc) << c.bytes;
    EXPECT_FALSE(ProtectedFile::Open(profile.Path(), "login", problem).has_value());
    EXPECT_FALSE(problem.empty());
    // In the third case the file holds the clear text itself, so a message that quoted the file's
    // bytes would be caught here.
    EXPECT_EQ(problem.find("secret"), std::string::npos) << problem;
  }
  // a sealed file renamed to another secret does not open with that one's key
  std::ofstream(sealed, std::ios::binary | std::ios::trunc) << good;
  ASSERT_TRUE(ProtectedFile::Seal(profile.Path(), "other", "x", problem));
  std::filesystem::copy_file(sealed, ProtectedFile::SealedPath(profile.Path(), "other"),
                             std::filesystem::copy_options::overwrite_existing);
  EXPECT_FALSE(ProtectedFile::Open(profile.Path(), "other", problem).has_value());

  ProtectedFile::Remove(profile.Path(), "login");
  EXPECT_FALSE(ProtectedFile::Open(profile.Path(), "login", problem).has_value());
  // An absent secret and a damaged one both open as nothing; the problem text is what tells them
  // apart.
  EXPECT_TRUE(problem.empty()) << "no secret kept is not a problem";
}

class SocialSdkTest : public Testing::WorldFixture {};

TEST_F(SocialSdkTest, CallbacksRunOnTheServicesOwnThreadAtTheFramesJoin) {
  SocialLoginSdk& sdk = SocialLoginSdk::Of(W());
  std::vector<std::string> threads;
  // Notes the callback and its thread as "init@social"; with no SDK thread current the name is
  // "main". The list needs no lock, because the test reads it only between frames and each frame
  // waits for the deliveries due in it.
  auto where = [&threads](const char* what) {
    threads.push_back(std::string(what) + "@" +
                      (SdkThread::Current() ? SdkThread::Current()->Name() : "main"));
  };
  sdk.Init([&] { where("init"); }, [&](bool) { where("visibility"); });
  // Init returns before its callback has run; nothing is delivered until frames are stepped.
  EXPECT_TRUE(threads.empty());
  W().StepSeconds(0.3);
  ASSERT_TRUE(sdk.IsInitialized());
  sdk.LogInWithReadPermissions({"public_profile"}, [&](const Engine::Sdk::SocialLoginResult* r) {
    where("login");
    ASSERT_TRUE(r && r->AccessToken);
  });
  // Two seconds pass without an answer, and the login must still be pending: time alone does not
  // close the dialog.
  W().StepSeconds(2);
  EXPECT_TRUE(sdk.LoginDialogOpen()) << "the dialog waits for the player";
  sdk.AnswerLogin({});
  sdk.SetGameShown(false);
  W().StepSeconds(1);
  // Comes after the login has been answered, since a graph request without one gives an error, as
  // the next test shows.
  sdk.GraphGet("me/", {{"fields", "id,name"}}, [&](const Engine::Sdk::SocialGraphResult* r) {
    where("graph");
    ASSERT_TRUE(r && r->ResultDictionary);
  });
  W().StepSeconds(1);
  // The full list is compared, so a callback that ran twice, out of order or on the main thread
  // fails here.
  EXPECT_EQ(threads,
            (std::vector<std::string>{"init@social", "visibility@social", "login@social", "graph@social"}));

  // Push is a separate service with a thread of its own, so its callback must report "push" and
  // not "social".
  auto& push = Engine::Sdk::PushSdk::Of(W());
  std::string answered;
  push.StartInit("0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0").EndInit();
  push.PromptForPushNotificationsWithUserResponse(
      [&](bool) { answered = SdkThread::Current() ? SdkThread::Current()->Name() : "main"; });
  // The prompt waits for this answer, and the single frame after it is enough to deliver the
  // callback.
  push.AnswerPrompt(true);
  W().Step();
  EXPECT_EQ(answered, "push");
}

TEST_F(SocialSdkTest, AGraphRequestWithoutALoginIsAnError) {
  SocialLoginSdk& sdk = SocialLoginSdk::Of(W());
  // Both callbacks are left empty, which Init accepts. The service becomes ready, but nobody is
  // logged in.
  sdk.Init({}, {});
  W().StepSeconds(0.3);
  std::string error;
  // A null result is recorded as "null", so a failure shows whether the result or only its error
  // text was absent.
  sdk.GraphGet("me/", {}, [&](const Engine::Sdk::SocialGraphResult* r) { error = r ? r->Error : "null"; });
  W().StepSeconds(1);
  EXPECT_NE(error.find("An active access token must be used"), std::string::npos) << error;
}

TEST_F(SocialSdkTest, ADamagedKeptLoginStartsLoggedOutWithAWarning) {
  Testing::TempDirectory profile;
  // The bad file is in place before Init, which is when a kept login would be restored.
  std::ofstream(ProtectedFile::SealedPath(profile.Path(), SocialLoginSdk::kKeptLoginName)) << "garbage";
  SocialLoginSdk& sdk = SocialLoginSdk::Of(W());
  sdk.SetProfileDirectory(profile.Path());
  sdk.Init({}, {});
  W().StepSeconds(0.3);
  // The damage costs only the login: start-up still completes, and the player can log in afresh.
  EXPECT_TRUE(sdk.IsInitialized());
  EXPECT_FALSE(sdk.IsLoggedIn());
  // Only the fixed start of the warning is matched; the reason follows the colon.
  EXPECT_TRUE(log.Contains("[SocialLogin] The kept login cannot be restored, nobody is logged in:"));
}

}  // namespace
