// Chats against the fake server: what the client sends, what each received
// content kind raises, malformed pushes, and a burst larger than the queue.
#include <gtest/gtest.h>

#include <time.h>

#include <string>
#include <vector>

#include "chat/chat_packets.h"
#include "chat/client/tests/client_online_fixture.h"
#include "chat/file_content.h"

using namespace chat_test;
using pelk::testing::ChatImage;

namespace {

// Decodes a packet the fake server recorded, so tests can compare single fields instead of raw
// bytes.
CECPChat DecodeChat(const pelk::testing::ChatPacket& packet) {
  CECPChat chat;
  chat.Decode(packet.Image());
  return chat;
}

// The result points into the caller's type text and vector without copying them, so both must
// outlive it. An empty vector gives a null pointer and length 0, which is why passing a temporary
// {} does no harm.
tagECSENDFILEMSG FileMessage(const char* type, const std::vector<uint8_t>& embedded) {
  tagECSENDFILEMSG m = {};
  m.pszGuid = "f-1";
  m.pszReceiver = "2002";
  m.pszFileType = type;
  m.pszFileName = "menu.png";
  m.pszUrl = "http://files/menu.png";
  // Above 4294967295, so the value needs the full 64-bit field.
  m.fileSize = 5000000000ull;
  m.duration = 12;
  m.pszProvider = "oss";
  m.dataLength = static_cast<uint16_t>(embedded.size());
  m.pData = embedded.empty() ? nullptr : embedded.data();
  return m;
}

}  // namespace

// Checks refused arguments first, then both sides of the text limit, then the fields of the chats
// that were sent.
TEST_F(ChatOnlineTest, TextChatsKeepTheirLimitAndTimes) {
  LogRecorder log;
  // The longest text accepted, and below it the shortest one refused.
  const std::string text7462(7462, 't');
  const std::string text7463(7463, 't');
  // Each row has one bad argument, for personal and group chats alike; null and empty count the
  // same.
  const std::vector<std::pair<const char*, std::function<uint32_t()>>> refused = {
      {"null guid", [] { return client_->SendTextMessage(nullptr, "2002", "hi", 0); }},
      {"empty guid", [] { return client_->SendTextMessage("", "2002", "hi", 0); }},
      {"null receiver", [] { return client_->SendTextMessage("g", nullptr, "hi", 0); }},
      {"empty group", [] { return client_->SendGroupTextMessage("g", "", "hi"); }},
      {"null text", [] { return client_->SendGroupTextMessage("g", "g-1", nullptr); }},
      {"empty text", [] { return client_->SendTextMessage("g", "2002", "", 0); }},
  };
  for (const auto& [name, call] : refused) {
    SCOPED_TRACE(name);
    EXPECT_EQ(call(), 6u);
  }
  // The length check also returns 6, so the log is what tells the two causes apart: none of the
  // rows above may have reached it.
  EXPECT_EQ(log.Count("chat content exceed"), 0u);
  EXPECT_EQ(client_->SendTextMessage("t-0", "2002", text7463.c_str(), 0), 6u);
  EXPECT_EQ(log.Count("chat content exceed max length:limit 7462 bytes"), 1u);

  // The send time is added by the control thread after the call returns or while it runs, so it
  // can only be bounded. One clock reading is taken before the call and one after the packets have
  // arrived.
  const uint32_t before = static_cast<uint32_t>(time(nullptr));
  ASSERT_EQ(client_->SendTextMessage("t-1", "2002", text7462.c_str(), 5), 0u);
  ASSERT_EQ(client_->SendGroupTextMessage("t-2", "g-1", "hello all"), 0u);
  ASSERT_TRUE(server_->WaitForPackets(ECP_TYPE_GROUP_CHAT, 1, kWaitMs));
  const uint32_t after = static_cast<uint32_t>(time(nullptr));

  const auto chats = server_->PacketsOfType(ECP_TYPE_CHAT);
  // Exactly one: the refused calls above must not have sent anything.
  ASSERT_EQ(chats.size(), 1u);
  const CECPChat one = DecodeChat(chats[0]);
  EXPECT_EQ(one.m_messageId, "t-1");
  EXPECT_EQ(one.m_sender, "1001");
  EXPECT_EQ(one.m_typeWord, "text");
  EXPECT_EQ(one.m_mimeType, "text/plain");
  EXPECT_EQ(one.m_content, text7462);
  // The last argument of SendTextMessage, carried through unchanged.
  EXPECT_EQ(one.m_flag, 5);
  EXPECT_EQ(one.m_contentFormat, 2);
  EXPECT_GE(one.m_sendTime, before);
  EXPECT_LE(one.m_sendTime, after);
  const CECPChat group = DecodeChat(server_->PacketsOfType(ECP_TYPE_GROUP_CHAT)[0]);
  EXPECT_EQ(group.m_receiver, "g-1");
  // A group chat goes out with send time 0, unlike the personal chat above.
  EXPECT_EQ(group.m_sendTime, 0u);
}

