// The decal pipeline (add, cut to the projector box, minimize, offset, smooth,
// project the UVs) on a small mesh built from the bytes: positions on a coarse grid
// or special values (NaN, infinities, huge, tiny: checked for crashes only), normals present or not and of
// the right count or not, indices in range or not, one or two projectors of any
// rotation, size (zero included), culling angle, offset and smoothing.
//
// Only the documented errors may come out: ArgumentError (a zero scale) and its
// ArgumentOutOfRangeError (an index outside the vertices), FormatError (index count
// not a multiple of 3, normals of another count), and while minimizing the
// minimizer's InvalidOperationError for a fan that contradicts its winding. A result always has one normal
// and UV per vertex and whole triangles of indices within its vertices; from input on the
// grid (positions, normals, projectors) every number in it is finite.
#include "decals/decal_baker.h"
#include "fuzz_support.h"
#include "platform/errors.h"
#include "platform/mesh/mesh.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using Engine::Vec2;
using Engine::Vec3;
using FuzzSupport::Check;

struct Source {
  FuzzedDataProvider& in;
  bool finite = true;

  float Coordinate(float unit) {
    const uint8_t pick = in.ConsumeIntegral<uint8_t>();
    if (pick < 232) return static_cast<float>(in.ConsumeIntegral<int8_t>()) * unit;
    static const float kSpecial[] = {std::numeric_limits<float>::quiet_NaN(),
                                     std::numeric_limits<float>::infinity(),
                                     -std::numeric_limits<float>::infinity(),
                                     FLT_MAX,
                                     -FLT_MAX,
                                     1e30f,
                                     FLT_MIN,
                                     std::numeric_limits<float>::denorm_min()};
    const float v = kSpecial[pick % 8];
    finite = false;  // huge and tiny values may overflow on the way: only their crashes count
    return v;
  }
  Vec3 Point(float unit) { return Vec3(Coordinate(unit), Coordinate(unit), Coordinate(unit)); }
};

