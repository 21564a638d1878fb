/*
 * Boots a game World from a set of options and plays a script against it line by line. The
 * constructor hooks the log and the event stream first, so both feed Record, which writes the
 * timeline and the JSON lines and keeps the texts Happened searches. Run finds the verb of a line
 * and calls its handler, which works back through Frames, Record, Fail or Quit. A failed write is
 * only noted in outputError; Frames and Run check it and stop.
 */
#include "session.h"

#include "verb.h"

#include "platform/engine/event_kinds.h"

#include "content/scenes.h"
#include "core/main_thread_dispatcher.h"
#include "core/type_name.h"
#include "platform/audio/audio_render.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/event_stream.h"
#include "platform/log/log.h"
#include "platform/net/http_client.h"
#include "platform/net/world_clock_server.h"
#include "rewards/daily_rewards_settings.h"
#include "platform/resources/resources.h"
#include "platform/sdk/analytics_service.h"
#include "platform/sdk/push_sdk.h"
#include "platform/sdk/social_login_sdk.h"
#include "platform/store/sqlite_store.h"
#include "platform/ui/ui_context.h"
#include "platform/ui_render/screen_capture.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <istream>
#include <ostream>
#include <sstream>
#include <thread>
#include <vector>

namespace Motorway {

namespace {

// The carriage return counts as blank, so a script with Windows line endings reads like any other.
std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

struct DeviceProfile {
  int memory, graphicsMemory, shaderLevel, width, height;
};

// Continuation lines (call stacks, dumps) stand under the first line's text.
constexpr size_t kTimelineIndent = 27;

// Puts the indent after each newline: "a\nb" becomes "a", a newline, 27 spaces and "b". The part
// after the last newline may be empty.
std::string Indented(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 64);
  size_t from = 0;
  for (size_t nl = text.find('\n'); nl != std::string::npos; nl = text.find('\n', from)) {
    out.append(text, from, nl + 1 - from);
    out.append(kTimelineIndent, ' ');
    from = nl + 1;
  }
  out.append(text, from, std::string::npos);
  return out;
}

}  // namespace

// Both hooks are in place before Boot, so what the boot logs is recorded too. Until the World
// exists, Record stamps entries with time 0 and frame 0.
Session::Session(SessionOptions opts) : options(std::move(opts)) {
  logSink = Engine::Log::AddSink([this](const Engine::LogLine& line) {
    allLog += line.text;
    allLog += '\n';
    Record(Engine::EventKind::Log, {{"level", Engine::Log::LevelName(line.level)}, {"text", line.text}});
  });
  eventListener = Engine::EventStream::AddListener(
      [this](std::string_view kind, const nlohmann::json& fields) { Record(kind, fields); });
  Boot();
}

// The hooks go last, so what the World logs while it is torn down still reaches Record. By then
// reset() has nulled the pointer, so those entries carry time 0 and frame 0.
Session::~Session() {
  if (options.audio) {
    options.audio->ExtendTo(world->time.unscaledTime);  // a quiet end is part of the run
    Engine::Audio::AudioSystem::Of(*world).SetRender(nullptr);
  }
  screens.reset();
  world.reset();
  worldClock.reset();
  Engine::EventStream::RemoveListener(eventListener);
  Engine::Log::RemoveSink(logSink);
}

