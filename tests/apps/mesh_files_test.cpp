// The mesh files of `motorway decal`: a skinned mesh written as glTF comes back
// with its skeleton, weights and bind poses, bound to the same nodes.
#include "gltf_file.h"
#include "mesh_asset.h"
#include "skinned_leg.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using Engine::Mat4;
using Engine::Vec3;
using Motorway::MeshAsset;
using Motorway::MeshNode;

// Writes meshes with Motorway::WriteMeshFile, reads them back and compares the result field by
// field, then feeds the reader hand-made binary files. Round trips use exact equality, so a value
// that changes by one bit on the way fails. A bone is an index into the mesh's own node list, so
// bones are compared through the nodes they point to. The tests share no state: each builds its
// own mesh and a temporary path holding the process id, which keeps test processes running side by
// side apart. Failures of the reader and writer arrive as exceptions whose text is checked.
TEST(MeshFiles, SkinnedGltfKeepsItsSkeletonWeightsAndBindPoses) {
  const fs::path dir = fs::temp_directory_path() / ("mesh-files-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The extension picks the format. The text form keeps its buffer in a second file beside it, so
  // the test works in a folder of its own and removes it whole.
  for (const char* name : {"leg.glb", "leg.gltf"}) {
    SCOPED_TRACE(name);
    const std::string path = (dir / name).string();
    const MeshAsset written = SkinnedLeg();
    Motorway::WriteMeshFile(path, written);
    const MeshAsset read = Motorway::ReadMeshFile(path);

    EXPECT_EQ(read.vertices, written.vertices);
    EXPECT_EQ(read.normals, written.normals);
    EXPECT_EQ(read.triangles, written.triangles);
    ASSERT_EQ(read.bones.size(), 2u);
    // the bones are the nodes of the same names, in the same tree
    for (size_t b = 0; b < 2; ++b) {
      // The two meshes may number their nodes differently, so each side looks the bone up in its
      // own node list and only the name and world matrix have to agree.
      const MeshNode& node = read.nodes[static_cast<size_t>(read.bones[b])];
      EXPECT_EQ(node.name, written.nodes[static_cast<size_t>(written.bones[b])].name);
      EXPECT_EQ(node.world, written.nodes[static_cast<size_t>(written.bones[b])].world);
      EXPECT_EQ(read.bindposes[b], written.bindposes[b]);
    }
    const MeshNode& knee = read.nodes[static_cast<size_t>(read.bones[1])];
    // The parent is a signed index. The assertion stops the test on a negative one, which the cast
    // below would turn into a huge subscript.
    ASSERT_GE(knee.parent, 0);
    EXPECT_EQ(read.nodes[static_cast<size_t>(knee.parent)].name, "Hip");
    EXPECT_EQ(read.boneWeights, written.boneWeights);

    // what another reader sees: one skin with both joints, weights per vertex
    if (std::string(name) == "leg.gltf") {
      // Parsing the JSON here bypasses ReadMeshFile, so a mistake that the writer and reader share
      // would still show. Only the text form can be parsed this way, because the binary one begins
      // with a header.
      std::ifstream in(path);
      nlohmann::json gltf = nlohmann::json::parse(in);
      ASSERT_EQ(gltf["skins"].size(), 1u);
      EXPECT_EQ(gltf["skins"][0]["joints"].size(), 2u);
      const auto& attributes = gltf["meshes"][0]["primitives"][0]["attributes"];
      EXPECT_TRUE(attributes.contains("JOINTS_0"));
      EXPECT_TRUE(attributes.contains("WEIGHTS_0"));
    }
  }
  fs::remove_all(dir);
}

TEST(MeshFiles, ObjRefusesASkinnedMesh) {
  const fs::path path = fs::temp_directory_path() / ("leg-" + std::to_string(::getpid()) + ".obj");
  // The refusal has to come as an exception. ADD_FAILURE throws nothing itself, so it cannot land
  // in the catch below and be mistaken for the refusal.
  try {
    Motorway::WriteMeshFile(path.string(), SkinnedLeg());
    ADD_FAILURE() << "wrote a skinned mesh as OBJ";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("OBJ holds no skeleton"), std::string::npos) << e.what();
  }
  // The refusal must leave no file behind, not even an empty one.
  EXPECT_FALSE(fs::exists(path));
}

