// The account, contact, group and call requests against the fake server:
// each operation's packet as the server receives it, each answer's event and
// record, and the calls refused before anything is queued.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat/client/tests/client_online_fixture.h"

using namespace chat_test;

namespace {

// The longest member list the client accepts. AddGroupMembers sends these 7462 bytes whole, while
// 7463 bytes are refused in RefusedRequestsQueueNothing, so together the two tests pin the limit
// from both sides.
const std::string kMembers7462(7462, 'm');
// Longer than a group record's name field. The get-group answer and the GRPCHG chat both carry it,
// and each must deliver its first 31 characters.
const std::string kName40(40, 'n');

}  // namespace

// Each row gives a label, a client call, the packet type expected for it and the exact body bytes.
// The bodies are spelled out field by field, so a field moved in an encoder shows up here even if
// its decoder moved with it. Null text and empty text look the same on the wire.
TEST_F(ChatOnlineTest, AccountAndContactRequestsGoOutAsTheirPackets) {
  // Mask 0x3 picks the first two fields, name and mobile. The name goes out as nick2, the null
  // mobile as empty text, and "ignored" lies outside the mask, so the expected body has empty text
  // in its place.
  tagECSETUSERREQ setUser = {"guid-1001", 0x3, "nick2", nullptr, "ignored"};
  RunRequests({
      {"get user", [](IEClient* c) { return c->GetAccount("guid-9", 0x7); }, ECP_TYPE_GET_USER_REQ,
       Wire().Text("guid-9").U32(0x7).bytes},
      // Only the masked fields carry the caller's values; a null mobile is empty.
      {"set user", [&](IEClient* c) { return c->SetAccount(&setUser); }, ECP_TYPE_SET_USER_REQ,
       Wire().Text("guid-1001").U32(0x3).Text("nick2").Text("").Text("").U8(0).U8(0).Text("").Text("").bytes},
      {"search", [](IEClient* c) { return c->SearchAccount(nullptr, 5, 40); }, ECP_TYPE_SEARCH_USER_REQ,
       Wire().Text("").U32(5).U32(40).bytes},
      {"add contact, null text", [](IEClient* c) { return c->AddContact("2002", nullptr); },
       ECP_TYPE_ADD_CONTACT_REQ, Wire().Text("2002").Text("").bytes},
      {"reply", [](IEClient* c) { return c->ReplyAddContact("2002", 1, "welcome"); },
       ECP_TYPE_REPLY_ADD_CONTACT_REQ, Wire().Text("2002").U32(1).Text("welcome").bytes},
      {"remove contact", [](IEClient* c) { return c->RemoveContact("2002", "bye"); },
       ECP_TYPE_REMOVE_CONTACT_REQ, Wire().Text("2002").Text("bye").bytes},
      {"list contacts", [](IEClient* c) { return c->ListContact(0, 20); }, ECP_TYPE_LIST_CONTACT_REQ,
       Wire().U32(0).U32(20).bytes},
  });
}

