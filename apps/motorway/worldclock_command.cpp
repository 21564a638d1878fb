// `motorway worldclock serve`: the loopback world-clock service on its own, for a
// session started with --world-clock or for a look with any HTTP client. It
// answers the wall-clock time (or a start given with --clock, run on from there)
// until interrupted.
#include "command.h"

#include "platform/net/world_clock_server.h"
#include "platform/time/date_time_format.h"

#include <fmt/core.h>

#include <chrono>
#include <csignal>
#include <iostream>
#include <memory>

#include <pthread.h>

namespace Motorway {
namespace {

struct ServeArgs {
  int port = 0;
  std::string clock;
  std::string behave = "ok";
};

void Serve(const ServeArgs& args) {
  std::string why;
  const auto behaviour = Engine::Net::ParseBehaviour(args.behave, why);
  if (!behaviour) throw CommandFailed("--behave " + why + ", got '" + args.behave + "'");
  Engine::TimePoint start =
      std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
  if (!args.clock.empty()) {
    const Engine::DateTimeParse parsed = Engine::ParseDateTime(args.clock, "yyyy-MM-dd'T'HH:mm:ss'Z'");
    if (!parsed.time)
      throw CommandFailed("--clock takes a UTC time such as 2027-03-01T08:30:00Z: " + parsed.error);
    start = *parsed.time;
  }
  // Interruptions wait for this thread alone: block them before any thread starts.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  std::unique_ptr<Engine::Net::WorldClockServer> server;
  try {
    server =
        std::make_unique<Engine::Net::WorldClockServer>(Engine::Net::WorldClockServer::Options{args.port});
  } catch (const std::exception& e) {
    throw CommandFailed(e.what());
  }
  server->FollowWallClock(start);
  server->SetBehaviour(*behaviour);
  std::cout << fmt::format("serving {} ({}); interrupt to stop", server->Url(),
                           Engine::Net::Describe(*behaviour))
            << std::endl;
  int received = 0;
  sigwait(&signals, &received);
  server->Stop();
  server->Wait();
  std::cout << fmt::format("stopped after {} requests", server->RequestCount()) << std::endl;
}

void AddWorldClockOptions(CLI::App& sub) {
  sub.require_subcommand(1);
  CLI::App* serve = sub.add_subcommand("serve", "Answer GET with {\"currentDateTime\": ...} on 127.0.0.1");
  auto args = std::make_shared<ServeArgs>();
  serve->add_option("--port", args->port, "Port (default: any free one, printed)")
      ->check(CLI::Range(0, 65535));
  serve->add_option("--clock", args->clock, "The time answered at start, UTC (default: the wall clock)");
  serve->add_option("--behave", args->behave,
                    "ok, \"slow SECONDS\", \"status CODE\", garbage, badtime, huge or down (default ok)");
  serve->callback([args] { Serve(*args); });
}

const Command kWorldClock{"worldclock", "The world-clock web service of the daily rewards, on loopback",
                          &AddWorldClockOptions};

}  // namespace
}  // namespace Motorway
