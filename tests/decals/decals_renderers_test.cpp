// A decals instance on a scene node and its renderer children: found or made when
// it is enabled, the split of a large decals mesh over renderers at projector
// boundaries, pushing and popping, renderers destroyed from outside, the renderer
// settings, and the update operations' refusals.
#include "decal_fixture.h"

#include "common/world_fixture.h"
#include "decals/ds_decals_mesh_renderer.h"
#include "platform/mesh/mesh.h"

#include <gtest/gtest.h>

#include <numeric>
#include <typeindex>

namespace {

using namespace DecalTesting;
using namespace Qor::DecalSystem;

// The members are public because the table rows further down reach them through a DecalsRenderers
// reference. A TEST_F body belongs to a derived class, and protected access would not allow that.
// The node and its component belong to the scene, while the fixture owns the projectors and the
// decals mesh.
class DecalsRenderers : public Testing::WorldFixture {
 public:
  DecalsRenderers() {
    node = Make("Decals");
    material = std::make_shared<Engine::Material>(Engine::Material{"Decal", "Decal/Diffuse"});
    decals = node->AddComponent<DS_Decals>();  // enabled at once: it makes its first renderer
    decals->SetCurrentMaterial(material);
    // Adding geometry refuses a projector whose rectangle index lies outside this list, so one
    // entry has to exist before the first AddDecal.
    decals->uvRectangles.push_back({});
    mesh = std::make_unique<DecalsMesh>(decals);
    // Every vertex reaches the mesh as given: no box test, every facing kept.
    mesh->SetPrefiltersAddedGeometry(false);
  }
  ~DecalsRenderers() override {
    // The mesh was handed raw pointers to the projectors, so it has to go before they do.
    mesh.reset();
    projectors.clear();
  }

  // A projector whose decal has exactly `vertices` vertices (a strip of triangles).
  void AddDecal(int vertices) {
    // The mesh takes only the raw pointer, so the projector is kept alive here. Holding it through
    // unique_ptr keeps its address valid when the vector grows. The culling angle of 180 degrees
    // keeps faces of every direction, which the exact vertex counts depend on.
    projectors.push_back(std::make_unique<DecalProjector>(Vec3(0), kNoRotation, Vec3(1), 180.0f, 0.0f, 0, 0));
    // The projector added last is the active one, and the Add at the end puts its geometry under
    // it.
    mesh->AddProjector(projectors.back().get());
    std::vector<Vec3> positions(static_cast<size_t>(vertices));
    // The positions fill rows of 100 points, 0.001 apart: vertex 250 lies at x = 0.050, z = 0.002.
    // Vertex 0 has x = 0, which the UV refresh test relies on. Above 50000 vertices the rows run
    // past z = 0.5, so the box filter must stay off for the counts to hold.
    for (int i = 0; i < vertices; ++i)
      positions[static_cast<size_t>(i)] = Vec3(float(i % 100) * 0.001f, -0.5f, float(i / 100) * 0.001f);
    std::vector<Vec3> normals(static_cast<size_t>(vertices), Vec3(0, 1, 0));
    std::vector<int32_t> triangles;
    // No vertex is shared between triangles, and one or two left-over vertices belong to none.
    // 40000 vertices give 13333 triangles and leave the last vertex unused; a decal of one vertex
    // has no triangle at all.
    for (int i = 0; i + 2 < vertices; i += 3)
      triangles.insert(triangles.end(), {i, i + 1, i + 2});
    // No tangents, uvs or uv2s are passed, so a decal can be added only in modes that do not copy
    // these from the target.
    mesh->Add(positions, normals, nullptr, nullptr, nullptr, triangles, kIdentity, kIdentity);
  }
  // A fresh decals mesh for the instance in the advanced mode with the given modes.
  void Recreate(bool colors, UVMode uv = UVMode::Project, UV2Mode uv2 = UV2Mode::None) {
    // The modes refuse to change while the instance is linked with a decals mesh, so the old mesh
    // and its projectors go before the first setter is called.
    mesh.reset();
    projectors.clear();
    // The advanced mode comes first, because the separate uv and uv2 modes can be set only in it.
    decals->SetCurrentProjectionMode(ProjectionMode::Advanced);
    decals->SetUseVertexColors(colors);
    decals->SetCurrentUVMode(uv);
    decals->SetCurrentUV2Mode(uv2);
    // Assigning instead of appending keeps exactly one uv2 rectangle, however often a test
    // recreates the mesh.
    decals->uv2Rectangles.assign(1, {});
    // Whether arrays are preserved is a setting of the mesh and starts switched off, so a test
    // that needs it turns it on again after this call.
    mesh = std::make_unique<DecalsMesh>(decals);
    mesh->SetPrefiltersAddedGeometry(false);
  }
  // The counts come in the order of the instance's renderer list. A renderer without a shared mesh
  // and one whose mesh is empty both give 0.
  std::vector<size_t> RendererVertexCounts() const {
    std::vector<size_t> counts;
    for (DecalsMeshRenderer* r : decals->DecalsMeshRenderers())
      counts.push_back(r->MeshHolder()->SharedMesh() ? r->MeshHolder()->SharedMesh()->Vertices().size() : 0);
    return counts;
  }
  // This counts on the node instead of asking the instance for its list, so a renderer dropped
  // from the list but left in the scene would show up. Children already marked as destroyed are
  // skipped, although they may still hang on the node until the frame ends.
  size_t RendererChildren() const {
    size_t n = 0;
    for (Engine::SceneObject* child : node->Children())
      if (!child->IsDestroyed() && child->GetComponent<DecalsMeshRenderer>()) ++n;
    return n;
  }