// Each row gives a label, the packet image the server sends, the event it must raise and a check
// on the recorded event. Answers open with a code and a text, written by Answer; the contact
// information notice and the chats have no such prefix. As is an unchecked cast, so the type named
// there must belong to the event.
TEST_F(ChatOnlineTest, AccountAndContactAnswersRaiseTheirEvents) {
  RunAnswers({
      {"get user about another user",
       Image(ECP_TYPE_GET_USER_ANS, Wire()
                                        .Answer(0, "ok")
                                        .Text("guid-9")
                                        .Text("9009")
                                        .U32(0x1 | 0x8 | 0x10 | 0x80)
                                        .Text("nine")
                                        .Text("139")  // mobile: bit clear, not delivered
                                        .Text("")
                                        .U8(3)
                                        .U8(2)
                                        .Text("")
                                        .Text("")
                                        .Text(std::string(40, 'c'))),
       EC_EVENT_GET_USER_ANS,
       [](const RecordedEvent& e) {
         const auto& r = e.As<tagECUSERINFO>();
         EXPECT_STREQ(r.text, "ok");
         EXPECT_STREQ(r.user, "guid-9");
         EXPECT_STREQ(r.number, "9009");
         EXPECT_EQ(r.mask, 0x99u);
         EXPECT_STREQ(r.name, "nine");
         // The packet holds 139 for the mobile, yet bit 0x2 is clear in the mask 0x99, so the
         // record shows an empty string. Being on the wire is not enough for a field to be
         // delivered.
         EXPECT_STREQ(r.mobile, "");
         EXPECT_EQ(r.attribute, 3);
         EXPECT_EQ(r.status, 2);
         // The packet carries 40 characters and the record keeps the first 30. Building a
         // std::string from the field reads up to its terminator, so the cut text must be
         // terminated too.
         EXPECT_EQ(std::string(r.extraC), std::string(30, 'c'));
       }},
      {"set user", Image(ECP_TYPE_SET_USER_ANS, Wire().Answer(12, "denied").Text("x")), EC_EVENT_SET_USER_ANS,
       [](const RecordedEvent& e) {
         EXPECT_EQ(e.code, 12u);
         EXPECT_EQ(e.text, "denied");
         EXPECT_EQ(e.As<tagECUSERINFO>().mask, 0u);
       }},
      {"search", Image(ECP_TYPE_SEARCH_USER_ANS, Wire().Answer(0, "").U32(30).U32(10).U32(2).Text("[a,b]")),
       EC_EVENT_SEARCH_USER_ANS,
       [](const RecordedEvent& e) {
         const auto& r = e.As<tagECSEARCHUSERANS>();
         EXPECT_EQ(r.total, 30u);
         EXPECT_EQ(r.offset, 10u);
         EXPECT_EQ(r.count, 2u);
         EXPECT_STREQ(r.list, "[a,b]");
       }},
      {"add contact", Image(ECP_TYPE_ADD_CONTACT_ANS, Wire().Answer(0, "sent").Text("2002")),
       EC_EVENT_ADD_CONTACT_ANS,
       [](const RecordedEvent& e) { EXPECT_STREQ(e.As<tagECCONTACTANS>().number, "2002"); }},
      {"reply", Image(ECP_TYPE_REPLY_ADD_CONTACT_ANS, Wire().Answer(0, "").Text("2003")),
       EC_EVENT_REPLY_ADD_CONTACT_ANS,
       [](const RecordedEvent& e) { EXPECT_STREQ(e.As<tagECCONTACTANS>().number, "2003"); }},
      // The remove answer shares its request's type code.
      {"remove contact", Image(25, Wire().Answer(0, "").Text("2004")), EC_EVENT_REMOVE_CONTACT_ANS,
       [](const RecordedEvent& e) { EXPECT_STREQ(e.As<tagECCONTACTANS>().number, "2004"); }},
      {"empty contact list",
       Image(ECP_TYPE_LIST_CONTACT_ANS, Wire().Answer(0, "").U32(0).U32(20).U32(0).Text("")),
       EC_EVENT_LIST_CONTACT_ANS,
       [](const RecordedEvent& e) {
         const auto& r = e.As<tagECLISTCONTACTANS>();
         // An empty page is still an event. The wire has total 0, offset 20, count 0, and the
         // offset must come through although no contact follows.
         EXPECT_EQ(r.offset, 20u);
         EXPECT_STREQ(r.list, "");
       }},
      {"contact info",
       Image(ECP_TYPE_CONTACT_INFO_NOTIFY, Wire()
                                               .Text("guid-5")
                                               .Text("5005")
                                               .U32(0x2)
                                               .Text("")
                                               .Text("13800000000")
                                               .Text("")
                                               .U8(0)
                                               .U8(0)
                                               .Text("")
                                               .Text("")
                                               .Text("")),
       EC_EVENT_CONTACT_INFO_NOTIFY,
       [](const RecordedEvent& e) {
         EXPECT_EQ(e.code, 0u);
         EXPECT_STREQ(e.As<tagECUSERINFO>().mobile, "13800000000");
       }},
      {"acq",
       pelk::testing::ChatImage(false, "acq",
                                "<addContactReq peer=\"4004\" name=\"Li\">hello</addContactReq>"),
       EC_EVENT_ADD_CONTACT_REQ,
       [](const RecordedEvent& e) {
         const auto& r = e.As<tagECADDCONTACTREQ>();
         EXPECT_STREQ(r.number, "4004");
         EXPECT_STREQ(r.name, "Li");
         EXPECT_STREQ(r.message, "hello");
       }},
      {"becn", pelk::testing::ChatImage(false, "becn", "<contact peer=\"4004\" name=\"Li\"/>"),
       EC_EVENT_BECOME_CONTACT_NOTIFY,
       [](const RecordedEvent& e) { EXPECT_STREQ(e.As<tagECCONTACTANS>().name, "Li"); }},
      {"racn",
       pelk::testing::ChatImage(
           false, "racn", "<refuseAddContactNotify peer=\"4004\" name=\"Li\">no</refuseAddContactNotify>"),
       EC_EVENT_REFUSE_ADD_CONTACT_NOTIFY,
       [](const RecordedEvent& e) { EXPECT_STREQ(e.As<tagECREFUSEADDCONTACT>().message, "no"); }},
  });
}

