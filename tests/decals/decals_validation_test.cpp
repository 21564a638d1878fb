// Every refusal of the decals mesh, the decals instance and the projectors: the kind
// of error, its exact message, and that nothing changed before it was raised.
#include "decal_fixture.h"

#include "platform/mesh/mesh.h"
#include "platform/mesh/terrain.h"

#include <gtest/gtest.h>

#include <typeindex>

namespace {

using namespace DecalTesting;
using namespace Qor::DecalSystem;
using Engine::ArgumentError;
using Engine::ArgumentNullError;
using Engine::ArgumentOutOfRangeError;
using Engine::FormatError;
using Engine::IndexOutOfRangeError;
using Engine::InvalidOperationError;
using Engine::NullReferenceError;

const Vec3 kUp(0, 1, 0);
// The triangle lies inside the unit box and faces up, towards the projector, so only the fault a
// row brings in can make adding fail.
const std::vector<Vec3> kThree{{-0.2f, -0.5f, -0.2f}, {-0.2f, -0.5f, 0.2f}, {0.2f, -0.5f, 0.2f}};
const std::vector<Vec3> kThreeUp{kUp, kUp, kUp};
// Two entries against three vertices: the list is present but short, so it reaches the count check
// and not the null check. The two-element lists in the rows serve the same purpose.
const std::vector<Vec3> kTwoUp{kUp, kUp};
const std::vector<int32_t> kTri{0, 1, 2};
const std::vector<Vec4> kTangents(3, Vec4(1, 0, 0, 1));
const std::vector<Vec2> kUVs(3, Vec2(0));
const std::vector<Vec2> kTwoUVs(2, Vec2(0));

// A rig in the advanced projection mode with a projector and one triangle in it.
struct Scene {
  DecalRig rig;
  Engine::Mesh target{"target"};
  Engine::Terrain terrain;
  Scene() {
    // The separate uv, uv2, normals and tangents modes can be set only in the advanced mode, so
    // the rows can change them right away. No projector is added yet, because from then on the
    // modes are locked.
    rig.decals.SetCurrentProjectionMode(ProjectionMode::Advanced);
    // The target gets vertices, normals and triangles but no tangents, colours or uvs. The rows
    // about missing channels depend on that.
    target.SetVertices(kThree);
    target.SetNormals(kThreeUp);
    target.SetTriangles(kTri);
    // 5 x 5 samples over 4 x 4 units, one unit from sample to sample.
    terrain.terrainData = std::make_shared<Engine::TerrainData>(5, Vec3(4, 1, 4));
  }
  DecalsMesh& M() { return *rig.mesh; }
  // Afterwards the instance is linked with the mesh, which holds three vertices and one triangle,
  // and its modes can no longer be changed.
  void WithProjector() {
    rig.AddProjector();
    rig.Add(kThree, kThreeUp, kTri);
  }
  // A nullptr argument stands for an array the caller does not have. Whether that is refused
  // depends on the modes: tangents, uvs and uv2s are asked for only when they are copied from the
  // target.
  void AddArrays(ArrayArg<Vec3> v, ArrayArg<Vec3> n, ArrayArg<Vec4> t, ArrayArg<Engine::Color> c,
                 ArrayArg<Vec2> uv, ArrayArg<Vec2> uv2, ArrayArg<int32_t> tri) {
    M().Add(v, n, t, c, uv, uv2, tri, kIdentity, kIdentity);
  }
};

// The setup must succeed and leaves the scene one step short of the refusal; act is the part that
// has to throw. The state is recorded between the two, so changes made by the setup do not count.
struct Row {
  const char* name;
  std::type_index kind;
  const char* message;
  std::function<void(Scene&)> setup;
  std::function<void(Scene&)> act;
};

// Shortens the rows. The type index stands for exactly this class, so an error of a base or
// derived class does not match it.
template <class E>
std::type_index K() {
  return std::type_index(typeid(E));
}

// What a failed call must leave as it was.
struct Snapshot {
  // These are sizes, not contents: a failed call that appended or dropped elements is noticed, one
  // that overwrote a value in place is not.
  size_t vertices, triangles, projectors, colors, uvs;
  int projection, uv, uv2, normals, tangents;
  bool useColors;
  float absError, relError;
  // The lists are read from the members and not through their getters, because a getter such as
  // UVs() may compute its list on demand and so change what is being measured.
  explicit Snapshot(Scene& s)
      : vertices(s.M().m_Vertices.size()),
        triangles(s.M().m_Triangles.size()),
        projectors(s.M().Projectors().size()),
        colors(s.M().m_VertexColors.size()),
        uvs(s.M().m_UVs.size()),
        projection(int(s.rig.decals.CurrentProjectionMode())),
        uv(int(s.rig.decals.CurrentUVMode())),
        uv2(int(s.rig.decals.CurrentUV2Mode())),
        normals(int(s.rig.decals.CurrentNormalsMode())),
        tangents(int(s.rig.decals.CurrentTangentsMode())),
        useColors(s.rig.decals.UseVertexColors()),
        absError(s.rig.decals.MeshMinimizerMaximumAbsoluteError()),
        relError(s.rig.decals.MeshMinimizerMaximumRelativeError()) {}
  // The defaulted comparison covers the members one by one, so a field added later is included by
  // itself. Comparing the floats exactly is right here, since an untouched value stays identical.
  bool operator==(const Snapshot&) const = default;
};

// For rows that need no projector, or where its absence is the point.
void Nothing(Scene&) {}
// Used where the mesh should already hold geometry, so a refused call has something it could
// damage, or where the instance has to be linked.
void Projector(Scene& s) {
  s.WithProjector();
}
// Gives an active projector but no geometry, so a refused Add must leave the lists empty.
void NewProjector(Scene& s) {
  s.rig.AddProjector();
}

TEST(DecalValidation, EveryRefusalHasItsKindAndMessageAndChangesNothing) {
  // Some rows meet the conditions of two refusals at once, and their message then fixes which
  // check comes first. Moving a check in the decals code can therefore break a row although both
  // refusals still exist.
  const Row rows[] = {
      // --- shared preconditions of adding
      {"add without an active projector", K<NullReferenceError>(),
       "The active decal projector is not allowed to be null as mesh data should be added!", Nothing,
       [](Scene& s) { s.rig.Add(kThree, kThreeUp, kTri); }},
      {"uv rectangle index past the rectangles", K<IndexOutOfRangeError>(),
       "The uv rectangle index of the active projector is not a valid index within the decals uv rectangles array!",
       [](Scene& s) { s.rig.AddProjector().uv1RectangleIndex = 5; },
       [](Scene& s) { s.rig.Add(kThree, kThreeUp, kTri); }},
      {"negative uv2 rectangle index", K<IndexOutOfRangeError>(),
       "The uv2 rectangle index of the active projector is not a valid index within the decals uv2 rectangles array!",
       [](Scene& s) {
         // The uv2 rectangle matters only when uv2s are projected, so the mode is set first. It
         // also has to come before the projector, since linking locks the mode; the rows below
         // keep the same order.
         s.rig.decals.SetCurrentUV2Mode(UV2Mode::Project);
         s.rig.AddProjector().uv2RectangleIndex = -1;
       },
       [](Scene& s) { s.rig.Add(kThree, kThreeUp, kTri); }},
      // --- the array form
      {"no vertices", K<ArgumentNullError>(), "The vertices parameter is not allowed to be null!", NewProjector,
       [](Scene& s) { s.AddArrays(nullptr, kThreeUp, nullptr, nullptr, nullptr, nullptr, kTri); }},
      {"no normals", K<ArgumentNullError>(), "The normals parameter is not allowed to be null!", NewProjector,
       [](Scene& s) { s.AddArrays(kThree, nullptr, nullptr, nullptr, nullptr, nullptr, kTri); }},
      {"no triangles", K<ArgumentNullError>(), "The triangles parameter is not allowed to be null!", NewProjector,
       [](Scene& s) { s.AddArrays(kThree, kThreeUp, nullptr, nullptr, nullptr, nullptr, nullptr); }},
      {"normals short", K<FormatError>(), "The number of vertices does not match the number of normals!", NewProjector,
       [](Scene& s) { s.AddArrays(kThree, kTwoUp, nullptr, nullptr, nullptr, nullptr, kTri); }},
      {"no tangents to copy", K<ArgumentNullError>(), "The tangents parameter is not allowed to be null!",
       [](Scene& s) {
         // Only in this mode are tangents taken from the caller; otherwise leaving them out is
         // accepted, as the other rows do.
         s.rig.decals.SetCurrentTangentsMode(TangentsMode::Target);
         s.rig.AddProjector();
       },
       [](Scene& s) { s.AddArrays(kThree, kThreeUp, nullptr, nullptr, nullptr, nullptr, kTri); }},
      {"tangents short", K<FormatError>(), "The number of vertices does not match the number of tangents!",
       [](Scene& s) {
         s.rig.decals.SetCurrentTangentsMode(TangentsMode::Target);
         s.rig.AddProjector();
       },
       [](Scene& s) {
         std::vector<Vec4> two(2);
         s.AddArrays(kThree, kThreeUp, two, nullptr, nullptr, nullptr, kTri);
       }},
      {"no uvs to copy", K<ArgumentNullError>(), "The uv parameter is not allowed to be null!",
       [](Scene& s) {
         // Copying uvs makes the uv array required, while the projecting modes do without it.
         s.rig.decals.SetCurrentUVMode(UVMode::TargetUV);
         s.rig.AddProjector();
       },
       [](Scene& s) { s.AddArrays(kThree, kThreeUp, nullptr, nullptr, nullptr, nullptr, kTri); }},
      {"uvs short", K<FormatError>(), "The number of vertices does not match the number of uv's!",
       [](Scene& s) {
         // In the array form the uv argument serves both TargetUV and TargetUV2, so the short
         // array is passed there although the mode names the second channel. In the mesh form the
         // mode selects the channel of the mesh.
         s.rig.decals.SetCurrentUVMode(UVMode::TargetUV2);
         s.rig.AddProjector();
       },
       [](Scene& s) { s.AddArrays(kThree, kThreeUp, nullptr, nullptr, kTwoUVs, nullptr, kTri); }},
      {"no uv2s to copy (a null reference, as written)", K<NullReferenceError>(),
       "The uv2 parameter is not allowed to be null!",
       [](Scene& s) {
         // The same holds for uv2s: even with TargetUV the array form looks at the uv2 argument,
         // and that is the one reported as missing.
         s.rig.decals.SetCurrentUV2Mode(UV2Mode::TargetUV);
         s.rig.AddProjector();
       },
       [](Scene& s) { s.AddArrays(kThree, kThreeUp, nullptr, nullptr, nullptr, nullptr, kTri); }},
      {"uv2s short", K<FormatError>(), "The number of vertices does not match the number of uv2's!",
       [](Scene& s) {
         s.rig.decals.SetCurrentUV2Mode(UV2Mode::TargetUV2);
         s.rig.AddProjector();
       },
       [](Scene& s) { s.AddArrays(kThree, kThreeUp, nullptr, nullptr, nullptr, kTwoUVs, kTri); }},
      {"colours short", K<FormatError>(), "The number of vertices does not macht the number of colors!",
       [](Scene& s) {
         // Colours are compared with the vertices only when the instance uses them.
         s.rig.decals.SetUseVertexColors(true);
         s.rig.AddProjector();
       },
       [](Scene& s) {
         std::vector<Engine::Color> two(2);
         s.AddArrays(kThree, kThreeUp, nullptr, two, nullptr, nullptr, kTri);
       }},
      {"mended: index list not a multiple of 3", K<FormatError>(),
       "The number of triangle indices (4) is not a multiple of 3!", Projector,
       [](Scene& s) {
         // Four indices make one triangle and a rest of one. The whole list is refused, not just
         // the rest.
         std::vector<int32_t> four{0, 1, 2, 0};
         s.AddArrays(kThree, kThreeUp, nullptr, nullptr, nullptr, nullptr, four);
       }},
      {"mended: index past the vertices", K<ArgumentOutOfRangeError>(),
       "The triangle index 7 at position 4 is not a valid index within the 3 vertices!", Projector,
       [](Scene& s) {
         // The first triangle is valid and the bad index comes at position 4, in the second one.
         // The snapshot still has to match, so the list must be checked to its end before anything
         // is appended.
         std::vector<int32_t> bad{0, 1, 2, 2, 7, 0};
         s.AddArrays(kThree, kThreeUp, nullptr, nullptr, nullptr, nullptr, bad);
       }},
      {"mended: negative index", K<ArgumentOutOfRangeError>(),
       "The triangle index -1 at position 0 is not a valid index within the 3 vertices!", Projector,
       [](Scene& s) {
         // The indices are signed, so a value below 0 has to be refused as well as one past the
         // end.
         std::vector<int32_t> bad{-1, 1, 2};
         s.AddArrays(kThree, kThreeUp, nullptr, nullptr, nullptr, nullptr, bad);
       }},
      // --- the mesh form
      {"no mesh", K<ArgumentNullError>(), "The mesh parameter is not allowed to be null!", NewProjector,
       [](Scene& s) { s.M().Add(static_cast<Engine::Mesh*>(nullptr), kIdentity, kIdentity); }},
      {"unreadable mesh", K<ArgumentError>(),
       "The mesh is not readable! Make sure the mesh can be read in the import settings and no static batching is "
       "used for it.",
       [](Scene& s) {
         // Vertices, normals and triangles are all in place, so being unreadable is the only
         // reason left to refuse the mesh.
         s.target.SetReadable(false);
         s.rig.AddProjector();
       },
       [](Scene& s) { s.M().Add(&s.target, kIdentity, kIdentity); }},
      {"mesh without index lists", K<NullReferenceError>(), "The triangles in the mesh are null!",
       [](Scene& s) {
         // Without submeshes there is no index list at all, although the vertices and normals are
         // still there.
         s.target.SetSubMeshCount(0);
         s.rig.AddProjector();
       },
       [](Scene& s) { s.M().Add(&s.target, kIdentity, kIdentity); }},
      {"mesh normals short", K<FormatError>(),
       "The number of vertices in the mesh does not match the number of normals!",
       [](Scene& s) {
         // A mesh without normals gets recalculated ones lent, but a list of the wrong length is
         // refused and not replaced.
         s.target.SetNormals(kTwoUp);
         s.rig.AddProjector();
       },
       [](Scene& s) { s.M().Add(&s.target, kIdentity, kIdentity); }},
      {"mesh without tangents", K<NullReferenceError>(), "The tangents in the mesh are null!",
       [](Scene& s) {
         // The target was never given tangents, so the mode asks for something the mesh cannot
         // supply.
         s.rig.decals.SetCurrentTangentsMode(TangentsMode::Target);
         s.rig.AddProjector();
       },
       [](Scene& s) { s.M().Add(&s.target, kIdentity, kIdentity); }},
      {"mesh tangents short", K<FormatError>(),
       "The number of vertices in the mesh does not match the number of tangents!",
       [](Scene& s) {
         s.rig.decals.SetCurrentTangentsMode(TangentsMode::Target);
         // Two tangents for three vertices: the channel exists, so the count is what fails.
         s.target.SetTangents(std::vector<Vec4>(2));
         s.rig.AddProjector();
       },
       [](Scene& s) { s.M().Add(&s.target, kIdentity, kIdentity); }},
      {"mesh colours short", K<FormatError>(), "The number of vertices in the mesh does not match the number of colors!",
       [](Scene& s) {
         s.rig.decals.SetUseVertexColors(true);
         // Two colours for three vertices, with colours switched on so that they are looked at.
         s.target.SetColors(std::vector<Engine::Color>(2));
         s.rig.AddProjector();
       },
       [](Scene& s) { s.M().Add(&s.target, kIdentity, kIdentity); }},
      {"mesh without a first channel", K<NullReferenceError>(), "The uv's in the mesh are null!",
       [](Scene& s) {
         // The target has no uv channel. For the uv mode, TargetUV means the first channel of the
         // mesh and TargetUV2 the second.
         s.rig.decals.SetCurrentUVMode(UVMode::TargetUV);
         s.rig.AddProjector();
       },
       [](Scene& s) { s.M().Add(&s.target, kIdentity, kIdentity); }},
      {"mesh without a second channel", K<NullReferenceError>(), "The uv2's in the mesh are null!",
       [](Scene& s) {
         s.rig.decals.SetCurrentUV2Mode(UV2Mode::TargetUV2);
         s.rig.AddProjector();
       },
       [](Scene& s) { s.M().Add(&s.target, kIdentity, kIdentity); }},
      {"mesh first channel short", K<FormatError>(),
       "The number of vertices in the mesh does not match the number of uv's!",
       [](Scene& s) {
         // The channels can be crossed: here the uv2s of the decal come from the first channel of
         // the mesh, so the short first channel is reported although the uv2 mode asked for it.
         s.rig.decals.SetCurrentUV2Mode(UV2Mode::TargetUV);
         s.target.SetUV(kTwoUVs);
         s.rig.AddProjector();
       },
       [](Scene& s) { s.M().Add(&s.target, kIdentity, kIdentity); }},
      {"mesh second channel short", K<FormatError>(),
       "The number of vertices in the mesh does not match the number of uv2's!",
       [](Scene& s) {
         // The reverse case, where the uvs of the decal come from the second channel of the mesh.
         s.rig.decals.SetCurrentUVMode(UVMode::TargetUV2);
         s.target.SetUV2(kTwoUVs);
         s.rig.AddProjector();
       },
       [](Scene& s) { s.M().Add(&s.target, kIdentity, kIdentity); }},
      // --- terrains
      {"no terrain", K<ArgumentNullError>(), "The terrain parameter is not allowed to be null!", NewProjector,
       [](Scene& s) { s.M().Add(static_cast<Engine::Terrain*>(nullptr), 0.5f, kIdentity); }},
      {"terrain tangents", K<InvalidOperationError>(), "Terrains don't have tangents!",
       [](Scene& s) {
         // A terrain cannot supply tangents, uvs or uv2s, so a mode that copies one of them is
         // refused whatever the terrain holds. The modes that compute them work with terrains.
         s.rig.decals.SetCurrentTangentsMode(TangentsMode::Target);
         s.rig.AddProjector();
       },
       [](Scene& s) { s.M().Add(&s.terrain, kIdentity); }},
      {"terrain uvs", K<InvalidOperationError>(), "Terrains don't have uv's!",
       [](Scene& s) {
         s.rig.decals.SetCurrentUVMode(UVMode::TargetUV);
         s.rig.AddProjector();
       },
       [](Scene& s) { s.M().Add(&s.terrain, kIdentity); }},
      {"terrain uv2s", K<InvalidOperationError>(), "Terrains don't have uv2's!",
       [](Scene& s) {
         s.rig.decals.SetCurrentUV2Mode(UV2Mode::TargetUV2);
         s.rig.AddProjector();
       },
       [](Scene& s) { s.M().Add(&s.terrain, kIdentity); }},
      {"terrain density above 1", K<ArgumentOutOfRangeError>(), "The density has to be in the range [0.0f, 1.0f].",
       NewProjector, [](Scene& s) { s.M().Add(&s.terrain, 1.5f, kIdentity); }},
      // --- projectors
      {"null projector", K<ArgumentNullError>(), "Projector parameter is not allowed to be null!", Nothing,
       [](Scene& s) { s.M().AddProjector(nullptr); }},
      {"projector used twice", K<InvalidOperationError>(), "Projector is already used in this or another instance!",
       Projector, [](Scene& s) { s.M().AddProjector(s.rig.projectors[0].get()); }},
      {"mesh without an instance", K<NullReferenceError>(), "Projectors can only be added if the decals is not null!",
       Nothing,
       [](Scene&) {
         // A mesh made without a decals instance has no modes or rectangles to work with. The
         // scene takes no part in this row.
         DecalsMesh bare;
         DecalProjector p(Vec3(0), kNoRotation, Vec3(1), 90, 0, 0, 0);
         bare.AddProjector(&p);
       }},
      {"instance linked to another mesh", K<InvalidOperationError>(),
       "The decals instance is already linked to another decals mesh.", Projector,
       [](Scene& s) {
         // The scene's projector has linked the instance with the scene's own mesh, so a second
         // mesh over the same instance cannot take a projector.
         DecalsMesh other(&s.rig.decals);
         DecalProjector p(Vec3(0), kNoRotation, Vec3(1), 90, 0, 0, 0);
         other.AddProjector(&p);
       }},
      // --- preserved arrays
      {"preserving without an instance", K<InvalidOperationError>(),
       "Unable to set preserving value while no valid decals instance is set.", Nothing,
       [](Scene&) { DecalsMesh().SetPreserveProjectedUVArrays(true); }},
      {"preserving colours that are not used", K<InvalidOperationError>(),
       "Unable to preserve vertex color arrays for a decals instance that does not use them.", Nothing,
       [](Scene& s) { s.M().SetPreserveVertexColorArrays(true); }},
      {"preserving uvs that are not projected", K<InvalidOperationError>(),
       "Unalble to preserve uv arrays for a decals instance that does not use them.",
       [](Scene& s) { s.rig.decals.SetCurrentUVMode(UVMode::TargetUV); },
       [](Scene& s) { s.M().SetPreserveProjectedUVArrays(true); }},
      {"preserving uv2s that are not projected", K<InvalidOperationError>(),
       "Unable to preserve uv arrays for a decals instance that does not use them.", Nothing,
       [](Scene& s) { s.M().SetPreserveProjectedUV2Arrays(true); }},
      // --- per-projector updates
      {"colours of a mesh without an instance", K<InvalidOperationError>(),
       "Decals mesh is not initialized with a decals instance.", Projector,
       [](Scene& s) { DecalsMesh().UpdateVertexColors(s.rig.projectors[0].get()); }},
      {"colours of a stranger", K<ArgumentError>(), "Projector is not part of the decals mesh.", Projector,
       [](Scene& s) {
         // This projector was never added to the mesh. Colours are not in use here either, yet the
         // message is about the projector, so membership is checked first; the next row passes a
         // member and gets the other refusal.
         DecalProjector p(Vec3(0), kNoRotation, Vec3(1), 90, 0, 0, 0);
         s.M().UpdateVertexColors(&p);
       }},
      {"mended: colours the instance does not use", K<InvalidOperationError>(), "Vertex colors are not used.",
       Projector, [](Scene& s) { s.M().UpdateVertexColors(s.rig.projectors[0].get()); }},
      {"uvs of a mesh without an instance", K<InvalidOperationError>(),
       "Decals mesh is not initialized with a decals instance.", Projector,
       [](Scene& s) { DecalsMesh().UpdateProjectedUV(s.rig.projectors[0].get()); }},
      {"uvs from a referenced atlas without asset", K<InvalidOperationError>(), "Empty uv rectangles.", Projector,
       [](Scene& s) {
         // The atlas type may change while the instance is linked. No asset was set, so the list
         // of rectangles is empty. The snapshot does not record the atlas type, so this switch is
         // not counted as a change.
         s.rig.decals.SetCurrentTextureAtlasType(TextureAtlasType::Reference);
         s.M().UpdateProjectedUV(s.rig.projectors[0].get());
       }},
      {"uvs copied from the target", K<InvalidOperationError>(), "UV mode of the decals is not projected!",
       [](Scene& s) {
         // The mode has to be set before the projector is added, because after that it is locked.
         s.rig.decals.SetCurrentUVMode(UVMode::TargetUV);
         s.rig.AddProjector();
       },
       [](Scene& s) { s.M().UpdateProjectedUV(s.rig.projectors[0].get()); }},
      {"uvs of a stranger", K<ArgumentError>(), "Projector is not part of the decals mesh.", Projector,
       [](Scene& s) {
         // A projector the mesh does not know has no vertex range in it, so there are no uvs to
         // recompute.
         DecalProjector p(Vec3(0), kNoRotation, Vec3(1), 90, 0, 0, 0);
         s.M().UpdateProjectedUV(&p);
       }},
      {"mended: uv rectangle removed after adding", K<IndexOutOfRangeError>(),
       "The uv rectangle index of the projector is not a valid index within the decals uv rectangles array!",
       Projector,
       [](Scene& s) {
         // Index 0 was valid when the geometry was added. The list can change afterwards, so the
         // update checks the index again: 0 is out of range once no rectangle is left.
         s.rig.decals.uvRectangles.clear();
         s.M().UpdateProjectedUV(s.rig.projectors[0].get());
       }},
      {"uv2s from a referenced atlas without asset", K<InvalidOperationError>(), "Empty uv rectangles.", Projector,
       [](Scene& s) {
         // The uv2 mode is not projecting here either, but the empty rectangles are reported, so
         // they are checked before the mode. The next row keeps its rectangles and reaches the
         // mode check.
         s.rig.decals.SetCurrentTextureAtlasType(TextureAtlasType::Reference);
         s.M().UpdateProjectedUV2(s.rig.projectors[0].get());
       }},
      {"uv2s not projected", K<InvalidOperationError>(), "UV2 mode of the decals is not projected!", Projector,
       [](Scene& s) { s.M().UpdateProjectedUV2(s.rig.projectors[0].get()); }},
      {"smoothing without a projector", K<InvalidOperationError>(), "There is no active projector.", Nothing,
       [](Scene& s) { s.M().SmoothActiveProjectorNormals(0.5f); }},
      {"smoothing by more than 1", K<ArgumentOutOfRangeError>(), "The smooth factor has to be in [0.0f, 1.0f].",
       Projector, [](Scene& s) { s.M().SmoothActiveProjectorNormals(1.5f); }},
      {"offset without a projector", K<InvalidOperationError>(), "There is no active projector.", Nothing,
       [](Scene& s) { s.M().OffsetActiveProjectorVertices(); }},
      // --- the decals instance
      {"projection mode while linked", K<InvalidOperationError>(),
       "The projection mode can't be changed as long as the instance is linked with a decals mesh.", Projector,
       [](Scene& s) { s.rig.decals.SetCurrentProjectionMode(ProjectionMode::Diffuse); }},
      {"uv mode while linked (before the advanced check)", K<InvalidOperationError>(),
       "The uv mode can't be changed as long as the instance is linked with a decals mesh.",
       [](Scene& s) {
         // Both refusals apply here: the instance is linked and it is outside the advanced mode.
         // The message shows that the link is checked first.
         s.rig.decals.SetCurrentProjectionMode(ProjectionMode::Diffuse);
         s.WithProjector();
       },
       [](Scene& s) { s.rig.decals.SetCurrentUVMode(UVMode::TargetUV); }},
      {"uv2 mode while linked", K<InvalidOperationError>(),
       "The uv2 mode can't be changed as long as the instance is linked with a decals mesh.", Projector,
       [](Scene& s) { s.rig.decals.SetCurrentUV2Mode(UV2Mode::Project); }},
      {"normals mode while linked", K<InvalidOperationError>(),
       "The normals mode can't be changed as long as the instance is linked with a decals mesh.", Projector,
       [](Scene& s) { s.rig.decals.SetCurrentNormalsMode(NormalsMode::None); }},
      {"tangents mode while linked", K<InvalidOperationError>(),
       "The tangents mode can't be changed as long as the instance is linked with a decals mesh.", Projector,
       [](Scene& s) { s.rig.decals.SetCurrentTangentsMode(TangentsMode::Project); }},
      {"vertex colours while linked", K<InvalidOperationError>(),
       "The vertex color mode can't be changed as long as the instance is linked with a decals mesh.'", Projector,
       [](Scene& s) { s.rig.decals.SetUseVertexColors(true); }},
      {"uv mode outside the advanced mode", K<InvalidOperationError>(),
       "Setting a new uv mode is only possible in the advanced projection mode!",
       [](Scene& s) { s.rig.decals.SetCurrentProjectionMode(ProjectionMode::BumpOfTarget); },
       [](Scene& s) { s.rig.decals.SetCurrentUVMode(UVMode::ProjectWrapped); }},
      {"uv2 mode outside the advanced mode", K<InvalidOperationError>(),
       "Setting a new uv2 mode is only possible in the advanced projection mode!",
       [](Scene& s) { s.rig.decals.SetCurrentProjectionMode(ProjectionMode::Diffuse); },
       [](Scene& s) { s.rig.decals.SetCurrentUV2Mode(UV2Mode::Project); }},
      {"normals mode outside the advanced mode", K<InvalidOperationError>(),
       "Setting a new normals mode is only possible in the advanced projection mode!",
       [](Scene& s) { s.rig.decals.SetCurrentProjectionMode(ProjectionMode::Diffuse); },
       [](Scene& s) { s.rig.decals.SetCurrentNormalsMode(NormalsMode::None); }},
      {"tangents mode outside the advanced mode", K<InvalidOperationError>(),
       "Setting a new tangents mode is only possible in the advanced projection mode!",
       [](Scene& s) { s.rig.decals.SetCurrentProjectionMode(ProjectionMode::Diffuse); },
       [](Scene& s) { s.rig.decals.SetCurrentTangentsMode(TangentsMode::Project); }},
      {"same-LOD setting while playing", K<InvalidOperationError>(),
       "This operation can only be executed in the editor, meaning while the application is not playing.", Nothing,
       [](Scene& s) {
         // The scope object lives inside act, so playing ends as soon as the error leaves the
         // lambda, and the rows after this one run outside play again.
         PlayingScope playing;
         s.rig.decals.SetAffectSameLODOnly(true);
       }},
      {"lightmap update mode while playing", K<InvalidOperationError>(),
       "This operation can only be executed in the editor, meaning while the application is not playing.", Nothing,
       [](Scene& s) {
         // Playing starts only within act here too, so the scene is built and recorded outside
         // play.
         PlayingScope playing;
         s.rig.decals.SetLightmapUpdateMode(LightmapUpdateMode::OnOptimize);
       }},
      {"negative absolute minimizer error", K<ArgumentOutOfRangeError>(),
       "The maximum absolute error has to be greater than zero.", Nothing,
       [](Scene& s) { s.rig.decals.SetMeshMinimizerMaximumAbsoluteError(-0.1f); }},
      {"relative minimizer error above 1", K<ArgumentOutOfRangeError>(),
       "The maximum relative error has to be within [0.0f, 1.0f].", Nothing,
       [](Scene& s) { s.rig.decals.SetMeshMinimizerMaximumRelativeError(1.5f); }},
      {"projector blending above 1", K<ArgumentOutOfRangeError>(), "The blend value has to be in [0.0f, 1.0f].",
       Nothing, [](Scene&) { DecalProjector(Vec3(0), kNoRotation, Vec3(1), 90, 0, 0, 0, Color::White(), 1.5f); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row gets a scene of its own, so modes, projectors or rectangles changed by one row
    // cannot reach the next.
    Scene scene;
    row.setup(scene);
    // Recorded after the setup and directly before the call that must fail.
    const Snapshot before(scene);
    try {
      row.act(scene);
      // This does not end the test, so the remaining rows still run and one run reports every row
      // that fails.
      ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
      // For a reference to a polymorphic class typeid gives the type of the object actually
      // thrown, not std::exception.
      EXPECT_EQ(std::type_index(typeid(e)), row.kind) << typeid(e).name();
      EXPECT_EQ(std::string(e.what()), row.message);
    }
    // The comparison stands after the try block, so it is also made when no error was raised.
    EXPECT_TRUE(Snapshot(scene) == before);
  }
}

TEST(DecalValidation, FailedAddLeavesTheTargetMeshAsItWas) {
  // The normals lent to a mesh without them are taken back also when adding fails.
  Scene s;
  // The target has no tangents, so this mode makes the Add below fail.
  s.rig.decals.SetCurrentTangentsMode(TangentsMode::Target);
  s.rig.AddProjector();
  // With its normals taken away the mesh would get recalculated ones lent for the time of the
  // call.
  s.target.SetNormals({});
  EXPECT_THROW(s.M().Add(&s.target, kIdentity, kIdentity), NullReferenceError);
  // An empty list here means that nothing lent for the call stayed behind on the caller's mesh
  // after the error.
  EXPECT_TRUE(s.target.Normals().empty());
}

}  // namespace
