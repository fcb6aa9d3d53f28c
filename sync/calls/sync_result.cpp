// The reply envelope and the table of server codes.
#include "sync/calls/sync_result.h"

#include <json/reader.h>

#include <algorithm>
#include <memory>
#include <string>

#include "foundation/framework/result_codes.h"
#include "platform/win/codepage.h"
#include "sync/calls/json_read.h"
#include "sync/calls/sync_log.h"
#include "sync/manager/sync_manager.h"
#include "transfer/failure_text.h"

// The array takes its size from its rows and the walks below check no count, so the negative end
// row is their only bound and must stay last.
const tagSERVER_ERROR CSyncManager::s_serverErrors[] = {
    {0, RESULT_OK, L"成功"},
    {10001, RESULT_NO_PERMISSION, L"没有权限"},
    {10002, RESULT_EXCEPTION, L"发生异常"},
    {10003, RESULT_INTERNAL_ERROR, L"内部错误"},
    {10004, RESULT_INVALID_FORMAT, L"无效格式"},
    {10005, RESULT_INVALID_OPERATION, L"无效操作"},
    {10006, RESULT_INVALID_PARAM, L"无效参数"},
    {10007, RESULT_NOT_LOGGED_IN, L"未登录"},
    {10008, RESULT_UNSUPPORTED, L"不支持的操作"},
    {10009, RESULT_EXPIRED, L"已过期"},
    {10010, RESULT_NOT_EXIST, L"不存在"},
    {10011, RESULT_INVALID_METHOD, L"无效的方法"},
    {10012, RESULT_INVALID_IDENTITY, L"无效的身份"},
    {10013, RESULT_TOKEN_EXPIRED, L"访问句柄已经过期"},
    {10014, RESULT_NETWORK_ERROR, L"网络异常"},
    {10015, RESULT_OPERATION_FAILED, L"操作失败"},
    {20001, RESULT_NO_STOCK, L"无库存"},
    {20002, RESULT_LOW_STOCK, L"库存不足"},
    {30001, RESULT_PAY_SYSTEM_ERROR, L"支付系统异常"},
    {30002, RESULT_INVALID_TRADE_ID, L"交易ID无效"},
    {30003, RESULT_ORDER_PAID, L"订单已支付"},
    {30004, RESULT_ORDER_NUMBER_REUSED, L"订单号重复使用"},
    {30005, RESULT_NO_PAY_RIGHT, L"商户无支付权限"},
    {30006, RESULT_QRCODE_EXPIRED, L"二维码已过期，请刷新重试"},
    {30007, RESULT_BALANCE_LOW, L"余额不足"},
    {30008, RESULT_CARD_TYPE_UNSUPPORTED, L"不支持的卡类型"},
    {30009, RESULT_ORDER_CLOSED, L"订单已关闭"},
    {30009, RESULT_ORDER_REVOKED, L"订单已撤销"},
    {30010, RESULT_BANK_ERROR, L"银行系统异常"},
    {30011, RESULT_PAY_PASSWORD_NEEDED, L"请输入支付密码"},
    {30012, RESULT_AUTH_CODE_PARAM, L"授权码参数错误"},
    {30013, RESULT_AUTH_CODE_CHECK, L"授权码检验错误"},
    {30014, RESULT_PAY_AGAIN, L"请重新发起支付"},
    {30015, RESULT_REFUND_TOO_HIGH, L"退款金额大于支付金额"},
    {30026, RESULT_PAY_TOO_HIGH, L"支付金额超过订单金额"},
    {-1, RESULT_INTERNAL_ERROR, nullptr},
};

// Every row is tried and a later match replaces an earlier one, so 30009 ends as
// RESULT_ORDER_REVOKED. A code without a row keeps the starting RESULT_INTERNAL_ERROR.
DWORD CSyncManager::ConvertResponse(UINT uid, LONG errCode) {
  DWORD result = RESULT_INTERNAL_ERROR;
  for (const tagSERVER_ERROR* row = s_serverErrors; row->lServerCode >= 0; ++row) {
    if (row->lServerCode != errCode) continue;
    result = row->dwResult;
    // These two results return at once after marking the token of uid, so the lookup has a side
    // effect and belongs to a reply that really came for that user.
    if (result == RESULT_TOKEN_EXPIRED || result == RESULT_INVALID_IDENTITY) {
      PelkMarkTokenExpired(uid);
      return result;
    }
  }
  return result;
}

// The last matching row wins here as well, so 30009 gives the text of the revoked order. The
// returned pointer lies in text and holds only until text is changed or destroyed.
const wchar_t* CSyncManager::GetErrorCodeMessage(LONG errCode, CString& text) {
  for (const tagSERVER_ERROR* row = s_serverErrors; row->lServerCode >= 0; ++row)
    if (row->lServerCode == errCode) text = row->lpszMessage;
  return text;
}

const wchar_t* CSyncManager::GetResultMessage(DWORD result, CString& text) {
  for (const tagSERVER_ERROR* row = s_serverErrors; row->lServerCode >= 0; ++row)
    if (row->dwResult == result) text = row->lpszMessage;
  return text;
}

bool PelkIsRefusal(LONG serverCode) {
  // 10002 exception, 10003 internal error, 10007 not logged in, 10012 invalid
  // identity, 10013 token expired, 10014 network.
  for (LONG passing : {10002L, 10003L, 10007L, 10012L, 10013L, 10014L})
    if (serverCode == passing) return false;
  // Any other nonzero code is a refusal, even one without a row in the table.
  return serverCode != 0;
}

