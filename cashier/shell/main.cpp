// pelkcashier: the till.
#include <iostream>

#include "cashier/shell/cashier_app.h"
#include "cashier/shell/quit_signals.h"
#include "cashier/shell/screen_choice.h"

// The screen must open before the application object is built; without one the program ends with
// code 1.
int main(int argc, char** argv) {
  if (OpenTillScreen(TillScreenEnv::FromProcess(), std::cerr, OpenRealScreen).empty()) return 1;
  QuitOnSignals();
  CPelkCashierApp app;
  return AfxWinMain(argc, argv);
}
