// Exact byte images of packets, the login request's version rule, the
// redirect read and the value constructors.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "chat/acd_packets.h"
#include "chat/call_packets.h"
#include "chat/chat_packets.h"
#include "chat/contact_packets.h"
#include "chat/group_packets.h"
#include "chat/login_packets.h"
#include "chat/packet_types.h"
#include "chat/redirect_packet.h"
#include "chat/user_packets.h"
#include "packet_catalogue.h"

namespace {

// Hex digits in pairs; spaces only group them for the reader.
std::vector<uint8_t> Hex(const std::string& text) {
  // Spaces go first, so they may stand anywhere, even inside a number; the digits left must be
  // even in number to give whole bytes.
  std::string digits;
  for (char ch : text) {
    if (ch != ' ') digits.push_back(ch);
  }
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i + 1 < digits.size(); i += 2)
    bytes.push_back(static_cast<uint8_t>(std::stoul(digits.substr(i, 2), nullptr, 16)));
  return bytes;
}

// Views the vector's bytes without copying, so the vector must outlive the call that uses the
// pointer.
const _ECPACKET* AsImage(const std::vector<uint8_t>& bytes) {
  return reinterpret_cast<const _ECPACKET*>(bytes.data());
}

// One row of the image table. It holds factories instead of packets, so a run starts from new
// objects, and the two factories of one row make packets of the same class.
struct ImageCase {
  const char* name;
  std::function<std::unique_ptr<CECPacket>()> make;   // the packet to encode
  std::function<std::unique_ptr<CECPacket>()> blank;  // the class to decode the image with
  const char* hex;
};

// Row for a packet made by default and then filled in. T has to be named by the caller, because a
// lambda gives nothing to deduce it from; it also fixes the type that auto& stands for in the
// table's lambdas.
template <class T>
ImageCase Image(const char* name, std::function<void(T&)> fill, const char* hex) {
  return ImageCase{name,
                   [fill] {
                     auto p = std::make_unique<T>();
                     fill(*p);
                     return p;
                   },
                   [] { return std::make_unique<T>(); }, hex};
}

// Row for a packet made by a value constructor. The extra lambda turns the pointer to T into one
// to CECPacket, the type the table stores.
template <class T>
ImageCase Built(const char* name, std::function<std::unique_ptr<T>()> make, const char* hex) {
  return ImageCase{name, [make] { return std::unique_ptr<CECPacket>(make()); },
                   [] { return std::make_unique<T>(); }, hex};
}

