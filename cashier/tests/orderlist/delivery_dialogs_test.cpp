// Shipping an order from the order list: the courier dialog's record and its
// checks, the fee read as decimal text, failed and retried cloud answers,
// Cancel, and the confirmation dialog of in-store and pick-up orders; the
// cloud's "/order/delivery" scripted on the fake cloud.
#include <gtest/gtest.h>
#include <json/value.h>

#include <string>
#include <vector>

#include "cashier/main/pelk_cashier_dlg.h"
#include "cashier/orderlist/dlg_confirm_delivery.h"
#include "cashier/orderlist/dlg_delivery.h"
#include "cashier/orderlist/order_delivery.h"
#include "cashier/skin_ids/dlg_confirm_delivery_ids.h"
#include "cashier/skin_ids/dlg_delivery_ids.h"
#include "cashier/tests/support/delivery_env.h"
#include "cashier/tests/support/main_window_driver.h"
#include "cashier/tests/support/pay_cloud.h"
#include "cashier/tests/support/skin_probe.h"
#include "foundation/ui/ui_manager.h"
#include "platform/win/codepage.h"
#include "testing/ui/ui_testing.h"

namespace cashier::tilltest {
namespace {

namespace courier = cashier::skin_ids::dlg_delivery;

constexpr wchar_t kOtherCompany[] = L"您已经选择其他快递公司，请确认是否正确？";
constexpr wchar_t kNoFee[] = L"快递费用未填写，请确认是否正确？";

class DeliveryDialogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { till_ = new DeliveryTill(); }
  static void TearDownTestSuite() {
    delete till_;
    till_ = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(till_ != nullptr && till_->Ready()); }

  // Logs in and opens the dialog the order list would open for a new order
  // of the delivery type; order_ is that order, result_ the dialog's end.
  PayScript& Open(LPCWSTR deliveryType) {
    std::wstring type = deliveryType;
    script_.Login(main_).Then([this, type] {
      order_ = till_->SeedOrder(type.c_str());
      return order_.id != 0;
    });
    return Reopen();
  }
  // The dialog again for order_.
  PayScript& Reopen() {
    return script_.Post([this] { result_ = PelkRunDeliveryDialog(order_, nullptr); });
  }
  HWND Dlg() const { return script_.DialogWnd(); }

  // The company of the combo box's item, as the cashier picks it.
  PayScript& Choose(int index) {
    return script_.Then([this, index] {
      HWND combo = ::GetDlgItem(Dlg(), courier::kComboCompany);
      ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
      ::PostMessageW(Dlg(), WM_COMMAND, MAKEWPARAM(courier::kComboCompany, CBN_SELENDOK),
                     reinterpret_cast<LPARAM>(combo));
      return true;
    });
  }
  // A button pressed, the floating message emptied first.
  PayScript& Press(int id) {
    return script_.Then([this, id] {
      PELKAutoAlert(L" ");
      ::PostMessageW(Dlg(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(::GetDlgItem(Dlg(), id)));
      return true;
    });
  }
  // The next message box over the dialog answered with the key; its texts kept.
  PayScript& Answer(WORD key) {
    return script_.Until([this, key] {
      HWND active = ::GetActiveWindow();
      if (active == nullptr || active == Dlg() || !::IsWindowVisible(active)) return false;
      if (dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(active)) != nullptr) return false;
      for (std::wstring& text : pelk::testing::AnswerMessageBox(active, key))
        if (text != L"确定" && text != L"取消") boxes_.push_back(std::move(text));
      return true;
    });
  }
  PayScript& Alerted(const std::wstring& text) {
    return script_.Until([text] { return FloatMessage() == text; });
  }
  PayScript& Check(std::function<void()> f) {
    return script_.Then([f = std::move(f)] {
      f();
      return true;
    });
  }
  void Run() { script_.End(main_).Run(main_); }

  std::vector<CDelivery> Rows() { return till_->Deliveries(order_.id); }

