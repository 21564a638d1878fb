// OneSignalInit's start of the push service, the application ids' settings, and the
// social links panel with its return from the browser.
#include "services/one_signal_init.h"
#include "services/social_media_links.h"

#include "ads/app_open_ad_manager.h"
#include "app/back_manager.h"
#include "analytics/firebase_init.h"
#include "common/world_fixture.h"
#include "platform/resources/resources.h"
#include "platform/sdk/analytics_service.h"
#include "platform/sdk/platform_services.h"
#include "platform/sdk/push_sdk.h"
#include "platform/sdk/sdk_settings.h"
#include "platform/store_temp_directory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using Engine::Sdk::PushSdk;

class PushTest : public Testing::WorldFixture {
 protected:
  // Resolved through the current World on each call, so it follows the World swaps in the tests
  // below.
  PushSdk& Push() { return PushSdk::Of(W()); }
};

// One pass per answer, each in a new World, so the second pass meets a prompt that has not been
// answered yet.
TEST_F(PushTest, StartsTheServiceWithItsSettingsAndLogsThePromptsAnswer) {
  for (const bool allow : {true, false}) {
    SCOPED_TRACE(allow ? "allowed" : "denied");
    Testing::WorldFixture::TearDown();
    world = std::make_unique<Engine::World>();
    Engine::World::SetCurrent(world.get());
    // The log outlives the World; the second pass must not find the lines of the first.
    log.Clear();
    Make("OneSignal")->AddComponent<OneSignalInit>();
    Step();  // started
    EXPECT_TRUE(Push().Initialized());
    EXPECT_EQ(Push().AppIdInUse(), "00000000-0000-4000-8000-000000000001");  // data/Push-Settings.json
    // The whole map is compared, so an additional setting fails as well as a wrong value.
    EXPECT_EQ(Push().SettingsInUse(), (std::map<std::string, bool>{{"kOSSettingsAutoPrompt", false},
                                                                   {"kOSSettingsInAppLaunchURL", false}}));
    EXPECT_EQ(Push().InFocusDisplaying(), Engine::Sdk::InFocusDisplayOption::Notification);
    const std::string userId = Push().GetPermissionSubscriptionState().userId;
    // Only the form of the generated id is checked; the log line below must then carry that same
    // id.
    EXPECT_TRUE(Engine::Sdk::IsHyphenatedHexId(userId)) << userId;
    EXPECT_TRUE(log.Contains("OneSignal: " + userId));
    // The prompt is still open after the first frame. Its answer is logged once it has been given
    // and another frame has run.
    EXPECT_TRUE(Push().PromptOpen());
    Push().AnswerPrompt(allow);
    Step();
    EXPECT_TRUE(log.Contains(std::string("OneSignal_promptForPushNotificationsResponse: ") +
                             (allow ? "True" : "False")));
    // an opened notification reaches the handler, which does nothing
    Push().OpenNotification({"{\"race\":\"night\"}", {}});
    // Runs the handler; nothing is checked afterwards because it has no effect to look for.
    Step();
  }
}

TEST_F(PushTest, TheChoiceIsKeptSoALaterRunIsNotAskedAgain) {
  Testing::TempDirectory profile;
  // The directory is set before the component is created, so the service has it by the time it
  // starts.
  Push().SetProfileDirectory(profile.Path());
  Push().AnswerPrompt(false);  // answered as soon as it shows
  Make("OneSignal")->AddComponent<OneSignalInit>();
  Step(2);
  const std::string userId = Push().GetPermissionSubscriptionState().userId;
  ASSERT_TRUE(log.Contains("OneSignal_promptForPushNotificationsResponse: False"));

  Testing::WorldFixture::TearDown();
  world = std::make_unique<Engine::World>();
  Engine::World::SetCurrent(world.get());
  // Needed because both runs log the same "False" line: the check below has to find the one from
  // this run.
  log.Clear();
  Push().SetProfileDirectory(profile.Path());
  Make("OneSignal")->AddComponent<OneSignalInit>();
  Step(2);
  EXPECT_FALSE(Push().PromptOpen());
  // No prompt opens, yet the response is still logged, so the kept answer is reported just as a
  // fresh one is.
  EXPECT_TRUE(log.Contains("OneSignal_promptForPushNotificationsResponse: False"));
  EXPECT_EQ(Push().GetPermissionSubscriptionState().userId, userId);
}