// The order matters: the store is attached before a fresh start wipes it, the language is written
// after the wipe, and the world-clock address is set before the first scene loads.
void Session::Boot() {
  Engine::Resources::SetOverrideDirectory(options.assets);
  world = std::make_unique<Engine::World>();
  Engine::World::SetCurrent(world.get());
  world->SetApplicationPlaying(true);  // a session runs the game
  Qor::Common::MainThreadDispatcher::SetMainThread();
  world->SetFrameTime(1.0f / 30.0f);
  // The device clock starts where asked, else at the Clock's fixed default, so a
  // timeline replays the same on any day.
  if (options.clock) world->clock.SetOrigin(*options.clock);
  Engine::UI::UiContext::Of(*world);  // touches reach the UI from the first frame
  if (options.audio) {
    options.audio->StartRun();
    Engine::Audio::AudioSystem::Of(*world).SetRender(options.audio);
  }
  if (!options.screenshots.empty() || options.contactSheet) Screens();

  if (!options.profile.empty()) world->SetStore(Engine::OpenSqliteStore(options.profile));
  Engine::Sdk::AnalyticsService::Of(*world).SetProfileDirectory(options.profile);  // analytics.jsonl
  // The services keep their own state in the profile (the login sealed, the push choice).
  Engine::Sdk::SocialLoginSdk::Of(*world).SetProfileDirectory(options.profile);
  Engine::Sdk::PushSdk::Of(*world).SetProfileDirectory(options.profile);
  // The login and the push choice are kept outside the store, so wiping the store alone would
  // leave them.
  if (options.fresh) {
    world->Store().DeleteAll();
    Engine::Sdk::SocialLoginSdk::Of(*world).ForgetKeptLogin();
    Engine::Sdk::PushSdk::Of(*world).ForgetKept();
  }
  // --language is the choice the first-run language panel would have stored, so a
  // fresh profile also starts past that panel.
  if (!options.language.empty() && !world->Store().HasKey("SelectedLanguage")) {
    // "ar" is stored as 1, anything else as 0. A profile that already holds a language keeps it.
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
  world->device.decimalSeparator = options.decimalSeparator;

  StartWorldClock();

  if (options.registerScenes)
    options.registerScenes(*world);
  else
    Content::RegisterScenes(*world);
  Record(Engine::EventKind::Session,
         {{"text", fmt::format("boot: profile {}, device {} ({} MB, {} MB graphics, shader {})",
                               options.profile.empty() ? "(memory)" : options.profile.string(),
                               options.device, device.memory, device.graphicsMemory, device.shaderLevel)}});
  world->LoadScene(options.firstScene.empty() ? std::string(Content::FirstScene()) : options.firstScene);
}

// With an address in the options no server is made: worldClock stays null and only the settings
// are pointed there. A server that cannot start is logged, and the run goes on with the settings'
// own address.
void Session::StartWorldClock() {
  std::string url = options.worldClockUrl;
  if (url.empty()) {
    try {
      worldClock = std::make_unique<Engine::Net::WorldClockServer>(Engine::Net::WorldClockServer::Options{});
      worldClock->SetTrueTime(world->clock.TrueUtcNow());
      url = worldClock->Url();
    } catch (const std::exception& e) {
      Engine::Log::Error(std::string("[Session] ") + e.what() +
                         "; the daily rewards use the settings' address");
      return;
    }
  }
  // The settings asset is the run's: loaded here, it is the one the game reads.
  if (auto* settings = Qor::RewardingSystem::DailyRewardsSettings::Instance()) settings->WorldClockUrl = url;
  Record(Engine::EventKind::Http,
         {{"text", (worldClock ? "world-clock service at " : "world-clock service ") + url}});
}

// Writes through options.timeline unchecked, so the caller must test it first, as Record does. The
// widths are minimums: a kind longer than nine characters pushes the text to the right.
void Session::WriteTimeline(std::string_view kind, double t, int64_t frame, const std::string& text) {
  *options.timeline << fmt::format("{:8.3f}s f{:<6} {:<9} ", t, frame, kind);
  if (text.find('\n') == std::string::npos)
    *options.timeline << text;
  else
    *options.timeline << Indented(text);
  *options.timeline << '\n';
}

// Expects a JSON object, since the events line is built from its keys. Without a string under
// "text", the JSON of the whole object serves as the text.
void Session::Record(std::string_view kind, const nlohmann::json& fields) {
  const double t = world ? world->time.realtimeSinceStartup : 0.0;
  const int64_t frame = world ? world->time.frameCount : 0;
  std::string text = fields.contains("text") && fields["text"].is_string() ? fields["text"].get<std::string>()
                                                                           : fields.dump();
  if (options.timeline) {
    if (kind == Engine::EventKind::Log) {
      // The level prefix is for the timeline alone; `seen` gets the text without it.
      const std::string level = fields.value("level", "info");
      WriteTimeline(kind, t, frame, level == "info" ? text : level + ": " + text);
    } else {
      WriteTimeline(kind, t, frame, text);
    }
    // Only the first failure is kept. A stream need not set errno, so EIO stands in when it is 0.
    if (!*options.timeline && outputError.empty())
      outputError = fmt::format("cannot write the timeline: {}", std::strerror(errno ? errno : EIO));
  }
  if (options.events) {
    // The time is rounded to milliseconds, 1.23456 becoming 1.235. The fields are copied in
    // afterwards, so one named t, frame or kind replaces the value set here. Bytes that are not
    // valid UTF-8 are replaced on output, where the default handling would throw.
    nlohmann::json line = {{"t", std::round(t * 1000.0) / 1000.0}, {"frame", frame}, {"kind", kind}};
    for (auto it = fields.begin(); it != fields.end(); ++it)
      line[it.key()] = it.value();
    *options.events << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (!*options.events && outputError.empty())
      outputError = fmt::format("cannot write the events: {}", std::strerror(errno ? errno : EIO));
  }
  // Kept even when neither stream is set, because Happened relies on it. The text is moved from,
  // so this must stay its last use.
  seen.emplace_back(std::string(kind), std::move(text));
}

bool Session::Happened(std::string_view kind, std::string_view text) const {
  for (const auto& [k, t] : seen)
    if (k == kind && t.find(text) != std::string::npos) return true;
  return false;
}

// Stops early once the game asks to quit or a write has failed; a count of zero or less steps
// nothing.
void Session::Frames(int count) {
  const auto frameLength = std::chrono::duration<double>(world->FrameTime());
  auto next = std::chrono::steady_clock::now();
  bool wasPaced = false;
  for (int i = 0; i < count && !world->QuitRequested() && outputError.empty(); ++i) {
    if (worldClock) worldClock->SetTrueTime(world->clock.TrueUtcNow());
    // While a web request is out, frames keep the wall clock's pace, so a request's
    // real duration passes as the same simulated time (a 5 s answer arrives 150
    // frames on), on every machine.
    const bool busy = Engine::Net::HttpClient::InFlight(*world) > 0;
    const auto began = std::chrono::steady_clock::now();
    world->Step();
    // Measured before any sleep, so the pacing does not enter the frame times.
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    if (busy) {
      ++frameTimes.busyFrames;
      frameTimes.longestBusy = std::max(frameTimes.longestBusy, took);
    } else {
      ++frameTimes.idleFrames;
      frameTimes.longestIdle = std::max(frameTimes.longestIdle, took);
    }
    if (options.realtime || busy) {
      // Unpaced frames leave `next` behind. After 2 s of them, about 60 paced frames of 1/30 s
      // would pass without sleeping before it caught up, so the deadline starts afresh from this
      // frame.
      if (!options.realtime && !wasPaced) next = began;
      next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frameLength);
      std::this_thread::sleep_until(next);
    }
    wasPaced = busy;
  }
}

