#pragma once
// Web requests: HTTP GET, run on the World's network thread and awaited by a
// routine, so a request never holds up a frame:
//
//   Engine::AsyncResult<Engine::Net::HttpResponse> reply = Engine::Net::HttpClient::Of(world).Get(url);
//   co_await Engine::Wait::For(reply);
//   if (reply.Value().isNetworkError || reply.Value().isHttpError) ... reply.Value().error ...
//
// Every request has a connect timeout and a total timeout, and a cap on the body:
// a server that sends more than `maxBodyBytes` is cut off and the request fails,
// so a hostile answer costs at most the cap in memory. Only http and https
// addresses are taken; https certificates and host names are always verified
// (nothing can turn that off); redirects are not followed.
//
// Reachability is the platform's answer to "is there a network at all". It is a
// switch here (scripts turn it off): while off, a request fails at once, without
// touching the network, as it would on a phone in flight mode.
//
// Threads: Get, InFlight and the reachability switch on the main thread. The
// network thread completes a request by handing the result to the main thread
// (MainThread::Post), so the routine sees it at the next frame's join point.
// Lifetime: the client belongs to its World (an extension); when the World goes,
// requests still running are abandoned at once and their results never arrive.
// Cost: one thread per World, made with the client and asleep while idle.
#include "platform/engine/routine.h"
#include "platform/engine/world.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

namespace Engine::Net {

struct HttpOptions {
  double connectTimeout = 5;        // seconds to open the connection (and TLS)
  double totalTimeout = 10;         // seconds for the whole request
  size_t maxBodyBytes = 64 * 1024;  // a longer answer fails the request
};

struct HttpResponse {
  bool isNetworkError = false;  // no usable answer: unreachable, refused, timed out, dropped, too large, TLS
  bool isHttpError = false;     // the server answered with a status of 400 or more
  long responseCode = 0;        // the HTTP status; 0 without an answer
  std::string error;            // what went wrong; empty on success
  std::string text;             // the body (what arrived of it on an HTTP error; empty on a network error)
};

enum class Reachability { NotReachable, Reachable };

class HttpClient final : public WorldExtension {
 public:
  explicit HttpClient(World& world);
  ~HttpClient() override;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  static HttpClient& Of(World& world) { return world.Extension<HttpClient>(); }

  AsyncResult<HttpResponse> Get(std::string url, HttpOptions options = {});
  // Requests sent and not yet answered (the session paces frames while any is).
  size_t InFlight() const;
  // Without a World's client: how many requests of `world` are in flight (0 when it has none).
  static size_t InFlight(const World& world);

  Reachability InternetReachability() const { return reachability; }
  void SetReachability(Reachability value) { reachability = value; }

 private:
  struct Worker;
  std::shared_ptr<Worker> worker;
  Reachability reachability = Reachability::Reachable;
};

}  // namespace Engine::Net
