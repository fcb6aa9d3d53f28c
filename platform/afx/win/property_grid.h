// CMFCPropertyGridCtrl: a read-only list of named values in groups, drawn as
// two columns (name, value) with grid lines, in the current look's colours.
#pragma once

#include <vector>

#include "platform/afx/win/wnd.h"
#include "platform/win/cstring.h"

class CMFCPropertyGridCtrl : public CWnd {
  DECLARE_DYNAMIC(CMFCPropertyGridCtrl)

 public:
  CMFCPropertyGridCtrl() = default;

  using CWnd::Create;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  void RemoveAll();
  // A group heading; the properties added after it belong to it.
  void AddGroup(LPCWSTR lpszName);
  // A property of the last group; an existing name in it only gets the value.
  void SetProperty(LPCWSTR lpszName, LPCWSTR lpszValue);
  // Empty when no property has the name.
  CString GetValue(LPCWSTR lpszName) const;
  int GetRowCount() const { return static_cast<int>(m_rows.size()); }
  int GetRowHeight() const;

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);

  DECLARE_MESSAGE_MAP()

 private:
  struct Row {
    bool group = false;
    CString name;
    CString value;
  };
  std::vector<Row> m_rows;
};