// All encoded with sequence 0x01020304.
const ImageCase kImages[] = {
    Image<CECPKeepAliveReq>(
        "KeepAliveRequest", [](auto&) {}, "0F 00 0000 01020304 0001 0000"),
    Image<CECPAddContactReq>(
        "EmptyAndAbcStrings",
        [](auto& p) {
          // A string is a four-byte count and then its bytes, with no terminator: the empty one
          // takes 4 bytes and abc takes 7, which makes the body length 000B.
          p.m_number = "";
          p.m_reason = "abc";
        },
        "0F 00 0000 01020304 0014 000B  00000000  00000003 61 62 63"),
    Built<CECPKeepAliveAns>(
        "KeepAliveAnswerToSeven", [] { return std::make_unique<CECPKeepAliveAns>(7); },
        "0F 00 0000 01020304 0002 0013  00000007 00000000 00000007 53 55 43 43 45 53 53"),
    Image<CECPChat>(
        "DefaultChat", [](auto&) {},
        "0F 00 0000 01020304 001D 002E  00000000 00000000 00000000 00000000 00000000"
        "  0000000A 74 65 78 74 2F 70 6C 61 69 6E  00000000  00000000  02 00 0000"),
    Image<CECPGroupChat>(
        "DefaultGroupChatHasTheChatBody", [](auto&) {},
        "0F 00 0000 01020304 001E 002E  00000000 00000000 00000000 00000000 00000000"
        "  0000000A 74 65 78 74 2F 70 6C 61 69 6E  00000000  00000000  02 00 0000"),
    Image<CECPLoginReq>(
        "LoginRequestEndsWithEmptyTrailer",
        [](auto& p) {
          // With the default version 15 the body ends with the trailer's zero count and is 45
          // bytes, 002D.
          p.m_number = p.m_mobile = p.m_email = "7";
          p.m_password = "pw";
          p.m_status = 1;
        },
        "0F 00 0000 01020304 000D 002D  00000000 00000000 00000001 37 00000001 37 00000001 37"
        "  00000002 70 77  01 00 0000  00000000 00000000  00000000"),
    // Decoding this image must stop after the OS type: there is no trailer.
    Image<CECPLoginReq>(
        "LoginRequestAtVersion14HasNoTrailer",
        [](auto& p) {
          // Version 14 goes into the first header byte as 0E and drops the trailer even though it
          // is set, so the body is four bytes shorter than in the row above, 0029.
          p.m_version = 14;
          p.m_number = p.m_mobile = p.m_email = "7";
          p.m_password = "pw";
          p.m_status = 1;
          p.m_trailer = "not sent";
        },
        "0E 00 0000 01020304 000D 0029  00000000 00000000 00000001 37 00000001 37 00000001 37"
        "  00000002 70 77  01 00 0000  00000000 00000000"),
    Built<CECPRedirectAns>(
        "RedirectInPlaceOfALoginAnswer",
        [] {
          // The type 14, 000E, is the login answer's own; 11009 is 2B01 and port 8080 is 1F90,
          // followed by the two filler bytes.
          auto p = std::make_unique<CECPRedirectAns>(14, 6, 11009, "go");
          p->m_address = "h";
          p->m_port = 8080;
          return p;
        },
        "0F 00 0000 01020304 000E 0017  00000006 00002B01 00000002 67 6F  00000001 68  1F90 0000"),
    Built<CECPGiveGroupAdminReq>(
        "GiveGroupAdminRequestHasZeroPrefix",
        [] { return std::make_unique<CECPGiveGroupAdminReq>("g", "m"); },
        "0F 00 0000 01020304 002A 0016  00000000 00000000 00000000  00000001 67  00000001 6D"),
    // The prefix members are set but do not travel.
    Image<CECPSetGroupReq>(
        "SetGroupRequestHasNoPrefix",
        [](auto& p) {
          p.m_requestSequence = 9;
          p.m_code = 9;
          p.m_message = "x";
          p.m_group = "g";
          // Only the name's flag is set, but the three texts after the name are still written, as
          // empty strings.
          p.m_flags = ECP_GROUP_NAME;
          p.m_settings = 2;
          p.m_name = "n";
        },
        "0F 00 0000 01020304 0028 001E  00000001 67  00000001 00000002"
        "  00000001 6E 00000000 00000000 00000000"),
    Built<CECPGetGroupReq>(
        "GetGroupRequestHasNoPrefix", [] { return std::make_unique<CECPGetGroupReq>("g", 5); },
        "0F 00 0000 01020304 0026 0009  00000001 67 00000005"),
    Built<CECPReplyBecomeGroupAdminReq>(
        "AcceptingReplyBecomeAdmin",
        [] { return std::make_unique<CECPReplyBecomeGroupAdminReq>("g", "p", 1, ""); },
        "0F 00 0000 01020304 002C 001E  00000000 00000000 00000000  00000001 67 00000001 70  00000001 "
        "00000000"),
    Built<CECPCreateCallAns>(
        "CreateCallFailureHasNoChannel",
        [] { return std::make_unique<CECPCreateCallAns>(5, 3, "no", "a", "b"); },
        "0F 00 0000 01020304 003B 001C  00000005 00000003 00000002 6E 6F"
        "  00000000  00000001 61  00000001 62"),
    Built<CECPAcdStatusNotify>(
        "AgentStatusNotice", [] { return std::make_unique<CECPAcdStatusNotify>("q", 1, 2, 0x0304); },
        "0F 00 0000 01020304 0044 001E  00000000 00000000 00000007 53 55 43 43 45 53 53"
        "  00000001 71  01 02 0304 0000"),
};

// GoogleTest finds this by the argument's type and prints the row's name in a failure instead of
// its raw bytes.
void PrintTo(const ImageCase& c, std::ostream* out) { *out << c.name; }

// The table's cases run under the suite name Exact/PacketImage, so the plain tests below that also
// say PacketImage form a suite of their own.
class PacketImage : public testing::TestWithParam<ImageCase> {};

TEST_P(PacketImage, EncodesToAndDecodesFromTheImage) {
  const ImageCase& c = GetParam();
  std::vector<uint8_t> expected = Hex(c.hex);
  auto packet = c.make();
  const _ECPACKET* encoded = packet->Encode(0x01020304);
  // ImageBytes needs an image to read, so a failed encode has to end the test here.
  ASSERT_NE(encoded, nullptr);
  EXPECT_EQ(ImageBytes(encoded), expected);

  auto decoded = c.blank();
  // Decoding is checked by encoding again: a field lost or read at the wrong place changes the
  // bytes, as long as its value in the image differs from the default.
  decoded->Decode(AsImage(expected));
  EXPECT_EQ(ImageBytes(decoded->Encode(0x01020304)), expected);
}

