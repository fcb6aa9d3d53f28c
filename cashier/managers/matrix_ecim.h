// The chat connection state machine: 4 states by 45 events, run on the chat
// manager's event thread one event at a time. It tracks the connection to the
// message server, keeps the chat account's pelkUser row, stores received
// messages and receipts, pages through offline messages, accepts contact
// requests and turns a new-order notice into a hidden online order for the
// online-order manager.
//
//   matrix_ecim.cpp           the table, log-in and log-out, connection, contacts
//   matrix_ecim_messages.cpp  received texts, files and system messages, their
//                             sender and receiver, and the messages kept after
//                             a database failure (ecim_embedded_file.cpp saves
//                             a file carried inside a message)
//   matrix_ecim_answers.cpp   receipts, offline lists and group answers
//   matrix_ecim_order.cpp     the new-order notice
#pragma once

#include <deque>
#include <memory>

#include "foundation/framework/matrix.h"
#include "platform/win/cstring.h"
#include "platform/win/types.h"

class CChatMessage;
class CEcimManager;
class CEClientAdapter;
class CEventData;
struct tagECEVENT;
struct tagECLOGINANS;

enum EEcimStatus : int {
  ECIM_STATUS_OFFLINE = 0,
  ECIM_STATUS_LOGINING = 1,
  ECIM_STATUS_LOGOUTING = 2,
  ECIM_STATUS_ONLINE = 3,
  ECIM_STATUS_COUNT = 4,
};

enum EEcimEvent : int {
  ECIM_EVENT_CONNECT = 0,
  ECIM_EVENT_DISCONNECT = 1,
  ECIM_EVENT_LOGIN = 2,
  ECIM_EVENT_LOGIN_ANS = 3,
  ECIM_EVENT_LOGOUT = 4,
  ECIM_EVENT_LOGOUT_ANS = 5,
  ECIM_EVENT_FORCE_LOGOUT = 6,
  ECIM_EVENT_UNUSED = 7,
  ECIM_EVENT_GET_USER_ANS = 8,
  ECIM_EVENT_SET_USER_ANS = 9,
  ECIM_EVENT_CHANGE_STATUS_ANS = 10,
  ECIM_EVENT_CONTACT_INFO_NTF = 11,
  ECIM_EVENT_LIST_CONTACT_ANS = 12,
  ECIM_EVENT_ADD_CONTACT_ANS = 13,
  ECIM_EVENT_ADD_CONTACT_REQ = 14,
  ECIM_EVENT_REPLY_ADD_CONTACT_ANS = 15,
  ECIM_EVENT_BECOME_CONTACT_NTF = 16,
  ECIM_EVENT_REFUSE_ADD_CONTACT_NTF = 17,
  ECIM_EVENT_REMOVE_CONTACT_ANS = 18,
  ECIM_EVENT_ADD_GROUP_ANS = 19,
  ECIM_EVENT_GET_GROUP_ANS = 20,
  ECIM_EVENT_SET_GROUP_ANS = 21,
  ECIM_EVENT_GROUP_CHANGE_NTF = 22,
  ECIM_EVENT_LIST_GROUP_ANS = 23,
  ECIM_EVENT_LIST_GROUP_MEMBER_ANS = 24,
  ECIM_EVENT_ADD_GROUP_MEMBER_ANS = 25,
  ECIM_EVENT_REMOVE_GROUP_MEMBER_ANS = 26,
  ECIM_EVENT_JOIN_GROUP_NTF = 27,
  ECIM_EVENT_QUIT_GROUP_ANS = 28,
  ECIM_EVENT_QUIT_GROUP_NTF = 29,
  ECIM_EVENT_GIVE_GROUP_ADMIN_NTF = 30,
  ECIM_EVENT_ADD_GROUP_MEMBER_NTF = 31,
  ECIM_EVENT_REMOVE_GROUP_MEMBER_NTF = 32,
  ECIM_EVENT_RECV_RECEIPT = 33,
  ECIM_EVENT_RECV_CHAT = 34,
  ECIM_EVENT_RECV_FILE = 35,
  ECIM_EVENT_RECV_SYSTEM_MESSAGE = 36,
  ECIM_EVENT_LIST_OFFLINE_ANS = 37,
  ECIM_EVENT_ACD_LOGIN_ANS = 38,
  ECIM_EVENT_ACD_LOGOUT_NOTIFY = 39,
  ECIM_EVENT_ACD_STATUS_NOTIFY = 40,
  ECIM_EVENT_ACD_ACCEPT_CALL_REQ = 41,
  ECIM_EVENT_ACD_CALL_CONNECT_NOTIFY = 42,
  ECIM_EVENT_ACD_END_CALL_NOTIFY = 43,
  ECIM_EVENT_NEW_ORDER_NOTIFY = 44,
  ECIM_EVENT_COUNT = 45,
};

