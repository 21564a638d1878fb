// Decal baking speed: from a target's arrays to the finished decal (add, cut,
// projected UVs), on the target meshes and decal boxes the peer harness exports
// (bash shared/peers/run.sh decal), with the peer's triangle count and covered area
// from that export to compare the output by, plus UV spheres of our own from 100k
// to 4M triangles for scaling. The peer's time is not taken from the export: the
// script bench/decal_vs_peer.sh times both sides in the same run, in turns.
//
// "warm" repeats on arrays that stay in the cache between iterations; "cold"
// evicts the caches before each iteration, so the target is read from memory.
// "read" is the floor: one pass that reads the target's positions, normals and
// indices once.
#include "decals/decal_projector.h"
#include "decals/decals_mesh.h"
#include "decals/decals_mesh_cutter.h"
#include "decals/ds_decals.h"

#include "peer_data.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::Mat4;
using Engine::Vec3;
using Qor::DecalSystem::DecalProjector;
using Qor::DecalSystem::DecalsMesh;
using Qor::DecalSystem::DecalsMeshCutter;

struct Box {
  Vec3 centre, x, y, z, size;
};

struct Target {
  std::string name;
  std::vector<Vec3> positions, normals;
  std::vector<int32_t> indices;
  Box box;
  bool fromPeer = false;
  double peerArea = 0;
  int peerTriangles = 0;
};

using PeerData::ReadVec;

bool LoadPeerCase(const std::string& name, Target& t) {
  PeerData::Case c;
  if (!PeerData::Load(name, c)) return false;
  t.positions = std::move(c.positions);
  t.normals = std::move(c.normals);
  t.indices = std::move(c.indices);
  const nlohmann::json& j = c.meta;
  const auto& b = j["box"];
  t.box = {ReadVec(b["position"]), ReadVec(b["axisX"]), ReadVec(b["axisY"]), ReadVec(b["axisZ"]),
           ReadVec(b["size"])};
  const auto& ref = j["reference"];
  t.peerArea = ref["area"].get<double>();
  t.peerTriangles = ref["trianglesOut"].get<int>();
  t.name = name;
  t.fromPeer = true;
  return true;
}

// A UV sphere laid out as the peer's sphere generator lays it out: (w + 1) x (h + 1)
// vertices, w * (2h - 2) triangles.
Target Sphere(const std::string& name, int w, int h, const Box& box) {
  Target t;
  t.name = name;
  t.box = box;
  const double pi = 3.14159265358979323846;
  for (int iy = 0; iy <= h; ++iy)
    for (int ix = 0; ix <= w; ++ix) {
      double u = double(ix) / w, v = double(iy) / h;
      Vec3 p(float(-std::cos(u * 2 * pi) * std::sin(v * pi)), float(std::cos(v * pi)),
             float(std::sin(u * 2 * pi) * std::sin(v * pi)));
      t.positions.push_back(p);
      t.normals.push_back(glm::normalize(p));
    }
  auto at = [&](int iy, int ix) { return iy * (w + 1) + ix; };
  for (int iy = 0; iy < h; ++iy)
    for (int ix = 0; ix < w; ++ix) {
      int a = at(iy, ix + 1), b = at(iy, ix), c = at(iy + 1, ix), d = at(iy + 1, ix + 1);
      if (iy != 0) t.indices.insert(t.indices.end(), {a, b, d});
      if (iy != h - 1) t.indices.insert(t.indices.end(), {b, c, d});
    }
  return t;
}

// The peer's box as our projector: position = centre + Z * size.z / 2, rotation with
// the columns (X, Z, -Y), scale (size.x, size.z, size.y); every facing kept (180 degrees).
DecalProjector ProjectorFor(const Box& b) {
  Engine::Quat rotation = glm::quat_cast(glm::mat3(b.x, b.z, -b.y));
  return DecalProjector(b.centre + b.z * (b.size.z * 0.5f), rotation, Vec3(b.size.x, b.size.z, b.size.y),
                        180.0f, 0.0f, 0, 0);
}

struct Baker {
  DS_Decals decals;
  DecalsMesh mesh;
  DecalsMeshCutter cutter;
  Baker() : mesh(&decals) {
    decals.uvRectangles.push_back({});
    mesh.SetPrefiltersAddedGeometry(true);  // cut right after adding, as the baker does
  }

  const std::vector<Engine::Vec2>& Bake(const Target& t, DecalProjector& projector) {
    mesh.ClearAll();
    mesh.AddProjector(&projector);
    mesh.Add(t.positions, t.normals, nullptr, nullptr, nullptr, t.indices, Mat4(1.0f), Mat4(1.0f));
    cutter.CutDecalsPlanes(&mesh);
    return mesh.UVs();
  }
  double Area() const {
    double area = 0;
    const auto& v = mesh.Vertices();
    const auto& tri = mesh.Triangles();
    for (size_t k = 0; k + 2 < tri.size(); k += 3)
      area += 0.5 * glm::length(glm::cross(v[size_t(tri[k + 1])] - v[size_t(tri[k])],
                                           v[size_t(tri[k + 2])] - v[size_t(tri[k])]));
    return area;
  }
};

// Touching a buffer far larger than the last-level cache pushes the target out.
void EvictCaches() {
  static std::vector<uint64_t> junk(size_t{256} << 17);  // 256 MiB
  uint64_t s = 0;
  for (size_t i = 0; i < junk.size(); i += 8)
    s += ++junk[i];
  benchmark::DoNotOptimize(s);
}