namespace {

constexpr size_t kLoggedReplyChars = 512;

// Parses without ever throwing: jsoncpp throws on nesting deeper than its limit.
bool ParseJson(const char* text, size_t length, Json::Value& root) {
  // A plain syntax error comes back as false from parse, and an exception is turned into the same
  // false, so the caller has one failure to handle. The parser's own error text is dropped.
  try {
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    return reader->parse(text, text + length, &root, &errors);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

// An empty or null token gives an empty string, so a log line still shows whether there was a
// token.
CString PelkMaskToken(LPCWSTR token) { return token && *token ? CString(L"***") : CString(); }

CString PelkReplyForLog(const char* text, size_t length) {
  // A null text is read as empty whatever length says.
  std::wstring wide = win::FromUtf8(std::string_view(text ? text : "", text ? length : 0));
  // Values of secret members, quoted or not: "access_token":"abc" -> "access_token":"***".
  for (const wchar_t* key : {L"\"access_token\"", L"\"password\"", L"\"pwd\"", L"\"refresh_token\""}) {
    // Keys are searched with their quotes, so a longer name that merely contains one does not
    // match. Each search resumes one character after the last hit, which finds repeated members
    // and always moves forward.
    for (size_t at = wide.find(key); at != std::wstring::npos; at = wide.find(key, at + 1)) {
      size_t pos = wide.find_first_not_of(L" \t\r\n", at + wcslen(key));
      // The same quoted word without a colon after it is a value, not a member name, and is left
      // as it is.
      if (pos == std::wstring::npos || wide[pos] != L':') continue;
      pos = wide.find_first_not_of(L" \t\r\n", pos + 1);
      if (pos == std::wstring::npos) break;
      size_t end;
      if (wide[pos] == L'"') {
        // Only the text between the quotes is replaced: in "pwd":"ab" the value runs from 7 to 9
        // and the result is "pwd":"***". A backslash skips two characters, so an escaped quote
        // does not end the value early and leave its rest in the log.
        ++pos;
        end = pos;
        while (end < wide.size() && wide[end] != L'"') end += wide[end] == L'\\' ? 2 : 1;
        // A backslash as the last character steps one past the end; without this limit the length
        // given to replace would be wrong.
        end = std::min(end, wide.size());
      } else {
        end = wide.find_first_of(L",} \t\r\n", pos);
        if (end == std::wstring::npos) end = wide.size();
      }
      wide.replace(pos, end - pos, L"***");
    }
  }
  // The limit counts the masked text, so a cut line holds 512 characters and the three dots.
  if (wide.size() > kLoggedReplyChars) {
    wide.resize(kLoggedReplyChars);
    wide += L"...";
  }
  return CString(wide.c_str());
}

tagREPLY_VERDICT PelkJudgeReply(const char* text, size_t length, UINT uid, UINT taskId, Json::Value& root,
                                E_REPLY_FORMAT_TEXT style) {
  tagREPLY_VERDICT verdict;
  SYNC_STATIC_LOG('d', L"CSyncTask", "CSyncTask::ParserResponse", L"[%u]response=%s", taskId,
                  PelkReplyForLog(text, length).GetString());
  // Clears what the caller's root held before, so old data cannot pass for this reply's.
  root = Json::Value();
  const bool parsed = text && ParseJson(text, length, root);
  LONG code = 0;
  // A reply that is just null passes as an envelope without an error code and so counts as success
  // with no data.
  bool badEnvelope = !parsed || !(root.isObject() || root.isNull());
  const bool hasCode = !badEnvelope && PelkJsonMember(root, "errCode") != nullptr;
  // An absent "errCode" leaves code at 0, which is success; only one that is present but cannot be
  // read spoils the envelope.
  if (hasCode && !PelkJsonReadInt32(root, "errCode", code)) badEnvelope = true;
  if (badEnvelope) {
    // lServerCode stays 0 here. CSyncTask relies on a failure with code 0 to tell an unreadable
    // reply from an error the server stated.
    verdict.dwResult = RESULT_INVALID_PARAM;
    // The cashier reads this text; what was wrong with the reply goes to the log only.
    if (style == REPLY_TEXT_PLAIN)
      verdict.strError = kUnreadableReplyMessage;
    else
      verdict.strError = PelkFailureText(RESULT_INVALID_PARAM, kUnreadableReplyMessage);
    SYNC_STATIC_LOG('e', L"CSyncTask", "CSyncTask::ParserResponse", L"[%u]invalid json format:response=%s",
                    taskId, PelkReplyForLog(text, length).GetString());
    // Drops whatever a failed parse or a wrong envelope left in root.
    root = Json::Value();
    return verdict;
  }
  if (code == 0) return verdict;
  CString message;
  PelkJsonReadText(root, "errMsg", message);
  verdict.lServerCode = code;
  // Code 30007 with the message 余额不足 gives "[30007]余额不足".
  verdict.strError.Format(L"[%u]%s", static_cast<UINT>(code), message.GetString());
  SYNC_STATIC_LOG('e', L"CSyncTask", "CSyncTask::ParserResponse", L"[%u]server error:errCode=%d,errMsg=%s",
                  taskId, code, message.GetString());
  // The raw code is kept beside the shared result, because codes without a row all become
  // RESULT_INTERNAL_ERROR and could not be told apart by it.
  verdict.dwResult = CSyncManager::ConvertResponse(uid, code);
  return verdict;
}
