/*
 * Keeps one module state object and one switchable resource handle for the whole process. Setting
 * the handle changes what later resource lookups get, but not the instance handle, which is asked
 * for afresh each time.
 */
#include "platform/afx/module_state.h"

#include <atomic>

#include "platform/win/module.h"

struct AFX_MODULE_STATE {};

namespace {

AFX_MODULE_STATE g_moduleState;

// A function-local static is set up on first use, so start-up code in other source files can call
// this in any order.
std::atomic<HINSTANCE>& ResourceHandle() {
  static std::atomic<HINSTANCE> handle{GetModuleHandleW(nullptr)};
  return handle;
}

}  // namespace

AFX_MODULE_STATE* AfxGetStaticModuleState() { return &g_moduleState; }

AFX_MODULE_STATE* AfxGetModuleState() { return &g_moduleState; }

HINSTANCE AfxGetResourceHandle() { return ResourceHandle().load(); }

void AfxSetResourceHandle(HINSTANCE hInstResource) { ResourceHandle().store(hInstResource); }

HINSTANCE AfxGetInstanceHandle() { return GetModuleHandleW(nullptr); }
