// What the till's start-up and shut-down did, as the application's tests see
// it: while a StartupJournal lives, the registry's log row makes a log manager
// that keeps every line from the moment it exists and notes what it finds
// when it is stopped itself (the other managers gone, the skin released).
#pragma once

#include <string>
#include <vector>

#include "platform/afx/object.h"
#include "platform/win/types.h"

namespace cashier::apptest {

// Puts a class into a row of the registry for the object's life.
class ScopedRegistryClass {
 public:
  ScopedRegistryClass(int row, CRuntimeClass* pClass);
  ~ScopedRegistryClass();
  ScopedRegistryClass(const ScopedRegistryClass&) = delete;
  ScopedRegistryClass& operator=(const ScopedRegistryClass&) = delete;

 private:
  int row_;
  CRuntimeClass* saved_;
};

class StartupJournal {
 public:
  StartupJournal();
  ~StartupJournal();
  StartupJournal(const StartupJournal&) = delete;
  StartupJournal& operator=(const StartupJournal&) = delete;

  // The texts of the lines logged so far, in order.
  std::vector<std::wstring> Lines() const;
  // The lines whose text holds `part`, in order.
  std::vector<std::wstring> LinesWith(const std::wstring& part) const;

  // Set when the log manager's Shutdown ran, with what it found then.
  struct LogManagerEnd {
    bool shutdown = false;
    bool othersDeleted = false;  // every other row's manager was deleted before
    bool skinReleased = false;   // the application's skin was unloaded before
    bool deleted = false;
  };
  LogManagerEnd LogEnd() const;

 private:
  ScopedRegistryClass logRow_;
};

}  // namespace cashier::apptest
