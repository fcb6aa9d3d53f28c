// The shop every operations test runs in, once on a SQLite file in a
// temporary program folder and once on the private MariaDB: the runtime
// context (business, station, cashier, salesperson), products with stock
// units, a set meal whose category holds 25 products, the tables A, B and C,
// and the order manager with the cloud-cancel path (order access and a
// transfer manager that is never started, so queued tasks stay in the
// database).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/records/all_records.h"
#include "data/runtime_manager.h"
#include "data/tests/backend_test.h"
#include "foundation/framework/file_manager.h"
#include "operations/order_manager.h"
#include "sync/orders/order_access_manager.h"
#include "transfer/transfer_manager.h"

namespace pelk::opstest {

using pelk::datatest::Backend;
using pelk::datatest::kMysql;
using pelk::datatest::kSqlite;

// The order manager with its protected operations in reach, as a caller
// that derives from it has them.
class TestOrderManager : public COrderManager {
 public:
  using COrderManager::_CancelOrderNoLock;
  using COrderManager::_CancelOrderRoomNoLock;
};

class OpsTest : public pelk::datatest::BackendTest {
 protected:
  static constexpr int kSubProducts = 25;

  void SetUp() override;
  void TearDown() override;

  CRuntimeManager& Runtime() { return *runtime_; }
  TestOrderManager& Orders() { return *orders_; }
  CUser Saler() { return *runtime_->GetSaler(); }
  // The salesperson as the acting user of a cancel.
  const CUser* Actor() { return runtime_->GetSaler(); }

  // Rows as stored now.
  CProduct Product(UINT id);
  COrder Order(UINT id);
  // 0 when the order is gone.
  int OrderExists(UINT id);
  std::vector<COrderProduct> Lines(UINT orderId);
  CRoom Room(UINT id);
  // The delivery row (id 0 when none).
  CDelivery Delivery(UINT id);
  // The dinner row of an order (id 0 when none).
  COrderDinner Dinner(UINT orderId);
  int DinnerCount(UINT orderId);
  std::vector<CTransfer> Transfers();

  // An order with the current context's defaults and one line per product
  // id and count, stored with AddOrder (the stock lowered when asked).
  COrder NewOrder(const std::vector<std::pair<UINT, UINT>>& lines, int lowerStock = 1);
  // A fresh stored order of one set-meal line of count with its first
  // subLines sub lines stored (all of them through the order manager), the
  // lines loaded back in id order. Only the set meal's own stock is lowered.
  COrder NewMealOrder(UINT count, int subLines = kSubProducts);

  // Seats the order at the tables (status SERVICE), the first one as the
  // order's oRoomId.
  void Seat(COrder& order, const std::vector<UINT>& tables);
  // Marks the order as known to the cloud (oRid).
  void MarkSynced(COrder& order, UINT rid = 9001);
  void SetSalable(UINT productId, int salable);
  void SetStock(UINT productId, int stock);
  // Makes every matching write to the table fail (event "UPDATE", "DELETE"
  // or "INSERT"); when is a condition on NEW/OLD, or "".
  void FailOn(const char* name, const char* event, const char* table, const char* when = "");
  void DropTrigger(const char* name);
  void Exec(const std::wstring& sql);

  // The calling thread's last error.
  DWORD LastCode();
  std::wstring LastText();

  UINT businessId = 0, stationId = 0, cashierId = 0, salerId = 0;
  UINT cola = 0;    // "可乐", unit "瓶", 10 salable
  UINT burger = 0;  // "汉堡", unit "个", 50 salable
  UINT scale = 0;   // a weighed product
  UINT mealCategory = 0;
  UINT meal = 0;           // the set meal, its category holding the 25 sub products
  std::vector<UINT> subs;  // the 25 sub products in category order ("配菜02".. 100 salable each)
  UINT tableA = 0, tableB = 0, tableC = 0;

 private:
  std::unique_ptr<CFileManager> files_;
  std::unique_ptr<CRuntimeManager> runtime_;
  std::unique_ptr<CTransferManager> transfers_;
  std::unique_ptr<COrderAccessManager> access_;
  std::unique_ptr<TestOrderManager> orders_;
};

}  // namespace pelk::opstest
