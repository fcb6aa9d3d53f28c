/*
 * Passes one name and value at a time to the program folder's credential store, logs any error
 * text and returns the store's result unchanged.
 */
#include "data/credentials/secret_values.h"

#include "data/credentials/credential_store.h"
#include "foundation/framework/result_codes.h"
#include "foundation/log/log_sink.h"

namespace {

void LogFailure(const char* function, DWORD ret, const CString& error) {
  // The text decides, not ret: a lost key gives RESULT_NOT_EXIST with a text and is logged.
  if (!error.IsEmpty())
    __LogOutputA('e', L"CCredentialStore", nullptr, function, __LINE__, L"%s:ret=%d", error.GetString(), ret);
}

}  // namespace

DWORD PelkGetSecret(const std::string& name, CString& value) {
  CString error;
  DWORD ret = CCredentialStore::OfProgramFolder().Get(name, value, error);
  LogFailure("CCredentialStore::Get", ret, error);
  return ret;
}

DWORD PelkPutSecret(const std::string& name, LPCWSTR value) {
  CString error;
  DWORD ret = CCredentialStore::OfProgramFolder().Put(name, value, error);
  LogFailure("CCredentialStore::Put", ret, error);
  return ret;
}
