#include "sync/calls/image_reply.h"

#include <json/reader.h>
#include <json/value.h>

#include <cstring>
#include <memory>
#include <string>

#include "data/records/transfer.h"
#include "foundation/framework/result_codes.h"
#include "platform/win/tchar.h"
#include "sync/calls/json_read.h"
#include "sync/calls/reply_envelope.h"
#include "sync/calls/sync_log.h"

DWORD PelkCheckImageReply(CTransfer& task, const char* body, LONG length, LPCWSTR cls, LPCSTR function,
                          LPCWSTR displayFormat) {
  const size_t size = body && length > 0 ? strnlen(body, static_cast<size_t>(length)) : 0;
  Json::Value root;
  // A body with a zero byte before its end is binary, never a JSON document.
  if (size == 0 || size != static_cast<size_t>(length)) {
    __LogOutputA('d', cls, &task, function, __LINE__, L"[%u]server response:(%d bytes of data)", task.id,
                 length);
    return RESULT_OK;
  }
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string errors;
  if (!reader->parse(body, body + size, &root, &errors)) return RESULT_OK;  // the file itself
  __LogOutputA('d', cls, &task, function, __LINE__, L"[%u]server response:%s", task.id,
               PelkReplyForLog(body, size).GetString());
  LONG code = 0;
  if (PelkJsonReadInt32(root, "errCode", code) && code != 0) {
    tagREPLY_VERDICT verdict = PelkJudgeReply(body, size, task.ftUserId, task.id, root);
    task.ftError = verdict.strError;
    __LogOutputA('e', cls, &task, function, __LINE__, L"[%u]server response error: errcode=%u,errmsg=%s",
                 task.id, static_cast<UINT>(code), task.ftError.GetString());
    __LogOutputA('e', L"syncdisp", &task, function, __LINE__, displayFormat, task.ftError.GetString());
    return verdict.dwResult;
  }
  return 1;  // data where a file was expected
}

bool PelkIsWebAddress(LPCWSTR url) {
  return url && (_wcsnicmp(url, L"http://", 7) == 0 || _wcsnicmp(url, L"https://", 8) == 0);
}
