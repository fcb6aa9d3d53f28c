// Property tables: each skin class describes its properties in one static table
// of rows; shared readers and writers convert between the stored member and
// text or VARIANT by the row's value kind.
#pragma once

#include "platform/win/oleauto.h"
#include "skin/model/skin_types.h"
#include "skin/toolkit/qv_string.h"

typedef int (*QvsGetVarHook)(CQVSObject* object, UINT kind, void* member, VARIANT* out);
typedef int (*QvsGetTextHook)(CQVSObject* object, UINT kind, void* member, CQVString* out);
typedef int (*QvsPutVarHook)(CQVSObject* object, UINT kind, void* member, const VARIANT* value,
                             ULONGLONG* bits, DWORD maskLow, DWORD maskHigh);
typedef int (*QvsPutTextHook)(CQVSObject* object, UINT kind, void* member, const wchar_t* text,
                              ULONGLONG* bits, DWORD maskLow, DWORD maskHigh);

struct QVS_PROPERTY {
  const wchar_t* name;  // looked up without regard to case; null ends a table
  DWORD reserved1;
  DWORD maskLow;
  DWORD maskHigh;
  void* (*member)(CQVSObject* object);
  UINT kind;
  UINT changeIndex;
  QvsGetVarHook getVar;
  QvsGetTextHook getText;
  QvsPutVarHook putVar;
  QvsPutTextHook putText;
  DWORD reserved2;
};

// A row without hooks; `member` as QVS_MEMBER(Class, field).
#define QVS_MEMBER(Class, field) [](CQVSObject* o) -> void* { return &static_cast<Class*>(o)->field; }
#define QVS_PROP(name, mask, Class, field, kind, change) \
  { name, 0, mask, 0, QVS_MEMBER(Class, field), kind, change, nullptr, nullptr, nullptr, nullptr, 0 }
#define QVS_PROP_SPECIAL(name, mask, Class, field, kind, change)                      \
  {                                                                                   \
    name, 0, mask, 0, QVS_MEMBER(Class, field), kind, change, GetSpecicalMemberProp1, \
        GetSpecicalMemberProp2, SetSpecicalMemberProp1, SetSpecicalMemberProp2, 0     \
  }
#define QVS_PROP_END \
  { nullptr, 0, 0, 0, nullptr, 0, 0, nullptr, nullptr, nullptr, nullptr, 0 }

// The kinds the shared readers and writers keep as an int, and as an index into a name list.
inline bool QvsIsIntKind(UINT kind) {
  return kind == 3 || kind == 22 || kind == 19 || kind == 23 || kind == QVS_PT_STATE;
}
inline bool QvsIsEnumKind(UINT kind) { return kind >= QVS_PT_HALIGN && kind <= QVS_PT_ORIENT; }
// Logs that the named reader or writer takes no value of the kind; QVS_E_NOTSUPPORTED.
int QvsKindNotSupported(const wchar_t* function, UINT kind);
int QvsGetMemberProp(CQVSObject* object, UINT kind, void* member, VARIANT* out);
int QvsGetMemberProp(CQVSObject* object, UINT kind, void* member, CQVString* out);
int QvsSetMemberProp(CQVSSet* set, CQVSObject* object, UINT kind, void* member, const VARIANT* value,
                     ULONGLONG* bits, DWORD maskLow, DWORD maskHigh);
int QvsSetMemberProp(CQVSSet* set, CQVSObject* object, UINT kind, void* member, const wchar_t* text,
                     ULONGLONG* bits, DWORD maskLow, DWORD maskHigh);
int GetSpecicalMemberProp1(CQVSObject* object, UINT kind, void* member, VARIANT* out);
int GetSpecicalMemberProp2(CQVSObject* object, UINT kind, void* member, CQVString* out);
int SetSpecicalMemberProp1(CQVSObject* object, UINT kind, void* member, const VARIANT* value, ULONGLONG* bits,
                           DWORD maskLow, DWORD maskHigh);
int SetSpecicalMemberProp2(CQVSObject* object, UINT kind, void* member, const wchar_t* text, ULONGLONG* bits,
                           DWORD maskLow, DWORD maskHigh);

inline void QvsMark(ULONGLONG* bits, DWORD maskLow, DWORD maskHigh) {
  if (bits) *bits |= (static_cast<ULONGLONG>(maskHigh) << 32) | maskLow;
}

// In a class declaration: the six property readers and writers a skin class answers from its own rows.
#define QVS_DECLARE_PROP_OVERRIDES()                                                                       \
  int RemoveProp(const wchar_t* name, const wchar_t* origin, DWORD* flags) override;                       \
  int MarkPropSet(const wchar_t* name, const wchar_t* origin, DWORD* flags) override;                      \
  int GetPropText(const wchar_t* name, CQVString* out, ULONGLONG** bits, ULONGLONG* mask) override;        \
  int GetPropVar(const wchar_t* name, VARIANT* out, ULONGLONG** bits, ULONGLONG* mask) override;           \
  int PutPropVar(const wchar_t* name, const VARIANT* value, const wchar_t* origin, DWORD* flags) override; \
  int PutPropText(const wchar_t* name, const wchar_t* text, const wchar_t* origin, DWORD* flags) override;

// One class's table, where its set-bits word lives and its change-flag table.
struct QvsPropTable {
  const QVS_PROPERTY* rows;
  ULONGLONG* (*bits)(CQVSObject* object);
  const DWORD* changeFlags;  // null: every change index reports 0
};

// The table helpers answer kQvsNoRow when no row has the name, so that the
// class asks its base.
constexpr int kQvsNoRow = -1;
const QVS_PROPERTY* QvsFindProp(const QVS_PROPERTY* rows, const wchar_t* name);
inline ULONGLONG QvsRowMask(const QVS_PROPERTY* row) {
  return (static_cast<ULONGLONG>(row->maskHigh) << 32) | row->maskLow;
}
int QvsTableGetText(CQVSObject* object, const QvsPropTable& table, const wchar_t* name, CQVString* out,
                    ULONGLONG** bits, ULONGLONG* mask);
int QvsTableGetVar(CQVSObject* object, const QvsPropTable& table, const wchar_t* name, VARIANT* out,
                   ULONGLONG** bits, ULONGLONG* mask);
int QvsTablePutText(CQVSObject* object, const QvsPropTable& table, const wchar_t* name, const wchar_t* text,
                    DWORD* flags);
int QvsTablePutVar(CQVSObject* object, const QvsPropTable& table, const wchar_t* name, const VARIANT* value,
                   DWORD* flags);
int QvsTableMark(CQVSObject* object, const QvsPropTable& table, const wchar_t* name, bool set);
int QvsTableFlag(CQVSObject* object, const QvsPropTable& table, const wchar_t* name, ULONGLONG** bits,
                 ULONGLONG* mask);
// Whether the row's set-bit is set.
bool QvsTableIsSet(CQVSObject* object, const QvsPropTable& table, const wchar_t* name);

// VARIANT helpers: a VT_I4, a new VT_BSTR, a VT_BOOL.
void QvsVarInt(VARIANT* out, LONG value);
void QvsVarText(VARIANT* out, const wchar_t* text);
void QvsVarBool(VARIANT* out, int value);
