/*
 * Draws a World's enabled root canvases into a Picture in software, with cairo for shapes and
 * images and pango for text. Draw lays the interface out at the wanted size, binds the State to
 * the picture's pixels, paints them black and sends each root canvas through DrawTree, which
 * visits objects in paint order and hands them to DrawObject. That works out one Placement per
 * object and picks a drawing method for each enabled component. The cairo context, the single text
 * layout and the sprite cache live in State and are reused from one drawing to the next. Bind must
 * come before any element is drawn, since it sets the context and the picture height that
 * placement relies on.
 */
#include "platform/ui_render/ui_renderer.h"

#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/ui_render/label_markup.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <span>
#include <cmath>
#include <numbers>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine::UI::Render {
namespace {

constexpr const char* kFontFamily = "DejaVu Sans";  // has Latin and the Arabic presentation forms
// Also keeps the divisions by a Placement's width and height, in PlacementOf and in DrawRawImage,
// away from zero.
constexpr float kSmallestRectSide = 1e-4f;          // UI units; a thinner rectangle draws nothing
constexpr float kPlaceholderShade = 0.45f;    // a placeholder's box: its colour darkened so its name reads
constexpr double kPlaceholderTextMax = 28.0;  // UI units
constexpr double kPlaceholderTextMin = 6.0;

// A sprite name becomes a file name only when it cannot leave the directory.
bool SafeSpriteName(const std::string& name) {
  // The allowed characters hold no slash or backslash, and the leading dot is refused, so names
  // such as "../x" or ".." are turned down while "icon.small" passes. The cast in the loop
  // matters: isalnum on a negative char is undefined.
  if (name.empty() || name.size() > 128 || name[0] == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == ' ' || c == '.';
  });
}

// An element's rectangle: its size in UI units and the matrix from its own
// rectangle space (origin top left, y down, in UI units) to the picture.
struct Placement {
  double width = 0, height = 0;
  cairo_matrix_t matrix{};
};

// Fills `out` from the object's world corners; false means there is nothing to draw and `out` must
// not be used. Three corners are enough to fix the matrix, so rotation, scale and skew come
// through as well as position.
bool PlacementOf(const SceneObject& object, int pictureHeight, Placement& out) {
  const RectBounds r = LocalRect(object);
  if (r.Width() < kSmallestRectSide || r.Height() < kSmallestRectSide) return false;
  const std::array<Vec3, 4> c = WorldCorners(object);  // bottom left, top left, top right, bottom right
  // Screen y grows upward, picture rows downward.
  auto flip = [pictureHeight](const Vec3& p) { return std::pair<double, double>(p.x, pictureHeight - p.y); };
  const auto [blx, bly] = flip(c[0]);
  const auto [tlx, tly] = flip(c[1]);
  const auto [trx, try_] = flip(c[2]);
  out.width = r.Width();
  out.height = r.Height();
  // The columns are the steps in the picture for one UI unit right and one unit down, and the
  // origin is the top left corner. A 200 x 100 rectangle whose corners land at top left (100,100),
  // top right (500,100) and bottom left (100,300) gives steps (2,0) and (0,2) from (100,100).
  cairo_matrix_init(&out.matrix, (trx - tlx) / out.width, (try_ - tly) / out.width, (blx - tlx) / out.height,
                    (bly - tly) / out.height, tlx, tly);
  // A rectangle scaled to nothing (a panel popping in from scale 0) is invisible.
  const double det = out.matrix.xx * out.matrix.yy - out.matrix.xy * out.matrix.yx;
  // Cairo puts a context into a lasting error state when it is given a matrix that cannot be
  // inverted, which would blank everything drawn later. The test also turns away infinite and NaN
  // corners.
  return std::isfinite(det) && std::fabs(det) > 1e-12;
}

}  // namespace

// The cairo and pango objects kept between drawings, owned here and released by the destructor.
// The pixels are not owned: the surface writes straight into the buffer of the bound picture.
struct UiRenderer::State {
  std::filesystem::path sprites;
  cairo_surface_t* surface = nullptr;
  const uint32_t* surfaceData = nullptr;  // the picture buffer the surface draws into
  int width = 0, height = 0;
  cairo_t* cr = nullptr;
  PangoContext* pango = nullptr;
  PangoLayout* layout = nullptr;
  PangoFontDescription* font = nullptr;
  // Keyed by sprite name and owned by this map; callers of Sprite borrow the surface and must not
  // destroy it.
  std::unordered_map<std::string, cairo_surface_t*> spriteFiles;  // null: no readable file
  // Filled while a tree is walked and read by the same walk. The pointers are only meant for the
  // current drawing, so Draw clears the list before it starts.
  std::vector<const SceneObject*> drawnAsFill;                    // slider fills, drawn with their slider

