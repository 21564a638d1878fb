/*
 * Reads single pixels out of a picture and moves whole pictures to and from PNG files through
 * cairo. Pixels are 32-bit words with alpha in the top byte and colours premultiplied by it, the
 * layout of cairo's ARGB32, which is why no channel is reordered on the way. Failures of the PNG
 * functions come back as false with a message in the error string.
 */
#include "platform/ui_render/picture.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

namespace Engine::UI::Render {

Color32 Picture::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  const uint32_t p = pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  const uint8_t a = static_cast<uint8_t>(p >> 24);
  if (a == 0) return {0, 0, 0, 0};
  // Undoes the premultiplication with rounding: red 64 under alpha 128 gives (64 * 255 + 64) / 128
  // = 128. The cap holds when a colour exceeds its alpha.
  auto channel = [a](uint32_t premultiplied) {
    return static_cast<uint8_t>(std::min<uint32_t>(255, (premultiplied * 255 + a / 2) / a));
  };
  return {channel((p >> 16) & 0xFF), channel((p >> 8) & 0xFF), channel(p & 0xFF), a};
}

bool WritePng(const Picture& picture, const std::filesystem::path& file, std::string& error) {
  if (picture.width <= 0 || picture.height <= 0) {
    error = "the picture is empty";
    return false;
  }
  // The drawing library only reads the pixels to encode them.
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(picture.pixels.data())), CAIRO_FORMAT_ARGB32,
      picture.width, picture.height, picture.width * 4);
  const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    error = std::string("cannot write ") + file.string() + ": " + cairo_status_to_string(status);
    return false;
  }
  return true;
}

bool ReadPng(const std::filesystem::path& file, Picture& picture, std::string& error) {
  cairo_surface_t* surface = cairo_image_surface_create_from_png(file.c_str());
  // Cairo reports failure through the surface's status, never a null pointer, so the surface is
  // destroyed on this path too.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    error = std::string("cannot read ") + file.string() + ": " +
            cairo_status_to_string(cairo_surface_status(surface));
    cairo_surface_destroy(surface);
    return false;
  }
  const cairo_format_t format = cairo_image_surface_get_format(surface);
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  if ((format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) || w <= 0 || h <= 0) {
    error = "cannot read " + file.string() + ": not an 8-bit colour picture";
    cairo_surface_destroy(surface);
    return false;
  }
  cairo_surface_flush(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  picture.width = w;
  picture.height = h;
  picture.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) {
    uint32_t* row = picture.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
    // Row by row, because cairo's stride may be wider than the w * 4 bytes a packed row takes.
    std::memcpy(row, data + static_cast<size_t>(y) * static_cast<size_t>(stride), static_cast<size_t>(w) * 4);
    // RGB24 leaves the top byte undefined; without full alpha At could read these pixels as
    // transparent.
    if (format == CAIRO_FORMAT_RGB24)
      for (int x = 0; x < w; ++x)
        row[x] |= 0xFF000000u;
  }
  cairo_surface_destroy(surface);
  return true;
}

}  // namespace Engine::UI::Render
