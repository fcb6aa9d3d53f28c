// The property list of the draw element base (skin/model/prop_list.h): each
// property's name, bit number, member, value kind and change index, in table
// order. Every element kind adds its own list in a set-bits word of its own.
#pragma once

#include "skin/model/prop_list.h"

#define QVS_ELEMENT_PROPS(PROP)                                    \
  PROP(L"state", 0, m_dwState, QVS_PT_STATE, 0)                    \
  PROP(L"invisiblestate", 23, m_dwInvisibleState, QVS_PT_STATE, 0) \
  PROP(L"index", 1, m_nIndex, VT_I4, 0)                            \
  PROP(L"visible", 2, m_bVisible, VT_BOOL, 0)                      \
  PROP(L"ctlpart", 3, m_strCtlPart, VT_BSTR, 0)                    \
  PROP(L"left", 4, m_left, QVS_PT_HPOS, 0)                         \
  PROP(L"top", 5, m_top, QVS_PT_VPOS, 0)                           \
  PROP(L"right", 6, m_right, QVS_PT_HPOS, 0)                       \
  PROP(L"bottom", 7, m_bottom, QVS_PT_VPOS, 0)                     \
  PROP(L"width", 8, m_width, QVS_PT_HSIZE, 0)                      \
  PROP(L"height", 9, m_height, QVS_PT_VSIZE, 0)                    \
  PROP(L"autowidth", 10, m_bAutoWidth, VT_BOOL, 0)                 \
  PROP(L"autoheight", 11, m_bAutoHeight, VT_BOOL, 0)               \
  PROP(L"horzalign", 12, m_nHorzAlign, QVS_PT_HALIGN, 0)           \
  PROP(L"vertalign", 13, m_nVertAlign, QVS_PT_VALIGN, 0)           \
  PROP(L"template", 14, m_bTemplate, VT_BOOL, 0)                   \
  PROP(L"command", 15, m_strCommand, VT_BSTR, 0)                   \
  PROP(L"hit", 16, m_nHit, VT_I4, 0)                               \
  PROP(L"cachemode", 17, m_nCacheMode, QVS_PT_CACHEMODE, 0)        \
  PROP(L"tooltip", 18, m_strTooltip, VT_BSTR, 0)                   \
  PROP(L"hoverrange", 19, m_nHoverRange, QVS_PT_HOVERRANGE, 0)     \
  PROP(L"clipsiblings", 20, m_bClipSiblings, VT_BOOL, 0)           \
  PROP(L"colorstyle", 21, m_nColorStyle, QVS_PT_COLORSTYLE, 0)     \
  PROP(L"disparea", 22, m_nDispArea, QVS_PT_DISPAREA, 0)           \
  PROP(L"leftpadding", 24, m_leftPadding, QVS_PT_HSIZE, 0)         \
  PROP(L"rightpadding", 25, m_rightPadding, QVS_PT_HSIZE, 0)       \
  PROP(L"toppadding", 26, m_topPadding, QVS_PT_VSIZE, 0)           \
  PROP(L"bottompadding", 27, m_bottomPadding, QVS_PT_VSIZE, 0)     \
  PROP(L"enable", 28, m_bEnable, VT_BOOL, 0)                       \
  PROP(L"bkcolor", 29, m_bkColor, QVS_PT_COLOR, 0)                 \
  PROP(L"cursor", 30, m_strCursor, VT_BSTR, 0)

QVS_PROP_BITS(QvsElementProp, QVS_ELEMENT_PROPS)
