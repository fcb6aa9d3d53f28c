// The table, and the cells of the connection: log-in and log-out, lost
// connections, the forced log-out, contacts, and the answers only logged.
#include "cashier/managers/matrix_ecim.h"

#include "cashier/managers/ec_client_adapter.h"
#include "cashier/managers/ecim_events.h"
#include "cashier/managers/ecim_manager.h"
#include "cashier/managers/ecim_record_text.h"
#include "cashier/ui/my_ui_manager.h"
#include "chat/client/chat_client_exports.h"
#include "data/data_manager.h"
#include "data/records/user.h"
#include "data/runtime_manager.h"
#include "foundation/framework/event_data.h"
#include "foundation/framework/result_codes.h"
#include "foundation/log/log_sink.h"

namespace {

constexpr wchar_t kTag[] = L"CMatrixEcim";

#define ECIM_LOG(level, function, ...) __LogOutputA(level, kTag, this, function, __LINE__, __VA_ARGS__)

CMyUIManager* Ui() { return CMyUIManager::GetInstance(); }

}  // namespace

CMatrixEcim::CMatrixEcim() : CMatrix(ECIM_STATUS_COUNT, ECIM_EVENT_COUNT) {}

CMatrixEcim::~CMatrixEcim() = default;

DWORD CMatrixEcim::Initialize() {
  auto cell = [this](int state, int event, DWORD (CMatrixEcim::*handler)(CEventData*)) {
    return SetMatrixFunc(state, event, static_cast<MATRIX_FUNC>(handler));
  };
  int result = 0;
  result |= cell(ECIM_STATUS_OFFLINE, ECIM_EVENT_LOGIN, &CMatrixEcim::MTX_OFFLINE_LOGIN);
  result |= cell(ECIM_STATUS_OFFLINE, ECIM_EVENT_LOGIN_ANS, &CMatrixEcim::MTX_OFFLINE_LOGIN_ANS);

  result |= cell(ECIM_STATUS_LOGINING, ECIM_EVENT_CONNECT, &CMatrixEcim::MTX_ALL_CONNECT);
  result |= cell(ECIM_STATUS_LOGINING, ECIM_EVENT_DISCONNECT, &CMatrixEcim::MTX_LI_DISCONNECT);
  result |= cell(ECIM_STATUS_LOGINING, ECIM_EVENT_LOGIN_ANS, &CMatrixEcim::MTX_LI_LOGIN_ANS);

  result |= cell(ECIM_STATUS_LOGOUTING, ECIM_EVENT_DISCONNECT, &CMatrixEcim::MTX_LO_DISCONNECT);
  result |= cell(ECIM_STATUS_LOGOUTING, ECIM_EVENT_LOGOUT_ANS, &CMatrixEcim::MTX_LO_LOGOUT_ANS);

  result |= cell(ECIM_STATUS_ONLINE, ECIM_EVENT_DISCONNECT, &CMatrixEcim::MTX_ONLINE_DISCONNECT);
  result |= cell(ECIM_STATUS_ONLINE, ECIM_EVENT_LOGOUT, &CMatrixEcim::MTX_ONLINE_LOGOUT);
  result |= cell(ECIM_STATUS_ONLINE, ECIM_EVENT_FORCE_LOGOUT, &CMatrixEcim::MTX_ONLINE_FORCE_LOGOUT);
  // Every event from GET_USER_ANS on is handled online; most are only logged.
  result |= FillMatrixFunc(ECIM_STATUS_ONLINE, ECIM_EVENT_GET_USER_ANS, ECIM_STATUS_ONLINE,
                           ECIM_EVENT_NEW_ORDER_NOTIFY,
                           static_cast<MATRIX_FUNC>(&CMatrixEcim::MTX_ONLINE_LOG_ONLY));
  result |= cell(ECIM_STATUS_ONLINE, ECIM_EVENT_ADD_CONTACT_REQ, &CMatrixEcim::MTX_ONLINE_ADD_CONTACT_REQ);
  result |=
      cell(ECIM_STATUS_ONLINE, ECIM_EVENT_BECOME_CONTACT_NTF, &CMatrixEcim::MTX_ONLINE_BECOME_CONTACT_NTF);
  result |= cell(ECIM_STATUS_ONLINE, ECIM_EVENT_GET_GROUP_ANS, &CMatrixEcim::MTX_ONLINE_GET_GROUP_ANS);
  result |= cell(ECIM_STATUS_ONLINE, ECIM_EVENT_GROUP_CHANGE_NTF, &CMatrixEcim::MTX_ONLINE_GROUP_CHANGE_NTF);
  result |= cell(ECIM_STATUS_ONLINE, ECIM_EVENT_QUIT_GROUP_ANS, &CMatrixEcim::MTX_ONLINE_QUIT_GROUP_ANS);
  result |= cell(ECIM_STATUS_ONLINE, ECIM_EVENT_RECV_RECEIPT, &CMatrixEcim::MTX_ONLINE_RECV_RECEIPT);
  result |= cell(ECIM_STATUS_ONLINE, ECIM_EVENT_RECV_CHAT, &CMatrixEcim::MTX_ONLINE_RECV_CHAT);
  result |= cell(ECIM_STATUS_ONLINE, ECIM_EVENT_RECV_FILE, &CMatrixEcim::MTX_ONLINE_RECV_FILE);
  result |=
      cell(ECIM_STATUS_ONLINE, ECIM_EVENT_RECV_SYSTEM_MESSAGE, &CMatrixEcim::MTX_ONLINE_RECV_SYSTEM_MESSAGE);
  result |= cell(ECIM_STATUS_ONLINE, ECIM_EVENT_LIST_OFFLINE_ANS, &CMatrixEcim::MTX_ONLINE_LIST_OFFLINE_ANS);
  result |= cell(ECIM_STATUS_ONLINE, ECIM_EVENT_NEW_ORDER_NOTIFY, &CMatrixEcim::MTX_ONLINE_NEW_ORDER_NOTIFY);
  return static_cast<DWORD>(result);
}

