// The control data's property list (skin/model/prop_list.h), as the control
// info's table has it: each property's name, bit number in m_ullInfoBits,
// member, value kind and change index (0 none, 1 repaint, 2 re-layout,
// 3 scroll mode). The data's own table of a control element and the loader's
// rows take their bits from it.
#pragma once

#include "skin/model/prop_list.h"

// The list takes a macro and applies it to each property, so one list can produce both the bit
// constants and the table rows. Row order and bit numbers are independent: "width" is the tenth
// row but has bit 1. Bit n is the mask 1 << n, so "scrollmode" with 34 is 0x4 in the high word.
// Numbers 3 and 35 have no row. Renumbering is not local: CQVSCtrl::Write and CQVSCtrl::InheritTo
// use literal masks such as 0x1000 for "cursor" (bit 12), and kInheritHigh lists high-word bits by
// value.
#define QVS_CTRL_DATA_PROPS(PROP)                                 \
  PROP(L"type", 32, m_strType, VT_BSTR, 2)                        \
  PROP(L"derive", 33, m_strDerive, VT_BSTR, 2)                    \
  PROP(L"clipcolor", 0, m_clipColor, QVS_PT_COLOR, 1)             \
  PROP(L"bkcolor", 8, m_ctlBkColor, QVS_PT_COLOR, 1)              \
  PROP(L"txtcolor", 19, m_txtColor, QVS_PT_COLOR, 1)              \
  PROP(L"txtbkcolor", 20, m_txtBkColor, QVS_PT_COLOR, 1)          \
  PROP(L"layered", 23, m_bLayered, VT_BOOL, 2)                    \
  PROP(L"transparent", 11, m_bTransparent, VT_BOOL, 1)            \
  PROP(L"txtbktransparent", 21, m_bTxtBkTransparent, VT_BOOL, 1)  \
  PROP(L"width", 1, m_ctlWidth, QVS_PT_HSIZE, 2)                  \
  PROP(L"height", 2, m_ctlHeight, QVS_PT_VSIZE, 2)                \
  PROP(L"hit", 9, m_nCtlHit, QVS_PT_HITTEST, 0)                   \
  PROP(L"command", 15, m_strCtlCommand, VT_BSTR, 0)               \
  PROP(L"font", 16, m_strFont, VT_BSTR, 1)                        \
  PROP(L"text", 17, m_strText, VT_BSTR, 1)                        \
  PROP(L"cursor", 12, m_strCtlCursor, VT_BSTR, 0)                 \
  PROP(L"tooltips", 10, m_strTooltips, VT_BSTR, 0)                \
  PROP(L"ncleft", 4, m_ncLeft, QVS_PT_HSIZE, 2)                   \
  PROP(L"ncright", 6, m_ncRight, QVS_PT_HSIZE, 2)                 \
  PROP(L"nctop", 5, m_ncTop, QVS_PT_VSIZE, 2)                     \
  PROP(L"ncbottom", 7, m_ncBottom, QVS_PT_VSIZE, 2)               \
  PROP(L"scrollbar", 13, m_strScrollbar, VT_BSTR, 2)              \
  PROP(L"headerctrl", 14, m_strHeaderCtrl, VT_BSTR, 2)            \
  PROP(L"delaydraw", 18, m_bDelayDraw, VT_BOOL, 0)                \
  PROP(L"borderleft", 24, m_borderLeft, QVS_PT_HSIZE, 2)          \
  PROP(L"borderright", 25, m_borderRight, QVS_PT_HSIZE, 2)        \
  PROP(L"bordertop", 26, m_borderTop, QVS_PT_VSIZE, 2)            \
  PROP(L"borderbottom", 27, m_borderBottom, QVS_PT_VSIZE, 2)      \
  PROP(L"keepclient", 22, m_bKeepClient, VT_BOOL, 2)              \
  PROP(L"layout", 28, m_nLayout, VT_I4, 2)                        \
  PROP(L"scrollmode", 34, m_nScrollMode, VT_I4, 3)                \
  PROP(L"hscroll", 29, m_bHScroll, VT_BOOL, 2)                    \
  PROP(L"vscroll", 30, m_bVScroll, VT_BOOL, 2)                    \
  PROP(L"enablehscroll", 36, m_bEnableHScroll, VT_BOOL, 2)        \
  PROP(L"enablevscroll", 37, m_bEnableVScroll, VT_BOOL, 2)        \
  PROP(L"colorstyle", 38, m_nCtlColorStyle, QVS_PT_COLORSTYLE, 1) \
  PROP(L"onload", 31, m_strOnLoad, VT_BSTR, 0)                    \
  PROP(L"disablecommandnotify", 39, m_bDisableCommandNotify, VT_BOOL, 0)

// Gives one constant for each member name. The constants are used as ready 64-bit masks, not as
// bit numbers: m_strCtlCursor stands for 0x1000, not 12, and can be tested directly against
// m_ullInfoBits.
QVS_PROP_BITS(QvsCtrlDataProp, QVS_CTRL_DATA_PROPS)
