// One page of a list route: the page parameters held to their bounds, the
// count of the route's rows, one query of the page and the reply with
// "total", "page", "pageSize", "return" and the array (null when empty).
// A failed count, or a query that does not start while rows are left at the
// offset, answers 10003 instead of an empty page that looks like the truth.
#pragma once

#include <json/value.h>

#include <type_traits>

#include "api/client_action.h"
#include "data/data_manager.h"
#include "foundation/framework/log_manager.h"

class CDBSmartQuery;

// A page: page below 1 reads as 1, the size is held to 1..the route's maximum.
struct API_PAGE {
  int page;
  int size;
  int offset;
};
API_PAGE ApiClampPage(int page, int size, int maxSize);

// One family of the data model as a list route reads it.
template <class R>
struct API_LIST_KIND {
  LPCWSTR cls;
  LPCSTR function;
  LPCWSTR noun;     // in the log line "success query %d <noun> from offset=%d"
  const char* key;  // the array member
  DWORD (CDataManager::*count)(R&, LPCTSTR, LONG&);
  CDBSmartQuery* (CDataManager::*start)(R&, int, int, LPCTSTR, ULONGLONG, int);
  int (CDataManager::*next)(CDBSmartQuery*, R&);
};

// Serves the page of the rows that filter selects (its column and where
// masks set by the caller) in the given order (0: the database's own) into
// reply, which may already hold members of the route's own. toJson(row, item)
// writes one element; when it returns bool, false (a query of the element's
// own failed) answers 10003 rather than an element with a short array.
template <class R, class ToJson>
BOOL ApiExecuteList(CClientAction& route, const API_LIST_KIND<R>& kind, int maxSize, R& filter,
                    ULONGLONG order, int ascending, ToJson toJson,
                    Json::Value reply = Json::Value(Json::objectValue)) {
  const API_PAGE page =
      ApiClampPage(route.GetParamInt(L"page", 1), route.GetParamInt(L"pagesize", 10), maxSize);
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return route.SendResponseSystemError();

  LONG total = 0;
  if ((data->*kind.count)(filter, nullptr, total) != 0) {
    __LogOutputA('e', kind.cls, &route, kind.function, __LINE__, L"count %s fail", kind.noun);
    return route.SendResponseSystemError();
  }

  Json::Value items(Json::nullValue);
  int fetched = 0;
  CDBSmartQuery* query = (data->*kind.start)(filter, page.size, page.offset, nullptr, order, ascending);
  // No cursor is also the answer for a page past the end; below the total it is a failure.
  if (!query && page.offset < total) {
    __LogOutputA('e', kind.cls, &route, kind.function, __LINE__, L"query %s fail from offset=%d", kind.noun,
                 page.offset);
    return route.SendResponseSystemError();
  }
  if (query) {
    R row;
    while (fetched < page.size) {
      row.m_ullMask = filter.m_ullMask;
      if (!(data->*kind.next)(query, row)) break;
      Json::Value item(Json::objectValue);
      if constexpr (std::is_same_v<decltype(toJson(row, item)), bool>) {
        if (!toJson(row, item)) {
          data->EndQuery(query);
          __LogOutputA('e', kind.cls, &route, kind.function, __LINE__, L"query %s fail at offset=%d",
                       kind.noun, page.offset + fetched);
          return route.SendResponseSystemError();
        }
      } else {
        toJson(row, item);
      }
      items.append(item);
      ++fetched;
    }
    data->EndQuery(query);
  }
  __LogOutputA('i', kind.cls, &route, kind.function, __LINE__, L"success query %d %s from offset=%d", fetched,
               kind.noun, page.offset);

  reply["errCode"] = 0;
  reply["errMsg"] = "SUCCESS";
  reply["total"] = static_cast<Json::Int>(total);
  reply["page"] = page.page;
  reply["pageSize"] = page.size;
  reply["return"] = fetched;
  reply[kind.key] = items;
  return route.SendJsonResponse(reply);
}
