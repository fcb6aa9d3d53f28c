// The property rows of the tool-bar and tab data, one table per class that
// carries the data (control info and control element hold the same rows).
#pragma once

#include "skin/ctrlskins/toolbar_skin.h"
#include "skin/model/skin_props.h"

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

// The change index of each row is its position.
template <class C>
const QvsPropTable& ToolbarTable() {
  static const QVS_PROPERTY rows[] = {
      QVS_PROP(L"itemwidth", 0x1, C, m_itemWidth, QVS_PT_HSIZE, 0),
      QVS_PROP(L"itemheight", 0x2, C, m_itemHeight, QVS_PT_VSIZE, 1),
      QVS_PROP(L"orient", 0x4, C, m_nOrient, QVS_PT_ORIENT, 2),
      QVS_PROP_SPECIAL(L"arrowstyle", 0x8, C, m_nArrowStyle, QVS_PT_ARROWSTYLE, 3),
      QVS_PROP(L"itemtemplate", 0x10, C, m_strItemTemplate, VT_BSTR, 4),
      QVS_PROP(L"popupitemtemplate", 0x20, C, m_strPopupItemTemplate, VT_BSTR, 5),
      QVS_PROP(L"singleselection", 0x40, C, m_bSingleSelection, VT_BOOL, 6),
      QVS_PROP(L"floatarrow", 0x80, C, m_bFloatArrow, VT_BOOL, 7),
      QVS_PROP(L"autohidearrow", 0x100, C, m_bAutoHideArrow, VT_BOOL, 8),
      QVS_PROP(L"tabmode", 0x200, C, m_bTabMode, VT_BOOL, 9),
      {L"itemspace", 0, 0x400, 0, QVS_MEMBER(C, m_itemSpace), VT_I4, 10, GetSpaceVar, GetSpaceText,
       PutSpaceVar, PutSpaceText, 0},
      QVS_PROP_END,
  };
  static const QvsPropTable table{rows, ToolbarBits<C>, kToolbarFlags};
  return table;
}

// withOnChange: the element's table, which also has "onchange".
template <class C, bool withOnChange>
const QvsPropTable& TabTable() {
  static const QVS_PROPERTY rows[] = {
      QVS_PROP(L"marginleft", 0x1, C, m_marginLeft, QVS_PT_HSIZE, 0),
      QVS_PROP(L"margintop", 0x2, C, m_marginTop, QVS_PT_VSIZE, 1),
      QVS_PROP(L"tabspace", 0x4, C, m_tabSpace, QVS_PT_HSIZE, 2),
      QVS_PROP(L"tableft", 0x10, C, m_tabLeft, QVS_PT_HPOS, 3),
      QVS_PROP(L"tabright", 0x20, C, m_tabRight, QVS_PT_HPOS, 4),
      QVS_PROP(L"tabtop", 0x40, C, m_tabTop, QVS_PT_VPOS, 5),
      QVS_PROP(L"tabbottom", 0x80, C, m_tabBottom, QVS_PT_VPOS, 6),
      QVS_PROP(L"tabareaelement", 0x100, C, m_strTabAreaElement, VT_BSTR, 7),
      withOnChange ? QVS_PROPERTY QVS_PROP(L"onchange", 0x200, C, m_strOnChange, VT_BSTR, 8)
                   : QVS_PROPERTY QVS_PROP_END,
      QVS_PROP_END,
  };
  static const QvsPropTable table{rows, TabBits<C>, kTabFlags};
  return table;
}

}  // namespace qvstoolbar
