// Projector components in a scene: their defaults, the instance they belong to, the
// plain projector that wraps them, and building an instance's decals from them,
// with a projector removed from the middle of a group.
#include "decal_fixture.h"

#include "common/world_fixture.h"
#include "decals/decal_projector_group.h"
#include "decals/ds_decal_projector.h"
#include "decals/scene_decals_builder.h"
#include "decals/skinned_decal_projector_component.h"
#include "decals/wrapped_decal_projector.h"
#include "platform/mesh/mesh.h"
#include "platform/mesh/mesh_holder.h"
#include "platform/mesh/static_mesh_renderer.h"

#include <gtest/gtest.h>

namespace {

using namespace DecalTesting;
using namespace Qor::DecalSystem;

// Pins what a freshly made projector component holds and which values its setters refuse, then
// exercises such components in a small scene. The fixture builds a flat ground, a decals node, a
// group below it and three projectors in that group. One test reads the components through their
// instance lookup and a wrapper, while the other builds decals, removes the middle projector and
// compares the mesh with copies taken beforehand. Those copies have to be taken first, because the
// removal shifts the lists.
TEST(DecalProjectorComponents, Defaults) {
  DS_DecalProjector p;
  EXPECT_EQ(p.affectedLayers, -1);
  EXPECT_FALSE(p.affectInactiveRenderers);
  EXPECT_FALSE(p.affectOtherDecals);
  EXPECT_FALSE(p.skipUnreadableMeshes);
  EXPECT_EQ(p.detailsMode, DetailsMode::Disabled);
  EXPECT_TRUE(p.affectedDetails.empty());
  EXPECT_EQ(p.cullingAngle, 90.0f);
  EXPECT_EQ(p.meshOffset, 0.0f);
  EXPECT_FALSE(p.projectAfterOffset);
  EXPECT_EQ(p.normalsSmoothing, 0.0f);
  EXPECT_EQ(p.uv1RectangleIndex, 0);
  EXPECT_EQ(p.uv2RectangleIndex, 0);
  EXPECT_EQ(p.vertexColor, Color::White());
  EXPECT_EQ(p.VertexColorBlending(), 0.0f);
  EXPECT_FALSE(p.ignoreMeshMinimizer);
  EXPECT_FALSE(p.useCustomMeshMinimizerMaximumErrors);
  EXPECT_EQ(p.MeshMinimizerMaximumAbsoluteError(), 1e-4f);
  EXPECT_EQ(p.MeshMinimizerMaximumRelativeError(), 1e-4f);
  EXPECT_TRUE(p.affectMeshes);
  EXPECT_TRUE(p.affectTerrains);
  EXPECT_FALSE(p.useTerrainDensity);
  EXPECT_EQ(p.terrainDensity, 0.5f);

  DS_SkinnedDecalProjector skinned;
  EXPECT_EQ(skinned.cullingAngle, 90.0f);
  EXPECT_EQ(skinned.affectedLayers, -1);
  EXPECT_EQ(skinned.vertexColor, Color::White());

  ExpectError<Engine::ArgumentOutOfRangeError>([&] { p.SetVertexColorBlending(1.5f); },
                                               "The blend value has to be in [0.0f, 1.0f].");
  ExpectError<Engine::ArgumentOutOfRangeError>([&] { p.SetMeshMinimizerMaximumAbsoluteError(-1.0f); },
                                               "The maximum absolute error has to be greater than zero.");
  ExpectError<Engine::ArgumentOutOfRangeError>([&] { p.SetMeshMinimizerMaximumRelativeError(2.0f); },
                                               "The maximum relative error has to be within [0.0f, 1.0f].");
  // The refused 1.5 must leave the old blend value in place, so the check has to come before the
  // assignment in the setter.
  EXPECT_EQ(p.VertexColorBlending(), 0.0f);
}

class DecalsFromComponents : public Testing::WorldFixture {
 protected:
  DecalsFromComponents() {
    // A flat target: a 2 x 2 square at y = 0, 20 x 20 cells.
    Engine::SceneObject* target = Make("Ground");
    auto grid = std::make_shared<Engine::Mesh>("Ground");
    std::vector<Vec3> vertices, normals;
    std::vector<int32_t> triangles;
    // Cells are 2 / 20 = 0.1 wide, while a projector box is 0.3 wide. The box around x = 0 ends at
    // -0.15 and 0.15, between grid lines, so its sides run through cells and the build has to clip
    // triangles.
    constexpr int kCells = 20;
    // Both loops include kCells, since 20 cells need 21 vertices per side. The row length kCells +
    // 1 in the index arithmetic below depends on this.
    for (int j = 0; j <= kCells; ++j)
      for (int i = 0; i <= kCells; ++i) {
        vertices.push_back(Vec3(-1 + 2.0f * i / kCells, 0, -1 + 2.0f * j / kCells));
        normals.push_back(Vec3(0, 1, 0));
      }
    for (int j = 0; j < kCells; ++j)
      for (int i = 0; i < kCells; ++i) {
        // Vertex a is the cell's corner with the lowest x and z, and a + kCells + 1 is its
        // neighbour in the next z row. Cell 0 gives (0, 21, 22) and (0, 22, 1), both wound to face
        // up like the normals.
        const int a = j * (kCells + 1) + i;
        triangles.insert(triangles.end(), {a, a + kCells + 1, a + kCells + 2, a, a + kCells + 2, a + 1});
      }
    grid->SetVertices(vertices);
    grid->SetNormals(normals);
    grid->SetTriangles(triangles);
    target->AddComponent<Engine::MeshHolder>()->SetSharedMesh(grid);
    target->AddComponent<Engine::StaticMeshRenderer>();
    targets.push_back(target);

    decalsNode = Make("Decals");
    decals = decalsNode->AddComponent<DS_Decals>();
    // The projectors keep their default uv1RectangleIndex of 0, so the instance needs one
    // rectangle for that index to refer to.
    decals->uvRectangles.push_back({});
    group = Make("Group", decalsNode);
    group->AddComponent<DS_DecalProjectorGroup>();
    // Three boxes above the ground along x, projecting down.
    for (float x : {-0.5f, 0.0f, 0.5f}) {
      Engine::SceneObject* p = Make("Projector", group);
      // The position is the middle of the box's top face, and the box reaches down by its y scale:
      // from 0.5 to -0.5, with the ground halfway. In x the boxes span -0.65 to -0.35, -0.15 to
      // 0.15 and 0.35 to 0.65, so no two decals overlap.
      p->SetPosition(Vec3(x, 0.5f, 0));
      p->SetLocalScale(Vec3(0.3f, 1, 0.3f));
      components.push_back(p->AddComponent<DS_DecalProjector>());
    }
  }