// The two binary limits act differently. A custom message over 7462 bytes is refused, while a file
// message with more than 6000 embedded bytes is still sent, without them.
TEST_F(ChatOnlineTest, FileAndCustomChatsCheckTypesAndBinaryLimits) {
  LogRecorder log;
  const std::vector<uint8_t> thumb6000(6000, 0xAB);
  const std::vector<uint8_t> thumb6001(6001, 0xAB);
  // Type words are case-sensitive: "IMAGE" is refused here and "image" is accepted below.
  tagECSENDFILEMSG capitals = FileMessage("IMAGE", {});
  tagECSENDFILEMSG noType = FileMessage(nullptr, {});
  EXPECT_EQ(client_->SendFileMessage(&capitals), 6u);
  EXPECT_EQ(log.Count("file msg type is invalid:IMAGE"), 1u);
  EXPECT_EQ(client_->SendGroupFileMessage(&noType), 6u);
  const std::vector<uint8_t> binary7463(7463, 1);
  tagECSENDCUSTOMMSG tooLong = {"c-0", 0, "2002", {}, nullptr, "menu", nullptr, 7463, binary7463.data()};
  EXPECT_EQ(client_->SendCustomMessage(&tooLong), 6u);
  EXPECT_EQ(log.Count("binary exceed max length:limit 7462 bytes"), 1u);

  tagECSENDFILEMSG carried = FileMessage("image", thumb6000);
  tagECSENDFILEMSG dropped = FileMessage("file", thumb6001);
  tagECSENDFILEMSG toGroup = FileMessage("audio", {});
  toGroup.pszReceiver = "g-1";
  // Uses the 7463-byte vector again but declares 7462, so the message sits exactly on the limit.
  tagECSENDCUSTOMMSG custom = {"c-1", 0, "2002", {}, nullptr, "menu", nullptr, 7462, binary7463.data()};
  ASSERT_EQ(client_->SendFileMessage(&carried), 0u);
  ASSERT_EQ(client_->SendFileMessage(&dropped), 0u);
  ASSERT_EQ(client_->SendGroupFileMessage(&toGroup), 0u);
  ASSERT_EQ(client_->SendCustomMessage(&custom), 0u);
  // Two file chats and one custom chat go to a person. The audio chat goes to the group and is
  // counted separately.
  ASSERT_TRUE(server_->WaitForPackets(ECP_TYPE_CHAT, 3, kWaitMs));
  ASSERT_TRUE(server_->WaitForPackets(ECP_TYPE_GROUP_CHAT, 1, kWaitMs));

  const auto chats = server_->PacketsOfType(ECP_TYPE_CHAT);
  struct {
    const char* kind;
    uint16_t thumbLength;
  } const expected[] = {{"image", 6000}, {"file", 0}};
  // Relies on the packets arriving in the order of the calls, so chats[0] carries the 6000-byte
  // thumbnail and chats[1] the one of 6001.
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(expected[i].kind);
    CECPChat chat = DecodeChat(chats[i]);
    EXPECT_EQ(chat.m_typeWord, expected[i].kind);
    // The file content is decoded by the format that the chat itself names.
    CECPChatFile content(chat.m_contentFormat);
    content.Decode(&chat);
    EXPECT_EQ(content.m_name, "menu.png");
    EXPECT_EQ(content.m_provider, "oss");
    EXPECT_EQ(content.m_duration, 12u);
    // 6001 bytes arrive as length 0, while the name, provider and duration checked above survive.
    EXPECT_EQ(content.GetThumbLength(), expected[i].thumbLength);
  }
  const CECPChat customChat = DecodeChat(chats[2]);
  EXPECT_EQ(customChat.m_typeWord, "custom");
  EXPECT_EQ(customChat.m_subtype, "menu");
  EXPECT_EQ(customChat.m_mimeType, "");
  EXPECT_EQ(customChat.m_binaryLength, 7462);
  const CECPChat groupChat = DecodeChat(server_->PacketsOfType(ECP_TYPE_GROUP_CHAT)[0]);
  EXPECT_EQ(groupChat.m_typeWord, "audio");
  EXPECT_EQ(groupChat.m_sendTime, 0u);
}

