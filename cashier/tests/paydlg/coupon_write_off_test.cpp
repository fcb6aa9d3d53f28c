// Coupon and voucher codes against the scripted cloud: a coupon for the pay
// view's order, a voucher that pays only part of its own order (the dialog
// stays open for the next code and never drops the order that carries the
// payment), and the amount line that only a coupon with a money value shows.
#include <gtest/gtest.h>

#include <json/json.h>
#include <memory>
#include <string>

#include "cashier/paydlg/dlg_cash_card_pay.h"
#include "cashier/skin_ids/pay_dialog_ids.h"
#include "cashier/tests/support/pay_cloud.h"
#include "cashier/tests/support/skin_probe.h"

namespace cashier::tilltest {
namespace {

namespace pids = cashier::skin_ids::pay_dialog_ids;

class CouponWriteOffTest : public PayDialogTest {
 protected:
  std::wstring Element(const wchar_t* path) { return ElementText(script_.DialogWnd(), path); }
  bool Enabled(int id) {
    HWND control = ::GetDlgItem(script_.DialogWnd(), id);
    return control != nullptr && ::IsWindowEnabled(control);
  }
};

TEST_F(CouponWriteOffTest, ACouponPaysTheOrderOfThePayView) {
  cloud_.Script(kCashCardPayPath, {PayCloud::Accepted(8850)});
  COrder order;
  UINT oid = 0;
  CDlgCashCardPay dlg(&order, nullptr, &main_);
  Start([&] {
    oid = Till().SeedPlainOrder();
    order = Till().LoadOrder(oid);
  }).Show(dlg);
  script_.Type(pids::kEditCode, kCouponCode).Click(IDOK).WaitClosed().End(main_).Run(main_);
  EXPECT_EQ(script_.Result(), IDOK);
  ASSERT_EQ(cloud_.Count(kCashCardPayPath), 1u);
  EXPECT_EQ(cloud_.Body(kCashCardPayPath)["card"]["code"].asString(), "CP-0001");
  EXPECT_EQ(cloud_.Body(kCashCardPayPath)["pay"]["fee"].asUInt(), 8850u);
  EXPECT_EQ(Till().Sale().ReadOrder(oid).oIsPaid, 1);
}

// A voucher worth 20.00 against a purchase of 30.00, then a second one for the rest.
TEST_F(CouponWriteOffTest, AVoucherThatPaysPartKeepsTheDialogOpenForTheNextCode) {
  cloud_.Script(kCashCardPayPath, {PayCloud::Accepted(2000, 9101), PayCloud::Accepted(1000, 9101)});
  CCustomer none;
  auto dlg = std::make_unique<CDlgCashCardPayDirect>(&none, kVoucherCode, &main_);
  Start().Show(*dlg);
  script_
      .Then([&] {
        // The code handed in stands in the code edit.
        EXPECT_EQ(ControlText(script_.DialogWnd(), pids::kEditCode), L"V-0001");
        return true;
      })
      .Type(pids::kEditAmount, L"30")
      .Click(IDOK)
      .WaitStatus(L"成功支付20.00元，还需付款10.00元")
      .Then([&] {
        EXPECT_EQ(Element(pids::kCardAmountText), L"成功支付20.00元，还需付款10.00元");
        EXPECT_EQ(FloatMessage(), L"代金券核销成功！");
        EXPECT_TRUE(Enabled(IDOK));
        EXPECT_FALSE(Enabled(pids::kEditAmount));  // the order's price is fixed now
        EXPECT_EQ(dlg->m_bPaid, 0);
        const std::vector<COrder> own = Till().OrdersOfType(L"ONLYPAY");
        EXPECT_EQ(own.size(), 1u);
        if (!own.empty()) {
          EXPECT_EQ(own[0].GetUnpaidAmount(), 1000u);
        }
        return true;
      })
      .Type(pids::kEditCode, L"V-0002")
      .Then([&] {
        dlg->SendMessage(WM_COMMAND, IDOK, 0);
        return true;
      })
      .WaitStatus(L"支付完成！")
      .Then([&] {
        EXPECT_EQ(Element(pids::kCardAmountText), L"成功支付10.00元，还需付款0.00元");
        EXPECT_FALSE(Enabled(IDOK));
        return true;
      })
      .Click(IDCANCEL)
      .WaitClosed()
      .End(main_)
      .Run(main_);
  EXPECT_EQ(script_.Result(), IDOK);
  ASSERT_EQ(cloud_.Count(kCashCardPayPath), 2u);
  // The cloud applies a voucher's value: no amount is sent.
  EXPECT_EQ(cloud_.Body(kCashCardPayPath, 0)["pay"]["fee"].asUInt(), 0u);
  EXPECT_EQ(cloud_.Body(kCashCardPayPath, 1)["card"]["code"].asString(), "V-0002");
  const std::vector<COrder> own = Till().OrdersOfType(L"ONLYPAY");
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].oPrice, 3000u);
  EXPECT_EQ(own[0].oIsPaid, 1);
}

