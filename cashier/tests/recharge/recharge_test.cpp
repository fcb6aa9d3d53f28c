// Recharging a member's card: the amount (a preset or typed as decimal text),
// the recharge order stored before the customer pays, each way of paying,
// the balance the member view shows afterwards, the recharge bill, and a
// cancelled payment followed by another attempt on the same order.
#include <gtest/gtest.h>
#include <json/value.h>

#include <string>

#include "cashier/member/dlg_customer_info.h"
#include "cashier/member/dlg_customer_main.h"
#include "cashier/member/dlg_customer_recharge.h"
#include "cashier/paydlg/pay_call_relay.h"
#include "cashier/skin_ids/customer_info_ids.h"
#include "cashier/skin_ids/dlg_cash_pay_ids.h"
#include "cashier/skin_ids/dlg_customer_recharge_ids.h"
#include "cashier/tests/support/pay_amounts.h"
#include "cashier/tests/support/recharge_env.h"
#include "cashier/tests/support/skin_probe.h"
#include "platform/win/codepage.h"
#include "testing/ui/ui_testing.h"

namespace cashier::tilltest {
namespace {

namespace ids = cashier::skin_ids::dlg_customer_recharge;
namespace pay = cashier::skin_ids::dlg_cash_pay;
namespace info = cashier::skin_ids::customer_info;

constexpr wchar_t kPreset100[] = L"presets/preset100";
constexpr wchar_t kPreset200[] = L"presets/preset200";
constexpr wchar_t kPreset500[] = L"presets/preset500";
constexpr wchar_t kCash[] = L"pay/cash";
constexpr wchar_t kWeixin[] = L"pay/weixin";
constexpr wchar_t kPayCode[] = L"134567890123456789";
constexpr const wchar_t* kPayButtons[] = {L"pay/cash", L"pay/pos", L"pay/transfer", L"pay/weixin",
                                          L"pay/alipay"};

struct Method {
  const char* name;
  const wchar_t* button;
  const char* method;  // the cash payment's method; null for WeChat
};

class RechargeByMethodTest : public RechargeTest, public ::testing::WithParamInterface<Method> {};

TEST_P(RechargeByMethodTest, APresetPaidFromTheMemberViewStoresTheOrderAndShowsTheNewBalance) {
  const Method& m = GetParam();
  const bool wallet = m.method == nullptr;
  cloud_.Script(wallet ? kWxMicroPayPath : kCashPayPath, {PayCloud::Accepted(20000, 9001, 30000, 520)});
  printing_->Mark();
  OpenFromView();
  Click(kPreset200);
  script_.Until([this] { return ControlText(Recharge(), ids::kEditAmount) == L"200"; }).Then([this] {
    pelk::testing::CaptureWindowImage(Recharge()).SaveShot("DlgCustomerRecharge.png");
    return true;
  });
  Click(m.button).WaitPayDialog();
  script_.Then([this] {
    // Stored before the customer pays, unpaid, and offered whole to the pay dialog.
    const std::vector<COrder> orders = NewRechargeOrders();
    EXPECT_EQ(orders.size(), 1u);
    if (orders.empty()) return true;
    const COrder& o = orders[0];
    const SaleEnv& sale = Till().Sale();
    EXPECT_EQ(o.oPrice, 20000u);
    EXPECT_EQ(std::wstring(o.oSubject), L"会员卡充值200.00");
    EXPECT_EQ(std::wstring(o.oStatus), L"WAIT_PAY");
    EXPECT_EQ(std::wstring(o.oDeliveryType), L"INSTORE");
    EXPECT_EQ(o.oCustomerId, sale.Catalogue().member);
    EXPECT_EQ(std::wstring(o.oCustomerNumber), kMemberNumber);
    EXPECT_EQ(std::wstring(o.oReceiver), L"张三");
    EXPECT_EQ(o.oStationId, sale.Station().sid);
    EXPECT_EQ(o.oCashierId, sale.Station().cid);
    EXPECT_EQ(o.oSalerId, sale.Station().uid);
    EXPECT_FALSE(std::wstring(o.oGuid).empty());
    EXPECT_FALSE(std::wstring(o.oNumber).empty());
    EXPECT_EQ(o.oIsTemp, 0);
    EXPECT_EQ(o.oCancelable, 1);
    EXPECT_EQ(o.oModify, 1);
    EXPECT_EQ(ControlText(Pay(), pay::kEditAmount), L"200.00");
    return true;
  });
  if (wallet) TypeInPay(pay::kEditCode, kPayCode);
  ClickInPay(IDOK).WaitStatus(L"充值成功！");
  script_.Until([this] { return !ElementEnabled(Recharge(), kCash); }).Then([this] {
    for (const wchar_t* button : kPayButtons) EXPECT_FALSE(ElementEnabled(Recharge(), button)) << button;
    EXPECT_TRUE(ElementEnabled(Recharge(), kPreset200));
    return true;
  });
  Click(L"buttons/ok");
  script_.WaitClosed().Then([this] {
    const HWND panel = view_->GetInfoPanel()->GetSafeHwnd();
    EXPECT_EQ(ElementText(panel, info::kAmountText), L"300.00");
    EXPECT_EQ(ElementText(panel, info::kPointText), L"520");
    EXPECT_EQ(view_->GetCustomer().bcAmount, 30000);
    return true;
  });
  script_.End(main_).Run(main_);

  const std::vector<COrder> orders = NewRechargeOrders();
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0].oPaidAmount, 20000u);
  EXPECT_EQ(orders[0].oIsPaid, 1);
  // Booked only: the cloud owns the recharge order's later state.
  EXPECT_EQ(orders[0].oIsComplete, 0);
  EXPECT_EQ(std::wstring(orders[0].oStatus), L"WAIT_DELIVERY");
  if (wallet) {
    EXPECT_EQ(cloud_.Count(kAddOrderPath), 1u);
    EXPECT_EQ(cloud_.Field(kWxMicroPayPath, "fee"), "20000");
    EXPECT_EQ(cloud_.Field(kWxMicroPayPath, "authcode"), win::ToUtf8(kPayCode));
  } else {
    ASSERT_EQ(cloud_.Count(kCashPayPath), 1u);
    const Json::Value sent = cloud_.Body(kCashPayPath);
    EXPECT_EQ(sent["pay"]["method"].asString(), m.method);
    EXPECT_EQ(sent["pay"]["fee"].asUInt(), 20000u);
    EXPECT_FALSE(sent["pay"]["part"].asBool());
  }
  EXPECT_TRUE(RechargeBillAsked(orders[0].id));
  const std::string number = win::ToUtf8(orders[0].oNumber.GetString());
  const std::string bill = printing_->WaitJobTextWith(number);
  EXPECT_NE(bill.find("200.00"), std::string::npos) << bill;
  EXPECT_NE(bill.find(number), std::string::npos) << bill;
}

