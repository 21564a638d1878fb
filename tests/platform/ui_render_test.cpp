// The UI renderer, checked by what a picture must show: colours in the right
// places, text inside its rectangle, Arabic in its stored order, nothing of what
// is hidden. Pictures are small (64 x 32 and the like) so every pixel can be read.
#include "platform/engine/event_stream.h"
#include "platform/text/arabic_shaper.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/label.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/ui_render/contact_sheet.h"
#include "platform/ui_render/label_markup.h"
#include "platform/ui_render/screen_capture.h"
#include "platform/ui_render/ui_renderer.h"
#include "ui_fixture.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

namespace {

using Engine::Color;
using Engine::Vec2;
using Engine::UI::Color32;
using Engine::UI::Render::Picture;

// The limits let slightly blended edge pixels pass, but not red at half alpha over black, whose r
// is about 128.
bool IsRed(Color32 p) {
  return p.r > 200 && p.g < 40 && p.b < 40;
}
bool IsFill(Color32 p) {  // a bare slider's filled track
  return p.b > 200 && p.r < 120;
}
bool IsCheck(Color32 p) {  // a bare toggle's check mark
  return p.g > 100 && p.r < 80 && p.b < 100;
}
// A sum under 480 is an average channel below 160, so the grey edge of a letter counts once it is
// more than about a third dark. Bare screen is black and counts too, which is why the text tests
// lay a white image under their label.
bool IsDark(Color32 p) {
  return p.r + p.g + p.b < 3 * 160;
}

// Pixels of `picture` in the box [x0, x1) x [y0, y1) (rows from the top) that pass `test`.
int CountIn(const Picture& picture, int x0, int y0, int x1, int y1, bool (*test)(Color32)) {
  int n = 0;
  // The box goes to At as it is, so callers keep it inside the picture. An empty box, such as 0,
  // 0, 0, 0, counts 0.
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      n += test(picture.At(x, y)) ? 1 : 0;
  return n;
}

// Gives each test a 64 x 32 screen and one canvas. A test hangs its widgets under the canvas and
// calls Draw, which pictures the world as it stands at that moment; changing a widget and drawing
// again gives a before and an after. The text tests raise the resolution first, as letters need
// more pixels.
class UiRender : public Testing::UiFixture {
 protected:
  UiRender() {
    W().device.SetResolution(64, 32, true);
    canvas = MakeCanvas("Canvas");
  }
  // An image over the given part of the canvas, in fractions of its size.
  Engine::UI::Image* MakeImage(const char* name, Engine::SceneObject* parent, Vec2 anchorMin, Vec2 anchorMax,
                               Color color, const std::string& sprite = "") {
    Engine::SceneObject* o = Make(name, parent);
    Engine::UiRect& r = o->Rect();
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    // With no size delta the rectangle is exactly the span between the anchors: {0, 0} to {0.5, 1}
    // on the 64 x 32 canvas is the left 32 x 32 pixels.
    r.sizeDelta = {0, 0};
    auto* image = o->AddComponent<Engine::UI::Image>();
    image->SetColor(color);
    image->SetSprite(sprite);
    return image;
  }
  Picture Draw(const std::filesystem::path& sprites = {}) {
    // A new renderer for each picture, so nothing a renderer keeps from one draw can reach the
    // next.
    Engine::UI::Render::UiRenderer renderer(sprites);
    Picture p;
    renderer.Draw(W(), p);
    return p;
  }

