// A whole sale at the till as a cashier makes it, for the end-to-end tests:
// log in, scan two bar codes as a keyboard wedge (the first while the focus
// is on the lines grid, the second straight after the first), go to
// payment with F6 (no member card: Escape), type the received cash on the pay view's keypad, pay and
// confirm the change. The same steps run on the headless screen (input
// through the layer) and on a real X screen (XTest); the hands say how.
#pragma once

#include <string>

#include "cashier/tests/support/main_window_driver.h"
#include "platform/ui/windows_ui.h"
#include "platform/win/types.h"

class CPelkCashierDlg;
class CDlgOrderMain;
class CDlgOrderPay;

namespace pelk::testing {
class XvfbServer;
}

namespace cashier::tilltest {

// How clicks, keys and pictures reach the till.
class SaleHands {
 public:
  virtual ~SaleHands() = default;
  virtual void Click(POINT screen) = 0;
  // Press and release of a virtual key (VK_RETURN, VK_F6, VK_DELETE, ...).
  virtual void Key(WORD vk) = 0;
  // Printable ASCII, one character after the other, as a scanner types.
  virtual void Type(const std::string& text) = 0;
  // Keeps a picture of the window (as the screen shows it) under that name.
  virtual void Shot(HWND hwnd, const std::string& name) = 0;
};

// The layer's own input (SendInput) and the layer's picture of the window.
class LayerHands : public SaleHands {
 public:
  void Click(POINT screen) override;
  void Key(WORD vk) override;
  void Type(const std::string& text) override;
  void Shot(HWND hwnd, const std::string& name) override;
};

// XTest input into the X server, and the X server's own picture of the screen.
class XTestHands : public SaleHands {
 public:
  explicit XTestHands(pelk::testing::XvfbServer& server) : server_(server) {}
  void Click(POINT screen) override;
  void Key(WORD vk) override;
  void Type(const std::string& text) override;
  void Shot(HWND hwnd, const std::string& name) override;

 private:
  pelk::testing::XvfbServer& server_;
};

struct SalePlan {
  std::string firstCode, secondCode;  // bar codes scanned
  UINT firstProduct = 0, secondProduct = 0;
  std::wstring received;   // typed on the keypad: digits and '.'
  std::string shotPrefix;  // pictures: <prefix>-order.png, <prefix>-pay.png
};

// What the sale showed on its way.
struct SaleSeen {
  UINT oid = 0;
  std::wstring number;
  // Order view after the second scan.
  int gridRows = 0;
  std::wstring units, productPrice, totalPrice;
  // Pay view once the received amount was typed, and after the payment.
  std::wstring payTotal, receivedText, changeText;
  LONG change = -1;
  UINT received = 0;
  int payState = -1;
  std::wstring changeAfter, requireAfter, receiveShownAfter, message;
};

// Adds the sale's steps to the script (the test adds End and runs it).
void ScriptSale(MainScript& script, CPelkCashierDlg& dlg, SaleHands& hands, const SalePlan& plan,
                SaleSeen& seen);

// After the sale: the next customer's code scanned on the paid pay view,
// Enter, until the order view holds a new order with that one line; its id
// goes to *nextOid.
void ScriptNextScan(MainScript& script, CPelkCashierDlg& dlg, SaleHands& hands, const std::string& code,
                    UINT pid, UINT* nextOid);

// The views of the main window (null before they are made).
CDlgOrderMain* OrderView(CPelkCashierDlg& dlg);
CDlgOrderPay* PayView(CPelkCashierDlg& dlg);

}  // namespace cashier::tilltest
