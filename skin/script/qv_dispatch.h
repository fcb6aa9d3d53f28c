// Script-visible objects: a CQVDispatchTarget describes its members in a
// static dispatch map, and its embedded CQVDispatchImpl answers
// GetIDsOfNames and Invoke from that map, converting the VARIANT arguments to
// the members' parameter types and the members' results back.
//
// A map entry gives a member's name, its id (-1: map depth * 65536 + index + 1),
// its parameter string (one type code per parameter, bit 0x40 by reference,
// 0xFF before the optional ones), its result type, and either member
// functions or a member variable. Names are found without regard to case.
#pragma once

#include <atomic>

#include "platform/com/automation.h"
#include "skin/script/qv_dispatch_thunk.h"

// Result type of the entry that names the default member (DISPID_VALUE).
#define QVDISP_DEFAULT_MEMBER 0x0FFF

struct QVDISPMAP_ENTRY {
  const wchar_t* lpszName;  // null in the end entry
  LONG lDispID;             // -1: the automatic id
  const char* lpszParams;   // null or empty: no parameters
  VARTYPE vt;               // result type; VT_EMPTY none; QVDISP_DEFAULT_MEMBER
  QVDISPFUNC pfn;           // method or property read
  QVDISPFUNC pfnSet;        // property write, or a variable's change notification
  QVDISPMEMBER pfnMember;   // the variable of a variable-backed property
  UINT nFlags;              // not read by the dispatcher
};

struct QVDISPMAP {
  const QVDISPMAP* lpBaseDispatchMap;
  const QVDISPMAP_ENTRY* lpEntries;
  mutable std::atomic<LONG> nEntryCount;  // -1 until counted on first use
  DWORD dwReserved;
};

class CQVDispatchTarget;

// The IDispatch of a target. QueryInterface hands out this pointer without
// adding a reference: only AddRef and Release change the owner's count.
class CQVDispatchImpl final : public IDispatch {
 public:
  explicit CQVDispatchImpl(CQVDispatchTarget* owner) : m_pOwner(owner) {}
  HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT GetTypeInfoCount(UINT* pctinfo) override;
  HRESULT GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
  HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId) override;
  HRESULT Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams,
                 VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) override;

 private:
  CQVDispatchTarget* m_pOwner;
};

class CQVDispatchTarget {
 public:
  virtual ~CQVDispatchTarget() = default;
  CQVDispatchTarget(const CQVDispatchTarget&) = delete;
  CQVDispatchTarget& operator=(const CQVDispatchTarget&) = delete;

  virtual BOOL IsInvokeAllowed(DISPID dispid);
  virtual const QVDISPMAP* GetDispatchMap() const;
  // FALSE: the object has no type information.
  virtual BOOL GetDispatchIID(IID* piid);
  virtual UINT GetTypeInfoCount();
  virtual HRESULT GetTypeLib(LCID lcid, ITypeLib** ppTypeLib);

  // The object's IDispatch, with a reference added when asked.
  IDispatch* GetIDispatch(BOOL bAddRef);
  LONG GetRefCount() const { return m_dwRef; }
  // Whether the caller of the member now running asked for a result.
  BOOL IsResultExpected() const { return m_bResultExpected; }

  // The id of a member name, -1 when none matches.
  LONG MemberIDFromName(const wchar_t* lpszName) const;
  const QVDISPMAP_ENTRY* GetDispEntry(LONG memid) const;
  HRESULT GetStandardProp(const QVDISPMAP_ENTRY* pEntry, VARIANT* pvarResult);
  HRESULT SetStandardProp(const QVDISPMAP_ENTRY* pEntry, DISPPARAMS* pDispParams, UINT* puArgErr);
  HRESULT CallMemberFunc(const QVDISPMAP_ENTRY* pEntry, WORD wFlags, VARIANT* pvarResult,
                         DISPPARAMS* pDispParams, UINT* puArgErr);

 protected:
  CQVDispatchTarget() : m_xDispatch(this) {}

  // When set, the object deletes itself as its count drops to 0. The skin's
  // script objects leave it clear and are freed by their owners.
  BOOL m_bAutoDelete = FALSE;
  std::atomic<LONG> m_dwRef{1};
  BOOL m_bResultExpected = TRUE;

 private:
  friend class CQVDispatchImpl;
  static const QVDISPMAP_ENTRY _dispatchEntries[];
  static const QVDISPMAP dispatchMap;

 protected:
  CQVDispatchImpl m_xDispatch;

 public:
  static const QVDISPMAP* GetThisDispatchMap() { return &dispatchMap; }
};

// Number of entries in a map's own table, counted once.
LONG QvDispatchMapCount(const QVDISPMAP* pMap);

// In the class declaration; what follows it is public.
#define QV_DECLARE_DISPATCH_MAP()                                       \
 private:                                                               \
  static const QVDISPMAP_ENTRY _dispatchEntries[];                      \
  static const QVDISPMAP dispatchMap;                                   \
                                                                        \
 public:                                                                \
  static const QVDISPMAP* GetThisDispatchMap() { return &dispatchMap; } \
  const QVDISPMAP* GetDispatchMap() const override { return &dispatchMap; }

