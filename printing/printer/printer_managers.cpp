/*
 * Holds the table of managers and runs their life from creation to exit. The constructor registers
 * the rows, Initialize creates and initialises the managers, and Exit cleans up and lets go of
 * them. A row's index is the link between m_rows and the registry, so both must keep the same
 * order. The row's flag decides whether a manager is deleted or handed to a list that lives as
 * long as the process.
 */
#include "printing/printer/printer_managers.h"

#include <mutex>

#include "data/data_manager.h"
#include "foundation/framework/config_manager.h"
#include "foundation/framework/event_manager.h"
#include "foundation/framework/file_manager.h"
#include "foundation/framework/log_manager.h"
#include "foundation/framework/result_codes.h"
#include "foundation/framework/timer_manager.h"
#include "printing/print_manager.h"
#include "printing/printer/printer_log.h"
#include "sync/manager/sync_manager.h"
#include "transfer/transfer_manager.h"

namespace {

// Managers that outlive their table (the log manager): still reachable at the
// process's end, as the program's own globals are; the list is never destroyed,
// so nothing of it goes before the last log line.
void KeepAlive(CManager* pManager) {
  static std::mutex lock;
  static auto* kept = new std::vector<CManager*>;
  std::lock_guard<std::mutex> guard(lock);
  kept->push_back(pManager);
}

}  // namespace

std::vector<PrinterManagerRow> PelkPrinterManagerRows() {
  // The order is also the reverse of the cleanup order: event is cleaned up first and config last.
  return {
      {TRUE, L"config", RUNTIME_CLASS(CConfigManager)},     {TRUE, L"timer", RUNTIME_CLASS(CTimerManager)},
      {FALSE, L"log", RUNTIME_CLASS(CLogManager)},          {TRUE, L"file", RUNTIME_CLASS(CFileManager)},
      {TRUE, L"transfer", RUNTIME_CLASS(CTransferManager)}, {TRUE, L"data", RUNTIME_CLASS(CDataManager)},
      {TRUE, L"print", RUNTIME_CLASS(CPrintManager)},       {TRUE, L"sync", RUNTIME_CLASS(CSyncManager)},
      {TRUE, L"event", RUNTIME_CLASS(CEventManager)},
  };
}

CPrinterManagers::CPrinterManagers(std::vector<PrinterManagerRow> rows) : m_rows(std::move(rows)) {
  // Reads m_rows, as the parameter has been moved from by now.
  for (const PrinterManagerRow& row : m_rows) m_registry.Register(row.lpszName, row.pClass);
}

CPrinterManagers::~CPrinterManagers() { Exit(); }

DWORD CPrinterManagers::Initialize() {
  const DWORD ret = m_registry.CreateAll();
  // No manager is initialised unless creation succeeded. A failure is not undone here; that is
  // left to Exit, at the latest from the destructor.
  return ret == RESULT_OK ? m_registry.InitializeAll() : ret;
}

void CPrinterManagers::Exit() {
  // An empty first row means nothing was created or Exit has already run. This lets the destructor
  // call Exit again after an explicit call.
  if (!m_registry.GetManager(size_t{0})) return;
  // The index is unsigned, so it is tested before it is lowered: nine rows run from 8 down to 0.
  for (size_t i = m_rows.size(); i-- > 0;) {
    CManager* pManager = m_registry.GetManager(i);
    if (!m_rows[i].bFlag || !pManager) continue;
    PRINTER_LOG('i', L"CPelkPrinterApp", "CPelkPrinterApp::ExitInstance", L"%s manager cleanup start",
                m_rows[i].lpszName);
    pManager->Cleanup();
    PRINTER_LOG('i', L"CPelkPrinterApp", "CPelkPrinterApp::ExitInstance", L"%s manager cleanup done",
                m_rows[i].lpszName);
  }
  // A separate pass, so no manager is deleted while another still has its Cleanup to run.
  for (size_t i = 0; i < m_rows.size(); ++i) {
    // Release passes ownership to this loop, which must either delete the manager or keep it.
    CManager* pManager = m_registry.Release(i);
    if (!pManager) continue;
    if (m_rows[i].bFlag)
      delete pManager;
    else
      KeepAlive(pManager);
  }
}
