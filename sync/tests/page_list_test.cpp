// The paged download, on the delivery-company list: the pages asked for, the
// companies stored (matched by name), and the high-water mark kept only after
// a complete run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/data_manager.h"
#include "data/records/delivery_company.h"
#include "sync/calls/page_list_task.h"
#include "sync/master/delivery_tasks.h"
#include "sync/tests/master_env.h"

namespace pelk::synctest {
namespace {

using pelk::testing::ScriptedReply;

// Builds one reply of /dc/list. total and pageSize come as text so that a null can leave the field
// out and a case can send a value such as -20.
std::string Page(int fromDate, const char* total, const char* pageSize, int page,
                 const std::string& companys) {
  std::string body =
      "{\"errCode\":0,\"fromDate\":" + std::to_string(fromDate) + ",\"page\":" + std::to_string(page);
  if (total) body += std::string(",\"total\":") + total;
  if (pageSize) body += std::string(",\"pageSize\":") + pageSize;
  int count = 0;
  // Counts the companies by their opening braces, so they must be flat objects: kA and kB together
  // give 2, an empty list 0.
  for (char ch : companys) count += ch == '{';
  return body + ",\"return\":" + std::to_string(count) + ",\"companys\":[" + companys + "]}";
}

std::vector<CDeliveryCompany> Companies(CDataManager& data) {
  std::vector<CDeliveryCompany> rows;
  CDeliveryCompany filter;
  // The bits of m_ullMask say which fields of a record count; the tests below set 0x2, 0x4 and 0x8
  // for rid, dcCode and dcName.
  filter.m_ullMask = 0xFF;
  CDBSmartQuery* query = data.StartGetDeliveryCompany(filter, 0, 0, nullptr, 1, 1);
  CDeliveryCompany row;
  row.m_ullMask = 0xFF;
  while (query && data.GetNextDeliveryCompany(query, row)) rows.push_back(row);
  if (query) data.EndQuery(query);
  return rows;
}

struct PageCase {
  const char* name;
  std::vector<std::string> replies;  // served in order
  std::vector<std::string> asked;    // the "page" field of each request
  DWORD result;
  LONG mark;          // row 58 afterwards (it starts at 7)
  const char* names;  // the stored companies, in row order
};

class PageLoopTest : public ::testing::TestWithParam<PageCase> {};

TEST_P(PageLoopTest, PagesAskedAndMark) {
  const PageCase& c = GetParam();
  MasterEnv env;
  // The 7 must come back as fromdate in every request, also on later pages, and a case that ends
  // with 7 shows that the run left the mark alone.
  env.SetMark(SETTING_SYNC_DC_LAST_UPDATED, 7);
  // A company already known by name takes the cloud's data whatever its id.
  CDeliveryCompany known;
  known.rid = 1;
  known.dcName = L"顺丰";
  known.m_ullMask = 0x2 | 0x8;
  ASSERT_EQ(env.Data().AddDeliveryCompany(known), 0u);
  for (const std::string& reply : c.replies) env.Cloud().Queue("POST", "/dc/list", ScriptedReply::Ok(reply));

  CListDeliveryCompanyTask task(env.bid, env.uid);
  EXPECT_EQ(env.Run(task), c.result) << c.name;

  std::vector<std::string> asked;
  for (const auto& request : env.RequestsTo("/dc/list")) {
    asked.push_back(FieldValue(request, "page"));
    EXPECT_EQ(FieldValue(request, "fromdate"), "7") << c.name;
  }
  EXPECT_EQ(asked, c.asked) << c.name;
  EXPECT_EQ(env.Mark(SETTING_SYNC_DC_LAST_UPDATED), c.mark) << c.name;
  std::wstring names;
  for (const CDeliveryCompany& row : Companies(env.Data()))
    names += (names.empty() ? L"" : L",") + std::wstring(row.dcName.GetString());
  EXPECT_EQ(names, pelk::transfertest::Wide(c.names).GetString()) << c.name;
  // Failed runs log this line too, so it tells that the run is over, not that it went well.
  EXPECT_TRUE(env.Logged(L"快递更新完成。")) << c.name;
}

const std::string kSf = "{\"id\":99,\"name\":\"顺丰\",\"phone\":\"95338\"}";
// A has id 1, the same as the rid the test gives to 顺丰. It is stored as a new company all the
// same, which matching by id would not do.
const std::string kA = "{\"id\":1,\"name\":\"A\"}", kB = "{\"id\":2,\"name\":\"B\"}",
                  kC = "{\"id\":3,\"name\":\"C\"}";

// A total of 45 at 20 a page makes 3 pages, the last one part full. Without a page size above 0
// only one page is asked for, and the run still counts as complete. The task counts the pages
// itself, so replies that repeat page 1 do not confuse it. The mark comes from the last page's
// fromDate: 900 is stored, 0 leaves the 7. Result and mark can part: a failure in mid-page returns
// 0 yet keeps the old mark.
INSTANTIATE_TEST_SUITE_P(
    Replies, PageLoopTest,
    ::testing::Values(
        PageCase{"three pages",
                 {Page(0, "45", "20", 1, kA), Page(0, "45", "20", 2, kB), Page(900, "45", "20", 3, kC)},
                 {"1", "2", "3"},
                 0,
                 900,
                 "顺丰,A,B,C"},
        PageCase{"empty list", {Page(900, "0", "20", 1, "")}, {"1"}, 0, 900, "顺丰"},
        PageCase{"page size 0", {Page(900, "45", "0", 1, kA)}, {"1"}, 0, 900, "顺丰,A"},
        PageCase{"page size missing", {Page(900, "45", nullptr, 1, kA)}, {"1"}, 0, 900, "顺丰,A"},
        PageCase{"page size below 0", {Page(900, "45", "-20", 1, kA)}, {"1"}, 0, 900, "顺丰,A"},
        PageCase{"reply repeats page 1",
                 {Page(0, "45", "20", 1, kA), Page(0, "45", "20", 1, kB), Page(900, "45", "20", 1, kC)},
                 {"1", "2", "3"},
                 0,
                 900,
                 "顺丰,A,B,C"},
        PageCase{"no mark on the last page", {Page(0, "2", "20", 1, kA + "," + kB)}, {"1"}, 0, 7, "顺丰,A,B"},
        // The second has no name (6): the others are stored, the page ends with the fifth's 0.
        PageCase{"second of five fails",
                 {Page(900, "5", "20", 1, kA + ",{\"id\":5,\"code\":\"x\"}," + kB + "," + kC + "," + kSf)},
                 {"1"},
                 0,
                 7,
                 "顺丰,A,B,C"},
        PageCase{"last of two fails",
                 {Page(900, "2", "20", 1, kA + ",{\"id\":5,\"name\":\"\"}")},
                 {"1"},
                 6,
                 7,
                 "顺丰,A"},
        PageCase{"server error", {"{\"errCode\":10001,\"errMsg\":\"no\"}"}, {"1"}, 7, 7, "顺丰"}),
    [](const ::testing::TestParamInfo<PageCase>& info) {
      std::string name = info.param.name;
      // gtest takes only letters, digits and underscores in these names: "page size 0" becomes
      // page_size_0. The cast matters because isalnum is undefined for a negative char.
      for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST(PageListTest, KnownNameIsUpdatedWhateverItsId) {
  MasterEnv env;
  CDeliveryCompany known;
  known.rid = 1;
  known.dcName = L"顺丰";
  known.dcCode = L"old";
  known.m_ullMask = 0x2 | 0x4 | 0x8;
  ASSERT_EQ(env.Data().AddDeliveryCompany(known), 0u);
  env.Cloud().Queue("POST", "/dc/list", ScriptedReply::Ok(Page(900, "1", "20", 1, kSf)));
  CListDeliveryCompanyTask task(env.bid, env.uid);
  ASSERT_EQ(env.Run(task), 0u);
  const std::vector<CDeliveryCompany> rows = Companies(env.Data());
  ASSERT_EQ(rows.size(), 1u);
  // The row is the old one, found by its name: its rid goes from 1 to 99 and no second row
  // appears.
  EXPECT_EQ(rows[0].rid, 99u);
  EXPECT_EQ(rows[0].dcPhone, CString(L"95338"));
  EXPECT_EQ(rows[0].dcCode, CString(L"old"));  // not in the reply: kept
}

// 2147483647 records at 2 a page round up to 1073741824 pages. Adding pageSize - 1 in 32 bits
// before dividing would overflow.
TEST(PageListTest, PageCountDoesNotOverflow) { EXPECT_EQ(PelkPageCount(0x7FFFFFFF, 2), 0x40000000); }

}  // namespace
}  // namespace pelk::synctest
