// Where a password could have leaked to: every column of every table, and
// the SQLite files (database, journal, write-ahead log).
#pragma once

#include <string>
#include <vector>

#include "data/data_manager.h"
#include "data/tests/data_test_env.h"

namespace pelk::credtest {

// "table.column" of every column whose value holds the text in some row.
std::vector<std::string> ColumnsHolding(CDataManager& data, pelk::datatest::Backend backend,
                                        const std::wstring& text);
// True when one of the SQLite files of the folder holds the text's UTF-8 bytes.
bool SqliteFilesHold(const pelk::testing::TempProgramFolder& folder, const std::wstring& text);

}  // namespace pelk::credtest
