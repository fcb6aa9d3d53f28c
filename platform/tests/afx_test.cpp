/*
 * Exercises the MFC-style and OLE Automation pieces of the platform layer: objects created through
 * runtime class records, BSTR memory, VARIANT copying and conversion, collections, and the
 * module's resource handle. The small classes at the top are there to be registered, found by name
 * and created. The string and variant tests turn on ownership: who holds a text after a copy,
 * move, failed conversion or clear, and who frees it. The unnamed namespace supplies operands for
 * the conversion table. Tests build their own data; the resource handle is process-wide, so the
 * test that changes it puts it back.
 */
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/afx/afx.h"
#include "platform/win/module.h"

// A small class family registered the way the system's managers are.
class CTestManagerBase : public CObject {
  DECLARE_DYNCREATE(CTestManagerBase)
};
// The second argument must name the direct base: IsKindOf and IsDerivedFrom climb from record to
// record through it.
IMPLEMENT_DYNCREATE(CTestManagerBase, CObject)

class CTestRuntimeManager : public CTestManagerBase {
  DECLARE_DYNCREATE(CTestRuntimeManager)
 public:
  // Sets m_started and leaves m_kind out, so that the check of m_kind below tests the zero fill
  // and not this constructor.
  CTestRuntimeManager() : m_started(0) {}
  int m_started;
  DWORD m_kind;  // left to dynamic creation's zero fill, as the managers' event kind is
};
IMPLEMENT_DYNCREATE(CTestRuntimeManager, CTestManagerBase)

class CTestDynamicOnly : public CObject {
  // Registered without a way to create it: the class can be found by name and asked for its bases,
  // but CreateObject gives null.
  DECLARE_DYNAMIC(CTestDynamicOnly)
};
IMPLEMENT_DYNAMIC(CTestDynamicOnly, CObject)

class CTestUnrelated : public CObject {
  // Shares nothing but CObject with the managers, which gives the kind checks and the downcast a
  // class to refuse.
  DECLARE_DYNCREATE(CTestUnrelated)
};
IMPLEMENT_DYNCREATE(CTestUnrelated, CObject)

TEST(RuntimeClassTest, CreatesRegisteredClassByName) {
  CRuntimeClass* cls = CRuntimeClass::FromName("CTestRuntimeManager");
  // Fatal, because the lines below read through cls.
  ASSERT_EQ(cls, RUNTIME_CLASS(CTestRuntimeManager));
  // Narrow and wide names must lead to the very same record, since classes are compared by the
  // record's address.
  EXPECT_EQ(CRuntimeClass::FromName(L"CTestRuntimeManager"), cls);
  EXPECT_STREQ(cls->m_lpszClassName, "CTestRuntimeManager");
  EXPECT_EQ(cls->m_nObjectSize, static_cast<int>(sizeof(CTestRuntimeManager)));
  EXPECT_EQ(cls->m_pBaseClass, RUNTIME_CLASS(CTestManagerBase));

  CObject* obj = cls->CreateObject();
  ASSERT_NE(obj, nullptr);
  EXPECT_EQ(obj->GetRuntimeClass(), cls);
  EXPECT_TRUE(obj->IsKindOf(RUNTIME_CLASS(CTestRuntimeManager)));
  EXPECT_TRUE(obj->IsKindOf(RUNTIME_CLASS(CTestManagerBase)));
  EXPECT_TRUE(obj->IsKindOf(RUNTIME_CLASS(CObject)));
  EXPECT_FALSE(obj->IsKindOf(RUNTIME_CLASS(CTestUnrelated)));
  // Null is no class at all, so the answer is false rather than a crash.
  EXPECT_FALSE(obj->IsKindOf(nullptr));
  auto* mgr = DYNAMIC_DOWNCAST(CTestRuntimeManager, obj);
  ASSERT_NE(mgr, nullptr);
  // Reads a member no constructor set: it is zero because dynamic creation clears the memory
  // first.
  EXPECT_EQ(mgr->m_kind, 0u);
  EXPECT_EQ(DYNAMIC_DOWNCAST(CTestUnrelated, obj), nullptr);
  delete obj;  // through the virtual destructor, as programs delete their managers

  // The static form looks the name up and creates in one step. The object is of the base class, so
  // it must not pass for the derived one, although the reverse holds.
  CObject* byName = CRuntimeClass::CreateObject(L"CTestManagerBase");
  ASSERT_NE(byName, nullptr);
  EXPECT_EQ(byName->GetRuntimeClass(), RUNTIME_CLASS(CTestManagerBase));
  EXPECT_FALSE(byName->IsKindOf(RUNTIME_CLASS(CTestRuntimeManager)));
  delete byName;
}

