// The table-name list of a dinner whose guests moved.
#include <gtest/gtest.h>

#include "operations/table_move.h"
#include "platform/win/codepage.h"

namespace {

// A1 is also the start of A10, so a plain substring replace would turn "A10" into "B20"; the cases
// place A10 on either side of A1 and alone to catch that.
TEST(RoomNameListTest, OnlyWholeItemsAreReplaced) {
  struct Case {
    const wchar_t* list;
    const wchar_t* result;
    bool replaced;
  } cases[] = {
      {L"A1,A10", L"B2,A10", true},
      {L"A10,A1", L"A10,B2", true},
      {L"A1", L"B2", true},
      {L"A10", L"A10", false},
      {L"", L"", false},
      {L"A1,A1", L"B2,B2", true},
  };
  for (const Case& c : cases) {
    // Replacement edits the list in place, so each case works on its own copy.
    CString list = c.list;
    EXPECT_EQ(c.replaced, tablemove::ReplaceTableName(list, L"A1", L"B2")) << win::ToUtf8(c.list);
    EXPECT_STREQ(c.result, list.GetString()) << win::ToUtf8(c.list);
  }
}

}  // namespace
