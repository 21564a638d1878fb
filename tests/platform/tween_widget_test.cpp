/*
 * Plays the tween helpers for images, canvas groups, sliders, transition effects, sound emitters
 * and cameras on real components and reads the result back from the component. Each test builds
 * its objects in the fixture's world, hands a tween to the scheduler from S(), and advances time
 * with Step. Fifteen steps make half a second here, so a linear one-second tween is halfway after
 * 15 and finished after 30. Completion callbacks write to the shared journal, so an empty journal
 * shows that a tween ended without completing.
 */
#include "tween_fixture.h"

#include "platform/audio/sound_emitter.h"
#include "platform/tween/widget_tweens.h"
#include "platform/engine/camera.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/transition_effect.h"

#include <gmock/gmock.h>

#include <functional>

namespace {

using namespace Engine::Tweens;
using Engine::Color;
using Engine::SceneObject;
using ::testing::ElementsAre;

class WidgetTweens : public Testing::TweenFixture {};

TEST_F(WidgetTweens, EachFloatHelperDrivesItsProperty) {
  SceneObject* o = Make("Widget");
  auto* image = o->AddComponent<Engine::UI::Image>();
  auto* group = o->AddComponent<Engine::UI::CanvasGroup>();
  auto* slider = o->AddComponent<Engine::UI::Slider>();
  auto* effect = o->AddComponent<Engine::UI::TransitionEffect>();
  auto* emitter = o->AddComponent<Engine::Audio::SoundEmitter>();
  auto* camera = o->AddComponent<Engine::Camera>();
  // The helpers take only a target and a duration, so the start is whatever the property holds.
  // These three are set by hand; the others start from the component's own initial value.
  image->SetFillAmount(0.2f);
  effect->SetEffectFactor(0);
  emitter->SetVolume(1);
  struct Case {
    const char* name;
    TweenDef tween;
    std::function<float()> read;
    float halfway, end;
  };
  // Halfway is the mean of start and end: the fill runs from 0.2 to 1 and passes 0.6, and the view
  // angle passes 50 on its way to 40, so it began at 60.
  Case cases[] = {
      {"image alpha", GraphicAlpha(image, 0, 1), [&] { return image->Alpha(); }, 0.5f, 0},
      {"canvas group alpha", CanvasGroupAlpha(group, 0.5f, 1), [&] { return group->Alpha(); }, 0.75f, 0.5f},
      {"fill amount", FillAmount(image, 1, 1), [&] { return image->FillAmount(); }, 0.6f, 1},
      {"slider value", SliderValue(slider, 0.8f, 1), [&] { return slider->Value(); }, 0.4f, 0.8f},
      {"effect factor", EffectFactor(effect, 1, 1), [&] { return effect->EffectFactor(); }, 0.5f, 1},
      {"volume", Volume(emitter, 0, 1), [&] { return emitter->Volume(); }, 0.5f, 0},
      {"field of view", FieldOfView(camera, 40, 1), [&] { return camera->FieldOfView(); }, 50, 40},
  };
  // Playing moves the tween out of its case, so afterwards only the name, the reader and the
  // expected numbers may be used.
  for (Case& c : cases)
    S().Play(std::move(c.tween.SetEase(Ease::Linear)));
  Step(15);
  for (const Case& c : cases)
    EXPECT_NEAR(c.read(), c.halfway, 1e-4f) << c.name;
  Step(15);
  // Exact equality on purpose: the last step has to land on the end value itself, without rounding
  // left over.
  for (const Case& c : cases)
    EXPECT_EQ(c.read(), c.end) << c.name;
}

TEST_F(WidgetTweens, AnAlphaFadeKeepsTheColourAndAColourTweenMovesAllFour) {
  auto* fade = Make("Fade")->AddComponent<Engine::UI::Image>();
  auto* tint = Make("Tint")->AddComponent<Engine::UI::Image>();
  fade->SetColor(Color(0.2f, 0.4f, 0.6f, 1));
  tint->SetColor(Color(0, 0, 0, 0));
  S().Play(GraphicAlpha(fade, 0, 1).SetEase(Ease::Linear));
  S().Play(GraphicColor(tint, Color(1, 0.5f, 0.25f, 1), 1).SetEase(Ease::Linear));
  Step(15);
  // Red and blue are compared exactly because an alpha fade must leave them untouched, while the
  // tweened channels get a tolerance.
  EXPECT_EQ(fade->GetColor().r, 0.2f);
  EXPECT_EQ(fade->GetColor().b, 0.6f);
  EXPECT_NEAR(fade->Alpha(), 0.5f, 1e-4f);
  EXPECT_NEAR(tint->GetColor().g, 0.25f, 1e-4f);
  EXPECT_NEAR(tint->GetColor().a, 0.5f, 1e-4f);
}

TEST_F(WidgetTweens, KillingByTheImageStopsItsFade) {
  // The black fade's immediate show: set the colour, then kill any tween on the image.
  auto* image = Make("Black-Image")->AddComponent<Engine::UI::Image>();
  image->SetColor(Color::Black().WithAlpha(0));
  S().Play(GraphicAlpha(image, 1, 0.5f).SetOnComplete(Note("faded")));
  Step(5);
  image->SetColor(Color::Black());
  // The fade lasts 15 frames and only 5 have run. The 20 further steps would carry it past its
  // end, so a full alpha and an empty journal prove that the kill neither lets it go on nor
  // reports completion.
  EXPECT_EQ(S().KillByTarget(image), 1);
  Step(20);
  EXPECT_EQ(image->Alpha(), 1.0f);
  EXPECT_TRUE(journal.empty());
}

TEST_F(WidgetTweens, ASliderTweenRaisesValueChangedEveryFrame) {
  auto* bar = Make("LoadingBar")->AddComponent<Engine::UI::Slider>();
  std::vector<float> seen;
  bar->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  S().Play(SliderValue(bar, 1, 0.2f).SetEase(Ease::Linear));
  Step(6);
  // 0.2 seconds is 6 frames, with one event in each and none for the start value. The third event
  // is 3/6 of the way, 0.5.
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_NEAR(seen[2], 0.5f, 1e-4f);
  EXPECT_EQ(seen.back(), 1.0f);
}

TEST_F(WidgetTweens, ATweenStopsWhenItsComponentIsDestroyedAndTheObjectStays) {
  SceneObject* o = Make("Group");
  auto* group = o->AddComponent<Engine::UI::CanvasGroup>();
  S().Play(CanvasGroupAlpha(group, 0, 1).SetOnComplete(Note("done")));
  Step(3);
  // Only the component goes; its object stays. The 40 steps outlast the one-second fade, so a
  // tween still alive would have noted "done".
  W().DestroyImmediate(group);
  Step(40);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(S().ActiveCount(), 0u);
}

TEST_F(WidgetTweens, NullComponentsAreRefused) {
  // A null target yields an inactive handle and a log line naming the helper that was given it.
  EXPECT_FALSE(S().Play(GraphicAlpha(nullptr, 1, 1)).IsActive());
  EXPECT_FALSE(S().Play(Volume(nullptr, 1, 1)).IsActive());
  EXPECT_TRUE(log.Contains("[Tweens] GraphicAlpha: the component is null"));
  EXPECT_TRUE(log.Contains("[Tweens] Volume: the component is null"));
}

}  // namespace
