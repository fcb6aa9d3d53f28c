// The order-entry view driven from the keyboard in the running main window:
// a scanner typing as a keyboard wedge, the shortcut keys, '+' and '-' on the
// current line, Enter on a paid order, and the member look-up through the
// member edit, locally and in the cloud.
#include <gtest/gtest.h>

#include <cwctype>
#include <string>
#include <utility>
#include <vector>

#include "cashier/main/pelk_cashier_dlg.h"
#include "cashier/main/view_table.h"
#include "cashier/order/dlg_order_main.h"
#include "cashier/order/wnd_search_product.h"
#include "cashier/skin_ids/dlg_order_main_ids.h"
#include "cashier/tests/support/main_window_driver.h"
#include "cashier/tests/support/sale_env.h"
#include "cashier/ui/ui_events.h"
#include "data/data_manager.h"
#include "data/records/user.h"
#include "data/settings.h"
#include "sync/members/member_tasks.h"
#include "testing/fake_cloud/scripted_reply.h"
#include "testing/ui/ui_input.h"
#include "testing/ui/ui_testing.h"

namespace cashier::tilltest {
namespace {

namespace ids = cashier::skin_ids::dlg_order_main;
using pelk::testing::Key;
using pelk::testing::ScriptedReply;
using pelk::testing::TypeText;

// Keys as a keyboard wedge sends them: a key press per character, then Enter.
void Scan(const std::wstring& code) {
  for (wchar_t ch : code) Key(static_cast<WORD>(std::towupper(ch)));
  Key(VK_RETURN);
}

class OrderInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(env_.Ready());
    Cloud().ClearRequests();
    ASSERT_EQ(env_.GiveClerkCloudToken(), 0u);
    script_.TypeLogin(dlg_, L"clerk", L"1234").Until([this] {
      return dlg_.IsLoggedIn() && View() != nullptr && View()->IsOrderOpen();
    });
  }
  void Run() {
    script_.End(dlg_);
    script_.Run(dlg_);
  }

  CDlgOrderMain* View() { return dlg_.GetOrderView(); }
  HWND Control(int id) { return ::GetDlgItem(View()->GetSafeHwnd(), id); }
  std::wstring Text(int id) {
    wchar_t text[256] = {};
    ::GetWindowTextW(Control(id), text, 256);
    return text;
  }
  // The open order's lines as (product, count).
  std::vector<std::pair<UINT, int>> Lines() {
    std::vector<std::pair<UINT, int>> lines;
    COrderProductList& list = View()->GetOrder().GetOrderProductList();
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
      const COrderProduct* line = list.GetNext(pos);
      lines.emplace_back(line->opProductId, line->opCount);
    }
    return lines;
  }
  int CustomerRequests() {
    int n = 0;
    for (const auto& request : Cloud().Requests()) n += request.path == "/customer/get";
    return n;
  }
  void FocusGrid() { View()->GetGrid().SetFocus(); }

  SaleEnv env_;
  CPelkCashierDlg dlg_;
  MainScript script_;
};

TEST_F(OrderInputTest, AScannerTypingOutsideAnEditFillsTheProductEditAndEnterAddsTheProduct) {
  const UINT cola = env_.Catalogue().cola;
  const std::wstring longCode = L"0123456789ABCDEFGHIJ0123456789KLMNOPQRST";  // 40 characters, no product
  const std::wstring typed = L"0123456789abcdefghij0123456789klmnopqrst";
  script_
      .Then([&] {
        FocusGrid();
        Scan(longCode);
        return true;
      })
      // The first character moved the focus, the rest reached the edit: the code is whole.
      .Until([&] { return Text(ids::kEditProduct) == typed; })
      .Until([&] {
        CWndSearchProduct* panel = View()->GetSearchPanel();
        return panel != nullptr && panel->IsWindowVisible() && panel->GetResultCount() == 0;
      })
      .Then([&] {
        EXPECT_EQ(::GetFocus(), Control(ids::kEditProduct));
        EXPECT_EQ(View()->GetProductEditState(), 2);
        EXPECT_TRUE(Lines().empty());
        // A second scan right after: its first character empties the edit.
        Scan(L"6901234567890");
        return true;
      })
      .Until([&] { return Lines().size() == 1; })
      .Then([&] {
        EXPECT_EQ(Lines(), (std::vector<std::pair<UINT, int>>{{cola, 1}}));
        EXPECT_EQ(Text(ids::kEditProduct), L"");
        FocusGrid();
        Scan(L"6901234567890");
        return true;
      })
      // Scanned again from outside the edit: the same line counts 2.
      .Until([&] { return !Lines().empty() && Lines()[0].second == 2; })
      .Then([&] {
        EXPECT_EQ(Lines(), (std::vector<std::pair<UINT, int>>{{cola, 2}}));
        EXPECT_EQ(env_.SalableStock(cola), 48);
        return true;
      });
  Run();
}

