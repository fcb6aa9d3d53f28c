// The sync view (view 10) in a running main window against the demo shop:
// the start command runs the manual steps and is disabled while a run is
// active, a retry empties the pane, a failed run says so with its code, the
// engine's and the log's threads only queue (the view's thread writes), the
// display lines' length rule, the sync times five seconds after the view
// becomes current, and a run whose order upload failed in part.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <vector>

#include "cashier/main/pelk_cashier_dlg.h"
#include "cashier/main/view_table.h"
#include "cashier/skin_ids/dlg_sync_main_ids.h"
#include "cashier/syncview/dlg_sync_main.h"
#include "cashier/tests/support/main_window_driver.h"
#include "cashier/tests/support/skin_probe.h"
#include "cashier/tests/support/syncview_env.h"
#include "data/data_manager.h"
#include "data/order_columns.h"
#include "data/records/cashier.h"
#include "data/records/order.h"
#include "data/settings.h"
#include "foundation/log/log_sink.h"
#include "platform/win/codepage.h"
#include "sync/manager/sync_manager.h"
#include "sync/manager/sync_steps.h"
#include "testing/fake_cloud/demo_json.h"
#include "testing/ui/ui_testing.h"

namespace cashier::tilltest {
namespace {

namespace ids = cashier::skin_ids::dlg_sync_main;

// 2026-01-01 10:00:00 local time (the tests run at UTC+8).
constexpr LONG kLastSync = 1767232800;

bool Has(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

class SyncViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Env().Ready());
    Env().ServeShop();
    Env().Till().TakeLog();
  }
  void TearDown() override { Env().ServeShop(); }

  static SyncViewEnv& Env() { return SyncViewEnv::Get(); }
  static CSyncManager& Sync() { return *CSyncManager::GetInstance(); }

  MainScript& LoggedIn() {
    return script_.TypeLogin(dlg_, L"clerk", L"1234").Until([this] { return dlg_.IsLoggedIn() != FALSE; });
  }
  MainScript& Shown() {
    return LoggedIn().Then([this] {
      if (dlg_.ChangeView(VIEW_SYNC) == nullptr || View() == nullptr) {
        ADD_FAILURE() << "the sync view did not come up";
        dlg_.EndDialog(IDABORT);
      }
      return true;
    });
  }
  void Run() {
    script_.End(dlg_);
    script_.Run(dlg_);
  }
  CDlgSyncMain* View() { return DYNAMIC_DOWNCAST(CDlgSyncMain, dlg_.GetView(VIEW_SYNC)); }
  HWND ViewWnd() { return View()->GetSafeHwnd(); }
  std::wstring Status() { return ElementText(ViewWnd(), ids::kStatus); }
  std::wstring Pane() { return ControlText(ViewWnd(), ids::kEditLog); }
  void Command(UINT id) { View()->SendMessage(WM_COMMAND, id, 0); }
  bool StartEnabled() { return ProbeCommand(dlg_, ids::kCmdStart).enabled; }
  bool StopEnabled() { return ProbeCommand(dlg_, ids::kCmdStop).enabled; }

  CPelkCashierDlg dlg_;
  MainScript script_;
};

