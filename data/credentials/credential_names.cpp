/*
 * Builds the names under which passwords are filed, and tells which settings are filed that way.
 * The prefix keeps equal ids of different kinds apart: "user:7" and "cashier:7". The store seals
 * each value together with its name, so changing a format here cuts off the values already stored.
 */
#include "data/credentials/credential_names.h"

#include <cwchar>

#include "platform/win/codepage.h"

namespace {
bool Is(LPCTSTR a, LPCTSTR b) { return a && b && wcscmp(a, b) == 0; }
// A null id and an id of 0 give the same scope, "0".
std::string Scope(const UINT* id) { return std::to_string(id ? *id : 0); }
}  // namespace

std::string PelkBusinessSecretName(UINT bid) { return "business:" + std::to_string(bid); }

std::string PelkUserSecretName(UINT uid) { return "user:" + std::to_string(uid); }

std::string PelkCashierSecretName(UINT cid) { return "cashier:" + std::to_string(cid); }

std::string PelkTransferSecretName(LPCTSTR guid) { return "transfer:" + win::ToUtf8(guid ? guid : L""); }

// Section "server", key "pwd", business 3 and no cashier give "setting:server.pwd:3:0".
std::string PelkSettingSecretName(const UINT* bid, const UINT* cid, LPCTSTR section, LPCTSTR key) {
  return "setting:" + win::ToUtf8(section ? section : L"") + "." + win::ToUtf8(key ? key : L"") + ":" +
         Scope(bid) + ":" + Scope(cid);
}

bool PelkIsSecretSetting(LPCTSTR section, LPCTSTR key) {
  // The remembered log-in passwords of the till's and the cashier's panels,
  // the business account's password and the message server's password.
  return ((Is(section, L"PelkAdminUI") || Is(section, L"login")) && Is(key, L"LoginPwd")) ||
         (Is(section, L"business") && Is(key, L"password")) || (Is(section, L"server") && Is(key, L"pwd"));
}