INSTANTIATE_TEST_SUITE_P(Methods, RechargeByMethodTest,
                         ::testing::Values(Method{"cash", L"pay/cash", "CASH"},
                                           Method{"bank_card", L"pay/pos", "POS"},
                                           Method{"transfer", L"pay/transfer", "TRANSFER"},
                                           Method{"wechat", L"pay/weixin", nullptr}),
                         [](const ::testing::TestParamInfo<Method>& info) { return info.param.name; });

struct AmountCase {
  const char* name;
  const wchar_t* typed;
  UINT fen;  // 0: refused
  const wchar_t* subject;
  const wchar_t* box;  // the refusal
  int balance = 0;     // the member's balance as the till knows it (0: as stored)
};

class RechargeAmountTest : public RechargeTest, public ::testing::WithParamInterface<AmountCase> {};

TEST_P(RechargeAmountTest, TheAmountIsReadAsDecimalTextAndNothingAtOrBelowZeroIsStored) {
  const AmountCase& c = GetParam();
  CCustomer member = Till().LoadMember();
  if (c.balance != 0) member.bcAmount = c.balance;
  CDlgCustomerRecharge dlg(&member, &main_);
  OpenDirect(dlg);
  TypeAmount(c.typed);
  Click(kCash);
  if (c.fen == 0) {
    script_.AnswerBox().Then([this, &c] {
      EXPECT_TRUE(script_.BoxShown(c.box))
          << (script_.Boxes().empty() ? "" : win::ToUtf8(script_.Boxes()[0]));
      EXPECT_TRUE(NewRechargeOrders().empty());
      return true;
    });
  } else {
    WaitPayDialog().Then([this, &c] {
      const std::vector<COrder> orders = NewRechargeOrders();
      EXPECT_EQ(orders.size(), 1u);
      if (!orders.empty()) {
        EXPECT_EQ(orders[0].oPrice, c.fen);
        EXPECT_EQ(std::wstring(orders[0].oSubject), c.subject);
      }
      return true;
    });
    EscapePay().WaitStatus(L"已取消现金充值");
  }
  script_.Key(VK_ESCAPE).WaitClosed().End(main_).Run(main_);
  EXPECT_EQ(script_.Result(), IDCANCEL);
  EXPECT_EQ(dlg.GetAmount(), c.fen);
  EXPECT_EQ(cloud_.Count(kCashPayPath), 0u);
  // Left unpaid, the order stays as stored.
  if (c.fen != 0) {
    EXPECT_EQ(std::wstring(NewRechargeOrders().at(0).oStatus), L"WAIT_PAY");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, RechargeAmountTest,
    ::testing::Values(AmountCase{"negative", L"-5", 0, nullptr, kNotAmountBox},
                      AmountCase{"zero", L"0", 0, nullptr, L"请输入充值金额"},
                      AmountCase{"below_a_fen", L"99999.999", 0, nullptr, kNotAmountBox},
                      AmountCase{"past_the_largest", L"21474836.48", 0, nullptr, kTooLargeBox},
                      AmountCase{"two_ten", L"2.10", 210, L"会员卡充值2.10", nullptr},
                      AmountCase{"one_o_five", L"1.05", 105, L"会员卡充值1.05", nullptr},
                      // The balance column holds 21474836.47 at most: reaching it is taken,
                      // a fen past it refused before anything is stored or sent.
                      AmountCase{"balance_reaching_the_bound", L"100", 10000, L"会员卡充值100.00", nullptr,
                                 2147473647},
                      AmountCase{"balance_past_the_bound", L"100.01", 0, nullptr,
                                 L"会员余额21474736.47元，充值后将超过21474836.47元，不能充值", 2147473647}),
    [](const ::testing::TestParamInfo<AmountCase>& info) { return info.param.name; });

// A typed recharge is what the cash dialog shows, what the cloud is sent,
// what is booked and what the bill prints, to the fen.
class RechargeToTheFenTest : public RechargeTest, public ::testing::WithParamInterface<PayAmount> {};

TEST_P(RechargeToTheFenTest, ShownSentBookedAndPrintedAlike) {
  const PayAmount& c = GetParam();
  cloud_.Script(kCashPayPath, {PayCloud::Echoed()});
  printing_->Mark();
  CCustomer member = Till().LoadMember();
  // An empty card: the largest recharge takes a balance to the bound itself.
  member.bcAmount = 0;
  CDlgCustomerRecharge dlg(&member, &main_);
  OpenDirect(dlg);
  TypeAmount(c.shown);
  Click(kCash).WaitPayDialog();
  script_.Then([this, &c] {
    EXPECT_EQ(ControlText(Pay(), pay::kEditAmount), c.shown);
    // The amount has the keyboard, not the member's read-only card number.
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(Pay(), pay::kEditAmount));
    if (c.fen == 9999999)
      pelk::testing::CaptureWindowImage(Pay()).SaveShot("DlgCashPay-recharge-99999.99.png");
    return true;
  });
  ClickInPay(IDOK).WaitStatus(L"充值成功！");
  script_.Key(VK_RETURN).WaitClosed().End(main_).Run(main_);

  EXPECT_EQ(script_.Result(), IDOK);
  ASSERT_EQ(cloud_.Count(kCashPayPath), 1u);
  EXPECT_EQ(cloud_.Body(kCashPayPath)["pay"]["fee"].asUInt(), c.fen);
  const std::vector<COrder> orders = NewRechargeOrders();
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0].oPrice, c.fen);
  EXPECT_EQ(orders[0].oPaidAmount, c.fen);
  const std::string bill = printing_->WaitJobTextWith(win::ToUtf8(orders[0].oNumber.GetString()));
  EXPECT_NE(bill.find(win::ToUtf8(c.shown)), std::string::npos) << bill;
  // A float of six digits made the cash paid 100000.00 for a recharge of 99999.99.
  if (c.fen == 9999999) {
    EXPECT_EQ(bill.find("100000.00"), std::string::npos) << bill;
  }
}

