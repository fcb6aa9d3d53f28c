// Column bits by name: known names give their bits, a name the table does
// not hold is an error, never an empty mask that reads as "no column".
#include "database/column_bits.h"

#include <gtest/gtest.h>

#include "database/tests/test_record.h"

namespace {

using namespace dbtest;

TEST(ColumnBitsTest, NamesGiveTheirBitsAndAnUnknownNameFails) {
  struct Case {
    std::initializer_list<LPCWSTR> names;
    bool found;
    ULONGLONG bits;
  } cases[] = {
      {{L"id", L"iName"}, true, kId | kName},
      {{}, true, 0},
      {{L"iName", L"iNmae"}, false, 0},  // one misspelt name spoils the whole look-up
      {{L"ID"}, false, 0},               // names are compared exactly
  };
  for (const Case& c : cases) {
    ULONGLONG bits = ~0ULL;
    EXPECT_EQ(c.found, LookupColumnBits(kItemTable, c.names, bits)) << c.names.size();
    EXPECT_EQ(c.bits, bits) << c.names.size();
  }
  EXPECT_EQ(kAllValues | kData, AllColumnBits(kItemTable));
}

}  // namespace
