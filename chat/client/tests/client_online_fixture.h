// One fake server and one logged-in client shared by the request and chat
// tests (opening a client takes a second): each test starts with no recorded
// packets or events. Also the wire-body builder and the case tables.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "chat/client/client_test_hooks.h"
#include "chat/client/tests/client_server_fixture.h"

namespace chat_test {

// Expected packet bodies, field by field in network order.
class Wire {
 public:
  Wire& U8(uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  Wire& U16(uint16_t v) { return U8(static_cast<uint8_t>(v >> 8)).U8(static_cast<uint8_t>(v)); }
  Wire& U32(uint32_t v) { return U16(static_cast<uint16_t>(v >> 16)).U16(static_cast<uint16_t>(v)); }
  Wire& Text(const std::string& text) {
    U32(static_cast<uint32_t>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
    return *this;
  }
  // The answer prefix: echoed sequence, code, text.
  Wire& Answer(uint32_t code, const std::string& text) { return U32(0).U32(code).Text(text); }

  std::vector<uint8_t> bytes;
};

// A request: the call, then the packet the server must record.
struct RequestCase {
  const char* name;
  std::function<uint32_t(IEClient*)> call;
  uint16_t type;
  std::vector<uint8_t> body;
};

// An answer or notice the server sends, the event it must raise and what its record holds.
struct AnswerCase {
  const char* name;
  std::vector<uint8_t> packet;
  uint32_t event;
  std::function<void(const RecordedEvent&)> check;
};

// A packet image of that type around a body.
inline std::vector<uint8_t> Image(uint16_t type, const Wire& body) {
  std::vector<uint8_t> image = {15, 0, 0, 0, 0, 0, 0, 9};
  Wire header;
  header.U16(type).U16(static_cast<uint16_t>(body.bytes.size()));
  image.insert(image.end(), header.bytes.begin(), header.bytes.end());
  image.insert(image.end(), body.bytes.begin(), body.bytes.end());
  return image;
}

class ChatOnlineTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = new FakeChatServer;
    events_ = new EventRecorder;
    server_->On(ECP_TYPE_KEEP_ALIVE_REQ, pelk::testing::AnswerKeepAlive());
    server_->On(ECP_TYPE_LOGIN_REQ, pelk::testing::AnswerLogin(0, "ok"));
    // Unscaled timers: a burst takes seconds on a loaded machine, longer than two
    // scaled keep-alives (1.2 s) without a packet, which would end the connection.
    ECTestSetTimerDivisor(1);
    client_ = OpenClient("ECOnline", server_->Port(), *events_);
    ECTestSetTimerDivisor(kTimerDivisor);
    ASSERT_NE(client_, nullptr);
    ASSERT_EQ(ECLogin(client_, "1001", "", "", "pw"), 0u);
    ASSERT_TRUE(events_->WaitFor(EC_EVENT_LOGIN_ANS, 1, kWaitMs));
  }
  static void TearDownTestSuite() {
    if (client_ != nullptr) ECDestroyClient(client_);
    delete server_;
    delete events_;
    client_ = nullptr;
  }
  void SetUp() override {
    ASSERT_NE(client_, nullptr);
    server_->ClearPackets();
    events_->Clear();
  }

  // The server's end of the client's connection.
  static int Connection() { return server_->ConnectionCount() - 1; }

  static void RunRequests(const std::vector<RequestCase>& cases) {
    for (const RequestCase& c : cases) {
      SCOPED_TRACE(c.name);
      server_->ClearPackets();
      ASSERT_EQ(c.call(client_), 0u);
      ASSERT_TRUE(server_->WaitForPackets(c.type, 1, kWaitMs));
      EXPECT_EQ(server_->PacketsOfType(c.type)[0].Body(), c.body);
    }
  }

  static void RunAnswers(const std::vector<AnswerCase>& cases) {
    for (const AnswerCase& c : cases) {
      SCOPED_TRACE(c.name);
      events_->Clear();
      ASSERT_TRUE(server_->SendRaw(Connection(), c.packet));
      ASSERT_TRUE(events_->WaitFor(c.event, 1, kWaitMs));
      const RecordedEvent e = events_->Last(c.event);
      EXPECT_EQ(e.record.size(), e.As<tagECEVENT>().size);
      c.check(e);
    }
  }

  // Pushes a packet and returns the body of the first packet of that type the client sends back.
  static std::vector<uint8_t> PushAndTake(const std::vector<uint8_t>& packet, uint16_t type) {
    server_->ClearPackets();
    EXPECT_TRUE(server_->SendRaw(Connection(), packet));
    EXPECT_TRUE(server_->WaitForPackets(type, 1, kWaitMs));
    const auto packets = server_->PacketsOfType(type);
    return packets.empty() ? std::vector<uint8_t>() : packets[0].Body();
  }
  // Pushes a packet and waits for the n-th event of that id.
  static void Push(const std::vector<uint8_t>& packet, uint32_t event, size_t n) {
    ASSERT_TRUE(server_->SendRaw(Connection(), packet));
    ASSERT_TRUE(events_->WaitFor(event, n, kWaitMs));
  }

  static inline FakeChatServer* server_ = nullptr;
  static inline EventRecorder* events_ = nullptr;
  static inline IEClient* client_ = nullptr;
};

}  // namespace chat_test
