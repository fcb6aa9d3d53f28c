// The chat connection's receipts, offline-list pages and group answers.
#include <stdint.h>

#include "cashier/managers/ec_client_adapter.h"
#include "cashier/managers/ecim_events.h"
#include "cashier/managers/ecim_record_text.h"
#include "cashier/managers/matrix_ecim.h"
#include "chat/client/client_events.h"
#include "data/data_manager.h"
#include "data/records/chat_message.h"
#include "foundation/framework/log_manager.h"
#include "foundation/framework/result_codes.h"

namespace {

constexpr wchar_t kTag[] = L"CMatrixEcim";

// Both macros use `this` and the line of the place where they are used, so they only work inside
// member functions. ECIM_METHOD_LOG also declares a local object, so a scope can hold one of them.
#define ECIM_LOG(level, fn, ...) __LogOutputA(level, kTag, this, fn, __LINE__, __VA_ARGS__)
#define ECIM_METHOD_LOG(fn, ...) CMethodLog methodLog_('i', kTag, this, fn, __LINE__, __VA_ARGS__)

}  // namespace

// Marks the stored message that the receipt names by its guid. Nothing is read first: the update
// alone finds the row, and its result is returned to the caller.
DWORD CMatrixEcim::MTX_ONLINE_RECV_RECEIPT(CEventData* pEvent) {
  const char* const fn = "CMatrixEcim::MTX_ONLINE_RECV_RECEIPT";
  ECIM_METHOD_LOG(fn, L"pEvent=%p", pEvent);
  const tagECCHATRECEIPT* receipt = EcimRecordAs<tagECCHATRECEIPT>(pEvent);
  if (receipt == nullptr) return RESULT_INVALID_PARAM;
  CChatMessage message;
  message.mguid = EcimText(receipt->guid);
  ECIM_LOG('i', fn, L"msgid=%s", message.mguid.GetString());
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) return RESULT_INTERNAL_ERROR;
  message.mstatus = 4;
  // m_ullMask picks the columns written and m_ullWhere the columns matched, so only mstatus
  // changes; the other fields of this otherwise unfilled message must stay out of the mask.
  message.m_ullMask = ChatMessageCol::mstatus;
  message.m_ullWhere = ChatMessageCol::mguid;
  const DWORD ret = data->SetChatMessage(message);
  if (ret != RESULT_OK)
    ECIM_LOG('e', fn, L"fail update chat message send status:ret=%u,msgid=%s", ret,
             message.mguid.GetString());
  return ret;
}

DWORD CMatrixEcim::MTX_ONLINE_LIST_OFFLINE_ANS(CEventData* pEvent) {
  const char* const fn = "CMatrixEcim::MTX_ONLINE_LIST_OFFLINE_ANS";
  ECIM_METHOD_LOG(fn, L"pEvent=%p", pEvent);
  const tagECLISTOFFLINECHATANS* answer = EcimRecordAs<tagECLISTOFFLINECHATANS>(pEvent);
  if (answer == nullptr) return RESULT_INVALID_PARAM;
  if (answer->code != 0) {
    ECIM_LOG('e', fn, L"fail list offline chats:code=%u,msg=%s", answer->code,
             EcimText(answer->text).GetString());
    // The server's own code goes back to the caller, and no further page is asked for.
    return answer->code;
  }
  ECIM_LOG('i', fn, L"Receive total=%d,return=%d,offset=%d", static_cast<int>(answer->total),
           static_cast<int>(answer->count), static_cast<int>(answer->offset));
  // An empty page ends the paging too: a total the server never reaches
  // would otherwise ask for the same page for ever.
  const uint64_t next = static_cast<uint64_t>(answer->offset) + answer->count;
  // Each answer asks for the page after it, so the paging runs from event to event without a loop
  // here. With total 45 and pages of 20: 0+20 asks from 20, 20+20 asks from 40, and 40+5 reaches
  // 45 and stops. The sum is made in 64 bits before it is compared.
  if (answer->count == 0 || next >= answer->total) return RESULT_OK;
  if (m_pAdapter == nullptr) return RESULT_INTERNAL_ERROR;
  const DWORD ret = m_pAdapter->ListOfflineChats(0, static_cast<UINT>(next));
  if (ret != RESULT_OK)
    ECIM_LOG('e', fn, L"fail list offline chats:ret=%u,offset=%u", ret, static_cast<UINT>(next));
  return ret;
}

DWORD CMatrixEcim::MTX_ONLINE_QUIT_GROUP_ANS(CEventData* pEvent) {
  const char* const fn = "CMatrixEcim::MTX_ONLINE_QUIT_GROUP_ANS";
  ECIM_METHOD_LOG(fn, L"pEvent=%p", pEvent);
  const tagECGROUPINFO* answer = EcimRecordAs<tagECGROUPINFO>(pEvent);
  if (answer == nullptr) return RESULT_INVALID_PARAM;
  // A refusal by the server is only logged: the method returns RESULT_OK whatever the code is.
  ECIM_LOG('i', fn, L"quit group ans:code=%d,msg=%s", static_cast<int>(answer->code),
           EcimText(answer->text).GetString());
  return RESULT_OK;
}

DWORD CMatrixEcim::MTX_ONLINE_GET_GROUP_ANS(CEventData* pEvent) {
  ECIM_METHOD_LOG("CMatrixEcim::MTX_ONLINE_GET_GROUP_ANS", L"pEvent=%p", pEvent);
  return _MTX_UPDATE_GROUP_INFO(pEvent);
}

DWORD CMatrixEcim::MTX_ONLINE_GROUP_CHANGE_NTF(CEventData* pEvent) {
  ECIM_METHOD_LOG("CMatrixEcim::MTX_ONLINE_GROUP_CHANGE_NTF", L"pEvent=%p", pEvent);
  return _MTX_UPDATE_GROUP_INFO(pEvent);
}

DWORD CMatrixEcim::_MTX_UPDATE_GROUP_INFO(CEventData* pEvent) {
  // The till keeps no group details beyond what received messages name.
  const tagECGROUPINFO* info = EcimRecordAs<tagECGROUPINFO>(pEvent);
  // A missing record is accepted here and logged with an empty group, unlike in the handlers
  // above. The temporary text lives until the whole log call ends, so the pointer passed stays
  // valid.
  ECIM_LOG('i', "CMatrixEcim::_MTX_UPDATE_GROUP_INFO", L"pEvent=%p,group=%s", pEvent,
           info != nullptr ? EcimText(info->number).GetString() : L"");
  return RESULT_OK;
}
