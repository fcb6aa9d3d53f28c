/*
 * Turns a cashier's sale into steps of a MainScript and provides the two kinds of hands that carry
 * them out. ScriptSale and ScriptNextScan merely queue lambdas; these run later, when the test
 * runs the script. An action is followed by a condition on the till's own state, so the next input
 * is not sent before the till is ready for it. What the views show is copied into SaleSeen along
 * the way, for the checks after the run.
 */
#include "cashier/tests/support/e2e_sale_flow.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "cashier/main/pelk_cashier_dlg.h"
#include "cashier/main/view_table.h"
#include "cashier/order/dlg_input_customer.h"
#include "cashier/order/dlg_order_main.h"
#include "cashier/order/wnd_search_product.h"
#include "cashier/pay/dlg_order_pay.h"
#include "cashier/skin_ids/dlg_order_main_ids.h"
#include "cashier/skin_ids/dlg_order_pay_ids.h"
#include "cashier/skin_ids/main_window_ids.h"
#include "cashier/tests/support/skin_probe.h"
#include "platform/win/codepage.h"
#include "skin/api/qvs_api.h"
#include "testing/ui/ui_input.h"
#include "testing/ui/ui_testing.h"
#include "testing/xvfb/xvfb_server.h"

namespace cashier::tilltest {

namespace orderids = cashier::skin_ids::dlg_order_main;
namespace payids = cashier::skin_ids::dlg_order_pay;
namespace mainids = cashier::skin_ids::main_window;

namespace {

POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// In screen coordinates, which is what SaleHands::Click takes.
POINT ControlCentre(HWND dlg, int id) {
  RECT rect{};
  ::GetWindowRect(::GetDlgItem(dlg, id), &rect);
  return Centre(rect);
}

// Skin elements are addressed by path inside their window, not by a handle. The position comes
// back in client coordinates, and mapping the rectangle as two points moves both corners to the
// screen.
POINT ElementCentre(HWND hwnd, const wchar_t* path) {
  RECT rect{};
  qvsGetElementClientPos(hwnd, nullptr, path, &rect, nullptr, 0);
  ::MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&rect), 2);
  return Centre(rect);
}

// XTest input takes X keysyms where the layer takes virtual keys directly. A step that uses a
// further key needs a case here too, or it works with LayerHands and throws with XTestHands.
uint32_t KeysymOf(WORD vk) {
  switch (vk) {
    case VK_RETURN: return XK_Return;
    case VK_F6: return XK_F6;
    case VK_DELETE: return XK_Delete;
    case VK_ESCAPE: return XK_Escape;
    case VK_TAB: return XK_Tab;
    default: throw std::invalid_argument("no keysym for the virtual key");
  }
}

// The search panel shows exactly the one product (the whole code was searched).
bool PanelShowsOnly(CDlgOrderMain& view, UINT pid) {
  CWndSearchProduct* panel = view.GetSearchPanel();
  // The order of the tests matters: the panel may be null, and result 0 is read only when there is
  // exactly one.
  return panel != nullptr && panel->IsWindowVisible() && panel->GetResultCount() == 1 &&
         panel->GetResultProductId(0) == pid;
}

}  // namespace

void LayerHands::Click(POINT p) { pelk::testing::Click(p.x, p.y); }
void LayerHands::Key(WORD vk) { pelk::testing::Key(vk); }
void LayerHands::Type(const std::string& text) { pelk::testing::TypeText(win::FromUtf8(text)); }
void LayerHands::Shot(HWND hwnd, const std::string& name) {
  pelk::testing::CaptureWindowImage(hwnd).SaveShot(name);
}

void XTestHands::Click(POINT p) { server_.Input().Click(p.x, p.y); }
void XTestHands::Key(WORD vk) { server_.Input().Key(KeysymOf(vk)); }
void XTestHands::Type(const std::string& text) { server_.Input().TypeText(text); }
void XTestHands::Shot(HWND hwnd, const std::string& name) {
  RECT r{};
  ::GetWindowRect(hwnd, &r);
  // Cut from the picture of the whole screen, so another window lying over this one shows up in
  // the shot.
  server_.Screenshot().Crop(r.left, r.top, r.right, r.bottom).SaveShot(name);
}

CDlgOrderMain* OrderView(CPelkCashierDlg& dlg) {
  return dynamic_cast<CDlgOrderMain*>(dlg.GetView(VIEW_ORDER));
}
CDlgOrderPay* PayView(CPelkCashierDlg& dlg) { return dynamic_cast<CDlgOrderPay*>(dlg.GetView(VIEW_PAY)); }

