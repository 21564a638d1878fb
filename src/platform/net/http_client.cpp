/*
 * Runs HTTP GET requests on one network thread per client, using a libcurl multi handle. Get
 * prepares a Transfer and queues it under the worker's lock; Run adds it to the multi handle,
 * drives it and passes it to Finish, which posts the response through MainThread. The caller holds
 * an AsyncResult that is completed there. After the thread starts, the multi handle is used on
 * that thread, apart from wakeups and the cleanup that follows the join.
 */
#include "platform/net/http_client.h"

#include "platform/engine/event_stream.h"
#include "platform/engine/main_thread.h"

#include <curl/curl.h>
#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace Engine::Net {

namespace {

// Several clients may be constructed, but libcurl's global set-up runs once for the process.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// libcurl reads a timeout of 0 as its default or as no limit, so zero and negative times become 1
// ms. Rounding up keeps short times from reaching 0 as well: 0.0004 s gives 1.
long Milliseconds(double seconds) {
  return seconds <= 0 ? 1L : static_cast<long>(std::ceil(seconds * 1000.0));
}

void Report(const std::string& url, const HttpResponse& r) {
  if (!EventStream::HasListeners()) return;
  std::string text = !r.isNetworkError && !r.isHttpError ? fmt::format("{} answered {}", url, r.responseCode)
                                                         : fmt::format("{} failed: {}", url, r.error);
  EventStream::Emit(EventKind::Http, EventFields{{"text", text}, {"url", url}, {"status", r.responseCode}});
}

}  // namespace

// One request on the network thread: its handle, the body as it arrives, and the
// result to hand back.
struct Transfer {
  // Owned by the transfer; it has to be taken off the multi handle before the transfer is
  // destroyed.
  CURL* easy = nullptr;
  AsyncResult<HttpResponse> result;
  std::string url;
  std::string body;
  size_t cap = 0;
  bool overCap = false;  // the body passed the cap: the write callback stopped the transfer
  // libcurl writes into this buffer during the transfer. The Transfer stays at one heap address
  // while its unique_ptr moves between lists, so the pointers given to libcurl remain valid.
  char errorText[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
  }

  // Collects body data as it arrives and refuses a chunk that would pass the cap. With a cap of 10
  // and 8 bytes held, 2 more fit exactly while 3 stop the transfer.
  static size_t OnBody(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    const size_t n = size * count;
    if (t->body.size() + n > t->cap) {
      t->overCap = true;
      return 0;  // curl stops the transfer with a write error
    }
    t->body.append(data, n);
    return n;
  }
};

struct HttpClient::Worker {
  // Shared with the posted completions, which may run after the client and its worker are gone.
  std::shared_ptr<std::atomic<size_t>> inFlight = std::make_shared<std::atomic<size_t>>(0);
  CURLM* multi = nullptr;
  std::mutex lock;
  std::vector<std::unique_ptr<Transfer>> incoming;  // guarded by lock
  bool stopping = false;                            // guarded by lock
  std::thread thread;

  void Run();
  void Finish(std::unique_ptr<Transfer> t, CURLcode code);
};

void HttpClient::Worker::Run() {
  std::vector<std::unique_ptr<Transfer>> running;
  for (;;) {
    // take what the main thread sent
    {
      // The lock covers just the handover, so Get does not wait for network work.
      std::lock_guard<std::mutex> guard(lock);
      if (stopping) break;
      for (auto& t : incoming) {
        curl_multi_add_handle(multi, t->easy);
        running.push_back(std::move(t));
      }
      incoming.clear();
    }
    int active = 0;
    curl_multi_perform(multi, &active);
    // hand back what finished
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      auto it =
          std::find_if(running.begin(), running.end(), [&](auto& t) { return t->easy == msg->easy_handle; });
      if (it == running.end()) continue;
      // The result is read before the handle is removed, because removal invalidates the message.
      const CURLcode code = msg->data.result;
      curl_multi_remove_handle(multi, (*it)->easy);
      std::unique_ptr<Transfer> done = std::move(*it);
      running.erase(it);
      Finish(std::move(done), code);
    }
    // A wakeup sent between the handover above and this wait is not lost: it makes the poll return
    // at once. Otherwise the wait ends on socket activity, a libcurl timeout or after one second.
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);  // curl_multi_wakeup ends the wait early
  }
  // The World is going: what still runs is abandoned, its result never arrives.
  for (auto& t : running)
    curl_multi_remove_handle(multi, t->easy);
  running.clear();
}

