/*
 * Supplies a route table made of the server's own rows followed by actions that each provoke one
 * behaviour, such as holding a table busy, throwing, failing or answering slowly. TEST_ROUTE
 * declares the classes and TestRoutes lists them under /test/ addresses. A test and the room
 * action work together through two globals: the test closes the gate, waits for the counter to
 * rise, and opens the gate to let the request finish.
 */
#include "api/tests/test_routes.h"

#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "api/busy_locks.h"
#include "platform/win/codepage.h"

namespace pelk::apitest {

std::atomic<int> g_roomEntered{0};
// Open from the start, so the room action waits only in a test that closes it.
std::atomic<bool> g_roomGateOpen{true};

}  // namespace pelk::apitest

using pelk::apitest::g_roomEntered;
using pelk::apitest::g_roomGateOpen;

// The class only declares Execute, so each use is followed by its definition. The DYNCREATE pair
// is what lets RUNTIME_CLASS name the class in the table.
#define TEST_ROUTE(name, token)                           \
  class name : public CClientAction {                     \
    DECLARE_DYNCREATE(name)                               \
   public:                                                \
    BOOL Execute() override;                              \
    BOOL RequiresToken() const override { return token; } \
  };                                                      \
  IMPLEMENT_DYNCREATE(name, CClientAction)

// Echoes the body length and the parameters v and w.
TEST_ROUTE(CTestEchoAction, FALSE)
BOOL CTestEchoAction::Execute() {
  Json::Value reply(Json::objectValue);
  reply["errCode"] = 0;
  reply["length"] = GetContentLength();
  CString v;
  // A parameter that is not found leaves its member out of the reply.
  if (GetParam(L"v", v)) reply["v"] = win::ToUtf8(v.GetString());
  if (GetParam(L"w", v)) reply["w"] = win::ToUtf8(v.GetString());
  return SendJsonResponse(reply);
}

// Marks the table rid busy and holds it until the gate opens.
TEST_ROUTE(CTestRoomAction, FALSE)
BOOL CTestRoomAction::Execute() {
  CLockRoomOperation lock(this);
  if (!lock.Lock(static_cast<UINT>(GetParamInt(L"rid", 0)))) return TRUE;
  // Counted only after the lock is held, so a test that sees the number rise knows the table is
  // busy.
  ++g_roomEntered;
  // A gate that is never opened holds the request for ten seconds at most; then it answers as
  // usual.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!g_roomGateOpen.load() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  Json::Value reply(Json::objectValue);
  reply["errCode"] = 0;
  return SendJsonResponse(reply);
}

// Locks table 5 twice through one object. FALSE comes back only if both calls succeed.
TEST_ROUTE(CTestTwiceAction, FALSE)
BOOL CTestTwiceAction::Execute() {
  CLockRoomOperation lock(this);
  if (!lock.Lock(5)) return TRUE;
  if (!lock.Lock(5)) return TRUE;
  return FALSE;
}

TEST_ROUTE(CTestThrowAction, FALSE)
BOOL CTestThrowAction::Execute() { throw std::runtime_error("route broke"); }

TEST_ROUTE(CTestFailAction, FALSE)
BOOL CTestFailAction::Execute() { return FALSE; }

// Takes a while, for a stop with requests in flight.
TEST_ROUTE(CTestSlowAction, FALSE)
BOOL CTestSlowAction::Execute() {
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  Json::Value reply(Json::objectValue);
  reply["errCode"] = 0;
  // Pads the reply to over 20,000 bytes.
  reply["pad"] = std::string(20000, 'x');
  return SendJsonResponse(reply);
}

// Requires the token: what the dispatcher checks before Execute.
TEST_ROUTE(CTestGuardedAction, TRUE)
BOOL CTestGuardedAction::Execute() {
  Json::Value reply(Json::objectValue);
  reply["errCode"] = 0;
  reply["operator"] = win::ToUtf8(GetOperator().guid.GetString());
  return SendJsonResponse(reply);
}

namespace pelk::apitest {

const API_ROUTE* TestRoutes() {
  // Built once, on the first call, and kept until the program ends, so the returned pointer stays
  // valid.
  static const std::vector<API_ROUTE> table = [] {
    std::vector<API_ROUTE> rows;
    // Stops at the row without a uri and does not copy it, which is why an end row is added again
    // below.
    for (const API_ROUTE* row = g_apiRoutes; row->uri; ++row) rows.push_back(*row);
    rows.push_back({L"/test/echo", RUNTIME_CLASS(CTestEchoAction)});
    rows.push_back({L"/test/room", RUNTIME_CLASS(CTestRoomAction)});
    rows.push_back({L"/test/twice", RUNTIME_CLASS(CTestTwiceAction)});
    rows.push_back({L"/test/throw", RUNTIME_CLASS(CTestThrowAction)});
    rows.push_back({L"/test/fail", RUNTIME_CLASS(CTestFailAction)});
    rows.push_back({L"/test/slow", RUNTIME_CLASS(CTestSlowAction)});
    rows.push_back({L"/test/guarded", RUNTIME_CLASS(CTestGuardedAction)});
    // An address with no class behind it.
    rows.push_back({L"/test/noclass", nullptr});
    rows.push_back({nullptr, nullptr});
    return rows;
  }();
  return table.data();
}

}  // namespace pelk::apitest
