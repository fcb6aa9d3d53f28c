// The route base: parameter splitting, the bounded body, the busy locks and
// the dispatcher's answers for routes that fail, throw or name no class.
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "api/client_action.h"
#include "api/request_body.h"
#include "api/tests/api_test_env.h"
#include "api/tests/test_routes.h"

namespace pelk::apitest {
namespace {

// A query string and a form body are split as the foundation splits
// parameters, then each name and value is percent-decoded, so an encoded "&"
// or "=" belongs to it; "+" stays, as in the path. A broken escape is kept as
// it stands and reported.
TEST(SplitParams, SplitThenDecodedBrokenEscapesReported) {
  struct Case {
    const wchar_t* text;
    API_PARAMS want;
    BOOL whole = TRUE;
  } cases[] = {
      {L"page=2&pagesize=5", {{L"page", L"2"}, {L"pagesize", L"5"}}},
      {L"a=&b=2", {{L"a", L""}, {L"b", L"2"}}},
      {L"user=abc def", {{L"user", L"abc def"}}},
      {L" a = 1 & b=2 ", {{L"a", L"1"}, {L"b", L"2"}}},
      {L"k=1=2", {{L"k", L"1=2"}}},
      {L"a=1&a=2", {{L"a", L"2"}}},
      {L"flag&&=v&c=3", {{L"flag", L""}, {L"", L"v"}, {L"c", L"3"}}},
      {L"", {}},
      {L"room=%E5%A4%A7%E5%8E%85%201%262&page=2", {{L"room", L"大厅 1&2"}, {L"page", L"2"}}},
      {L"room=%e5%a4%a7", {{L"room", L"大"}}},
      {L"n%3Dx=a%3Db", {{L"n=x", L"a=b"}}},
      {L"x=%41&y=a+b&z=%2B", {{L"x", L"A"}, {L"y", L"a+b"}, {L"z", L"+"}}},
      {L"a%41=1&aA=2", {{L"aA", L"2"}}},   // the later of two names that decode alike
      {L"v=A1%00x", {{L"v", L"A1%00x"}}},  // an encoded NUL never cuts a value short
      {L"v=%FF%E5", {{L"v", L"\xFFFD\xFFFD"}}},
      {L"v=大厅", {{L"v", L"大厅"}}},
      {L"v=%4&w=%G1&x=50%", {{L"v", L"%4"}, {L"w", L"%G1"}, {L"x", L"50%"}}, FALSE},
      {L"ok=1&n%G1=2", {{L"ok", L"1"}, {L"n%G1", L"2"}}, FALSE},  // in a name as well
  };
  for (const Case& c : cases) {
    API_PARAMS got;
    EXPECT_EQ(c.whole, CClientAction::SplitParams(c.text, got)) << c.text;
    EXPECT_EQ(c.want, got) << c.text;
  }
}

// A peer that hands out `data` in pieces of at most `step` bytes.
struct FakePeer {
  std::string data;
  size_t step = 4096;
  size_t at = 0;
  int calls = 0;
  std::function<int(char*, size_t)> Reader() {
    return [this](char* buf, size_t n) {
      ++calls;
      const size_t k = std::min({n, step, data.size() - at});
      memcpy(buf, data.data() + at, k);
      at += k;
      return static_cast<int>(k);
    };
  }
};

TEST(ReadBody, BoundedAndReadOnce) {
  struct Case {
    size_t bytes;
    long long announced;  // -1: no Content-Length
    bool chunked;
    API_BODY_RESULT result;
    size_t kept;
  } cases[] = {
      {10240, 10240, false, API_BODY_OK, 10240},
      {1638400, 1638400, false, API_BODY_OK, 1638400},
      {1638401, 1638401, false, API_BODY_TOO_LARGE, 0},
      {100, 50, false, API_BODY_OK, 50},      // never past the announced length
      {10, 100, false, API_BODY_OK, 10},      // the peer ended early
      {500, -1, false, API_BODY_OK, 0},       // no length, not chunked: empty
      {20480, -1, true, API_BODY_OK, 20480},  // chunked: grows in steps
      {1638400, -1, true, API_BODY_OK, 1638400},
      {1638401, -1, true, API_BODY_TOO_LARGE, 0},
  };
  for (const Case& c : cases) {
    FakePeer peer;
    peer.data.assign(c.bytes, 'b');
    std::string body;
    EXPECT_EQ(c.result, ApiReadBody(peer.Reader(), c.announced, c.chunked, body)) << c.bytes;
    EXPECT_EQ(c.kept, body.size()) << c.bytes;
    if (c.announced > API_MAX_BODY_BYTES) {
      EXPECT_EQ(0, peer.calls);
    }
  }
}

TEST(ReadBody, AnnouncedLengthIsNotHeldBeforeItArrives) {
  // A hostile peer announces the largest body and sends a few bytes: the
  // buffer holds what arrived, not the announced length.
  FakePeer peer;
  peer.data.assign(10, 'b');
  std::string body;
  EXPECT_EQ(API_BODY_OK, ApiReadBody(peer.Reader(), API_MAX_BODY_BYTES, false, body));
  EXPECT_EQ(10u, body.size());
  EXPECT_LE(body.capacity(), 2 * API_BODY_STEP);
}

class RouteBaseTest : public ApiTest {};

TEST_F(RouteBaseTest, BodiesOverHttp) {
  Request exact;
  exact.method = "POST";
  exact.body = "v=1&w=" + std::string(10240 - 6, 'z');
  Reply r = env_->Call("/test/echo", exact);
  EXPECT_EQ(10240, r.json["length"].asInt()) << r.body.substr(0, 200);
  EXPECT_EQ(10240u - 6, r.json["w"].asString().size());

  Request chunked;
  chunked.method = "POST";
  chunked.body = "v=chunks&w=" + std::string(30000, 'c');
  chunked.headers = {"Transfer-Encoding: chunked"};
  r = env_->Call("/test/echo", chunked);
  EXPECT_EQ(30011, r.json["length"].asInt());
  EXPECT_EQ("chunks", r.json["v"].asString());

  // The query wins over the body; what only the body has still counts.
  Request both;
  both.method = "PUT";
  both.body = "v=body&w=body";
  r = env_->Call("/test/echo?v=query", both);
  EXPECT_EQ("query", r.json["v"].asString());
  EXPECT_EQ("body", r.json["w"].asString());

  // Without Content-Length the body is empty: parameters come from the query alone.
  const std::string raw =
      RawExchange(env_->Port(), "POST /test/echo?v=q HTTP/1.1\r\nHost: x\r\n\r\nw=body-without-length");
  EXPECT_NE(std::string::npos, raw.find("{\"errCode\":0,\"length\":0,\"v\":\"q\"}\n")) << raw;
}

// Form bodies over HTTP are decoded as query strings are; a broken escape
// in a body is answered, never read as it stands.
TEST_F(RouteBaseTest, FormBodiesDecodedAsQueries) {
  const std::string kBroken = "无效的请求格式";
  struct Case {
    const char* name;
    const char* path;
    const char* body;
    int code;
    const char* v;  // the echo, or the reply's errMsg when code is not 0
    const char* w;
  } cases[] = {
      {"plain", "/test/echo", "v=plain&w=2", 0, "plain", "2"},
      {"escapes", "/test/echo", "v=sec%72et&w=%26%3D%20x", 0, "secret", "&= x"},
      {"plus stays", "/test/echo", "v=a+b&w=%2B", 0, "a+b", "+"},
      {"Chinese escaped and raw", "/test/echo", "v=%E5%A4%A7%E5%8E%85&w=大厅", 0, "大厅", "大厅"},
      {"query wins", "/test/echo?v=%E6%A1%8C", "v=body&w=%E5%8F%B0", 0, "桌", "台"},
      {"broken query kept", "/test/echo?v=%G1", "w=ok", 0, "%G1", "ok"},
      {"%G1", "/test/echo", "v=%G1&w=2", 10006, kBroken.c_str(), nullptr},
      {"%4", "/test/echo", "v=1&w=%4", 10006, kBroken.c_str(), nullptr},
      {"trailing %", "/test/echo", "v=50%", 10006, kBroken.c_str(), nullptr},
      {"broken body, query has the value", "/test/echo?v=q", "v=%G1", 10006, kBroken.c_str(), nullptr},
  };
  for (const Case& c : cases) {
    Request post;
    post.method = "POST";
    post.body = c.body;
    post.headers = {"Content-Type: application/x-www-form-urlencoded"};
    const Reply r = env_->Call(c.path, post);
    EXPECT_EQ(c.code, r.ErrCode()) << c.name << ": " << r.body;
    if (c.code != 0) {
      EXPECT_EQ(c.v, r.ErrMsg()) << c.name;
      continue;
    }
    EXPECT_EQ(c.v, r.json["v"].asString()) << c.name;
    EXPECT_EQ(c.w, r.json["w"].asString()) << c.name;
  }

  // The real routes: a log-in with an escaped password, and paging read
  // from the body and clamped.
  Request login;
  login.method = "POST";
  login.body = "user=cl%65rk&pwd=hunt%65r2";
  const Reply in = env_->Call("/auth", login);
  ASSERT_EQ(0, in.ErrCode()) << in.body;
  Request page;
  page.method = "POST";
  page.body = "access_token=" + in.json["access_token"].asString() + "&page=%30&pagesize=%35%30";
  const Reply stations = env_->Call("/station/get", page);
  EXPECT_EQ(0, stations.ErrCode()) << stations.body;
  EXPECT_EQ(1, stations.json["page"].asInt());
  EXPECT_EQ(10, stations.json["pageSize"].asInt());
  login.body = "user=clerk&pwd=hunter2%";
  EXPECT_EQ(kBroken, env_->Call("/auth", login).ErrMsg());
}

TEST_F(RouteBaseTest, DispatcherAnswersOnceForFailingRoutes) {
  struct Case {
    const char* path;
    const char* body;
  } cases[] = {
      {"/test/fail", "{\"errCode\":10003,\"errMsg\":\"系统错误\"}\n"},
      {"/test/throw", "{\"errCode\":10003,\"errMsg\":\"系统错误\"}\n"},
      {"/test/noclass", "{\"errCode\":10008,\"errMsg\":\"不支持的请求\"}\n"},
      {"/test/twice", "{\"errCode\":10017,\"errMsg\":\"正在处理中，请稍后重试！\"}\n"},
  };
  for (const Case& c : cases) {
    const std::string reply =
        RawExchange(env_->Port(), std::string("GET ") + c.path + " HTTP/1.1\r\nHost: x\r\n\r\n");
    const size_t split = reply.find("\r\n\r\n");
    ASSERT_NE(std::string::npos, split) << c.path;
    EXPECT_EQ(c.body, reply.substr(split + 4)) << c.path;  // one whole reply, nothing after it
    EXPECT_NE(std::string::npos, reply.find("Content-Length: " + std::to_string(strlen(c.body)) + "\r\n"))
        << c.path;
  }
  // The twice-locked table was released when its route ended.
  EXPECT_EQ(0, env_->Call("/test/room?rid=5").ErrCode());
}

TEST_F(RouteBaseTest, SecondRequestOnABusyTableIsRefusedAtOnce) {
  g_roomGateOpen = false;
  g_roomEntered = 0;
  auto first = std::async(std::launch::async, [] { return env_->Call("/test/room?rid=7"); });
  while (g_roomEntered.load() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  const auto start = std::chrono::steady_clock::now();
  const Reply busy = env_->Call("/test/room?rid=7");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(10017, busy.ErrCode());
  EXPECT_EQ("正在处理中，请稍后重试！", busy.ErrMsg());

  g_roomGateOpen = true;
  EXPECT_EQ(0, first.get().ErrCode());
  EXPECT_EQ(0, env_->Call("/test/room?rid=7").ErrCode());
}

}  // namespace
}  // namespace pelk::apitest