TEST(RuntimeClassTest, UnknownNamesGiveNull) {
  // An empty name, one that differs in case alone, one with a letter too many and one cut short: a
  // lookup has to match the whole name exactly.
  for (const char* name : {"", "ctestruntimemanager", "CTestRuntimeManagerX", "CTestRuntime"}) {
    EXPECT_EQ(CRuntimeClass::FromName(name), nullptr) << name;
    EXPECT_EQ(CRuntimeClass::CreateObject(name), nullptr) << name;
  }
  // The casts choose between the narrow and the wide overload; a bare nullptr would fit both.
  EXPECT_EQ(CRuntimeClass::FromName(static_cast<LPCSTR>(nullptr)), nullptr);
  EXPECT_EQ(CRuntimeClass::FromName(static_cast<LPCWSTR>(nullptr)), nullptr);
}

TEST(RuntimeClassTest, DynamicOnlyClassIsFoundButNotCreated) {
  CRuntimeClass* cls = CRuntimeClass::FromName("CTestDynamicOnly");
  ASSERT_EQ(cls, RUNTIME_CLASS(CTestDynamicOnly));
  // Being found does not mean being creatable, whether asked through the record or by name.
  EXPECT_EQ(cls->CreateObject(), nullptr);
  EXPECT_EQ(CRuntimeClass::CreateObject("CTestDynamicOnly"), nullptr);
  EXPECT_TRUE(cls->IsDerivedFrom(RUNTIME_CLASS(CObject)));
  // The collections the system derives from are registered too.
  CRuntimeClass* array = CRuntimeClass::FromName(L"CPtrArray");
  ASSERT_NE(array, nullptr);
  EXPECT_TRUE(array->IsDerivedFrom(RUNTIME_CLASS(CObject)));
  EXPECT_EQ(array->CreateObject(), nullptr);
}

TEST(BstrTest, AllocationKeepsLengthAndTerminator) {
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  // A null BSTR counts as an empty string: its length is 0 and freeing it does nothing.
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  SysFreeString(nullptr);

  BSTR abc = SysAllocString(L"abc");
  ASSERT_NE(abc, nullptr);
  EXPECT_EQ(SysStringLen(abc), 3u);
  // The byte length leaves out the terminator and scales with OLECHAR: 3 characters make 6 bytes
  // at two bytes each, 12 at four.
  EXPECT_EQ(SysStringByteLen(abc), 3u * sizeof(OLECHAR));
  EXPECT_STREQ(abc, L"abc");

  // The count decides, not the first zero: the embedded one is kept as text, and index 3 is the
  // terminator added behind the counted characters.
  BSTR embedded = SysAllocStringLen(L"a\0b", 3);
  ASSERT_NE(embedded, nullptr);
  EXPECT_EQ(SysStringLen(embedded), 3u);
  EXPECT_EQ(embedded[1], L'\0');
  EXPECT_EQ(embedded[2], L'b');
  EXPECT_EQ(embedded[3], L'\0');

  // With no source text the characters are zeroed. The loop runs to index 4 inclusive to cover the
  // terminator as well.
  BSTR blank = SysAllocStringLen(nullptr, 4);
  ASSERT_NE(blank, nullptr);
  EXPECT_EQ(SysStringLen(blank), 4u);
  for (UINT i = 0; i <= 4; ++i) EXPECT_EQ(blank[i], L'\0');

  // Three bytes are not a whole number of characters; the byte length must keep the 3 and not
  // round it.
  BSTR odd = SysAllocStringByteLen("xyz", 3);
  ASSERT_NE(odd, nullptr);
  EXPECT_EQ(SysStringByteLen(odd), 3u);

  // The byte size of so many characters does not fit the 32-bit length of a BSTR, so the request
  // must be refused and not wrap to a small allocation.
  EXPECT_EQ(SysAllocStringLen(nullptr, 0xffffffffu), nullptr);

  // Reallocating from the string's own tail must copy before freeing.
  ASSERT_TRUE(SysReAllocString(&abc, abc + 1));
  EXPECT_STREQ(abc, L"bc");
  EXPECT_EQ(SysStringLen(abc), 2u);
  // The count of 4 cuts "hello" to "hell"; abc is replaced through its address.
  ASSERT_TRUE(SysReAllocStringLen(&abc, L"hello", 4));
  EXPECT_STREQ(abc, L"hell");
  EXPECT_FALSE(SysReAllocString(nullptr, L"x"));

  // abc holds the latest string here; its earlier ones were released by the reallocations.
  for (BSTR b : {abc, embedded, blank, odd}) SysFreeString(b);
}

