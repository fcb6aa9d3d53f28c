// Log-in, redirect, reconnection and log-out against the fake chat server.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "chat/client/client_test_hooks.h"
#include "chat/client/tests/client_server_fixture.h"
#include "chat/login_packets.h"

using namespace chat_test;
using pelk::testing::ChatPacket;
using Ids = std::vector<uint32_t>;

namespace {

// Drives a client through login, redirect, reconnection, logout and registration, and checks
// packets at the fake server, events raised by the client and lines in the log. Handlers set with
// On decide how a server answers, and requests left unanswered bring out the client's timeouts.
// Text builds an expected wire string, four length bytes with the high byte first and then the
// characters without a terminator, so biz becomes 0, 0, 0, 3, b, i, z. Several tests compare the
// whole event list, so an unexpected extra event fails them too.
std::vector<uint8_t> Text(const char* text) {
  const size_t n = strlen(text);
  std::vector<uint8_t> out(4 + n);
  out[0] = static_cast<uint8_t>(n >> 24);
  out[1] = static_cast<uint8_t>(n >> 16);
  out[2] = static_cast<uint8_t>(n >> 8);
  out[3] = static_cast<uint8_t>(n);
  if (n != 0) memcpy(out.data() + 4, text, n);
  return out;
}

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace

TEST_F(ChatServerTest, LoginRequestBodyAndRisingCounter) {
  LogIn();
  const auto logins = server_.PacketsOfType(ECP_TYPE_LOGIN_REQ);
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0].version, 15);
  EXPECT_EQ(logins[0].sequence, 1u);
  // business, MAC, number, mobile, e-mail, password, status 1, 0, 0x0000, "PC", "Windows", trailer.
  std::vector<uint8_t> body;
  for (const char* t : {"biz", "", "1001", "", "", "pw"}) {
    auto field = Text(t);
    body.insert(body.end(), field.begin(), field.end());
  }
  body.insert(body.end(), {1, 0, 0, 0});
  for (const char* t : {"PC", "Windows", ""}) {
    auto field = Text(t);
    body.insert(body.end(), field.begin(), field.end());
  }
  // The first six texts take 7 + 4 + 8 + 4 + 4 + 6 = 33 bytes, the status part 4, the last three 6
  // + 11 + 4 = 21: 58 in all. Checking this first catches a slip in the expected body itself.
  ASSERT_EQ(body.size(), 58u);
  EXPECT_EQ(logins[0].Body(), body);

  const RecordedEvent login = events_.Last(EC_EVENT_LOGIN_ANS);
  const auto& ans = login.As<tagECLOGINANS>();
  EXPECT_EQ(ans.size, sizeof(tagECLOGINANS));
  EXPECT_EQ(ans.client, client_);
  EXPECT_STREQ(ans.number, "1001");
  EXPECT_STREQ(ans.user, "guid-1001");
  EXPECT_STREQ(ans.name, "nick");
  EXPECT_EQ(ans.status, 2u);
  char appid[32];
  EXPECT_EQ(ECGetAppid(client_, appid, sizeof(appid)), 0u);
  EXPECT_STREQ(appid, "app-1001");

  // The next packet takes the next counter value.
  ASSERT_EQ(ECChangeStatus(client_, 3), 0u);
  ASSERT_TRUE(events_.WaitFor(EC_EVENT_CHANGE_STATUS_ANS, 1, kWaitMs));
  const auto changes = server_.PacketsOfType(ECP_TYPE_CHANGE_STATUS_REQ);
  ASSERT_EQ(changes.size(), 1u);
  // The login took 1. This holds as long as no keep-alive goes out in between, since that would
  // use up a number as well.
  EXPECT_EQ(changes[0].sequence, 2u);
  EXPECT_EQ(changes[0].Body(), (std::vector<uint8_t>{3, 0, 0, 0}));
  const RecordedEvent change = events_.Last(EC_EVENT_CHANGE_STATUS_ANS);
  const auto& info = change.As<tagECUSERINFO>();
  EXPECT_EQ(info.mask, 0x10u);
  EXPECT_EQ(info.status, 3);
  EXPECT_STREQ(info.text, "status");

  const Ids ids = events_.Ids();
  ASSERT_GE(ids.size(), 2u);
  EXPECT_EQ(ids[0], EC_EVENT_CONNECT);
  const RecordedEvent first = events_.Events()[0];
  const auto& connect = first.As<tagECEVENT>();
  EXPECT_EQ(connect.size, sizeof(tagECEVENT));
  EXPECT_EQ(connect.code, 0u);
  EXPECT_STREQ(connect.text, "");
}