  std::vector<Engine::SceneObject*> targets;
  Engine::SceneObject* decalsNode = nullptr;
  Engine::SceneObject* group = nullptr;
  DS_Decals* decals = nullptr;
  // Filled in order of x, so components[1] is the projector at x = 0. The pointers don't own
  // anything: destroying a scene object leaves its entry here unusable.
  std::vector<DS_DecalProjector*> components;
};

TEST_F(DecalsFromComponents, ComponentsFindTheirInstanceThroughGroupsAndAreReadWhenAsked) {
  EXPECT_EQ(components[0]->GetDecalsBase(), decals);
  EXPECT_EQ(components[0]->GetDecals(), decals);
  EXPECT_EQ(group->GetComponent<DS_DecalProjectorGroup>()->GetDecalsBase(), decals);
  WrappedDecalProjector wrapped(components[2]);
  EXPECT_EQ(wrapped.Position(), Vec3(0.5f, 0.5f, 0));
  EXPECT_EQ(wrapped.Scale(), Vec3(0.3f, 1, 0.3f));
  // The wrapper already exists when the component is moved and its angle changed, so the next two
  // checks fail if it copied the values when it was constructed.
  components[2]->GetSceneObject()->SetPosition(Vec3(0.6f, 0.5f, 0));
  components[2]->cullingAngle = 45.0f;
  EXPECT_EQ(wrapped.Position(), Vec3(0.6f, 0.5f, 0));
  EXPECT_EQ(wrapped.CullingAngle(), 45.0f);
  Engine::Bounds bounds = components[0]->WorldBounds();
  // Pivot height 0.5 less the box height 1 gives -0.5, and centre -0.5 plus half the width 0.15
  // gives -0.35.
  EXPECT_NEAR(bounds.Min().y, -0.5f, 1e-6f);
  EXPECT_NEAR(bounds.Max().x, -0.35f, 1e-6f);
  // Once the component is gone the wrapper reads a default one.
  W().DestroyImmediate(components[2]->GetSceneObject());
  EXPECT_EQ(wrapped.WrappedDecalProjectorComponent(), nullptr);
  // The angle was set to 45 above, so reading 90 shows that the value comes from a default
  // component and not from the last one seen.
  EXPECT_EQ(wrapped.CullingAngle(), 90.0f);
}

TEST_F(DecalsFromComponents, RemovingTheMiddleProjectorOfAGroupKeepsTheOthersDecals) {
  SceneDecalsBuilder builder(*decals);
  builder.Build(targets);
  DecalsMesh& mesh = builder.Mesh();
  ASSERT_EQ(mesh.Projectors().size(), 3u);
  const auto& p = mesh.Projectors();
  const int middleVertices = p[1]->DecalsMeshVertexCount();
  ASSERT_GT(middleVertices, 0);
  // The last projector's vertices run to the end of the list, so its lower index is enough to cut
  // them out. This is a copy, as the removal moves the originals.
  const std::vector<Vec3> lastDecal(mesh.Vertices().begin() + p[2]->m_DecalsMeshLowerVertexIndex,
                                    mesh.Vertices().end());
  const int lastLower = p[2]->m_DecalsMeshLowerVertexIndex;
  const std::vector<int32_t> lastIndices(mesh.Triangles().begin() + p[2]->m_DecalsMeshLowerTriangleIndex,
                                         mesh.Triangles().end());
  // Remembered by pointer because its position in the list changes from 2 to 1.
  DecalProjectorBase* last = p[2];
  // the renderer shows all three decals
  const Engine::Mesh& shown = *decals->DecalsMeshRenderers()[0]->MeshHolder()->SharedMesh();
  EXPECT_EQ(shown.Vertices().size(), mesh.Vertices().size());

  builder.Remove(components[1]);
  ASSERT_EQ(mesh.Projectors().size(), 2u);
  EXPECT_EQ(mesh.Projectors()[1], last);
  // If the first two decals had 20 vertices each, the last would start at 40 before the removal
  // and at 20 after it, and its index 45 would become 25.
  EXPECT_EQ(last->m_DecalsMeshLowerVertexIndex, lastLower - middleVertices);
  const std::vector<Vec3> lastAfter(mesh.Vertices().begin() + last->m_DecalsMeshLowerVertexIndex,
                                    mesh.Vertices().end());
  EXPECT_EQ(lastAfter, lastDecal);
  std::vector<int32_t> lastIndicesAfter(mesh.Triangles().begin() + last->m_DecalsMeshLowerTriangleIndex,
                                        mesh.Triangles().end());
  ASSERT_EQ(lastIndicesAfter.size(), lastIndices.size());
  for (size_t k = 0; k < lastIndices.size(); ++k)
    EXPECT_EQ(lastIndicesAfter[k], lastIndices[k] - middleVertices);
  // The mesh's triangle list holds three indices per triangle, so this sum only works out because
  // DecalsMeshTriangleCount counts list entries too.
  EXPECT_EQ(static_cast<int>(mesh.Triangles().size()),
            static_cast<int>(lastIndices.size()) + p[0]->DecalsMeshTriangleCount());
  // the renderer was updated: no vertex of the removed decal is shown
  EXPECT_EQ(shown.Vertices().size(), mesh.Vertices().size());
  // The middle decal lies within 0.15 of x = 0 and the outer ones start at 0.35, so a limit of 0.3
  // separates them with room for rounding.
  for (const Vec3& v : shown.Vertices())
    EXPECT_GT(std::fabs(v.x), 0.3f);
}

}  // namespace
