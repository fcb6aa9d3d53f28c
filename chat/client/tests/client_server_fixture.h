// A fake chat server and an open client pointed at it, with its events recorded.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "chat/client/chat_client_exports.h"
#include "chat/client/tests/client_test_env.h"
#include "chat/packet_types.h"
#include "testing/fake_chat/fake_chat_server.h"

namespace chat_test {

using pelk::testing::FakeChatServer;

// An open client named name, business "biz", pointed at port.
inline IEClient* OpenClient(const char* name, uint16_t port, EventRecorder& events) {
  IEClient* client = nullptr;
  EXPECT_EQ(ECCreateClient(name, nullptr, &client), 0u);
  if (client == nullptr) return nullptr;
  events.Attach(client);
  ECSetBusiness(client, "biz");
  ECSetServerAddress(client, "127.0.0.1", port);
  EXPECT_EQ(ECOpen(client), 0u);
  return client;
}

// Timers scaled by kTimerDivisor: these are their intervals in the tests.
constexpr int kLoginTimeoutMs = 30000 / kTimerDivisor;
constexpr int kReconnectMs = 5000 / kTimerDivisor;
constexpr int kKeepAliveMs = 30000 / kTimerDivisor;
constexpr int kWaitMs = 5000;

class ChatServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_.On(ECP_TYPE_KEEP_ALIVE_REQ, pelk::testing::AnswerKeepAlive());
    server_.On(ECP_TYPE_CHANGE_STATUS_REQ, pelk::testing::AnswerChangeStatus());
    client_ = OpenClient("ECWin", server_.Port(), events_);
  }
  void TearDown() override {
    if (client_ != nullptr) {
      EXPECT_EQ(ECDestroyClient(client_), 0u);
    }
  }
  // Logs in with an answering server and waits for the answer.
  void LogIn() {
    server_.On(ECP_TYPE_LOGIN_REQ, pelk::testing::AnswerLogin(0, "ok"));
    ASSERT_EQ(ECLogin(client_, "1001", "", "", "pw"), 0u);
    ASSERT_TRUE(events_.WaitFor(EC_EVENT_LOGIN_ANS, 1, kWaitMs));
    ASSERT_EQ(events_.Last(EC_EVENT_LOGIN_ANS).code, 0u);
  }

  FakeChatServer server_;
  EventRecorder events_;
  IEClient* client_ = nullptr;
};

}  // namespace chat_test
