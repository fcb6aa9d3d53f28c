#include "operations/tests/room_fixture.h"

#include "data/record_copy.h"
#include "database/smart_query.h"

namespace pelk::opstest {

namespace {

// Every row of one table, in id order.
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

template <class T>
void ExpectSame(const std::vector<T>& before, const std::vector<T>& now, const char* what) {
  ASSERT_EQ(before.size(), now.size()) << what;
  for (size_t i = 0; i < now.size(); ++i)
    EXPECT_TRUE(PelkSameColumns(&before[i], &now[i], T::GetFieldDefine())) << what << " row " << i;
}

}  // namespace

void RoomTest::SetUp() {
  OpsTest::SetUp();
  if (IsSkipped() || HasFatalFailure()) return;
  rooms_ = std::make_unique<CRoomManager>();
  ASSERT_EQ(0u, rooms_->Initialize());
}

void RoomTest::TearDown() {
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
  room.m_ullMask |= ROOM_COLUMN_CANCELABLE | ROOM_COLUMN_ORDER_ID;
  room.m_ullWhere = ROOM_COLUMN_ID;
  ASSERT_EQ(0u, Data().SetRoom(room));
}

std::vector<UINT> RoomTest::Ids(const CUIntArray& ids) {
  std::vector<UINT> list;
  for (INT_PTR i = 0; i < ids.GetSize(); ++i) list.push_back(ids[i]);
  return list;
}

StoredRows RoomTest::Rows() {
  CDataManager& data = Data();
  StoredRows rows;
  rows.rooms = ReadAll<CRoom>(
      data, [&](CRoom& r) { return data.StartGetRoom(r, 0, 0, nullptr, ROOM_COLUMN_ID, 1); },
      [&](CDBSmartQuery* q, CRoom& r) { return data.GetNextRoom(q, r); });
  rows.orders = ReadAll<COrder>(
      data,
      [&](COrder& r) {
        return data.StartGetOrder(r, 0, 0, static_cast<LPCTSTR>(nullptr), ORDER_COLUMN_ID, 1);
      },
      [&](CDBSmartQuery* q, COrder& r) { return data.GetNextOrder(q, r); });
  rows.lines = ReadAll<COrderProduct>(
      data,
      [&](COrderProduct& r) {
        return data.StartGetOrderProduct(r, 0, 0, nullptr, ORDER_PRODUCT_COLUMN_ID, 1);
      },
      [&](CDBSmartQuery* q, COrderProduct& r) { return data.GetNextOrderProduct(q, r); });
  rows.dinners = ReadAll<COrderDinner>(
      data, [&](COrderDinner& r) { return data.StartGetOrderDinner(r, 0, 0, nullptr, 1, 1); },
      [&](CDBSmartQuery* q, COrderDinner& r) { return data.GetNextOrderDinner(q, r); });
  rows.products = ReadAll<CProduct>(
      data, [&](CProduct& r) { return data.StartGetProduct(r, 0, 0, nullptr, PRODUCT_COLUMN_ID, 1); },
      [&](CDBSmartQuery* q, CProduct& r) { return data.GetNextProduct(q, r); });
  rows.transfers = Transfers().size();
  return rows;
}

void RoomTest::ExpectRowsAsBefore(const StoredRows& before) {
  const StoredRows now = Rows();
  ExpectSame(before.rooms, now.rooms, "pelkRoom");
  ExpectSame(before.orders, now.orders, "pelkOrder");
  ExpectSame(before.lines, now.lines, "pelkOrderProduct");
  ExpectSame(before.dinners, now.dinners, "pelkOrderDinner");
  ExpectSame(before.products, now.products, "pelkProduct");
  EXPECT_EQ(before.transfers, now.transfers) << "queued transfers";
}

}  // namespace pelk::opstest