INSTANTIATE_TEST_SUITE_P(Amounts, RechargeToTheFenTest, ::testing::ValuesIn(kPayAmounts),
                         [](const ::testing::TestParamInfo<PayAmount>& info) { return info.param.name; });

struct Refusal {
  const char* name;
  bool member;              // the dialog has the member
  const wchar_t* failedOp;  // an operation on the orders' table that fails, or null
  const wchar_t* box;
};

class RechargeRefusalTest : public RechargeTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RechargeRefusalTest, NoPaymentStartsWithoutAStoredOrder) {
  const Refusal& r = GetParam();
  CCustomer member = r.member ? Till().LoadMember() : CCustomer();
  CDlgCustomerRecharge dlg(&member, &main_);
  OpenDirect(dlg);
  Then([this, &r] {
    if (r.failedOp != nullptr) Till().Sale().PlantFailure(L"pelkOrder", r.failedOp);
    return true;
  });
  Click(kPreset100).Click(kCash);
  script_.AnswerBox().Key(VK_ESCAPE).WaitClosed().End(main_).Run(main_);
  Till().Sale().RemoveFailures();
  EXPECT_TRUE(script_.BoxShown(r.box));
  EXPECT_TRUE(NewRechargeOrders().empty());
  EXPECT_EQ(dlg.GetOrder().id, 0u);
}

