/*
 * Registers the control wrappers with the run-time class system and holds the calls that need more
 * than one plain message. Strings are measured before they are fetched, CTime values pass through
 * SYSTEMTIME on their way to and from the date controls, and packed answers are split into their
 * parts. The tooltip calls share FillInToolInfo, which builds the key that names a tool, so
 * adding, changing and removing agree on it. Control data stays in the window, which must
 * therefore exist before it is asked or changed.
 */
#include "platform/afx/win/ctrl_common.h"
#include "platform/afx/win/ctrl_standard.h"

IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)
IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)
IMPLEMENT_DYNAMIC(CMonthCalCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

CScrollBar* AfxScrollBarFromHandle(HWND hWnd) { return AfxWndFromHandleAs<CScrollBar>(hWnd); }

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // An owner-drawn button draws itself.
  if (message == WM_DRAWITEM) {
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    if (pResult != nullptr) *pResult = TRUE;
    return TRUE;
  }
  return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

void CComboBox::GetLBText(int nIndex, CString& rString) const {
  const int length = GetLBTextLen(nIndex);
  // A bad index answers CB_ERR, which must be caught before -1 goes on to size the buffer.
  if (length == CB_ERR) {
    rString.Empty();
    return;
  }
  // One extra character for the null that CB_GETLBTEXT writes; ReleaseBuffer then sets the length
  // without it. A text of 2 characters needs a buffer of 3.
  LPWSTR buffer = rString.GetBuffer(length + 1);
  GetLBText(nIndex, buffer);
  rString.ReleaseBuffer(length);
}

void CListBox::GetText(int nIndex, CString& rString) const {
  const int length = GetTextLen(nIndex);
  if (length == LB_ERR) {
    rString.Empty();
    return;
  }
  LPWSTR buffer = rString.GetBuffer(length + 1);
  GetText(nIndex, buffer);
  rString.ReleaseBuffer(length);
}

UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const {
  // The point is in client coordinates. The answer packs the nearest item into the low word and a
  // flag for a point outside the client area into the high word.
  const auto answer = static_cast<DWORD>(SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y)));
  bOutside = HIWORD(answer) != 0;
  return LOWORD(answer);
}

void CProgressCtrl::GetRange(int& nLower, int& nUpper) const {
  PBRANGE range{};
  SendMessage(PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
  nLower = range.iLow;
  nUpper = range.iHigh;
}

DWORD CDateTimeCtrl::GetTime(CTime& timeDest) const {
  SYSTEMTIME st{};
  const DWORD answer = GetTime(&st);
  // timeDest keeps its old value unless the picker holds a date, so the caller must test the
  // answer before using it.
  if (answer == GDT_VALID) timeDest = CTime(st);
  return answer;
}

BOOL CDateTimeCtrl::SetTime(const CTime* pTimeNew) {
  // The cast picks the SYSTEMTIME overload; passing pTimeNew on would call this same function
  // without end.
  if (pTimeNew == nullptr) return SetTime(static_cast<const SYSTEMTIME*>(nullptr));
  SYSTEMTIME st{};
  if (!pTimeNew->GetAsSystemTime(st)) return FALSE;
  return SetTime(&st);
}

BOOL CDateTimeCtrl::SetRange(const CTime* pMinRange, const CTime* pMaxRange) {
  SYSTEMTIME range[2]{};
  WPARAM flags = 0;
  // A limit that is null or can't be converted gets no flag, which tells the control not to use
  // its zeroed slot.
  if (pMinRange != nullptr && pMinRange->GetAsSystemTime(range[0])) flags |= GDTR_MIN;
  if (pMaxRange != nullptr && pMaxRange->GetAsSystemTime(range[1])) flags |= GDTR_MAX;
  return static_cast<BOOL>(SendMessage(DTM_SETRANGE, flags, reinterpret_cast<LPARAM>(range)));
}

DWORD CDateTimeCtrl::GetRange(CTime* pMinRange, CTime* pMaxRange) const {
  SYSTEMTIME range[2]{};
  const auto flags = static_cast<DWORD>(SendMessage(DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(range)));
  if (pMinRange != nullptr && (flags & GDTR_MIN)) *pMinRange = CTime(range[0]);
  if (pMaxRange != nullptr && (flags & GDTR_MAX)) *pMaxRange = CTime(range[1]);
  return flags;
}

BOOL CMonthCalCtrl::GetCurSel(CTime& refDateTime) const {
  SYSTEMTIME st{};
  if (!GetCurSel(&st)) return FALSE;
  // The calendar picks a day, so the time of day is zeroed to make the result midnight.
  st.wHour = st.wMinute = st.wSecond = st.wMilliseconds = 0;
  refDateTime = CTime(st);
  return TRUE;
}

BOOL CMonthCalCtrl::SetCurSel(const CTime& refDateTime) {
  SYSTEMTIME st{};
  if (!refDateTime.GetAsSystemTime(st)) return FALSE;
  return SetCurSel(&st);
}

BOOL CMonthCalCtrl::SetFirstDayOfWeek(int iDay, int* lpnOld) {
  // The low word is the former first day; the high word is nonzero if that day differed from the
  // locale's.
  const auto answer = static_cast<DWORD>(SendMessage(MCM_SETFIRSTDAYOFWEEK, 0, iDay));
  if (lpnOld != nullptr) *lpnOld = LOWORD(answer);
  return HIWORD(answer) != 0;
}

BOOL CMonthCalCtrl::SetRange(const LPSYSTEMTIME pMinRange, const LPSYSTEMTIME pMaxRange) {
  SYSTEMTIME range[2]{};
  WPARAM flags = 0;
  if (pMinRange != nullptr) {
    range[0] = *pMinRange;
    flags |= GDTR_MIN;
  }
  if (pMaxRange != nullptr) {
    range[1] = *pMaxRange;
    flags |= GDTR_MAX;
  }
  return static_cast<BOOL>(SendMessage(MCM_SETRANGE, flags, reinterpret_cast<LPARAM>(range)));
}

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle) {
  // The control sizes and places itself when a tip shows, so default coordinates suffice. With
  // WS_POPUP the handle passed as parent becomes the owner.
  return CWnd::CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | dwStyle, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                        pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr, nullptr, nullptr);
}

