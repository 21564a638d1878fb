#include "platform/resources/json_text.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <vector>

namespace Engine {
namespace {

using nlohmann::json;

// Where the parser is, kept from its events: one entry per open object or array.
class JsonPath {
 public:
  bool Track(int /*depth*/, json::parse_event_t event, const json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start:
        levels.push_back({false, {}, 0});
        break;
      case json::parse_event_t::array_start:
        levels.push_back({true, {}, 0});
        break;
      case json::parse_event_t::key:
        if (!levels.empty() && parsed.is_string()) levels.back().key = parsed.get<std::string>();
        break;
      case json::parse_event_t::object_end:
      case json::parse_event_t::array_end:
        if (!levels.empty()) levels.pop_back();
        ValueDone();
        break;
      case json::parse_event_t::value:
        ValueDone();
        break;
    }
    return true;  // keep everything
  }

  // "WordList"[3]."Value"[1]; empty at the top level.
  std::string Describe() const {
    std::string out;
    for (const Level& level : levels) {
      if (level.inArray) {
        out += fmt::format("[{}]", level.index);
      } else if (!level.key.empty()) {
        if (!out.empty()) out += '.';
        out += '"' + level.key + '"';
      }
    }
    return out;
  }

 private:
  struct Level {
    bool inArray;
    std::string key;  // object: the member being read
    size_t index;     // array: the element being read
  };
  void ValueDone() {
    if (!levels.empty() && levels.back().inArray) ++levels.back().index;
  }
  std::vector<Level> levels;
};

// The library's message up to the point where it starts quoting the text.
std::string Unquoted(const json::parse_error& e) {
  std::string what = e.what();
  if (const size_t quoted = what.find("; last read:"); quoted != std::string::npos) what.erase(quoted);
  if (what.starts_with("[json.exception.") && what.find("] ") != std::string::npos)
    what.erase(0, what.find("] ") + 2);
  return what;
}

std::string Where(const JsonPath& path) {
  const std::string at = path.Describe();
  return at.empty() ? std::string() : " in " + at;
}

}  // namespace

std::optional<json> ParseJsonText(std::string_view text, std::string& problem) {
  JsonPath path;
  try {
    return json::parse(text, [&path](int depth, json::parse_event_t event, json& parsed) {
      return path.Track(depth, event, parsed);
    });
  } catch (const json::parse_error& e) {
    problem = fmt::format("not valid JSON{}: {}", Where(path), Unquoted(e));
  } catch (const json::out_of_range& e) {
    // 406 is the only one a text parse raises: a number beyond the double range.
    problem = e.id == 406 ? fmt::format("a number{} lies outside the range of a 64-bit float", Where(path))
                          : fmt::format("not valid JSON{} (JSON error {})", Where(path), e.id);
  } catch (const json::exception& e) {
    problem = fmt::format("not valid JSON{} (JSON error {})", Where(path), e.id);
  }
  return std::nullopt;
}

}  // namespace Engine