TEST_F(SyncViewTest, StartRunsTheManualStepsOnceAndAFailedRetryEndsWithItsCode) {
  const auto failure = pelk::testing::demo::ErrorReply(10015, "操作失败");
  HeldCloudRoute first("GET", "/business/queryinfo", failure);
  std::unique_ptr<HeldCloudRoute> retry;
  bool arrived = false, retryArrived = false;
  bool startIdle = false, stopIdle = true, startRunning = true, stopRunning = false, startAfter = false;
  std::wstring paneAtWait, paneAtRetry, statusAtRetry, statusAtEnd, paneAtEnd;
  DWORD lastResult = 0;
  Shown()
      .Then([&] {
        startIdle = StartEnabled();
        stopIdle = StopEnabled();
        Command(ids::kCmdStart);
        return true;
      })
      // The modal loop sleeps until a message comes: wait for the cloud here.
      .Then([&] {
        arrived = first.WaitArrived(20000);
        return true;
      })
      .Until([&] { return Status() == L"正在同步..."; })
      .Then([&] {
        startRunning = StartEnabled();
        stopRunning = StopEnabled();
        // A disabled command does not run.
        Command(ids::kCmdStart);
        first.Release();
        return true;
      })
      .Until([&] { return Status() == L"同步失败，等待重试（0/1）"; })
      .Then([&] {
        paneAtWait = Pane();
        retry = std::make_unique<HeldCloudRoute>("GET", "/business/queryinfo", failure);
        Sync().MatrixSyncRetry();  // in place of the retry timer
        return true;
      })
      .Then([&] {
        retryArrived = retry->WaitArrived(20000);
        return true;
      })
      .Until([&] { return Status() == L"正在同步（1/1）..."; })
      .Then([&] {
        paneAtRetry = Pane();
        statusAtRetry = Status();
        retry->Release();
        return true;
      })
      .Until([&] { return Has(Status(), L"同步失败（"); })
      .Then([&] {
        statusAtEnd = Status();
        paneAtEnd = Pane();
        pelk::testing::CaptureWindowImage(dlg_.GetSafeHwnd()).SaveShot("DlgSyncMain.png");
        lastResult = View()->GetLastResult();
        startAfter = StartEnabled();
        return true;
      });
  Run();

  // What the engine started: every step of the manual mask, none taken out.
  EXPECT_TRUE(Env().Till().Logged(L"flags=0xadf39"));
  EXPECT_FALSE(Env().Till().Logged(L"Already starting"));
  EXPECT_TRUE(arrived);
  EXPECT_TRUE(retryArrived);
  EXPECT_TRUE(startIdle);
  EXPECT_FALSE(stopIdle);
  EXPECT_FALSE(startRunning);
  EXPECT_TRUE(stopRunning);
  EXPECT_TRUE(Has(paneAtWait, L"同步失败，稍后第0/1次重试..."));
  // The retry's lines come on an emptied pane.
  EXPECT_FALSE(Has(paneAtRetry, L"同步失败，稍后第0/1次重试..."));
  EXPECT_EQ(statusAtRetry, L"正在同步（1/1）...");
  EXPECT_NE(lastResult, 0u);
  // The code, then what the failing step's call said.
  EXPECT_EQ(statusAtEnd, L"同步失败（" + std::to_wstring(lastResult) + L"）：[10015]操作失败");
  EXPECT_TRUE(Has(paneAtEnd, L"已达到最大重试次数"));
  EXPECT_FALSE(Has(paneAtEnd, L"同步失败，稍后第0/1次重试..."));
  EXPECT_TRUE(startAfter);
}

// An order the cloud does not take (it answers with a web page): the run does
// not end as done; the view says how many orders did not go up and why, in
// words the cashier reads, the page itself going to the log only.
TEST_F(SyncViewTest, OrderThatDidNotGoUpEndsTheRunWithHowManyAndWhy) {
  COrder order;
  order.oBusinessId = Env().Station().bid;
  order.oGuid = L"O-SYNCVIEW-1";
  order.oNumber = L"2026010100000001";
  order.oPrice = 100;
  order.oModify = 1;
  order.m_ullMask = OrderCol::kAll & ~OrderCol::id;
  ASSERT_EQ(Env().Data().AddOrderEx(order), 0u);
  Cloud().SetHandler("POST", "/order/add", [](const pelk::testing::RecordedRequest&) {
    return pelk::testing::ScriptedReply::Ok("<html><body>502 Bad Gateway</body></html>", "text/html");
  });
  std::wstring status, pane;
  Shown()
      .Then([&] {
        EXPECT_EQ(Sync().StartSync(SYNC_STEP_UPLOAD_ORDERS), 0u);
        return true;
      })
      .Until([&] { return Status() == L"同步失败，等待重试（0/1）"; })
      .Then([&] {
        Sync().MatrixSyncRetry();  // in place of the retry timer
        return true;
      })
      .Until([&] { return Has(Status(), L"同步失败（"); })
      .Then([&] {
        status = Status();
        pane = Pane();
        return true;
      });
  Run();
  EXPECT_EQ(Env().Data().DeleteOrder(order.id), 0u);

  const std::wstring why = L"1个订单未能上传：(6)无效的应答格式";
  EXPECT_EQ(status, L"同步失败（6）：" + why);
  EXPECT_TRUE(Has(pane, why + L"\r\n")) << pane;
  EXPECT_FALSE(Has(pane, L"全部订单上传完成"));
  EXPECT_FALSE(Has(pane, L"invalid json"));
  EXPECT_TRUE(Env().Till().Logged(L"invalid json format:response=<html>"));
}

