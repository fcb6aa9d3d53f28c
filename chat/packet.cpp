/*
 * Frames a packet: Encode lets the class write its body after the space for the header, then fills
 * in the header with the resulting length. Decode copies a received image into the object, reads
 * the header and hands the same codec to the class for the body.
 */
#include "chat/packet.h"

#include <cstring>

namespace {

uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

}  // namespace

CECPacket::CECPacket() : m_pImage(reinterpret_cast<_ECPACKET*>(m_image)) {}

CECPacket::CECPacket(const CECPacket& src)
    : m_imageLength(src.m_imageLength),
      m_version(src.m_version),
      m_sequence(src.m_sequence),
      m_type(src.m_type),
      m_bodyLength(src.m_bodyLength),
      m_pImage(reinterpret_cast<_ECPACKET*>(m_image)) {
  std::memcpy(m_image, src.m_image, sizeof(m_image));
}

CECPacket& CECPacket::operator=(const CECPacket& src) {
  m_version = src.m_version;
  m_sequence = src.m_sequence;
  m_type = src.m_type;
  m_bodyLength = src.m_bodyLength;
  return *this;
}

void CECPacket::DoEncode(CQVPacketCodec&) {}
void CECPacket::DoDecode(CQVPacketCodec&) {}

_ECPACKET* CECPacket::Encode(uint32_t sequence) {
  CQVPacketCodec body(m_image + ECP_HEADER_SIZE, ECP_MAX_BODY);
  DoEncode(body);
  // Stops before the header and the length fields are touched, though the body bytes may already
  // be overwritten.
  if (body.Overflowed()) return nullptr;
  m_bodyLength = static_cast<uint16_t>(body.Written());
  m_sequence = sequence;
  CQVPacketCodec header(m_image, ECP_HEADER_SIZE);
  header.PutUInt8(m_version);
  header.PutUInt8(0);
  header.PutUInt16(0);
  header.PutUInt32(m_sequence);
  header.PutUInt16(m_type);
  header.PutUInt16(m_bodyLength);
  return m_pImage;
}

void CECPacket::Decode(const _ECPACKET* image) {
  if (!image) throw ECP_UNDERFLOW;
  // Read ahead of the copy because it sets the size: a body of 20 gives 32 bytes, which the caller
  // must have in memory.
  uint16_t body = ReadU16(image->bodyLength);
  // More than the image holds: refused before anything is copied.
  if (body > ECP_MAX_BODY) throw ECP_UNDERFLOW;
  size_t total = ECP_HEADER_SIZE + body;
  m_imageLength = static_cast<uint16_t>(total);
  // Skips the copy when the packet decodes its own image.
  if (reinterpret_cast<const uint8_t*>(image) != m_image) std::memcpy(m_image, image, total);
  m_pImage = reinterpret_cast<_ECPACKET*>(m_image);
  CQVPacketCodec codec(m_image, total, total);
  m_version = codec.GetUInt8();
  codec.GetUInt8();
  codec.GetUInt16();
  m_sequence = codec.GetUInt32();
  m_type = codec.GetUInt16();
  m_bodyLength = codec.GetUInt16();
  // The header reads took 12 bytes, so the codec now stands at the body.
  DoDecode(codec);
}

CECPResponse::CECPResponse(uint16_t type, uint32_t requestSequence, uint32_t code, const char* message)
    : m_requestSequence(requestSequence), m_code(code), m_message(message ? message : "") {
  m_type = type;
}

void CECPResponse::DoEncode(CQVPacketCodec& codec) {
  codec.PutUInt32(m_requestSequence);
  codec.PutUInt32(m_code);
  codec.PutString(m_message);
}

void CECPResponse::DoDecode(CQVPacketCodec& codec) {
  m_requestSequence = codec.GetUInt32();
  m_code = codec.GetUInt32();
  codec.GetString(m_message);
}
