// Copying and comparing the column fields of a record by its column table.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>

#include "data/record_copy.h"
#include "database/field_define.h"
#include "platform/win/cstring.h"

namespace {

// One column of each stored size, and a member that is no column.
struct Row {
  int count = 1;
  float weight = 1.5f;
  LONGLONG at = 1700000000;
  CString name = L"tea";
  int notAColumn = 7;
};

const tagFILED_DEFINE* Fields() {
  static const Row sample;
  auto place = [](const void* field) {
    return static_cast<int>(static_cast<const char*>(field) - reinterpret_cast<const char*>(&sample));
  };
  static const tagFILED_DEFINE fields[] = {
      {0x1, L"count", FIELD_TYPE_INT, place(&sample.count), 0},
      {0x2, L"weight", FIELD_TYPE_FLOAT, place(&sample.weight), 0},
      {0x4, L"at", FIELD_TYPE_DATETIME, place(&sample.at), 0},
      {0x8, L"name", FIELD_TYPE_STRING, place(&sample.name), 0},
      {0, nullptr, 0, 0, 0},
  };
  return fields;
}

TEST(RecordCopyTest, EveryColumnKindIsComparedAndCopied) {
  const std::function<void(Row&)> changes[] = {
      [](Row& r) { r.count = 2; },
      [](Row& r) { r.weight = 2.5f; },
      [](Row& r) { r.at += 1LL << 40; },  // only the high half differs
      [](Row& r) { r.name = L"coffee"; },
  };
  for (size_t i = 0; i < std::size(changes); ++i) {
    Row a, b;
    changes[i](b);
    b.notAColumn = 9;
    EXPECT_FALSE(PelkSameColumns(&a, &b, Fields())) << i;
    PelkCopyColumns(&a, &b, Fields());
    EXPECT_TRUE(PelkSameColumns(&a, &b, Fields())) << i;
    EXPECT_EQ(7, a.notAColumn) << i;
  }
}

TEST(RecordCopyTest, MembersOutsideTheTableDoNotCount) {
  Row a, b;
  b.notAColumn = 9;
  EXPECT_TRUE(PelkSameColumns(&a, &b, Fields()));
}

}  // namespace