void CToolTipCtrl::FillInToolInfo(TOOLINFOW& ti, CWnd* pWnd, UINT_PTR nIDTool) const {
  ti = TOOLINFOW{};
  ti.cbSize = sizeof(ti);
  HWND target = pWnd != nullptr ? pWnd->m_hWnd : nullptr;
  // With id 0 the key is the window's own handle and hwnd is its parent, which receives the tip's
  // notifications. Otherwise hwnd is the window itself and the id names a rectangle in it.
  if (nIDTool == 0) {
    // The whole window is the tool, found by its handle.
    ti.hwnd = ::GetParent(target);
    ti.uFlags = TTF_IDISHWND;
    ti.uId = reinterpret_cast<UINT_PTR>(target);
  } else {
    ti.hwnd = target;
    ti.uId = nIDTool;
  }
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCWSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
  if (pWnd == nullptr) return FALSE;
  TOOLINFOW ti;
  FillInToolInfo(ti, pWnd, nIDTool);
  if (lpRectTool != nullptr) ti.rect = *lpRectTool;
  // Lets the tip hook the tool's window to see its mouse messages; |= keeps a TTF_IDISHWND set by
  // FillInToolInfo.
  ti.uFlags |= TTF_SUBCLASS;
  ti.lpszText = const_cast<LPWSTR>(lpszText);
  return static_cast<BOOL>(SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti)));
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
  if (pWnd == nullptr) return FALSE;
  TOOLINFOW ti;
  FillInToolInfo(ti, pWnd, nIDTool);
  if (lpRectTool != nullptr) ti.rect = *lpRectTool;
  ti.uFlags |= TTF_SUBCLASS;
  // MAKEINTRESOURCEW puts a string id where a pointer is expected; hinst tells the control which
  // module to load that string from.
  ti.hinst = AfxGetResourceHandle();
  ti.lpszText = MAKEINTRESOURCEW(nIDText);
  return static_cast<BOOL>(SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti)));
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool) {
  TOOLINFOW ti;
  FillInToolInfo(ti, pWnd, nIDTool);
  SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::UpdateTipText(LPCWSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool) {
  TOOLINFOW ti;
  FillInToolInfo(ti, pWnd, nIDTool);
  ti.lpszText = const_cast<LPWSTR>(lpszText);
  SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool) const {
  TOOLINFOW ti;
  FillInToolInfo(ti, pWnd, nIDTool);
  // Room for 1024 characters with the null. Being zeroed, the buffer gives an empty string if the
  // tool isn't found.
  wchar_t buffer[1024] = {0};
  ti.lpszText = buffer;
  SendMessage(TTM_GETTEXTW, 1024, reinterpret_cast<LPARAM>(&ti));
  str = buffer;
}

void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect) {
  TOOLINFOW ti;
  FillInToolInfo(ti, pWnd, nIDTool);
  if (lpRect != nullptr) ti.rect = *lpRect;
  SendMessage(TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&ti));
}
