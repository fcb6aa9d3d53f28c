// Cutting packets from the received byte stream, on a logged-in client.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "chat/client/tests/client_server_fixture.h"
#include "chat/login_packets.h"
#include "testing/wait.h"

using namespace chat_test;

namespace {

// Checks how the client turns received bytes back into packets when read boundaries and packet
// boundaries differ. Each test logs in, has the fake server push raw bytes on connection 0, and
// waits for the events or log lines that follow. StatusAnswer supplies a whole encoded packet that
// can be joined to another or cut. The last test declares a length that is too large, which ends
// the connection and leads to a reconnection.
std::vector<uint8_t> StatusAnswer(const char* text) {
  CECPChangeStatusAns answer(0, 0, text);
  return FakeChatServer::Encode(answer);
}

}  // namespace

TEST_F(ChatServerTest, TwoPacketsInOneReadArriveInOrder) {
  LogIn();
  std::vector<uint8_t> both = StatusAnswer("first");
  const std::vector<uint8_t> second = StatusAnswer("second");
  both.insert(both.end(), second.begin(), second.end());
  ASSERT_TRUE(server_.SendRaw(0, both));
  ASSERT_TRUE(events_.WaitFor(EC_EVENT_CHANGE_STATUS_ANS, 2, kWaitMs));
  std::vector<std::string> texts;
  for (const RecordedEvent& e : events_.Events()) {
    if (e.id == EC_EVENT_CHANGE_STATUS_ANS) texts.push_back(e.text);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"first", "second"}));
}

TEST_F(ChatServerTest, PacketInTwoReadsArrivesOnceWhole) {
  LogIn();
  const std::vector<uint8_t> packet = StatusAnswer("split");
  // The header is 12 bytes, so a cut at 5 splits the header itself and a cut at 14 falls two bytes
  // into the body.
  for (size_t cut : {size_t{5}, size_t{14}}) {
    SCOPED_TRACE(cut);
    const size_t before = events_.Events().size();
    ASSERT_TRUE(server_.SendRaw(0, std::vector<uint8_t>(packet.begin(), packet.begin() + cut)));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(events_.Events().size(), before);
    ASSERT_TRUE(server_.SendRaw(0, std::vector<uint8_t>(packet.begin() + cut, packet.end())));
    // Events are not cleared between passes: the first pass waits for one answer, the second for
    // two.
    ASSERT_TRUE(events_.WaitFor(EC_EVENT_CHANGE_STATUS_ANS, 1 + (cut == 14 ? 1 : 0), kWaitMs));
    EXPECT_EQ(events_.Last(EC_EVENT_CHANGE_STATUS_ANS).text, "split");
  }
}

TEST_F(ChatServerTest, HeaderOnlyPacketIsQueued) {
  LogIn();
  LogRecorder log;
  // Type 77 (a redirect) with an empty body: queued, then dropped while online.
  ASSERT_TRUE(server_.SendRaw(0, {15, 0, 0, 0, 0, 0, 0, 9, 0, 77, 0, 0}));
  ASSERT_TRUE(pelk::testing::WaitUntil([&] { return log.Count("receive packet msg=77") > 0; }, kWaitMs));
  // The stream goes on after it.
  ASSERT_TRUE(server_.SendRaw(0, StatusAnswer("after")));
  ASSERT_TRUE(events_.WaitFor(EC_EVENT_CHANGE_STATUS_ANS, 1, kWaitMs));
  EXPECT_EQ(events_.Ids().back(), EC_EVENT_CHANGE_STATUS_ANS);
}

TEST_F(ChatServerTest, OversizedHeaderEndsTheConnection) {
  LogIn();
  LogRecorder log;
  std::vector<uint8_t> bytes = {15, 0, 0, 0, 0, 0, 0, 9, 0, 29, 0xFF, 0xFF};
  // The header declares 65535 body bytes, which with its own 12 makes 65547. Only 9000 are sent,
  // so the refusal has to come from the header, without waiting for the rest.
  bytes.resize(12 + 9000, 0xAB);
  ASSERT_TRUE(server_.SendRaw(0, bytes));
  ASSERT_TRUE(events_.WaitFor(EC_EVENT_DISCONNECT, 1, kWaitMs));
  EXPECT_EQ(log.Count("invalid packet length=65547"), 1u);
  // Still logged in: the reconnection rules apply.
  ASSERT_TRUE(events_.WaitFor(EC_EVENT_LOGIN_ANS, 2, kWaitMs));
  EXPECT_EQ(server_.ConnectionCount(), 2);
}
