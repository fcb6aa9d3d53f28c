// The table actions on the tiles of a running table view: the action table's
// refusals, the cashier's consent, orders shown, paid tables freed, an order
// over three tables cancelled, and failed writes of the actions' own.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cashier/main/view_table.h"
#include "cashier/order/dlg_order_main.h"
#include "cashier/room/dlg_room_main.h"
#include "cashier/room/room_actions.h"
#include "cashier/skin_ids/dlg_room_main_ids.h"
#include "cashier/tests/support/room_env.h"
#include "data/data_manager.h"
#include "foundation/framework/result_codes.h"
#include "platform/win/codepage.h"
#include "testing/ui/ui_testing.h"

namespace cashier::tilltest {
namespace {

namespace ids = cashier::skin_ids::dlg_room_main;

// The state and action tables need no window: refusals happen before any.
TEST(RoomActionTable, RefusesStatesActionsAndEmptyCells) {
  // A null view is enough here, because each call below ends in a refusal code and none carries an
  // action out.
  CRoomActions actions(nullptr);
  CRoom room;
  room.rStatusCode = 7;
  // An unknown state is refused with the same code for each action number from 0 up to
  // ACTION_COUNT - 1, so the answer does not depend on the action.
  for (int action = 0; action < CRoomActions::ACTION_COUNT; ++action)
    EXPECT_EQ(actions.DoAction(&room, action), RESULT_ALREADY_RUNNING) << action;
  // The lower end: a negative status must be refused like 7, not used as an index.
  room.rStatusCode = -1;
  EXPECT_EQ(actions.DoAction(&room, CRoomActions::ORDER), RESULT_ALREADY_RUNNING);
  room.rStatusCode = 0;
  // State 0 is a known one, so the refusal comes from the action number alone and carries a
  // different code from the unknown states above.
  for (int action : {-1, 8}) EXPECT_EQ(actions.DoAction(&room, action), RESULT_INVALID_OPERATION) << action;
  const struct {
    RoomState state;
    // The actions that have no entry for this state. A pair that gains an action in the table has
    // to leave this list, or the test fails on RESULT_UNSUPPORTED.
    std::vector<int> actions;
  } empty[] = {
      {RoomState::kIdle,
       {CRoomActions::FORCE_CANCEL, CRoomActions::CANCEL, CRoomActions::ORDER, CRoomActions::WAITPAY,
        CRoomActions::PAY}},
      {RoomState::kReserved, {CRoomActions::WAITPAY, CRoomActions::PAY}},
      {RoomState::kOpen, {CRoomActions::RESERVER, CRoomActions::WAITPAY, CRoomActions::PAY}},
      {RoomState::kService, {CRoomActions::RESERVER}},
      {RoomState::kWaitPay, {CRoomActions::RESERVER, CRoomActions::OPEN, CRoomActions::WAITPAY}},
  };
  for (const auto& row : empty) {
    room.rStatusCode = static_cast<int>(row.state);
    for (int action : row.actions)
      EXPECT_EQ(actions.DoAction(&room, action), RESULT_UNSUPPORTED)
          << "state " << room.rStatusCode << " action " << action;
  }
}

// Each test queues steps on the script that Shown() returns, and Run() then plays them. Values
// that one step hands to a later one live in the members or in locals of the test, which the steps
// capture by reference.
class RoomActionsTest : public RoomViewTest {
 protected:
  // The view's own record behind the tile, not a copy: an action given this pointer works on what
  // the view holds. The tests look it up anew for each use instead of keeping it over a reload.
  CRoom* Record(UINT rid) { return View().GetRoomOfItem(View().FindRoomItem(rid)); }
  // The table into the state, its tile read again; the order id.
  UINT Put(UINT rid, RoomState state) {
    // The row is written first and the list loaded after it. Without the reload the record passed
    // to DoAction would still hold the state from before.
    const UINT oid = Env().PutTable(rid, state);
    View().LoadRoomList();
    return oid;
  }
  HWND OpenBox() const {
    // Only windows of the calling thread are reported. The main window and hidden windows count as
    // no box, so the caller gets null until a box is really up.
    HWND active = ::GetActiveWindow();
    return active != nullptr && active != dlg_.GetSafeHwnd() && ::IsWindowVisible(active) ? active : nullptr;
  }
  // A step that runs body once. Boxes and dialogs the body opens run their
  // own loops, whose idle turns come back here: then `during` runs (the
  // script answers message boxes itself unless answerBoxes is off).
  std::function<bool()> Once(std::function<void()> body, std::function<void()> during = {}) {
    // The flag sits behind a shared pointer because std::function may be copied, and all copies of
    // the step must see the same flag after Once has returned.
    auto running = std::make_shared<bool>(false);
    return [running, body, during] {
      // Returning false keeps the script on this step while body is still inside a box. Example:
      // the first call enters body, the box's idle turns land here and get false, the box closes,
      // body returns, and the first call gives true.
      if (*running) {
        if (during) during();
        return false;
      }
      *running = true;
      // The flag is already set at this point, since the turns that come back do so before body
      // returns.
      body();
      return true;
    };
  }
  // Reads the text drawn on the tile, which can differ from both the stored row and the view's
  // record; the tests compare them separately.
  std::wstring Status(UINT rid) { return TileText(View(), rid, ids::kTileStatus); }

