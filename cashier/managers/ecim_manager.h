// The chat manager ("ecim"): the till's connection to the message server. It
// owns the chat client (through its adapter) and the connection state
// machine, which runs every chat event on the manager's event thread.
#pragma once

#include <memory>

#include <mutex>

#include "data/records/user.h"
#include "foundation/framework/manager.h"
#include "platform/win/cstring.h"

class CEClientAdapter;
class CMatrixEcim;

class CEcimManager : public CManager {
  DECLARE_DYNCREATE(CEcimManager)

 public:
  CEcimManager();
  ~CEcimManager() override;
  static CEcimManager* GetInstance();

  // Makes the adapter (no client yet) and the state machine (4 x 45).
  DWORD Initialize() override;
  // Makes and opens the chat client, then starts the event thread; a client
  // that cannot be made or opened fails the start ("fail create ecclient:ret=%d").
  DWORD Startup() override;
  // Stops the event thread first, then closes the client.
  void Shutdown() override;
  void Cleanup() override;

  // Post LOGIN (account, password) or LOGOUT to the event thread; 0 (the
  // outcome comes as MSVR_LOGIN_NOTIFY or MSVR_LOGOUT_NOTIFY). The password
  // is never logged.
  DWORD Login(LPCWSTR lpszAccount, LPCWSTR lpszPassword);
  DWORD Logout();

  // The chat user offline: status 0 stored on its pelkUser row (uOnline,
  // uStatus) and reported to the UI manager.
  void SetUserOffline();

  // A copy of the chat user record (any thread): its online flag is the
  // message server's status the main window shows.
  CUser GetChatUser() const;
  // Replaces the chat user record (the state machine, on the event thread).
  void SetChatUser(const CUser& user);

  CEClientAdapter* GetAdapter() const { return m_pAdapter.get(); }
  CMatrixEcim* GetEcimMatrix() const { return m_pMatrix.get(); }

 protected:
  CMatrix* GetMatrix() override;
  // Runs the event through the state machine, then logs that it was handled
  // ("event=%d,status=%d,ret=%d"), so a waiter knows the handler has ended.
  DWORD ExecuteMatrix(CEventData* pEvent) override;

 private:
  mutable std::mutex m_userMutex;  // guards m_chatUser against the GUI thread's reads
  CUser m_chatUser;
  CString m_csPassword;
  std::unique_ptr<CMatrixEcim> m_pMatrix;
  std::unique_ptr<CEClientAdapter> m_pAdapter;
};
