// pelkcashier: the till.
#include "cashier/shell/cashier_app.h"

int main(int argc, char** argv) {
  CPelkCashierApp app;
  return AfxWinMain(argc, argv);
}
