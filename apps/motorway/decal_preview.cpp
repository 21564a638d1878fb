#include "decal_preview.h"

#include "command.h"
#include "file_output.h"

#include <cairo.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace Motorway {
namespace {

using Engine::Mat4;
using Engine::Vec3;
using Qor::DecalSystem::DecalBakeProjector;

Mat4 ProjectorToWorld(const DecalBakeProjector& p, bool scaled) {
  Mat4 m = glm::translate(Mat4(1.0f), p.position) * glm::mat4_cast(Engine::Math::Euler(p.rotation));
  return scaled ? glm::scale(m, p.scale) : m;
}

struct Frame {
  Mat4 worldToView;  // x: right, z: up, y: towards the viewer
  float minX, maxX, minZ, maxZ;
  int width, height;
  float PixelX(float x) const { return (x - minX) / (maxX - minX) * static_cast<float>(width); }
  float PixelY(float z) const { return (maxZ - z) / (maxZ - minZ) * static_cast<float>(height); }
};

std::array<Vec3, 8> BoxCorners(const DecalBakeProjector& p) {
  const Mat4 m = ProjectorToWorld(p, true);
  std::array<Vec3, 8> c;
  for (int k = 0; k < 8; ++k)
    c[static_cast<size_t>(k)] =
        Vec3(m * Engine::Vec4((k & 1) ? 0.5f : -0.5f, (k & 2) ? 0.0f : -1.0f, (k & 4) ? 0.5f : -0.5f, 1.0f));
  return c;
}

Frame FrameFor(const std::vector<DecalBakeProjector>& projectors, int size) {
  Frame f;
  f.worldToView = glm::inverse(ProjectorToWorld(projectors.front(), false));
  f.minX = f.minZ = INFINITY;
  f.maxX = f.maxZ = -INFINITY;
  for (const DecalBakeProjector& p : projectors)
    for (const Vec3& c : BoxCorners(p)) {
      Vec3 v(f.worldToView * Engine::Vec4(c, 1.0f));
      f.minX = std::min(f.minX, v.x);
      f.maxX = std::max(f.maxX, v.x);
      f.minZ = std::min(f.minZ, v.z);
      f.maxZ = std::max(f.maxZ, v.z);
    }
  // a margin of half the boxes' extent around them, so the surroundings show
  const float margin = 0.5f * std::max(f.maxX - f.minX, f.maxZ - f.minZ);
  f.minX -= margin;
  f.maxX += margin;
  f.minZ -= margin;
  f.maxZ += margin;
  const float aspect = (f.maxX - f.minX) / (f.maxZ - f.minZ);
  f.width = aspect >= 1 ? size : std::max(1, static_cast<int>(std::lround(size * aspect)));
  f.height = aspect >= 1 ? std::max(1, static_cast<int>(std::lround(size / aspect))) : size;
  return f;
}

constexpr float kDecalLift = 0.02f;
// A decal triangle at least this many pixels across gets its edges drawn.
constexpr float kEdgePixels = 6.0f;

struct Triangle {
  std::array<Vec3, 3> view;  // view space
  float depth;               // mean y: larger is nearer
  float shade;               // target: grey level
  std::array<Engine::Vec2, 3> uv;
  bool decal;
};

// A view of the lists a picture needs, from a mesh asset or an engine mesh.
struct Lists {
  const std::vector<Vec3>& vertices;
  const std::vector<Vec3>& normals;
  const std::vector<Engine::Vec2>& uvs;
  const std::vector<int32_t>& triangles;
};

void Gather(const Lists& mesh, const Frame& f, bool decal, std::vector<Triangle>& out) {
  std::vector<Vec3> view(mesh.vertices.size());
  for (size_t i = 0; i < view.size(); ++i)
    view[i] = Vec3(f.worldToView * Engine::Vec4(mesh.vertices[i], 1.0f));
  for (size_t k = 0; k + 2 < mesh.triangles.size(); k += 3) {
    Triangle t;
    for (size_t c = 0; c < 3; ++c) {
      const size_t i = static_cast<size_t>(mesh.triangles[k + c]);
      t.view[c] = view[i];
      t.uv[c] = decal && !mesh.uvs.empty() ? mesh.uvs[i] : Engine::Vec2(0.0f);
    }
    const float lo = std::min({t.view[0].x, t.view[1].x, t.view[2].x});
    const float hi = std::max({t.view[0].x, t.view[1].x, t.view[2].x});
    const float bottom = std::min({t.view[0].z, t.view[1].z, t.view[2].z});
    const float top = std::max({t.view[0].z, t.view[1].z, t.view[2].z});
    if (hi < f.minX || lo > f.maxX || top < f.minZ || bottom > f.maxZ) continue;
    // the face's own normal lights it: a face turned away from the viewer is dark
    const Vec3 n = Engine::Math::Normalize(glm::cross(t.view[1] - t.view[0], t.view[2] - t.view[0]));
    float facing = std::fabs(n.y);
    if (!mesh.normals.empty()) {
      Vec3 sum(0.0f);
      for (size_t c = 0; c < 3; ++c)
        sum += Vec3(f.worldToView *
                    Engine::Vec4(mesh.normals[static_cast<size_t>(mesh.triangles[k + c])], 0.0f));
      facing = std::max(0.0f, Engine::Math::Normalize(sum).y);
    }
    t.shade = 0.15f + 0.75f * facing;
    // Decals lie on the target's faces, and a target triangle reaching past a box's
    // edge may sort nearer than the small cut pieces beside it: a lift of a fiftieth of
    // the view's width keeps the decal in front of the faces it covers.
    t.depth =
        (t.view[0].y + t.view[1].y + t.view[2].y) / 3.0f + (decal ? kDecalLift * (f.maxX - f.minX) : 0.0f);
    t.decal = decal;
    out.push_back(t);
  }
}

cairo_status_t AppendPng(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

void WriteDecalPreview(const std::string& path, const Engine::Mesh& target, const MeshAsset& decals,
                       const std::vector<DecalBakeProjector>& projectors, int size) {
  if (projectors.empty()) throw CommandFailed("a preview needs a projector");
  const Frame f = FrameFor(projectors, size);
  std::vector<Triangle> triangles;
  const std::vector<int32_t> targetTriangles = target.Triangles();
  Gather(Lists{target.Vertices(), target.Normals(), target.UV(), targetTriangles}, f, false, triangles);
  Gather(Lists{decals.vertices, decals.normals, decals.uvs, decals.triangles}, f, true, triangles);
  std::stable_sort(triangles.begin(), triangles.end(),
                   [](const Triangle& a, const Triangle& b) { return a.depth < b.depth; });

  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, f.width, f.height), cairo_surface_destroy);
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
  cairo_t* c = cr.get();
  cairo_set_source_rgb(c, 0.18, 0.2, 0.24);
  cairo_paint(c);
  cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);

  auto path3 = [&](const Triangle& t) {
    cairo_new_path(c);
    cairo_move_to(c, f.PixelX(t.view[0].x), f.PixelY(t.view[0].z));
    cairo_line_to(c, f.PixelX(t.view[1].x), f.PixelY(t.view[1].z));
    cairo_line_to(c, f.PixelX(t.view[2].x), f.PixelY(t.view[2].z));
    cairo_close_path(c);
  };
  for (const Triangle& t : triangles) {
    if (!t.decal) {
      // stroked in its own colour too, so that neighbours leave no seam between them
      path3(t);
      cairo_set_source_rgb(c, t.shade, t.shade, t.shade);
      cairo_set_line_width(c, 0.8);
      cairo_fill_preserve(c);
      cairo_stroke(c);
      continue;
    }
    // colour by texture coordinate, interpolated over the triangle
    cairo_pattern_t* mesh = cairo_pattern_create_mesh();
    cairo_mesh_pattern_begin_patch(mesh);
    cairo_mesh_pattern_move_to(mesh, f.PixelX(t.view[0].x), f.PixelY(t.view[0].z));
    cairo_mesh_pattern_line_to(mesh, f.PixelX(t.view[1].x), f.PixelY(t.view[1].z));
    cairo_mesh_pattern_line_to(mesh, f.PixelX(t.view[2].x), f.PixelY(t.view[2].z));
    for (unsigned k = 0; k < 3; ++k) {
      const double u = std::clamp(t.uv[k].x, 0.0f, 1.0f), v = std::clamp(t.uv[k].y, 0.0f, 1.0f);
      cairo_mesh_pattern_set_corner_color_rgb(mesh, k, 0.2 + 0.8 * u, 0.2 + 0.8 * v, 0.9 - 0.5 * u);
    }
    cairo_mesh_pattern_end_patch(mesh);
    path3(t);
    cairo_set_source(c, mesh);
    cairo_fill_preserve(c);
    cairo_pattern_destroy(mesh);
    // edges only where a triangle is large enough to show them; tiny ones would turn dark
    const float width =
        std::max({t.view[0].x, t.view[1].x, t.view[2].x}) - std::min({t.view[0].x, t.view[1].x, t.view[2].x});
    const float height =
        std::max({t.view[0].z, t.view[1].z, t.view[2].z}) - std::min({t.view[0].z, t.view[1].z, t.view[2].z});
    const float pixels = std::max(width, height) * static_cast<float>(f.width) / (f.maxX - f.minX);
    if (pixels >= kEdgePixels) {
      cairo_set_source_rgba(c, 0.05, 0.05, 0.1, 0.6);
      cairo_set_line_width(c, 0.6);
      cairo_stroke(c);
    } else {
      cairo_new_path(c);
    }
  }

  // the boxes: twelve edges each
  for (const DecalBakeProjector& p : projectors) {
    const std::array<Vec3, 8> corners = BoxCorners(p);
    cairo_set_source_rgb(c, 1.0, 0.85, 0.1);
    cairo_set_line_width(c, 1.5);
    const double dash[] = {6.0, 4.0};
    cairo_set_dash(c, dash, 2, 0);
    for (int a = 0; a < 8; ++a)
      for (int bit : {1, 2, 4}) {
        const int b = a | bit;
        if (b == a) continue;
        Vec3 va(f.worldToView * Engine::Vec4(corners[static_cast<size_t>(a)], 1.0f));
        Vec3 vb(f.worldToView * Engine::Vec4(corners[static_cast<size_t>(b)], 1.0f));
        cairo_move_to(c, f.PixelX(va.x), f.PixelY(va.z));
        cairo_line_to(c, f.PixelX(vb.x), f.PixelY(vb.z));
      }
    cairo_stroke(c);
    cairo_set_dash(c, nullptr, 0, 0);
  }

  cairo_surface_flush(surface.get());
  std::string png;
  if (cairo_status(c) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_write_to_png_stream(surface.get(), AppendPng, &png) != CAIRO_STATUS_SUCCESS)
    throw CommandFailed(fmt::format("cannot draw the preview {}", path));
  WriteFileReplacing(path, png);
}

}  // namespace Motorway