  Engine::SceneObject* node = nullptr;
  DS_Decals* decals = nullptr;
  std::shared_ptr<Engine::Material> material;
  // Declared before the mesh, so that members destroyed in reverse order would also drop the mesh
  // first.
  std::vector<std::unique_ptr<DecalProjector>> projectors;
  std::unique_ptr<DecalsMesh> mesh;
};

// The fixture's constructor has already enabled the instance, so the child exists before any decal
// was added or any update was run.
TEST_F(DecalsRenderers, EnablingWithoutRenderersMakesOneWithTheMaterialAndNoShadowsOrProbes) {
  ASSERT_EQ(node->ChildCount(), 1u);
  Engine::SceneObject* child = node->Child(0);
  EXPECT_EQ(child->Name(), "Decals Mesh Renderer");
  auto* renderer = child->GetComponent<DS_DecalsMeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  // The material was set after the renderer was made: setting it reached the renderer.
  EXPECT_EQ(renderer->Renderer()->SharedMaterial(), material);
  EXPECT_EQ(renderer->Renderer()->shadowCasting, Engine::ShadowCasting::Off);
  EXPECT_FALSE(renderer->Renderer()->receiveShadows);
  EXPECT_EQ(renderer->Renderer()->lightProbes, Engine::LightProbeMode::Off);
  EXPECT_EQ(renderer->Renderer()->reflectionProbes, Engine::ReflectionProbeMode::Off);
  EXPECT_FALSE(child->EditableInEditor());

  // Enabled again, the instance finds its child instead of making another.
  node->SetActive(false);
  node->SetActive(true);
  EXPECT_EQ(node->ChildCount(), 1u);
  EXPECT_EQ(decals->DecalsMeshRenderers().size(), 1u);
  EXPECT_TRUE(decals->IsDecalsMeshRenderer(renderer->Renderer()));
}

// The expected counts come from filling a renderer with whole projectors, in order, until the next
// one would pass 65535 vertices. With three of 30000 the first two make 60000, a third would make
// 90000, so it opens the second renderer. A projector is never divided, which is why one of 70000
// fits nowhere.
TEST_F(DecalsRenderers, LargeMeshesAreSplitAtProjectorBoundaries) {
  struct Case {
    const char* name;
    std::vector<int> projectorVertices;
    std::vector<size_t> rendererVertices;  // after the split; a trailing 0 is the emptied spare
  } cases[] = {
      {"exactly the limit stays whole", {65535}, {65535}},
      {"the limit in two projectors stays whole", {65000, 535}, {65535}},
      {"one vertex over the limit splits", {65535, 1}, {65535, 1}},
      {"two of 35000", {35000, 35000}, {35000, 35000}},
      {"three of 30000: two, then one", {30000, 30000, 30000}, {60000, 30000}},
      {"a projector above the limit alone is left out", {70000, 30}, {30, 0}},
  };
  // The cases share one instance, so an update starts with the renderers of the case before it and
  // not from a fresh node.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The mesh lets go of its projectors before they are destroyed on the next line.
    mesh->ClearAll();
    projectors.clear();
    for (int v : c.projectorVertices)
      AddDecal(v);
    decals->UpdateDecalsMeshes(mesh.get());
    EXPECT_EQ(RendererVertexCounts(), c.rendererVertices);
    EXPECT_EQ(RendererChildren(), c.rendererVertices.size());
    // Each renderer's indices are its own: within its vertices, starting at its first.
    for (DecalsMeshRenderer* r : decals->DecalsMeshRenderers()) {
      // Dereferencing without a test requires even the emptied spare to have a shared mesh, not
      // just a count of 0.
      const Engine::Mesh& m = *r->MeshHolder()->SharedMesh();
      const std::vector<int32_t> tris = m.Triangles();
      // In the decals mesh the second of two 35000-vertex projectors starts at index 35000. Its
      // renderer holds only its own 35000 vertices, so the indices must have been moved down to
      // start at 0.
      for (int32_t index : tris)
        ASSERT_LT(static_cast<size_t>(index), m.Vertices().size());
      // The renderer with a single vertex and the emptied spare have no triangles, so there is no
      // first index to look at.
      if (!tris.empty()) {
        EXPECT_EQ(tris[0], 0);
      }
    }
    EXPECT_FALSE(decals->AreDecalsMeshesOptimized());
  }
}

