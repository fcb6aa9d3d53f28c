/*
 * Records log lines and the log manager's end in one process-wide journal, fed by a log manager
 * class that StartupJournal puts into the registry. The record lives apart from that manager, so
 * its deletion can still be noted and read afterwards. One mutex guards the lines and the end
 * flags, and the readers return copies taken under it.
 */
#include "cashier/tests/support/app_journal.h"

#include <mutex>

#include "cashier/shell/cashier_app.h"
#include "cashier/shell/manager_registry.h"
#include "foundation/framework/log_manager.h"

namespace cashier::apptest {
namespace {

struct Journal {
  std::mutex mutex;
  std::vector<std::wstring> lines;
  StartupJournal::LogManagerEnd end;
};

Journal& TheJournal() {
  static Journal journal;
  return journal;
}

int OnLine(void*, char, LPCWSTR, const void*, LPCWSTR, int, LPCWSTR text) {
  Journal& j = TheJournal();
  std::lock_guard<std::mutex> lock(j.mutex);
  j.lines.emplace_back(text ? text : L"");
  return 0;
}

}  // namespace

// The log manager the journal puts into the registry.
class CJournalLogManager : public CLogManager {
  DECLARE_DYNCREATE(CJournalLogManager)

 public:
  CJournalLogManager() { AddLogCallback(&OnLine, nullptr); }
  ~CJournalLogManager() override {
    Journal& j = TheJournal();
    std::lock_guard<std::mutex> lock(j.mutex);
    j.end.deleted = true;
  }

  void Shutdown() override {
    bool othersDeleted = true;
    // The log row is skipped because this manager is itself still in it; a single other row with
    // an instance makes the answer false.
    for (int i = 0; i < MANAGER_COUNT; ++i)
      if (i != MANAGER_ROW_LOG && ManagerRegistry[i].pInstance != nullptr) othersDeleted = false;
    {
      // The block releases the lock before the base Shutdown runs: a line logged during it would
      // enter OnLine, which locks the same non-recursive mutex.
      Journal& j = TheJournal();
      std::lock_guard<std::mutex> lock(j.mutex);
      j.end.shutdown = true;
      j.end.othersDeleted = othersDeleted;
      j.end.skinReleased = GetCashierSkin() == nullptr;
    }
    CLogManager::Shutdown();
  }
};

IMPLEMENT_DYNCREATE(CJournalLogManager, CLogManager)

StartupJournal::StartupJournal() : logRow_(MANAGER_ROW_LOG, RUNTIME_CLASS(CJournalLogManager)) {
  // The registry row is already switched by the member initialiser; clearing here drops what an
  // earlier journal collected.
  Journal& j = TheJournal();
  std::lock_guard<std::mutex> lock(j.mutex);
  j.lines.clear();
  j.end = LogManagerEnd();
}

StartupJournal::~StartupJournal() = default;

std::vector<std::wstring> StartupJournal::Lines() const {
  Journal& j = TheJournal();
  std::lock_guard<std::mutex> lock(j.mutex);
  return j.lines;
}

std::vector<std::wstring> StartupJournal::LinesWith(const std::wstring& part) const {
  std::vector<std::wstring> found;
  // Searches a copy, so logging is not held up meanwhile.
  for (const std::wstring& line : Lines())
    if (line.find(part) != std::wstring::npos) found.push_back(line);
  return found;
}

StartupJournal::LogManagerEnd StartupJournal::LogEnd() const {
  Journal& j = TheJournal();
  std::lock_guard<std::mutex> lock(j.mutex);
  return j.end;
}

// The old class is saved before the body overwrites it. Two objects on the same row must end in
// reverse order, or the wrong class is left behind.
ScopedRegistryClass::ScopedRegistryClass(int row, CRuntimeClass* pClass)
    : row_(row), saved_(ManagerRegistry[row].pClass) {
  ManagerRegistry[row].pClass = pClass;
}

ScopedRegistryClass::~ScopedRegistryClass() { ManagerRegistry[row_].pClass = saved_; }

}  // namespace cashier::apptest
