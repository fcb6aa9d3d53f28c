// The member-card and points dialogs against the scripted cloud: a card
// payment with its password (which stays out of every log line and stored
// file), points paid, credited and written off, member-card consumption
// without an order of the order view, and the order view's member taken for
// an order of the pay view that has none.
#include <gtest/gtest.h>

#include <json/json.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>

#include "cashier/order/dlg_order_main.h"
#include "cashier/paydlg/dlg_customer_pay.h"
#include "cashier/paydlg/dlg_customer_pay_direct.h"
#include "cashier/paydlg/dlg_points.h"
#include "cashier/skin_ids/pay_dialog_ids.h"
#include "cashier/tests/support/pay_amounts.h"
#include "cashier/tests/support/pay_cloud.h"
#include "cashier/tests/support/skin_probe.h"
#include "cashier/ui/my_ui_manager.h"
#include "foundation/helpers/money_helpers.h"
#include "testing/fake_cloud/scripted_reply.h"
#include "testing/ui/ui_input.h"
#include "testing/ui/ui_testing.h"

namespace cashier::tilltest {
namespace {

namespace pids = cashier::skin_ids::pay_dialog_ids;
// The tests type these digits again as wide literals, and the log search uses its own wide literal
// too. Change them all together, or the log search would look for digits nobody typed and pass
// without proving a thing.
constexpr char kPassword[] = "739146";

// Whether any file under the folder holds the bytes.
bool AnyFileHolds(const std::string& folder, const std::string& bytes) {
  // Each file is read whole before the search, so a match cannot be lost across the border of two
  // chunks. The match is on the exact run of bytes as passed in, with no change of encoding.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    // Binary mode matters on Windows: a text stream would end at the first 0x1A byte, and a
    // database file can hold one long before its end.
    std::ifstream in(entry.path(), std::ios::binary);
    // The extra parentheses around the first iterator are needed. Without them the line would
    // declare a function named content instead of reading the file.
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (content.find(bytes) != std::string::npos) return true;
  }
  return false;
}

// The helpers ask the script for its dialog window on each call, so they follow whichever dialog
// is open at that moment. That makes them fit for use inside the script's steps, not after the
// dialog has closed.
class MemberPayTest : public PayDialogTest {
 protected:
  std::wstring Element(const wchar_t* path) { return ElementText(script_.DialogWnd(), path); }
  std::wstring Control(int id) { return ControlText(script_.DialogWnd(), id); }
  // OK is taken away once a direct payment is done.
  bool OkEnabled() {
    // A missing button counts as not enabled, so a dialog that destroys OK and one that merely
    // disables it both give false.
    HWND ok = ::GetDlgItem(script_.DialogWnd(), IDOK);
    return ok != nullptr && ::IsWindowEnabled(ok);
  }
};

TEST_F(MemberPayTest, ACardPaymentSendsCardAmountAndPasswordAndShowsTheBalanceLeft) {
  // The reply has to fit the member's balance shown below: 10000 fen on the card less the 8850 fen
  // paid leaves 1150.
  cloud_.Script(kCustomerPayPath, {PayCloud::Accepted(8850, 9001, 1150)});
  COrder order;
  UINT oid = 0;
  // The dialog is built on the address of an order that is still empty; the setup given to Start
  // fills the order and the member before the dialog is shown. Both objects are locals captured by
  // reference, so they must live until Run returns.
  CDlgCustomerPay dlg(&order, nullptr, &main_);
  Start([&] {
    oid = Till().SeedMemberOrder();
    order = Till().LoadOrder(oid);
    dlg.m_customer = Till().LoadMember();
  }).Show(dlg);
  script_
      .Then([&] {
        // This is the state before paying: the card number comes from the member put into the
        // dialog, and 10000 fen appear as 100.00.
        EXPECT_EQ(Control(pids::kEditCode), L"M0001");
        EXPECT_EQ(Element(pids::kCardAmountText), L"会员卡余额100.00元");
        return true;
      })
      .Type(1020, L"739146")
      .Click(IDOK)
      .WaitClosed()
      .End(main_)
      .Run(main_);
  EXPECT_EQ(script_.Result(), IDOK);
  EXPECT_EQ(dlg.m_bPaid, 1);
  // The balance left is checked twice, in the dialog's own member here and in the stored member
  // further down, because the dialog could show the new figure without saving it.
  EXPECT_EQ(dlg.m_customer.bcAmount, 1150);
  // An assertion rather than an expectation, as the body read next exists only if a request came
  // in.
  ASSERT_EQ(cloud_.Count(kCustomerPayPath), 1u);
  const Json::Value body = cloud_.Body(kCustomerPayPath);
  EXPECT_EQ(body["pay"]["fee"].asUInt(), 8850u);
  EXPECT_EQ(body["pay"]["pwd"].asString(), kPassword);
  EXPECT_EQ(body["customer"]["card"].asString(), "M0001");
  EXPECT_EQ(Till().LoadMember().bcAmount, 1150);
  EXPECT_EQ(Till().Sale().ReadOrder(oid).oIsPaid, 1);
  // The password went into the request alone.
  for (const LogLine& line : Till().Sale().Till().Log())
    EXPECT_EQ(line.text.find(L"739146"), std::wstring::npos)
        << std::string(line.text.begin(), line.text.end());
  EXPECT_FALSE(AnyFileHolds(Till().Sale().Till().Folder().NativePath(), kPassword));
}

TEST_F(MemberPayTest, ARefusedCardPaymentShowsTheCloudsTextAndTheBalanceItSent) {
  // The refusal carries a balance of its own, 500 fen. The member's card held a different one, so
  // the 5.00 shown below can only have come from this reply.
  cloud_.Script(
      kCustomerPayPath,
      {PayCloud::Raw("{\"errCode\":10021,\"errMsg\":\"余额不足\",\"customer\":{\"number\":\"M0001\","
                     "\"remainAmount\":500,\"remainPoint\":320}}")});
  COrder order;
  CDlgCustomerPay dlg(&order, nullptr, &main_);
  Start([&] {
    order = Till().LoadOrder(Till().SeedMemberOrder());
    dlg.m_customer = Till().LoadMember();
  }).Show(dlg);
  // A refused payment leaves the dialog open, so the script waits for the pay state to reach its
  // end instead of for the window to close.
  script_.Type(1020, L"111111")
      .Click(IDOK)
      .Until([&] { return dlg.GetPayState() == CDlgPayBase::PAY_STATE_ENDED; })
      .Then([&] {
        // The text is searched for within the status line, not compared whole, so anything the
        // dialog puts around the cloud's words does not matter here.
        EXPECT_NE(dlg.GetStatus().Find(L"余额不足"), -1) << dlg.GetStatus().GetString();
        EXPECT_EQ(Element(pids::kCardAmountText), L"会员卡余额5.00元");
        // OK has to stay usable so that the cashier can try again; the Escape that follows is then
        // what makes the result IDCANCEL.
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(script_.DialogWnd(), IDOK)));
        return true;
      })
      .Key(VK_ESCAPE)
      .WaitClosed()
      .End(main_)
      .Run(main_);
  EXPECT_EQ(script_.Result(), IDCANCEL);
}