  static DeliveryTill* till_;
  CPelkCashierDlg main_;
  PayScript script_;
  PayCloud cloud_;
  COrder order_;
  INT_PTR result_ = -1;
  std::vector<std::wstring> boxes_;
};

DeliveryTill* DeliveryDialogTest::till_ = nullptr;

// The fee goes into fen digit by digit; digits past the second are cut.
TEST_F(DeliveryDialogTest, TheFeeIsStoredInFenExactly) {
  const struct {
    const wchar_t* typed;
    int fen;
  } cases[] = {{L"12.345", 1234}, {L"1.05", 105}, {L"2.10", 210}};
  std::vector<UINT> orders;
  std::vector<INT_PTR> results;
  script_.Login(main_);
  for (const auto& c : cases) {
    script_.Then([this, &orders] {
      order_ = till_->SeedOrder(L"EXPRESS");
      orders.push_back(order_.id);
      return true;
    });
    Reopen();
    Choose(1);  // 顺丰速运
    script_.Type(courier::kEditTracking, L"SF" + std::to_wstring(c.fen));
    script_.Type(courier::kEditFee, c.typed);
    Press(IDOK);
    script_.WaitClosed();
    script_.Then([this, &results] {
      results.push_back(result_);
      return true;
    });
  }
  cloud_.Script(kDeliveryPath,
                {PayCloud::Delivered(801), PayCloud::Delivered(802), PayCloud::Delivered(803)});
  Run();

  ASSERT_EQ(orders.size(), std::size(cases));
  EXPECT_EQ(FloatMessage(), L"订单发货成功");
  const std::vector<Json::Value> bodies = cloud_.Bodies(kDeliveryPath);
  ASSERT_EQ(bodies.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(win::ToUtf8(cases[i].typed));
    EXPECT_EQ(results[i], IDOK);
    const std::vector<CDelivery> rows = till_->Deliveries(orders[i]);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].dFee, cases[i].fen);
    EXPECT_EQ(rows[0].dcid, till_->Company(0));
    EXPECT_STREQ(rows[0].dCompany, L"顺丰速运");
    EXPECT_EQ(rows[0].dTemp, 0);  // the cloud confirmed it
    EXPECT_EQ(rows[0].rid, 801u + i);
    EXPECT_EQ(bodies[i]["deliveryPrice"].asInt(), cases[i].fen);
    EXPECT_EQ(bodies[i]["deliveryCompany"]["code"].asString(), "SF");
    EXPECT_EQ(till_->ReadOrder(orders[i]).oIsDelivery, 1);
  }
}

// Input checks keep the dialog as it was; a failed answer keeps it too, and
// the retry updates the same record.
TEST_F(DeliveryDialogTest, ChecksAndARetryAfterAFailedAnswerKeepOneRecord) {
  cloud_.Script(kDeliveryPath, {PayCloud::Refused(10015, "快递单号无效"), PayCloud::Delivered(901)});
  std::vector<CDelivery> afterFailure;
  Open(L"EXPRESS");
  Check([this] {
    EXPECT_EQ(ElementText(Dlg(), courier::kOrderNumber), std::wstring(order_.oNumber));
    EXPECT_EQ(ElementText(Dlg(), courier::kDeliveryType), L"外卖");
    EXPECT_EQ(ControlText(Dlg(), courier::kComboCompany), L"其他快递");
  });
  // "其他快递" asks first; Cancel there leaves everything as it was.
  Press(IDOK);
  Answer(VK_ESCAPE);
  // Then the tracking number is required.
  Press(IDOK);
  Answer(VK_RETURN);
  Answer(VK_RETURN);
  Check([this] {
    EXPECT_TRUE(::IsWindowVisible(Dlg()));
    EXPECT_TRUE(Rows().empty());
  });
  script_.Type(courier::kEditTracking, L"YT0001");
  script_.Type(courier::kEditReceiver, L"王五");
  // No fee asks; Cancel there stores nothing.
  Press(IDOK);
  Answer(VK_RETURN);
  Answer(VK_ESCAPE);
  Check([this] { EXPECT_TRUE(Rows().empty()); });
  // Below a fen is no fee: confirmed, it is 0.
  script_.Type(courier::kEditFee, L"0.001");
  Press(IDOK);
  Answer(VK_RETURN);
  Answer(VK_RETURN);
  Alerted(L"订单发货失败：[10015]快递单号无效");
  Check([&] {
    EXPECT_TRUE(::IsWindowVisible(Dlg()));
    afterFailure = Rows();
    pelk::testing::CaptureWindowImage(Dlg()).SaveShot("courier-dialog.png");
  });
  Choose(2);  // 中通快递
  script_.Type(courier::kEditFee, L"8");
  Press(IDOK);
  script_.WaitClosed();
  Run();

  EXPECT_EQ(boxes_, (std::vector<std::wstring>{kOtherCompany, kOtherCompany, L"请输入快递单号", kOtherCompany,
                                               kNoFee, kOtherCompany, kNoFee}));
  ASSERT_EQ(afterFailure.size(), 1u);
  EXPECT_EQ(afterFailure[0].dTemp, 1);
  EXPECT_EQ(afterFailure[0].dFee, 0);
  EXPECT_EQ(afterFailure[0].dcid, 0u);
  EXPECT_STREQ(afterFailure[0].dNumber, L"YT0001");
  EXPECT_STREQ(afterFailure[0].dName, L"王五");

  EXPECT_EQ(result_, IDOK);
  EXPECT_EQ(FloatMessage(), L"订单发货成功");
  const std::vector<CDelivery> rows = Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].id, afterFailure[0].id);
  EXPECT_EQ(rows[0].dFee, 800);
  EXPECT_EQ(rows[0].dcid, till_->Company(1));
  EXPECT_STREQ(rows[0].dCompany, L"中通快递");
  EXPECT_EQ(rows[0].dTemp, 0);
  const std::vector<Json::Value> bodies = cloud_.Bodies(kDeliveryPath);
  ASSERT_EQ(bodies.size(), 2u);
  EXPECT_EQ(bodies[0]["deliveryPrice"].asInt(), 0);
  EXPECT_EQ(bodies[1]["deliveryNumber"].asString(), "YT0001");
  EXPECT_EQ(bodies[1]["deliveryCompany"]["code"].asString(), "ZTO");
}

