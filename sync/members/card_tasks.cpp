/*
 * Lists one member's cards from the cloud and redeems a single card, keeping the local card,
 * definition and member rows in step with the replies. A listing run looks up the member's GUID,
 * gathers the pages in memory, and only then opens a transaction that marks the old cards unusable
 * and stores the gathered ones. A redemption does its whole exchange in the start step: it reads
 * the GUIDs, posts the form, parses the reply and writes the new state back. Both work from the
 * task's own card record, which the constructors seed with the ids.
 */
#include "sync/members/card_tasks.h"

#include "data/data_manager.h"
#include "data/records/card.h"
#include "data/records/customer.h"
#include "foundation/framework/result_codes.h"
#include "foundation/helpers/json_fields.h"
#include "platform/win/codepage.h"
#include "sync/calls/json_read.h"
#include "sync/calls/sync_log.h"
#include "transfer/transfer_protocol.h"

IMPLEMENT_SYNC_TASK(CCustomerCardTask, CSyncTask)
IMPLEMENT_SYNC_TASK(CListCustomerCardTask, CCustomerCardTask)
IMPLEMENT_SYNC_TASK(CConsumeCardTask, CCustomerCardTask)

namespace {

// pelkCard
// pelkCustomerCard
// pelkCustomer
// pelkOrder

const Json::Value& Object(const Json::Value& parent, const char* key) {
  // The shared null value lets callers read on from a missing or mistyped member without a test.
  // Otherwise the reference points into parent, so parent must outlive it.
  static const Json::Value none;
  const Json::Value* member = PelkJsonMember(parent, key);
  return member && member->isObject() ? *member : none;
}

// Leaves out as it was when the key gives no time, so the caller's starting value decides what
// gets stored.
void ReadTime(const Json::Value& json, const char* key, LONGLONG& out) {
  __time64_t time = 0;
  if (JsonGetTime(json, key, time, TRUE)) out = time;
}

// The server's code and message of a reply, for the log.
CString ServerWord(const Json::Value& root) {
  CString message;
  PelkJsonReadText(root, "errMsg", message);
  return message;
}

}  // namespace

// --- CCustomerCardTask ---

CCustomerCardTask::CCustomerCardTask(UINT bid, UINT uid, UINT cardId, UINT memberId)
    : TSyncTaskKind(bid, uid) {
  // Either id may be 0: the list task passes no card id and the redemption no member id. Each task
  // tests the one it depends on before it does anything else.
  m_card.id = cardId;
  m_card.ccCustomerId = memberId;
}