// The URL and the thumbnail are each accepted by the call, but together they exceed 9000 bytes and
// do not fit in one packet. The call therefore returns 0, and only the log shows the failure.
TEST_F(ChatOnlineTest, ChatTooLargeForAPacketIsLoggedAndNotSent) {
  LogRecorder log;
  const std::string url(3000, 'u');
  const std::vector<uint8_t> thumb(6000, 7);
  tagECSENDFILEMSG big = FileMessage("image", thumb);
  // Only the pointer is stored, so url must stay alive until the call has been made.
  big.pszUrl = url.c_str();
  ASSERT_EQ(client_->SendFileMessage(&big), 0u);
  // Serves as a marker: once this later chat arrives, the large one has been dealt with, so a
  // count of one proves that it was not sent.
  ASSERT_EQ(client_->SendTextMessage("after", "2002", "next", 0), 0u);
  ASSERT_TRUE(server_->WaitForPackets(ECP_TYPE_CHAT, 1, kWaitMs));
  const auto chats = server_->PacketsOfType(ECP_TYPE_CHAT);
  ASSERT_EQ(chats.size(), 1u);
  EXPECT_EQ(DecodeChat(chats[0]).m_messageId, "after");
  EXPECT_EQ(log.Count("chat packet too large"), 1u);
}

TEST_F(ChatOnlineTest, NewOrderIsAcknowledgedBeforeItsEvent) {
  const std::string order =
      "<data><customer><number>c-88</number><name>Mr Li</name><mobile>13600000000</mobile></customer>"
      "<order><station>Front</station><room>A3</room><number>O-123</number><subject>Noodles</subject>"
      "<price>1250</price><commit>1700000000</commit></order></data>";
  // Seen from inside the event: the receipt has already reached the server.
  events_->onEvent = [](EventRecorder& recorder, tagECEVENT* event) {
    // Waits up to 2000 ms inside the handler. If the client sent the receipt only after the
    // handler returned, the wait would run out and leave 0.
    if (event->event == EC_EVENT_NEW_ORDER)
      recorder.closeResult = server_->WaitForPackets(ECP_TYPE_CHAT_RECEIPT, 1, 2000) ? 1 : 0;
  };
  // Cleared first, so that a 1 can only come from the handler.
  events_->closeResult = 0;
  Push(ChatImage(false, "neword", order, 2, 42), EC_EVENT_NEW_ORDER, 1);
  events_->onEvent = nullptr;
  EXPECT_EQ(events_->closeResult, 1u);
  const auto receipts = server_->PacketsOfType(ECP_TYPE_CHAT_RECEIPT);
  ASSERT_EQ(receipts.size(), 1u);
  // The pushed sequence, 42, returns as the first field, and the chat's id closes the receipt.
  EXPECT_EQ(receipts[0].Body(), Wire().U32(42).U32(0).Text("SUCCESS").Text("msg-42").bytes);

  const RecordedEvent e = events_->Last(EC_EVENT_NEW_ORDER);
  const auto& r = e.As<tagECNEWORDERNOTIFY>();
  EXPECT_EQ(r.size, sizeof(tagECNEWORDERNOTIFY));
  EXPECT_STREQ(r.customerName, "Mr Li");
  EXPECT_STREQ(r.customerNumber, "c-88");
  EXPECT_STREQ(r.customerMobile, "13600000000");
  EXPECT_STREQ(r.station, "Front");
  EXPECT_STREQ(r.room, "A3");
  EXPECT_STREQ(r.orderNumber, "O-123");
  EXPECT_STREQ(r.subject, "Noodles");
  // Price and commit time are texts in the XML and numbers in the record.
  EXPECT_EQ(r.price, 1250u);
  EXPECT_EQ(r.commitTime, 1700000000u);
}

