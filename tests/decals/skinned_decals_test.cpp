// Skinned decals: a decal baked on a posed target is stored in the bind pose with
// the target's bone weights, so that a skinned renderer moved by the same bones
// draws it where the target is, in the pose it was baked in and in any other.
#include "decal_fixture.h"

#include "common/world_fixture.h"
#include "decals/skinned_decal_baker.h"
#include "decals/skinned_decal_projector.h"
#include "decals/skinned_decals.h"
#include "decals/skinned_decals_mesh.h"
#include "decals/skinned_decals_mesh_cutter.h"
#include "platform/mesh/mesh.h"
#include "platform/mesh/deformed_mesh_renderer.h"

#include <gtest/gtest.h>

namespace {

using namespace DecalTesting;
using namespace Qor::DecalSystem;
using Engine::BoneWeight;
using Engine::SkinningQuality;
using Engine::Math::MultiplyPoint3x4;

// A 2 x 2 sheet in the xz plane of its mesh space, 20 x 20 cells, skinned to two
// bones whose weights blend linearly along x: bone 1 has (x + 1) / 2.
struct Sheet {
  std::vector<Vec3> vertices, normals;
  std::vector<int32_t> triangles;
  std::vector<BoneWeight> weights;
  static float Bone1Weight(float x) { return (x + 1.0f) * 0.5f; }
  Sheet() {
    constexpr int kCells = 20;
    for (int j = 0; j <= kCells; ++j)
      for (int i = 0; i <= kCells; ++i) {
        const Vec3 v(-1 + 2.0f * i / kCells, 0, -1 + 2.0f * j / kCells);
        vertices.push_back(v);
        normals.push_back(Vec3(0, 1, 0));
        BoneWeight w;
        w.boneIndex0 = 0;
        w.boneIndex1 = 1;
        w.weight1 = Bone1Weight(v.x);
        w.weight0 = 1.0f - w.weight1;
        // strongest first, as skinned meshes list them
        if (w.weight1 > w.weight0) {
          std::swap(w.boneIndex0, w.boneIndex1);
          std::swap(w.weight0, w.weight1);
        }
        weights.push_back(w);
      }
    for (int j = 0; j < kCells; ++j)
      for (int i = 0; i < kCells; ++i) {
        const int a = j * (kCells + 1) + i;
        triangles.insert(triangles.end(), {a, a + kCells + 1, a + kCells + 2, a, a + kCells + 2, a + 1});
      }
  }
};

float Distance(const Vec3& a, const Vec3& b) {
  return glm::length(a - b);
}

class SkinnedDecalsScene : public Testing::WorldFixture {
 protected:
  SkinnedDecalsScene() {
    target = Make("Target");
    target->SetPosition(Vec3(0, 1, 0));
    bones = {Make("Bone 0"), Make("Bone 1")};
    bones[0]->SetPosition(Vec3(-1, 1, 0));
    bones[1]->SetPosition(Vec3(1, 1, 0));
    // bind pose: the bone's world-to-local times the mesh's local-to-world, at bind time
    for (Engine::SceneObject* b : bones)
      bindPoses.push_back(b->WorldToLocalMatrix() * target->LocalToWorldMatrix());

    // The decals node is placed apart and turned, so that every space counts.
    decalsNode = Make("Decals");
    decalsNode->SetPosition(Vec3(3, -2, 1));
    decalsNode->SetEulerAngles(Vec3(0, 30, 0));
    decals = decalsNode->AddComponent<DS_SkinnedDecals>();
    decals->uvRectangles.push_back({});
    mesh = std::make_unique<SkinnedDecalsMesh>(decals);
  }
  ~SkinnedDecalsScene() override { mesh.reset(); }

