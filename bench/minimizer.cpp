// Decals mesh minimizer speed: grids of 10k, 100k and 1M vertices laid out as the
// peer harness lays out its own (bash ../shared/peers/run.sh minimize: N x N vertices
// on the unit square, flat, bent into a quarter cylinder, or a dome), and decals as
// the pipeline makes them (a target added and cut to a turned box): a flat one, and
// the peer's sphere and knot targets when its export is there.
//
// Every iteration minimizes a fresh copy of the decal (the copy is not timed) with a
// minimizer warmed by one untimed run (MOTORWAY_MINIMIZER_COLD=1: with a new
// minimizer every iteration, whose buffers are all touched for the first time); the
// tolerances are the decals instance's defaults, 1e-4 absolute and
// relative. The
// mesh is far larger than the caches for the 1M grid, so that one runs from memory.
#include "decals/decal_projector.h"
#include "decals/decals_mesh.h"
#include "decals/decals_mesh_cutter.h"
#include "decals/decals_mesh_minimizer.h"
#include "decals/ds_decals.h"
#include "platform/errors.h"

#include "peer_data.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::Vec3;
using Qor::DecalSystem::DecalProjector;
using Qor::DecalSystem::DecalsMesh;
using Qor::DecalSystem::DecalsMeshMinimizer;

// A decal ready to minimize: the active projector's lists as the cutter left them.
struct Decal {
  std::string name;
  std::vector<Vec3> vertices, normals;
  std::vector<int32_t> triangles;
};

// The peer's grids: vertex (i, j) at j * n + i, squares split (a b d) (a d c).
Decal Grid(int n, int shape) {
  static const char* kShapes[] = {"flat", "cylinder", "dome"};
  Decal d;
  d.name = fmt::format("{}-{}x{}", kShapes[shape], n, n);
  const double pi = 3.14159265358979323846;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      double u = double(i) / (n - 1), v = double(j) / (n - 1), x = u, y = v, z = 0;
      if (shape == 1) {  // a quarter cylinder of radius 2/pi: curved in x, straight in y
        double r = 2.0 / pi, th = u * pi / 2;
        x = r * std::sin(th);
        z = r * (1 - std::cos(th));
      } else if (shape == 2) {
        double dx = u - 0.5, dy = v - 0.5;
        z = 0.25 * (1 - 2 * (dx * dx + dy * dy));
      }
      d.vertices.emplace_back(float(x), float(y), float(z));
      d.normals.emplace_back(0, 0, 1);
    }
  for (int j = 0; j + 1 < n; ++j)
    for (int i = 0; i + 1 < n; ++i) {
      int32_t a = j * n + i, b = a + 1, c = a + n, d2 = c + 1;
      d.triangles.insert(d.triangles.end(), {a, b, d2, a, d2, c});
    }
  return d;
}

// Adds the target and cuts it to the projector, as the decal pipeline does.
Decal Cut(const std::string& name, const std::vector<Vec3>& positions, const std::vector<Vec3>& normals,
          const std::vector<int32_t>& indices, DecalProjector projector) {
  DS_Decals decals;
  decals.uvRectangles.push_back({});
  DecalsMesh mesh(&decals);
  Qor::DecalSystem::DecalsMeshCutter cutter;
  mesh.AddProjector(&projector);
  mesh.Add(positions, normals, nullptr, nullptr, nullptr, indices, Engine::Mat4(1.0f), Engine::Mat4(1.0f));
  cutter.CutDecalsPlanes(&mesh);
  Decal d{name, mesh.m_Vertices, mesh.m_Normals, mesh.m_Triangles};
  mesh.ClearAll();
  return d;
}

// A flat 1000 x 1000 target on [-1, 1]^2 (facing +y) under a box turned by 33 degrees.
Decal FlatClipped() {
  const int n = 1000;
  std::vector<Vec3> positions, normals;
  std::vector<int32_t> indices;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      positions.emplace_back(-1.0f + 2.0f * i / (n - 1), -0.5f, -1.0f + 2.0f * j / (n - 1));
      normals.emplace_back(0, 1, 0);
    }
  for (int j = 0; j + 1 < n; ++j)
    for (int i = 0; i + 1 < n; ++i) {
      int32_t a = j * n + i, b = a + 1, c = a + n, d = c + 1;
      indices.insert(indices.end(), {a, c, d, a, d, b});
    }
  return Cut("clipped-flat-1M", positions, normals, indices,
             DecalProjector(Vec3(0.05f, 0, -0.03f), Engine::Math::AngleAxis(33.0f, Vec3(0, 1, 0)),
                            Vec3(1.2f, 1, 0.9f), 180.0f, 0.0f, 0, 0));
}

// A clipped decal of one of the peer decal harness's targets.
bool PeerClipped(const std::string& name, Decal& out) {
  PeerData::Case c;
  if (!PeerData::Load(name, c)) return false;
  std::vector<Vec3>& positions = c.positions;
  std::vector<Vec3>& normals = c.normals;
  std::vector<int32_t>& indices = c.indices;
  const nlohmann::json& box = c.meta["box"];
  auto vec = PeerData::ReadVec;
  Vec3 centre = vec(box["position"]), x = vec(box["axisX"]), y = vec(box["axisY"]), z = vec(box["axisZ"]),
       size = vec(box["size"]);
  // The box as our projector: from the surface side, every facing kept.
  DecalProjector projector(centre + z * (size.z * 0.5f), glm::quat_cast(glm::mat3(x, z, -y)),
                           Vec3(size.x, size.z, size.y), 180.0f, 0.0f, 0, 0);
  out = Cut("clipped-" + name, positions, normals, indices, projector);
  return true;
}