// Rows have the same shape as in the account test. Accepting and rejecting the admin role share
// one packet type and differ in the number after the user: 1 for accept, 0 for reject. The call
// requests carry 1001, which the caller does not pass.
TEST_F(ChatOnlineTest, GroupRequestsGoOutAsTheirPackets) {
  // An empty board is accepted under its bit 0x2, while an empty name or nick or a null admin is
  // refused in RefusedRequestsQueueNothing. The settings value 7 goes out without a mask bit of
  // its own.
  tagECSETGROUPREQ emptyBoard = {"g-1", 0x2, 7, nullptr, "", nullptr, nullptr};
  // 0xF sets all four bits: 0x1 name, 0x2 board, 0x4 admin, 0x8 nick. The strings all differ, so
  // two fields swapped in the packet fail the comparison.
  tagECSETGROUPREQ allFields = {"g-1", 0xF, 0, "name", "board", "8008", "nick"};
  RunRequests({
      {"add group", [](IEClient* c) { return c->AddGroup("g-new", "Kitchen", nullptr); },
       ECP_TYPE_ADD_GROUP_REQ, Wire().U8(0).U8(0).U16(0).Text("g-new").Text("Kitchen").Text("").bytes},
      {"get group", [](IEClient* c) { return c->GetGroup("g-1", 0x5); }, ECP_TYPE_GET_GROUP_REQ,
       Wire().Text("g-1").U32(0x5).bytes},
      {"set group, empty board", [&](IEClient* c) { return c->SetGroup(&emptyBoard); },
       ECP_TYPE_SET_GROUP_REQ, Wire().Text("g-1").U32(0x2).U32(7).Text("").Text("").Text("").Text("").bytes},
      {"set group, every field", [&](IEClient* c) { return c->SetGroup(&allFields); }, ECP_TYPE_SET_GROUP_REQ,
       Wire().Text("g-1").U32(0xF).U32(0).Text("name").Text("board").Text("8008").Text("nick").bytes},
      {"list groups", [](IEClient* c) { return c->ListGroup(1, 2); }, ECP_TYPE_LIST_GROUP_REQ,
       Wire().U32(1).U32(2).bytes},
      // The third argument goes first.
      {"list members", [](IEClient* c) { return c->ListGroupMembers("g-1", 10, 20); },
       ECP_TYPE_LIST_GROUP_MEMBERS_REQ, Wire().Text("g-1").U32(20).U32(10).bytes},
      {"quit", [](IEClient* c) { return c->QuitGroup("g-1", nullptr, "bye"); }, ECP_TYPE_QUIT_GROUP_REQ,
       Wire().Text("g-1").Text("").Text("bye").bytes},
      {"give admin", [](IEClient* c) { return c->GiveGroupAdmin("g-1", "8008"); },
       ECP_TYPE_GIVE_GROUP_ADMIN_REQ, Wire().Answer(0, "").Text("g-1").Text("8008").bytes},
      {"accept admin", [](IEClient* c) { return c->AcceptGroupAdmin("g-1", "8008"); },
       ECP_TYPE_REPLY_BECOME_GROUP_ADMIN_REQ,
       Wire().Answer(0, "").Text("g-1").Text("8008").U32(1).Text("").bytes},
      {"reject admin", [](IEClient* c) { return c->RejectGroupAdmin("g-1", "8008", nullptr); },
       ECP_TYPE_REPLY_BECOME_GROUP_ADMIN_REQ,
       Wire().Answer(0, "").Text("g-1").Text("8008").U32(0).Text("").bytes},
      {"add 7462 bytes of members",
       [](IEClient* c) { return c->AddGroupMembers("g-1", kMembers7462.c_str()); },
       ECP_TYPE_ADD_GROUP_MEMBER_REQ, Wire().Text("g-1").Text(kMembers7462).bytes},
      {"remove members", [](IEClient* c) { return c->RemoveGroupMembers("g-1", "a,b"); },
       ECP_TYPE_REMOVE_GROUP_MEMBER_REQ, Wire().Text("g-1").Text("a,b").bytes},
      {"create call", [](IEClient* c) { return c->CreateCall("2002"); }, ECP_TYPE_CREATE_CALL_REQ,
       Wire().Text("1001").Text("2002").bytes},
      {"leave call, empty receiver", [](IEClient* c) { return c->LeaveCall("ch-1", ""); },
       ECP_TYPE_LEAVE_CALL_NOTIFY, Wire().Text("ch-1").Text("1001").Text("").bytes},
  });
}

