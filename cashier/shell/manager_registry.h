// The till's manager registry: the twenty managers in the order they are
// created, initialised and started. Shut-down and clean-up run in reverse;
// the log manager (flag 0) is stopped last, after the skin is released.
#pragma once

#include "foundation/framework/manager.h"

struct MANAGER_ENTRY {
  int nFlag;         // 1: stopped by the common reverse loops; 0: the log manager, stopped last
  LPCWSTR lpszName;  // "config", "timer", ...
  CRuntimeClass* pClass;
  CManager* pInstance;  // made by start-up, null once deleted
};

constexpr int MANAGER_COUNT = 20;
extern MANAGER_ENTRY ManagerRegistry[MANAGER_COUNT];

// Row numbers (from 0) of the rows the program names.
enum EManagerRow : int { MANAGER_ROW_LOG = 2, MANAGER_ROW_DATA = 5, MANAGER_ROW_UI = 9 };
