/*
 * Shrinks pictures to thumbnails as they arrive and later paints them, captioned, into a grid that
 * is saved as a PNG. Add does the scaling once with cairo, so Write only copies finished
 * thumbnails row by row. Cairo surfaces here are thin views over a Picture's own pixel vector, so
 * drawing into one fills the picture directly.
 */
#include "platform/ui_render/contact_sheet.h"

#include <cairo.h>
#include <fmt/core.h>
#include <pango/pangocairo.h>

#include <algorithm>

namespace Engine::UI::Render {
namespace {

constexpr int kMargin = 16;
constexpr int kCaptionHeight = 44;  // two lines of caption under each picture
constexpr double kCaptionSize = 15;

// The surface borrows the pixels: the picture must outlive it and its vector must not be resized
// meanwhile. The caller destroys the surface.
cairo_surface_t* SurfaceOf(const Picture& p) {
  return cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(p.pixels.data())), CAIRO_FORMAT_ARGB32, p.width,
      p.height, p.width * 4);
}

void Caption(cairo_t* cr, const std::string& text, double x, double y, double width) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans");
  // An absolute size is in device units rather than points, so the text height does not depend on
  // a resolution setting.
  pango_font_description_set_absolute_size(font, kCaptionSize * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
  pango_layout_set_height(layout, -2);  // two lines at most, then an ellipsis
  pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout);
  pango_font_description_free(font);
  g_object_unref(layout);
}

}  // namespace

void ContactSheet::Add(const Picture& picture, double time, std::string cause) {
  if (picture.width <= 0 || picture.height <= 0) return;
  Entry e;
  e.time = time;
  e.cause = std::move(cause);
  e.thumb.width = kThumbWidth;
  // 1920x1080 gives 1080 * 480 / 1920 = 270; a very wide strip would round down to 0 rows, so at
  // least 1 is kept.
  e.thumb.height = std::max(1, picture.height * kThumbWidth / picture.width);
  e.thumb.pixels.assign(static_cast<size_t>(e.thumb.width) * static_cast<size_t>(e.thumb.height), 0);
  cairo_surface_t* from = SurfaceOf(picture);
  cairo_surface_t* to = SurfaceOf(e.thumb);
  cairo_t* cr = cairo_create(to);
  // The height was rounded, so each axis has its own factor and the picture fills the thumbnail to
  // its edge.
  cairo_scale(cr, static_cast<double>(e.thumb.width) / picture.width,
              static_cast<double>(e.thumb.height) / picture.height);
  cairo_set_source_surface(cr, from, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(to);
  cairo_surface_destroy(to);
  cairo_surface_destroy(from);
  entries.push_back(std::move(e));
}

bool ContactSheet::Write(const std::filesystem::path& file, std::string& error) const {
  // the grid: rows as tall as their tallest picture
  const int columns = std::clamp(static_cast<int>(entries.size()), 1, kColumns);
  std::vector<int> rowHeights;
  for (size_t i = 0; i < entries.size(); ++i) {
    // Opens a row before back() is read; the first entry always does so.
    if (i % kColumns == 0) rowHeights.push_back(0);
    rowHeights.back() = std::max(rowHeights.back(), entries[i].thumb.height);
  }
  Picture sheet;
  // Six thumbnails 270 high make 4 columns and 2 rows: 16 + 4 * 496 = 2000 wide and 16 + 2 * (270
  // + 44 + 16) = 676 high.
  sheet.width = kMargin + columns * (kThumbWidth + kMargin);
  sheet.height = kMargin;
  for (int h : rowHeights)
    sheet.height += h + kCaptionHeight + kMargin;
  if (entries.empty()) sheet.height += kCaptionHeight;
  sheet.pixels.assign(static_cast<size_t>(sheet.width) * static_cast<size_t>(sheet.height), 0);

  cairo_surface_t* surface = SurfaceOf(sheet);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0.16, 0.16, 0.18);
  cairo_paint(cr);
  if (entries.empty()) {
    cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
    Caption(cr, "no pictures in this session", kMargin, kMargin, kThumbWidth);
  }
  int y = kMargin;
  for (size_t row = 0; row < rowHeights.size(); ++row) {
    for (size_t col = 0; col < static_cast<size_t>(kColumns); ++col) {
      const size_t i = row * kColumns + col;
      if (i >= entries.size()) break;
      const Entry& e = entries[i];
      const double x = kMargin + static_cast<double>(col) * (kThumbWidth + kMargin);
      cairo_surface_t* thumb = SurfaceOf(e.thumb);
      cairo_set_source_surface(cr, thumb, x, y);
      cairo_paint(cr);
      cairo_surface_destroy(thumb);
      // Setting the thumbnail as source replaced the text colour, so it is set again for each
      // caption.
      cairo_set_source_rgb(cr, 0.92, 0.92, 0.92);
      Caption(cr, fmt::format("{:.3f} s  {}", e.time, e.cause), x, y + e.thumb.height + 4, kThumbWidth);
    }
    y += rowHeights[row] + kCaptionHeight + kMargin;
  }
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
  return WritePng(sheet, file, error);
}

}  // namespace Engine::UI::Render