// Covers the arguments the client rejects by itself: each call must return 6 and leave no packet
// behind. The proof for the queue is indirect, through a valid request made last.
TEST_F(ChatOnlineTest, RefusedRequestsQueueNothing) {
  LogRecorder log;
  const std::string members7463(7463, 'm');
  // A name is given, but mask 0 selects nothing, so the call is refused whatever the other fields
  // hold.
  tagECSETGROUPREQ noMask = {"g-1", 0, 0, "n", nullptr, nullptr, nullptr};
  // This struct and the next two each set a single bit whose string is empty or null: 0x1 for the
  // name, 0x4 for the admin, 0x8 for the nick. With one bit per struct, no other field's bit can
  // cause the refusal.
  tagECSETGROUPREQ emptyName = {"g-1", 0x1, 0, "", nullptr, nullptr, nullptr};
  tagECSETGROUPREQ emptyAdmin = {"g-1", 0x4, 0, nullptr, nullptr, nullptr, nullptr};
  tagECSETGROUPREQ emptyNick = {"g-1", 0x8, 0, nullptr, nullptr, nullptr, ""};
  // The calls are stored here and run later by the loop. Rows with local data capture it by
  // reference, so the structs and members7463 must outlive the loop. The other rows capture
  // nothing and can still use client_ only because it is not an ordinary data member of the
  // fixture.
  const std::vector<std::pair<const char*, std::function<uint32_t()>>> refused = {
      {"add contact, empty number", [] { return client_->AddContact("", "hi"); }},
      {"reply, null number", [] { return client_->ReplyAddContact(nullptr, 1, ""); }},
      {"remove contact, empty number", [] { return client_->RemoveContact("", nullptr); }},
      {"add group, no name", [] { return client_->AddGroup("g", nullptr, ""); }},
      {"add group, 7463 bytes of members", [&] { return client_->AddGroup("g", "n", members7463.c_str()); }},
      {"get group, mask 0", [] { return client_->GetGroup("g-1", 0); }},
      {"get group, no number", [] { return client_->GetGroup(nullptr, 1); }},
      {"set group, mask 0", [&] { return client_->SetGroup(&noMask); }},
      {"set group, empty name", [&] { return client_->SetGroup(&emptyName); }},
      {"set group, null admin", [&] { return client_->SetGroup(&emptyAdmin); }},
      {"set group, empty nick", [&] { return client_->SetGroup(&emptyNick); }},
      {"quit, no group", [] { return client_->QuitGroup("", "a", "b"); }},
      {"give admin, no user", [] { return client_->GiveGroupAdmin("g-1", nullptr); }},
      {"reject admin, no group", [] { return client_->RejectGroupAdmin("", "8008", "r"); }},
      {"list members, no group", [] { return client_->ListGroupMembers(nullptr, 1, 2); }},
      {"add members, 7463 bytes", [&] { return client_->AddGroupMembers("g-1", members7463.c_str()); }},
      {"remove members, none", [] { return client_->RemoveGroupMembers("g-1", ""); }},
      {"create call, no receiver", [] { return client_->CreateCall(""); }},
      {"leave call, empty channel", [] { return client_->LeaveCall("", "2002"); }},
  };
  for (const auto& [name, call] : refused) {
    SCOPED_TRACE(name);
    EXPECT_EQ(call(), 6u);
  }
  // Only the two members limits are logged.
  EXPECT_EQ(log.Count("members exceed max length:limit 7462 bytes"), 2u);
  // A request queued after them is the first packet the server sees.
  ASSERT_EQ(client_->ListGroup(0, 0), 0u);
  // Waiting for this packet gives the count below its meaning: a packet queued by a refused call
  // would have gone out earlier and be counted too, making 2 or more.
  ASSERT_TRUE(server_->WaitForPackets(ECP_TYPE_LIST_GROUP_REQ, 1, kWaitMs));
  EXPECT_EQ(server_->Packets().size(), 1u);
}