// While the cloud call runs the dialog cannot be left (the call reads the
// record); after a failed answer Cancel removes the temporary record.
TEST_F(DeliveryDialogTest, CancelAfterAFailedAnswerRemovesTheTemporaryRecord) {
  cloud_.Script(kDeliveryPath, {PayCloud::Late(PayCloud::Refused(10015, "系统繁忙"))});
  Open(L"EXPRESS");
  Choose(1);
  script_.Type(courier::kEditTracking, L"SF9");
  script_.Type(courier::kEditFee, L"5");
  Press(IDOK);
  script_.Until([this] { return cloud_.Held() == 1; });
  Press(IDCANCEL);
  Press(IDOK);
  Check([this] {
    EXPECT_TRUE(::IsWindowVisible(Dlg()));
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Rows()[0].dTemp, 1);
    cloud_.Release();
  });
  Alerted(L"订单发货失败：[10015]系统繁忙");
  Press(IDCANCEL);
  script_.WaitClosed();
  Run();

  EXPECT_EQ(result_, IDCANCEL);
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(cloud_.Bodies(kDeliveryPath).size(), 1u);  // the refused OK started nothing
}

// The delivery type picks the dialog: in-store and pick-up orders (any case)
// only confirm with the cloud; anything else goes by courier.
TEST_F(DeliveryDialogTest, TheDeliveryTypePicksTheDialog) {
  const struct {
    const wchar_t* type;
    bool confirm;
  } cases[] = {{L"INSTORE", true}, {L"storePickup", true}, {L"EXPRESS", false}};
  std::vector<bool> confirmed;
  std::vector<INT_PTR> results;
  std::vector<std::wstring> shownTypes;
  script_.Login(main_);
  for (const auto& c : cases) {
    script_.Then([this, type = c.type] {
      order_ = till_->SeedOrder(type);
      return true;
    });
    Reopen();
    Check([&, this] {
      confirmed.push_back(dynamic_cast<CDlgConfirmDelivery*>(script_.Dialog()) != nullptr);
      shownTypes.push_back(ElementText(Dlg(), cashier::skin_ids::dlg_confirm_delivery::kDeliveryType));
    });
    Press(c.confirm ? IDOK : IDCANCEL);
    script_.WaitClosed();
    script_.Then([this, &results] {
      results.push_back(result_);
      return true;
    });
  }
  cloud_.Script(kDeliveryPath, {PayCloud::Delivered(), PayCloud::Delivered()});
  Run();

  ASSERT_EQ(results.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(win::ToUtf8(cases[i].type));
    EXPECT_EQ(confirmed[i], cases[i].confirm);
    EXPECT_EQ(results[i], cases[i].confirm ? IDOK : IDCANCEL);
  }
  EXPECT_EQ(shownTypes[0], L"店内");
  EXPECT_EQ(shownTypes[1], L"自提");
  // The confirmations name no record: the salesperson delivers.
  const std::vector<Json::Value> bodies = cloud_.Bodies(kDeliveryPath);
  ASSERT_EQ(bodies.size(), 2u);
  for (const Json::Value& body : bodies) {
    EXPECT_EQ(body["deliveryBy"].asInt(), 1);
    EXPECT_FALSE(body.isMember("deliveryNumber"));
  }
}

}  // namespace
}  // namespace cashier::tilltest
