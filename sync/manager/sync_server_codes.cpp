// The sync manager's face of the server code table kept in sync/calls.
#include "sync/calls/server_errors.h"
#include "sync/manager/sync_manager.h"

const tagSERVER_ERROR (&CSyncManager::s_serverErrors)[kServerErrorRows + 1] = g_serverErrors;

DWORD CSyncManager::ConvertResponse(UINT uid, LONG errCode) { return PelkConvertResponse(uid, errCode); }

const wchar_t* CSyncManager::GetErrorCodeMessage(LONG errCode, CString& text) {
  return PelkErrorCodeMessage(errCode, text);
}

const wchar_t* CSyncManager::GetResultMessage(DWORD result, CString& text) {
  return PelkResultMessage(result, text);
}