  ~State() {
    for (auto& [name, s] : spriteFiles)
      if (s) cairo_surface_destroy(s);
    if (font) pango_font_description_free(font);
    if (layout) g_object_unref(layout);
    if (pango) g_object_unref(pango);
    ReleaseSurface();
  }

  // Drops what is tied to one pixel buffer and leaves the text objects alone, since they serve any
  // surface. Setting the pointers to null lets it run on a State that was never bound, or twice in
  // a row.
  void ReleaseSurface() {
    if (cr) cairo_destroy(cr);
    if (surface) cairo_surface_destroy(surface);
    cr = nullptr;
    surface = nullptr;
    surfaceData = nullptr;
  }

  // Points the context at the picture's pixels, keeping the old surface when buffer and size are
  // both unchanged. The address alone is not enough: going from 800 x 600 to 600 x 800 needs the
  // same number of pixels and can keep the same buffer, but the rows differ in length. The picture
  // must be sized before this call, and resizing it afterwards calls for another.
  void Bind(Picture& picture) {
    if (surface && surfaceData == picture.pixels.data() && width == picture.width && height == picture.height)
      return;
    ReleaseSurface();
    // Rows are packed with no padding, so the stride is four bytes times the width, which is also
    // the alignment cairo asks for in this format.
    surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(picture.pixels.data()),
                                                  CAIRO_FORMAT_ARGB32, picture.width, picture.height,
                                                  picture.width * 4);
    surfaceData = picture.pixels.data();
    width = picture.width;
    height = picture.height;
    cr = cairo_create(surface);
    if (!pango) MakeText();
  }

  // Runs once, at the first Bind; LayOut later fits the context to whichever cairo context is
  // current.
  void MakeText() {
    // The default font map belongs to pango and is not released here; the context made from it is
    // ours.
    pango = pango_font_map_create_context(pango_cairo_font_map_get_default());
    // One point is one UI unit; text goes left to right as stored (see label_markup.h).
    pango_cairo_context_set_resolution(pango, 72.0);
    pango_context_set_base_dir(pango, PANGO_DIRECTION_LTR);
    // Unhinted outlines: text scales with its rectangle and draws the same at any position.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(pango, options);
    cairo_font_options_destroy(options);
    layout = pango_layout_new(pango);
    // Together with the base direction above, this stops pango from choosing a paragraph's
    // direction from its first strong letter, which would turn Arabic text right to left.
    pango_layout_set_auto_dir(layout, FALSE);
    font = pango_font_description_from_string(kFontFamily);
  }

  // Returns the sprite's surface, or null when a placeholder has to stand in. The name is entered
  // as null before the file is looked for, so a failed lookup is remembered too: a file that
  // appears later is not seen by this renderer.
  cairo_surface_t* Sprite(const std::string& name) {
    auto [it, inserted] = spriteFiles.try_emplace(name, nullptr);
    if (!inserted || sprites.empty() || !SafeSpriteName(name)) return it->second;
    const std::filesystem::path file = sprites / (name + ".png");
    std::error_code ec;
    // The overload with an error code reports a failed lookup as false instead of throwing.
    if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
    cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
    // Cairo returns an error surface rather than null when loading fails, so the status has to be
    // asked, and even that surface has to be released.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(s);  // unreadable art: the placeholder stands in
      return nullptr;
    }
    it->second = s;
    return s;
  }

  // --- text

  // Lays `markup` out in a box `width` wide; false when the markup does not parse.
  void LayOut(const std::string& markup, const std::string& plain, double size, double width,
              PangoAlignment alignment, bool justify) {
    // Takes the current transformation from the cairo context, so the element's matrix must be set
    // before LayOut is called. The layout is then told that its context changed, so that it does
    // not keep measurements made for another element.
    pango_cairo_update_context(cr, pango);
    pango_layout_context_changed(layout);
    // Pango counts sizes in 1/1024 of a point: 12.5 becomes 12800. The lower bound of 1 keeps a
    // tiny size from rounding to zero.
    pango_font_description_set_size(font, std::max(1, static_cast<int>(std::lround(size * PANGO_SCALE))));
    pango_layout_set_font_description(layout, font);
    pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
    // Lines break between words where they can, and inside a word only when it does not fit on a
    // line by itself.
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_alignment(layout, alignment);
    pango_layout_set_justify(layout, justify);
    PangoAttrList* attributes = nullptr;
    char* text = nullptr;
    if (pango_parse_markup(markup.c_str(), -1, 0, &attributes, &text, nullptr, nullptr)) {
      pango_layout_set_text(layout, text, -1);
      pango_layout_set_attributes(layout, attributes);
      // The layout holds its own reference to the attributes and its own copy of the text, so both
      // are released here.
      pango_attr_list_unref(attributes);
      g_free(text);
    } else {  // markup the converter let through but the layout refuses: the text as typed
      // The layout is shared, so attributes left from the previous text would otherwise style this
      // one.
      pango_layout_set_attributes(layout, nullptr);
      pango_layout_set_text(layout, plain.c_str(), static_cast<int>(plain.size()));
    }
  }

  // Height in UI units of the text laid out last, taken from the logical extents, which count full
  // line heights rather than the inked shapes. Read it before the next LayOut replaces the text.
  double LayoutHeight() {
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    return static_cast<double>(logical.height) / PANGO_SCALE;
  }

  // Paints what the caller drew between BeginLayer and EndLayer with `alpha`.
  void BeginLayer(double alpha) {
    // Collects the drawing in a group, so overlapping shapes fade as one: at half alpha a slider's
    // bar would otherwise show through its handle. An opaque element skips the group. EndLayer
    // must be given the same alpha, or pushes and pops no longer pair up.
    if (alpha < 1.0) cairo_push_group(cr);
  }
  void EndLayer(double alpha) {
    if (alpha >= 1.0) return;
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
  }

  // --- elements

  void DrawImage(const Image& image, const Placement& p, float groupAlpha);
  void DrawSpriteFile(cairo_surface_t* sprite, const Placement& p, const Color& c, double alpha,
                      bool keepAspect);
  void DrawPlaceholder(const std::string& name, const Placement& p, const Color& c, double alpha);
  void ClipFill(const Image& image, const Placement& p);
  void DrawRawImage(const RawImage& raw, const Placement& p, float groupAlpha);
  void DrawLabel(const Label& label, const Placement& p, float groupAlpha);
  void DrawSlider(const Slider& slider, const Placement& p, float groupAlpha);
  void DrawToggle(const Toggle& toggle, const Placement& p, float groupAlpha);
  void DrawSliderFill(const Slider& slider, const SceneObject& fill, const Placement& p);
  void DrawSliderState(const Slider& slider, const SceneObject& object, const Placement& p, float groupAlpha);
  void DrawObject(const SceneObject& object);
  void DrawTree(const SceneObject& root);
};