TEST(VariantTest, CopyDuplicatesTextAndClearFreesIt) {
  VARIANT src;
  VariantInit(&src);
  src.vt = VT_BSTR;
  src.bstrVal = SysAllocString(L"order");

  VARIANT dst;
  VariantInit(&dst);
  dst.vt = VT_BSTR;
  dst.bstrVal = SysAllocString(L"replaced");  // must be freed by the copy
  ASSERT_EQ(VariantCopy(&dst, &src), S_OK);
  EXPECT_EQ(dst.vt, VT_BSTR);
  // Different pointers with equal text mean a real copy, which both sides can free.
  EXPECT_NE(dst.bstrVal, src.bstrVal);
  EXPECT_STREQ(dst.bstrVal, L"order");
  // Copying onto itself must not free the string before reading it.
  EXPECT_EQ(VariantCopy(&dst, &dst), S_OK);

  // Clearing the source first shows that dst does not lean on its memory: "order" must still be
  // readable afterwards.
  ASSERT_EQ(VariantClear(&src), S_OK);
  EXPECT_EQ(src.vt, VT_EMPTY);
  EXPECT_STREQ(dst.bstrVal, L"order");
  EXPECT_EQ(VariantClear(&dst), S_OK);

  VARIANT bad;
  VariantInit(&bad);
  // A type this layer does not handle. Clear and copy both report it instead of guessing how to
  // release or duplicate the value.
  bad.vt = VT_DECIMAL;
  EXPECT_EQ(VariantClear(&bad), DISP_E_BADVARTYPE);
  EXPECT_EQ(VariantCopy(&dst, &bad), DISP_E_BADVARTYPE);
}