// An order the demo shop refuses for good: the run ends done and names the
// order and why; the next run, refused again, tells nothing new.
TEST_F(SyncViewTest, OrderTheCloudRefusesIsNamedOnceAndTheRunEndsDone) {
  const std::string number = "2026010100000002";
  COrder order;
  order.oBusinessId = Env().Station().bid;
  order.oGuid = L"O-SYNCVIEW-2";
  order.oNumber = number.c_str();
  order.oPrice = 100;
  order.oModify = ORDER_MODIFIED;
  order.m_ullMask = OrderCol::kAll & ~OrderCol::id;
  ASSERT_EQ(Env().Data().AddOrderEx(order), 0u);
  Env().Shop().RefuseOrder(number, 30004, "订单号重复使用");
  const int addsBefore = Env().Shop().Requests("/order/add");
  const std::wstring told = L"同步完成：订单2026010100000002被云端拒绝：[30004]订单号重复使用";
  std::wstring first, second;
  Shown()
      .Then([&] {
        EXPECT_EQ(Sync().StartSync(SYNC_STEP_UPLOAD_ORDERS), 0u);
        return true;
      })
      .Until([&] { return Has(Status(), L"同步完成"); })
      .Then([&] {
        first = Status();
        EXPECT_EQ(Sync().StartSync(SYNC_STEP_UPLOAD_ORDERS), 0u);
        return true;
      })
      .Until([&] { return Status() == L"同步完成"; })
      .Then([&] {
        second = Status();
        return true;
      });
  Run();
  Env().Shop().RefuseOrder(number, 0);
  COrder stored;
  stored.id = order.id;
  stored.m_ullMask = OrderCol::oModify;
  stored.m_ullWhere = OrderCol::id;
  EXPECT_EQ(Env().Data().GetOrder(stored), 0u);
  EXPECT_EQ(Env().Data().DeleteOrder(order.id), 0u);

  EXPECT_EQ(first, told);
  EXPECT_EQ(second, L"同步完成");
  EXPECT_EQ(stored.oModify, ORDER_REFUSED);
  EXPECT_EQ(Env().Shop().Requests("/order/add") - addsBefore, 2);
}

// A stand-in edit procedure that notes, for every write to the pane, whether
// it came from another thread.
WNDPROC g_editProc = nullptr;
std::vector<bool> g_paneWritesFromElsewhere;
DWORD g_guiThread = 0;

LRESULT CALLBACK NotingEditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == EM_REPLACESEL || msg == WM_SETTEXT)
    g_paneWritesFromElsewhere.push_back(::InSendMessage() || ::GetCurrentThreadId() != g_guiThread);
  return ::CallWindowProcW(g_editProc, hwnd, msg, wParam, lParam);
}

void SetAutoSync(UINT cid, int on) {
  CCashier cashier;
  cashier.id = cid;
  cashier.cAutoSync = on;
  cashier.m_ullMask = CashierCol::cAutoSync;
  cashier.m_ullWhere = CashierCol::id;
  EXPECT_EQ(SyncViewEnv::Get().Data().SetCashier(cashier), 0u);
}

