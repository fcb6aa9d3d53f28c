// Module state and the current resource handle. There is one module state
// per process here: libraries need no state switching, so AFX_MANAGE_STATE
// is an empty scope, but the resource handle that dialogs and strings are
// loaded from can still be switched.
#pragma once

#include "platform/win/types.h"

struct AFX_MODULE_STATE;

AFX_MODULE_STATE* AfxGetStaticModuleState();
AFX_MODULE_STATE* AfxGetModuleState();

#define AFX_MANAGE_STATE(p) ((void)(p))

// The process-wide resource handle; the program's own module handle
// (GetModuleHandle(NULL)) until someone sets another. Safe from any thread.
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstResource);
HINSTANCE AfxGetInstanceHandle();
