// The till's application object: InitInstance loads the skin, starts the
// managers, checks the database and the first sync, runs the main window
// modally and always answers FALSE; ExitInstance stops everything in reverse.
#pragma once

#include "cashier/base/till_skin.h"
#include "cashier/ui/float_msg.h"
#include "platform/afx/win/app.h"

class CPelkCashierApp : public CWinApp {
 public:
  CPelkCashierApp();
  ~CPelkCashierApp() override;

  BOOL InitInstance() override;
  int ExitInstance() override;

  // The program's floating message window (created on first use).
  CWndMyFloatMsg& GetFloatMsg() { return m_wndFloatMsg; }
  // The skin every window of the till is skinned with (null before it loaded).
  void* GetSkin() const { return GetCashierSkin(); }
  // Start-up sets it after LoadCashierSkin (tests that load the skin themselves too).
  void SetSkin(void* pSkin) { SetCashierSkin(pSkin); }

 private:
  CWndMyFloatMsg m_wndFloatMsg;
  unsigned long m_lApiListenerId = 0;
};

// The application object (null when none exists).
CPelkCashierApp* GetCashierApp();

// Loads the skin package and adds its documents; FALSE (after telling the user) when it failed.
BOOL LoadCashierSkin(void** ppSkin);
// The sync manager's first-sync handler: the wizard, modal, without a parent.
DWORD FirstSyncHandler(DWORD dwFlags);
