// Keep-alives, their silence, separate timers per client, and a threaded
// run of log-in, traffic and Close (run it under TSan).
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "chat/client/tests/client_server_fixture.h"
#include "chat/login_packets.h"
#include "testing/wait.h"

using namespace chat_test;

// Checks that a client sends keep-alives while connected, gives up a connection that stays silent,
// and then logs in again. A second client with its own server and recorder shows that one client's
// login timeout leaves the other alone. The last test sends requests from one thread while the
// server pushes packets, and closes once both are done.
TEST_F(ChatServerTest, KeepAliveEachPeriodWhileAnswered) {
  LogIn();
  ASSERT_TRUE(server_.WaitForPackets(ECP_TYPE_KEEP_ALIVE_REQ, 4, kKeepAliveMs * 8));
  const auto keepAlives = server_.PacketsOfType(ECP_TYPE_KEEP_ALIVE_REQ);
  for (size_t i = 1; i < keepAlives.size(); ++i)
    EXPECT_GT(keepAlives[i].sequence, keepAlives[i - 1].sequence);
  EXPECT_EQ(keepAlives[0].bodyLength, 0);
  EXPECT_FALSE(events_.WaitFor(EC_EVENT_DISCONNECT, 1, 0));
}

TEST_F(ChatServerTest, SilenceAfterKeepAliveEndsTheConnection) {
  server_.On(ECP_TYPE_KEEP_ALIVE_REQ, nullptr);
  LogRecorder log;
  LogIn();
  const auto loggedIn = std::chrono::steady_clock::now();
  ASSERT_TRUE(events_.WaitFor(EC_EVENT_DISCONNECT, 1, kKeepAliveMs * 8));
  const auto after = std::chrono::steady_clock::now() - loggedIn;
  // Two periods of silence after the first keep-alive, which went out one period in.
  EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(after).count(), kKeepAliveMs * 5 / 2);
  EXPECT_GE(server_.PacketsOfType(ECP_TYPE_KEEP_ALIVE_REQ).size(), 2u);
  EXPECT_EQ(log.Count("keepalive timeout"), 1u);
  // Logged in: it reconnects and logs in again.
  EXPECT_TRUE(events_.WaitFor(EC_EVENT_LOGIN_ANS, 2, kWaitMs));
}

TEST_F(ChatServerTest, TwoClientsKeepSeparateTimers) {
  FakeChatServer silent;
  EventRecorder otherEvents;
  IEClient* other = OpenClient("ECWin2", silent.Port(), otherEvents);
  ASSERT_NE(other, nullptr);
  server_.On(ECP_TYPE_LOGIN_REQ, pelk::testing::AnswerLogin(0, "ok"));
  ASSERT_EQ(ECLogin(other, "2002", "", "", "pw"), 0u);
  ASSERT_EQ(ECLogin(client_, "1001", "", "", "pw"), 0u);
  ASSERT_TRUE(otherEvents.WaitFor(EC_EVENT_DISCONNECT, 1, kLoginTimeoutMs + kWaitMs));
  EXPECT_EQ(otherEvents.Last(EC_EVENT_LOGIN_ANS).code, 10025u);
  // Outlasts a second whole login timeout, so a timer shared with the other client would show up
  // as an extra event here.
  std::this_thread::sleep_for(std::chrono::milliseconds(kLoginTimeoutMs));
  EXPECT_EQ(events_.Ids(), (std::vector<uint32_t>{EC_EVENT_CONNECT, EC_EVENT_LOGIN_ANS}));
  EXPECT_EQ(events_.Last(EC_EVENT_LOGIN_ANS).code, 0u);
  EXPECT_EQ(ECDestroyClient(other), 0u);
}

TEST_F(ChatServerTest, LoginTrafficAndCloseFromOtherThreads) {
  LogIn();
  std::thread sender([&] {
    for (uint32_t i = 0; i < 50; ++i) EXPECT_EQ(ECChangeStatus(client_, i % 5), 0u);
  });
  for (int i = 0; i < 20; ++i) {
    CECPChangeStatusAns push(0, 0, "pushed");
    server_.Send(0, push);
  }
  sender.join();
  // 50 answers to the sender's requests and 20 pushes raise the same event, hence 70.
  ASSERT_TRUE(events_.WaitFor(EC_EVENT_CHANGE_STATUS_ANS, 70, kWaitMs));
  EXPECT_EQ(ECClose(client_), 0u);
  // No wait here: the disconnect event must be recorded by the time ECClose returns.
  EXPECT_EQ(events_.Ids().back(), EC_EVENT_DISCONNECT);
}
