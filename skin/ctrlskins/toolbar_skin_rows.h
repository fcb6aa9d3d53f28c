// The property rows of the tool-bar and tab data, one table per class that
// carries the data (control info and control element hold the same rows).
#pragma once

#include "skin/ctrlskins/toolbar_skin.h"
#include "skin/model/prop_list.h"

namespace qvstoolbar {

// "itemspace" reads and writes as a plain integer, but a write also sets the
// scaled copy, as the loader does.
int GetSpaceVar(CQVSObject* object, UINT kind, void* member, VARIANT* out);
int GetSpaceText(CQVSObject* object, UINT kind, void* member, CQVString* out);
int PutSpaceVar(CQVSObject* object, UINT kind, void* member, const VARIANT* value, ULONGLONG* bits,
                DWORD maskLow, DWORD maskHigh);
int PutSpaceText(CQVSObject* object, UINT kind, void* member, const wchar_t* text, ULONGLONG* bits,
                 DWORD maskLow, DWORD maskHigh);

extern const DWORD kToolbarFlags[];
extern const DWORD kTabFlags[];

template <class C>
ULONGLONG* ToolbarBits(CQVSObject* o) {
  return &static_cast<C*>(o)->m_ullToolbarBits;
}

template <class C>
ULONGLONG* TabBits(CQVSObject* o) {
  return &static_cast<C*>(o)->m_ullTabBits;
}

// "itemspace" as its readers and writers above have it.
#define QVS_TOOLBAR_SPACE_ROW(name, bit, field, kind, change) \
  QVS_HOOKED_PROP(name, bit, field, kind, change, GetSpaceVar, GetSpaceText, PutSpaceVar, PutSpaceText)

template <class Object>
const QvsPropTable& ToolbarTable() {
  static const QVS_PROPERTY rows[] = {QVS_TOOLBAR_PROPS(QVS_TABLE_PROP)
                                          QVS_TOOLBAR_SPACE_PROP(QVS_TOOLBAR_SPACE_ROW) QVS_PROP_END};
  static const QvsPropTable table{rows, ToolbarBits<Object>, kToolbarFlags};
  return table;
}

#undef QVS_TOOLBAR_SPACE_ROW

// The info's table: the element's has "onchange" too.
QVS_PROP_ROWS(kTabInfoRows, QVS_TAB_PROPS)
QVS_PROP_ROWS(kTabElementRows, QVS_TAB_ELEMENT_PROPS)

template <class Object, bool withOnChange>
const QvsPropTable& TabTable() {
  static const QvsPropTable table{withOnChange ? kTabElementRows<Object> : kTabInfoRows<Object>,
                                  TabBits<Object>, kTabFlags};
  return table;
}

}  // namespace qvstoolbar
