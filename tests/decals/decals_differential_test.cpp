// The decals mesh and its cutter against the oracle, on randomized targets and
// boxes: the same vertices, attributes, order and index list, bit for bit.
#include "decal_fixture.h"
#include "decal_oracle.h"
#include "common/world_fixture.h"

#include "decals/decal_projector.h"
#include "decals/decals_mesh.h"
#include "decals/decals_mesh_cutter.h"
#include "decals/ds_decals.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace DecalTesting;
using Qor::DecalSystem::DecalProjector;
using Qor::DecalSystem::DecalsMesh;
using Qor::DecalSystem::DecalsMeshCutter;

// Generates random targets, projector boxes and mode settings, feeds them to both the decals mesh
// with its cutter and the oracle, and requires identical lists from the two. All random choices of
// a case come from one engine seeded with the case number, so within one build a reported seed is
// enough to repeat it. Adding, dropping or reordering a draw changes everything drawn after it.
// Each case works on two projectors in turn: start the projector on both sides, add its targets,
// cut, compare.
struct Random {
  std::mt19937 engine;
  explicit Random(uint32_t seed) : engine(seed) {}
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(engine); }
  // Both ends are included, so an index into n items is drawn with Int(0, n - 1).
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine); }
  bool Chance(float p) { return Uniform(0, 1) < p; }
  Vec3 InBox(float h) { return Vec3(Uniform(-h, h), Uniform(-h, h), Uniform(-h, h)); }
  // Quarter steps: with boxes on the same lattice, vertices land exactly on planes.
  float Lattice(int steps) { return 0.25f * static_cast<float>(Int(-steps, steps)); }
};

// A bumpy grid of n x n shared vertices, optionally snapped to the lattice.
OracleInput Grid(Random& r, int n, bool lattice) {
  OracleInput in;
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      // Spreads the vertices evenly over [-1, 1]; with n = 5 the steps are 0.5. It divides by n -
      // 1, so n must be at least 2.
      float fx = -1.0f + 2.0f * x / (n - 1), fz = -1.0f + 2.0f * z / (n - 1);
      // Lattice(4) halved gives offsets in steps of 0.125 up to 0.5 either way. Heights therefore
      // often coincide exactly with the top or bottom of a lattice box.
      Vec3 p = lattice ? Vec3(r.Lattice(4), r.Lattice(4), r.Lattice(4)) * 0.5f + Vec3(fx, 0, fz)
                       : Vec3(fx, r.Uniform(-0.3f, 0.3f), fz);
      in.vertices.push_back(p);
      // About one normal in twenty is zero, to cover normals without a direction. The others have
      // y = 1 before normalizing, so their length can't be zero and no NaN arises, which would
      // never compare equal.
      in.normals.push_back(r.Chance(0.05f)
                               ? Vec3(0)
                               : glm::normalize(Vec3(r.Uniform(-0.6f, 0.6f), 1, r.Uniform(-0.6f, 0.6f))));
    }
  for (int z = 0; z + 1 < n; ++z)
    for (int x = 0; x + 1 < n; ++x) {
      // The cell's corners are a and b in one row, c and d in the next. The diagonal is a-d or b-c
      // at random, and both choices wind the triangles the same way.
      int a = z * n + x, b = a + 1, c = a + n, d = c + 1;
      if (r.Chance(0.5f))
        in.triangles.insert(in.triangles.end(), {a, c, d, a, d, b});
      else
        in.triangles.insert(in.triangles.end(), {a, c, b, b, c, d});
    }
  return in;
}

// Triangles with random corners from a small pool of lattice points (shared edges,
// degenerate triangles and corners exactly on box faces included).
OracleInput Soup(Random& r, int triangles) {
  OracleInput in;
  for (int i = 0; i < triangles; ++i) {
    in.vertices.push_back(Vec3(r.Lattice(4), r.Lattice(4) - 0.5f, r.Lattice(4)));
    // The added 1.2 keeps y at 0.2 or more, since InBox(1) goes no lower than -1, so there is
    // always a length to divide by.
    in.normals.push_back(glm::normalize(r.InBox(1) + Vec3(0, 1.2f, 0)));
  }
  // There are as many points as triangles, so a point is used about three times on average.
  // Nothing stops a triangle from drawing the same index twice, which is how degenerate ones
  // arise.
  for (int i = 0; i < triangles; ++i)
    for (int k = 0; k < 3; ++k)
      in.triangles.push_back(r.Int(0, triangles - 1));
  return in;
}