// Turns the transfer's outcome into a response, on the network thread. A transport failure reports
// no body, while a status of 400 or more counts as an HTTP error and keeps its body.
void HttpClient::Worker::Finish(std::unique_ptr<Transfer> t, CURLcode code) {
  HttpResponse response;
  long status = 0;
  curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
  response.responseCode = status;
  if (code != CURLE_OK) {
    response.isNetworkError = true;
    // The cap is tested first because stopping in OnBody surfaces as a plain write error, whose
    // text would hide the real reason.
    if (t->overCap || code == CURLE_FILESIZE_EXCEEDED)
      response.error = fmt::format("The answer is larger than {} bytes", t->cap);
    else if (t->errorText[0] != '\0')
      response.error = t->errorText;
    else
      response.error = curl_easy_strerror(code);
  } else if (status >= 400) {
    response.isHttpError = true;
    response.error = fmt::format("HTTP/1.1 {} error", status);
    response.text = std::move(t->body);
  } else {
    response.text = std::move(t->body);
  }
  MainThread::Post(
      [result = t->result, counter = inFlight, url = std::move(t->url), r = std::move(response)]() mutable {
        Report(url, r);
        result.Complete(std::move(r));
        // Lowered last, so a request still counts as in flight while the code run by Complete
        // executes.
        counter->fetch_sub(1);
      });
}

HttpClient::HttpClient(World&) : worker(std::make_shared<Worker>()) {
  GlobalInit();
  // The multi handle must exist before the thread starts, since Run uses it without checking. The
  // thread holds a plain pointer to the worker, which stays valid because the destructor joins the
  // thread.
  worker->multi = curl_multi_init();
  worker->thread = std::thread([w = worker.get()] { w->Run(); });
}

// The order matters: set the flag under the lock, wake the thread so it need not sit out its poll,
// and join it. Only then can the remaining queue and the multi handle be released without the
// thread using them.
HttpClient::~HttpClient() {
  {
    std::lock_guard<std::mutex> guard(worker->lock);
    worker->stopping = true;
  }
  curl_multi_wakeup(worker->multi);
  worker->thread.join();
  worker->incoming.clear();
  curl_multi_cleanup(worker->multi);
}

AsyncResult<HttpResponse> HttpClient::Get(std::string url, HttpOptions options) {
  AsyncResult<HttpResponse> result;
  // Offline requests fail at once: the result is already complete when returned, and the in-flight
  // count is never raised.
  if (reachability == Reachability::NotReachable) {
    HttpResponse r;
    r.isNetworkError = true;
    r.error = "Cannot resolve destination host";
    if (EventStream::HasListeners())
      EventStream::Emit(EventKind::Http, EventFields{{"text", "GET " + url}, {"url", url}});
    Report(url, r);
    result.Complete(std::move(r));
    return result;
  }
  auto t = std::make_unique<Transfer>();
  t->result = result;
  t->url = url;
  t->cap = options.maxBodyBytes;
  t->easy = curl_easy_init();
  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  // Keeps libcurl from using signals for timeouts, which is unsuitable in a program with several
  // threads.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are not followed, so a 302 comes back as an ordinary response with neither error
  // flag set.
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(options.connectTimeout));
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Milliseconds(options.totalTimeout));
  // Catches a body whose announced length is over the cap; OnBody enforces the same cap on the
  // bytes that actually arrive.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
  curl_easy_setopt(e, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
  curl_easy_setopt(e, CURLOPT_USERAGENT, "motorway");
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  if (EventStream::HasListeners())
    EventStream::Emit(EventKind::Http, EventFields{{"text", "GET " + url}, {"url", url}});
  // Counted before the handover; if a fast completion lowered the count first, the unsigned value
  // would wrap around.
  worker->inFlight->fetch_add(1);
  {
    std::lock_guard<std::mutex> guard(worker->lock);
    worker->incoming.push_back(std::move(t));
  }
  curl_multi_wakeup(worker->multi);
  return result;
}

size_t HttpClient::InFlight() const {
  return worker->inFlight->load();
}

// A world without this extension counts as having no requests in flight.
size_t HttpClient::InFlight(const World& world) {
  const HttpClient* client = world.FindExtension<HttpClient>();
  return client ? client->InFlight() : 0;
}

}  // namespace Engine::Net
