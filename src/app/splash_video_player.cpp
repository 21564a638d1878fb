/*
 * Decides whether the movie may be skipped, starts playback as a routine, and hooks an optional
 * scene load onto FinishedPlaying. When playback returns, the routine waits for the end of the
 * frame and raises that callback, which runs the hook. The callback is shared by the players of a
 * world, so each removes its own hook when destroyed.
 */
#include "app/splash_video_player.h"

#include "platform/engine/world.h"

namespace Qor {

void SplashVideoPlayer::OnCreate() {
  Engine::KeyValueStore& store = GetWorld().Store();
  // Must be read before the key is written below, or the first run would already count as a later
  // one. With default settings the first start gives canBeSkipped false, the second true.
  const bool shownBefore = store.HasKey("First-Run-Vid");
  if (!shownBefore) store.SetInt("First-Run-Vid", 1);
  canBeSkipped = SkipOnClick || (SkipAfterFirstRun && shownBefore);

  // Play() reads canBeSkipped, so that is settled first. The handler added further down is still
  // in time, since Play() waits for the end of a frame before it raises FinishedPlaying.
  StartRoutine(Play());

  // The next scene in the build wins when both load options are set. With build index 2 active,
  // scene 3 is loaded; with no active scene, scene 0.
  if (LoadNextSceneInBuild) {
    sceneHandler = [] {
      Engine::World& world = Engine::World::Current();
      const Engine::Scene* active = world.ActiveScene();
      world.LoadScene(active ? active->BuildIndex() + 1 : 0);
    };
  } else if (LoadCustomScene && !CustomSceneName.empty()) {
    // The name is captured by value, so the handler does not reach back into this component.
    sceneHandler = [name = CustomSceneName] { Engine::World::Current().LoadScene(name); };
  } else {
    return;
  }
  *FinishedPlaying += sceneHandler;
  // Stays false when no scene load was asked for, so OnDestroy removes only what was added.
  handlerAdded = true;
}

void SplashVideoPlayer::OnDestroy() {
  // A player that is gone must not load scenes when a later one finishes.
  if (handlerAdded) *FinishedPlaying -= sceneHandler;
  handlerAdded = false;
}

Engine::Routine SplashVideoPlayer::Play() {
  Engine::Video::MovieRequest request;
  request.name = VideoName;
  request.background = Engine::Color::Black();
  request.scaling = FullScreenScalingMode;
  request.control =
      canBeSkipped ? Engine::Video::MovieControlMode::CancelOnTouch : Engine::Video::MovieControlMode::Hidden;
  auto result = Engine::Video::MoviePlayer::Of(GetWorld()).Play(request);
  co_await Engine::Wait::For(result);
  co_await Engine::Wait::EndOfFrame();
  if (VoidCallback& finished = *FinishedPlaying) finished();
}

}  // namespace Qor
