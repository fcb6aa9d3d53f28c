// Group packets (34 to 57): create, delete, read and change a group, hand
// over its administration, list groups and members, leave a group, add and
// remove members. Member lists travel as one text.
#pragma once

#include <string>

#include "chat/group_flags.h"
#include "chat/list_packets.h"
#include "chat/packet.h"

// A group's settings as the read answer and the change request carry them:
// the flags (ECP_GROUP_*) say which of the four texts hold a value; all four
// always travel.
struct CECPGroupSettings {
  void EncodeSettings(CQVPacketCodec& codec) const;
  void DecodeSettings(CQVPacketCodec& codec);

  uint32_t m_flags = 0;
  uint32_t m_settings = 0;
  std::string m_name;
  std::string m_board;
  std::string m_admin;
  std::string m_extra3;
};

// The body of the answers that name one group: the prefix and the group.
class CECPGroupAnsBase : public CECPResponse {
 public:
  void DoEncode(CQVPacketCodec& codec) override;
  void DoDecode(CQVPacketCodec& codec) override;

  std::string m_group;

 protected:
  explicit CECPGroupAnsBase(uint16_t type) { m_type = type; }
  CECPGroupAnsBase(uint16_t type, const char* group, uint32_t requestSequence, uint32_t code,
                   const char* message);
};

class CECPAddGroupReq : public CECPacket {
 public:
  CECPAddGroupReq();

  void DoEncode(CQVPacketCodec& codec) override;
  void DoDecode(CQVPacketCodec& codec) override;

  uint8_t m_flag = 0;
  std::string m_group;
  std::string m_name;
  std::string m_members;
};

class CECPAddGroupAns : public CECPResponse {
 public:
  CECPAddGroupAns();
  CECPAddGroupAns(const char* guid, const char* number, uint32_t requestSequence, uint32_t code,
                  const char* message);

  void DoEncode(CQVPacketCodec& codec) override;
  void DoDecode(CQVPacketCodec& codec) override;

  std::string m_guid;
  std::string m_number;
};

class CECPDeleteGroupReq : public CECPacket {
 public:
  CECPDeleteGroupReq();
  CECPDeleteGroupReq(const char* group, const char* text2);

  void DoEncode(CQVPacketCodec& codec) override;
  void DoDecode(CQVPacketCodec& codec) override;

  std::string m_group;
  std::string m_text2;
};

class CECPDeleteGroupAns : public CECPGroupAnsBase {
 public:
  CECPDeleteGroupAns();
  CECPDeleteGroupAns(const char* group, uint32_t requestSequence, uint32_t code, const char* message);
};

// Derives from CECPResponse, yet its body carries no prefix.
class CECPGetGroupReq : public CECPResponse {
 public:
  CECPGetGroupReq();
  CECPGetGroupReq(const char* group, uint32_t option);

  void DoEncode(CQVPacketCodec& codec) override;
  void DoDecode(CQVPacketCodec& codec) override;

  std::string m_group;
  uint32_t m_option = 0;
};

class CECPGetGroupAns : public CECPResponse, public CECPGroupSettings {
 public:
  CECPGetGroupAns();
  CECPGetGroupAns(const char* guid, const char* number, uint32_t requestSequence, uint32_t code,
                  const char* message);

  void DoEncode(CQVPacketCodec& codec) override;
  void DoDecode(CQVPacketCodec& codec) override;

  std::string m_guid;
  std::string m_number;
};

// Derives from CECPResponse, yet its body carries no prefix.
class CECPSetGroupReq : public CECPResponse, public CECPGroupSettings {
 public:
  CECPSetGroupReq();

  void DoEncode(CQVPacketCodec& codec) override;
  void DoDecode(CQVPacketCodec& codec) override;

  std::string m_group;
};

class CECPSetGroupAns : public CECPGroupAnsBase {
 public:
  CECPSetGroupAns();
  CECPSetGroupAns(const char* group, uint32_t requestSequence, uint32_t code, const char* message);
};

// A request that carries the prefix (sent as 0, 0 and an empty message).
class CECPGiveGroupAdminReq : public CECPResponse {
 public:
  CECPGiveGroupAdminReq();
  CECPGiveGroupAdminReq(const char* group, const char* member);

  void DoEncode(CQVPacketCodec& codec) override;
  void DoDecode(CQVPacketCodec& codec) override;

  std::string m_group;
  std::string m_member;
};