// Argument and state checks, then a server that never answers.
TEST_F(ChatServerTest, SilentServerTimesOutTheLogin) {
  LogRecorder log;
  // With number, mobile and e-mail all empty or null the login is refused; the next call shows
  // that the e-mail alone is enough.
  EXPECT_EQ(ECLogin(client_, "", nullptr, "", "secret-pw"), 6u);
  EXPECT_EQ(ECLogin(client_, nullptr, nullptr, "a@b.c", "secret-pw"), 0u);
  ASSERT_TRUE(server_.WaitForPackets(ECP_TYPE_LOGIN_REQ, 1, kWaitMs));
  // A login is already waiting for its answer, so a second is refused with 7 and does not replace
  // the first.
  EXPECT_EQ(ECLogin(client_, "1001", "", "", "secret-pw"), 7u);

  ASSERT_TRUE(events_.WaitFor(EC_EVENT_DISCONNECT, 1, kLoginTimeoutMs + kWaitMs));
  EXPECT_EQ(events_.Ids(), (Ids{EC_EVENT_CONNECT, EC_EVENT_LOGIN_ANS, EC_EVENT_DISCONNECT}));
  const RecordedEvent timeout = events_.Last(EC_EVENT_LOGIN_ANS);
  EXPECT_EQ(timeout.code, 10025u);
  EXPECT_EQ(timeout.text, "login timeout");
  EXPECT_STREQ(timeout.As<tagECLOGINANS>().email, "a@b.c");

  CECPLoginReq sent;
  sent.Decode(server_.PacketsOfType(ECP_TYPE_LOGIN_REQ)[0].Image());
  EXPECT_EQ(sent.m_email, "a@b.c");
  EXPECT_EQ(sent.m_password, "secret-pw");
  EXPECT_EQ(log.Count("secret-pw"), 0u);
  // Shows that the recorder did capture the login's log lines; without it the zero count for the
  // password would prove little.
  EXPECT_GT(log.Count("a@b.c"), 0u);
}

TEST_F(ChatServerTest, RefusedConnectionIsReportedOnceWithoutRetry) {
  uint16_t deadPort = 0;
  {
    // Exists just long enough to yield a port number; once it is destroyed nothing listens there
    // and the connection is refused.
    FakeChatServer gone;
    deadPort = gone.Port();
  }
  ECSetServerAddress(client_, "127.0.0.1", deadPort);
  ASSERT_EQ(ECLogin(client_, "1001", "", "", "pw"), 0u);
  ASSERT_TRUE(events_.WaitFor(EC_EVENT_LOGIN_ANS, 1, kWaitMs));
  Sleep(kReconnectMs * 4);
  // No connection was made, so there is neither a connect nor a disconnect event. The sleep above
  // gives a retry four reconnect periods to show up.
  EXPECT_EQ(events_.Ids(), (Ids{EC_EVENT_LOGIN_ANS}));
  EXPECT_EQ(events_.Last(EC_EVENT_LOGIN_ANS).code, 15u);
  EXPECT_EQ(events_.Last(EC_EVENT_LOGIN_ANS).text, "fail connect server");
}

TEST_F(ChatServerTest, RedirectLogsInOnTheSecondServerForGood) {
  FakeChatServer second;
  second.On(ECP_TYPE_LOGIN_REQ, pelk::testing::AnswerLogin(0, "ok"));
  server_.On(ECP_TYPE_LOGIN_REQ, pelk::testing::RedirectLogin("127.0.0.1", second.Port()));
  ASSERT_EQ(ECLogin(client_, "1001", "", "", "pw"), 0u);
  ASSERT_TRUE(events_.WaitFor(EC_EVENT_LOGIN_ANS, 1, kWaitMs));
  EXPECT_EQ(events_.Last(EC_EVENT_LOGIN_ANS).code, 0u);
  // The first connection is closed without a disconnect event.
  EXPECT_TRUE(server_.WaitForPeerClosed(0, kWaitMs));
  EXPECT_EQ(events_.Ids(), (Ids{EC_EVENT_CONNECT, EC_EVENT_CONNECT, EC_EVENT_LOGIN_ANS}));
  const auto relogin = second.PacketsOfType(ECP_TYPE_LOGIN_REQ);
  ASSERT_EQ(relogin.size(), 1u);
  // The redirected login repeats the first request's body, so the client has to keep the login
  // data until an answer arrives.
  EXPECT_EQ(relogin[0].Body(), server_.PacketsOfType(ECP_TYPE_LOGIN_REQ)[0].Body());

  // The redirect outlives close and reopen: the next login goes straight to the second server,
  // whose count rises to 2 while the first stays at 1.
  ASSERT_EQ(ECClose(client_), 0u);
  ASSERT_EQ(ECOpen(client_), 0u);
  ASSERT_EQ(ECLogin(client_, "1001", "", "", "pw"), 0u);
  ASSERT_TRUE(events_.WaitFor(EC_EVENT_LOGIN_ANS, 2, kWaitMs));
  EXPECT_EQ(second.ConnectionCount(), 2);
  EXPECT_EQ(server_.ConnectionCount(), 1);
}

