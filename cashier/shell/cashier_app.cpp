#include "cashier/shell/cashier_app.h"

#include "api/webserver_manager.h"
#include "cashier/base/cashier_resources.h"
#include "cashier/main/pelk_cashier_dlg.h"
#include "cashier/shell/manager_registry.h"
#include "cashier/ui/api_licenser.h"
#include "data/data_manager.h"
#include "foundation/framework/installation_id.h"
#include "foundation/framework/result_codes.h"
#include "foundation/log/log_sink.h"
#include "platform/afx/win/sockets.h"
#include "platform/ui/controls/commctrl.h"
#include "skin/api/engine_exports.h"
#include "sync/manager/sync_manager.h"

namespace {

CPelkCashierApp* g_app = nullptr;

constexpr char kInitInstance[] = "CPelkCashierApp::InitInstance";
constexpr char kExitInstance[] = "CPelkCashierApp::ExitInstance";

// The steps the first sync of a workstation runs: business, stations,
// cashiers, employees, products, categories, delivery companies.
constexpr DWORD kFirstSyncSteps = 0x2203F;

}  // namespace

CPelkCashierApp::CPelkCashierApp() : CWinApp(L"pelkcashier") {
  g_app = this;
  SetCashierSkin(nullptr);
  SetTillFloatMsg(&m_wndFloatMsg);
}

CPelkCashierApp::~CPelkCashierApp() {
  if (g_app != this) return;
  g_app = nullptr;
  SetCashierSkin(nullptr);
  SetTillFloatMsg(nullptr);
}

// Answers FALSE on every path: the program ends through ExitInstance once the
// main window has closed or start-up failed.
BOOL CPelkCashierApp::InitInstance() {
  // The resources first, so that even the first failure box finds its text.
  RegisterCashierResources();

  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  CWinApp::InitInstance();

  if (!AfxSocketInit()) {
    AfxMessageBox(IDP_SOCKETS_INIT_FAILED);
    return FALSE;
  }
  SetRegistryKey(L"pelkcashier");

  void* skin = nullptr;
  const BOOL loaded = LoadCashierSkin(&skin);
  SetSkin(skin);
  if (!loaded) return FALSE;
  if (CreateManagers(kInitInstance) != 0) return FALSE;
  // The local API's server and its hundreds of threads start once the main
  // window shows (its first idle turn), not on the way to it.
  CWebserverManager::GetInstance()->DeferServing();
  if (InitializeManagers(kInitInstance) != 0 || StartupManagers(kInitInstance) != 0) return FALSE;
  if (CDataManager::GetInstance()->CheckDatabase() != 0) return FALSE;
  // The machine's identity is made at its first start, before any payment
  // names it; without one (a settings file that cannot be written) the till
  // still runs, and other tills read its stored calls as possibly running.
  CString installation;
  const DWORD named = PelkInstallationId(installation);
  if (named != RESULT_OK)
    __LogOutputA('e', L"CPelkCashierApp", this, kInitInstance, __LINE__, L"no installation id:ret=%d", named);

  CSyncManager* sync = CSyncManager::GetInstance();
  sync->SetFirstSyncHandler(FirstSyncHandler);
  if (sync->CheckFirstSync(kFirstSyncSteps) != 0) return FALSE;

  m_lApiListenerId = CWebserverManager::GetInstance()->RegisterEventLicenser(&GetApiLicenser());
  CPelkCashierDlg dlg;
  m_pMainWnd = &dlg;
  dlg.DoModal();
  // No API notice may reach a window that is going.
  if (m_lApiListenerId != 0) {
    CWebserverManager::GetInstance()->UnregisterEventLicenser(m_lApiListenerId);
    m_lApiListenerId = 0;
  }
  m_pMainWnd = nullptr;  // the window object ends with this call
  return FALSE;
}

int CPelkCashierApp::ExitInstance() {
  StopManagers(kExitInstance);
  if (void* skin = GetSkin()) {
    qvsUnloadSkin(skin);
    SetSkin(nullptr);
  }
  qvsCleanup();
  StopLogManager();
  return CWinApp::ExitInstance();
}

CPelkCashierApp* GetCashierApp() { return g_app; }
