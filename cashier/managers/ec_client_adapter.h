// The till's one chat client: made and opened with the configured server,
// device and business, logged in and out, and answering contact requests.
// Used from the chat manager's event thread only (Create and Close from the
// thread that starts and stops the program, while no event is handled).
#pragma once

#include <stdint.h>

#include "platform/win/cstring.h"
#include "platform/win/types.h"

class IEClient;

class CEClientAdapter {
 public:
  CEClientAdapter();
  virtual ~CEClientAdapter();  // closes a client still open
  CEClientAdapter(const CEClientAdapter&) = delete;
  CEClientAdapter& operator=(const CEClientAdapter&) = delete;

  // 0; 9 when a client exists already; 1 when the library does not open it
  // (the client then stays made).
  DWORD Create();
  // The client's Login result; the account is "number@business" (or a bare number).
  DWORD Login(LPCWSTR lpszAccount, LPCWSTR lpszPassword);
  DWORD Logout();  // 0
  // Accepts the contact request of that chat number ("OK"); the library's result.
  DWORD ReplyAddContact(LPCWSTR lpszNumber);
  // The client's ListOfflineChats result.
  DWORD ListOfflineChats(UINT nFirst, UINT nOffset);
  // Destroys the client (closing it); nothing without one.
  void Close();

  IEClient* GetClient() const { return m_pClient; }
  const CString& GetAccount() const { return m_csAccount; }
  const CString& GetBusiness() const { return m_csBusiness; }
  const CString& GetNumber() const { return m_csNumber; }
  // The number the server confirmed: the account becomes "number@business".
  void SetNumber(LPCWSTR lpszNumber);

 private:
  IEClient* m_pClient = nullptr;  // the library's; destroyed through its client manager (Close)
  CString m_csAccount;
  CString m_csBusiness;
  CString m_csNumber;
  CString m_csDeviceMac;
  CString m_csServer;
  uint16_t m_nPort = 9876;
};