TEST_F(ChatServerTest, FailedLoginThenServerCloseGivesDisconnectOnly) {
  server_.On(ECP_TYPE_LOGIN_REQ, [](FakeChatServer& server, const ChatPacket& packet) {
    // AnswerLogin returns a handler, called here at once, so the refusal is sent before the
    // connection is closed.
    pelk::testing::AnswerLogin(5, "denied")(server, packet);
    server.CloseConnection(packet.connection);
  });
  ASSERT_EQ(ECLogin(client_, "1001", "", "", "pw"), 0u);
  ASSERT_TRUE(events_.WaitFor(EC_EVENT_DISCONNECT, 1, kWaitMs));
  Sleep(kReconnectMs * 4);
  EXPECT_EQ(events_.Ids(), (Ids{EC_EVENT_CONNECT, EC_EVENT_LOGIN_ANS, EC_EVENT_DISCONNECT}));
  EXPECT_EQ(events_.Last(EC_EVENT_LOGIN_ANS).code, 5u);
  // After a refused login, losing the connection does not start a reconnection as it does after a
  // successful one.
  EXPECT_EQ(server_.ConnectionCount(), 1);
}

TEST_F(ChatServerTest, UnansweredLogoutSucceeds) {
  LogIn();
  ASSERT_EQ(ECLogout(client_), 0u);
  // This test sets no handler for the logout request; the success then comes from the client
  // giving up the wait.
  ASSERT_TRUE(events_.WaitFor(EC_EVENT_LOGOUT_ANS, 1, kWaitMs));
  EXPECT_EQ(events_.Last(EC_EVENT_LOGOUT_ANS).code, 0u);
  EXPECT_EQ(events_.Last(EC_EVENT_LOGOUT_ANS).text, "success");
  EXPECT_EQ(server_.PacketsOfType(ECP_TYPE_LOGOUT_REQ).size(), 1u);
  EXPECT_EQ(ECLogout(client_), 7u);
}

TEST_F(ChatServerTest, CloseWhileOnlineLogsOutAndDisconnects) {
  LogIn();
  ASSERT_EQ(ECClose(client_), 0u);
  // The request is on the wire when ECClose returns; the server's reader may take it a moment later.
  EXPECT_TRUE(server_.WaitForPackets(ECP_TYPE_LOGOUT_REQ, 1, kWaitMs));
  EXPECT_EQ(server_.PacketsOfType(ECP_TYPE_LOGOUT_REQ).size(), 1u);
  EXPECT_TRUE(server_.WaitForPeerClosed(0, kWaitMs));
  // ECClose sends a logout request on the way, yet no logout answer event is raised; the
  // disconnect is the last thing reported.
  EXPECT_EQ(events_.Ids(), (Ids{EC_EVENT_CONNECT, EC_EVENT_LOGIN_ANS, EC_EVENT_DISCONNECT}));
}

TEST_F(ChatServerTest, ForcedLogoutIsReported) {
  LogIn();
  CECPForceLogoutN notice(77, "kicked");
  ASSERT_TRUE(server_.Send(0, notice));
  ASSERT_TRUE(events_.WaitFor(EC_EVENT_FORCE_LOGOUT, 1, kWaitMs));
  EXPECT_EQ(events_.Last(EC_EVENT_FORCE_LOGOUT).code, 77u);
  EXPECT_EQ(events_.Last(EC_EVENT_FORCE_LOGOUT).text, "kicked");
  // The notice alone ends the login: a logout is now refused with 7, as it is after a normal
  // logout.
  EXPECT_EQ(ECLogout(client_), 7u);
}

TEST_F(ChatServerTest, RegisterFillsTheMaskAndReportsTheAnswer) {
  server_.On(ECP_TYPE_REGISTER_REQ, pelk::testing::AnswerRegister(0, "ok"));
  tagECREGISTERREQ request = {};
  request.pszUser = "new-user";
  request.pszEmail = "n@u.cn";
  ASSERT_EQ(ECRegister(client_, &request), 0u);
  // The call writes the mask into the caller's struct: with the user and e-mail set it becomes
  // 0x4, and the same value is sent in the packet.
  EXPECT_EQ(request.mask, 0x4u);
  ASSERT_TRUE(events_.WaitFor(EC_EVENT_REGISTER_ANS, 1, kWaitMs));
  const RecordedEvent registered = events_.Last(EC_EVENT_REGISTER_ANS);
  const auto& ans = registered.As<tagECREGISTERANS>();
  EXPECT_EQ(ans.code, 0u);
  EXPECT_STREQ(ans.user, "guid-reg");
  EXPECT_STREQ(ans.number, "2002");
  EXPECT_STREQ(ans.user2, "guid-reg");
  CECPRegisterReq sent;
  sent.Decode(server_.PacketsOfType(ECP_TYPE_REGISTER_REQ)[0].Image());
  EXPECT_EQ(sent.m_user, "new-user");
  EXPECT_EQ(sent.m_mask, 0x4u);
  EXPECT_EQ(sent.m_email, "n@u.cn");
}

