#include "platform/ui_render/screen_capture.h"

#include "platform/engine/event_kinds.h"
#include "platform/engine/event_stream.h"
#include "platform/log/log.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <regex>

namespace Engine::UI::Render {
namespace {

constexpr size_t kLongestCauseInName = 48;  // characters of the cause kept in a file name
constexpr double kLongestSettle = 60.0;     // seconds; a panel that says it takes longer is shot then
// A new scene's first frames start it: what it asks for by the end of its second
// frame (the splash's fade out of black) is heard before its picture, taken in the
// third frame after the scene came up.
constexpr int kSceneSettleFrames = 3;

// A panel or popup event that says it is shown ("'Menu/Shop' elements shown",
// "language panel shown, fading in over 3 s", a popup's "shown"); starts, requests,
// completions of a hide and closings take no picture.
bool SaysItIsShown(std::string_view text) {
  for (std::string_view word : {"hidden", "hiding", "hides", "closed", "closes", "closing", "fading out"})
    if (text.find(word) != std::string_view::npos) return false;
  return text.find("shown") != std::string_view::npos;
}

std::string StringField(const nlohmann::json& fields, const char* key) {
  if (auto it = fields.find(key); it != fields.end() && it->is_string()) return it->get<std::string>();
  return {};
}

// How long the event says the panel takes to show, in seconds; 0 when it does not say.
double ShowingTime(const nlohmann::json& fields, const std::string& text) {
  if (auto it = fields.find("duration"); it != fields.end() && it->is_number()) {
    const double d = it->get<double>();
    return std::isfinite(d) ? std::clamp(d, 0.0, kLongestSettle) : 0.0;
  }
  static const std::regex over(R"(over ([0-9]+(\.[0-9]+)?) ?s\b)");
  std::smatch m;
  if (std::regex_search(text, m, over)) return std::min(std::stod(m[1].str()), kLongestSettle);
  return 0.0;
}

}  // namespace

ScreenCapture::ScreenCapture(World& w, Options o)
    : world(w), options(std::move(o)), renderer(options.sprites) {
  world.AddFrameSystem(this);
  if (options.automatic)
    listener = EventStream::AddListener(
        [this](std::string_view kind, const nlohmann::json& fields) { OnEvent(kind, fields); });
}

ScreenCapture::~ScreenCapture() {
  if (listener) EventStream::RemoveListener(listener);
  world.RemoveFrameSystem(this);
}

double ScreenCapture::Now() const {
  return world.time.realtimeSinceStartup;
}

std::string ScreenCapture::FileName(double seconds, std::string_view cause) {
  std::string slug;
  for (char c : cause) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) && u < 0x80)
      slug += static_cast<char>(std::tolower(u));
    else if (!slug.empty() && slug.back() != '-')
      slug += '-';
    if (slug.size() >= kLongestCauseInName) break;
  }
  while (!slug.empty() && slug.back() == '-')
    slug.pop_back();
  if (slug.empty()) slug = "screen";
  return fmt::format("{:08.3f}s-{}.png", std::max(0.0, seconds), slug);
}

void ScreenCapture::OnEvent(std::string_view kind, const nlohmann::json& fields) {
  const std::string text = fields.is_object() && fields.contains("text") && fields["text"].is_string()
                               ? fields["text"].get<std::string>()
                               : std::string();
  // A fade under way covers the screen: what waits, waits for its end too.
  if (kind == EventKind::Fade) {
    fadeEnd = std::max(fadeEnd, Now() + ShowingTime(fields, text));
    for (Pending& p : pending)
      p.due = std::max(p.due, fadeEnd);
    return;
  }
  // A popup that opens is shown once its panel's elements are: remember what it says.
  if (kind == EventKind::Popup && text.find("opens") != std::string::npos) {
    if (const std::string path = StringField(fields, "popup"); !path.empty()) openingPopups[path] = text;
    return;
  }
  // "scene MainMenu is up" names its kind already; "language panel shown" does not.
  std::string cause = text.starts_with(kind) ? text : std::string(kind) + ": " + text;
  if (kind == EventKind::Scene) {
    pending.push_back(
        {std::max(Now() + (kSceneSettleFrames - 1) * world.FrameTime(), fadeEnd), std::move(cause)});
    return;
  }
  if ((kind != EventKind::Panel && kind != EventKind::Popup) || !SaysItIsShown(text)) return;
  // The elements of an opening popup's panel are shown: the popup is, with its text.
  const std::string panel = StringField(fields, "panel");
  for (auto it = openingPopups.begin(); it != openingPopups.end(); ++it)
    if (!panel.empty() && (panel == it->first || panel.starts_with(it->first + "/"))) {
      cause = it->second;
      openingPopups.erase(it);
      break;
    }
  pending.push_back({std::max(Now() + ShowingTime(fields, text), fadeEnd), std::move(cause)});
}

void ScreenCapture::Tick(World&) {
  if (pending.empty()) return;
  // A frame's tweens may still move after this tick: take what came due by the
  // previous frame, so a panel is seen in its finished state.
  // Causes due in the same frame would be the same picture: one, naming them all.
  const double now = Now() - world.FrameTime() * 0.5;
  std::string causes;
  std::erase_if(pending, [&](Pending& p) {
    if (p.due > now) return false;
    causes += causes.empty() ? p.cause : "; " + p.cause;
    return true;
  });
  if (!causes.empty()) Shoot(causes);
}

void ScreenCapture::Shoot(const std::string& cause) {
  std::filesystem::path file;
  if (!options.directory.empty()) {
    std::string name = FileName(Now(), cause);
    for (int n = 2; !names.insert(name).second; ++n)
      name = FileName(Now(), fmt::format("{} {}", cause, n));
    file = options.directory / name;
  }
  std::string error;
  if (!Capture(file, cause, error)) Log::Error("[ScreenCapture] " + error);
}

bool ScreenCapture::Take(const std::filesystem::path& file, const std::string& cause, std::string& error) {
  if (file.empty()) {
    error = "no file named for the picture";
    return false;
  }
  return Capture(file, cause, error);
}

bool ScreenCapture::Capture(const std::filesystem::path& file, const std::string& cause, std::string& error) {
  renderer.Draw(world, picture);
  if (picture.width == 0) {
    error = fmt::format("the screen size {}x{} cannot be drawn", world.device.screenWidth,
                        world.device.screenHeight);
    return false;
  }
  if (!file.empty() && !WritePng(picture, file, error)) return false;
  ++count;
  if (options.sheet) options.sheet->Add(picture, Now(), cause);
  const std::string where = file.empty() ? std::string("(contact sheet)") : file.string();
  EventStream::Emit(
      EventKind::Screenshot,
      EventFields{{"text", fmt::format("{} {}x{}: {}", where, picture.width, picture.height, cause)},
                  {"file", file.string()},
                  {"cause", cause},
                  {"width", picture.width},
                  {"height", picture.height}});
  return true;
}

}  // namespace Engine::UI::Render
