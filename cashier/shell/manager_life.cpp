/*
 * Walks the manager registry to bring managers up and take them down. Creation, Initialize and
 * Startup go forward and end at the first failure; StopManagers goes backward for Shutdown and
 * Cleanup, then deletes. Rows whose flag is not 1 are passed over by StopManagers, and the log row
 * is stopped through StopLogManager, so the stop steps can still write their log lines.
 */
#include "cashier/shell/manager_life.h"

#include "cashier/shell/manager_registry.h"
#include "foundation/log/log_sink.h"

namespace {

constexpr wchar_t kTag[] = L"CPelkCashier";
constexpr char kInit[] = "CPelkCashierApp::InitInstance";
constexpr char kExit[] = "CPelkCashierApp::ExitInstance";

// One step of start-up on every row in order; stops at the first failure.
template <class Step>
BOOL StartRows(Step step, LPCWSTR lpszFailure) {
  for (MANAGER_ENTRY& row : ManagerRegistry) {
    // The instance is passed on without a check, so CreateManagers must have succeeded before.
    const DWORD ret = step(row.pInstance);
    if (ret != 0) {
      __LogOutputA('e', kTag, nullptr, kInit, __LINE__, lpszFailure, row.lpszName, ret);
      return FALSE;
    }
  }
  return TRUE;
}

// One step of shut-down on every stopped-together row, last row first.
template <class Step>
void StopRows(Step step) {
  for (int i = MANAGER_COUNT - 1; i >= 0; --i) {
    MANAGER_ENTRY& row = ManagerRegistry[i];
    if (row.nFlag != 1 || row.pInstance == nullptr) continue;
    __LogOutputA('i', kTag, nullptr, kExit, __LINE__, L"%s manager cleanup start", row.lpszName);
    step(row.pInstance);
    __LogOutputA('i', kTag, nullptr, kExit, __LINE__, L"%s manager cleanup done", row.lpszName);
  }
}

}  // namespace

BOOL CreateManagers() {
  for (MANAGER_ENTRY& row : ManagerRegistry) {
    // The row takes ownership; after a failure the managers already made stay in their rows for
    // StopManagers.
    row.pInstance = row.pClass ? static_cast<CManager*>(row.pClass->CreateObject()) : nullptr;
    if (row.pInstance == nullptr) {
      __LogOutputA('e', kTag, nullptr, kInit, __LINE__, L"%s manager create failed", row.lpszName);
      return FALSE;
    }
  }
  return TRUE;
}

BOOL InitializeManagers() {
  return StartRows([](CManager* manager) { return manager->Initialize(); },
                   L"%s manager initialize failed:ret=%d");
}

BOOL StartupManagers() {
  return StartRows([](CManager* manager) { return manager->Startup(); }, L"%s manager startup failed:ret=%d");
}

void StopManagers() {
  StopRows([](CManager* manager) { manager->Shutdown(); });
  // Cleanup is a second walk, so no manager is cleaned up until the shutdown walk has ended.
  StopRows([](CManager* manager) { manager->Cleanup(); });
  for (MANAGER_ENTRY& row : ManagerRegistry) {
    if (row.nFlag != 1 || row.pInstance == nullptr) continue;
    delete row.pInstance;
    // Cleared so that a second stop finds nothing to do.
    row.pInstance = nullptr;
  }
}

void StopLogManager() {
  MANAGER_ENTRY& row = ManagerRegistry[MANAGER_ROW_LOG];
  if (row.pInstance == nullptr) return;
  row.pInstance->Shutdown();
  row.pInstance->Cleanup();
  delete row.pInstance;
  row.pInstance = nullptr;
}