// dlg, hands, plan and seen are captured by reference and must outlive the run of the script, not
// just this call. Loop values are captured by copy, since they are gone by the time a step runs.
void ScriptSale(MainScript& script, CPelkCashierDlg& dlg, SaleHands& hands, const SalePlan& plan,
                SaleSeen& seen) {
  // Log in: name, password, Enter, with the hands.
  for (const auto& [id, text] : {std::pair<int, std::string>{mainids::kEditUserName, "clerk"},
                                 std::pair<int, std::string>{mainids::kEditPassword, "1234"}}) {
    script.Then([&dlg, &hands, id = id] {
      hands.Click(ControlCentre(dlg.GetSafeHwnd(), id));
      return true;
    });
    script.Then([&dlg, &hands, id = id, text = text] {
      // The click's focus change may not have arrived yet; typing before it does would send the
      // text elsewhere.
      if (::GetFocus() != ::GetDlgItem(dlg.GetSafeHwnd(), id)) return false;
      ::SendDlgItemMessageW(dlg.GetSafeHwnd(), id, EM_SETSEL, 0, -1);
      // With all the text selected, Delete empties the edit, so a name already filled in is
      // replaced and not added to.
      hands.Key(VK_DELETE);
      hands.Type(text);
      return true;
    });
  }
  script.Then([&hands] {
    hands.Key(VK_RETURN);
    return true;
  });
  // From here on the order view exists and is current, which is why later steps use OrderView(dlg)
  // without a null check.
  script.Until([&dlg] {
    CDlgOrderMain* view = OrderView(dlg);
    return dlg.IsLoggedIn() && view != nullptr && dlg.GetCurrentView() == view && view->IsOrderOpen();
  });

  // The lines grid in place of the touch panel (the till's first choice), as "直选" swaps them.
  script.Then([&dlg] {
    // The command swaps the two modes, so sending it when the grid is already shown would bring
    // the touch panel back.
    if (OrderView(dlg)->IsTouchPanelMode()) dlg.SendMessage(WM_COMMAND, orderids::kCmdTouchPanel);
    return true;
  });
  // The first scan while the focus is on the lines grid: the first character
  // moves it to the product edit, the rest of the code follows it there.
  script.Then([&dlg, &hands] {
    hands.Click(ControlCentre(OrderView(dlg)->GetSafeHwnd(), orderids::kGridLines));
    return true;
  });
  script.Until(
      [&dlg] { return ::GetFocus() == ::GetDlgItem(OrderView(dlg)->GetSafeHwnd(), orderids::kGridLines); });
  // Each code: typed, its one product found, Enter adds it.
  for (const auto& [code, pid, lines] :
       {std::tuple<std::string, UINT, int>{plan.firstCode, plan.firstProduct, 1},
        std::tuple<std::string, UINT, int>{plan.secondCode, plan.secondProduct, 2}}) {
    script.Then([&hands, code = code] {
      hands.Type(code);
      return true;
    });
    // Enter must wait for the complete code in the edit and its product in the panel; until then
    // the search may still stand at a part of the code.
    script.Until([&dlg, code = code, pid = pid] {
      CDlgOrderMain* view = OrderView(dlg);
      return ControlText(view->GetSafeHwnd(), orderids::kEditProduct) == win::FromUtf8(code) &&
             PanelShowsOnly(*view, pid);
    });
    script.Then([&hands] {
      hands.Key(VK_RETURN);
      return true;
    });
    // The count goes to 1 after the first code and to 2 after the second, so the second scan
    // starts when the first line is in the order.
    script.Until([&dlg, lines = lines] { return OrderView(dlg)->GetOrder().GetProductCount() == lines; });
  }
  script.Then([&dlg, &hands, &plan, &seen] {
    CDlgOrderMain* view = OrderView(dlg);
    const HWND hwnd = view->GetSafeHwnd();
    seen.oid = view->GetOrder().id;
    seen.number = view->GetOrder().oNumber.GetString();
    // The grid counts one row more than the order has lines: with two products it gives 3, and 2
    // is kept.
    seen.gridRows = view->GetGrid().GetRowCount() - 1;
    seen.units = ElementText(hwnd, orderids::kSumUnits);
    seen.productPrice = ElementText(hwnd, orderids::kSumProductPrice);
    seen.totalPrice = ElementText(hwnd, orderids::kSumPrice);
    hands.Shot(dlg.GetSafeHwnd(), plan.shotPrefix + "-order.png");
    // F6 comes last because it leaves the view whose values were just read.
    hands.Key(VK_F6);
    return true;
  });
  // Payment first asks for the customer's member card: there is none, Escape.
  script.cancelMemberInput = false;
  // Escape sent before the customer box is the active window would reach the order view instead.
  script.Until([] {
    return dynamic_cast<CDlgInputCustomer*>(CWnd::FromHandlePermanent(::GetActiveWindow())) != nullptr;
  });
  script.Then([&hands] {
    hands.Key(VK_ESCAPE);
    return true;
  });
  script.Until([&dlg, &seen] {
    CDlgOrderPay* pay = PayView(dlg);
    // The id must be the one noted on the order view; the test against 0 keeps two orders without
    // an id from counting as a match.
    return pay != nullptr && dlg.GetCurrentView() == pay && pay->GetOrder().id == seen.oid && seen.oid != 0;
  });

  // The received cash on the keypad, one key after the other.
  std::wstring typed;
  for (wchar_t c : plan.received) {
    typed += c;
    script.Then([&dlg, &hands, c] {
      // '5' picks kKeypad[5] and '.' the dot key. plan.received may hold nothing else, as other
      // characters would index outside the keypad.
      const wchar_t* key = c == L'.' ? payids::kKeyDot : payids::kKeypad[c - L'0'];
      hands.Click(ElementCentre(PayView(dlg)->GetSafeHwnd(), key));
      return true;
    });
    // Each wait keeps its own copy of the text so far: for "50" the first expects "5" and the
    // second "50".
    script.Until(
        [&dlg, typed] { return ControlText(PayView(dlg)->GetSafeHwnd(), payids::kEditReceived) == typed; });
  }
  // Read before the pay key is clicked. The numbers are in hundredths, the texts as displayed: 50
  // received for 31.00 gives a change of 1900 and "￥19.00".
  script.Then([&dlg, &hands, &plan, &seen] {
    CDlgOrderPay* pay = PayView(dlg);
    const HWND hwnd = pay->GetSafeHwnd();
    seen.payTotal = ElementText(hwnd, payids::kTotalText);
    seen.receivedText = ControlText(hwnd, payids::kEditReceived);
    seen.changeText = ElementText(hwnd, payids::kChangeText);
    seen.change = pay->GetChange();
    seen.received = pay->GetReceived();
    hands.Shot(dlg.GetSafeHwnd(), plan.shotPrefix + "-pay.png");
    hands.Click(ElementCentre(hwnd, payids::kKeyPay));
    return true;
  });
  // The change question is answered with Enter (OK) by the script.
  script.Until([&dlg] { return PayView(dlg)->GetPayState() == CDlgOrderPay::PAY_DONE; });
  // The pay view's texts are read again once the payment is done, into fields of their own, so
  // both states can be checked.
  script.Then([&dlg, &hands, &plan, &seen] {
    CDlgOrderPay* pay = PayView(dlg);
    const HWND hwnd = pay->GetSafeHwnd();
    seen.payState = pay->GetPayState();
    seen.changeAfter = ElementText(hwnd, payids::kChangeText);
    seen.requireAfter = ElementText(hwnd, payids::kRequireText);
    seen.receiveShownAfter = ElementText(hwnd, payids::kReceiveText);
    seen.message = ElementText(hwnd, payids::kMsgText);
    hands.Shot(dlg.GetSafeHwnd(), plan.shotPrefix + "-paid.png");
    return true;
  });
}

