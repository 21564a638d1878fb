/*
 * Runs the start of the app as a chain of routines and callbacks. Splash branches on the first-run
 * flag: a later start goes to LoadMainMenu at once, while a first start shows the language panel
 * and gets there when the panel's fade-out completes. LoadMainMenu starts LoadScene, which holds
 * the new scene back, feeds the loading bar and allows activation from the callback of a last
 * black fade. With the panel present, the flag is cleared only after that fade-out, so a start
 * broken off earlier counts as a first run again.
 */
#include "startup/splash_screen.h"

#include "ads/app_open_ad_manager.h"
#include "app/app_manager.h"
#include "app/back_manager.h"
#include "app/black_fade.h"
#include "app/loading_screen.h"
#include "platform/engine/event_stream.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/tween/scheduler.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "analytics/analytics_man.h"
#include "settings/game_settings.h"
#include "ui_animation/ui_animator.h"

#include <fmt/core.h>

namespace {

constexpr const char* kMainMenuScene = "MainMenu";
constexpr float kInitialBar = 0.1f;
// A load held back before activation never reports completion: it stops just
// below 0.9, so the switch waits for 0.89 instead.
constexpr float kReadyProgress = 0.89f;
constexpr float kSwitchFadeIn = 0.1f;
constexpr float kSplashFadeOut = 0.5f;
constexpr int kTargetFrameRate = 30;

using Ease = Engine::Tweens::Ease;
using Listener = Engine::Event<>::Listener;

}  // namespace

bool SplashScreen::IsFirstRun() const {
  return GetWorld().Store().GetInt("First-Run", 1) == 1;
}

void SplashScreen::SetIsFirstRun(bool value) {
  GetWorld().Store().SetInt("First-Run", value ? 1 : 0);
}

void SplashScreen::OnCreate() {
  StartRoutine(Splash());
}

void SplashScreen::OnDestroy() {
  // Set once ShowLanguagePanel has added the listeners; on a later start there are none to remove.
  // Removal relies on Bind producing, for the same object and method, a listener equal to the one
  // added.
  if (!buttonsConnected) return;
  if (ArabicBttn) ArabicBttn->onClick.RemoveListener(Listener::Bind(this, &SplashScreen::SelectArabic));
  if (EnglishBttn) EnglishBttn->onClick.RemoveListener(Listener::Bind(this, &SplashScreen::SelectEnglish));
}

void SplashScreen::RemapReferences(const ReferenceMap& map) {
  map.Remap(LanguageSelection);
  map.Remap(ArabicBttn);
  map.Remap(EnglishBttn);
}

// The ad switch is set before the first wait, so it is decided by the time LoadMainMenu asks for
// an ad. On a first run this class does not set it again after clearing the flag.
Engine::Routine SplashScreen::Splash() {
  // No app-open ad on the very first start.
  Tolven::Ads::AppOpenAdManager::CanShowAds.Set(!IsFirstRun());
  co_await Engine::Wait::EndOfFrame();

  Qor::Common::BlackFade::ShowImmediate();
  Qor::Common::BlackFade::FadeOut(nullptr, kSplashFadeOut, Ease::InOutSine);
  if (IsFirstRun())
    ShowLanguagePanel();
  else
    LoadMainMenu();

  // Reached without waiting for the panel or the load: both branches only start tweens or routines
  // and return, so these settings already apply while those run.
  GetWorld().time.targetFrameRate = kTargetFrameRate;
  UIAnimation::UIAnimator::UseTweenAnimation.Set(AppManager::ActiveDeviceTier() ==
                                                 AppManager::DeviceTier::High);
}

// --- first run: the language panel ----------------------------------------------

void SplashScreen::ShowLanguagePanel() {
  if (!LanguageSelection) {
    Engine::Log::Error("[SplashScreen] : LanguageSelection is not set; the first run goes straight on.");
    SetIsFirstRun(false);
    LoadMainMenu();
    return;
  }
  Engine::UI::CanvasGroup* panel = LanguageSelection.Get();
  panel->GetSceneObject()->SetActive(true);
  // Transparent before the tween starts, so the fade runs from 0 to 1 over Duration.
  panel->SetAlpha(0.0f);
  Engine::EventStream::Emit(Engine::EventKind::Panel,
                            fmt::format("language panel shown, fading in over {} s", Duration));
  Engine::Tweens::Of(GetWorld())
      .Play(Engine::Tweens::To([panel] { return panel->Alpha(); }, [panel](float a) { panel->SetAlpha(a); },
                               1.0f, Duration)
                .SetTarget(panel));
  if (ArabicBttn) ArabicBttn->onClick.AddListener(Listener::Bind(this, &SplashScreen::SelectArabic));
  if (EnglishBttn) EnglishBttn->onClick.AddListener(Listener::Bind(this, &SplashScreen::SelectEnglish));
  buttonsConnected = true;
}

