// The log line of a bound statement: values named by their columns, a
// secret column's value masked by its name while the others stay readable.
#include <gtest/gtest.h>

#include "data/records/all_records.h"
#include "data/tests/backend_test.h"

namespace {

class BoundLogTest : public pelk::datatest::BackendTest {};

// The line of the statement that starts with `head`, or "".
std::wstring LineOf(const std::vector<std::wstring>& lines, const std::wstring& head) {
  for (const auto& line : lines)
    if (line.find(L"sql=" + head) != std::wstring::npos) return line;
  return std::wstring();
}

TEST_P(BoundLogTest, SecretColumnMaskedByName) {
  CUser user;
  user.uBusinessId = 1;
  user.uUsername = L"clerk";
  user.SetPassword(L"hunter2");
  user.m_ullMask = USER_COLUMN_ALL & ~USER_COLUMN_ID;
  env_.TakeLog();
  ASSERT_EQ(0u, Data().AddUser(user));
  user.m_ullMask = USER_COLUMN_PASSWORD;
  user.m_ullWhere = USER_COLUMN_USERNAME;
  ASSERT_EQ(0u, Data().SetUser(user));
  const std::vector<std::wstring> lines = env_.TakeLog();

  const std::wstring insert = LineOf(lines, L"INSERT INTO pelkUser (");
  EXPECT_NE(std::wstring::npos, insert.find(L"uUsername='clerk'")) << insert;
  EXPECT_NE(std::wstring::npos, insert.find(L"uPassword='***'")) << insert;
  EXPECT_NE(std::wstring::npos, insert.find(L"uSalt='***'")) << insert;
  const std::wstring update = LineOf(lines, L"UPDATE pelkUser SET uPassword=? ");
  EXPECT_NE(std::wstring::npos, update.find(L" -- uPassword='***',uUsername='clerk'")) << update;
  for (const auto& line : lines) {
    EXPECT_EQ(std::wstring::npos, line.find(user.uPassword.GetString())) << line;
    EXPECT_EQ(std::wstring::npos, line.find(user.uSalt.GetString())) << line;
  }
}

PELK_BACKEND_TESTS(BoundLogTest);

}  // namespace