// Works in two rounds, each a lookup by GUID followed by an insert or an update: first the
// definition, then the member's card. The definition has to come first because the card row stores
// its local id.
DWORD CCustomerCardTask::ParserUdpateCustomerCard(const void* item, CCustomerCard* target) {
  const char* const fn = "CCustomerCardTask::ParserUdpateCustomerCard";
  const Json::Value& json = *static_cast<const Json::Value*>(item);
  CCustomerCard& card = target ? *target : m_card;
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;

  card.ccBusinessId = ftBusinessId;
  // The owner is the member the task was made for; it is not read from the card object.
  card.ccCustomerId = m_card.ccCustomerId;
  // These columns are written whether or not the reply has them, so a begin time that is missing
  // stores what the record already held.
  card.m_ullMask = CustomerCardCol::ccBusinessId | CustomerCardCol::ccCardId | CustomerCardCol::ccGuid |
                   CustomerCardCol::ccCustomerId | CustomerCardCol::ccType | CustomerCardCol::ccCode |
                   CustomerCardCol::ccStatus | CustomerCardCol::ccUsable | CustomerCardCol::ccIsGiving |
                   CustomerCardCol::ccIsOutdate | CustomerCardCol::ccIsDelete | CustomerCardCol::ccIsConsume |
                   CustomerCardCol::ccBeginTime | CustomerCardCol::ccEndTime;
  JsonGetString(json, "guid", card.ccGuid, CP_UTF8, FALSE);
  JsonGetString(json, "code", card.ccCode, CP_UTF8, FALSE);
  JsonGetString(json, "status", card.ccStatus, CP_UTF8, FALSE);
  JsonGetInt(json, "usable", card.ccUsable);
  JsonGetInt(json, "giving", card.ccIsGiving);
  JsonGetInt(json, "delete", card.ccIsDelete);
  JsonGetInt(json, "consume", card.ccIsConsume);
  JsonGetInt(json, "outdate", card.ccIsOutdate);
  ReadTime(json, "beginTime", card.ccBeginTime);
  ReadTime(json, "endTime", card.ccEndTime);
  // The two counts are not in the fixed mask above. The helper gets the mask and the column's bit,
  // and a count is written only if the helper adds that bit.
  JsonGetIntSetMask(json, "repeatCount", card.ccRepeatCount, card.m_ullMask, CustomerCardCol::ccRepeatCount);
  JsonGetIntSetMask(json, "consumeCount", card.ccConsumeCount, card.m_ullMask,
                    CustomerCardCol::ccConsumeCount);

  // The definition the card belongs to.
  const Json::Value& source = Object(json, "card");
  CCard def;
  def.cBusinessId = ftBusinessId;
  def.m_ullMask = CardCol::cBusinessId | CardCol::cStatus | CardCol::cType | CardCol::cTitle |
                  CardCol::cSubtitle | CardCol::cColor | CardCol::cDescription | CardCol::cDetail |
                  CardCol::cGuid;
  JsonGetString(source, "guid", def.cGuid, CP_UTF8, FALSE);
  JsonGetString(source, "type", def.cType, CP_UTF8, FALSE);
  // The type comes from the definition and is copied to the card, so a card can be searched by
  // type without reading its definition.
  card.ccType = def.cType;
  JsonGetString(source, "status", def.cStatus, CP_UTF8, FALSE);
  JsonGetString(source, "title", def.cTitle, CP_UTF8, FALSE);
  JsonGetString(source, "subtitle", def.cSubtitle, CP_UTF8, FALSE);
  JsonGetString(source, "color", def.cColor, CP_UTF8, FALSE);
  JsonGetString(source, "desc", def.cDescription, CP_UTF8, FALSE);
  JsonGetString(source, "detail", def.cDetail, CP_UTF8, FALSE);
  // Only cash coupons have these two amounts. For another type their bits stay out of the mask, so
  // an update leaves the stored amounts alone; for CASH both are written even if the reply has
  // just one.
  if (def.cType == L"CASH") {
    const Json::Value& cash = Object(source, "cash");
    DWORD amount = 0;
    if (JsonGetUint(cash, "least", amount)) def.cLeastCost = static_cast<int>(amount);
    if (JsonGetUint(cash, "reduce", amount)) def.cReduceCost = static_cast<int>(amount);
    def.m_ullMask |= CardCol::cLeastCost | CardCol::cReduceCost;
  }

  // The server's GUID within the business identifies a definition, and only the local id is read
  // back. Many cards can share one definition, so it is often there already.
  CCard found;
  found.cBusinessId = ftBusinessId;
  found.cGuid = def.cGuid;
  found.m_ullMask = CardCol::id;
  found.m_ullWhere = CardCol::cBusinessId | CardCol::cGuid;
  DWORD ret = data->GetCard(found);
  if (ret == RESULT_NOT_EXIST) {
    // Without a definition row the card would have nothing to point to, so a failed insert ends
    // the work before the card is touched.
    if ((ret = data->AddCard(def)) != RESULT_OK) {
      SYNC_LOG('e', L"CCustomerCardTask", fn, L"[%d]add card fail:ret=%d,guid=%s", id, ret,
               def.cGuid.GetString());
      return ret;
    }
    SYNC_LOG('i', L"CCustomerCardTask", fn, L"[%d]success add card :id=%u,type=%s,title=%s", id, def.id,
             def.cType.GetString(), def.cTitle.GetString());
  } else if (ret == RESULT_OK) {
    // The found row is overwritten with the fresh definition. If that update fails it is only
    // logged, since the id is still good for the card to refer to.
    def.id = found.id;
    def.m_ullWhere = CardCol::id;
    if ((ret = data->SetCard(def)) != RESULT_OK)
      SYNC_LOG('e', L"CCustomerCardTask", fn, L"[%d]set card fail:ret=%d,id=%u", id, ret, def.id);
  } else {
    SYNC_LOG('e', L"CCustomerCardTask", fn, L"[%d]get card count fail:ret=%d,guid=%s", id, ret,
             def.cGuid.GetString());
  }
  // After an update this is the id found above; after an insert it is the one AddCard left in def.
  card.ccCardId = def.id;

  // Second round, for the member's card itself: again the GUID within the business decides between
  // insert and update, so listing the same card twice gives one row.
  CCustomerCard held;
  held.ccBusinessId = card.ccBusinessId;
  held.ccGuid = card.ccGuid;
  held.m_ullMask = CustomerCardCol::id;
  held.m_ullWhere = CustomerCardCol::ccBusinessId | CustomerCardCol::ccGuid;
  ret = data->GetCustomerCard(held);
  if (ret == RESULT_NOT_EXIST) {
    if ((ret = data->AddCustomerCard(card)) != RESULT_OK) {
      SYNC_LOG('e', L"CCustomerCardTask", fn, L"[%d]add customer card fail:ret=%d,guid=%s", id, ret,
               card.ccGuid.GetString());
      return ret;
    }
  } else if (ret == RESULT_OK) {
    // The id is set only now, so a card passed in by the caller ends up with the id of its stored
    // row.
    card.id = held.id;
    card.m_ullWhere = CustomerCardCol::id;
    if ((ret = data->SetCustomerCard(card)) != RESULT_OK)
      SYNC_LOG('e', L"CCustomerCardTask", fn, L"[%d]set customer card fail:ret=%d,id=%u", id, ret, card.id);
  } else {
    SYNC_LOG('e', L"CCustomerCardTask", fn, L"[%d]get customer card fail:ret=%d,guid=%s", id, ret,
             card.ccGuid.GetString());
  }
  // Failed updates have been logged but do not reach the caller; a failed insert has returned its
  // code earlier.
  return RESULT_OK;
}