  Engine::SceneObject* canvas = nullptr;
  const Color kRed{1, 0, 0, 1};
};

TEST_F(UiRender, RedImageInTheLeftHalfIsRedThereAndNowhereElse) {
  MakeImage("Left", canvas, {0, 0}, {0.5f, 1}, kRed);
  const Picture p = Draw();
  ASSERT_EQ(p.width, 64);
  ASSERT_EQ(p.height, 32);
  EXPECT_EQ(CountIn(p, 0, 0, 32, 32, IsRed), 32 * 32);
  EXPECT_EQ(CountIn(p, 32, 0, 64, 32, IsRed), 0);
  EXPECT_EQ(p.At(40, 10), (Color32{0, 0, 0, 255}));  // the screen is black where nothing is drawn
}

TEST_F(UiRender, HiddenThingsDrawNothing) {
  const struct {
    const char* name;
    // Hides the red image by way of its panel, of the image itself or, through the captured
    // fixture, of the whole canvas; a row ignores the arguments it does not need.
    std::function<void(Engine::SceneObject* panel, Engine::UI::Image* image)> hide;
  } cases[] = {
      {"inactive panel", [](Engine::SceneObject* panel, auto*) { panel->SetActive(false); }},
      {"disabled image", [](auto*, Engine::UI::Image* image) { image->SetEnabled(false); }},
      {"canvas group at alpha 0", [](Engine::SceneObject* panel,
                                     auto*) { panel->AddComponent<Engine::UI::CanvasGroup>()->SetAlpha(0); }},
      {"transparent colour", [](auto*, Engine::UI::Image* image) { image->SetAlpha(0); }},
      {"press tint at alpha 0",
       [](auto*, Engine::UI::Image* image) {
         // Only the tint is transparent here. The image's own colour stays opaque red, so the row
         // fails if the tint's alpha is left out of the drawing.
         image->SetTint({1, 1, 1, 0});
       }},
      {"filled to 0",
       [](auto*, Engine::UI::Image* image) {
         image->SetType(Engine::UI::ImageType::Filled);
         image->SetFillAmount(0);
       }},
      {"scaled to nothing",
       [](Engine::SceneObject* panel, auto*) {
         // A scale of 0 in x and y on the panel has to reach the image below it and leave it no
         // area.
         panel->SetLocalScale({0, 0, 1});
       }},
      {"disabled canvas",
       [this](auto*, auto*) { canvas->GetComponent<Engine::UI::Canvas>()->SetEnabled(false); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One row disables the canvas that all rows share, so it is switched on again at the start of
    // each turn and the order of the rows does not matter.
    canvas->GetComponent<Engine::UI::Canvas>()->SetEnabled(true);
    Engine::SceneObject* panel = MakeFullRect("Panel", canvas);
    Engine::UI::Image* image = MakeImage("Red", panel, {0, 0}, {1, 1}, kRed);
    c.hide(panel, image);
    EXPECT_EQ(CountIn(Draw(), 0, 0, 64, 32, IsRed), 0);
    // The panel takes its image with it, so the next row's picture holds only what that row made.
    W().DestroyImmediate(panel);
  }
}

TEST_F(UiRender, CanvasGroupAlphaBlendsOverWhatIsBelow) {
  Engine::SceneObject* panel = MakeFullRect("Panel", canvas);
  MakeImage("Red", panel, {0, 0}, {1, 1}, kRed);
  // The group sits on the panel and not on the image, so its alpha has to reach a child. 0.5 x 255
  // is 127.5, and the tolerance of 2 below accepts either rounding.
  panel->AddComponent<Engine::UI::CanvasGroup>()->SetAlpha(0.5f);
  const Color32 p = Draw().At(10, 10);
  EXPECT_NEAR(p.r, 128, 2);  // half red over black
  EXPECT_EQ(p.g, 0);
}

TEST_F(UiRender, HigherSortingOrderIsOnTopWhateverTheCreationOrder) {
  // This canvas was made first, so creation order alone would put blue over it; the pixel at (10,
  // 10) tells the two rules apart. Green covers the right half only, so (50, 10) tests the tie
  // between two canvases of order 5.
  canvas->GetComponent<Engine::UI::Canvas>()->SetSortingOrder(5);
  MakeImage("Red", canvas, {0, 0}, {1, 1}, kRed);
  Engine::SceneObject* below = MakeCanvas("Below", 1);  // made later, drawn first
  MakeImage("Blue", below, {0, 0}, {1, 1}, {0, 0, 1, 1});
  Engine::SceneObject* above = MakeCanvas("Above", 5);  // same order, made later: on top
  MakeImage("Green", above, {0.5f, 0}, {1, 1}, {0, 1, 0, 1});
  const Picture p = Draw();
  EXPECT_TRUE(IsRed(p.At(10, 10)));
  EXPECT_EQ(p.At(50, 10), (Color32{0, 255, 0, 255}));
}

TEST_F(UiRender, FilledImagesShowTheirFillByMethod) {
  using Engine::UI::FillMethod;
  // Which quarter columns (left to right) and halves (top, bottom) end up red.
  const struct {
    const char* name;
    FillMethod method;
    float amount;
    bool clockwise;
    // The same red area is cut two ways, so left plus right equals top plus bottom. A quarter fill
    // from the left is 16 x 32 = 512 pixels, all in the left half, and 16 x 16 = 256 of them in
    // each of the top and bottom halves.
    int redLeft, redRight;  // red pixels in the left and right halves (of 32 x 32 each)
    int redTop, redBottom;  // and in the top and bottom halves (64 x 16 each)
  } cases[] = {
      {"horizontal quarter from the left", FillMethod::Horizontal, 0.25f, true, 16 * 32, 0, 16 * 16, 16 * 16},
      {"vertical half from the bottom", FillMethod::Vertical, 0.5f, true, 16 * 32, 16 * 32, 0, 64 * 16},
      {"radial 360 half, clockwise from the top: the right half", FillMethod::Radial360, 0.5f, true, 0,
       32 * 32, 16 * 32, 16 * 32},
      {"radial 360 half, counter-clockwise: the left half", FillMethod::Radial360, 0.5f, false, 32 * 32, 0,
       16 * 32, 16 * 32},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::UI::Image* image = MakeImage("Fill", canvas, {0, 0}, {1, 1}, kRed);
    image->SetType(Engine::UI::ImageType::Filled);
    image->SetFillMethod(c.method);
    image->SetFillAmount(c.amount);
    image->SetFillClockwise(c.clockwise);
    const Picture p = Draw();
    // Antialiased edges may tint a column or row either way.
    EXPECT_NEAR(CountIn(p, 0, 0, 32, 32, IsRed), c.redLeft, 40);
    // Within a left or right half, a slack of 40 covers one whole column or row of 32 pixels and a
    // little more. A quarter fill on the wrong side would be off by 512.
    EXPECT_NEAR(CountIn(p, 32, 0, 64, 32, IsRed), c.redRight, 40);
    EXPECT_NEAR(CountIn(p, 0, 0, 64, 16, IsRed), c.redTop, 40);
    EXPECT_NEAR(CountIn(p, 0, 16, 64, 32, IsRed), c.redBottom, 40);
    // An image left behind would show its red in the next row's picture.
    W().DestroyImmediate(image->GetSceneObject());
  }
}

TEST_F(UiRender, LabelTextIsDarkInsideItsRectangleOnly) {
  // The white ground is needed because the bare screen is black and IsDark would count it as ink.
  // The image is made before the screen grows, but its anchors span the canvas, so it should cover
  // the new size as well; an uncovered strip would break the equality at the end.
  MakeImage("White", canvas, {0, 0}, {1, 1}, Color::White());
  W().device.SetResolution(200, 60, true);
  Engine::SceneObject* box = MakeRect("Box", canvas, {20, 10}, {160, 40}, {0, 0});  // x 20..180, rows 10..50
  auto* label = box->AddComponent<Engine::UI::Label>();
  label->SetText("<b>Motorway</b>");
  label->SetFontSize(24);
  label->SetColor(Color::Black());
  label->SetAlignment(Engine::UI::TextAlignment::MiddleCenter);
  const Picture p = Draw();
  // Shows that there is text at all. Without it the equality below would also hold for a picture
  // with no ink.
  EXPECT_GT(CountIn(p, 20, 10, 180, 50, IsDark), 100);
  EXPECT_EQ(CountIn(p, 0, 0, 200, 60, IsDark), CountIn(p, 20, 10, 180, 50, IsDark));
}

TEST_F(UiRender, RichTextColourTagColoursItsLetters) {
  W().device.SetResolution(200, 60, true);
  auto* label = MakeFullRect("Box", canvas)->AddComponent<Engine::UI::Label>();
  label->SetFontSize(30);
  label->SetText("<color=#FF0000>Red</color>");  // white label, red letters
  Picture p = Draw();
  EXPECT_GT(CountIn(p, 0, 0, 200, 60, IsRed), 30);
  // The + makes the lambda a plain function pointer, the type CountIn takes. White letters have
  // full green and red ones none, so a count of 0 means that no letter kept the label's own
  // colour.
  EXPECT_EQ(CountIn(
                p, 0, 0, 200, 60, +[](Color32 c) { return c.g > 100; }),
            0);
  label->SetRichText(false);  // the tag shown as typed, in the label's white
  p = Draw();
  // With the tag taken as text the red must be gone, while the check after it makes sure that
  // white letters are there instead.
  EXPECT_EQ(CountIn(p, 0, 0, 200, 60, IsRed), 0);
  EXPECT_GT(CountIn(
                p, 0, 0, 200, 60, +[](Color32 c) { return c.g > 200; }),
            30);
}

TEST_F(UiRender, LabelAlignmentMovesTheTextInItsRectangle) {
  W().device.SetResolution(300, 100, true);
  MakeImage("White", canvas, {0, 0}, {1, 1}, Color::White());
  Engine::SceneObject* box = MakeFullRect("Box", canvas);
  auto* label = box->AddComponent<Engine::UI::Label>();
  label->SetText("Go");
  label->SetFontSize(20);
  label->SetColor(Color::Black());
  const struct {
    Engine::UI::TextAlignment alignment;
    int x0, y0, x1, y1;  // the third of the picture holding the text
  } cases[] = {
      {Engine::UI::TextAlignment::TopLeft, 0, 0, 100, 34},
      {Engine::UI::TextAlignment::MiddleCenter, 100, 33, 200, 67},
      {Engine::UI::TextAlignment::BottomRight, 200, 66, 300, 100},
  };
  // One label goes through all the alignments, so each picture also shows that the text has left
  // its former place: ink outside the expected cell makes the two counts differ.
  for (const auto& c : cases) {
    SCOPED_TRACE(Engine::UI::TextAlignmentName(c.alignment));
    label->SetAlignment(c.alignment);
    const Picture p = Draw();
    const int inside = CountIn(p, c.x0, c.y0, c.x1, c.y1, IsDark);
    EXPECT_GT(inside, 20);
    EXPECT_EQ(CountIn(p, 0, 0, 300, 100, IsDark), inside);
  }
}

// The reference: each character drawn by itself, one after the other from the
// left, so no layout step can reorder anything.
Picture DrawCharByChar(const std::string& text, int width, int height, double size) {
  Picture p;
  p.width = width;
  p.height = height;
  // Opaque white, one 32-bit value a pixel. Cairo draws straight into this memory with a stride of
  // width * 4 bytes, so the vector must not be resized while the surface exists.
  p.pixels.assign(static_cast<size_t>(width * height), 0xFFFFFFFFu);
  cairo_surface_t* s = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(p.pixels.data()),
                                                           CAIRO_FORMAT_ARGB32, width, height, width * 4);
  cairo_t* cr = cairo_create(s);
  PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
  // At 72 dots per inch a point is a pixel, so a size of 28 means 28 pixels.
  pango_cairo_context_set_resolution(context, 72.0);
  cairo_font_options_t* options = cairo_font_options_create();
  // Hinted metrics would round each character's advance to whole pixels, and over a line those
  // roundings add up and shift the later letters. Without hinting the advances stay fractional.
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  // Grey antialiasing keeps the three channels equal, where subpixel antialiasing would colour the
  // edges; InkByColumn relies on this when it reads green alone.
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(context, options);
  // The Pango context has taken its own copy of the options, so they can be released here.
  cairo_font_options_destroy(options);
  PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans");
  // Pango counts sizes in units of 1/PANGO_SCALE point: 28 becomes 28 x 1024 = 28672.
  pango_font_description_set_size(font, static_cast<int>(size * PANGO_SCALE));
  double x = 0;
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (size_t i = 0; i < text.size();) {
    size_t n = 1;
    // A UTF-8 continuation byte starts with the bits 10, so n grows to the length of the whole
    // character, which is 3 bytes for an Arabic presentation form. As n starts at 1, the outer
    // loop moves on whatever the bytes are.
    while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80)
      ++n;
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, text.c_str() + i, static_cast<int>(n));
    cairo_move_to(cr, x, 0);
    pango_cairo_show_layout(cr, layout);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    // The pen moves by the logical width, not by the width of the ink, so a space, which has no
    // ink, still takes its place. The sum is kept as a double, so no fraction of a pixel is lost
    // on the way.
    x += static_cast<double>(logical.width) / PANGO_SCALE;
    g_object_unref(layout);
    i += n;
  }
  pango_font_description_free(font);
  g_object_unref(context);
  cairo_destroy(cr);
  // Ends cairo's use of p.pixels before the picture is handed out.
  cairo_surface_destroy(s);
  return p;
}

