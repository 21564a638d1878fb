#pragma once
// Whether the application is playing (the game loop runs) or the decal system works
// as an editing tool, as the bake command does. A few operations are refused, or
// behave differently, while playing. Not playing is the default.
namespace Qor::DecalSystem {

class PlayMode {
 public:
  PlayMode() = delete;
  static bool IsApplicationPlaying() { return playing; }
  static void SetApplicationPlaying(bool value) { playing = value; }

 private:
  static inline bool playing = false;
};

}  // namespace Qor::DecalSystem