namespace {

class CountingSink : public IEClientEvent {
 public:
  int calls = 0;
  uint32_t OnConnect(tagECEVENT*) override { return static_cast<uint32_t>(++calls); }
  uint32_t OnLoginAns(tagECLOGINANS*) override { return static_cast<uint32_t>(++calls); }
};

void CloseFromEvent(EventRecorder& recorder, tagECEVENT* event) {
  if (event->event == EC_EVENT_CONNECT) {
    // Packs two results into one number: 7 from the close and 7 from the destroy give 7 * 100 + 7
    // = 707.
    recorder.closeResult = ECClose(event->client) * 100 + ECDestroyClient(event->client);
  }
}

void CleanupFromEvent(EventRecorder& recorder, tagECEVENT* event) {
  if (event->event == EC_EVENT_CONNECT) recorder.closeResult = ECCleanup();
}

}  // namespace

TEST_F(ChatServerTest, CallbackWinsOverSink) {
  CountingSink sink;
  client_->SetEventHandler(&sink);
  LogIn();
  EXPECT_EQ(sink.calls, 0);
  EXPECT_EQ(events_.Ids(), (Ids{EC_EVENT_CONNECT, EC_EVENT_LOGIN_ANS}));
}

TEST_F(ChatServerTest, CloseOrDestroyFromAnEventIsRefused) {
  // Set before the login, as the hook acts on the connect event, which comes ahead of the login
  // answer.
  events_.onEvent = &CloseFromEvent;
  LogIn();
  EXPECT_EQ(events_.closeResult, 707u);
}

// Cleaning up waits for every control thread, the caller's own included:
// refused, and the client logs in and is destroyed afterwards (TearDown).
TEST_F(ChatServerTest, CleanupFromAnEventIsRefused) {
  LogRecorder log;
  events_.onEvent = &CleanupFromEvent;
  LogIn();
  events_.onEvent = nullptr;
  EXPECT_EQ(events_.closeResult, 7u);
  EXPECT_EQ(log.Count("cleanup called in event callback"), 1u);
}

TEST(ChatServerReconnect, LostConnectionReconnectsAfterFiveSeconds) {
  FakeChatServer server;
  server.On(ECP_TYPE_LOGIN_REQ, pelk::testing::AnswerLogin(0, "ok"));
  server.On(ECP_TYPE_KEEP_ALIVE_REQ, pelk::testing::AnswerKeepAlive());
  EventRecorder events;
  // The divisor counts at the time the client is opened: it is 1 around OpenClient so that this
  // client runs on real time, then goes back to kTimerDivisor.
  ECTestSetTimerDivisor(1);
  IEClient* client = OpenClient("reconnect", server.Port(), events);
  ECTestSetTimerDivisor(kTimerDivisor);
  ASSERT_NE(client, nullptr);
  LogRecorder log;
  ASSERT_EQ(ECLogin(client, "1001", "", "", "pw"), 0u);
  ASSERT_TRUE(events.WaitFor(EC_EVENT_LOGIN_ANS, 1, kWaitMs));

  server.CloseConnection(0);
  ASSERT_TRUE(events.WaitFor(EC_EVENT_DISCONNECT, 1, kWaitMs));
  const size_t linesAtLoss = log.Lines().size();
  ASSERT_TRUE(events.WaitFor(EC_EVENT_LOGIN_ANS, 2, 9000));
  EXPECT_EQ(events.Ids(), (Ids{EC_EVENT_CONNECT, EC_EVENT_LOGIN_ANS, EC_EVENT_DISCONNECT, EC_EVENT_CONNECT,
                               EC_EVENT_LOGIN_ANS}));
  const auto all = events.Events();
  // Entries 2 and 3 are the disconnect and the connect that follows, so this measures the wait
  // without the login. The range gives 5 seconds some slack, 500 ms below and 2 seconds above.
  const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(all[3].at - all[2].at).count();
  EXPECT_GE(waited, 4500);
  EXPECT_LE(waited, 7000);
  // The closed socket is not read again and again while the timer runs.
  EXPECT_LT(log.Lines().size() - linesAtLoss, 200u);
  EXPECT_EQ(server.ConnectionCount(), 2);
  // Done before events and server leave scope, since the client reports to the one and is
  // connected to the other.
  EXPECT_EQ(ECDestroyClient(client), 0u);
}