// Ink (darkness) per column: where along the line the letters are.
std::vector<int> InkByColumn(const Picture& p) {
  // For black or grey on white the green channel stands for the brightness: a black pixel adds 255
  // to its column, a white one nothing.
  std::vector<int> ink(static_cast<size_t>(p.width), 0);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      ink[static_cast<size_t>(x)] += 255 - p.At(x, y).g;
  return ink;
}

// Sums the column differences, so a shift up or down costs nothing while a letter in another place
// along the line does. The loop runs over a's columns, so b must be at least as wide.
int InkDifference(const Picture& a, const Picture& b) {
  const std::vector<int> ia = InkByColumn(a), ib = InkByColumn(b);
  int d = 0;
  for (size_t i = 0; i < ia.size(); ++i)
    d += std::abs(ia[i] - ib[i]);
  return d;
}

TEST_F(UiRender, ArabicLabelIsDrawnInTheShapersVisualOrder) {
  W().device.SetResolution(260, 50, true);
  MakeImage("White", canvas, {0, 0}, {1, 1}, Color::White());
  auto* label = MakeFullRect("Box", canvas)->AddComponent<Engine::UI::Label>();
  // "the fast road": shaped into presentation forms, in visual left-to-right order
  const std::string shaped = Engine::Text::ShapeArabic("الطريق السريع");
  label->SetText(shaped);
  label->SetFontSize(28);
  label->SetColor(Color::Black());
  const Picture drawn = Draw();
  const Picture reference = DrawCharByChar(shaped, 260, 50, 28);

  // The same text reversed is what a second reordering would show.
  std::vector<std::string> chars;
  // The text is cut into whole characters before it is reversed, since reversing its bytes would
  // leave invalid UTF-8.
  for (size_t i = 0; i < shaped.size();) {
    size_t n = 1;
    while (i + n < shaped.size() && (static_cast<unsigned char>(shaped[i + n]) & 0xC0) == 0x80)
      ++n;
    chars.push_back(shaped.substr(i, n));
    i += n;
  }
  std::string reversed;
  for (auto it = chars.rbegin(); it != chars.rend(); ++it)
    reversed += *it;
  const Picture reordered = DrawCharByChar(reversed, 260, 50, 28);

  const int same = InkDifference(drawn, reference);
  const int other = InkDifference(drawn, reordered);
  // A label that drew next to nothing would make the comparisons below meaningless.
  EXPECT_GT(CountIn(drawn, 0, 0, 260, 50, IsDark), 200);
  // The two limits work together. The stored order has to fit more than ten times better than the
  // reversed one, and its total mismatch has to stay under 255 x 60 = 15300, the ink of sixty
  // black pixels.
  EXPECT_LT(same * 10, other) << "the label matches the reversed order too closely";
  EXPECT_LT(same, 255 * 60) << "the label differs from the text drawn in stored order";
}