// --- images ----------------------------------------------------------------------

void UiRenderer::State::ClipFill(const Image& image, const Placement& p) {
  const double f = image.FillAmount();
  const double w = p.width, h = p.height;
  // The farthest corner from any pivot used below is at most the diagonal away, and the diagonal
  // is shorter than width plus height.
  const double reach = w + h;  // a pie this large covers the whole rectangle
  const double turn = image.FillClockwise() ? 1.0 : -1.0;
  // Angles start at the right and, because y points down here, grow clockwise on the screen.
  // Straight up is therefore -pi/2.
  auto pie = [&](double cx, double cy, double start, double sweep) {
    cairo_move_to(cr, cx, cy);
    if (turn > 0)
      cairo_arc(cr, cx, cy, reach, start, start + sweep);
    else
      cairo_arc_negative(cr, cx, cy, reach, start, start - sweep);
    cairo_close_path(cr);
  };
  constexpr double pi = std::numbers::pi;
  switch (image.GetFillMethod()) {
    case FillMethod::Horizontal:
      cairo_rectangle(cr, 0, 0, w * f, h);
      break;
    case FillMethod::Vertical:
      // Grows from the bottom: with a height of 100 and an amount of 0.3 the strip starts at y 70
      // and is 30 high.
      cairo_rectangle(cr, 0, h * (1 - f), w, h * f);
      break;
    case FillMethod::Radial90:
      // The pivot is the bottom left corner. Clockwise sweeps from straight up towards the right;
      // the other way starts at the right and sweeps up.
      pie(0, h, -pi / 2 + (turn > 0 ? 0 : pi / 2), f * pi / 2);
      break;
    case FillMethod::Radial180:
      // The pivot is the middle of the bottom edge, starting at the left when clockwise and at the
      // right otherwise; both pass over the top.
      pie(w / 2, h, turn > 0 ? pi : 0, f * pi);
      break;
    case FillMethod::Radial360:
      // Starts straight up from the centre, so a clockwise amount of 0.25 uncovers the top right
      // quarter.
      pie(w / 2, h / 2, -pi / 2, f * 2 * pi);
      break;
  }
  cairo_clip(cr);
}

