// The payment summary on the fixture shop: its rows, the local day range,
// failures, and the print file.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/records/payment.h"
#include "platform/win/codepage.h"
#include "printing/print_pay_summary.h"
#include "printing/tests/bill_test_support.h"
#include "printing/tests/print_fixture.h"

namespace {

using pelk::printtest::PrintFixture;
using print_test::DrawBill;
using Texts = std::vector<std::wstring>;

constexpr wchar_t kRows[] = L"<doc><table id=\"pays\"><row><method/><amount/><count/></row></table></doc>";

class PaySummaryTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(0u, db.Open()) << db.FailedStep(); }

  Texts Draw(LONGLONG start, LONGLONG end, LPCWSTR templ = kRows,
             LPCWSTR account = PrintFixture::kBusinessAccount) {
    CPrintPaymentSummary summary;
    summary.SetBusinessAccount(account);
    summary.SetStation(L"前台");
    summary.SetSummaryDate(start, end);
    summary.SetTemplate(templ);
    return DrawBill(summary, 378, 0).Texts();
  }

  PrintFixture db;
};

TEST_F(PaySummaryTest, RowsSumTheLocalDaysOfTheRange) {
  const LONGLONG noon = PrintFixture::SummaryDayNoon();
  const Texts day = {L"现金",   L"1234.56元", L"共3笔",  L"POS",    L"0.00元",    L"共0笔",  L"转账",
                     L"0.00元", L"共0笔",     L"微信",   L"0.00元", L"共0笔",     L"支付宝", L"5.00元",
                     L"共2笔",  L"会员卡",    L"0.00元", L"共0笔",  L"积分",      L"0.00元", L"共0笔",
                     L"充值",   L"184.56元",  L"共1笔",  L"总收入", L"1279.56元", L"共7笔"};
  EXPECT_EQ(Draw(noon, noon), day);
  // Any times of the same day give the same day; the day after adds its POS payment.
  EXPECT_EQ(Draw(noon + 11 * 3600, noon - 12 * 3600 + 1), day);
  const Texts twoDays = Draw(noon, noon + 86400);
  ASSERT_EQ(twoDays.size(), day.size());
  EXPECT_EQ(twoDays[4], L"8.88元");
  // An end before the start is an empty range.
  const Texts none = Draw(noon, noon - 86400);
  ASSERT_EQ(none.size(), day.size());
  for (size_t i = 1; i < none.size(); i += 3) EXPECT_EQ(none[i], L"0.00元") << none[i - 1];
}

TEST_F(PaySummaryTest, HeaderOrdersAndTheBuiltInTemplate) {
  const LONGLONG noon = PrintFixture::SummaryDayNoon();
  EXPECT_EQ(Draw(noon, noon + 86400, L"<doc><row><date/><station/><orders/></row></doc>"),
            (Texts{L"2026/12/01 - 2026/12/02", L"前台", L"4"}));
  EXPECT_EQ(Draw(noon - 86400, noon - 86400, L"<doc><row><orders/></row></doc>"), Texts{L"1"});
  const Texts builtIn = Draw(noon, noon, L"");
  ASSERT_GE(builtIn.size(), 4u);
  EXPECT_EQ(builtIn[0], L"##青岚收银台统计##");
  EXPECT_EQ(builtIn.back(), L"主管签名：");
  const auto first = std::find(builtIn.begin(), builtIn.end(), L"现金");
  const auto last = std::find(builtIn.begin(), builtIn.end(), L"总收入");
  ASSERT_NE(first, builtIn.end());
  ASSERT_NE(last, builtIn.end());
  EXPECT_EQ(last - first, 8 * 5);  // nine rows of five cells: method, "：", amount, "，", count
}

TEST_F(PaySummaryTest, FailuresPrintNoFalseFigures) {
  const LONGLONG noon = PrintFixture::SummaryDayNoon();
  // No such business: the header prints, the table draws nothing, the order count is unknown.
  EXPECT_EQ(Draw(noon, noon,
                 L"<doc><row><station/><orders/><amount/></row><table "
                 L"id=\"pays\"><row><method/></row></table></doc>",
                 L"nobody"),
            (Texts{L"前台", L"--", L"--"}));
  // Sums that cannot be read print "--", not 0.
  ASSERT_EQ(0u, db.Data().ExecSQL(L"ALTER TABLE pelkPayment RENAME TO pelkPaymentGone"));
  const Texts failed = Draw(noon, noon);
  ASSERT_EQ(failed.size(), 27u);
  for (size_t i = 0; i < failed.size(); i += 3) {
    EXPECT_EQ(failed[i + 1], L"--") << failed[i];
    EXPECT_EQ(failed[i + 2], L"--") << failed[i];
  }
}

