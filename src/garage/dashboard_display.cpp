/*
 * Shows the player's race figures and moves the panels around them. A spawn event supplies the
 * player; until then both update methods do nothing. The normal update switches the time and bomb
 * panels by game mode, and the late update writes the labels and the bomb slider. The three streak
 * panels move only through DisplayAnimation, which slides them between the rest positions recorded
 * on creation and a point off to one side, with one running flag per panel.
 */
#include "garage/dashboard_display.h"

#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/racing/player_handler.h"
#include "platform/text/number_format.h"
#include "platform/tween/scheduler.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"

#include <algorithm>
#include <string>

namespace {

using Engine::Racing::GameMode;
using Engine::Racing::PlayerHandler;

// The panel behind a label: the first image on its object or above it.
Engine::UI::Image* PanelBehind(const Engine::UI::Label* label) {
  return label ? label->GetComponentInParent<Engine::UI::Image>() : nullptr;
}

// A missing panel yields a zero position; it is not used later, since DisplayAnimation stops at a
// null image.
Engine::Vec2 AnchoredPositionOf(Engine::UI::Image* image) {
  return image ? image->GetSceneObject()->Rect().anchoredPosition : Engine::Vec2(0, 0);
}

void SetText(Engine::UI::Label* label, std::string text) {
  if (label) label->SetText(std::move(text));
}

}  // namespace

void DashboardDisplay::OnCreate() {
  // the streak panels and where they rest when shown
  comboMImage = PanelBehind(combo);
  // Rest positions must be read before the slides at the end of this method start, or a shifted
  // place would be taken for the resting one.
  comboDefPos = AnchoredPositionOf(comboMImage);
  highSpeedImage = PanelBehind(highSpeed);
  highSpeedDefPos = AnchoredPositionOf(highSpeedImage);
  oppositeDirectionImage = PanelBehind(oppositeDirection);
  oppositeDirectionDefPos = AnchoredPositionOf(oppositeDirectionImage);

  // the mode panels
  timeAttackImage = PanelBehind(timeLeft);
  bombRect = bombSlider ? bombSlider->GetSceneObject() : nullptr;
  if (bombRect) bombDefPos = bombRect->Rect().anchoredPosition;
  if (!comboMImage || !highSpeedImage || !oppositeDirectionImage || !timeAttackImage || !bombRect)
    Engine::Log::Error(
        "[DashboardDisplay]: a panel is missing (a label without an image behind it, or no bomb "
        "slider); it is left alone.",
        this);

  // the race starts with the streak panels out of view
  DisplayAnimation(DisplayAnimationType::Combo, nullptr, false);
  DisplayAnimation(DisplayAnimationType::OppositeDirection, nullptr, false);
  DisplayAnimation(DisplayAnimationType::HighSpeed, nullptr, false);
}

void DashboardDisplay::OnEnable() {
  // OnDisable must bind the same object and method, or the removal would not match this listener.
  PlayerHandler::OnPlayerSpawned() +=
      Engine::Delegate<PlayerHandler*>::Target::Bind(this, &DashboardDisplay::SetPlayer);
}

void DashboardDisplay::OnDisable() {
  PlayerHandler::OnPlayerSpawned() -=
      Engine::Delegate<PlayerHandler*>::Target::Bind(this, &DashboardDisplay::SetPlayer);
}

void DashboardDisplay::RemapReferences(const ReferenceMap& map) {
  // Walks the addresses of the label members, so that each pointer is rewritten in place.
  for (Engine::UI::Label** label :
       {&score, &timeLeft, &combo, &speed, &distance, &highSpeed, &oppositeDirection})
    map.Remap(*label);
  map.Remap(bombSlider);
}

void DashboardDisplay::SetPlayer(PlayerHandler* spawned) {
  player = spawned;
}

// Gathers what one slide needs: image, rest position, running flag and sideways shift. A negative
// shift leaves toward smaller x, a positive one toward larger x. Returns false for a type outside
// the enumeration, leaving `panel` as it was.
bool DashboardDisplay::PanelOf(DisplayAnimationType type, Panel& panel) {
  switch (type) {
    case DisplayAnimationType::OppositeDirection:
      panel = {oppositeDirectionImage, oppositeDirectionDefPos, &oppositeDirectionInAnimation,
               -kPanelSlideOut};
      return true;
    case DisplayAnimationType::HighSpeed:
      panel = {highSpeedImage, highSpeedDefPos, &highSpeedInAnimation, kPanelSlideOut};
      return true;
    case DisplayAnimationType::Combo:
      panel = {comboMImage, comboDefPos, &comboInAnimation, -kPanelSlideOut};
      return true;
  }
  return false;
}

