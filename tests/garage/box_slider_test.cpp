/*
 * Drives a BoxSlider, a slider whose two axes share one range, first by direct writes and then by
 * a tap. Each table case builds a fresh box with a handle, records change notifications as "x,y"
 * text, runs its steps and compares values, notifications and handle anchors. Two further tests
 * cover degenerate sizes: an empty value range and a container of no width.
 */
#include "garage/box_slider.h"

#include "platform/ui_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Engine::SceneObject;

class BoxSliderTest : public Testing::UiFixture {};

TEST_F(BoxSliderTest, WritesClampRoundAndNotifyOnlyOnARealChange) {
  struct Case {
    const char* name;
    std::function<void(BoxSlider&)> steps;
    float x, y;
    std::vector<std::string> notified;
  } cases[] = {
      {"starts at one on both axes without telling anybody", [](BoxSlider&) {}, 1, 1, {}},
      {"a write is clamped", [](BoxSlider& b) { b.SetValue(-3); }, 0, 1, {"0,1"}},
      {"writing the current value tells nobody", [](BoxSlider& b) { b.SetValueY(1); }, 1, 1, {}},
      {"whole numbers round halves to even",
       [](BoxSlider& b) {
         // Raising the maximum keeps the value 1 in range, so it adds no notification. 2.5 then
         // lands on 2, where rounding halves up would give 3.
         b.SetMaxValue(10);
         b.SetWholeNumbers(true);
         b.SetValue(2.5f);
         b.SetValueY(3.5f);
       },
       2,
       4,
       {"2,1", "2,4"}},
      {"turning whole numbers on re-applies the rule",
       [](BoxSlider& b) {
         b.SetMaxValue(10);
         b.SetValue(6.4f);
         b.SetWholeNumbers(true);
       },
       6,
       1,
       {"6.4,1", "6,1"}},
      {"normalized writes map onto the range",
       [](BoxSlider& b) {
         b.SetMinValue(-1);
         b.SetMaxValue(3);
         // On the range -1 to 3, 0.25 gives -1 + 0.25 * 4 = 0; the 2 is clamped to 1 and gives 3.
         b.SetNormalizedValue(0.25f);
         b.SetNormalizedValueY(2);
       },
       0,
       3,
       {"0,1", "0,3"}},
      {"a NaN write keeps the axis", [](BoxSlider& b) { b.SetValue(std::nanf("")); }, 1, 1, {}},
  };
  SceneObject* canvas = MakeCanvas("Canvas");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject* o = MakeRect("Box", canvas, {0, 0}, {200, 200});
    SceneObject* handle = MakeRect("Handle", o, {0, 0}, {20, 20});
    auto* box = o->AddComponent<BoxSlider>();
    box->SetHandleRect(handle);
    std::vector<std::string> notified;
    box->OnValueChanged().AddListener(
        [&](float x, float y) { notified.push_back(fmt::format("{},{}", x, y)); });
    c.steps(*box);
    EXPECT_FLOAT_EQ(box->Value(), c.x);
    EXPECT_FLOAT_EQ(box->ValueY(), c.y);
    EXPECT_EQ(notified, c.notified);
    // The anchors hold normalized values: on a range of 0 to 10, a value of 2 puts the handle at
    // 0.2.
    EXPECT_EQ(handle->Rect().anchorMin, Engine::Vec2(box->NormalizedValue(), box->NormalizedValueY()));
    EXPECT_EQ(handle->Rect().anchorMax, handle->Rect().anchorMin);
    W().DestroyImmediate(o);
  }
}

TEST_F(BoxSliderTest, NormalizedValuesAreZeroWhenTheRangeIsEmpty) {
  SceneObject* o = MakeRect("Box", MakeCanvas("Canvas"), {0, 0}, {200, 200});
  auto* box = o->AddComponent<BoxSlider>();
  // Both ends are now 0, so the value is pulled from 1 to 0 and normalizing has no span to divide
  // by.
  box->SetMaxValue(0);
  EXPECT_FLOAT_EQ(box->Value(), 0);
  EXPECT_FLOAT_EQ(box->NormalizedValue(), 0);
  EXPECT_FLOAT_EQ(box->NormalizedValueY(), 0);
}

TEST_F(BoxSliderTest, AContainerWithoutWidthTakesNoDrag) {
  SceneObject* canvas = MakeCanvas("Canvas");
  SceneObject* o = MakeRect("Box", canvas, {0, 0}, {0, 200});
  o->AddComponent<Engine::UI::Image>();
  MakeRect("Hit", o, {0, 0}, {200, 200})->AddComponent<Engine::UI::Image>();  // something to press on
  SceneObject* handle = MakeRect("Handle", o, {0, 0}, {20, 20});
  auto* box = o->AddComponent<BoxSlider>();
  box->SetHandleRect(handle);
  Step();
  Ui().Tap({900, 500});
  // With no width there is no x position to work out, and y keeps its value too although the
  // height is 200.
  EXPECT_FLOAT_EQ(box->Value(), 1);
  EXPECT_FLOAT_EQ(box->ValueY(), 1);
}

}  // namespace
