/*
 * Queues notices of new online orders and has one pop-up show them in order of arrival.
 * AddMsgNotify appends an item and ShowNotify posts a message to the pop-up, which comes back
 * through TakeNotify to fetch it. If the pop-up cannot be created the items stay queued. The
 * pop-up holds a plain pointer to this manager, so it must be destroyed before the manager goes.
 */
#include "cashier/managers/notify_manager.h"

#include "cashier/managers/instance_slot.h"
#include "cashier/managers/notify_dlg.h"
#include "cashier/managers/notify_item.h"
#include "cashier/ui/matrix_form.h"
#include "foundation/log/log_sink.h"

namespace {
CInstanceSlot<CNotifyManager> g_instance;
constexpr wchar_t kClass[] = L"CNotifyManager";

// The UI state machine tells of each online order it has shown.
void AddOnlineOrderNotify(const COrder& order) {
  // The hook holds no manager pointer and looks the instance up at each call; without one the
  // notice is dropped.
  if (CNotifyManager* notify = CNotifyManager::GetInstance()) notify->AddMsgNotify(order);
}
}  // namespace

IMPLEMENT_DYNCREATE(CNotifyManager, CManager)

CNotifyManager::CNotifyManager() {
  g_instance.Enter(this);
  SetOnlineOrderNotifier(AddOnlineOrderNotify);
  if (!CTrayWnd::RegisterClass())
    __LogOutputA('e', kClass, this, "CNotifyManager::CNotifyManager", __LINE__,
                 L"register tray class fail:error=%d", static_cast<int>(::GetLastError()));
}

CNotifyManager::~CNotifyManager() {
  DestroyNotifyDlg();
  g_instance.Leave(this);
}

CNotifyManager* CNotifyManager::GetInstance() { return g_instance.Get(); }

DWORD CNotifyManager::Initialize() {
  // This must come before the first notice, as the pop-up copies the rectangle when it is created.
  // A failure is logged and does not stop the initialisation.
  if (!::SystemParametersInfoW(SPI_GETWORKAREA, 0, &m_rcWorkArea, 0))
    __LogOutputA('e', kClass, this, "CNotifyManager::Initialize", __LINE__, L"get work area fail:error=%d",
                 static_cast<int>(::GetLastError()));
  return CManager::Initialize();
}

void CNotifyManager::Cleanup() {
  // The pop-up goes before the list it takes its notices from.
  DestroyNotifyDlg();
  m_pending.clear();
  DestroyTray();
  CManager::Cleanup();
}

void CNotifyManager::DestroyTray() {
  if (m_wndTray.GetSafeHwnd() != nullptr) m_wndTray.DestroyWindow();
}

DWORD CNotifyManager::CreateTray() {
  // A repeated call finds the window and succeeds without making a second one.
  if (m_wndTray.GetSafeHwnd() != nullptr) return 0;
  if (!m_wndTray.CreateTrayWindow()) {
    // The error is saved at once, since the logging and the message box below could change it.
    const DWORD error = ::GetLastError();
    __LogOutputA('e', kClass, this, "CNotifyManager::CreateTray", __LINE__,
                 L"fail create tray window:error=%d", static_cast<int>(error));
    ::MessageBoxW(nullptr, L"托盘创建失败", L"错误", MB_OK);
    // The system error can be 0 even though creation failed; 1 then keeps the caller from reading
    // it as success.
    return error != 0 ? error : 1;
  }
  return 0;
}

DWORD CNotifyManager::AddMsgNotify(const COrder& order) {
  m_pending.push_back(std::make_unique<CMsgNotifyItem>(order));
  ShowNotify();
  return 0;
}

void CNotifyManager::ShowNotify() {
  if (m_pending.empty()) return;
  if (m_pNotifyDlg == nullptr) {
    m_pNotifyDlg = std::make_unique<CNotifytDlg>(this);
    if (!m_pNotifyDlg->CreateNotifyWindow()) {
      // The notices wait; the next one tries again.
      __LogOutputA('e', kClass, this, "CNotifyManager::ShowNotify", __LINE__,
                   L"create notify window fail:error=%d", static_cast<int>(::GetLastError()));
      // Dropping the object makes the pointer null again, which is what lets the next call retry
      // the creation.
      DestroyNotifyDlg();
      return;
    }
  }
  // Posted rather than called, so the notice is taken when the message loop reaches it. Each
  // notice added posts its own message, and each message takes at most one item.
  m_pNotifyDlg->PostMessage(WM_NOTIFY_SHOW_NEXT);
}

std::unique_ptr<CNotifyItem> CNotifyManager::TakeNotify() {
  if (m_pending.empty()) return nullptr;
  // Ownership moves out before pop_front, which would otherwise destroy the item.
  std::unique_ptr<CNotifyItem> item = std::move(m_pending.front());
  m_pending.pop_front();
  return item;
}

void CNotifyManager::DestroyNotifyDlg() {
  if (m_pNotifyDlg == nullptr) return;
  // The window is destroyed while its object still exists, because its last messages are handled
  // by that object.
  if (m_pNotifyDlg->GetSafeHwnd() != nullptr) m_pNotifyDlg->DestroyWindow();
  m_pNotifyDlg.reset();
}
