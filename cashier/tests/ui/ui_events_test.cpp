// UI events: posted from other threads (an API worker, a transfer worker),
// run on the GUI thread in posting order through the event window; dialogs'
// tasks reported to their own window and deleted at their end; ids without a
// cell; timers; LOCK, QUIT and the close prompt; a second copy of the till
// refused.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "cashier/tests/support/till_env.h"
#include "cashier/tests/support/ui_probe.h"
#include "cashier/ui/api_licenser.h"
#include "cashier/ui/matrix_form.h"
#include "cashier/ui/my_ui_manager.h"
#include "cashier/ui/ui_events.h"
#include "foundation/framework/result_codes.h"
#include "platform/win/codepage.h"
#include "transfer/transfer_manager.h"

namespace {

using cashier::tilltest::Cloud;
using cashier::tilltest::PumpUntil;
using cashier::tilltest::TillEnv;
using cashier::uitest::BareMainWindow;
using cashier::uitest::BoxProbe;
using cashier::uitest::LogProbe;
using cashier::uitest::NoticeWindow;
using pelk::testing::ScriptedReply;

// An event that counts its deletions.
class CountedEvent : public CEventDataForm {
 public:
  // The counter is held by reference, so it must outlive every event made on it, queued ones
  // included. It is atomic because events are deleted on another thread than the one that made
  // them.
  explicit CountedEvent(int id, std::atomic<int>& deleted) : deleted_(deleted) { SetEventId(id); }
  ~CountedEvent() override { ++deleted_; }

 private:
  std::atomic<int>& deleted_;
};

// Each test gets its own started till and a log probe made after the start; TearDown lets go of
// the probe while env_ is still up.
class UiEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(env_.Start(), 0u);
    ui_ = CMyUIManager::GetInstance();
    ASSERT_NE(ui_, nullptr);
    log_ = std::make_unique<LogProbe>();
  }
  void TearDown() override { log_.reset(); }

  int State() const { return ui_->GetFormMatrix()->GetStatus(); }
  // Entry lines of the cell (its exit lines say "OUT").
  size_t Entries(const wchar_t* cell) {
    // A line holding OUT anywhere in its text is left out, so a cell that logged a second line of
    // its own on entry would count twice.
    size_t n = 0;
    for (const auto& line : log_->Of(cell))
      if (line.text.find(L"OUT") == std::wstring::npos) ++n;
    return n;
  }

  TillEnv env_;
  CMyUIManager* ui_ = nullptr;
  std::unique_ptr<LogProbe> log_;
};

// Forty events alternate between orders and rooms, so the expected list runs oid=1, rid=101,
// oid=2, rid=102 up to oid=20, rid=120. Mixing two kinds shows that they share one order.
TEST_F(UiEventsTest, ApiWorkerEventsRunOnTheGuiThreadInPostingOrder) {
  std::vector<std::wstring> posted;
  for (UINT i = 1; i <= 20; ++i) {
    posted.push_back(L"oid=" + std::to_wstring(i));
    posted.push_back(L"rid=" + std::to_wstring(100 + i));
  }
  std::thread worker([] {
    for (UINT i = 1; i <= 20; ++i) {
      GetApiLicenser().OnOrderChanged(i);
      GetApiLicenser().OnRoomChanged(100 + i);
    }
  });
  // The GUI thread blocks here without pumping, so a notification that waited for the GUI thread
  // would hang the test.
  worker.join();
  // The last event posted is a room change, so once twenty of them have run in order, the twenty
  // order changes have run too.
  ASSERT_TRUE(PumpUntil([&] { return Entries(L"CMatrixForm::MTX_ALL_ROOM_CHANGED") == 20; }));
  std::vector<std::wstring> ran;
  for (const auto& line : log_->Lines()) {
    if (line.function != L"CMatrixForm::MTX_ALL_ORDER_CHANGED" &&
        line.function != L"CMatrixForm::MTX_ALL_ROOM_CHANGED")
      continue;
    EXPECT_EQ(line.thread, ::GetCurrentThreadId());
    if (line.text.rfind(L"oid=", 0) == 0 || line.text.rfind(L"rid=", 0) == 0) ran.push_back(line.text);
  }
  EXPECT_EQ(ran, posted);
}