INSTANTIATE_TEST_SUITE_P(Refusals, RechargeRefusalTest,
                         ::testing::Values(Refusal{"no_member", false, nullptr, L"无效的会员！"},
                                           Refusal{"order_not_stored", true, L"INSERT", L"订单添加失败！"}),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.name; });

// The cash dialog's amount may be raised over the one the recharge dialog
// stored: the balance bound holds there too, before the cloud is called.
TEST_F(RechargeTest, AnAmountRaisedPastTheBalanceBoundInTheCashDialogIsNotSent) {
  cloud_.Script(kCashPayPath, {PayCloud::Echoed()});
  CCustomer member = Till().LoadMember();
  member.bcAmount = 2147473647;
  CDlgCustomerRecharge dlg(&member, &main_);
  OpenDirect(dlg);
  TypeAmount(L"100");
  Click(kCash).WaitPayDialog().TypeInPay(pay::kEditAmount, L"100.01").ClickInPay(IDOK);
  script_.AnswerBox().Then([this] {
    EXPECT_TRUE(script_.BoxShown(L"会员余额21474736.47元，充值后将超过21474836.47元，不能充值"));
    return true;
  });
  EscapePay().WaitStatus(L"已取消现金充值");
  script_.Key(VK_ESCAPE).WaitClosed().End(main_).Run(main_);
  EXPECT_EQ(cloud_.Count(kCashPayPath), 0u);
}