// --- CListCustomerCardTask ---

void CListCustomerCardTask::OnEndDownload(CTransferProtocol* p, DWORD result) {
  SYNC_LOG('d', L"CListCustomerCardTask", "CListCustomerCardTask::OnEndDownload", L"[%u]lResult=%d", id,
           result);
  CTransferTask::OnEndDownload(p, result);
}

namespace {

// The 0 stands where the member list names its mark setting: this list keeps no mark. The rule for
// failing items has nothing to act on, as storeItem below returns 0 for each card.
const tagPAGE_LIST_KIND kCardList = {
    L"CListCustomerCardTask",
    "CListCustomerCardTask::OnDownload",
    L"customer card",
    L"[%u]generate list customer card url failed:ret=%d,m_bid=%u",
    0,
    // the whole list every time: see OnDownload
    "cards",
    FALSE,
    FALSE,
    PAGE_ITEM_FAIL_GO_ON,
    {nullptr, nullptr, nullptr},
};

}  // namespace

// Turns the local member id into the cloud GUID, lets the page runner collect every page into
// m_listed, and hands over to StoreListedCards. Any failure before that last call leaves the card
// table untouched.
DWORD CListCustomerCardTask::OnDownload(CTransferProtocol* p) {
  const char* const fn = "CListCustomerCardTask::OnDownload";
  if (m_card.ccCustomerId == 0) {
    SYNC_LOG('e', L"CListCustomerCardTask", fn, L"[%d]invalid bcid", id);
    ftError = L"无效的会员ID";
    return RESULT_INVALID_PARAM;
  }
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  CCustomer member;
  member.id = m_card.ccCustomerId;
  member.bcBusinessId = ftBusinessId;
  member.m_ullMask = CustomerCol::bcGuid;
  // The business is part of the search, so an id that belongs to another business is not found.
  member.m_ullWhere = CustomerCol::id | CustomerCol::bcBusinessId;
  DWORD ret = data->GetCustomer(member);
  if (ret != RESULT_OK) {
    SYNC_LOG('e', L"CListCustomerCardTask", fn, L"[%d]query customer fail:ret=%d,bcid=%d", id, ret,
             m_card.ccCustomerId);
    ftError = L"无效的会员";
    return ret;
  }
  m_strMemberGuid = member.bcGuid;
  // A list that failed half way returns without emptying this, so a second run of the same task
  // would otherwise store those cards too.
  m_listed.clear();

  // Every card not listed becomes unusable, so the whole list is asked for
  // ("fromdate" 0), not only what changed since the member list's mark.
  tagPAGE_LIST_CALLS calls = PageListCalls(&ICloudEndpoint::GetListCustomerCardUrl);
  // Only copies the card and notes its page. Writing here would hold a transaction open across
  // network calls, or change cards before the list is known to be complete.
  calls.storeItem = [this](const Json::Value& item) -> DWORD {
    m_listed.emplace_back(m_list.m_nPage, item);
    return RESULT_OK;
  };
  calls.addLeadFields = [this](CTransferProtocol* protocol) {
    protocol->AddPostFieldString(L"cguid", m_strMemberGuid, CP_UTF8);
  };
  calls.addFields = [](CTransferProtocol* protocol) { protocol->AddPostFieldLong(L"fromdate", 0); };
  ret = m_list.Run(*this, p, kCardList, calls);
  if (ret != RESULT_OK) return ret;
  return StoreListedCards();
}