TEST_F(UiEventsTest, TaskEndsReachOnlyTheirDialogAndEveryEndedTaskIsDeleted) {
  tagTRANSFER_TASK_INFO download = {L"download", L"plain download", RUNTIME_CLASS(CTransferTask)};
  CTransferManager* transfers = CTransferManager::GetInstance();
  ASSERT_NE(transfers, nullptr);
  transfers->RegisterTransferTask(&download);
  Cloud().SetDefault("GET", "/ui/file.txt", ScriptedReply::Ok("contents"));
  auto makeTask = [&](CTransferTask& task, const wchar_t* name) {
    task.ftKind = L"download";
    task.ftProtocol = L"HTTP";
    task.ftUrl = win::FromUtf8(Cloud().HttpBase() + "/ui/file.txt").c_str();
    task.ftLocalFolder = env_.Folder().Path().c_str();
    task.ftLocalFileName = name;
  };
  NoticeWindow a, b, closed;
  CTransferTask ta, tb, tc;
  makeTask(ta, L"a.txt");
  makeTask(tb, L"b.txt");
  makeTask(tc, L"c.txt");
  ASSERT_EQ(ui_->StartTransferTask(&ta, a.hwnd(), 1), 0u);
  ASSERT_EQ(ui_->StartTransferTask(&tb, b.hwnd(), 2), 0u);
  ASSERT_EQ(ui_->StartTransferTask(&tc, closed.hwnd(), 3), 0u);
  // The third dialog closes before its task ends; no event has run yet.
  closed.Destroy();
  ASSERT_TRUE(PumpUntil([&] {
    return transfers->GetTransferTask(ta.ftGuid) == nullptr &&
           transfers->GetTransferTask(tb.ftGuid) == nullptr &&
           transfers->GetTransferTask(tc.ftGuid) == nullptr;
  }));
  // Wrong routing would show as a foreign guid in either window. The end has to come last, with
  // result 0 for a finished download.
  for (const auto& [window, task] : {std::pair{&a, &ta}, std::pair{&b, &tb}}) {
    ASSERT_FALSE(window->tasks.empty());
    for (const auto& notice : window->tasks) EXPECT_EQ(notice.guid, task->ftGuid.GetString());
    EXPECT_EQ(window->tasks.back().event, static_cast<WPARAM>(TRANSFER_TASK_EVENT_END));
    EXPECT_EQ(window->tasks.back().kind, L"download");
    EXPECT_EQ(window->tasks.back().result, 0u);
  }

  // A task the transfer manager no longer holds: an error line, nothing sent.
  const size_t before = a.tasks.size();
  // Built by hand from the task event, the guid, and the window and number ta was started with.
  // The manager has already dropped that task, so the lookup by guid fails.
  CEventDataForm stale;
  stale.SetEventId(FORM_EVENT_FILE_TASK_NOTIFY);
  stale.AddParamInt(TRANSFER_TASK_EVENT_END);
  stale.AddParam(COleVariant(ta.ftGuid));
  stale.AddParamInt(static_cast<int>(reinterpret_cast<INT_PTR>(a.hwnd())));
  stale.AddParamInt(1);
  EXPECT_EQ(PostUiEvent(stale), 0u);
  // Waiting for the error line proves that the event has run; otherwise the unchanged count below
  // could hold simply because nothing had happened yet.
  ASSERT_TRUE(
      PumpUntil([&] { return log_->Has(L"transfer task not found:guid=" + std::wstring(ta.ftGuid)); }));
  EXPECT_EQ(a.tasks.size(), before);

  // A task the transfer manager refuses (no kind): its code comes back to the dialog.
  CTransferTask refused;
  EXPECT_EQ(ui_->StartTransferTask(&refused, a.hwnd(), 1), static_cast<DWORD>(RESULT_INVALID_PARAM));
  EXPECT_TRUE(log_->Has(L"new task fail:ret=6"));
}

