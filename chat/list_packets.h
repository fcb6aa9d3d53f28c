// The two list bodies that several packets share: a request of two numbers
// passed through from the caller, and an answer of three numbers and a list
// text that the application reads.
#pragma once

#include <string>

#include "chat/packet.h"

// List-contact (26) and list-group (46) requests.
class CECPListReqBase : public CECPacket {
 public:
  void DoEncode(CQVPacketCodec& codec) override;
  void DoDecode(CQVPacketCodec& codec) override;

  uint32_t m_option1 = 0;
  uint32_t m_option2 = 0;

 protected:
  explicit CECPListReqBase(uint16_t type) { m_type = type; }
};

// Search-user (12), list-contact (27) and list-group (47) answers.
class CECPListAnsBase : public CECPResponse {
 public:
  void DoEncode(CQVPacketCodec& codec) override;
  void DoDecode(CQVPacketCodec& codec) override;

  uint32_t m_listInfo1 = 0;
  uint32_t m_listInfo2 = 0;
  uint32_t m_listInfo3 = 0;
  std::string m_list;

 protected:
  explicit CECPListAnsBase(uint16_t type) { m_type = type; }
  CECPListAnsBase(uint16_t type, uint32_t requestSequence, uint32_t code, const char* message)
      : CECPResponse(type, requestSequence, code, message) {}
};