// An order of the pay view without a member, while the order view has one:
// both the card and the points dialog start with that member.
TEST_F(MemberPayTest, TheOrderViewsMemberIsTakenForAnOrderWithoutOne) {
  // Both dialogs share this one order and this one empty member, and both are built before the
  // order is loaded; they reach it later through the pointer.
  COrder order;
  CCustomer none;
  CDlgCustomerPay card(&order, &none, &main_);
  CDlgPointPay points(&order, &none, &main_);
  Start([&] { order = Till().LoadOrder(Till().SeedPlainOrder()); });
  // The order view may not exist yet when the script begins, so its member is set only after the
  // view has appeared, and before either dialog is shown.
  script_.Until([&] { return main_.GetOrderView() != nullptr; }).Then([&] {
    EXPECT_EQ(main_.GetOrderView()->SetCustomer(Till().LoadMember().id), 0u);
    return true;
  });
  // The member as stored now (earlier cases of the suite paid with it).
  const CCustomer member = Till().LoadMember();
  CString balance, pointsLeft;
  PELKFormatPrice(member.bcAmount, balance);
  pointsLeft.Format(L"剩余积分 %d", member.bcPoint);
  // The points dialog fits into a list of card dialog pointers because it derives from the card
  // dialog. The expected lines still differ: the first is money with two decimals, the second a
  // plain count of points.
  const std::pair<CDlgCustomerPay*, std::wstring> cases[] = {
      {&card, L"会员卡余额" + std::wstring(balance.GetString()) + L"元"}, {&points, pointsLeft.GetString()}};
  for (const auto& [dlg, line] : cases) {
    // The step takes its own copy of the line, as it may be called after the loop round that
    // queued it has ended and the loop's variable is gone.
    script_.Show(*dlg)
        .Then([&, line = line] {
          EXPECT_EQ(Control(pids::kEditCode), L"M0001");
          EXPECT_EQ(Element(pids::kCardAmountText), line);
          return true;
        })
        .Click(IDCANCEL)
        .WaitClosed();
  }
  script_.End(main_).Run(main_);
  // The member is borrowed for the dialog alone: the order itself must still have none afterwards.
  EXPECT_EQ(order.oCustomerId, 0u);
}