TEST_F(RechargeTest, ANewAmountThatCannotBeStoredIsNotPaid) {
  CCustomer member = Till().LoadMember();
  CDlgCustomerRecharge dlg(&member, &main_);
  OpenDirect(dlg);
  Click(kPreset100).Click(kCash).WaitPayDialog().EscapePay().WaitStatus(L"已取消现金充值");
  Then([this] {
    Till().Sale().PlantFailure(L"pelkOrder", L"UPDATE");
    return true;
  });
  Click(kPreset200).Click(kCash);
  script_.Until([this] { return Till().Sale().Till().Logged(L"update order price fail"); });
  Then([this] {
    // No pay dialog came up over the recharge dialog.
    EXPECT_EQ(::GetActiveWindow(), Recharge());
    Till().Sale().RemoveFailures();
    return true;
  });
  script_.Key(VK_ESCAPE).WaitClosed().End(main_).Run(main_);
  Till().Sale().RemoveFailures();
  const std::vector<COrder> orders = NewRechargeOrders();
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0].oPrice, 10000u);
  EXPECT_EQ(cloud_.Count(kCashPayPath), 0u);
}

TEST_F(RechargeTest, CancelledPaymentsKeepOneOrderThatTakesTheNextAmount) {
  cloud_.Script(kWxMicroPayPath, {PayCloud::Failed("支付失败"), PayCloud::Accepted(50000, 9002, 60000, 600)});
  CCustomer member = Till().LoadMember();
  CDlgCustomerRecharge dlg(&member, &main_);
  OpenDirect(dlg);
  // Cash for 100, given up.
  Click(kPreset100).Click(kCash).WaitPayDialog().EscapePay().WaitStatus(L"已取消现金充值");
  script_.Then([this] {
    const std::vector<COrder> orders = NewRechargeOrders();
    EXPECT_EQ(orders.size(), 1u);
    if (!orders.empty()) {
      EXPECT_EQ(orders[0].oPrice, 10000u);
    }
    return true;
  });
  // WeChat for 200: the order goes up with the new amount, the wallet refuses.
  Click(kPreset200).Click(kWeixin).WaitPayDialog().TypeInPay(pay::kEditCode, kPayCode).ClickInPay(IDOK);
  script_.Until(
      [this] { return cloud_.Count(kWxMicroPayPath) == 1 && ::IsWindowEnabled(::GetDlgItem(Pay(), IDOK)); });
  EscapePay().WaitStatus(L"已取消微信付款。");
  // WeChat for 500: the changed order goes up again before the wallet pays.
  Click(kPreset500).Click(kWeixin).WaitPayDialog().TypeInPay(pay::kEditCode, kPayCode).ClickInPay(IDOK);
  WaitStatus(L"充值成功！");
  script_.Until([this] { return !ElementEnabled(Recharge(), kWeixin); });
  // Closing after the recharge still reports it done.
  Click(L"buttons/cancel");
  script_.WaitClosed().End(main_).Run(main_);

  EXPECT_EQ(script_.Result(), IDOK);
  const std::vector<COrder> orders = NewRechargeOrders();
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0].oPrice, 50000u);
  EXPECT_EQ(std::wstring(orders[0].oSubject), L"会员卡充值500.00");
  EXPECT_EQ(orders[0].oPaidAmount, 50000u);
  ASSERT_EQ(cloud_.Count(kAddOrderPath), 2u);
  EXPECT_EQ(cloud_.Body(kAddOrderPath, 0)["price"].asUInt(), 20000u);
  EXPECT_EQ(cloud_.Body(kAddOrderPath, 1)["price"].asUInt(), 50000u);
  EXPECT_EQ(cloud_.Field(kWxMicroPayPath, "fee", 0), "20000");
  EXPECT_EQ(cloud_.Field(kWxMicroPayPath, "fee", 1), "50000");
  EXPECT_EQ(member.bcAmount, 60000);
  EXPECT_EQ(member.bcPoint, 600);
}

