/*
 * Builds a table of test packets whose entries create, fill, copy and assign objects of their own
 * class through the common CECPacket base. MakeCases names each entry and supplies a fill
 * function; Case wraps it into a PacketCase that runs it with a fresh value generator on each
 * call. The helpers between them fill groups of fields that several classes share. AllPacketCases
 * builds the table once, and ImageBytes cuts an encoded packet down to the bytes its header
 * announces.
 */
#include "packet_catalogue.h"

#include "chat/acd_packets.h"
#include "chat/call_packets.h"
#include "chat/chat_packets.h"
#include "chat/contact_packets.h"
#include "chat/group_packets.h"
#include "chat/login_packets.h"
#include "chat/redirect_packet.h"
#include "chat/user_packets.h"

namespace {

// Hands out values that differ from each other and from every default, so a
// field read into the wrong member changes the re-encoded image.
class Values {
 public:
  // The padding varies the length from one call to the next, so a wrong length shows as well as a
  // wrong text: call 1 gives "t1x", call 5 "t5", call 7 "t7xx".
  std::string s() {
    ++m_n;
    return "t" + std::to_string(m_n) + std::string(static_cast<size_t>(m_n % 5), 'x');
  }
  // Call 1 gives 0x81010101 and call 2 gives 0x81020202. With its bytes reversed the first would
  // read 0x01010181, so a byte-order mistake shows.
  uint32_t u32() { return 0x81000000u + 0x10101u * static_cast<uint32_t>(++m_n); }
  uint16_t u16() { return static_cast<uint16_t>(0x8100 + ++m_n); }
  // Distinct only while the count is small: call 1 gives 0x41, call 191 gives 0xFF and call 192
  // would wrap to 0. The fills below use far fewer.
  uint8_t u8() { return static_cast<uint8_t>(0x40 + ++m_n); }
  // Called first in a fill, it uses counts 1 to 3 and gives 0x81010101, 0x81020202 and "t3xxx";
  // the fields after it start at count 4.
  void Prefix(CECPResponse& p) {
    p.m_requestSequence = u32();
    p.m_code = u32();
    p.m_message = s();
  }

