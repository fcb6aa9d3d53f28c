// The member card asked for when an order without a member goes to payment:
// a card typed or scanned, found here or else in the cloud, becomes the
// order's member; OK without a card only prompts; one cloud lookup at a time.
#include <gtest/gtest.h>

#include <cwctype>
#include <string>

#include "cashier/main/pelk_cashier_dlg.h"
#include "cashier/main/view_table.h"
#include "cashier/order/dlg_input_customer.h"
#include "cashier/order/dlg_order_main.h"
#include "cashier/skin_ids/dlg_input_customer_ids.h"
#include "cashier/skin_ids/dlg_order_main_ids.h"
#include "cashier/tests/support/main_window_driver.h"
#include "cashier/tests/support/pay_cloud.h"
#include "cashier/tests/support/sale_env.h"
#include "cashier/tests/support/skin_probe.h"
#include "data/data_manager.h"
#include "data/records/user.h"
#include "foundation/framework/result_codes.h"
#include "platform/win/codepage.h"
#include "testing/fake_cloud/scripted_reply.h"
#include "testing/ui/ui_input.h"
#include "testing/ui/ui_testing.h"

namespace cashier::tilltest {
namespace {

namespace ids = cashier::skin_ids::dlg_input_customer;
namespace orderids = cashier::skin_ids::dlg_order_main;
using pelk::testing::ScriptedReply;

constexpr wchar_t kPrompt[] = L"扫描会员卡条码或直接输入会员卡号";

std::string CloudMember(const char* number, const char* display) {
  return std::string("{\"errCode\":0,\"customer\":{\"guid\":\"G-") + number + "\",\"number\":\"" + number +
         "\",\"display\":\"" + display + "\",\"point\":12,\"amount\":550}}";
}

// One till for the suite; each case logs in with its own main window and
// takes a one-line order to payment.
class MemberCardInputBase {
 protected:
  static void StartTill() { env_ = new SaleEnv(); }
  static void StopTill() {
    delete env_;
    env_ = nullptr;
  }
  void Start() {
    ASSERT_TRUE(env_->Ready());
    Cloud().ClearRequests();
    ASSERT_EQ(env_->GiveClerkCloudToken(), 0u);
    script_.Login(dlg_)
        .Until([this] { return View() != nullptr && View()->IsOrderOpen(); })
        .Then([this] {
          View()->PromptAddOrderProduct(env_->Catalogue().cola, 1);
          return true;
        })
        .Until([this] { return View()->CanPay(); })
        // F6 from the product edit, as the cashier presses it.
        .Post([this] {
          ::SetFocus(::GetDlgItem(View()->GetSafeHwnd(), orderids::kEditProduct));
          pelk::testing::Key(VK_F6);
        });
  }
  void RunTill() { script_.End(dlg_).Run(dlg_); }

  CDlgOrderMain* View() { return dlg_.GetOrderView(); }
  CDlgInputCustomer* Dialog() { return dynamic_cast<CDlgInputCustomer*>(script_.Dialog()); }
  std::wstring Shown(const wchar_t* path) { return ElementText(script_.DialogWnd(), path); }
  std::wstring Card() { return ControlText(script_.DialogWnd(), ids::kEditCard); }
  static int LookupRequests() {
    int n = 0;
    for (const auto& request : Cloud().Requests()) n += request.path == "/customer/get";
    return n;
  }
  // After the dialog: payment shows the order, and its stored row names the member.
  void ExpectPaidWithMember(UINT member) {
    EXPECT_EQ(dlg_.GetCurrentViewType(), VIEW_PAY);
    EXPECT_EQ(View()->GetCustomer().id, member);
    EXPECT_EQ(env_->ReadOrder(View()->GetOrder().id).oCustomerId, member);
  }

