// The mesh files of `motorway decal`: a skinned mesh written as glTF comes back
// with its skeleton, weights and bind poses, bound to the same nodes.
#include "mesh_asset.h"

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

// A leg: "Armature" holds "Hip", which holds "Knee" one unit down. Two quads'
// worth of vertices at y = 0 (hip) and y = -1 (knee), weighted to both bones.
MeshAsset Leg() {
  MeshAsset a;
  a.vertices = {Vec3(-0.1f, 0, 0), Vec3(0.1f, 0, 0), Vec3(-0.1f, -1, 0), Vec3(0.1f, -1, 0)};
  a.normals = std::vector<Vec3>(4, Vec3(0, 0, 1));
  a.triangles = {0, 2, 1, 1, 2, 3};
  a.nodes = {MeshNode{"Armature", -1, Mat4(1.0f), Mat4(1.0f)},
             MeshNode{"Hip", 0, glm::translate(Mat4(1.0f), Vec3(0, 0, 0)), Mat4(1.0f)},
             MeshNode{"Knee", 1, glm::translate(Mat4(1.0f), Vec3(0, -1, 0)),
                      glm::translate(Mat4(1.0f), Vec3(0, -1, 0))}};
  a.bones = {1, 2};
  a.bindposes = {Mat4(1.0f), glm::translate(Mat4(1.0f), Vec3(0, 1, 0))};
  Engine::BoneWeight hip, knee, both;
  hip.weight0 = 1;
  hip.boneIndex0 = 0;
  knee.weight0 = 1;
  knee.boneIndex0 = 1;
  both.weight0 = 0.75f;
  both.boneIndex0 = 1;
  both.weight1 = 0.25f;
  both.boneIndex1 = 0;
  a.boneWeights = {hip, hip, knee, both};
  return a;
}

TEST(MeshFiles, SkinnedGltfKeepsItsSkeletonWeightsAndBindPoses) {
  const fs::path dir = fs::temp_directory_path() / ("mesh-files-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  for (const char* name : {"leg.glb", "leg.gltf"}) {
    SCOPED_TRACE(name);
    const std::string path = (dir / name).string();
    const MeshAsset written = Leg();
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
    Motorway::WriteMeshFile(path.string(), Leg());
    ADD_FAILURE() << "wrote a skinned mesh as OBJ";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("OBJ holds no skeleton"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(fs::exists(path));
}

}  // namespace
