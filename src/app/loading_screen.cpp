/*
 * Switches the two overlays on and off and drives the bar, either at once or through a short
 * tween. ShowLoading sets the bar directly and UpdateFill animates it; both first kill the tween
 * running on the bar, so one writer moves it at a time. Overlay changes go through Switch, which
 * also reports them to the event stream.
 */
#include "app/loading_screen.h"

#include "platform/engine/event_stream.h"
#include "platform/tween/scheduler.h"
#include "platform/ui/slider.h"

#include <fmt/core.h>

namespace {
constexpr float kFillSeconds = 0.2f;
}

void LoadingScreen::OnCreate() {
  Singleton<LoadingScreen>::OnCreate();
  if (MainLoadingScreen) MainLoadingScreen->SetActive(false);
  if (SimpleLoadingScreen) SimpleLoadingScreen->SetActive(false);
}

void LoadingScreen::RemapReferences(const ReferenceMap& map) {
  map.Remap(MainLoadingScreen);
  map.Remap(SimpleLoadingScreen);
  map.Remap(LoadingBar);
}

void LoadingScreen::Switch(const Engine::Handle<Engine::SceneObject>& overlay, bool active,
                           const char* what) {
  // An overlay that is not set, or whose object is gone, is skipped without an event.
  if (!overlay) return;
  // Repeated calls emit nothing: the event marks a change of state, so this test has to come
  // before SetActive.
  if (overlay->ActiveSelf() != active)
    Engine::EventStream::Emit(Engine::EventKind::Loading,
                              fmt::format("{} {}", what, active ? "shown" : "hidden"));
  overlay->SetActive(active);
}

void LoadingScreen::ShowLoading(float value) {
  LoadingScreen& self = *Instance();
  Switch(self.MainLoadingScreen, true, "loading screen");
  if (!self.LoadingBar) return;
  // A fill still running from UpdateFill would overwrite the value set below on its next step.
  Engine::Tweens::Of(self.GetWorld()).KillByTarget(self.LoadingBar.Get());
  self.LoadingBar->SetValue(value);
  self.fillTarget = value;
  Engine::EventStream::Emit(Engine::EventKind::Loading, fmt::format("loading bar at {:.2f}", value));
}

void LoadingScreen::UpdateFill(float value) {
  LoadingScreen& self = *Instance();
  Engine::UI::Slider* bar = self.LoadingBar.Get();
  if (!bar) return;
  auto& tweens = Engine::Tweens::Of(self.GetWorld());
  tweens.KillByTarget(bar);
  // The tween starts from where the bar stands: a request for 0.8 that arrives while the bar is at
  // 0.4 moves on from 0.4. SetTarget is what lets KillByTarget find this tween later.
  tweens.Play(Engine::Tweens::To([bar] { return bar->Value(); }, [bar](float v) { bar->SetValue(v); }, value,
                                 kFillSeconds)
                  .SetTarget(bar));
  // Called every frame while a scene loads: tell the timeline when the target moves.
  if (value != self.fillTarget)
    Engine::EventStream::Emit(Engine::EventKind::Loading, fmt::format("loading bar moving to {:.2f}", value));
  // Kept for the comparison above: 0.6 requested on ten frames restarts the tween ten times but
  // emits one event. The initial -1 lies outside the bar's range, so the first request counts as a
  // move.
  self.fillTarget = value;
}

void LoadingScreen::HideLoading() {
  Switch(Instance()->MainLoadingScreen, false, "loading screen");
}

void LoadingScreen::ShowSimpleLoading() {
  Switch(Instance()->SimpleLoadingScreen, true, "busy overlay");
}

void LoadingScreen::HideSimpleLoading() {
  Switch(Instance()->SimpleLoadingScreen, false, "busy overlay");
}