// Draws one image in one of three ways: a plain rectangle when it names no sprite, the sprite's
// art when it can be loaded, and a named placeholder otherwise. The save and restore around it
// also undo the clips and scaling made by the methods it calls.
void UiRenderer::State::DrawImage(const Image& image, const Placement& p, float groupAlpha) {
  const Color c = image.DrawnColor();
  const double alpha = std::clamp(c.a * groupAlpha, 0.0f, 1.0f);
  if (alpha <= 0.0 || (image.Type() == ImageType::Filled && image.FillAmount() <= 0.0f)) return;
  cairo_save(cr);
  cairo_set_matrix(cr, &p.matrix);
  // A completely filled image needs no clip; an empty one has already returned above.
  if (image.Type() == ImageType::Filled && image.FillAmount() < 1.0f) ClipFill(image, p);
  const std::string& name = image.ActiveSprite();
  if (name.empty()) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
    cairo_rectangle(cr, 0, 0, p.width, p.height);
    cairo_fill(cr);
  } else if (cairo_surface_t* sprite = Sprite(name)) {
    DrawSpriteFile(sprite, p, c, alpha, image.PreserveAspect());
  } else {
    DrawPlaceholder(name, p, c, alpha);
  }
  cairo_restore(cr);
}

void UiRenderer::State::DrawSpriteFile(cairo_surface_t* sprite, const Placement& p, const Color& c,
                                       double alpha, bool keepAspect) {
  const double sw = cairo_image_surface_get_width(sprite), sh = cairo_image_surface_get_height(sprite);
  if (sw <= 0 || sh <= 0) return;
  double sx = p.width / sw, sy = p.height / sh;
  if (keepAspect) {
    // The smaller scale fits the whole sprite in and the rest is split evenly. A 100 x 50 sprite
    // in a 200 x 200 rectangle has scales 2 and 4, uses 2, and is drawn 200 x 100 with 50 free
    // above and below.
    const double s = std::min(sx, sy);
    cairo_translate(cr, (p.width - sw * s) / 2, (p.height - sh * s) / 2);
    sx = sy = s;
  }
  cairo_scale(cr, sx, sy);
  cairo_rectangle(cr, 0, 0, sw, sh);
  // Needed because the edge pixels are extended without limit: the paint calls below would
  // otherwise spread them beyond the sprite's area.
  cairo_clip(cr);
  // Stretched art keeps its edge pixels up to the edge instead of fading out.
  auto source = [this, sprite] {
    cairo_set_source_surface(cr, sprite, 0, 0);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  };
  const bool white = c.r >= 1.0f && c.g >= 1.0f && c.b >= 1.0f;
  // Multiplying by white changes nothing, so the untinted case skips the group.
  if (white) {
    source();
    cairo_paint_with_alpha(cr, alpha);
    return;
  }
  // Tint: the sprite times the colour, keeping the sprite's own coverage.
  cairo_push_group(cr);
  source();
  cairo_paint(cr);
  // For an opaque pixel this multiplies the channels: 0.5 under a tint of 0.5 gives 0.25. Where
  // the sprite is fully transparent it leaves the plain tint instead, which is why the next step
  // cuts the result back with the sprite's own alpha.
  cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
  cairo_set_source_rgb(cr, c.r, c.g, c.b);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
  source();
  cairo_paint(cr);
  cairo_pop_group_to_source(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_paint_with_alpha(cr, alpha);
}

// Draws a darkened box with a lighter outline and the sprite's name, so missing art can be
// recognised in the picture. The shapes are drawn opaque inside one layer, which then applies the
// alpha once.
void UiRenderer::State::DrawPlaceholder(const std::string& name, const Placement& p, const Color& c,
                                        double alpha) {
  BeginLayer(alpha);
  cairo_set_source_rgb(cr, c.r * kPlaceholderShade, c.g * kPlaceholderShade, c.b * kPlaceholderShade);
  cairo_rectangle(cr, 0, 0, p.width, p.height);
  cairo_fill(cr);
  const double line = std::clamp(std::min(p.width, p.height) * 0.02, 1.0, 3.0);
  cairo_set_line_width(cr, line);
  cairo_set_source_rgb(cr, c.r * 0.8, c.g * 0.8, c.b * 0.8);
  // A stroke is centred on its path, so insetting by half the line width keeps the outline inside
  // the rectangle.
  cairo_rectangle(cr, line / 2, line / 2, p.width - line, p.height - line);
  cairo_stroke(cr);
  // A box 50 units high gets text of size 15; from about 93 units up the size stays at 28.
  const double size = std::clamp(p.height * 0.3, kPlaceholderTextMin, kPlaceholderTextMax);
  // Boxes lower than 6 units or narrower than 12 stay unnamed. The width limit also keeps the text
  // width below positive; pango takes a negative one as no wrapping at all.
  if (p.height >= kPlaceholderTextMin && p.width >= kPlaceholderTextMin * 2) {
    std::string markup = "<i>";
    markup += LabelMarkup(name, false, static_cast<float>(size));
    markup += "</i>";
    LayOut(markup, name, size, p.width - 2 * line, PANGO_ALIGN_CENTER, false);
    cairo_move_to(cr, line, line + 2);
    cairo_set_source_rgb(cr, c.r * 0.9, c.g * 0.9, c.b * 0.9);
    pango_cairo_show_layout(cr, layout);
  }
  EndLayer(alpha);
}

// Copies the texture into a temporary cairo surface on each call, tinted and turned upright, then
// spreads the part chosen by the UV rectangle over the element. A missing or empty texture takes
// the early way out, which has to restore the context itself.
void UiRenderer::State::DrawRawImage(const RawImage& raw, const Placement& p, float groupAlpha) {
  const std::shared_ptr<Texture>& texture = raw.GetTexture();
  const Color c = raw.DrawnColor();
  const double alpha = std::clamp(c.a * groupAlpha, 0.0f, 1.0f);
  if (alpha <= 0.0) return;
  cairo_save(cr);
  cairo_set_matrix(cr, &p.matrix);
  if (!texture || texture->Width() == 0 || texture->Height() == 0) {
    // No texture shows as a plain rectangle of the colour.
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
    cairo_rectangle(cr, 0, 0, p.width, p.height);
    cairo_fill(cr);
    cairo_restore(cr);
    return;
  }
  // The texture's rows run from the bottom; premultiply and tint as it is copied.
  const int tw = texture->Width(), th = texture->Height();
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, tw, th);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  const std::span<const Color32> pixels = texture->Pixels();
  for (int y = 0; y < th; ++y) {
    auto* row =
        reinterpret_cast<uint32_t*>(data + static_cast<size_t>(th - 1 - y) * static_cast<size_t>(stride));
    for (int x = 0; x < tw; ++x) {
      const Color32 px = pixels[static_cast<size_t>(y) * static_cast<size_t>(tw) + static_cast<size_t>(x)];
      const double a = px.a / 255.0;
      auto ch = [a](uint8_t v, float tint) {
        // Colour is stored already multiplied by alpha, as the surface format requires: a channel
        // of 200 with tint 0.5 and alpha 128 becomes 200 x 0.5 x 0.502, rounded to 50.
        return static_cast<uint32_t>(std::lround(std::clamp(v * tint * a, 0.0, 255.0)));
      };
      row[x] =
          (static_cast<uint32_t>(px.a) << 24) | (ch(px.r, c.r) << 16) | (ch(px.g, c.g) << 8) | ch(px.b, c.b);
    }
  }
  // Cairo must be told about pixels written behind its back before it uses the surface as a
  // source.
  cairo_surface_mark_dirty(s);
  // The UV rectangle picks the part of the texture spread over the element.
  const UvRect& uv = raw.GetUvRect();
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(s);
  // Inside 0..1 the edge texels reach the edge; a wider rectangle repeats the texture.
  const bool inside = uv.x >= 0 && uv.y >= 0 && uv.x + uv.width <= 1 && uv.y + uv.height <= 1;
  cairo_pattern_set_extend(pattern, inside ? CAIRO_EXTEND_PAD : CAIRO_EXTEND_REPEAT);
  // A UV side near zero would give a matrix that cannot be inverted, so nothing is drawn. Negative
  // sides pass the test and mirror the texture.
  if (std::fabs(uv.width) > 1e-6f && std::fabs(uv.height) > 1e-6f) {
    // element (0..w, 0..h, y down) -> texture pixels (u right, v up from the bottom)
    cairo_matrix_t m;
    const double su = uv.width * tw / p.width, sv = uv.height * th / p.height;
    // A pattern's matrix leads from the element to the texture, not the other way. For a 64 x 64
    // texture with UV (0, 0.5, 1, 0.5) on a 128 x 32 element the scales are 0.5 and 1 and the
    // offset is (0, 0), so the element shows the texture's upper half.
    cairo_matrix_init(&m, su, 0, 0, sv, uv.x * tw, th - (uv.y + uv.height) * th);
    cairo_pattern_set_matrix(pattern, &m);
    cairo_set_source(cr, pattern);
    cairo_rectangle(cr, 0, 0, p.width, p.height);
    cairo_clip(cr);
    cairo_paint_with_alpha(cr, alpha);
  }
  cairo_pattern_destroy(pattern);
  cairo_surface_destroy(s);
  cairo_restore(cr);
}