DWORD CMatrixEcim::MTX_OFFLINE_LOGIN(CEventData* pEvent) {
  ECIM_LOG('i', "CMatrixEcim::MTX_OFFLINE_LOGIN", L"pEvent=%p", static_cast<void*>(pEvent));
  const CString account = pEvent->GetParamBSTRAsCString(0);
  const CString password = pEvent->GetParamBSTRAsCString(1);
  ECIM_LOG('i', "CMatrixEcim::MTX_OFFLINE_LOGIN", L"account=%s", account.GetString());
  const DWORD ret = m_pAdapter != nullptr ? m_pAdapter->Login(account, password) : RESULT_INTERNAL_ERROR;
  if (ret != 0) {
    ECIM_LOG('e', "CMatrixEcim::MTX_OFFLINE_LOGIN", L"fail login:ret=%d", static_cast<int>(ret));
    ChangeStatus(ECIM_STATUS_OFFLINE);
    if (CMyUIManager* ui = Ui()) ui->MsvrNotifyLoginResult(ret, L"登陆失败");
    return ret;
  }
  ChangeStatus(ECIM_STATUS_LOGINING);
  return 0;
}

DWORD CMatrixEcim::MTX_OFFLINE_LOGIN_ANS(CEventData* pEvent) {
  ECIM_LOG('i', "CMatrixEcim::MTX_OFFLINE_LOGIN_ANS", L"pEvent=%p", static_cast<void*>(pEvent));
  const tagECLOGINANS* answer = EcimRecordAs<tagECLOGINANS>(pEvent);
  if (answer == nullptr) return RESULT_INVALID_PARAM;
  return _MTX_ON_LOGIN_ANS(*answer);
}

DWORD CMatrixEcim::MTX_LI_LOGIN_ANS(CEventData* pEvent) {
  ECIM_LOG('i', "CMatrixEcim::MTX_LI_LOGIN_ANS", L"pEvent=%p", static_cast<void*>(pEvent));
  const tagECLOGINANS* answer = EcimRecordAs<tagECLOGINANS>(pEvent);
  if (answer == nullptr) return RESULT_INVALID_PARAM;
  return _MTX_ON_LOGIN_ANS(*answer);
}

