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
// frame only; touches and axes hold until changed.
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
  void SetTouches(std::vector<Touch> t) { touches = std::move(t); }
  void SetAxis(const std::string& name, float v) { axes[name] = v; }
  void SetPointerPosition(Vec2 p) { pointer = p; }

  void BeginFrame() {  // by the World
    keysDown = std::move(pending);
    pending.clear();
  }
  void EndFrame() { keysDown.clear(); }

 private:
  std::set<int> keysDown, pending;
  std::vector<Touch> touches;
  std::map<std::string, float> axes;
  Vec2 pointer{0, 0};
};

}  // namespace Engine