// Each row pushes one packet and names the event it must raise. The kind word is case-sensitive,
// so "Text" becomes a custom message, and "neword" is special only outside groups.
TEST_F(ChatOnlineTest, ReceivedContentKindsRaiseTheirEvents) {
  const std::string longText(8000, 'x');
  const std::string system = "<system><level>3</level><code>7</code><default>closing soon</default></system>";
  RunAnswers({
      {"text", ChatImage(false, "text", longText), EC_EVENT_TEXT_MESSAGE,
       [](const RecordedEvent& e) {
         const auto& r = e.As<tagECTEXTMSG>();
         // The 8000 characters pushed are cut to 7462, the same limit that applies to sent texts.
         EXPECT_EQ(std::string(r.content).size(), 7462u);
         EXPECT_STREQ(r.sender, "3003");
         // 0 stands for a chat to a person; the group rows below expect 1.
         EXPECT_EQ(r.receiverKind, 0u);
         EXPECT_EQ(r.sendTime, 1700000123u);
       }},
      {"Text is custom", ChatImage(false, "Text", "hi"), EC_EVENT_CUSTOM_MESSAGE,
       [](const RecordedEvent& e) { EXPECT_STREQ(e.As<tagECCUSTOMMSG>().content, "hi"); }},
      {"Text in a group is custom", ChatImage(true, "Text", "hi"), EC_EVENT_CUSTOM_MESSAGE,
       [](const RecordedEvent& e) { EXPECT_EQ(e.As<tagECCUSTOMMSG>().receiverKind, 1u); }},
      {"neword in a group is custom", ChatImage(true, "neword", "<data/>"), EC_EVENT_CUSTOM_MESSAGE,
       [](const RecordedEvent& e) { EXPECT_STREQ(e.As<tagECCUSTOMMSG>().receiver, "g-77"); }},
      {"text in a group", ChatImage(true, "text", "hello"), EC_EVENT_TEXT_MESSAGE,
       [](const RecordedEvent& e) { EXPECT_EQ(e.As<tagECTEXTMSG>().receiverKind, 1u); }},
      {"system as XML", ChatImage(false, "system", system), EC_EVENT_SYSTEM_MESSAGE,
       [](const RecordedEvent& e) {
         const auto& r = e.As<tagECSYSMSG>();
         EXPECT_EQ(r.level, 3u);
         EXPECT_EQ(r.sysCode, 7u);
         EXPECT_STREQ(r.content, "closing soon");
       }},
      {"system as JSON",
       ChatImage(false, "system", "{\"system\":{\"level\":3,\"code\":7,\"default\":\"x\"}}"),
       EC_EVENT_SYSTEM_MESSAGE,
       [](const RecordedEvent& e) {
         const auto& r = e.As<tagECSYSMSG>();
         // System content is read as XML only. The JSON form still raises the event, but its level
         // 3 and code 7 are not taken over.
         EXPECT_EQ(r.level, 0u);
         EXPECT_EQ(r.sysCode, 0u);
         EXPECT_STREQ(r.content, "");
       }},
      {"file as JSON",
       ChatImage(false, "video", "{\"file\":{\"name\":\"a.mp4\",\"size\":99,\"duration\":5,\"url\":\"u\"}}"),
       EC_EVENT_FILE_MESSAGE,
       [](const RecordedEvent& e) {
         // File content, unlike system content, is understood as JSON.
         const auto& r = e.As<tagECFILEMSG>();
         EXPECT_STREQ(r.fileType, "video");
         EXPECT_STREQ(r.fileName, "a.mp4");
         EXPECT_EQ(r.fileSize, 99u);
         EXPECT_EQ(r.duration, 5u);
       }},
      {"receipt", Image(ECP_TYPE_CHAT_RECEIPT, Wire().Answer(0, "SUCCESS").Text("t-1")),
       EC_EVENT_CHAT_RECEIPT,
       [](const RecordedEvent& e) { EXPECT_STREQ(e.As<tagECCHATRECEIPT>().guid, "t-1"); }},
      {"offline list", Image(ECP_TYPE_LIST_OFFLINE_CHATS_ANS, Wire().Answer(0, "").U32(57).U32(20).U32(10)),
       EC_EVENT_LIST_OFFLINE_CHAT_ANS,
       [](const RecordedEvent& e) {
         // The three numbers come in the order total, offset, count.
         const auto& r = e.As<tagECLISTOFFLINECHATANS>();
         EXPECT_EQ(r.total, 57u);
         EXPECT_EQ(r.offset, 20u);
         EXPECT_EQ(r.count, 10u);
       }},
  });
  RunRequests({{"list offline chats", [](IEClient* c) { return c->ListOfflineChats(0, 20); },
                ECP_TYPE_LIST_OFFLINE_CHATS_REQ, Wire().U32(0).U32(20).bytes}});
}