// The row names become test names, so each must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Exact, PacketImage, testing::ValuesIn(kImages),
                         [](const testing::TestParamInfo<ImageCase>& info) { return info.param.name; });

TEST(PacketImage, LoginTrailerIsReadOnlyFromVersion15) {
  // A version-15 header on the trailerless body: the trailer is missing.
  std::vector<uint8_t> image =
      Hex("0F 00 0000 00000001 000D 0029  00000000 00000000 00000001 37 00000001 37 00000001 37"
          "  00000002 70 77  01 00 0000  00000000 00000000");
  CECPLoginReq login;
  // Under version 15 the reader goes on to the trailer's count, but the 41 body bytes are used up,
  // so it throws the underflow integer.
  EXPECT_THROW(login.Decode(AsImage(image)), int);
  image[0] = 14;
  // The stale text shows that decoding version 14 clears the trailer instead of leaving an earlier
  // one in place.
  login.m_trailer = "stale";
  login.Decode(AsImage(image));
  EXPECT_EQ(login.m_version, 14);
  EXPECT_EQ(login.m_password, "pw");
  EXPECT_EQ(login.m_trailer, "");
}

TEST(PacketImage, RedirectIsReadAfterABarePrefix) {
  // The header type is the registration answer's while the code says redirect, which is why a
  // reader must look at the code and not the type.
  CECPRedirectAns redirect(ECP_TYPE_REGISTER_ANS, 6, ECP_CODE_REDIRECT, "moved");
  redirect.m_address = "10.0.0.2";
  redirect.m_port = 7001;
  std::vector<uint8_t> image = ImageBytes(redirect.Encode(12));

  CECPResponse prefix;
  // The bare prefix read leaves the address and port unread, and unread bytes are not an error.
  prefix.Decode(AsImage(image));
  ASSERT_EQ(prefix.m_code, ECP_CODE_REDIRECT);
  EXPECT_EQ(prefix.m_type, ECP_TYPE_REGISTER_ANS);
  CECPRedirectAns read;
  // The default type gives way to the one in the header once Decode has run.
  EXPECT_EQ(read.m_type, ECP_TYPE_REDIRECT_ANS);
  read.Decode(AsImage(image));
  EXPECT_EQ(read.m_address, "10.0.0.2");
  EXPECT_EQ(read.m_port, 7001);
  EXPECT_EQ(read.m_type, ECP_TYPE_REGISTER_ANS);
  // Read as the registration answer it stands for, the address lands in appid
  // (and the port bytes become the next string's count, which overruns).
  CECPRegisterAns wrong;
  // Port 7001 is 1B59, and with the two filler bytes it reads as the count 0x1B590000, far beyond
  // the bytes left.
  EXPECT_THROW(wrong.Decode(AsImage(image)), int);
  // Fields read before the throw keep their new values, so a packet whose Decode threw is partly
  // filled.
  EXPECT_EQ(wrong.m_appid, "10.0.0.2");
}

// Value constructors against the same packet built field by field.
struct ConstructorCase {
  const char* name;
  std::function<std::unique_ptr<CECPacket>()> byConstructor;
  std::function<std::unique_ptr<CECPacket>()> byFields;
};

// The table's lambdas return a bare new pointer, which the wrapper puts into a unique_ptr at once
// and so owns. The other side starts from the default constructor, so a field that fill leaves
// alone is expected to keep its default in the value constructor too.
template <class T>
ConstructorCase Ctor(const char* name, std::function<T*()> byConstructor, std::function<void(T&)> fill) {
  return ConstructorCase{name, [byConstructor] { return std::unique_ptr<CECPacket>(byConstructor()); },
                         [fill] {
                           auto p = std::make_unique<T>();
                           fill(*p);
                           return p;
                         }};
}

// Sets the three answer fields by hand, so the expected side does not depend on a value
// constructor.
template <class T>
void Prefix(T& p, uint32_t requestSequence, uint32_t code, const char* message) {
  p.m_requestSequence = requestSequence;
  p.m_code = code;
  p.m_message = message;
}

