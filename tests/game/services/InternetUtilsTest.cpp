// The connectivity checks against a small HTTP server on 127.0.0.1 that each test starts and stops itself.
#include "game/services/InternetUtils.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/platform/Http.h"
#include "game/services/ServicesManager.h"
#include "tests/engine/platform/LocalHttpServer.h"
#include "tests/game/studio/StudioFixture.h"

using ZelvoGames::InternetUtils;
using Clock = std::chrono::steady_clock;

namespace {

// Builds the whole response from the path alone, so a test picks an outcome just by the address it
// configures. Returning nullopt for "/hang" gives the server nothing to send, so that request
// stays open until the client side gives up. Any path not listed gets a 404.
std::optional<std::string> Answer(const std::string& path) {
  if (path == "/home") return LocalHttpServer::Response(200, "<html>welcome</html>");
  if (path == "/down") return LocalHttpServer::Response(503, "busy");
  if (path == "/ip") return LocalHttpServer::Response(200, "203.0.113.7\r\n");
  if (path == "/ip6") return LocalHttpServer::Response(200, "  2001:db8::1\n");
  if (path == "/ip-error") return LocalHttpServer::Response(500, "198.51.100.2");
  if (path == "/portal") return LocalHttpServer::Response(200, "<html>Log in to the hotel wifi</html>");
  if (path == "/hang") return std::nullopt;
  return LocalHttpServer::Response(404, "no");
}

class InternetUtilsTest : public studio_test::StudioTest {
 protected:
  std::atomic<int> requests{0};
  // The handler uses `requests`, which is declared before `server` so that it exists before the
  // first request and is destroyed after the server. The count goes up before the answer is
  // chosen, so a request to "/hang" is counted too.
  LocalHttpServer server{[this](const std::string& path) {
    ++requests;
    return Answer(path);
  }};
  engine::GameObject* services = nullptr;
  ZelvoGames::DbManager* db = nullptr;

  // The database is made under the services object's transform, so the ServicesManager has to
  // exist first. The assertion stops a test early if the component added here is not the one
  // ServicesManager::get() returns.
  void SetUp() override {
    Start();
    services = engine::GameObject::Create("ServicesManager");
    services->AddComponent<ServicesManager>();
    db = MakeDb("1.0", 1.0f, services->transform());
    ASSERT_EQ(ServicesManager::get(), services->GetComponent<ServicesManager>());
    engine::Http::SetNetworkReachable(true);  // the test machine's own interfaces do not matter
  }

  // An address on the test server ("" leaves it empty; "closed" a port nobody listens on).
  void Configure(const std::string& probe, const std::string& echo, const std::string& timeout = "0.25") {
    // All three values go in as remote settings, and these are strings, so the timeout is text in
    // seconds. A test must call this before it starts a check.
    db->SetRemoteSetting(InternetUtils::kProbeUrlSetting, Address(probe));
    db->SetRemoteSetting(InternetUtils::kIpEchoUrlSetting, Address(echo));
    db->SetRemoteSetting(InternetUtils::kTimeoutSetting, timeout);
  }
  std::string Address(const std::string& path) {
    if (path.empty()) return "";
    if (path == "closed") return "http://127.0.0.1:" + std::to_string(closed.port) + "/";
    return server.Url(path);
  }

