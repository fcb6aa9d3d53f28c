// The cash, bank card and transfer dialog: what it shows for each method
// and order, the cash payment request it sends, and what it stores.
#include <gtest/gtest.h>
#include <json/value.h>

#include <memory>
#include <string>
#include <tuple>

#include "cashier/paydlg/dlg_cash_pay.h"
#include "cashier/skin_ids/dlg_cash_pay_ids.h"
#include "cashier/tests/support/pay_amounts.h"
#include "cashier/tests/support/pay_cloud.h"
#include "cashier/tests/support/skin_probe.h"
#include "platform/win/codepage.h"
#include "testing/ui/ui_input.h"

namespace cashier::tilltest {
namespace {

namespace ids = cashier::skin_ids::dlg_cash_pay;

enum Seed { kMemberOrder, kPlainOrder, kRecharge };

struct CashCase {
  const char* name;
  Seed seed;
  const wchar_t* method;
  int feeEditable;
  const wchar_t* typedMember;  // typed into the member number edit, or null
  const wchar_t* typedAmount;  // typed into the amount edit, or null
  // Expected:
  const wchar_t* title;
  const wchar_t* feeLabel;
  bool memberReadOnly, amountReadOnly;
  UINT sentFee;
  bool sentPart;
  const char* sentCustomerNumber;
  int memberAmountAfter;  // the dialog's member after a recharge (-1: not checked)
};

class CashPayTest : public PayDialogTest, public ::testing::WithParamInterface<CashCase> {};

TEST_P(CashPayTest, BooksTheAmountWithTheMethod) {
  const CashCase& c = GetParam();
  cloud_.Script(kCashPayPath, {PayCloud::Accepted(c.sentFee, 9001, 15000, 320)});
  UINT oid = 0;
  COrder order;
  // The view's member, as the pay view passes it (empty for an order without one).
  CCustomer member;
  if (c.seed != kPlainOrder) member = Till().LoadMember();
  CDlgCashPay dlg(&order, &member, c.method, c.feeEditable, &main_);
  // Callers set part from the pay view; a recharge is paid whole whatever they say.
  dlg.m_nPart = 1;
  Start([&] {
    oid = c.seed == kRecharge      ? Till().SeedRechargeOrder(5000)
          : c.seed == kMemberOrder ? Till().SeedMemberOrder()
                                   : Till().SeedPlainOrder();
    order = Till().LoadOrder(oid);
  }).Show(dlg);
  script_.Then([&] {
    HWND hwnd = script_.DialogWnd();
    EXPECT_EQ(ControlText(hwnd, ids::kEditAmount), c.seed == kRecharge ? L"50.00" : L"88.50");
    EXPECT_EQ(ElementText(hwnd, ids::kMethodText), c.title);
    wchar_t title[64] = {};
    ::GetWindowTextW(hwnd, title, 64);
    EXPECT_EQ(std::wstring(title), c.title);
    EXPECT_EQ(ElementText(hwnd, ids::kFeeLabel), c.feeLabel);
    return true;
  });
  // A read-only edit keeps its text whatever is typed; the editable ones are typed into below.
  for (int id : {ids::kEditCode, ids::kEditAmount}) {
    if (!(id == ids::kEditCode ? c.memberReadOnly : c.amountReadOnly)) continue;
    auto before = std::make_shared<std::wstring>();
    script_
        .Then([this, id, before] {
          HWND edit = ::GetDlgItem(script_.DialogWnd(), id);
          *before = ControlText(script_.DialogWnd(), id);
          ::SetFocus(edit);
          return true;
        })
        .Then([this, id] {
          if (::GetFocus() != ::GetDlgItem(script_.DialogWnd(), id)) return false;
          pelk::testing::TypeText(L"9");
          return true;
        })
        .Then([this, id, before] {
          EXPECT_EQ(ControlText(script_.DialogWnd(), id), *before) << id;
          return true;
        });
  }
  if (c.typedMember != nullptr) script_.Type(ids::kEditCode, c.typedMember);
  if (c.typedAmount != nullptr) script_.Type(ids::kEditAmount, c.typedAmount);
  script_.Click(IDOK).WaitClosed().End(main_).Run(main_);

  EXPECT_EQ(script_.Result(), IDOK);
  ASSERT_EQ(cloud_.Count(kCashPayPath), 1u);
  const Json::Value sent = cloud_.Body(kCashPayPath);
  EXPECT_EQ(sent["pay"]["fee"].asUInt(), c.sentFee);
  EXPECT_EQ(sent["pay"]["method"].asString(), win::ToUtf8(c.method));
  EXPECT_EQ(sent["pay"]["part"].asBool(), c.sentPart);
  EXPECT_EQ(sent["order"]["customerNumber"].asString(), c.sentCustomerNumber);
  EXPECT_EQ(win::ToUtf8(Till().Sale().ReadOrder(oid).oCustomerNumber.GetString()), c.sentCustomerNumber);
  const std::vector<CPayment> payments = Till().Sale().ReadPayments(oid);
  ASSERT_EQ(payments.size(), 1u);
  EXPECT_EQ(payments[0].pTotalFee, c.sentFee);
  if (c.memberAmountAfter >= 0) {
    EXPECT_EQ(dlg.m_customer.bcAmount, c.memberAmountAfter);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Methods, CashPayTest,
    ::testing::Values(
        // As the pay view opens it: the unpaid amount, fixed.
        CashCase{"cash_for_a_member_order", kMemberOrder, L"CASH", 0, nullptr, nullptr, L"现金付款",
                 L"付款金额", true, true, 8850, true, "M0001", -1},
        // As the recharge dialog opens it: 0 stands for the whole unpaid amount.
        CashCase{"card_terminal_for_a_recharge", kRecharge, L"POS", 1, nullptr, L"0", L"POS机刷卡支付",
                 L"充值金额", true, false, 5000, false, "M0001", 15000},
        // A number typed for an order without member travels with the order.
        CashCase{"transfer_with_a_typed_member_number", kPlainOrder, L"TRANSFER", 1, L"M0099", L"20.5",
                 L"转账支付", L"付款金额", false, false, 2050, true, "M0099", -1}),
    [](const ::testing::TestParamInfo<CashCase>& info) { return info.param.name; });

// The amount shown is the amount charged and booked, to the fen, up to the
// largest the money columns hold; prefilled from the order or typed.
class CashAmountTest : public PayDialogTest,
                       public ::testing::WithParamInterface<std::tuple<PayAmount, bool>> {};

TEST_P(CashAmountTest, ShownSentAndBookedToTheFen) {
  const auto& [c, typed] = GetParam();
  cloud_.Script(kCashPayPath, {PayCloud::Echoed()});
  UINT oid = 0;
  COrder order;
  // Typed: a part of the largest order, so the typed text is not the prefilled one.
  CDlgCashPay dlg(&order, nullptr, L"CASH", typed ? 1 : 0, &main_);
  Start([&] {
    oid = Till().SeedPlainOrder(typed ? kLargestFen : c.fen);
    order = Till().LoadOrder(oid);
  }).Show(dlg);
  if (typed) script_.Type(ids::kEditAmount, c.shown);
  script_.Then([&] {
    EXPECT_EQ(ControlText(script_.DialogWnd(), ids::kEditAmount), c.shown);
    return true;
  });
  script_.Click(IDOK).WaitClosed().End(main_).Run(main_);

  EXPECT_EQ(script_.Result(), IDOK);
  ASSERT_EQ(cloud_.Count(kCashPayPath), 1u);
  EXPECT_EQ(cloud_.Body(kCashPayPath)["pay"]["fee"].asUInt(), c.fen);
  const std::vector<CPayment> payments = Till().Sale().ReadPayments(oid);
  ASSERT_EQ(payments.size(), 1u);
  EXPECT_EQ(payments[0].pTotalFee, c.fen);
  EXPECT_EQ(Till().Sale().ReadOrder(oid).oPaidAmount, c.fen);
}

INSTANTIATE_TEST_SUITE_P(Amounts, CashAmountTest,
                         ::testing::Combine(::testing::ValuesIn(kPayAmounts), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<CashAmountTest::ParamType>& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_typed" : "_prefilled");
                         });

struct RefusedAmount {
  const char* name;
  const wchar_t* typed;
  const wchar_t* box;
};

class CashAmountRefusedTest : public PayDialogTest, public ::testing::WithParamInterface<RefusedAmount> {};

TEST_P(CashAmountRefusedTest, IsSaidAndNothingIsSent) {
  const RefusedAmount& c = GetParam();
  COrder order;
  CDlgCashPay dlg(&order, nullptr, L"CASH", 1, &main_);
  Start([&] { order = Till().LoadOrder(Till().SeedPlainOrder(kLargestFen)); }).Show(dlg);
  script_.Type(ids::kEditAmount, c.typed)
      .Click(IDOK)
      .AnswerBox()
      .Then([&] {
        EXPECT_TRUE(script_.BoxShown(c.box))
            << (script_.Boxes().empty() ? "" : win::ToUtf8(script_.Boxes()[0]));
        EXPECT_EQ(cloud_.Count(kCashPayPath), 0u);
        return true;
      })
      .Key(VK_ESCAPE)
      .WaitClosed()
      .End(main_)
      .Run(main_);
  EXPECT_EQ(script_.Result(), IDCANCEL);
  EXPECT_EQ(cloud_.Count(kCashPayPath), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, CashAmountRefusedTest,
    ::testing::Values(RefusedAmount{"one_fen_past_the_largest", L"21474836.48", kTooLargeBox},
                      RefusedAmount{"far_past_the_largest", L"99999999999", kTooLargeBox},
                      RefusedAmount{"below_a_fen", L"99999.999", kNotAmountBox},
                      RefusedAmount{"not_an_amount", L"12a", kNotAmountBox}),
    [](const ::testing::TestParamInfo<RefusedAmount>& info) { return info.param.name; });

}  // namespace
}  // namespace cashier::tilltest
