/*
 * Runs a small HTTP server on its own listener thread and answers a GET on any path with a time or
 * a deliberate fault. Callers set the time and the behaviour under one mutex; a request copies the
 * behaviour under that mutex, counts down its remaining answers, then builds the reply from the
 * copy. The constructor binds the port, starts the thread and waits until the server runs. Stop
 * releases late answers and ends listening, and the destructor joins the thread after it.
 */
#include "platform/net/world_clock_server.h"

#include "platform/time/date_time_format.h"

#include <fmt/core.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace Engine::Net {

namespace {
std::string Times(const WorldClockBehaviour& b) {
  return b.times > 0 ? fmt::format(" for {} answer{}", b.times, b.times == 1 ? "" : "s") : "";
}
}  // namespace

// The text is for people: "slow 5 s" is not taken back by ParseBehaviour, which would read the "s"
// as a count of answers. Ok carries no count.
std::string Describe(const WorldClockBehaviour& b) {
  switch (b.mode) {
    case WorldClockMode::Ok:
      return "ok";
    case WorldClockMode::Slow:
      return fmt::format("slow {} s", b.seconds) + Times(b);
    case WorldClockMode::Status:
      return fmt::format("status {}", b.status) + Times(b);
    case WorldClockMode::Garbage:
      return "garbage" + Times(b);
    case WorldClockMode::BadTime:
      return "badtime" + Times(b);
    case WorldClockMode::Huge:
      return "huge" + Times(b);
    case WorldClockMode::Down:
      return "down" + Times(b);
  }
  return "?";
}

// Splits on blanks, takes a trailing count off first, then reads what is left. "status 500 2" has
// one word more than status needs, so 2 becomes the count and 500 the code; "slow 5" has no word
// to spare, so 5 is the seconds. `why` is written only on failure.
std::optional<WorldClockBehaviour> ParseBehaviour(std::string_view words, std::string& why) {
  std::vector<std::string> w;
  for (size_t i = 0; i < words.size();) {
    const size_t start = words.find_first_not_of(" \t", i);
    if (start == std::string_view::npos) break;
    const size_t end = std::min(words.find_first_of(" \t", start), words.size());
    w.emplace_back(words.substr(start, end - start));
    i = end;
  }
  // The whole word must be a number: "5x" stops strtod before the end and fails. NaN fails the
  // range test.
  auto parse = [](const std::string& text, double lo, double hi, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end && end != text.c_str() && *end == '\0' && out >= lo && out <= hi;
  };
  const std::string first = w.empty() ? "" : w[0];
  WorldClockBehaviour b;
  // a trailing count of answers
  const size_t wordCount = first == "slow" || first == "status" ? 2 : 1;
  if (first != "ok" && w.size() == wordCount + 1) {
    double times = 0;
    if (!parse(w.back(), 1, 1e6, times) || times != std::floor(times))
      return (why = "the count of answers must be a whole number from 1"), std::nullopt;
    b.times = static_cast<int>(times);
    w.pop_back();
  }
  auto number = [&](double lo, double hi, double& out) { return w.size() == 2 && parse(w[1], lo, hi, out); };
  double n = 0;
  if (first == "slow") {
    if (!number(0, 3600, n)) return (why = "slow takes seconds from 0 to 3600"), std::nullopt;
    b.mode = WorldClockMode::Slow;
    b.seconds = n;
    return b;
  }
  if (first == "status") {
    if (!number(100, 599, n) || n != std::floor(n))
      return (why = "status takes an HTTP status from 100 to 599"), std::nullopt;
    b.mode = WorldClockMode::Status;
    b.status = static_cast<int>(n);
    return b;
  }
  static const std::pair<const char*, WorldClockMode> kPlain[] = {{"ok", WorldClockMode::Ok},
                                                                  {"garbage", WorldClockMode::Garbage},
                                                                  {"badtime", WorldClockMode::BadTime},
                                                                  {"huge", WorldClockMode::Huge},
                                                                  {"down", WorldClockMode::Down}};
  for (const auto& [name, mode] : kPlain)
    if (first == name && w.size() == 1) {
      b.mode = mode;
      return b;
    }
  why = "takes ok, slow SECONDS, status CODE, garbage, badtime, huge or down";
  return std::nullopt;
}

struct WorldClockServer::Impl {
  Options options;
  httplib::Server server;
  int port = 0;
  std::thread listener;

  mutable std::mutex lock;
  std::condition_variable wake;                         // a late answer waits on it; Stop wakes it
  bool stopping = false;                                // guarded by lock
  WorldClockBehaviour behaviour;                        // guarded by lock
  TimePoint trueTime{};                                 // guarded by lock
  bool followsWallClock = false;                        // guarded by lock
  std::chrono::steady_clock::time_point followedSince;  // guarded by lock
  std::atomic<int> requests{0};
  std::atomic<bool> listenerEnded{false};

  // A followed time is the start plus steady-clock time, so changes to the system clock do not
  // shift it: a start of 12:00:00 asked 90 s later gives 12:01:30. It takes the lock itself, so a
  // caller must not hold it.
  TimePoint Now() const {
    std::lock_guard<std::mutex> guard(lock);
    if (!followsWallClock) return trueTime;
    return trueTime + std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                            followedSince);
  }

  std::string Answer(std::string_view timeText) const {
    return fmt::format("{{\"currentDateTime\": \"{}\"}}", timeText);
  }

  void Handle(const httplib::Request&, httplib::Response& res);
};

