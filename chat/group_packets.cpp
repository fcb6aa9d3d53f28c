/*
 * Builds group packets and moves their fields to and from the codec. Fields travel by position
 * with nothing to name them, so each DoDecode must read the same types in the same order as its
 * DoEncode writes them. Answers put the CECPResponse prefix first, and so do the two requests
 * about handing over administration. Packets with the same body share a base class and differ in
 * the type their constructors set; the settings in the read answer and the change request come
 * from CECPGroupSettings.
 */
#include "chat/group_packets.h"

#include "chat/packet_text.h"
#include "chat/packet_types.h"

// The type comes from the derived class, which needs no DoEncode or DoDecode of its own when the
// group is all it adds to the prefix.
CECPGroupAnsBase::CECPGroupAnsBase(uint16_t type, const char* group, uint32_t requestSequence, uint32_t code,
                                   const char* message)
    : CECPResponse(type, requestSequence, code, message), m_group(ECPText(group)) {}

void CECPGroupAnsBase::DoEncode(CQVPacketCodec& codec) {
  CECPResponse::DoEncode(codec);
  codec.PutString(m_group);
}

void CECPGroupAnsBase::DoDecode(CQVPacketCodec& codec) {
  CECPResponse::DoDecode(codec);
  codec.GetString(m_group);
}

CECPAddGroupReq::CECPAddGroupReq() { m_type = ECP_TYPE_ADD_GROUP_REQ; }

void CECPAddGroupReq::DoEncode(CQVPacketCodec& codec) {
  codec.PutUInt8(m_flag);
  // Three zero bytes follow the flag, so the first text starts at the fifth byte of the body. They
  // carry nothing, yet dropping them would make the reader take bytes of the text for filler.
  codec.PutUInt8(0);
  codec.PutUInt16(0);
  codec.PutString(m_group);
  codec.PutString(m_name);
  codec.PutString(m_members);
}

void CECPAddGroupReq::DoDecode(CQVPacketCodec& codec) {
  m_flag = codec.GetUInt8();
  // The filler is read and thrown away to bring the codec to the first text; whatever values it
  // holds are accepted.
  codec.GetUInt8();
  codec.GetUInt16();
  codec.GetString(m_group);
  codec.GetString(m_name);
  codec.GetString(m_members);
}

CECPAddGroupAns::CECPAddGroupAns() { m_type = ECP_TYPE_ADD_GROUP_ANS; }

// This answer carries two texts after the prefix where CECPGroupAnsBase has one, so it writes and
// reads its body itself.
CECPAddGroupAns::CECPAddGroupAns(const char* guid, const char* number, uint32_t requestSequence,
                                 uint32_t code, const char* message)
    : CECPResponse(ECP_TYPE_ADD_GROUP_ANS, requestSequence, code, message),
      m_guid(ECPText(guid)),
      m_number(ECPText(number)) {}

void CECPAddGroupAns::DoEncode(CQVPacketCodec& codec) {
  CECPResponse::DoEncode(codec);
  codec.PutString(m_guid);
  codec.PutString(m_number);
}

void CECPAddGroupAns::DoDecode(CQVPacketCodec& codec) {
  CECPResponse::DoDecode(codec);
  codec.GetString(m_guid);
  codec.GetString(m_number);
}

CECPDeleteGroupReq::CECPDeleteGroupReq() { m_type = ECP_TYPE_DELETE_GROUP_REQ; }

CECPDeleteGroupReq::CECPDeleteGroupReq(const char* group, const char* text2)
    : m_group(ECPText(group)), m_text2(ECPText(text2)) {
  // m_type belongs to a base class, so it cannot stand in the initializer list and is assigned
  // here.
  m_type = ECP_TYPE_DELETE_GROUP_REQ;
}

void CECPDeleteGroupReq::DoEncode(CQVPacketCodec& codec) {
  codec.PutString(m_group);
  codec.PutString(m_text2);
}

void CECPDeleteGroupReq::DoDecode(CQVPacketCodec& codec) {
  codec.GetString(m_group);
  codec.GetString(m_text2);
}

CECPDeleteGroupAns::CECPDeleteGroupAns() : CECPGroupAnsBase(ECP_TYPE_DELETE_GROUP_ANS) {}

CECPDeleteGroupAns::CECPDeleteGroupAns(const char* group, uint32_t requestSequence, uint32_t code,
                                       const char* message)
    : CECPGroupAnsBase(ECP_TYPE_DELETE_GROUP_ANS, group, requestSequence, code, message) {}

CECPGetGroupReq::CECPGetGroupReq() { m_type = ECP_TYPE_GET_GROUP_REQ; }