TEST_F(DecalsRenderers, PoppedRenderersGoAtOnceOutsidePlayAndAtTheFrameEndWhilePlaying) {
  // Two decals of 40000 make 80000 vertices, above the limit of 65535, so two renderers are
  // needed; after one decal is removed a single renderer is enough.
  AddDecal(40000);
  AddDecal(40000);
  decals->UpdateDecalsMeshes(mesh.get());
  ASSERT_EQ(RendererChildren(), 2u);
  // renderers: [40000, 40000] -> the second is popped, its node gone at once
  mesh->RemoveProjector(projectors[1].get());
  decals->UpdateDecalsMeshes(mesh.get());
  EXPECT_EQ(RendererVertexCounts(), (std::vector<size_t>{40000}));
  EXPECT_EQ(node->ChildCount(), 1u);

  AddDecal(40000);
  decals->UpdateDecalsMeshes(mesh.get());
  ASSERT_EQ(node->ChildCount(), 2u);
  W().SetApplicationPlaying(true);
  // The removed second projector still occupies slot 1 of the vector, because only the mesh forgot
  // it. The decal added after that is therefore in slot 2.
  mesh->RemoveProjector(projectors[2].get());
  decals->UpdateDecalsMeshes(mesh.get());
  // The instance's list shrinks at once even while playing; only the removal of the node waits for
  // the end of the frame.
  EXPECT_EQ(decals->DecalsMeshRenderers().size(), 1u);
  EXPECT_EQ(node->ChildCount(), 2u);  // still there until the frame ends
  Step();
  EXPECT_EQ(node->ChildCount(), 1u);
  // While playing the renderer draws a mesh of its own, not the shared asset.
  EXPECT_TRUE(decals->DecalsMeshRenderers()[0]->MeshHolder()->HasInstanceMesh());
}

TEST_F(DecalsRenderers, ARendererDestroyedFromOutsideIsForgottenAndReplaced) {
  AddDecal(30);
  decals->UpdateDecalsMeshes(mesh.get());
  // The child is destroyed directly in the world, without telling the instance, which still has it
  // in its list at this moment.
  W().DestroyImmediate(node->Child(0));
  // The settings refuse without a renderer instead of reading a dead one.
  ExpectError<Engine::IndexOutOfRangeError>([&] { (void)decals->CastShadows(); },
                                            "The decals instance has no renderer.");
  EXPECT_TRUE(decals->DecalsMeshRenderers().empty());
  decals->UpdateDecalsMeshes(mesh.get());
  EXPECT_EQ(RendererVertexCounts(), (std::vector<size_t>{30}));
  EXPECT_EQ(node->ChildCount(), 1u);
}

