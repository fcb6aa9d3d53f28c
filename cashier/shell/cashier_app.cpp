// PLACEHOLDER: replaced by the application's implementation.
#include "cashier/shell/cashier_app.h"

namespace {
CPelkCashierApp* g_app = nullptr;
}

CPelkCashierApp::CPelkCashierApp() : CWinApp(L"pelkcashier") { g_app = this; }
CPelkCashierApp::~CPelkCashierApp() {
  if (g_app == this) g_app = nullptr;
}
BOOL CPelkCashierApp::InitInstance() { return FALSE; }
int CPelkCashierApp::ExitInstance() { return CWinApp::ExitInstance(); }
CPelkCashierApp* GetCashierApp() { return g_app; }
void* GetCashierSkin() { return g_app ? g_app->GetSkin() : nullptr; }