// The cloud booked a cash recharge but its reply was lost, and the cashier
// closed the pay dialog: the recharge is being confirmed, not cancelled, and
// the card takes no other recharge until the cloud has told.
TEST_F(RechargeTest, ACashRechargeInDoubtIsConfirmedAndTheCardTakesNoOtherMeanwhile) {
  cloud_.Script(kCashPayPath, {CloudAnswer{[](const pelk::testing::RecordedRequest&) {
                  return pelk::testing::ScriptedReply::Reset();
                }}});
  cloud_.SetDefault(kPaidStatusPath, PayCloud::Late(PayCloud::PaidState(1, 10000)));
  CCustomer member = Till().LoadMember();
  CDlgCustomerRecharge dlg(&member, &main_);
  OpenDirect(dlg);
  Click(kPreset100).Click(kCash).WaitPayDialog().ClickInPay(IDOK);
  script_.Until([this] { return cloud_.Held() == 1; });
  EscapePay().WaitStatus(L"充值结果未知，正在向云端确认...");
  // Another recharge of the card: refused, no pay dialog.
  Click(kPreset200).Click(kCash).WaitStatus(L"云端正在确认此订单的付款（现金），请稍后再试");
  Then([this] {
    pelk::testing::CaptureWindowImage(Recharge()).SaveShot("DlgCustomerRechargeInDoubt.png");
    EXPECT_EQ(::GetActiveWindow(), Recharge());
    EXPECT_EQ(cloud_.Count(kCashPayPath), 1u);
    cloud_.Release();
    return true;
  });
  script_.Until([] { return CPayCallRelay::Following() == 0; });
  // The follow-up booked it: this recharge is done, not paid again under a new amount.
  Click(kPreset200).Click(kCash);
  script_.AnswerBox().WaitClosed().End(main_).Run(main_);
  EXPECT_TRUE(script_.BoxShown(L"本次充值已完成，请重新打开充值！"));
  EXPECT_EQ(script_.Result(), IDOK);
  EXPECT_EQ(cloud_.Count(kCashPayPath), 1u);
  const std::vector<COrder> orders = NewRechargeOrders();
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0].oPrice, 10000u);
  EXPECT_EQ(orders[0].oPaidAmount, 10000u);
  EXPECT_EQ(Till().Sale().ReadPayments(orders[0].id).size(), 1u);
}

struct PrintSwitches {
  const char* name;
  int cashier, config;
};

class RechargeBillSwitchTest : public RechargeTest, public ::testing::WithParamInterface<PrintSwitches> {};

TEST_P(RechargeBillSwitchTest, EitherSwitchOffPrintsNoBill) {
  SetPrintSwitches(GetParam().cashier, GetParam().config);
  cloud_.Script(kCashPayPath, {PayCloud::Accepted(1000, 9003, 11000, 330)});
  CCustomer member = Till().LoadMember();
  CDlgCustomerRecharge dlg(&member, &main_);
  OpenDirect(dlg);
  Click(L"presets/preset10").Click(kCash).WaitPayDialog().ClickInPay(IDOK).WaitStatus(L"充值成功！");
  script_.Key(VK_RETURN).WaitClosed().End(main_).Run(main_);
  EXPECT_EQ(script_.Result(), IDOK);
  EXPECT_EQ(dlg.GetOrder().oPaidAmount, 1000u);
  EXPECT_FALSE(RechargeBillAsked(dlg.GetOrder().id));
  EXPECT_EQ(printing_->JobsSinceMark(), 0);
}

INSTANTIATE_TEST_SUITE_P(Switches, RechargeBillSwitchTest,
                         ::testing::Values(PrintSwitches{"cashier_off", 0, 1},
                                           PrintSwitches{"config_off", 1, 0}),
                         [](const ::testing::TestParamInfo<PrintSwitches>& info) { return info.param.name; });

}  // namespace
}  // namespace cashier::tilltest