// Expects a complete list in m_listed and a data manager, which OnDownload has tested for.
DWORD CListCustomerCardTask::StoreListedCards() {
  const char* const fn = "CListCustomerCardTask::StoreListedCards";
  CDataManager* data = CDataManager::GetInstance();
  DWORD ret = data->Begin();
  if (ret != RESULT_OK) {
    SYNC_LOG('e', L"CListCustomerCardTask", fn, L"[%d]begin transaction fail:ret=%d", id, ret);
    return ret;
  }
  // Marking comes before storing: the listed cards then get their own usable value back, while the
  // other way round they would all end as unusable. Only the usable column of this member's cards
  // is changed.
  CCustomerCard unusable;
  unusable.ccBusinessId = ftBusinessId;
  unusable.ccCustomerId = m_card.ccCustomerId;
  unusable.ccUsable = 0;
  unusable.m_ullMask = CustomerCardCol::ccUsable;
  unusable.m_ullWhere = CustomerCardCol::ccBusinessId | CustomerCardCol::ccCustomerId;
  data->SetCustomerCard(unusable);  // a member without cards has nothing to mark

  // A page's result is its last card's; a failing page ends the list, as it
  // would have while the pages arrived.
  DWORD result = RESULT_OK;
  for (size_t i = 0; i < m_listed.size(); ++i) {
    // A fresh record for each card keeps values and mask bits of one card from reaching the next.
    CCustomerCard card;
    result = ParserUdpateCustomerCard(&m_listed[i].second, &card);
    // The size test comes first so that the last card never looks past the end. With cards on
    // pages 1, 1, 2 and results fail, 0, fail, the first failure is passed over because page 1
    // ends well; the third ends the loop and is returned.
    const bool lastOfPage = i + 1 == m_listed.size() || m_listed[i + 1].first != m_listed[i].first;
    if (lastOfPage && result != RESULT_OK) break;
  }
  m_listed.clear();
  // This is also reached after a break, so the marks and the cards stored up to then are kept
  // while the failing result still goes back to the caller.
  if ((ret = data->Commit()) != RESULT_OK) {
    SYNC_LOG('e', L"CListCustomerCardTask", fn, L"[%d]commit fail:ret=%d", id, ret);
    data->Rollback();
    return ret;
  }
  return result;
}

// --- CConsumeCardTask ---

CConsumeCardTask::CConsumeCardTask(UINT bid, UINT uid, UINT cardId, UINT oid, LPCWSTR serverNumber)
    : TSyncTaskKind(bid, uid, cardId, 0u), m_strServerNumber(serverNumber ? serverNumber : L"") {
  // With 0 the order lookup is skipped and no order GUID goes into the form.
  m_order.id = oid;
}

// Nothing is left to send here, because OnStartUpload has already posted the form and handled the
// reply.
DWORD CConsumeCardTask::OnUpload(CTransferProtocol*) {
  SYNC_LOG('d', L"CConsumeCardTask", "CConsumeCardTask::OnUpload", L"[%u]done in start", id);
  return RESULT_OK;
}

void CConsumeCardTask::OnEndUpload(CTransferProtocol* p, DWORD result) {
  SYNC_LOG('d', L"CConsumeCardTask", "CConsumeCardTask::OnEndUpload", L"[%u]lResult=%d", id, result);
  CTransferTask::OnEndUpload(p, result);
}

