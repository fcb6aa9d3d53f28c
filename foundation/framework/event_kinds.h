// The process-wide event kinds: each manager that takes part in events gets
// one (from 1, in the order they initialise), and the event manager routes an
// event to the manager that holds its kind. Below the managers and the events,
// so both can use it without knowing each other.
#pragma once

#include "platform/win/types.h"

class CManager;

class CEventKinds {
 public:
  // Hands out the next kind and records the manager under it (null records
  // none); returns the kind. The manager is borrowed: it stays recorded for
  // the life of the process.
  static DWORD Register(CManager* pManager);
  // The manager that holds the kind, or null.
  static CManager* GetManager(DWORD dwKind);
  // The kind Register hands out next; every kind below it has been handed out.
  static DWORD GetNext();
  // Whether the kind has been handed out (0 never is).
  static bool IsIssued(DWORD dwKind);
};
