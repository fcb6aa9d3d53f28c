// The log line of a bound statement: values named by their columns, a
// secret column's value masked by its name while the others stay readable.
#include <gtest/gtest.h>

#include "data/records/all_records.h"
#include "data/tests/backend_test.h"

namespace {

class BoundLogTest : public pelk::datatest::BackendTest {};

// The length test comes first because the subtraction is unsigned and would wrap for a tail longer
// than the text.
bool EndsWith(const std::wstring& text, const std::wstring& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The line of the statement that starts with `head`, or "".
std::wstring LineOf(const std::vector<std::wstring>& lines, const std::wstring& head) {
  // The first matching line wins. When none matches, the empty result makes the caller's EXPECT_NE
  // on find() fail, so a missing statement does not go unnoticed.
  for (const auto& line : lines)
    if (line.find(L"sql=" + head) != std::wstring::npos) return line;
  return std::wstring();
}

TEST_P(BoundLogTest, SecretColumnMaskedByName) {
  CUser user;
  user.uBusinessId = 1;
  user.uUsername = L"clerk";
  user.SetPassword(L"hunter2");
  user.m_ullMask = UserCol::kAll & ~UserCol::id;
  // Throws away what opening and checking the database logged, so the lines taken later belong to
  // the two statements under test.
  env_.TakeLog();
  ASSERT_EQ(0u, Data().AddUser(user));
  // The password is now the value being set and the user name the value selected by, so the update
  // has to mask one bound value and show the other, in placeholder order.
  user.m_ullMask = UserCol::uPassword;
  user.m_ullWhere = UserCol::uUsername;
  ASSERT_EQ(0u, Data().SetUser(user));
  const std::vector<std::wstring> lines = env_.TakeLog();

  const std::wstring insert = LineOf(lines, L"INSERT INTO pelkUser  (");
  EXPECT_NE(std::wstring::npos, insert.find(L"uUsername='clerk'")) << insert;
  EXPECT_NE(std::wstring::npos, insert.find(L"uPassword='***'")) << insert;
  EXPECT_NE(std::wstring::npos, insert.find(L"uSalt='***'")) << insert;
  const std::wstring update = LineOf(lines, L"UPDATE pelkUser SET uPassword=? ");
  EXPECT_NE(std::wstring::npos, update.find(L" -- uPassword='***',uUsername='clerk'")) << update;
  // The masked columns above cover two statements; this covers every captured line, whatever wrote
  // it.
  for (const auto& line : lines) {
    EXPECT_EQ(std::wstring::npos, line.find(user.uPassword.GetString())) << line;
    EXPECT_EQ(std::wstring::npos, line.find(user.uSalt.GetString())) << line;
  }
}

// Each statement kind logs the text the builders write, bound values after it.
TEST_P(BoundLogTest, StatementTextsOfEachKind) {
  constexpr ULONGLONG kName = 0x8;  // bName
  CBusiness b;
  b.bName = L"Shop";
  b.bUsername = L"owner";
  b.m_ullMask = kName | BusinessCol::bUsername;
  env_.TakeLog();
  ASSERT_EQ(0u, Data().AddBusiness(b));
  // From here on the record is selected by the id that the insert left in it, and only the name
  // column is read or written.
  b.m_ullWhere = BusinessCol::id;
  b.m_ullMask = kName;
  ASSERT_EQ(0u, Data().GetBusiness(b));
  ASSERT_EQ(0u, Data().SetBusiness(b));
  // The two zeros leave no limit in the expected text, and the id column with the final 1 gives
  // "ORDER BY id ASC".
  CDBSmartQuery* list = Data().StartGetBusiness(b, 0, 0, nullptr, BusinessCol::id, 1);
  ASSERT_NE(nullptr, list);
  Data().EndQuery(list);
  ASSERT_EQ(0u, Data().DeleteBusiness(b));
  const std::vector<std::wstring> lines = env_.TakeLog();
  const std::wstring id = std::to_wstring(b.id);
  for (const std::wstring& want : std::vector<std::wstring>{
           L"sql=INSERT INTO pelkBusiness  (bName,bUsername ) VALUES(?,? )  -- "
           L"bName='Shop',bUsername='owner'",
           L"sql=SELECT bName  FROM pelkBusiness  WHERE (id=?) -- id=" + id,
           L"sql=UPDATE pelkBusiness SET bName=?  WHERE (id=?) -- bName='Shop',id=" + id,
           L"sql=SELECT bName  FROM pelkBusiness  WHERE (id=?) ORDER BY id ASC  -- id=" + id,
           L"sql=DELETE FROM pelkBusiness  WHERE (id=?) -- id=" + id,
       }) {
    bool found = false;
    // Only the end is compared, since a captured line starts with the name of the logging
    // function.
    for (const auto& line : lines) found = found || EndsWith(line, want);
    EXPECT_TRUE(found) << std::string(want.begin(), want.end());
  }
  if (HasFailure())
    for (const auto& line : lines) ADD_FAILURE() << std::string(line.begin(), line.end());
}

// Runs the suite on both back ends; a TEST_P does not run without such an instantiation.
PELK_BACKEND_TESTS(BoundLogTest);

}  // namespace
