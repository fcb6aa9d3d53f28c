// The payment summary view: the day's nine figures from the local payments,
// the day commands, refreshing on activation, figures that could not be read,
// and the printed summary.
#include <gtest/gtest.h>

#include "cashier/main/pelk_cashier_dlg.h"
#include "cashier/main/view_table.h"
#include "cashier/skin_ids/dlg_summary_local_pay_ids.h"
#include "cashier/summary/dlg_summary_local_pay.h"
#include "cashier/summary/dlg_summary_main.h"
#include "cashier/tests/support/main_window_driver.h"
#include "cashier/tests/support/sale_printing.h"
#include "cashier/tests/support/summary_env.h"
#include "data/data_manager.h"
#include "platform/ui/controls/date_controls.h"
#include "skin/api/qvs_api.h"
#include "testing/ui/ui_testing.h"

namespace cashier::tilltest {
namespace {

namespace ids = cashier::skin_ids::dlg_summary_local_pay;

const std::wstring kDash = L"\u2014";

// Day 0 of the fixture, figure by figure.
const FigureTexts kDayZero = {
    {L"123.45", L"7笔"}, {L"110.00", L"2笔"}, {L"9.00", L"3笔"}, {L"0.00", L"0笔"},  {L"4.20", L"1笔"},
    {L"0.25", L"1笔"},   {L"20.00", L"1笔"},  {L"1.50", L"1笔"}, {L"50.00", L"1笔"},
};

class SummaryViewTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_previousClass = SetViewClass(VIEW_SUMMARY, RUNTIME_CLASS(CDlgSummaryMain));
    s_previousClock = CDlgSummaryLocalPay::SetClock(&SummaryEnv::Now);
    s_env = new SummaryEnv();
  }
  static void TearDownTestSuite() {
    delete s_env;
    s_env = nullptr;
    CDlgSummaryLocalPay::SetClock(s_previousClock);
    SetViewClass(VIEW_SUMMARY, s_previousClass);
  }
  void SetUp() override { ASSERT_TRUE(s_env != nullptr && s_env->Ready()); }
  void TearDown() override {
    if (s_env == nullptr) return;
    s_env->Data().ExecSQL(L"ALTER TABLE pelkPaymentAway RENAME TO pelkPayment");  // after a planted failure
    s_env->RemoveAdded();
  }

  SummaryEnv& Env() { return *s_env; }
  CDlgSummaryLocalPay& Page() { return *LocalPayPage(dlg_); }
  FigureTexts Shown() { return Figures(Page()); }

  // The steps up to the summary view shown.
  MainScript& Open() {
    return script_.TypeLogin(dlg_, L"clerk", L"1234")
        .Until([this] { return dlg_.IsLoggedIn() != FALSE; })
        .Then([this] {
          if (dlg_.ChangeView(VIEW_SUMMARY) == nullptr || LocalPayPage(dlg_) == nullptr) {
            ADD_FAILURE() << "the summary view did not come up";
            dlg_.EndDialog(IDABORT);
          }
          return true;
        });
  }
  void Run() {
    script_.End(dlg_);
    script_.Run(dlg_);
  }