// --- text ------------------------------------------------------------------------

void UiRenderer::State::DrawLabel(const Label& label, const Placement& p, float groupAlpha) {
  const Color c = label.DrawnColor();
  const double alpha = std::clamp(c.a * groupAlpha, 0.0f, 1.0f);
  if (alpha <= 0.0 || label.Text().empty() || label.FontSize() <= 0.0f) return;
  cairo_save(cr);
  cairo_set_matrix(cr, &p.matrix);
  PangoAlignment alignment = PANGO_ALIGN_LEFT;
  const HorizontalPlacement placement = PlacementOf(label.Alignment());
  if (placement == HorizontalPlacement::Center) alignment = PANGO_ALIGN_CENTER;
  if (placement == HorizontalPlacement::Right) alignment = PANGO_ALIGN_RIGHT;
  // Justified text keeps the left alignment set above, which then governs lines that are not
  // stretched.
  const bool justify = placement == HorizontalPlacement::Justified || placement == HorizontalPlacement::Flush;
  LayOut(LabelMarkup(label.Text(), label.RichText(), label.FontSize()), label.Text(), label.FontSize(),
         p.width, alignment, justify);
  const double textHeight = LayoutHeight();
  double y = 0;  // text taller than its rectangle overflows from the band's edge, as it would on the device
  // The offset may be negative: text 60 high in a rectangle 40 high starts at -10 and overflows
  // equally above and below. At the bottom it would start at -20.
  if (BandOf(label.Alignment()) == VerticalBand::Middle) y = (p.height - textHeight) / 2;
  if (BandOf(label.Alignment()) == VerticalBand::Bottom) y = p.height - textHeight;
  // The layer fades the whole text, including parts whose colour comes from the markup rather than
  // from the source colour set here.
  BeginLayer(alpha);
  cairo_move_to(cr, 0, y);
  cairo_set_source_rgb(cr, c.r, c.g, c.b);
  pango_cairo_show_layout(cr, layout);
  EndLayer(alpha);
  cairo_restore(cr);
}

