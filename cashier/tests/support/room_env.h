// A till with dining tables, for the tests of the table view, its actions and
// the table dialogs: a SaleEnv (on SQLite, or on the private MariaDB with
// TillOptions::mysql) whose cashier may open the table view, with the tables
//
//   table  station             minimum charge  seats
//   A1     the workstation's   12.50           4
//   A2     the workstation's    0.00           4
//   A10    the workstation's   30.00           8
//   B1     "back" (another)     0.00           2
//
// readers of a table's row, tables put into a state through the room
// manager, and a running main window showing the table view.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cashier/main/pelk_cashier_dlg.h"
#include "cashier/tests/support/main_window_driver.h"
#include "cashier/tests/support/sale_env.h"
#include "cashier/tests/support/skin_probe.h"
#include "data/records/order_dinner.h"
#include "data/records/room.h"

class CDlgRoomMain;

namespace cashier::tilltest {

struct RoomTables {
  UINT a1 = 0, a2 = 0, a10 = 0;
  UINT backStation = 0;  // a second station of the business
  UINT b1 = 0;           // its one table
};

class RoomEnv : public SaleEnv {
 public:
  explicit RoomEnv(TillOptions options = {});

  // False (with the test failed) when the till or a seed failed.
  bool Ready() const { return SaleEnv::Ready() && roomsReady_; }
  const RoomTables& Tables() const { return t_; }

  // A table of the workstation's business; its id.
  UINT AddTable(UINT sid, LPCWSTR display, int minFee, int seats);
  // The table's row as stored (a test failure and an empty record when missing).
  CRoom ReadRoom(UINT rid);
  COrderDinner ReadDinner(UINT oid);

  // Puts the table into the state through the room manager (RESERVED by
  // Reserve, OPEN by Open, SERVICE by Order; WAITPAY is SERVICE, then the
  // status written as the table view writes it; IDLE ends the table's row).
  // Needs the main window logged in (the order takes the cashier and the
  // waiter of the runtime). The table's order id afterwards (0 for IDLE),
  // 0 and a test failure when the room manager refused.
  UINT PutTable(UINT rid, RoomState state, LPCWSTR guest = L"李四", LPCWSTR mobile = L"13900000000");
  // One new order over the tables (all SERVICE), through the room manager; its id.
  UINT PutOrderOn(const std::vector<UINT>& rids);
  // Every table of the business IDLE, without order or guests.
  void ResetTables();
  // Marks the order paid in full (oIsPaid, oPaidAmount = oPrice).
  void MarkPaid(UINT oid);

 private:
  RoomTables t_{};
  bool roomsReady_ = false;
};

// The table view of the main window (null before log-in).
CDlgRoomMain* RoomView(CPelkCashierDlg& dlg);
// A part of a table's tile ("<no tile>" when the view shows no tile for it).
std::wstring TileText(CDlgRoomMain& view, UINT rid, const wchar_t* part);
// A property of a part of the tile ("fillcolor" of "backrect" ...).
std::wstring TileProp(CDlgRoomMain& view, UINT rid, const wchar_t* part, const wchar_t* name);
// The five totals of the view, IDLE to WAITPAY.
std::vector<std::wstring> RoomTotals(CDlgRoomMain& view);
// Selects the table's tile (no tile: the selection is emptied).
void SelectRoom(CDlgRoomMain& view, UINT rid);

// One till for the whole suite (starting one takes seconds); each test runs
// its own main window on it, logged in as "clerk" and showing the table view
// once the steps of Shown() have run. The tables are IDLE at each start.
class RoomViewTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  RoomEnv& Env() { return *s_env; }
  const RoomTables& Tables() { return s_env->Tables(); }
  // The steps up to the table view shown.
  MainScript& Shown();
  CDlgRoomMain& View() { return *RoomView(dlg_); }
  // The table's tile's centre on the screen.
  POINT TileCentre(UINT rid);
  // Ends the main window after the steps and runs it.
  void Run();

  static RoomEnv* s_env;
  CPelkCashierDlg dlg_;
  MainScript script_;
};

}  // namespace cashier::tilltest
