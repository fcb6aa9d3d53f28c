// The notices: optional parts by flags, children in any order where the
// reader allows it, identical agree and reject texts, and "null" in JSON.
#include <gtest/gtest.h>

#include <string>

#include "chat/file_content.h"
#include "chat/group_packets.h"
#include "chat/notice_contents.h"

namespace {

// Works on a copy, so the caller's notice keeps its own format and content; format 0 is the XML
// form.
template <class Notice>
std::string Xml(Notice notice) {
  notice.m_contentFormat = 0;
  notice.Encode();
  return notice.m_content;
}

// Passes the text through a received chat into a default-built notice, so a field the reader does
// not find shows its default.
template <class Notice>
Notice Read(const std::string& xml) {
  CECPChat chat;
  chat.m_contentFormat = 0;
  chat.m_content = xml;
  Notice notice;
  notice.m_contentFormat = 0;
  notice.Decode(&chat);
  return notice;
}

// Gives npos when the text is absent; npos is the largest size_t, which matters to the order
// checks below.
size_t At(const std::string& text, const char* what) { return text.find(what); }

}  // namespace

TEST(ChatNotices, GroupChangedWritesThePartsItsFlagsName) {
  CECPChatGroupChanged bare("g1");
  std::string none = Xml(bare);
  EXPECT_NE(At(none, "number=\"g1\""), std::string::npos);
  EXPECT_NE(At(none, "flags=\"0\""), std::string::npos);
  for (const char* child : {"<name", "<board", "<admin", "<member", "<nick"})
    EXPECT_EQ(At(none, child), std::string::npos) << child;

  CECPChatGroupChanged full("g1");
  // The notice and the group packets name the parts by one set of flags.
  const uint32_t every = ECP_GROUP_NAME | ECP_GROUP_BOARD | ECP_GROUP_ADMIN | ECP_GROUP_NICK;
  // The set names no separate flag for the member, yet the member element is expected between
  // admin and nick.
  full.m_flags = every;
  full.m_name = "N";
  full.m_board = "B";
  full.m_admin = "A";
  full.m_member = "M";
  full.m_nick = "K";
  std::string all = Xml(full);
  size_t name = At(all, "<name"), board = At(all, "<board"), admin = At(all, "<admin"),
         member = At(all, "<member"), nick = At(all, "<nick");
  // Once nick is known to be found, the strict chain below proves the other four were found too,
  // since npos cannot be less than anything.
  ASSERT_NE(nick, std::string::npos);
  EXPECT_TRUE(name < board && board < admin && admin < member && member < nick);
  CECPChatGroupChanged back = Read<CECPChatGroupChanged>(all);
  EXPECT_EQ(back.m_flags, every);
  EXPECT_EQ(back.m_nick, "K");

  // The flags read back come from the children present, not from the attribute: flags says 0 here,
  // but the board child sets its bit.
  EXPECT_EQ(Read<CECPChatGroupChanged>("<group number=\"g\" flags=\"0\"><board>b</board></group>").m_flags,
            uint32_t{ECP_GROUP_BOARD});
  EXPECT_EQ(Read<CECPChatGroupChanged>("<other/>").m_flags, 0u);
}

TEST(ChatNotices, JoinWritesAddsOnlyWhenThereAreAny) {
  CECPChatJoinGroupNotify without("guid", "g", "Group <1>", "adm", "op", "Op Name", "");
  EXPECT_EQ(At(Xml(without), "<adds"), std::string::npos);
  CECPChatJoinGroupNotify with("guid", "g", "Group <1>", "adm", "op", "Op Name", "u1,u2");
  std::string xml = Xml(with);
  EXPECT_TRUE(At(xml, "<admin") < At(xml, "<adds") && At(xml, "<adds") < At(xml, "<operator"));
  CECPChatJoinGroupNotify back = Read<CECPChatJoinGroupNotify>(xml);
  EXPECT_EQ(back.m_name, "Group <1>");
  EXPECT_EQ(back.m_adds, "u1,u2");
  EXPECT_EQ(back.m_operator, "op");
  EXPECT_EQ(back.m_operatorName, "Op Name");

  // This constructor takes no member, and the element is still written, with an empty number.
  CECPChatQuitGroupNotify quit("guid", "g", "op", "Op");
  EXPECT_NE(At(Xml(quit), "<member number=\"\""), std::string::npos);
}