TEST(VariantTest, ByReferenceValuesCarryOnlyThePointer) {
  int target = 41;  // on the stack: freeing it would be caught by the sanitizer
  COleVariant point;
  // VT_BYREF is 0x4000 and VT_INT is 22, or 0x16, which together give the 0x4016 expected below.
  point.vt = VT_BYREF | VT_INT;
  point.byref = &target;
  EXPECT_EQ(point.vt, 0x4016);

  COleVariant copy(point);
  EXPECT_EQ(copy.vt, 0x4016);
  // The copy shares the address: by-reference values are not owned, so two variants may point at
  // one target.
  EXPECT_EQ(copy.byref, &target);
  EXPECT_TRUE(copy == point);
  // Drops the pointer and resets the type; the target keeps its 41.
  copy.Clear();
  EXPECT_EQ(copy.vt, VT_EMPTY);
  EXPECT_EQ(target, 41);

  // Conversions and indirect copies read through the pointer.
  COleVariant text;
  ASSERT_EQ(text.ChangeType(VT_BSTR, &point), S_OK);
  EXPECT_STREQ(text.bstrVal, L"41");
  BSTR name = SysAllocString(L"guid");
  VARIANT refText;
  VariantInit(&refText);
  refText.vt = VT_BYREF | VT_BSTR;
  refText.pbstrVal = &name;
  VARIANT value;
  VariantInit(&value);
  // The indirect copy follows pbstrVal and duplicates the text, so value owns a string of its own
  // and is cleared separately from name.
  ASSERT_EQ(VariantCopyInd(&value, &refText), S_OK);
  EXPECT_EQ(value.vt, VT_BSTR);
  EXPECT_NE(value.bstrVal, name);
  EXPECT_STREQ(value.bstrVal, L"guid");
  VariantClear(&refText);  // does not free name
  VariantClear(&value);
  SysFreeString(name);

  // Dates and currency, which no conversion produces, are copied through the pointer as well.
  DATE when = 45000.5;
  LONGLONG cash = 123456;  // 12.3456 in currency units
  VARIANT refDate;
  VariantInit(&refDate);
  refDate.vt = VT_BYREF | VT_DATE;
  refDate.pdblVal = &when;
  ASSERT_EQ(VariantCopyInd(&value, &refDate), S_OK);
  EXPECT_EQ(value.vt, VT_DATE);
  EXPECT_EQ(value.date, when);
  // Starts as a copy of the date reference; both its type and its pointer are then replaced.
  VARIANT refCash = refDate;
  refCash.vt = VT_BYREF | VT_CY;
  refCash.pllVal = &cash;
  ASSERT_EQ(VariantCopyInd(&value, &refCash), S_OK);
  EXPECT_EQ(value.vt, VT_CY);
  EXPECT_EQ(value.cyVal.int64, cash);
}

