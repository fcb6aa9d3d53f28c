/*
 * Looks for a text in a test database in two ways. ColumnsHolding asks through SQL, counting the
 * matching rows for every column the schema lists, while SqliteFilesHold reads the raw files and
 * so also sees bytes that no row shows any more.
 */
#include "data/credentials/tests/secret_scan.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <utility>

#include "database/smart_query.h"
#include "platform/win/codepage.h"

namespace pelk::credtest {

// The text goes into the LIKE pattern as it is, so it must hold no quote, percent sign or
// underscore.
std::vector<std::string> ColumnsHolding(CDataManager& data, pelk::datatest::Backend backend,
                                        const std::wstring& text) {
  const wchar_t* columnsSql =
      backend == pelk::datatest::kSqlite
          ? L"SELECT m.name, p.name FROM sqlite_master m, pragma_table_info(m.name) p WHERE m.type='table'"
          : L"SELECT table_name, column_name FROM information_schema.columns WHERE table_schema=DATABASE()";
  std::vector<std::pair<CString, CString>> columns;
  EXPECT_EQ(data.CheckDatabase(), 0u);  // this thread's connection
  {
    // The block ends this query before the counting queries start.
    CDBSmartQuery query(L"ColumnsHolding", QUERY_WARN);
    EXPECT_EQ(query.Select(columnsSql), 0u);
    for (; query.HasData(); query.MoveNext()) {
      CString table, column;
      query.GetString(0, table);
      query.GetString(1, column);
      columns.emplace_back(table, column);
    }
  }
  // An empty listing would make every search come back clean without looking anywhere.
  EXPECT_GT(columns.size(), 100u) << "the schema's columns were listed";
  std::vector<std::string> holding;
  for (const auto& [table, column] : columns) {
    CString sql;
    // Each doubled percent sign prints as one, so Old-Biz-71 becomes '%Old-Biz-71%' and is also
    // found inside a longer value.
    sql.Format(L"SELECT COUNT(*) FROM %s WHERE %s LIKE '%%%s%%'", table.GetString(), column.GetString(),
               text.c_str());
    LONG count = 0;
    CDBSmartQuery query(L"ColumnsHolding", QUERY_WARN);
    EXPECT_EQ(query.SelectCount(sql, count), 0u) << win::ToUtf8(sql.GetString());
    if (count > 0) holding.push_back(win::ToUtf8((table + L"." + column).GetString()));
  }
  return holding;
}

bool SqliteFilesHold(const pelk::testing::TempProgramFolder& folder, const std::wstring& text) {
  const std::string bytes = win::ToUtf8(text);
  // A journal or log that does not exist reads as empty and is passed over.
  for (const char* suffix : {"", "-journal", "-wal"}) {
    std::ifstream file(folder.NativePath(std::string("pelkdesk.db") + suffix), std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (content.find(bytes) != std::string::npos) return true;
  }
  return false;
}

}  // namespace pelk::credtest
