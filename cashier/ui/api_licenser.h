// The till's listener of the local HTTP API server: orders and tables that
// API clients changed become UI events, run on the GUI thread.
#pragma once

#include "api/event_licensers.h"

class CMyApiLicenser : public CApiEventLicenser {
 public:
  // Both run on a worker thread of the API server and only post.
  void OnOrderChanged(UINT oid) override;
  void OnRoomChanged(UINT rid) override;
};

// The program's one listener (a static object), for the application to
// register with the API server and unregister before the managers stop.
CMyApiLicenser& GetApiLicenser();