TEST_F(DecalsRenderers, SettingsAreReadFromTheFirstRendererAndSetOnAll) {
  AddDecal(40000);
  AddDecal(40000);
  // Two renderers are needed here, since with one a setter that reached only the first would pass
  // as well.
  decals->UpdateDecalsMeshes(mesh.get());
  ASSERT_EQ(decals->DecalsMeshRenderers().size(), 2u);
  Engine::SceneObject* anchor = Make("Anchor");
  decals->SetCastShadows(true);
  decals->SetReceiveShadows(true);
  decals->SetUseLightProbes(true);
  decals->SetLightProbeAnchor(anchor);
  for (DecalsMeshRenderer* r : decals->DecalsMeshRenderers()) {
    EXPECT_EQ(r->Renderer()->shadowCasting, Engine::ShadowCasting::On);
    EXPECT_TRUE(r->Renderer()->receiveShadows);
    EXPECT_EQ(r->Renderer()->lightProbes, Engine::LightProbeMode::BlendProbes);
    EXPECT_EQ(r->Renderer()->probeAnchor.Get(), anchor);
  }
  // Making the second renderer differ from the first shows which of them the getter reads.
  decals->DecalsMeshRenderers()[1]->Renderer()->receiveShadows = false;
  EXPECT_TRUE(decals->CastShadows());
  EXPECT_TRUE(decals->ReceiveShadows());  // the first one's
  EXPECT_TRUE(decals->UseLightProbes());
  EXPECT_EQ(decals->LightProbeAnchor(), anchor);

  // A referenced atlas gives its material to every renderer; editability reaches the nodes.
  auto atlas = std::make_shared<TextureAtlas::TextureAtlasAsset>();
  atlas->material = std::make_shared<Engine::Material>(Engine::Material{"Atlas"});
  atlas->uvRectangles.push_back({});
  // The asset is set before the type changes, because a referenced atlas without an asset has no
  // rectangles or material to offer.
  decals->SetCurrentTextureAtlasAsset(atlas);
  decals->SetCurrentTextureAtlasType(TextureAtlasType::Reference);
  decals->SetAreRenderersEditable(true);
  for (DecalsMeshRenderer* r : decals->DecalsMeshRenderers()) {
    EXPECT_EQ(r->Renderer()->SharedMaterial(), atlas->material);
    EXPECT_TRUE(r->GetSceneObject()->EditableInEditor());
  }
}

TEST_F(DecalsRenderers, ColoursAndUVsAreRefreshedThroughThePreservedArrays) {
  Recreate(true);
  // Preserving colours is refused unless the instance uses them, so it follows Recreate(true). It
  // also has to be on before the update, which stores one array for each renderer.
  mesh->SetPreserveVertexColorArrays(true);
  mesh->SetPreserveProjectedUVArrays(true);
  AddDecal(40000);
  AddDecal(40000);
  decals->UpdateDecalsMeshes(mesh.get());
  ASSERT_EQ(mesh->m_PreservedVertexColorArrays.size(), 2u);

  // The second decal turns red and moves: the renderers follow without a new split.
  projectors[1]->vertexColor = Color(1, 0, 0, 1);
  // A blending of 0 takes the projector colour alone, so the vertices become pure red whatever the
  // target's colours are.
  projectors[1]->SetVertexColorBlending(0.0f);
  // The refresh takes two steps: the decals mesh recomputes the range of this projector, and the
  // update on the instance then carries the result to the renderers.
  mesh->UpdateVertexColors(projectors[1].get());
  // Vertex 0 has x = 0, which is -0.25 from the moved projector; adding 0.5 for the middle of the
  // rectangle gives u = 0.25.
  projectors[1]->position = Vec3(0.25f, 0, 0);
  mesh->UpdateProjectedUV(projectors[1].get());
  decals->UpdateVertexColors(mesh.get());
  decals->UpdateProjectedUVs(mesh.get());
  const Engine::Mesh& second = *decals->DecalsMeshRenderers()[1]->MeshHolder()->SharedMesh();
  EXPECT_EQ(second.Colors()[0], Color(1, 0, 0, 1));
  EXPECT_NEAR(second.UV()[0].x, 0.25f, 1e-6f);  // x = 0 is a quarter box right of the centre
  const Engine::Mesh& first = *decals->DecalsMeshRenderers()[0]->MeshHolder()->SharedMesh();
  EXPECT_EQ(first.Colors()[0], Color::White());
}

