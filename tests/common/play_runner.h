#pragma once
// PlayRunner: drives the real `motorway play` for end-to-end tests. Each runner has
// a scratch directory of its own (removed with it) holding the profile, the script
// and the events file; Play writes the script, runs the program with those three
// and parses every JSON line it wrote.
//
//   Testing::PlayRunner runner(MOTORWAY_BINARY, "start-up");
//   const Testing::PlayOutcome run = runner.Play("wait 6\nquit\n", "--fresh --quiet");
//   EXPECT_EQ(run.FrameOf("scene", "scene MainMenu is up"), 157);
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Testing {

struct PlayOutcome {
  int exitCode = -1;
  std::string output;  // standard output and error
  std::vector<nlohmann::json> events;

  // The first event of `kind` from frame `from` on whose text contains `text`, or null.
  const nlohmann::json* Find(const std::string& kind, const std::string& text, int64_t from = 0) const;
  int64_t FrameOf(const std::string& kind, const std::string& text, int64_t from = 0) const;  // -1: none
  bool Has(const std::string& kind, const std::string& text) const { return Find(kind, text) != nullptr; }
  // Texts of the events of `kind`, in order, that start with `prefix`.
  std::vector<std::string> Texts(const std::string& kind, const std::string& prefix = "") const;
};

class PlayRunner {
 public:
  PlayRunner(std::string binary, const std::string& name);
  ~PlayRunner();
  PlayRunner(const PlayRunner&) = delete;
  PlayRunner& operator=(const PlayRunner&) = delete;

  const std::filesystem::path& Dir() const { return dir; }
  std::filesystem::path Profile() const { return dir / "profile"; }
  std::filesystem::path Script() const { return dir / "script.txt"; }
  std::filesystem::path Events() const { return dir / "events.jsonl"; }

  // `play --profile P --script S --events E OPTIONS` with `script` as S.
  PlayOutcome Play(const std::string& script, const std::string& options = "");
  // `ARGUMENTS` as given (a shell command line after the program's name); the
  // events file is parsed when the run wrote one.
  PlayOutcome Run(const std::string& arguments);

 private:
  std::string binary;
  std::filesystem::path dir;
};

// Every JSON line of a file (a line that is not JSON fails the current test).
std::vector<nlohmann::json> ReadJsonLines(const std::filesystem::path& file);

}  // namespace Testing
