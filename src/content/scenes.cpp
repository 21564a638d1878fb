#include "content/scenes.h"

#include "ads/app_open_ad_manager.h"
#include "app/app_manager.h"
#include "app/back_manager.h"
#include "app/black_fade.h"
#include "app/global_refs.h"
#include "app/loading_screen.h"
#include "app/session_data.h"
#include "startup/splash_screen.h"
#include "app/ui_hosts.h"
#include "content/back_navigation_setup.h"
#include "content/loading_overlay_closer.h"
#include "content/menu_labels.h"
#include "content/menu_panels.h"
#include "core/main_thread_dispatcher.h"
#include "platform/audio/audio_mixer.h"
#include "platform/engine/event_stream.h"
#include "platform/text/arabic_shaper.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "analytics/firebase_init.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace Content {
namespace {

using Engine::SceneObject;
using Engine::World;

// Sorting orders: the game's screens, the black fade over them, and the loading
// overlays over the fade so the bar stays visible while the screen is black.
constexpr int kScreenOrder = 0;
constexpr int kFadeOrder = 9999;
constexpr int kLoadingOrder = 10000;

void Stretch(SceneObject* o) {
  Engine::UiRect& rect = o->Rect();
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.anchoredPosition = {0, 0};
  rect.sizeDelta = {0, 0};
}

void Place(SceneObject* o, Engine::Vec2 position, Engine::Vec2 size) {
  Engine::UiRect& rect = o->Rect();
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
}

SceneObject* MakeCanvas(World& world, const char* name, int order, bool receivesTaps) {
  SceneObject* o = world.CreateObject(name);
  o->AddComponent<Engine::UI::Canvas>()->SetSortingOrder(order);
  if (receivesTaps) o->AddComponent<Engine::UI::RaycastReceiver>();
  return o;
}

Engine::UI::Image* MakeImage(World& world, const char* name, SceneObject* parent, const char* sprite,
                             Engine::Color color) {
  SceneObject* o = world.CreateObject(name, parent);
  auto* image = o->AddComponent<Engine::UI::Image>();
  image->SetSprite(sprite);
  image->SetColor(color);
  return image;
}

Engine::UI::Label* MakeLabel(World& world, SceneObject* parent, std::string text, float fontSize) {
  SceneObject* o = world.CreateObject("Label", parent);
  Stretch(o);
  auto* label = o->AddComponent<Engine::UI::Label>();
  label->SetText(std::move(text));
  label->SetFontSize(fontSize);
  label->SetAlignment(Engine::UI::TextAlignment::MiddleCenter);
  return label;
}

Engine::UI::Button* MakeButton(World& world, const char* name, SceneObject* parent, Engine::Vec2 position,
                               std::string caption) {
  Engine::UI::Image* face = MakeImage(world, name, parent, "ButtonLanguage", Engine::Color::White());
  SceneObject* o = face->GetSceneObject();
  Place(o, position, {420, 140});
  auto* button = o->AddComponent<Engine::UI::Button>();
  MakeLabel(world, o, std::move(caption), 56);
  return button;
}

// The game's mixer, with the levels the settings drive exposed by name.
void MakeGlobalRefs(World& world) {
  auto mixer = Engine::Audio::AudioMixer::Create(world, "Main Mixer");
  mixer->ExposeParameter("Master", *mixer->Master());
  mixer->ExposeParameter("SFX", *mixer->AddGroup("SFX"));
  mixer->ExposeParameter("Music", *mixer->AddGroup("Music"));
  mixer->AddGroup("Ambient");
  world.CreateObject("GlobalRefs")->AddComponent<GlobalRefs>()->MainMixer = std::move(mixer);
}

// --- the splash scene -------------------------------------------------------------

void BuildServices(World& world) {
  world.CreateObject("[MainThreadDispatcher]")->AddComponent<Qor::Common::MainThreadDispatcher>();
  world.CreateObject("[AppManager]")->AddComponent<AppManager>();
  world.CreateObject("Firebase")->AddComponent<FirebaseInit>();
  world.CreateObject("[AppOpenAdManager]")->AddComponent<Tolven::Ads::AppOpenAdManager>();
  world.CreateObject("[BackManager]")->AddComponent<Qor::BackManager>();
  world.CreateObject("Back Navigation")->AddComponent<BackNavigationSetup>();
  world.CreateObject("Session")->AddComponent<SessionData>();
  MakeGlobalRefs(world);
}

void BuildBlackFade(World& world) {
  SceneObject* root = MakeCanvas(world, "[Black-Fade]", kFadeOrder, true);
  auto* fade = root->AddComponent<Qor::Common::BlackFade>();
  Engine::UI::Image* black = MakeImage(world, "Black-Image", root, "", Engine::Color::Black());
  Stretch(black->GetSceneObject());
  black->SetEnabled(false);
  fade->image = black;
}

void BuildLoadingScreen(World& world) {
  SceneObject* root = MakeCanvas(world, "[LoadingScreen]", kLoadingOrder, true);
  auto* loading = root->AddComponent<LoadingScreen>();

  Engine::UI::Image* main =
      MakeImage(world, "Main Loading Screen", root, "LoadingBackground", Engine::Color::Black());
  Stretch(main->GetSceneObject());
  SceneObject* bar = world.CreateObject("Loading Bar", main->GetSceneObject());
  Place(bar, {0, -380}, {1200, 36});
  auto* slider = bar->AddComponent<Engine::UI::Slider>();
  slider->SetInteractable(false);  // a progress bar, not a control
  MakeImage(world, "Fill", bar, "LoadingFill", Engine::Color(1.0f, 0.8f, 0.1f));

  Engine::UI::Image* simple =
      MakeImage(world, "Simple Loading Screen", root, "BusySpinner", Engine::Color(0, 0, 0, 0.6f));
  Stretch(simple->GetSceneObject());

  loading->MainLoadingScreen = main->GetSceneObject();
  loading->SimpleLoadingScreen = simple->GetSceneObject();
  loading->LoadingBar = slider;
}

void BuildSplashScreen(World& world) {
  SceneObject* canvas = MakeCanvas(world, "Splash Canvas", kScreenOrder, true);
  Stretch(MakeImage(world, "Logo", canvas, "SplashLogo", Engine::Color::White())->GetSceneObject());

  Engine::UI::Image* background =
      MakeImage(world, "Language Panel", canvas, "LanguagePanel", Engine::Color(0.05f, 0.05f, 0.1f, 0.9f));
  SceneObject* panel = background->GetSceneObject();
  Stretch(panel);
  auto* group = panel->AddComponent<Engine::UI::CanvasGroup>();
  Engine::UI::Button* arabic =
      MakeButton(world, "Arabic", panel, {0, 100}, Engine::Text::ShapeArabic("العربية"));
  Engine::UI::Button* english = MakeButton(world, "English", panel, {0, -100}, "English");
  panel->SetActive(false);  // shown on the first run only

  auto* splash = world.CreateObject("SplashScreen")->AddComponent<SplashScreen>();
  splash->LanguageSelection = group;
  splash->ArabicBttn = arabic;
  splash->EnglishBttn = english;
}

void BuildSplash(World& world, Engine::Scene&) {
  world.CreateObject("Main Camera");
  BuildServices(world);
  BuildBlackFade(world);
  BuildLoadingScreen(world);
  BuildSplashScreen(world);
}

// --- the main menu ---------------------------------------------------------------

void BuildMainMenu(World& world, Engine::Scene&) {
  world.CreateObject("Main Camera");
  MakeGlobalRefs(world);
  world.CreateObject("Loading Overlay Closer")->AddComponent<LoadingOverlayCloser>();

  SceneObject* canvas = MakeCanvas(world, "Menu Canvas", kScreenOrder, true);
  canvas->AddComponent<MainMenuUIManager>();
  Stretch(MakeImage(world, "Background", canvas, "MenuBackground", Engine::Color::White())->GetSceneObject());
  world.CreateObject("Garage")->AddComponent<GarageUIManager>();

  // The menu's buttons under its language-bound labels; the panels and the dialog they open over both.
  const MenuButtons buttons = BuildMenuButtons(world, canvas);
  BuildMenuLabels(world, canvas);
  BuildMenuPanels(world, canvas, buttons);
}

void ShowSceneLoads(World& world) {
  world.sceneLoaded += [](const Engine::Scene& scene, Engine::LoadSceneMode mode) {
    Engine::EventStream::Emit(
        "scene",
        nlohmann::json{{"text", fmt::format("scene {} is up ({})", scene.Name(),
                                            mode == Engine::LoadSceneMode::Single ? "single" : "additive")},
                       {"scene", scene.Name()}});
  };
}

}  // namespace

void RegisterScenes(World& world) {
  world.RegisterScene("Splash", &BuildSplash);
  world.RegisterScene("MainMenu", &BuildMainMenu);
  ShowSceneLoads(world);
}

const char* FirstScene() {
  return "Splash";
}

}  // namespace Content