  // The picker set to local noon of the fixture's day.
  void SetDay(int id, int day) {
    SYSTEMTIME st{};
    struct tm local {};
    const time_t noon = static_cast<time_t>(SummaryEnv::Midnight(day) + 12 * 3600);
    localtime_r(&noon, &local);
    st.wYear = static_cast<WORD>(local.tm_year + 1900);
    st.wMonth = static_cast<WORD>(local.tm_mon + 1);
    st.wDay = static_cast<WORD>(local.tm_mday);
    st.wHour = 12;
    ::SendDlgItemMessageW(Page().GetSafeHwnd(), id, DTM_SETSYSTEMTIME, GDT_VALID,
                          reinterpret_cast<LPARAM>(&st));
  }
  void Command(int id) { Page().SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  // The local day (relative to day 0) a time falls on.
  static int DayOf(__time64_t t) {
    return static_cast<int>((t - SummaryEnv::Midnight(0) + 100 * 86400LL) / 86400 - 100);
  }

  static SummaryEnv* s_env;
  static CRuntimeClass* s_previousClass;
  static CDlgSummaryLocalPay::Clock s_previousClock;
  CPelkCashierDlg dlg_;
  MainScript script_;
};

SummaryEnv* SummaryViewTest::s_env = nullptr;
CRuntimeClass* SummaryViewTest::s_previousClass = nullptr;
CDlgSummaryLocalPay::Clock SummaryViewTest::s_previousClock = nullptr;

// Payments at 00:00:00 and 23:59:59 count; those a second outside, another
// business's and the expense's sign are what the figures must get right.
TEST_F(SummaryViewTest, OpeningShowsTodayFromMidnightToItsLastSecond) {
  Open().Then([&] {
    pelk::testing::CaptureWindowImage(dlg_.GetSafeHwnd()).SaveShot("DlgSummaryMain.png");
    EXPECT_EQ(DayOf(Page().GetFromDate()), 0);
    EXPECT_EQ(DayOf(Page().GetToDate()), 0);
    EXPECT_EQ(Shown(), kDayZero);
    return true;
  });
  Run();
}

TEST_F(SummaryViewTest, DayCommandsAndRanges) {
  const struct {
    const char* name;
    int from, to;  // the pickers before the command
    int command;
    int dayFrom, dayTo;  // the range after it
    std::wstring earning, earningCount, cash, transfer;
  } cases[] = {
      {"previous", 0, 0, ids::kCmdPrevDay, -1, -1, L"78.77", L"2笔", L"77.77", L"0.00"},
      {"next", 0, 0, ids::kCmdNextDay, 1, 1, L"33.33", L"1笔", L"33.33", L"0.00"},
      // "previous" from several days: the single day before the old from date.
      {"previous of a range", -1, 1, ids::kCmdPrevDay, -2, -2, L"6.00", L"1笔", L"0.00", L"6.00"},
      {"query a range", -2, 1, ids::kCmdQuery, -2, 1, L"241.55", L"11笔", L"221.10", L"6.00"},
      {"refresh", -1, -1, ids::kCmdRefresh, -1, -1, L"78.77", L"2笔", L"77.77", L"0.00"},
      // A from date after the to date is an empty range.
      {"from after to", 1, -1, ids::kCmdQuery, 1, -1, L"0.00", L"0笔", L"0.00", L"0.00"},
      {"today", -2, 1, ids::kCmdToday, 0, 0, L"123.45", L"7笔", L"110.00", L"0.00"},
  };
  Open().Then([&] {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      SetDay(ids::kDateFrom, c.from);
      SetDay(ids::kDateTo, c.to);
      Command(c.command);
      EXPECT_EQ(DayOf(Page().GetFromDate()), c.dayFrom);
      EXPECT_EQ(DayOf(Page().GetToDate()), c.dayTo);
      const FigureTexts figures = Shown();
      EXPECT_EQ(figures[0], std::make_pair(c.earning, c.earningCount));
      EXPECT_EQ(figures[1].first, c.cash);
      EXPECT_EQ(figures[3].first, c.transfer);
    }
    return true;
  });
  Run();
}

// The page's buttons, clicked, reach its commands.
TEST_F(SummaryViewTest, ButtonsClickedMoveTheDay) {
  Open()
      .Then([&] {
        ClickElement(Page().GetSafeHwnd(), L"range/prevday");
        return true;
      })
      .Until([&] { return DayOf(Page().GetFromDate()) == -1; })
      .Then([&] {
        EXPECT_EQ(Shown()[0].first, L"78.77");
        ClickElement(Page().GetSafeHwnd(), L"range/today");
        return true;
      })
      .Until([&] { return DayOf(Page().GetFromDate()) == 0 && Shown()[0].first == L"123.45"; });
  Run();
}

