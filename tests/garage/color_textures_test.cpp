#include "garage/color_textures.h"

#include "garage/box_slider.h"
#include "garage/picker_fixture.h"
#include "platform/errors.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"

#include <gtest/gtest.h>

namespace {

using Engine::SceneObject;
using Engine::UI::Color32;
using Engine::UI::RawImage;
using Engine::UI::SliderDirection;
using Engine::UI::Texture;
using Engine::UI::UvRect;

class ColorTexturesTest : public Testing::PickerFixture {
 protected:
  ColorSliderImage* MakeGradient(ColorValues type, SliderDirection direction = SliderDirection::LeftToRight) {
    Engine::World::LifecycleBatch batch(W());  // set up as a scene is, before it is created
    SceneObject* o = MakeRect("Gradient", root, {0, 0}, {255, 20});
    o->AddComponent<RawImage>();
    auto* view = o->AddComponent<ColorSliderImage>();
    view->Type = type;
    view->Direction = direction;
    return view;
  }
  static const Texture& TextureOf(const Engine::Component* view) {
    return *view->GetComponent<RawImage>()->GetTexture();
  }
};

TEST_F(ColorTexturesTest, GradientsHaveTheirLengthsAlongTheDirection) {
  picker->SetColor({1, 0.5f, 0.25f, 1});  // 8 bits: 255, 128, 64
  struct Case {
    const char* name;
    ColorValues type;
    SliderDirection direction;
    int width, height;
    Color32 first, last;  // pixel 0 and pixel n-1 of the gradient
  } cases[] = {
      {"red stops at 254, the others from the colour",
       ColorValues::R,
       SliderDirection::LeftToRight,
       255,
       1,
       {0, 128, 64, 255},
       {254, 128, 64, 255}},
      {"green", ColorValues::G, SliderDirection::LeftToRight, 255, 1, {255, 0, 64, 255}, {255, 254, 64, 255}},
      {"blue",
       ColorValues::B,
       SliderDirection::LeftToRight,
       255,
       1,
       {255, 128, 0, 255},
       {255, 128, 254, 255}},
      {"alpha is an opaque grey ramp",
       ColorValues::A,
       SliderDirection::LeftToRight,
       255,
       1,
       {0, 0, 0, 255},
       {254, 254, 254, 255}},
      {"hue goes round at full saturation and value",
       ColorValues::Hue,
       SliderDirection::BottomToTop,
       1,
       360,
       {255, 0, 0, 255},
       {255, 0, 4, 255}},
      {"saturation at the colour's hue and value",
       ColorValues::Saturation,
       SliderDirection::LeftToRight,
       100,
       1,
       {255, 255, 255, 255},
       {255, 87, 3, 255}},
      {"value",
       ColorValues::Value,
       SliderDirection::LeftToRight,
       100,
       1,
       {0, 0, 0, 255},
       {252, 126, 62, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ColorSliderImage* view = MakeGradient(c.type, c.direction);
    const Texture& t = TextureOf(view);
    ASSERT_EQ(t.Width(), c.width);
    ASSERT_EQ(t.Height(), c.height);
    const int n = ColorSliderImage::GradientLength(c.type);
    const bool horizontal = c.height == 1;
    EXPECT_EQ(t.GetPixel(0, 0), c.first);
    EXPECT_EQ(t.GetPixel(horizontal ? n - 1 : 0, horizontal ? 0 : n - 1), c.last);
    EXPECT_TRUE(t.DontSave());
    EXPECT_EQ(view->GetComponent<RawImage>()->GetUvRect(),
              horizontal ? (UvRect{0, 0, 1, 2}) : (UvRect{0, 0, 2, 1}));
    W().DestroyImmediate(view->GetSceneObject());
  }
}

TEST_F(ColorTexturesTest, ReversedDirectionsWriteTheGradientBackwards) {
  const Texture& left = TextureOf(MakeGradient(ColorValues::A, SliderDirection::RightToLeft));
  EXPECT_EQ(left.GetPixel(0, 0).r, 254);
  EXPECT_EQ(left.GetPixel(254, 0).r, 0);
  const Texture& down = TextureOf(MakeGradient(ColorValues::A, SliderDirection::TopToBottom));
  EXPECT_EQ(down.Width(), 1);
  EXPECT_EQ(down.GetPixel(0, 0).r, 254);
}

TEST_F(ColorTexturesTest, AGradientIsRedrawnOnlyWhenWhatItShowsChanges) {
  ColorSliderImage* red = MakeGradient(ColorValues::R);
  ColorSliderImage* green = MakeGradient(ColorValues::G);
  const int live = Texture::LiveCount();
  Step();  // the picker starts and sends its colour: nothing new to draw
  EXPECT_EQ(red->Redraws(), 1);
  picker->SetR(0.5f);            // one change, sent twice (colour and HSV)
  EXPECT_EQ(red->Redraws(), 1);  // the red gradient does not show red
  EXPECT_EQ(green->Redraws(), 2);
  EXPECT_EQ(TextureOf(green).GetPixel(0, 0), (Color32{128, 0, 0, 255}));
  EXPECT_EQ(TextureOf(green).ApplyCount(), 1);
  picker->SetColor(picker->CurrentColor());  // no change at all
  EXPECT_EQ(green->Redraws(), 2);
  EXPECT_EQ(Texture::LiveCount(), live);  // each old texture was released as it was replaced

  W().DestroyImmediate(green->GetSceneObject());
  EXPECT_EQ(Texture::LiveCount(), live - 1);
}

TEST_F(ColorTexturesTest, AnUnknownChannelHasNoGradient) {
  EXPECT_THROW(ColorSliderImage::GradientLength(static_cast<ColorValues>(9)), Engine::NotImplementedError);
}

class SvBoxTest : public ColorTexturesTest {
 protected:
  void SetUp() override {
    ColorTexturesTest::SetUp();
    // The box spans x 760..1160 and y 440..640 of the screen.
    SceneObject* o = MakeRect("SV", root, {0, 0}, {400, 200});
    o->AddComponent<RawImage>();
    box = o->AddComponent<BoxSlider>();
    handle = MakeRect("Handle", o, {0, 0}, {40, 40});
    handle->AddComponent<Engine::UI::Image>();
    box->SetHandleRect(handle);
    sv = o->AddComponent<SVBoxSlider>();
    Step();
    Layout();
  }
  // One finger down at `from`, moved to `to` over a few frames, lifted.
  void Drag(Engine::Vec2 from, Engine::Vec2 to) {
    W().input.PutFinger(0, from);
    Step();
    for (int i = 1; i <= 4; ++i) {
      W().input.PutFinger(0, from + (to - from) * (static_cast<float>(i) / 4.0f));
      Step();
    }
    W().input.LiftFinger(0);
    Step();
    Layout();
  }

  BoxSlider* box = nullptr;
  SceneObject* handle = nullptr;
  SVBoxSlider* sv = nullptr;
};

TEST_F(SvBoxTest, TheBoxShowsTheHueAndFollowsTheModel) {
  const Texture& t = TextureOf(sv);
  ASSERT_EQ(t.Width(), 100);
  ASSERT_EQ(t.Height(), 100);
  EXPECT_EQ(t.GetPixel(0, 0), (Color32{0, 0, 0, 255}));
  EXPECT_EQ(t.GetPixel(0, 99), (Color32{252, 252, 252, 255}));  // value 0.99, no saturation
  EXPECT_EQ(t.GetPixel(99, 99), (Color32{252, 3, 3, 255}));     // the red hue
  EXPECT_EQ(sv->Redraws(), 1);
  // Opaque red: full saturation and value, so the handle sits top right.
  EXPECT_FLOAT_EQ(box->NormalizedValue(), 1);
  EXPECT_FLOAT_EQ(box->NormalizedValueY(), 1);

  picker->SetColor({0, 0.5f, 0, 1});  // another hue: redrawn once
  EXPECT_EQ(sv->Redraws(), 2);
  EXPECT_EQ(TextureOf(sv).GetPixel(99, 99), (Color32{3, 252, 3, 255}));
  EXPECT_FLOAT_EQ(box->NormalizedValueY(), 127 / 255.0f);
  picker->SetS(0.5f);  // the same hue: not redrawn
  EXPECT_EQ(sv->Redraws(), 2);
  EXPECT_FLOAT_EQ(box->NormalizedValue(), 0.5f);
  EXPECT_EQ(ValueEvents(), 1);  // only the saturation write; the box's follow-up was not echoed back
}

TEST_F(SvBoxTest, DraggingInTheBoxSetsSaturationAndValue) {
  Drag({860, 490}, {1060, 590});  // from a quarter to three quarters on both axes
  EXPECT_NEAR(picker->S(), 0.75f, 1e-5);
  EXPECT_NEAR(picker->V(), 0.75f, 1e-5);
  EXPECT_EQ(handle->Rect().anchorMin, Engine::Vec2(box->NormalizedValue(), box->NormalizedValueY()));
  Drag({1000, 540}, {2000, 0});  // beyond the box: clamped to the corner
  EXPECT_FLOAT_EQ(picker->S(), 1);
  EXPECT_FLOAT_EQ(picker->V(), 0);
}

// The grab offset used to be kept with its vertical part negated, so taking the
// handle above its centre and moving sideways made it jump by twice the offset.
TEST_F(SvBoxTest, TheHandleGrabbedOffCentreStaysUnderTheFinger) {
  box->SetNormalizedValue(0.5f);
  box->SetNormalizedValueY(0.5f);
  Layout();                       // the handle's centre is at (960, 540)
  Drag({960, 555}, {1000, 555});  // taken 15 px above its centre, moved 40 px right
  EXPECT_NEAR(box->NormalizedValue(), 0.6f, 1e-5);
  EXPECT_NEAR(box->NormalizedValueY(), 0.5f, 1e-5);
}

TEST_F(SvBoxTest, NothingHappensWhileTheBoxIsNotInteractable) {
  box->SetInteractable(false);
  Drag({860, 490}, {1060, 590});
  EXPECT_FLOAT_EQ(picker->S(), 1);
  EXPECT_FLOAT_EQ(picker->V(), 1);
}

}  // namespace