bool Finite(const Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// FUZZ_PRINT=1 fuzz_decals FILE: the case as C++ values, to write a regression test from.
void Print(uint8_t flags, const std::vector<Vec3>& vertices, const std::vector<Vec3>& normals,
           const std::vector<int32_t>& triangles,
           const std::vector<Qor::DecalSystem::DecalBakeProjector>& projectors) {
  auto list = [](const char* name, const std::vector<Vec3>& points) {
    std::printf("%s = {", name);
    for (const Vec3& p : points)
      std::printf("{%.9g, %.9g, %.9g}, ", p.x, p.y, p.z);
    std::printf("}\n");
  };
  std::printf("flags = 0x%02x (minimize %d, wrapped %d)\n", flags, flags >> 4 & 1, flags >> 3 & 1);
  list("vertices", vertices);
  list("normals", normals);
  std::printf("triangles = {");
  for (int32_t t : triangles)
    std::printf("%d, ", t);
  std::printf("}\n");
  for (const auto& p : projectors)
    std::printf(
        "projector position {%.9g, %.9g, %.9g} rotation {%g, %g, %g} scale {%.9g, %.9g, %.9g} culling %g "
        "offset %.9g smoothing %g\n",
        p.position.x, p.position.y, p.position.z, p.rotation.x, p.rotation.y, p.rotation.z, p.scale.x,
        p.scale.y, p.scale.z, p.cullingAngle, p.meshOffset, p.normalsSmoothing);
  std::fflush(stdout);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSupport::QuietLog();
  FuzzedDataProvider in(data, size);
  Source source{in};

  const uint8_t flags = in.ConsumeIntegral<uint8_t>();
  const size_t vertexCount = in.ConsumeIntegralInRange<size_t>(0, 24);
  std::vector<Vec3> vertices;
  for (size_t i = 0; i < vertexCount; ++i)
    vertices.push_back(source.Point(1.0f / 32));
  std::vector<Vec3> normals;
  if (flags & 1) {
    size_t count = vertexCount;  // or one more or one fewer: a FormatError
    if (flags & 2) count = (flags & 4) && vertexCount > 0 ? vertexCount - 1 : vertexCount + 1;
    for (size_t i = 0; i < count; ++i)
      normals.push_back(source.Point(1.0f / 64));
  }
  const size_t indexCount = in.ConsumeIntegralInRange<size_t>(0, 72);
  std::vector<int32_t> triangles;
  for (size_t i = 0; i < indexCount; ++i) {
    const uint8_t pick = in.ConsumeIntegral<uint8_t>();
    if (pick < 248 && vertexCount > 0)
      triangles.push_back(static_cast<int32_t>(pick % vertexCount));
    else
      triangles.push_back(pick & 1 ? static_cast<int32_t>(vertexCount) + (pick >> 1 & 3)
                                   : -1 - (pick >> 1 & 3));
  }
  const bool meshFinite = source.finite;

  std::vector<Qor::DecalSystem::DecalBakeProjector> projectors(in.ConsumeBool() ? 2 : 1);
  for (auto& p : projectors) {
    p.position = source.Point(1.0f / 64);
    p.rotation = Vec3(in.ConsumeIntegral<int8_t>() * 3.0f, in.ConsumeIntegral<int8_t>() * 3.0f,
                      in.ConsumeIntegral<int8_t>() * 3.0f);
    p.scale = source.Point(1.0f / 16);
    p.cullingAngle = in.ConsumeIntegralInRange<int>(0, 200);
    p.meshOffset = in.ConsumeIntegral<int8_t>() / 256.0f;
    p.normalsSmoothing = in.ConsumeIntegralInRange<int>(0, 12) / 10.0f;
  }
  const bool wrapped = flags & 8;

  Engine::Mesh target("fuzz");
  target.SetVertices(vertices);
  if (!normals.empty()) target.SetNormals(normals);
  target.SetTriangles(triangles);

  if (std::getenv("FUZZ_PRINT")) Print(flags, vertices, normals, triangles, projectors);

  Qor::DecalSystem::DecalBaker baker;
  if (flags & 16) {
    baker.Instance().SetCurrentMeshMinimizerMode(Qor::DecalSystem::MeshMinimizerMode::Always);
    baker.Instance().SetMeshMinimizerMaximumAbsoluteError((flags >> 5) * 0.01f);
    baker.Instance().SetMeshMinimizerMaximumRelativeError((flags >> 5) / 7.0f);
  }
  Qor::DecalSystem::DecalBakeResult result;
  try {
    result = baker.Bake(target, projectors, wrapped);
  } catch (const Engine::FormatError&) {
    return 0;
  } catch (const Engine::ArgumentError& e) {
    // its ArgumentOutOfRangeError for an index outside the vertices is documented too;
    // ArgumentNullError is not (nothing here is null)
    Check(typeid(e) != typeid(Engine::ArgumentNullError), std::string("ArgumentNullError: ") + e.what());
    return 0;
  } catch (const Engine::InvalidOperationError& e) {
    // the minimizer's documented refusal of a fan that contradicts its winding
    // (a target with folded or repeated triangles)
    Check((flags & 16) && std::string(e.what()).starts_with("The last triangle doesn't match"),
          std::string("InvalidOperationError: ") + e.what());
    return 0;
  } catch (const std::exception& e) {
    FuzzSupport::Fail(std::string("an undocumented error ") + typeid(e).name() + ": " + e.what());
  }
  Check(target.Vertices().size() == vertexCount && target.Normals().size() == normals.size(),
        "the target mesh was changed");

  const size_t n = result.vertices.size();
  Check(result.normals.size() == n && result.uvs.size() == n, "normals or UVs do not match the vertices");
  Check(result.triangles.size() % 3 == 0, "a partial triangle");
  for (int32_t index : result.triangles)
    Check(index >= 0 && static_cast<size_t>(index) < n, "an index outside the result's vertices");
  Check(result.trianglesPerProjector.size() == projectors.size(), "a count per projector is missing");
  if (meshFinite && source.finite) {
    for (size_t i = 0; i < n; ++i) {
      Check(Finite(result.vertices[i]), "a vertex that is not finite, from finite input");
      Check(Finite(result.normals[i]), "a normal that is not finite, from finite input");
      Check(std::isfinite(result.uvs[i].x) && std::isfinite(result.uvs[i].y), "a UV that is not finite");
    }
  }
  return 0;
}