struct Result {
  double ms = 0;
  size_t verticesIn = 0, verticesOut = 0, trianglesOut = 0;
  std::string error;
};
std::vector<std::unique_ptr<Decal>> decals;
std::map<std::string, Result> results;

// One decals instance and projector per benchmark; each iteration refills the lists.
struct Rig {
  DS_Decals instance;
  DecalsMesh mesh{&instance};
  DecalProjector projector{Vec3(0), Engine::Quat(1, 0, 0, 0), Vec3(1), 180.0f, 0.0f, 0, 0};
  Rig() { mesh.AddProjector(&projector); }
  ~Rig() { mesh.ClearAll(); }
  void Load(const Decal& d) {
    mesh.m_Vertices = d.vertices;
    mesh.m_Normals = d.normals;
    mesh.m_Triangles = d.triangles;
    projector.m_DecalsMeshUpperVertexIndex = static_cast<int32_t>(d.vertices.size()) - 1;
    projector.m_DecalsMeshUpperTriangleIndex = static_cast<int32_t>(d.triangles.size()) - 1;
  }
};

void BM_Minimize(benchmark::State& state, const Decal* d) {
  Rig rig;
  Result r;
  // Warm (the default): one minimizer, reused as a decals tool reuses it, after one
  // untimed run; the largest grids run a single timed iteration, which would
  // otherwise alone pay for touching the minimizer's fresh buffers (some hundreds of
  // MB for the 1M grid), while the smaller ones are timed warm. Cold: every
  // iteration gets a new minimizer (made and dropped untimed), so every size pays
  // for its first touch of every buffer.
  const bool cold = std::getenv("MOTORWAY_MINIMIZER_COLD") != nullptr;
  auto minimizer = std::make_unique<DecalsMeshMinimizer>();
  if (!cold) {
    rig.Load(*d);
    try {
      minimizer->MinimizeActiveProjectorOfDecalsMesh(&rig.mesh, 1e-4f, 1e-4f);
    } catch (const Engine::InvalidOperationError&) {
    }
  }
  for (auto _ : state) {
    state.PauseTiming();
    rig.Load(*d);
    if (cold) {
      minimizer.reset();
      minimizer = std::make_unique<DecalsMeshMinimizer>();
    }
    state.ResumeTiming();
    try {
      minimizer->MinimizeActiveProjectorOfDecalsMesh(&rig.mesh, 1e-4f, 1e-4f);
    } catch (const Engine::InvalidOperationError& e) {
      r.error = e.what();
    }
  }
  r.verticesIn = d->vertices.size();
  r.verticesOut = rig.mesh.m_Vertices.size();
  r.trianglesOut = rig.mesh.m_Triangles.size() / 3;
  results[d->name] = r;
  state.counters["verts_in"] = double(r.verticesIn);
  state.counters["verts_removed"] = double(r.verticesIn - r.verticesOut);
  state.counters["tris_out"] = double(r.trianglesOut);
  if (!r.error.empty()) state.SetLabel("raised: " + r.error);
}

class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if ((run.run_type == Run::RT_Iteration && run.iterations > 0) ||
          (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")) {
        std::string name = run.run_name.function_name;
        results[name.substr(name.find('/') + 1)].ms = run.GetAdjustedRealTime();  // ms
      }
    ConsoleReporter::ReportRuns(runs);
  }
};

void PrintSummary() {
  std::printf("\n%-26s %10s %10s %10s %9s %10s\n", "decal", "verts_in", "removed", "tris_out", "removed%",
              "ms");
  for (const auto& d : decals) {
    auto it = results.find(d->name);
    if (it == results.end() || it->second.ms == 0) continue;
    const Result& r = it->second;
    std::printf("%-26s %10zu %10zu %10zu %8.2f%% %10.3f%s\n", d->name.c_str(), r.verticesIn,
                r.verticesIn - r.verticesOut, r.trianglesOut,
                100.0 * double(r.verticesIn - r.verticesOut) / double(r.verticesIn), r.ms,
                r.error.empty() ? "" : ("   raised: " + r.error).c_str());
  }
  auto small = results.find("flat-316x316"), large = results.find("flat-1000x1000");
  if (small != results.end() && large != results.end() && small->second.ms > 0 && large->second.ms > 0)
    std::printf("\nscaling flat 100k -> 1M: %.2fx the vertices in %.2fx the time\n",
                double(large->second.verticesIn) / double(small->second.verticesIn),
                large->second.ms / small->second.ms);
}

}  // namespace

int main(int argc, char** argv) {
  for (int n : {100, 316, 1000})
    decals.push_back(std::make_unique<Decal>(Grid(n, 0)));
  // The peer's grid size for the three shapes: 300 as its harness runs by default.
  const char* peerGrid = std::getenv("MOTORWAY_MINIMIZER_GRID");
  const int n = peerGrid ? std::max(3, std::atoi(peerGrid)) : 300;
  for (int shape : {0, 1, 2})
    decals.push_back(std::make_unique<Decal>(Grid(n, shape)));
  decals.push_back(std::make_unique<Decal>(FlatClipped()));
  for (const char* name : {"sphere-100k", "knot-100k"}) {
    Decal d;
    if (PeerClipped(name, d)) decals.push_back(std::make_unique<Decal>(std::move(d)));
  }
  for (const auto& d : decals)
    benchmark::RegisterBenchmark(("minimize/" + d->name).c_str(), BM_Minimize, d.get())
        ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintSummary();
  benchmark::Shutdown();
  return 0;
}