// A plain static binary file is read directly, without the importer: both ways
// must give the same mesh, placed by the same node transforms.
TEST(MeshFiles, APlainBinaryGltfReadsDirectlyAsTheImporterReadsIt) {
  Motorway::MeshAsset grid;
  // Nine vertices in rows along x, so vertex (x, z) has index 3z + x. Positions and uvs are
  // multiples of a quarter, which floats hold exactly, and the height 0.25xz bends the sheet so
  // that swapped axes would show.
  for (int z = 0; z < 3; ++z)
    for (int x = 0; x < 3; ++x) {
      grid.vertices.push_back(Vec3(0.5f * x, 0.25f * x * z, -0.5f * z));
      grid.normals.push_back(glm::normalize(Vec3(0.1f * x, 1, 0.2f * z)));
      grid.uvs.push_back(Engine::Vec2(0.5f * x, 0.25f * z));
    }
  for (int z = 0; z < 2; ++z)
    for (int x = 0; x < 2; ++x) {
      int a = 3 * z + x;
      // Each cell gives two triangles sharing the diagonal from a to a + 4. The first cell (a = 0)
      // gives 0 3 4 and 0 4 1, the last one (a = 4) gives 4 7 8 and 4 8 5.
      grid.triangles.insert(grid.triangles.end(), {a, a + 3, a + 4, a, a + 4, a + 1});
    }
  const fs::path path = fs::temp_directory_path() / ("grid-" + std::to_string(::getpid()) + ".glb");
  Motorway::WriteMeshFile(path.string(), grid);
  // The flag selects the way of reading: true for the direct one, false for the importer. Both
  // read the same file, so a difference can only come from the readers.
  const MeshAsset direct = Motorway::ReadGltf(path.string(), true);
  const MeshAsset imported = Motorway::ReadGltf(path.string(), false);
  fs::remove(path);
  EXPECT_EQ(direct.vertices, grid.vertices);
  EXPECT_EQ(direct.vertices, imported.vertices);
  // Normals are compared between the two readers only, not with the grid's own values.
  EXPECT_EQ(direct.normals, imported.normals);
  EXPECT_EQ(direct.uvs, imported.uvs);
  EXPECT_EQ(direct.uvs, grid.uvs);
  EXPECT_EQ(direct.triangles, imported.triangles);
  EXPECT_EQ(direct.triangles, grid.triangles);
}

// A binary file of a JSON text and a binary chunk of three positions and three
// 16-bit indices (padded to 44 bytes).
std::string Glb(const std::string& json) {
  // Chunks of a binary glTF are aligned to four bytes and JSON is padded with spaces, so a text of
  // 10 characters grows to 12. The lengths below are taken after padding and include it.
  std::string text = json;
  while (text.size() % 4)
    text += ' ';
  // Nine floats take 36 bytes and three 16-bit indices take 6; the last 2 bytes stay zero as
  // padding.
  std::string bin(44, '\0');
  const float positions[9] = {0, 0, 0, 1, 0, 0, 0, 0, 1};
  const uint16_t indices[3] = {0, 2, 1};
  std::memcpy(bin.data(), positions, 36);
  std::memcpy(bin.data() + 36, indices, 6);
  // Copies the integer in the machine's own byte order. The format is little-endian, so the files
  // come out right on a little-endian machine.
  auto word = [](uint32_t w) { return std::string(reinterpret_cast<const char*>(&w), 4); };
  // A 12-byte header with the total length, then two chunks, each with 8 bytes of length and type
  // before its data. A padded text of 400 bytes gives 12 + 8 + 400 + 8 + 44 = 472.
  return word(0x46546C67u) + word(2) + word(uint32_t(12 + 8 + text.size() + 8 + bin.size())) +
         word(uint32_t(text.size())) + word(0x4E4F534Au) + text + word(uint32_t(bin.size())) +
         word(0x004E4942u) + bin;
}

// The first case is the control: it proves that the shared head and Glb make a readable file, so
// the others fail for their changed numbers alone. Four VEC3 floats need 48 bytes of a 36-byte
// view; a view at 40 of 6 bytes ends at 46 of 44; two positions fit their 24-byte view, but the
// indices still name vertex 2.
TEST(MeshFiles, ABinaryGltfWhoseDataDoesNotFitIsRefused) {
  // Left open after the buffers, with a trailing comma: each case appends its views and accessors
  // and the closing brace.
  const std::string head =
      R"({"asset": {"version": "2.0"}, "scenes": [{"nodes": [0]}], "nodes": [{"mesh": 0}],
    "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1}]}], "buffers": [{"byteLength": 44}],)";
  struct Case {
    const char* name;
    std::string json;
    // Null means that the file must be read; otherwise the text expected after the path.
    const char* message;
  } cases[] = {
      {"readable",
       head +
           R"("bufferViews": [{"buffer": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 6}],
        "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"},
                      {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"}]})",
       nullptr},
      {"accessor past its view",
       head +
           R"("bufferViews": [{"buffer": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 6}],
        "accessors": [{"bufferView": 0, "componentType": 5126, "count": 4, "type": "VEC3"},
                      {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"}]})",
       "an accessor reaches past its buffer view"},
      {"view past the data",
       head +
           R"("bufferViews": [{"buffer": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 40, "byteLength": 6}],
        "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"},
                      {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"}]})",
       "a buffer view reaches past the data"},
      {"index past the vertices",
       head +
           R"("bufferViews": [{"buffer": 0, "byteLength": 24}, {"buffer": 0, "byteOffset": 36, "byteLength": 6}],
        "accessors": [{"bufferView": 0, "componentType": 5126, "count": 2, "type": "VEC3"},
                      {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"}]})",
       "index 2 is past the 2 vertices of its primitive"},
  };
  const fs::path path = fs::temp_directory_path() / ("bad-" + std::to_string(::getpid()) + ".glb");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before it is read. Each case overwrites the one before.
    std::ofstream(path, std::ios::binary) << Glb(c.json);
    try {
      MeshAsset mesh = Motorway::ReadMeshFile(path.string());
      EXPECT_EQ(c.message, nullptr) << "read";
      EXPECT_EQ(mesh.triangles, (std::vector<int32_t>{0, 2, 1}));
    } catch (const std::exception& e) {
      // Stops here if the readable case threw, since the comparison below would otherwise append a
      // null pointer to a string.
      ASSERT_NE(c.message, nullptr) << e.what();
      EXPECT_EQ(std::string(e.what()), path.string() + ": " + c.message);
    }
  }
  fs::remove(path);
}

}  // namespace
