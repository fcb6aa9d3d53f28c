// Malformed images: every one either decodes or throws ECP_UNDERFLOW, without
// reading or allocating beyond what the image holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "chat/chat_packets.h"
#include "chat/contact_packets.h"
#include "chat/group_packets.h"
#include "chat/login_packets.h"
#include "packet_catalogue.h"

namespace {

void SetU16(std::vector<uint8_t>& image, size_t at, uint32_t value) {
  image[at] = static_cast<uint8_t>(value >> 8);
  image[at + 1] = static_cast<uint8_t>(value);
}

void SetU32(std::vector<uint8_t>& image, size_t at, uint32_t value) {
  SetU16(image, at, value >> 16);
  SetU16(image, at + 2, value);
}

// The image in a full-size buffer, as a receiver holds it.
std::vector<uint8_t> Received(CECPacket& packet) {
  std::vector<uint8_t> image = ImageBytes(packet.Encode(1));
  image.resize(ECP_IMAGE_SIZE, 0);
  return image;
}

// Decodes and reports whether the packet was refused; any other outcome fails.
bool Refused(CECPacket& packet, const std::vector<uint8_t>& image) {
  try {
    packet.Decode(reinterpret_cast<const _ECPACKET*>(image.data()));
    return false;
  } catch (int code) {
    EXPECT_EQ(code, ECP_UNDERFLOW);
    return true;
  }
}

TEST(PacketMalformed, BodyLengthsBeyondTheImageAreRefusedByEveryClass) {
  for (const PacketCase& c : AllPacketCases()) {
    for (uint32_t length : {8181u, 65523u, 65524u, 65535u}) {
      auto packet = c.filled();
      std::vector<uint8_t> image = Received(*packet);
      SetU16(image, 10, length);
      auto target = c.blank();
      EXPECT_TRUE(Refused(*target, image)) << c.name << " " << length;
    }
  }
}

TEST(PacketMalformed, CountsBeyondTheBodyAreRefused) {
  // Keep-alive answer: the message count sits at body offset 8.
  CECPKeepAliveAns answer(7);
  std::vector<uint8_t> image = Received(answer);
  CECPKeepAliveAns read;
  EXPECT_FALSE(Refused(read, image));
  for (uint32_t count : {8u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {  // 7 bytes are there
    SetU32(image, ECP_HEADER_SIZE + 8, count);
    EXPECT_TRUE(Refused(read, image)) << count;
  }

  // A list text whose count claims more than the body holds.
  CECPListContactAns list(1, 0, "");
  list.m_list = "a,b,c";
  image = Received(list);
  size_t listCount = ECP_HEADER_SIZE + 12 + 12;
  SetU32(image, listCount, 0x40000000);
  CECPListContactAns listRead;
  EXPECT_TRUE(Refused(listRead, image));
  SetU32(image, listCount, 6);
  EXPECT_TRUE(Refused(listRead, image));
  SetU32(image, listCount, 5);
  EXPECT_FALSE(Refused(listRead, image));
  EXPECT_EQ(listRead.m_list, "a,b,c");

  // The members text of an add-group request.
  CECPAddGroupReq group;
  group.m_members = "m1,m2";
  image = Received(group);
  SetU32(image, ECP_HEADER_SIZE + 4 + 4 + 4, 0xFFFFFFF0u);
  CECPAddGroupReq groupRead;
  EXPECT_TRUE(Refused(groupRead, image));
}

TEST(PacketMalformed, ChatBinaryLengthAboveTheBufferIsRefused) {
  // Default chat: the binary length is the last u16 of its 46-byte body.
  CECPChat chat;
  std::vector<uint8_t> image = Received(chat);
  size_t lengthAt = ECP_HEADER_SIZE + 44;
  struct {
    uint32_t binary;
    uint32_t bodyExtra;  // binary bytes present after the length
    bool refused;
  } cases[] = {
      {7462, 7462, false},  // the most a chat carries, ending exactly at the body's end
      {7463, 7463, true},   // present in the body, but more than the chat holds
      {100, 99, true},      // breaks off inside the binary data
  };
  for (const auto& c : cases) {
    SetU16(image, lengthAt, c.binary);
    SetU16(image, 10, 46 + c.bodyExtra);
    CECPChat read;
    EXPECT_EQ(Refused(read, image), c.refused) << c.binary;
    if (!c.refused) {
      EXPECT_EQ(read.m_binaryLength, c.binary);
    }
  }
}

// Random damage to valid images of every class: flipped bytes, changed
// counts and lengths, cut bodies. Fixed seed, so a failure repeats.
TEST(PacketMalformed, MutatedImagesDecodeOrThrowUnderflow) {
  std::mt19937 random(20240611);
  auto pick = [&random](uint32_t n) { return std::uniform_int_distribution<uint32_t>(0, n - 1)(random); };
  int refused = 0, decoded = 0;
  for (const PacketCase& c : AllPacketCases()) {
    auto source = c.filled();
    const std::vector<uint8_t> valid = Received(*source);
    uint32_t size = static_cast<uint32_t>(ECP_HEADER_SIZE + source->m_bodyLength);
    for (int round = 0; round < 60; ++round) {
      std::vector<uint8_t> image = valid;
      for (uint32_t edits = 1 + pick(3); edits > 0; --edits) {
        switch (pick(5)) {
          case 0:  // flip a byte
            image[pick(size)] ^= static_cast<uint8_t>(1 + pick(255));
            break;
          case 1:  // a count or number: large, small or off by a little
            if (size >= 4) {
              size_t at = pick(size - 3);
              uint32_t value = pick(3) == 0 ? static_cast<uint32_t>(random()) : pick(64);
              SetU32(image, at, value);
            }
            break;
          case 2:  // cut the body
            SetU16(image, 10, pick(size - ECP_HEADER_SIZE + 1));
            break;
          case 3:  // announce more body than was sent
            SetU16(image, 10, std::min<uint32_t>(size - ECP_HEADER_SIZE + pick(64), 65535));
            break;
          case 4:  // another version
            image[0] = static_cast<uint8_t>(pick(2) ? 14 : pick(256));
            break;
        }
      }
      auto target = c.blank();
      if (Refused(*target, image)) {
        ++refused;
        continue;
      }
      ++decoded;
      // What was read fits again: a decoded packet can always be sent on.
      EXPECT_NE(target->Encode(2), nullptr) << c.name << " round " << round;
    }
  }
  // Both outcomes occur, so the damage neither always nor never breaks an image.
  EXPECT_GT(refused, 0);
  EXPECT_GT(decoded, 0);
}

}  // namespace
