/*
 * Gives a route its request data and its ways to reply. ParserContent reads the body and fills the
 * query and body parameter maps; GetParam and the helpers built on it read only those maps, so it
 * has to run first. The connection, request and manager are plain pointers set from outside and
 * are not freed here. Replies go out as a JSON value or as an envelope of code and message.
 */
#include "api/client_action.h"

#include <civetweb.h>

#include <strings.h>

#include <climits>
#include <cwchar>

#include "api/api_log.h"
#include "api/busy_locks.h"
#include "api/reply_writer.h"
#include "api/uri_text.h"
#include "foundation/kit/param_helpers.h"
#include "platform/win/codepage.h"

namespace {

constexpr wchar_t kClass[] = L"CClientAction";

bool IsChunked(const mg_connection* conn) {
  const char* te = mg_get_header(conn, "Transfer-Encoding");
  return te && strcasecmp(te, "chunked") == 0;
}

}  // namespace

IMPLEMENT_DYNCREATE(CClientAction, CObject)

CClientAction::CClientAction() = default;
CClientAction::~CClientAction() = default;

// Splitting comes before decoding: "a=1%262&b=3" gives a = "1&2" and b = "3". Decoding first would
// cut the value of a at the encoded "&".
BOOL CClientAction::SplitParams(LPCWSTR text, API_PARAMS& params) {
  bool broken = false;
  CString name, value;
  for (LPCWSTR at = QVGetNextParam(text, name, value, L" \t\r\n=&", L'='); at;
       at = QVGetNextParam(at, name, value, L" \t\r\n=&", L'=')) {
    std::wstring key = ApiDecodeQueryText(name.GetString(), broken);
    params[std::move(key)] = ApiDecodeQueryText(value.GetString(), broken);
  }
  return broken ? FALSE : TRUE;
}

API_BODY_RESULT CClientAction::ReadContent() {
  m_content.clear();
  // Without a connection or request the body counts as read and empty.
  if (!m_pConn || !m_pRequest) return API_BODY_OK;
  const long long length = m_pRequest->content_length;
  // CivetWeb reports -1 when the length is not known, so only a declared length within the bound
  // is logged.
  if (length > 0 && length <= API_MAX_BODY_BYTES)
    PELK_API_LOG('d', kClass, "CClientAction::ReadContent", L"new pbuf(%d bytes)", int(length + 1));
  mg_connection* conn = m_pConn;
  const API_BODY_RESULT result = ApiReadBody([conn](char* buf, size_t n) { return mg_read(conn, buf, n); },
                                             length, IsChunked(conn), m_content);
  if (result == API_BODY_NO_MEMORY)
    PELK_API_LOG('e', kClass, "CClientAction::ReadContent", L"new pbuf(%d bytes) fail", int(length + 1));
  return result;
}

void CClientAction::ParserContent() {
  // The body can be taken from the connection only once. A second call keeps the stored text and
  // result, and just splits the query and form again.
  if (!m_bContentRead) {
    m_bodyResult = ReadContent();
    m_bContentRead = TRUE;
    m_strBody = m_content.empty() ? CString() : CString(win::FromUtf8(m_content).c_str());
  }
  const char* query = m_pRequest ? m_pRequest->query_string : nullptr;
  m_strQuery = query ? CString(win::FromUtf8(query).c_str()) : CString();
  m_queryParams.clear();
  // A broken escape in the query is kept as it stands, as in the path.
  SplitParams(m_strQuery, m_queryParams);
  ParserForm();
}

BOOL CClientAction::ParserForm() {
  m_bodyParams.clear();
  // A broken escape is reported through the flag alone; the return value stays TRUE.
  m_bFormBroken = !SplitParams(m_strBody, m_bodyParams);
  return TRUE;
}

BOOL CClientAction::Execute() { return FALSE; }

BOOL CClientAction::GetParam(LPCWSTR name, CString& value) const {
  if (!name) return FALSE;
  auto it = m_queryParams.find(name);
  // The body is asked only when the query lacks the name. An empty query value still wins: "?rid="
  // with rid=5 in the body gives "". On FALSE, value is left as it was.
  if (it == m_queryParams.end()) {
    it = m_bodyParams.find(name);
    if (it == m_bodyParams.end()) return FALSE;
  }
  value = it->second.c_str();
  return TRUE;
}

int CClientAction::GetParamInt(LPCWSTR name, int def) const {
  CString text;
  if (!GetParam(name, text)) return def;
  // As atoi: an optional sign and the leading digits; clamped rather than overflowing.
  const long long n = std::wcstoll(text.GetString(), nullptr, 10);
  // Parsed as long long so that the range can be tested: "3000000000" gives 2147483647, while
  // "12ab" gives 12.
  if (n > INT_MAX) return INT_MAX;
  if (n < INT_MIN) return INT_MIN;
  return static_cast<int>(n);
}

BOOL CClientAction::GetAccessToken(CString& token) const {
  // An empty parameter does not count, and the header is tried next.
  if (GetParam(L"access_token", token) && !token.IsEmpty()) return TRUE;
  const char* header = m_pConn ? mg_get_header(m_pConn, "Authorization") : nullptr;
  if (!header) return FALSE;
  // The scheme is compared without regard to case. The 7 is the length of "Bearer " with its
  // blank; further blanks are skipped below.
  if (strncasecmp(header, "Bearer ", 7) != 0) return FALSE;
  const char* value = header + 7;
  while (*value == ' ') ++value;
  token = win::FromUtf8(value).c_str();
  token.Trim();
  return token.IsEmpty() ? FALSE : TRUE;
}

std::string CClientAction::GetRemoteAddress() const { return m_pRequest ? m_pRequest->remote_addr : ""; }

BOOL CClientAction::SendJsonResponse(Json::Value& value) {
  const std::string text = ApiWriteJson(value);
  // Empty text means that the value could not be written. Nothing is sent then, and the caller
  // gets FALSE.
  if (text.empty()) {
    PELK_API_LOG('e', kClass, "CClientAction::SendJsonResponse", L"fail write resposne");
    return FALSE;
  }
  ApiWriteReply(m_pConn, text.data(), text.size());
  return TRUE;
}

BOOL CClientAction::SendResponseInvalidParameter(LPCWSTR msg) {
  return ApiSendEnvelope(m_pConn, API_ERR_INVALID_PARAM, msg);
}

BOOL CClientAction::SendResponseBusy(LPCWSTR msg) {
  // A null message falls back to the standard busy text.
  return ApiSendEnvelope(m_pConn, API_ERR_BUSY, msg ? msg : API_MSG_BUSY);
}

BOOL CClientAction::SendResponseSystemError(LPCWSTR msg) {
  return ApiSendEnvelope(m_pConn, API_ERR_SYSTEM, msg ? msg : API_MSG_SYSTEM_ERROR);
}

BOOL CClientAction::TryLockRoom(UINT rid) {
  if (g_busyRooms.insert(rid).second) return TRUE;
  SendResponseBusy(API_MSG_BUSY);
  return FALSE;
}

BOOL CClientAction::TryLockOrder(UINT oid) {
  if (g_busyOrders.insert(oid).second) return TRUE;
  SendResponseBusy(API_MSG_BUSY);
  return FALSE;
}
