// The printer program's managers: created from their run-time classes in table
// order and initialised in that order, never started (no event thread, timer or
// sync runs here); at exit the flagged ones are cleaned up in reverse order and
// deleted in table order. The log manager is not flagged: it stays to the end.
#pragma once

#include <memory>
#include <vector>

#include "foundation/framework/manager.h"
#include "foundation/framework/manager_registry.h"
#include "platform/afx/object.h"
#include "platform/win/types.h"

struct PrinterManagerRow {
  BOOL bFlag;  // cleaned up and deleted at exit
  LPCWSTR lpszName;
  CRuntimeClass* pClass;
};

// config, timer, log, file, transfer, data, print, sync, event.
std::vector<PrinterManagerRow> PelkPrinterManagerRows();

class CPrinterManagers {
 public:
  explicit CPrinterManagers(std::vector<PrinterManagerRow> rows);
  ~CPrinterManagers();  // Exit when not done yet
  CPrinterManagers(const CPrinterManagers&) = delete;
  CPrinterManagers& operator=(const CPrinterManagers&) = delete;

  // Creates every row's manager, then Initialize on each in order. The first
  // failure is logged ("%s manager initialize failed:ret=%d") and returned;
  // RESULT_OUT_OF_MEMORY when a manager cannot be created.
  DWORD Initialize();
  // Cleanup on the flagged managers in reverse order, then deletes them in
  // table order. Unflagged managers are left alive for the rest of the process.
  void Exit();

  // Borrowed; null before Initialize or after Exit (unflagged rows stay).
  CManager* Get(size_t row) const { return m_registry.GetManager(row); }

 private:
  std::vector<PrinterManagerRow> m_rows;
  CManagerRegistry m_registry;  // one manager per row once created
};