// In one source file: the entries between the two.
#define QV_BEGIN_DISPATCH_MAP(theClass, baseClass)                           \
  const QVDISPMAP theClass::dispatchMap = {                                  \
      baseClass::GetThisDispatchMap(), theClass::_dispatchEntries, {-1}, 0}; \
  const QVDISPMAP_ENTRY theClass::_dispatchEntries[] = {
#define QV_END_DISPATCH_MAP()                                      \
  { nullptr, -1, nullptr, VT_EMPTY, nullptr, nullptr, nullptr, 0 } \
  }                                                                \
  ;

// A method: R fn(P...), R matching vtRet and P the parameter string.
#define QV_DISP_FUNCTION_ID(theClass, name, id, fn, vtRet, params) \
  {name, id, params, vtRet, qvdisp::Function<&theClass::fn>(params, vtRet), nullptr, nullptr, 0},
#define QV_DISP_FUNCTION(theClass, name, fn, vtRet, params) \
  QV_DISP_FUNCTION_ID(theClass, name, -1, fn, vtRet, params)

// A property read by get (R get(P...)) and written by set (void set(P..., R));
// without a set function it is read-only.
#define QV_DISP_PROPERTY_PARAM_ID(theClass, name, id, get, set, vt, params) \
  {name,                                                                    \
   id,                                                                      \
   params,                                                                  \
   vt,                                                                      \
   qvdisp::Function<&theClass::get>(params, vt),                            \
   qvdisp::Setter<&theClass::set>(params, vt),                              \
   nullptr,                                                                 \
   0},
#define QV_DISP_PROPERTY_PARAM(theClass, name, get, set, vt, params) \
  QV_DISP_PROPERTY_PARAM_ID(theClass, name, -1, get, set, vt, params)
#define QV_DISP_PROPERTY_EX_ID(theClass, name, id, get, set, vt) \
  QV_DISP_PROPERTY_PARAM_ID(theClass, name, id, get, set, vt, nullptr)
#define QV_DISP_PROPERTY_EX(theClass, name, get, set, vt) \
  QV_DISP_PROPERTY_PARAM_ID(theClass, name, -1, get, set, vt, nullptr)
#define QV_DISP_PROPERTY_GET_ID(theClass, name, id, get, vt, params) \
  {name, id, params, vt, qvdisp::Function<&theClass::get>(params, vt), nullptr, nullptr, 0},
#define QV_DISP_PROPERTY_GET(theClass, name, get, vt, params) \
  QV_DISP_PROPERTY_GET_ID(theClass, name, -1, get, vt, params)

// A property kept in a member variable, with an optional change notification.
#define QV_DISP_PROPERTY_ID(theClass, name, id, member, vt) \
  {name, id, nullptr, vt, nullptr, nullptr, qvdisp::Member<&theClass::member>(vt), 0},
#define QV_DISP_PROPERTY(theClass, name, member, vt) QV_DISP_PROPERTY_ID(theClass, name, -1, member, vt)
#define QV_DISP_PROPERTY_NOTIFY_ID(theClass, name, id, member, notify, vt) \
  {                                                                        \
      name,                                                                \
      id,                                                                  \
      nullptr,                                                             \
      vt,                                                                  \
      nullptr,                                                             \
      qvdisp::Notify<&theClass::notify>(),                                 \
      qvdisp::Member<&theClass::member>(vt),                               \
      0},
#define QV_DISP_PROPERTY_NOTIFY(theClass, name, member, notify, vt) \
  QV_DISP_PROPERTY_NOTIFY_ID(theClass, name, -1, member, notify, vt)

// The default member (DISPID_VALUE) is the member of this name.
#define QV_DISP_DEFVALUE(theClass, name) \
  {name, -1, nullptr, QVDISP_DEFAULT_MEMBER, nullptr, nullptr, nullptr, 0},
#define QV_DISP_DEFVALUE_ID(theClass, id) \
  {L"", id, nullptr, QVDISP_DEFAULT_MEMBER, nullptr, nullptr, nullptr, 0},

// Parameter strings: one byte per parameter.
#define VTS_I2 "\x02"
#define VTS_I4 "\x03"
#define VTS_R4 "\x04"
#define VTS_R8 "\x05"
#define VTS_CY "\x06"
#define VTS_DATE "\x07"
#define VTS_BSTR "\x08"
#define VTS_DISPATCH "\x09"
#define VTS_SCODE "\x0A"
#define VTS_BOOL "\x0B"
#define VTS_VARIANT "\x0C"
#define VTS_UNKNOWN "\x0D"
#define VTS_UI1 "\x11"
#define VTS_UI4 "\x13"
#define VTS_PI2 "\x42"
#define VTS_PI4 "\x43"
#define VTS_PR4 "\x44"
#define VTS_PR8 "\x45"
#define VTS_PBSTR "\x48"
#define VTS_PDISPATCH "\x49"
#define VTS_PBOOL "\x4B"
#define VTS_PVARIANT "\x4C"
#define VTS_PUI1 "\x51"
#define VTS_NONE nullptr
#define VTS_OPTIONAL "\xFF"
