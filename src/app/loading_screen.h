#pragma once
// The loading overlays: the main one with its bar, and a plain busy overlay. Both
// hang below this component's object, so they survive scene loads with it. Every
// operation is static and acts on the one instance. Main thread only.
#include "core/singleton.h"
#include "platform/engine/object.h"

namespace Engine::UI {
class Slider;
}

class LoadingScreen : public Qor::Common::Singleton<LoadingScreen> {
 public:
  Engine::Handle<Engine::SceneObject> MainLoadingScreen;    // set in the scene
  Engine::Handle<Engine::SceneObject> SimpleLoadingScreen;  // set in the scene
  Engine::Handle<Engine::UI::Slider> LoadingBar;            // 0..1, on the main overlay

  // Shows the main overlay with the bar at `value` at once.
  static void ShowLoading(float value = 0.3f);
  // Moves the bar to `value` over 0.2 s. A newer request replaces one still moving.
  static void UpdateFill(float value);
  static void HideLoading();
  static void ShowSimpleLoading();
  static void HideSimpleLoading();

 protected:
  void OnCreate() override;  // both overlays start hidden
  void RemapReferences(const ReferenceMap& map) override;

 private:
  static void Switch(const Engine::Handle<Engine::SceneObject>& overlay, bool active, const char* what);

  float fillTarget = -1;  // the bar's last requested value, for the timeline
};
