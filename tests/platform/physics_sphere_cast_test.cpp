#include "common/world_fixture.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

#include <gmock/gmock.h>

#include <cmath>

namespace {

using Engine::SceneObject;
using Engine::Vec3;
using namespace Engine::Physics;

class SphereCast : public Testing::WorldFixture {
 protected:
  SphereCollider* Ball(const char* name, Vec3 at, float radius) {
    SceneObject* o = Make(name);
    o->SetPosition(at);
    auto* c = o->AddComponent<SphereCollider>();
    c->SetRadius(radius);
    return c;
  }
  BoxCollider* Crate(const char* name, Vec3 at, Vec3 size) {
    SceneObject* o = Make(name);
    o->SetPosition(at);
    auto* c = o->AddComponent<BoxCollider>();
    c->SetSize(size);
    return c;
  }
  void ExpectNear(Vec3 actual, Vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
  }
};

// Side view along x (z to the right):
//
//   o=====>     [box 4..6]     (ball 9..11)
//   0                 5             10
TEST_F(SphereCast, TheNearestColliderIsReportedWithItsDistancePointAndNormal) {
  Ball("Ball", {0, 0, 10}, 1);
  CastHit hit;
  ASSERT_TRUE(Physics::SphereCast(W(), {0, 0, 0}, 0.5f, {0, 0, 1}, hit));
  EXPECT_EQ(hit.Object()->Name(), "Ball");
  EXPECT_NEAR(hit.distance, 8.5f, 1e-5f);
  ExpectNear(hit.point, {0, 0, 9}, "point");
  ExpectNear(hit.normal, {0, 0, -1}, "normal");

  Crate("Box", {0, 0, 5}, {2, 2, 2});
  ASSERT_TRUE(Physics::SphereCast(W(), {0, 0, 0}, 0.5f, {0, 0, 2}, hit));  // any length of direction
  EXPECT_EQ(hit.Object()->Name(), "Box");
  EXPECT_NEAR(hit.distance, 3.5f, 1e-5f);
  ExpectNear(hit.point, {0, 0, 4}, "box point");

  // Not as far as the box: nothing.
  EXPECT_FALSE(Physics::SphereCast(W(), {0, 0, 0}, 0.5f, {0, 0, 1}, hit, 3.4f));
  // Sideways: nothing.
  EXPECT_FALSE(Physics::SphereCast(W(), {0, 0, 0}, 0.5f, {1, 0, 0}, hit));
  // Backwards from beyond both: the ball is behind the box.
  ASSERT_TRUE(Physics::SphereCast(W(), {0, 0, 20}, 0.5f, {0, 0, -1}, hit));
  EXPECT_EQ(hit.Object()->Name(), "Ball");
}

TEST_F(SphereCast, ACastStartingInsideAColliderLooksPastIt) {
  Crate("Box", {0, 0, 0}, {2, 2, 2});
  Ball("Ball", {0, 0, 10}, 1);
  CastHit hit;
  ASSERT_TRUE(Physics::SphereCast(W(), {0, 0, 0}, 0.5f, {0, 0, 1}, hit));
  EXPECT_EQ(hit.Object()->Name(), "Ball");
  // Starting outside but already touching (the sphere overlaps the box) counts as inside too.
  ASSERT_TRUE(Physics::SphereCast(W(), {0, 0, -1.4f}, 0.5f, {0, 0, 1}, hit));
  EXPECT_EQ(hit.Object()->Name(), "Ball");
  // From inside the ball, looking out: nothing at all.
  EXPECT_FALSE(Physics::SphereCast(W(), {0, 0, 10}, 0.5f, {0, 0, 1}, hit));
}

// The box spans -1..1 on each axis; casts run along +x from x = -5 at the given
// height y and depth z, radius 0.5. Past the top edge the sphere meets the
// rounded edge, past the corner the rounded corner, or nothing.
TEST_F(SphereCast, EdgesAndCornersOfABoxAreRoundedByTheSphere) {
  struct Case {
    const char* name;
    float y, z;
    bool hits;
    float distance;
    Vec3 normal;
  };
  const Case cases[] = {
      {"through the face", 0.5f, 0, true, 3.5f, {-1, 0, 0}},
      {"0.3 above the top edge", 1.3f, 0, true, 3.6f, {-0.8f, 0.6f, 0}},
      {"0.3 above and 0.3 beside the corner",
       1.3f,
       1.3f,
       true,
       4.0f - std::sqrt(0.07f),
       {-std::sqrt(0.07f) / 0.5f, 0.6f, 0.6f}},
      {"inside the grown box but clear of the rounded corner", 1.45f, 1.45f, false, 0, {}},
  };
  Crate("Box", {0, 0, 0}, {2, 2, 2});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CastHit hit;
    const bool found = Physics::SphereCast(W(), {-5, c.y, c.z}, 0.5f, {1, 0, 0}, hit);
    ASSERT_EQ(found, c.hits);
    if (!found) continue;
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    ExpectNear(hit.normal, c.normal, "normal");
    // the contact lies on the box and one radius from the sphere's centre
    EXPECT_NEAR(glm::length(hit.point - (Vec3(-5, c.y, c.z) + Vec3(hit.distance, 0, 0))), 0.5f, 1e-4f);
  }
}

