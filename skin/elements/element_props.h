// The property list of the draw element base (skin/model/prop_list.h): each
// property's name, bit number, member, value kind and change index, in table
// order. Every element kind adds its own list in a set-bits word of its own.
#pragma once

#include "skin/model/prop_list.h"

// The second column, not the row's place, gives the set-bit: "invisiblestate" stands second but
// has bit 23, mask 0x800000, while "left" has bit 4, mask 0x10. Within a list a number must be
// used once, or setting one property would mark another as set too. Bits 0 to 30 are taken here,
// so 31 is the next free one. The third column must name a member of the class for which the rows
// are built. Rows and masks come from this one list, which keeps them in agreement.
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

// Makes a mask for each row, named after its member, as in QvsTextProp::m_bMultiline, which is
// 0x1. Numbering starts afresh in the lists below because each has its own word: bit 4 is "left"
// here, "content" for text and "widthellipse" for a region. Masks therefore must not be mixed
// between words. Gaps are allowed: the region list skips bit 3 and the group list bit 2. Names may
// recur between kinds, such as "type" for regions and groups. A change index must lie within the
// flag array paired with the rows; text uses 0 to 8, matching the nine entries of kTextFlags.
QVS_PROP_BITS(QvsElementProp, QVS_ELEMENT_PROPS)

// A text element's own properties, in its m_ullTextBits.
#define QVS_TEXT_PROPS(PROP)                                  \
  PROP(L"content", 4, m_strContent, VT_BSTR, 0)               \
  PROP(L"multiline", 0, m_bMultiline, VT_BOOL, 1)             \
  PROP(L"textcolor", 1, m_textColor, QVS_PT_COLOR, 2)         \
  PROP(L"font", 2, m_strFont, VT_BSTR, 3)                     \
  PROP(L"disablefont", 3, m_strDisableFont, VT_BSTR, 4)       \
  PROP(L"txthorzalign", 5, m_nTxtHorzAlign, QVS_PT_HALIGN, 5) \
  PROP(L"txtvertalign", 6, m_nTxtVertAlign, QVS_PT_VALIGN, 6) \
  PROP(L"ellipsis", 7, m_bEllipsis, VT_BOOL, 7)               \
  PROP(L"fitfont", 8, m_bFitFont, VT_BOOL, 8)

QVS_PROP_BITS(QvsTextProp, QVS_TEXT_PROPS)

// A line element's own properties, in its m_ullKindBits.
#define QVS_LINE_PROPS(PROP)                                       \
  PROP(L"linestyle", 0, m_nLineStyle, QVS_PT_LINESTYLE, 0)         \
  PROP(L"penwidth", 2, m_penWidth, QVS_PT_HSIZE, 1)                \
  PROP(L"linecolor", 3, m_lineColor, QVS_PT_COLOR, 2)              \
  PROP(L"gradient", 1, m_nGradient, QVS_PT_GRADIENT, 3)            \
  PROP(L"gradientbegincolor", 4, m_gradientBegin, QVS_PT_COLOR, 4) \
  PROP(L"gradientendcolor", 5, m_gradientEnd, QVS_PT_COLOR, 5)

QVS_PROP_BITS(QvsLineProp, QVS_LINE_PROPS)

// A rectangle element's own properties, in its m_ullKindBits.
#define QVS_RECT_PROPS(PROP)                                       \
  PROP(L"rectstyle", 0, m_nRectStyle, QVS_PT_RECTSTYLE, 0)         \
  PROP(L"roundwidth", 1, m_roundWidth, QVS_PT_HSIZE, 1)            \
  PROP(L"roundheight", 2, m_roundHeight, QVS_PT_VSIZE, 2)          \
  PROP(L"fillcolor", 3, m_fillColor, QVS_PT_COLOR, 3)              \
  PROP(L"gradient", 4, m_nGradient, QVS_PT_GRADIENT, 4)            \
  PROP(L"gradientbegincolor", 5, m_gradientBegin, QVS_PT_COLOR, 5) \
  PROP(L"gradientendcolor", 6, m_gradientEnd, QVS_PT_COLOR, 6)     \
  PROP(L"borderleft", 7, m_borderLeft, QVS_PT_BORDER, 7)           \
  PROP(L"borderright", 8, m_borderRight, QVS_PT_BORDER, 8)         \
  PROP(L"bordertop", 9, m_borderTop, QVS_PT_BORDER, 9)             \
  PROP(L"borderbottom", 10, m_borderBottom, QVS_PT_BORDER, 10)

