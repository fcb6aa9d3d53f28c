// Change listeners: the cashier learns through them that a request changed an
// order or a table. The table's lock is held while firing, so a removal
// returns only once no notification runs any more on another thread.
#pragma once

#include <map>
#include <mutex>

#include "platform/win/types.h"

class CApiEventLicenser {
 public:
  CApiEventLicenser() = default;
  CApiEventLicenser(const CApiEventLicenser&) = default;
  CApiEventLicenser& operator=(const CApiEventLicenser&) = default;
  virtual ~CApiEventLicenser() = default;

  virtual void OnOrderChanged(UINT oid) = 0;
  virtual void OnRoomChanged(UINT rid) = 0;

  unsigned long m_ulId = 0;
};

class CApiLicenserTable {
 public:
  // Stores the next id in the listener and returns it; ids are never reused.
  unsigned long Register(CApiEventLicenser* listener);
  // Removes the id if present; the listener is not destroyed.
  void Unregister(unsigned long id);
  // Calls every listener in registration order on the calling thread.
  void FireOrderChanged(UINT oid);
  void FireRoomChanged(UINT rid);
  // Destroys every listener and empties the table.
  void DestroyAll();
  // Empties the table without destroying the listeners.
  void Clear();
  bool IsEmpty();

 private:
  template <class Call>
  void Fire(Call call);

  // Recursive: a listener may unregister (itself or another) from its own notification.
  std::recursive_mutex m_mutex;
  std::map<unsigned long, CApiEventLicenser*> m_listeners;
  unsigned long m_ulNextId = 1;
};
