// Written while managers initialise, read by the dispatch thread: locked,
// because a late Initialize may still race a dispatch.
#include "foundation/framework/event_kinds.h"

#include <map>
#include <mutex>
#include <shared_mutex>

namespace {

struct KindRegistry {
  std::shared_mutex mutex;
  std::map<DWORD, CManager*> managers;  // borrowed
  DWORD nextKind = 1;
};

KindRegistry& Kinds() {
  // Lives as long as the process: managers may still look kinds up from static destructors.
  static KindRegistry* registry = new KindRegistry;
  return *registry;
}

}  // namespace

DWORD CEventKinds::Register(CManager* pManager) {
  KindRegistry& reg = Kinds();
  std::unique_lock<std::shared_mutex> guard(reg.mutex);
  DWORD kind = reg.nextKind++;
  reg.managers[kind] = pManager;
  return kind;
}

CManager* CEventKinds::GetManager(DWORD dwKind) {
  KindRegistry& reg = Kinds();
  std::shared_lock<std::shared_mutex> guard(reg.mutex);
  auto it = reg.managers.find(dwKind);
  return it == reg.managers.end() ? nullptr : it->second;
}

DWORD CEventKinds::GetNext() {
  KindRegistry& reg = Kinds();
  std::shared_lock<std::shared_mutex> guard(reg.mutex);
  return reg.nextKind;
}

bool CEventKinds::IsIssued(DWORD dwKind) { return dwKind != 0 && dwKind < GetNext(); }
