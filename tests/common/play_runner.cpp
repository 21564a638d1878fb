/*
 * Runs the program and turns the events file it writes into records that tests can search. Play
 * stores the script and builds the command line, then hands over to Run, which waits for the
 * command and parses the events. The queries scan those events in file order.
 */
#include "common/play_runner.h"

#include "common/run_command.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <unistd.h>

namespace Testing {

const nlohmann::json* PlayOutcome::Find(const std::string& kind, const std::string& text,
                                        int64_t from) const {
  // A missing field counts as its default, so an event without a frame is at frame 0. An empty
  // text matches any event of the kind.
  for (const auto& e : events)
    if (e.value("kind", "") == kind && e.value("frame", int64_t{0}) >= from &&
        e.value("text", "").find(text) != std::string::npos)
      return &e;
  return nullptr;
}

int64_t PlayOutcome::FrameOf(const std::string& kind, const std::string& text, int64_t from) const {
  const nlohmann::json* e = Find(kind, text, from);
  return e ? e->value("frame", int64_t{-1}) : -1;
}

std::vector<std::string> PlayOutcome::Texts(const std::string& kind, const std::string& prefix) const {
  std::vector<std::string> out;
  for (const auto& e : events) {
    const std::string text = e.value("text", "");
    if (e.value("kind", "") == kind && text.rfind(prefix, 0) == 0) out.push_back(text);
  }
  return out;
}

std::vector<nlohmann::json> ReadJsonLines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    // Parsing without exceptions lets one bad line fail the test while the lines after it are
    // still read.
    nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded()) {
      ADD_FAILURE() << file << ": not a JSON line: " << line.substr(0, 200);
      continue;
    }
    lines.push_back(std::move(j));
  }
  return lines;
}

PlayRunner::PlayRunner(std::string binaryPath, const std::string& name) : binary(std::move(binaryPath)) {
  // The process id separates test programs running side by side; the serial separates runners
  // within one.
  static std::atomic<int> serial{0};
  dir = std::filesystem::temp_directory_path() /
        ("motorway-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
}

PlayRunner::~PlayRunner() {
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

PlayOutcome PlayRunner::Run(const std::string& arguments) {
  std::error_code ignored;
  std::filesystem::remove(Events(), ignored);  // no stale events from the run before
  const CommandResult result = RunCommand(binary + " " + arguments);
  PlayOutcome outcome;
  outcome.exitCode = result.exitCode;
  outcome.output = result.output;
  // A run that stopped before writing events leaves the list empty.
  if (std::filesystem::exists(Events())) outcome.events = ReadJsonLines(Events());
  return outcome;
}

PlayOutcome PlayRunner::Play(const std::string& script, const std::string& options) {
  // The temporary stream closes at the end of this statement, so the script is complete before the
  // program starts.
  std::ofstream(Script(), std::ios::binary) << script;
  return Run("play --profile '" + Profile().string() + "' --script '" + Script().string() + "' --events '" +
             Events().string() + "' " + options);
}

}  // namespace Testing