TEST_F(MemberPayTest, PointsPayTheOrderAndShowThePointsLeft) {
  // The last two figures are the balance and the points left. The balance stays at 10000 because
  // points paid, and the dialog must take over the 120.
  cloud_.Script(kPointPayPath, {PayCloud::Accepted(8850, 9002, 10000, 120)});
  COrder order;
  CDlgPointPay dlg(&order, nullptr, &main_);
  Start([&] {
    order = Till().LoadOrder(Till().SeedMemberOrder());
    dlg.m_customer = Till().LoadMember();
  }).Show(dlg);
  script_.Click(IDOK).WaitClosed().End(main_).Run(main_);
  EXPECT_EQ(script_.Result(), IDOK);
  EXPECT_EQ(dlg.m_customer.bcPoint, 120);
  ASSERT_EQ(cloud_.Count(kPointPayPath), 1u);
  EXPECT_EQ(cloud_.Body(kPointPayPath)["customer"]["card"].asString(), "M0001");
  // The fee is sent in fen like that of a card payment, 8850 for 88.50, and not as a number of
  // points.
  EXPECT_EQ(cloud_.Body(kPointPayPath)["pay"]["fee"].asUInt(), 8850u);
}

struct PointsCase {
  const char* name;
  // Picks both the dialog and the cloud path, so the two cannot get out of step.
  bool reduce;
  const wchar_t* typed;
  const wchar_t* status;  // at the end
  // With 0 the dialog is expected to refuse the input itself; the value also selects which checks
  // run and which dialog result is right.
  size_t requests;
};

class MemberPointsTest : public MemberPayTest, public ::testing::WithParamInterface<PointsCase> {};

TEST_P(MemberPointsTest, CreditsOrWritesOffPointsOrRefusesNone) {
  const PointsCase& c = GetParam();
  const char* path = c.reduce ? kReducePointPath : kAddPointPath;
  // Credit and write-off get the same 370, so the figure shown must be the reply's and not one
  // worked out from the 50 typed. In the cases that type 0 the reply stays unused.
  cloud_.Script(path, {PayCloud::Raw("{\"errCode\":0,\"customer\":{\"point\":370,\"amount\":10000}}")});
  std::unique_ptr<CDlgPointsBase> dlg;
  if (c.reduce)
    dlg = std::make_unique<CDlgReducePoint>(nullptr, &main_);
  else
    dlg = std::make_unique<CDlgAddPoint>(nullptr, &main_);
  Start([&] { dlg->m_customer = Till().LoadMember(); }).Show(*dlg);
  script_.Type(pids::kEditAmount, c.typed)
      .Click(IDOK)
      .WaitStatus(c.status)
      .Then([&] {
        EXPECT_EQ(cloud_.Count(path), c.requests);
        // After a local refusal the cashier can correct the number at once: the focus is back in
        // the amount field and OK still works.
        if (c.requests == 0) {
          EXPECT_EQ(::GetFocus(), ::GetDlgItem(script_.DialogWnd(), pids::kEditAmount));
          EXPECT_TRUE(OkEnabled());
        } else {
          EXPECT_EQ(cloud_.Field(path, "point"), "50");
          EXPECT_EQ(cloud_.Field(path, "cnumber"), "M0001");
          EXPECT_EQ(Element(pids::kPointText), L"剩余积分：370");
          EXPECT_FALSE(OkEnabled());
          EXPECT_EQ(Control(IDCANCEL), L"关闭");
        }
        return true;
      })
      .Key(VK_ESCAPE)
      .WaitClosed()
      .End(main_)
      .Run(main_);
  // Escape closes the dialog in every case, yet once the points are booked it must report IDOK, so
  // that the caller sees a success.
  EXPECT_EQ(script_.Result(), c.requests != 0 ? IDOK : IDCANCEL);
  // No order is ever stored for points.
  EXPECT_TRUE(Till().OrdersOfType(L"ONLYPAY").empty());
}

