// The dispatch table: whole-URI matches, case ignored, method not looked at.
#pragma once

#include <string>

#include "platform/afx/object.h"
#include "platform/win/types.h"

struct API_ROUTE {
  LPCWSTR uri;         // null ends the table
  CRuntimeClass* cls;  // a class derived from CClientAction; null: not supported
};

// The library's routes (the order, table and catalogue routes join later).
extern const API_ROUTE g_apiRoutes[];

// The first row whose URI equals uri without regard to case; null when none.
const API_ROUTE* ApiFindRoute(const API_ROUTE* routes, LPCWSTR uri);