TEST_F(UiEventsTest, IdsWithoutACellAreDroppedTimersReachTheirWindowEveryEventIsDeleted) {
  struct Case {
    int state;
    int id;
    DWORD result;
  };
  // Ids 4 and 5 lie in range but have no cell, FORM_EVENT_COUNT is the first id past the end, and
  // a timer has no handler while the till is locked.
  const Case cases[] = {
      {FORM_STATE_UNLOCKED, 4, MATRIX_RESULT_NO_HANDLER},
      {FORM_STATE_UNLOCKED, 5, MATRIX_RESULT_NO_HANDLER},
      {FORM_STATE_UNLOCKED, FORM_EVENT_COUNT, MATRIX_RESULT_OUT_OF_RANGE},
      {FORM_STATE_LOCKED, 200, MATRIX_RESULT_OUT_OF_RANGE},
      {FORM_STATE_LOCKED, FORM_EVENT_TIMER, MATRIX_RESULT_NO_HANDLER},
  };
  for (const Case& c : cases) {
    ui_->GetFormMatrix()->ChangeStatus(c.state);
    CEventDataForm event;
    event.SetEventId(c.id);
    // ExecuteMatrix runs the event at once and leaves it to its caller, here on the stack;
    // ReceiveEvent below takes over events made with new.
    EXPECT_EQ(ui_->ExecuteMatrix(&event), c.result) << c.id;
  }
  ui_->GetFormMatrix()->ChangeStatus(FORM_STATE_UNLOCKED);

  // Through the window, as the dispatch thread hands them over: deleted whatever the cell answered.
  std::atomic<int> deleted{0};
  // ReceiveEvent returns 0 once the event is queued, so an id without a cell is accepted too. Four
  // of the five ids have none and must still be counted as deleted.
  std::thread dispatch([&] {
    for (int id : {4, 5, static_cast<int>(FORM_EVENT_COUNT), 200, static_cast<int>(FORM_EVENT_ORDER_CHANGED)})
      EXPECT_EQ(ui_->ReceiveEvent(new CountedEvent(id, deleted)), 0u);
  });
  dispatch.join();
  EXPECT_TRUE(PumpUntil([&] { return deleted == 5; }));

  // A timer of the UI manager (timer thread) reaches its target window on the GUI thread.
  NoticeWindow target;
  std::thread timer([&] {
    ui_->GetFormMatrix()->OnTimer(1, 7, static_cast<LONG>(reinterpret_cast<INT_PTR>(target.hwnd())));
  });
  timer.join();
  ASSERT_TRUE(PumpUntil([&] { return !target.timers.empty(); }));
  // Exactly one notice: the 7 given to OnTimer, and the GUI thread's id rather than the timer
  // thread's.
  EXPECT_EQ(target.timers, (std::vector<std::pair<WPARAM, DWORD>>{{7, ::GetCurrentThreadId()}}));

  // Events still queued when the window goes are deleted without running; later ones are refused.
  deleted = 0;
  // Nothing pumps between these calls and Shutdown, so both events are still waiting when the
  // window goes.
  for (int id : {FORM_EVENT_ORDER_CHANGED, FORM_EVENT_ROOM_CHANGED})
    ASSERT_EQ(ui_->ReceiveEvent(new CountedEvent(id, deleted)), 0u);
  const size_t ran = Entries(L"CMatrixForm::MTX_ALL_ROOM_CHANGED");
  ui_->Shutdown();
  EXPECT_EQ(deleted, 2);
  EXPECT_EQ(Entries(L"CMatrixForm::MTX_ALL_ROOM_CHANGED"), ran);
  // A refused event stays the caller's, which is why this one can live on the stack.
  CountedEvent late(FORM_EVENT_ORDER_CHANGED, deleted);
  EXPECT_EQ(ui_->ReceiveEvent(&late), 1u);
}

