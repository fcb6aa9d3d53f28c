/*
 * Keeps the handle in a function-local static, so registration runs once.
 */
#include "skin/toolkit/qv_module.h"

#include "platform/win/resources.h"

HMODULE QvGetSkinModule() {
  static const HMODULE module = win::RegisterModule(L"qvskinm12u.dll");
  return module;
}
