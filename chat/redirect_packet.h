// The redirect: sent in place of a registration or login answer, with that
// answer's type code and code 11009, to send the client to another server.
// Read the prefix with a bare CECPResponse first; only when its code is
// ECP_CODE_REDIRECT decode the same image again as a CECPRedirectAns.
#pragma once

#include <string>

#include "chat/packet.h"

class CECPRedirectAns : public CECPResponse {
 public:
  // Type 77, used only when no answer type is given.
  CECPRedirectAns();
  CECPRedirectAns(uint16_t type, uint32_t requestSequence, uint32_t code, const char* message);

  void DoEncode(CQVPacketCodec& codec) override;
  void DoDecode(CQVPacketCodec& codec) override;

  std::string m_address;
  uint16_t m_port = 0;
};