TEST_F(SphereCast, CollidersFollowTheirObjectsRotationAndScale) {
  BoxCollider* box = Crate("Diamond", {0, 0, 5}, {2, 2, 2});
  box->GetSceneObject()->SetEulerAngles({0, 45, 0});  // an edge faces the cast
  CastHit hit;
  ASSERT_TRUE(Physics::Raycast(W(), {{0, 0, 0}, {0, 0, 1}}, hit));
  EXPECT_NEAR(hit.distance, 5.0f - std::sqrt(2.0f), 1e-4f);

  SphereCollider* ball = Ball("Ball", {10, 0, 0}, 1);
  ball->GetSceneObject()->SetLocalScale({2, 3, 1});  // the largest factor scales the radius
  ASSERT_TRUE(Physics::Raycast(W(), {{0, 0, 0}, {1, 0, 0}}, hit));
  EXPECT_NEAR(hit.distance, 7.0f, 1e-4f);
}

TEST_F(SphereCast, LayersTriggersDisabledCollidersAndBadInputAreLeftOut) {
  SphereCollider* near = Ball("Near", {0, 0, 3}, 1);
  Ball("Far", {0, 0, 10}, 1);
  CastHit hit;
  auto nearestName = [&](auto&&... args) {
    return Physics::SphereCast(W(), {0, 0, 0}, 0.25f, {0, 0, 1}, hit, args...) ? hit.Object()->Name()
                                                                               : std::string("none");
  };
  near->GetSceneObject()->SetLayer(kIgnoreRaycastLayer);
  EXPECT_EQ(nearestName(), "Far");
  EXPECT_EQ(nearestName(kInfinity, ~0), "Near");
  near->GetSceneObject()->SetLayer(0);
  near->SetIsTrigger(true);
  EXPECT_EQ(nearestName(), "Near");
  EXPECT_EQ(nearestName(kInfinity, kDefaultLayers, TriggerQuery::Ignore), "Far");
  near->SetEnabled(false);
  EXPECT_EQ(nearestName(), "Far");

  EXPECT_FALSE(Physics::SphereCast(W(), {0, 0, 0}, 0.5f, {0, 0, 0}, hit));
  EXPECT_FALSE(Physics::SphereCast(W(), {0, 0, 0}, std::nanf(""), {0, 0, 1}, hit));
  EXPECT_FALSE(Physics::SphereCast(W(), {0, 0, 0}, 0.5f, {0, 0, std::nanf("")}, hit));
  EXPECT_FALSE(Physics::SphereCast(W(), {0, 0, 0}, 0.5f, {0, 0, 1}, hit, -1.0f));
}

}  // namespace