// Appends one entry per existing vertex, so it has to run after the positions are complete. Every
// attribute is filled whatever the modes are, which lets the comparison also notice one being
// stored when its mode is off.
void AddAttributes(Random& r, OracleInput& in) {
  for (size_t i = 0; i < in.vertices.size(); ++i) {
    in.tangents.push_back(Vec4(glm::normalize(r.InBox(1) + Vec3(1, 0, 0)), r.Chance(0.5f) ? 1.0f : -1.0f));
    in.colors.push_back(Color(r.Uniform(0, 1), r.Uniform(0, 1), r.Uniform(0, 1), r.Uniform(0, 1)));
    in.uvs.push_back(Vec2(r.Uniform(0, 1), r.Uniform(0, 1)));
    in.uv2s.push_back(Vec2(r.Uniform(0, 1), r.Uniform(0, 1)));
  }
}

// A negative x scale mirrors the target and so reverses its winding. Callers pass scale ranges
// well above zero, which keeps the matrix invertible.
Mat4 RandomPlacement(Random& r, float scaleLo, float scaleHi, bool allowMirror) {
  Vec3 scale(r.Uniform(scaleLo, scaleHi), r.Uniform(scaleLo, scaleHi), r.Uniform(scaleLo, scaleHi));
  if (allowMirror && r.Chance(0.3f)) scale.x = -scale.x;
  return Engine::Math::TRS(
      r.InBox(0.3f), Engine::Math::Euler(r.Uniform(0, 360), r.Uniform(0, 360), r.Uniform(0, 360)), scale);
}

class DecalsDifferential : public Testing::WorldFixture {
 protected:
  void ExpectSame(const DecalsMesh& fast, const OracleMesh& oracle,
                  const Qor::DecalSystem::DecalProjectorBase& p) {
    // A fatal failure leaves only this function, and RunCase carries on to its end. That is why
    // the seed loops ask HasFatalFailure after each case.
    ASSERT_EQ(fast.m_Vertices.size(), oracle.vertices.size());
    EXPECT_TRUE(fast.m_Vertices == oracle.vertices);
    EXPECT_TRUE(fast.m_Normals == oracle.normals);
    EXPECT_TRUE(fast.m_Tangents == oracle.tangents);
    EXPECT_TRUE(fast.m_TargetVertexColors == oracle.targetColors);
    EXPECT_TRUE(fast.m_VertexColors == oracle.colors);
    EXPECT_TRUE(fast.m_UVs == oracle.uvs);
    EXPECT_TRUE(fast.m_UV2s == oracle.uv2s);
    EXPECT_EQ(fast.m_Triangles, oracle.triangles);
    // Upper indices are inclusive: a projector without vertices has an upper index one below its
    // lower one.
    EXPECT_EQ(p.m_DecalsMeshUpperVertexIndex, oracle.upperVertex);
    EXPECT_EQ(p.m_DecalsMeshUpperTriangleIndex, oracle.upperTriangle);
  }