TEST_F(SyncViewTest, RunOnOtherThreadsOnlyQueuesAndTheViewsThreadShowsItAndReloadsTheCashier) {
  const UINT cid = Env().Station().cid;
  bool returned = false, timerAfter = false;
  std::wstring statusBefore, statusUnpumped, paneUnpumped, paneAtEnd;
  size_t writesUnpumped = 1;
  DWORD lastResult = 1;
  Shown()
      .Then([&] {
        HWND edit = View()->GetLogPane().GetSafeHwnd();
        g_guiThread = ::GetCurrentThreadId();
        g_paneWritesFromElsewhere.clear();
        g_editProc = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&NotingEditProc)));
        // The run's end re-reads the cashier, whose automatic sync is now on.
        SetAutoSync(cid, 1);
        statusBefore = Status();
        paneUnpumped = Pane();
        auto started = std::async(std::launch::async, [] {
          __LogOutputA('i', L"syncdisp", nullptr, "test", __LINE__, L"来自另一线程");
          return Sync().StartSync(SYNC_STEP_GET_BUSINESS);
        });
        // A send to this thread, which is not pumping, would hold the caller here.
        returned = started.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        if (!returned) pelk::testing::Pump();
        EXPECT_EQ(started.get(), 0u);
        statusUnpumped = Status();
        writesUnpumped = g_paneWritesFromElsewhere.size();
        return true;
      })
      .Until([&] { return Status() == L"同步完成"; })
      .Then([&] {
        paneAtEnd = Pane();
        lastResult = View()->GetLastResult();
        timerAfter = Sync().IsSyncTimerStart() != 0;
        ::SetWindowLongPtrW(View()->GetLogPane().GetSafeHwnd(), GWLP_WNDPROC,
                            reinterpret_cast<LONG_PTR>(g_editProc));
        return true;
      });
  Run();
  SetAutoSync(cid, 0);
  Sync().StopSyncTimer();

  EXPECT_TRUE(returned);
  EXPECT_EQ(statusUnpumped, statusBefore);
  EXPECT_EQ(writesUnpumped, 0u);
  ASSERT_FALSE(g_paneWritesFromElsewhere.empty());
  for (bool elsewhere : g_paneWritesFromElsewhere) EXPECT_FALSE(elsewhere);
  // The line written before the run started went with the emptied pane.
  EXPECT_FALSE(Has(paneAtEnd, L"来自另一线程"));
  EXPECT_TRUE(Has(paneAtEnd, L"同步结束于 "));
  EXPECT_EQ(lastResult, 0u);
  EXPECT_TRUE(timerAfter);
}

TEST_F(SyncViewTest, ShowsDisplayLinesUpToTenThousandCharacters) {
  const struct {
    const wchar_t* tag;
    size_t length;
    bool shown;
  } cases[] = {
      {L"syncdisp", 10000, true},
      {L"syncdisp", 10001, false},
      {L"SyncDisp", 8, true},  // the tag is compared without case
      {L"sync", 8, false},
  };
  std::vector<std::wstring> texts;
  for (size_t i = 0; i < std::size(cases); ++i) {
    std::wstring text = L"<" + std::to_wstring(i) + L">";
    text.append(cases[i].length - text.size(), L'x');
    texts.push_back(text);
  }
  std::wstring pane;
  Shown()
      .Then([&] {
        for (size_t i = 0; i < std::size(cases); ++i)
          __LogOutputA('i', cases[i].tag, nullptr, "test", __LINE__, L"%s", texts[i].c_str());
        __LogOutputA('i', L"syncdisp", nullptr, "test", __LINE__, L"最后一行");
        return true;
      })
      .Until([&] { return Has(Pane(), L"最后一行\r\n"); })
      .Then([&] {
        pane = Pane();
        return true;
      });
  Run();
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(Has(pane, texts[i] + L"\r\n"), cases[i].shown) << i;
}

// The times show the moment the view opens (a running schedule is never shown
// as "未启动"), and the 5-second timer follows them.
TEST_F(SyncViewTest, SyncTimesShowAsTheViewOpensAndFollowTheTimer) {
  const UINT bid = Env().Station().bid;
  std::wstring lastAtOpen, nextAtOpen, nextStopped, nextAt5000;
  LoggedIn().Then([&] {
    EXPECT_EQ(Env().Data().SetSettingLong(&bid, SETTING_SYNC_LAST_SYNC_TIME, kLastSync), 0u);
    Sync().StartSyncTimer();
    if (dlg_.ChangeView(VIEW_SYNC) == nullptr) {
      ADD_FAILURE() << "the sync view did not come up";
      return true;
    }
    lastAtOpen = ElementText(ViewWnd(), ids::kLastSyncTime);
    nextAtOpen = ElementText(ViewWnd(), ids::kNextSyncTime);
    Sync().StopSyncTimer();
    pelk::testing::Advance(4999);
    nextStopped = ElementText(ViewWnd(), ids::kNextSyncTime);
    pelk::testing::Advance(1);
    nextAt5000 = ElementText(ViewWnd(), ids::kNextSyncTime);
    return true;
  });
  Run();
  Sync().StopSyncTimer();

  EXPECT_EQ(lastAtOpen, L"最后同步：2026-01-01 10:00:00");
  EXPECT_EQ(nextAtOpen.rfind(L"下次同步：20", 0), 0u) << win::ToUtf8(nextAtOpen);
  EXPECT_EQ(nextStopped, nextAtOpen);  // until the timer's next tick
  EXPECT_EQ(nextAt5000, L"下次同步：未启动");
}

}  // namespace
}  // namespace cashier::tilltest
