// Every packet class reads back exactly what it wrote, and its copies and
// assigned objects write the same image.
#include <gtest/gtest.h>

#include "packet_catalogue.h"

namespace {

// Four different bytes with the top bit set, so a reordered sequence number would not compare
// equal.
constexpr uint32_t kSequence = 0xA1B2C3D4;

class PacketRoundTrip : public testing::TestWithParam<PacketCase> {};

// Compares images rather than members, so no list of fields is needed here. The ASSERT stops the
// test before ImageBytes would read through a null pointer.
TEST_P(PacketRoundTrip, DecodeOfEncodeEncodesTheSameImage) {
  const PacketCase& c = GetParam();
  auto source = c.filled();
  const _ECPACKET* encoded = source->Encode(kSequence);
  ASSERT_NE(encoded, nullptr);
  std::vector<uint8_t> image = ImageBytes(encoded);

  auto decoded = c.blank();
  decoded->Decode(reinterpret_cast<const _ECPACKET*>(image.data()));
  EXPECT_EQ(decoded->m_sequence, kSequence);
  EXPECT_EQ(decoded->m_type, source->m_type);
  EXPECT_EQ(decoded->m_imageLength, image.size());
  EXPECT_EQ(ImageBytes(decoded->Encode(kSequence)), image);
}

// The assignment goes to a blank object, so a filled field that it misses keeps its default and
// changes the image.
TEST_P(PacketRoundTrip, CopiesAndAssignedObjectsCarryEveryField) {
  const PacketCase& c = GetParam();
  auto source = c.filled();
  auto copy = c.copy(*source);
  auto assigned = c.blank();
  c.assign(*assigned, *source);
  std::vector<uint8_t> image = ImageBytes(source->Encode(kSequence));
  EXPECT_EQ(ImageBytes(copy->Encode(kSequence)), image);
  EXPECT_EQ(ImageBytes(assigned->Encode(kSequence)), image);
}

// The entry name becomes part of the test name, so a failure shows its packet class.
INSTANTIATE_TEST_SUITE_P(AllClasses, PacketRoundTrip, testing::ValuesIn(AllPacketCases()),
                         [](const testing::TestParamInfo<PacketCase>& info) { return info.param.name; });

}  // namespace
