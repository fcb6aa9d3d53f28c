// CPager<T>: the paging part of the till's lists, between a dialog base T and
// the list class. It keeps the current page (0-based), the page size, the page
// count and the number of rows, and drives the page-number edit (1006), the
// page-size edit (1007), the skin text "pager/pages" and the four page
// commands (32801 first, 32802 previous, 32803 next, 32804 last).
//
// CPager<CDlgMainPanel> serves the main window's list views, CPager<CDialogEx>
// the list dialogs. Only the dialogs disable the page commands where they
// cannot move; the views leave them enabled, and the moves' own guards make
// them do nothing there.
//
// A list class supplies Reload (recount with its filter, then page 0) and
// LoadPage; its Reload uses the steps below in this order: ResetPager,
// ReadPageSize, the count, SetPagerTotal and, when there are pages, LoadPage(0),
// which calls ShowPage first.
#pragma once

#include "platform/afx/afxwin.h"
#include "platform/win/cstring.h"
#include "platform/win/types.h"

// Page sizes outside 1..500 read as this one (and are written back).
constexpr UINT PELK_PAGER_DEFAULT_SIZE = 20;
constexpr UINT PELK_PAGER_MAX_SIZE = 500;

template <class T>
class CPager : public T {
 public:
  using T::T;

  // Counts the rows of the filter and shows the first page; the data layer's result.
  virtual DWORD Reload() = 0;
  // Shows one page (0-based); 0.
  virtual DWORD LoadPage(UINT nPage) = 0;

  UINT GetCurrentPage() const { return m_nCurrentPage; }
  UINT GetPageSize() const { return m_nPageSize; }
  UINT GetPageCount() const { return m_nPageCount; }
  UINT GetTotalRows() const { return m_nTotal; }

  // The page moves (the commands' handlers): each does nothing where it cannot move.
  void FirstPage();
  void PreviousPage();
  void NextPage();
  void LastPage();
  // Goes to the page typed into the page-number edit when it is within 1..count.
  void GotoInputPage();

 protected:
  // Takes the two edits and writes the page size ("%u") into 1007.
  void InitPager();
  // Current page, count and total 0; the page edit emptied and disabled;
  // "pager/pages" shows "/共0页".
  void ResetPager();
  // The page size typed into 1007: 0, above 500 or no number becomes 20 and is
  // written back as "20". TRUE when it differs from the page size held before
  // (the new one is held either way), for the caller to store.
  BOOL ReadPageSize();
  // The count's result: total and page count (⌈total / size⌉); with pages,
  // "pager/pages" shows "/共%u页(%u条)". TRUE when there are pages.
  BOOL SetPagerTotal(UINT nTotal);
  // LoadPage's first step: the current page, and the page edit showing it
  // ("%u", 1-based) enabled.
  void ShowPage(UINT nPage);

  // The list views' keys, for PreTranslateMessage; TRUE when the key is
  // swallowed. Escape is swallowed. Enter: a non-empty scan buffer goes to
  // OnScanCode; else in the page edit GotoInputPage; else in the page-size
  // edit or anywhere but the list (control nListId) Reload; in the list
  // nothing. The buffer is then emptied and Enter swallowed. A character aimed
  // at a window that is not an edit is added to the scan buffer and goes its
  // usual way; lists without a scanner (bScan FALSE) keep no buffer.
  BOOL TranslateListKeys(MSG* pMsg, UINT nListId, BOOL bScan = TRUE);
  // A code scanned (or typed) outside the edits, ended by Enter.
  virtual void OnScanCode(const CString& strCode) { (void)strCode; }

  afx_msg void OnFirstPage() { FirstPage(); }
  afx_msg void OnPreviousPage() { PreviousPage(); }
  afx_msg void OnNextPage() { NextPage(); }
  afx_msg void OnLastPage() { LastPage(); }
  afx_msg void OnUpdateFirstPage(CCmdUI* pCmdUI);
  afx_msg void OnUpdateNextPage(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()

  UINT m_nCurrentPage = 0;
  UINT m_nPageSize = PELK_PAGER_DEFAULT_SIZE;
  UINT m_nPageCount = 0;
  UINT m_nTotal = 0;
  HWND m_hPageEdit = nullptr;      // 1006
  HWND m_hPageSizeEdit = nullptr;  // 1007
  CString m_strScan;               // characters typed outside the edits
};

// The members are compiled once, in list_pager.cpp, for CPager<CDlgMainPanel>
// and CPager<CDialogEx>.