TEST(VariantTest, OleVariantOwnsItsValue) {
  // Pointers convert implicitly to bool, so without these exclusions such a call would compile and
  // quietly store true.
  static_assert(!std::is_constructible_v<COleVariant, const char*>, "narrow text must not become a VT_BOOL");
  static_assert(!std::is_constructible_v<COleVariant, int*>, "pointers must not become a VT_BOOL");

  struct Case {
    COleVariant v;
    VARTYPE vt;
  };
  Case cases[] = {
      {COleVariant(), VT_EMPTY},
      {COleVariant(LONG(5)), VT_I4},
      {COleVariant(7, VT_BOOL), VT_BOOL},
      {COleVariant(true), VT_BOOL},
      {COleVariant(BYTE(200)), VT_UI1},
      {COleVariant(LONGLONG(1) << 40), VT_I8},
      {COleVariant(2.5), VT_R8},
      {COleVariant(L"text"), VT_BSTR},
      {COleVariant(static_cast<LPCTSTR>(nullptr)), VT_BSTR},
  };
  for (const Case& c : cases) EXPECT_EQ(c.v.vt, c.vt);
  // Entry 2 was built from 7 as VT_BOOL: nonzero becomes VARIANT_TRUE, which is -1, and not the
  // number given.
  EXPECT_EQ(cases[2].v.boolVal, VARIANT_TRUE);
  // Entry 8 was built from null text: the type is still VT_BSTR, with a null string, and not
  // VT_EMPTY.
  EXPECT_EQ(cases[8].v.bstrVal, nullptr);

  COleVariant a(L"first");
  COleVariant b(a);
  // The pointers differ while the comparison holds, so equality looks at the text and not at the
  // address.
  EXPECT_NE(a.bstrVal, b.bstrVal);
  EXPECT_TRUE(a == b);
  b = L"second";
  EXPECT_STREQ(a.bstrVal, L"first");
  a = b;
  COleVariant& self = a;  // through a reference: self-assignment is the point
  a = self;
  EXPECT_STREQ(a.bstrVal, L"second");
  a = LONG(3);  // frees the string
  EXPECT_EQ(a.vt, VT_I4);
  EXPECT_FALSE(a == b);
  // Comparisons agree whichever side is the plain VARIANT.
  const VARIANT& plain = b;
  EXPECT_TRUE(plain == b && b == plain && !(plain != b) && !(b != plain));
  EXPECT_TRUE(a != b && b != a && plain != a && a != plain);

  // The move hands the string over and leaves b empty, so one owner remains to free it.
  COleVariant moved(std::move(b));
  EXPECT_EQ(b.vt, VT_EMPTY);
  EXPECT_STREQ(moved.bstrVal, L"second");

  // Detach gives the string to raw, which has no destructor; until Attach takes it over, nothing
  // would free it. Attach empties raw to keep a single owner.
  VARIANT raw = moved.Detach();
  EXPECT_EQ(moved.vt, VT_EMPTY);
  COleVariant owner;
  owner.Attach(raw);
  EXPECT_EQ(raw.vt, VT_EMPTY);
  EXPECT_STREQ(owner.bstrVal, L"second");

  // CString texts keep their full length; narrow ones go through the ANSI code page.
  CString withZero(L"a\0b", 3);
  COleVariant fromString(withZero);
  // Length 3 shows that the zero inside the text did not end the copy.
  EXPECT_EQ(SysStringLen(fromString.bstrVal), 3u);
  EXPECT_EQ(afx::StringFromBstr(fromString.bstrVal), withZero);
  fromString = CStringA("plain");
  EXPECT_STREQ(fromString.bstrVal, L"plain");
  // The CString temporary is complete before the assignment releases the old string, so the text
  // survives its own replacement.
  fromString = CString(fromString.bstrVal);  // from its own text
  EXPECT_STREQ(fromString.bstrVal, L"plain");
  // The result belongs to the caller, hence the SysFreeString below.
  BSTR sys = afx::AllocSysString(CString(L"sys"));
  EXPECT_EQ(afx::StringFromBstr(sys), CString(L"sys"));
  SysFreeString(sys);
  EXPECT_TRUE(afx::StringFromBstr(nullptr).IsEmpty());

  // In place, the old string is released; a failed change keeps the value.
  COleVariant number(L" 12 ");
  // Blanks around the number are skipped.
  ASSERT_EQ(number.ChangeType(VT_I4), S_OK);
  EXPECT_EQ(number.vt, VT_I4);
  EXPECT_EQ(number.lVal, 12);
  COleVariant word(L"twelve");
  EXPECT_EQ(word.ChangeType(VT_I4), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(word.vt, VT_BSTR);
  EXPECT_STREQ(word.bstrVal, L"twelve");
}

namespace {

// These helpers fix the constructor through their parameter type, so that a table row shows the
// variant type it means and a plain literal cannot select another overload.
COleVariant Bool(bool b) { return COleVariant(b); }
COleVariant I4(LONG v) { return COleVariant(v); }
COleVariant I8(LONGLONG v) { return COleVariant(v); }
COleVariant Text(const wchar_t* s) { return COleVariant(s); }
COleVariant Ui1(BYTE v) { return COleVariant(v); }
// VT_NULL carries no value, so setting the type is enough. It differs from VT_EMPTY, which the
// table converts to 0 or to empty text while VT_NULL is refused.
COleVariant Null() {
  COleVariant v;
  v.vt = VT_NULL;
  return v;
}

}  // namespace

TEST(VariantTest, ChangeTypeTable) {
  struct Case {
    COleVariant from;
    VARTYPE to;
    USHORT flags;
    HRESULT hr;
    COleVariant want;  // checked when hr is S_OK
  };
  // Unfit values and unfit text fail differently: 300 is too large for VT_UI1 and overflows,
  // "12abc" is a mismatch. 2147483648 is one above the LONG maximum, so it overflows VT_I4 but
  // fits VT_I8. Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4, -3.5 gives -4. True
  // is -1 as a number and as text, unless VARIANT_ALPHABOOL asks for the word.
  const Case cases[] = {
      {I4(42), VT_BSTR, 0, S_OK, Text(L"42")},
      {I4(-7), VT_I8, 0, S_OK, I8(-7)},
      {I4(300), VT_UI1, 0, DISP_E_OVERFLOW, {}},
      {I4(-1), VT_UI4, 0, DISP_E_OVERFLOW, {}},
      {I4(0), VT_BOOL, 0, S_OK, Bool(false)},
      {I4(9), VT_BOOL, 0, S_OK, Bool(true)},
      {Ui1(200), VT_I4, 0, S_OK, I4(200)},
      {I8(LONGLONG(1) << 40), VT_I4, 0, DISP_E_OVERFLOW, {}},
      {I8(-5), VT_BSTR, 0, S_OK, Text(L"-5")},
      {Text(L" 123 "), VT_I4, 0, S_OK, I4(123)},
      {Text(L"+8"), VT_I4, 0, S_OK, I4(8)},
      {Text(L"2.5"), VT_I4, 0, S_OK, I4(2)},  // half to even
      {Text(L"3.5"), VT_I4, 0, S_OK, I4(4)},
      {Text(L"-2.5"), VT_I4, 0, S_OK, I4(-2)},
      {Text(L"2147483647"), VT_I4, 0, S_OK, I4(2147483647)},
      {Text(L"2147483648"), VT_I4, 0, DISP_E_OVERFLOW, {}},
      {Text(L"2147483648"), VT_I8, 0, S_OK, I8(2147483648LL)},
      {Text(L"9223372036854775807"), VT_I8, 0, S_OK, I8(9223372036854775807LL)},
      {Text(L"99999999999999999999"), VT_I8, 0, DISP_E_OVERFLOW, {}},
      {Text(L"abc"), VT_I4, 0, DISP_E_TYPEMISMATCH, {}},
      {Text(L"12abc"), VT_I4, 0, DISP_E_TYPEMISMATCH, {}},
      {Text(L""), VT_I4, 0, DISP_E_TYPEMISMATCH, {}},
      {Text(L"+-1"), VT_I4, 0, DISP_E_TYPEMISMATCH, {}},
      {Text(L"inf"), VT_R8, 0, DISP_E_TYPEMISMATCH, {}},
      {Text(nullptr), VT_I4, 0, DISP_E_TYPEMISMATCH, {}},
      {Text(L"True"), VT_BOOL, 0, S_OK, Bool(true)},
      {Text(L" false "), VT_BOOL, 0, S_OK, Bool(false)},
      {Text(L"0"), VT_BOOL, 0, S_OK, Bool(false)},
      {Text(L"-1"), VT_BOOL, 0, S_OK, Bool(true)},
      {Text(L"yes"), VT_BOOL, 0, DISP_E_TYPEMISMATCH, {}},
      {Text(L"1.25"), VT_R8, 0, S_OK, COleVariant(1.25)},
      {Bool(true), VT_I4, 0, S_OK, I4(-1)},
      {Bool(true), VT_BSTR, 0, S_OK, Text(L"-1")},
      {Bool(true), VT_BSTR, VARIANT_ALPHABOOL, S_OK, Text(L"True")},
      {Bool(false), VT_BSTR, VARIANT_ALPHABOOL, S_OK, Text(L"False")},
      {COleVariant(2.5), VT_I4, 0, S_OK, I4(2)},
      {COleVariant(-3.5), VT_I4, 0, S_OK, I4(-4)},
      {COleVariant(1e10), VT_I4, 0, DISP_E_OVERFLOW, {}},
      {COleVariant(1e10), VT_I8, 0, S_OK, I8(10000000000LL)},
      {COleVariant(0.1), VT_BSTR, 0, S_OK, Text(L"0.1")},
      {COleVariant(1e20), VT_BSTR, 0, S_OK, Text(L"1E+20")},
      {COleVariant(1.5f), VT_BSTR, 0, S_OK, Text(L"1.5")},
      {COleVariant(), VT_I4, 0, S_OK, I4(0)},
      {COleVariant(), VT_BSTR, 0, S_OK, Text(L"")},
      {Null(), VT_I4, 0, DISP_E_TYPEMISMATCH, {}},
      {I4(1), VT_NULL, 0, DISP_E_TYPEMISMATCH, {}},
      {Text(L"same"), VT_BSTR, 0, S_OK, Text(L"same")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from vt " << c.from.vt << " to vt " << c.to << " want " << c.want.vt);
    // Starts with a string, so a success has to replace it and a failure has to leave it in place.
    COleVariant out(L"previous");
    HRESULT hr = VariantChangeType(&out, &c.from, c.flags, c.to);
    EXPECT_EQ(hr, c.hr);
    if (hr == S_OK) {
      EXPECT_TRUE(out == c.want) << "got vt " << out.vt << " lVal " << out.lVal << " text "
                                 << (out.vt == VT_BSTR && out.bstrVal ? std::wstring(out.bstrVal).size() : 0);
    } else {
      EXPECT_STREQ(out.bstrVal, L"previous");  // a failed conversion leaves the destination alone
    }
  }
}

TEST(AfxCollectionsTest, ListKeepsInsertionOrderAndStablePositions) {
  CPtrList queue;
  int a = 1, b = 2, c = 3, d = 4;
  queue.AddTail(&b);
  // The position is kept across the AddHead below, which must not disturb it.
  POSITION posC = queue.AddTail(&c);
  queue.AddHead(&a);
  // The list grows as b; b, c; a, b, c; and then a, b, c, d, with d placed behind the kept
  // position.
  queue.InsertAfter(posC, &d);
  ASSERT_EQ(queue.GetCount(), 4);

  std::vector<int> seen;
  for (POSITION pos = queue.GetHeadPosition(); pos;) {
    // GetNext moves pos on before it returns, so the entry at here can be removed without losing
    // the way to c.
    POSITION here = pos;
    int* value = static_cast<int*>(queue.GetNext(pos));
    seen.push_back(*value);
    if (value == &b) queue.RemoveAt(here);  // removal while walking, as the timer engine does
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(queue.GetCount(), 3);
  EXPECT_EQ(queue.Find(&b), nullptr);
  EXPECT_EQ(queue.GetAt(queue.Find(&c)), &c);
  // Indexes start at 0 and b is gone: a, c, d, so index 2 is d.
  EXPECT_EQ(queue.GetAt(queue.FindIndex(2)), &d);
  EXPECT_EQ(queue.RemoveHead(), &a);
  EXPECT_EQ(queue.RemoveTail(), &d);
  EXPECT_EQ(queue.RemoveTail(), &c);
  EXPECT_TRUE(queue.IsEmpty());
  // An empty list answers null instead of failing.
  EXPECT_EQ(queue.RemoveHead(), nullptr);
  EXPECT_EQ(queue.GetHeadPosition(), nullptr);
  EXPECT_EQ(queue.GetTailPosition(), nullptr);

  // Links stay right both ways after insertions in the middle and at either end.
  CList<std::wstring> names;
  for (const wchar_t* n : {L"x", L"z"}) names.AddTail(n);
  // Gives x, y, z; the two null positions below then add w in front and ! behind.
  names.InsertBefore(names.Find(L"z"), L"y");
  names.InsertBefore(nullptr, L"w");  // null: at the head
  names.InsertAfter(nullptr, L"!");   // null: at the tail
  std::wstring forwards, backwards;
  for (POSITION pos = names.GetHeadPosition(); pos;) forwards += names.GetNext(pos);
  // Reads the backward links, which an insertion could leave wrong even when the forward walk is
  // right.
  for (POSITION pos = names.GetTailPosition(); pos;) backwards += names.GetPrev(pos);
  EXPECT_EQ(forwards, L"wxyz!");
  EXPECT_EQ(backwards, L"!zyxw");
}

TEST(AfxCollectionsTest, ArrayIndexOperations) {
  CPtrArray params;
  int x = 0, y = 0, z = 0;
  EXPECT_EQ(params.Add(&x), 0);
  EXPECT_EQ(params.Add(&z), 1);
  // Moves z up to index 2, so the order becomes x, y, z.
  params.InsertAt(1, &y);
  EXPECT_EQ(params.GetSize(), 3);
  EXPECT_EQ(params[1], &y);
  params.RemoveAt(0);
  EXPECT_EQ(params.GetAt(0), &y);
  params.RemoveAt(5);  // out of range: nothing happens
  // Out of range as well: SetAt does not grow the array, so the size stays 2.
  params.SetAt(7, &x);
  EXPECT_EQ(params.GetSize(), 2);
  // Index 3 needs a size of 4; the gap at index 2 is filled with null.
  params.SetAtGrow(3, &x);
  EXPECT_EQ(params.GetSize(), 4);
  EXPECT_EQ(params[2], nullptr);
  EXPECT_TRUE(params.IsKindOf(RUNTIME_CLASS(CPtrArray)));

  CStringArray lines;
  lines.Add(L"first");
  lines.Add(CString(L"second"));
  EXPECT_EQ(lines[1], CString(L"second"));

  CArray<DWORD, DWORD> ids;
  // On an empty array, index 2 means a size of 3, with zeros at 0 and 1.
  ids.InsertAt(2, 9);  // beyond the end: grows first
  EXPECT_EQ(ids.GetSize(), 3);
  EXPECT_EQ(ids[0], 0u);
  EXPECT_EQ(ids[2], 9u);
}

TEST(AfxCollectionsTest, MapIteratesInKeyOrder) {
  CMap<DWORD, DWORD, const char*, const char*> kinds;
  kinds.SetAt(3, "timer");
  kinds.SetAt(1, "event");
  kinds[2] = "log";
  // Key 1 exists already, so its value is replaced and the count stays 3.
  kinds.SetAt(1, "config");
  EXPECT_EQ(kinds.GetCount(), 3);

  const char* name = nullptr;
  EXPECT_TRUE(kinds.Lookup(2, name));
  EXPECT_STREQ(name, "log");
  EXPECT_FALSE(kinds.Lookup(4, name));
  EXPECT_EQ(kinds.PLookup(4), nullptr);

  std::string order;
  POSITION pos = kinds.GetStartPosition();
  while (pos) {
    DWORD key = 0;
    // Moves pos to the following entry before returning, and to null after the last, which ends
    // the loop.
    kinds.GetNextAssoc(pos, key, name);
    order += std::to_string(key) + name + ";";
    // With keys entered as 3, 1, 2, the text built here shows that the walk follows key order even
    // while entries are removed.
    kinds.RemoveKey(key);  // the entry just returned may go
  }
  EXPECT_EQ(order, "1config;2log;3timer;");
  EXPECT_TRUE(kinds.IsEmpty());
  EXPECT_FALSE(kinds.RemoveKey(1));
}

TEST(AfxStateTest, ResourceHandleAndChecks) {
  // Kept so that it can be put back: later tests in the same process would see the changed handle.
  HINSTANCE original = AfxGetResourceHandle();
  EXPECT_NE(original, nullptr);
  EXPECT_EQ(original, GetModuleHandle(nullptr));
  // Its address just serves as a value different from the module's handle; it is compared and not
  // used as a module.
  char other;
  AfxSetResourceHandle(&other);
  EXPECT_EQ(AfxGetResourceHandle(), &other);
  AfxSetResourceHandle(original);
  EXPECT_EQ(AfxGetResourceHandle(), original);
  AFX_MANAGE_STATE(AfxGetStaticModuleState());

  int evaluated = 0;
  // VERIFY runs its expression in builds with and without NDEBUG, so the counter becomes 1.
  VERIFY(++evaluated);
  EXPECT_EQ(evaluated, 1);
#ifdef NDEBUG
  // With NDEBUG the expression is dropped. Were it run, the counter would reach 2; in other builds
  // the condition would be false, hence the #ifdef.
  ASSERT(++evaluated == 0);
  EXPECT_EQ(evaluated, 1);
#endif
  // Outside the #ifdef, so the arguments of TRACE must stay unevaluated in either kind of build.
  TRACE(_T("%d\n"), ++evaluated);
  EXPECT_EQ(evaluated, 1);
}
