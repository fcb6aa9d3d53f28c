/*
 * Ties the chat client, the connection state machine and the event thread into one manager. Login
 * and Logout only post events; the state machine handles them on the event thread and drives the
 * client through the adapter, and the library's answers come back as further events. Initialize
 * has to run before Startup, which needs the adapter, and Shutdown stops the thread before the
 * client is closed. The chat user record is shared with other threads and is accessed under its
 * mutex.
 */
#include "cashier/managers/ecim_manager.h"

#include "cashier/managers/ec_client_adapter.h"
#include "cashier/managers/ecim_events.h"
#include "cashier/managers/instance_slot.h"
#include "cashier/managers/matrix_ecim.h"
#include "cashier/ui/my_ui_manager.h"
#include "data/data_manager.h"
#include "foundation/framework/event_data.h"
#include "foundation/framework/event_manager.h"
#include "foundation/framework/result_codes.h"
#include "foundation/log/log_sink.h"
#include "platform/afx/variant.h"

namespace {
CInstanceSlot<CEcimManager> g_instance;
constexpr wchar_t kClass[] = L"CEcimManager";
}  // namespace

IMPLEMENT_DYNCREATE(CEcimManager, CManager)

CEcimManager::CEcimManager() { g_instance.Enter(this); }

// Leaving the slot comes first: an event the library raises while the adapter closes its client
// then finds no manager, and FromRecord drops it.
CEcimManager::~CEcimManager() {
  g_instance.Leave(this);
  m_pAdapter.reset();
  m_pMatrix.reset();
}

CEcimManager* CEcimManager::GetInstance() { return g_instance.Get(); }

// Parts that exist already are kept, so a repeated call makes nothing twice. A cell that cannot be
// filled is only logged and does not fail the call.
DWORD CEcimManager::Initialize() {
  if (m_pAdapter == nullptr) m_pAdapter = std::make_unique<CEClientAdapter>();
  if (m_pMatrix == nullptr) {
    m_pMatrix = std::make_unique<CMatrixEcim>();
    const DWORD filled = m_pMatrix->Initialize();
    if (filled != 0)
      __LogOutputA('e', kClass, this, "CEcimManager::Initialize", __LINE__, L"fail fill matrix:ret=%d",
                   static_cast<int>(filled));
  }
  // Linked on each call, because after Cleanup both objects are new ones.
  m_pMatrix->SetLinks(this, m_pAdapter.get());
  return CManager::Initialize();
}

DWORD CEcimManager::Startup() {
  const DWORD ret = m_pAdapter != nullptr ? m_pAdapter->Create() : RESULT_INTERNAL_ERROR;
  if (ret != 0) {
    __LogOutputA('e', kClass, this, "CEcimManager::Startup", __LINE__, L"fail create ecclient:ret=%d",
                 static_cast<int>(ret));
    return ret;
  }
  // If the thread does not start, the client stays open until Shutdown or the adapter's destructor
  // closes it.
  const DWORD started = StartEventThread();
  if (started != RESULT_OK) return started;
  return CManager::Startup();
}

void CEcimManager::Shutdown() {
  // No chat event is handled once the thread stops; then the client goes,
  // and with it the library's threads that raise events.
  StopEventThread();
  if (m_pAdapter != nullptr) m_pAdapter->Close();
  CManager::Shutdown();
}

// Deleting the adapter closes a client still open. The state machine goes last, so GetMatrix still
// answers it while the base class cleans up.
void CEcimManager::Cleanup() {
  m_pAdapter.reset();
  CManager::Cleanup();
  m_pMatrix.reset();
}

CMatrix* CEcimManager::GetMatrix() { return m_pMatrix.get(); }

