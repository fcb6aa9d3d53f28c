/*
 * Carries events from the chat library's thread to the chat manager's event thread. The callback
 * looks up the state machine's event for a library id, drops ignored ids, copies the record into a
 * CEventDataEcim and posts that to the event manager. The record's bytes sit in one shared buffer,
 * so event and clones can be passed between threads without copying it again. Failures are logged
 * and the event is lost; the library is answered 0 either way.
 */
#include "cashier/managers/ecim_events.h"

#include <string.h>

#include <new>

#include "cashier/managers/ecim_manager.h"
#include "cashier/managers/matrix_ecim.h"
#include "foundation/framework/event_manager.h"
#include "foundation/framework/result_codes.h"
#include "foundation/log/log_sink.h"

namespace {

constexpr wchar_t kTag[] = L"MyECEventCallback";

// The largest record the library raises is a custom message (about 15 KB);
// a size far beyond it is a broken header, not a record to copy.
constexpr uint32_t kMaxRecordSize = 64 * 1024;

}  // namespace

// Indexed by the library's event id: the row for id n must stand at position n, because the lookup
// does not compare dwLibraryEvent. A new id needs its row in the right place and a larger
// ECIM_EVENT_MAP_SIZE. A size larger than the list would leave zeroed rows, which map to event 0
// and not to the ignoring -1.
const ECIM_EVENT_MAP_ROW EcimEventMap[ECIM_EVENT_MAP_SIZE] = {
    {EC_EVENT_NONE, -1},
    {EC_EVENT_CONNECT, ECIM_EVENT_CONNECT},
    {EC_EVENT_DISCONNECT, ECIM_EVENT_DISCONNECT},
    {EC_EVENT_REGISTER_ANS, -1},
    {EC_EVENT_GET_USER_ANS, ECIM_EVENT_GET_USER_ANS},
    {EC_EVENT_SET_USER_ANS, ECIM_EVENT_SET_USER_ANS},
    {EC_EVENT_SEARCH_USER_ANS, -1},
    {EC_EVENT_LOGIN_ANS, ECIM_EVENT_LOGIN_ANS},
    {EC_EVENT_LOGOUT_ANS, ECIM_EVENT_LOGOUT_ANS},
    {EC_EVENT_FORCE_LOGOUT, ECIM_EVENT_FORCE_LOGOUT},
    {EC_EVENT_CHANGE_STATUS_ANS, ECIM_EVENT_CHANGE_STATUS_ANS},
    {EC_EVENT_ADD_CONTACT_ANS, ECIM_EVENT_ADD_CONTACT_ANS},
    {EC_EVENT_ADD_CONTACT_REQ, ECIM_EVENT_ADD_CONTACT_REQ},
    {EC_EVENT_REPLY_ADD_CONTACT_ANS, ECIM_EVENT_REPLY_ADD_CONTACT_ANS},
    {EC_EVENT_BECOME_CONTACT_NOTIFY, ECIM_EVENT_BECOME_CONTACT_NTF},
    {EC_EVENT_REFUSE_ADD_CONTACT_NOTIFY, ECIM_EVENT_REFUSE_ADD_CONTACT_NTF},
    {EC_EVENT_REMOVE_CONTACT_ANS, ECIM_EVENT_REMOVE_CONTACT_ANS},
    {EC_EVENT_LIST_CONTACT_ANS, ECIM_EVENT_LIST_CONTACT_ANS},
    {EC_EVENT_CONTACT_INFO_NOTIFY, ECIM_EVENT_CONTACT_INFO_NTF},
    {EC_EVENT_TEXT_MESSAGE, ECIM_EVENT_RECV_CHAT},
    {EC_EVENT_FILE_MESSAGE, ECIM_EVENT_RECV_FILE},
    {EC_EVENT_SYSTEM_MESSAGE, ECIM_EVENT_RECV_SYSTEM_MESSAGE},
    {EC_EVENT_CUSTOM_MESSAGE, -1},
    {EC_EVENT_CHAT_RECEIPT, ECIM_EVENT_RECV_RECEIPT},
    {EC_EVENT_LIST_OFFLINE_CHAT_ANS, ECIM_EVENT_LIST_OFFLINE_ANS},
    {EC_EVENT_ADD_GROUP_ANS, ECIM_EVENT_ADD_GROUP_ANS},
    {EC_EVENT_GET_GROUP_ANS, ECIM_EVENT_GET_GROUP_ANS},
    {EC_EVENT_SET_GROUP_ANS, ECIM_EVENT_SET_GROUP_ANS},
    {EC_EVENT_GROUP_CHANGE_NOTIFY, ECIM_EVENT_GROUP_CHANGE_NTF},
    {EC_EVENT_LIST_GROUP_ANS, ECIM_EVENT_LIST_GROUP_ANS},
    {EC_EVENT_LIST_GROUP_MEMBERS_ANS, ECIM_EVENT_LIST_GROUP_MEMBER_ANS},
    {EC_EVENT_JOIN_GROUP_ANS, -1},
    {EC_EVENT_JOIN_GROUP_NOTIFY, ECIM_EVENT_JOIN_GROUP_NTF},
    {EC_EVENT_QUIT_GROUP_ANS, ECIM_EVENT_QUIT_GROUP_ANS},
    {EC_EVENT_QUIT_GROUP_NOTIFY, ECIM_EVENT_QUIT_GROUP_NTF},
    {EC_EVENT_GIVE_GROUP_ADMIN, ECIM_EVENT_GIVE_GROUP_ADMIN_NTF},
    {EC_EVENT_ADD_GROUP_MEMBER_ANS, ECIM_EVENT_ADD_GROUP_MEMBER_ANS},
    {EC_EVENT_ADD_GROUP_MEMBERS, ECIM_EVENT_ADD_GROUP_MEMBER_NTF},
    {EC_EVENT_REMOVE_GROUP_MEMBER_ANS, ECIM_EVENT_REMOVE_GROUP_MEMBER_ANS},
    {EC_EVENT_REMOVE_GROUP_MEMBERS, ECIM_EVENT_REMOVE_GROUP_MEMBER_NTF},
    {EC_EVENT_CREATE_CALL_ANS, -1},
    {EC_EVENT_INVITE_CALL_REQ, -1},
    {EC_EVENT_END_CALL_NOTIFY, -1},
    {EC_EVENT_ACD_LOGIN_ANS, ECIM_EVENT_ACD_LOGIN_ANS},
    {EC_EVENT_ACD_LOGOUT_NOTIFY, ECIM_EVENT_ACD_LOGOUT_NOTIFY},
    {EC_EVENT_ACD_STATUS_NOTIFY, ECIM_EVENT_ACD_STATUS_NOTIFY},
    {EC_EVENT_ACD_CALL_AGENT_ANSWER, -1},
    {EC_EVENT_ACD_ACCEPT_CALL_REQ, ECIM_EVENT_ACD_ACCEPT_CALL_REQ},
    {EC_EVENT_ACD_ACCEPT_CALL_NOTIFY, -1},
    {EC_EVENT_ACD_CALL_CONNECT_NOTIFY, ECIM_EVENT_ACD_CALL_CONNECT_NOTIFY},
    {EC_EVENT_ACD_END_CALL_NOTIFY, ECIM_EVENT_ACD_END_CALL_NOTIFY},
    {EC_EVENT_NEW_ORDER, ECIM_EVENT_NEW_ORDER_NOTIFY},
};

