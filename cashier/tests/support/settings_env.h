// The settings window's tests: one till for the suite (a SaleEnv) whose
// cashier has a bill and a recharge-bill print template and whose station has
// two printers (a third belongs to another station), and a running main
// window, logged in, from which the settings command opens the settings
// window. Message boxes are the steps' business: AnswerBox answers one and
// keeps its text.
//
//   bill template      ptPrinter = the second CUPS queue in upper case, paper row 3
//   recharge template  ptPrinter = the first CUPS queue, paper row 5
//   printers           "厨房" (热菜) and "吧台" (饮料) on the first queue
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cashier/main/pelk_cashier_dlg.h"
#include "cashier/tests/support/main_window_driver.h"
#include "cashier/tests/support/sale_env.h"
#include "data/records/cashier.h"
#include "data/records/print_template.h"
#include "data/records/printer.h"

class CDlgSet;

namespace cashier::tilltest {

struct SettingsSeeds {
  UINT billTemplate = 0, rechargeTemplate = 0;
  UINT kitchen = 0, bar = 0;         // the station's printers
  UINT elsewhere = 0;                // a printer of another station
  std::vector<std::wstring> queues;  // the private CUPS queues, in the server's order
};

class SettingsEnv : public SaleEnv {
 public:
  SettingsEnv();
  bool Ready() const { return SaleEnv::Ready() && seeded_; }
  const SettingsSeeds& Seeds() const { return s_; }

  // The cashier's stored row, and a change of some of its columns.
  CCashier ReadCashier();
  void SetCashierColumns(const std::function<void(CCashier&)>& change, ULONGLONG columns);
  // The settings password in the credential store (empty: none).
  void SetSettingsPassword(const std::wstring& password);
  CPrintTemplate ReadTemplate(UINT id);
  CPelkPrinter ReadPrinter(UINT id);
  // Puts the seeded rows and configuration keys back as the suite began.
  void Reset();

 private:
  UINT AddTemplate(LPCWSTR name);
  UINT AddPrinter(UINT sid, LPCWSTR name, LPCWSTR category);

  SettingsSeeds s_;
  bool seeded_ = false;
};

// A message box seen by a step: its text (its lines but the buttons, joined by '\n').
struct SeenBox {
  HWND owner = nullptr;
  std::wstring text;
};

class SettingsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  SettingsEnv& Env() { return *s_env; }
  // Logs in, then sends the settings command (posted: the steps go on inside the windows it opens).
  MainScript& LoggedIn();
  MainScript& OpenSettings();
  // Until the settings window shows; the window once it does.
  std::function<bool()> SettingsShown();
  CDlgSet* Settings();
  // Cancels the settings window and waits until it is gone.
  MainScript& CloseSettings();
  // Until a message box shows; answers it with Enter and keeps its text in boxes_.
  std::function<bool()> AnswerBox();
  // Presses the button of the window (its command, posted).
  static void Press(HWND hwnd, int id);
  // Ends the main window after the steps and runs it.
  void Run();

  static SettingsEnv* s_env;
  CPelkCashierDlg dlg_;
  MainScript script_;
  std::vector<SeenBox> boxes_;
};

// Control values as the pages show them: a check box's "1" or "0", a
// combo's selected text, else the window text.
std::wstring ControlValue(HWND dlg, int id);
void SetControlValue(HWND dlg, int id, const std::wstring& value);
std::vector<std::wstring> ComboTexts(HWND dlg, int id);

}  // namespace cashier::tilltest