void SplashScreen::SelectArabic() {
  SelectLanguage(Marlo::Language::Arabic, "arabic");
}

void SplashScreen::SelectEnglish() {
  SelectLanguage(Marlo::Language::English, "english");
}

void SplashScreen::SelectLanguage(Marlo::Language language, const char* word) {
  // Stored on the click, before the fade, so the choice is kept even if the app ends while the
  // panel is fading.
  Marlo::GameSettings::SetSelectedLanguage(language);
  Engine::UI::CanvasGroup* panel = LanguageSelection.Get();
  panel->SetInteractable(false);  // the other button cannot answer too
  Engine::EventStream::Emit(Engine::EventKind::Panel,
                            fmt::format("{} chosen; language panel fading out over {} s", word, Duration));
  // The tween may complete after this component is gone, so its callback goes through a handle and
  // tests it first.
  Engine::Handle<SplashScreen> self(this);
  Engine::Tweens::Of(GetWorld())
      .Play(Engine::Tweens::To([panel] { return panel->Alpha(); }, [panel](float a) { panel->SetAlpha(a); },
                               0.0f, Duration)
                .SetTarget(panel)
                .SetOnComplete([self] {
                  if (self) self->OnLanguagePanelHidden();
                }));
  AnalyticsMan::LogEvent("btn_select_language_firstopen", "selected_language", word);
}

void SplashScreen::OnLanguagePanelHidden() {
  Qor::Common::BlackFade::ShowImmediate();
  SetIsFirstRun(false);
  LoadMainMenu();
  // The panel has already faded to alpha 0; this takes its scene object out of use once the load
  // has been requested.
  if (LanguageSelection) LanguageSelection->GetSceneObject()->SetActive(false);
  Engine::EventStream::Emit(Engine::EventKind::Panel, "language panel hidden");
}

// --- the main menu ----------------------------------------------------------------

void SplashScreen::LoadMainMenu() {
  Qor::Common::BlackFade::FadeOutOnSceneLoad.Set(true);
  LoadingScreen::ShowLoading(kInitialBar);
  Tolven::Ads::AppOpenAdManager::Instance()->ShowAdIfAvailable();
  StartRoutine(LoadScene(kMainMenuScene));
  // Set after the routine is started, yet in time: LoadScene begins with a frame's wait and looks
  // at the flag only later.
  startGame = true;
  AnalyticsMan::LogEvent("app_open");
  Engine::Log::Info("app_open");
}

// The name is taken by value because the routine goes on after the temporary string built for the
// call is gone.
Engine::Routine SplashScreen::LoadScene(std::string name) {
  co_await Engine::Wait::NextFrame();
  std::shared_ptr<Engine::AsyncLoad> load = GetWorld().LoadSceneAsync(name);
  if (!load) co_return;  // not in the build: the World has said so
  // Done before the next wait, so the load has no frame in which it could switch scenes by itself.
  load->SetAllowSceneActivation(false);

  co_await Engine::Wait::Until([this] { return startGame; });
  co_await Engine::Wait::NextFrame();
  Qor::BackManager::SetCanBack(false);  // the back key is ignored until the next screen allows it
  // The load goes on during this wait. With 5 seconds, a load ready after 2 still waits out the
  // rest, and one that needs 8 spends about 3 more in the loop below. This routine first moves the
  // bar after the wait.
  co_await Engine::Wait::Seconds(MinimumLoadTime);

  for (;;) {
    // Updated before the test, so the value that ends the loop reaches the bar too.
    LoadingScreen::UpdateFill(load->Progress());
    if (load->Progress() >= kReadyProgress) break;
    co_await Engine::Wait::NextFrame();
  }
  // The scene switches once the screen is black.
  Qor::Common::BlackFade::FadeIn([load] { load->SetAllowSceneActivation(true); }, kSwitchFadeIn,
                                 Ease::InOutSine);
}