// A range taking more than 2^31 fen (about 21.47 million yuan) prints its
// whole sums, never a wrapped negative one.
TEST_F(PaySummaryTest, SumsPastTwoToTheThirtyFirstFenPrintWhole) {
  const LONGLONG day = PrintFixture::SummaryDayNoon() + 10 * 86400;  // a day of its own
  const struct {
    LPCWSTR type, method;
    UINT fee;
    int expense;
  } payments[] = {
      {L"PAY", L"CASH", 2000000000u, 0},      {L"PAY", L"CASH", 2000000000u, 0},
      {L"PAY", L"CASH", 150000001u, 0},       {L"PAY", L"WEIXIN", 2147483647u, 0},
      {L"RECHARGE", L"CASH", 2100000000u, 0}, {L"RECHARGE", L"POS", 2100000000u, 0},
  };
  int n = 0;
  for (const auto& p : payments) {
    CPayment payment;
    payment.pBusinessId = db.businessId;
    payment.pUserId = db.salerId;
    payment.pOrderId = 1;
    payment.pType = p.type;
    payment.pMethod = p.method;
    payment.pTotalFee = p.fee;
    payment.pIsExpenses = p.expense;
    payment.pNoReportEarning = CString(p.type) == L"RECHARGE" ? 1 : 0;
    payment.pPaidTime = day + n++;
    payment.m_ullMask = PaymentCol::kAll & ~PaymentCol::id;
    ASSERT_EQ(0u, db.Data().AddPayment(payment));
  }
  const Texts texts = Draw(day, day);
  ASSERT_EQ(texts.size(), 27u);
  const struct {
    const wchar_t* caption;
    const wchar_t* amount;
    const wchar_t* count;
  } rows[] = {
      {L"现金", L"41500000.01元", L"共3笔"},
      {L"微信", L"21474836.47元", L"共1笔"},
      {L"充值", L"42000000.00元", L"共2笔"},
      {L"总收入", L"62974836.48元", L"共4笔"},
  };
  for (const auto& row : rows) {
    const auto at = std::find(texts.begin(), texts.end(), row.caption);
    ASSERT_TRUE(at != texts.end() && at + 2 < texts.end()) << win::ToUtf8(row.caption);
    EXPECT_EQ(*(at + 1), row.amount) << win::ToUtf8(row.caption);
    EXPECT_EQ(*(at + 2), row.count) << win::ToUtf8(row.caption);
  }
}

TEST_F(PaySummaryTest, PrintFileKeepsTimesPast2038) {
  const LONGLONG start = 4102444800LL, end = start + 86400;  // 2100-01-01 and -02
  CPrintPaymentSummary summary;
  summary.SetSummaryDate(start, end);
  std::unique_ptr<CObject> made(RUNTIME_CLASS(CPrintPaymentSummary)->CreateObject());
  auto* back = dynamic_cast<CPrintPaymentSummary*>(made.get());
  ASSERT_NE(back, nullptr);
  EXPECT_STREQ(back->GetTypeName(), L"PaySummary");
  EXPECT_EQ(back->GetPageSize(), CSize(100, 80));
  EXPECT_EQ(back->GetFontSize(), 10);
  print_test::SaveAndLoad(summary, *back);
  EXPECT_EQ(back->GetStartTime(), start);
  EXPECT_EQ(back->GetEndTime(), end);

  // A file without "date" keeps the times; an older file's 32-bit values read as they are.
  const std::pair<const wchar_t*, std::pair<LONGLONG, LONGLONG>> cases[] = {
      {L"", {start, end}},
      {L"<date start=\"-86400\" end=\"2000000000\"/>", {-86400, 2000000000}},
  };
  for (const auto& [data, times] : cases) {
    CMarkup xml;
    ASSERT_TRUE(
        xml.SetDoc((std::wstring(L"<print type=\"PaySummary\"><data>") + data + L"</data></print>").c_str()));
    ASSERT_EQ(0u, back->Load(xml));
    EXPECT_EQ(back->GetStartTime(), times.first);
    EXPECT_EQ(back->GetEndTime(), times.second);
  }
}

}  // namespace

namespace {

// Each kind's caption stands on one line beside its amount on an 80 mm roll, the three-character
// ones ("支付宝", "会员卡", "总收入") too.
TEST_F(PaySummaryTest, TheBuiltInTemplatesCaptionsKeepToOneLine) {
  const LONGLONG noon = PrintFixture::SummaryDayNoon();
  CPrintPaymentSummary summary;
  summary.SetBusinessAccount(PrintFixture::kBusinessAccount);
  summary.SetStation(L"前台");
  summary.SetSummaryDate(noon, noon);
  summary.SetTemplate(L"");
  const std::vector<print_test::TextRun> runs = DrawBill(summary).runs;
  for (const wchar_t* caption : {L"现金", L"支付宝", L"会员卡", L"充值", L"总收入"}) {
    const auto at = std::find_if(runs.begin(), runs.end(), [&](const auto& r) { return r.text == caption; });
    ASSERT_TRUE(at != runs.end() && at + 1 != runs.end()) << win::ToUtf8(caption);
    // The run after the caption is its row's "：", one line high.
    EXPECT_EQ(at->rect.Height(), (at + 1)->rect.Height()) << win::ToUtf8(caption) << " wraps";
    EXPECT_LE(at->rect.right, (at + 1)->rect.left) << win::ToUtf8(caption);
  }
}

}  // namespace
