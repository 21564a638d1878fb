// Decals instance updates, from projector components to filled renderers: for each
// projector, add every target (the mesh form), cut, project the UVs; then split the
// decals mesh over renderers at 65,535 vertices and fill them. The projectors are
// spread over the knot-100k and sphere-1M targets the peer harness exports (bash
// ../shared/peers/run.sh decal), each a box of the peer's size on a surface point,
// and every projector receives both targets, as a scene builder hands them over.
// Counts of 25, 50 and 100 projectors show how the cost grows.
//
// The summary compares 100 projectors with the peer building the same decals: one
// peer decal per projector and target, at the peer's median from the same export.
//
// Skinned: a sphere of about 100k triangles, every vertex weighted to 4 of 8 bones,
// posed; one decal on it through the skinned decals mesh against the static decals
// mesh on the same arrays (the ratio is the cost of skinning the target).
#include "decals/decal_projector.h"
#include "decals/decals_mesh.h"
#include "decals/decals_mesh_cutter.h"
#include "decals/ds_decal_projector.h"
#include "decals/ds_decals.h"
#include "decals/scene_decals_builder.h"
#include "decals/skinned_decal_projector.h"
#include "decals/skinned_decals.h"
#include "decals/skinned_decals_mesh.h"
#include "decals/skinned_decals_mesh_cutter.h"
#include "platform/engine/world.h"
#include "platform/mesh/mesh.h"
#include "platform/mesh/mesh_holder.h"
#include "platform/mesh/static_mesh_renderer.h"

#include "peer_data.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::Mat4;
using Engine::Vec3;

struct Target {
  std::string name;
  std::shared_ptr<Engine::Mesh> mesh;
  float boxSize = 0.2f;
  double peerMs = NAN;
};

std::vector<Target> targets;
std::map<std::string, double> msPerIteration;

std::shared_ptr<Engine::Mesh> MeshOf(std::vector<Vec3> positions, std::vector<Vec3> normals,
                                     std::vector<int32_t> indices, const std::string& name) {
  auto mesh = std::make_shared<Engine::Mesh>(name);
  mesh->SetVertices(std::move(positions));
  mesh->SetNormals(std::move(normals));
  mesh->SetTriangles(std::move(indices));
  return mesh;
}

// A UV sphere of (w + 1) x (h + 1) vertices, laid out as the peer's generator does.
void Sphere(int w, int h, std::vector<Vec3>& p, std::vector<Vec3>& n, std::vector<int32_t>& idx) {
  const double pi = 3.14159265358979323846;
  for (int iy = 0; iy <= h; ++iy)
    for (int ix = 0; ix <= w; ++ix) {
      double u = double(ix) / w, v = double(iy) / h;
      Vec3 q(float(-std::cos(u * 2 * pi) * std::sin(v * pi)), float(std::cos(v * pi)),
             float(std::sin(u * 2 * pi) * std::sin(v * pi)));
      p.push_back(q);
      n.push_back(glm::normalize(q));
    }
  auto at = [&](int iy, int ix) { return iy * (w + 1) + ix; };
  for (int iy = 0; iy < h; ++iy)
    for (int ix = 0; ix < w; ++ix) {
      int a = at(iy, ix + 1), b = at(iy, ix), c = at(iy + 1, ix), d = at(iy + 1, ix + 1);
      if (iy != 0) idx.insert(idx.end(), {a, b, d});
      if (iy != h - 1) idx.insert(idx.end(), {b, c, d});
    }
}

void LoadTargets() {
  for (const char* name : {"knot-100k", "sphere-1M"}) {
    PeerData::Case c;
    Target t;
    t.name = name;
    if (PeerData::Load(name, c)) {
      t.boxSize = c.meta["box"]["size"][0].get<float>();
      t.peerMs = c.meta["reference"]["timingMs"]["median"].get<double>();
      t.mesh = MeshOf(std::move(c.positions), std::move(c.normals), std::move(c.indices), name);
    } else {
      std::vector<Vec3> p, n;
      std::vector<int32_t> idx;
      Sphere(std::string(name) == "sphere-1M" ? 1000 : 316, std::string(name) == "sphere-1M" ? 501 : 159, p,
             n, idx);
      t.name = std::string("own-") + name;
      t.mesh = MeshOf(std::move(p), std::move(n), std::move(idx), t.name);
    }
    targets.push_back(std::move(t));
  }
}

// A scene: the targets on nodes, a decals instance, and `count` projectors spread
// over the targets' surfaces (alternating targets, vertices picked with a stride).
struct InstanceScene {
  Engine::World world;
  std::vector<Engine::SceneObject*> targetNodes;
  DS_Decals* decals = nullptr;

