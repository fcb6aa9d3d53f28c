/*
 * Encodes and decodes a redirect answer in one fixed order: the CECPResponse prefix, the address
 * string, the 16-bit port and two zero bytes.
 */
#include "chat/redirect_packet.h"

#include "chat/packet_types.h"

CECPRedirectAns::CECPRedirectAns() { m_type = ECP_TYPE_REDIRECT_ANS; }

CECPRedirectAns::CECPRedirectAns(uint16_t type, uint32_t requestSequence, uint32_t code, const char* message)
    : CECPResponse(type, requestSequence, code, message) {}

void CECPRedirectAns::DoEncode(CQVPacketCodec& codec) {
  CECPResponse::DoEncode(codec);
  codec.PutString(m_address);
  codec.PutUInt16(m_port);
  codec.PutUInt16(0);
}

void CECPRedirectAns::DoDecode(CQVPacketCodec& codec) {
  CECPResponse::DoDecode(codec);
  codec.GetString(m_address);
  m_port = codec.GetUInt16();
  // Consumes the two filler bytes; their value is ignored.
  codec.GetUInt16();
}
