// The property lists of the skin resources (skin/model/prop_list.h): each
// property's name, bit number, member and value kind, and change index, in
// table order. A colour resource's "canadjust" is read by the loader but has
// no row of its table: its bit is named on its own.
#pragma once

#include "skin/model/prop_list.h"

#define QVS_SCRIPT_PROPS(PROP) PROP(L"file", 0, m_strFile, VT_BSTR, 0)

#define QVS_FONT_PROPS(PROP)                      \
  PROP(L"fontface", 0, m_strFace, VT_BSTR, 0)     \
  PROP(L"fontsize", 1, m_strSize, VT_BSTR, 0)     \
  PROP(L"bold", 2, m_bBold, VT_BOOL, 0)           \
  PROP(L"italic", 3, m_bItalic, VT_BOOL, 0)       \
  PROP(L"underline", 4, m_bUnderline, VT_BOOL, 0) \
  PROP(L"codepage", 5, m_nCodePage, VT_I4, 0)     \
  PROP(L"color", 6, m_color, QVS_PT_COLOR, 0)     \
  PROP(L"bkcolor", 7, m_bkColor, QVS_PT_COLOR, 0)

#define QVS_COLOR_PROPS(PROP) PROP(L"value", 0, m_value, VT_I4, 0)

#define QVS_IMAGE_PROPS(PROP)                                \
  PROP(L"value", 0, m_strFile, VT_BSTR, 0)                   \
  PROP(L"transparentcolor", 1, m_transparentColor, VT_I4, 0) \
  PROP(L"canadjust", 2, m_bCanAdjust, VT_BOOL, 0)

#define QVS_CURSOR_PROPS(PROP) PROP(L"value", 0, m_strFile, VT_BSTR, 0)

#define QVS_CMD_PROPS(PROP)                     \
  PROP(L"code", 0, m_nCode, VT_UI4, 0)          \
  PROP(L"tooltip", 1, m_strTooltip, VT_BSTR, 1) \
  PROP(L"menu", 2, m_strMenu, VT_BSTR, 2)

QVS_PROP_BITS(QvsScriptProp, QVS_SCRIPT_PROPS)
QVS_PROP_BITS(QvsFontProp, QVS_FONT_PROPS)
QVS_PROP_BITS(QvsColorProp, QVS_COLOR_PROPS)
QVS_PROP_BITS(QvsImageProp, QVS_IMAGE_PROPS)
QVS_PROP_BITS(QvsCursorProp, QVS_CURSOR_PROPS)
QVS_PROP_BITS(QvsCmdProp, QVS_CMD_PROPS)

namespace QvsColorProp {
constexpr ULONGLONG m_bCanAdjust = 1ULL << 1;  // the loader's only
static_assert((kAll & m_bCanAdjust) == 0, "the colour's canadjust shares a bit");
}  // namespace QvsColorProp