CECPGetGroupReq::CECPGetGroupReq(const char* group, uint32_t option)
    : m_group(ECPText(group)), m_option(option) {
  m_type = ECP_TYPE_GET_GROUP_REQ;
}

void CECPGetGroupReq::DoEncode(CQVPacketCodec& codec) {
  // CECPResponse::DoEncode is not called, so a sequence, code or message set on this object is not
  // sent. Adding the call on one side alone would make the other side read the prefix as the
  // group.
  codec.PutString(m_group);
  codec.PutUInt32(m_option);
}

void CECPGetGroupReq::DoDecode(CQVPacketCodec& codec) {
  codec.GetString(m_group);
  m_option = codec.GetUInt32();
}

void CECPGroupSettings::EncodeSettings(CQVPacketCodec& codec) const {
  // The flags don't shorten the layout. With m_flags at 0x05, which is ECP_GROUP_NAME and
  // ECP_GROUP_ADMIN, the board and the fourth text are written as well, and the reader relies on
  // finding them.
  codec.PutUInt32(m_flags);
  codec.PutUInt32(m_settings);
  codec.PutString(m_name);
  codec.PutString(m_board);
  codec.PutString(m_admin);
  codec.PutString(m_extra3);
}

void CECPGroupSettings::DecodeSettings(CQVPacketCodec& codec) {
  // All six fields are overwritten whatever the flags say. An empty text alone doesn't tell
  // whether it is a value or just not given, so users of the settings must test m_flags.
  m_flags = codec.GetUInt32();
  m_settings = codec.GetUInt32();
  codec.GetString(m_name);
  codec.GetString(m_board);
  codec.GetString(m_admin);
  codec.GetString(m_extra3);
}

CECPGetGroupAns::CECPGetGroupAns() { m_type = ECP_TYPE_GET_GROUP_ANS; }

CECPGetGroupAns::CECPGetGroupAns(const char* guid, const char* number, uint32_t requestSequence,
                                 uint32_t code, const char* message)
    : CECPResponse(ECP_TYPE_GET_GROUP_ANS, requestSequence, code, message),
      m_guid(ECPText(guid)),
      m_number(ECPText(number)) {}

void CECPGetGroupAns::DoEncode(CQVPacketCodec& codec) {
  CECPResponse::DoEncode(codec);
  codec.PutString(m_guid);
  codec.PutString(m_number);
  // CECPSetGroupReq writes its settings with the same helper, so a change to that layout changes
  // both packets.
  EncodeSettings(codec);
}

void CECPGetGroupAns::DoDecode(CQVPacketCodec& codec) {
  CECPResponse::DoDecode(codec);
  codec.GetString(m_guid);
  codec.GetString(m_number);
  DecodeSettings(codec);
}

CECPSetGroupReq::CECPSetGroupReq() { m_type = ECP_TYPE_SET_GROUP_REQ; }

void CECPSetGroupReq::DoEncode(CQVPacketCodec& codec) {
  // As in CECPGetGroupReq the prefix stays out: the body begins with the group, and the settings
  // follow.
  codec.PutString(m_group);
  EncodeSettings(codec);
}

void CECPSetGroupReq::DoDecode(CQVPacketCodec& codec) {
  codec.GetString(m_group);
  DecodeSettings(codec);
}

// Carries the prefix and the group, but none of the settings that were requested.
CECPSetGroupAns::CECPSetGroupAns() : CECPGroupAnsBase(ECP_TYPE_SET_GROUP_ANS) {}

CECPSetGroupAns::CECPSetGroupAns(const char* group, uint32_t requestSequence, uint32_t code,
                                 const char* message)
    : CECPGroupAnsBase(ECP_TYPE_SET_GROUP_ANS, group, requestSequence, code, message) {}

// Leaves sequence, code and message at the defaults of CECPResponse, where the other constructor
// passes 0, 0 and an empty text.
CECPGiveGroupAdminReq::CECPGiveGroupAdminReq() { m_type = ECP_TYPE_GIVE_GROUP_ADMIN_REQ; }

CECPGiveGroupAdminReq::CECPGiveGroupAdminReq(const char* group, const char* member)
    : CECPResponse(ECP_TYPE_GIVE_GROUP_ADMIN_REQ, 0, 0, ""),
      m_group(ECPText(group)),
      m_member(ECPText(member)) {}

void CECPGiveGroupAdminReq::DoEncode(CQVPacketCodec& codec) {
  // Unlike the get and set requests, this one does send the prefix, so its DoDecode has to consume
  // it before the group.
  CECPResponse::DoEncode(codec);
  codec.PutString(m_group);
  codec.PutString(m_member);
}

void CECPGiveGroupAdminReq::DoDecode(CQVPacketCodec& codec) {
  CECPResponse::DoDecode(codec);
  codec.GetString(m_group);
  codec.GetString(m_member);
}