TEST_F(CouponWriteOffTest, ClosingAfterAPartPaymentKeepsTheOrderThatCarriesIt) {
  cloud_.Script(kCashCardPayPath, {PayCloud::Accepted(2000, 9102)});
  auto dlg = std::make_unique<CDlgCashCardPayDirect>(nullptr, kVoucherCode, &main_);
  size_t before = 0;
  Start([&] { before = Till().OrdersOfType(L"ONLYPAY").size(); }).Show(*dlg);
  script_.Type(pids::kEditAmount, L"30")
      .Click(IDOK)
      .WaitStatus(L"成功支付20.00元，还需付款10.00元")
      .Click(IDCANCEL)
      .WaitClosed()
      .End(main_)
      .Run(main_);
  // OK tells the caller a payment was booked; the order is neither deleted nor cancelled.
  EXPECT_EQ(script_.Result(), IDOK);
  EXPECT_EQ(dlg->IsBooked(), 1);
  EXPECT_EQ(dlg->m_bPaid, 0);
  EXPECT_EQ(cloud_.Count(kCancelOrderPath), 0u);
  const std::vector<COrder> own = Till().OrdersOfType(L"ONLYPAY");
  ASSERT_EQ(own.size(), before + 1);
  EXPECT_EQ(own.back().oIsCancel, 0);
  EXPECT_EQ(own.back().oPaidAmount, 2000u);
}

struct CouponCase {
  const char* name;
  const char* type;
  const wchar_t* line;  // the amount line after the write-off
};

class CouponKindTest : public CouponWriteOffTest, public ::testing::WithParamInterface<CouponCase> {};

TEST_P(CouponKindTest, OnlyACouponWithAMoneyValueShowsWhatItPaid) {
  const CouponCase& c = GetParam();
  cloud_.Script(
      kCardPayPath,
      {PayCloud::Raw(std::string("{\"errCode\":0,\"payment\":{\"id\":9201,\"totalFee\":1500},\"order\":"
                                 "{\"id\":9201},\"card\":{\"type\":\"") +
                     c.type + "\",\"status\":\"USED\"}}")});
  CDlgCardPayDirect dlg(&main_);
  Start().Show(dlg);
  script_.Type(pids::kEditCode, kCouponCode)
      .Type(pids::kEditAmount, L"15")
      .Click(IDOK)
      .WaitStatus(L"支付完成！")
      .Then([&] {
        EXPECT_EQ(Element(pids::kCardAmountText), c.line);
        EXPECT_EQ(FloatMessage(), L"优惠券核销成功！");
        return true;
      })
      .Click(IDCANCEL)
      .WaitClosed()
      .End(main_)
      .Run(main_);
  EXPECT_EQ(script_.Result(), IDOK);
  ASSERT_EQ(cloud_.Count(kCardPayPath), 1u);
  EXPECT_EQ(cloud_.Body(kCardPayPath)["pay"]["fee"].asUInt(), 1500u);
  EXPECT_TRUE(cloud_.Body(kCardPayPath)["pay"]["part"].asBool());
}

INSTANTIATE_TEST_SUITE_P(Kinds, CouponKindTest,
                         ::testing::Values(CouponCase{"cash", "CASH", L"成功支付15.00元，还需付款0.00元"},
                                           CouponCase{"gift", "GIFT", L""}),
                         [](const ::testing::TestParamInfo<CouponCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace cashier::tilltest
