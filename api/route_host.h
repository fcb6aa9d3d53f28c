// What a route needs of the server that runs it: the section that guards the
// busy marks, the change listeners and the access tokens. The server manager
// is the host of every route it serves; the route base knows it only through
// this, so neither includes the other.
#pragma once

#include "platform/win/types.h"

class CApiTokens;

class IApiRouteHost {
 public:
  // The section the busy marks are checked and changed in (busy_locks.h).
  virtual void EnterSingletonAction() = 0;
  virtual void LeaveSingletonAction() = 0;
  // Tell the registered listeners that an order or a table changed.
  virtual void FireOnOrderChanged(UINT oid) = 0;
  virtual void FireOnRoomChanged(UINT rid) = 0;
  virtual CApiTokens& GetTokens() = 0;

 protected:
  // A host is never deleted through this interface.
  ~IApiRouteHost() = default;
};