TEST_F(OrderInputTest, EnterOrAClickAddsAResultAndNothingWithoutOne) {
  const SaleCatalogue& c = env_.Catalogue();
  // The answer to the whole text typed: an earlier answer would reset the selection.
  auto results = [&](int n) {
    CWndSearchProduct* panel = View()->GetSearchPanel();
    return panel != nullptr && panel->IsWindowVisible() && panel->IsSearchAnswered() &&
           panel->GetResultCount() == n;
  };
  script_
      .Then([&] {
        ::SetFocus(Control(ids::kEditProduct));
        TypeText(L"690");
        return true;
      })
      .Until([&] { return results(5); })
      .Then([&] {
        Key(VK_DOWN);  // the second: 宫保鸡丁
        Key(VK_RETURN);
        return true;
      })
      .Until([&] { return Lines().size() == 1; })
      .Then([&] {
        EXPECT_EQ(Lines()[0].first, c.kungPao);
        EXPECT_FALSE(View()->GetSearchPanel()->IsWindowVisible());
        TypeText(L"宫保");
        Key(VK_RETURN);  // the only result: added without a selection
        return true;
      })
      .Until([&] { return Lines().size() == 1 && Lines()[0].second == 2; })
      .Then([&] {
        TypeText(L"矿泉");
        return true;
      })
      .Until([&] { return results(1); })
      .Then([&] {
        // A click on the result adds it, and the keys go back to the product edit.
        RECT list{};
        ::GetWindowRect(::GetDlgItem(View()->GetSearchPanel()->GetSafeHwnd(), 1013), &list);
        pelk::testing::Click(list.left + 40, list.top + 24);
        return true;
      })
      .Until([&] { return Lines().size() == 2; })
      .Then([&] {
        EXPECT_EQ(Lines()[1].first, c.water);
        EXPECT_EQ(::GetFocus(), Control(ids::kEditProduct));
        TypeText(L"nothinglikeit");
        return true;
      })
      .Until([&] { return results(0) && Text(ids::kEditProduct) == L"nothinglikeit"; })
      .Then([&] {
        Key(VK_RETURN);
        return true;
      })
      .Then([&] {
        EXPECT_EQ(Lines().size(), 2u);
        EXPECT_EQ(dlg_.GetCurrentViewType(), VIEW_ORDER);  // the Enter did not go to payment
        EXPECT_EQ(Text(ids::kEditProduct), L"nothinglikeit");
        return true;
      });
  Run();
}

