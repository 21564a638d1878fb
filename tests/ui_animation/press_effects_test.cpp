// Press effects (scale, colour, tilt), the store button's attention loop and the
// popup scale reset.
#include "common/world_fixture.h"

#include "platform/ui/animation_controller.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_trigger.h"
#include "platform/ui/press.h"
#include "platform/ui/shine_effect.h"
#include "ui_animation/ui_image_press_effect.h"
#include "ui_animation/ui_popup_reset.h"
#include "ui_animation/ui_press_effect.h"
#include "ui_animation/ui_rotation_press.h"
#include "ui_animation/ui_store_main_btn.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Drives the UI effects through direct calls or a simulated tap, advances the world with Step, and
// compares poses and flags with expected values. The three press effects share one table-driven
// test, so the same sequence of press, release and overlapping calls holds for scale, colour and
// tilt. Timing is counted in frames at 30 per second, so the step counts are part of what is
// asserted. Components are wired before the first Step, which is when they start.
class PressEffectsTest : public Testing::WorldFixture {};

// Each effect's pressed and released pose, read as one number.
struct Effect {
  const char* name;
  // The callbacks take the scene object and look up the component themselves, which lets one loop
  // drive three different component types.
  std::function<void(Engine::SceneObject*)> add;
  std::function<void(Engine::SceneObject*)> press;
  std::function<void(Engine::SceneObject*)> release;
  std::function<bool(Engine::SceneObject*)> isDown;
  std::function<float(Engine::SceneObject*)> read;
  float pressed, released;
  // Must cover the whole release tween: the sequence presses again straight after these frames,
  // and a press made while a release runs is ignored.
  int releaseFrames;  // frames of the release tween
};

TEST_F(PressEffectsTest, AQuickPressAndReleaseEndsAtRestAndANewPressWaitsForTheRelease) {
  const Effect effects[] = {
      {"scale", [](Engine::SceneObject* o) { o->AddComponent<UIAnimation::UIPressEffect>(); },
       [](Engine::SceneObject* o) {
         o->GetComponent<UIAnimation::UIPressEffect>()->PlayPressDownAniamtion();
       },
       [](Engine::SceneObject* o) { o->GetComponent<UIAnimation::UIPressEffect>()->PlayPressUpAniamtion(); },
       [](Engine::SceneObject* o) { return o->GetComponent<UIAnimation::UIPressEffect>()->isPressDown; },
       [](Engine::SceneObject* o) { return o->LocalScale().x; }, 0.97f, 1.0f, 2},
      {"colour",
       [](Engine::SceneObject* o) {
         // The effect tints this Image and the reading is its red channel, so a press takes it
         // from 1 to 0.5.
         o->AddComponent<Engine::UI::Image>();
         auto* e = o->AddComponent<UIImagePressEffect>();
         e->colorNormal = Engine::Color(1, 1, 1);
         e->colorPress = Engine::Color(0.5f, 0.5f, 0.5f);
       },
       [](Engine::SceneObject* o) { o->GetComponent<UIImagePressEffect>()->PlayPressDownAniamtion(); },
       [](Engine::SceneObject* o) { o->GetComponent<UIImagePressEffect>()->PlayPressUpAniamtion(); },
       [](Engine::SceneObject* o) { return o->GetComponent<UIImagePressEffect>()->isPressDown; },
       [](Engine::SceneObject* o) { return o->GetComponent<Engine::UI::Image>()->GetColor().r; }, 0.5f, 1.0f,
       2},
      {"tilt",
       [](Engine::SceneObject* o) {
         auto* e = o->AddComponent<UIRotationPress>();
         e->rotationPress = {0, 0, 10};
         e->rotationNormal = {0, 0, 0};
       },
       [](Engine::SceneObject* o) { o->GetComponent<UIRotationPress>()->PlayPressDownAniamtion(); },
       [](Engine::SceneObject* o) { o->GetComponent<UIRotationPress>()->PlayPressUpAniamtion(); },
       [](Engine::SceneObject* o) { return o->GetComponent<UIRotationPress>()->isPressDown; },
       [](Engine::SceneObject* o) { return o->LocalEulerAngles().z; }, 10.0f, 0.0f, 3},
  };
  for (const Effect& e : effects) {
    SCOPED_TRACE(e.name);
    Engine::SceneObject* o = Make("Control");
    e.add(o);
    Step();  // created, enabled and started

    // Reading the flag in the same frame shows that the stray release starts nothing; otherwise it
    // could block the press that follows.
    e.release(o);  // a release without a press is ignored
    EXPECT_FALSE(e.isDown(o));
    e.press(o);
    Step(5);
    EXPECT_NEAR(e.read(o), e.pressed, 1e-3f);

    e.release(o);
    e.press(o);  // ignored: the release still runs
    Step(e.releaseFrames);
    // Had the overlapping press been accepted, the value would be heading back to the pressed pose
    // and the flag would still be set.
    EXPECT_NEAR(e.read(o), e.released, 1e-3f);
    EXPECT_FALSE(e.isDown(o));

    // Pressed and released within one frame: the release wins and ends at rest.
    e.press(o);
    e.release(o);
    Step(5);
    EXPECT_NEAR(e.read(o), e.released, 1e-3f);
    EXPECT_FALSE(e.isDown(o));
    // Each case removes its object and runs a frame before the next one builds another "Control".
    W().Destroy(o);
    Step();
  }
}

