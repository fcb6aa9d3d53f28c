/*
 * Exercises variants and one-dimensional safe arrays for who owns a stored value and which error a
 * misuse returns. The array tests put variants in and read them back, with lower bounds of both 0
 * and 1. The interface test passes one CountedDispatch through copying, dereferencing, conversion
 * and an array, checking the count as references are added, then clears the owning variants and
 * expects the starting count again.
 */
#include <gtest/gtest.h>

#include "platform/com/automation.h"
#include "platform/com/safearray.h"

namespace {

// Counts its references; never frees itself, so the test can read the count.
struct CountedDispatch : IDispatch {
  // Starts at 1 for the test's own reference, so a balanced run ends at 1, not 0.
  ULONG refs = 1;
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return ++refs; }
  ULONG Release() override { return --refs; }
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }
};

// Adds no reference. The caller must add one before the variant is cleared, or the clear releases
// a reference it never owned.
VARIANT DispatchVariant(IDispatch* d) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_DISPATCH;
  v.pdispVal = d;
  return v;
}

TEST(SafeArray, ElementsAreCopiesOwnedByTheArray) {
  SAFEARRAY* psa = SafeArrayCreateVector(VT_VARIANT, 1, 2);
  ASSERT_NE(psa, nullptr);
  LONG lo = 0, hi = 0;
  EXPECT_EQ(SafeArrayGetLBound(psa, 1, &lo), S_OK);
  EXPECT_EQ(SafeArrayGetUBound(psa, 1, &hi), S_OK);
  EXPECT_EQ(lo, 1);
  EXPECT_EQ(hi, 2);

  VARIANT text;
  VariantInit(&text);
  text.vt = VT_BSTR;
  text.bstrVal = SysAllocString(L"abc");
  LONG index = 2;
  ASSERT_EQ(SafeArrayPutElement(psa, &index, &text), S_OK);
  VariantClear(&text);  // the array kept its own copy

  VARIANT out;
  // out is deliberately uninitialised: the call has to overwrite it without clearing what was
  // there.
  ASSERT_EQ(SafeArrayGetElement(psa, &index, &out), S_OK);
  ASSERT_EQ(out.vt, VT_BSTR);
  EXPECT_EQ(std::wstring(out.bstrVal), L"abc");
  VariantClear(&out);

  index = 1;
  ASSERT_EQ(SafeArrayGetElement(psa, &index, &out), S_OK);
  // An element that was never stored reads back as an empty variant.
  EXPECT_EQ(out.vt, VT_EMPTY);
  EXPECT_EQ(SafeArrayDestroy(psa), S_OK);
}

TEST(SafeArray, Errors) {
  EXPECT_EQ(SafeArrayCreateVector(VT_I4, 0, 1), nullptr);
  SAFEARRAY* psa = SafeArrayCreateVector(VT_VARIANT, 0, 1);
  ASSERT_NE(psa, nullptr);
  VARIANT v;
  VariantInit(&v);
  struct Case {
    LONG index;
    HRESULT put;
  } cases[] = {{-1, DISP_E_BADINDEX}, {1, DISP_E_BADINDEX}, {0, S_OK}};
  // With lower bound 0 and one element, index 0 alone is valid; -1 and 1 lie just outside.
  for (const Case& c : cases) {
    LONG index = c.index;
    EXPECT_EQ(SafeArrayPutElement(psa, &index, &v), c.put) << c.index;
    EXPECT_EQ(SafeArrayGetElement(psa, &index, &v), c.put) << c.index;
  }
  LONG index = 0;
  EXPECT_EQ(SafeArrayPutElement(nullptr, &index, &v), E_INVALIDARG);
  EXPECT_EQ(SafeArrayPutElement(psa, nullptr, &v), E_INVALIDARG);
  EXPECT_EQ(SafeArrayGetElement(psa, &index, nullptr), E_INVALIDARG);
  LONG bound = 0;
  EXPECT_EQ(SafeArrayGetUBound(psa, 2, &bound), DISP_E_BADINDEX);

  ASSERT_EQ(SafeArrayLock(psa), S_OK);
  // The refused destroy must leave the array intact, as it is still unlocked and destroyed below.
  EXPECT_EQ(SafeArrayDestroy(psa), DISP_E_ARRAYISLOCKED);
  ASSERT_EQ(SafeArrayUnlock(psa), S_OK);
  EXPECT_EQ(SafeArrayUnlock(psa), E_UNEXPECTED);
  EXPECT_EQ(SafeArrayDestroy(psa), S_OK);
  EXPECT_EQ(SafeArrayDestroy(nullptr), S_OK);

  SAFEARRAY* empty = SafeArrayCreateVector(VT_VARIANT, 0, 0);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(SafeArrayGetUBound(empty, 1, &bound), S_OK);
  // The upper bound is lower bound plus count minus one, so 0 + 0 - 1 for no elements.
  EXPECT_EQ(bound, -1);
  EXPECT_EQ(SafeArrayDestroy(empty), S_OK);
}

// Variants holding an interface keep one reference each, through copies,
// arrays and by-reference reads.
TEST(Automation, VariantsHoldInterfaceReferences) {
  CountedDispatch object;
  VARIANT held = DispatchVariant(&object);
  object.AddRef();  // the reference held owns

  VARIANT copy;
  VariantInit(&copy);
  ASSERT_EQ(VariantCopy(&copy, &held), S_OK);
  EXPECT_EQ(object.refs, 3u);

  VARIANT byref;
  VariantInit(&byref);
  byref.vt = VT_DISPATCH | VT_BYREF;
  IDispatch* slot = &object;
  // The variant only points at slot and owns no reference, so it is left out of the clearing at
  // the end.
  byref.ppdispVal = &slot;
  VARIANT deref;
  VariantInit(&deref);
  ASSERT_EQ(VariantCopyInd(&deref, &byref), S_OK);
  EXPECT_EQ(deref.vt, VT_DISPATCH);
  EXPECT_EQ(object.refs, 4u);

  VARIANT unknown;
  VariantInit(&unknown);
  // CountedDispatch refuses every QueryInterface, so this passes only if the conversion does not
  // depend on one succeeding.
  ASSERT_EQ(VariantChangeType(&unknown, &held, 0, VT_UNKNOWN), S_OK);
  EXPECT_EQ(unknown.vt, VT_UNKNOWN);
  EXPECT_EQ(object.refs, 5u);
  VARIANT number;
  VariantInit(&number);
  // A reference leaked by this failed conversion would show in the next count, which expects
  // exactly 6.
  EXPECT_EQ(VariantChangeType(&number, &held, 0, VT_I4), DISP_E_TYPEMISMATCH);

  SAFEARRAY* psa = SafeArrayCreateVector(VT_VARIANT, 0, 1);
  LONG index = 0;
  ASSERT_EQ(SafeArrayPutElement(psa, &index, &held), S_OK);
  EXPECT_EQ(object.refs, 6u);
  ASSERT_EQ(SafeArrayDestroy(psa), S_OK);

  // Destroying the array took the count from 6 to 5; these four clears bring it to 1.
  for (VARIANT* v : {&held, &copy, &deref, &unknown}) EXPECT_EQ(VariantClear(v), S_OK);
  EXPECT_EQ(object.refs, 1u);
  EXPECT_EQ(held.vt, VT_EMPTY);
}

}  // namespace
