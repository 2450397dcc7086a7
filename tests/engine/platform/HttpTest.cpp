/*
 * Runs requests against a local server in the same process and checks how they end: with a
 * response, an error, a time-out or a cancel. Http::Get returns a shared request that is not done
 * yet; transfers complete while the Runtime steps or Http::Poll is called, so the tests drive
 * frames up to a deadline and then read the result. Where a test has both, the server is declared
 * before the Runtime, so it is still there when the Runtime goes away with requests open.
 */
#include "engine/platform/Http.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Runtime.h"
#include "engine/routine/Routine.h"
#include "tests/engine/platform/LocalHttpServer.h"

using engine::Http;
using engine::HttpRequest;
using engine::HttpResult;
using engine::Runtime;
using Clock = std::chrono::steady_clock;

namespace {

// The handler for the test server. Returning nullopt for /hang makes the server keep the
// connection open without answering.
std::optional<std::string> Answer(const std::string& path) {
  if (path == "/ok") return LocalHttpServer::Response(200, "hello");
  if (path == "/ip") return LocalHttpServer::Response(200, "203.0.113.7\n");
  if (path == "/error") return LocalHttpServer::Response(500, "oops");
  if (path == "/moved") return LocalHttpServer::Response(302, "", "Location: /ok\r\n");
  // A redirect from a web URL to a local file. The case table expects an error that mentions
  // "file" and no body.
  if (path == "/to-file") return LocalHttpServer::Response(302, "", "Location: file:///etc/hostname\r\n");
  // One byte over the limit, the smallest body that must be refused.
  if (path == "/big") return LocalHttpServer::Response(200, std::string(Http::kMaxBodyBytes + 1, 'b'));
  if (path == "/hang") return std::nullopt;
  return LocalHttpServer::Response(404, "no");
}

// Runs frames (as the game does, with real time passing) until the request is done or the time is up.
bool StepUntilDone(Runtime& rt, const std::shared_ptr<HttpRequest>& r, double seconds = 10) {
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  while (!r->done() && Clock::now() < end) {
    rt.Step(1.f / 60.f);
    // Step gets a fixed 1/60 s whatever the clock says; the sleep lets real time pass for the
    // server thread and the transfer.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return r->done();
}

// A path and the outcome expected for it. With an errorPart, status and body are not compared, so
// the 200 in the /big row is not checked.
struct ResponseCase {
  const char* path;
  long status;
  const char* body;
  bool ok;
  const char* errorPart;  // "" when a response is expected
};

class HttpResponses : public ::testing::TestWithParam<ResponseCase> {};

TEST_P(HttpResponses, FinishWithStatusBodyOrError) {
  LocalHttpServer server(Answer);
  Runtime rt;
  const ResponseCase& c = GetParam();
  auto r = Http::Get(server.Url(c.path), 10.f);
  // Nothing finishes inside Get itself; even a quick answer waits for a later step.
  EXPECT_FALSE(r->done());
  ASSERT_TRUE(StepUntilDone(rt, r));
  const HttpResult& res = r->result();
  // A 500 is not ok, yet its error text stays empty: error is for requests that ended without a
  // usable response, while ok() also looks at the status.
  EXPECT_EQ(res.ok(), c.ok);
  if (*c.errorPart) {
    EXPECT_NE(res.error.find(c.errorPart), std::string::npos) << res.error;
    // What had arrived of a body that grew too large is not handed out.
    EXPECT_TRUE(res.body.empty());
  } else {
    EXPECT_EQ(res.error, "");
    EXPECT_EQ(res.status, c.status);
    EXPECT_EQ(res.body, c.body);
  }
  EXPECT_EQ(Http::pending(), 0);
}

// The /moved row expects the status and body of /ok, so the redirect is followed and the 302
// itself is not reported.
INSTANTIATE_TEST_SUITE_P(Cases, HttpResponses,
                         ::testing::Values(ResponseCase{"/ok", 200, "hello", true, ""},
                                           ResponseCase{"/ip", 200, "203.0.113.7\n", true, ""},
                                           ResponseCase{"/error", 500, "oops", false, ""},  // body kept
                                           ResponseCase{"/moved", 200, "hello", true, ""},
                                           ResponseCase{"/to-file", 0, "", false, "file"},
                                           ResponseCase{"/big", 200, "", false, "larger than 16 MiB"}));

TEST(Http, RefusedAndTimedOutRequestsEndInAnError) {
  LocalHttpServer server(Answer);
  LocalHttpServer::ClosedPort closed;
  Runtime rt;
  // The port is reserved but nobody listens on it, so the connection is refused and the 5 second
  // time-out plays no part.
  auto refused = Http::Get("http://127.0.0.1:" + std::to_string(closed.port) + "/", 5.f);
  ASSERT_TRUE(StepUntilDone(rt, refused));
  EXPECT_FALSE(refused->result().error.empty());
  EXPECT_EQ(refused->result().status, 0);

  const auto start = Clock::now();
  auto hung = Http::Get(server.Url("/hang"), 0.3f);
  ASSERT_TRUE(StepUntilDone(rt, hung));
  const double took = std::chrono::duration<double>(Clock::now() - start).count();
  // The 10 ms below 0.3 s allow for timer rounding. The upper bound is loose enough for a slow
  // machine but well under the 10 seconds StepUntilDone would wait.
  EXPECT_GE(took, 0.29);
  EXPECT_LT(took, 3.0);
  EXPECT_NE(hung->result().error.find("timed out"), std::string::npos) << hung->result().error;
  EXPECT_FALSE(hung->result().ok());
}

// Nothing but web URLs is fetched; the refusal arrives like any result, at the next poll.
TEST(Http, OnlyWebUrlsAreFetched) {
  Runtime rt;
  for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/", "gopher://x", "", "http://"}) {
    int calls = 0;
    auto r = Http::Get(url, 1.f, [&](const HttpResult& res) {
      ++calls;
      EXPECT_EQ(res.error, "not an http(s) URL");
    });
    // Even a URL refused on sight is not reported inside Get, so a caller has its request in hand
    // before the callback runs.
    EXPECT_FALSE(r->done());
    Http::Poll();
    EXPECT_TRUE(r->done()) << url;
    EXPECT_EQ(calls, 1) << url;
  }
}

TEST(Http, CallbacksRunInPollAndCancelledRequestsStaySilent) {
  LocalHttpServer server(Answer);
  Runtime rt;
  std::vector<std::string> got;
  auto a = Http::Get(server.Url("/ok"), 5.f, [&](const HttpResult& res) {
    got.push_back(res.body);
    // Get is called here while a callback is running, so new requests may arrive in the middle of
    // that work. The returned handle is dropped, and the request still has to finish.
    Http::Get(server.Url("/ip"), 5.f, [&](const HttpResult& inner) { got.push_back(inner.body); });  // chained
  });
  auto b = Http::Get(server.Url("/hang"), 5.f, [&](const HttpResult&) { got.push_back("cancelled one called"); });
  EXPECT_EQ(Http::pending(), 2);
  ASSERT_TRUE(StepUntilDone(rt, a));
  // Cancel takes effect at once, without a step in between, and the callback is not called.
  b->Cancel();
  EXPECT_TRUE(b->done());
  EXPECT_EQ(b->result().error, "cancelled");
  // Waits on the list of results because the test holds no handle to the chained request.
  const auto end = Clock::now() + std::chrono::seconds(10);
  while (got.size() < 2 && Clock::now() < end) rt.Step(1.f / 60.f);
  EXPECT_EQ(got, (std::vector<std::string>{"hello", "203.0.113.7\n"}));
  EXPECT_EQ(Http::pending(), 0);
}

// url is taken by value because the coroutine goes on after the caller's temporary string is gone.
// body and frameDone point to the caller's variables, which must still exist when the routine
// finishes.
engine::Routine Fetch(std::string url, std::string* body, int* frameDone) {
  auto r = Http::Get(url, 5.f);
  // Named first: g++ 12 destroys a lambda temporary inside a co_await operand twice (captures freed twice).
  auto finished = [r] { return r->done(); };
  co_await engine::Wait::Until(finished);
  *body = r->result().body;
  *frameDone = engine::Time::frameCount();
}

TEST(Http, RoutinesWaitForResultsAndTheRuntimeCancelsWhatIsLeft) {
  LocalHttpServer server(Answer);
  std::shared_ptr<HttpRequest> left;
  bool called = false;
  {
    Runtime rt;
    std::string body;
    // -1 means not finished; the routine replaces it with the frame count as its last act.
    int frame = -1;
    rt.routines().Start(Fetch(server.Url("/ok"), &body, &frame), nullptr);
    const auto end = Clock::now() + std::chrono::seconds(10);
    while (frame < 0 && Clock::now() < end) {
      rt.Step(1.f / 60.f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(body, "hello");
    // The 30 second time-out is far longer than the test, so it is the end of the Runtime that
    // finishes this request. left and called live outside the block to be read afterwards.
    left = Http::Get(server.Url("/hang"), 30.f, [&](const HttpResult&) { called = true; });
    rt.Step(1.f / 60.f);
  }
  EXPECT_TRUE(left->done());
  EXPECT_EQ(left->result().error, "cancelled");
  EXPECT_FALSE(called);
  left->Cancel();  // harmless once the runtime is gone
}

// The override belongs to the runtime that set it.
TEST(Http, ReachabilityCanBeOverriddenForTests) {
  Runtime rt;
  // The real state depends on the machine, so the test compares with it and its opposite instead
  // of a fixed value.
  const bool real = Http::networkReachable();
  Http::SetNetworkReachable(!real);
  EXPECT_EQ(Http::networkReachable(), !real);
  {
    // While it lives, fresh is the current Runtime and has no override. When it ends, rt and its
    // override apply again.
    Runtime fresh;
    EXPECT_EQ(Http::networkReachable(), real);
  }
  EXPECT_EQ(Http::networkReachable(), !real);
  // nullopt removes the override, so the real state shows again.
  Http::SetNetworkReachable(std::nullopt);
  EXPECT_EQ(Http::networkReachable(), real);
}

TEST(Http, IpAddressTextsAreBareAddressesOnly) {
  for (const char* ok : {"203.0.113.7", "0.0.0.0", "2001:db8::1", "::1", "::ffff:192.0.2.1"})
    EXPECT_TRUE(Http::IsIpAddress(ok)) << ok;
  // A trailing line break is enough for a no, so the body of /ip above would have to be trimmed
  // first. 256 does not fit in a byte, 203.0.113 has only three parts, and "::" may appear only
  // once in an IPv6 address.
  for (const char* bad : {"", "203.0.113.7\n", " 203.0.113.7", "203.0.113", "256.1.1.1", "example.com",
                          "<html>203.0.113.7</html>", "2001:db8::1::2", "1.2.3.4/24"})
    EXPECT_FALSE(Http::IsIpAddress(bad)) << bad;
}

}  // namespace