TEST_F(ChatOnlineTest, MalformedPushesAreDroppedOrDeliveredEmpty) {
  // A body that ends inside its fields, and a binary length above 7462: no receipt, no event.
  std::vector<uint8_t> longBinary = ChatImage(false, "custom", "", 2, 1);
  // With no binary attached, the image ends in its 16-bit binary length, high byte first: 0x1D *
  // 256 + 0x27 = 7424 + 39 = 7463.
  longBinary[longBinary.size() - 2] = 0x1D;  // 7463
  longBinary[longBinary.size() - 1] = 0x27;
  // The bytes are really appended, so the length is true and only the limit can cause the drop.
  longBinary.insert(longBinary.end(), 7463, 0);
  // The header must state the new body size, which is the image less its 12-byte header; the
  // receive task cuts packets by that value.
  longBinary = pelk::testing::CutBody(longBinary, static_cast<uint16_t>(longBinary.size() - 12));
  // A thumbnail of 6001 bytes, and a JSON member of the wrong kind: acknowledged, fields empty.
  CECPChat thumb;
  thumb.m_messageId = "thumb";
  thumb.m_typeWord = "image";
  thumb.SetContent("{\"file\":{\"name\":\"a.png\"}}");
  // A two-byte length, 0x17 * 256 + 0x71 = 5888 + 113 = 6001, goes ahead of the thumbnail. The
  // resize below keeps these two bytes and fills the rest.
  std::vector<uint8_t> embedded = {0x17, 0x71};
  embedded.resize(2 + 6001, 1);
  thumb.SetBinaryData(embedded.data(), embedded.size());
  // The first two are dropped. The other four each give one receipt and one event, and the
  // well-formed text stands last to mark the end.
  const std::vector<std::vector<uint8_t>> pushes = {
      pelk::testing::CutBody(ChatImage(false, "text", "short"), 10),
      longBinary,
      pelk::testing::FakeChatServer::Encode(thumb, 2),
      ChatImage(false, "file", "{\"file\":{\"name\":5,\"url\":\"u\",\"size\":3}}", 2, 3),
      ChatImage(true, "grpchg", "<group", 2, 4),  // not XML: the notice comes with empty fields
      ChatImage(false, "text", "end", 2, 5),
  };
  for (const auto& push : pushes) ASSERT_TRUE(server_->SendRaw(Connection(), push));
  ASSERT_TRUE(events_->WaitFor(EC_EVENT_TEXT_MESSAGE, 1, kWaitMs));
  // Comparing the whole list also shows that the two dropped chats raised nothing.
  EXPECT_EQ(events_->Ids(), (std::vector<uint32_t>{EC_EVENT_FILE_MESSAGE, EC_EVENT_FILE_MESSAGE,
                                                   EC_EVENT_GROUP_CHANGE_NOTIFY, EC_EVENT_TEXT_MESSAGE}));
  for (const RecordedEvent& e : events_->Events()) {
    if (e.id != EC_EVENT_FILE_MESSAGE) continue;
    // One bad part empties the whole file record: the valid name "a.png", the URL "u" and the size
    // 3 are all lost.
    const auto& r = e.As<tagECFILEMSG>();
    EXPECT_STREQ(r.fileName, "");
    EXPECT_STREQ(r.url, "");
    EXPECT_EQ(r.fileSize, 0u);
    EXPECT_EQ(r.dataLength, 0u);
  }
  const RecordedEvent notice = events_->Last(EC_EVENT_GROUP_CHANGE_NOTIFY);
  EXPECT_STREQ(notice.As<tagECGROUPINFO>().number, "");
  // The wait allows for receipts still on their way; the exact count after it rules out a fifth.
  ASSERT_TRUE(server_->WaitForPackets(ECP_TYPE_CHAT_RECEIPT, 4, kWaitMs));
  EXPECT_EQ(server_->PacketsOfType(ECP_TYPE_CHAT_RECEIPT).size(), 4u);
}

