// The parts of the windowless list, all group instances built from group
// templates of the list's skin: a row (CQVSListItem), the header row
// (CQVSListHeader), a header column (CQVSListColumn) and a row's cell for one
// column (CQVSListItemColumn). Rows and cells are links of their owners'
// lists as well; each part unlinks itself when it goes away first.
#pragma once

#include "skin/instances/element_instance.h"
#include "skin/toolkit/qv_list.h"

class CQVSListLess;
class CQVSListHeader;
class CQVSListColumn;
class CQVSListItemColumn;
class CQVSListViewItemColumnInfo;

// The text of a part: the element-text operation on the named child (none:
// the part itself), else the part's own "text" property; 0 or the property's error.
int QvsListSetCellText(CQVSDrawElementGroupInst* part, const wchar_t* text, const wchar_t* element);
// "src" of the named child, "icon" when none is named.
int QvsListSetCellImage(CQVSDrawElementGroupInst* part, const wchar_t* source, const wchar_t* element);

// A group instance of the list made from a template under an id (the name
// of its own copy when not empty).
class CQVSListPart : public CQVSDrawElementGroupInst {
 public:
  CQVSListPart(CQVSDrawElement* itemTemplate, CQVSCtrl* controlDefinition, CQVSCtrlInst* ctrl,
               CQVSObject* itemSkin, const wchar_t* id);

  int SetCellText(const wchar_t* text, const wchar_t* element) {
    return QvsListSetCellText(this, text, element);
  }
  int SetCellImage(const wchar_t* source, const wchar_t* element) {
    return QvsListSetCellImage(this, source, element);
  }
  // Places the part (already scaled values), marking left, top and width
  // set and right and bottom unset; height < 0 keeps the height.
  void Place(int left, int top, int width, int height = -1);
};

class CQVSListItem : public CQVSListPart, public CQVListNode {
 public:
  CQVSListItem(CQVSDrawElement* itemTemplate, CQVSCtrl* controlDefinition, CQVSCtrlInst* ctrl,
               CQVSObject* itemSkin, const wchar_t* id, CQVSListLess* list);
  // A row still in its list (destroyed by the element layer) leaves it first.
  ~CQVSListItem() override;

  // The cell of a column: its template from the column, attached inside the row.
  CQVSListItemColumn* AddCell(CQVSListColumn* column);
  // AddCell, placed at the column; a cell definition's text and icon go to it.
  CQVSListItemColumn* InsertCell(CQVSListColumn* column, const CQVSListViewItemColumnInfo* info);
  // The cell of a header column, or null.
  CQVSListItemColumn* FindCell(const CQVSListColumn* column) const;

  CQVSListLess* GetList() const { return m_pList; }
  void SetList(CQVSListLess* list) { m_pList = list; }
  UINT GetState() const { return m_nState; }
  void SetState(UINT set, UINT clear) { m_nState = (m_nState & ~clear) | set; }
  DWORD_PTR GetData() const { return m_dwData; }
  void SetData(DWORD_PTR data) { m_dwData = data; }
  int GetMinWidth() const { return m_nMinWidth; }
  void SetMinWidth(int width) { m_nMinWidth = width; }
  CQVList2& Cells() { return m_cells; }
  // A deletion of the row is under way (its notification runs).
  bool IsDeleting() const { return m_bDeleting; }
  void SetDeleting() { m_bDeleting = true; }

 private:
  CQVSListLess* m_pList;
  UINT m_nState = 0;
  DWORD_PTR m_dwData = 0;
  int m_nMinWidth = 0;
  CQVList2 m_cells;  // CQVSListItemColumn, not owned (they are the row's children)
  bool m_bDeleting = false;
};

class CQVSListHeader : public CQVSListPart {
 public:
  CQVSListHeader(CQVSDrawElement* headerTemplate, CQVSCtrl* controlDefinition, CQVSCtrlInst* ctrl,
                 CQVSObject* itemSkin, CQVSListLess* list);
  ~CQVSListHeader() override;

  CQVList2& Columns() { return m_columns; }
  CQVSListColumn* GetResizing() const { return m_pResizing; }
  void SetResizing(CQVSListColumn* column) { m_pResizing = column; }
  int GetLastX() const { return m_nLastX; }
  void SetLastX(int x) { m_nLastX = x; }
  void SetList(CQVSListLess* list) { m_pList = list; }

 private:
  CQVList2 m_columns;  // CQVSListColumn, not owned (they are the header's children)
  CQVSListColumn* m_pResizing = nullptr;
  int m_nLastX = 0;
  CQVSListLess* m_pList;
};

class CQVSListColumn : public CQVSListPart, public CQVListNode {
 public:
  CQVSListColumn(CQVSDrawElement* columnTemplate, CQVSCtrl* controlDefinition, CQVSCtrlInst* ctrl,
                 CQVSObject* itemSkin, const wchar_t* id, CQVSListHeader* header);
  ~CQVSListColumn() override;

  CQVSListHeader* GetHeader() const { return m_pHeader; }
  void SetHeader(CQVSListHeader* header) { m_pHeader = header; }
  int GetMinWidth() const { return m_nMinWidth; }
  void SetMinWidth(int width) { m_nMinWidth = width; }
  const CQVString& GetCellTemplate() const { return m_strCellTemplate; }
  void SetCellTemplate(const wchar_t* name) { m_strCellTemplate.Assign(name); }
  // The column's place in the header (definition values, scaled).
  int Left() const;
  int Width() const;

 private:
  CQVSListHeader* m_pHeader;
  int m_nMinWidth = 16;
  CQVString m_strCellTemplate;
};

class CQVSListItemColumn : public CQVSListPart, public CQVListNode {
 public:
  CQVSListItemColumn(CQVSDrawElement* cellTemplate, CQVSCtrl* controlDefinition, CQVSCtrlInst* ctrl,
                     CQVSObject* itemSkin, CQVSListItem* row, CQVSListColumn* column);
  ~CQVSListItemColumn() override;

  CQVSListItem* GetRow() const { return m_pRow; }
  void SetRow(CQVSListItem* row) { m_pRow = row; }
  CQVSListColumn* GetColumn() const { return m_pColumn; }
  void SetColumn(CQVSListColumn* column) { m_pColumn = column; }

 private:
  CQVSListItem* m_pRow;
  CQVSListColumn* m_pColumn;
};
