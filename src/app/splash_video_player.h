#pragma once
// Plays the splash movie full screen on a black background when created, then
// raises FinishedPlaying at the end of the frame the playback returned in. It can
// be skipped by a touch when SkipOnClick is set, or on every start after the first
// with SkipAfterFirstRun ("First-Run-Vid" marks that the movie was shown once).
// Optionally the next scene is loaded when it ends.
#include "core/callbacks.h"
#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "platform/engine/world_local.h"
#include "platform/video/movie_player.h"

#include <string>

namespace Qor {

class SplashVideoPlayer : public Engine::Component {
 public:
  std::string VideoName = "VIDEO TO BE PLAYED NAME WITH EXTENSION";
  Engine::Video::MovieScalingMode FullScreenScalingMode = Engine::Video::MovieScalingMode::AspectFit;
  bool SkipOnClick = false;
  bool SkipAfterFirstRun = true;
  bool LoadNextSceneInBuild = false;  // the scene whose build index follows the active one
  bool LoadCustomScene = false;
  std::string CustomSceneName;

  static inline Engine::WorldLocal<VoidCallback> FinishedPlaying;

  bool CanBeSkipped() const { return canBeSkipped; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  Engine::Routine Play();

  bool canBeSkipped = false;
  VoidCallback::Target sceneHandler = [] {};  // what this player added to FinishedPlaying
  bool handlerAdded = false;
};

}  // namespace Qor