TEST_F(UiEventsTest, LockHidesTheMainWindowForGoodAndQuitInLockedIsHandledUnlocked) {
  BareMainWindow main;
  ASSERT_TRUE(::IsWindowVisible(main.hwnd()));
  ASSERT_EQ(PostUiEvent(FORM_EVENT_LOCK), 0u);
  ASSERT_TRUE(PumpUntil([&] { return State() == FORM_STATE_LOCKED; }));
  EXPECT_FALSE(::IsWindowVisible(main.hwnd()));
  ASSERT_EQ(PostUiEvent(FORM_EVENT_UNLOCK), 0u);
  ASSERT_TRUE(PumpUntil([&] { return State() == FORM_STATE_UNLOCKED; }));
  EXPECT_FALSE(::IsWindowVisible(main.hwnd()));

  ASSERT_EQ(PostUiEvent(FORM_EVENT_LOCK), 0u);
  ASSERT_TRUE(PumpUntil([&] { return State() == FORM_STATE_LOCKED; }));
  // The quit passes through two cells: the locked one leads to the unlocked state, where the quit
  // is handled again. Hence one entry in each cell and UNLOCKED at the end.
  ASSERT_EQ(PostUiEvent(FORM_EVENT_QUIT), 0u);
  // No cashier is logged in: the quit ends the loop (WM_QUIT waits in the queue).
  ASSERT_TRUE(PumpUntil([&] { return Entries(L"CMatrixForm::MTX_UNLOCKED_QUIT") == 1; }));
  EXPECT_EQ(State(), FORM_STATE_UNLOCKED);
  EXPECT_EQ(Entries(L"CMatrixForm::MTX_LOCKED_QUIT"), 1u);
  MSG msg;
  // Taken out of the queue, as a WM_QUIT left there would end the next message loop on this
  // thread. Its wParam is the exit code.
  ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 0u);
}

TEST_F(UiEventsTest, ThePromptQuitsOnOkAndOtherwiseMinimisesTheMainWindow) {
  BareMainWindow main;
  {
    BoxProbe prompt({IDCANCEL});
    ui_->PromptClose();
    ASSERT_EQ(prompt.Boxes().size(), 1u);
  }
  EXPECT_TRUE(::IsIconic(main.hwnd()));
  {
    BoxProbe prompt({IDOK});
    ui_->PromptClose();
    ASSERT_EQ(prompt.Boxes().size(), 1u);
  }
  // Waiting for the cell's exit line rather than its entry makes sure it has finished before
  // WM_QUIT is looked for.
  ASSERT_TRUE(PumpUntil([&] { return log_->Exits(L"CMatrixForm::MTX_UNLOCKED_QUIT") == 1; }));
  MSG msg;
  EXPECT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

// A plain TEST, because the fixture's SetUp demands a start that returns 0 and this one has to
// fail.
TEST(UiSecondCopyTest, AWindowOfTheMarkRefusesStartupWithABox) {
  TillEnv env;
  CUIEventWnd::RegisterClass();
  // A bare window, never shown, with the event window's class and title stands in for the running
  // copy; its class must be registered first.
  HWND first = ::CreateWindowExW(WS_EX_TOOLWINDOW, kUiEventWindowName, kUiEventWindowName, WS_POPUP, 0, 0, 0,
                                 0, nullptr, nullptr, AfxGetInstanceHandle(), nullptr);
  ASSERT_NE(first, nullptr);
  {
    BoxProbe boxes({IDOK});
    EXPECT_EQ(env.Start(), 16u);
    const auto seen = boxes.Boxes();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, L"提示");
    EXPECT_EQ(seen[0].text, L"程序的一个实例已经在运行中！");
  }
  EXPECT_TRUE(env.Logged(L"ui manager startup failed:ret=16"));
  // The start is refused because the other window exists, not because creating its own failed.
  EXPECT_FALSE(env.Logged(L"create event receive window failed"));
  ::DestroyWindow(first);
}

}  // namespace
