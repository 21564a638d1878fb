#pragma once
// A world-clock web service on the loopback interface, for play and tests: GET
// answers {"currentDateTime": "..."} with the time it keeps, in the pattern it is
// given (the world-clock pattern by default), so the daily rewards run offline over
// real HTTP. It keeps the true time of a session: what the script sets with
// SetTrueTime (a session's device clock without the moves of `clock`), or the wall
// clock run on from a start (the stand-alone `motorway worldclock serve`).
//
// It can be told to misbehave, as real services do: answer late, with an error
// status, with text that is not JSON, with a time in another pattern, with a body
// far larger than any client should hold, or drop the connection after the
// status line.
//
// Threads: every operation from any thread; requests are answered on the server's
// own threads. Lifetime: the destructor stops listening, wakes a late answer that
// still waits and joins every thread.
#include "platform/engine/frame_context.h"

#include <memory>
#include <optional>
#include <string_view>
#include <string>

namespace Engine::Net {

enum class WorldClockMode { Ok, Slow, Status, Garbage, BadTime, Huge, Down };

struct WorldClockBehaviour {
  WorldClockMode mode = WorldClockMode::Ok;
  double seconds = 0;  // Slow: how long before the answer
  int status = 200;    // Status: the status of every answer
  int times = 0;       // this many answers, then Ok again; 0: until told otherwise
};

// "ok", "slow 5 s", "status 500", "garbage", ...
std::string Describe(const WorldClockBehaviour& behaviour);
// The words of a script or a command line: "ok", "slow SECONDS", "status CODE",
// "garbage", "badtime", "huge", "down", each but "ok" optionally followed by how
// many answers it lasts ("status 500 2": two errors, then ok). Nothing, with
// `why`, for anything else.
std::optional<WorldClockBehaviour> ParseBehaviour(std::string_view words, std::string& why);

class WorldClockServer {
 public:
  static constexpr size_t kHugeBytes = 64u * 1024u * 1024u;  // what `Huge` sends

  struct Options {
    int port = 0;  // 0: any free port
    std::string pattern = "yyyy-MM-dd'T'HH:mm'Z'";
  };
  // Listens on 127.0.0.1; throws std::runtime_error when it cannot.
  explicit WorldClockServer(Options options);
  ~WorldClockServer();
  WorldClockServer(const WorldClockServer&) = delete;
  WorldClockServer& operator=(const WorldClockServer&) = delete;

  int Port() const;
  std::string Url() const;  // http://127.0.0.1:PORT/utc/now

  void SetTrueTime(TimePoint time);      // answered as it stands until set again
  void FollowWallClock(TimePoint from);  // answered as `from` plus the wall-clock time since this call
  void SetBehaviour(WorldClockBehaviour behaviour);
  WorldClockBehaviour Behaviour() const;
  int RequestCount() const;  // requests received so far

  // Serves until Stop (from another thread or a signal handler's thread).
  void Wait();
  void Stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace Engine::Net