// --- controls without graphics of their own --------------------------------------

// The part of a slider's width x height rectangle that its value fills, from the
// side its direction starts at: x, y, width, height.
static std::array<double, 4> FilledPart(const Slider& slider, double width, double height) {
  // For a slider 200 wide at 0.25, left to right gives x 0 and width 50, and right to left gives x
  // 150 and width 50. Top to bottom leaves the switch and uses the last return.
  const double v = slider.NormalizedValue();
  switch (slider.Direction()) {
    case SliderDirection::LeftToRight:
      return {0, 0, width * v, height};
    case SliderDirection::RightToLeft:
      return {width * (1 - v), 0, width * v, height};
    case SliderDirection::BottomToTop:
      return {0, height * (1 - v), width, height * v};
    case SliderDirection::TopToBottom:
      break;
  }
  return {0, 0, width, height * v};
}

void UiRenderer::State::DrawSlider(const Slider& slider, const Placement& p, float groupAlpha) {
  const double alpha = std::clamp(groupAlpha * (slider.IsInteractable() ? 1.0f : 0.5f), 0.0f, 1.0f);
  if (alpha <= 0.0) return;
  const auto [x, y, w, h] = FilledPart(slider, p.width, p.height);
  cairo_save(cr);
  cairo_set_matrix(cr, &p.matrix);
  BeginLayer(alpha);
  cairo_set_source_rgb(cr, 0.25, 0.25, 0.28);
  cairo_rectangle(cr, 0, 0, p.width, p.height);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.30, 0.62, 1.0);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
  // the handle at the value's end
  const bool horizontal = slider.Direction() == SliderDirection::LeftToRight ||
                          slider.Direction() == SliderDirection::RightToLeft;
  // A radius of three quarters of the short side makes the handle stand out from the bar: on a 200
  // x 20 slider it is 15, so it reaches 5 units past each long edge.
  const double r = std::min(p.width, p.height) * 0.75;
  // The handle sits on the moving edge of the filled part, which is its far end or its near end
  // depending on the direction, and in the middle across the bar.
  const double hx =
      horizontal ? (slider.Direction() == SliderDirection::LeftToRight ? x + w : x) : p.width / 2;
  const double hy =
      horizontal ? p.height / 2 : (slider.Direction() == SliderDirection::BottomToTop ? y : y + h);
  cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
  cairo_arc(cr, hx, hy, r, 0, 2 * std::numbers::pi);
  cairo_fill(cr);
  EndLayer(alpha);
  cairo_restore(cr);
}