TEST_F(UiRender, RawImageShowsItsTextureThroughItsUvRectangle) {
  auto texture = std::make_shared<Engine::UI::Texture>(4, 1);  // red red blue blue
  for (int x = 0; x < 4; ++x)
    texture->SetPixel(x, 0, x < 2 ? Color32{255, 0, 0, 255} : Color32{0, 0, 255, 255});
  auto* raw = MakeFullRect("Raw", canvas)->AddComponent<Engine::UI::RawImage>();
  raw->SetTexture(texture);
  Picture p = Draw();
  // Four texels over 64 pixels are 16 pixels each, so x = 8 and x = 56 lie in the middle of the
  // first and the last one, where blending between neighbours cannot change the colour.
  EXPECT_TRUE(IsRed(p.At(8, 16)));
  EXPECT_EQ(p.At(56, 16).b, 255);
  // Starting at 0.5 and spanning 0.5 picks the third and fourth texel. The left edge of the cut
  // touches a red texel, and the count of 0 below also checks that none of it bleeds in.
  raw->SetUvRect({0.5f, 0, 0.5f, 1});  // only the blue texels, stretched over all
  p = Draw();
  EXPECT_EQ(CountIn(p, 0, 0, 64, 32, IsRed), 0);
}

TEST_F(UiRender, BareSliderAndToggleShowTheirState) {
  // Rectangles count y from the bottom and pictures count rows from the top. The slider's y 0..8
  // is therefore rows 24..32, with row 28 in its middle, and the toggle's y 16..32 is rows 0..16.
  auto* slider = MakeRect("Slider", canvas, {0, 0}, {64, 8}, {0, 0})->AddComponent<Engine::UI::Slider>();
  slider->SetValue(0.5f);
  auto* toggle = MakeRect("Toggle", canvas, {0, 16}, {16, 16}, {0, 0})->AddComponent<Engine::UI::Toggle>();
  Picture p = Draw();
  EXPECT_TRUE(IsFill(p.At(10, 28)));   // the track's filled half
  EXPECT_FALSE(IsFill(p.At(56, 28)));  // the empty half
  // A new toggle is on, so its check mark shows without any SetIsOn before.
  EXPECT_GT(CountIn(p, 0, 0, 16, 16, IsCheck), 5);
  toggle->SetIsOn(false);
  p = Draw();
  EXPECT_EQ(CountIn(p, 0, 0, 16, 16, IsCheck), 0);
}