DWORD CConsumeCardTask::OnStartUpload(CTransferProtocol* p) {
  const char* const fn = "CConsumeCardTask::OnStartUpload";
  // Starts each attempt without doubt. The returns ahead of the form, such as for card id 0 or an
  // unknown order, leave it FALSE, since nothing has been sent by then.
  m_bInDoubt = FALSE;
  if (m_card.id == 0) {
    SYNC_LOG('e', L"CConsumeCardTask", fn, L"[%d]invalid customer card id", id);
    ftError = L"无效的卡券ID";
    return RESULT_INVALID_PARAM;
  }
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  // Only the GUID is read, into the task's own record; the cloud knows the card by that and not by
  // its local id.
  m_card.m_ullMask = CustomerCardCol::ccGuid;
  m_card.m_ullWhere = CustomerCardCol::id;
  DWORD ret = data->GetCustomerCard(m_card);
  if (ret != RESULT_OK) {
    SYNC_LOG('e', L"CConsumeCardTask", fn, L"[%d]query customer card fail:ret=%d,ccid=%d", id, ret,
             m_card.id);
    ftError = L"无效的卡券ID";
    return ret;
  }
  if (m_order.id != 0) {
    m_order.m_ullMask = OrderCol::oGuid;
    m_order.m_ullWhere = OrderCol::id;
    if ((ret = data->GetOrder(m_order)) != RESULT_OK) {
      SYNC_LOG('e', L"CConsumeCardTask", fn, L"[%d]query order fail:ret=%d,oid=%d", id, ret, m_order.id);
      ftError = L"无效的订单";
      return ret;
    }
  }
  CString url;
  ICloudEndpoint* sync = Endpoint();
  // A missing endpoint takes the same way out as a URL that could not be made.
  ret = sync ? sync->GetConsumeCardUrl(ftBusinessId, ftUserId, url) : RESULT_INTERNAL_ERROR;
  if (ret != RESULT_OK) {
    ftError.Format(L"(%u)generate consume card url failed", ret);
    return ret;
  }
  ftUrl = url;
  PrepareResponse(p);
  p->SetUseSSL(1);
  ret = p->BeginPostForm(url, 0);
  // Each step runs only if the one before it succeeded, so a form that lacks a field is never
  // posted. Order and server number are optional and left out when empty.
  if (ret == RESULT_OK) ret = p->AddPostFieldString(L"ccguid", m_card.ccGuid, CP_UTF8);
  if (ret == RESULT_OK && !m_order.oGuid.IsEmpty())
    ret = p->AddPostFieldString(L"oguid", m_order.oGuid, CP_UTF8);
  if (ret == RESULT_OK && !m_strServerNumber.IsEmpty())
    ret = p->AddPostFieldString(L"serverNumber", m_strServerNumber, CP_UTF8);
  if (ret == RESULT_OK) ret = p->StartPostForm();
  if (ret != RESULT_OK) {
    SYNC_LOG('e', L"CConsumeCardTask", fn, L"[%u]http post fail:ret=%u,ccid=%u", id, ret, m_card.id);
    // A failed post does not tell whether the cloud has redeemed the card, so the failure is
    // judged before its code is returned.
    JudgeLostReply(p);
    return ret;
  }
  return ParserConsumeResponse(p);
}

DWORD CConsumeCardTask::ParserConsumeResponse(CTransferProtocol* p) {
  const char* const fn = "CConsumeCardTask::ParserConsumeResponse";
  Json::Value root;
  const DWORD ret = ParserResponse(p, root);
  // Judged before the return below, so that a refusal passes through here as well as a success.
  JudgeReply(p, ret);
  // Leaves before any row is written, which is how a refused card keeps its state.
  if (ret != RESULT_OK) return ret;
  const Json::Value& info = Object(root, "cardInfo");
  CString guid, code;
  PelkJsonReadText(info, "guid", guid);
  PelkJsonReadText(info, "code", code);
  SYNC_LOG('i', L"CConsumeCardTask", fn, L"[%d]consumed:guid=%s,code=%s,msg=%s", id, guid.GetString(),
           code.GetString(), ServerWord(root).GetString());

  // What the reply leaves out reads as empty, 0 or time 0, and is written so.
  CCustomerCard row;
  // A separate record with just four columns in its mask, so the rest of the stored card stays as
  // it is.
  row.id = m_card.id;
  row.ccStatus.Empty();
  JsonGetString(info, "status", row.ccStatus, CP_UTF8, FALSE);
  JsonGetInt(info, "usable", row.ccUsable);
  JsonGetInt(info, "consume", row.ccIsConsume);
  ReadTime(info, "consumeAt", row.ccConsumeAt);
  row.m_ullMask = CustomerCardCol::ccStatus | CustomerCardCol::ccUsable | CustomerCardCol::ccIsConsume |
                  CustomerCardCol::ccConsumeAt;
  row.m_ullWhere = CustomerCardCol::id;
  // The cloud has redeemed the card by now. A failed local write is therefore logged and the call
  // still succeeds, or the cashier would take the card as unused.
  if (DWORD r = CDataManager::GetInstance()->SetCustomerCard(row); r != RESULT_OK)
    SYNC_LOG('e', L"CConsumeCardTask", fn, L"[%d]update customer card fail：ret=%d", id, r);
  // Lets GetCustomerCard hand the new state to whoever holds the task, even when the row could not
  // be written.
  m_card.ccStatus = row.ccStatus;
  m_card.ccUsable = row.ccUsable;
  m_card.ccIsConsume = row.ccIsConsume;
  m_card.ccConsumeAt = row.ccConsumeAt;
  return RESULT_OK;
}