DWORD CMatrixEcim::_MTX_ON_LOGIN_ANS(const tagECLOGINANS& answer) {
  ECIM_LOG('i', "CMatrixEcim::_MTX_ON_LOGIN_ANS", L"code=%d,msg=%s", static_cast<int>(answer.code),
           EcimText(answer.text).GetString());
  CMyUIManager* ui = Ui();
  if (answer.code != 0) {
    ChangeStatus(ECIM_STATUS_OFFLINE);
    if (ui != nullptr) ui->MsvrNotifyLoginResult(answer.code, EcimText(answer.text));
    return answer.code;
  }
  const CString number = EcimText(answer.number);
  if (m_pAdapter != nullptr) m_pAdapter->SetNumber(number);

  // A failure to keep the account's row takes the connection down again.
  auto fail = [&](DWORD ret, LPCWSTR format, LPCWSTR text) {
    ECIM_LOG('e', "CMatrixEcim::_MTX_ON_LOGIN_ANS", format, static_cast<int>(ret), number.GetString());
    if (m_pAdapter != nullptr) m_pAdapter->Logout();
    ChangeStatus(ECIM_STATUS_OFFLINE);
    if (ui != nullptr) ui->MsvrNotifyLoginResult(ret, text);
    return ret;
  };

  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr)
    return fail(RESULT_INTERNAL_ERROR, L"fail get contact:ret=%d,num=%s", L"登录信息查询失败！");
  CUser user;
  user.uNumber = number;
  user.m_ullMask = UserCol::kAll;
  user.m_ullWhere = UserCol::uNumber;
  const DWORD found = data->GetUser(user);
  if (found != RESULT_OK && found != RESULT_NOT_EXIST)
    return fail(found, L"fail get contact:ret=%d,num=%s", L"登录信息查询失败！");

  user.uGuid = EcimText(answer.user);
  user.uMobile = EcimText(answer.mobile);
  user.uEmail = EcimText(answer.email);
  user.uNick = EcimText(answer.name);
  user.SetStatus(1);
  if (found == RESULT_NOT_EXIST) {
    CRuntimeManager* runtime = CRuntimeManager::GetInstance();
    user.uBusinessId = runtime != nullptr ? runtime->GetBusinessId() : 0;
    user.uNumber = number;
    // The chat account is no employee: a placeholder name and no password,
    // so the row never logs in at the till.
    user.MakeTempUsername();
    user.m_ullMask = UserCol::kAll & ~UserCol::id;
    const DWORD added = data->AddUser(user);
    if (added != 0) return fail(added, L"fail add contact:ret=%d,num=%s", L"登录信息添加失败！");
  } else {
    user.m_ullMask =
        UserCol::uEmail | UserCol::uMobile | UserCol::uNick | UserCol::uOnline | UserCol::uStatus;
    user.m_ullWhere = UserCol::id;
    // The database counts a matched row as changed (same values included):
    // only a row gone in between answers "no such row".
    const DWORD updated = data->SetUser(user);
    if (updated == RESULT_NOT_EXIST)
      return fail(updated, L"fail update contact:ret=%d,num=%s", L"登录保存查询失败！");
  }

  // The record first: the main window reads it when the result reaches it.
  if (m_pManager != nullptr) m_pManager->SetChatUser(user);
  ChangeStatus(ECIM_STATUS_ONLINE);
  if (ui != nullptr) {
    ui->MsvrNotifyLoginResult(0, L"success");
    ui->MsvrNotifyUpdateState(user.uStatus);
  }
  // Messages that arrived while offline, and those a database failure kept.
  if (m_pAdapter != nullptr) {
    const DWORD listed = m_pAdapter->ListOfflineChats(0, 0);
    if (listed != 0)
      ECIM_LOG('e', "CMatrixEcim::_MTX_ON_LOGIN_ANS", L"fail list offline chats:ret=%d",
               static_cast<int>(listed));
  }
  RetryPending();
  return 0;
}

DWORD CMatrixEcim::MTX_ALL_CONNECT(CEventData* pEvent) {
  ECIM_LOG('i', "CMatrixEcim::MTX_ALL_CONNECT", L"pEvent=%p", static_cast<void*>(pEvent));
  return 0;
}

