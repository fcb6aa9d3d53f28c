/*
 * Marks table and order ids as busy for as long as a lock object lives. Lock puts the id into the
 * shared set inside the manager's singleton section and notes it in the object; the destructor
 * enters the section again and takes out just the noted ids.
 */
#include "api/busy_locks.h"

#include "api/client_action.h"
#include "api/route_host.h"

std::set<UINT> g_busyRooms;
std::set<UINT> g_busyOrders;

CSingletonActionLock::CSingletonActionLock(IApiRouteHost* manager) : m_pManager(manager) {
  if (m_pManager) m_pManager->EnterSingletonAction();
}

CSingletonActionLock::~CSingletonActionLock() {
  if (m_pManager) m_pManager->LeaveSingletonAction();
}

namespace {

// The busy reply is sent outside the section: the section guards look-ups only.
template <class TryLock>
BOOL LockIn(CClientAction* route, std::vector<UINT>& held, UINT id, TryLock tryLock) {
  BOOL marked;
  {
    CSingletonActionLock lock(route->GetManager());
    marked = tryLock(id);
  }
  // The comma drops the send's own result, so the caller gets FALSE either way. The id is not
  // noted in held, or the destructor would remove another request's mark.
  if (!marked) return route->SendResponseBusy(API_MSG_BUSY), FALSE;
  held.push_back(id);
  return TRUE;
}

void Release(CClientAction* route, std::set<UINT>& busy, const std::vector<UINT>& held) {
  if (held.empty()) return;
  CSingletonActionLock lock(route->GetManager());
  for (UINT id : held) busy.erase(id);
}

}  // namespace

BOOL CLockRoomOperation::Lock(UINT rid) {
  // insert tests and marks in one step: second is false when the id was already there.
  return LockIn(m_pRoute, m_ids, rid, [](UINT id) { return g_busyRooms.insert(id).second ? TRUE : FALSE; });
}

CLockRoomOperation::~CLockRoomOperation() { Release(m_pRoute, g_busyRooms, m_ids); }

BOOL CLockOrderOperation::Lock(UINT oid) {
  return LockIn(m_pRoute, m_ids, oid, [](UINT id) { return g_busyOrders.insert(id).second ? TRUE : FALSE; });
}

CLockOrderOperation::~CLockOrderOperation() { Release(m_pRoute, g_busyOrders, m_ids); }