void WorldClockServer::Impl::Handle(const httplib::Request&, httplib::Response& res) {
  ++requests;
  WorldClockBehaviour b;
  {
    std::lock_guard<std::mutex> guard(lock);
    b = behaviour;
    // The copy above keeps the fault for this request even when its count runs out here: with
    // times 2 the first request leaves 1, the second resets to Ok but still misbehaves. A times of
    // 0 is never counted down.
    if (behaviour.times > 0 && --behaviour.times == 0) behaviour = WorldClockBehaviour{};
  }
  switch (b.mode) {
    case WorldClockMode::Slow: {
      std::unique_lock<std::mutex> guard(lock);
      // Waiting lets go of the mutex, so other requests and the setters carry on. The guard ends
      // with this block, before Now locks again, and the time sent is the one after the delay.
      wake.wait_for(guard, std::chrono::duration<double>(b.seconds), [this] { return stopping; });
      break;
    }
    case WorldClockMode::Status:
      res.status = b.status;
      res.set_content(fmt::format("{{\"error\": \"status {}\"}}", b.status), "application/json");
      return;
    case WorldClockMode::Garbage:
      res.set_content("<html><body>503 upstream gone</body></html>{\"currentDateTime\":", "text/html");
      return;
    case WorldClockMode::BadTime:
      res.set_content(Answer(FormatDateTime(Now(), "dd/MM/yyyy HH:mm")), "application/json");
      return;
    case WorldClockMode::Huge: {
      const std::string head = Answer(FormatDateTime(Now(), options.pattern));
      // The head is captured by value because httplib calls the provider after Handle returns.
      // Spaces follow it in pieces of at most 64 KiB, and blanks after a JSON value are valid, so
      // only the size is wrong.
      res.set_content_provider(
          kHugeBytes, "application/json", [head](size_t offset, size_t length, httplib::DataSink& sink) {
            static const std::string kPadding(64 * 1024, ' ');
            if (offset < head.size())
              return sink.write(head.data() + offset, std::min(length, head.size() - offset));
            return sink.write(kPadding.data(), std::min(length, kPadding.size()));
          });
      return;
    }
    case WorldClockMode::Down:
      // The status line and headers go out, then the connection closes.
      res.set_chunked_content_provider("application/json", [](size_t, httplib::DataSink&) { return false; });
      return;
    case WorldClockMode::Ok:
      break;
  }
  res.set_content(Answer(FormatDateTime(Now(), options.pattern)), "application/json");
}

WorldClockServer::WorldClockServer(Options options) : impl(std::make_unique<Impl>()) {
  impl->options = std::move(options);
  impl->server.set_keep_alive_max_count(1);  // one request per connection: nothing lingers at Stop
  impl->server.Get(
      ".*", [i = impl.get()](const httplib::Request& req, httplib::Response& res) { i->Handle(req, res); });
  if (impl->options.port == 0)
    impl->port = impl->server.bind_to_any_port("127.0.0.1");
  else
    impl->port = impl->server.bind_to_port("127.0.0.1", impl->options.port) ? impl->options.port : -1;
  // Thrown before the thread starts: destroying a joinable std::thread would end the process.
  if (impl->port <= 0)
    throw std::runtime_error(
        fmt::format("the world-clock service cannot listen on 127.0.0.1:{}", impl->options.port));
  impl->listener = std::thread([i = impl.get()] {
    i->server.listen_after_bind();
    // Lets the constructor's loop end if listening fails at once; is_running alone might never
    // turn true.
    i->listenerEnded = true;
  });
  // The server's stop only takes once it runs: a Stop right after construction
  // would otherwise leave the listener serving, and the join waiting for ever.
  while (!impl->server.is_running() && !impl->listenerEnded)
    std::this_thread::sleep_for(std::chrono::microseconds(200));
}

// Handlers use the raw Impl pointer, so the thread must be joined before impl is freed. Wait may
// have joined it already, hence the check.
WorldClockServer::~WorldClockServer() {
  Stop();
  if (impl->listener.joinable()) impl->listener.join();
}

int WorldClockServer::Port() const {
  return impl->port;
}

std::string WorldClockServer::Url() const {
  return fmt::format("http://127.0.0.1:{}/utc/now", impl->port);
}

void WorldClockServer::SetTrueTime(TimePoint time) {
  std::lock_guard<std::mutex> guard(impl->lock);
  impl->trueTime = time;
  impl->followsWallClock = false;
}

void WorldClockServer::FollowWallClock(TimePoint from) {
  std::lock_guard<std::mutex> guard(impl->lock);
  impl->trueTime = from;
  impl->followsWallClock = true;
  impl->followedSince = std::chrono::steady_clock::now();
}

// Replaces any count still running. A request already delayed keeps its own copy and is not woken.
void WorldClockServer::SetBehaviour(WorldClockBehaviour behaviour) {
  std::lock_guard<std::mutex> guard(impl->lock);
  impl->behaviour = behaviour;
}

WorldClockBehaviour WorldClockServer::Behaviour() const {
  std::lock_guard<std::mutex> guard(impl->lock);
  return impl->behaviour;
}

int WorldClockServer::RequestCount() const {
  return impl->requests.load();
}

void WorldClockServer::Wait() {
  if (impl->listener.joinable()) impl->listener.join();
}

// The flag is set under the lock before the notify, so a handler about to sleep cannot miss it;
// otherwise the join could last as long as the delay. It is never cleared, so a later slow answer
// does not wait.
void WorldClockServer::Stop() {
  {
    std::lock_guard<std::mutex> guard(impl->lock);
    impl->stopping = true;
  }
  impl->wake.notify_all();
  impl->server.stop();
}

}  // namespace Engine::Net
