// Changing tables: the guests, their order and its dine-in row follow them to
// a free table in one transaction.
#include <gtest/gtest.h>

#include "cashier/room/dlg_room_choice.h"
#include "cashier/tests/room/room_dialog_fixture.h"
#include "cashier/tests/support/skin_probe.h"
#include "data/data_manager.h"
#include "platform/win/codepage.h"

namespace cashier::roomtest {
namespace {

using tilltest::FloatMessage;

constexpr int kCombo = 1052;

// Holds what more than one test needs. The rollback scenario sits here, not in a test body, so
// that the MariaDB fixture derived from this class runs the very same steps.
class ChangeRoomTest : public RoomDialogTest {
 protected:
  LONG CountDinners() {
    // The condition 1=1 matches any row. The count starts at -1 so that a call that leaves it
    // unset can't pass for an empty table.
    COrderDinner all;
    LONG count = -1;
    EXPECT_EQ(Env().Data().GetOrderDinnerCount(all, L"1=1", count), 0u);
    return count;
  }

  // A1 and A10 share one order; A1's guests move to A2, and every write of
  // the move that fails leaves all rows as they were.
  void ExpectFailedWritesRollBack() {
    // One case per table the move updates. Whichever update fails, the rows of the other two
    // tables are checked as well, so a write that went through before the failure must be undone
    // too.
    struct Case {
      const wchar_t* table;
      const wchar_t* op;
    } cases[] = {{L"pelkRoom", L"UPDATE"}, {L"pelkOrderDinner", L"UPDATE"}, {L"pelkOrder", L"UPDATE"}};
    const tilltest::RoomTables& t = Tables();
    UINT oid = 0;
    // The dialog gets the address of this still empty record. A script step fills it before Open()
    // posts the message that starts DoModal, so the dialog never runs on the empty one.
    CRoom source;
    CDlgChangeRoom dlg(&source, nullptr);
    ModalRun run(dlg);
    LoggedIn()
        .Then([&] {
          oid = Env().PutOrderOn({t.a1, t.a10});
          source = Env().ReadRoom(t.a1);
          return true;
        })
        .Then(run.Open())
        .Then(run.Shown());
    // The loop just queues steps; they run later, inside Run(). The lambdas therefore copy c,
    // while the locals taken by reference live until Run() has returned. The three cases go
    // through one dialog, which works because a failed move leaves it open.
    for (const Case& c : cases) {
      script_
          .Then(With(run,
                     [&, c](HWND hwnd) {
                       // Planted before OK is posted, so the failure is in place when the dialog
                       // handles the command and the confirmation is answered.
                       Env().PlantFailure(c.table, c.op);
                       ASSERT_TRUE(SelectCombo(hwnd, kCombo, L"A2"));
                       Press(hwnd, IDOK);
                     }))
          .Then(run.AnswerBox(IDOK))
          .Until(Alerted(L"换桌失败，内部数据异常！"))
          .Then(With(run, [&, c](HWND hwnd) {
            // Lifted before the next case plants its own. If the pelkRoom failure stayed, the
            // later cases could fail on it and prove nothing about their own table.
            Env().RemoveFailures();
            const std::string what = win::ToUtf8(c.table);
            EXPECT_TRUE(::IsWindowVisible(hwnd)) << what;
            EXPECT_EQ(Env().ReadRoom(t.a1).rOrderId, oid) << what;
            // 3 is the status A1 had with the order on it, and 0 below is that of the free A2. A
            // half-done move would show as A2 occupied or A1 already cleared.
            EXPECT_EQ(Env().ReadRoom(t.a1).rStatusCode, 3) << what;
            EXPECT_EQ(Env().ReadRoom(t.a2).rOrderId, 0u) << what;
            EXPECT_EQ(Env().ReadRoom(t.a2).rStatusCode, 0) << what;
            EXPECT_STREQ(Env().ReadDinner(oid).odRoomName, L"A1,A10") << what;
            EXPECT_EQ(Env().ReadOrder(oid).oRoomId, t.a1) << what;
            // The tile's record too stays as the rows are.
            EXPECT_EQ(source.rStatusCode, 3) << what;
            EXPECT_EQ(source.rOrderId, oid) << what;
          }));
    }
    script_.Then(With(run, [](HWND hwnd) { Press(hwnd, IDCANCEL); })).Until(run.Ended());
    Run();
    EXPECT_EQ(run.result, IDCANCEL);
    // The target id is set by a completed move, so three failed attempts and a cancel leave it at
    // 0.
    EXPECT_EQ(dlg.GetTargetRoomId(), 0u);
  }
};

TEST_F(ChangeRoomTest, GuestsOrderAndDinnerMoveToTheChosenTable) {
  const tilltest::RoomTables& t = Tables();
  UINT oid = 0;
  CRoom source;
  CRoom before;
  CDlgChangeRoom dlg(&source, nullptr);
  ModalRun run(dlg);
  LoggedIn()
      .Then([&] {
        oid = Env().PutOrderOn({t.a1, t.a10});
        // Two copies are kept because the dialog updates source through its pointer; before still
        // holds the status and guest count that A2 must show afterwards.
        source = before = Env().ReadRoom(t.a1);
        return true;
      })
      .Then(run.Open())
      .Then(run.Shown())
      .Then(With(run,
                 [&](HWND hwnd) {
                   EXPECT_EQ(WindowText(hwnd), L"换桌 - A1");
                   EXPECT_EQ(tilltest::ElementText(hwnd, L"line1/line11/current"), L"A1");
                   // Neither the table left, the busy A10 nor B1 of the other station.
                   EXPECT_EQ(ComboTexts(hwnd, kCombo), std::vector<std::wstring>{L"A2"});
                   ASSERT_TRUE(SelectCombo(hwnd, kCombo, L"A2"));
                   // Press posts the command and returns, so this step is over before the
                   // confirmation opens and the next step can answer it.
                   Press(hwnd, IDOK);
                 }))
      .Then(run.AnswerBox(IDOK))
      .Until(run.Ended());
  Run();

  ASSERT_EQ(run.result, IDOK);
  // Must stop the test on failure, since the lines below index boxes[0].
  ASSERT_EQ(run.boxes.size(), 1u);
  EXPECT_EQ(run.boxes[0].caption, L"换桌确认");
  EXPECT_EQ(run.boxes[0].text, L"请确定要从 A1 移动到 A2 吗？");
  EXPECT_EQ(dlg.GetTargetRoomId(), t.a2);
  // A freed table has order id 0, so with oid at 0 the checks on the target would pass without any
  // order having moved.
  ASSERT_NE(oid, 0u);
  const CRoom target = Env().ReadRoom(t.a2);
  EXPECT_EQ(target.rOrderId, oid);
  EXPECT_EQ(target.rStatusCode, before.rStatusCode);
  EXPECT_EQ(target.rStatus, before.rStatus);
  EXPECT_EQ(target.rPeopleCount, before.rPeopleCount);
  const CRoom left = Env().ReadRoom(t.a1);
  EXPECT_EQ(left.rStatusCode, 0);
  EXPECT_EQ(left.rOrderId, 0u);
  EXPECT_EQ(source.rStatusCode, 0);  // the tile's record as stored
  // A10 shares the order but isn't the table being left, so its link to the order must survive.
  EXPECT_EQ(Env().ReadRoom(t.a10).rOrderId, oid);
  // Only the whole name "A1" is replaced: "A10" stays.
  EXPECT_STREQ(Env().ReadDinner(oid).odRoomName, L"A2,A10");
  const COrder order = Env().ReadOrder(oid);
  EXPECT_EQ(order.oRoomId, t.a2);
  EXPECT_STREQ(order.oRoomName, L"A2,A10");
}

TEST_F(ChangeRoomTest, AFailedWriteRollsBackEverything) { ExpectFailedWritesRollBack(); }

TEST_F(ChangeRoomTest, AnIdleTableMovesWithoutTouchingOrders) {
  const tilltest::RoomTables& t = Tables();
  CRoom source;
  CDlgChangeRoom dlg(&source, nullptr);
  ModalRun run(dlg);
  LONG orders = 0, dinners = 0;
  LoggedIn()
      .Then([&] {
        source = Env().ReadRoom(t.a1);
        // Counted after the login and before the dialog opens, so a difference at the end can come
        // only from the move.
        orders = Env().CountRows(L"pelkOrder");
        dinners = CountDinners();
        return true;
      })
      .Then(run.Open())
      .Then(run.Shown())
      .Then(
          With(run,
               [&](HWND hwnd) {
                 // A10 is offered here because no order was put on it. The names sort as text: '1'
                 // comes before '2', so A10 precedes A2.
                 EXPECT_EQ(ComboTexts(hwnd, kCombo), (std::vector<std::wstring>{L"A10", L"A2"}));  // by name
                 ASSERT_TRUE(SelectCombo(hwnd, kCombo, L"A2"));
                 Press(hwnd, IDOK);
               }))
      .Then(run.AnswerBox(IDOK))
      .Until(run.Ended());
  Run();

  EXPECT_EQ(run.result, IDOK);
  EXPECT_EQ(dlg.GetTargetRoomId(), t.a2);
  EXPECT_EQ(Env().ReadRoom(t.a2).rStatusCode, 0);
  EXPECT_EQ(Env().ReadRoom(t.a2).rOrderId, 0u);
  EXPECT_EQ(Env().ReadRoom(t.a1).rStatusCode, 0);
  EXPECT_EQ(Env().CountRows(L"pelkOrder"), orders);
  EXPECT_EQ(CountDinners(), dinners);
}

// Each refused choice keeps the dialog open with its text and changes nothing;
// so does a declined confirmation.
TEST_F(ChangeRoomTest, RefusedTargetsKeepTheDialogOpen) {
  const tilltest::RoomTables& t = Tables();
  UINT oid = 0;
  CRoom source;
  CDlgChangeRoom dlg(&source, nullptr);
  ModalRun run(dlg);
  // Checks A1, A10 and the tile's record after each refusal. A2 is left out because a later step
  // seats guests there on purpose.
  auto expectUnchanged = [&](HWND hwnd, const char* what) {
    EXPECT_TRUE(::IsWindowVisible(hwnd)) << what;
    EXPECT_EQ(Env().ReadRoom(t.a1).rOrderId, oid) << what;
    EXPECT_EQ(Env().ReadRoom(t.a10).rStatusCode, 0) << what;
    EXPECT_EQ(source.rOrderId, oid) << what;
  };
  LoggedIn()
      .Then([&] {
        oid = Env().PutTable(t.a1, RoomState::kService);
        source = Env().ReadRoom(t.a1);
        return true;
      })
      .Then(run.Open())
      .Then(run.Shown())
      .Then(With(run, [&](HWND hwnd) { Press(hwnd, IDOK); }))  // nothing chosen
      .Until(Alerted(L"请选择要换的目标桌子"))
      .Then(With(run,
                 [&](HWND hwnd) {
                   expectUnchanged(hwnd, "no choice");
                   // A2 is taken after the list was made.
                   ASSERT_TRUE(SelectCombo(hwnd, kCombo, L"A2"));
                   // The combo still lists A2 as free, so the refusal has to come from reading the
                   // table again when OK is handled.
                   Env().PutTable(t.a2, RoomState::kOpen);
                   Press(hwnd, IDOK);
                 }))
      .Until(Alerted(L"所选目标桌子已经被使用，请重新选择！"))
      .Then(With(run,
                 [&](HWND hwnd) {
                   expectUnchanged(hwnd, "taken");
                   // A table whose row cannot be read.
                   ASSERT_TRUE(SelectCombo(hwnd, kCombo, L"A10"));
                   // Each entry carries its room id as item data. Replacing it with 999999 keeps
                   // the text A10 selected while the id matches no table.
                   const LRESULT index = ::SendDlgItemMessageW(hwnd, kCombo, CB_GETCURSEL, 0, 0);
                   ::SendDlgItemMessageW(hwnd, kCombo, CB_SETITEMDATA, static_cast<WPARAM>(index), 999999);
                   Press(hwnd, IDOK);
                 }))
      .Until(Alerted(L"所选目标桌子无效，请重新选择！"))
      .Then(With(run,
                 [&](HWND hwnd) {
                   expectUnchanged(hwnd, "unreadable");
                   // Puts A10's real id back, so the same entry now passes the checks and reaches
                   // the confirmation, which is then declined.
                   const LRESULT index = ::SendDlgItemMessageW(hwnd, kCombo, CB_GETCURSEL, 0, 0);
                   ::SendDlgItemMessageW(hwnd, kCombo, CB_SETITEMDATA, static_cast<WPARAM>(index), t.a10);
                   Press(hwnd, IDOK);
                 }))
      .Then(run.AnswerBox(IDCANCEL))
      .Then(With(run,
                 [&](HWND hwnd) {
                   expectUnchanged(hwnd, "declined");
                   Press(hwnd, IDCANCEL);
                 }))
      .Until(run.Ended());
  Run();

  EXPECT_EQ(run.result, IDCANCEL);
  EXPECT_EQ(run.boxes.size(), 1u);  // only the confirmation of A10
  EXPECT_EQ(dlg.GetTargetRoomId(), 0u);
}

// The same move on the private MariaDB, where a failed statement inside a
// transaction must not keep the writes before it.
class ChangeRoomMysqlTest : public ChangeRoomTest {
 protected:
  // Replaces the suite setup of the base, creating the shared environment on MariaDB. Without a
  // server s_env isn't created here.
  static void SetUpTestSuite() {
    if (!tilltest::HaveMysql()) return;
    tilltest::TillOptions options;
    options.mysql = true;
    s_env = new tilltest::RoomEnv(options);
  }
  void SetUp() override {
    // Skips before the base SetUp, which would otherwise go on without the environment; a skip in
    // SetUp also keeps the test body from running.
    if (!tilltest::HaveMysql()) GTEST_SKIP() << "no MariaDB test server";
    ChangeRoomTest::SetUp();
  }
};

TEST_F(ChangeRoomMysqlTest, AFailedWriteRollsBackEverything) { ExpectFailedWritesRollBack(); }

}  // namespace
}  // namespace cashier::roomtest
