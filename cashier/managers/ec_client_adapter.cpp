#include "cashier/managers/ec_client_adapter.h"

// PLACEHOLDER: the chat client's adapter.
CEClientAdapter::CEClientAdapter() = default;
CEClientAdapter::~CEClientAdapter() { Close(); }
DWORD CEClientAdapter::Create() { return 0; }
DWORD CEClientAdapter::Login(LPCWSTR, LPCWSTR) { return 0; }
DWORD CEClientAdapter::Logout() { return 0; }
DWORD CEClientAdapter::ReplyAddContact(LPCWSTR) { return 0; }
DWORD CEClientAdapter::ListOfflineChats(UINT, UINT) { return 0; }
void CEClientAdapter::Close() {}
void CEClientAdapter::SetNumber(LPCWSTR lpszNumber) { m_csNumber = lpszNumber; }
