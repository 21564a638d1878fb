#pragma once
// A small skinned mesh for the tests of the mesh files and the decal command.
#include "mesh_asset.h"

#include <vector>

// A leg: "Armature" holds "Hip", which holds "Knee" one unit down. Two quads'
// worth of vertices at y = 0 (hip) and y = -1 (knee), weighted to both bones.
inline Motorway::MeshAsset SkinnedLeg() {
  using Engine::Mat4;
  using Engine::Vec3;
  using Motorway::MeshNode;
  Motorway::MeshAsset a;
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
