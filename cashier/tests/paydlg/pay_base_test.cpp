// The pay dialog base under scripted cloud answers: the upload before paying
// (accepted, already known, refused), the payment's result (0, 44, 58, a
// refusal), the paid-status query they lead to and what is stored. Closing
// the dialog while the cloud is silent: cancel_follow_up_test.cpp.
#include <gtest/gtest.h>

#include <memory>

#include "cashier/paydlg/dlg_bar_pay.h"
#include "cashier/paydlg/dlg_cash_pay.h"
#include "cashier/tests/support/pay_cloud.h"
#include "cashier/tests/support/skin_probe.h"
#include "testing/ui/ui_input.h"

namespace cashier::tilltest {
namespace {

// The cases fill these fields by position, and several neighbours are plain numbers. A field added
// or moved here must be added or moved in every case, or values slide into the wrong field without
// a compile error.
struct BaseCase {
  const char* name;
  bool uploadFirst;                    // the WeChat dialog (uploads first), else the cash dialog
  std::vector<CloudAnswer> upload;     // "/order/add"
  std::vector<CloudAnswer> pay;        // the payment path
  std::vector<CloudAnswer> paidState;  // "/order/paidstat"
  const wchar_t* box;                  // a message box to answer, or null
  // IDOK only where the order ends up paid; a dialog that ends itself unpaid and one closed with
  // Escape both give IDCANCEL.
  INT_PTR result;
  const wchar_t* status;  // the status line at the end
  // The counts show where a sequence stopped: a refused upload must leave payCalls at 0, and a
  // plain refusal of the payment must not lead to a paid-status query.
  size_t payCalls, paidQueries;
  // The second flag is 1 in the cases where the paid-status query got an answer, whether paid or
  // not, and stays 0 when that query failed.
  int paid, orderChanged;
  // This can be 0 although the order is paid: when the cloud merely reports an earlier payment,
  // the order is marked but no payment row is added.
  size_t payments;  // payment rows stored
  int orderPaid;    // the stored order's oIsPaid
};

// The test waits for the status to move on from this text, so it must match the dialog's wording
// exactly. If the two differed, the wait would end at once and the status would be read too early.
const wchar_t* const kPaying = L"正在付款，请稍后...";

class PayBaseTest : public PayDialogTest, public ::testing::WithParamInterface<BaseCase> {};

// One script serves all cases and only the table differs. The three cloud paths are scripted
// first, then the dialog is shown, confirmed and left to settle, and last the dialog's flags are
// compared with the stored rows.
TEST_P(PayBaseTest, EndsAsTheCloudAnswered) {
  const BaseCase& c = GetParam();
  const char* payPath = c.uploadFirst ? kWxMicroPayPath : kCashPayPath;
  cloud_.Script(kAddOrderPath, c.upload);
  cloud_.Script(payPath, c.pay);
  cloud_.Script(kPaidStatusPath, c.paidState);
  UINT oid = 0;
  COrder order;
  // Held by the base type, because all that is checked later, the status, the flags and the
  // running task, belongs to the base.
  std::unique_ptr<CDlgPayBase> dlg;
  if (c.uploadFirst)
    dlg = std::make_unique<CDlgWxmicroPay>(&order, nullptr, &main_);
  else
    dlg = std::make_unique<CDlgCashPay>(&order, nullptr, L"CASH", 0, &main_);
  // The order is loaded only now, although the dialog already has its address; it must be filled
  // before the dialog is shown.
  Start([&] {
    oid = Till().SeedMemberOrder();
    order = Till().LoadOrder(oid);
  }).Show(*dlg);
  // The WeChat dialog needs a payment code typed before OK, whereas the cash dialog can be
  // confirmed straight away.
  if (c.uploadFirst) script_.Type(1018, L"134567890123456789");
  script_.Click(IDOK);
  // Queued right after the click and ahead of the waits, since a message box left unanswered would
  // hold the dialog up and the waits would not end.
  if (c.box != nullptr) script_.AnswerBox();
  // Two waits are needed, as the task may have stopped while the status line still shows the
  // payment in progress. Each also accepts a closed window, because a paid dialog closes by
  // itself. The dialog object outlives its window, so its state can be read either way.
  script_.Until([&] { return script_.DialogWnd() == nullptr || !dlg->IsTaskRunning(); })
      .Until([&] { return script_.DialogWnd() == nullptr || dlg->GetStatus() != kPaying; })
      .Then([&] {
        // The text is read from the dialog object, not from a control, so it is available even
        // after the window has gone.
        EXPECT_EQ(std::wstring(dlg->GetStatus().GetString()), c.status);
        // Whatever stays open can be closed now.
        if (script_.DialogWnd() != nullptr) pelk::testing::Key(VK_ESCAPE);
        return true;
      })
      .WaitClosed()
      .End(main_)
      .Run(main_);

  EXPECT_EQ(script_.Result(), c.result);
  // The box's text is looked up after the run; the step that answered it did not check the
  // wording.
  if (c.box != nullptr) {
    EXPECT_TRUE(script_.BoxShown(c.box));
  }
  EXPECT_EQ(cloud_.Count(payPath), c.payCalls);
  EXPECT_EQ(cloud_.Count(kPaidStatusPath), c.paidQueries);
  EXPECT_EQ(dlg->m_bPaid, c.paid);
  EXPECT_EQ(dlg->m_bOrderChanged, c.orderChanged);
  // The payment rows and the paid mark are read back from the store, as the flags in the dialog
  // alone would not prove that anything was saved.
  EXPECT_EQ(Till().Sale().ReadPayments(oid).size(), c.payments);
  EXPECT_EQ(Till().Sale().ReadOrder(oid).oIsPaid, c.orderPaid);
}

// Take order_paid_already: the payment is answered with "already paid", one query returns 8850
// paid, and the dialog ends with IDOK, the order marked paid and 0 payment rows. In too_high the
// query finds only 1000 of the 8850, so a box asks the cashier to start again and the dialog ends
// with IDCANCEL, its status still the querying text. In paid_state_unknown the query itself fails,
// so neither flag is set and the dialog stays open until Escape.
INSTANTIATE_TEST_SUITE_P(Sequences, PayBaseTest,
                         ::testing::Values(BaseCase{"upload_then_paid",
                                                    true,
                                                    {PayCloud::Uploaded(7001)},
                                                    {PayCloud::Accepted(8850)},
                                                    {},
                                                    nullptr,
                                                    IDOK,
                                                    L"支付完成！",
                                                    1,
                                                    0,
                                                    1,
                                                    0,
                                                    1,
                                                    1},
                                           BaseCase{"order_known_to_cloud_counts_as_uploaded",
                                                    true,
                                                    {PayCloud::AlreadyUploaded()},
                                                    {PayCloud::Accepted(8850)},
                                                    {},
                                                    nullptr,
                                                    IDOK,
                                                    L"支付完成！",
                                                    1,
                                                    0,
                                                    1,
                                                    0,
                                                    1,
                                                    1},
                                           BaseCase{"upload_refused_pays_nothing",
                                                    true,
                                                    {PayCloud::Failed("订单校验失败")},
                                                    {},
                                                    {},
                                                    nullptr,
                                                    IDCANCEL,
                                                    L"[10015]订单校验失败",
                                                    0,
                                                    0,
                                                    0,
                                                    0,
                                                    0,
                                                    0},
                                           BaseCase{"order_paid_already_asks_once_and_ends_paid",
                                                    false,
                                                    {},
                                                    {PayCloud::OrderPaid()},
                                                    {PayCloud::PaidState(1, 8850)},
                                                    nullptr,
                                                    IDOK,
                                                    L"支付完成！",
                                                    1,
                                                    1,
                                                    1,
                                                    1,
                                                    0,
                                                    1},
                                           BaseCase{"too_high_not_fully_paid_ends_cancelled",
                                                    false,
                                                    {},
                                                    {PayCloud::PayTooHigh()},
                                                    {PayCloud::PaidState(0, 1000)},
                                                    L"订单已刷新，确认后请重新发起付款",
                                                    IDCANCEL,
                                                    L"正在查询...",
                                                    1,
                                                    1,
                                                    0,
                                                    1,
                                                    0,
                                                    0},
                                           BaseCase{"paid_state_unknown_keeps_the_dialog",
                                                    false,
                                                    {},
                                                    {PayCloud::OrderPaid()},
                                                    {PayCloud::Failed()},
                                                    nullptr,
                                                    IDCANCEL,
                                                    L"查询失败，稍后重试...",
                                                    1,
                                                    1,
                                                    0,
                                                    0,
                                                    0,
                                                    0},
                                           BaseCase{"refused_payment_can_be_tried_again",
                                                    false,
                                                    {},
                                                    {PayCloud::Failed("余额不足")},
                                                    {},
                                                    nullptr,
                                                    IDCANCEL,
                                                    L"[10015]余额不足",
                                                    1,
                                                    0,
                                                    0,
                                                    0,
                                                    0,
                                                    0}),
                         [](const ::testing::TestParamInfo<BaseCase>& info) { return info.param.name; });

}  // namespace
}  // namespace cashier::tilltest
