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

#include <sys/resource.h>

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
#include <unordered_map>
#include <vector>

namespace {

using Engine::Vec3;
using Qor::DecalSystem::DecalProjector;
using Qor::DecalSystem::DecalsMesh;
using Qor::DecalSystem::DecalsMeshMinimizer;

// A decal ready to minimize: the active projector's lists as the cutter left them.
// shape: 0 flat, 1 cylinder, 2 dome for the grids (their outward normal is known);
// -1 for a clipped decal, whose triangles are judged against its vertex normals.
struct Decal {
  std::string name;
  std::vector<Vec3> vertices, normals;
  std::vector<int32_t> triangles;
  int shape = -1;
};

// The peer's grids: vertex (i, j) at j * n + i, squares split (a b d) (a d c).
Decal Grid(int n, int shape) {
  static const char* kShapes[] = {"flat", "cylinder", "dome"};
  Decal d;
  d.name = fmt::format("{}-{}x{}", kShapes[shape], n, n);
  d.shape = shape;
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

// --- shape: how far the result lies from the decal it was made from

// Distance from a point to the nearest triangle of a mesh, looked up through a
// uniform grid of cells of side kReach: the triangles are listed in every cell their
// box, grown by kReach, touches, so every triangle nearer than kReach is found. A
// point farther than that from every triangle counts as kReach away.
class MeshDistance {
 public:
  MeshDistance(const std::vector<Vec3>& vertices, const std::vector<int32_t>& triangles, float reach)
      : vertices(vertices), triangles(triangles), reach(reach) {
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
      Vec3 low(1e30f), high(-1e30f);
      for (int k = 0; k < 3; ++k) {
        low = glm::min(low, vertices[triangles[t + k]]);
        high = glm::max(high, vertices[triangles[t + k]]);
      }
      const glm::ivec3 a = Cell(low - reach), b = Cell(high + reach);
      if (int64_t(b.x - a.x + 1) * (b.y - a.y + 1) * (b.z - a.z + 1) > 4000000) continue;  // damaged input
      for (int z = a.z; z <= b.z; ++z)
        for (int y = a.y; y <= b.y; ++y)
          for (int x = a.x; x <= b.x; ++x)
            cells[Key(x, y, z)].push_back(static_cast<int32_t>(t));
    }
  }
  double operator()(const Vec3& p) const {
    double best = reach;
    const glm::ivec3 c = Cell(p);
    auto it = cells.find(Key(c.x, c.y, c.z));
    if (it == cells.end()) return best;
    for (int32_t t : it->second)
      best = std::min(best, PointTriangle(glm::dvec3(p), glm::dvec3(vertices[triangles[t]]),
                                          glm::dvec3(vertices[triangles[t + 1]]),
                                          glm::dvec3(vertices[triangles[t + 2]])));
    return best;
  }

 private:
  glm::ivec3 Cell(const Vec3& p) const { return glm::ivec3(glm::floor(p / reach)); }
  static uint64_t Key(int x, int y, int z) {
    return (uint64_t(uint32_t(x) & 0x1FFFFF) << 42) | (uint64_t(uint32_t(y) & 0x1FFFFF) << 21) |
           (uint64_t(uint32_t(z) & 0x1FFFFF));
  }
  // the closest point of the triangle, by region
  static double PointTriangle(const glm::dvec3& p, const glm::dvec3& a, const glm::dvec3& b,
                              const glm::dvec3& c) {
    const glm::dvec3 ab = b - a, ac = c - a, ap = p - a;
    const double d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return glm::length(p - a);
    const glm::dvec3 bp = p - b;
    const double d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return glm::length(p - b);
    const double vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return glm::length(p - (a + ab * (d1 / (d1 - d3))));
    const glm::dvec3 cp = p - c;
    const double d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return glm::length(p - c);
    const double vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return glm::length(p - (a + ac * (d2 / (d2 - d6))));
    const double va = d3 * d6 - d5 * d4;
    if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0)
      return glm::length(p - (b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)))));
    if (!(va + vb + vc > 0)) return glm::length(p - a);  // no area
    const double w = 1 / (va + vb + vc);
    return glm::length(p - (a + ab * (vb * w) + ac * (vc * w)));
  }
  const std::vector<Vec3>& vertices;
  const std::vector<int32_t>& triangles;
  float reach;
  std::unordered_map<uint64_t, std::vector<int32_t>> cells;
};