  explicit InstanceScene(int count) {
    for (const Target& t : targets) {
      Engine::SceneObject* node = world.CreateObject(t.name);
      node->AddComponent<Engine::MeshHolder>()->SetSharedMesh(t.mesh);
      node->AddComponent<Engine::StaticMeshRenderer>();
      targetNodes.push_back(node);
    }
    Engine::SceneObject* decalsNode = world.CreateObject("Decals");
    decals = decalsNode->AddComponent<DS_Decals>();
    decals->uvRectangles.push_back({});
    for (int i = 0; i < count; ++i) {
      const Target& t = targets[static_cast<size_t>(i) % targets.size()];
      const size_t vertexCount = t.mesh->Vertices().size();
      const size_t k = (static_cast<size_t>(i / 2) * 7919 + 13) % vertexCount;
      const Vec3 p = t.mesh->Vertices()[k];
      const Vec3 z = glm::normalize(t.mesh->Normals()[k]);
      const Vec3 x = glm::normalize(glm::cross(std::fabs(z.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0), z));
      const Vec3 y = glm::cross(z, x);
      Engine::SceneObject* node = world.CreateObject("Projector", decalsNode);
      // the box's top half its depth above the surface, projecting along -normal
      node->SetPosition(p + z * (t.boxSize * 0.5f));
      node->SetRotation(glm::quat_cast(glm::mat3(x, z, -y)));
      node->SetLocalScale(Vec3(t.boxSize));
      node->AddComponent<DS_DecalProjector>()->cullingAngle = 180.0f;  // the peer keeps every facing
    }
  }
};

void BM_UpdateInstance(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  InstanceScene scene(count);
  Qor::DecalSystem::SceneDecalsBuilder builder(*scene.decals);
  for (auto _ : state) {
    builder.Build(scene.targetNodes);
    benchmark::DoNotOptimize(scene.decals->DecalsMeshRenderers().data());
  }
  size_t shown = 0;
  for (auto* r : scene.decals->DecalsMeshRenderers())
    shown += r->MeshHolder()->SharedMesh()->Vertices().size();
  state.counters["projectors"] = count;
  state.counters["renderers"] = double(scene.decals->DecalsMeshRenderers().size());
  state.counters["verts_out"] = double(shown);
  state.counters["tris_out"] = double(builder.Mesh().Triangles().size() / 3);
  state.counters["us_per_projector"] = benchmark::Counter(
      double(count) * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// --- skinned against static on one posed target

struct SkinnedTarget {
  std::vector<Vec3> positions, normals;
  std::vector<int32_t> indices;
  std::vector<Engine::BoneWeight> weights;
  std::vector<Mat4> bindPoses;
  Engine::World world;
  std::vector<Engine::SceneObject*> bones;

  SkinnedTarget() {
    Sphere(316, 159, positions, normals, indices);  // 99,856 triangles
    // 8 bones around the sphere; each vertex weighted to its 4 nearest, by inverse distance
    std::vector<Vec3> centres;
    for (int b = 0; b < 8; ++b) {
      const float a = float(b) * 0.785398f;
      centres.push_back(Vec3(std::cos(a), (b % 2) ? 0.5f : -0.5f, std::sin(a)));
    }
    for (const Vec3& p : positions) {
      float d[8];
      int order[8];
      for (int b = 0; b < 8; ++b) {
        d[b] = glm::length(p - centres[static_cast<size_t>(b)]) + 1e-3f;
        order[b] = b;
      }
      std::sort(order, order + 8, [&](int l, int r) { return d[l] < d[r]; });
      float w[4], sum = 0;
      for (int k = 0; k < 4; ++k)
        sum += (w[k] = 1.0f / d[order[k]]);
      weights.push_back(
          {w[0] / sum, w[1] / sum, w[2] / sum, w[3] / sum, order[0], order[1], order[2], order[3]});
    }
    for (int b = 0; b < 8; ++b) {
      Engine::SceneObject* bone = world.CreateObject("Bone");
      bone->SetPosition(centres[static_cast<size_t>(b)]);
      bindPoses.push_back(bone->WorldToLocalMatrix());
      // the pose: every bone turned a little and pushed outwards
      bone->SetEulerAngles(Vec3(4.0f * float(b), 3.0f, -2.0f * float(b)));
      bone->SetPosition(centres[static_cast<size_t>(b)] * 1.05f);
      bones.push_back(bone);
    }
  }
};

SkinnedTarget* skinnedTarget = nullptr;

// The peer's sphere box: 0.2 wide and deep, centred on the surface along (0.48, 0.62, 0.62).
template <class P>
P SphereProjector() {
  const Vec3 z = glm::normalize(Vec3(0.48f, 0.62f, 0.62f));
  const Vec3 x = glm::normalize(glm::cross(Vec3(0, 1, 0), z));
  const Vec3 y = glm::cross(z, x);
  return P(z * 1.1f, glm::quat_cast(glm::mat3(x, z, -y)), Vec3(0.3f), 180.0f, 0.0f, 0, 0);
}

void BM_StaticOnSkinnedTarget(benchmark::State& state) {
  const SkinnedTarget& t = *skinnedTarget;
  DS_Decals decals;
  decals.uvRectangles.push_back({});
  auto projector = SphereProjector<Qor::DecalSystem::DecalProjector>();
  Qor::DecalSystem::DecalsMesh mesh(&decals);
  Qor::DecalSystem::DecalsMeshCutter cutter;
  for (auto _ : state) {
    mesh.ClearAll();
    mesh.AddProjector(&projector);
    mesh.Add(t.positions, t.normals, nullptr, nullptr, nullptr, t.indices, Mat4(1.0f), Mat4(1.0f));
    cutter.CutDecalsPlanes(&mesh);
    benchmark::DoNotOptimize(mesh.UVs().data());
  }
  state.counters["tris_out"] = double(mesh.Triangles().size() / 3);
  mesh.ClearAll();
}

void BM_SkinnedOnSkinnedTarget(benchmark::State& state) {
  const SkinnedTarget& t = *skinnedTarget;
  DS_SkinnedDecals decals;
  decals.uvRectangles.push_back({});
  auto projector = SphereProjector<Qor::DecalSystem::SkinnedDecalProjector>();
  Qor::DecalSystem::SkinnedDecalsMesh mesh(&decals);
  Qor::DecalSystem::SkinnedDecalsMeshCutter cutter;
  std::vector<Engine::SceneObject*> bones = t.bones;
  for (auto _ : state) {
    mesh.ClearAll();
    mesh.AddProjector(&projector);
    mesh.Add(t.positions, t.normals, nullptr, nullptr, nullptr, t.weights, t.indices, bones, t.bindPoses,
             Engine::SkinningQuality::FourBones, Mat4(1.0f), Mat4(1.0f));
    cutter.CutDecalsPlanes(&mesh);
    benchmark::DoNotOptimize(mesh.UVs().data());
  }
  state.counters["tris_out"] = double(mesh.Triangles().size() / 3);
  mesh.ClearAll();
}

class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && r.iterations > 0)
        msPerIteration[r.benchmark_name()] = r.GetAdjustedRealTime();  // in ms, the unit set below
    ConsoleReporter::ReportRuns(runs);
  }
};

