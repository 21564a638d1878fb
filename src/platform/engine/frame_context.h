#pragma once
// Frame timing, device model and input of the headless engine. Tests and the
// runtime's options set them directly.
#include "platform/engine/delegate.h"
#include "platform/math/math.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Engine {

struct Time {
  float deltaTime = 0;  // scaled by timeScale
  float unscaledDeltaTime = 0;
  double time = 0;  // game time: sum of deltaTime
  double unscaledTime = 0;
  double realtimeSinceStartup = 0;
  int64_t frameCount = 0;
  float timeScale = 1;  // 0 freezes game time (and what waits on it)
  int targetFrameRate = -1;
};

using TimePoint = std::chrono::sys_time<std::chrono::microseconds>;

// The device clock. It runs with the engine's real time from `origin`, plus an
// offset that tests and scripts move ("clock +24h").
class Clock {
 public:
  TimePoint UtcNow() const { return origin + offset + elapsed; }
  TimePoint LocalNow() const { return UtcNow() + utcOffset; }
  // What the time really is: the clock without the moves of Advance, as a time
  // service would answer while the phone's owner has changed the device clock.
  TimePoint TrueUtcNow() const { return origin + elapsed; }
  void SetOrigin(TimePoint t) { origin = t; }
  void Advance(std::chrono::microseconds d) { offset += d; }
  void SetUtcOffset(std::chrono::minutes m) { utcOffset = m; }
  void SetElapsed(std::chrono::microseconds e) { elapsed = e; }  // by the World each frame

 private:
  TimePoint origin{std::chrono::microseconds(1798761600LL * 1000000)};  // 2027-01-01 00:00:00 UTC
  std::chrono::microseconds offset{0};
  std::chrono::microseconds elapsed{0};
  std::chrono::minutes utcOffset{0};
};

// How many bone influences per vertex the renderer honours.
enum class BoneInfluenceLimit : int { OneBone = 1, TwoBones = 2, FourBones = 4, Unlimited = 255 };

struct Device {
  int systemMemorySize = 4096;    // MB
  int graphicsMemorySize = 2048;  // MB
  int graphicsShaderLevel = 45;
  int screenWidth = 1920;
  int screenHeight = 1080;
  bool fullScreen = true;
  float lodBias = 1.0f;
  int masterTextureLimit = 0;
  int qualityLevel = 2;
  BoneInfluenceLimit skinWeights = BoneInfluenceLimit::FourBones;  // the engine's skin-weights quality
  // The device culture's decimal separator, for numbers the game writes in the
  // player's own culture (the race's dashboard); the invariant culture's point by default.
  char decimalSeparator = '.';
  int unloadUnusedAssetsCalls = 0;
  Delegate<> lowMemory;  // the engine's low-memory notification

  void SetResolution(int width, int height, bool full) {
    screenWidth = width;
    screenHeight = height;
    fullScreen = full;
  }
  void SetQualityLevel(int level, bool /*applyExpensiveChanges*/ = true) { qualityLevel = level; }
  void UnloadUnusedAssets() { ++unloadUnusedAssetsCalls; }
  void RaiseLowMemory() { lowMemory(); }
};

struct Touch {
  int fingerId = 0;
  Vec2 position{0, 0};
  Vec2 deltaPosition{0, 0};
  enum class Phase { Began, Moved, Stationary, Ended, Canceled } phase = Phase::Began;
};

namespace KeyCode {
inline constexpr int Escape = 27;  // what the Android back key reports
inline constexpr int Space = 32;
}  // namespace KeyCode

// Input for the current frame. Keys pressed with PressKey are down during the next
// frame only; axes hold until changed.
//
// Touches behave as on a touch screen: fingers are put down, moved and lifted
// between frames (PutFinger, LiftFinger), and each frame's BeginFrame derives the
// touches from the previous frame's: a new finger Began, one that moved Moved
// (deltaPosition the movement since the last frame), one that stayed Stationary,
// and a lifted one Ended for one frame at its last position. SetTouches instead
// fixes the touch list as given, phases and all, until it is changed (a test that
// wants one exact frame) and forgets the fingers; the next PutFinger or
// LiftFinger goes back to fingers.
class Input {
 public:
  bool GetKeyDown(int keyCode) const { return keysDown.count(keyCode) != 0; }
  int TouchCount() const { return static_cast<int>(touches.size()); }
  const Touch& GetTouch(int i) const { return touches.at(static_cast<size_t>(i)); }
  float GetAxis(const std::string& name) const {
    auto it = axes.find(name);
    return it == axes.end() ? 0.0f : it->second;
  }
  const Vec2& PointerPosition() const { return pointer; }

  void PressKey(int keyCode) { pending.insert(keyCode); }
  void SetTouches(std::vector<Touch> t) {  // the fingers put down so far are forgotten
    touches = std::move(t);
    fingers.clear();
    lastFingers.clear();
    fixedTouches = true;
  }
  void SetAxis(const std::string& name, float v) { axes[name] = v; }
  void SetPointerPosition(Vec2 p) { pointer = p; }

  // --- fingers on the screen (screen pixels, origin bottom left)
  void PutFinger(int fingerId, Vec2 position) {
    LeaveFixedTouches();
    fingers[fingerId] = position;
    pointer = position;
  }
  void LiftFinger(int fingerId) {
    LeaveFixedTouches();
    fingers.erase(fingerId);
  }
  bool IsFingerDown(int fingerId) const { return fingers.count(fingerId) != 0; }
  // The lowest finger id not down now and not ending this frame.
  int FreeFingerId() const {
    int id = 0;
    while (fingers.count(id) || lastFingers.count(id))
      ++id;
    return id;
  }

  void BeginFrame() {  // by the World
    keysDown = std::move(pending);
    pending.clear();
    if (!fixedTouches) DeriveTouches();
  }
  void EndFrame() { keysDown.clear(); }

 private:
  void LeaveFixedTouches() {
    if (!fixedTouches) return;
    fixedTouches = false;
    touches.clear();
    lastFingers.clear();
  }
  void DeriveTouches() {
    touches.clear();
    // by finger id: both maps are ordered
    auto last = lastFingers.begin();
    for (const auto& [id, position] : fingers) {
      for (; last != lastFingers.end() && last->first < id; ++last)
        touches.push_back({last->first, last->second, {0, 0}, Touch::Phase::Ended});
      Touch t{id, position, {0, 0}, Touch::Phase::Began};
      if (last != lastFingers.end() && last->first == id) {
        t.deltaPosition = position - last->second;
        t.phase = t.deltaPosition == Vec2(0, 0) ? Touch::Phase::Stationary : Touch::Phase::Moved;
        ++last;
      }
      touches.push_back(t);
    }
    for (; last != lastFingers.end(); ++last)
      touches.push_back({last->first, last->second, {0, 0}, Touch::Phase::Ended});
    lastFingers = fingers;
  }

  std::set<int> keysDown, pending;
  std::vector<Touch> touches;
  std::map<int, Vec2> fingers;      // down now, by finger id
  std::map<int, Vec2> lastFingers;  // down during the last frame
  bool fixedTouches = false;        // SetTouches holds the list
  std::map<std::string, float> axes;
  Vec2 pointer{0, 0};
};

}  // namespace Engine