struct Shape {
  double deviation = 0;     // the larger of the two ways, capped at the reach
  bool capped = false;      // some point was farther than the reach
  size_t folded = 0;        // triangles facing against the surface
  size_t foldedBefore = 0;  // the same in the decal as given
  size_t unused = 0;        // vertices on no triangle
  double areaChange = 0;    // relative
};

// Both ways: every vertex of the decal to the result, and points over every result
// triangle (edge midpoints, centre) to the decal. Folds against the surface's own
// normal (the grids') or the mean of the corners' vertex normals (a clipped decal).
constexpr float kTolerance = 1e-4f;  // absolute and relative, the decals instance's defaults

Shape MeasureShape(const Decal& d, const std::vector<Vec3>& vertices, const std::vector<Vec3>& normals,
                   const std::vector<int32_t>& triangles) {
  constexpr double kPi = 3.14159265358979323846;
  Vec3 low(1e30f), high(-1e30f);
  for (const Vec3& p : d.vertices)
    low = glm::min(low, p), high = glm::max(high, p);
  const float reach = std::max(1e-3f, 0.01f * glm::length(high - low));
  Shape s;
  const MeshDistance toResult(vertices, triangles, reach), toDecal(d.vertices, d.triangles, reach);
  auto take = [&](double distance) {
    s.capped |= distance >= reach;
    s.deviation = std::max(s.deviation, distance);
  };
  for (const Vec3& p : d.vertices)
    take(toResult(p));
  std::vector<uint8_t> used(vertices.size(), 0);
  auto area = [](const std::vector<Vec3>& v, const std::vector<int32_t>& t) {
    double sum = 0;
    for (size_t k = 0; k + 2 < t.size(); k += 3)
      sum +=
          0.5 * glm::length(glm::cross(glm::dvec3(v[t[k + 1]] - v[t[k]]), glm::dvec3(v[t[k + 2]] - v[t[k]])));
    return sum;
  };
  auto folded = [&](const std::vector<Vec3>& vertices, const std::vector<Vec3>& normals,
                    const std::vector<int32_t>& triangles, size_t t) {
    const Vec3 a = vertices[triangles[t]], b = vertices[triangles[t + 1]], c = vertices[triangles[t + 2]];
    const Vec3 centre = (a + b + c) / 3.0f;
    Vec3 surface;
    if (d.shape == 0)
      surface = Vec3(0, 0, 1);
    else if (d.shape == 1)
      surface = Vec3(-centre.x, 0, float(2.0 / kPi) - centre.z);
    else if (d.shape == 2)
      surface = Vec3(centre.x - 0.5f, centre.y - 0.5f, 1);
    else
      surface = normals[triangles[t]] + normals[triangles[t + 1]] + normals[triangles[t + 2]];
    // a triangle thinner than the tolerance (its corners in a line within it) faces
    // nowhere and is not counted
    const Vec3 n = glm::cross(b - a, c - a);
    const float longest = std::max({glm::length(b - a), glm::length(c - b), glm::length(a - c)});
    return glm::length(n) > kTolerance * longest && glm::dot(n, surface) < 0.0f;
  };
  for (size_t t = 0; t + 2 < d.triangles.size(); t += 3)
    s.foldedBefore += folded(d.vertices, d.normals, d.triangles, t);
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const Vec3 a = vertices[triangles[t]], b = vertices[triangles[t + 1]], c = vertices[triangles[t + 2]];
    for (const Vec3& p : {(a + b) * 0.5f, (b + c) * 0.5f, (c + a) * 0.5f, (a + b + c) / 3.0f})
      take(toDecal(p));
    s.folded += folded(vertices, normals, triangles, t);
    for (int k = 0; k < 3; ++k)
      used[triangles[t + k]] = 1;
  }
  s.unused = size_t(std::count(used.begin(), used.end(), 0));
  const double before = area(d.vertices, d.triangles);
  s.areaChange = before > 0 ? area(vertices, triangles) / before - 1 : 0;
  return s;
}