TEST_F(OrderInputTest, ShortcutKeysPlusMinusAndEnterOnAPaidOrder) {
  const UINT cola = env_.Catalogue().cola;
  UINT firstOrder = 0;
  script_
      .Then([&] {
        View()->PromptAddOrderProduct(cola, 1);
        firstOrder = View()->GetOrder().id;
        EXPECT_NE(firstOrder, 0u);
        ::SetWindowTextW(Control(ids::kEditMember), L"old");
        Key(VK_F3);
        TypeText(L"M0");  // the selected text is replaced
        return true;
      })
      .Until([&] { return Text(ids::kEditMember) == L"M0"; })
      .Then([&] {
        EXPECT_EQ(::GetFocus(), Control(ids::kEditMember));
        EXPECT_EQ(Text(ids::kEditProduct), L"");  // keys in an edit stay there
        Key(VK_F2);
        return true;
      })
      .Until([&] { return ::GetFocus() == Control(ids::kEditProduct); })
      .Then([&] {
        // Arrows give the grid the focus and select the first line's count.
        Key(VK_DOWN);
        return true;
      })
      .Until([&] { return ::GetFocus() == View()->GetGrid().GetSafeHwnd(); })
      .Then([&] {
        const CCellID cell = View()->GetGrid().GetFocusCell();
        EXPECT_EQ(cell.row, 1);
        EXPECT_EQ(cell.col, 4);
        EXPECT_TRUE(View()->GetGrid().IsCellSelected(1, 4));
        TypeText(L"-");  // at count 1: nothing
        TypeText(L"++");
        TypeText(L"-");
        return true;
      })
      .Until([&] {
        return Lines() == (std::vector<std::pair<UINT, int>>{{cola, 2}});
      })
      .Then([&] {
        EXPECT_EQ(env_.ReadLines(firstOrder).at(0).opCount, 2);
        EXPECT_EQ(Text(ids::kEditProduct), L"");  // '+' and '-' were keys, not a code
        // Inside a scanned code they are the code's own.
        FocusGrid();
        TypeText(L"6901-234+5");
        return true;
      })
      .Until([&] { return Text(ids::kEditProduct) == L"6901-234+5"; })
      .Then([&] {
        EXPECT_EQ(Lines(), (std::vector<std::pair<UINT, int>>{{cola, 2}}));
        ::SetWindowTextW(Control(ids::kEditProduct), L"");
        FocusGrid();
        // Paid: '+' changes nothing and Enter starts a new order.
        View()->GetOrder().oIsPaid = 1;
        TypeText(L"+");  // not a key on a paid order: it starts a code in the product edit
        return true;
      })
      .Until([&] { return Text(ids::kEditProduct) == L"+"; })
      .Then([&] {
        EXPECT_EQ(Lines(), (std::vector<std::pair<UINT, int>>{{cola, 2}}));
        ::SetWindowTextW(Control(ids::kEditProduct), L"");
        FocusGrid();
        Key(VK_RETURN);
        return true;
      })
      .Until([&] { return View()->GetOrder().id != firstOrder; })
      .Then([&] {
        EXPECT_TRUE(View()->IsOrderOpen());
        EXPECT_EQ(View()->GetOrder().id, 0u);
        EXPECT_EQ(env_.ReadLines(firstOrder).at(0).opCount, 2);
        // F6 pays only what can be paid; then it goes to payment.
        Key(VK_F6);
        return true;
      })
      .Then([&] {
        EXPECT_EQ(dlg_.GetCurrentViewType(), VIEW_ORDER);
        View()->PromptAddOrderProduct(cola, 1);
        ::SetFocus(Control(ids::kEditProduct));
        Key(VK_F6);
        return true;
      })
      .Until([&] { return dlg_.GetCurrentViewType() == VIEW_PAY; });
  Run();
}

// The search list opens on typing and never comes back uninvited: Escape
// closes it, a new order and leaving the view (a view change, a log-out)
// clear it.
TEST_F(OrderInputTest, EscapeANewOrderAndLeavingTheViewClearTheProductSearch) {
  auto panelShown = [this] {
    CWndSearchProduct* panel = View()->GetSearchPanel();
    return panel != nullptr && panel->GetSafeHwnd() != nullptr && panel->IsWindowVisible();
  };
  auto type100 = [this] {
    ::SetFocus(Control(ids::kEditProduct));
    TypeText(L"100");
    return true;
  };
  auto cleared = [&] { return Text(ids::kEditProduct).empty() && !panelShown(); };
  script_.Then(type100)
      .Until([&] { return Text(ids::kEditProduct) == L"100" && panelShown(); })
      .Then([&] {
        Key(VK_ESCAPE);
        return true;
      })
      .Until(cleared)
      .Then(type100)
      .Until(panelShown)
      .Then([&] {
        dlg_.ChangeView(VIEW_ORDER_LIST);
        dlg_.ChangeView(VIEW_ORDER);
        return true;
      })
      .Until(cleared)
      .Then([&] {
        EXPECT_EQ(::GetFocus(), Control(ids::kEditProduct));
        return type100();
      })
      .Until(panelShown)
      .Then([&] {
        View()->NewOrder();
        return true;
      })
      .Until(cleared);
  Run();
}

// The member edit: a number found at the till binds the member without the cloud.
TEST_F(OrderInputTest, AMemberFoundLocallyIsBoundWithoutACloudQuery) {
  // The till asks the cloud first unless told to look here first.
  ASSERT_EQ(
      env_.Data().SetCashierSettingLong(env_.Station().cid, CASHIER_SETTING_ORDER_ALWAYS_UPDATE_CUSTOMER, 0),
      0u);
  const UINT cola = env_.Catalogue().cola;
  script_
      .Then([&] {
        View()->PromptAddOrderProduct(cola, 1);
        return true;
      })
      .Then([&] {
        Key(VK_F3);
        TypeText(L"M0001");
        Key(VK_RETURN);
        return true;
      })
      .Until([&] { return View()->GetCustomer().id == env_.Catalogue().member; })
      .Then([&] {
        // The member box shows the member found (its element is the member edit).
        EXPECT_EQ(Text(ids::kEditMember), L"张三");
        EXPECT_EQ(ElementText(View()->GetSafeHwnd(), ids::kMemberCard), L"M0001");
        EXPECT_EQ(ElementText(View()->GetSafeHwnd(), ids::kMemberPoints), L"320");
        EXPECT_EQ(ElementText(View()->GetSafeHwnd(), ids::kMemberAmount), L"￥100.00");
        EXPECT_EQ(::GetFocus(), Control(ids::kEditProduct));
        // The order and its line name the member in the database.
        const UINT oid = View()->GetOrder().id;
        EXPECT_EQ(env_.ReadOrder(oid).oCustomerId, env_.Catalogue().member);
        EXPECT_EQ(env_.ReadLines(oid).at(0).opCustomerId, env_.Catalogue().member);
        EXPECT_EQ(CustomerRequests(), 0);
        return true;
      });
  Run();
}

