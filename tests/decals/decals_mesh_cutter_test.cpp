// Clipping against the projector box, on literal geometry.
#include "decal_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace DecalTesting;

const Vec3 kUp(0, 1, 0);

TEST(DecalsMeshCutter, TriangleInsideTheBoxIsUntouched) {
  DecalRig rig;
  rig.AddProjector();
  rig.Add({{-0.2f, -0.5f, -0.2f}, {-0.2f, -0.5f, 0.2f}, {0.2f, -0.5f, 0.2f}}, {kUp, kUp, kUp}, {0, 1, 2});
  rig.Cut();
  EXPECT_EQ(rig.mesh->Triangles(), (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(rig.mesh->Vertices().size(), 3u);
}

}  // namespace
