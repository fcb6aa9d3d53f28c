// CPrintList: the base of the printable lists (orders, notifications,
// products, stations, stock allocations). A list class brings a static table
// of the columns it can show; the list keeps the user's layout of that table
// (which columns are shown, their widths in millimetres and their order) in
// three comma-separated texts, stores them in the settings table and in the
// print file, sets up a list control's columns from them and draws its rows
// page by page.
//
// The column tables are shared by every instance in the process: showing,
// hiding or resizing a column changes it for all of them. Their rows are read
// and written under one lock.
#pragma once

#include <functional>
#include <memory>

#include "platform/afx/collections.h"
#include "platform/win/cstring.h"
#include "platform/win/types.h"
#include "printing/print_object.h"

class CDataFilter;
class CDataManager;
class CDBSmartQuery;
class CListCtrl;

// The cell text of a record: written into the scratch string and returned, or
// a constant text, or a pointer into the record.
typedef LPCTSTR (*PFN_PRINTLIST_FORMAT)(void* pRecord, CString& strScratch);

// One column a list can show.
struct tagCOLUMN_INFO {
  int index;             // the row's own position in its table; the order text holds these
  ULONGLONG sortColumn;  // the record's column bit the list sorts by; 0: no sort
  LPCTSTR name;          // the column's key
  LPCTSTR caption;       // the header text
  int show;              // non-zero when shown
  int width;             // millimetres
  PFN_PRINTLIST_FORMAT formatter;
};

typedef CList<tagCOLUMN_INFO*, tagCOLUMN_INFO*> CColumnInfoList;

// The longest layout text kept; a longer one is refused.
constexpr int PELK_PRINTLIST_TEXT_MAX = 4095;
// Column widths in millimetres: narrower reads as the least, wider as the most
// (a width that would overflow the device's pixels).
constexpr int PELK_PRINTLIST_MIN_WIDTH = 10;
constexpr int PELK_PRINTLIST_MAX_WIDTH = 1000;

class CPrintList : public CPrintObject {
  DECLARE_DYNAMIC(CPrintList)

 public:
  explicit CPrintList(LPCTSTR lpszTypeName);
  ~CPrintList() override;

  // Uses another column table; empties the column-info list.
  void SetColumnInfo(tagCOLUMN_INFO* pFirst, int nCount);
  // Shows or hides a table row; an index outside the table is ignored.
  void ShowColumn(int nIndex, BOOL bShow);
  // Replace a layout text; one of PELK_PRINTLIST_TEXT_MAX + 1 characters or
  // more is refused (logged, FALSE) and the text kept.
  BOOL SetColumnShows(LPCTSTR lpszText);
  BOOL SetColumnOrders(LPCTSTR lpszText);
  BOOL SetColumnWidths(LPCTSTR lpszText);
  LPCTSTR GetColumnShows() const { return m_strShows; }
  LPCTSTR GetColumnOrders() const { return m_strOrders; }
  LPCTSTR GetColumnWidths() const { return m_strWidths; }
  // The width of the shown column at that position (0: the first shown);
  // a position outside the list is ignored.
  void SetColumnListColumnWidth(int nPosition, int nWidthMM);
  const CColumnInfoList& GetColumnInfoList() const { return m_listColumns; }
  const tagCOLUMN_INFO* GetColumnTable() const { return m_pColumns; }
  int GetColumnCount() const { return m_nColumnCount; }

  // The table's show flags and widths and the column-info list from the three texts.
  void LoadColumnInfo();
  // The three texts from the table and the column-info list (the order text
  // only when the list is not empty).
  void SaveColumnInfo();
  // The settings "show", "width" and "order" of the section (the business id,
  // no cashier id) into the texts, then LoadColumnInfo. A setting that is not
  // stored, cannot be read or is too long leaves its text as it was.
  void DBLoadColumnInfo(const UINT* pBusinessId, LPCTSTR lpszSection);
  // SaveColumnInfo, then the three texts into those settings.
  void DBSaveColumnInfo(const UINT* pBusinessId, LPCTSTR lpszSection);
  // The list's columns replaced by one left-aligned column per shown column
  // in display order, at the width in the pixels of the control's window.
  void SetupListColumn(CListCtrl& listCtrl);

  // "columnInfo" with "show", "width" and "order"; 0.
  DWORD SaveData(CMarkup& xml) override;
  // Each of those that is present (a text too long is refused), then
  // LoadColumnInfo; 0.
  DWORD LoadData(CMarkup& xml) override;

 protected:
  // The data of a list with its filter: the filter first; its failure is
  // logged and returned, and the column information is then neither written
  // nor read.
  DWORD SaveFilteredData(CMarkup& xml, CDataFilter& filter);
  DWORD LoadFilteredData(CMarkup& xml, CDataFilter& filter);

  // Sorting over the table: a row within the table makes its sort column the
  // filter's order-by with the ascending flag; other rows change nothing.
  void SetOrderByRow(CDataFilter& filter, int nRow, BOOL bAscending) const;
  // The first row whose sort column is the filter's order-by; -1 when none.
  int GetOrderByRow(const CDataFilter& filter) const;
  // The order-by a query may use: the sort column of that row, 0 (no ORDER
  // BY) when no row names the filter's order-by.
  ULONGLONG GetRowOrderBy(const CDataFilter& filter) const;

  // The list drawing pass over `pRecord`, which `open` queries (null: no rows)
  // and `next` reads row by row (FALSE at the end): the header and its line,
  // then one row and a line per record, each cell from its column's formatter.
  // Reports the height drawn in size.
  void DrawList(CDC* pDC, const CRect& rect, CSize& size, void* pRecord,
                const std::function<CDBSmartQuery*(CDataManager&)>& open,
                const std::function<BOOL(CDataManager&, CDBSmartQuery*)>& next);

 private:
  struct CellHeights;  // text heights measured at one font and resolution

  BOOL SetLayoutText(CString& target, LPCTSTR lpszText, LPCTSTR lpszName);

  CString m_strShows;
  CString m_strOrders;
  CString m_strWidths;
  tagCOLUMN_INFO* m_pColumns = nullptr;
  int m_nColumnCount = 0;
  CColumnInfoList m_listColumns{10};
  std::unique_ptr<CellHeights> m_pHeights;
};

// A list paired with the data filter of its record, the filter as second base.
template <class FILTER>
class CPrintFilterList : public CPrintList, public FILTER {
 public:
  DWORD SaveData(CMarkup& xml) override { return SaveFilteredData(xml, *this); }
  DWORD LoadData(CMarkup& xml) override { return LoadFilteredData(xml, *this); }

 protected:
  CPrintFilterList(LPCTSTR lpszTypeName, tagCOLUMN_INFO* pFirst, int nCount) : CPrintList(lpszTypeName) {
    SetColumnInfo(pFirst, nCount);
  }

  // The sort operations; the lists that sort make them public.
  void SetOrderByColumn(int nRow, BOOL bAscending) { SetOrderByRow(*this, nRow, bAscending); }
  int GetOrderByColumnIndex() const { return GetOrderByRow(*this); }
  ULONGLONG GetListOrderBy() const { return GetRowOrderBy(*this); }
};