void PrintSummary() {
  std::printf("\n");
  auto get = [](const std::string& name) {
    auto it = msPerIteration.find(name);
    return it == msPerIteration.end() ? NAN : it->second;
  };
  double peerPerProjector = 0;
  bool havePeer = true;
  for (const Target& t : targets) {
    havePeer = havePeer && !std::isnan(t.peerMs);
    peerPerProjector += t.peerMs;
  }
  for (int n : {25, 50, 100}) {
    const double ms = get("update_instance/" + std::to_string(n));
    std::printf("update_instance %3d projectors: %9.3f ms  (%7.1f us per projector)", n, ms, ms * 1e3 / n);
    if (havePeer)
      std::printf("   peer, the same decals: %10.1f ms   peer/ours %7.0fx", peerPerProjector * n,
                  peerPerProjector * n / ms);
    std::printf("\n");
  }
  if (!havePeer)
    std::printf("(peer figures: export the targets with `bash /work/shared/peers/run.sh decal`)\n");
  const double st = get("skinned_target/static"), sk = get("skinned_target/skinned");
  std::printf(
      "skinned target, 99,856 triangles, 4 bones per vertex: static %.3f ms, skinned %.3f ms, ratio %.2f\n",
      st, sk, sk / st);
}

}  // namespace

int main(int argc, char** argv) {
  LoadTargets();
  SkinnedTarget skinned;
  skinnedTarget = &skinned;
  benchmark::RegisterBenchmark("update_instance", BM_UpdateInstance)
      ->Arg(25)
      ->Arg(50)
      ->Arg(100)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("skinned_target/static", BM_StaticOnSkinnedTarget)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("skinned_target/skinned", BM_SkinnedOnSkinnedTarget)
      ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintSummary();
  benchmark::Shutdown();
  return 0;
}
