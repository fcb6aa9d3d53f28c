// The paged download every master-data list shares: ask the cloud for the
// list page by page, store each item through the list's own reader, and keep
// the reply's time mark in the business's setting row only when the whole
// list went in, so that the next sync asks only for what changed since.
//
// A list task keeps one CPageList and runs it from its OnDownload with its
// own description (address, request, setting row, array key, how a failing
// item ends the page, display lines) and its item reader.
#pragma once

#include <functional>

#include "platform/win/cstring.h"
#include "platform/win/types.h"

namespace Json {
class Value;
}
class CSyncTask;
class CTransferProtocol;

// What an item that cannot be stored does to its page.
enum E_PAGE_ITEM_FAILURE {
  PAGE_ITEM_FAIL_GO_ON = 0,     // later items are still stored; the page's result is its last item's
  PAGE_ITEM_FAIL_END_LIST = 1,  // the page and the list end with the item's code
  PAGE_ITEM_FAIL_END_PAGE = 2,  // the page ends with 0; later pages are still asked
  PAGE_ITEM_FAIL_SKIP = 3,      // later items are still stored; the page's result is 0
};

struct tagPAGE_LIST_KIND {
  LPCWSTR lpszClass;    // log tag
  LPCSTR lpszFunction;  // log method name
  LPCWSTR lpszName;     // in "(%u)generate list %s url failed"
  LPCWSTR lpszUrlLog;   // "[%u]generate ... failed:ret=%d,m_bid=%u"
  int nSettingRow;      // the high-water mark of the business; 0: none, no "fromdate" sent
  LPCSTR lpszArrayKey;  // the reply's array of items
  BOOL bGet;            // GET with page and mark in the address, else a form POST
  BOOL bReturnCount;    // only the first "return" items, else every item
  E_PAGE_ITEM_FAILURE eItemFailure;
  // The display lines, null for none.
  struct {
    LPCWSTR lpszStartLine;
    LPCWSTR lpszMarkedLine;    // the mark was written
    LPCWSTR lpszUnmarkedLine;  // a page was read but no mark written; "%s" takes ftError
  } lines;
};

// What a run needs of its task (lambdas of the task reach its protected steps).
struct tagPAGE_LIST_CALLS {
  std::function<DWORD(UINT page, CString& url)> buildUrl;
  std::function<void(CTransferProtocol*)> prepareReply;
  std::function<DWORD(CTransferProtocol*, Json::Value&)> judgeReply;
  std::function<DWORD(const Json::Value& item)> storeItem;
  // Optional: read what the request needs before the first page (nonzero ends the run).
  std::function<DWORD()> before;
  // Optional: form fields before "page" (the list's own keys that lead its form).
  std::function<void(CTransferProtocol*)> addLeadFields;
  // Optional: form fields after "page" and "fromdate".
  std::function<void(CTransferProtocol*)> addFields;
};

class CPageList {
 public:
  CPageList() { Reset(); }
  // Page 1, pages 1, no total.
  void Reset();
  DWORD Run(CSyncTask& task, CTransferProtocol* p, const tagPAGE_LIST_KIND& kind,
            const tagPAGE_LIST_CALLS& calls);

  LONG m_nTotal = 0;     // "total" of the last page
  LONG m_nPageSize = 0;  // "pageSize" of the last page
  LONG m_nPage = 1;      // the page to ask for next
  LONG m_nPages = 1;     // worked out from the last page
  BOOL m_bAllStored = FALSE;
  LONG m_nFromDate = 0;  // "fromDate" of the last page: the mark to keep

 private:
  DWORD SendPage(CSyncTask& task, CTransferProtocol* p, const tagPAGE_LIST_KIND& kind,
                 const tagPAGE_LIST_CALLS& calls, const CString& url);
  DWORD ReadPage(CSyncTask& task, CTransferProtocol* p, const tagPAGE_LIST_KIND& kind,
                 const tagPAGE_LIST_CALLS& calls);
};

// Pages of a list of total items, pageSize a page; a size of 0 or below (or a
// negative total) makes the page just read the last: 0.
LONG PelkPageCount(LONG total, LONG pageSize);
