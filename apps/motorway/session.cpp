#include "session.h"

#include "content/scenes.h"
#include "core/main_thread_dispatcher.h"
#include "core/type_name.h"
#include "platform/engine/event_stream.h"
#include "platform/log/log.h"
#include "platform/resources/resources.h"
#include "platform/sdk/analytics_service.h"
#include "platform/store/sqlite_store.h"
#include "platform/ui/press.h"
#include "settings/game_settings.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <istream>
#include <ostream>
#include <regex>
#include <sstream>
#include <thread>
#include <vector>

namespace Motorway {

struct Session::Line {
  int number = 0;
  std::string command;
  std::string argument;  // the rest of the line, trimmed
};

namespace {

std::string Trim(std::string s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

bool ParseNumber(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return end && *end == '\0' && std::isfinite(out);
}

struct DeviceProfile {
  int memory, graphicsMemory, shaderLevel, width, height;
};

}  // namespace

Session::Session(SessionOptions opts) : options(std::move(opts)) {
  logSink = Engine::Log::AddSink([this](const Engine::LogLine& line) {
    allLog += line.text;
    allLog += '\n';
    Record("log", {{"level", Engine::Log::LevelName(line.level)}, {"text", line.text}});
  });
  eventListener = Engine::EventStream::AddListener(
      [this](std::string_view kind, const nlohmann::json& fields) { Record(kind, fields); });
  Boot();
}

Session::~Session() {
  world.reset();
  Engine::EventStream::RemoveListener(eventListener);
  Engine::Log::RemoveSink(logSink);
}

void Session::Boot() {
  Engine::Resources::SetOverrideDirectory(options.assets);
  world = std::make_unique<Engine::World>();
  Engine::World::SetCurrent(world.get());
  world->SetApplicationPlaying(true);  // a session runs the game
  Qor::Common::MainThreadDispatcher::SetMainThread();
  world->SetFrameTime(1.0f / 30.0f);
  world->clock.SetOrigin(
      std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now()));

  if (!options.profile.empty()) world->SetStore(Engine::OpenSqliteStore(options.profile));
  Engine::Sdk::AnalyticsService::Of(*world).SetProfileDirectory(options.profile);  // analytics.jsonl
  if (options.fresh) world->Store().DeleteAll();
  // --language is the choice the first-run language panel would have stored, so a
  // fresh profile also starts past that panel.
  if (!options.language.empty() && !world->Store().HasKey("SelectedLanguage")) {
    world->Store().SetInt("SelectedLanguage", options.language == "ar" ? 1 : 0);
    if (!world->Store().HasKey("First-Run")) world->Store().SetInt("First-Run", 0);
  }

  // Device figures: a mid-range phone by default; low and high sit either side of
  // the game's tier boundary.
  DeviceProfile device{4096, 2048, 45, 1920, 1080};
  if (options.device == "low") device = {2048, 1024, 30, 1280, 720};
  if (options.device == "high") device = {8192, 4096, 50, 2400, 1080};
  world->device.systemMemorySize = device.memory;
  world->device.graphicsMemorySize = device.graphicsMemory;
  world->device.graphicsShaderLevel = device.shaderLevel;
  world->device.SetResolution(device.width, device.height, true);

  Content::RegisterScenes(*world);
  Record("session",
         {{"text", fmt::format("boot: profile {}, device {} ({} MB, {} MB graphics, shader {})",
                               options.profile.empty() ? "(memory)" : options.profile.string(),
                               options.device, device.memory, device.graphicsMemory, device.shaderLevel)}});
  world->LoadScene(Content::FirstScene());
}

void Session::Record(std::string_view kind, const nlohmann::json& fields) {
  const double t = world ? world->time.realtimeSinceStartup : 0.0;
  const int64_t frame = world ? world->time.frameCount : 0;
  if (options.timeline) {
    std::string text = fields.contains("text") && fields["text"].is_string()
                           ? fields["text"].get<std::string>()
                           : fields.dump();
    if (kind == "log") {
      const std::string level = fields.value("level", "info");
      if (level != "info") text = level + ": " + text;
    }
    // Indent continuation lines (call stacks) under the first.
    for (size_t pos = text.find('\n'); pos != std::string::npos; pos = text.find('\n', pos + 1))
      text.insert(pos + 1, std::string(27, ' '));
    *options.timeline << fmt::format("{:8.3f}s f{:<6} {:<9} {}\n", t, frame, kind, text);
  }
  if (options.events) {
    nlohmann::json line = {{"t", std::round(t * 1000.0) / 1000.0}, {"frame", frame}, {"kind", kind}};
    for (auto it = fields.begin(); it != fields.end(); ++it)
      line[it.key()] = it.value();
    *options.events << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  }
}

void Session::Frames(int count) {
  const auto frameLength = std::chrono::duration<double>(world->FrameTime());
  auto next = std::chrono::steady_clock::now();
  for (int i = 0; i < count && !world->QuitRequested(); ++i) {
    world->Step();
    if (options.realtime) {
      next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frameLength);
      std::this_thread::sleep_until(next);
    }
  }
}

