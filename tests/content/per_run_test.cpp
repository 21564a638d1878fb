// What the game keeps in statics belongs to one run: a World living beside it and
// a World made after it start from the initial state. Each row dirties one static
// in a first World and tells whether the current World still has it clean.
#include "ads/app_open_ad_manager.h"
#include "analytics/firebase_init.h"
#include "app/app_manager.h"
#include "app/back_manager.h"
#include "app/black_fade.h"
#include "app/splash_video_player.h"
#include "core/debug_logger.h"
#include "core/instancer.h"
#include "core/main_thread_dispatcher.h"
#include "crypto/encryption.h"
#include "localization/translator.h"
#include "services/facebook_manager.h"
#include "settings/game_settings.h"
#include "ui_animation/ui_animator.h"

#include "crypto/encryption_fixture.h"
#include "platform/engine/random.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Engine::World;

struct SceneBound : Qor::Common::Instancer<SceneBound> {};

World& Current() {
  return World::Current();
}

std::vector<float> ThreeDraws() {
  return {Engine::Random::Value(), Engine::Random::Value(), Engine::Random::Value()};
}

struct Case {
  const char* name;
  std::function<void()> dirty;  // runs in the first World
  std::function<bool()> clean;  // in the current World: the initial state
};

class PerRun : public ::testing::Test {
 protected:
  PerRun() { Engine::Log::SetDefaultSinkEnabled(false); }
  ~PerRun() override { World::SetCurrent(nullptr); }
};

