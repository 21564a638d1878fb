// The full-screen fade: its two stable states, requests answered at once, the
// lazily built instance and the fade out on scene load.
#include "app/black_fade.h"

#include "common/log_expect.h"
#include "common/world_fixture.h"
#include "platform/tween/scheduler.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

#include <gtest/gtest.h>

namespace {

using Qor::Common::BlackFade;

class BlackFadeTest : public Testing::WorldFixture {
 protected:
  // As the splash scene places it: a canvas with the fade and a black image below.
  BlackFade* Place() {
    Engine::World::LifecycleBatch batch(W());
    Engine::SceneObject* root = Make("Fade");
    root->AddComponent<Engine::UI::Canvas>();
    auto* fade = root->AddComponent<BlackFade>();
    Make("Black", root)->AddComponent<Engine::UI::Image>();
    return fade;
  }
  Engine::UI::Image* Image() { return BlackFade::Instance()->image.Get(); }
  Qor::VoidCallback Count(int& n) {
    return [&n] { ++n; };
  }
};

TEST_F(BlackFadeTest, APlacedFadeStartsClearAndFadesAtTheEndOfTheFrame) {
  BlackFade* fade = Place();
  EXPECT_FALSE(fade->IsBlackOn());
  EXPECT_FALSE(Image()->Enabled());
  EXPECT_EQ(Image()->GetColor(), Engine::Color(0, 0, 0, 0));

  int done = 0;
  BlackFade::FadeIn(Count(done), 0.5f);
  EXPECT_FALSE(fade->IsTweening());  // not before the end of the frame
  Step(1);                           // frame 1: the fade starts at its end
  EXPECT_TRUE(fade->IsTweening());
  EXPECT_TRUE(Image()->Enabled());
  Step(14);  // frame 15: 14 of the 15 tween frames
  EXPECT_EQ(done, 0);
  EXPECT_GT(Image()->Alpha(), 0.9f);
  Step(1);  // frame 16: 0.5 s of tween
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(fade->IsBlackOn());
  EXPECT_FALSE(fade->IsTweening());
  EXPECT_FLOAT_EQ(Image()->Alpha(), 1.0f);

  BlackFade::FadeOut(Count(done), 0.5f);
  Step(16);
  EXPECT_EQ(done, 2);
  EXPECT_FALSE(fade->IsBlackOn());
  EXPECT_FALSE(Image()->Enabled());  // clear again: the image is off
}

TEST_F(BlackFadeTest, ARequestForTheCurrentStateOrDuringAFadeCompletesAtOnce) {
  BlackFade* fade = Place();
  int done = 0;
  BlackFade::FadeOut(Count(done));  // already clear
  EXPECT_EQ(done, 1);

  BlackFade::ShowImmediate();
  BlackFade::FadeIn(Count(done));  // already black
  EXPECT_EQ(done, 2);
  EXPECT_EQ(Engine::Tweens::Of(W()).ActiveCount(), 0u);

  BlackFade::FadeOut(nullptr, 0.5f);
  Step(2);
  ASSERT_TRUE(fade->IsTweening());
  BlackFade::FadeIn(Count(done));  // busy: answered without waiting, the screen still clearing
  EXPECT_EQ(done, 3);
  Step(20);
  EXPECT_FALSE(fade->IsBlackOn());
}

TEST_F(BlackFadeTest, AnImmediateChangeStopsARunningFadeWithoutItsCompletion) {
  BlackFade* fade = Place();
  BlackFade::ShowImmediate();
  int done = 0;
  BlackFade::FadeOut(Count(done), 0.5f);
  Step(5);
  BlackFade::HideImmediate();  // while clearing, the state still reads black: this cuts it short
  EXPECT_FALSE(fade->IsBlackOn());
  EXPECT_FALSE(fade->IsTweening());
  BlackFade::ShowImmediate();
  Step(30);
  EXPECT_EQ(done, 0);
  EXPECT_TRUE(fade->IsBlackOn());
  EXPECT_FLOAT_EQ(Image()->Alpha(), 1.0f);
}

TEST_F(BlackFadeTest, ALazilyBuiltFadeStartsClearAndItsFirstFadeInReallyFades) {
  // Regression: the fade used to be created before its image, so it read black
  // while nothing was shown and its first FadeIn "completed" on a clear screen.
  BlackFade* fade = BlackFade::Instance();
  Engine::SceneObject* root = fade->GetSceneObject();
  EXPECT_EQ(root->Name(), "[Black-Fade]");
  EXPECT_EQ(root->GetComponent<Engine::UI::Canvas>()->SortingOrder(), 9999);
  EXPECT_NE(root->GetComponent<Engine::UI::RaycastReceiver>(), nullptr);
  ASSERT_EQ(Image(), root->Find("Black-Image")->GetComponent<Engine::UI::Image>());
  EXPECT_EQ(Image()->GetSceneObject()->Rect().anchorMax, Engine::Vec2(1, 1));
  EXPECT_FALSE(fade->IsBlackOn());
  EXPECT_FALSE(Image()->Enabled());
  EXPECT_FALSE(log.Contains("[BlackFade] : Image component is missing !!")) << Testing::Dump(log);

  int done = 0;
  BlackFade::FadeIn(Count(done), 0.1f);
  EXPECT_EQ(done, 0);
  Step(5);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(fade->IsBlackOn());
  EXPECT_EQ(BlackFade::Instance(), fade);
}

TEST_F(BlackFadeTest, APlacedFadeWithoutAnImageSaysSoAndStillAnswers) {
  auto* fade = Make("Fade")->AddComponent<BlackFade>();
  EXPECT_TRUE(log.Contains("[BlackFade] : Image component is missing !!"));
  EXPECT_TRUE(fade->IsBlackOn());  // nothing could hide it
  int done = 0;
  BlackFade::FadeOut(Count(done), 0.5f);
  Step(1);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(fade->IsBlackOn());
}

TEST_F(BlackFadeTest, ASceneLoadFadesABlackScreenOutWhenAsked) {
  struct Case {
    const char* name;
    bool black;
    bool flag;
    bool fadesOut;
  } cases[] = {
      {"black and asked", true, true, true},
      {"black, not asked", true, false, false},
      {"asked, but already clear: the flag waits", false, true, false},
  };
  W().RegisterScene("Menu", [](Engine::World& w, Engine::Scene&) { w.CreateObject("Camera"); });
  BlackFade* fade = Place();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.black)
      BlackFade::ShowImmediate();
    else
      BlackFade::HideImmediate();
    BlackFade::FadeOutOnSceneLoad.Set(c.flag);
    W().LoadScene("Menu");
    Step(17);  // 0.5 s of fade after the end-of-frame start
    EXPECT_EQ(fade->IsBlackOn(), c.black && !c.fadesOut);
    EXPECT_EQ(*BlackFade::FadeOutOnSceneLoad, c.flag && !c.fadesOut);
    EXPECT_FALSE(fade->IsDestroyed());  // it survives the load
  }
}

TEST_F(BlackFadeTest, ASecondPlacedFadeRemovesItsWholeObject) {
  BlackFade* first = Place();
  Engine::Handle<Engine::SceneObject> second = Make("Fade 2");
  second->AddComponent<BlackFade>();
  EXPECT_TRUE(second);  // removed at the end of the frame
  Step();
  EXPECT_FALSE(second);
  EXPECT_EQ(BlackFade::Instance(), first);
}

TEST_F(BlackFadeTest, AQuickFadeRunsItsActionOnBlackThenClearsAfterTheWait) {
  BlackFade* fade = Place();
  bool blackWhenRun = false;
  int runs = 0;
  BlackFade::QuickFadeInAndOut([&] {
    ++runs;
    blackWhenRun = fade->IsBlackOn();
  });
  Step(9);  // frame 9: the 0.3 s fade in has 8 of its 9 frames
  EXPECT_EQ(runs, 0);
  Step(1);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(blackWhenRun);
  Step(3);  // the 0.1 s wait
  EXPECT_TRUE(fade->IsBlackOn());
  Step(10);  // 0.3 s fade out from the end of the wait's frame
  EXPECT_FALSE(fade->IsBlackOn());
  EXPECT_EQ(runs, 1);
}

}  // namespace