// A slider's fill is its first child with an image: the image is spread over the
// part of the slider's rectangle that its value fills, as the fill rectangle of a
// slider follows its value on the device.
const SceneObject* FillOf(const Slider& slider) {
  // Children that are inactive, have no rectangle or have their image disabled are passed over,
  // and the next one is tried. Null when none qualifies.
  for (const SceneObject* child : slider.GetSceneObject()->Children())
    if (child->ActiveInHierarchy() && child->HasRect())
      if (const Image* image = child->GetComponent<Image>(); image && image->Enabled()) return child;
  return nullptr;
}

void UiRenderer::State::DrawSliderFill(const Slider& slider, const SceneObject& fill, const Placement& p) {
  const auto [x, y, w, h] = FilledPart(slider, p.width, p.height);
  // At value 0 the part has no extent, and scaling an image into it would give a matrix that
  // cannot be inverted.
  if (w < kSmallestRectSide || h < kSmallestRectSide) return;
  Placement part;
  part.width = w;
  part.height = h;
  cairo_matrix_t shift;
  cairo_matrix_init_translate(&shift, x, y);
  // Cairo applies the first matrix first: the shift is made in the slider's own units, then the
  // slider's matrix takes it to the picture. The fill therefore follows the slider's scale and
  // rotation, and its own rectangle is not used.
  cairo_matrix_multiply(&part.matrix, &shift, &p.matrix);
  // The fill object's own group alpha is used, since it can have a canvas group that the slider
  // does not.
  DrawImage(*fill.GetComponent<Image>(), part, CanvasGroup::EffectiveAlpha(fill));
}

// Draws a square box at the left edge, centred vertically, with a tick when on. The tick's points
// and line width are fractions of the box side, so it scales with the box.
void UiRenderer::State::DrawToggle(const Toggle& toggle, const Placement& p, float groupAlpha) {
  const double alpha = std::clamp(groupAlpha * (toggle.IsInteractable() ? 1.0f : 0.5f), 0.0f, 1.0f);
  if (alpha <= 0.0) return;
  const double side = std::min(p.width, p.height);
  cairo_save(cr);
  cairo_set_matrix(cr, &p.matrix);
  BeginLayer(alpha);
  cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
  cairo_rectangle(cr, 0, (p.height - side) / 2, side, side);
  cairo_fill(cr);
  if (toggle.IsOn()) {
    const double y0 = (p.height - side) / 2;
    cairo_set_source_rgb(cr, 0.1, 0.55, 0.2);
    cairo_set_line_width(cr, side * 0.14);
    cairo_move_to(cr, side * 0.2, y0 + side * 0.55);
    cairo_line_to(cr, side * 0.42, y0 + side * 0.78);
    cairo_line_to(cr, side * 0.82, y0 + side * 0.25);
    cairo_stroke(cr);
  }
  EndLayer(alpha);
  cairo_restore(cr);
}

// --- the tree --------------------------------------------------------------------

void UiRenderer::State::DrawSliderState(const Slider& slider, const SceneObject& object, const Placement& p,
                                        float groupAlpha) {
  if (const SceneObject* fill = FillOf(slider)) {
    DrawSliderFill(slider, *fill, p);
    // Recorded even when the value is 0 and nothing was drawn; otherwise DrawTree would reach the
    // child later and draw it across its full rectangle. A slider with children but no fill draws
    // nothing here, as its children appear on their own.
    drawnAsFill.push_back(fill);
  } else if (object.ChildCount() == 0) {
    DrawSlider(slider, p, groupAlpha);
  }
}