struct Result {
  double ms = 0;
  size_t verticesIn = 0, verticesOut = 0, trianglesOut = 0;
  std::string error;
  Shape shape;
  double peakMiB = 0;  // the process's peak resident memory after the timed runs
};

// The process's peak resident memory so far (the high-water mark).
double PeakMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;  // KiB on Linux
}
double setupPeakMiB = 0;  // after making every decal, before any run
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
      minimizer->MinimizeActiveProjectorOfDecalsMesh(&rig.mesh, kTolerance, kTolerance);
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
      minimizer->MinimizeActiveProjectorOfDecalsMesh(&rig.mesh, kTolerance, kTolerance);
    } catch (const Engine::InvalidOperationError& e) {
      r.error = e.what();
    }
  }
  r.verticesIn = d->vertices.size();
  r.verticesOut = rig.mesh.m_Vertices.size();
  r.trianglesOut = rig.mesh.m_Triangles.size() / 3;
  // measured once per decal (the result is the same every iteration), untimed
  static std::map<std::string, Shape> measured;
  static std::map<std::string, double> peak;
  // The shape's measuring takes memory of its own, and the peak keeps it: a run's
  // peak is known only while no shape has been measured yet.
  static bool anyMeasured = false;
  if (!peak.count(d->name)) peak[d->name] = anyMeasured ? 0.0 : PeakMiB();
  anyMeasured = true;
  r.peakMiB = peak[d->name];
  if (!measured.count(d->name))
    measured[d->name] = MeasureShape(*d, rig.mesh.m_Vertices, rig.mesh.m_Normals, rig.mesh.m_Triangles);
  r.shape = measured[d->name];
  results[d->name] = r;
  state.counters["verts_in"] = double(r.verticesIn);
  state.counters["verts_removed"] = double(r.verticesIn - r.verticesOut);
  state.counters["tris_out"] = double(r.trianglesOut);
  state.counters["deviation"] = r.shape.deviation;
  state.counters["folded"] = double(r.shape.folded);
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
  std::printf("\n%-26s %10s %10s %10s %9s %10s %10s %7s %7s %8s\n", "decal", "verts_in", "removed",
              "tris_out", "removed%", "ms", "deviation", "folded", "unused", "area");
  for (const auto& d : decals) {
    auto it = results.find(d->name);
    if (it == results.end() || it->second.ms == 0) continue;
    const Result& r = it->second;
    std::printf("%-26s %10zu %10zu %10zu %8.2f%% %10.3f %s%9.2e %7s %7zu %+7.3f%%%s\n", d->name.c_str(),
                r.verticesIn, r.verticesIn - r.verticesOut, r.trianglesOut,
                100.0 * double(r.verticesIn - r.verticesOut) / double(r.verticesIn), r.ms,
                r.shape.capped ? ">" : " ", r.shape.deviation,
                fmt::format("{}({})", r.shape.folded, r.shape.foldedBefore).c_str(), r.shape.unused,
                100.0 * r.shape.areaChange, r.error.empty() ? "" : ("   raised: " + r.error).c_str());
  }
  std::printf("\npeak resident memory: %.0f MiB after making the decals", setupPeakMiB);
  double previous = setupPeakMiB;
  for (const auto& d : decals) {
    auto it = results.find(d->name);
    if (it == results.end() || it->second.ms == 0 || it->second.peakMiB <= previous) continue;
    std::printf(", %.0f MiB after %s", it->second.peakMiB, d->name.c_str());
    previous = it->second.peakMiB;
  }
  std::printf(
      "\n(known for the first decal run only: measuring a shape raises the peak too; run one decal\n"
      " alone with --benchmark_filter for its own figure)\n");
  std::printf(
      "(deviation: the larger distance either way between the decal and the result, \">\" when\n"
      " past 1%% of the decal's size; folded: triangles facing against the surface, those\n"
      " thinner than the tolerance not counted (in the\n"
      " decal as given in brackets); unused: vertices\n"
      " on no triangle; area: the change of the total)\n");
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
  for (const char* name : {"sphere-100k", "knot-100k", "sphere-1M"}) {
    Decal d;
    if (PeerClipped(name, d)) decals.push_back(std::make_unique<Decal>(std::move(d)));
  }
  setupPeakMiB = PeakMiB();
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
