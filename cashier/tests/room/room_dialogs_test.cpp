// The reservation, open-table and multi-table order dialogs, and binding the
// order view's order to a table.
#include <gtest/gtest.h>

#include <ctime>

#include "cashier/main/view_table.h"
#include "cashier/order/dlg_order_main.h"
#include "cashier/room/dlg_multi_room_order.h"
#include "cashier/room/dlg_room_guests.h"
#include "cashier/tests/room/room_dialog_fixture.h"
#include "cashier/tests/support/pay_orders.h"
#include "cashier/tests/support/skin_probe.h"
#include "data/data_manager.h"
#include "skin/api/qvs_api.h"
#include "testing/ui/ui_input.h"

namespace cashier::roomtest {
namespace {

// The reservation's date picker gives the day and the time picker the clock.
TEST_F(RoomDialogTest, ReservationNeedsNameAndTelephoneAndStoresTheChosenInstant) {
  const tilltest::RoomTables& t = Tables();
  CRoom room;
  // The dialog keeps working on this record through the pointer, so room must outlive it. It is
  // still blank now and is filled by the first step after login, before run.Open().
  CDlgRoomReserved dlg(&room, nullptr);
  ModalRun run(dlg);
  LoggedIn()
      .Then([&] {
        room = Env().ReadRoom(t.a1);
        return true;
      })
      .Then(run.Open())
      .Then(run.Shown())
      .Then(With(run,
                 [&](HWND hwnd) {
                   EXPECT_EQ(WindowText(hwnd), L"预定 - A1");
                   // The two pickers disagree on purpose. The day comes from this one and the
                   // clock from the next, so 2026-03-14 08:00:00 and 2025-01-01 19:30:15 together
                   // give 2026-03-14 19:30:15.
                   SetPicker(hwnd, 1051, 2026, 3, 14, 8, 0, 0);
                   SetPicker(hwnd, 1052, 2025, 1, 1, 19, 30, 15);
                   SetText(hwnd, 1016, L"3");
                   SetText(hwnd, 1017, L"生日");
                   // The name and the telephone are both still empty; the name is the first to be
                   // asked for.
                   Press(hwnd, IDOK);
                 }))
      .Until(Alerted(L"客人姓名不能为空"))
      .Then(With(run,
                 [&](HWND hwnd) {
                   SetText(hwnd, 1014, L"王五");
                   Press(hwnd, IDOK);
                 }))
      .Until(Alerted(L"联络电话不能为空"))
      .Then(With(run,
                 [&](HWND hwnd) {
                   // After two refusals the dialog is still open and keeps its entries: the remark
                   // typed in the first step is found in the stored row at the end.
                   EXPECT_TRUE(::IsWindowVisible(hwnd));
                   EXPECT_EQ(Env().ReadRoom(t.a1).rStatusCode, 0);  // nothing reserved
                   EXPECT_EQ(Env().ReadRoom(t.a1).rOrderId, 0u);
                   SetText(hwnd, 1019, L"13700000000");
                   Press(hwnd, IDOK);
                 }))
      .Until(run.Ended());
  Run();

  // The checks below read what the dialog stored, so they make sense only if it ended with OK.
  ASSERT_EQ(run.result, IDOK);
  const CRoom stored = Env().ReadRoom(t.a1);
  EXPECT_EQ(stored.rStatusCode, 1);
  ASSERT_NE(stored.rOrderId, 0u);
  EXPECT_EQ(room.rStatusCode, 1);  // the tile's record as stored
  EXPECT_EQ(room.rOrderId, stored.rOrderId);
  struct tm local = {};
  // The fields of tm count years from 1900 and months from 0, so March is 2. With tm_isdst at -1,
  // mktime itself works out whether daylight saving applies to that local time.
  local.tm_year = 2026 - 1900;
  local.tm_mon = 2;
  local.tm_mday = 14;
  local.tm_hour = 19;
  local.tm_min = 30;
  local.tm_sec = 15;
  local.tm_isdst = -1;
  const LONGLONG expected = std::mktime(&local);
  const COrderDinner dinner = Env().ReadDinner(stored.rOrderId);
  EXPECT_STREQ(dinner.odCustomer, L"王五");
  EXPECT_STREQ(dinner.odMobile, L"13700000000");
  EXPECT_STREQ(dinner.odRemark, L"生日");
  // The same instant must be found in three places: twice in the order's dinner row and once in
  // the table's row.
  EXPECT_EQ(dinner.odReservedAt, expected);
  EXPECT_EQ(dinner.odServiceAt, expected);
  EXPECT_EQ(stored.rReservedAt, expected);
}

// Opening an idle table, then changing the guests of the open one.
TEST_F(RoomDialogTest, OpenStoresTheGuestsAndRetitlesAnOpenTable) {
  const tilltest::RoomTables& t = Tables();
  CRoom room;
  // Both dialogs share one record and are built before either has run. The second still shows the
  // changed title, so the title follows the record as it stands on opening, not on construction.
  CDlgRoomOpen first(&room, nullptr);
  CDlgRoomOpen again(&room, nullptr);
  ModalRun run1(first);
  ModalRun run2(again);
  LoggedIn()
      .Then([&] {
        room = Env().ReadRoom(t.a2);
        return true;
      })
      .Then(run1.Open())
      .Then(run1.Shown())
      .Then(With(run1,
                 [&](HWND hwnd) {
                   EXPECT_EQ(WindowText(hwnd), L"开台 - A2");
                   SetText(hwnd, 1016, L"5");
                   Press(hwnd, IDOK);  // no field is required
                 }))
      .Until(run1.Ended())
      .Then(run2.Open())
      .Then(run2.Shown())
      .Then(With(run2,
                 [&](HWND hwnd) {
                   // The first dialog has left the table open in the shared record, which turns
                   // this one from opening a table into changing it.
                   EXPECT_EQ(WindowText(hwnd), L"修改开台信息 - A2");
                   EXPECT_EQ(tilltest::ControlText(hwnd, 1016), L"5");  // the stored guests
                   SetText(hwnd, 1016, L"7");
                   SetText(hwnd, 1014, L"钱七");
                   Press(hwnd, IDOK);
                 }))
      .Until(run2.Ended());
  Run();

  EXPECT_EQ(run1.result, IDOK);
  EXPECT_EQ(run2.result, IDOK);
  const CRoom stored = Env().ReadRoom(t.a2);
  EXPECT_EQ(stored.rStatusCode, 2);  // still OPEN
  // The second dialog replaces the 5 guests with 7; the counts are not added up.
  EXPECT_EQ(stored.rPeopleCount, 7);
  EXPECT_STREQ(stored.rUsername, L"钱七");
  ASSERT_NE(stored.rOrderId, 0u);
  // The guest count is held by the table and by its order's dinner row, and changing it has to
  // reach both.
  EXPECT_EQ(Env().ReadDinner(stored.rOrderId).odPeopleCount, 7u);
  EXPECT_EQ(room.rPeopleCount, 7);
}

TEST_F(RoomDialogTest, MultiTableOrderWithoutFreeTableClosesAtOnce) {
  const tilltest::RoomTables& t = Tables();
  CDlgMultiRoomOrder dlg(t.backStation, nullptr);
  ModalRun run(dlg);
  LoggedIn()
      .Then([&] {
        // With B1 in use, the back station has no free table left to offer.
        Env().PutTable(t.b1, RoomState::kOpen);
        return true;
      })
      .Then(run.Open())
      .Then(run.AnswerBox(IDOK))
      .Until(run.Ended());
  Run();

  EXPECT_EQ(run.result, IDCANCEL);
  // Stops the test if there was no box, since the next line reads the first entry.
  ASSERT_EQ(run.boxes.size(), 1u);
  EXPECT_EQ(run.boxes[0].text, L"当前没有可下单的桌台！");
  EXPECT_EQ(dlg.GetOrder().id, 0u);
}

// Clicks the check box of the table's row in the list.
void TickRoom(HWND dlg, UINT rid) {
  // A failed ASSERT leaves only this helper. The test that called it goes on, and then waits for a
  // tick that does not come.
  void* list = nullptr;
  ASSERT_EQ(qvsGetWindowSkin(dlg, static_cast<UINT>(1013), &list), 0);
  // Rows are found by an id made of the letter r and the table's id, so table 12 would be row
  // "r12".
  const std::wstring id = L"r" + std::to_wstring(rid);
  void* item = qvsListBoxGetItemById(list, id.c_str());
  ASSERT_NE(item, nullptr) << rid;
  // The row is scrolled into sight before its position is read; otherwise the click could land
  // outside the visible part of the list.
  qvsListBoxEnsureVisible(list, item);
  RECT row{};
  ASSERT_EQ(qvsGetElementClientPos(qvsListBoxGetItemElement(list, item), &row, nullptr, 0), 0);
  POINT at{row.left + 26, (row.top + row.bottom) / 2};  // inside the 52-pixel check box
  ::ClientToScreen(qvsGetWindow(list), &at);
  // Click takes screen coordinates, hence the conversion above. The test must not rely on the box
  // being ticked on return; it waits with Ticked.
  pelk::testing::Click(at.x, at.y);
}

// Polled by a waiting step, so a missing row gives false rather than a test failure, which would
// be recorded on each turn.
bool Ticked(HWND dlg, UINT rid) {
  void* list = nullptr;
  qvsGetWindowSkin(dlg, static_cast<UINT>(1013), &list);
  const std::wstring id = L"r" + std::to_wstring(rid);
  void* item = qvsListBoxGetItemById(list, id.c_str());
  return item != nullptr && qvsIsElementChecked(qvsListBoxGetItemElement(list, item), L"line0/checkbox") != 0;
}

TEST_F(RoomDialogTest, MultiTableOrderSpansTheTickedTablesWithTheGuestCount) {
  const tilltest::RoomTables& t = Tables();
  CDlgMultiRoomOrder dlg(Env().Station().sid, nullptr);
  ModalRun run(dlg);
  LoggedIn()
      .Then(run.Open())
      .Then(run.Shown())
      .Then(With(run, [&](HWND hwnd) { Press(hwnd, IDOK); }))  // nothing ticked
      .Until(Alerted(L"请勾选要下单的桌台。"))
      .Then(With(run,
                 [&](HWND hwnd) {
                   // Confirming without a tick gives only the message; the dialog stays open for
                   // another try.
                   EXPECT_TRUE(::IsWindowVisible(hwnd));
                   void* list = nullptr;
                   qvsGetWindowSkin(hwnd, static_cast<UINT>(1013), &list);
                   std::vector<std::wstring> texts;
                   for (int i = 0; i < qvsListBoxGetItemCount(list); ++i) {
                     wchar_t text[64] = {};
                     qvsListBoxGetItemText(list, qvsListBoxGetItem(list, i), nullptr, text, 64);
                     texts.push_back(text);
                   }
                   // A2 stands before A10, which a plain text comparison would turn round, since
                   // "1" sorts before "2".
                   EXPECT_EQ(texts, (std::vector<std::wstring>{L"A1(4人)", L"A2(4人)", L"A10(8人)"}));
                   // A2 between them stays unticked, so that the test can later show it was left
                   // alone.
                   TickRoom(hwnd, t.a1);
                   TickRoom(hwnd, t.a10);
                   // The guest count is control 1018 in this dialog, while the reservation and
                   // open-table dialogs use 1016.
                   SetText(hwnd, 1018, L"6");
                   SetText(hwnd, 1014, L"赵六");
                 }))
      .Until([&] {  // the clicks have flipped the check boxes
        // Pressing OK before both ticks are in place could order for too few tables.
        return Ticked(run.hwnd(), t.a1) && Ticked(run.hwnd(), t.a10);
      })
      .Then(With(run, [&](HWND hwnd) { Press(hwnd, IDOK); }))
      .Until(run.Ended());
  Run();

  ASSERT_EQ(run.result, IDOK);
  const UINT oid = dlg.GetOrder().id;
  ASSERT_NE(oid, 0u);
  // Both tables carry the same order id, and each one the full count of 6 guests, not a share of
  // it.
  for (UINT rid : {t.a1, t.a10}) {
    const CRoom table = Env().ReadRoom(rid);
    EXPECT_EQ(table.rOrderId, oid) << rid;
    EXPECT_EQ(table.rStatusCode, 3) << rid;
    EXPECT_EQ(table.rPeopleCount, 6) << rid;
    EXPECT_STREQ(table.rUsername, L"赵六") << rid;
  }
  EXPECT_EQ(Env().ReadRoom(t.a2).rStatusCode, 0);
  const COrderDinner dinner = Env().ReadDinner(oid);
  EXPECT_EQ(dinner.odPeopleCount, 6u);
  // The order names both tables, joined by a comma, but its single table id is that of A1.
  EXPECT_STREQ(dinner.odRoomName, L"A1,A10");
  EXPECT_EQ(Env().ReadOrder(oid).oRoomId, t.a1);
}

// The order view's "设置包厢" binds its order to a free table, with and
// without a salesperson and a customer on the order.
TEST_F(RoomDialogTest, OrderViewBindsItsOrderToATable) {
  const tilltest::RoomTables& t = Tables();
  struct Case {
    bool people;
    UINT table;
    const wchar_t* tableName;
  } cases[] = {{true, t.a1, L"A1"}, {false, t.a2, L"A2"}};
  UINT oids[2] = {};
  // Declared outside the loop because one step finds the window and the next uses it, and both run
  // only inside Run().
  HWND bind = nullptr;
  // The order view has to exist before the first step loads an order into it.
  LoggedIn().Until([this] { return dlg_.GetOrderView() != nullptr; });
  // The loop only queues steps; none runs until Run(). So i and c are captured by value, since
  // they are gone by then, while oids and bind are captured by reference and live on.
  for (int i = 0; i < 2; ++i) {
    const Case& c = cases[i];
    script_
        .Then([&, i, c] {
          oids[i] = tilltest::SeedPayOrder(
              {.lines = {{Env().Catalogue().cola}}, .customer = c.people ? Env().Catalogue().member : 0u});
          if (!c.people) {
            COrder order;
            order.id = oids[i];
            order.oSalerId = 0;
            // The mask limits the update to the salesperson and the condition to the order's id,
            // so the blank fields of this COrder are not written over the seeded order.
            order.m_ullMask = OrderCol::oSalerId;
            order.m_ullWhere = OrderCol::id;
            EXPECT_EQ(Env().Data().SetOrder(order), 0u);
          }
          // The order is loaded before the command goes out, because the command binds the order
          // that the view holds.
          dlg_.GetOrderView()->LoadOrder(oids[i], 1);
          dlg_.ChangeView(VIEW_ORDER);
          // Cleared so that the second round cannot take up the first round's window. The command
          // that follows is posted, not sent: a sent one would return only after its handler, and
          // this step could not end while the dialog is open.
          bind = nullptr;
          ::PostMessageW(dlg_.GetOrderView()->GetSafeHwnd(), WM_COMMAND, 32950, 0);
          return true;
        })
        .Until([&] {
          HWND active = ::GetActiveWindow();
          if (active == nullptr || !::IsWindowVisible(active)) return false;
          // The active window may still be the main window, so the title decides. Searching
          // backwards from position 0 finds the text only at the very start.
          if (WindowText(active).rfind(L"订单开台 - ", 0) != 0) return false;
          bind = active;
          return true;
        })
        .Then([&, i, c] {
          EXPECT_EQ(WindowText(bind),
                    L"订单开台 - " + std::wstring(Env().ReadOrder(oids[i]).oNumber.GetString()));
          // Control 1052 is the list of tables here; in the reservation dialog the same number is
          // the time picker.
          EXPECT_TRUE(SelectCombo(bind, 1052, c.tableName));
          Press(bind, IDOK);
          return true;
        })
        .Until([&, i, c] { return dlg_.GetOrderView()->GetOrder().oRoomId == c.table && oids[i] != 0; });
  }
  Run();

  for (int i = 0; i < 2; ++i) {
    const Case& c = cases[i];
    // Names the table in each failure of this round, as both rounds run the same checks.
    SCOPED_TRACE(c.tableName);
    const COrder order = Env().ReadOrder(oids[i]);
    const CRoom table = Env().ReadRoom(c.table);
    // The bond is stored on both sides: the table's row names the order, and the order's row names
    // the table.
    EXPECT_EQ(table.rOrderId, oids[i]);
    EXPECT_STREQ(table.rOrderNumber, order.oNumber);
    EXPECT_EQ(table.rStatusCode, 3);
    EXPECT_EQ(table.rCancelable, 1);
    EXPECT_EQ(order.oRoomId, c.table);
    EXPECT_STREQ(order.oRoomName, c.tableName);
    const COrderDinner dinner = Env().ReadDinner(oids[i]);
    EXPECT_STREQ(dinner.odRoomName, c.tableName);
    EXPECT_EQ(dinner.odRoomCount, 1u);
    // No guest count was entered, and it is stored as 1 in both cases.
    EXPECT_EQ(dinner.odPeopleCount, 1u);
    if (c.people) {
      // The seeded order keeps its salesperson in this case, who is the logged-in clerk of the
      // station.
      EXPECT_EQ(table.rEmployeeId, Env().Station().uid);
      EXPECT_STREQ(table.rEmployeeName, L"clerk");
      EXPECT_STREQ(table.rUsername, L"张三");
      EXPECT_STREQ(table.rMobile, L"13800000000");
      EXPECT_STREQ(dinner.odCustomer, L"张三");
      EXPECT_EQ(dinner.odEmployeeId, Env().Station().uid);
    } else {
      // Without a salesperson and a customer the fields must be stored empty, not filled in from
      // the logged-in clerk.
      EXPECT_EQ(table.rEmployeeId, 0u);
      EXPECT_STREQ(table.rEmployeeName, L"");
      EXPECT_STREQ(table.rUsername, L"");
      EXPECT_STREQ(table.rMobile, L"");
      EXPECT_STREQ(dinner.odEmployeeName, L"");
      EXPECT_EQ(dinner.odEmployeeId, 0u);
    }
  }
}

}  // namespace
}  // namespace cashier::roomtest