// A day taking more than 2^31 fen (about 21.47 million yuan) shows its whole
// sums, never a wrapped negative one.
TEST_F(SummaryViewTest, TakingsPastTwoToTheThirtyFirstFenShowWhole) {
  Open().Then([&] {
    Env().AddPayment(3, 10 * 3600, L"PAY", L"CASH", 2000000000);
    Env().AddPayment(3, 10 * 3600 + 1, L"PAY", L"CASH", 2000000000);
    Env().AddPayment(3, 10 * 3600 + 2, L"RECHARGE", L"CASH", 2100000000, 0, 1);
    Env().AddPayment(3, 10 * 3600 + 3, L"RECHARGE", L"POS", 2100000000, 0, 1);
    SetDay(ids::kDateFrom, 3);
    SetDay(ids::kDateTo, 3);
    Command(ids::kCmdQuery);
    const FigureTexts figures = Shown();
    EXPECT_EQ(figures[0], std::make_pair(std::wstring(L"40000000.00"), std::wstring(L"2笔")));
    EXPECT_EQ(figures[1], std::make_pair(std::wstring(L"40000000.00"), std::wstring(L"2笔")));
    EXPECT_EQ(figures[8], std::make_pair(std::wstring(L"42000000.00"), std::wstring(L"2笔")));
    return true;
  });
  Run();
}

// Coming back to the view reads the payments again, but only while its tab
// is the local payments'.
TEST_F(SummaryViewTest, ActivationRefreshesTheLocalPaymentsTabOnly) {
  Open().Then([&] {
    CDlgSummaryMain& view = *SummaryView(dlg_);
    Env().AddPayment(0, 15 * 3600, L"PAY", L"CASH", 1000);
    view.OnActivateView(TRUE, nullptr);
    EXPECT_EQ(Shown()[1], std::make_pair(std::wstring(L"120.00"), std::wstring(L"3笔")));

    void* bar = view.GetTabBar();
    EXPECT_NE(qvsTBInsertItem(bar, nullptr, nullptr, nullptr, L"other", nullptr, L"其他", nullptr, nullptr,
                              -1, -1, nullptr, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    qvsTBSelectItem(bar, L"other");
    Env().AddPayment(0, 15 * 3600 + 60, L"PAY", L"CASH", 1000);
    view.OnActivateView(TRUE, nullptr);
    EXPECT_EQ(Shown()[1].first, L"120.00");
    // Selecting the tab again reads them.
    qvsTBSelectItem(bar, L"pay_local");
    EXPECT_EQ(Shown()[1].first, L"130.00");
    return true;
  });
  Run();
}

// A figure that could not be read shows a dash, never a zero, with one
// message; the next good read shows the figures again.
TEST_F(SummaryViewTest, FailedReadShowsDashesAndAMessage) {
  Open().Then([&] {
    EXPECT_EQ(Env().Data().ExecSQL(L"ALTER TABLE pelkPayment RENAME TO pelkPaymentAway"), 0u);
    Command(ids::kCmdQuery);
    EXPECT_EQ(Shown(), FigureTexts(9, {kDash, kDash}));
    EXPECT_EQ(FloatMessage(), L"收款数据读取失败");
    EXPECT_EQ(Env().Data().ExecSQL(L"ALTER TABLE pelkPaymentAway RENAME TO pelkPayment"), 0u);
    Command(ids::kCmdRefresh);
    EXPECT_EQ(Shown(), kDayZero);
    return true;
  });
  Run();
}

TEST_F(SummaryViewTest, PrintSendsTheShownDayToThePrinter) {
  SalePrinting printing(Env());
  ASSERT_TRUE(printing.Ready());
  Open().Then([&] {
    printing.Mark();
    Command(ids::kCmdPrint);
    return true;
  });
  Run();
  const std::string text = printing.WaitJobTextWith("共7笔");
  for (const char* expected : {"2026/03/16 - 2026/03/16", "123.45", "110.00", "50.00", "共7笔"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

}  // namespace
}  // namespace cashier::tilltest