// Needs no World: the parser takes the text, a name for messages, a form check and the wording of
// that form, and gives back settings or a problem.
TEST(SdkSettings, ApplicationIdsAreCheckedForTheirFormAtLoad) {
  struct Case {
    const char* name;
    const char* text;
    bool hex;             // the push id's form, else the social login's
    // A fragment of the message. The wording passed to the parser follows "AppId must be ", so the
    // 36-character description yields "AppId must be 36".
    const char* problem;  // null: accepted
  };
  // The "group too short" id still has 36 characters, since its hyphen moved by one place to give
  // groups of 7 and 5. It is refused for where the hyphens stand, not for its length.
  const Case cases[] = {
      {"a push id", R"({"AppId": "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0"})", true, nullptr},
      {"upper-case hexadecimal", R"({"AppId": "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0"})", true, nullptr},
      {"a group too short", R"({"AppId": "0f1e2d3-c4b5a-6978-8796-a5b4c3d2e1f0"})", true, "AppId must be 36"},
      {"not hexadecimal", R"({"AppId": "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1fg"})", true, "AppId must be 36"},
      {"no id", R"({"DevelopmentValues": true})", true, "AppId must be a string"},
      {"an unknown setting", R"({"AppId": "123456789", "Key": 1})", false, "unknown setting \"Key\""},
      {"a login id", R"({"AppId": "123456789012345"})", false, nullptr},
      {"letters in a login id", R"({"AppId": "12345abc"})", false, "AppId must be an application id"},
      {"not JSON", R"({"AppId": )", false, "test.json: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string problem;
    const auto settings = Engine::Sdk::ParseAppIdSettings(
        c.text, "test.json", c.hex ? &Engine::Sdk::IsHyphenatedHexId : &Engine::Sdk::IsDecimalId,
        c.hex ? "36 characters of 8-4-4-4-12 hexadecimal groups" : "an application id of digits", problem);
    EXPECT_EQ(settings.has_value(), c.problem == nullptr) << problem;
    if (c.problem) {
      EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
    if (c.problem) {
      // "abc" comes from the row with letters in a login id; the message must describe the
      // expected form without repeating the value.
      EXPECT_EQ(problem.find("abc"), std::string::npos) << "the value is quoted: " << problem;
    }
  }
}

TEST_F(PushTest, AMalformedPushIdLeavesTheServiceOff) {
  Testing::TempDirectory assets;
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // the component reads it.
  std::ofstream(assets.Path() / "Push-Settings.json") << R"({"AppId": "not-an-id"})";
  Engine::Resources::SetOverrideDirectory(assets.Path());
  Make("OneSignal")->AddComponent<OneSignalInit>();
  Step();
  // The override is set through a static call, not on this World, so it is undone as soon as the
  // start has read the file and other tests get the usual data.
  Engine::Resources::SetOverrideDirectory({});
  EXPECT_FALSE(Push().Initialized());
  EXPECT_FALSE(Push().PromptOpen());
  EXPECT_TRUE(log.Contains("[OneSignalInit] Push notifications are off:"));
  // The refusal is logged without the refused value.
  EXPECT_FALSE(log.Contains("not-an-id"));
}

// --- social links -------------------------------------------------------------------

class SocialLinksTest : public Testing::WorldFixture {
 protected:
  SocialLinksTest() {
    // analytics available, as after the splash's check
    Engine::Sdk::AnalyticsService::Of(W()).Configure({0.0, Engine::Sdk::DependencyStatus::Available});
    Make("Firebase")->AddComponent<FirebaseInit>();
    Make("[AppOpenAdManager]")->AddComponent<Tolven::Ads::AppOpenAdManager>();
    Engine::SceneObject* host = Make("Social Media Links");
    // The panel is a child and the component sits on its parent, so hiding the panel leaves the
    // component active to show it again.
    panel = Make("Social Links", host);
    links = host->AddComponent<SocialMediaLinks>();
    links->HolderPanel = panel;
    links->facebookLink = "https://facebook.example/m";
    links->instagramLink = "https://instagram.example/m";
    links->youtubeLink = "https://youtube.example/m";
    links->twitterLink = "https://twitter.example/m";
    panel->SetActive(false);
    Step(2);
  }
  // Lowers the static flag that the links test raises, so it is not left set when that test ends.
  ~SocialLinksTest() override { Tolven::Ads::AppOpenAdManager::CanShowAds.Set(false); }

  Engine::SceneObject* panel = nullptr;
  SocialMediaLinks* links = nullptr;
};

// One method both shows and hides, depending on the panel's present state.
TEST_F(SocialLinksTest, ThePanelButtonTwiceHidesThePanelAgain) {
  links->ShowSocialMediaPanel();
  EXPECT_TRUE(panel->ActiveSelf());
  links->ShowSocialMediaPanel();
  EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(SocialLinksTest, TheBackKeyHidesTheShownPanelAndNothingElse) {
  int menuClosed = 0;
  // Registered before the panel is shown, so the panel's own back action comes later and is served
  // first. The counter tells whether a key press got past it.
  Qor::BackManager::RegisterBack([&menuClosed] { ++menuClosed; });
  links->ShowSocialMediaPanel();
  ASSERT_TRUE(panel->ActiveSelf());
  W().input.PressKey(Engine::KeyCode::Escape);
  Step();
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_EQ(menuClosed, 0);
  // shown and hidden again by its button: the next press is not spent on the panel
  links->ShowSocialMediaPanel();
  // Hiding by the button has to withdraw the panel's back action too. If it stayed registered, the
  // Escape below would be spent on it and menuClosed would remain 0.
  links->ShowSocialMediaPanel();
  W().input.PressKey(Engine::KeyCode::Escape);
  Step();
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_EQ(menuClosed, 1);
}

TEST_F(SocialLinksTest, EachLinkOpensItsPageLogsItsEventAndKeepsTheAppOpenAdAwayOnReturn) {
  auto& platform = Engine::Sdk::PlatformServices::Of(W());
  struct Case {
    void (SocialMediaLinks::*click)();
    const char* url;
    const char* event;
  };
  const Case cases[] = {
      {&SocialMediaLinks::BtnFaceBook_OnClick, "https://facebook.example/m", "bttn_facebook"},
      {&SocialMediaLinks::BtnInstagram_OnClick, "https://instagram.example/m", "bttn_instagram"},
      {&SocialMediaLinks::BtnYoutube_OnClick, "https://youtube.example/m", "bttn_youtube"},
      {&SocialMediaLinks::BtnTwitter_OnClick, "https://twitter.example/m", "bttn_twitter"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    // Raised again in each pass, because the click is expected to lower it.
    Tolven::Ads::AppOpenAdManager::CanShowAds.Set(true);
    log.Clear();
    // Through std::invoke: GCC 12 with -fsanitize=vptr miscompiles `(links->*c.click)()`
    // (a member of this fixture as the object): the non-virtual branch of the call reads
    // a spill of `this` that only the virtual branch writes, so the asan preset crashed.
    std::invoke(c.click, links);
    // Already false before any frame runs, and so before the browser takes the front and the
    // player comes back.
    EXPECT_FALSE(*Tolven::Ads::AppOpenAdManager::CanShowAds);
    // The opened addresses and the received events pile up over the passes, so the last entry
    // belongs to this click.
    EXPECT_EQ(platform.OpenedUrls().back(), c.url);
    EXPECT_EQ(Engine::Sdk::AnalyticsService::Of(W()).Received().back().name, c.event);
    // the browser comes to the front at the next frame and the player returns after it
    Step();
    EXPECT_TRUE(platform.BrowserInFront());
    // A tenth of a second past the browser's stay, so the return to the game has happened when the
    // log is searched.
    W().StepSeconds(platform.BrowserSeconds() + 0.1);
    EXPECT_FALSE(platform.BrowserInFront());
    EXPECT_FALSE(log.Contains("App-Open : ShowAdIfAvailable()"))
        << "an app-open ad on the return from a link";
  }
}

}  // namespace
