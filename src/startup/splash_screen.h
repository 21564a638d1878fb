#pragma once
// The start-up sequence of the splash scene: the black fade out, the language
// panel on the very first run, then the main menu loaded in the background behind
// the loading bar, never shown before MinimumLoadTime and switched to behind a
// short fade to black.
//
// Dies with the splash scene, and its routines with it: the sequence's last step
// (allowing the load to activate) is what replaces the scene.
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

#include <string>

namespace Engine::UI {
class Button;
class CanvasGroup;
}  // namespace Engine::UI

namespace Marlo {
enum class Language;
}

class SplashScreen : public Engine::Component {
 public:
  Engine::Handle<Engine::UI::CanvasGroup> LanguageSelection;  // the first-run language panel
  Engine::Handle<Engine::UI::Button> ArabicBttn;
  Engine::Handle<Engine::UI::Button> EnglishBttn;
  float MinimumLoadTime = 5;  // seconds from the request to the earliest switch
  float Duration = 3;         // seconds, fade of the language panel in and out

  // The key "First-Run": true only while it holds 1 (absent reads as 1).
  bool IsFirstRun() const;
  void SetIsFirstRun(bool value);

  void LoadMainMenu();

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void RemapReferences(const ReferenceMap& map) override;

 private:
  Engine::Routine Splash();
  Engine::Routine LoadScene(std::string name);
  void ShowLanguagePanel();
  void SelectArabic();
  void SelectEnglish();
  void SelectLanguage(Marlo::Language language, const char* word);
  void OnLanguagePanelHidden();

  bool startGame = false;         // the main menu was requested
  bool buttonsConnected = false;  // the language buttons call this component
};
