/*
 * Keeps a vector of VARIANTs in two allocations, a descriptor and its element block, which are
 * made together and freed together. Storing and fetching find their slot through one shared bounds
 * check and leave the duplicating to VariantCopy. The lock count only holds off destruction:
 * elements can still be read and replaced while it is above zero.
 */
#include "platform/com/safearray.h"

#include <limits>
#include <new>

namespace {

// The element at a vector index, or null outside the bounds.
VARIANT* ElementAt(SAFEARRAY* psa, const LONG* index) {
  const SAFEARRAYBOUND& bound = psa->rgsabound[0];
  // Worked out in 64 bits, since index 2147483647 with a lower bound of -1 gives an offset that no
  // LONG holds.
  LONGLONG offset = static_cast<LONGLONG>(*index) - bound.lLbound;
  if (offset < 0 || offset >= static_cast<LONGLONG>(bound.cElements)) return nullptr;
  return static_cast<VARIANT*>(psa->pvData) + offset;
}

}  // namespace

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG cElements) {
  if (vt != VT_VARIANT) return nullptr;
  // The last index must still be a LONG.
  if (cElements > 0 && static_cast<LONGLONG>(lLbound) + cElements - 1 > std::numeric_limits<LONG>::max())
    return nullptr;
  auto* psa = new (std::nothrow) SAFEARRAY{};
  if (!psa) return nullptr;
  // An empty vector still gets one slot of storage, which the loops over cElements never touch.
  auto* data = new (std::nothrow) VARIANT[cElements > 0 ? cElements : 1];
  if (!data) {
    delete psa;
    return nullptr;
  }
  for (ULONG i = 0; i < cElements; ++i) VariantInit(&data[i]);
  psa->cDims = 1;
  psa->fFeatures = FADF_VARIANT;
  psa->cbElements = sizeof(VARIANT);
  psa->pvData = data;
  psa->rgsabound[0] = {cElements, lLbound};
  return psa;
}

HRESULT SafeArrayDestroy(SAFEARRAY* psa) {
  if (!psa) return S_OK;
  if (psa->cLocks > 0) return DISP_E_ARRAYISLOCKED;
  auto* data = static_cast<VARIANT*>(psa->pvData);
  // delete[] frees only the block, so strings and interfaces held by the elements are let go
  // first.
  for (ULONG i = 0; i < psa->rgsabound[0].cElements; ++i) VariantClear(&data[i]);
  delete[] data;
  delete psa;
  return S_OK;
}

HRESULT SafeArrayPutElement(SAFEARRAY* psa, LONG* rgIndices, void* pv) {
  if (!psa || !rgIndices || !pv) return E_INVALIDARG;
  VARIANT* element = ElementAt(psa, rgIndices);
  if (!element) return DISP_E_BADINDEX;
  return VariantCopy(element, static_cast<const VARIANT*>(pv));
}

HRESULT SafeArrayGetElement(SAFEARRAY* psa, LONG* rgIndices, void* pv) {
  if (!psa || !rgIndices || !pv) return E_INVALIDARG;
  VARIANT* element = ElementAt(psa, rgIndices);
  if (!element) return DISP_E_BADINDEX;
  auto* out = static_cast<VARIANT*>(pv);
  // VariantCopy clears its target, which would free whatever stray bits an uninitialised VARIANT
  // holds.
  VariantInit(out);
  return VariantCopy(out, element);
}

HRESULT SafeArrayGetLBound(SAFEARRAY* psa, UINT nDim, LONG* plLbound) {
  if (!psa || !plLbound) return E_INVALIDARG;
  if (nDim != 1) return DISP_E_BADINDEX;
  *plLbound = psa->rgsabound[0].lLbound;
  return S_OK;
}

HRESULT SafeArrayGetUBound(SAFEARRAY* psa, UINT nDim, LONG* plUbound) {
  if (!psa || !plUbound) return E_INVALIDARG;
  // Below, a lower bound of 0 gives 2 for three elements and -1 for none, so a loop from lower to
  // upper bound runs zero times.
  if (nDim != 1) return DISP_E_BADINDEX;
  *plUbound =
      static_cast<LONG>(static_cast<LONGLONG>(psa->rgsabound[0].lLbound) + psa->rgsabound[0].cElements - 1);
  return S_OK;
}

UINT SafeArrayGetDim(SAFEARRAY* psa) { return psa ? psa->cDims : 0; }

HRESULT SafeArrayLock(SAFEARRAY* psa) {
  if (!psa) return E_INVALIDARG;
  ++psa->cLocks;
  return S_OK;
}

HRESULT SafeArrayUnlock(SAFEARRAY* psa) {
  if (!psa) return E_INVALIDARG;
  // The count is unsigned: going below zero would wrap it and leave the array locked.
  if (psa->cLocks == 0) return E_UNEXPECTED;
  --psa->cLocks;
  return S_OK;
}
