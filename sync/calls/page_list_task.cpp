#include "sync/calls/page_list_task.h"

#include <json/value.h>

#include <algorithm>
#include <climits>

#include "data/data_manager.h"
#include "foundation/framework/result_codes.h"
#include "foundation/helpers/json_fields.h"
#include "sync/calls/json_read.h"
#include "sync/calls/sync_log.h"
#include "sync/calls/sync_task.h"
#include "transfer/secret_mask.h"
#include "transfer/transfer_protocol.h"

LONG PelkPageCount(LONG total, LONG pageSize) {
  if (pageSize <= 0 || total <= 0) return 0;
  const long long pages = (static_cast<long long>(total) + pageSize - 1) / pageSize;
  return static_cast<LONG>(std::min<long long>(pages, INT_MAX));
}

void CPageList::Reset() {
  m_nTotal = 0;
  m_nPageSize = 0;
  m_nPage = 1;
  m_nPages = 1;
  m_bAllStored = FALSE;
  m_nFromDate = 0;
}

DWORD CPageList::Run(CSyncTask& task, CTransferProtocol* p, const tagPAGE_LIST_KIND& kind,
                     const tagPAGE_LIST_CALLS& calls) {
  Reset();
  m_bAllStored = TRUE;
  if (kind.lines.lpszStartLine)
    __LogOutputA('i', L"syncdisp", &task, kind.lpszFunction, __LINE__, L"%s", kind.lines.lpszStartLine);
  if (calls.before) {
    if (DWORD ret = calls.before(); ret != RESULT_OK) return ret;
  }

  DWORD result = RESULT_OK;
  for (;;) {
    CString url;
    DWORD ret = calls.buildUrl(static_cast<UINT>(m_nPage), url);
    if (ret != RESULT_OK) {
      __LogOutputA('e', kind.lpszClass, &task, kind.lpszFunction, __LINE__, kind.lpszUrlLog, task.id, ret,
                   task.ftBusinessId);
      task.ftError.Format(L"(%u)generate list %s url failed", ret, kind.lpszName);
      return ret;
    }
    task.ftUrl = url;
    if ((ret = SendPage(task, p, kind, calls, url)) != RESULT_OK) return ret;
    result = ReadPage(task, p, kind, calls);
    // The next page follows the one asked, whatever page number the reply
    // names, so a reply that repeats or lacks it cannot keep the loop going.
    const LONG asked = m_nPage;
    m_nPage = asked + 1;
    if (result != RESULT_OK || asked >= m_nPages) break;
  }

  BOOL marked = FALSE;
  if (result == RESULT_OK && m_bAllStored && m_nFromDate > 0 && kind.nSettingRow != 0) {
    const UINT bid = task.ftBusinessId;
    CDataManager* data = CDataManager::GetInstance();
    DWORD ret = data ? data->SetSettingLong(&bid, kind.nSettingRow, m_nFromDate) : RESULT_INTERNAL_ERROR;
    if (ret != RESULT_OK) {
      __LogOutputA('e', kind.lpszClass, &task, kind.lpszFunction, __LINE__,
                   L"[%u]set last updated fail:ret=%d,setting=%d", task.id, ret, kind.nSettingRow);
      result = ret;
    } else {
      marked = TRUE;
    }
  }
  if (marked && kind.lines.lpszMarkedLine)
    __LogOutputA('i', L"syncdisp", &task, kind.lpszFunction, __LINE__, L"%s", kind.lines.lpszMarkedLine);
  else if (!marked && kind.lines.lpszUnmarkedLine)
    __LogOutputA('i', L"syncdisp", &task, kind.lpszFunction, __LINE__, kind.lines.lpszUnmarkedLine,
                 task.ftError.GetString());
  return result;
}

DWORD CPageList::SendPage(CSyncTask& task, CTransferProtocol* p, const tagPAGE_LIST_KIND& kind,
                          const tagPAGE_LIST_CALLS& calls, const CString& url) {
  calls.prepareReply(p);
  DWORD ret;
  if (kind.bGet) {
    p->SetUseSSL(1);
    ret = p->DoHttpGet(url, nullptr, 0);
  } else {
    const UINT bid = task.ftBusinessId;
    CDataManager* data = CDataManager::GetInstance();
    const LONG mark = data && kind.nSettingRow != 0 ? data->GetSettingLong(&bid, kind.nSettingRow) : 0;
    p->SetUseSSL(0);  // an "https" address sets it again
    ret = p->BeginPostForm(url, 0);
    if (ret == RESULT_OK) {
      if (calls.addLeadFields) calls.addLeadFields(p);
      p->AddPostFieldLong(L"page", m_nPage);
      if (kind.nSettingRow != 0) p->AddPostFieldLong(L"fromdate", mark);
      if (calls.addFields) calls.addFields(p);
      ret = p->StartPostForm();
    }
  }
  if (ret != RESULT_OK) {
    __LogOutputA('e', kind.lpszClass, &task, kind.lpszFunction, __LINE__,
                 kind.bGet ? L"[%u]http get fail:ret=%u,url=%s" : L"[%u]http post fail:ret=%u,url=%s",
                 task.id, ret, PelkMaskSecrets(url).GetString());
    task.SetTransportError(p);
  }
  return ret;
}

DWORD CPageList::ReadPage(CSyncTask& task, CTransferProtocol* p, const tagPAGE_LIST_KIND& kind,
                          const tagPAGE_LIST_CALLS& calls) {
  Json::Value root;
  DWORD ret = calls.judgeReply(p, root);
  if (ret != RESULT_OK) return ret;

  int fromDate = 0, total = 0, pageSize = 0, page = 0, count = 0;
  JsonGetInt(root, "fromDate", fromDate);
  JsonGetInt(root, "total", total);
  JsonGetInt(root, "pageSize", pageSize);
  JsonGetInt(root, "page", page);
  JsonGetInt(root, "return", count);
  m_nFromDate = fromDate;
  m_nTotal = total;
  m_nPageSize = pageSize;
  m_nPages = PelkPageCount(total, pageSize);
  __LogOutputA('i', kind.lpszClass, &task, kind.lpszFunction, __LINE__,
               L"[%u]server response total=%u,return=%u,pageSize=%u,page=%d", task.id, total, count, pageSize,
               page);

  const Json::Value* items = PelkJsonMember(root, kind.lpszArrayKey);
  if (count <= 0 || !items || !items->isArray()) return RESULT_OK;
  // "return" never reads past the array.
  Json::ArrayIndex n = items->size();
  if (kind.bReturnCount) n = std::min<Json::ArrayIndex>(n, static_cast<Json::ArrayIndex>(count));
  DWORD result = RESULT_OK;
  for (Json::ArrayIndex i = 0; i < n; ++i) {
    result = calls.storeItem((*items)[i]);
    if (result == RESULT_OK) continue;
    m_bAllStored = FALSE;
    if (kind.eItemFailure == PAGE_ITEM_FAIL_END_LIST) return result;
    if (kind.eItemFailure == PAGE_ITEM_FAIL_END_PAGE) return RESULT_OK;
  }
  return kind.eItemFailure == PAGE_ITEM_FAIL_SKIP ? RESULT_OK : result;
}
