// Rows as a test reads them back: single rows by id, an order's lines and
// dinner, and a picture of every row of the order tables, so a test can show
// that a failed call left all of them as they were. Also the failing writes
// the tests provoke with triggers.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/data_manager.h"
#include "data/record_copy.h"
#include "data/records/all_records.h"
#include "data/tests/data_test_env.h"
#include "database/smart_query.h"

namespace pelk::datatest {

// Rows as stored now (failed reads fail the test).
CProduct StoredProduct(CDataManager& data, UINT id);
CRoom StoredRoom(CDataManager& data, UINT id);
COrder StoredOrder(CDataManager& data, UINT id);
// The order's dinner row (id 0 when none).
COrderDinner StoredDinner(CDataManager& data, UINT orderId);
// The order's lines in id order, set-meal sub lines included.
std::vector<COrderProduct> StoredLines(CDataManager& data, UINT orderId);

// Sets a product's salable stock.
void SetSalable(CDataManager& data, UINT productId, int salable);

// The trigger that makes every matching write to the table fail (event
// "INSERT", "UPDATE" or "DELETE"); when is a condition on NEW or OLD, or "".
std::wstring FailTriggerSql(Backend backend, const char* name, const char* event, const char* table,
                            const char* when);
// Runs SQL on the data manager's connection (a failure fails the test).
void ExecSql(CDataManager& data, const std::wstring& sql);

// Every row of one table, in the order the query gives them.
template <class T, class Start, class Next>
std::vector<T> ReadAll(CDataManager& data, Start start, Next next) {
  std::vector<T> rows;
  T row;
  row.m_ullMask = ~0ULL;
  CDBSmartQuery* query = start(row);
  while (query && next(query, row)) rows.push_back(row);
  if (query) data.EndQuery(query);
  return rows;
}

// Expects every row of now to equal the row of before, column by column.
template <class T>
void ExpectSame(const std::vector<T>& before, const std::vector<T>& now, const char* what) {
  ASSERT_EQ(before.size(), now.size()) << what;
  for (size_t i = 0; i < now.size(); ++i)
    EXPECT_TRUE(PelkSameColumns(&before[i], &now[i], T::GetFieldDefine())) << what << " row " << i;
}

// Every row of the tables, orders, dinners, order lines and products, in id order.
struct OrderTableRows {
  std::vector<CRoom> rooms;
  std::vector<COrder> orders;
  std::vector<COrderDinner> dinners;
  std::vector<COrderProduct> lines;
  std::vector<CProduct> products;
};

OrderTableRows ReadOrderTableRows(CDataManager& data);
void ExpectSameRows(const OrderTableRows& before, const OrderTableRows& now);

}  // namespace pelk::datatest
