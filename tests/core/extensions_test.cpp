/*
 * Exercises the helper functions that extend layer masks, sliders and scroll views. The mask test
 * is pure arithmetic, while the others build real UI objects in a canvas and read back the
 * resulting values and positions. Scroll tests share one view, content and item made in SetUp, and
 * call Layout or Step where a result depends on laid-out positions or on frames passing.
 */
#include "core/extensions.h"

#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui_fixture.h"

namespace {

using Engine::SceneObject;
using Engine::Vec2;
using Qor::Extensions;

class ExtensionsTest : public Testing::UiFixture {};

TEST(ExtensionsIncludes, TakesTheLayerModulo32) {
  struct Case {
    const char* name;
    int32_t mask;
    int layer;
    bool expected;
  } cases[] = {
      {"bit 0", 0b1, 0, true},
      {"bit 1 unset", 0b1, 1, false},
      {"33 tests bit 1", 0b10, 33, true},
      {"bit 31 of a negative mask", INT32_MIN, 31, true},
      {"-1 is bit 31", INT32_MIN, -1, true},
  };
  // The layer wraps to 0..31 before the bit is tested: 33 becomes 1, and -1 becomes 31, the only
  // bit set in INT32_MIN.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Extensions::Includes(c.mask, c.layer), c.expected);
  }
}

TEST_F(ExtensionsTest, SetLimitsSwitchesWholeNumbersBeforeTheRange) {
  Engine::UI::Slider* slider =
      MakeRect("Slider", MakeCanvas("Canvas"), {0, 0}, {100, 20})->AddComponent<Engine::UI::Slider>();
  // Set before the listener is added, so that the recorded values come from SetLimits alone.
  slider->SetValue(0.6f);
  std::vector<float> notified;
  slider->onValueChanged.AddListener([&](float v) { notified.push_back(v); });
  // The order shows in the notifications: with the range applied first, 0.6 would go straight to 2
  // and the intermediate 1 would never be sent.
  Extensions::SetLimits(*slider, Qor::Common::SliderLimit(true, 2.0f, 10.0f));
  EXPECT_TRUE(slider->WholeNumbers());
  EXPECT_EQ(slider->MinValue(), 2.0f);
  EXPECT_EQ(slider->MaxValue(), 10.0f);
  EXPECT_EQ(slider->Value(), 2.0f);
  // 0.6 rounds to 1 under whole numbers first, then the minimum lifts it to 2.
  EXPECT_EQ(notified, (std::vector<float>{1.0f, 2.0f}));
}

class ScrollExtensions : public Testing::UiFixture {
 protected:
  // The content is 1000 wide in a view of 200, so 800 units can scroll sideways; both are 100
  // high, which leaves nothing to scroll vertically.
  void SetUp() override {
    SceneObject* canvas = MakeCanvas("Canvas");
    view = MakeRect("View", canvas, {0, 0}, {200, 100});
    content = MakeRect("Content", view, {0, 0}, {1000, 100}, {0, 0.5f});
    item = MakeRect("Item", content, {600, 0}, {50, 50}, {0, 0.5f});
    scroll = view->AddComponent<Engine::UI::ScrollView>();
    scroll->SetContent(content);
  }
  SceneObject* view = nullptr;
  SceneObject* content = nullptr;
  SceneObject* item = nullptr;
  Engine::UI::ScrollView* scroll = nullptr;
};

TEST_F(ScrollExtensions, ScrollToMovesOnlyHorizontallyToBringTheTargetToTheOrigin) {
  // Anchored at the view's centre, the content's anchored position is its local
  // position, which is the case the operation is made for.
  content->Rect().anchorMin = content->Rect().anchorMax = {0.5f, 0.5f};
  // A y that differs from both 0 and the 99 passed below, so that any vertical move would show.
  content->Rect().anchoredPosition.y = 7;
  // ScrollTo works from current positions, so the changed anchors must be laid out before it runs,
  // and its own move before the item's position is read.
  Layout();
  Extensions::ScrollTo(*scroll, item, Vec2(20, 99));
  Layout();
  // The item's pivot now sits at the view's local x = 20.
  EXPECT_NEAR(view->InverseTransformPoint(item->Position()).x, 20.0f, 1e-3f);
  EXPECT_EQ(content->Rect().anchoredPosition.y, 7.0f);
}

TEST_F(ScrollExtensions, ScrollToWithoutTargetOrContentDoesNothing) {
  const Vec2 before = content->Rect().anchoredPosition;
  Extensions::ScrollTo(*scroll, nullptr);
  // This only detaches the content from the scroll view; the object lives on, so its position can
  // still be compared. The valid item now makes the missing content the sole reason to do nothing.
  scroll->SetContent(nullptr);
  Extensions::ScrollTo(*scroll, item);
  EXPECT_EQ(content->Rect().anchoredPosition, before);
}

TEST_F(ScrollExtensions, DeferredPositionsLandAtTheEndOfTheNamedFrame) {
  Extensions::SetHorizontalPosition(*scroll, 0.5f, 0);
  EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0.5f);  // before the call returned
  // A delay of 2 leaves the old 0.5 in place through the first Step and writes 1.0 in the second.
  Extensions::SetHorizontalPosition(*scroll, 1.0f, 2);
  Step();
  EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0.5f);
  Step();
  EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 1.0f);  // end of the second frame
}

}  // namespace
