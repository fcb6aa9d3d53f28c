/*
 * Holds the table of managers and runs their life steps over it. The table's order is the order of
 * creation, Initialize and Startup, and its reverse is the order of Shutdown and Cleanup, so
 * moving a row changes both. Each row owns its manager through pInstance, which CreateManagers
 * fills and the stop functions reset. The log row has flag 0, which keeps it out of StopManagers;
 * StopLogManager takes it down afterwards, once the others have written their log lines.
 */
#include "cashier/shell/manager_registry.h"

#include "api/webserver_manager.h"
#include "cashier/base/create_by_class.h"
#include "cashier/managers/ecim_manager.h"
#include "cashier/managers/notify_manager.h"
#include "cashier/managers/order_manager.h"
#include "cashier/ui/my_ui_manager.h"
#include "data/data_manager.h"
#include "data/runtime_manager.h"
#include "foundation/framework/config_manager.h"
#include "foundation/framework/event_manager.h"
#include "foundation/framework/file_manager.h"
#include "foundation/framework/log_manager.h"
#include "foundation/framework/timer_manager.h"
#include "foundation/log/log_sink.h"
#include "operations/room_manager.h"
#include "printing/print_manager.h"
#include "sync/catalogue/product_sync_manager.h"
#include "sync/manager/sync_manager.h"
#include "sync/members/customer_sync_manager.h"
#include "sync/orders/order_access_manager.h"
#include "sync/payments/pay_sync_manager.h"
#include "transfer/transfer_manager.h"

// The event manager starts last so that no event is dispatched to a manager
// that has not started, and stops first.
MANAGER_ENTRY ManagerRegistry[MANAGER_COUNT] = {
    {1, L"config", RUNTIME_CLASS(CConfigManager), nullptr},
    {1, L"timer", RUNTIME_CLASS(CTimerManager), nullptr},
    {0, L"log", RUNTIME_CLASS(CLogManager), nullptr},
    {1, L"file", RUNTIME_CLASS(CFileManager), nullptr},
    {1, L"transfer", RUNTIME_CLASS(CTransferManager), nullptr},
    {1, L"data", RUNTIME_CLASS(CDataManager), nullptr},
    {1, L"runtime", RUNTIME_CLASS(CRuntimeManager), nullptr},
    {1, L"notify", RUNTIME_CLASS(CNotifyManager), nullptr},
    {1, L"websvr", RUNTIME_CLASS(CWebserverManager), nullptr},
    {1, L"ui", RUNTIME_CLASS(CMyUIManager), nullptr},
    {1, L"order", RUNTIME_CLASS(CMyOrderManager), nullptr},
    {1, L"room", RUNTIME_CLASS(CRoomManager), nullptr},
    {1, L"ecim", RUNTIME_CLASS(CEcimManager), nullptr},
    {1, L"sync", RUNTIME_CLASS(CSyncManager), nullptr},
    {1, L"orderaccess", RUNTIME_CLASS(COrderAccessManager), nullptr},
    {1, L"customersync", RUNTIME_CLASS(CCustomerSyncManager), nullptr},
    {1, L"productsync", RUNTIME_CLASS(CProductSyncManager), nullptr},
    {1, L"paysync", RUNTIME_CLASS(CPaySyncManager), nullptr},
    {1, L"print", RUNTIME_CLASS(CPrintManager), nullptr},
    {1, L"event", RUNTIME_CLASS(CEventManager), nullptr},
};

namespace {

constexpr wchar_t kLogTag[] = L"CPelkCashier";

// Visits the rows with flag 1 that hold a manager, so it also copes with a start-up that broke off
// halfway: rows never filled are skipped.
template <class F>
void ForEachStoppable(bool reverse, F f) {
  for (int i = 0; i < MANAGER_COUNT; ++i) {
    // With 20 rows, reverse turns i = 0 into row 19, the event manager, and i = 19 into row 0, the
    // config manager.
    MANAGER_ENTRY& row = ManagerRegistry[reverse ? MANAGER_COUNT - 1 - i : i];
    if (row.nFlag == 1 && row.pInstance != nullptr) f(row);
  }
}

// Calls the step on every row in order; the first failure is logged and returned.
DWORD RunEachInOrder(LPCSTR lpszFunction, DWORD (CManager::*step)(), LPCWSTR lpszFailure) {
  for (MANAGER_ENTRY& row : ManagerRegistry) {
    // The instance is dereferenced unchecked, so CreateManagers must have returned 0 first. Rows
    // before a failing one have already run the step and are not undone here; that is left to
    // StopManagers.
    const DWORD ret = ((*row.pInstance).*step)();
    if (ret != 0) {
      __LogOutputA('e', kLogTag, nullptr, lpszFunction, __LINE__, lpszFailure, row.lpszName,
                   static_cast<int>(ret));
      return ret;
    }
  }
  return 0;
}

}  // namespace

DWORD CreateManagers(LPCSTR lpszFunction) {
  for (MANAGER_ENTRY& row : ManagerRegistry) {
    // Rows already filled are kept, so a repeated call makes just the managers still lacking.
    if (row.pInstance != nullptr) continue;
    // Made by class name; the registry row owns it until StopManagers deletes it.
    row.pInstance = PelkCreateByClass<CManager>(row.pClass);
    if (row.pInstance == nullptr) {
      __LogOutputA('e', kLogTag, nullptr, lpszFunction, __LINE__, L"%s manager create failed", row.lpszName);
      return 1;
    }
  }
  return 0;
}

DWORD InitializeManagers(LPCSTR lpszFunction) {
  return RunEachInOrder(lpszFunction, &CManager::Initialize, L"%s manager initialize failed:ret=%d");
}

DWORD StartupManagers(LPCSTR lpszFunction) {
  return RunEachInOrder(lpszFunction, &CManager::Startup, L"%s manager startup failed:ret=%d");
}

void StopManagers(LPCSTR lpszFunction) {
  auto step = [lpszFunction](MANAGER_ENTRY& row, void (CManager::*call)()) {
    __LogOutputA('i', kLogTag, nullptr, lpszFunction, __LINE__, L"%s manager cleanup start", row.lpszName);
    ((*row.pInstance).*call)();
    __LogOutputA('i', kLogTag, nullptr, lpszFunction, __LINE__, L"%s manager cleanup done", row.lpszName);
  };
  // The Shutdown walk ends before the first Cleanup, and the Cleanup walk before the first delete,
  // so the managers' objects still exist while the others stop.
  ForEachStoppable(true, [&](MANAGER_ENTRY& row) { step(row, &CManager::Shutdown); });
  ForEachStoppable(true, [&](MANAGER_ENTRY& row) { step(row, &CManager::Cleanup); });
  ForEachStoppable(false, [](MANAGER_ENTRY& row) { row.pInstance.reset(); });
}

void StopLogManager() {
  MANAGER_ENTRY& row = ManagerRegistry[MANAGER_ROW_LOG];
  // An empty row, from a failed start or an earlier call, is left alone. The call belongs after
  // StopManagers, which logs around each step.
  if (row.pInstance == nullptr) return;
  row.pInstance->Shutdown();
  row.pInstance->Cleanup();
  row.pInstance.reset();
}