void Session::Dump() {
  std::ostringstream out;
  std::vector<std::pair<const Engine::SceneObject*, int>> stack;
  const auto roots = world->RootObjects();
  for (auto it = roots.rbegin(); it != roots.rend(); ++it)
    stack.emplace_back(*it, 0);
  while (!stack.empty()) {
    auto [o, depth] = stack.back();
    stack.pop_back();
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << o->Name();
    if (!o->ActiveSelf()) out << " (inactive)";
    std::string comps;
    for (const auto& c : o->Components()) {
      if (!comps.empty()) comps += ", ";
      comps += Qor::Common::PlainTypeName(typeid(*c));
      if (!c->Enabled()) comps += " (disabled)";
    }
    if (!comps.empty()) out << " [" << comps << "]";
    out << '\n';
    const auto& kids = o->Children();
    for (auto k = kids.rbegin(); k != kids.rend(); ++k)
      stack.emplace_back(*k, depth + 1);
  }
  Record("dump", {{"text", "live objects\n" + out.str()}});
}

int Session::Run(std::istream& script, const std::string& scriptName) {
  std::string text;
  int number = 0;
  while (!quit && !world->QuitRequested() && std::getline(script, text)) {
    ++number;
    text = Trim(text);
    if (text.empty() || text[0] == '#') continue;
    Line line;
    line.number = number;
    const auto space = text.find_first_of(" \t");
    line.command = text.substr(0, space);
    line.argument = space == std::string::npos ? std::string() : Trim(text.substr(space + 1));
    const int code = Execute(line);
    if (code != 0) {
      Record("error", {{"text", fmt::format("{}:{}: {}", scriptName, number, error)}});
      return code;
    }
  }
  return 0;
}

int Session::Execute(const Line& line) {
  const std::string& cmd = line.command;
  const std::string& arg = line.argument;
  auto fail = [this](std::string message) {
    error = std::move(message);
    return 2;
  };
  if (cmd == "frames") {
    double n = 0;
    if (!ParseNumber(arg, n) || n < 0 || n != std::floor(n) || n > 1e7)
      return fail("frames takes a whole number of frames, got '" + arg + "'");
    Frames(static_cast<int>(n));
  } else if (cmd == "wait") {
    std::string value = arg;
    if (!value.empty() && value.back() == 's') value.pop_back();
    double seconds = 0;
    if (!ParseNumber(value, seconds) || seconds < 0 || seconds > 1e6)
      return fail("wait takes seconds, got '" + arg + "'");
    Frames(static_cast<int>(std::ceil(seconds / world->FrameTime() - 1e-6)));
  } else if (cmd == "key") {
    int code;
    if (arg == "back" || arg == "escape")
      code = Engine::KeyCode::Escape;
    else if (arg == "space")
      code = Engine::KeyCode::Space;
    else
      return fail("key takes back or space, got '" + arg + "'");
    world->input.PressKey(code);
    Record("input", {{"text", "key " + arg}});
    Frames(1);
  } else if (cmd == "tap") {
    if (arg.empty()) return fail("tap takes the path of a control");
    const Engine::UI::PressResult result = Engine::UI::Press(*world, arg);
    Record("input", {{"text", "tap " + arg + ": " + result.Describe()}});
    if (!result) return fail("tap " + arg + ": " + result.Describe());
    Frames(1);
  } else if (cmd == "touch") {
    if (arg == "none" || arg == "up") {
      world->input.SetTouches({});
    } else {
      std::istringstream in(arg);
      Engine::Touch touch;
      if (!(in >> touch.position.x >> touch.position.y)) return fail("touch takes X Y, or none");
      world->input.SetTouches({touch});
      world->input.SetPointerPosition(touch.position);
    }
    Record("input", {{"text", "touch " + arg}});
  } else if (cmd == "clock") {
    static const std::regex pattern(R"(([+-])(\d+(?:\.\d+)?)(d|h|m|s))");
    std::smatch m;
    if (!std::regex_match(arg, m, pattern))
      return fail("clock takes +N or -N with d, h, m or s, got '" + arg + "'");
    const double unit = m[3] == "d" ? 86400.0 : m[3] == "h" ? 3600.0 : m[3] == "m" ? 60.0 : 1.0;
    const double seconds = std::stod(m[2]) * unit * (m[1] == "-" ? -1.0 : 1.0);
    if (std::fabs(seconds) > 1e11)
      return fail("clock moves at most 1e11 seconds at a time, got '" + arg + "'");
    world->clock.Advance(std::chrono::microseconds(static_cast<int64_t>(seconds * 1e6)));
    Record("clock", {{"text", "device clock moved " + arg}});
  } else if (cmd == "language") {
    if (arg != "en" && arg != "ar") return fail("language takes en or ar, got '" + arg + "'");
    Record("input", {{"text", "language " + arg}});
    // Written as the settings panel writes it: language-bound labels relabel at once.
    Marlo::GameSettings::SetSelectedLanguage(arg == "ar" ? Marlo::Language::Arabic
                                                         : Marlo::Language::English);
  } else if (cmd == "pause" || cmd == "resume") {
    world->SetApplicationPaused(cmd == "pause");
    Record("app", {{"text", cmd == "pause" ? "application paused" : "application resumed"}});
  } else if (cmd == "quit") {
    Record("app", {{"text", "quit"}});
    world->Quit();
    quit = true;
  } else if (cmd == "dump") {
    Dump();
  } else if (cmd == "expect-log") {
    if (arg.empty()) return fail("expect-log takes the text to look for");
    if (allLog.find(arg) == std::string::npos) {
      error = "expected a log line containing '" + arg + "'";
      return 1;
    }
    Record("expect", {{"text", "log has '" + arg + "'"}});
  } else {
    return fail("unknown command '" + cmd + "'");
  }
  return 0;
}

}  // namespace Motorway
