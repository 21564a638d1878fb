// A `motorway play` session driven by a script of any bytes, on an in-memory
// profile, with the timeline and the events written to memory. Run never throws
// and ends with one of its documented codes; every code but 0 comes with an error
// naming the script and the line; every event line is one JSON object.
//
// A verb may ask for up to 10^7 frames; the harness runs only scripts whose
// frame-running verbs (frames, wait, drag, pinch) ask for about 200 in all, so
// that each input stays fast.
#include "fuzz_support.h"
#include "script_args.h"
#include "session.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

using FuzzSupport::Check;

constexpr double kFrameBudget = 200;

// An upper bound of the frames the script asks for: every number of a
// frame-running line counts, as frames or as seconds at 30 frames per second.
bool WithinBudget(const std::string& script) {
  std::istringstream in(script);
  std::string line;
  double frames = 0;
  while (std::getline(in, line)) {
    std::vector<Motorway::ScriptToken> tokens;
    std::string why;
    if (!Motorway::Tokenize(line, tokens, why) || tokens.empty()) continue;
    const std::string& verb = tokens[0].text;
    const bool counted = verb == "frames";
    if (!counted && verb != "wait" && verb != "drag" && verb != "pinch") continue;
    for (size_t i = 1; i < tokens.size(); ++i) {
      std::optional<double> value = Motorway::ParseDecimal(tokens[i].text, true, why);
      if (!value) value = Motorway::ParseDuration(tokens[i].text, false, false, why);
      if (value) frames += std::fabs(*value) * (counted ? 1 : 30) + 2;
    }
    frames += 2;
  }
  return frames <= kFrameBudget;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSupport::QuietLog();
  const std::string script(reinterpret_cast<const char*>(data), size);
  if (!WithinBudget(script)) return -1;  // not kept in the corpus

  std::ostringstream timeline, events;
  int code = -1;
  std::string error;
  try {
    Motorway::SessionOptions options;
    options.timeline = &timeline;
    options.events = &events;
    Motorway::Session session(options);
    std::istringstream in(script);
    code = session.Run(in, "fuzz.txt");
    error = session.Error();
  } catch (const std::exception& e) {
    FuzzSupport::Fail(std::string("the session threw: ") + e.what());
  }
  Check(code == 0 || code == 1 || code == 2, "an undocumented exit code " + std::to_string(code));
  if (code != 0) Check(error.starts_with("fuzz.txt:"), "an error that does not name the line: " + error);
  std::istringstream lines(events.str());
  std::string line;
  while (std::getline(lines, line)) {
    const nlohmann::json event = nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false);
    Check(event.is_object() && event.contains("kind"), "an event line that is not a JSON object with a kind");
  }
  Engine::World::SetCurrent(nullptr);
  return 0;
}
