#pragma once
// The oracle: adding target arrays and cutting them to the projector box, written as
// the plain sequence of steps, with the obvious data structures (a sorted map of cut
// edges, removal of one run at a time, a list-based index map). It is slow on
// purpose and exists to be compared, exactly, with the decals mesh and its cutter.
#include "platform/math/math.h"

#include <cstdint>
#include <vector>

namespace DecalTesting {

struct OracleModes {
  bool tangentsFromTarget = false;
  bool useVertexColors = false;
  bool uvsFromTarget = false;
  bool uv2sFromTarget = false;
  Engine::Color tint = Engine::Color::White();
};

struct OracleProjector {
  Engine::Mat4 projectorToWorld{1.0f};
  float cullingAngle = 180.0f;
  Engine::Color vertexColor = Engine::Color::White();
  float vertexColorBlending = 0.0f;
};

struct OracleInput {
  std::vector<Engine::Vec3> vertices, normals;
  std::vector<Engine::Vec4> tangents;
  std::vector<Engine::Color> colors;
  std::vector<Engine::Vec2> uvs, uv2s;
  std::vector<int32_t> triangles;
  Engine::Mat4 meshToWorld{1.0f};
};

// The lists of a decals mesh and the active projector's ranges.
struct OracleMesh {
  std::vector<Engine::Vec3> vertices, normals;
  std::vector<Engine::Vec4> tangents;
  std::vector<Engine::Color> targetColors, colors;
  std::vector<Engine::Vec2> uvs, uv2s;
  std::vector<int32_t> triangles;
  int lowerVertex = 0, upperVertex = -1, lowerTriangle = 0, upperTriangle = -1;

  // A new active projector at the end of the lists.
  void StartProjector() {
    lowerVertex = static_cast<int>(vertices.size());
    upperVertex = lowerVertex - 1;
    lowerTriangle = static_cast<int>(triangles.size());
    upperTriangle = lowerTriangle - 1;
  }
};

void OracleAdd(OracleMesh& mesh, const OracleModes& modes, const OracleProjector& projector,
               const Engine::Mat4& worldToDecals, const OracleInput& in);
void OracleCut(OracleMesh& mesh, const OracleModes& modes, const OracleProjector& projector,
               const Engine::Mat4& worldToDecals);

}  // namespace DecalTesting