 private:
  int m_n = 0;
};

// T must be named at the call: it fixes the class for all four functions and lets generic lambdas,
// plain functions and lambdas taking a base reference convert to the same fill type.
template <class T>
PacketCase Case(const char* name, std::function<void(T&, Values&)> fill) {
  return PacketCase{
      name,
      [] { return std::make_unique<T>(); },
      [fill] {
        auto packet = std::make_unique<T>();
        // A new generator for each call makes the result repeatable: two filled() calls give
        // separate objects with equal field values.
        Values values;
        fill(*packet, values);
        return packet;
      },
      [](const CECPacket& source) { return std::make_unique<T>(static_cast<const T&>(source)); },
      [](CECPacket& target, const CECPacket& source) {
        // Casting both sides selects T's own assignment, which takes in the derived fields. The
        // casts here and in the copy function are unchecked, so both objects must be of class T;
        // pairing objects from entries of unrelated classes is undefined behaviour.
        static_cast<T&>(target) = static_cast<const T&>(source);
      },
  };
}

// In a set-user request m_user takes count 1, so m_sex becomes 0x46 and m_status 0x47; a Decode
// that exchanged the two would change the image.
void UserAttributes(CECPUserAttributes& p, Values& v) {
  p.m_mask = v.u32();
  p.m_name = v.s();
  p.m_mobile = v.s();
  p.m_email = v.s();
  p.m_sex = v.u8();
  p.m_status = v.u8();
  p.m_extra5 = v.s();
  p.m_extra6 = v.s();
}

void UserProfile(CECPUserProfile& p, Values& v) {
  p.m_user = v.s();
  p.m_number = v.s();
  UserAttributes(p, v);
  p.m_extra7 = v.s();
}

// Includes the response prefix, unlike UserProfile and GroupSettings, so a list answer's fill
// needs only this call. m_list is an ordinary text, "t7xx", not a comma-separated list.
void ListAnswer(CECPListAnsBase& p, Values& v) {
  v.Prefix(p);
  p.m_listInfo1 = v.u32();
  p.m_listInfo2 = v.u32();
  p.m_listInfo3 = v.u32();
  p.m_list = v.s();
}

void ListRequest(CECPListReqBase& p, Values& v) {
  p.m_option1 = v.u32();
  p.m_option2 = v.u32();
}

// This and the other two Prefix templates go to Case by name, without a lambda. They fit any class
// that converts to CECPResponse and has the members assigned.
template <class T>
void PrefixAndNumber(T& p, Values& v) {
  v.Prefix(p);
  p.m_number = v.s();
}

template <class T>
void PrefixAndGroup(T& p, Values& v) {
  v.Prefix(p);
  p.m_group = v.s();
}

// Callers set different fields first, so the values depend on the packet: m_flags is 0x81060606 in
// the get-group answer and 0x81020202 in the set-group request.
void GroupSettings(CECPGroupSettings& p, Values& v) {
  p.m_flags = v.u32();
  p.m_settings = v.u32();
  p.m_name = v.s();
  p.m_board = v.s();
  p.m_admin = v.s();
  p.m_extra3 = v.s();
}

template <class T>
void PrefixNumberName(T& p, Values& v) {
  v.Prefix(p);
  p.m_number = v.s();
  p.m_name = v.s();
}

// New packet classes and new body fields must be added here by hand. A field left out keeps its
// default in the source and the blank target alike, so a Decode that skips it would still
// reproduce the image and the round-trip test would not notice. Names must be unique and hold only
// letters, digits and underscores, because they become test names.
std::vector<PacketCase> MakeCases() {
  std::vector<PacketCase> cases;
  // 0 and its bare uses (16, a logout answer).
  cases.push_back(Case<CECPResponse>("Response", [](auto& p, Values& v) { v.Prefix(p); }));
  // Only the filled object gets type 16; blank() returns a plain CECPResponse. The round trip
  // therefore also checks that Decode takes the type from the image.
  cases.push_back(Case<CECPResponse>("LogoutAnswer", [](auto& p, Values& v) {
    p.m_type = 16;
    v.Prefix(p);
  }));
  cases.push_back(Case<CECPKeepAliveReq>("KeepAliveReq", [](auto&, Values&) {}));
  cases.push_back(Case<CECPKeepAliveAns>("KeepAliveAns", [](auto& p, Values& v) { v.Prefix(p); }));
  cases.push_back(Case<CECPRegisterReq>("RegisterReq", [](auto& p, Values& v) {
    p.m_business = v.s();
    p.m_user = v.s();
    p.m_text2 = v.s();
    p.m_text3 = v.s();
    p.m_kind = v.u8();
    p.m_sex = v.u8();
    p.m_deviceName = v.s();
    p.m_osType = v.s();
    p.m_mask = v.u32();
    p.m_name = v.s();
    p.m_mobile = v.s();
    p.m_email = v.s();
    p.m_extra5 = v.s();
  }));
  cases.push_back(Case<CECPRegisterAns>("RegisterAns", [](auto& p, Values& v) {
    v.Prefix(p);
    p.m_appid = v.s();
    p.m_user = v.s();
    p.m_number = v.s();
  }));
  cases.push_back(Case<CECPGetUserReq>("GetUserReq", [](auto& p, Values& v) {
    p.m_user = v.s();
    p.m_option = v.u32();
  }));
  cases.push_back(Case<CECPGetUserAns>("GetUserAns", [](auto& p, Values& v) {
    v.Prefix(p);
    UserProfile(p, v);
  }));
  cases.push_back(Case<CECPSetUserReq>("SetUserReq", [](auto& p, Values& v) {
    p.m_user = v.s();
    UserAttributes(p, v);
  }));
  cases.push_back(Case<CECPSetUserAns>("SetUserAns", [](auto& p, Values& v) {
    v.Prefix(p);
    p.m_echo = v.s();
  }));
  cases.push_back(Case<CECPSearchUserReq>("SearchUserReq", [](auto& p, Values& v) {
    p.m_keyword = v.s();
    p.m_option1 = v.u32();
    p.m_option2 = v.u32();
  }));
  cases.push_back(Case<CECPSearchUserAns>("SearchUserAns", [](auto& p, Values& v) { ListAnswer(p, v); }));
  auto login = [](CECPLoginReq& p, Values& v) {
    p.m_business = v.s();
    p.m_mac = v.s();
    p.m_number = v.s();
    p.m_mobile = v.s();
    p.m_email = v.s();
    p.m_password = v.s();
    p.m_status = v.u8();
    p.m_deviceName = v.s();
    p.m_osType = v.s();
    p.m_trailer = v.s();
  };
  cases.push_back(Case<CECPLoginReq>("LoginReq", login));
  // Captures login by value because the fill runs after MakeCases has returned, when a reference
  // to the local lambda would dangle. The shared fill must run first, since it would set the
  // trailer again.
  cases.push_back(Case<CECPLoginReq>("LoginReqVersion14", [login](auto& p, Values& v) {
    login(p, v);
    p.m_version = 14;
    p.m_trailer.clear();  // does not travel at 14
  }));
  cases.push_back(Case<CECPLoginAns>("LoginAns", [](auto& p, Values& v) {
    v.Prefix(p);
    p.m_appid = v.s();
    p.m_number = v.s();
    p.m_user = v.s();
    p.m_mobile = v.s();
    p.m_email = v.s();
    p.m_name = v.s();
    p.m_status = v.u8();
  }));
  cases.push_back(Case<CECPLogoutReq>("LogoutReq", [](auto&, Values&) {}));
  cases.push_back(Case<CECPForceLogoutN>("ForceLogoutN", [](auto& p, Values& v) {
    p.m_code = v.u32();
    p.m_message = v.s();
  }));
  cases.push_back(
      Case<CECPChangeStatusReq>("ChangeStatusReq", [](auto& p, Values& v) { p.m_status = v.u8(); }));
  cases.push_back(Case<CECPChangeStatusAns>("ChangeStatusAns", [](auto& p, Values& v) {
    v.Prefix(p);
    p.m_number = v.s();
    p.m_user = v.s();
    p.m_status = v.u8();
  }));
  cases.push_back(Case<CECPAddContactReq>("AddContactReq", [](auto& p, Values& v) {
    p.m_number = v.s();
    p.m_reason = v.s();
  }));
  cases.push_back(Case<CECPAddContactAns>("AddContactAns", PrefixAndNumber<CECPAddContactAns>));
  cases.push_back(Case<CECPReplyAddContactReq>("ReplyAddContactReq", [](auto& p, Values& v) {
    p.m_number = v.s();
    p.m_accept = v.u32();
    p.m_reason = v.s();
  }));
  cases.push_back(
      Case<CECPReplyAddContactAns>("ReplyAddContactAns", PrefixAndNumber<CECPReplyAddContactAns>));
  cases.push_back(Case<CECPRemoveContactReq>("RemoveContactReq", [](auto& p, Values& v) {
    p.m_number = v.s();
    p.m_reason = v.s();
  }));
  cases.push_back(Case<CECPRemoveContactAns>("RemoveContactAns", PrefixAndNumber<CECPRemoveContactAns>));
  cases.push_back(Case<CECPListContactReq>("ListContactReq", [](auto& p, Values& v) { ListRequest(p, v); }));
  cases.push_back(Case<CECPListContactAns>("ListContactAns", [](auto& p, Values& v) { ListAnswer(p, v); }));
  cases.push_back(
      Case<CECPContactInfoNotify>("ContactInfoNotify", [](auto& p, Values& v) { UserProfile(p, v); }));
  // Takes a CECPChat reference, so the same lambda also fills CECPGroupChat, which converts to it.
  auto chat = [](CECPChat& p, Values& v) {
    p.m_messageId = v.s();
    p.m_sender = v.s();
    p.m_receiver = v.s();
    p.m_typeWord = v.s();
    p.m_subtype = v.s();
    p.m_mimeType = v.s();
    p.m_sendTime = v.u32();
    p.m_content = v.s();
    p.m_contentFormat = v.u8();
    p.m_flag = v.u8();
    // Braced initialisers run left to right, so after the ten counts used above the bytes are
    // 0x4B, 0, 0x4C, 0xFF, 0x4D. The zero in the middle would cut the data short if it were
    // handled as a C string.
    const uint8_t binary[] = {v.u8(), 0, v.u8(), 0xFF, v.u8()};
    p.SetBinaryData(binary, sizeof(binary));
  };
  cases.push_back(Case<CECPChat>("Chat", chat));
  cases.push_back(Case<CECPGroupChat>("GroupChat", chat));
  cases.push_back(Case<CECPChatReceipt>("ChatReceipt", [](auto& p, Values& v) {
    v.Prefix(p);
    p.m_messageId = v.s();
  }));
  cases.push_back(Case<CECPListOfflineChatsReq>("ListOfflineChatsReq", [](auto& p, Values& v) {
    p.m_arg1 = v.u32();
    p.m_arg2 = v.u32();
  }));
  // The numbers are distinct but not consistent: m_returned gets 0x81060606, more than the
  // 0x81040404 in m_total. A Decode that compared them would need other values here.
  cases.push_back(Case<CECPListOfflineChatsAns>("ListOfflineChatsAns", [](auto& p, Values& v) {
    v.Prefix(p);
    p.m_total = v.u32();
    p.m_offset = v.u32();
    p.m_returned = v.u32();
  }));
  cases.push_back(Case<CECPAddGroupReq>("AddGroupReq", [](auto& p, Values& v) {
    p.m_flag = v.u8();
    p.m_group = v.s();
    p.m_name = v.s();
    p.m_members = v.s();
  }));
  cases.push_back(Case<CECPAddGroupAns>("AddGroupAns", [](auto& p, Values& v) {
    v.Prefix(p);
    p.m_guid = v.s();
    p.m_number = v.s();
  }));
  cases.push_back(Case<CECPDeleteGroupReq>("DeleteGroupReq", [](auto& p, Values& v) {
    p.m_group = v.s();
    p.m_text2 = v.s();
  }));
  cases.push_back(Case<CECPDeleteGroupAns>("DeleteGroupAns", PrefixAndGroup<CECPDeleteGroupAns>));
  cases.push_back(Case<CECPGetGroupReq>("GetGroupReq", [](auto& p, Values& v) {
    p.m_group = v.s();
    p.m_option = v.u32();
  }));
  cases.push_back(Case<CECPGetGroupAns>("GetGroupAns", [](auto& p, Values& v) {
    v.Prefix(p);
    p.m_guid = v.s();
    p.m_number = v.s();
    GroupSettings(p, v);
  }));
  cases.push_back(Case<CECPSetGroupReq>("SetGroupReq", [](auto& p, Values& v) {
    p.m_group = v.s();
    GroupSettings(p, v);
  }));
  cases.push_back(Case<CECPSetGroupAns>("SetGroupAns", PrefixAndGroup<CECPSetGroupAns>));
  // Carries the response prefix although it is named a request, as does ReplyBecomeGroupAdminReq
  // below.
  cases.push_back(Case<CECPGiveGroupAdminReq>("GiveGroupAdminReq", [](auto& p, Values& v) {
    v.Prefix(p);
    p.m_group = v.s();
    p.m_member = v.s();
  }));
  cases.push_back(Case<CECPGiveGroupAdminAns>("GiveGroupAdminAns", PrefixAndGroup<CECPGiveGroupAdminAns>));
  cases.push_back(Case<CECPReplyBecomeGroupAdminReq>("ReplyBecomeGroupAdminReq", [](auto& p, Values& v) {
    v.Prefix(p);
    p.m_group = v.s();
    p.m_peer = v.s();
    p.m_accept = v.u32();
    p.m_reason = v.s();
  }));
  cases.push_back(Case<CECPReplyBecomeGroupAdminAns>("ReplyBecomeGroupAdminAns",
                                                     PrefixAndGroup<CECPReplyBecomeGroupAdminAns>));
  cases.push_back(Case<CECPListGroupReq>("ListGroupReq", [](auto& p, Values& v) { ListRequest(p, v); }));
  cases.push_back(Case<CECPListGroupAns>("ListGroupAns", [](auto& p, Values& v) { ListAnswer(p, v); }));
  cases.push_back(Case<CECPListGroupMembersReq>("ListGroupMembersReq", [](auto& p, Values& v) {
    p.m_group = v.s();
    p.m_option1 = v.u32();
    p.m_option2 = v.u32();
  }));
  // The group takes count 4, ahead of the list numbers, so m_listInfo1 is 0x81050505 here and
  // 0x81040404 in answers filled by ListAnswer.
  cases.push_back(Case<CECPListGroupMembersAns>("ListGroupMembersAns", [](auto& p, Values& v) {
    v.Prefix(p);
    p.m_group = v.s();
    p.m_listInfo1 = v.u32();
    p.m_listInfo2 = v.u32();
    p.m_listInfo3 = v.u32();
    p.m_list = v.s();
  }));
  cases.push_back(Case<CECPQuitGroupReq>("QuitGroupReq", [](auto& p, Values& v) {
    p.m_group = v.s();
    p.m_text2 = v.s();
    p.m_text3 = v.s();
  }));
  cases.push_back(Case<CECPQuitGroupAns>("QuitGroupAns", PrefixAndGroup<CECPQuitGroupAns>));
  cases.push_back(Case<CECPAddGroupMemberReq>("AddGroupMemberReq", [](auto& p, Values& v) {
    p.m_group = v.s();
    p.m_members = v.s();
  }));
  cases.push_back(Case<CECPAddGroupMemberAns>("AddGroupMemberAns", PrefixAndGroup<CECPAddGroupMemberAns>));
  cases.push_back(Case<CECPRemoveGroupMemberReq>("RemoveGroupMemberReq", [](auto& p, Values& v) {
    p.m_group = v.s();
    p.m_members = v.s();
  }));
  cases.push_back(
      Case<CECPRemoveGroupMemberAns>("RemoveGroupMemberAns", PrefixAndGroup<CECPRemoveGroupMemberAns>));
  cases.push_back(Case<CECPCreateCallReq>("CreateCallReq", [](auto& p, Values& v) {
    p.m_from = v.s();
    p.m_to = v.s();
  }));
  cases.push_back(Case<CECPCreateCallAns>("CreateCallAns", [](auto& p, Values& v) {
    v.Prefix(p);
    p.m_channel = v.s();
    p.m_from = v.s();
    p.m_to = v.s();
  }));
  cases.push_back(Case<CECPInviteCallReq>("InviteCallReq", [](auto& p, Values& v) {
    p.m_channel = v.s();
    p.m_from = v.s();
    p.m_to = v.s();
  }));
  cases.push_back(Case<CECPLeaveCallNotify>("LeaveCallNotify", [](auto& p, Values& v) {
    p.m_channel = v.s();
    p.m_from = v.s();
    p.m_to = v.s();
  }));
  cases.push_back(Case<CECPEndCallNotify>("EndCallNotify", [](auto& p, Values& v) {
    p.m_channel = v.s();
    p.m_from = v.s();
  }));
  cases.push_back(Case<CECPAcdLoginReq>("AcdLoginReq", [](auto& p, Values& v) {
    p.m_group = v.s();
    p.m_status = v.u8();
  }));
  cases.push_back(Case<CECPAcdLoginAns>("AcdLoginAns", [](auto& p, Values& v) {
    v.Prefix(p);
    p.m_group = v.s();
    p.m_status = v.u8();
    p.m_value = v.u16();
  }));
  cases.push_back(Case<CECPAcdLogoutReq>("AcdLogoutReq", [](auto&, Values&) {}));
  cases.push_back(Case<CECPAcdLogoutNotify>("AcdLogoutNotify", [](auto& p, Values& v) { v.Prefix(p); }));
  cases.push_back(Case<CECPAcdChangeStatus>("AcdChangeStatus", [](auto& p, Values& v) {
    p.m_group = v.s();
    p.m_status = v.u8();
  }));
  cases.push_back(Case<CECPAcdStatusNotify>("AcdStatusNotify", [](auto& p, Values& v) {
    v.Prefix(p);
    p.m_group = v.s();
    p.m_status = v.u8();
    p.m_state = v.u8();
    p.m_value = v.u16();
  }));
  cases.push_back(
      Case<CECPAcdCallAgentReq>("AcdCallAgentReq", [](auto& p, Values& v) { p.m_group = v.s(); }));
  cases.push_back(
      Case<CECPAcdCallAgentAnswer>("AcdCallAgentAnswer", [](auto& p, Values& v) { v.Prefix(p); }));
  cases.push_back(Case<CECPAcdAcceptCallReq>("AcdAcceptCallReq", [](auto& p, Values& v) {
    p.m_number = v.s();
    p.m_name = v.s();
    p.m_mobile = v.s();
  }));
  cases.push_back(
      Case<CECPAcdAcceptCallAnswer>("AcdAcceptCallAnswer", PrefixAndNumber<CECPAcdAcceptCallAnswer>));
  cases.push_back(
      Case<CECPAcdCallConnectNotify>("AcdCallConnectNotify", PrefixNumberName<CECPAcdCallConnectNotify>));
  cases.push_back(
      Case<CECPAcdAcceptCallNotify>("AcdAcceptCallNotify", PrefixNumberName<CECPAcdAcceptCallNotify>));
  cases.push_back(Case<CECPAcdEndCallReq>("AcdEndCallReq", [](auto& p, Values& v) {
    p.m_number = v.s();
    p.m_own = v.s();
  }));
  cases.push_back(Case<CECPAcdEndCallNotify>("AcdEndCallNotify", PrefixNumberName<CECPAcdEndCallNotify>));
  // m_port becomes 0x8105, or 33029, which lies above the signed 16-bit range, so a signed read
  // would turn it negative.
  cases.push_back(Case<CECPRedirectAns>("RedirectAns", [](auto& p, Values& v) {
    v.Prefix(p);
    p.m_address = v.s();
    p.m_port = v.u16();
  }));
  return cases;
}

}  // namespace

// The local static is built on the first call, once even with several threads, and callers share
// that one vector.
const std::vector<PacketCase>& AllPacketCases() {
  static const std::vector<PacketCase> cases = MakeCases();
  return cases;
}

// image must not be null and must point to the header and the whole announced body. The result is
// an independent copy.
std::vector<uint8_t> ImageBytes(const _ECPACKET* image) {
  const uint8_t* p = reinterpret_cast<const uint8_t*>(image);
  // The body length is stored high byte first: 0x01 and 0x2C give 300, so the result is the header
  // plus 300 bytes.
  size_t body = (static_cast<size_t>(p[10]) << 8) | p[11];
  return std::vector<uint8_t>(p, p + ECP_HEADER_SIZE + body);
}