TEST_F(PressEffectsTest, TheScaleEffectHooksTheButtonsPointerAndLeavesAPlainObjectToOtherBindings) {
  Engine::SceneObject* canvas = Make("Canvas");
  canvas->AddComponent<Engine::UI::Canvas>();
  canvas->AddComponent<Engine::UI::RaycastReceiver>();
  Engine::SceneObject* button = Make("Button", canvas);
  button->Rect().sizeDelta = {200, 100};
  button->AddComponent<Engine::UI::Image>();
  button->AddComponent<Engine::UI::Button>();
  auto* withButton = button->AddComponent<UIAnimation::UIPressEffect>();
  Engine::SceneObject* plain = Make("Plain", canvas);
  auto* withoutButton = plain->AddComponent<UIAnimation::UIPressEffect>();
  Step();

  EXPECT_NE(withButton->trigger.Get(), nullptr);
  // The exact count also catches a handler that is registered twice.
  EXPECT_EQ(button->GetComponent<Engine::UI::PointerTrigger>()->entries.size(), 2u);
  EXPECT_EQ(withoutButton->trigger.Get(), nullptr);
  // Without a Button the effect must not add a pointer trigger of its own, so pointer input
  // reaches it only if something else calls it.
  EXPECT_EQ(plain->GetComponent<Engine::UI::PointerTrigger>(), nullptr);

  ASSERT_TRUE(Engine::UI::Press(W(), "Canvas/Button")) << Engine::UI::Press(W(), "Canvas/Button").Describe();
  EXPECT_TRUE(withButton->isPressDown);  // a tap is down then up: the release runs
  Step(3);
  // The flag outlasts the pointer's up event and clears once the release has played, here within
  // three frames.
  EXPECT_FALSE(withButton->isPressDown);
  EXPECT_FLOAT_EQ(button->LocalScale().x, 1.0f);

  // Direct calls still work with no trigger hooked up.
  withoutButton->PlayPressDownAniamtion();
  Step(3);
  EXPECT_NEAR(plain->LocalScale().x, 0.97f, 1e-5f);
}

TEST_F(PressEffectsTest, TheStoreButtonShinesThreeSecondsInThenTakesTurnsWithTheCashAnimation) {
  struct Case {
    const char* name;
    bool withCash;
  } cases[] = {{"with a cash animation", true}, {"without one the cash slots pass silently", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::SceneObject* o = Make("Shop");
    auto* shine = o->AddComponent<Engine::UI::ShineEffect>();
    Engine::UI::AnimationController* cash =
        c.withCash ? o->AddComponent<Engine::UI::AnimationController>() : nullptr;
    auto* button = o->AddComponent<UIAnimation::UIStoreMainBtn>();
    button->goldShiny = shine;
    button->cashAnimation = cash;
    Step(89);  // 2.97 s
    EXPECT_EQ(shine->PlayCount(), 0);
    Step(2);  // past 3 s
    EXPECT_EQ(shine->PlayCount(), 1);
    // The flag names the next turn: false after a shine means the cash slot follows.
    EXPECT_FALSE(button->playGold);
    // Next: the cash slot 5-7 s later, then the shine 5-6 s after that.
    Step(30 * 7 + 1);
    // The flag flips back even when there is no cash animation, so the empty slot still uses up
    // its turn.
    EXPECT_TRUE(button->playGold);
    if (cash) {
      EXPECT_EQ(cash->TriggerCount("PlayEffect"), 1);
    }
    // The second shine needs at least 5 + 5 = 10 s after the first, and only about 7 s have
    // passed.
    EXPECT_EQ(shine->PlayCount(), 1);
    // About 13.1 s after the first shine, the latest second one (7 + 6 = 13 s) has played, while a
    // third needs at least 20 s, so the count is exactly 2.
    Step(30 * 6 + 1);
    EXPECT_EQ(shine->PlayCount(), 2);

    o->SetActive(false);  // re-enabling restarts the lead-in, keeping the turn
    o->SetActive(true);
    const bool turn = button->playGold;
    // 80 frames are 2.67 s, inside the 3 s lead-in, so no turn may be taken yet.
    Step(80);
    EXPECT_EQ(button->playGold, turn);
    W().Destroy(o);
    Step();
  }
}

TEST_F(PressEffectsTest, ThePopupResetLeavesTheNodeAtZeroScale) {
  Engine::SceneObject* o = Make("Popup");
  // No Step follows, so the scale has to change within the call itself.
  o->AddComponent<UIAnimation::UIPopupReset>()->ResetPopup();
  EXPECT_EQ(o->LocalScale(), Engine::Vec3(0, 0, 0));
}

}  // namespace
