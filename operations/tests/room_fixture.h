// The shop of the operations tests with a room manager, and a picture of
// every row the table operations may touch, so a test can show that a
// failure left all of them as they were.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/tests/stored_rows.h"
#include "operations/room_manager.h"
#include "operations/tests/ops_fixture.h"

namespace pelk::opstest {

// Every row of the tables, orders, order lines, dinners, products and
// queued transfers.
struct StoredRows : pelk::datatest::OrderTableRows {
  size_t transfers = 0;
};

// Table ids as the array the table operations take.
class TableIds {
 public:
  TableIds(std::initializer_list<UINT> ids) {
    for (UINT id : ids) array_.Add(id);
  }
  operator const CUIntArray&() const { return array_; }

 private:
  CUIntArray array_;
};

class RoomTest : public OpsTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  CRoomManager& Rooms() { return *rooms_; }

  // A dinner as the cashier's guest dialog fills it: no ids, no marks.
  static COrderDinner Guests(LPCTSTR customer, UINT people);
  // Stores a table's state and order link as given.
  void PutTable(UINT id, int status, UINT orderId);
  static std::vector<UINT> Ids(const CUIntArray& ids);

  StoredRows Rows();
  // Expects every row of now to equal the row of before.
  void ExpectRowsAsBefore(const StoredRows& before);

 private:
  std::unique_ptr<CRoomManager> rooms_;
};

}  // namespace pelk::opstest