class CECPGiveGroupAdminAns : public CECPGroupAnsBase {
 public:
  CECPGiveGroupAdminAns();
  CECPGiveGroupAdminAns(const char* group, uint32_t requestSequence, uint32_t code, const char* message);
};

// A request that carries the prefix (sent as 0, 0 and an empty message).
class CECPReplyBecomeGroupAdminReq : public CECPResponse {
 public:
  CECPReplyBecomeGroupAdminReq();
  CECPReplyBecomeGroupAdminReq(const char* group, const char* peer, uint32_t accept, const char* reason);

  void DoEncode(CQVPacketCodec& codec) override;
  void DoDecode(CQVPacketCodec& codec) override;

  std::string m_group;
  std::string m_peer;
  uint32_t m_accept = 0;  // 1 accept, 0 reject
  std::string m_reason;
};

class CECPReplyBecomeGroupAdminAns : public CECPGroupAnsBase {
 public:
  CECPReplyBecomeGroupAdminAns();
  CECPReplyBecomeGroupAdminAns(const char* group, uint32_t requestSequence, uint32_t code,
                               const char* message);
};

class CECPListGroupReq : public CECPListReqBase {
 public:
  CECPListGroupReq();
};

class CECPListGroupAns : public CECPListAnsBase {
 public:
  CECPListGroupAns();
  CECPListGroupAns(uint32_t requestSequence, uint32_t code, const char* message);
};

class CECPListGroupMembersReq : public CECPacket {
 public:
  CECPListGroupMembersReq();
  CECPListGroupMembersReq(const char* group, uint32_t option1, uint32_t option2);

  void DoEncode(CQVPacketCodec& codec) override;
  void DoDecode(CQVPacketCodec& codec) override;

  std::string m_group;
  uint32_t m_option1 = 0;
  uint32_t m_option2 = 0;
};

class CECPListGroupMembersAns : public CECPResponse {
 public:
  CECPListGroupMembersAns();
  CECPListGroupMembersAns(const char* group, uint32_t requestSequence, uint32_t code, const char* message);

  void DoEncode(CQVPacketCodec& codec) override;
  void DoDecode(CQVPacketCodec& codec) override;

  std::string m_group;
  uint32_t m_listInfo1 = 0;
  uint32_t m_listInfo2 = 0;
  uint32_t m_listInfo3 = 0;
  std::string m_list;
};

class CECPQuitGroupReq : public CECPacket {
 public:
  CECPQuitGroupReq();
  CECPQuitGroupReq(const char* group, const char* text2, const char* text3);

  void DoEncode(CQVPacketCodec& codec) override;
  void DoDecode(CQVPacketCodec& codec) override;

  std::string m_group;
  std::string m_text2;
  std::string m_text3;
};

class CECPQuitGroupAns : public CECPGroupAnsBase {
 public:
  CECPQuitGroupAns();
  CECPQuitGroupAns(const char* group, uint32_t requestSequence, uint32_t code, const char* message);
};

// The body of the requests that add members to a group or remove them: the
// group and the member list.
class CECPGroupMembersReqBase : public CECPacket {
 public:
  void DoEncode(CQVPacketCodec& codec) override;
  void DoDecode(CQVPacketCodec& codec) override;

  std::string m_group;
  std::string m_members;

 protected:
  explicit CECPGroupMembersReqBase(uint16_t type) { m_type = type; }
  CECPGroupMembersReqBase(uint16_t type, const char* group, const char* members);
};

class CECPAddGroupMemberReq : public CECPGroupMembersReqBase {
 public:
  CECPAddGroupMemberReq();
  CECPAddGroupMemberReq(const char* group, const char* members);
};

class CECPAddGroupMemberAns : public CECPGroupAnsBase {
 public:
  CECPAddGroupMemberAns();
  CECPAddGroupMemberAns(const char* group, uint32_t requestSequence, uint32_t code, const char* message);
};

class CECPRemoveGroupMemberReq : public CECPGroupMembersReqBase {
 public:
  CECPRemoveGroupMemberReq();
  CECPRemoveGroupMemberReq(const char* group, const char* members);
};

class CECPRemoveGroupMemberAns : public CECPGroupAnsBase {
 public:
  CECPRemoveGroupMemberAns();
  CECPRemoveGroupMemberAns(const char* group, uint32_t requestSequence, uint32_t code, const char* message);
};
