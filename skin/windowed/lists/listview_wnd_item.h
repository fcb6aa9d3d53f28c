// The rows and cells of the engine's list control. A row
// (CQVSListCtrlItem) is a copy of an item template of the control's skin;
// its link in the control's row list is the handle the records carry. In
// report mode a row holds one cell (CQVSListCtrlColumn) per column of the
// attached header, side by side in the row's own "layout" instance, each as
// wide as its column.
#pragma once

#include "skin/windowed/lists/linked_ctrl_item.h"

class CQVSListCtrl;
class CQVSHeaderCtrlItem;
class CQVSListViewItemColumnInfo;
class CQVSListCtrlItem;

class CQVSListCtrlColumn : public CQVSCtrlItem, public CQVListNode {
 public:
  CQVSListCtrlColumn(const wchar_t* name, CQVSDrawElement* itemTemplate, CQVSCtrl* controlDefinition,
                     CQVSCtrlInst* ctrl, CQVSObject* itemSkin, CQVSListCtrlItem* row,
                     CQVSHeaderCtrlItem* column);
  // A cell freed on its own leaves its row's cells.
  ~CQVSListCtrlColumn() override;

  CQVSListCtrlItem* GetRow() const { return m_pRow; }
  CQVSHeaderCtrlItem* GetColumn() const { return m_pColumn; }

 private:
  CQVSListCtrlItem* m_pRow;
  CQVSHeaderCtrlItem* m_pColumn;
};

class CQVSListCtrlItem : public CQVSLinkedCtrlItem {
 public:
  CQVSListCtrlItem(const wchar_t* name, CQVSDrawElement* itemTemplate, CQVSCtrl* controlDefinition,
                   CQVSCtrlInst* ctrl, CQVSObject* itemSkin, CQVSListCtrl* owner, int index);
  // An item freed while still in its control's list leaves the list first.
  ~CQVSListCtrlItem() override;

  int GetMinWidth() const { return m_nMinWidth; }
  void SetMinWidth(int width) { m_nMinWidth = width; }

  // A cell for a column with an optional description, placed by the
  // column's order among the row's cells; null (logged where the reason is
  // the row's) when it cannot be made.
  CQVSListCtrlColumn* InsertColumn(CQVSHeaderCtrlItem* column, const CQVSListViewItemColumnInfo* info);
  // The cell of a template built and attached to the row's layout instance after `after` (null: first).
  CQVSListCtrlColumn* CreateNewColumn(const wchar_t* itemTemplate, const wchar_t* id,
                                      CQVSHeaderCtrlItem* column, CQVSListCtrlColumn* after);
  // The cell of the column named `id`; null for none.
  CQVSListCtrlColumn* FindColumnById(const wchar_t* id);
  // The cell showing a header item; null for none.
  CQVSListCtrlColumn* FindColumn(CQVSHeaderCtrlItem* column);
  CQVList2& Cells() { return m_cells; }
  CQVSDrawElementInst* GetLayout() const { return m_pLayout; }

 private:
  int m_nMinWidth = 0;
  CQVSListCtrl* m_pOwner;
  CQVList2 m_cells;  // CQVSListCtrlColumn, in column order; the layout instance owns them
  CQVSDrawElementInst* m_pLayout = nullptr;
};