TEST_F(UiRender, SliderFillFollowsTheValue) {
  Engine::SceneObject* bar = MakeFullRect("Bar", canvas);
  auto* slider = bar->AddComponent<Engine::UI::Slider>();
  // Both anchors meet in one point, so this image has no area until the slider stretches it.
  MakeImage("Fill", bar, {0.5f, 0.5f}, {0.5f, 0.5f}, kRed);  // a rectangle of its own that the value replaces
  const struct {
    const char* name;
    Engine::UI::SliderDirection direction;
    float value;
    int x0, y0, x1, y1;  // where the picture is red
  } cases[] = {
      {"a quarter from the left", Engine::UI::SliderDirection::LeftToRight, 0.25f, 0, 0, 16, 32},
      {"half from the right", Engine::UI::SliderDirection::RightToLeft, 0.5f, 32, 0, 64, 32},
      {"half from the bottom", Engine::UI::SliderDirection::BottomToTop, 0.5f, 0, 16, 64, 32},
      {"empty", Engine::UI::SliderDirection::LeftToRight, 0.0f, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    slider->SetDirection(c.direction);
    slider->SetValue(c.value);
    const Picture p = Draw();
    const int inside = CountIn(p, c.x0, c.y0, c.x1, c.y1, IsRed);
    // The counts are exact, with no slack for edges, because each fill ends on a pixel border:
    // 0.25 x 64 = 16 and 0.5 x 32 = 16. For the empty row both the box and the whole picture must
    // count 0.
    EXPECT_EQ(inside, (c.x1 - c.x0) * (c.y1 - c.y0));
    EXPECT_EQ(CountIn(p, 0, 0, 64, 32, IsRed), inside);
  }
}

TEST_F(UiRender, SpriteFileIsDrawnTintedAndAMissingOneByItsPlaceholder) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "ui_render_sprites";
  std::filesystem::create_directories(dir);
  Picture art;
  art.width = art.height = 4;
  art.pixels.assign(16, 0xFF00FF00u);  // opaque green
  std::string error;
  ASSERT_TRUE(Engine::UI::Render::WritePng(art, dir / "Leaf.png", error)) << error;
  // A file of the same name one level down: if the sprite name were simply joined to the directory
  // as a path, "sub/Leaf" would find this green art. Getting the placeholder shows that the name
  // was turned down, not that the file was absent.
  std::filesystem::create_directories(dir / "sub");
  ASSERT_TRUE(Engine::UI::Render::WritePng(art, dir / "sub" / "Leaf.png", error)) << error;

  const struct {
    const char* name;
    std::string sprite;
    Color color;
    // A tint multiplies channel by channel, so green under half grey is 1 x 0.5 x 255 = 127.5, and
    // red and blue stay 0.
    Color32 expected;
  } cases[] = {
      {"the art as it is under white", "Leaf", Color::White(), {0, 255, 0, 255}},
      {"tinted: green times half grey", "Leaf", {0.5f, 0.5f, 0.5f, 1}, {0, 128, 0, 255}},
      {"no art: the placeholder, the colour darkened", "Missing", Color::White(), {115, 115, 115, 255}},
      {"a name leaving the directory is no file", "sub/Leaf", Color::White(), {115, 115, 115, 255}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::UI::Image* image = MakeImage("Art", canvas, {0, 0}, {1, 1}, c.color, c.sprite);
    const Color32 p = Draw(dir).At(32, 28);  // below the placeholder's name
    EXPECT_NEAR(p.r, c.expected.r, 2);
    EXPECT_NEAR(p.g, c.expected.g, 2);
    EXPECT_NEAR(p.b, c.expected.b, 2);
    W().DestroyImmediate(image->GetSceneObject());
  }
  std::filesystem::remove_all(dir);
}

TEST_F(UiRender, AScreenSizeOutOfRangeDrawsAnEmptyPicture) {
  Engine::UI::Render::UiRenderer renderer;
  Picture p;
  renderer.Draw(W(), 0, 10, p);
  EXPECT_EQ(p.width, 0);
  EXPECT_TRUE(p.pixels.empty());
  // Renderer and picture are the ones just used for the refused size, so this also shows that a
  // refusal does not spoil the next draw.
  renderer.Draw(W(), 16, 8, p);  // another size than the device's: the device keeps its own
  EXPECT_EQ(p.width, 16);
  EXPECT_EQ(W().device.screenWidth, 64);
}

TEST(LabelMarkup, TagsBecomeBalancedSpans) {
  // U+202D is the left-to-right override and U+202C ends it. Between them Pango's bidirectional
  // step keeps characters in stored order, which shaped Arabic needs because it is already in
  // visual order.
  const std::string lro = "\u202D", pdf = "\u202C";
  // Pango markup has to nest like XML, while label tags may cross. In <b><i>x</b>y</i> the closing
  // b must end the italic span as well, then open a new one for y. A tag that cannot be read comes
  // out escaped, so the text still parses.
  const struct {
    const char* name;
    std::string text;
    bool rich;
    std::string expected;
  } cases[] = {
      {"plain text is escaped", "a<b & c", true, lro + "a&lt;b &amp; c" + pdf},
      {"bold and colour", "<b>x</b><color=#FF0000>y</color>", true,
       lro + "<span weight=\"bold\">x</span><span foreground=\"#ff0000\">y</span>" + pdf},
      {"rich text off shows tags as typed", "<b>x</b>", false, lro + "&lt;b&gt;x&lt;/b&gt;" + pdf},
      {"unknown tag as typed", "<wave>x", true, lro + "&lt;wave&gt;x" + pdf},
      {"crossing close reopens the inner span", "<b><i>x</b>y</i>", true,
       lro + "<span weight=\"bold\"><span style=\"italic\">x</span></span><span style=\"italic\">y</span>" +
           pdf},
      {"unclosed span is closed at the end", "<i>x", true, lro + "<span style=\"italic\">x</span>" + pdf},
      {"lone closing tag dropped", "x</b>", true, lro + "x" + pdf},
      {"size in percent of the label", "<size=50%>x</size>", true,
       lro + "<span size=\"10240\">x</span>" + pdf},
      {"a bad size is text", "<size=big>x", true, lro + "&lt;size=big&gt;x" + pdf},
      {"each line gets its own override", "a\nb", true, lro + "a" + pdf + "\n" + lro + "b" + pdf},
      {"sprite as a box", "<sprite=3>", true, lro + "\u25A1" + pdf},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The label size of 20 is the base for percentages: 50% is 10 points, and 10 x PANGO_SCALE
    // (1024) gives the 10240 expected above.
    EXPECT_EQ(Engine::UI::Render::LabelMarkup(c.text, c.rich, 20), c.expected);
  }
}

// --- the capture ---------------------------------------------------------------

class Capture : public UiRender {
 protected:
  Capture() {
    dir = std::filesystem::temp_directory_path() /
          ("ui_capture_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // The seed in the name can be the same in another run, so leftovers are cleared first; one
    // test counts the files it finds here.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Each picture announces itself as a Screenshot event. Keeping the causes in order lets the
    // tests see which pictures were taken, and when, without opening files.
    listener = Engine::EventStream::AddListener([this](std::string_view kind, const nlohmann::json& fields) {
      if (kind == Engine::EventKind::Screenshot) shots.push_back(fields["cause"].get<std::string>());
    });
  }
  ~Capture() override {
    // The listener holds this fixture's address, and the event stream outlives the fixture, so it
    // has to be removed before shots is destroyed.
    Engine::EventStream::RemoveListener(listener);
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
  std::vector<std::string> shots;
  int listener = 0;
};

TEST_F(Capture, ScenesAndPanelsArePicturedOnceTheyHaveShown) {
  // Declared before the capture, which is given its address, so that it is destroyed after it.
  Engine::UI::Render::ContactSheet sheet;
  Engine::UI::Render::ScreenCapture::Options options;
  options.automatic = true;
  options.directory = dir;
  options.sheet = &sheet;
  // The capture learns of scenes and panels by listening, so it has to exist before the events
  // below are sent.
  Engine::UI::Render::ScreenCapture capture(W(), options);
  using Engine::EventFields;
  using Engine::EventStream;
  namespace Kind = Engine::EventKind;
  EventStream::Emit(Kind::Scene, std::string_view("scene MainMenu is up (single)"));
  EventStream::Emit(Kind::Panel, std::string_view("settings panel shown, sliding in over 1 s"));
  // none of these says a panel or popup has shown
  EventStream::Emit(Kind::Panel,
                    EventFields{{"text", "'Menu/Shop' show starts: 3 elements"}, {"panel", "Menu/Shop"}});
  EventStream::Emit(Kind::Panel, EventFields{{"text", "'Menu/Shop' show complete"}, {"panel", "Menu/Shop"}});
  EventStream::Emit(Kind::Panel, std::string_view("settings panel hidden"));
  EventStream::Emit(Kind::Popup, std::string_view("popup closes (back)"));
  // The later panel event comes from "Popups/Window", below the "Popups" named here. That is how
  // the capture knows the popup's elements are up, and the picture still carries this event's text
  // as its cause.
  EventStream::Emit(Kind::Popup,
                    EventFields{{"text", "popup opens: 'Quit?' / 'Sure?' [Yes]"}, {"popup", "Popups"}});
  Step(2);  // frame 2: the scene is starting
  EXPECT_TRUE(shots.empty());
  Step(1);  // frame 3: the scene
  EXPECT_EQ(shots, std::vector<std::string>{"scene MainMenu is up (single)"});
  // frame 10: the popup's panel has shown its elements: the popup's picture, by its text
  Step(7);
  EventStream::Emit(Kind::Panel,
                    EventFields{{"text", "'Popups/Window' elements shown"}, {"panel", "Popups/Window"}});
  Step(1);
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[1], "popup opens: 'Quit?' / 'Sure?' [Yes]");
  // Thirty frames make a second here. The steps so far add up to 2 + 1 + 7 + 1 = 11, and 21 more
  // reach frame 32, just past the 30 frames the settings panel needs to slide in.
  Step(21);  // frame 31: 1 s on, the settings panel
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_EQ(shots[2], "panel: settings panel shown, sliding in over 1 s");
  // Two more seconds, long enough for a late picture from the events that do not say something has
  // shown.
  Step(60);
  EXPECT_EQ(shots.size(), 3u);
  EXPECT_EQ(sheet.Count(), 3u);

  int files = 0;
  // Counted before the sheet is written, since the sheet goes into the same directory and would
  // make a fourth file.
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    Picture p;
    std::string error;
    EXPECT_TRUE(Engine::UI::Render::ReadPng(entry.path(), p, error)) << error;
    EXPECT_EQ(p.width, 64);
    EXPECT_EQ(p.height, 32);
    ++files;
  }
  EXPECT_EQ(files, 3);
  std::string error;
  ASSERT_TRUE(sheet.Write(dir / "sheet.png", error)) << error;
  Picture p;
  ASSERT_TRUE(Engine::UI::Render::ReadPng(dir / "sheet.png", p, error)) << error;
  EXPECT_GT(p.width, 3 * Engine::UI::Render::ContactSheet::kThumbWidth);
}

TEST_F(Capture, AFadeUnderWayHoldsThePictureTillItEnds) {
  Engine::UI::Render::ScreenCapture::Options options;
  options.automatic = true;
  Engine::UI::Render::ScreenCapture capture(W(), options);
  Engine::EventStream::Emit(Engine::EventKind::Scene, std::string_view("scene MainMenu is up (single)"));
  Engine::EventStream::Emit(Engine::EventKind::Fade, std::string_view("fading out of black over 0.5 s"));
  // Half a second is 15 frames. Without the fade the scene would be pictured at frame 3, as in the
  // test above, so an empty list here is the fade's doing.
  Step(15);  // frame 15: the black is still clearing
  EXPECT_TRUE(shots.empty());
  Step(1);  // frame 16: cleared
  EXPECT_EQ(shots, std::vector<std::string>{"scene MainMenu is up (single)"});
}

TEST_F(Capture, WithoutAutomaticPicturesNothingListens) {
  Engine::UI::Render::ScreenCapture capture(W(), {});
  Engine::EventStream::Emit(Engine::EventKind::Scene, std::string_view("scene MainMenu is up (single)"));
  Step(3);
  EXPECT_TRUE(shots.empty());
  std::string error;
  // Asking for a picture works without the automatic ones, and it is announced like them, under
  // the cause given here.
  EXPECT_TRUE(capture.Take(dir / "now.png", "asked", error)) << error;
  EXPECT_EQ(shots, std::vector<std::string>{"asked"});
  // Take does not make the missing directory: it returns false and puts the path in the error.
  EXPECT_FALSE(capture.Take(dir / "no-such-dir" / "x.png", "asked", error));
  EXPECT_NE(error.find("no-such-dir"), std::string::npos) << error;
}

TEST(ScreenCaptureNames, FileNamesKeepToTheDirectory) {
  using Engine::UI::Render::ScreenCapture;
  // Seconds are padded to four digits with three decimals, so names sort by time. Letters become
  // lower case, and each run of other characters becomes one dash, with none left at the end.
  EXPECT_EQ(ScreenCapture::FileName(12.4671, "scene MainMenu is up (single)"),
            "0012.467s-scene-mainmenu-is-up-single.png");
  // Dots and slashes go into the dashes as well, so the result is one plain file name and cannot
  // lead out of the directory.
  EXPECT_EQ(ScreenCapture::FileName(1, "panel: ../../etc/passwd"), "0001.000s-panel-etc-passwd.png");
  // Bytes outside ASCII are dropped like punctuation; when nothing is left of the cause, "screen"
  // takes its place.
  EXPECT_EQ(ScreenCapture::FileName(0, "\xD8\xA7\xD9\x84/"), "0000.000s-screen.png");
}

}  // namespace