  static SaleEnv* env_;
  CPelkCashierDlg dlg_;
  PayScript script_;
};
SaleEnv* MemberCardInputBase::env_ = nullptr;

struct CardCase {
  const char* label;
  bool scanned;             // keys of a card reader while the focus is off the card field
  const wchar_t* card;      // as typed; a scanned one is digits
  const char* cloudNumber;  // set: only the cloud knows the member
  const wchar_t* name;
};

class MemberCardInputTest : public MemberCardInputBase, public ::testing::TestWithParam<CardCase> {
 protected:
  static void SetUpTestSuite() { StartTill(); }
  static void TearDownTestSuite() { StopTill(); }
  void SetUp() override { Start(); }
};

TEST_P(MemberCardInputTest, TheCardsMemberIsShownAndASecondOkBindsItToTheOrder) {
  const CardCase& c = GetParam();
  if (c.cloudNumber != nullptr)
    Cloud().Queue("POST", "/customer/get",
                  ScriptedReply::Ok(CloudMember(c.cloudNumber, win::ToUtf8(c.name).c_str())));
  if (c.scanned) {
    script_.Then([&] {
      // The reader types while a button of the dialog has the focus.
      HWND button =
          ::CreateWindowExW(0, L"Button", L"按钮", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 40, 20,
                            script_.DialogWnd(), reinterpret_cast<HMENU>(999), nullptr, nullptr);
      ::SetFocus(button);
      return ::GetFocus() == button;
    });
    script_.Scan(c.card);
  } else {
    script_.Type(ids::kEditCard, c.card).Key(VK_RETURN);
  }
  UINT member = 0;
  script_.Until([&] { return Shown(ids::kNameText) == c.name; })
      .Then([&] {
        EXPECT_EQ(Card(), L"");
        EXPECT_EQ(LookupRequests(), c.cloudNumber != nullptr ? 1 : 0);
        member = Dialog()->GetCustomer().id;
        EXPECT_NE(member, 0u);
        if (c.cloudNumber != nullptr) {
          EXPECT_EQ(FloatMessage(), L"会员资料刷新成功");
          EXPECT_EQ(Shown(ids::kCardText), win::FromUtf8(c.cloudNumber));
          EXPECT_EQ(Shown(ids::kAmountText), L"￥5.50");
          EXPECT_EQ(Shown(ids::kPointText), L"12");
        } else {
          EXPECT_EQ(member, env_->Catalogue().member);
          EXPECT_EQ(Shown(ids::kAmountText), L"￥100.00");
        }
        return true;
      })
      .Key(VK_RETURN)
      .WaitClosed()
      .Then([&] {
        ExpectPaidWithMember(member);
        return true;
      });
  RunTill();
}

INSTANTIATE_TEST_SUITE_P(
    Cards, MemberCardInputTest,
    ::testing::Values(CardCase{"TypedHere", false, L"M0001", nullptr, L"张三"},
                      CardCase{"ScannedHere", true, L"13800000000", nullptr, L"张三"},
                      CardCase{"TypedCloud", false, L"77770007", "77770007", L"云会员七"},
                      CardCase{"ScannedCloud", true, L"88880008", "88880008", L"云会员八"}),
    [](const auto& info) { return std::string(info.param.label); });

class MemberCardInputFlowTest : public MemberCardInputBase, public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartTill(); }
  static void TearDownTestSuite() { StopTill(); }
  void SetUp() override { Start(); }
};

TEST_F(MemberCardInputFlowTest, OkWithoutACardOnlyPromptsAndCancelPaysWithoutAMember) {
  script_.Key(VK_RETURN)
      .Until([&] { return FloatMessage() == kPrompt; })
      .Then([&] {
        EXPECT_NE(script_.DialogWnd(), nullptr);
        EXPECT_EQ(Shown(ids::kStatusText), kPrompt);
        EXPECT_EQ(LookupRequests(), 0);
        return true;
      })
      .Key(VK_ESCAPE)
      .WaitClosed()
      .Then([&] {
        ExpectPaidWithMember(0);
        return true;
      });
  RunTill();
}

TEST_F(MemberCardInputFlowTest, ALookupWaitsForTheCloudAloneAndAnUnknownCardLeavesNoMember) {
  ScriptedReply unknown = ScriptedReply::Ok("{\"errCode\":10010,\"errMsg\":\"会员不存在\"}");
  unknown.delayMs = 1500;
  Cloud().Queue("POST", "/customer/get", unknown);
  // A member found first: the unknown card typed after it must not leave it to be taken.
  script_.Type(ids::kEditCard, L"M0001")
      .Key(VK_RETURN)
      .Until([&] { return Shown(ids::kNameText) == L"张三"; })
      .Then([&] {
        pelk::testing::CaptureWindowImage(script_.DialogWnd()).SaveShot("DlgInputCustomer.png");
        return true;
      })
      .Type(ids::kEditCard, L"NOBODY")
      .Key(VK_RETURN)
      .Until([&] { return Dialog()->GetInputState() == CDlgInputCustomer::INPUT_WAITING; })
      .Then([&] {
        EXPECT_EQ(FloatMessage(), L"正在向服务器查询会员资料，请稍后...");
        EXPECT_EQ(Shown(ids::kNameText), L"");
        EXPECT_EQ(Dialog()->Lookup(L"M0001"), static_cast<DWORD>(RESULT_ALREADY_RUNNING));
        // Keys while the cloud is asked are dropped, Enter too.
        pelk::testing::TypeText(L"X");
        pelk::testing::Key(VK_RETURN);
        return true;
      })
      .Then([&] {
        EXPECT_EQ(Card(), L"NOBODY");
        EXPECT_NE(script_.DialogWnd(), nullptr);
        return true;
      })
      .Until([&] { return Dialog()->GetInputState() == CDlgInputCustomer::INPUT_RESULT; })
      .Then([&] {
        EXPECT_EQ(LookupRequests(), 1);
        EXPECT_EQ(FloatMessage().rfind(L"会员资料刷新失败：", 0), 0u) << win::ToUtf8(FloatMessage());
        EXPECT_EQ(Card(), L"");
        EXPECT_EQ(Dialog()->GetCustomer().id, 0u);
        return true;
      })
      // Nothing to take: OK prompts again and the dialog stays.
      .Key(VK_RETURN)
      .Until([&] { return FloatMessage() == kPrompt; })
      .Key(VK_ESCAPE)
      .WaitClosed()
      .Then([&] {
        ExpectPaidWithMember(0);
        return true;
      });
  RunTill();
}

}  // namespace
}  // namespace cashier::tilltest
