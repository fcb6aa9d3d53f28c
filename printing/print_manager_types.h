// The print types the print manager registers: the type name a print file
// carries and the class that reads it back.
#pragma once

#include <span>

#include "platform/afx/object.h"
#include "platform/win/types.h"

struct PELK_PRINT_TYPE {
  LPCWSTR lpszName;
  CRuntimeClass* pClass;
};

// Every row, in registration order.
std::span<const PELK_PRINT_TYPE> PelkPrintTypes();