// Binary answers and group chats both end in events, many of them with the same tagECGROUPINFO
// record, so each check reads only fields that its packet fills or must leave empty. The two
// member rows have empty checks and look at nothing in the record.
TEST_F(ChatOnlineTest, GroupAnswersAndNoticesRaiseTheirEvents) {
  const std::string cut31(31, 'n');
  RunAnswers({
      {"add group", Image(ECP_TYPE_ADD_GROUP_ANS, Wire().Answer(0, "").Text("guid-g").Text("g-2")),
       EC_EVENT_ADD_GROUP_ANS,
       [](const RecordedEvent& e) {
         const auto& r = e.As<tagECGROUPINFO>();
         EXPECT_STREQ(r.guid, "guid-g");
         EXPECT_STREQ(r.number, "g-2");
       }},
      {"get group, long name",
       Image(ECP_TYPE_GET_GROUP_ANS, Wire()
                                         .Answer(0, "")
                                         .Text("guid-g")
                                         .Text("g-2")
                                         .U32(0x3)
                                         .U32(9)
                                         .Text(kName40)
                                         .Text("board")
                                         .Text("8008")  // bit clear
                                         .Text("")),
       EC_EVENT_GET_GROUP_ANS,
       [&](const RecordedEvent& e) {
         const auto& r = e.As<tagECGROUPINFO>();
         EXPECT_EQ(std::string(r.name), cut31);
         EXPECT_STREQ(r.board, "board");
         // Mask 0x3 covers name and board. The packet carries 8008 as the admin, but bit 0x4 is
         // clear, so it is not delivered.
         EXPECT_STREQ(r.admin, "");
         // Settings does not depend on the mask: 9 comes through although only the name and board
         // bits are set.
         EXPECT_EQ(r.settings, 9u);
       }},
      {"set group", Image(ECP_TYPE_SET_GROUP_ANS, Wire().Answer(7, "no").Text("g-2")), EC_EVENT_SET_GROUP_ANS,
       [](const RecordedEvent& e) {
         EXPECT_EQ(e.code, 7u);
         EXPECT_STREQ(e.As<tagECGROUPINFO>().number, "g-2");
       }},
      {"quit", Image(ECP_TYPE_QUIT_GROUP_ANS, Wire().Answer(0, "").Text("g-3")), EC_EVENT_QUIT_GROUP_ANS,
       [](const RecordedEvent& e) { EXPECT_STREQ(e.As<tagECGROUPINFO>().number, "g-3"); }},
      {"add member", Image(ECP_TYPE_ADD_GROUP_MEMBER_ANS, Wire().Answer(0, "").Text("g-4")),
       EC_EVENT_ADD_GROUP_MEMBER_ANS, [](const RecordedEvent&) {}},
      {"remove member", Image(ECP_TYPE_REMOVE_GROUP_MEMBER_ANS, Wire().Answer(0, "").Text("g-5")),
       EC_EVENT_REMOVE_GROUP_MEMBER_ANS, [](const RecordedEvent&) {}},
      {"list groups",
       Image(ECP_TYPE_LIST_GROUP_ANS, Wire().Answer(0, "").U32(3).U32(0).U32(3).Text("g1,g2,g3")),
       EC_EVENT_LIST_GROUP_ANS,
       [](const RecordedEvent& e) { EXPECT_EQ(e.As<tagECLISTGROUPANS>().total, 3u); }},
      {"list members",
       Image(ECP_TYPE_LIST_GROUP_MEMBERS_ANS,
             Wire().Answer(0, "").Text("g-1").U32(2).U32(0).U32(2).Text("a,b")),
       EC_EVENT_LIST_GROUP_MEMBERS_ANS,
       [](const RecordedEvent& e) {
         const auto& r = e.As<tagECLISTGROUPMEMBERSANS>();
         EXPECT_STREQ(r.group, "g-1");
         EXPECT_STREQ(r.list, "a,b");
       }},
      {"GRPCHG in capitals",
       pelk::testing::ChatImage(true, "GRPCHG",
                                "<group number=\"g-1\" flags=\"0\" settings=\"4\"><name>" + kName40 +
                                    "</name><member number=\"8008\"><nick>cook</nick></member></group>"),
       EC_EVENT_GROUP_CHANGE_NOTIFY,
       [&](const RecordedEvent& e) {
         const auto& r = e.As<tagECGROUPINFO>();
         EXPECT_EQ(std::string(r.name), cut31);
         // The chat itself carries no mask, so the client has to set the name bit. The & 0x1
         // leaves the other bits unchecked.
         EXPECT_EQ(r.mask & 0x1, 0x1u);
         EXPECT_STREQ(r.members, "8008");
         EXPECT_STREQ(r.memberNick, "cook");
       }},
      {"gga",
       pelk::testing::ChatImage(
           true, "gga", "<group number=\"g-1\"><inviter number=\"8008\"><name>Wang</name></inviter></group>"),
       EC_EVENT_GIVE_GROUP_ADMIN,
       [](const RecordedEvent& e) {
         const auto& r = e.As<tagECGIVEGROUPADMIN>();
         // EventRecorder::Callback copies as many bytes as the event's size field states. Equality
         // here shows that the client reported the full record size, which reading the fields
         // through As depends on.
         EXPECT_EQ(e.record.size(), sizeof(tagECGIVEGROUPADMIN));
         EXPECT_STREQ(r.group, "g-1");
         EXPECT_STREQ(r.inviter, "8008");
       }},
  });
}