TEST_F(PerRun, TwoWorldsInOneProcessShareNoStatic) {
  // What the built-in assets and the default seed give a run that changed nothing.
  std::string assetCipher;
  std::vector<float> firstDraws;
  size_t builtInWords = 0;
  {
    World reference;
    World::SetCurrent(&reference);
    assetCipher = Qor::Encryption::Encrypt("lane");
    firstDraws = ThreeDraws();
    builtInWords = Translator::Instance()->WordList.size();
  }

  const Case cases[] = {
      {"a singleton's instance", [] { Tolven::Ads::AppOpenAdManager::Instance(); },
       [] { return !Tolven::Ads::AppOpenAdManager::HasInstance(); }},
      {"an instancer's instance", [] { Current().CreateObject("Refs")->AddComponent<SceneBound>(); },
       [] { return !SceneBound::HasInstance(); }},
      {"the instancer's quitting flag",
       [] {
         Current().CreateObject("Refs")->AddComponent<SceneBound>();
         Current().Quit();
       },
       [] {
         // An instance placed now is found unless this run is quitting.
         World& w = Current();
         auto* probe = w.CreateObject("Probe")->AddComponent<SceneBound>();
         const bool found = SceneBound::Instance() != nullptr;
         w.DestroyImmediate(probe->GetSceneObject());
         return found;
       }},
      {"the dispatcher queue",
       [] {
         Qor::Common::MainThreadDispatcher::Invoke([] {});
         Qor::Common::MainThreadDispatcher::Invoke([] {});
       },
       [] { return Qor::Common::MainThreadDispatcher::PendingCount() == 0; }},
      {"the cached translation table",
       [] {
         auto table = std::make_unique<Translator>();
         table->WordList.push_back({"only", {"Only", "Only"}});
         Translator::SetInstance(std::move(table));
       },
       [&] { return Translator::Instance()->WordList.size() == builtInWords; }},
      {"the encryption keys", [] { Qor::Encryption::UseSettings(Testing::TestSettings()); },
       [&] { return Qor::Encryption::Encrypt("lane") == assetCipher; }},
      {"the analytics flags",
       [] {
         Current().CreateObject("Firebase")->AddComponent<FirebaseInit>();
         Current().Step(2);
       },
       [] { return !FirebaseInit::IsAvailable() && !FirebaseInit::IsChecking(); }},
      {"the random engine",
       [] {
         Engine::Random::Seed(99);
         ThreeDraws();
       },
       [&] { return ThreeDraws() == firstDraws; }},
      {"the device tier",
       [] {
         World& w = Current();
         w.device.systemMemorySize = 8192;
         w.device.graphicsMemorySize = 4096;
         w.device.graphicsShaderLevel = 50;
         AppManager::Instance()->CheckDeviceTier();
       },
       [] { return AppManager::ActiveDeviceTier() == AppManager::DeviceTier::Lowest; }},
      {"the tween switch", [] { UIAnimation::UIAnimator::UseTweenAnimation.Set(false); },
       [] { return *UIAnimation::UIAnimator::UseTweenAnimation; }},
      {"the app-open gate", [] { Tolven::Ads::AppOpenAdManager::CanShowAds.Set(true); },
       [] { return !*Tolven::Ads::AppOpenAdManager::CanShowAds; }},
      {"the fade-out on scene load", [] { Qor::Common::BlackFade::FadeOutOnSceneLoad.Set(true); },
       [] { return !*Qor::Common::BlackFade::FadeOutOnSceneLoad; }},
      {"the black fade's instance", [] { Qor::Common::BlackFade::Instance(); },
       [] { return Current().FindObject("[Black-Fade]") == nullptr; }},
      {"the back switches", [] { Qor::BackManager::Init(nullptr, false, false); },
       [] { return *Qor::BackManager::LastBackCallEnabled && *Qor::BackManager::RemoveAllOnSceneLoad; }},
      {"the forced debug logging", [] { Qor::Common::DebugLogger::ForceEnabled.Set(true); },
       [] { return !*Qor::Common::DebugLogger::ForceEnabled; }},
      {"the language event", [] { *Marlo::GameSettings::OnLanguageChange += [] {}; },
       [] { return Marlo::GameSettings::OnLanguageChange->TargetCount() == 0; }},
      {"the low-memory event", [] { *AppManager::OnLowMemory += [] {}; },
       [] { return AppManager::OnLowMemory->TargetCount() == 0; }},
      {"the social login's callbacks", [] { Qor::Facebook::FacebookManager::UserLogInSuccess() += [] {}; },
       [] { return Qor::Facebook::FacebookManager::UserLogInSuccess().TargetCount() == 0; }},
      {"the social login's current user",
       [] {
         Current().CreateObject("[FacebookManager]")->AddComponent<Qor::Facebook::FacebookManager>();
         Current().StepSeconds(0.3);
         Engine::Sdk::SocialLoginSdk::Of(Current()).AnswerLogin({});
         Qor::Facebook::FacebookManager::LogIn({});
         Current().StepSeconds(1.5);
       },
       [] { return !Qor::Facebook::FacebookManager::CurrentUser().has_value(); }},
      {"the splash movie's event", [] { *Qor::SplashVideoPlayer::FinishedPlaying += [] {}; },
       [] { return Qor::SplashVideoPlayer::FinishedPlaying->TargetCount() == 0; }},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      auto first = std::make_unique<World>();
      auto beside = std::make_unique<World>();
      World::SetCurrent(first.get());
      ASSERT_TRUE(c.clean());  // a new run starts clean
      c.dirty();
      ASSERT_FALSE(c.clean());  // the row can tell
      World::SetCurrent(beside.get());
      EXPECT_TRUE(c.clean());  // a World living beside it does not see it
      World::SetCurrent(first.get());
      EXPECT_FALSE(c.clean());  // and the first kept its own
      first.reset();
    }
    World later;
    World::SetCurrent(&later);
    EXPECT_TRUE(c.clean());  // a later run starts clean
  }
}

// The demo plays two runs in one process. Work another thread handed to the
// first run used to run in the second's first frame.
TEST_F(PerRun, WorkHandedOverInOneRunNeverRunsInTheNext) {
  using Qor::Common::MainThreadDispatcher;
  std::atomic<int> ran{0};
  auto handOver = [&ran] { std::thread([&ran] { MainThreadDispatcher::Invoke([&ran] { ++ran; }); }).join(); };
  {
    World first;
    World::SetCurrent(&first);
    MainThreadDispatcher::SetMainThread();
    MainThreadDispatcher::Instance();
    handOver();  // queued in the first run, which ends before its next frame
  }
  handOver();  // no run to go to: dropped
  World second;
  World::SetCurrent(&second);
  MainThreadDispatcher::Instance();
  second.Step(3);
  EXPECT_EQ(ran.load(), 0);
  handOver();  // the second run's own work does run
  second.Step(2);
  EXPECT_EQ(ran.load(), 1);
}

}  // namespace