TEST(ChatNotices, ContactNoticesNameTheirRoots) {
  // The message is element text with its angle brackets escaped, while peer and name are
  // attributes.
  EXPECT_EQ(Xml(CECPChatAddContactReq("p1", "Ann", "hi <there>")),
            "<addContactReq peer=\"p1\" name=\"Ann\">hi &lt;there&gt;</addContactReq>");
  CECPChatRefuseAddContact refused =
      Read<CECPChatRefuseAddContact>(Xml(CECPChatRefuseAddContact("p2", "Bob", "no")));
  EXPECT_EQ(refused.m_peer, "p2");
  EXPECT_EQ(refused.m_text, "no");
  // The refusal does not accept the request's root, so peer stays empty.
  EXPECT_EQ(Read<CECPChatRefuseAddContact>("<addContactReq peer=\"x\"/>").m_peer, "");
}

TEST(ChatNotices, AgreeAndRejectAreTheSameText) {
  // For the same arguments the two texts are equal, so the content alone cannot tell an agreement
  // from a refusal.
  EXPECT_EQ(Xml(CECPChatAgreeGroupAdmin("g", "inv")), Xml(CECPChatRejectGroupAdmin("g", "inv")));
  CECPChatGiveGroupAdmin give =
      Read<CECPChatGiveGroupAdmin>(Xml(CECPChatGiveGroupAdmin("g", "Inviter", "inv")));
  EXPECT_EQ(give.m_inviter, "inv");
  EXPECT_EQ(give.m_inviterName, "Inviter");
}

TEST(ChatNotices, NewOrderChildrenInAnyOrder) {
  CECPChatNewOrder order;
  order.m_customerNumber = "C1";
  // The ampersand must be escaped and the UTF-8 bytes left whole for the name to come back equal.
  order.m_customerName = "\xE5\xBC\xA0\xE4\xB8\x89 & co";
  order.m_mobile = "138";
  order.m_station = "S";
  order.m_room = "R9";
  order.m_orderNumber = "O77";
  order.m_subject = "2 x noodles";
  order.m_price = 3600;
  order.m_commit = 1700000000;
  CECPChatNewOrder back = Read<CECPChatNewOrder>(Xml(order));
  EXPECT_EQ(back.m_customerName, order.m_customerName);
  EXPECT_EQ(back.m_price, 3600u);
  EXPECT_EQ(back.m_commit, 1700000000u);

  // Children are reversed inside customer and inside order, but customer still comes before order;
  // that outer order is the one the reader depends on.
  const std::string reversed =
      "<data><customer><mobile>138</mobile><name>N</name><number>C1</number></customer>"
      "<order><commit>5</commit><price>4</price><subject>s</subject><number>O</number><room>r</room>"
      "<station>st</station></order></data>";
  CECPChatNewOrder any = Read<CECPChatNewOrder>(reversed);
  EXPECT_EQ(any.m_customerNumber, "C1");
  EXPECT_EQ(any.m_station, "st");
  EXPECT_EQ(any.m_price, 4u);
  EXPECT_EQ(any.m_commit, 5u);

  CECPChatNewOrder late = Read<CECPChatNewOrder>(
      "<data><order><number>O</number></order><customer><number>C1</number></customer></data>");
  EXPECT_EQ(late.m_customerNumber, "C1");
  EXPECT_EQ(late.m_orderNumber, "");  // the order part before the customer is lost
}

TEST(ChatNotices, JsonFormatWritesNullAndReadsNothing) {
  CECPChatAddContactReq request("p", "n", "hi");
  request.m_contentFormat = ECP_FORMAT_JSON;
  request.Encode();
  // This notice has no JSON form: encoding yields null, and decoding leaves the fields as they
  // were.
  EXPECT_EQ(request.m_content, "null\n");
  CECPChat chat;
  chat.m_content = "{\"addContactReq\":{\"peer\":\"x\"}}";
  CECPChatAddContactReq back;
  back.m_contentFormat = ECP_FORMAT_JSON;
  back.Decode(&chat);
  EXPECT_EQ(back.m_peer, "");

  // A content of format 0 follows a JSON chat.
  CECPChatFile file(0);
  CECPChat json;
  json.SetTextContent(file);
  // The default chat asks for JSON, and SetTextContent writes the content in the chat's format;
  // the first 8 characters are enough to tell it from XML.
  EXPECT_EQ(json.m_content.substr(0, 8), "{\"file\":");

  CECPChatDeleteGroup missing = Read<CECPChatDeleteGroup>("<x number=\"1\">t</x>");
  EXPECT_EQ(missing.m_number, "");
  EXPECT_EQ(missing.m_text, "");
}
