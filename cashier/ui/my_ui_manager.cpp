#include "cashier/ui/my_ui_manager.h"

#include "cashier/base/main_window.h"
#include "cashier/base/posted_object.h"
#include "cashier/ui/float_msg.h"
#include "cashier/ui/matrix_form.h"
#include "cashier/ui/ui_events.h"
#include "cashier/ui/ui_log.h"
#include "foundation/framework/event_manager.h"
#include "foundation/framework/result_codes.h"

IMPLEMENT_DYNCREATE(CMyUIManager, CUIManager)

namespace {

constexpr wchar_t kTag[] = L"CMyUIManager";
constexpr wchar_t kAnotherCopy[] = L"程序的一个实例已经在运行中！";
constexpr wchar_t kAnotherCopyCaption[] = L"提示";

}  // namespace

CMyUIManager::CMyUIManager() {
  m_wndEvent.m_pManager = this;
  CUIEventWnd::RegisterClass();
}

CMyUIManager::~CMyUIManager() {
  if (m_wndEvent.GetSafeHwnd()) Shutdown();
}

CMyUIManager* CMyUIManager::GetInstance() { return dynamic_cast<CMyUIManager*>(CUIManager::GetInstance()); }

DWORD CMyUIManager::Initialize() {
  m_pMatrix = std::make_unique<CMatrixForm>(this, CEventManager::GetInstance());
  InitUpdateClient();
  return CManager::Initialize();
}

DWORD CMyUIManager::Startup() {
  // The window is also the mark that a copy of the till runs, in this process or another.
  if (::FindWindowW(kUiEventWindowName, kUiEventWindowName) != nullptr) {
    ::MessageBoxW(nullptr, kAnotherCopy, kAnotherCopyCaption, MB_OK);
    return RESULT_CREATE_WINDOW_FAILED;
  }
  if (!m_wndEvent.CreateEventWindow()) {
    UI_LOG('e', kTag, "CMyUIManager::Startup", L"create event receive window failed:error=%d",
           static_cast<int>(::GetLastError()));
    return RESULT_CREATE_WINDOW_FAILED;
  }
  {
    std::lock_guard<std::mutex> lock(m_windowMutex);
    m_hEventWnd = m_wndEvent.GetSafeHwnd();
  }
  UI_LOG('i', kTag, "CMyUIManager::Startup", L"success create event receive window:hwnd=%p",
         m_wndEvent.GetSafeHwnd());
  return CManager::Startup();
}

void CMyUIManager::Shutdown() {
  HWND hwnd = nullptr;
  {
    std::lock_guard<std::mutex> lock(m_windowMutex);
    hwnd = m_hEventWnd;
    m_hEventWnd = nullptr;
  }
  if (m_wndEvent.GetSafeHwnd()) {
    DropQueuedEvents(hwnd);
    m_wndEvent.DestroyWindow();
  }
  CManager::Shutdown();
}

void CMyUIManager::Cleanup() {
  CManager::Cleanup();
  m_pMatrix.reset();
}

HWND CMyUIManager::GetEventWindow() const {
  std::lock_guard<std::mutex> lock(m_windowMutex);
  return m_hEventWnd;
}

void CMyUIManager::DropQueuedEvents(HWND hwnd) {
  if (hwnd == nullptr) return;
  MSG msg;
  // Events still queued for the window go with it.
  while (::PeekMessageW(&msg, hwnd, WM_UI_EVENT, WM_UI_EVENT, PM_REMOVE))
    PelkTakePosted<CEventData>(msg.wParam);
}

DWORD CMyUIManager::ReceiveEvent(CEventData* pEvent) {
  // Runs on the event manager's dispatch thread: the window's thread runs the event.
  std::lock_guard<std::mutex> lock(m_windowMutex);
  if (m_hEventWnd == nullptr || pEvent == nullptr) return RESULT_INTERNAL_ERROR;
  // Posted, the event is the message's until the window takes it (PelkTakePosted).
  if (!::PostMessageW(m_hEventWnd, WM_UI_EVENT, reinterpret_cast<WPARAM>(pEvent), 0))
    return RESULT_INTERNAL_ERROR;
  return RESULT_OK;
}

DWORD CMyUIManager::ExecuteMatrix(CEventData* pEvent) { return CManager::ExecuteMatrix(pEvent); }

CMatrix* CMyUIManager::GetMatrix() { return m_pMatrix.get(); }

LPCWSTR CMyUIManager::GetVersionText(CString& text) {
  text.Format(L"%d.%d.%d%s", 5, 1, static_cast<int>(kBuildNumber), L"");
  return text;
}

CMainWindow* CMyUIManager::GetMainDlg() {
  // Taken again when the application's main window changed, so a main window
  // that is gone is not used (the application clears m_pMainWnd); the pointers
  // are compared before any is looked into.
  CWinApp* app = AfxGetApp();
  if (app != nullptr && app->m_pMainWnd != m_pMainDlg) {
    m_pMainDlg = dynamic_cast<CMainWindow*>(app->m_pMainWnd);
  }
  return m_pMainDlg;
}

CMainWindow* MainDlg() {
  CMyUIManager* ui = CMyUIManager::GetInstance();
  return ui != nullptr ? ui->GetMainDlg() : nullptr;
}

CDlgOrderMain* CMyUIManager::GetOrderView() {
  CMainWindow* main = GetMainDlg();
  return main != nullptr ? main->GetOrderView() : nullptr;
}

void CMyUIManager::ShowFloatMsg(LPCWSTR lpszMsg, BOOL bAutoHide, BOOL bHideOnLeave) {
  CWndMyFloatMsg* wnd = GetTillFloatMsg();
  if (wnd == nullptr) return;
  if (wnd->GetSafeHwnd() == nullptr && !wnd->Create()) return;
  wnd->Show(lpszMsg ? lpszMsg : L"", bAutoHide, bHideOnLeave);
}

void CMyUIManager::HideFloatMsg() {
  CWndMyFloatMsg* wnd = GetTillFloatMsg();
  if (wnd == nullptr || wnd->GetSafeHwnd() == nullptr) return;
  wnd->Hide(FALSE);
}