TEST_F(DecalsRenderers, UpdateOperationsRefuseWithTheirTexts) {
  using Engine::InvalidOperationError;
  using Engine::NullReferenceError;
  constexpr const char* kColorCount =
      "The preserved vertex color count doesn't match the one from the decals mesh. Avoid changes on the "
      "decals "
      "mesh which affect the number of vertices, after it was used to update the decals instance as "
      "preserving "
      "arrays are used.";
  constexpr const char* kUVCount =
      "The preserved UV count doesn't match the one from the decals mesh. Avoid changes on the decals mesh "
      "which "
      "affect the number of vertices, after it was used to update the decals instance as preserving arrays "
      "are "
      "used.";
  struct Row {
    const char* name;
    // The exact type of the error is compared, so a base or derived error class does not count as
    // a match.
    std::type_index kind;
    const char* message;
    std::function<void(DecalsRenderers&)> action;
  } rows[] = {
      {"null mesh", typeid(NullReferenceError), "The passed decals mesh is null.",
       [](DecalsRenderers& f) { f.decals->UpdateDecalsMeshes(nullptr); }},
      {"mesh of another instance", typeid(InvalidOperationError),
       "The decals mesh is not linked to this decals instance.",
       [](DecalsRenderers& f) {
         // This instance sits on no node. It is declared before its mesh so that it outlives it.
         DS_Decals other;
         DecalsMesh foreign(&other);
         f.decals->UpdateProjectedUVs(&foreign);
       }},
      {"colours not used", typeid(InvalidOperationError), "Vertex colors are not used.",
       [](DecalsRenderers& f) { f.decals->UpdateVertexColors(f.mesh.get()); }},
      {"colours not preserved", typeid(InvalidOperationError),
       "Vertex colors can only be updated if the decals mesh preserves them.",
       [](DecalsRenderers& f) {
         // With colours in use the first refusal no longer applies, and the new mesh does not
         // preserve them, so the next check is the one that answers.
         f.Recreate(true);
         f.decals->UpdateVertexColors(f.mesh.get());
       }},
      {"colour count changed", typeid(InvalidOperationError), kColorCount,
       [](DecalsRenderers& f) {
         f.Recreate(true);
         f.mesh->SetPreserveVertexColorArrays(true);
         // The update preserves 30 colours; the second decal brings the mesh to 33, and the
         // refresh must notice the difference.
         f.AddDecal(30);
         f.decals->UpdateDecalsMeshes(f.mesh.get());
         f.AddDecal(3);
         f.decals->UpdateVertexColors(f.mesh.get());
       }},
      {"uv mode not projecting", typeid(InvalidOperationError), "The current uv mode is not projecting.",
       [](DecalsRenderers& f) {
         // Uvs copied from the target do not depend on the projector, so there is nothing to
         // project again.
         f.Recreate(false, UVMode::TargetUV);
         f.decals->UpdateProjectedUVs(f.mesh.get());
       }},
      {"uvs not preserved", typeid(InvalidOperationError),
       "Projected UVs can only be updated if the decals mesh preserves them.",
       [](DecalsRenderers& f) { f.decals->UpdateProjectedUVs(f.mesh.get()); }},
      {"uv count changed", typeid(InvalidOperationError), kUVCount,
       [](DecalsRenderers& f) {
         // The loop has already recreated the mesh with projected uvs, so preserving them is
         // allowed here without another Recreate.
         f.mesh->SetPreserveProjectedUVArrays(true);
         f.AddDecal(30);
         f.decals->UpdateDecalsMeshes(f.mesh.get());
         f.AddDecal(3);
         f.decals->UpdateProjectedUVs(f.mesh.get());
       }},
      {"uv2 mode not projecting", typeid(InvalidOperationError), "The current uv2 mode is not projecting.",
       [](DecalsRenderers& f) { f.decals->UpdateProjectedUV2s(f.mesh.get()); }},
      {"uv2s not preserved", typeid(InvalidOperationError),
       "Projected UV2s can only be updated if the decals mesh preserves them.",
       [](DecalsRenderers& f) {
         // The uv2 mode has to project first, otherwise the refusal of the row above would come
         // instead.
         f.Recreate(false, UVMode::Project, UV2Mode::Project);
         f.decals->UpdateProjectedUV2s(f.mesh.get());
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row starts with an empty mesh and known modes, whatever the row before it did. The
    // renderers on the node are not recreated.
    Recreate(false);
    const size_t renderers = decals->DecalsMeshRenderers().size();
    try {
      row.action(*this);
      ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
      EXPECT_EQ(std::type_index(typeid(e)), row.kind) << e.what();
      EXPECT_STREQ(e.what(), row.message);
    }
    // A refused operation neither adds nor drops a renderer. Rows that run a proper update first
    // stay at 30 vertices, which one renderer can hold.
    EXPECT_EQ(decals->DecalsMeshRenderers().size(), renderers);
  }
}

}  // namespace
