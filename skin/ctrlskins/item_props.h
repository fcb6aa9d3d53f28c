// The property lists of the item infos that several control kinds carry
// (skin/model/prop_list.h): each attribute's name, bit number, member, value
// kind and change index (items keep no property table: 0). The loader's item
// readers and the controls' tests of the items' set-bits take their bits from
// here.
#pragma once

#include "skin/model/prop_list.h"

// A menu entry, a tree item or a grid item (QvsCommandItemFields).
#define QVS_COMMAND_ITEM_PROPS(PROP)                    \
  PROP(L"id", 0, m_strId, VT_BSTR, 0)                   \
  PROP(L"template", 2, m_strTemplate, VT_BSTR, 0)       \
  PROP(L"text", 3, m_strText, VT_BSTR, 0)               \
  PROP(L"textelement", 4, m_strTextElement, VT_BSTR, 0) \
  PROP(L"icon", 5, m_strIcon, VT_BSTR, 0)               \
  PROP(L"iconelement", 6, m_strIconElement, VT_BSTR, 0) \
  PROP(L"command", 7, m_strCommand, VT_BSTR, 0)         \
  PROP(L"enable", 8, m_bEnable, VT_BOOL, 0)             \
  PROP(L"check", 9, m_bCheck, VT_BOOL, 0)

// A pane of a pane control (CQVSPaneInfo); "sizemode" is "fixed" or "auto".
#define QVS_PANE_ITEM_PROPS(PROP)                              \
  PROP(L"id", 0, m_strId, VT_BSTR, 0)                          \
  PROP(L"minheight", 1, m_minHeight, QVS_PT_VSIZE, 0)          \
  PROP(L"maxheight", 2, m_maxHeight, QVS_PT_VSIZE, 0)          \
  PROP(L"height", 3, m_height, QVS_PT_VSIZE, 0)                \
  PROP(L"sizemode", 4, m_nSizeMode, VT_I4, 0)                  \
  PROP(L"expand", 5, m_bExpand, VT_BOOL, 0)                    \
  PROP(L"visible", 6, m_bVisible, VT_BOOL, 0)                  \
  PROP(L"text", 7, m_strText, VT_BSTR, 0)                      \
  PROP(L"textelement", 8, m_strTextElement, VT_BSTR, 0)        \
  PROP(L"icon", 9, m_strIcon, VT_BSTR, 0)                      \
  PROP(L"iconelement", 10, m_strIconElement, VT_BSTR, 0)       \
  PROP(L"contentelement", 12, m_strContentElement, VT_BSTR, 0) \
  PROP(L"template", 13, m_strTemplate, VT_BSTR, 0)

// The six names a combo box, list or tool-bar item carries, read into each
// by one reader (QvsReadItemNameTexts), first in each of their lists.
#define QVS_ITEM_NAME_PROPS(PROP)                       \
  PROP(L"id", 0, m_strId, VT_BSTR, 0)                   \
  PROP(L"template", 1, m_strTemplate, VT_BSTR, 0)       \
  PROP(L"textelement", 2, m_strTextElement, VT_BSTR, 0) \
  PROP(L"text", 3, m_strText, VT_BSTR, 0)               \
  PROP(L"iconelement", 4, m_strIconElement, VT_BSTR, 0) \
  PROP(L"icon", 5, m_strIcon, VT_BSTR, 0)

// A tool-bar or tab item (CQVSToolbarItemInfo); "type" is "push", "pushpop"
// or "separator", "select" true only for "true".
#define QVS_TOOLBAR_ITEM_PROPS(PROP)                                 \
  QVS_ITEM_NAME_PROPS(PROP)                                          \
  PROP(L"selecticon", 6, m_strSelectIcon, VT_BSTR, 0)                \
  PROP(L"disableicon", 7, m_strDisableIcon, VT_BSTR, 0)              \
  PROP(L"command", 8, m_strCommand, VT_BSTR, 0)                      \
  PROP(L"tooltip", 9, m_strTooltip, VT_BSTR, 0)                      \
  PROP(L"width", 10, m_width, QVS_PT_HSIZE, 0)                       \
  PROP(L"height", 11, m_height, QVS_PT_VSIZE, 0)                     \
  PROP(L"tabelement", 12, m_strTabElement, VT_BSTR, 0)               \
  PROP(L"tabelementwnd", 13, m_strTabElementWnd, VT_BSTR, 0)         \
  PROP(L"tabelementwndless", 14, m_strTabElementWndless, VT_BSTR, 0) \
  PROP(L"type", 15, m_nType, VT_I4, 0)                               \
  PROP(L"popcmd", 16, m_strPopCmd, VT_BSTR, 0)                       \
  PROP(L"closeelement", 17, m_strCloseElement, VT_BSTR, 0)           \
  PROP(L"select", 18, m_bSelect, VT_BOOL, 0)

