// The server over real HTTP: the exact reply head, URI matching, hostile
// requests, the access log, a taken port and a stop with clients in flight.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <future>
#include <thread>
#include <vector>

#include "api/http_server.h"
#include "api/tests/api_test_env.h"
#include "api/tests/test_routes.h"
#include "platform/win/codepage.h"
#include "testing/temp_program_folder.h"

using pelk::apitest::ApiEnv;
using pelk::apitest::RawExchange;
using pelk::apitest::Reply;
using pelk::apitest::Request;

namespace {

using Clock = std::chrono::steady_clock;

// Opens count connections to the port without waiting for them; -1 for a socket that failed.
std::vector<int> OpenConnections(int port, int count) {
  std::vector<int> fds;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  for (int i = 0; i < count; ++i) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 &&
        errno != EINPROGRESS) {
      close(fd);
      fds.push_back(-1);
      continue;
    }
    fds.push_back(fd);
  }
  return fds;
}

// How many of the sockets have connected within the bound.
int CountConnected(const std::vector<int>& fds, std::chrono::seconds bound) {
  const Clock::time_point until = Clock::now() + bound;
  int connected = 0;
  for (int fd : fds) {
    if (fd < 0) continue;
    pollfd p{fd, POLLOUT, 0};
    const int left = static_cast<int>(std::max<long long>(
        0, std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count()));
    int error = 0;
    socklen_t len = sizeof(error);
    if (poll(&p, 1, left) == 1 && getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) == 0 && error == 0)
      ++connected;
  }
  return connected;
}

void CloseAll(const std::vector<int>& fds) {
  for (int fd : fds)
    if (fd >= 0) close(fd);
}

const std::string kNotSupport = "{\"errCode\":10008,\"errMsg\":\"不支持的请求\"}\n";
const std::string kBadRequest =
    "HTTP/1.1 400 Bad Request\r\nServer: pelkcashier api server <0.1>\r\nContent-Type: "
    "application/json;charset=UTF-8\r\nContent-Length: "
    "51\r\n\r\n{\"errCode\":10006,\"errMsg\":\"无效的请求格式\"}\n";

class ServerTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(0u, env_.Start()); }
  ApiEnv env_;
};

// The server as the cashier runs it, for the tests of its limits.
class ServerLimitsTest : public ServerTest {
 protected:
  void SetUp() override {
    env_.SetServerLimits(ApiServerLimits());
    ServerTest::SetUp();
  }
};

TEST_F(ServerTest, UnknownUriGetsExactHeadAndRawUtf8Envelope) {
  const std::string reply = RawExchange(env_.Port(), "GET /nothing HTTP/1.1\r\nHost: x\r\n\r\n");
  EXPECT_EQ(
      "HTTP/1.1 200 OK\r\nServer: pelkcashier api server <0.1>\r\nContent-Type: "
      "application/json;charset=UTF-8\r\nContent-Length: 48\r\n\r\n" +
          kNotSupport,
      reply);
}

TEST_F(ServerTest, WholeUriMatchIgnoringCaseAndMethod) {
  struct Case {
    const char* path;
    const char* method;
    int code;
  } cases[] = {
      {"/auth", "GET", 10006},   {"/AUTH", "GET", 10006},    {"/Auth", "POST", 10006},
      {"/auth", "PUT", 10006},   {"/auth", "DELETE", 10006}, {"/auth/", "GET", 10008},
      {"/auth/x", "GET", 10008}, {"/authx", "GET", 10008},   {"/station/get/", "GET", 10008},
  };
  for (const Case& c : cases) {
    Request request;
    request.method = c.method;
    const Reply r = env_.Call(c.path, request);
    EXPECT_EQ(200, r.status) << c.path;
    EXPECT_EQ(c.code, r.ErrCode()) << c.method << " " << c.path << " " << r.body;
  }
}

