#include "platform/ui/scroll_view.h"
#include "ui_fixture.h"

#include <gmock/gmock.h>

namespace {

using Engine::SceneObject;
using Engine::Vec2;
using Engine::Vec3;
using namespace Engine::UI;

class UiLayout : public Testing::UiFixture {};

void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// The screen is 1920 x 1080; the canvas covers it with its centre at (960, 540).
//
//   +-----------------------------------------+ (1920,1080)
//   |                           [top right]   |
//   |        [centred panel]                  |
//   | [bottom left]                           |
//   +-----------------------------------------+
TEST_F(UiLayout, RectanglesArePlacedFromTheirParentsRectangleAnchorsAndPivot) {
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vec2 bottomLeft, topRight;  // world, in screen pixels
  };
  const Case cases[] = {
      {"centred on the parent, moved by its anchored position",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {10, 20},
       {200, 100},
       {870, 510},
       {1070, 610}},
      {"anchored at the bottom left corner by its own bottom left",
       {0, 0},
       {0, 0},
       {0, 0},
       {30, 40},
       {100, 50},
       {30, 40},
       {130, 90}},
      {"stretched with a margin (negative size delta)",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {-100, -50},
       {50, 25},
       {1870, 1055}},
      {"top right corner, pulled in by a negative anchored position",
       {1, 1},
       {1, 1},
       {1, 1},
       {-10, -10},
       {100, 100},
       {1810, 970},
       {1910, 1070}},
      {"stretched horizontally along the bottom, pivot at its bottom",
       {0, 0},
       {1, 0},
       {0.5f, 0},
       {0, 5},
       {0, 40},
       {0, 5},
       {1920, 45}},
  };
  SceneObject* canvas = MakeCanvas("Canvas");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject* o = Make("Panel", canvas);
    Engine::UiRect& r = o->Rect();
    r.anchorMin = c.anchorMin;
    r.anchorMax = c.anchorMax;
    r.pivot = c.pivot;
    r.anchoredPosition = c.anchoredPosition;
    r.sizeDelta = c.sizeDelta;
    Layout();
    const auto corners = WorldCorners(*o);
    ExpectNear(Vec2(corners[0]), c.bottomLeft, "bottom left");
    ExpectNear(Vec2(corners[2]), c.topRight, "top right");
    W().DestroyImmediate(o);
  }
}

TEST_F(UiLayout, ANestedRectangleIsPlacedInsideItsParentAndTheCanvasScaleFactorScalesEverything) {
  SceneObject* canvas = MakeCanvas("Canvas");
  SceneObject* panel = MakeRect("Panel", canvas, {10, 20}, {200, 100});  // spans (870,510)-(1070,610)
  // Pivot at its own left middle, anchored to the panel's right middle, 5 units out.
  SceneObject* badge = MakeRect("Badge", panel, {5, 0}, {20, 20});
  badge->Rect().anchorMin = badge->Rect().anchorMax = {1, 0.5f};
  badge->Rect().pivot = {0, 0.5f};
  Layout();
  ExpectNear(Vec2(WorldCorners(*badge)[0]), {1075, 550}, "badge bottom left");

  // At scale factor 2 the canvas is 960 x 540 units, drawn at twice the size.
  canvas->GetComponent<Canvas>()->SetScaleFactor(2);
  Layout();
  EXPECT_EQ(RectSize(*canvas), Vec2(960, 540));
  ExpectNear(Vec2(WorldCenter(*panel)), {980, 580}, "panel centre");
  ExpectNear(Vec2(WorldCorners(*badge)[2]), {1230, 600}, "badge top right");
}

TEST_F(UiLayout, MovingTheTransformMovesTheAnchoredPositionAndMovingTheRectangleMovesTheTransform) {
  SceneObject* canvas = MakeCanvas("Canvas");
  SceneObject* panel = MakeRect("Panel", canvas, {0, 0}, {100, 100}, {0, 0});
  Layout();
  // A tween of the anchored position: the transform follows at the next refresh.
  panel->Rect().anchoredPosition = {50, 60};
  Layout();
  EXPECT_EQ(Vec2(panel->Position()), Vec2(50, 60));
  // A move of the world position (a shake, a move tween): the anchored position follows.
  panel->SetPosition({300, 200, 0});
  Layout();
  EXPECT_EQ(panel->Rect().anchoredPosition, Vec2(300, 200));
  // Both changed since the last refresh: the rectangle wins.
  panel->SetPosition({1, 1, 0});
  panel->Rect().anchoredPosition = {70, 80};
  Layout();
  EXPECT_EQ(Vec2(panel->Position()), Vec2(70, 80));
  // The frame refreshes by itself.
  panel->Rect().anchoredPosition = {5, 6};
  Step();
  EXPECT_EQ(Vec2(panel->Position()), Vec2(5, 6));
}

