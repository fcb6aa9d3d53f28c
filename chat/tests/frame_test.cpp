// The frame and the codec: exact header bytes, string fields, refused bodies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat/chat_packets.h"
#include "chat/packet_types.h"

namespace {

// Takes the image size from the image itself: bytes 10 and 11 hold the body length, high byte
// first.
std::vector<uint8_t> Bytes(const _ECPACKET* image) {
  const uint8_t* p = reinterpret_cast<const uint8_t*>(image);
  size_t body = (static_cast<size_t>(p[10]) << 8) | p[11];
  return std::vector<uint8_t>(p, p + ECP_HEADER_SIZE + body);
}

class KeepAlive : public CECPacket {
 public:
  KeepAlive() { m_type = ECP_TYPE_KEEP_ALIVE_REQ; }
};

}  // namespace

TEST(ChatFrame, EmptyBodyIsTwelveHeaderBytes) {
  KeepAlive packet;
  EXPECT_EQ(Bytes(packet.Encode(0x01020304)), (std::vector<uint8_t>{0x0F, 0, 0, 0, 1, 2, 3, 4, 0, 1, 0, 0}));
}

TEST(ChatFrame, OversizedBodiesAreRefusedBeforeCopying) {
  for (unsigned length : {8181u, 65523u, 65524u, 65535u}) {
    // Only the header exists behind these lengths, so a copy made before the check would read past
    // the vector. 65524 plus the 12 header bytes is 65536, which no longer fits 16 bits.
    std::vector<uint8_t> image(ECP_HEADER_SIZE, 0);
    image[0] = 15;
    image[10] = static_cast<uint8_t>(length >> 8);
    image[11] = static_cast<uint8_t>(length);
    CECPChat chat;
    EXPECT_THROW(chat.Decode(reinterpret_cast<const _ECPACKET*>(image.data())), int) << length;
  }
}