CECPGiveGroupAdminAns::CECPGiveGroupAdminAns() : CECPGroupAnsBase(ECP_TYPE_GIVE_GROUP_ADMIN_ANS) {}

CECPGiveGroupAdminAns::CECPGiveGroupAdminAns(const char* group, uint32_t requestSequence, uint32_t code,
                                             const char* message)
    : CECPGroupAnsBase(ECP_TYPE_GIVE_GROUP_ADMIN_ANS, group, requestSequence, code, message) {}

CECPReplyBecomeGroupAdminReq::CECPReplyBecomeGroupAdminReq() {
  m_type = ECP_TYPE_REPLY_BECOME_GROUP_ADMIN_REQ;
}

CECPReplyBecomeGroupAdminReq::CECPReplyBecomeGroupAdminReq(const char* group, const char* peer,
                                                           uint32_t accept, const char* reason)
    : CECPResponse(ECP_TYPE_REPLY_BECOME_GROUP_ADMIN_REQ, 0, 0, ""),
      m_group(ECPText(group)),
      m_peer(ECPText(peer)),
      m_accept(accept),
      m_reason(ECPText(reason)) {}

void CECPReplyBecomeGroupAdminReq::DoEncode(CQVPacketCodec& codec) {
  CECPResponse::DoEncode(codec);
  codec.PutString(m_group);
  codec.PutString(m_peer);
  // The decision travels as a full 32-bit number between two texts. Neither this method nor
  // DoDecode limits it to 0 and 1, so a reader gets whatever number was set.
  codec.PutUInt32(m_accept);
  codec.PutString(m_reason);
}

void CECPReplyBecomeGroupAdminReq::DoDecode(CQVPacketCodec& codec) {
  CECPResponse::DoDecode(codec);
  codec.GetString(m_group);
  codec.GetString(m_peer);
  m_accept = codec.GetUInt32();
  codec.GetString(m_reason);
}

CECPReplyBecomeGroupAdminAns::CECPReplyBecomeGroupAdminAns()
    : CECPGroupAnsBase(ECP_TYPE_REPLY_BECOME_GROUP_ADMIN_ANS) {}

CECPReplyBecomeGroupAdminAns::CECPReplyBecomeGroupAdminAns(const char* group, uint32_t requestSequence,
                                                           uint32_t code, const char* message)
    : CECPGroupAnsBase(ECP_TYPE_REPLY_BECOME_GROUP_ADMIN_ANS, group, requestSequence, code, message) {}

// The body, two 32-bit options, is handled by CECPListReqBase; only the type is added here.
CECPListGroupReq::CECPListGroupReq() : CECPListReqBase(ECP_TYPE_LIST_GROUP_REQ) {}

CECPListGroupAns::CECPListGroupAns() : CECPListAnsBase(ECP_TYPE_LIST_GROUP_ANS) {}

CECPListGroupAns::CECPListGroupAns(uint32_t requestSequence, uint32_t code, const char* message)
    : CECPListAnsBase(ECP_TYPE_LIST_GROUP_ANS, requestSequence, code, message) {}

CECPListGroupMembersReq::CECPListGroupMembersReq() { m_type = ECP_TYPE_LIST_GROUP_MEMBERS_REQ; }

CECPListGroupMembersReq::CECPListGroupMembersReq(const char* group, uint32_t option1, uint32_t option2)
    : m_group(ECPText(group)), m_option1(option1), m_option2(option2) {
  m_type = ECP_TYPE_LIST_GROUP_MEMBERS_REQ;
}

void CECPListGroupMembersReq::DoEncode(CQVPacketCodec& codec) {
  // The group goes ahead of two options like those of CECPListReqBase, so the bodies of the two
  // list requests are not interchangeable.
  codec.PutString(m_group);
  codec.PutUInt32(m_option1);
  codec.PutUInt32(m_option2);
}

void CECPListGroupMembersReq::DoDecode(CQVPacketCodec& codec) {
  codec.GetString(m_group);
  m_option1 = codec.GetUInt32();
  m_option2 = codec.GetUInt32();
}

CECPListGroupMembersAns::CECPListGroupMembersAns() { m_type = ECP_TYPE_LIST_GROUP_MEMBERS_ANS; }

CECPListGroupMembersAns::CECPListGroupMembersAns(const char* group, uint32_t requestSequence, uint32_t code,
                                                 const char* message)
    : CECPResponse(ECP_TYPE_LIST_GROUP_MEMBERS_ANS, requestSequence, code, message),
      m_group(ECPText(group)) {}