  // Bakes one decal with the bones as they stand now.
  void Bake(Vec3 position, Vec3 scale) {
    projectors.push_back(
        std::make_unique<SkinnedDecalProjector>(position, kNoRotation, scale, 90.0f, 0.0f, 0, 0));
    mesh->AddProjector(projectors.back().get());
    std::vector<Engine::SceneObject*> boneList(bones.begin(), bones.end());
    mesh->Add(sheet.vertices, sheet.normals, nullptr, nullptr, nullptr, sheet.weights, sheet.triangles,
              boneList, bindPoses, SkinningQuality::FourBones, target->WorldToLocalMatrix(),
              target->LocalToWorldMatrix());
    cutter.CutDecalsPlanes(mesh.get());
    decals->UpdateDecalsMeshes(mesh.get());
  }
  Engine::DeformedMeshRenderer& Renderer() {
    return *decals->SkinnedDecalsMeshRenderers().at(0)->SkinnedRenderer();
  }
  // Where the target draws the point of its mesh space v with bone 1's weight w1.
  Vec3 TargetSkinned(const Vec3& v, float w1) const {
    const Mat4 m0 = bones[0]->LocalToWorldMatrix() * bindPoses[0];
    const Mat4 m1 = bones[1]->LocalToWorldMatrix() * bindPoses[1];
    return MultiplyPoint3x4(m0, v) * (1.0f - w1) + MultiplyPoint3x4(m1, v) * w1;
  }