// When the queue is full the receive task holds its packet and retries, so a burst must slow the
// stream down without losing, repeating or reordering a chat.
TEST_F(ChatOnlineTest, BurstLargerThanTheQueueIsDeliveredOnceInOrder) {
  constexpr int kChats = 3000;
  std::vector<uint8_t> burst;
  for (int i = 0; i < kChats; ++i) {
    // The index is both the text and the sequence, so events and receipts can each be checked
    // against their position.
    const auto image = ChatImage(false, "text", std::to_string(i), 2, static_cast<uint32_t>(i));
    burst.insert(burst.end(), image.begin(), image.end());
  }
  ASSERT_TRUE(server_->SendRaw(Connection(), burst));
  ASSERT_TRUE(events_->WaitFor(EC_EVENT_TEXT_MESSAGE, kChats, 30000));
  ASSERT_TRUE(server_->WaitForPackets(ECP_TYPE_CHAT_RECEIPT, kChats, kWaitMs));
  const auto events = events_->Events();
  // An exact count rules out duplicates; the loop below then proves the order.
  ASSERT_EQ(events.size(), static_cast<size_t>(kChats));
  const auto receipts = server_->PacketsOfType(ECP_TYPE_CHAT_RECEIPT);
  ASSERT_EQ(receipts.size(), static_cast<size_t>(kChats));
  for (int i = 0; i < kChats; ++i) {
    ASSERT_EQ(std::string(events[static_cast<size_t>(i)].As<tagECTEXTMSG>().content), std::to_string(i));
    CECPChatReceipt receipt;
    receipt.Decode(receipts[static_cast<size_t>(i)].Image());
    // Receipts must leave in the order of the chats too, not just in the right number.
    ASSERT_EQ(receipt.m_requestSequence, static_cast<uint32_t>(i));
  }
}