// Within a row the arguments all have different values, so a constructor that swapped two of them
// would give a different image.
const ConstructorCase kConstructors[] = {
    Ctor<CECPRegisterAns>(
        "RegisterAns", [] { return new CECPRegisterAns(1, 2, "m"); }, [](auto& p) { Prefix(p, 1, 2, "m"); }),
    Ctor<CECPGetUserAns>(
        "GetUserAns", [] { return new CECPGetUserAns("u", "n", 1, 2, "m"); },
        [](auto& p) {
          Prefix(p, 1, 2, "m");
          p.m_user = "u";
          p.m_number = "n";
        }),
    Ctor<CECPSetUserAns>(
        "SetUserAns", [] { return new CECPSetUserAns("e", 1, 2, "m"); },
        [](auto& p) {
          Prefix(p, 1, 2, "m");
          p.m_echo = "e";
        }),
    Ctor<CECPForceLogoutN>(
        "ForceLogoutN", [] { return new CECPForceLogoutN(3, "m"); },
        [](auto& p) {
          p.m_code = 3;
          p.m_message = "m";
        }),
    Ctor<CECPRemoveContactAns>(
        "RemoveContactAns", [] { return new CECPRemoveContactAns("n", 1, 2, "m"); },
        [](auto& p) {
          Prefix(p, 1, 2, "m");
          p.m_number = "n";
        }),
    Ctor<CECPListContactAns>(
        "ListContactAns", [] { return new CECPListContactAns(1, 2, "m"); },
        [](auto& p) { Prefix(p, 1, 2, "m"); }),
    Ctor<CECPRedirectAns>(
        "RedirectAns", [] { return new CECPRedirectAns(4, 1, 11009, "m"); },
        [](auto& p) {
          // The default type is 77, so the type argument 4 has to be set here by hand; it shows in
          // the image's header.
          p.m_type = 4;
          Prefix(p, 1, 11009, "m");
        }),
    Ctor<CECPAddGroupAns>(
        "AddGroupAns", [] { return new CECPAddGroupAns("gu", "nu", 1, 2, "m"); },
        [](auto& p) {
          Prefix(p, 1, 2, "m");
          p.m_guid = "gu";
          p.m_number = "nu";
        }),
    Ctor<CECPGetGroupAns>(
        "GetGroupAns", [] { return new CECPGetGroupAns("gu", "nu", 1, 2, "m"); },
        [](auto& p) {
          Prefix(p, 1, 2, "m");
          p.m_guid = "gu";
          p.m_number = "nu";
        }),
    Ctor<CECPListGroupMembersReq>(
        "ListGroupMembersReq", [] { return new CECPListGroupMembersReq("g", 5, 6); },
        [](auto& p) {
          p.m_group = "g";
          p.m_option1 = 5;
          p.m_option2 = 6;
        }),
    Ctor<CECPQuitGroupReq>(
        "QuitGroupReq", [] { return new CECPQuitGroupReq("g", "t2", "t3"); },
        [](auto& p) {
          p.m_group = "g";
          p.m_text2 = "t2";
          p.m_text3 = "t3";
        }),
    Ctor<CECPRemoveGroupMemberAns>(
        "RemoveGroupMemberAns", [] { return new CECPRemoveGroupMemberAns("g", 1, 2, "m"); },
        [](auto& p) {
          Prefix(p, 1, 2, "m");
          p.m_group = "g";
        }),
    Ctor<CECPInviteCallReq>(
        "InviteCallReq", [] { return new CECPInviteCallReq("c", "f", "t"); },
        [](auto& p) {
          p.m_channel = "c";
          p.m_from = "f";
          p.m_to = "t";
        }),
    Ctor<CECPLeaveCallNotify>(
        "LeaveCallNotify", [] { return new CECPLeaveCallNotify("c", "f", "t"); },
        [](auto& p) {
          p.m_channel = "c";
          p.m_from = "f";
          p.m_to = "t";
        }),
    Ctor<CECPEndCallNotify>(
        "EndCallNotify", [] { return new CECPEndCallNotify("c", "f"); },
        [](auto& p) {
          p.m_channel = "c";
          p.m_from = "f";
        }),
    Ctor<CECPCreateCallAns>(
        "CreateCallAnsSuccess", [] { return new CECPCreateCallAns(1, "c", "f", "t"); },
        [](auto& p) {
          // This overload takes no code or message and fills in success itself: code 0 with the
          // text SUCCESS.
          Prefix(p, 1, 0, "SUCCESS");
          p.m_channel = "c";
          p.m_from = "f";
          p.m_to = "t";
        }),
    Ctor<CECPAcdLoginAns>(
        "AcdLoginAnsSuccess", [] { return new CECPAcdLoginAns(1, "g", 3, 4); },
        [](auto& p) {
          // The overloads differ in their arguments: sequence, group, status and value mean
          // success, while sequence, code, message, group and status carry a failure.
          Prefix(p, 1, 0, "SUCCESS");
          p.m_group = "g";
          p.m_status = 3;
          p.m_value = 4;
        }),
    Ctor<CECPAcdLoginAns>(
        "AcdLoginAnsFailure", [] { return new CECPAcdLoginAns(1, 2, "m", "g", 3); },
        [](auto& p) {
          // A failure takes no value, so m_value keeps its default on both sides.
          Prefix(p, 1, 2, "m");
          p.m_group = "g";
          p.m_status = 3;
        }),
    Ctor<CECPAcdLogoutNotify>(
        "AcdLogoutNotifyUnprompted", [] { return new CECPAcdLogoutNotify(2, "m"); },
        [](auto& p) { Prefix(p, 0, 2, "m"); }),
    Ctor<CECPAcdStatusNotify>(
        "AcdStatusNotify", [] { return new CECPAcdStatusNotify(1, 2, "m", "g", 3, 4, 5); },
        [](auto& p) {
          Prefix(p, 1, 2, "m");
          p.m_group = "g";
          p.m_status = 3;
          p.m_state = 4;
          p.m_value = 5;
        }),
    Ctor<CECPAcdChangeStatus>(
        "AcdChangeStatus", [] { return new CECPAcdChangeStatus("g", 3); },
        [](auto& p) {
          p.m_group = "g";
          p.m_status = 3;
        }),
    // An agent rejecting an offer repeats the customer's number.
    Ctor<CECPAcdAcceptCallAnswer>(
        "AcdRejectCall", [] { return new CECPAcdAcceptCallAnswer(9, ECP_CODE_CALL_REJECTED, "busy", "555"); },
        [](auto& p) {
          // The number is written out so that a changed ECP_CODE_CALL_REJECTED would show up here.
          Prefix(p, 9, 10005, "busy");
          p.m_number = "555";
        }),
    Ctor<CECPAcdCallConnectNotify>(
        "AcdCallConnectNotify", [] { return new CECPAcdCallConnectNotify(1, 2, "m", "n", "na"); },
        [](auto& p) {
          Prefix(p, 1, 2, "m");
          p.m_number = "n";
          p.m_name = "na";
        }),
    Ctor<CECPAcdAcceptCallNotify>(
        "AcdAcceptCallNotify", [] { return new CECPAcdAcceptCallNotify(2, "m", "n", "na"); },
        [](auto& p) {
          Prefix(p, 0, 2, "m");
          p.m_number = "n";
          p.m_name = "na";
        }),
    Ctor<CECPAcdEndCallNotify>(
        "AcdEndCallNotifyUnprompted", [] { return new CECPAcdEndCallNotify("n", "na"); },
        [](auto& p) {
          // With no code given the notice counts as a success that answers no request: sequence 0,
          // code 0, SUCCESS.
          Prefix(p, 0, 0, "SUCCESS");
          p.m_number = "n";
          p.m_name = "na";
        }),
};