  Sheet sheet;
  Engine::SceneObject* target = nullptr;
  std::vector<Engine::SceneObject*> bones;
  std::vector<Mat4> bindPoses;
  Engine::SceneObject* decalsNode = nullptr;
  DS_SkinnedDecals* decals = nullptr;
  std::vector<std::unique_ptr<SkinnedDecalProjector>> projectors;  // outlive the mesh
  std::unique_ptr<SkinnedDecalsMesh> mesh;
  SkinnedDecalsMeshCutter cutter;
};

TEST_F(SkinnedDecalsScene, ADecalBakedOnAPosedTargetIsDrawnWhereTheTargetIsInEveryPose) {
  // pose: bone 1 lifted by 0.5, so the sheet is the plane y = 1 + (x + 1) / 4 in the world
  bones[1]->SetPosition(Vec3(1, 1.5f, 0));
  // a box from x = -0.3 to 0.7 reaching from y = 2 down to 0
  Bake(Vec3(0.2f, 2, 0), Vec3(1, 2, 1));
  const Mat4 decalsToWorld = decalsNode->LocalToWorldMatrix();
  const Mat4 decalsToMesh = target->WorldToLocalMatrix() * decalsToWorld;
  ASSERT_GT(mesh->Vertices().size(), 20u);
  ASSERT_EQ(mesh->OriginalVertices().size(), mesh->Vertices().size());
  ASSERT_EQ(mesh->BoneWeights().size(), mesh->Vertices().size());

  // Tolerances: float error of a few transforms of unit-sized coordinates.
  constexpr float kOnSurface = 2e-5f;
  for (size_t i = 0; i < mesh->Vertices().size(); ++i) {
    SCOPED_TRACE(i);
    // selected and cut in the pose: on the posed sheet, inside the box
    const Vec3 posed = MultiplyPoint3x4(decalsToWorld, mesh->Vertices()[i]);
    EXPECT_NEAR(posed.y, 1.0f + (posed.x + 1.0f) * 0.25f, kOnSurface);
    EXPECT_GE(posed.x, -0.3f - kOnSurface);
    EXPECT_LE(posed.x, 0.7f + kOnSurface);
    EXPECT_LE(std::fabs(posed.z), 0.5f + kOnSurface);
    // stored in the bind pose: on the flat sheet of mesh space
    const Vec3 bind = MultiplyPoint3x4(decalsToMesh, mesh->OriginalVertices()[i]);
    EXPECT_NEAR(bind.y, 0.0f, kOnSurface);
    // weights carried through the cuts by interpolation: the target's own at that point
    const BoneWeight& w = mesh->BoneWeights()[i];
    const float w1 = (w.boneIndex0 == 1 ? w.weight0 : 0.0f) + (w.boneIndex1 == 1 ? w.weight1 : 0.0f);
    EXPECT_NEAR(w1, Sheet::Bone1Weight(bind.x), 1e-5f);
    EXPECT_NEAR(w.weight0 + w.weight1 + w.weight2 + w.weight3, 1.0f, 1e-6f);
  }

  // Drawn by the renderer through the same bones: where the baked pose put it.
  std::vector<Vec3> drawn = Renderer().SkinnedVertices();
  ASSERT_EQ(drawn.size(), mesh->Vertices().size());
  for (size_t i = 0; i < drawn.size(); ++i)
    EXPECT_LT(Distance(drawn[i], MultiplyPoint3x4(decalsToWorld, mesh->Vertices()[i])), 1e-4f) << i;

  // Another pose: bone 1 turned and moved. The decal follows the target's surface.
  bones[1]->SetPosition(Vec3(0.8f, 1.9f, 0.3f));
  bones[1]->SetEulerAngles(Vec3(10, 20, 40));
  drawn = Renderer().SkinnedVertices();
  for (size_t i = 0; i < drawn.size(); ++i) {
    const Vec3 bind = MultiplyPoint3x4(decalsToMesh, mesh->OriginalVertices()[i]);
    EXPECT_LT(Distance(drawn[i], TargetSkinned(bind, Sheet::Bone1Weight(bind.x))), 1e-4f) << i;
  }
  EXPECT_TRUE(Renderer().updateWhenOffscreen);
  EXPECT_EQ(Renderer().bones.size(), 2u);
  EXPECT_EQ(Renderer().SharedMesh()->Name(), "Skinned Decal Mesh");
}

TEST_F(SkinnedDecalsScene, InTheRestPoseBothVertexListsAgree) {
  Bake(Vec3(0.2f, 2, 0), Vec3(1, 2, 1));
  ASSERT_FALSE(mesh->Vertices().empty());
  for (size_t i = 0; i < mesh->Vertices().size(); ++i)
    EXPECT_LT(Distance(mesh->Vertices()[i], mesh->OriginalVertices()[i]), 1e-5f) << i;
}

TEST_F(SkinnedDecalsScene, RemovingTheFirstProjectorMovesTheBonesOfTheSecond) {
  // Three bones per target: a third one that nothing weighs.
  bones.push_back(Make("Bone 2"));
  bindPoses.push_back(Mat4(1.0f));
  Bake(Vec3(-0.5f, 2, 0), Vec3(0.6f, 2, 0.6f));
  Bake(Vec3(0.5f, 2, 0), Vec3(0.6f, 2, 0.6f));
  SkinnedDecalProjector& second = *projectors[1];
  EXPECT_EQ(second.DecalsMeshLowerBonesIndex(), 3);
  EXPECT_EQ(second.DecalsMeshUpperBonesIndex(), 5);
  const int firstVertices = projectors[0]->DecalsMeshVertexCount();
  std::vector<BoneWeight> before(mesh->BoneWeights().begin() + firstVertices, mesh->BoneWeights().end());

  mesh->RemoveProjector(projectors[0].get());
  EXPECT_EQ(second.DecalsMeshLowerBonesIndex(), 0);
  EXPECT_EQ(second.DecalsMeshUpperBonesIndex(), 2);
  EXPECT_EQ(mesh->Bones().size(), 3u);
  EXPECT_EQ(mesh->BindPoses().size(), 3u);
  ASSERT_EQ(mesh->BoneWeights().size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(mesh->BoneWeights()[i].boneIndex0, before[i].boneIndex0 - 3);
    EXPECT_EQ(mesh->BoneWeights()[i].weight0, before[i].weight0);
  }
}

TEST_F(SkinnedDecalsScene, AFailedAddAppendsNothingNotEvenBones) {
  projectors.push_back(
      std::make_unique<SkinnedDecalProjector>(Vec3(0, 2, 0), kNoRotation, Vec3(1, 2, 1), 90, 0, 0, 0));
  mesh->AddProjector(projectors.back().get());
  std::vector<Engine::SceneObject*> boneList(bones.begin(), bones.end());
  const std::vector<Mat4> onePose{bindPoses[0]};
  ExpectError<Engine::FormatError>(
      [&] {
        mesh->Add(sheet.vertices, sheet.normals, nullptr, nullptr, nullptr, sheet.weights, sheet.triangles,
                  boneList, onePose, SkinningQuality::FourBones, kIdentity, kIdentity);
      },
      "The number of bind poses does not match the number of bones!");
  // A weight naming a bone that is not there would be read past the bone list.
  std::vector<BoneWeight> badWeights = sheet.weights;
  badWeights[7].boneIndex0 = 5;
  ExpectError<Engine::ArgumentOutOfRangeError>(
      [&] {
        mesh->Add(sheet.vertices, sheet.normals, nullptr, nullptr, nullptr, badWeights, sheet.triangles,
                  boneList, bindPoses, SkinningQuality::FourBones, kIdentity, kIdentity);
      },
      "The bone index 5 of vertex 7 is not a valid index within the 2 bones!");
  EXPECT_TRUE(mesh->Bones().empty());
  EXPECT_TRUE(mesh->BindPoses().empty());
  EXPECT_TRUE(mesh->Vertices().empty());
}

TEST_F(SkinnedDecalsScene, WithoutVerticesTheRendererGetsOnePlaceholderBoundToItsNode) {
  decals->UpdateDecalsMeshes(mesh.get());
  SkinnedDecalsMeshRenderer& r = *decals->SkinnedDecalsMeshRenderers().at(0);
  const Engine::Mesh& m = *r.SkinnedRenderer()->SharedMesh();
  EXPECT_EQ(m.Vertices().size(), 1u);
  EXPECT_TRUE(m.Triangles().empty());
  ASSERT_EQ(r.SkinnedRenderer()->bones.size(), 1u);
  EXPECT_EQ(r.SkinnedRenderer()->bones[0].Get(), r.GetSceneObject());
  EXPECT_FALSE(r.SkinnedRenderer()->updateWhenOffscreen);
}

TEST_F(SkinnedDecalsScene, TheOffsetMovesOnlyTheBindPoseVertices) {
  Bake(Vec3(0.2f, 2, 0), Vec3(1, 2, 1));
  const std::vector<Vec3> posed = mesh->Vertices();
  const std::vector<Vec3> bind = mesh->OriginalVertices();
  projectors[0]->meshOffset = 0.0f;
  mesh->OffsetActiveProjectorVertices();
  EXPECT_EQ(mesh->OriginalVertices(), bind);
  projectors[0]->meshOffset = 0.1f;
  mesh->OffsetActiveProjectorVertices();
  EXPECT_EQ(mesh->Vertices(), posed);
  // 0.1 world units up the sheet's normal, seen in decals space
  const Mat4 decalsToWorld = decalsNode->LocalToWorldMatrix();
  for (size_t i = 0; i < bind.size(); ++i)
    EXPECT_NEAR(MultiplyPoint3x4(decalsToWorld, mesh->OriginalVertices()[i]).y,
                MultiplyPoint3x4(decalsToWorld, bind[i]).y + 0.1f, 1e-5f);
}

TEST(SkinnedDecalsWeights, QualityAndBlending) {
  // stored records by skin quality, for a source (0.6, 0.2, 0.2, 0) on bones 0, 1, 2, 3
  DS_SkinnedDecals decals;
  decals.uvRectangles.push_back({});
  SkinnedDecalProjector projector(Vec3(0), kNoRotation, Vec3(2), 180, 0, 0, 0);
  std::vector<Engine::SceneObject*> noNodes;
  Engine::World world;
  std::vector<Engine::SceneObject*> boneNodes{world.CreateObject("a"), world.CreateObject("b"),
                                              world.CreateObject("c"), world.CreateObject("d")};
  const std::vector<Mat4> poses(4, Mat4(1.0f));
  const std::vector<Vec3> v{{0, -0.5f, 0}};
  const std::vector<Vec3> n{{0, 1, 0}};
  BoneWeight source{0.6f, 0.2f, 0.2f, 0.0f, 0, 1, 2, 3};
  struct Case {
    SkinningQuality quality;
    BoneWeight expected;
  } cases[] = {
      {SkinningQuality::OneBone, {1.0f, 0, 0, 0, 0, 1, 2, 3}},
      {SkinningQuality::TwoBones, {0.75f, 0.25f, 0, 0, 0, 1, 2, 3}},
      {SkinningQuality::FourBones, {0.6f, 0.2f, 0.2f, 0.0f, 0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.quality));
    SkinnedDecalsMesh mesh(&decals);
    mesh.AddProjector(&projector);
    mesh.Add(v, n, nullptr, nullptr, nullptr, std::vector<BoneWeight>{source}, std::vector<int32_t>{},
             boneNodes, poses, c.quality, kIdentity, kIdentity);
    ASSERT_EQ(mesh.BoneWeights().size(), 1u);
    EXPECT_EQ(mesh.BoneWeights()[0], c.expected);
    mesh.ClearAll();
  }

  // blending two records along a cut edge
  SkinnedDecalsMeshCutter cutter;
  BoneWeight bone3{1, 0, 0, 0, 3, 0, 0, 0}, bone5{1, 0, 0, 0, 5, 0, 0, 0};
  BoneWeight mixed = cutter.LerpBoneWeights(bone3, bone5, 0.25f);
  EXPECT_EQ(mixed.boneIndex0, 3);
  EXPECT_FLOAT_EQ(mixed.weight0, 0.75f);
  EXPECT_EQ(mixed.boneIndex1, 5);
  EXPECT_FLOAT_EQ(mixed.weight1, 0.25f);
  BoneWeight same = cutter.LerpBoneWeights(bone3, bone3, 0.4f);
  EXPECT_EQ(same.boneIndex0, 3);
  EXPECT_FLOAT_EQ(same.weight0, 1.0f);
  EXPECT_EQ(same.weight1 + same.weight2 + same.weight3, 0.0f);
}

TEST(SkinnedDecalBaker, BakesOntoTheTargetsOwnSkeleton) {
  // The sheet bent by lifting bone 1; two decals, both bound to the sheet's two bones.
  Sheet sheet;
  Engine::Mesh target("Sheet");
  target.SetVertices(sheet.vertices);
  target.SetNormals(sheet.normals);
  target.SetTriangles(sheet.triangles);
  target.SetBoneWeights(sheet.weights);
  const Mat4 bone0 = Engine::Math::TRS(Vec3(-1, 0, 0), kNoRotation, Vec3(1));
  const Mat4 bone1 = Engine::Math::TRS(Vec3(1, 0, 0), kNoRotation, Vec3(1));
  target.SetBindposes({glm::inverse(bone0), glm::inverse(bone1)});
  const std::vector<Mat4> pose{bone0, Engine::Math::TRS(Vec3(1, 0.5f, 0), kNoRotation, Vec3(1))};
  std::vector<DecalBakeProjector> projectors(2);
  projectors[0].position = Vec3(-0.5f, 1, 0);
  projectors[1].position = Vec3(0.5f, 1, 0);
  for (auto& p : projectors)
    p.scale = Vec3(0.5f, 2, 0.5f);

  SkinnedDecalBakeResult result = BakeSkinnedDecals(target, pose, projectors, false);
  ASSERT_EQ(result.trianglesPerProjector.size(), 2u);
  EXPECT_GT(result.trianglesPerProjector[0], 0);
  EXPECT_GT(result.trianglesPerProjector[1], 0);
  EXPECT_EQ(result.mesh.Bindposes(), target.Bindposes());
  const auto& weights = result.mesh.BoneWeights();
  ASSERT_EQ(weights.size(), result.mesh.Vertices().size());
  for (size_t i = 0; i < weights.size(); ++i) {
    const Vec3 bind = result.mesh.Vertices()[i];
    EXPECT_NEAR(bind.y, 0.0f, 1e-6f);
    for (int32_t index : {weights[i].boneIndex0, weights[i].boneIndex1}) {
      EXPECT_GE(index, 0);
      EXPECT_LT(index, 2);
    }
    const float w1 = (weights[i].boneIndex0 == 1 ? weights[i].weight0 : 0.0f) +
                     (weights[i].boneIndex1 == 1 ? weights[i].weight1 : 0.0f);
    EXPECT_NEAR(result.posedVertices[i].y, 0.5f * w1, 1e-5f);
  }
  // A pose that is not a placement of a bone is refused.
  std::vector<Mat4> sheared = pose;
  sheared[1][1][0] = 0.5f;
  EXPECT_THROW(BakeSkinnedDecals(target, sheared, projectors, false), Engine::ArgumentError);
}

}  // namespace