// The comparison is unsigned, so one test covers the whole range: 51 reads the last row, 52 and
// above give -1.
int EcimMatrixEventOf(uint32_t dwLibraryEvent) {
  if (dwLibraryEvent >= static_cast<uint32_t>(ECIM_EVENT_MAP_SIZE)) return -1;
  return EcimEventMap[dwLibraryEvent].nMatrixEvent;
}

// Runs on the library's thread, so it only copies and posts; the state machine's handlers run
// later on the manager's event thread. The id is logged before the lookup, so ignored events show
// up in the log too.
uint32_t MyECEventCallback(tagECEVENT* pEvent) {
  if (pEvent == nullptr) return 0;
  __LogOutputA('i', kTag, nullptr, "MyECEventCallback", __LINE__, L"Receive chatlib event=%d",
               static_cast<int>(pEvent->event));
  const int nEventId = EcimMatrixEventOf(pEvent->event);
  if (nEventId < 0) return 0;
  // The library reuses its record once this returns: the event carries a copy.
  std::unique_ptr<CEventDataEcim> event = CEventDataEcim::FromRecord(nEventId, pEvent);
  if (!event) {
    __LogOutputA('e', kTag, nullptr, "MyECEventCallback", __LINE__, L"fail copy chatlib event=%d,size=%u",
                 static_cast<int>(pEvent->event), pEvent->size);
    return 0;
  }
  CEventManager* events = CEventManager::GetInstance();
  // The event is only lent to PostEvent: the unique_ptr deletes it when this function returns, so
  // whatever is queued beyond that has to be a clone.
  const DWORD ret = events != nullptr ? events->PostEvent(event.get()) : RESULT_UNSUPPORTED;
  if (ret != RESULT_OK)
    __LogOutputA('e', kTag, nullptr, "MyECEventCallback", __LINE__, L"fail post chatlib event=%d:ret=%d",
                 static_cast<int>(pEvent->event), static_cast<int>(ret));
  return 0;
}

// Checks the record's own size field before trusting it for the copy: it must cover at least the
// common header and be at most 65536 bytes. Anything else gives null, and so does a call while no
// chat manager exists, since the event's kind comes from the manager.
std::unique_ptr<CEventDataEcim> CEventDataEcim::FromRecord(int nEventId, const tagECEVENT* pRecord) {
  if (pRecord == nullptr || pRecord->size < sizeof(tagECEVENT) || pRecord->size > kMaxRecordSize)
    return nullptr;
  CEcimManager* manager = CEcimManager::GetInstance();
  if (manager == nullptr) return nullptr;
  const uint32_t size = pRecord->size;
  // Runs on the library's thread: memory running out gives null, never an exception.
  std::unique_ptr<unsigned char[]> bytes(new (std::nothrow) unsigned char[size]);
  std::unique_ptr<CEventDataEcim> event(new (std::nothrow) CEventDataEcim);
  if (!bytes || !event) return nullptr;
  // Copies the full size and not just the header, because the concrete records extend tagECEVENT;
  // EcimRecordAs later compares this same size field with the type a handler asks for.
  memcpy(bytes.get(), pRecord, size);
  // The record is read in place in its buffer, which the event and its clones share.
  std::shared_ptr<unsigned char[]> buffer(std::move(bytes));
  // This shared_ptr points at the record but shares ownership of the byte buffer, so the last
  // owner frees the buffer as the array it was allocated as, not as a tagECEVENT.
  event->m_record = std::shared_ptr<tagECEVENT>(buffer, reinterpret_cast<tagECEVENT*>(buffer.get()));
  event->SetKind(manager->GetEventKind());
  event->SetEventId(nEventId);
  // A bare pointer that owns nothing: it is valid only while this event or one of its clones holds
  // m_record.
  event->SetParamPoint(0, event->m_record.get());
  return event;
}

// The copy constructor copies the shared pointer and not the bytes, so the address in parameter 0
// stays good in the clone even after the original is gone.
std::unique_ptr<CEventData> CEventDataEcim::Clone() const { return PelkCloneEvent(*this); }
