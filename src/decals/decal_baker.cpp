/*
 * Bakes a list of projectors onto one mesh and reads such lists from JSON. ParseProjectors checks
 * the form of the text, and Bake checks the values before it touches any state. Bake then takes
 * the projectors one at a time through adding, cutting, optional thinning, offsetting and optional
 * smoothing, all in one decals mesh that gathers the result. That mesh, the projectors and the
 * decals instance are members reused by each bake, so two bakes on one baker must not overlap.
 */
#include "decals/decal_baker.h"

#include "platform/errors.h"
#include "platform/resources/json_text.h"
#include "platform/mesh/mesh.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <optional>

namespace Qor::DecalSystem {

namespace {

using nlohmann::json;

// Takes the index from 0 and reports it from 1, as CheckProjector does.
[[noreturn]] void Malformed(size_t projector, const char* member, const char* what) {
  throw Engine::FormatError(fmt::format("Projector {}: \"{}\" must be {}.", projector + 1, member, what));
}

float Number(const json& value, size_t projector, const char* member) {
  // is_number is tested first because get on a string would raise the JSON library's own type
  // error instead of this message.
  if (!value.is_number() || !std::isfinite(value.get<double>()))
    Malformed(projector, member, "a finite number");
  return value.get<float>();
}

template <size_t N>
std::array<float, N> Numbers(const json& value, size_t projector, const char* member) {
  // Each N has its own instance of this template, and so its own text, built on first use.
  static const std::string what = fmt::format("an array of {} finite numbers", N);
  // The length must match exactly: a rotation given as four numbers is refused, not cut to three.
  if (!value.is_array() || value.size() != N) Malformed(projector, member, what.c_str());
  std::array<float, N> out{};
  for (size_t i = 0; i < N; ++i) {
    if (!value[i].is_number() || !std::isfinite(value[i].get<double>()))
      Malformed(projector, member, what.c_str());
    out[i] = value[i].get<float>();
  }
  return out;
}

Engine::Vec3 Vector(const json& value, size_t projector, const char* member) {
  auto a = Numbers<3>(value, projector, member);
  return Engine::Vec3(a[0], a[1], a[2]);
}

}  // namespace

DecalBaker::DecalBaker() : mesh(std::make_unique<DecalsMesh>(&decals)) {
  // Every Add is cut right away with the same box, so geometry the box deletes is
  // left out while adding (the result is the same, bit for bit).
  mesh->SetPrefiltersAddedGeometry(true);
}

// Finiteness of the vectors is tested before any size, so a NaN scale is reported as not finite
// rather than as too small.
void DecalBaker::CheckProjector(const DecalBakeProjector& p, size_t index) {
  auto finite = [](const Engine::Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
  };
  const size_t n = index + 1;
  if (!finite(p.position))
    throw Engine::ArgumentError(fmt::format("Projector {}: the position must be finite.", n));
  if (!finite(p.rotation))
    throw Engine::ArgumentError(fmt::format("Projector {}: the rotation must be finite.", n));
  if (!finite(p.scale))
    throw Engine::ArgumentError(fmt::format("Projector {}: the scale must be finite.", n));
  // a box without volume cannot be inverted into projector space
  if (p.scale.x == 0.0f || p.scale.y == 0.0f || p.scale.z == 0.0f)
    throw Engine::ArgumentError(fmt::format("Projector {}: the scale must not have a zero component.", n));
  // The size is compared without its sign, so a negative scale such as -1 passes.
  for (float s : {p.scale.x, p.scale.y, p.scale.z})
    if (std::fabs(s) < kMinimumScale)
      throw Engine::ArgumentOutOfRangeError(fmt::format(
          "Projector {}: every scale component must be at least {} in size (got {}).", n, kMinimumScale, s));
  if (!std::isfinite(p.cullingAngle))
    throw Engine::ArgumentError(fmt::format("Projector {}: the culling angle must be finite.", n));
  if (!std::isfinite(p.meshOffset))
    throw Engine::ArgumentError(fmt::format("Projector {}: the mesh offset must be finite.", n));
  // Written as a negated range so that NaN fails too: both comparisons are false for it, and no
  // separate finite test is needed.
  if (!(p.normalsSmoothing >= 0.0f && p.normalsSmoothing <= 1.0f))
    throw Engine::ArgumentOutOfRangeError(fmt::format(
        "Projector {}: the normals smoothing has to be in [0.0f, 1.0f] (got {}).", n, p.normalsSmoothing));
  // Only finiteness is required; corners outside 0 to 1 or in swapped order are accepted.
  for (float c : {p.uvRectangle.lowerLeftUV.x, p.uvRectangle.lowerLeftUV.y, p.uvRectangle.upperRightUV.x,
                  p.uvRectangle.upperRightUV.y})
    if (!std::isfinite(c))
      throw Engine::ArgumentError(fmt::format("Projector {}: the uv rectangle must be finite.", n));
}

// Checks types, names and the smoothing range only. A zero or tiny scale passes here and is
// refused by CheckProjector when Bake runs.
std::vector<DecalBakeProjector> DecalBaker::ParseProjectors(const std::string& jsonText) {
  // Every fault of the text (syntax, a number out of range) is described by where it
  // is, never by quoting it.
  std::string problem;
  std::optional<json> parsed = Engine::ParseJsonText(jsonText, problem);
  if (!parsed) throw Engine::FormatError(fmt::format("The projector file is not valid JSON: {}", problem));
  const json document = std::move(*parsed);
  // Accepts both {"projectors": [...]} and a bare array. An object without that member stands for
  // itself and fails the array test below. Both branches are const lvalues, so list refers into
  // document without a copy.
  const json& list =
      document.is_object() && document.contains("projectors") ? document["projectors"] : document;
  if (!list.is_array() || list.empty())
    throw Engine::FormatError("The projector file must hold a non-empty array of projectors.");

  std::vector<DecalBakeProjector> out;
  static const char* kMembers[] = {"position",   "rotation",         "scale",      "cullingAngle",
                                   "meshOffset", "normalsSmoothing", "uvRectangle"};
  for (size_t i = 0; i < list.size(); ++i) {
    const json& p = list[i];
    if (!p.is_object()) throw Engine::FormatError(fmt::format("Projector {} must be an object.", i + 1));
    // Every member is optional, so a misspelt one would otherwise leave its default in force
    // without a word.
    for (const auto& [key, value] : p.items())
      if (std::find(std::begin(kMembers), std::end(kMembers), key) == std::end(kMembers))
        throw Engine::FormatError(fmt::format("Projector {}: unknown member \"{}\".", i + 1, key));
    DecalBakeProjector d;
    if (p.contains("position")) d.position = Vector(p["position"], i, "position");
    if (p.contains("rotation")) d.rotation = Vector(p["rotation"], i, "rotation");
    if (p.contains("scale")) d.scale = Vector(p["scale"], i, "scale");
    if (p.contains("cullingAngle")) d.cullingAngle = Number(p["cullingAngle"], i, "cullingAngle");
    if (p.contains("meshOffset")) d.meshOffset = Number(p["meshOffset"], i, "meshOffset");
    if (p.contains("normalsSmoothing")) {
      d.normalsSmoothing = Number(p["normalsSmoothing"], i, "normalsSmoothing");
      // The same range as in CheckProjector, but raised here as a FormatError that names the JSON
      // member.
      if (!(d.normalsSmoothing >= 0.0f && d.normalsSmoothing <= 1.0f))
        Malformed(i, "normalsSmoothing", "a number from 0 to 1");
    }
    if (p.contains("uvRectangle")) {
      // The order is lower-left u, v, then upper-right u, v: [0, 0, 0.5, 1] covers the left half
      // of the texture.
      auto r = Numbers<4>(p["uvRectangle"], i, "uvRectangle");
      d.uvRectangle.lowerLeftUV = Engine::Vec2(r[0], r[1]);
      d.uvRectangle.upperRightUV = Engine::Vec2(r[2], r[3]);
    }
    out.push_back(d);
  }
  return out;
}

// An empty list is accepted here, unlike in ParseProjectors: the loop is skipped and
// trianglesPerProjector stays empty.
DecalBakeResult DecalBaker::Bake(Engine::Mesh& target, const std::vector<DecalBakeProjector>& specs,
                                 bool wrappedUVs) {
  // All projectors are checked before anything is cleared, so a fault in the third does not leave
  // a bake half done.
  for (size_t i = 0; i < specs.size(); ++i)
    CheckProjector(specs[i], i);

  // The mesh is cleared before the projectors are destroyed because it was given raw pointers to
  // them.
  mesh->ClearAll();
  projectors.clear();
  decals.SetCurrentProjectionMode(ProjectionMode::Advanced);
  decals.SetCurrentUVMode(wrappedUVs ? UVMode::ProjectWrapped : UVMode::Project);
  decals.uvRectangles.clear();
  // Pushed in the order of specs, so rectangle i belongs to the projector built with index i
  // below.
  for (const DecalBakeProjector& s : specs)
    decals.uvRectangles.push_back(s.uvRectangle);

  DecalBakeResult result;
  const Engine::Mat4 identity(1.0f);
  for (size_t i = 0; i < specs.size(); ++i) {
    const DecalBakeProjector& s = specs[i];
    // Held by unique_ptr so that each projector keeps its address when the vector grows; the mesh
    // is given that address.
    projectors.push_back(std::make_unique<DecalProjector>(s.position, Engine::Math::Euler(s.rotation),
                                                          s.scale, s.cullingAngle, s.meshOffset,
                                                          static_cast<int>(i), 0));
    mesh->AddProjector(projectors.back().get());
    // Taken before the add, so that the difference at the end of the loop belongs to this
    // projector alone.
    const size_t before = mesh->Triangles().size();
    mesh->Add(&target, identity, identity);
    cutter.CutDecalsPlanes(mesh.get());
    // Thinning out belongs here, between cutting and offsetting: the instance's
    // CurrentMeshMinimizerMode() and tolerances are set for DecalsMeshMinimizer.
    if (decals.CurrentMeshMinimizerMode() == MeshMinimizerMode::Always) {
      // Measured around the minimizer only, so vertices dropped by cutting are not counted; the
      // sum runs over all projectors.
      const size_t vertices = mesh->Vertices().size();
      minimizer.MinimizeActiveProjectorOfDecalsMesh(mesh.get());
      result.verticesRemoved += static_cast<int>(vertices - mesh->Vertices().size());
    }
    // Follows the cut because vertices already moved by the offset would meet the box planes at
    // other places.
    mesh->OffsetActiveProjectorVertices();
    if (s.normalsSmoothing > 0.0f) mesh->SmoothActiveProjectorNormals(s.normalsSmoothing);
    // The list holds three indices per triangle: growing from 30 to 66 entries means 12 triangles.
    // A projector that leaves nothing still adds a 0, which keeps the counts in step with specs.
    result.trianglesPerProjector.push_back(static_cast<int>((mesh->Triangles().size() - before) / 3));
  }

  result.uvs = mesh->UVs();
  result.vertices = mesh->Vertices();
  result.normals = mesh->Normals();
  result.triangles = mesh->Triangles();
  return result;
}

}  // namespace Qor::DecalSystem