TEST_F(UiLayout, AStretchedChildFollowsItsParentsSizeWithoutAnyMoveOfItsOwn) {
  SceneObject* canvas = MakeCanvas("Canvas");
  SceneObject* panel = MakeRect("Panel", canvas, {0, 0}, {200, 100}, {0, 0});
  SceneObject* fill = MakeFullRect("Fill", panel);
  Layout();
  ExpectNear(Vec2(WorldCenter(*fill)), {100, 50}, "before");
  panel->Rect().sizeDelta = {400, 300};
  Layout();
  ExpectNear(Vec2(WorldCenter(*fill)), {200, 150}, "after");
  EXPECT_EQ(fill->Rect().anchoredPosition, Vec2(0, 0));
}

TEST_F(UiLayout, ScreenPointsConvertIntoTheLocalSpaceOfAScaledAndRotatedRectangle) {
  SceneObject* canvas = MakeCanvas("Canvas");
  SceneObject* panel = MakeRect("Panel", canvas, {0, 0}, {100, 50});  // centred at (960, 540)
  panel->SetLocalScale({2, 2, 1});
  panel->SetLocalEulerAngles({0, 0, 90});  // local +x points up the screen
  Layout();
  Vec2 local;
  ASSERT_TRUE(ScreenPointToLocal(*panel, {960, 600}, local));  // 60 px up = 30 local units along +x
  ExpectNear(local, {30, 0}, "local");
  EXPECT_TRUE(ContainsScreenPoint(*panel, {960, 600}));   // |x| <= 50
  EXPECT_FALSE(ContainsScreenPoint(*panel, {960, 650}));  // 55 local units out
  EXPECT_TRUE(ContainsScreenPoint(*panel, {1005, 540}));  // 45 px right: local y = -22.5, inside ±25
  // A panel scaled to nothing (a popup before its show) contains no point and maps none.
  panel->SetLocalScale({0, 0, 0});
  EXPECT_FALSE(ContainsScreenPoint(*panel, {960, 540}));
  EXPECT_FALSE(ScreenPointToLocal(*panel, {960, 540}, local));
}

// A 200 x 100 viewport onto a 1000 x 100 strip whose left edge starts at the
// viewport's left edge: 800 units are hidden to the right.
class UiScrollView : public Testing::UiFixture {
 protected:
  void SetUp() override {
    SceneObject* canvas = MakeCanvas("Canvas");
    SceneObject* view = MakeRect("View", canvas, {0, 0}, {200, 100});
    content = MakeRect("Content", view, {0, 0}, {1000, 100}, {0, 0.5f});
    scroll = view->AddComponent<ScrollView>();
    scroll->SetContent(content);
    scroll->onValueChanged.AddListener([this](Vec2 v) { changes.push_back(v); });
  }
  SceneObject* content = nullptr;
  ScrollView* scroll = nullptr;
  std::vector<Vec2> changes;
};

TEST_F(UiScrollView, HorizontalPositionRunsFromTheLeftEdgeToTheRightEdgeOfTheContent) {
  EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0.0f);
  scroll->SetHorizontalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(content->Rect().anchoredPosition.x, -400.0f);
  EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0.5f);
  scroll->SetHorizontalNormalizedPosition(1.0f);
  EXPECT_FLOAT_EQ(content->Rect().anchoredPosition.x, -800.0f);
  // The content is exactly as tall as the viewport: its bottom is not below the view's.
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);
  content->Rect().anchoredPosition.y = -10;
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
}

TEST_F(UiScrollView, ValueChangedIsRaisedOnceInTheFrameTheContentMoved) {
  Step();  // the first late update only records
  scroll->SetHorizontalNormalizedPosition(0.25f);
  Step();
  Step();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_FLOAT_EQ(changes[0].x, 0.25f);
  // Without content nothing is computed or raised.
  scroll->SetContent(nullptr);
  scroll->SetHorizontalNormalizedPosition(1.0f);
  Step();
  EXPECT_EQ(changes.size(), 1u);
  EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0.0f);
}

}  // namespace