  // One randomized case: a decals node somewhere, two projectors one after the
  // other, one or two targets added to each before it is cut.
  void RunCase(uint32_t seed, bool prefilter, int* cutTriangles) {
    SCOPED_TRACE(testing::Message() << "seed " << seed << (prefilter ? "" : " without prefilter"));
    Random r(seed);
    Engine::SceneObject* node = Make("Decals");
    node->SetLocalPosition(r.InBox(0.5f));
    node->SetLocalRotation(Engine::Math::Euler(r.Uniform(0, 360), r.Uniform(0, 360), r.Uniform(0, 360)));
    node->SetLocalScale(Vec3(r.Uniform(0.5f, 2), r.Uniform(0.5f, 2), r.Uniform(0.5f, 2)));
    auto* decals = node->AddComponent<DS_Decals>();
    // Has to come before the single modes are set, because the other projection modes overwrite
    // them with their presets.
    decals->SetCurrentProjectionMode(Qor::DecalSystem::ProjectionMode::Advanced);
    OracleModes modes;
    modes.tangentsFromTarget = r.Chance(0.5f);
    modes.useVertexColors = r.Chance(0.5f);
    modes.uvsFromTarget = r.Chance(0.5f);
    modes.uv2sFromTarget = r.Chance(0.5f);
    modes.tint = Color(0.5f, 1.0f, 0.25f, 1.0f);
    using namespace Qor::DecalSystem;
    decals->SetCurrentTangentsMode(modes.tangentsFromTarget ? TangentsMode::Target : TangentsMode::None);
    decals->SetUseVertexColors(modes.useVertexColors);
    decals->SetCurrentUVMode(modes.uvsFromTarget ? UVMode::TargetUV : UVMode::Project);
    decals->SetCurrentUV2Mode(modes.uv2sFromTarget ? UV2Mode::TargetUV2 : UV2Mode::None);
    decals->SetVertexColorTint(modes.tint);
    decals->uvRectangles.push_back({});

    std::vector<std::unique_ptr<DecalProjector>> projectors;  // outlive the mesh
    DecalsMesh mesh(decals);
    mesh.SetPrefiltersAddedGeometry(prefilter);
    DecalsMeshCutter cutter;
    OracleMesh oracle;
    const Mat4 worldToDecals = node->WorldToLocalMatrix();
    const float angles[] = {60.0f, 90.0f, 135.0f, 180.0f};
    // The second round starts behind the first decal's data, and the full lists are compared, so
    // damage done to the first decal while cutting the second would show up.
    for (int decal = 0; decal < 2; ++decal) {
      // On the lattice sometimes, so that faces of the box pass exactly through vertices.
      bool onLattice = r.Chance(0.4f);
      // The lattice box has half sizes 0.5 in x and 0.25 in z, and height 1, so each face lies on
      // a multiple of 0.25. Such values are exact in floating point, so on-plane cases really
      // occur.
      Mat4 placement = onLattice ? Engine::Math::TRS(Vec3(r.Lattice(2), r.Lattice(2) + 0.5f, r.Lattice(2)),
                                                     kNoRotation, Vec3(1.0f, 1.0f, 0.5f))
                                 : RandomPlacement(r, 0.3f, 1.5f, false);
      Vec3 position(placement[3]);
      // Normalizing the columns strips the scale and leaves a pure rotation. This needs the
      // unmirrored placement requested above, as a quaternion can't express a reflection. The
      // box's scale is drawn separately below.
      Engine::Quat rotation = onLattice ? kNoRotation
                                        : glm::quat_cast(glm::mat3(glm::normalize(Vec3(placement[0])),
                                                                   glm::normalize(Vec3(placement[1])),
                                                                   glm::normalize(Vec3(placement[2]))));
      Vec3 scale = onLattice ? Vec3(1.0f, 1.0f, 0.5f)
                             : Vec3(r.Uniform(0.3f, 1.5f), r.Uniform(0.3f, 1.5f), r.Uniform(0.3f, 1.5f));
      float angle = angles[r.Int(0, 3)];
      projectors.push_back(std::make_unique<DecalProjector>(position, rotation, scale, angle, 0.0f, 0, 0,
                                                            Color(0.2f, 0.4f, 0.6f, 0.8f), r.Uniform(0, 1)));
      DecalProjector& p = *projectors.back();
      mesh.AddProjector(&p);
      oracle.StartProjector();
      // Read back from the projector, so that both sides work from the very same matrix and blend
      // value.
      OracleProjector op{p.ProjectorToWorldMatrix(), p.CullingAngle(), p.VertexColor(),
                         p.VertexColorBlending()};

      int targets = r.Int(1, 2);
      for (int t = 0; t < targets; ++t) {
        OracleInput in = r.Chance(0.5f) ? Grid(r, r.Int(4, 24), onLattice) : Soup(r, r.Int(5, 60));
        AddAttributes(r, in);
        if (r.Chance(0.3f)) in.colors.clear();  // white target colours
        // Lattice targets stay untransformed, because a random rotation would move their points
        // off the box faces.
        in.meshToWorld = onLattice ? Mat4(1.0f) : RandomPlacement(r, 0.5f, 1.5f, true);
        Mat4 worldToMesh = glm::inverse(in.meshToWorld);
        mesh.Add(in.vertices, in.normals, in.tangents, in.colors, in.uvs, in.uv2s, in.triangles, worldToMesh,
                 in.meshToWorld);
        OracleAdd(oracle, modes, op, worldToDecals, in);
      }
      // With the prefilter on, the mesh may leave out geometry that the oracle still holds, so the
      // lists are only comparable after the cut.
      if (!prefilter) ExpectSame(mesh, oracle, p);  // the literal add, before cutting
      cutter.CutDecalsPlanes(&mesh);
      OracleCut(oracle, modes, op, worldToDecals);
      ExpectSame(mesh, oracle, p);
      *cutTriangles += static_cast<int>(oracle.triangles.size()) / 3;
    }
  }
};

TEST_F(DecalsDifferential, AddAndCutMatchTheOracleOnRandomTargets) {
  // Sums the oracle's whole triangle list after each decal, so a case's first decal counts twice:
  // 30 triangles and then 50 in total add 80.
  int cutTriangles = 0;
  for (uint32_t seed = 1; seed <= 150; ++seed) {
    RunCase(seed, true, &cutTriangles);
    if (HasFatalFailure()) return;
  }
  // The cases must exercise clipping, not only empty results.
  EXPECT_GT(cutTriangles, 1000);
}

TEST_F(DecalsDifferential, LiteralAddMatchesTheOracleBeforeAndAfterCutting) {
  int cutTriangles = 0;
  // These 61 seeds don't overlap with those of the test above, so the unfiltered path gets targets
  // of its own.
  for (uint32_t seed = 1000; seed <= 1060; ++seed) {
    RunCase(seed, false, &cutTriangles);
    if (HasFatalFailure()) return;
  }
  EXPECT_GT(cutTriangles, 300);
}

}  // namespace
