// The chat manager ("ecim"): the till's connection to the message server.
// Until the chat connection is built into the till it has the manager life
// cycle, its chat user stays offline and log-in and log-out do nothing.
#pragma once

#include "data/records/user.h"
#include "foundation/framework/manager.h"

class CEcimManager : public CManager {
  DECLARE_DYNCREATE(CEcimManager)

 public:
  CEcimManager();
  ~CEcimManager() override;
  static CEcimManager* GetInstance();

  // Logs in to the message server; 0 (the outcome would come as MSVR_LOGIN_NOTIFY).
  DWORD Login(LPCWSTR lpszAccount, LPCWSTR lpszPassword);
  DWORD Logout();
  // The chat user record; offline while there is no connection.
  const CUser& GetChatUser() const { return m_chatUser; }

 private:
  CUser m_chatUser;
};
