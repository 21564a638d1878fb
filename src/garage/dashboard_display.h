#pragma once
// The race's head-up display. After every frame it writes the player's score,
// speed, distance, streak timers, time left and combo into its labels; it shows
// the time-attack panel and the bomb bar only in their modes, glides the bomb bar
// in while the bomb is armed, and slides the three streak panels in and out when
// the racing package asks (DisplayAnimation).
//
// It does nothing until the package announces a spawned player; it holds the
// player through a handle, so a race torn down before the display leaves it idle.
//
// Streak slides run for 1 s in unscaled time, so they finish while the race is
// frozen (a time scale of 0). A panel takes one slide at a time: a request that
// arrives while its panel slides is dropped, the slide's callback included.
//
// Numbers are written in the device culture (Device::decimalSeparator).
// Main thread only.
#include "core/callbacks.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/math/math.h"

#include <cstdint>

namespace Engine::Racing {
class PlayerHandler;
}
namespace Engine::UI {
class Image;
class Label;
class Slider;
}  // namespace Engine::UI

enum class DisplayAnimationType : int32_t { OppositeDirection = 0, HighSpeed = 1, Combo = 2 };

class DashboardDisplay : public Engine::Component {
 public:
  // How far a streak panel moves out of view, and how far left the bomb bar waits.
  static constexpr float kPanelSlideOut = 500;
  static constexpr float kBombBarAway = 1500;
  static constexpr float kPanelSlideSeconds = 1;
  static constexpr float kBombBarRate = 5;  // fraction of the remaining way per second, capped at 1 per frame

  Engine::Handle<Engine::Racing::PlayerHandler> player;  // none until a player is announced

  // --- set in the scene
  Engine::UI::Label* score = nullptr;
  Engine::UI::Label* timeLeft = nullptr;
  Engine::UI::Label* combo = nullptr;
  Engine::UI::Label* speed = nullptr;
  Engine::UI::Label* distance = nullptr;
  Engine::UI::Label* highSpeed = nullptr;
  Engine::UI::Label* oppositeDirection = nullptr;
  Engine::UI::Slider* bombSlider = nullptr;

  // --- found when created
  Engine::UI::Image* comboMImage = nullptr;
  Engine::Vec2 comboDefPos{0, 0};
  Engine::UI::Image* highSpeedImage = nullptr;
  Engine::Vec2 highSpeedDefPos{0, 0};
  Engine::UI::Image* oppositeDirectionImage = nullptr;
  Engine::Vec2 oppositeDirectionDefPos{0, 0};
  Engine::UI::Image* timeAttackImage = nullptr;
  Engine::SceneObject* bombRect = nullptr;  // the bomb slider's object, whose rectangle moves
  Engine::Vec2 bombDefPos{0, 0};

  bool oppositeDirectionInAnimation = false;  // a slide of that panel runs
  bool comboInAnimation = false;
  bool highSpeedInAnimation = false;

  // Slides the panel of `displayAnimationType` in (to where it sat when the display
  // was created) or out; `callback`, when set, runs once the slide has finished.
  void DisplayAnimation(DisplayAnimationType displayAnimationType, Qor::VoidCallback callback,
                        bool isInAnimation);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;
  void OnLateUpdate() override;
  void OnDisable() override;
  void RemapReferences(const ReferenceMap& map) override;  // a cloned dashboard shows its own labels

 private:
  struct Panel {
    Engine::UI::Image* image;
    Engine::Vec2 defPos;
    bool* inAnimation;
    float outShift;  // horizontal offset of the out position
  };
  bool PanelOf(DisplayAnimationType type, Panel& panel);
  void SetPlayer(Engine::Racing::PlayerHandler* spawned);
  void UpdateTimeAttackPanel(bool timeAttack);
  void UpdateBombBar(bool bombMode, bool triggered);
  void WriteLabels(const Engine::Racing::PlayerHandler& p);
};