// An item of a list box or list view (CQVSListViewItemInfo).
#define QVS_LIST_ITEM_PROPS(PROP)               \
  QVS_ITEM_NAME_PROPS(PROP)                     \
  PROP(L"width", 6, m_width, QVS_PT_HSIZE, 0)   \
  PROP(L"height", 7, m_height, QVS_PT_VSIZE, 0) \
  PROP(L"minwidth", 8, m_minWidth, QVS_PT_HSIZE, 0)

// An entry of a combo box (CQVSComboboxItemInfo).
#define QVS_COMBOBOX_ITEM_PROPS(PROP)         \
  QVS_ITEM_NAME_PROPS(PROP)                   \
  PROP(L"width", 6, m_width, QVS_PT_HSIZE, 0) \
  PROP(L"height", 7, m_height, QVS_PT_VSIZE, 0)

// A column of a list view or header (CQVSListViewColumn).
#define QVS_LIST_COLUMN_PROPS(PROP)                       \
  PROP(L"id", 0, m_strId, VT_BSTR, 0)                     \
  PROP(L"headtemplate", 1, m_strHeadTemplate, VT_BSTR, 0) \
  PROP(L"itemtemplate", 2, m_strItemTemplate, VT_BSTR, 0) \
  PROP(L"textelement", 4, m_strTextElement, VT_BSTR, 0)   \
  PROP(L"text", 5, m_strText, VT_BSTR, 0)                 \
  PROP(L"iconelement", 6, m_strIconElement, VT_BSTR, 0)   \
  PROP(L"icon", 7, m_strIcon, VT_BSTR, 0)                 \
  PROP(L"width", 8, m_width, QVS_PT_HSIZE, 0)             \
  PROP(L"height", 9, m_height, QVS_PT_VSIZE, 0)           \
  PROP(L"minwidth", 10, m_minWidth, QVS_PT_HSIZE, 0)

// A list-view item's cell for one column (CQVSListViewItemColumnInfo).
#define QVS_LIST_CELL_PROPS(PROP)                       \
  PROP(L"id", 0, m_strId, VT_BSTR, 0)                   \
  PROP(L"column", 1, m_strColumn, VT_BSTR, 0)           \
  PROP(L"template", 2, m_strTemplate, VT_BSTR, 0)       \
  PROP(L"textelement", 3, m_strTextElement, VT_BSTR, 0) \
  PROP(L"text", 4, m_strText, VT_BSTR, 0)               \
  PROP(L"iconelement", 5, m_strIconElement, VT_BSTR, 0) \
  PROP(L"icon", 6, m_strIcon, VT_BSTR, 0)

QVS_PROP_BITS(QvsItemNameProp, QVS_ITEM_NAME_PROPS)
QVS_PROP_BITS(QvsCommandItemProp, QVS_COMMAND_ITEM_PROPS)
QVS_PROP_BITS(QvsPaneItemProp, QVS_PANE_ITEM_PROPS)
QVS_PROP_BITS(QvsToolbarItemProp, QVS_TOOLBAR_ITEM_PROPS)
QVS_PROP_BITS(QvsListItemProp, QVS_LIST_ITEM_PROPS)
QVS_PROP_BITS(QvsComboboxItemProp, QVS_COMBOBOX_ITEM_PROPS)
QVS_PROP_BITS(QvsListColumnProp, QVS_LIST_COLUMN_PROPS)
QVS_PROP_BITS(QvsListCellProp, QVS_LIST_CELL_PROPS)