// Meant to follow ScriptSale in the same script. nextOid is written while the script runs, so it
// has to stay valid until then; the code is copied into the steps.
void ScriptNextScan(MainScript& script, CPelkCashierDlg& dlg, SaleHands& hands, const std::string& code,
                    UINT pid, UINT* nextOid) {
  script.Then([&hands, code] {
    hands.Type(code);
    return true;
  });
  script.Until([&dlg, code, pid] {
    CDlgOrderMain* view = OrderView(dlg);
    // The scan starts on the pay view, so the till must have gone back to the order view before
    // Enter is sent.
    return dlg.GetCurrentView() == view &&
           ControlText(view->GetSafeHwnd(), orderids::kEditProduct) == win::FromUtf8(code) &&
           PanelShowsOnly(*view, pid);
  });
  script.Then([&hands] {
    hands.Key(VK_RETURN);
    return true;
  });
  script.Until([&dlg, nextOid] {
    const COrder& order = OrderView(dlg)->GetOrder();
    // The order just paid must not pass for the new one: it is marked paid and, after ScriptSale,
    // has two lines. *nextOid stays untouched until all three tests pass.
    if (order.id == 0 || order.GetProductCount() != 1 || order.oIsPaid) return false;
    *nextOid = order.id;
    return true;
  });
}

}  // namespace cashier::tilltest
