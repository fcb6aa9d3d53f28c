// The chat protocol's packets: a 12-byte big-endian header and a body of the
// class's fields. Every packet object carries its own 8192-byte image, so a
// packet is built, encoded and decoded on the stack.
#pragma once

#include <cstdint>
#include <string>

#include "chat/packet_codec.h"

constexpr size_t ECP_IMAGE_SIZE = 8192;
constexpr size_t ECP_HEADER_SIZE = 12;
constexpr size_t ECP_MAX_BODY = ECP_IMAGE_SIZE - ECP_HEADER_SIZE;  // 8180
constexpr uint8_t ECP_VERSION = 15;
// The answer code that sends the client to another server.
constexpr uint32_t ECP_CODE_REDIRECT = 11009;

// A packet image on the wire: the header's bytes, then the body.
struct _ECPACKET {
  uint8_t version;
  uint8_t reserved1;
  uint8_t reserved2[2];
  uint8_t sequence[4];
  uint8_t type[2];
  uint8_t bodyLength[2];
  uint8_t body[ECP_MAX_BODY];
};

class CECPacket {
 public:
  CECPacket();
  CECPacket(const CECPacket& src);
  // Copies the header fields and the body fields; the image stays until the next Encode.
  CECPacket& operator=(const CECPacket& src);
  virtual ~CECPacket() = default;

  // Writes the body and the header into the image and returns it; null when
  // a field does not fit the 8180 body bytes (the packet cannot be sent).
  _ECPACKET* Encode(uint32_t sequence);
  // Reads a received image into the object. Throws ECP_UNDERFLOW for a body
  // longer than 8180 bytes (nothing is copied) or one that ends before the fields.
  void Decode(const _ECPACKET* image);

  virtual void DoEncode(CQVPacketCodec& codec);
  virtual void DoDecode(CQVPacketCodec& codec);

  // The number of bytes to send after Encode: header and body.
  size_t GetImageSize() const { return ECP_HEADER_SIZE + m_bodyLength; }
  const _ECPACKET* GetImage() const { return m_pImage; }

  uint16_t m_imageLength = 0;
  uint8_t m_version = ECP_VERSION;
  uint32_t m_sequence = 0;
  uint16_t m_type = 0;
  uint16_t m_bodyLength = 0;

 private:
  alignas(8) uint8_t m_image[ECP_IMAGE_SIZE];
  _ECPACKET* m_pImage;
};

// The prefix of answers and of most server notifications.
class CECPResponse : public CECPacket {
 public:
  CECPResponse() = default;
  CECPResponse(uint16_t type, uint32_t requestSequence, uint32_t code, const char* message);

  void DoEncode(CQVPacketCodec& codec) override;
  void DoDecode(CQVPacketCodec& codec) override;

  uint32_t m_requestSequence = 0;
  uint32_t m_code = 0;
  std::string m_message;
};
