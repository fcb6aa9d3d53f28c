// The messages queued to a client's control thread. A message is a queue
// block holding a u32 kind and then the fields of one CECMsg class, written
// and read in a fixed order (host order; a text as a u32 length and its bytes).
#pragma once

#include <stdint.h>

#include <string>

#include "chat/packet.h"
#include "runtime/zul_queue.h"

enum ECMSGKIND : uint32_t {
  ECMSG_EXIT = 0,
  ECMSG_EXIT_RECV = 1,
  ECMSG_RECV_PACKET = 2,
  ECMSG_TIMER = 3,
  ECMSG_REGISTER_REQ = 4,
  ECMSG_GET_USER_REQ = 6,
  ECMSG_SET_USER_REQ = 7,
  ECMSG_SEARCH_USER_REQ = 8,
  ECMSG_LOGIN_REQ = 9,
  ECMSG_LOGOUT_REQ = 10,
  ECMSG_CHANGE_STATUS_REQ = 11,
  ECMSG_ADD_CONTACT_REQ = 12,
  ECMSG_REPLY_ADD_CONTACT_REQ = 13,
  ECMSG_REMOVE_CONTACT_REQ = 14,
  ECMSG_LIST_CONTACT_REQ = 15,
  ECMSG_CHAT = 16,
  ECMSG_GROUP_CHAT = 17,
  ECMSG_LIST_OFFLINE_CHATS_REQ = 18,
  ECMSG_ADD_GROUP = 19,
  ECMSG_GET_GROUP = 20,
  ECMSG_SET_GROUP = 21,
  ECMSG_LIST_GROUP_REQ = 22,
  ECMSG_LIST_GROUP_MEMBERS = 23,
  ECMSG_QUIT_GROUP_REQ = 25,
  ECMSG_GIVE_GROUP_ADMIN_REQ = 26,
  ECMSG_ACCEPT_GROUP_ADMIN_REQ = 27,
  ECMSG_REJECT_GROUP_ADMIN_REQ = 28,
  ECMSG_ADD_GROUP_MEMBER = 29,
  ECMSG_REMOVE_GROUP_MEMBER = 30,
  ECMSG_CREATE_CALL = 31,
  ECMSG_LEAVE_CALL = 32,
  ECMSG_ACD_LOGIN = 33,
  ECMSG_ACD_LOGOUT = 34,
  ECMSG_ACD_CHANGE_STATUS = 35,
  ECMSG_ACD_CALL_AGENT = 36,
  ECMSG_ACD_ACCEPT_CALL = 37,
  ECMSG_ACD_REJECT_CALL = 38,
  ECMSG_ACD_END_CALL = 39,
  ECMSG_KIND_COUNT = 40,  // rows of each state's dispatch table
};

class CECMsg {
 public:
  explicit CECMsg(uint32_t kind) : m_kind(kind) {}
  virtual ~CECMsg() = default;

  // The fields after the kind. A write that does not fit marks the block
  // failed (CZulMsg::Failed); Read is false when the block ran short.
  virtual void Write(CZulMsg& block) const;
  virtual bool Read(CZulMsg& block);

  uint32_t m_kind;
};

// One whole packet cut from the received bytes.
class CECMsgRecvPacket : public CECMsg {
 public:
  CECMsgRecvPacket() : CECMsg(ECMSG_RECV_PACKET) {}
  // The fields for a packet image held elsewhere (the receive buffer).
  static void WriteImage(CZulMsg& block, const uint8_t* data, uint32_t length);
  void Write(CZulMsg& block) const override;
  // False also for a length outside a packet's bounds.
  bool Read(CZulMsg& block) override;

  const _ECPACKET* Packet() const { return reinterpret_cast<const _ECPACKET*>(m_data); }
  uint16_t Type() const { return static_cast<uint16_t>((m_data[8] << 8) | m_data[9]); }

  uint32_t m_length = 0;
  alignas(8) uint8_t m_data[ECP_IMAGE_SIZE] = {};
};

class CECMsgTimer : public CECMsg {
 public:
  CECMsgTimer() : CECMsg(ECMSG_TIMER) {}
  void Write(CZulMsg& block) const override;
  bool Read(CZulMsg& block) override;

  uint32_t m_id = 0;
  uint32_t m_index = 0;
};

class CECMsgRegisterReq : public CECMsg {
 public:
  CECMsgRegisterReq() : CECMsg(ECMSG_REGISTER_REQ) {}
  void Write(CZulMsg& block) const override;
  bool Read(CZulMsg& block) override;

  std::string m_user;
  std::string m_text2;
  std::string m_text3;
  uint8_t m_kind8 = 0;
  uint32_t m_mask = 0;
  std::string m_nickName;  // 0x01
  std::string m_mobile;    // 0x02
  std::string m_email;     // 0x04
  uint8_t m_sex = 0;       // 0x08
  std::string m_extraA;    // 0x20
};

class CECMsgChangeStatusReq : public CECMsg {
 public:
  CECMsgChangeStatusReq() : CECMsg(ECMSG_CHANGE_STATUS_REQ) {}
  void Write(CZulMsg& block) const override;
  bool Read(CZulMsg& block) override;

  uint32_t m_status = 0;
};