// Draws one object's enabled components in the order they are held, later ones on top. Children
// are left to DrawTree, so returning early here for a missing rectangle or a zero alpha does not
// hide them: each is judged by its own placement and alpha.
void UiRenderer::State::DrawObject(const SceneObject& object) {
  Placement p;
  if (!object.HasRect() || !PlacementOf(object, height, p)) return;
  const float groupAlpha = CanvasGroup::EffectiveAlpha(object);
  if (groupAlpha <= 0.0f) return;
  for (const auto& component : object.Components()) {
    if (!component->Enabled()) continue;
    const Component* c = component.get();
    if (auto* image = dynamic_cast<const Image*>(c))
      DrawImage(*image, p, groupAlpha);
    else if (auto* raw = dynamic_cast<const RawImage*>(c))
      DrawRawImage(*raw, p, groupAlpha);
    else if (auto* label = dynamic_cast<const Label*>(c))
      DrawLabel(*label, p, groupAlpha);
    else if (auto* slider = dynamic_cast<const Slider*>(c))
      DrawSliderState(*slider, object, p, groupAlpha);
    else if (auto* toggle = dynamic_cast<const Toggle*>(c); toggle && object.ChildCount() == 0)
      DrawToggle(*toggle, p, groupAlpha);
  }
}

// Walks the tree depth first with its own stack, parents before children, so that children paint
// over them. This order also lets a slider record its fill before the walk reaches that child.
void UiRenderer::State::DrawTree(const SceneObject& root) {
  std::vector<const SceneObject*> pending{&root};
  while (!pending.empty()) {
    const SceneObject* o = pending.back();
    pending.pop_back();
    // Skipping here, or at the disabled nested canvas below, drops the whole subtree, because its
    // children are never pushed.
    if (!o->ActiveInHierarchy()) continue;
    if (o != &root)
      if (const Canvas* nested = o->GetComponent<Canvas>(); nested && !nested->Enabled()) continue;
    if (std::find(drawnAsFill.begin(), drawnAsFill.end(), o) == drawnAsFill.end()) DrawObject(*o);
    // Pushed last to first so that the first child is popped first: with children A and B, A and
    // everything under it is drawn before B, which then lies on top.
    for (size_t i = o->ChildCount(); i-- > 0;)
      pending.push_back(o->Child(i));
  }
}

// --- UiRenderer -------------------------------------------------------------------

UiRenderer::UiRenderer(std::filesystem::path spritesDirectory) : state(std::make_unique<State>()) {
  state->sprites = std::move(spritesDirectory);
}

// Defined here because destroying the state needs the complete State type.
UiRenderer::~UiRenderer() = default;

void UiRenderer::Draw(World& world, Picture& picture) {
  Draw(world, world.device.screenWidth, world.device.screenHeight, picture);
}

void UiRenderer::Draw(World& world, int width, int height, Picture& picture) {
  if (width < 1 || height < 1 || width > Texture::kMaxSide || height > Texture::kMaxSide) {
    // An empty picture is how a refused size is reported: ScreenCapture tests for a width of 0.
    // This happens before the device is touched, so there is nothing to put back.
    picture = {};
    return;
  }
  // the layout at the picture's size
  const int deviceWidth = world.device.screenWidth, deviceHeight = world.device.screenHeight;
  const bool resized = deviceWidth != width || deviceHeight != height;
  // The world's own resolution is changed for the length of the drawing, so that canvases lay
  // themselves out for the picture. Any return added further down must first restore it, as the
  // end of this method does.
  if (resized) world.device.SetResolution(width, height, world.device.fullScreen);
  Canvas::RefreshLayout(world);

  // a black screen
  picture.width = width;
  picture.height = height;
  // At an unchanged size this keeps the buffer, and Bind can then keep its surface. Old contents
  // remain until the black paint below, which also makes every pixel opaque.
  picture.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  state->Bind(picture);
  cairo_t* cr = state->cr;
  cairo_identity_matrix(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);

  // root canvases bottom first: by sorting order, then in creation order
  std::vector<Canvas*> canvases;
  for (Canvas* c : world.FindAllActive<Canvas>())
    if (c->Enabled() && c->IsRootCanvas()) canvases.push_back(c);
  // Only a stable sort keeps equal orders as they were found: orders 1, 0, 1 come out as the
  // second canvas, then the first, then the third.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
  state->drawnAsFill.clear();
  for (const Canvas* c : canvases)
    state->DrawTree(*c->GetSceneObject());
  // Cairo may hold drawing back; after the flush the picture's pixels can be read directly, as
  // when they are written to a file.
  cairo_surface_flush(state->surface);

  if (resized) {
    world.device.SetResolution(deviceWidth, deviceHeight, world.device.fullScreen);
    // The layout has to be computed again after the size is put back, or the world would keep
    // element positions meant for the picture.
    Canvas::RefreshLayout(world);
  }
}

}  // namespace Engine::UI::Render