TEST_F(ServerTest, HostilePathsNameNoRouteAndServeNoFile) {
  for (const char* path : {"/pelkdesk.db", "/../pelkdesk.ini", "/%2e%2e/pelkdesk.ini", "/pelkdesk.ini%00",
                           "/auth%00", "/auth%00.png", "/x/../auth", "/%2fauth"}) {
    const std::string reply =
        RawExchange(env_.Port(), std::string("GET ") + path + " HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_NE(std::string::npos, reply.find("\r\n\r\n" + kNotSupport)) << path << "\n" << reply;
    EXPECT_EQ(std::string::npos, reply.find("[database]")) << path;
  }
}

TEST_F(ServerTest, OversizedBodyRefusedUnreadAndOversizedHeadRefused) {
  Request big;
  big.method = "POST";
  big.body.assign(1638401, 'a');
  const Reply refused = env_.Call("/auth", big);
  EXPECT_EQ(10006, refused.ErrCode()) << refused.body;
  EXPECT_EQ("请求内容过大", refused.ErrMsg());
  EXPECT_FALSE(env_.Data().LogContains(L"new pbuf"));

  const std::string head = "GET /auth?" + std::string(1700000, 'q') + " HTTP/1.1\r\nHost: x\r\n\r\n";
  EXPECT_EQ(kBadRequest, RawExchange(env_.Port(), head));
  EXPECT_EQ(10008, env_.Call("/nothing").ErrCode());
}

// Requests the server library refuses before any route sees them get its
// status with the envelope, never silence; the server serves on.
TEST_F(ServerTest, RefusedRequestsAreAnswered) {
  for (const char* line : {"GET /auth?user=\xE5\xA4\xA7&pwd=x HTTP/1.1", "GET /room/get?room=\xFF HTTP/1.1",
                           "GET /\xE5\xA4\xA7 HTTP/1.1", "GET /auth?user=a b HTTP/1.1"}) {
    EXPECT_EQ(kBadRequest, RawExchange(env_.Port(), std::string(line) + "\r\nHost: x\r\n\r\n")) << line;
  }
  EXPECT_EQ(10008, env_.Call("/nothing").ErrCode());
}

// The library logs each of these on its own small-stacked threads; a log line
// must fit there, a hundred times over, and the server must still answer.
TEST_F(ServerLimitsTest, HugeUrisHeadsAndHeaderCountsLeaveTheServerServing) {
  std::string manyHeaders = "GET /nothing HTTP/1.1\r\nHost: x\r\n";
  for (int i = 0; i < 1000; ++i) manyHeaders += "X-H" + std::to_string(i) + ": v\r\n";
  const struct Case {
    const char* name;
    std::string request;
  } cases[] = {
      {"20,000-character URI", "GET /" + std::string(20000, 'u') + " HTTP/1.1\r\nHost: x\r\n\r\n"},
      {"1 MB head", "GET /nothing HTTP/1.1\r\nHost: x\r\nX-Pad: " + std::string(1 << 20, 'h') + "\r\n\r\n"},
      {"1,000 headers", manyHeaders + "\r\n"},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < 100; ++i) RawExchange(env_.Port(), c.request);
    EXPECT_EQ(10008, env_.Call("/nothing").ErrCode()) << c.name;
  }
}

// A slow or hostile client on the shop's network opens connections and sends
// nothing; each holds one of the library's threads until the request time-out.
TEST_F(ServerLimitsTest, TabletsAreAnsweredWithinASecondWhileThreeHundredConnectionsIdle) {
  const std::vector<int> idle = OpenConnections(env_.Port(), 300);
  EXPECT_EQ(300, CountConnected(idle, std::chrono::seconds(10)));
  for (int i = 0; i < 5; ++i) {
    const Clock::time_point start = Clock::now();
    const Reply r = env_.Call("/nothing");
    EXPECT_EQ(10008, r.ErrCode()) << i;
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(1)) << i;
  }
  CloseAll(idle);
}

TEST_F(ServerTest, AccessLogHasOneLinePerRequestWithSecretsMasked) {
  env_.Call("/auth?user=clerk&pwd=hunter2");
  env_.Call("/station/get?access_token=0123456789abcdef0123456789abcdef&page=1");
  env_.Stop();
  const std::string log = env_.ReadFolderFile("mg_access.log");
  EXPECT_EQ(2, std::count(log.begin(), log.end(), '\n')) << log;
  EXPECT_NE(std::string::npos, log.find("user=clerk&pwd=***")) << log;
  EXPECT_NE(std::string::npos, log.find("access_token=***&page=1")) << log;
  EXPECT_EQ(std::string::npos, log.find("hunter2"));
  EXPECT_EQ(std::string::npos, log.find("0123456789abcdef"));
  EXPECT_EQ("", env_.ReadFolderFile("mg_error.log"));
}

TEST(MaskSecrets, ValuesOfSecretNamesOnly) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"GET /auth?pwd=x HTTP/1.1", "GET /auth?pwd=*** HTTP/1.1"},
      {"\"GET /a?user=u&pwd=p&x=1\"", "\"GET /a?user=u&pwd=***&x=1\""},
      {"/a?mypwd=keep&access_token=t", "/a?mypwd=keep&access_token=***"},
      {"/a?pwd=&pwd=b", "/a?pwd=***&pwd=***"},
      // Names are read decoded: an encoded secret name is masked as well.
      {"GET /auth?user=u&p%77d=p&%61ccess_token=t HTTP/1.1",
       "GET /auth?user=u&pwd=***&access_token=*** HTTP/1.1"},
      {"/a?x%3D=1&p%77=2", "/a?x%3D=1&p%77=2"},
      {"no secrets here", "no secrets here"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.out, ApiMaskSecrets(c.in)) << c.in;
}

