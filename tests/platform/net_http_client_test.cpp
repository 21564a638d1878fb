// Web requests against real servers on loopback: what each kind of answer gives,
// the body cap, the reachability switch, certificates, and a World that goes while
// a request is out.
#include "common/run_command.h"
#include "common/world_fixture.h"
#include "platform/net/http_client.h"
#include "platform/net/world_clock_server.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

using Engine::Net::HttpClient;
using Engine::Net::HttpResponse;
using Engine::Net::WorldClockMode;

class HttpClientTest : public Testing::WorldFixture {
 protected:
  // Sends the request and steps the world until the reply is done, because the answer is awaited
  // across frames. The limit of 20 seconds is wall-clock time, so a lost reply fails the test and
  // does not hang it. In that case the caller gets a default response and its own checks still
  // run.
  HttpResponse Fetch(const std::string& url, Engine::Net::HttpOptions options = {}) {
    auto reply = HttpClient::Of(*world).Get(url, options);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!reply.IsDone() && std::chrono::steady_clock::now() < deadline) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(reply.IsDone()) << url << " never answered";
    return reply.IsDone() ? reply.Value() : HttpResponse{};
  }
  Engine::Net::WorldClockServer server{Engine::Net::WorldClockServer::Options{}};
};

TEST_F(HttpClientTest, EachKindOfAnswer) {
  struct Case {
    const char* name;
    Engine::Net::WorldClockBehaviour behaviour;
    bool networkError, httpError;
    long status;
    const char* error;  // contained in the error text
    const char* text;   // contained in the body
  };
  // Fixes the server's clock so that the body of the "ok" row can be written out in full: 10 March
  // 2027 plus 10 hours gives 2027-03-10T10:00Z.
  server.SetTrueTime(std::chrono::sys_days(std::chrono::year(2027) / 3 / 10) + std::chrono::hours(10));
  // Network and HTTP errors exclude each other here: a 404 is a complete answer, so it counts only
  // as an HTTP error. The huge and dropped rows are network errors that still report 200, because
  // the status line came before the failure. The slow row has no status to report and gives 0.
  const Case cases[] = {
      {"ok", {WorldClockMode::Ok}, false, false, 200, "", R"({"currentDateTime": "2027-03-10T10:00Z"})"},
      {"404: an HTTP error with its body",
       {WorldClockMode::Status, 0, 404},
       false,
       true,
       404,
       "HTTP/1.1 404",
       "status 404"},
      {"huge: cut off at the cap", {WorldClockMode::Huge}, true, false, 200, "larger than 4096 bytes", ""},
      {"dropped after the status line", {WorldClockMode::Down}, true, false, 200, "", ""},
      {"slower than the total timeout", {WorldClockMode::Slow, 2}, true, false, 0, "imed out", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.SetBehaviour(c.behaviour);
    // The last option is the body cap in bytes, the same 4096 that the huge row expects in its
    // error text.
    const HttpResponse r = Fetch(server.Url(), {1, 0.5, 4096});
    EXPECT_EQ(r.isNetworkError, c.networkError);
    EXPECT_EQ(r.isHttpError, c.httpError);
    EXPECT_EQ(r.responseCode, c.status);
    EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    EXPECT_NE(r.text.find(c.text), std::string::npos) << r.text;
    if (c.networkError) {
      EXPECT_EQ(r.text, "");
    }
  }
  // Failed and timed-out requests must leave the in-flight count too, not just the answered ones.
  EXPECT_EQ(HttpClient::Of(*world).InFlight(), 0u);
}

TEST_F(HttpClientTest, AddressesNobodyAnswersAreNetworkErrors) {
  int closedPort = 0;
  {
    // Borrows a port from a server that lives only for this block, which gives a port number that
    // nothing should be listening on by the time of the fetch.
    Engine::Net::WorldClockServer gone{Engine::Net::WorldClockServer::Options{}};
    closedPort = gone.Port();
  }
  for (const std::string& url : {"http://127.0.0.1:" + std::to_string(closedPort) + "/",
                                std::string("ftp://127.0.0.1/x"), std::string("not a url")}) {
    SCOPED_TRACE(url);
    const HttpResponse r = Fetch(url);
    EXPECT_TRUE(r.isNetworkError);
    EXPECT_FALSE(r.error.empty());
  }
}

TEST_F(HttpClientTest, WithoutANetworkARequestFailsAtOnceAndReachesNoServer) {
  // Must be set before Get, since the reply is expected to be done when Get returns. The request
  // count then shows that the failure did not come from contacting the server.
  HttpClient::Of(*world).SetReachability(Engine::Net::Reachability::NotReachable);
  auto reply = HttpClient::Of(*world).Get(server.Url());
  ASSERT_TRUE(reply.IsDone());  // no frame needed
  EXPECT_TRUE(reply.Value().isNetworkError);
  EXPECT_EQ(server.RequestCount(), 0);
}

// The certificate of this server is its own, signed by nobody the system trusts:
// the request must fail, whatever the answer would have been.
TEST_F(HttpClientTest, AnHttpsServerWithAnUntrustedCertificateIsRefused) {
  // The process id keeps test processes that run side by side from sharing, or removing, each
  // other's certificate files.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("motorway-tls-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto cert = dir / "cert.pem", key = dir / "key.pem";
  const Testing::CommandResult made = Testing::RunCommand(
      "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -addext "
      "subjectAltName=IP:127.0.0.1 -keyout " +
      key.string() + " -out " + cert.string() + " 2>&1");
  ASSERT_EQ(made.exitCode, 0) << made.output;
  httplib::SSLServer tls(cert.c_str(), key.c_str());
  ASSERT_TRUE(tls.is_valid());
  tls.Get("/",
          [](const httplib::Request&, httplib::Response& res) { res.set_content("{}", "application/json"); });
  // Binding comes before the thread starts, so the port is known when the URL is built.
  // listen_after_bind then blocks until stop, which is why it needs a thread of its own and why
  // stop has to come before join.
  const int port = tls.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { tls.listen_after_bind(); });
  const HttpResponse r = Fetch("https://127.0.0.1:" + std::to_string(port) + "/");
  tls.stop();
  serving.join();
  std::filesystem::remove_all(dir);
  EXPECT_TRUE(r.isNetworkError);
  EXPECT_NE(r.error.find("certificate"), std::string::npos) << r.error;
}

TEST(HttpClientLifetime, AWorldThatGoesWithARequestOutNeitherWaitsForItNorHearsFromIt) {
  Engine::Net::WorldClockServer slow{Engine::Net::WorldClockServer::Options{}};
  slow.SetBehaviour({WorldClockMode::Slow, 30});
  Engine::AsyncResult<HttpResponse> reply;
  {
    // The world lives in an inner block so that it is destroyed while the server still holds back
    // its answer. The reply is declared outside and can be looked at afterwards.
    Engine::World world;
    Engine::World::SetCurrent(&world);
    reply = HttpClient::Of(world).Get(slow.Url(), {1, 60, 1024});
    world.Step(3);
    // Cleared before the world's destructor runs, so the current pointer never refers to a
    // destroyed world.
    Engine::World::SetCurrent(nullptr);
  }
  EXPECT_FALSE(reply.IsDone());
}

}  // namespace