// A refusal the cloud answered shows the member's points only when the reply
// carries them: one without them keeps the points the dialog holds (they
// decide a later call in doubt), never 0.
struct RefusalCase {
  const char* name;
  const char* reply;
  // An empty text means the dialog shows no points at all.
  const wchar_t* shown;
  // The points in the dialog's member afterwards: the 320 it started with when the reply names
  // none, otherwise the reply's 12.
  int held;
};

class PointsRefusalTest : public MemberPayTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(PointsRefusalTest, ShowsThePointsOnlyWhenTheReplyCarriesThem) {
  const RefusalCase& c = GetParam();
  cloud_.Script(kReducePointPath, {PayCloud::Raw(c.reply)});
  CDlgReducePoint dlg(nullptr, &main_);
  Start([&] { dlg.m_customer = Till().LoadMember(); }).Show(dlg);
  script_.Type(pids::kEditAmount, L"50")
      .Click(IDOK)
      .WaitStatus(L"[10004]积分不足")
      .Then([&] {
        EXPECT_EQ(Element(pids::kPointText), c.shown);
        EXPECT_EQ(dlg.m_customer.bcPoint, c.held);
        return true;
      })
      .Key(VK_ESCAPE)
      .WaitClosed()
      .End(main_)
      .Run(main_);
}

