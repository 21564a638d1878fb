// The mesh files of `motorway decal`: a skinned mesh written as glTF comes back
// with its skeleton, weights and bind poses, bound to the same nodes.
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

TEST(MeshFiles, SkinnedGltfKeepsItsSkeletonWeightsAndBindPoses) {
  const fs::path dir = fs::temp_directory_path() / ("mesh-files-" + std::to_string(::getpid()));
  fs::create_directories(dir);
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
      const MeshNode& node = read.nodes[static_cast<size_t>(read.bones[b])];
      EXPECT_EQ(node.name, written.nodes[static_cast<size_t>(written.bones[b])].name);
      EXPECT_EQ(node.world, written.nodes[static_cast<size_t>(written.bones[b])].world);
      EXPECT_EQ(read.bindposes[b], written.bindposes[b]);
    }
    const MeshNode& knee = read.nodes[static_cast<size_t>(read.bones[1])];
    ASSERT_GE(knee.parent, 0);
    EXPECT_EQ(read.nodes[static_cast<size_t>(knee.parent)].name, "Hip");
    EXPECT_EQ(read.boneWeights, written.boneWeights);

    // what another reader sees: one skin with both joints, weights per vertex
    if (std::string(name) == "leg.gltf") {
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
  try {
    Motorway::WriteMeshFile(path.string(), SkinnedLeg());
    ADD_FAILURE() << "wrote a skinned mesh as OBJ";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("OBJ holds no skeleton"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(fs::exists(path));
}

}  // namespace