uint64_t ReadOnce(const Target& t) {
  auto sum = [](const void* p, size_t bytes) {
    const uint64_t* q = static_cast<const uint64_t*>(p);
    uint64_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    size_t n = bytes / 8, i = 0;
    for (; i + 4 <= n; i += 4) {
      s0 += q[i];
      s1 += q[i + 1];
      s2 += q[i + 2];
      s3 += q[i + 3];
    }
    return s0 + s1 + s2 + s3;
  };
  return sum(t.positions.data(), t.positions.size() * sizeof(Vec3)) +
         sum(t.normals.data(), t.normals.size() * sizeof(Vec3)) + sum(t.indices.data(), t.indices.size() * 4);
}

std::vector<std::unique_ptr<Target>> targets;
std::map<std::string, double> seconds;  // per benchmark name, per iteration

void BM_Bake(benchmark::State& state, const Target* t, bool cold) {
  Baker baker;
  DecalProjector projector = ProjectorFor(t->box);
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      EvictCaches();
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(baker.Bake(*t, projector).data());
  }
  state.counters["tris_in"] = double(t->indices.size() / 3);
  state.counters["tris_out"] = double(baker.mesh.Triangles().size() / 3);
  state.counters["area"] = baker.Area();
  if (t->fromPeer) {
    state.counters["peer_tris"] = t->peerTriangles;
    state.counters["peer_area"] = t->peerArea;
  }
}

void BM_Read(benchmark::State& state, const Target* t, bool cold) {
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      EvictCaches();
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(ReadOnce(*t));
  }
  state.SetBytesProcessed(int64_t(state.iterations()) *
                          int64_t(t->positions.size() * 24 + t->indices.size() * 4));
}

class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && r.iterations > 0)
        seconds[r.run_name.function_name] = r.GetAdjustedRealTime() / 1e3;  // reported in ms
    ConsoleReporter::ReportRuns(runs);
  }
};

void PrintSummary() {
  std::printf("\n%-18s %9s %10s %10s %10s %9s %9s %9s\n", "target", "tris_in", "warm_ms", "cold_ms", "read_ms",
              "cold/read", "tris_out", "peer_tris");
  for (const auto& t : targets) {
    auto get = [&](const char* kind) {
      auto it = seconds.find(fmt::format("{}/{}", kind, t->name));
      return it == seconds.end() ? NAN : it->second * 1e3;
    };
    double warm = get("bake_warm"), cold = get("bake_cold"), read = get("read_cold");
    Baker baker;
    DecalProjector projector = ProjectorFor(t->box);
    baker.Bake(*t, projector);
    std::printf("%-18s %9zu %10.3f %10.3f %10.3f %9.1f %9zu %9s   area %.6f%s\n", t->name.c_str(),
                t->indices.size() / 3, warm, cold, read, cold / read, baker.mesh.Triangles().size() / 3,
                t->fromPeer ? std::to_string(t->peerTriangles).c_str() : "-", baker.Area(),
                t->fromPeer ? fmt::format(" (peer {:.6f})", t->peerArea).c_str() : "");
  }
}

}  // namespace

int main(int argc, char** argv) {
  const char* peerCases[] = {"sphere-100k", "sphere-1M", "knot-100k", "knot-1M", "sphere-100k-deep"};
  Box sphereBox{};
  bool haveSphereBox = false;
  for (const char* name : peerCases) {
    auto t = std::make_unique<Target>();
    if (!LoadPeerCase(name, *t)) continue;
    if (std::string(name) == "sphere-1M") {
      sphereBox = t->box;
      haveSphereBox = true;
    }
    targets.push_back(std::move(t));
  }
  if (targets.empty())
    std::printf(
        "No peer targets in %s: run `bash /work/shared/peers/run.sh decal` (or set MOTORWAY_PEER_DATA) to "
        "compare "
        "with the peer. Running our own spheres only.\n",
        PeerData::Directory());
  if (!haveSphereBox) {
    // The peer's sphere box: 0.2 wide and deep, centred on the surface along (0.48, 0.62, 0.62).
    Vec3 z = glm::normalize(Vec3(0.48f, 0.62f, 0.62f));
    Vec3 x = glm::normalize(glm::cross(Vec3(0, 1, 0), z));
    sphereBox = {z, x, glm::cross(z, x), z, Vec3(0.2f)};
  }
  for (auto [w, h, label] : {std::tuple{316, 159, "own-sphere-100k"}, std::tuple{1000, 501, "own-sphere-1M"},
                             std::tuple{2000, 1001, "own-sphere-4M"}})
    targets.push_back(std::make_unique<Target>(Sphere(label, w, h, sphereBox)));

  for (const auto& t : targets) {
    const Target* p = t.get();
    benchmark::RegisterBenchmark(("bake_warm/" + t->name).c_str(), BM_Bake, p, false)
        ->Unit(benchmark::kMillisecond);
    // Each cold iteration first evicts the caches (untimed): a fixed count keeps the run short.
    benchmark::RegisterBenchmark(("bake_cold/" + t->name).c_str(), BM_Bake, p, true)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(15);
    benchmark::RegisterBenchmark(("read_cold/" + t->name).c_str(), BM_Read, p, true)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(15);
  }
  benchmark::Initialize(&argc, argv);
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintSummary();
  benchmark::Shutdown();
  return 0;
}
