// SAFEARRAY: a one-dimensional array of VARIANTs, the form in which script
// functions receive their arguments.
#pragma once

#include "platform/com/automation.h"

typedef struct tagSAFEARRAYBOUND {
  ULONG cElements;
  LONG lLbound;
} SAFEARRAYBOUND;

// The array owns its elements: each is a VARIANT cleared when it is
// replaced or when the array is destroyed.
typedef struct tagSAFEARRAY {
  USHORT cDims;
  USHORT fFeatures;
  ULONG cbElements;
  ULONG cLocks;
  PVOID pvData;
  SAFEARRAYBOUND rgsabound[1];
} SAFEARRAY;
typedef SAFEARRAY* LPSAFEARRAY;

#define FADF_VARIANT 0x0800

// A new vector of cElements empty VARIANTs whose first index is lLbound;
// owned by the caller, who frees it with SafeArrayDestroy. Only VT_VARIANT
// is supported: any other type, or no memory, gives null.
SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG cElements);
// Clears every element and frees the array; null is accepted.
// DISP_E_ARRAYISLOCKED while the array is locked.
HRESULT SafeArrayDestroy(SAFEARRAY* psa);
// Stores a copy of the VARIANT pv points to at *rgIndices (a BSTR is
// duplicated, an interface gets a reference); the old element is cleared.
// E_INVALIDARG for a null argument, DISP_E_BADINDEX outside the bounds.
HRESULT SafeArrayPutElement(SAFEARRAY* psa, LONG* rgIndices, void* pv);
// Copies the element at *rgIndices into the VARIANT pv points to, which is
// taken as uninitialised (not cleared) and then belongs to the caller.
HRESULT SafeArrayGetElement(SAFEARRAY* psa, LONG* rgIndices, void* pv);
// The bounds of dimension nDim (1 for a vector). An empty vector has an
// upper bound one below its lower one. DISP_E_BADINDEX for another dimension.
HRESULT SafeArrayGetLBound(SAFEARRAY* psa, UINT nDim, LONG* plLbound);
HRESULT SafeArrayGetUBound(SAFEARRAY* psa, UINT nDim, LONG* plUbound);
UINT SafeArrayGetDim(SAFEARRAY* psa);
// While locked the array cannot be destroyed; locks nest.
HRESULT SafeArrayLock(SAFEARRAY* psa);
HRESULT SafeArrayUnlock(SAFEARRAY* psa);