// Some packets are consumed silently, and silence cannot be waited for. The test sends them all,
// then one text chat, and compares the complete list of event ids once that chat's event has
// arrived.
TEST_F(ChatOnlineTest, GroupPacketsWithoutAnEventRaiseNothing) {
  // grpmchg with both lists: 37 then 39; with neither, and a join without added
  // members: nothing. The give-admin, reply, delete and join answers raise nothing.
  for (uint16_t type :
       {ECP_TYPE_GIVE_GROUP_ADMIN_ANS, ECP_TYPE_REPLY_BECOME_GROUP_ADMIN_ANS, ECP_TYPE_DELETE_GROUP_ANS}) {
    ASSERT_TRUE(server_->SendRaw(Connection(), Image(type, Wire().Answer(0, "").Text("g-1"))));
  }
  ASSERT_TRUE(server_->SendRaw(Connection(), Image(51, Wire().Answer(0, ""))));
  // One notice with both lists must raise two events. The operator stands once in the XML, yet the
  // removal event must carry it as well.
  const std::string both =
      "<group guid=\"gg\" number=\"g-1\" flag=\"1\"><name>Hall</name><adds>a,b</adds><removes>c</removes>"
      "<operator number=\"8008\"><name>Wang</name></operator></group>";
  ASSERT_TRUE(server_->SendRaw(Connection(), pelk::testing::ChatImage(true, "grpmchg", both, 2, 1)));
  ASSERT_TRUE(server_->SendRaw(Connection(),
                               pelk::testing::ChatImage(true, "grpmchg", "<group number=\"g-1\"/>", 2, 2)));
  ASSERT_TRUE(server_->SendRaw(Connection(),
                               pelk::testing::ChatImage(true, "jngrpn", "<group number=\"g-1\"/>", 2, 3)));
  // A marker chat: everything before it has been handled when its event comes.
  ASSERT_TRUE(server_->SendRaw(Connection(), pelk::testing::ChatImage(true, "text", "end", 2, 4)));
  ASSERT_TRUE(events_->WaitFor(EC_EVENT_TEXT_MESSAGE, 1, kWaitMs));
  // The whole list is compared, so an extra event fails the test just as a missing one does. The
  // order counts too: the additions are reported before the removals of the same notice.
  EXPECT_EQ(events_->Ids(), (std::vector<uint32_t>{EC_EVENT_ADD_GROUP_MEMBERS, EC_EVENT_REMOVE_GROUP_MEMBERS,
                                                   EC_EVENT_TEXT_MESSAGE}));
  const auto events = events_->Events();
  EXPECT_STREQ(events[0].As<tagECGROUPINFO>().members, "a,b");
  EXPECT_STREQ(events[1].As<tagECGROUPINFO>().members, "c");
  EXPECT_STREQ(events[1].As<tagECGROUPINFO>().operatorName, "Wang");
  // Every group chat was acknowledged, notices without an event too.
  EXPECT_TRUE(server_->WaitForPackets(ECP_TYPE_CHAT_RECEIPT, 4, kWaitMs));
}

