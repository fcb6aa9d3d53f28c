// The till's manager registry: the twenty managers in the order they are
// created, initialised and started. Shut-down and clean-up run in reverse;
// the log manager (flag 0) is stopped last, after the skin is released.
#pragma once

#include <memory>

#include "foundation/framework/manager.h"

struct MANAGER_ENTRY {
  int nFlag;         // 1: stopped by the common reverse loops; 0: the log manager, stopped last
  LPCWSTR lpszName;  // "config", "timer", ...
  CRuntimeClass* pClass;
  std::unique_ptr<CManager> pInstance;  // made by start-up, null once deleted
};

constexpr int MANAGER_COUNT = 20;
extern MANAGER_ENTRY ManagerRegistry[MANAGER_COUNT];

// Row numbers (from 0) of the rows the program names.
enum EManagerRow : int { MANAGER_ROW_LOG = 2, MANAGER_ROW_DATA = 5, MANAGER_ROW_UI = 9 };

// The loops of start-up and shut-down over the registry. Log lines carry the
// tag "CPelkCashier" and the caller's function name.
//
// Creates every row's manager from its class; 1 when one cannot be made.
DWORD CreateManagers(LPCSTR lpszFunction);
// Initialize, then Startup, row by row; the first failure is logged ("%s manager
// initialize failed:ret=%d", "%s manager startup failed:ret=%d") and returned,
// and the rows after it are left as they are.
DWORD InitializeManagers(LPCSTR lpszFunction);
DWORD StartupManagers(LPCSTR lpszFunction);
// From the last row to the first, every created manager of flag 1: Shutdown,
// then again Cleanup (each between "%s manager cleanup start" and "... done");
// then, first to last, delete them. The log manager stays.
void StopManagers(LPCSTR lpszFunction);
// The log manager last: Shutdown, Cleanup, delete.
void StopLogManager();
