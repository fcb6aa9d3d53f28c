// Busy marks: while a request changes a table or an order its id stands in
// g_busyRooms or g_busyOrders, and a second request on the same id is answered
// busy at once. Both sets are touched only inside the manager's singleton
// section (the route's host's). The sets record no owner, so an id marked twice by one request is busy too.
#pragma once

#include <set>
#include <vector>

#include "platform/win/types.h"

class CClientAction;
class IApiRouteHost;

extern std::set<UINT> g_busyRooms;
extern std::set<UINT> g_busyOrders;

// Holds the manager's singleton section for its lifetime.
class CSingletonActionLock {
 public:
  explicit CSingletonActionLock(IApiRouteHost* manager);
  virtual ~CSingletonActionLock();
  CSingletonActionLock(const CSingletonActionLock&) = delete;
  CSingletonActionLock& operator=(const CSingletonActionLock&) = delete;

 private:
  IApiRouteHost* m_pManager;
};

// The table ids one route has marked; released when the object goes.
class CLockRoomOperation {
 public:
  explicit CLockRoomOperation(CClientAction* route) : m_pRoute(route) {}
  virtual ~CLockRoomOperation();
  CLockRoomOperation(const CLockRoomOperation&) = delete;
  CLockRoomOperation& operator=(const CLockRoomOperation&) = delete;

  // FALSE: busy, and the busy reply has been sent.
  BOOL Lock(UINT rid);

 private:
  CClientAction* m_pRoute;
  std::vector<UINT> m_ids;
};

// The order ids one route has marked; released when the object goes.
class CLockOrderOperation {
 public:
  explicit CLockOrderOperation(CClientAction* route) : m_pRoute(route) {}
  virtual ~CLockOrderOperation();
  CLockOrderOperation(const CLockOrderOperation&) = delete;
  CLockOrderOperation& operator=(const CLockOrderOperation&) = delete;

  BOOL Lock(UINT oid);

 private:
  CClientAction* m_pRoute;
  std::vector<UINT> m_ids;
};
