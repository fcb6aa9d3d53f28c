// The item infos of the list kinds: a column (of a list view or a header), an
// item (of a list view or a list box) and an item's cell for one column. They
// are nodes of their info data's item lists; copies leave the element index 0.
#pragma once

#include "skin/ctrlskins/item_props.h"
#include "skin/ctrlskins/shared_text.h"
#include "skin/model/skin_values.h"
#include "skin/toolkit/qv_list.h"
#include "skin/toolkit/qv_string.h"

class CQVSListViewColumn : public CQVListNode {
 public:
  CQVSListViewColumn() = default;
  CQVSListViewColumn(const CQVSListViewColumn& other) : CQVListNode() { other.CopyTo(this); }
  CQVSListViewColumn& operator=(const CQVSListViewColumn&) = delete;

  void CopyTo(CQVSListViewColumn* target) const;

  ULONGLONG m_ullBits = 0;  // QvsListColumnProp
  DWORD m_dwIndex = 0;      // document position of its node
  CQVSSizeValue m_width;
  CQVSSizeValue m_height;
  CQVSSizeValue m_minWidth;
  CQVString m_strId;
  CQVString m_strHeadTemplate;
  CQVString m_strItemTemplate;
  CQVString m_strTextElement;
  CQVString m_strText;
  CQVString m_strIconElement;
  CQVString m_strIcon;
};

class CQVSListViewItemColumnInfo : public CQVListNode {
 public:
  CQVSListViewItemColumnInfo() = default;
  CQVSListViewItemColumnInfo(const CQVSListViewItemColumnInfo& other) : CQVListNode() { other.CopyTo(this); }
  CQVSListViewItemColumnInfo& operator=(const CQVSListViewItemColumnInfo&) = delete;

  void CopyTo(CQVSListViewItemColumnInfo* target) const;

  ULONGLONG m_ullBits = 0;  // QvsListCellProp
  DWORD m_dwIndex = 0;
  CQVString m_strId;
  CQVString m_strColumn;  // the column the cell belongs to
  CQVString m_strTemplate;
  CQVString m_strTextElement;
  CQVString m_strText;
  CQVString m_strIconElement;
  CQVString m_strIcon;
};

class CQVSListViewItemInfo : public CQVListNode {
 public:
  CQVSListViewItemInfo() = default;
  CQVSListViewItemInfo(const CQVSListViewItemInfo& other) : CQVListNode() { other.CopyTo(this); }
  CQVSListViewItemInfo& operator=(const CQVSListViewItemInfo&) = delete;
  ~CQVSListViewItemInfo() override;

  // Everything but the element index, the cells appended as copies.
  void CopyTo(CQVSListViewItemInfo* target) const;
  // The first cell whose "id" / "column" equals the text (any case); null for none.
  CQVSListViewItemColumnInfo* FindColumnById(const wchar_t* id) const;
  CQVSListViewItemColumnInfo* FindColumnByColumnName(const wchar_t* column) const;

  ULONGLONG m_ullBits = 0;  // QvsListItemProp
  DWORD m_dwIndex = 0;
  CQVSSizeValue m_width;
  CQVSSizeValue m_height;
  CQVSSizeValue m_minWidth;
  CQVString m_strId;
  CQVString m_strTemplate;  // empty: the list's item template serves
  CQVString m_strTextElement{QvsSharedText<L"text">()};
  CQVString m_strText;
  CQVString m_strIconElement{QvsSharedText<L"icon">()};
  CQVString m_strIcon;
  CQVOwnedList2 m_cells;  // CQVSListViewItemColumnInfo
};
