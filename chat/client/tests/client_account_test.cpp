// The account requests' state checks, registering with a mask the client
// completes, and the own profile that get-user answers keep.
#include <gtest/gtest.h>

#include "chat/client/tests/client_online_fixture.h"
#include "chat/login_packets.h"
#include "chat/user_packets.h"

using namespace chat_test;

TEST_F(ChatServerTest, AccountRequestsNeedAnOnlineClient) {
  LogRecorder log;
  IEClient* closed = nullptr;
  ASSERT_EQ(ECCreateClient("ECNeverOpened", nullptr, &closed), 0u);
  EXPECT_EQ(ECGetAccount(closed, "u", 1), 7u);
  EXPECT_EQ(log.Count("client not start"), 1u);
  EXPECT_EQ(ECDestroyClient(closed), 0u);

  // No answer to the log-in: the client stays logging in until the time-out.
  ASSERT_EQ(ECLogin(client_, "1001", "", "", "pw"), 0u);
  ASSERT_TRUE(server_.WaitForPackets(ECP_TYPE_LOGIN_REQ, 1, kWaitMs));
  EXPECT_EQ(ECGetAccount(client_, "u", 1), 7u);
  EXPECT_EQ(ECSearchAccount(client_, "u", 0, 0), 7u);
  EXPECT_EQ(log.Count("invalid status=1"), 2u);
  ASSERT_TRUE(events_.WaitFor(EC_EVENT_LOGIN_ANS, 1, kWaitMs));
}

TEST_F(ChatServerTest, RegisterCompletesTheMaskAndGetUserKeepsTheOwnProfile) {
  server_.On(ECP_TYPE_REGISTER_REQ, pelk::testing::AnswerRegister(0, "ok"));
  tagECREGISTERREQ request = {};
  request.pszUser = "new-user";
  request.pszEmail = "me@shop";
  ASSERT_EQ(ECRegister(client_, &request), 0u);
  EXPECT_EQ(request.mask, 0x4u);
  ASSERT_TRUE(events_.WaitFor(EC_EVENT_REGISTER_ANS, 1, kWaitMs));
  CECPRegisterReq sent;
  sent.Decode(server_.PacketsOfType(ECP_TYPE_REGISTER_REQ)[0].Image());
  EXPECT_EQ(sent.m_mask, 0x4u);
  EXPECT_EQ(sent.m_email, "me@shop");

  // The own user ("guid-reg") with mask 0x2, then another user: only the own mobile changes.
  const int connection = server_.ConnectionCount() - 1;
  for (const char* user : {"guid-reg", "guid-other"}) {
    CECPGetUserAns answer(user, "2002", 0, 0, "ok");
    answer.m_mask = 0x2;
    answer.m_mobile = std::string("139-") + user;
    answer.m_email = "not@kept";
    answer.m_name = "not kept";
    ASSERT_TRUE(server_.Send(connection, answer));
  }
  ASSERT_TRUE(events_.WaitFor(EC_EVENT_GET_USER_ANS, 2, kWaitMs));

  // The reconnection's log-in shows the profile the client kept.
  server_.On(ECP_TYPE_LOGIN_REQ, pelk::testing::AnswerLogin(0, "ok"));
  server_.CloseConnection(connection);
  ASSERT_TRUE(server_.WaitForPackets(ECP_TYPE_LOGIN_REQ, 1, kWaitMs));
  CECPLoginReq login;
  login.Decode(server_.PacketsOfType(ECP_TYPE_LOGIN_REQ)[0].Image());
  EXPECT_EQ(login.m_number, "2002");
  EXPECT_EQ(login.m_mobile, "139-guid-reg");
  EXPECT_EQ(login.m_email, "");
}