  // Frames with real time passing until `done` or 5 s.
  template <class Done>
  bool StepUntil(Done done) {
    // The requests travel over real sockets, so frame time alone would not let them finish. Each
    // pass advances the game by 1/60 s but sleeps only 1 ms, so game time can run well ahead of
    // the clock. The 5 s limit turns a callback that never comes into a failed assertion instead
    // of a hang.
    const auto end = Clock::now() + std::chrono::seconds(5);
    while (!done() && Clock::now() < end) {
      rt->Step(1.f / 60.f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asks once more after the loop, so a condition met by the very last step still counts.
    return done();
  }

  LocalHttpServer::ClosedPort closed;
};

struct Case {
  const char* name;
  const char* probe;
  const char* echo;
  bool available;
  std::optional<std::string> ip;
};

class InternetUtilsCases : public InternetUtilsTest, public ::testing::WithParamInterface<Case> {};

// Each row runs the check and then GetIp on the same settings. The address depends on the probe as
// well: with "/down" the probe gets a 503, so `ip` is nullopt although "/ip" would have returned
// an address. The expected addresses also show that blanks and line ends around the body are
// dropped.
TEST_P(InternetUtilsCases, AnswerTheCheckAndTheAddress) {
  const Case& c = GetParam();
  Configure(c.probe, c.echo);
  std::optional<bool> available;
  InternetUtils::CheckConnectionStatus([&](bool a) { available = a; }, true);
  ASSERT_TRUE(StepUntil([&] { return available.has_value(); }));
  EXPECT_EQ(*available, c.available);

  // A separate flag is needed because nullopt is a valid answer, so `ip` alone could not show that
  // the callback ran.
  bool answered = false;
  std::optional<std::string> ip;
  InternetUtils::GetIp([&](std::optional<std::string> v) {
    answered = true;
    ip = std::move(v);
  });
  ASSERT_TRUE(StepUntil([&] { return answered; }));
  EXPECT_EQ(ip, c.ip);
  // Holds for the rows that time out too: a probe given up on must not stay among the pending
  // requests.
  EXPECT_EQ(engine::Http::pending(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Server, InternetUtilsCases,
    ::testing::Values(Case{"Reachable", "/home", "/ip", true, "203.0.113.7"},
                      Case{"Ipv6Echo", "/home", "/ip6", true, "2001:db8::1"},
                      // An error status of the echo still gives its body, when that is an address.
                      Case{"EchoErrorStatus", "/home", "/ip-error", true, "198.51.100.2"},
                      Case{"EchoNotAnAddress", "/home", "/portal", true, std::nullopt},
                      Case{"EchoUnreachable", "/home", "closed", true, std::nullopt},
                      Case{"ProbeErrorStatus", "/down", "/ip", false, std::nullopt},
                      Case{"ProbeUnreachable", "closed", "/ip", false, std::nullopt},
                      Case{"ProbeSlowPastTheTimeout", "/hang", "/ip", false, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InternetUtilsTest, SlowProbeEndsAtTheConfiguredTimeout) {
  Configure("/hang", "/ip", "0.3");
  std::optional<bool> available;
  const auto start = Clock::now();
  InternetUtils::CheckConnectionStatus([&](bool a) { available = a; });
  ASSERT_TRUE(StepUntil([&] { return available.has_value(); }));
  const double took = std::chrono::duration<double>(Clock::now() - start).count();
  EXPECT_FALSE(*available);
  // The lower bound proves that real time is measured. At 1/60 s a frame, 0.3 s is only 18 frames,
  // which this loop can run through far sooner than 0.25 s. The upper bound is loose to tolerate a
  // busy machine.
  EXPECT_GE(took, 0.25);
  EXPECT_LT(took, 3.0);
}

TEST_F(InternetUtilsTest, NoNetworkOrNoAddressAnswersAtOnceWithoutARequest) {
  struct Off {
    const char* why;
    bool reachable;
    const char* probe;
  };
  for (const Off& off : {Off{"airplane mode", false, "/home"}, Off{"no probe address", true, ""}}) {
    SCOPED_TRACE(off.why);
    engine::Http::SetNetworkReachable(off.reachable);
    Configure(off.probe, "/ip");
    std::optional<bool> available;
    // The outer optional tells whether the callback ran, the inner one whether it brought an
    // address.
    std::optional<std::optional<std::string>> ip;
    InternetUtils::CheckConnectionStatus([&](bool a) { available = a; });
    InternetUtils::GetIp([&](std::optional<std::string> v) { ip = v; });
    // Answered within the call, before any frame.
    ASSERT_TRUE(available.has_value());
    EXPECT_FALSE(*available);
    ASSERT_TRUE(ip.has_value());
    EXPECT_EQ(*ip, std::nullopt);
    // Frames run before the count is read, so a request started late would show up as well.
    rt->Run(5, 1.f / 60.f);
    EXPECT_EQ(requests.load(), 0);
  }
}

TEST_F(InternetUtilsTest, TheShippedDatabaseLeavesBothChecksOff) {
  EXPECT_EQ(db->GetRemoteSetting(InternetUtils::kProbeUrlSetting), "");
  EXPECT_EQ(db->GetRemoteSetting(InternetUtils::kIpEchoUrlSetting), "");
  std::optional<bool> available;
  InternetUtils::CheckConnectionStatus([&](bool a) { available = a; });
  ASSERT_TRUE(available.has_value());
  EXPECT_FALSE(*available);
  EXPECT_EQ(engine::Http::pending(), 0);
}

TEST_F(InternetUtilsTest, TheRoutinesEndWithTheServicesObject) {
  // The 5 s timeout keeps both probes open while the services object is destroyed, so neither
  // callback can be due to a timeout.
  Configure("/hang", "/ip", "5");
  bool called = false;
  InternetUtils::CheckConnectionStatus([&](bool) { called = true; });
  InternetUtils::GetIp([&](std::optional<std::string>) { called = true; });
  // Both calls probe "/hang" first, so the two requests are one probe each and the echo is never
  // reached. Waiting for them makes sure that both are under way before the destruction.
  ASSERT_TRUE(StepUntil([&] { return requests.load() >= 2; }));
  EXPECT_EQ(engine::Http::pending(), 2);
  engine::Object::Destroy(services);
  rt->Run(3, 1.f / 60.f);
  EXPECT_FALSE(called);
  EXPECT_EQ(engine::Http::pending(), 0);  // cancelled, not left running
  EXPECT_EQ(ServicesManager::get(), nullptr);

  // Without a services object a check answers at once.
  std::optional<bool> available;
  InternetUtils::CheckConnectionStatus([&](bool a) { available = a; });
  EXPECT_EQ(available, std::optional<bool>(false));
}

}  // namespace
