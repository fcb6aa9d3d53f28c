/*
 * Runs a room manager on top of the base fixture for the table tests, and adds helpers that write
 * a table's state past that manager and compare stored rows around an operation.
 */
#include "operations/tests/room_fixture.h"

namespace pelk::opstest {

void RoomTest::SetUp() {
  OpsTest::SetUp();
  // A fatal assertion or skip in the base only returns from the base's SetUp, so it is checked
  // here.
  if (IsSkipped() || HasFatalFailure()) return;
  rooms_ = std::make_unique<CRoomManager>();
  ASSERT_EQ(0u, rooms_->Initialize());
}

void RoomTest::TearDown() {
  // Null when SetUp stopped early.
  if (rooms_) rooms_->Cleanup();
  rooms_.reset();
  OpsTest::TearDown();
}

COrderDinner RoomTest::Guests(LPCTSTR customer, UINT people) {
  COrderDinner dinner;
  dinner.odCustomer = customer;
  dinner.odMobile = L"13800000000";
  dinner.odPeopleCount = people;
  dinner.odRemark = L"靠窗";
  return dinner;
}

void RoomTest::PutTable(UINT id, int status, UINT orderId) {
  CRoom room;
  room.id = id;
  room.m_ullMask = 0;
  room.SetStatus(status);
  room.rCancelable = status ? 1 : 0;
  room.rOrderId = orderId;
  // Or-ed in, to keep any column bits SetStatus has set.
  room.m_ullMask |= RoomCol::rCancelable | RoomCol::rOrderId;
  room.m_ullWhere = RoomCol::id;
  ASSERT_EQ(0u, Data().SetRoom(room));
}

std::vector<UINT> RoomTest::Ids(const CUIntArray& ids) {
  std::vector<UINT> list;
  for (INT_PTR i = 0; i < ids.GetSize(); ++i) list.push_back(ids[i]);
  return list;
}

StoredRows RoomTest::Rows() {
  return StoredRows{pelk::datatest::ReadOrderTableRows(Data()), Transfers().size()};
}

void RoomTest::ExpectRowsAsBefore(const StoredRows& before) {
  const StoredRows now = Rows();
  pelk::datatest::ExpectSameRows(before, now);
  // Queued transfers are compared by number only.
  EXPECT_EQ(before.transfers, now.transfers) << "queued transfers";
}

}  // namespace pelk::opstest