DWORD CMatrixEcim::MTX_LI_DISCONNECT(CEventData* pEvent) {
  ECIM_LOG('i', "CMatrixEcim::MTX_LI_DISCONNECT", L"pEvent=%p", static_cast<void*>(pEvent));
  ChangeStatus(ECIM_STATUS_OFFLINE);
  return 0;
}

DWORD CMatrixEcim::MTX_LO_LOGOUT_ANS(CEventData* pEvent) {
  ECIM_LOG('i', "CMatrixEcim::MTX_LO_LOGOUT_ANS", L"pEvent=%p", static_cast<void*>(pEvent));
  const tagECEVENT* answer = EcimRecordAs<tagECEVENT>(pEvent);
  ChangeStatus(ECIM_STATUS_OFFLINE);
  if (m_pManager != nullptr) m_pManager->SetUserOffline();
  if (CMyUIManager* ui = Ui())
    ui->MsvrNotifyLogoutResult(answer != nullptr ? answer->code : 0,
                               answer != nullptr ? EcimText(answer->text) : CString());
  return 0;
}

DWORD CMatrixEcim::MTX_LO_DISCONNECT(CEventData* pEvent) {
  ECIM_LOG('i', "CMatrixEcim::MTX_LO_DISCONNECT", L"pEvent=%p", static_cast<void*>(pEvent));
  ChangeStatus(ECIM_STATUS_OFFLINE);
  if (m_pManager != nullptr) m_pManager->SetUserOffline();
  if (CMyUIManager* ui = Ui()) {
    ui->MsvrNotifyLogoutResult(0, L"");
    ui->MsvrNotifyDisconnect(0);
  }
  return 0;
}

DWORD CMatrixEcim::MTX_ONLINE_DISCONNECT(CEventData* pEvent) {
  ECIM_LOG('i', "CMatrixEcim::MTX_ONLINE_DISCONNECT", L"pEvent=%p", static_cast<void*>(pEvent));
  // The library logs in again by itself; its answer lands in OFFLINE.
  ChangeStatus(ECIM_STATUS_OFFLINE);
  if (m_pManager != nullptr) m_pManager->SetUserOffline();
  if (CMyUIManager* ui = Ui()) {
    ui->MsvrNotifyDisconnect(0);
    // The main window refreshes its status only on a log-in or log-out
    // notice: without one it would show "online" until the next log-in.
    ui->MsvrNotifyLogoutResult(0, L"");
  }
  return 0;
}

DWORD CMatrixEcim::MTX_ONLINE_LOGOUT(CEventData* pEvent) {
  ECIM_LOG('i', "CMatrixEcim::MTX_ONLINE_LOGOUT", L"pEvent=%p", static_cast<void*>(pEvent));
  ChangeStatus(ECIM_STATUS_LOGOUTING);
  const uint32_t ret = ECLogout(m_pAdapter != nullptr ? m_pAdapter->GetClient() : nullptr);
  if (ret != 0) {
    // No answer will come for a log-out the library did not take: the
    // connection is already gone, so the till is offline now.
    ECIM_LOG('e', "CMatrixEcim::MTX_ONLINE_LOGOUT", L"fail logout:ret=%d", static_cast<int>(ret));
    ChangeStatus(ECIM_STATUS_OFFLINE);
    if (m_pManager != nullptr) m_pManager->SetUserOffline();
    if (CMyUIManager* ui = Ui()) ui->MsvrNotifyLogoutResult(ret, L"");
  }
  return ret;
}

DWORD CMatrixEcim::MTX_ONLINE_FORCE_LOGOUT(CEventData* pEvent) {
  ECIM_LOG('i', "CMatrixEcim::MTX_ONLINE_FORCE_LOGOUT", L"pEvent=%p", static_cast<void*>(pEvent));
  CMyUIManager* ui = Ui();
  if (ui != nullptr) ui->MsvrNotifyForceLogout(L"强制退出");
  // The server has ended the session: the till is offline now and a later
  // log-in must be taken. The library drops its log-in on this notice; a
  // client still online is logged out.
  if (m_pAdapter != nullptr) m_pAdapter->Logout();
  ChangeStatus(ECIM_STATUS_OFFLINE);
  if (m_pManager != nullptr) m_pManager->SetUserOffline();
  if (ui != nullptr) ui->MsvrNotifyLogoutResult(0, L"强制退出");
  return 0;
}