// Run puts the script's name and the line number in front of the message, so the message needs
// neither.
int Session::Fail(std::string message) {
  error = std::move(message);
  return kScriptError;
}

int Session::Unmet(std::string message) {
  error = std::move(message);
  return kUnmet;
}

// `quit` ends Run before it reads another line, while Frames looks at the World's own request.
void Session::Quit() {
  Record(Engine::EventKind::App, {{"text", "quit"}});
  world->Quit();
  quit = true;
}

// Walks the tree depth first on a stack of its own. Siblings are pushed in reverse so that the
// first comes off first: roots A and B, with C under A, print as A, C, B.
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
  Record(Engine::EventKind::Dump, {{"text", "live objects\n" + out.str()}});
}

int Session::Run(std::istream& script, const std::string& scriptName) {
  std::string text;
  // Blank lines and remarks count too, so an error names the line's real place in the script.
  int number = 0;
  auto stop = [&](int code) {
    error = fmt::format("{}:{}: {}", scriptName, number, error);
    if (code != kOutputError) Record(Engine::EventKind::Error, {{"text", error}});
    return code;
  };
  while (!quit && !world->QuitRequested() && std::getline(script, text)) {
    ++number;
    text = Trim(text);
    if (text.empty() || text[0] == '#') continue;

    // the verb: the first two words, else the first
    ScriptLine line;
    line.number = number;
    const auto space = text.find_first_of(" \t");
    line.verb = text.substr(0, space);
    line.argument = space == std::string::npos ? std::string() : Trim(text.substr(space + 1));
    const Verb* verb = nullptr;
    if (!line.argument.empty()) {
      const auto second = line.argument.find_first_of(" \t");
      // "store set KEY 5" is looked up as "store set", leaving "KEY 5" as the argument. The words
      // are joined by one space, so extra blanks between them do not matter. Without a match the
      // argument stays whole for the one-word lookup.
      const std::string twoWords = line.verb + ' ' + line.argument.substr(0, second);
      if ((verb = VerbTable::Find(twoWords))) {
        line.verb = twoWords;
        line.argument = second == std::string::npos ? std::string() : Trim(line.argument.substr(second + 1));
      }
    }
    if (!verb) verb = VerbTable::Find(line.verb);
    if (!verb) {
      error = "unknown command " + Quote(line.verb);
      return stop(kScriptError);
    }
    std::string why;
    // Done only once the verb is settled, because the token offsets count from the start of the
    // final argument.
    if (!Tokenize(line.argument, line.tokens, why)) {
      error = fmt::format("{}: {} in {}", line.verb, why, Quote(line.argument));
      return stop(kScriptError);
    }

    const int code = verb->handler(*this, line);
    if (code != kDone) return stop(code);
    if (!outputError.empty()) {
      error = outputError;
      return stop(kOutputError);
    }
  }
  // getline ends the loop on a read error just as at the end of the script; bad() tells the two
  // apart.
  if (script.bad()) {
    error = "the script could not be read";
    return stop(kScriptError);
  }
  // Catches a write that failed during Boot when the script had no command, so the check inside
  // the loop was not reached.
  if (!outputError.empty()) {
    error = outputError;
    return stop(kOutputError);
  }
  return kDone;
}

}  // namespace Motorway