void DashboardDisplay::DisplayAnimation(DisplayAnimationType displayAnimationType, Qor::VoidCallback callback,
                                        bool isInAnimation) {
  Panel panel{};
  if (!PanelOf(displayAnimationType, panel) || !panel.image) return;
  // The callback of a dropped request is not called, so a caller must not rely on it for every
  // request.
  if (*panel.inAnimation) return;  // one slide at a time: a request during a slide is dropped

  Engine::SceneObject* object = panel.image->GetSceneObject();
  Engine::Tweens::Scheduler& tweens = Engine::Tweens::Of(GetWorld());
  // Any other tween on the panel is stopped first, so two cannot pull its position in different
  // directions.
  tweens.KillByTarget(object);
  // by target, not by offset: out while out goes to the same place again
  const Engine::Vec2 target =
      isInAnimation ? panel.defPos : Engine::Vec2(panel.defPos.x + panel.outShift, panel.defPos.y);
  // The panel may outlive the display (a display removed from a living canvas): the
  // completion then reaches nothing.
  bool* running = panel.inAnimation;
  tweens.Play(Engine::Tweens::AnchoredPosition(object, target, kPanelSlideSeconds)
                  .SetUnscaledTime()
                  .SetOnComplete([self = Engine::Handle<DashboardDisplay>(this), running,
                                  callback = std::move(callback)] {
                    // `running` points into the display itself, so the handle has to be checked
                    // before the flag is written.
                    if (!self) return;
                    *running = false;
                    // The flag is cleared first, so the callback can already request the next
                    // slide of this panel.
                    if (callback) callback();
                  }));
  *running = true;
}

void DashboardDisplay::OnUpdate() {
  PlayerHandler* p = player;
  if (!p) return;
  const GameMode mode = p->Mode();
  UpdateTimeAttackPanel(mode == GameMode::TimeAttack);
  UpdateBombBar(mode == GameMode::Bomb, p->bombTriggered);
}

void DashboardDisplay::UpdateTimeAttackPanel(bool timeAttack) {
  if (!timeLeft || !timeAttackImage) return;
  // The label may sit on the panel's own object or below it; asking whether it is
  // shown at all works for both.
  const bool shown = timeLeft->GetSceneObject()->ActiveInHierarchy();
  // SetActive is called only when the mode and what is shown disagree.
  if (timeAttack && !shown) timeAttackImage->GetSceneObject()->SetActive(true);
  if (!timeAttack && shown) timeAttackImage->GetSceneObject()->SetActive(false);
}

void DashboardDisplay::UpdateBombBar(bool bombMode, bool triggered) {
  if (!bombRect) return;
  if (bombRect->ActiveSelf() != bombMode) bombRect->SetActive(bombMode);

  // At rest when triggered, otherwise kBombBarAway to the left of it.
  const Engine::Vec2 target =
      triggered ? bombDefPos : Engine::Vec2(bombDefPos.x - kBombBarAway, bombDefPos.y);
  // Capped at 1 so that a long frame lands on the target instead of overshooting it.
  const float t = std::min(1.0f, kBombBarRate * GetWorld().time.deltaTime);
  Engine::Vec2& position = bombRect->Rect().anchoredPosition;
  // Covers a share of the remaining gap each frame, so the bar slows as it arrives: with t at
  // 0.25, a gap of 80 shrinks to 60 and then 45. `position` is a reference, so this moves the bar
  // itself.
  position = position + (target - position) * t;
}

void DashboardDisplay::OnLateUpdate() {
  PlayerHandler* p = player;
  if (!p) return;
  WriteLabels(*p);
  // Health counts to 100 while the slider is given a fraction, so 50 sets 0.5.
  if (p->Mode() == GameMode::Bomb && bombSlider) bombSlider->SetValue(p->bombHealth / 100.0f);
}

// Missing labels are skipped by SetText, so a display may carry only some of them. The separator
// comes from the device: a distance of 3.25 reads "3,25" where that is a comma. The combo is
// written without decimals and needs none.
void DashboardDisplay::WriteLabels(const PlayerHandler& p) {
  const char separator = GetWorld().device.decimalSeparator;
  using Engine::Text::FormatFixed;
  SetText(score, FormatFixed(p.score, 0, separator));
  SetText(speed, FormatFixed(p.speed, 0, separator));
  SetText(distance, FormatFixed(p.distance, 2, separator));
  SetText(highSpeed, FormatFixed(p.highSpeed, 1, separator));
  SetText(oppositeDirection, FormatFixed(p.oppositeDirection, 1, separator));
  SetText(timeLeft, FormatFixed(p.timeLeft, 1, separator));
  SetText(combo, std::to_string(p.combo));
}
