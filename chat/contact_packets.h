// Contact packets: add, reply to and remove a contact (20 to 25; the
// remove-contact request and answer share code 25), the contact list (26, 27)
// and the server's contact information notice (28).
#pragma once

#include <string>

#include "chat/list_packets.h"
#include "chat/packet.h"
#include "chat/user_packets.h"

class CECPAddContactReq : public CECPacket {
 public:
  CECPAddContactReq();

  void DoEncode(CQVPacketCodec& codec) override;
  void DoDecode(CQVPacketCodec& codec) override;

  std::string m_number;
  std::string m_reason;
};

class CECPReplyAddContactReq : public CECPacket {
 public:
  CECPReplyAddContactReq();

  void DoEncode(CQVPacketCodec& codec) override;
  void DoDecode(CQVPacketCodec& codec) override;

  std::string m_number;
  uint32_t m_accept = 0;  // 1 accept, 0 refuse
  std::string m_reason;
};

class CECPRemoveContactReq : public CECPacket {
 public:
  CECPRemoveContactReq();

  void DoEncode(CQVPacketCodec& codec) override;
  void DoDecode(CQVPacketCodec& codec) override;

  std::string m_number;
  std::string m_reason;
};

// The body of the three contact answers: the prefix and the contact's number.
class CECPContactAnsBase : public CECPResponse {
 public:
  void DoEncode(CQVPacketCodec& codec) override;
  void DoDecode(CQVPacketCodec& codec) override;

  std::string m_number;

 protected:
  explicit CECPContactAnsBase(uint16_t type) { m_type = type; }
  CECPContactAnsBase(uint16_t type, const char* number, uint32_t requestSequence, uint32_t code,
                     const char* message);
};

class CECPAddContactAns : public CECPContactAnsBase {
 public:
  CECPAddContactAns();
  CECPAddContactAns(const char* number, uint32_t requestSequence, uint32_t code, const char* message);
};

class CECPReplyAddContactAns : public CECPContactAnsBase {
 public:
  CECPReplyAddContactAns();
  CECPReplyAddContactAns(const char* number, uint32_t requestSequence, uint32_t code, const char* message);
};

class CECPRemoveContactAns : public CECPContactAnsBase {
 public:
  CECPRemoveContactAns();
  CECPRemoveContactAns(const char* number, uint32_t requestSequence, uint32_t code, const char* message);
};

class CECPListContactReq : public CECPListReqBase {
 public:
  CECPListContactReq();
};

class CECPListContactAns : public CECPListAnsBase {
 public:
  CECPListContactAns();
  CECPListContactAns(uint32_t requestSequence, uint32_t code, const char* message);
};

// Sent by the server without an answer prefix.
class CECPContactInfoNotify : public CECPacket, public CECPUserProfile {
 public:
  CECPContactInfoNotify();

  void DoEncode(CQVPacketCodec& codec) override;
  void DoDecode(CQVPacketCodec& codec) override;
};
