/*
 * Each accessor passes a getter of the runtime manager to one shared helper, which looks the
 * manager up anew on every call.
 */
#include "cashier/base/till_session.h"

#include "data/runtime_manager.h"

namespace tillsession {
namespace {

// The runtime manager's record, or an empty one without it.
template <class T>
const T& Read(T* (CRuntimeManager::*get)()) {
  // One empty record per type T, static so that the returned reference outlives the call.
  static const T empty;
  CRuntimeManager* runtime = CRuntimeManager::GetInstance();
  const T* record = runtime != nullptr ? (runtime->*get)() : nullptr;
  return record != nullptr ? *record : empty;
}

}  // namespace

const CBusiness& Business() { return Read(&CRuntimeManager::GetBusiness); }
const CStation& Station() { return Read(&CRuntimeManager::GetStation); }
const CCashier& Cashier() { return Read(&CRuntimeManager::GetCashier); }
const CUser& User() { return Read(&CRuntimeManager::GetSaler); }

}  // namespace tillsession
