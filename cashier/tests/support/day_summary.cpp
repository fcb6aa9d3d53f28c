// Steps six and seven of the day: the cashier prints the payment summary,
// whose totals must be the day's payments by kind (as the earlier steps say
// they took them, and as the payment rows hold them), and runs a sync from
// the sync view, after which the demo cloud holds every order of the day once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "cashier/skin_ids/dlg_summary_local_pay_ids.h"
#include "cashier/skin_ids/dlg_summary_main_ids.h"
#include "cashier/skin_ids/dlg_sync_main_ids.h"
#include "cashier/skin_ids/main_window_ids.h"
#include "cashier/tests/support/day_till.h"
#include "cashier/tests/support/e2e_screen.h"
#include "platform/win/codepage.h"
#include "testing/cups_jobs.h"
#include "testing/fake_cloud/demo_shop.h"

namespace cashier::daytest {

namespace {

namespace sumids = skin_ids::dlg_summary_main;
namespace payids = skin_ids::dlg_summary_local_pay;
namespace syncids = skin_ids::dlg_sync_main;

constexpr wchar_t kSummaryButton[] = L"online/maintool/button_summary";
constexpr wchar_t kSyncButton[] = L"online/maintool/button_sync";
constexpr wchar_t kPrintButton[] = L"actions/print";
constexpr wchar_t kSyncStart[] = L"content/topbar/start";
constexpr wchar_t kSyncLog[] = L"content/log";

// ---------------------------------------------------------------------------
// The rows of the printed summary and how each sums the payment rows.

enum class Rule { kEarningOfMethod, kFeeOfMethod, kRecharge, kTotalEarning };

struct SummaryRow {
  const char* caption;  // as printed (UTF-8)
  Rule rule;
  const wchar_t* method;
};

constexpr SummaryRow kRows[] = {
    {"现金", Rule::kEarningOfMethod, L"CASH"},     {"POS", Rule::kEarningOfMethod, L"POS"},
    {"转账", Rule::kEarningOfMethod, L"TRANSFER"}, {"微信", Rule::kEarningOfMethod, L"WEIXIN"},
    {"支付宝", Rule::kEarningOfMethod, L"ALIPAY"}, {"会员卡", Rule::kFeeOfMethod, L"CUSTOMERPAY"},
    {"积分", Rule::kFeeOfMethod, L"POINTPAY"},     {"充值", Rule::kRecharge, nullptr},
    {"总收入", Rule::kTotalEarning, nullptr},
};

struct Figure {
  long amount = 0;  // fen
  long count = 0;
  bool operator==(const Figure&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Figure& f) {
  return out << f.amount << " fen in " << f.count << " payments";
}

// One payment row of the till's database.
struct PaymentRow {
  std::wstring type, method;
  bool expense = false;
  bool noEarning = false;
  long fee = 0;
};

// What a summary row adds up over the payments: takings count what came in less what went out; the
// member card and points rows, and the recharges, count every row of theirs.
Figure Sum(const SummaryRow& row, const std::vector<PaymentRow>& payments) {
  Figure f;
  for (const PaymentRow& p : payments) {
    switch (row.rule) {
      case Rule::kEarningOfMethod:
      case Rule::kTotalEarning:
        if (p.noEarning || (row.method != nullptr && p.method != row.method)) continue;
        f.amount += p.expense ? -p.fee : p.fee;
        f.count += p.expense ? 0 : 1;
        break;
      case Rule::kFeeOfMethod:
        if (p.type != L"PAY" || p.method != row.method) continue;
        f.amount += p.fee;
        ++f.count;
        break;
      case Rule::kRecharge:
        if (p.type != L"RECHARGE") continue;
        f.amount += p.fee;
        ++f.count;
        break;
    }
  }
  return f;
}

// The database's time text (UTC) of a time.
std::wstring DbTime(time_t t) {
  struct tm utc {};
  gmtime_r(&t, &utc);
  char text[32];
  strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
  return win::FromUtf8(text);
}

// The payments of today (the local day, as the summary's range is).
std::vector<PaymentRow> TodaysPayments(DayTill& day) {
  const time_t now = time(nullptr);
  struct tm local {};
  localtime_r(&now, &local);
  local.tm_hour = local.tm_min = local.tm_sec = 0;
  local.tm_isdst = -1;
  const time_t from = mktime(&local);
  local.tm_hour = 23, local.tm_min = 59, local.tm_sec = 59;
  local.tm_isdst = -1;
  const time_t to = mktime(&local);
  bool ok = false;
  const auto rows = day.Db().Rows(
      L"SELECT pType,pMethod,pIsExpenses,pNoReportEarning,pTotalFee FROM pelkPayment WHERE pPaidTime>='" +
          DbTime(from) + L"' AND pPaidTime<='" + DbTime(to) + L"'",
      &ok);
  std::vector<PaymentRow> payments;
  for (const auto& r : rows)
    payments.push_back(
        PaymentRow{r[0], r[1], r[2] == L"1", r[3] == L"1", std::wcstol(r[4].c_str(), nullptr, 10)});
  return payments;
}

// The summary's rows as the printed text gives them ("现金：  24.00元，  共1笔").
std::map<std::string, Figure> ReadPrinted(const std::string& text) {
  std::map<std::string, Figure> printed;
  for (const SummaryRow& row : kRows) {
    const std::regex line(std::string(row.caption) + R"(\s*：\s*(-?)(\d+)\.(\d\d)元\s*，\s*共(\d+)笔)");
    std::smatch m;
    if (!std::regex_search(text, m, line)) continue;
    const long fen = std::stol(m[2]) * 100 + std::stol(m[3]);
    printed[row.caption] = Figure{m[1].length() != 0 ? -fen : fen, std::stol(m[4])};
  }
  return printed;
}

// Clicks a view's button of the main tool bar; true once the view panel shows something new and still.
bool OpenView(DayTill& day, const wchar_t* button, const char* what) {
  const std::optional<RECT> at = day.MainElement(button, skin_ids::main_window::kOnline);
  EXPECT_TRUE(at) << "no tool bar button for the " << what;
  if (!at) return false;
  const RECT panel = day.ViewPanel();
  const pelk::testing::ScreenImage before = e2etest::Crop(day.Screen(), panel);
  day.Click(Centre(*at));
  const bool changed =
      day.WaitFor([&] { return e2etest::Likeness(e2etest::Crop(day.Screen(), panel), before) < 0.9; });
  EXPECT_TRUE(changed) << "the " << what << " did not come up";
  return changed && day.WaitStill(panel);
}

}  // namespace

void PaymentSummary(DayTill& day) {
  SalesWhenCounterLeftOut(day);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  ASSERT_TRUE(OpenView(day, kSummaryButton, "payment summary view"));
  const std::optional<RECT> page = day.ViewElement(sumids::kIds, sumids::kPage);
  ASSERT_TRUE(page);
  const std::optional<RECT> print = day.ElementAt(payids::kIds, *page, kPrintButton);
  ASSERT_TRUE(print);
  day.Shot("6-summary");

  const int mark = pelk::testing::LastCupsJobNumber();
  const size_t logged = day.Log().Lines().size();
  day.Click(Centre(*print));
  // The job, or the till's refusal to print (told to the cashier and logged as an error).
  const std::string refused = win::ToCodePage(L"打印模板未配置", 936);
  day.WaitFor([&] {
    if (pelk::testing::LastCupsJobNumber() > mark) return true;
    const std::vector<std::string> lines = day.Log().Lines();
    for (size_t i = logged; i < lines.size(); ++i)
      if (lines[i].find(refused) != std::string::npos) return true;
    return false;
  });
  day.Shot("6-summary-printed");
  const std::string pdf = pelk::testing::WaitForCupsJobFile(mark + 1, 30000);
  ASSERT_FALSE(pdf.empty()) << "no payment summary reached the printer" << day.Story();
  const std::string text = pelk::testing::ReadPdfText(pdf);
  const std::map<std::string, Figure> printed = ReadPrinted(text);
  ASSERT_EQ(printed.size(), std::size(kRows)) << "the summary's rows, printed:\n" << text;

  // Against the payment rows of the day.
  const std::vector<PaymentRow> payments = TodaysPayments(day);
  EXPECT_FALSE(payments.empty()) << "the day has no payments to sum";
  for (const SummaryRow& row : kRows) EXPECT_EQ(printed.at(row.caption), Sum(row, payments)) << row.caption;

  // Against what the steps say they took. A kind the summary does not print would be lost from it.
  std::map<std::string, long> taken;
  for (const DayOrder& order : day.Ledger().orders)
    for (const auto& [kind, amount] : order.paid) taken[win::ToUtf8(kind)] += amount;
  long takings = 0;
  for (const SummaryRow& row : kRows) {
    if (row.rule == Rule::kEarningOfMethod) takings += taken[row.caption];
    // Recharges and the total are not payments of an order.
    if (row.rule == Rule::kRecharge || row.rule == Rule::kTotalEarning) continue;
    EXPECT_EQ(printed.at(row.caption).amount, taken[row.caption]) << row.caption << " as the steps took it";
    taken.erase(row.caption);
  }
  for (const auto& [kind, amount] : taken)
    if (kind != "充值" && amount != 0) ADD_FAILURE() << "the summary prints no row for " << kind;
  // Takings as the steps took them, recharges paid in cash or online being takings too.
  const Figure recharges = printed.at("充值");
  EXPECT_GE(printed.at("总收入").amount, takings);
  EXPECT_LE(printed.at("总收入").amount, takings + recharges.amount);
}

void SyncDay(DayTill& day) {
  SalesWhenCounterLeftOut(day);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  ASSERT_TRUE(OpenView(day, kSyncButton, "sync view"));
  const std::optional<RECT> start = day.ViewElement(syncids::kIds, kSyncStart);
  const std::optional<RECT> status = day.ViewElement(syncids::kIds, syncids::kStatus);
  const std::optional<RECT> pane = day.ViewElement(syncids::kIds, kSyncLog);
  ASSERT_TRUE(start && status && pane);
  day.Shot("7-sync-view");

  const int adds = day.Shop().Requests("/order/add");
  const int updates = day.Shop().Requests("/order/update");
  day.MarkLog();
  day.Click(Centre(*start));
  // The run's progress in the pane, its end in the status line.
  EXPECT_TRUE(day.WaitFor([&] { return e2etest::InkIn(day.Screen(), *pane) > 0; }))
      << "the sync view shows no progress";
  // The till's log is written in the Chinese code page.
  ASSERT_TRUE(day.WaitLogged(win::ToCodePage(L"同步结束于", 936)))
      << "the sync run did not end well" << day.Story();
  EXPECT_TRUE(day.WaitFor([&] { return e2etest::InkIn(day.Screen(), *status) > 0; }))
      << "the sync view shows no end of the run";
  day.WaitStill(day.ViewPanel());
  day.Shot("7-sync-done");

  // Every order of the day in the cloud once, with the price the till holds, cancelled ones
  // as cancelled. Orders still being made (temporary ones) are not the cloud's yet; online orders are
  // the cloud's own, which the till fetched from it.
  const std::vector<pelk::testing::DemoOrder> cloud = day.Shop().Orders();
  std::map<std::string, pelk::testing::DemoOrder> byGuid;
  for (const pelk::testing::DemoOrder& o : cloud)
    EXPECT_TRUE(byGuid.emplace(o.guid, o).second) << "the cloud holds order " << o.guid << " twice";
  bool ok = false;
  const auto orders = day.Db().Rows(
      L"SELECT oGuid,oRid,oPrice,oIsCancel,oIsOnline,oModify,oNumber FROM pelkOrder WHERE oIsTemp=0", &ok);
  ASSERT_TRUE(ok);
  EXPECT_FALSE(orders.empty()) << "the day has no orders";
  std::set<std::string> local;
  for (const auto& o : orders) {
    const std::string guid = win::ToUtf8(o[0]);
    const std::string number = win::ToUtf8(o[6]);
    local.insert(guid);
    if (o[4] == L"1" && byGuid.count(guid) == 0) continue;
    const auto it = byGuid.find(guid);
    if (it == byGuid.end()) {
      ADD_FAILURE() << "order " << number << " (" << guid << ") is not in the cloud";
      continue;
    }
    // A counter order keeps the id it had (none) when the upload matches it: the cloud's id is
    // taken only when the till inserts an order from a reply.
    if (o[1] != L"" && o[1] != L"0") {
      EXPECT_EQ(std::to_wstring(it->second.id), o[1]) << number;
    }
    EXPECT_EQ(std::to_wstring(it->second.price), o[2]) << "the price of order " << number;
    EXPECT_EQ(it->second.cancelled, o[3] == L"1") << "the cancel of order " << number;
    EXPECT_EQ(o[5], L"0") << "order " << number << " still has changes the cloud has not";
  }
  for (const pelk::testing::DemoOrder& o : cloud)
    EXPECT_TRUE(local.count(o.guid)) << "the cloud holds order " << o.number << " the till does not";
  // An order never paid stays the till's (a temporary one is not uploaded), also when it was cancelled.
  for (const DayOrder& o : day.Ledger().orders) {
    if (o.number.empty()) continue;
    if (day.Db().Number(L"SELECT oIsTemp FROM pelkOrder WHERE oNumber='" + o.number + L"'") == 1) continue;
    EXPECT_TRUE(
        std::any_of(cloud.begin(), cloud.end(),
                    [&](const pelk::testing::DemoOrder& c) { return win::FromUtf8(c.number) == o.number; }))
        << "the day's order " << win::ToUtf8(o.number) << " is not in the cloud";
  }
  // What went up, for the story of a failure.
  ::testing::Test::RecordProperty("order_adds", day.Shop().Requests("/order/add") - adds);
  ::testing::Test::RecordProperty("order_updates", day.Shop().Requests("/order/update") - updates);
}

}  // namespace cashier::daytest