  DWORD result_ = 0xFFFF;
  UINT oid_ = 0;
};

TEST_F(RoomActionsTest, ForceCancelWithoutSettingsPasswordIsRefusedAfterTheQuestion) {
  Shown()
      .Then([&] {
        oid_ = Put(Tables().a1, RoomState::kOpen);
        return true;
      })
      .Then(Once(
          [&] { result_ = View().GetActions()->DoAction(Record(Tables().a1), CRoomActions::FORCE_CANCEL); }))
      .Then([&] {
        // The script answers the question itself here, yet the action still ends as cancelled.
        EXPECT_EQ(result_, RESULT_CANCELLED);
        EXPECT_TRUE(script_.BoxShown(L"确定强制撤台吗？"));
        // Exactly one box: the refusal after the question does not open a second one.
        EXPECT_EQ(script_.boxes, 1);
        EXPECT_EQ(Env().ReadRoom(Tables().a1).rStatusCode, 2);
        EXPECT_EQ(Status(Tables().a1), L"已开台");
        EXPECT_EQ(Env().ReadOrder(oid_).oIsCancel, 0);
        return true;
      });
  Run();
}

TEST_F(RoomActionsTest, DeclinedCancelChangesNothing) {
  // With the script's own answers off, the box stays open until the second function given to Once
  // closes it with Escape.
  script_.answerBoxes = false;
  std::vector<std::wstring> texts;
  Shown()
      .Then([&] {
        oid_ = Put(Tables().a2, RoomState::kService);
        return true;
      })
      .Then(Once([&] { result_ = View().GetActions()->DoAction(Record(Tables().a2), CRoomActions::CANCEL); },
                 [&] {
                   // This runs on each idle turn of the box. The texts are stored only when a box
                   // is found, so a later turn without one does not wipe them.
                   if (HWND box = OpenBox()) texts = pelk::testing::AnswerMessageBox(box, VK_ESCAPE);
                 }))
      .Then([&] {
        EXPECT_EQ(result_, RESULT_CANCELLED);
        EXPECT_NE(std::find(texts.begin(), texts.end(), L"请确认取消订单？"), texts.end());
        EXPECT_EQ(Env().ReadRoom(Tables().a2).rStatusCode, 3);
        EXPECT_EQ(Env().ReadOrder(oid_).oIsCancel, 0);
        return true;
      });
  Run();
}

TEST_F(RoomActionsTest, ConfirmedOrderOnReservedTableOpensTheOrderView) {
  Shown()
      .Then([&] {
        oid_ = Put(Tables().a10, RoomState::kReserved);
        // A reservation already has an order. With an id of 0 the comparison with rOrderId below
        // could pass for a table without one.
        EXPECT_NE(oid_, 0u);
        return true;
      })
      .Then(Once([&] { result_ = View().GetActions()->DoAction(Record(Tables().a10), CRoomActions::ORDER); }))
      .Then([&] {
        EXPECT_EQ(result_, RESULT_OK);
        EXPECT_TRUE(script_.BoxShown(L"请确认下单？"));
        EXPECT_EQ(dlg_.GetCurrentViewType(), VIEW_ORDER);
        // The null test comes first because a failed EXPECT does not stop the step, and the
        // pointer would be used regardless.
        EXPECT_TRUE(dlg_.GetOrderView() != nullptr && dlg_.GetOrderView()->GetOrder().id == oid_);
        const CRoom row = Env().ReadRoom(Tables().a10);
        // The reservation's own order goes on: the status moves from 1 to 3 while the order id
        // stays the same.
        EXPECT_EQ(row.rStatusCode, 3);
        EXPECT_EQ(row.rOrderId, oid_);
        return true;
      });
  Run();
}

TEST_F(RoomActionsTest, PayFreesAPaidTableAndShowsAnUnpaidOrder) {
  UINT unpaid = 0;
  Shown().Then([&] {
    oid_ = Put(Tables().a1, RoomState::kService);
    unpaid = Put(Tables().a2, RoomState::kWaitPay);
    Env().MarkPaid(oid_);
    // Called without Once, as no question is expected. A box opened here would run idle turns that
    // start this same step again from its first line.
    result_ = View().GetActions()->DoAction(Record(Tables().a1), CRoomActions::PAY);
    EXPECT_EQ(result_, RESULT_OK);
    EXPECT_EQ(FloatMessage(), L"订单已经结算完成");
    const CRoom row = Env().ReadRoom(Tables().a1);
    EXPECT_EQ(row.rStatusCode, 0);
    EXPECT_EQ(row.rOrderId, 0u);
    EXPECT_EQ(Status(Tables().a1), L"空闲");
    // One total per state, in the order of the state numbers: A1 has just been freed and A10 was
    // idle, which makes 2, and A2 waiting for payment is the 1 at the end.
    EXPECT_EQ(RoomTotals(View()), (std::vector<std::wstring>{L"2", L"0", L"0", L"0", L"1"}));

    EXPECT_EQ(View().GetActions()->DoAction(Record(Tables().a2), CRoomActions::PAY), RESULT_OK);
    EXPECT_EQ(dlg_.GetCurrentViewType(), VIEW_ORDER);
    EXPECT_TRUE(dlg_.GetOrderView() != nullptr && dlg_.GetOrderView()->GetOrder().id == unpaid);
    // Showing the unpaid order must leave the table waiting for payment.
    EXPECT_EQ(Env().ReadRoom(Tables().a2).rStatusCode, 4);
    return true;
  });
  Run();
}

TEST_F(RoomActionsTest, CancelOfAnOrderOverThreeTablesRedrawsAllThree) {
  Shown()
      .Then([&] {
        oid_ = Env().PutOrderOn({Tables().a1, Tables().a2, Tables().a10});
        View().LoadRoomList();
        // All three tiles must show the order first, or their change to idle below would prove
        // nothing.
        for (UINT rid : {Tables().a1, Tables().a2, Tables().a10}) EXPECT_EQ(Status(rid), L"已下单");
        return true;
      })
      .Then(Once([&] { result_ = View().GetActions()->DoAction(Record(Tables().a2), CRoomActions::CANCEL); }))
      .Then([&] {
        // The floating message is turned into UTF-8 so that it can be streamed into the failure
        // text.
        EXPECT_EQ(result_, RESULT_OK) << win::ToUtf8(FloatMessage());
        EXPECT_TRUE(script_.BoxShown(L"请确认取消订单？"));
        // An empty order that never reached the cloud goes with its cancel.
        COrder probe;
        probe.id = oid_;
        probe.m_ullWhere = OrderCol::id;
        // Starts at -1 so that a count that was never written cannot pass for 0.
        LONG left = -1;
        EXPECT_EQ(Env().Data().GetOrderCount(probe, static_cast<LPCTSTR>(nullptr), left), 0u);
        EXPECT_EQ(left, 0);
        // The action was given A2 only. Each table of the order is checked in the stored row, on
        // the tile and in the view's record.
        for (UINT rid : {Tables().a1, Tables().a2, Tables().a10}) {
          EXPECT_EQ(Env().ReadRoom(rid).rStatusCode, 0) << rid;
          EXPECT_EQ(Status(rid), L"空闲") << rid;
          EXPECT_EQ(Record(rid)->rStatusCode, 0) << rid;
        }
        EXPECT_EQ(RoomTotals(View()), (std::vector<std::wstring>{L"3", L"0", L"0", L"0", L"0"}));
        return true;
      });
  Run();
}

// A status the action writes itself that cannot be stored: the cashier is
// told, and record, tile and totals go back to what the row holds.
TEST_F(RoomActionsTest, FailedStatusWriteIsShownAndTheTileKeepsTheStoredState) {
  const struct {
    RoomState from;
    int action;
    const wchar_t* text;  // null: the data layer's own error text
    const wchar_t* status;
  } cases[] = {
      {RoomState::kService, CRoomActions::WAITPAY, nullptr, L"已下单"},
      // Paid: the end of the table fails, and the payment is not reported done.
      {RoomState::kWaitPay, CRoomActions::PAY, L"撤台保存失败！", L"结帐中"},
  };
  Shown().Then([&] {
    for (const auto& c : cases) {
      // Both cases use A1, so the state and order left by the one before must go first.
      Env().ResetTables();
      oid_ = Put(Tables().a1, c.from);
      if (c.action == CRoomActions::PAY) Env().MarkPaid(oid_);
      // Planted only after Put and MarkPaid, whose own writes have to succeed, and removed right
      // after the action so that the next round can set up its table.
      Env().PlantFailure(L"pelkRoom", L"UPDATE");
      result_ = View().GetActions()->DoAction(Record(Tables().a1), c.action);
      Env().RemoveFailures();
      EXPECT_NE(result_, RESULT_OK) << c.action;
      if (c.text != nullptr)
        EXPECT_EQ(FloatMessage(), c.text);
      else
        EXPECT_FALSE(FloatMessage().empty());
      EXPECT_EQ(Env().ReadRoom(Tables().a1).rStatusCode, static_cast<int>(c.from));
      // The record is checked apart from the row: a status changed in memory before the failed
      // write would show here.
      EXPECT_EQ(Record(Tables().a1)->rStatusCode, static_cast<int>(c.from)) << c.action;
      EXPECT_EQ(Status(Tables().a1), c.status) << c.action;
    }
    return true;
  });
  Run();
}

}  // namespace
}  // namespace cashier::tilltest
