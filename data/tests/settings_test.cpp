// Settings: defaults, first and later writes, bindings, the built-in rows
// and concurrent first writes.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "data/records/setting.h"
#include "data/tests/backend_test.h"

using pelk::datatest::DataEnv;

namespace {

// Both helpers go to the setting rows through the record calls, not the typed getters. A getter
// hides whether its value came from a row or from a built-in default, and the tests need to tell
// the two apart.
class SettingsTest : public pelk::datatest::BackendTest {
 protected:
  // Counts the rows with this section and key. Only the fields named in m_ullWhere are conditions,
  // so rows of different businesses or cashiers are counted together. The count starts at -1 and
  // the call's result is dropped: a call that never sets the count then matches neither the 0 nor
  // the 1 the tests expect.
  LONG Rows(LPCTSTR section, LPCTSTR key) {
    CSetting filter;
    filter.sSection = section;
    filter.sName = key;
    filter.m_ullWhere = SettingCol::sSection | SettingCol::sName;
    LONG count = -1;
    env_.Data().GetSettingCount(filter, nullptr, count);
    return count;
  }

  // m_ullMask asks for the type column alone, so nothing but sType is meaningful in the row that
  // was read.
  CString TypeOf(LPCTSTR section, LPCTSTR key) {
    CSetting row;
    row.sSection = section;
    row.sName = key;
    row.m_ullWhere = SettingCol::sSection | SettingCol::sName;
    row.m_ullMask = SettingCol::sType;
    env_.Data().GetSetting(row);
    return row.sType;
  }
};

TEST_P(SettingsTest, DefaultsUntilFirstWrite) {
  CDataManager& data = env_.Data();
  const UINT bid = 3;
  // Rows 4 and 43 have different defaults, 9 and 120, and nothing is stored yet, so each value
  // must come from the built-in row itself.
  EXPECT_EQ(9, data.GetSettingLong(&bid, 4));
  EXPECT_EQ(120, data.GetSettingLong(&bid, 43));
  CString text;
  EXPECT_EQ(CString(L"127.0.0.1"), CString(data.GetSettingStr(nullptr, 38, text)));
  EXPECT_FLOAT_EQ(0.264583319f, data.GetSettingFloat(&bid, 13));
  EXPECT_EQ(CString(L"vuvodidizu"), CString(data.GetSettingStr(nullptr, SETTING_SERVER_PWD, text)));
  EXPECT_EQ(0, Rows(L"OrderPkgListPrint", L"PageSize"));  // reading writes nothing
  EXPECT_EQ(0, Rows(L"server", L"pwd"));

  ASSERT_EQ(0u, data.SetSettingLong(&bid, 4, 11));
  EXPECT_EQ(11, data.GetSettingLong(&bid, 4));
  EXPECT_EQ(CString(L"int"), TypeOf(L"OrderPkgListPrint", L"PageSize"));
  // This write has to find and update the row inserted by the first one. A second insert would
  // raise the count below to 2.
  ASSERT_EQ(0u, data.SetSettingLong(&bid, 4, 12));
  EXPECT_EQ(1, Rows(L"OrderPkgListPrint", L"PageSize"));

  // A row first written as text keeps its type when a number is stored.
  ASSERT_EQ(0u, data.SetSettingStr(nullptr, nullptr, L"list", L"width", L"abc"));
  // The last argument is the fallback for a missing row. Here the row exists with text that does
  // not parse, so the answer is 0 and not 5.
  EXPECT_EQ(0, data.GetSettingLong(nullptr, nullptr, L"list", L"width", 5));  // not a number
  ASSERT_EQ(0u, data.SetSettingLong(nullptr, nullptr, L"list", L"width", -42));
  EXPECT_EQ(-42, data.GetSettingLong(nullptr, nullptr, L"list", L"width", 5));
  EXPECT_EQ(CString(L"string"), TypeOf(L"list", L"width"));

  // The declared range is not enforced: fontSize (1..100) takes 500.
  ASSERT_EQ(0u, data.SetSettingLong(&bid, SETTING_PKG_LIST_PRINT_FONT_SIZE, 500));
  // The value must come back as stored too: a getter that clamped to the range would return 100.
  EXPECT_EQ(500, data.GetSettingLong(&bid, SETTING_PKG_LIST_PRINT_FONT_SIZE));

  ASSERT_EQ(0u, data.SetSettingFloat(&bid, 24, 0.5f));
  // A float is stored as text with six decimals. 0.5 is exact in binary, so the expected text has
  // no rounding digits.
  EXPECT_EQ(CString(L"0.500000"), CString(data.GetSettingStr(&bid, 24, text)));
}

TEST_P(SettingsTest, BusinessBindingAndBadRows) {
  CDataManager& data = env_.Data();
  const UINT shopA = 1, shopB = 2;
  ASSERT_EQ(0u, data.SetSettingLong(&shopA, 43, 30));
  EXPECT_EQ(30, data.GetSettingLong(&shopA, 43));
  EXPECT_EQ(120, data.GetSettingLong(&shopB, 43));  // another business: default
  // Business 1 holds the one stored row for 43, so a look-up without a business has a single
  // possible answer, 30.
  EXPECT_EQ(30, data.GetSettingLong(nullptr, 43));  // no business: any row

  CString text(L"keep");
  // Neither number names a built-in row. Numeric getters answer 0, the text getter hands back the
  // caller's string unchanged, and all three setters answer 6.
  for (int bad : {83, -1}) {
    EXPECT_EQ(0, data.GetSettingLong(nullptr, bad));
    EXPECT_EQ(CString(L"keep"), CString(data.GetSettingStr(nullptr, bad, text)));
    EXPECT_EQ(0.0f, data.GetSettingFloat(nullptr, bad));
    EXPECT_EQ(6u, data.SetSettingLong(nullptr, bad, 1));
    EXPECT_EQ(6u, data.SetSettingStr(nullptr, bad, L"x"));
    EXPECT_EQ(6u, data.SetSettingFloat(nullptr, bad, 1.0f));
  }
  // The cashier calls number their rows separately: 43 works in the calls above, while 30 is
  // refused here.
  EXPECT_EQ(0, data.GetCashierSettingLong(5, 30));
  EXPECT_EQ(6u, data.SetCashierSettingLong(5, 30, 1));
}

TEST_P(SettingsTest, CashierRows) {
  CDataManager& data = env_.Data();
  EXPECT_EQ(20, data.GetCashierSettingLong(7, 6));
  ASSERT_EQ(0u, data.SetCashierSettingLong(7, 6, 50));
  EXPECT_EQ(50, data.GetCashierSettingLong(7, 6));
  // The 50 belongs to cashier 7 alone, so cashier 8 still sees the default.
  EXPECT_EQ(20, data.GetCashierSettingLong(8, 6));

  // Cashier id 0 is refused and stores nothing.
  EXPECT_EQ(6u, data.SetCashierSettingLong(0, 6, 99));
  EXPECT_EQ(6u, data.SetCashierSettingStr(0, 0, L"x"));
  EXPECT_EQ(20, data.GetCashierSettingLong(0, 6));
  CString text(L"keep");
  // With cashier 0 the text getter returns null and leaves the buffer alone. This differs from
  // GetSettingStr with a bad row number, which gives back the buffer's text.
  EXPECT_EQ(nullptr, data.GetCashierSettingStr(0, 0, text));
  EXPECT_EQ(CString(L"keep"), text);
  // Rows does not filter by cashier, so the 1 is cashier 7's row. Had the write for cashier 0 been
  // stored, the count would be 2.
  EXPECT_EQ(1, Rows(L"DlgOrderManager", L"OrdersPerPage"));
}

TEST_P(SettingsTest, LoginPasswordIsKeptOnlyWhileRemembered) {
  CDataManager& data = env_.Data();
  CString text;
  // Off by default: the password is not stored.
  ASSERT_EQ(0u, data.SetCashierSettingStr(7, CASHIER_SETTING_LOGIN_PWD, L"pw1"));
  // The write before this returned 0 although nothing was kept, so a caller cannot learn from the
  // result that the password was dropped.
  EXPECT_EQ(CString(L""), CString(data.GetCashierSettingStr(7, CASHIER_SETTING_LOGIN_PWD, text)));
  // The flag must be on before the password is written; pw1, written earlier, is not brought back
  // by it.
  ASSERT_EQ(0u, data.SetCashierSettingLong(7, CASHIER_SETTING_REMEMBER_PWD, 1));
  ASSERT_EQ(0u, data.SetCashierSettingStr(7, CASHIER_SETTING_LOGIN_PWD, L"pw2"));
  EXPECT_EQ(CString(L"pw2"), CString(data.GetCashierSettingStr(7, CASHIER_SETTING_LOGIN_PWD, text)));
  // Switching the flag off is enough to make the password read as empty, with no separate write to
  // the password row.
  ASSERT_EQ(0u, data.SetCashierSettingLong(7, CASHIER_SETTING_REMEMBER_PWD, 0));
  EXPECT_EQ(CString(L""), CString(data.GetCashierSettingStr(7, CASHIER_SETTING_LOGIN_PWD, text)));

  // The administrator's pair of rows follows the same rule through the plain setting calls,
  // without a cashier id.
  ASSERT_EQ(0u, data.SetSettingLong(nullptr, SETTING_ADMIN_REMEMBER_PWD, 1));
  ASSERT_EQ(0u, data.SetSettingStr(nullptr, SETTING_ADMIN_LOGIN_PWD, L"adm"));
  EXPECT_EQ(CString(L"adm"), CString(data.GetSettingStr(nullptr, SETTING_ADMIN_LOGIN_PWD, text)));
  ASSERT_EQ(0u, data.SetSettingLong(nullptr, SETTING_ADMIN_REMEMBER_PWD, 0));
  EXPECT_EQ(CString(L""), CString(data.GetSettingStr(nullptr, SETTING_ADMIN_LOGIN_PWD, text)));
}

TEST_P(SettingsTest, ConcurrentFirstWritesStoreOneRow) {
  // A few rounds, each on a new key, so that a writer that loses the race
  // at any moment of its read-insert-update sequence shows up.
  for (LPCTSTR key : {L"k1", L"k2", L"k3", L"k4", L"k5"}) {
    std::vector<std::thread> threads;
    // The vector gets its full size before any thread starts, so no slot moves while threads
    // write. 99 is not a result expected here, so a slot that was never filled fails the check for
    // 0.
    std::vector<DWORD> results(6, 99);
    for (size_t i = 0; i < results.size(); ++i)
      threads.emplace_back([&, i] {
        // i is captured by value because the loop keeps changing it. Each thread writes its own
        // slot, so the results need no lock.
        results[i] = env_.Data().SetSettingLong(nullptr, nullptr, L"race", key, static_cast<LONG>(i));
      });
    // Joining comes before the results are read, and before the vector goes out of scope:
    // destroying a joinable std::thread ends the process.
    for (auto& t : threads) t.join();
    for (DWORD r : results) EXPECT_EQ(0u, r) << key;
    // Which of the values 0 to 5 survives depends on timing, so the row count is checked and the
    // value is not.
    EXPECT_EQ(1, Rows(L"race", key));
  }
}

PELK_BACKEND_TESTS(SettingsTest);

}  // namespace
