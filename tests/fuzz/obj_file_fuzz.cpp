// The OBJ reader of `motorway decal` on any text: it answers a mesh or refuses
// with CommandFailed, nothing else. A mesh has whole triangles of indices within
// its vertices, normals and UVs either absent or one per vertex, and only finite
// numbers; written out as OBJ and read again it is the same mesh, bit for bit.
#include "command.h"
#include "fuzz_support.h"
#include "obj_file.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>

namespace {

using FuzzSupport::Check;

bool Finite(float v) {
  return std::isfinite(v);
}

void CheckMesh(const Motorway::MeshAsset& mesh) {
  const size_t n = mesh.vertices.size();
  Check(mesh.triangles.size() % 3 == 0, "a partial triangle");
  for (int32_t index : mesh.triangles)
    Check(index >= 0 && static_cast<size_t>(index) < n, "an index outside the vertices");
  Check(mesh.normals.empty() || mesh.normals.size() == n, "normals of another count");
  Check(mesh.uvs.empty() || mesh.uvs.size() == n, "UVs of another count");
  for (const auto& v : mesh.vertices)
    Check(Finite(v.x) && Finite(v.y) && Finite(v.z), "a position that is not finite");
  for (const auto& v : mesh.normals)
    Check(Finite(v.x) && Finite(v.y) && Finite(v.z), "a normal that is not finite");
  for (const auto& v : mesh.uvs)
    Check(Finite(v.x) && Finite(v.y), "a UV that is not finite");
}

bool Same(const Motorway::MeshAsset& a, const Motorway::MeshAsset& b) {
  return a.vertices == b.vertices && a.normals == b.normals && a.uvs == b.uvs && a.triangles == b.triangles;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Motorway::MeshAsset mesh;
  try {
    mesh = Motorway::ParseObj(text, "fuzz.obj");
  } catch (const Motorway::CommandFailed& e) {
    Check(std::string_view(e.what()).starts_with("fuzz.obj"),
          std::string("a refusal without the file's name: ") + e.what());
    return 0;
  } catch (const std::exception& e) {
    FuzzSupport::Fail(std::string("an error of another kind ") + typeid(e).name() + ": " + e.what());
  }
  CheckMesh(mesh);
  const std::string written = Motorway::FormatObj(mesh, "fuzz");
  Motorway::MeshAsset again;
  try {
    again = Motorway::ParseObj(written, "written.obj");
  } catch (const std::exception& e) {
    FuzzSupport::Fail(std::string("the reader refuses the writer's own output: ") + e.what());
  }
  Check(Same(mesh, again), "the mesh changed in a write and read");
  return 0;
}