TEST_F(OrderInputTest, AMemberOnlyInTheCloudIsBoundWhenItsQueryEnds) {
  ScriptedReply reply = ScriptedReply::Ok(
      "{\"errCode\":0,\"customer\":{\"guid\":\"G-CLOUD-9\",\"number\":\"M0009\",\"display\":\"云会员\","
      "\"point\":12,\"amount\":550,\"contact\":{\"mobile\":\"13700000009\"}}}");
  reply.delayMs = 1500;  // long enough to act while the query is pending
  Cloud().Queue("POST", "/customer/get", reply);
  script_
      .Then([&] {
        Key(VK_F3);
        TypeText(L"M0009");
        Key(VK_RETURN);
        return true;
      })
      .Until([&] { return View()->GetCustomerEditState() == 1; })
      .Then([&] {
        EXPECT_EQ(FloatMessage(), L"正在向服务器查询会员资料，请稍后...");
        // Pending: characters typed into the member edit are dropped,
        Key(VK_F3);
        TypeText(L"X");
        return true;
      })
      .Then([&] {
        EXPECT_EQ(Text(ids::kEditMember), L"M0009");
        // a late answer for another key is ignored,
        CGetCustomerTask late(env_.Station().bid, env_.Station().uid, L"M0001");
        late.m_lResult = 0;
        late.GetCustomer().id = env_.Catalogue().member;
        View()->SendMessage(WM_FILE_TASK_NOTIFY, TRANSFER_TASK_EVENT_END, reinterpret_cast<LPARAM>(&late));
        EXPECT_EQ(View()->GetCustomerEditState(), 1);
        EXPECT_EQ(View()->GetCustomer().id, 0u);
        // and a second search is refused.
        EXPECT_EQ(View()->SearchCustomer(L"M0001"), 32u);
        return true;
      })
      .Until([&] { return script_.BoxShown(L"系统处理中，请稍后"); })
      .Until([&] { return View()->GetCustomerEditState() == 2; })
      .Then([&] {
        EXPECT_EQ(CustomerRequests(), 1);
        EXPECT_EQ(View()->GetCustomer().bcDisplay, CString(L"云会员"));
        EXPECT_NE(View()->GetCustomer().id, 0u);
        EXPECT_EQ(ElementText(View()->GetSafeHwnd(), ids::kMemberAmount), L"￥5.50");
        EXPECT_EQ(FloatMessage(), L"会员资料刷新成功");
        // The next character into the member edit starts a new key.
        Key(VK_F3);
        TypeText(L"7");
        return true;
      })
      .Until([&] { return Text(ids::kEditMember) == L"7"; })
      .Then([&] {
        EXPECT_EQ(View()->GetCustomerEditState(), 0);
        return true;
      });
  Run();
}

TEST_F(OrderInputTest, WithAlwaysUpdateEveryMemberSearchGoesToTheCloudAndAFailureKeepsTheMember) {
  ASSERT_EQ(
      env_.Data().SetCashierSettingLong(env_.Station().cid, CASHIER_SETTING_ORDER_ALWAYS_UPDATE_CUSTOMER, 1),
      0u);
  Cloud().Queue("POST", "/customer/get", ScriptedReply::Ok("{\"errCode\":10010,\"errMsg\":\"会员不存在\"}"));
  script_
      .Then([&] {
        // Known locally, asked of the cloud all the same.
        EXPECT_EQ(View()->SearchCustomer(L"M0001"), 0u);
        EXPECT_EQ(View()->GetCustomerEditState(), 1);
        return true;
      })
      .Until([&] { return View()->GetCustomerEditState() == 2; })
      .Then([&] {
        EXPECT_EQ(CustomerRequests(), 1);
        EXPECT_EQ(View()->GetCustomer().id, 0u);
        EXPECT_EQ(FloatMessage().rfind(L"会员资料刷新失败：", 0), 0u) << FloatMessage();
        return true;
      });
  Run();
}

}  // namespace
}  // namespace cashier::tilltest
