/*
 * Draws a finished race into an image in memory and writes it out as a PNG. Speed and score each
 * get a chart with its own value axis, with event rows beneath, and all of them share one time
 * scale so that a moment lines up vertically. Axes maps data to pixels, and the small helpers draw
 * with whatever colour and line width are current on the cairo context. Painting goes from back to
 * front: background, frames and grid, curves, row bands, streak spans, then ticks. Changing that
 * order would let a later fill cover earlier marks.
 */
#include "race_plot.h"

#include "command.h"
#include "file_output.h"

#include "platform/racing/race_model.h"

#include <cairo.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace Motorway {
namespace {

using Engine::Racing::RaceEventKind;

// The picture size is fixed and does not grow with its content. The layout in WriteRacePlot ends
// with time labels at y = 758, which leaves room for two more event rows of 22 pixels.
constexpr int kWidth = 1400, kHeight = 820;
constexpr double kLeft = 80, kRight = 30, kTop = 50;
constexpr double kChartHeight = 230, kGap = 40, kEventRow = 22;

// The colour of one event row. The position in kRows is the row number, so kRows, RowOf and
// RowLabel must keep the same order.
struct EventRow {
  RaceEventKind kind;
  double r, g, b;
};
// One row per kind; starts and ends of a streak share the row of the streak.
constexpr EventRow kRows[] = {
    {RaceEventKind::NearMiss, 0.95, 0.75, 0.1},
    {RaceEventKind::ComboEnded, 0.95, 0.45, 0.1},
    {RaceEventKind::OppositeDirectionStarted, 0.9, 0.25, 0.3},
    {RaceEventKind::HighSpeedStarted, 0.3, 0.7, 1.0},
    {RaceEventKind::BombTriggered, 0.8, 0.4, 0.9},
    {RaceEventKind::Crashed, 1.0, 0.15, 0.15},
};
// Gives the row for an event's tick. Kinds arrive as plain ints cast back to the enum, so a value
// matching no case reaches the final return and lands on the last row.
int RowOf(RaceEventKind kind) {
  switch (kind) {
    case RaceEventKind::NearMiss:
      return 0;
    case RaceEventKind::ComboEnded:
      return 1;
    case RaceEventKind::OppositeDirectionStarted:
    case RaceEventKind::OppositeDirectionEnded:
      return 2;
    case RaceEventKind::HighSpeedStarted:
    case RaceEventKind::HighSpeedEnded:
      return 3;
    case RaceEventKind::BombTriggered:
    case RaceEventKind::BombExploded:
      return 4;
    case RaceEventKind::Crashed:
    case RaceEventKind::TimeUp:
      return 5;
  }
  return 5;
}
// Does not check its argument: row must be a valid index of kRows, and a new row there needs a
// label here.
const char* RowLabel(int row) {
  static const char* labels[] = {"near miss", "combo", "opposite", "high speed", "bomb", "crash / end"};
  return labels[row];
}

// Pixel y grows downward in cairo, so y0 (bottom) is the larger number and Y subtracts. With the
// speed chart's y0 = 300 and y1 = 70, the value 0 lands on 300, half of v1 on 185 and v1 on 70. An
// axis of zero length maps everything to its origin instead of dividing by zero.
struct Axes {
  double x0, x1, y0, y1;  // pixels: left, right, bottom, top
  double t1, v1;          // data: time and value at the far ends (both from 0)
  double X(double t) const { return x0 + (x1 - x0) * (t1 > 0 ? t / t1 : 0); }
  double Y(double v) const { return y0 - (y0 - y1) * (v1 > 0 ? v / v1 : 0); }
};

// A tidy step for `range` split into about `parts`: 1, 2 or 5 times a power of ten.
double NiceStep(double range, int parts) {
  // Written as a negation so that NaN is caught along with zero and negative ranges, for which the
  // logarithm below has no use.
  if (!(range > 0)) return 1;
  // For a range of 200 in 5 parts, raw is 40 and power is 10, so f is 4 and the step becomes 5 *
  // 10 = 50. A range of 100 gives f = 2 and a step of 20.
  const double raw = range / parts, power = std::pow(10.0, std::floor(std::log10(raw)));
  const double f = raw / power;
  return (f < 1.5 ? 1 : f < 3.5 ? 2 : f < 7.5 ? 5 : 10) * power;
}

void Text(cairo_t* c, double x, double y, const std::string& text, double size = 12) {
  cairo_set_font_size(c, size);
  cairo_move_to(c, x, y);
  cairo_show_text(c, text.c_str());
}

// Fills the chart's background, so it must run before anything is drawn inside the chart.
void Frame(cairo_t* c, const Axes& a, const char* label) {
  cairo_set_source_rgb(c, 0.14, 0.15, 0.19);
  cairo_rectangle(c, a.x0, a.y1, a.x1 - a.x0, a.y0 - a.y1);
  cairo_fill(c);
  cairo_set_line_width(c, 1);
  const double step = NiceStep(a.v1, 5);
  // The small allowance keeps the top line from being lost when repeated adding drifts just past
  // v1.
  for (double v = 0; v <= a.v1 + 1e-9; v += step) {
    cairo_set_source_rgb(c, 0.25, 0.27, 0.32);
    cairo_move_to(c, a.x0, a.Y(v));
    cairo_line_to(c, a.x1, a.Y(v));
    cairo_stroke(c);
    cairo_set_source_rgb(c, 0.75, 0.77, 0.8);
    Text(c, 8, a.Y(v) + 4, fmt::format("{:.0f}", v), 11);
  }
  cairo_set_source_rgb(c, 0.9, 0.9, 0.92);
  Text(c, a.x0, a.y1 - 8, label, 14);
}

// Only the time half of the axes is used, so one call with either chart's axes serves the whole
// picture. The lines run from kTop through both charts to bottom; a 60 s race gets one every 5 s.
void TimeGrid(cairo_t* c, const Axes& a, double bottom) {
  const double step = NiceStep(a.t1, 12);
  cairo_set_line_width(c, 1);
  for (double t = 0; t <= a.t1 + 1e-9; t += step) {
    cairo_set_source_rgba(c, 1, 1, 1, 0.08);
    cairo_move_to(c, a.X(t), kTop);
    cairo_line_to(c, a.X(t), bottom);
    cairo_stroke(c);
    cairo_set_source_rgb(c, 0.75, 0.77, 0.8);
    Text(c, a.X(t) - 8, bottom + 16, fmt::format("{:g} s", t), 11);
  }
}

template <class Value>
void Curve(cairo_t* c, const Axes& a, const std::vector<RaceSample>& samples, Value value) {
  // Drops any current point left by earlier drawing, such as the one cairo_show_text leaves
  // behind, so the curve starts clean.
  cairo_new_path(c);
  for (size_t i = 0; i < samples.size(); ++i) {
    const double x = a.X(samples[i].time), y = a.Y(value(samples[i]));
    if (i == 0)
      cairo_move_to(c, x, y);
    else
      cairo_line_to(c, x, y);
  }
  cairo_stroke(c);
}

// cairo hands over the PNG in pieces; closure is the std::string that collects them in order.
cairo_status_t AppendPng(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

void WriteRacePlot(const std::string& path, const RacePlot& plot) {
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight), cairo_surface_destroy);
  // Declared after the surface, so the context is destroyed first.
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
  cairo_t* c = cr.get();
  cairo_set_source_rgb(c, 0.09, 0.1, 0.12);
  cairo_paint(c);
  cairo_select_font_face(c, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_source_rgb(c, 0.95, 0.95, 0.97);
  Text(c, kLeft, 28, plot.title, 16);

  // Takes the last sample as the latest, so samples must be in time order. The floor of 1 s keeps
  // the time axis usable for an empty or very short race.
  const double t1 = plot.samples.empty() ? 1.0 : std::max(plot.samples.back().time, 1.0);
  float topSpeed = 1, topScore = 1;
  for (const RaceSample& s : plot.samples) {
    topSpeed = std::max(topSpeed, s.speed);
    topScore = std::max(topScore, s.score);
  }
  const double x0 = kLeft, x1 = kWidth - kRight;
  // With the constants above, speed spans y 70 to 300, score 340 to 570 and the event rows 610 to
  // 742.
  const double speedTop = kTop + 20, speedBottom = speedTop + kChartHeight;
  const double scoreTop = speedBottom + kGap, scoreBottom = scoreTop + kChartHeight;
  const double eventsTop = scoreBottom + kGap;
  const double eventsBottom = eventsTop + kEventRow * std::size(kRows);
  // each value axis ends on the first tidy step above the largest value
  auto top = [](double largest) {
    const double step = NiceStep(largest, 5);
    // The 1.05 leaves headroom above the peak. For a largest value of 200 the step is 50, 210 / 50
    // = 4.2 rounds up to 5, and the axis ends at 250.
    return std::ceil(largest * 1.05 / step) * step;
  };
  const Axes speed{x0, x1, speedBottom, speedTop, t1, top(topSpeed)};
  const Axes score{x0, x1, scoreBottom, scoreTop, t1, top(topScore)};

  Frame(c, speed, plot.showBomb ? "speed, km/h (purple: bomb health x2)" : "speed, km/h");
  Frame(c, score, "score");
  TimeGrid(c, speed, eventsBottom);

  cairo_set_line_width(c, 2);
  cairo_set_source_rgb(c, 0.3, 0.85, 0.5);
  Curve(c, speed, plot.samples, [](const RaceSample& s) { return s.speed; });
  // Bomb health shares the speed axis at double scale, so a health of 80 is drawn at the 160 mark.
  if (plot.showBomb) {
    cairo_set_source_rgb(c, 0.8, 0.4, 0.9);
    Curve(c, speed, plot.samples, [](const RaceSample& s) { return 2 * s.bombHealth; });
  }
  cairo_set_source_rgb(c, 1.0, 0.8, 0.3);
  Curve(c, score, plot.samples, [](const RaceSample& s) { return s.score; });

  // event rows: a tick per event (a streak's end a short one) over the streaks' spans
  for (size_t row = 0; row < std::size(kRows); ++row) {
    const double y = eventsTop + kEventRow * static_cast<double>(row);
    cairo_set_source_rgb(c, 0.14, 0.15, 0.19);
    cairo_rectangle(c, x0, y + 2, x1 - x0, kEventRow - 4);
    cairo_fill(c);
    cairo_set_source_rgb(c, 0.75, 0.77, 0.8);
    Text(c, 6, y + 15, RowLabel(static_cast<int>(row)), 11);
  }
  // streaks as spans: opposite direction and high speed from start to end, a combo
  // from its first near miss to its end (a streak still running at the end runs to the edge)
  double openSince[std::size(kRows)];
  // Event times are not negative, so -1 marks a row with no streak open, and a streak starting at
  // 0 still counts as open.
  for (double& t : openSince)
    t = -1;
  auto span = [&](int row, double from, double to) {
    const EventRow& look = kRows[row];
    const double y = eventsTop + kEventRow * row;
    cairo_set_source_rgba(c, look.r, look.g, look.b, 0.35);
    // At least one pixel wide, so a streak that starts and ends at the same time still shows.
    cairo_rectangle(c, speed.X(from), y + 4, std::max(1.0, speed.X(to) - speed.X(from)), kEventRow - 8);
    cairo_fill(c);
  };
  for (const RacePlotEvent& e : plot.events) {
    const auto kind = static_cast<RaceEventKind>(e.kind);
    // A near miss opens the combo's span on row 1, although its own tick is drawn on row 0.
    const int row = kind == RaceEventKind::NearMiss ? 1 : RowOf(kind);
    const bool opens = kind == RaceEventKind::NearMiss || kind == RaceEventKind::OppositeDirectionStarted ||
                       kind == RaceEventKind::HighSpeedStarted;
    const bool closes = kind == RaceEventKind::ComboEnded || kind == RaceEventKind::OppositeDirectionEnded ||
                        kind == RaceEventKind::HighSpeedEnded;
    // Only the first opening event counts. Near misses at 3.0 and 4.2 s with the combo ending at
    // 6.0 s give one span from 3.0 to 6.0.
    if (opens && openSince[row] < 0) openSince[row] = e.time;
    if (closes && openSince[row] >= 0) {
      span(row, openSince[row], e.time);
      openSince[row] = -1;
    }
  }
  for (size_t row = 0; row < std::size(kRows); ++row)
    if (openSince[row] >= 0) span(static_cast<int>(row), openSince[row], t1);

  cairo_set_line_width(c, 2);
  for (const RacePlotEvent& e : plot.events) {
    const auto kind = static_cast<RaceEventKind>(e.kind);
    const int row = RowOf(kind);
    const EventRow& look = kRows[row];
    // These ticks are 9 pixels tall instead of 16, to tell them from the starts on the same row. A
    // combo's end keeps the full height because its row has no other ticks.
    const bool end = kind == RaceEventKind::OppositeDirectionEnded || kind == RaceEventKind::HighSpeedEnded;
    const double y = eventsTop + kEventRow * row;
    cairo_set_source_rgb(c, look.r, look.g, look.b);
    cairo_move_to(c, speed.X(e.time), y + (end ? 10 : 3));
    cairo_line_to(c, speed.X(e.time), y + kEventRow - 3);
    cairo_stroke(c);
  }

  cairo_surface_flush(surface.get());
  std::string png;
  // A cairo context keeps its first error, so this one check covers all the drawing above. The PNG
  // is complete in memory before the file is touched, so a failed drawing leaves an existing file
  // as it was.
  if (cairo_status(c) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_write_to_png_stream(surface.get(), AppendPng, &png) != CAIRO_STATUS_SUCCESS)
    throw CommandFailed(fmt::format("cannot draw the plot {}", path));
  WriteFileReplacing(path, png);
}

}  // namespace Motorway