QVS_PROP_BITS(QvsRectProp, QVS_RECT_PROPS)

// An image element's own properties, in its m_ullImageBits.
#define QVS_IMAGE_ELEMENT_PROPS(PROP)                          \
  PROP(L"leftpart", 0, m_nLeftPart, VT_I4, 0)                  \
  PROP(L"toppart", 2, m_nTopPart, VT_I4, 0)                    \
  PROP(L"rightpart", 1, m_nRightPart, VT_I4, 0)                \
  PROP(L"bottompart", 3, m_nBottomPart, VT_I4, 0)              \
  PROP(L"leftinfile", 4, m_leftInFile, QVS_PT_HPOS, 0)         \
  PROP(L"topinfile", 6, m_topInFile, QVS_PT_VPOS, 0)           \
  PROP(L"rightinfile", 5, m_rightInFile, QVS_PT_HPOS, 0)       \
  PROP(L"bottominfile", 7, m_bottomInFile, QVS_PT_VPOS, 0)     \
  PROP(L"paintmode", 8, m_nPaintMode, QVS_PT_PAINTMODE, 1)     \
  PROP(L"imghorzalign", 9, m_nImgHorzAlign, QVS_PT_HALIGN, 1)  \
  PROP(L"imgvertalign", 10, m_nImgVertAlign, QVS_PT_VALIGN, 1) \
  PROP(L"clipmode", 12, m_nClipMode, QVS_PT_CLIPMODE, 1)       \
  PROP(L"picfile", 11, m_strPicFile, VT_BSTR, 0)               \
  PROP(L"cachefile", 13, m_bCacheFile, VT_BOOL, 0)             \
  PROP(L"cachewidth", 14, m_nCacheWidth, VT_I4, 0)             \
  PROP(L"cacheheight", 15, m_nCacheHeight, VT_I4, 0)

QVS_PROP_BITS(QvsImageElementProp, QVS_IMAGE_ELEMENT_PROPS)

// A region element's own properties, in its m_ullRgnBits.
#define QVS_RGN_PROPS(PROP)                                 \
  PROP(L"type", 0, m_nRgnType, QVS_PT_RGNTYPE, 0)           \
  PROP(L"shape", 1, m_nShape, QVS_PT_RGNSHAPE, 0)           \
  PROP(L"combine", 2, m_nCombine, QVS_PT_RGNCOMBINE, 0)     \
  PROP(L"widthellipse", 4, m_widthEllipse, QVS_PT_HSIZE, 0) \
  PROP(L"heightellipse", 5, m_heightEllipse, QVS_PT_VSIZE, 0)

QVS_PROP_BITS(QvsRgnProp, QVS_RGN_PROPS)

// A group element's own properties, in its m_ullGroupBits.
#define QVS_GROUP_PROPS(PROP)                         \
  PROP(L"type", 0, m_nGroupType, QVS_PT_GROUPTYPE, 0) \
  PROP(L"window", 1, m_strWindow, VT_BSTR, 1)         \
  PROP(L"check", 3, m_bCheck, VT_BOOL, 2)             \
  PROP(L"select", 4, m_bSelect, VT_BOOL, 2)           \
  PROP(L"expand", 5, m_bExpand, VT_BOOL, 2)           \
  PROP(L"text", 6, m_strText, VT_BSTR, 0)             \
  PROP(L"group", 7, m_strGroup, VT_BSTR, 3)

QVS_PROP_BITS(QvsGroupProp, QVS_GROUP_PROPS)

// A control element's own properties, in its m_ullCtrlBits.
#define QVS_CTRL_ELEMENT_PROPS(PROP)          \
  PROP(L"wndid", 1, m_nWndId, VT_I4, 0)       \
  PROP(L"wndless", 2, m_bWndless, VT_BOOL, 0) \
  PROP(L"window", 3, m_strWindow, VT_BSTR, 0) \
  PROP(L"create", 4, m_bCreate, VT_BOOL, 0)   \
  PROP(L"pxyid", 5, m_strPxyId, VT_BSTR, 0)   \
  PROP(L"skin", 6, m_bSkin, VT_BOOL, 0)

QVS_PROP_BITS(QvsCtrlElementProp, QVS_CTRL_ELEMENT_PROPS)