DWORD CMatrixEcim::MTX_ONLINE_ADD_CONTACT_REQ(CEventData* pEvent) {
  ECIM_LOG('i', "CMatrixEcim::MTX_ONLINE_ADD_CONTACT_REQ", L"pEvent=%p", static_cast<void*>(pEvent));
  const tagECADDCONTACTREQ* request = EcimRecordAs<tagECADDCONTACTREQ>(pEvent);
  if (request == nullptr || m_pAdapter == nullptr) return RESULT_INVALID_PARAM;
  const DWORD ret = m_pAdapter->ReplyAddContact(EcimText(request->number));
  if (ret != 0)
    ECIM_LOG('e', "CMatrixEcim::MTX_ONLINE_ADD_CONTACT_REQ", L"fail reply add contact:ret=%d,num=%s",
             static_cast<int>(ret), EcimText(request->number).GetString());
  return ret;
}

DWORD CMatrixEcim::MTX_ONLINE_BECOME_CONTACT_NTF(CEventData* pEvent) {
  ECIM_LOG('i', "CMatrixEcim::MTX_ONLINE_BECOME_CONTACT_NTF", L"pEvent=%p", static_cast<void*>(pEvent));
  const tagECCONTACTANS* notice = EcimRecordAs<tagECCONTACTANS>(pEvent);
  CDataManager* data = CDataManager::GetInstance();
  if (notice == nullptr || data == nullptr) return RESULT_INVALID_PARAM;
  const CString number = EcimText(notice->number);
  if (number.IsEmpty()) {
    ECIM_LOG('e', "CMatrixEcim::MTX_ONLINE_BECOME_CONTACT_NTF", L"contact number is empty");
    return RESULT_INVALID_PARAM;
  }
  CUser contact;
  contact.uNumber = number;
  contact.m_ullMask = UserCol::id;
  contact.m_ullWhere = UserCol::uNumber;
  const DWORD found = data->GetUser(contact);
  if (found == RESULT_OK) {
    ECIM_LOG('i', "CMatrixEcim::MTX_ONLINE_BECOME_CONTACT_NTF", L"contact already exist:id=%u,num=%s",
             contact.id, number.GetString());
    return 0;
  }
  if (found != RESULT_NOT_EXIST) {
    // Unknown whether the row exists: adding it could make a second one.
    ECIM_LOG('e', "CMatrixEcim::MTX_ONLINE_BECOME_CONTACT_NTF", L"fail query contact:ret=%d,num=%s",
             static_cast<int>(found), number.GetString());
    return found;
  }
  // A peer is no employee: the name it gives is only its nick, and the row
  // gets a placeholder user name and no password, so it never logs in and
  // never stands in for an employee's name.
  contact = CUser();
  // pelkUser rows belong to a business (the column takes no null).
  CRuntimeManager* runtime = CRuntimeManager::GetInstance();
  contact.uBusinessId = runtime != nullptr ? runtime->GetBusinessId() : 0;
  contact.uNumber = number;
  contact.uNick = EcimText(notice->name);
  contact.MakeTempUsername();
  contact.m_ullMask = UserCol::kAll & ~UserCol::id;
  const DWORD added = data->AddUser(contact);
  if (added != 0) {
    ECIM_LOG('e', "CMatrixEcim::MTX_ONLINE_BECOME_CONTACT_NTF", L"fail add contact:ret=%d,num=%s",
             static_cast<int>(added), number.GetString());
    return added;
  }
  return 0;
}

DWORD CMatrixEcim::MTX_ONLINE_LOG_ONLY(CEventData* pEvent) {
  const tagECEVENT* record = EcimRecordAs<tagECEVENT>(pEvent);
  ECIM_LOG('i', "CMatrixEcim::MTX_ONLINE_LOG_ONLY", L"pEvent=%p,event=%d,code=%d,msg=%s",
           static_cast<void*>(pEvent), static_cast<int>(pEvent->GetEventId()),
           record != nullptr ? static_cast<int>(record->code) : 0,
           record != nullptr ? EcimText(record->text).GetString() : L"");
  return 0;
}