// The status is read after the handler ran, so the log shows the state the event led to: an
// accepted LOGIN logs LOGINING, not OFFLINE. A missing event or state machine is logged as -1.
DWORD CEcimManager::ExecuteMatrix(CEventData* pEvent) {
  const DWORD ret = CManager::ExecuteMatrix(pEvent);
  __LogOutputA('i', kClass, this, "CEcimManager::ExecuteMatrix", __LINE__, L"event=%d,status=%d,ret=%d",
               pEvent != nullptr ? static_cast<int>(pEvent->GetEventId()) : -1,
               m_pMatrix != nullptr ? m_pMatrix->GetStatus() : -1, static_cast<int>(ret));
  return ret;
}

// The order of the parameters is fixed: MTX_OFFLINE_LOGIN reads the account from 0 and the
// password from 1. Null texts are sent as empty ones. A failed post is only logged and still
// answers 0, so no login notice follows it.
DWORD CEcimManager::Login(LPCWSTR lpszAccount, LPCWSTR lpszPassword) {
  const LPCWSTR account = lpszAccount != nullptr ? lpszAccount : L"";
  __LogOutputA('i', kClass, this, "CEcimManager::Login", __LINE__, L"account=%s", account);
  m_csPassword = lpszPassword != nullptr ? lpszPassword : L"";
  CEventDataEcim event;
  event.SetKind(GetEventKind());
  event.SetEventId(ECIM_EVENT_LOGIN);
  event.AddParam(COleVariant(account));
  event.AddParam(COleVariant(m_csPassword.GetString()));
  CEventManager* events = CEventManager::GetInstance();
  const DWORD ret = events != nullptr ? events->PostEvent(&event) : RESULT_UNSUPPORTED;
  if (ret != RESULT_OK)
    __LogOutputA('e', kClass, this, "CEcimManager::Login", __LINE__, L"fail post login:ret=%d",
                 static_cast<int>(ret));
  return 0;
}

DWORD CEcimManager::Logout() {
  __LogOutputA('i', kClass, this, "CEcimManager::Logout", __LINE__, L"EC is going to logout from server.");
  CEventDataEcim event;
  event.SetKind(GetEventKind());
  event.SetEventId(ECIM_EVENT_LOGOUT);
  CEventManager* events = CEventManager::GetInstance();
  const DWORD ret = events != nullptr ? events->PostEvent(&event) : RESULT_UNSUPPORTED;
  if (ret != RESULT_OK)
    __LogOutputA('e', kClass, this, "CEcimManager::Logout", __LINE__, L"fail post logout:ret=%d",
                 static_cast<int>(ret));
  return 0;
}

void CEcimManager::SetUserOffline() {
  CUser row;
  {
    // The lock covers only the change and the copy; the database and the UI are called outside it,
    // so a slow store does not hold up a thread in GetChatUser.
    std::lock_guard<std::mutex> lock(m_userMutex);
    m_chatUser.SetStatus(0);
    row = m_chatUser;
  }
  CDataManager* data = CDataManager::GetInstance();
  // An id of 0 means no stored row is known, as before the first log-in, so there is nothing to
  // update. The UI is told in either case, also when the store fails.
  if (row.id != 0 && data != nullptr) {
    // Set on the copy only: the update writes just the two status columns of the row with this id.
    row.m_ullMask = UserCol::uOnline | UserCol::uStatus;
    row.m_ullWhere = UserCol::id;
    const DWORD ret = data->SetUser(row);
    if (ret != 0)
      __LogOutputA('w', kClass, this, "CEcimManager::SetUserOffline", __LINE__,
                   L"fail store offline status:ret=%d,id=%u", static_cast<int>(ret), row.id);
  }
  if (CMyUIManager* ui = CMyUIManager::GetInstance()) ui->MsvrNotifyUpdateState(0);
}

// The returned copy is complete before the lock is released, so a caller does not see a
// half-replaced record.
CUser CEcimManager::GetChatUser() const {
  std::lock_guard<std::mutex> lock(m_userMutex);
  return m_chatUser;
}

void CEcimManager::SetChatUser(const CUser& user) {
  std::lock_guard<std::mutex> lock(m_userMutex);
  m_chatUser = user;
}
