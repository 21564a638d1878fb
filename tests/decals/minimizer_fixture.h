#pragma once
// A decals mesh built directly from lists, for the minimizer's tests: one decals
// instance in the advanced projection mode with the modes chosen, and projectors
// whose ranges are written as the geometry is appended.
#include "decals/decal_projector.h"
#include "decals/decals_mesh.h"
#include "decals/ds_decals.h"

#include <memory>
#include <vector>

namespace MinimizerTesting {

using Qor::DecalSystem::DecalProjector;
using Qor::DecalSystem::DecalsMesh;

struct Modes {
  Qor::DecalSystem::NormalsMode normals = Qor::DecalSystem::NormalsMode::Target;
  Qor::DecalSystem::TangentsMode tangents = Qor::DecalSystem::TangentsMode::None;
  Qor::DecalSystem::UVMode uv = Qor::DecalSystem::UVMode::Project;
  Qor::DecalSystem::UV2Mode uv2 = Qor::DecalSystem::UV2Mode::None;
};

// Attributes of one vertex beyond its position; defaults are a flat patch facing +z.
struct VertexAttributes {
  Engine::Vec3 normal{0, 0, 1};
  Engine::Vec4 tangent{1, 0, 0, -1};
  Engine::Vec2 uv{0, 0};
  Engine::Vec2 uv2{0, 0};
};

class MinimizerMesh {
 public:
  explicit MinimizerMesh(const Modes& modes = {}) {
    decals.SetCurrentProjectionMode(Qor::DecalSystem::ProjectionMode::Advanced);
    decals.SetCurrentNormalsMode(modes.normals);
    decals.SetCurrentTangentsMode(modes.tangents);
    decals.SetCurrentUVMode(modes.uv);
    decals.SetCurrentUV2Mode(modes.uv2);
    mesh = std::make_unique<DecalsMesh>(&decals);
  }
  ~MinimizerMesh() { mesh->ClearAll(); }

  // Adds a projector holding the geometry; its triangles index the given vertices
  // from 0. The new projector is the active one.
  DecalProjector& AddProjector(const std::vector<Engine::Vec3>& vertices,
                               const std::vector<int32_t>& triangles,
                               const std::vector<VertexAttributes>& attributes = {}) {
    projectors.push_back(std::make_unique<DecalProjector>(Engine::Vec3(0), Engine::Quat(1, 0, 0, 0),
                                                          Engine::Vec3(1), 180.0f, 0.0f, 0, 0));
    DecalProjector& p = *projectors.back();
    mesh->AddProjector(&p);
    const int32_t offset = static_cast<int32_t>(mesh->m_Vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
      VertexAttributes a = i < attributes.size() ? attributes[i] : VertexAttributes{};
      mesh->m_Vertices.push_back(vertices[i]);
      mesh->m_Normals.push_back(a.normal);
      mesh->m_Tangents.push_back(a.tangent);
      mesh->m_UVs.push_back(a.uv);
      mesh->m_UV2s.push_back(a.uv2);
    }
    for (int32_t index : triangles)
      mesh->m_Triangles.push_back(index + offset);
    p.m_DecalsMeshUpperVertexIndex = static_cast<int32_t>(mesh->m_Vertices.size()) - 1;
    p.m_DecalsMeshUpperTriangleIndex = static_cast<int32_t>(mesh->m_Triangles.size()) - 1;
    p.m_IsUV1ProjectionCalculated = p.m_IsUV2ProjectionCalculated = p.m_IsTangentProjectionCalculated = true;
    return p;
  }

  DS_Decals decals;
  std::unique_ptr<DecalsMesh> mesh;
  std::vector<std::unique_ptr<DecalProjector>> projectors;
};

// An nx x ny grid of unit squares in the plane z = 0, vertex (i, j) at index j * nx + i,
// each square split along the same diagonal: (a, b, d) and (a, d, c), counter-clockwise
// seen from +z.
inline void Grid(int nx, int ny, std::vector<Engine::Vec3>& vertices, std::vector<int32_t>& triangles) {
  vertices.clear();
  triangles.clear();
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i)
      vertices.emplace_back(static_cast<float>(i), static_cast<float>(j), 0.0f);
  for (int j = 0; j + 1 < ny; ++j)
    for (int i = 0; i + 1 < nx; ++i) {
      int32_t a = j * nx + i, b = a + 1, c = a + nx, d = c + 1;
      triangles.insert(triangles.end(), {a, b, d, a, d, c});
    }
}

}  // namespace MinimizerTesting
