// The "ComboBox" control: a selection field (an "Edit" child with
// CBS_DROPDOWN, drawn by the combo box with CBS_DROPDOWNLIST), a drop button,
// and a "ComboLBox" popup list that drops below it. CB_ messages mostly pass
// to the list as their LB_ twins.
#include <algorithm>
#include <string>

#include "platform/ui/controls/combo_list.h"
#include "platform/ui/controls/combobox.h"
#include "platform/ui/controls/control_common.h"
#include "platform/ui/controls/listbox.h"
#include "platform/ui/controls/scrollbar.h"
#include "platform/ui/controls/system_classes.h"
#include "platform/ui/input.h"
#include "platform/ui/metrics.h"
#include "platform/ui/paint.h"
#include "platform/ui/user_drawing.h"
#include "platform/ui/virtual_keys.h"

namespace {

// The edit's messages and notifications (values of the "Edit" control).
constexpr UINT kEmGetSel = 0x00B0;
constexpr UINT kEmSetSel = 0x00B1;
constexpr UINT kEmLimitText = 0x00C5;
constexpr WORD kEnSetFocus = 0x0100;
constexpr WORD kEnKillFocus = 0x0200;
constexpr WORD kEnChange = 0x0300;
constexpr WORD kEnUpdate = 0x0400;
constexpr DWORD kEsAutoHScroll = 0x0080;
// Child id given to the edit; its notices are recognised by window handle instead.
constexpr int kEditId = 1001;
// Width of the sunken border on each side. Painting, layout and the window's height all count on
// it.
constexpr int kEdge = 2;

// Lives from WM_NCCREATE to WM_NCDESTROY. The selection itself is kept by the list; this holds
// what is needed to compare, restore and report it.
struct ComboState {
  HWND list = nullptr;
  HWND edit = nullptr;
  // The edit's own window procedure, which EditSubclass passes on to.
  WNDPROC editProc = nullptr;
  bool dropped = false;
  bool focused = false;
  int droppedHeight = 0;  // the height given at creation: field and list together
  // Height without the borders: a field of 20 makes a window 24 high.
  int fieldHeight = 0;
  int committed = -1;  // the selection the parent last heard of
  HFONT font = nullptr;
};

ComboState* StateOf(HWND h) { return ui::controls::GetState<ComboState>(h); }
LONG Style(HWND h) { return GetWindowLongW(h, GWL_STYLE); }
bool IsOwnerDraw(HWND h) { return (Style(h) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0; }

void Notify(HWND h, int code) { ui::controls::NotifyParent(h, static_cast<UINT>(code)); }

// Without a list, every query answers CB_ERR, which is -1, so CurSel reads as "nothing selected".
LRESULT ToList(const ComboState& s, UINT m, WPARAM w = 0, LPARAM l = 0) {
  return s.list != nullptr ? SendMessageW(s.list, m, w, l) : CB_ERR;
}
int CurSel(const ComboState& s) { return static_cast<int>(ToList(s, LB_GETCURSEL)); }

std::wstring ItemText(const ComboState& s, int i) {
  // A negative length is the list's error answer for a bad index and gives an empty string.
  const LRESULT n = ToList(s, LB_GETTEXTLEN, static_cast<WPARAM>(i));
  if (n < 0) return L"";
  // LB_GETTEXT writes a terminator too, so the buffer has one extra character, trimmed off below.
  std::wstring text(static_cast<size_t>(n) + 1, L'\0');
  ToList(s, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(n));
  return text;
}

RECT ClientOf(HWND h) {
  RECT r{};
  GetClientRect(h, &r);
  return r;
}

RECT ButtonRect(HWND h) {
  const RECT c = ClientOf(h);
  // In a client area 100 wide and 24 high with a 16 wide scroll bar, the button spans 82 to 98
  // across and 2 to 22 down. The max keeps its left side from crossing the border in a very narrow
  // control.
  return RECT{std::max<LONG>(kEdge, c.right - kEdge - GetSystemMetrics(SM_CXVSCROLL)), kEdge, c.right - kEdge,
              c.bottom - kEdge};
}

RECT FieldRect(HWND h) {
  const RECT c = ClientOf(h);
  return RECT{kEdge, kEdge, ButtonRect(h).left, c.bottom - kEdge};
}

// The field shows the selection: the edit's text, or the field repainted.
void ShowSelection(HWND h, ComboState& s) {
  // An owner-drawn combo box leaves the edit's text alone, as its items need not be strings.
  if (s.edit != nullptr && IsOwnerDraw(h) == false) {
    const int sel = CurSel(s);
    SetWindowTextW(s.edit, sel >= 0 ? ItemText(s, sel).c_str() : L"");
    // 0 to -1 selects the whole text, so typing replaces it.
    SendMessageW(s.edit, kEmSetSel, 0, -1);
  }
  InvalidateRect(h, nullptr, FALSE);
}

// The user moved the selection: the parent hears of it at once.
void UserSelect(HWND h, ComboState& s, int i) {
  const int count = static_cast<int>(ToList(s, LB_GETCOUNT));
  if (count == 0) return;
  // Callers pass unclamped positions: with 10 items, page down from 5 asks for 13 and lands on 9,
  // and page up from 3 asks for -5 and lands on 0.
  i = std::clamp(i, 0, count - 1);
  // Moving against either end of the list changes nothing and must not notify the parent.
  if (i == CurSel(s)) return;
  ToList(s, LB_SETCURSEL, static_cast<WPARAM>(i));
  // Committed before the notice, so closing the list later doesn't report the same change twice.
  // It also means that Escape returns to the last item reached by key, not to the one selected
  // when the list dropped.
  s.committed = i;
  ShowSelection(h, s);
  // Must stay last: the parent may destroy the combo box here, and s with it.
  Notify(h, CBN_SELCHANGE);
}

void Drop(HWND h, ComboState& s) {
  if (s.dropped || s.list == nullptr) return;
  // Sent before the list is measured, so a parent can fill it on demand and the new items count in
  // its height.
  Notify(h, CBN_DROPDOWN);
  // The parent may destroy the combo box from a notice, its state with it.
  if (!IsWindow(h)) return;
  RECT r{};
  GetWindowRect(h, &r);
  const int itemHeight = std::max(1, static_cast<int>(ToList(s, LB_GETITEMHEIGHT, 0)));
  const int count = static_cast<int>(ToList(s, LB_GETCOUNT));
  // Rows that fit in what the creation height leaves below the field. With 200 in all, a window 24
  // high and items of 16, (200 - 24) / 16 gives 11 rows; 30 items show 11, 3 items show 3, and an
  // empty list still shows 1.
  const int room = std::max(1, (s.droppedHeight - (r.bottom - r.top)) / itemHeight);
  const int rows = std::clamp(count, 1, room);
  const int border = 2 * GetSystemMetrics(SM_CYBORDER);
  SetWindowPos(s.list, HWND_TOPMOST, r.left, r.bottom, r.right - r.left, rows * itemHeight + border,
               SWP_NOACTIVATE);
  // Shown apart from placing, so the list hears WM_SHOWWINDOW as it does when it closes.
  ShowWindow(s.list, SW_SHOWNA);
  const int sel = CurSel(s);
  // Puts the caret on the selected item, so the open list starts there instead of where it was
  // last left.
  if (sel >= 0) ToList(s, LB_SETCARETINDEX, static_cast<WPARAM>(sel), FALSE);
  s.dropped = true;
  // With the capture, the list also gets clicks outside itself, which it reports as a cancel.
  SetCapture(s.list);
  InvalidateRect(h, nullptr, FALSE);
}

// Accept keeps the list's selection and reports it if it differs from the committed one. Cancel
// puts the committed one back. Quiet closes for the program and sends neither of the two
// selection-end notices.
enum class CloseWay { Accept, Cancel, Quiet };

void Close(HWND h, ComboState& s, CloseWay way) {
  if (!s.dropped) return;
  // Cleared before anything else, because releasing the capture or losing the focus further down
  // can ask for another close. That nested call then returns at the check above.
  s.dropped = false;
  if (way == CloseWay::Cancel) {
    // Restored before the notice, so a parent that asks for the selection already sees the old
    // one.
    ToList(s, LB_SETCURSEL, static_cast<WPARAM>(s.committed));
    Notify(h, CBN_SELENDCANCEL);
  } else if (way == CloseWay::Accept) {
    Notify(h, CBN_SELENDOK);
  }
  // Each notice may destroy the combo box, so the window is checked again before s is used.
  if (!IsWindow(h)) return;
  // Another window may have taken the capture already, and it must keep it.
  if (GetCapture() == s.list) ReleaseCapture();
  ShowWindow(s.list, SW_HIDE);
  Notify(h, CBN_CLOSEUP);
  if (!IsWindow(h)) return;
  // Read after the close-up notice. If the parent set a selection there, CB_SETCURSEL has updated
  // committed too, and no change is reported.
  const int sel = CurSel(s);
  if (way == CloseWay::Accept && sel != s.committed) {
    s.committed = sel;
    ShowSelection(h, s);
    Notify(h, CBN_SELCHANGE);
  }
  InvalidateRect(h, nullptr, FALSE);
}

// Closing by button or key accepts what the list has selected; it does not cancel.
void Toggle(HWND h, ComboState& s) {
  if (s.dropped) {
    Close(h, s, CloseWay::Accept);
  } else {
    Drop(h, s);
  }
}

// Keys on the combo box (or passed up by its edit); true when taken.
bool Key(HWND h, ComboState& s, UINT m, WPARAM vk) {
  const bool alt = m == WM_SYSKEYDOWN;
  if (vk == VK_F4 || (alt && (vk == VK_DOWN || vk == VK_UP))) {
    Toggle(h, s);
    return true;
  }
  // Other system keys go back to the caller, so menu shortcuts keep working.
  if (alt) return false;
  // Enter and Escape are taken just while the list is dropped; otherwise they remain for the
  // dialog or the edit.
  if (s.dropped && (vk == VK_RETURN || vk == VK_ESCAPE)) {
    Close(h, s, vk == VK_RETURN ? CloseWay::Accept : CloseWay::Cancel);
    return true;
  }
  const int sel = CurSel(s);
  const int count = static_cast<int>(ToList(s, LB_GETCOUNT));
  switch (vk) {
    // With nothing selected sel is -1, so Up needs its own case to land on item 0. Down gets there
    // by itself, as -1 + 1.
    case VK_UP: UserSelect(h, s, sel < 0 ? 0 : sel - 1); return true;
    case VK_DOWN: UserSelect(h, s, sel + 1); return true;
    case VK_PRIOR: UserSelect(h, s, sel - 8); return true;
    case VK_NEXT: UserSelect(h, s, sel < 0 ? 7 : sel + 8); return true;
    case VK_HOME:
      // With an edit, Home and End move its text caret, so they are not taken.
      if (s.edit != nullptr) return false;
      UserSelect(h, s, 0);
      return true;
    case VK_END:
      if (s.edit != nullptr) return false;
      UserSelect(h, s, count - 1);
      return true;
    default: return false;
  }
}

// Sees the edit's messages first, so that list keys reach the combo box while typing stays with
// the edit. It finds the state through the parent window, and without that state it falls back to
// default handling.
LRESULT CALLBACK EditSubclass(HWND e, UINT m, WPARAM w, LPARAM l) {
  HWND combo = GetParent(e);
  ComboState* s = combo != nullptr ? StateOf(combo) : nullptr;
  if (s == nullptr || s->editProc == nullptr) return DefWindowProcW(e, m, w, l);
  if (m == WM_KEYDOWN || m == WM_SYSKEYDOWN) {
    // Left and Right, Home, End and letters are not in this set and go on to the edit's own
    // procedure.
    const bool wanted = w == VK_F4 || w == VK_UP || w == VK_DOWN || w == VK_PRIOR || w == VK_NEXT ||
                        (s->dropped && (w == VK_RETURN || w == VK_ESCAPE));
    if (wanted && Key(combo, *s, m, w)) return 0;
  }
  if (m == WM_CHAR && s->dropped && (w == L'\r' || w == 0x1B)) return 0;
  return CallWindowProcW(s->editProc, e, m, w, l);
}

void LayoutChildren(HWND h, ComboState& s) {
  if (s.edit == nullptr) return;
  const RECT f = FieldRect(h);
  // Inset by one pixel on each side, so the background painted by the combo box shows as a margin.
  SetWindowPos(s.edit, nullptr, f.left + 1, f.top + 1, f.right - f.left - 2, f.bottom - f.top - 2,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

int TextHeight(HFONT font) {
  HDC dc = GetDC(nullptr);
  // A null font means the default control font. The old font goes back before the DC is released.
  HGDIOBJ old = SelectObject(dc, font != nullptr ? font : ui::controls::DefaultControlFont());
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return std::max<int>(1, tm.tmHeight);
}

void SetFieldHeight(HWND h, ComboState& s, int height) {
  s.fieldHeight = height;
  RECT r{};
  GetWindowRect(h, &r);
  // The caller's height is replaced here: the window is as high as the field and its two borders,
  // and the rest of the creation height is used by the dropped list.
  SetWindowPos(h, nullptr, 0, 0, r.right - r.left, height + 2 * kEdge,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Called directly as well as from WM_SIZE, since a size that stays the same may bring no such
  // message.
  LayoutChildren(h, s);
}

void Create(HWND h, ComboState& s, const CREATESTRUCTW& cs) {
  // Saved first, because SetFieldHeight at the end shrinks the window and the original height
  // would be lost.
  s.droppedHeight = cs.cy;
  DWORD listStyle = WS_POPUP | WS_BORDER | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_COMBOBOX;
  // The list does the sorting, storing and item drawing, so each of these combo styles is passed
  // on as its list twin.
  if ((cs.style & CBS_SORT) != 0) listStyle |= LBS_SORT;
  if ((cs.style & CBS_OWNERDRAWFIXED) != 0) listStyle |= LBS_OWNERDRAWFIXED;
  if ((cs.style & CBS_OWNERDRAWVARIABLE) != 0) listStyle |= LBS_OWNERDRAWVARIABLE;
  if ((cs.style & CBS_HASSTRINGS) != 0) listStyle |= LBS_HASSTRINGS;
  if ((cs.style & CBS_DISABLENOSCROLL) != 0) listStyle |= LBS_DISABLENOSCROLL;
  // Created hidden and with no height; Drop sizes it each time. The last argument gives the list
  // the combo box it reports to.
  s.list = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, L"ComboLBox", L"", listStyle, 0, 0, cs.cx, 0,
                           GetAncestor(h, GA_ROOT), nullptr, cs.hInstance, h);
  // The type is a number in the low two bits, not a flag. CBS_DROPDOWNLIST is 3 and contains the
  // bit of CBS_DROPDOWN, 2, so a plain bit test would match both.
  if ((cs.style & 0x3) == CBS_DROPDOWN) {
    // The edit is made by class name; without one the field is drawn as a drop list's.
    const DWORD editStyle = WS_CHILD | WS_VISIBLE | ((cs.style & CBS_AUTOHSCROLL) != 0 ? kEsAutoHScroll : 0);
    s.edit = CreateWindowExW(0, L"Edit", L"", editStyle, 0, 0, 0, 0, h,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)), cs.hInstance, nullptr);
    if (s.edit != nullptr) {
      s.editProc = reinterpret_cast<WNDPROC>(
          SetWindowLongPtrW(s.edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditSubclass)));
    }
  }
  // At least as high as its drop button is wide: a fingertip's square.
  int field = std::max(TextHeight(nullptr) + 2, GetSystemMetrics(SM_CYVSCROLL));
  if (IsOwnerDraw(h)) {
    // Item -1 stands for the field itself. The height is filled in beforehand, so a parent that
    // ignores the message keeps the default.
    MEASUREITEMSTRUCT mis{ODT_COMBOBOX,
                          static_cast<UINT>(GetDlgCtrlID(h)),
                          static_cast<UINT>(-1),
                          0,
                          static_cast<UINT>(field),
                          0};
    if (HWND parent = GetParent(h))
      SendMessageW(parent, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
    field = static_cast<int>(mis.itemHeight);
  }
  SetFieldHeight(h, s, field);
}

void Paint(HWND h, ComboState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  if (dc == nullptr) return;
  const RECT all = ClientOf(h);
  HGDIOBJ oldFont = SelectObject(dc, s.font != nullptr ? s.font : ui::controls::DefaultControlFont());
  HBRUSH brush =
      ui::controls::ControlColorBrush(h, dc, s.edit != nullptr ? WM_CTLCOLOREDIT : WM_CTLCOLORLISTBOX);
  // Covers the whole client area, which is why WM_ERASEBKGND does nothing.
  FillRect(dc, &all, brush);
  RECT edge = all;
  DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
  const bool enabled = IsWindowEnabled(h) != FALSE;
  RECT button = ButtonRect(h);
  DrawFrameControl(dc, &button, DFC_SCROLL,
                   DFCS_SCROLLCOMBOBOX | (s.dropped ? DFCS_PUSHED : 0) | (enabled ? 0 : DFCS_INACTIVE));
  // When there is an edit it paints its own text, and just the frame, background and button are
  // drawn here.
  if (s.edit == nullptr) {
    RECT field = FieldRect(h);
    InflateRect(&field, -1, -1);
    const int sel = CurSel(s);
    // While dropped, the list shows the highlight, so the field goes without it.
    const bool focus = s.focused && !s.dropped;
    if (IsOwnerDraw(h)) {
      // With no selection, itemID is -1 and the item data is 0; the parent must be ready to draw
      // an empty field.
      DRAWITEMSTRUCT dis{ODT_COMBOBOX,
                         static_cast<UINT>(GetDlgCtrlID(h)),
                         static_cast<UINT>(sel),
                         ODA_DRAWENTIRE,
                         static_cast<UINT>(ODS_COMBOBOXEDIT | (focus ? ODS_SELECTED | ODS_FOCUS : 0) |
                                           (enabled ? 0 : ODS_DISABLED)),
                         h,
                         dc,
                         field,
                         sel >= 0 ? static_cast<ULONG_PTR>(ToList(s, LB_GETITEMDATA, sel)) : 0};
      if (HWND parent = GetParent(h))
        SendMessageW(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    } else {
      if (focus) ui::FillSysColor(dc, field, COLOR_HIGHLIGHT);
      SetBkMode(dc, TRANSPARENT);
      if (!enabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
      // Comes after the grey colour on purpose: text on the highlight has to use the matching
      // colour.
      if (focus) SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
      const std::wstring text = sel >= 0 ? ItemText(s, sel) : L"";
      RECT t = field;
      t.left += 2;
      DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &t,
                DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
      if (focus) DrawFocusRect(dc, &field);
    }
  }
  SelectObject(dc, oldFont);
  EndPaint(h, &ps);
}

// Turns the edit's notices into the combo box's own, so the parent hears from one control.
void EditCommand(HWND h, ComboState& s, WORD code) {
  switch (code) {
    case kEnSetFocus:
      s.focused = true;
      Notify(h, CBN_SETFOCUS);
      break;
    case kEnKillFocus:
      s.focused = false;
      // Losing the focus cancels an open list and restores the committed selection before the
      // parent hears of the lost focus.
      Close(h, s, CloseWay::Cancel);
      Notify(h, CBN_KILLFOCUS);
      break;
    case kEnChange: Notify(h, CBN_EDITCHANGE); break;
    case kEnUpdate: Notify(h, CBN_EDITUPDATE); break;
    default: break;
  }
}

LRESULT Info(HWND h, const ComboState& s, COMBOBOXINFO* info) {
  // The caller must set cbSize first; a mismatch is refused and nothing is written.
  if (info == nullptr || info->cbSize != sizeof(COMBOBOXINFO)) return FALSE;
  info->rcItem = FieldRect(h);
  info->rcButton = ButtonRect(h);
  info->stateButton = s.dropped ? STATE_SYSTEM_PRESSED : 0;
  info->hwndCombo = h;
  // Without an edit the combo box names itself as the item window.
  info->hwndItem = s.edit != nullptr ? s.edit : h;
  info->hwndList = s.list;
  return TRUE;
}

// Forwards most messages to the list and returns its answer as is, since LB_ERR and CB_ERR are
// both -1. The cases with more code also keep committed and the field in step.
LRESULT ComboMessage(HWND h, ComboState& s, UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case CB_ADDSTRING: return ToList(s, LB_ADDSTRING, 0, l);
    case CB_INSERTSTRING: return ToList(s, LB_INSERTSTRING, w, l);
    case CB_DELETESTRING: {
      const int sel = CurSel(s);
      const LRESULT r = ToList(s, LB_DELETESTRING, w, l);
      // Deleting at or before the selection can shift or clear it, so committed is read again.
      // With item 3 selected, deleting 1 does this and deleting 5 does not.
      if (r != CB_ERR && static_cast<int>(w) <= sel) {
        s.committed = CurSel(s);
        InvalidateRect(h, nullptr, FALSE);
      }
      return r;
    }
    case CB_RESETCONTENT:
      ToList(s, LB_RESETCONTENT);
      s.committed = -1;
      InvalidateRect(h, nullptr, FALSE);
      return CB_OKAY;
    case CB_GETCOUNT: return ToList(s, LB_GETCOUNT);
    case CB_GETLBTEXT: return ToList(s, LB_GETTEXT, w, l);
    case CB_GETLBTEXTLEN: return ToList(s, LB_GETTEXTLEN, w, l);
    case CB_GETCURSEL: return CurSel(s);
    case CB_SETCURSEL: {
      // Out of range (or -1) clears the selection and answers CB_ERR.
      LRESULT r = ToList(s, LB_SETCURSEL, w);
      if (r == LB_ERR) ToList(s, LB_SETCURSEL, static_cast<WPARAM>(-1));
      // A selection made by the program counts as known to the parent, so no CBN_SELCHANGE
      // follows, now or when the list closes.
      s.committed = CurSel(s);
      ShowSelection(h, s);
      return r == LB_ERR ? CB_ERR : r;
    }
    case CB_FINDSTRING: return ToList(s, LB_FINDSTRING, w, l);
    case CB_FINDSTRINGEXACT: return ToList(s, LB_FINDSTRINGEXACT, w, l);
    case CB_SELECTSTRING: {
      const LRESULT r = ToList(s, LB_SELECTSTRING, w, l);
      if (r != LB_ERR) {
        // Committed as in CB_SETCURSEL. If nothing matches, the selection and the field stay as
        // they are.
        s.committed = static_cast<int>(r);
        ShowSelection(h, s);
      }
      return r;
    }
    case CB_SETITEMDATA: return ToList(s, LB_SETITEMDATA, w, l);
    case CB_GETITEMDATA: return ToList(s, LB_GETITEMDATA, w, l);
    case CB_GETTOPINDEX: return ToList(s, LB_GETTOPINDEX);
    case CB_SETTOPINDEX: return ToList(s, LB_SETTOPINDEX, w) == LB_ERR ? CB_ERR : CB_OKAY;
    case CB_SHOWDROPDOWN:
      if (w != FALSE) {
        Drop(h, s);
      } else {
        Close(h, s, CloseWay::Quiet);
      }
      return TRUE;
    case CB_GETDROPPEDSTATE: return s.dropped ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT: {
      if (l == 0) return CB_ERR;
      auto* r = reinterpret_cast<RECT*>(l);
      GetWindowRect(h, r);
      // The full area including the dropped list, whether or not it is open: with the top at 50
      // and a creation height of 200, the bottom is 250.
      r->bottom = r->top + std::max<LONG>(s.droppedHeight, r->bottom - r->top);
      return TRUE;
    }
    case CB_SETITEMHEIGHT: {
      const int height = LOWORD(l);
      if (height <= 0 || height > 255) return CB_ERR;
      // Index -1 means the selection field; any other index is an item in the list.
      if (static_cast<int>(w) == -1) {
        SetFieldHeight(h, s, height);
        return CB_OKAY;
      }
      return ToList(s, LB_SETITEMHEIGHT, w, l);
    }
    case CB_GETITEMHEIGHT:
      if (static_cast<int>(w) == -1) return s.fieldHeight;
      return ToList(s, LB_GETITEMHEIGHT, w);
    case CB_LIMITTEXT:
      if (s.edit != nullptr) SendMessageW(s.edit, kEmLimitText, w, 0);
      return TRUE;
    case CB_SETEDITSEL:
      if (s.edit == nullptr) return CB_ERR;
      // Both ends arrive as 16-bit halves of one value. Going through short keeps the sign, so
      // 0xFFFF reaches the edit as -1 and not as 65535.
      SendMessageW(s.edit, kEmSetSel, static_cast<WPARAM>(static_cast<short>(LOWORD(l))),
                   static_cast<LPARAM>(static_cast<short>(HIWORD(l))));
      return TRUE;
    case CB_GETEDITSEL: return s.edit == nullptr ? CB_ERR : SendMessageW(s.edit, kEmGetSel, w, l);
    case CB_GETCOMBOBOXINFO: return Info(h, s, reinterpret_cast<COMBOBOXINFO*>(l));
    default: return DefWindowProcW(h, m, w, l);
  }
}

LRESULT CALLBACK ComboProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  // The state is attached at the first message that can carry it, and the message then runs on
  // through ComboMessage to the default handling, which must see it for creation to go on.
  if (m == WM_NCCREATE) {
    ui::controls::AttachState(h, new ComboState);
    // Scroll-bar styles are meant for the list (which always has its bar), not
    // for the field itself.
    const LONG_PTR style = GetWindowLongPtrW(h, GWL_STYLE);
    SetWindowLongPtrW(h, GWL_STYLE, style & ~static_cast<LONG_PTR>(WS_VSCROLL | WS_HSCROLL));
  }
  if (m == WM_NCDESTROY) {
    // Messages that arrive after this find no state and get default handling.
    ui::controls::DetachState<ComboState>(h);
    return DefWindowProcW(h, m, w, l);
  }
  ComboState* s = StateOf(h);
  if (s == nullptr) return DefWindowProcW(h, m, w, l);
  using ui::controls::kComboListCancel;
  using ui::controls::kComboListPicked;
  switch (m) {
    case WM_CREATE: Create(h, *s, *reinterpret_cast<const CREATESTRUCTW*>(l)); return 0;
    case WM_DESTROY:
      // The list is a popup, not a child, so it is not destroyed along with the combo box's
      // children. Clearing the handle makes later ToList calls answer CB_ERR.
      if (s->list != nullptr) DestroyWindow(s->list);
      s->list = nullptr;
      return 0;
    case WM_SIZE: LayoutChildren(h, *s); return 0;
    case WM_PAINT: Paint(h, *s); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETFONT:
      s->font = reinterpret_cast<HFONT>(w);
      if (s->list != nullptr) SendMessageW(s->list, WM_SETFONT, w, 0);
      if (s->edit != nullptr) SendMessageW(s->edit, WM_SETFONT, w, l);
      if (LOWORD(l) != 0) InvalidateRect(h, nullptr, FALSE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s->font);
    case WM_ENABLE:
      if (s->edit != nullptr) EnableWindow(s->edit, static_cast<BOOL>(w));
      InvalidateRect(h, nullptr, FALSE);
      return 0;
    case WM_SETFOCUS:
      // With an edit the focus is handed on, and the parent is told through the edit's own focus
      // notice, so it hears once.
      if (s->edit != nullptr) {
        SetFocus(s->edit);
        return 0;
      }
      s->focused = true;
      InvalidateRect(h, nullptr, FALSE);
      Notify(h, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      // This is the hand-over to the edit, not a real loss of focus; treating it as one would
      // close the list and notify the parent wrongly.
      if (s->edit != nullptr) return 0;
      s->focused = false;
      Close(h, *s, CloseWay::Cancel);
      InvalidateRect(h, nullptr, FALSE);
      Notify(h, CBN_KILLFOCUS);
      return 0;
    case WM_COMMAND:
      if (s->edit != nullptr && reinterpret_cast<HWND>(l) == s->edit) EditCommand(h, *s, HIWORD(w));
      return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      if (HWND parent = GetParent(h)) {
        // The parent may choose the brush for the edit and the list, as it would for its own
        // children; a zero answer falls through to the default.
        if (const LRESULT b = SendMessageW(parent, m, w, l)) return b;
      }
      return DefWindowProcW(h, m, w, l);
    case WM_GETDLGCODE:
      return 0x0001 | 0x0080 | (s->dropped ? 0x0004 : 0);  // arrows, chars, Enter/Esc while dropped
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (Key(h, *s, m, w)) return 0;
      return DefWindowProcW(h, m, w, l);
    case WM_CHAR:
      if (s->edit == nullptr && w >= L' ') {
        const wchar_t prefix[2] = {static_cast<wchar_t>(w), 0};
        const LRESULT found =
            ToList(*s, LB_FINDSTRING, static_cast<WPARAM>(CurSel(*s)), reinterpret_cast<LPARAM>(prefix));
        if (found != LB_ERR) UserSelect(h, *s, static_cast<int>(found));
      }
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      SetFocus(s->edit != nullptr ? s->edit : h);
      const POINT p{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
      const RECT button = ButtonRect(h);
      // A drop list opens from a click anywhere in the field; with an edit, just the button does
      // it. Double clicks share this path, so a fast second click toggles too.
      if (s->edit == nullptr || PtInRect(&button, p)) Toggle(h, *s);
      return 0;
    }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: {
      if (s->edit != nullptr) return SendMessageW(s->edit, m, w, l);
      const int sel = CurSel(*s);
      const std::wstring text = sel >= 0 ? ItemText(*s, sel) : L"";
      if (m == WM_GETTEXTLENGTH) return static_cast<LRESULT>(text.size());
      auto* buf = reinterpret_cast<LPWSTR>(l);
      if (buf == nullptr || w == 0) return 0;
      // w counts the terminator: with w of 4, "Hello" is copied as "Hel" and 3 is returned.
      const size_t n = std::min(text.size(), static_cast<size_t>(w - 1));
      std::copy_n(text.begin(), n, buf);
      buf[n] = L'\0';
      return static_cast<LRESULT>(n);
    }
    case WM_SETTEXT: {
      if (s->edit != nullptr) return SendMessageW(s->edit, m, w, l);
      // A drop list has no free text, so setting its text selects the item that matches exactly.
      // Without a match it fails and the selection stays.
      const LRESULT found = ToList(*s, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), l);
      if (found == LB_ERR) return CB_ERR;
      ToList(*s, LB_SETCURSEL, static_cast<WPARAM>(found));
      s->committed = static_cast<int>(found);
      ShowSelection(h, *s);
      return TRUE;
    }
    default: break;
  }
  if (m == kComboListPicked) {
    // The clicked item becomes the list's selection first; Close then compares it with committed
    // and reports a change if there is one.
    ToList(*s, LB_SETCURSEL, w);
    Close(h, *s, CloseWay::Accept);
    return 0;
  }
  if (m == kComboListCancel) {
    Close(h, *s, CloseWay::Cancel);
    return 0;
  }
  return ComboMessage(h, *s, m, w, l);
}

WNDCLASSEXW ComboBoxClass() {
  WNDCLASSEXW wc{};
  // Without CS_DBLCLKS the window would not receive WM_LBUTTONDBLCLK, which ComboProc handles.
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = ComboProc;
  wc.cbWndExtra = sizeof(void*);
  wc.lpszClassName = L"ComboBox";
  return wc;
}

}  // namespace

PELK_SYSTEM_CLASS(combobox, ComboBoxClass)

BOOL GetComboBoxInfo(HWND hwndCombo, PCOMBOBOXINFO pcbi) {
  // Goes through the window's own message, so the answer comes from ComboProc's state; a wrong
  // cbSize returns FALSE.
  return static_cast<BOOL>(SendMessageW(hwndCombo, CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(pcbi)));
}