TEST(ServerStart, TakenPortIsLoggedAndInitializeStillSucceeds) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(0, bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)));
  ASSERT_EQ(0, listen(fd, 1));
  socklen_t len = sizeof(addr);
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  const int port = ntohs(addr.sin_port);

  pelk::datatest::DataEnv data;
  ASSERT_EQ(0u, data.Open(pelk::datatest::kSqlite, "[pelkapi]\nport=" + std::to_string(port) + "\n"));
  CWebserverManager manager;
  EXPECT_EQ(0u, manager.Initialize());
  EXPECT_FALSE(manager.IsServing());
  EXPECT_TRUE(data.LogContains(L"mg_start fail at 127.0.0.1:" + std::to_wstring(port)));
  manager.Cleanup();
  EXPECT_FALSE(data.LogContains(L"mg_stop done"));
  close(fd);
}

// The till starts the server only once its first window shows: until then
// nothing listens, and a client right after the start waits on the start
// itself, never on a clock. A cleanup with no start begun is harmless too.
TEST(ServerStart, DeferredServerListensOnceStartedInTheBackground) {
  const int port = pelk::apitest::FreePort();
  pelk::datatest::DataEnv data;
  ASSERT_EQ(0u, data.Open(pelk::datatest::kSqlite, "[pelkapi]\nport=" + std::to_string(port) + "\n"));
  const std::string request = "GET /nothing HTTP/1.1\r\nHost: x\r\n\r\n";
  {
    CWebserverManager manager;
    manager.SetServerLimits({.connections = 8});
    manager.DeferServing();
    ASSERT_EQ(0u, manager.Initialize());
    EXPECT_FALSE(manager.IsServing());
    EXPECT_EQ("<no connection>", RawExchange(port, request));
    manager.ServeInBackground();
    manager.ServeInBackground();  // once only
    ASSERT_TRUE(manager.WaitServing(30000));
    EXPECT_NE(std::string::npos, RawExchange(port, request).find(kNotSupport));
    manager.Cleanup();
    EXPECT_FALSE(manager.IsServing());
    manager.ServeInBackground();  // a late idle turn starts nothing again
    EXPECT_FALSE(manager.WaitServing(3000));
    EXPECT_EQ("<no connection>", RawExchange(port, request));
  }
  CWebserverManager never;
  never.DeferServing();
  ASSERT_EQ(0u, never.Initialize());
  never.Cleanup();
  EXPECT_FALSE(never.WaitServing(0));
}

// A connection that has not sent a whole request head within the request
// time-out is closed by the server: one that sent part of a head is told so first.
TEST(ServerTimeOut, ConnectionsWithoutAWholeRequestAreClosed) {
  pelk::testing::TempProgramFolder folder;
  ApiServerLimits limits;
  limits.connections = 8;
  limits.requestTimeoutMs = 300;
  CApiHttpServer server(limits);
  const int port = pelk::apitest::FreePort();
  ASSERT_TRUE(server.Start("127.0.0.1:" + std::to_string(port), folder.NativePath(),
                           [](mg_connection*, const mg_request_info*) {}));
  const struct {
    const char* sent;
    std::string reply;
  } cases[] = {{"", ""}, {"GET /auth HTTP/1.1\r\nHost: x\r\n", kBadRequest}};
  for (const auto& [sent, reply] : cases) {
    const std::vector<int> fds = OpenConnections(port, 1);
    ASSERT_EQ(1, CountConnected(fds, std::chrono::seconds(10))) << sent;
    const int fd = fds[0];
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    timeval bound{10, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof(bound));
    send(fd, sent, std::strlen(sent), MSG_NOSIGNAL);
    const Clock::time_point start = Clock::now();
    std::string got;
    char buf[512];
    ssize_t n = 0;
    while ((n = recv(fd, buf, sizeof(buf), 0)) > 0) got.append(buf, static_cast<size_t>(n));
    EXPECT_EQ(0, n) << "not closed by the server: '" << sent << "'";
    EXPECT_EQ(reply, got) << sent;
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5)) << sent;
    close(fd);
  }
  server.Stop();
}

}  // namespace

namespace pelk::apitest {
namespace {

TEST(ServerStop, CleanupWithTwentyClientsInFlightAnswersWhole) {
  ApiEnv env;
  ASSERT_EQ(0u, env.Start(pelk::datatest::kSqlite, TestRoutes()));
  std::vector<std::future<Reply>> clients;
  for (int i = 0; i < 20; ++i)
    clients.push_back(std::async(std::launch::async, [&env] { return env.Call("/test/slow"); }));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  env.Stop();
  int whole = 0;
  for (auto& client : clients) {
    const Reply r = client.get();
    if (r.curlCode != 0) continue;  // came after the stop: refused, never cut
    EXPECT_EQ(0, r.ErrCode()) << r.body.size();
    EXPECT_NE(std::string::npos, r.head.find("Content-Length: " + std::to_string(r.body.size()) + "\r\n"));
    ++whole;
  }
  EXPECT_GE(whole, 1);
  EXPECT_TRUE(env.Data().LogContains(L"mg_stop done"));
}

}  // namespace
}  // namespace pelk::apitest