void CECPListGroupMembersAns::DoEncode(CQVPacketCodec& codec) {
  CECPResponse::DoEncode(codec);
  // The group sits between the prefix and the part that CECPListAnsBase also writes, three 32-bit
  // numbers and the list as one text. Read as a plain list answer, the group would be taken for
  // the first numbers.
  codec.PutString(m_group);
  codec.PutUInt32(m_listInfo1);
  codec.PutUInt32(m_listInfo2);
  codec.PutUInt32(m_listInfo3);
  codec.PutString(m_list);
}

void CECPListGroupMembersAns::DoDecode(CQVPacketCodec& codec) {
  CECPResponse::DoDecode(codec);
  codec.GetString(m_group);
  m_listInfo1 = codec.GetUInt32();
  m_listInfo2 = codec.GetUInt32();
  m_listInfo3 = codec.GetUInt32();
  codec.GetString(m_list);
}

CECPQuitGroupReq::CECPQuitGroupReq() { m_type = ECP_TYPE_QUIT_GROUP_REQ; }

// Null is allowed for each of the three texts and becomes an empty one. DoEncode still puts all
// three, so the later texts keep their places.
CECPQuitGroupReq::CECPQuitGroupReq(const char* group, const char* text2, const char* text3)
    : m_group(ECPText(group)), m_text2(ECPText(text2)), m_text3(ECPText(text3)) {
  m_type = ECP_TYPE_QUIT_GROUP_REQ;
}

void CECPQuitGroupReq::DoEncode(CQVPacketCodec& codec) {
  codec.PutString(m_group);
  codec.PutString(m_text2);
  codec.PutString(m_text3);
}

void CECPQuitGroupReq::DoDecode(CQVPacketCodec& codec) {
  codec.GetString(m_group);
  codec.GetString(m_text2);
  codec.GetString(m_text3);
}

CECPQuitGroupAns::CECPQuitGroupAns() : CECPGroupAnsBase(ECP_TYPE_QUIT_GROUP_ANS) {}

CECPQuitGroupAns::CECPQuitGroupAns(const char* group, uint32_t requestSequence, uint32_t code,
                                   const char* message)
    : CECPGroupAnsBase(ECP_TYPE_QUIT_GROUP_ANS, group, requestSequence, code, message) {}

// Adding and removing members use the same body, so the type passed in here is all that tells the
// two requests apart.
CECPGroupMembersReqBase::CECPGroupMembersReqBase(uint16_t type, const char* group, const char* members)
    : m_group(ECPText(group)), m_members(ECPText(members)) {
  m_type = type;
}

void CECPGroupMembersReqBase::DoEncode(CQVPacketCodec& codec) {
  codec.PutString(m_group);
  codec.PutString(m_members);
}

void CECPGroupMembersReqBase::DoDecode(CQVPacketCodec& codec) {
  codec.GetString(m_group);
  codec.GetString(m_members);
}

CECPAddGroupMemberReq::CECPAddGroupMemberReq() : CECPGroupMembersReqBase(ECP_TYPE_ADD_GROUP_MEMBER_REQ) {}

CECPAddGroupMemberReq::CECPAddGroupMemberReq(const char* group, const char* members)
    : CECPGroupMembersReqBase(ECP_TYPE_ADD_GROUP_MEMBER_REQ, group, members) {}

CECPAddGroupMemberAns::CECPAddGroupMemberAns() : CECPGroupAnsBase(ECP_TYPE_ADD_GROUP_MEMBER_ANS) {}

CECPAddGroupMemberAns::CECPAddGroupMemberAns(const char* group, uint32_t requestSequence, uint32_t code,
                                             const char* message)
    : CECPGroupAnsBase(ECP_TYPE_ADD_GROUP_MEMBER_ANS, group, requestSequence, code, message) {}

CECPRemoveGroupMemberReq::CECPRemoveGroupMemberReq()
    : CECPGroupMembersReqBase(ECP_TYPE_REMOVE_GROUP_MEMBER_REQ) {}

CECPRemoveGroupMemberReq::CECPRemoveGroupMemberReq(const char* group, const char* members)
    : CECPGroupMembersReqBase(ECP_TYPE_REMOVE_GROUP_MEMBER_REQ, group, members) {}

CECPRemoveGroupMemberAns::CECPRemoveGroupMemberAns() : CECPGroupAnsBase(ECP_TYPE_REMOVE_GROUP_MEMBER_ANS) {}

// Like the other answers built on CECPGroupAnsBase, it names the group but not the members
// concerned.
CECPRemoveGroupMemberAns::CECPRemoveGroupMemberAns(const char* group, uint32_t requestSequence, uint32_t code,
                                                   const char* message)
    : CECPGroupAnsBase(ECP_TYPE_REMOVE_GROUP_MEMBER_ANS, group, requestSequence, code, message) {}