// The invite is a request sent by the server, so it and the end notice have no answer prefix,
// while the create answer starts with one. Where 1001 appears in a packet, the checks look at the
// other side, 2002, so mixed-up parties are noticed.
TEST_F(ChatOnlineTest, CallAnswersAndNoticesRaiseTheirEvents) {
  RunAnswers({
      {"create call",
       Image(ECP_TYPE_CREATE_CALL_ANS, Wire().Answer(0, "SUCCESS").Text("ch-9").Text("1001").Text("2002")),
       EC_EVENT_CREATE_CALL_ANS,
       [](const RecordedEvent& e) {
         const auto& r = e.As<tagECCREATECALLANS>();
         // The packet lists channel, 1001, 2002. The receiver is the last of the three, in the
         // same order as in the create request, with the channel put in front.
         EXPECT_STREQ(r.channel, "ch-9");
         EXPECT_STREQ(r.receiver, "2002");
       }},
      {"invite", Image(ECP_TYPE_INVITE_CALL_REQ, Wire().Text("ch-8").Text("2002").Text("1001")),
       EC_EVENT_INVITE_CALL_REQ,
       [](const RecordedEvent& e) { EXPECT_STREQ(e.As<tagECINVITECALLREQ>().sender, "2002"); }},
      {"end call", Image(ECP_TYPE_END_CALL_NOTIFY, Wire().Text("ch-8").Text("2002")),
       EC_EVENT_END_CALL_NOTIFY,
       [](const RecordedEvent& e) { EXPECT_STREQ(e.As<tagECENDCALLNOTIFY>().number, "2002"); }},
  });
}