void PrintTo(const ConstructorCase& c, std::ostream* out) { *out << c.name; }

class PacketConstructor : public testing::TestWithParam<ConstructorCase> {};

// Compares encoded images and not members, so it sees just the fields that travel; both sides use
// the sequence 1 to keep the headers equal.
TEST_P(PacketConstructor, SetsTheFieldsInItsArgumentOrder) {
  auto a = GetParam().byConstructor();
  auto b = GetParam().byFields();
  EXPECT_EQ(ImageBytes(a->Encode(1)), ImageBytes(b->Encode(1)));
}

INSTANTIATE_TEST_SUITE_P(Values, PacketConstructor, testing::ValuesIn(kConstructors),
                         [](const testing::TestParamInfo<ConstructorCase>& info) { return info.param.name; });

TEST(PacketImage, FieldThatDoesNotFitMakesEncodeFail) {
  CECPChat chat;
  // 9000 bytes is more than the largest body, 8180, so the string cannot be written and Encode
  // gives no image.
  chat.m_messageId.assign(9000, 'm');
  EXPECT_EQ(chat.Encode(1), nullptr);

  // group "g" takes 5 bytes and the members count 4: 8171 member bytes fill the body exactly.
  CECPAddGroupMemberReq add("g", "");
  add.m_members.assign(8171, 'x');
  const _ECPACKET* full = add.Encode(1);
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(add.m_bodyLength, ECP_MAX_BODY);
  // One byte past the limit: 5 + 4 + 8172 is 8181. The same packet encoded well just before, so
  // the failure comes from the added byte alone.
  add.m_members.push_back('x');
  EXPECT_EQ(add.Encode(1), nullptr);

  CECPListContactAns list(1, 0, "SUCCESS");
  list.m_list.assign(8200, 'l');
  EXPECT_EQ(list.Encode(1), nullptr);
}

}  // namespace