INSTANTIATE_TEST_SUITE_P(
    Points, PointsRefusalTest,
    ::testing::Values(RefusalCase{"without_points", "{\"errCode\":10004,\"errMsg\":\"积分不足\"}", L"", 320},
                      RefusalCase{"with_points",
                                  "{\"errCode\":10004,\"errMsg\":\"积分不足\",\"customer\":{\"point\":12}}",
                                  L"剩余积分：12", 12}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// The two cases that type 0 also tell the dialogs apart, since each asks for its amount in its own
// words.
INSTANTIATE_TEST_SUITE_P(
    Points, MemberPointsTest,
    ::testing::Values(PointsCase{"credit", false, L"50", L"支付完成！", 1},
                      PointsCase{"write_off", true, L"50", L"支付完成！", 1},
                      PointsCase{"credit_none", false, L"0", L"请输入要补录的积分", 0},
                      PointsCase{"write_off_none", true, L"0", L"请输入要核销的积分", 0}),
    [](const ::testing::TestParamInfo<PointsCase>& info) { return std::string(info.param.name); });

// The member card charges what its dialog shows, to the fen: prefilled with
// the order's amount in the pay view's dialog, typed in the direct one.
class MemberAmountTest : public MemberPayTest,
                         public ::testing::WithParamInterface<std::tuple<PayAmount, bool>> {};

TEST_P(MemberAmountTest, ShownSentAndBookedToTheFen) {
  const auto& [c, direct] = GetParam();
  cloud_.Script(kCustomerPayPath, {PayCloud::Echoed()});
  COrder order;
  UINT oid = 0;
  std::unique_ptr<CDlgPayBase> dlg;
  if (direct)
    dlg = std::make_unique<CDlgCustomerPayDirect>(nullptr, &main_);
  else
    dlg = std::make_unique<CDlgCustomerPay>(&order, nullptr, &main_);
  // Only the pay view's dialog gets a seeded order, priced at the case's amount. The direct dialog
  // makes its own, so oid stays 0 until that order is looked up after the run.
  Start([&] {
    if (!direct) {
      oid = Till().SeedMemberOrder(c.fen);
      order = Till().LoadOrder(oid);
    }
    dlg->m_customer = Till().LoadMember();
  }).Show(*dlg);
  // In the prefilled case nothing is typed, so the check that follows proves the dialog wrote the
  // amount itself.
  if (direct) script_.Type(pids::kEditAmount, c.shown);
  script_.Then([&] {
    EXPECT_EQ(Control(pids::kEditAmount), c.shown);
    // One picture is enough: the prefilled dialog at 9999999 fen, which is 99999.99.
    if (c.fen == 9999999 && !direct)
      pelk::testing::CaptureWindowImage(script_.DialogWnd()).SaveShot("DlgCustomerPay-99999.99.png");
    return true;
  });
  // Waiting for the paid flag suits both dialogs: the pay view's closes by itself once paid, while
  // the direct one stays open and needs the Escape below.
  script_.Click(IDOK).Until([&] { return dlg->m_bPaid != 0; });
  if (direct) script_.Key(VK_ESCAPE);
  script_.WaitClosed().End(main_).Run(main_);

  EXPECT_EQ(script_.Result(), IDOK);
  ASSERT_EQ(cloud_.Count(kCustomerPayPath), 1u);
  EXPECT_EQ(cloud_.Body(kCustomerPayPath)["pay"]["fee"].asUInt(), c.fen);
  if (direct) {
    const std::vector<COrder> own = Till().OrdersOfType(L"ONLYPAY");
    // Reading the last element of an empty list would be undefined, so the test has to stop here
    // if nothing was stored. The last one is taken because earlier cases may have left orders of
    // this type.
    ASSERT_FALSE(own.empty());
    oid = own.back().id;
    EXPECT_EQ(own.back().oPrice, c.fen);
  }
  const COrder booked = Till().Sale().ReadOrder(oid);
  EXPECT_EQ(booked.oPaidAmount, c.fen);
  EXPECT_EQ(booked.oIsPaid, 1);
}

// Each amount runs twice, once prefilled and once typed, and the suffix keeps the two test names
// apart as the framework demands.
INSTANTIATE_TEST_SUITE_P(Amounts, MemberAmountTest,
                         ::testing::Combine(::testing::ValuesIn(kPayAmounts), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<MemberAmountTest::ParamType>& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_typed_direct" : "_prefilled");
                         });

TEST_F(MemberPayTest, CardConsumptionWithoutAnOrderStoresItsOwnOrderAndStaysOpenWhenDone) {
  // Typing 12.5 must become 1250 fen; 10000 less 1250 leaves the 8750 that is shown as 87.50. The
  // password field has the id 1021 in this dialog but 1020 in the pay view's.
  cloud_.Script(kCustomerPayPath, {PayCloud::Accepted(1250, 9003, 8750)});
  auto dlg = std::make_unique<CDlgCustomerPayDirect>(nullptr, &main_);
  Start([&] { dlg->m_customer = Till().LoadMember(); }).Show(*dlg);
  script_
      .Then([&] {
        // The subject is there before any typing, and the same text must end up in the stored
        // order.
        EXPECT_EQ(Control(pids::kEditSubject), L"会员卡消费");
        return true;
      })
      .Type(pids::kEditAmount, L"12.5")
      .Type(1021, L"739146")
      .Click(IDOK)
      .WaitStatus(L"支付完成！")
      .Then([&] {
        EXPECT_EQ(Element(pids::kCardAmountText), L"会员卡余额87.50元");  // as the cloud answered
        EXPECT_EQ(FloatMessage(), L"会员卡消费成功！");
        EXPECT_FALSE(OkEnabled());
        EXPECT_EQ(Control(IDCANCEL), L"关闭");
        return true;
      })
      .Key(VK_ESCAPE)
      .WaitClosed()
      .End(main_)
      .Run(main_);
  EXPECT_EQ(script_.Result(), IDOK);
  const std::vector<COrder> own = Till().OrdersOfType(L"ONLYPAY");
  // Exactly one such order is expected, so a case added ahead of this one that leaves another in
  // the same store would upset the count.
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].oPrice, 1250u);
  EXPECT_EQ(own[0].oIsPaid, 1);
  EXPECT_EQ(own[0].oSubject, CString(L"会员卡消费"));
  EXPECT_EQ(cloud_.Body(kCustomerPayPath)["pay"]["pwd"].asString(), kPassword);
  EXPECT_FALSE(AnyFileHolds(Till().Sale().Till().Folder().NativePath(), kPassword));
}

}  // namespace
}  // namespace cashier::tilltest
