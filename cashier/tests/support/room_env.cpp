/*
 * Builds on a SaleEnv to seed dining tables, move them between states and read back what the table
 * view shows. RoomEnv writes rows directly for seeding and resetting, but goes through
 * CRoomManager for reservations, openings and orders. The free functions read tiles and totals
 * from the running view. RoomViewTest shares one RoomEnv across the suite and gives each test its
 * own main window, which Shown() logs in and Run() executes. PutTable and PutOrderOn belong in
 * steps after the log-in.
 */
#include "cashier/tests/support/room_env.h"

#include "cashier/main/view_table.h"
#include "cashier/room/dlg_room_main.h"
#include "cashier/skin_ids/dlg_room_main_ids.h"
#include "data/data_manager.h"
#include "data/records/cashier.h"
#include "data/records/order.h"
#include "data/records/record_time.h"
#include "data/tests/stored_rows.h"
#include "operations/room_manager.h"
#include "platform/win/codepage.h"
#include "skin/api/qvs_api.h"

namespace cashier::tilltest {

RoomEnv::RoomEnv(TillOptions options) : SaleEnv(std::move(options)) {
  if (!SaleEnv::Ready()) return;
  const TillEnv::Workstation& w = Station();
  // The table view is a right of the cashier profile.
  CCashier cashier;
  cashier.id = w.cid;
  cashier.cEnableRoom = 1;
  cashier.m_ullMask = CashierCol::cEnableRoom;
  cashier.m_ullWhere = CashierCol::id;
  const bool allowed = Data().SetCashier(cashier) == 0;
  EXPECT_TRUE(allowed);
  t_.a1 = AddTable(w.sid, L"A1", 1250, 4);
  t_.a2 = AddTable(w.sid, L"A2", 0, 4);
  t_.a10 = AddTable(w.sid, L"A10", 3000, 8);
  t_.backStation = Till().AddStation(w.bid, L"back", L"后厅", false);
  // Without the second station no table is added, and the zero id makes roomsReady_ false below.
  t_.b1 = t_.backStation ? AddTable(t_.backStation, L"B1", 0, 2) : 0;
  roomsReady_ = allowed && t_.a1 && t_.a2 && t_.a10 && t_.b1;
  if (!roomsReady_) ADD_FAILURE() << "the tables could not be seeded";
}

UINT RoomEnv::AddTable(UINT sid, LPCWSTR display, int minFee, int seats) {
  CRoom room;
  room.rBusinessId = Station().bid;
  room.rStationId = sid;
  room.rName = display;
  room.rDisplay = display;
  room.rPeopleLimit = seats;
  room.rMinConsumeFee = minFee;
  room.SetStatus(RoomState::kIdle);
  // The id is left out of the mask because the database assigns it; the caller gets it from the
  // record after the insert.
  room.m_ullMask = RoomCol::kAll & ~RoomCol::id;
  EXPECT_EQ(Data().AddRoom(room), 0u) << win::ToUtf8(display);
  return room.id;
}

CRoom RoomEnv::ReadRoom(UINT rid) { return pelk::datatest::StoredRoom(Data(), rid); }

COrderDinner RoomEnv::ReadDinner(UINT oid) { return pelk::datatest::StoredDinner(Data(), oid); }

UINT RoomEnv::PutTable(UINT rid, RoomState state, LPCWSTR guest, LPCWSTR mobile) {
  CRoomManager* rooms = CRoomManager::GetInstance();
  if (rooms == nullptr) {
    ADD_FAILURE() << "no room manager";
    return 0;
  }
  CRoom table = ReadRoom(rid);
  // The mask starts empty so that the columns of the row just read are not all marked for writing.
  table.m_ullMask = 0;
  COrderDinner dinner;
  dinner.odCustomer = guest;
  dinner.odMobile = mobile;
  dinner.odPeopleCount = 2;
  dinner.odRemark = L"靠窗";
  CUIntArray others;
  DWORD ret = 0;
  switch (state) {
    case RoomState::kIdle:
      table.EndOrder();
      table.m_ullWhere = RoomCol::id;
      ret = Data().SetRoom(table);
      break;
    case RoomState::kReserved: ret = rooms->Reserve(table, dinner); break;
    case RoomState::kOpen: ret = rooms->Open(table, dinner, others); break;
    case RoomState::kService:
    case RoomState::kWaitPay: {
      // A table has to be opened before it can take an order, so both states start with Open. Each
      // later call runs only while ret is 0, so the first error is the one reported.
      ret = rooms->Open(table, dinner, others);
      COrder order;
      COrderDinner held;
      if (ret == 0) ret = rooms->Order(table, order, held, others);
      if (ret == 0 && state == RoomState::kWaitPay) {
        // Cleared again after Open and Order, so that this update writes just the status and the
        // two columns added below.
        table.m_ullMask = 0;
        table.SetStatus(RoomState::kWaitPay);
        table.rModify = 1;
        table.updated_at = PelkRecordNow();
        table.m_ullMask |= RoomCol::rModify | RoomCol::updated_at;
        table.m_ullWhere = RoomCol::id;
        ret = Data().SetRoom(table);
      }
      break;
    }
  }
  EXPECT_EQ(ret, 0u) << "table " << rid << " into state " << static_cast<int>(state) << ": "
                     << win::ToUtf8(PELKGetLastError(nullptr));
  // The order id is read from the stored row, not from the local record, so it is what the
  // database holds after the change.
  return ret == 0 ? ReadRoom(rid).rOrderId : 0;
}

UINT RoomEnv::PutOrderOn(const std::vector<UINT>& rids) {
  CRoomManager* rooms = CRoomManager::GetInstance();
  CUIntArray ids;
  for (UINT rid : rids) ids.Add(rid);
  COrder order;
  COrderDinner dinner;
  dinner.odPeopleCount = 6;
  // A missing room manager is given the error value 1, so it fails the test and returns 0 in the
  // same way as a refused order.
  const DWORD ret = rooms != nullptr ? rooms->MultiRoomOrder(ids, order, dinner) : 1;
  EXPECT_EQ(ret, 0u) << win::ToUtf8(PELKGetLastError(nullptr));
  return ret == 0 ? order.id : 0;
}

// Resets the four seeded tables through fresh records holding only the id and what EndOrder sets,
// so their present state does not matter. A table that a test adds with AddTable is not touched.
void RoomEnv::ResetTables() {
  for (UINT rid : {t_.a1, t_.a2, t_.a10, t_.b1}) {
    CRoom table;
    table.id = rid;
    table.EndOrder();
    table.m_ullWhere = RoomCol::id;
    EXPECT_EQ(Data().SetRoom(table), 0u);
  }
}

void RoomEnv::MarkPaid(UINT oid) {
  // The stored order is read first because the paid amount is copied from its price: an order of
  // 2800 fen gets 2800 paid. No payment row is written.
  COrder order = ReadOrder(oid);
  order.oPaidAmount = order.oPrice;
  order.oIsPaid = 1;
  order.m_ullMask = OrderCol::oPaidAmount | OrderCol::oIsPaid;
  order.m_ullWhere = OrderCol::id;
  EXPECT_EQ(Data().SetOrder(order), 0u);
}

CDlgRoomMain* RoomView(CPelkCashierDlg& dlg) {
  // The downcast also gives null when the view is missing or of another class. View() dereferences
  // this result, so use it only in steps that follow those of Shown().
  return dlg.IsLoggedIn() ? DYNAMIC_DOWNCAST(CDlgRoomMain, dlg.GetView(VIEW_ROOM)) : nullptr;
}

namespace {

void* Tile(CDlgRoomMain& view, UINT rid) { return view.FindRoomItem(rid); }

}  // namespace

std::wstring TileText(CDlgRoomMain& view, UINT rid, const wchar_t* part) {
  void* tile = Tile(view, rid);
  if (tile == nullptr) return L"<no tile>";
  wchar_t text[256] = {};
  qvsGridGetItemText(view.GetGrid(), tile, text, 256, part);
  return text;
}

std::wstring TileProp(CDlgRoomMain& view, UINT rid, const wchar_t* part, const wchar_t* name) {
  void* tile = Tile(view, rid);
  if (tile == nullptr) return L"<no tile>";
  wchar_t value[256] = {};
  // The property is looked up from the tile's own element, so the part is a path inside the tile
  // and not inside the whole view.
  qvsGetElementProp(qvsGridGetItemElement(view.GetGrid(), tile), name, value, 256, part);
  return value;
}

std::vector<std::wstring> RoomTotals(CDlgRoomMain& view) {
  std::vector<std::wstring> totals;
  // The paths are in the order idle, reserved, open, service, pay, and the result keeps it, so
  // tests can compare by position.
  for (const wchar_t* path :
       {L"group_sum/sum1/sum_idle/total_idle", L"group_sum/sum1/sum_reserved/total_reserved",
        L"group_sum/sum1/sum_open/total_open", L"group_sum/sum1/sum_service/total_service",
        L"group_sum/sum1/sum_pay/total_pay"})
    totals.push_back(ElementText(view.GetSafeHwnd(), path));
  return totals;
}

void SelectRoom(CDlgRoomMain& view, UINT rid) { qvsGridSelectItem(view.GetGrid(), Tile(view, rid)); }

RoomEnv* RoomViewTest::s_env = nullptr;

void RoomViewTest::SetUpTestSuite() { s_env = new RoomEnv(); }

void RoomViewTest::TearDownTestSuite() {
  delete s_env;
  s_env = nullptr;
}

void RoomViewTest::SetUp() {
  ASSERT_TRUE(s_env != nullptr && s_env->Ready());
  // Planted triggers go first, since one on the tables would make the reset fail. The log is taken
  // last, so the test starts after whatever these steps logged.
  s_env->RemoveFailures();
  s_env->ResetTables();
  s_env->Till().TakeLog();
}

void RoomViewTest::TearDown() {
  // GoogleTest runs this even when the assertion in SetUp failed, so s_env may be null here.
  if (s_env != nullptr) s_env->RemoveFailures();
}

POINT RoomViewTest::TileCentre(UINT rid) {
  RECT rect{};
  qvsGetElementClientPos(qvsGridGetItemElement(View().GetGrid(), View().FindRoomItem(rid)), &rect, nullptr,
                         0);
  // The rectangle is in the grid's client coordinates, so the point is converted from the grid
  // control and not from the view. A tile from 10 to 110 across and 20 to 60 down has its centre
  // at 60, 40. The tile must exist.
  POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  ::ClientToScreen(::GetDlgItem(View().GetSafeHwnd(), cashier::skin_ids::dlg_room_main::kGridRooms), &centre);
  return centre;
}

MainScript& RoomViewTest::Shown() {
  return script_.TypeLogin(dlg_, L"clerk", L"1234")
      .Until([this] { return dlg_.IsLoggedIn() != FALSE; })
      .Then([this] {
        if (dlg_.ChangeView(VIEW_ROOM) == nullptr) {
          ADD_FAILURE() << "the table view did not come up";
          dlg_.EndDialog(IDABORT);
        }
        return true;
      });
}

void RoomViewTest::Run() {
  // The closing step is queued last, so add all the test's own steps before calling Run.
  script_.End(dlg_);
  script_.Run(dlg_);
}

}  // namespace cashier::tilltest
