// The cashier's thread and four workers of the local API open and order
// distinct tables at the same time on one database. A busy database may
// refuse an operation: that is a code (and a retry), never a crash, and
// afterwards tables, orders, dinners and stock agree.
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "database/smart_query.h"
#include "foundation/framework/result_codes.h"
#include "operations/tests/room_fixture.h"

namespace pelk::opstest {
namespace {

constexpr int kThreads = 5;  // the cashier's and four workers
constexpr int kTablesPerThread = 4;
constexpr int kAttempts = 200;
constexpr int kBurgerStock = 1000;

class RoomConcurrencyTest : public RoomTest {
 protected:
  // Runs step until it succeeds, noting every refusal; false when it never does.
  template <class Step>
  bool Retry(Step step) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
      const DWORD ret = step();
      if (ret == RESULT_OK) return true;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        ++refusals_[ret];
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1 + attempt % 7));
    }
    return false;
  }

  static DWORD ReadTable(UINT id, CRoom& table) {
    table = CRoom();
    table.id = id;
    table.m_ullMask = RoomCol::kAll;
    table.m_ullWhere = RoomCol::id;
    return CDataManager::GetInstance()->GetRoom(table);
  }

  // Even tables are opened (the order is made there) and then ordered; odd
  // tables get an order with a burger line stored first, then ordered.
  bool Serve(UINT tableId, int index) {
    COrder stored;
    const UINT burgers = 1 + index % 3;
    if (index % 2 == 0) {
      const bool opened = Retry([&] {
        CRoom table;
        COrderDinner dinner = Guests(L"散客", 2);
        CUIntArray others;
        const DWORD ret = ReadTable(tableId, table);
        return ret ? ret : Rooms().Open(table, dinner, others);
      });
      if (!opened) return false;
    } else {
      const bool added = Retry([&] {
        stored.ClearOrderProductList();
        stored = COrder();
        DWORD ret = Orders().InitNewOrder(stored);
        if (ret) return ret;
        COrderProduct line;
        line.CopyProduct(product_);
        line.opBusinessId = businessId;
        line.opCount = burgers;
        line.opTotalPrice = line.opPrice * burgers;
        line.m_ullMask = OrderProductCol::kAll & ~OrderProductCol::id;
        stored.AddOrderProduct(line);
        stored.oProductPrice = stored.oPrice = line.opTotalPrice;
        return Orders().AddOrder(stored, 1);
      });
      if (!added) return false;
    }
    return Retry([&] {
      CRoom table;
      COrder order(stored);
      COrderDinner dinner = Guests(L"散客", 2);
      CUIntArray others;
      const DWORD ret = ReadTable(tableId, table);
      return ret ? ret : Rooms().Order(table, order, dinner, others);
    });
  }

  CProduct product_;
  std::mutex mutex_;
  std::map<DWORD, int> refusals_;
};

TEST_P(RoomConcurrencyTest, ThreadsServeDistinctTablesAndRowsAgree) {
  SetSalable(burger, kBurgerStock);
  product_ = Product(burger);
  std::vector<UINT> tables;
  for (int i = 0; i < kThreads * kTablesPerThread; ++i) {
    CRoom room;
    room.rBusinessId = businessId;
    room.rStationId = stationId;
    room.rDisplay.Format(L"T%02d", i + 1);
    room.rName = room.rDisplay;
    room.SetStatus(0);
    room.m_ullMask = RoomCol::kAll & ~RoomCol::id;
    ASSERT_EQ(0u, Data().AddRoom(room));
    tables.push_back(room.id);
  }

  std::vector<int> served(kThreads, 0);
  auto work = [&](int thread) {
    for (int i = 0; i < kTablesPerThread; ++i) {
      const int index = thread * kTablesPerThread + i;
      if (Serve(tables[index], index)) ++served[thread];
    }
  };
  std::vector<std::thread> workers;
  for (int t = 1; t < kThreads; ++t) workers.emplace_back(work, t);
  work(0);  // the cashier's own thread
  for (std::thread& worker : workers) worker.join();

  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(kTablesPerThread, served[t]) << "thread " << t;
  for (const auto& [code, count] : refusals_) {
    RecordProperty("refused_" + std::to_string(code), count);
    // Only the database's own codes: no connection, no row, a failed statement.
    EXPECT_TRUE(code == RESULT_INTERNAL_ERROR || code == RESULT_NOT_EXIST || code == RESULT_SQL_FAILED)
        << "code " << code << " seen " << count << " times";
  }

  const StoredRows rows = Rows();
  std::map<UINT, UINT> tableOfOrder;
  for (UINT id : tables) {
    const CRoom room = Room(id);
    EXPECT_EQ(CString(L"SERVICE"), room.rStatus) << id;
    ASSERT_NE(0u, room.rOrderId) << id;
    EXPECT_TRUE(tableOfOrder.emplace(room.rOrderId, id).second) << "order on two tables: " << room.rOrderId;
  }
  // No order, dinner or line of a rolled-back attempt stayed behind.
  EXPECT_EQ(tables.size(), rows.orders.size());
  EXPECT_EQ(tables.size(), rows.dinners.size());
  for (const COrderDinner& dinner : rows.dinners)
    EXPECT_EQ(1u, tableOfOrder.count(dinner.odOrderId)) << dinner.id;
  int sold = 0;
  for (const COrderProduct& line : rows.lines) {
    EXPECT_EQ(1u, tableOfOrder.count(line.opOrderId)) << line.id;
    if (line.opProductId == burger) sold += static_cast<int>(line.opCount);
  }
  EXPECT_EQ(kBurgerStock - sold, Product(burger).pSalableStock);
}

// The cashier's thread holds a write on table A while a worker opens it. On
// SQLite the worker waits for the lock and then succeeds; on MariaDB its lock
// wait runs out and the open fails with a code, leaving every row as it was.
TEST_P(RoomConcurrencyTest, BusyTableIsWaitedForOrRefusedWithACode) {
  const StoredRows before = Rows();
  ASSERT_EQ(0u, Data().Begin());
  CString hold;
  hold.Format(L"UPDATE pelkRoom SET rRemark='held' WHERE id=%u", tableA);
  ASSERT_EQ(0u, Data().ExecSQL(hold));

  DWORD ret = RESULT_OK, code = 0;
  std::wstring text;
  std::thread worker([&] {
    if (GetParam() == kMysql) Data().ExecSQL(L"SET SESSION innodb_lock_wait_timeout=1");
    CRoom table;
    ret = ReadTable(tableA, table);
    if (ret != RESULT_OK) return;
    COrderDinner dinner = Guests(L"散客", 2);
    CUIntArray others;
    ret = Rooms().Open(table, dinner, others);
    text = PELKGetLastError(&code);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(GetParam() == kMysql ? 2500 : 300));
  ASSERT_EQ(0u, Data().Rollback());
  worker.join();

  if (GetParam() == kSqlite) {
    EXPECT_EQ(0u, ret);
    EXPECT_EQ(CString(L"OPEN"), Room(tableA).rStatus);
  } else {
    EXPECT_EQ(RESULT_SQL_FAILED, ret);
    EXPECT_EQ(RESULT_SQL_FAILED, code);
    EXPECT_EQ(L"桌台保存失败！", text);
    ExpectRowsAsBefore(before);
  }
}

PELK_BACKEND_TESTS(RoomConcurrencyTest);

}  // namespace
}  // namespace pelk::opstest