class CMatrixEcim : public CMatrix {
 public:
  CMatrixEcim();  // 4 x 45, every cell empty
  ~CMatrixEcim() override;

  // Fills the 47 cells; the OR of the results (0).
  DWORD Initialize();
  void SetLinks(CEcimManager* pManager, CEClientAdapter* pAdapter) {
    m_pManager = pManager;
    m_pAdapter = pAdapter;
  }

  // --- matrix_ecim.cpp: connection ---
  DWORD MTX_OFFLINE_LOGIN(CEventData* pEvent);
  DWORD MTX_OFFLINE_LOGIN_ANS(CEventData* pEvent);
  DWORD MTX_ALL_CONNECT(CEventData* pEvent);
  DWORD MTX_LI_DISCONNECT(CEventData* pEvent);
  DWORD MTX_LI_LOGIN_ANS(CEventData* pEvent);
  DWORD MTX_LO_DISCONNECT(CEventData* pEvent);
  DWORD MTX_LO_LOGOUT_ANS(CEventData* pEvent);
  DWORD MTX_ONLINE_DISCONNECT(CEventData* pEvent);
  DWORD MTX_ONLINE_LOGOUT(CEventData* pEvent);
  DWORD MTX_ONLINE_FORCE_LOGOUT(CEventData* pEvent);
  DWORD MTX_ONLINE_ADD_CONTACT_REQ(CEventData* pEvent);
  DWORD MTX_ONLINE_BECOME_CONTACT_NTF(CEventData* pEvent);
  // The answers and notices the till only logs (their record is released with the event).
  DWORD MTX_ONLINE_LOG_ONLY(CEventData* pEvent);

  // --- matrix_ecim_messages.cpp: messages ---
  DWORD MTX_ONLINE_RECV_CHAT(CEventData* pEvent);
  DWORD MTX_ONLINE_RECV_FILE(CEventData* pEvent);
  DWORD MTX_ONLINE_RECV_SYSTEM_MESSAGE(CEventData* pEvent);
  DWORD MTX_ONLINE_RECV_RECEIPT(CEventData* pEvent);
  DWORD MTX_ONLINE_LIST_OFFLINE_ANS(CEventData* pEvent);
  DWORD MTX_ONLINE_QUIT_GROUP_ANS(CEventData* pEvent);
  DWORD MTX_ONLINE_GET_GROUP_ANS(CEventData* pEvent);
  DWORD MTX_ONLINE_GROUP_CHANGE_NTF(CEventData* pEvent);

  // --- matrix_ecim_order.cpp: online orders ---
  DWORD MTX_ONLINE_NEW_ORDER_NOTIFY(CEventData* pEvent);

 private:
  // The login answer of the OFFLINE and LOGINING cells.
  DWORD _MTX_ON_LOGIN_ANS(const tagECLOGINANS& answer);
  // Resolves sender and receiver of a received message; 0, or 6 (stop).
  DWORD _MTX_INIT_RECV_CHAT_FROM_TO(CChatMessage& message);
  DWORD _MTX_UPDATE_GROUP_INFO(CEventData* pEvent);
  // Stores one received text, file or system message (event id, record);
  // 0 stored or dropped as a duplicate, else the failing code (the message
  // is then kept in m_pending when a database failure caused it).
  DWORD StoreReceived(int nEventId, const std::shared_ptr<tagECEVENT>& record);
  // Stores the kept messages again, in the order they came.
  void RetryPending();

  CEcimManager* m_pManager = nullptr;     // the manager that owns this machine
  CEClientAdapter* m_pAdapter = nullptr;  // the manager's; not owned
  struct PENDING {
    int nEventId;
    std::shared_ptr<tagECEVENT> record;
  };
  // Received messages kept after a database failure, stored again before the
  // next received message and after the next log-in (event thread only).
  std::deque<PENDING> m_pending;
};
