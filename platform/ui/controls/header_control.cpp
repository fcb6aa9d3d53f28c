// "SysHeader32": a row of column items drawn as buttons; a click on an item
// (HDS_BUTTONS) and a drag of the divider at an item's right edge are told to
// the parent.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/controls/control_common.h"
#include "platform/ui/controls/header_control.h"
#include "platform/ui/controls/system_classes.h"
#include "platform/ui/input.h"
#include "platform/ui/metrics.h"
#include "platform/ui/paint.h"
#include "platform/ui/theme.h"
#include "platform/ui/user_drawing.h"

namespace ui::controls {
namespace {

constexpr int kDividerGrip = 4;  // pixels either side of a divider that start a drag

struct HeaderItem {
  int width = 0;
  std::wstring text;
  int format = HDF_LEFT | HDF_STRING;
  LPARAM param = 0;
  int image = 0;
};

// The state of one header window. order holds each item index exactly once: Insert and Delete
// renumber it and HDM_SETORDERARRAY refuses anything else, because drawing and hit testing use its
// entries to index items unchecked. pressed and tracking are item indexes, not positions, with -1
// for none.
struct Header {
  std::vector<HeaderItem> items;
  std::vector<int> order;  // item indexes from left to right
  HFONT font = nullptr;
  int pressed = -1;  // item pressed by the left button
  bool pressedInside = false;
  int tracking = -1;    // item whose divider is dragged
  int trackOffset = 0;  // pointer minus divider at the start of the drag
};

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(::GetWindowLongPtrW(hwnd, GWL_STYLE)); }

// Adds up the widths in display order, since an item's index says nothing about where it stands.
// An index that is not in order gives an empty rectangle.
RECT ItemRect(HWND hwnd, const Header& h, int index) {
  RECT client{};
  ::GetClientRect(hwnd, &client);
  LONG x = 0;
  for (int i : h.order) {
    if (i == index) return RECT{x, 0, x + h.items[i].width, client.bottom};
    x += h.items[i].width;
  }
  return RECT{};
}

// Measures the font the items are drawn with and adds at least 8 pixels, more when the theme's
// rowPadding is larger. The font is selected back before the DC is released.
int HeightFor(HWND hwnd, const Header& h) {
  HDC dc = ::GetDC(hwnd);
  HGDIOBJ old = ::SelectObject(dc, ThemeListFont(h.font));
  TEXTMETRICW tm{};
  ::GetTextMetricsW(dc, &tm);
  ::SelectObject(dc, old);
  ::ReleaseDC(hwnd, dc);
  return tm.tmHeight + std::max(8, CurrentTheme().rowPadding);
}

// Finds what lies under a client point. Points above, below or left of the client area are settled
// first; then the items are walked twice, once for dividers and once for faces. *item stays -1
// unless a divider or a face is hit.
UINT HitTest(HWND hwnd, const Header& h, POINT pt, int* item) {
  *item = -1;
  RECT client{};
  ::GetClientRect(hwnd, &client);
  if (pt.y < client.top) return HHT_ABOVE;
  if (pt.y >= client.bottom) return HHT_BELOW;
  if (pt.x < 0) return HHT_TOLEFT;
  // Dividers first: the grip reaches a little into the next item.
  LONG x = 0;
  for (int i : h.order) {
    x += h.items[i].width;
    // With widths 100 and 50 the first divider stands at 100, so x from 96 to 103 hits it,
    // although 100 to 103 lie on the second item. Where two grips overlap, the leftmost divider
    // wins.
    if (pt.x >= x - kDividerGrip && pt.x < x + kDividerGrip) {
      *item = i;
      return HHT_ONDIVIDER;
    }
  }
  x = 0;
  for (int i : h.order) {
    if (pt.x >= x && pt.x < x + h.items[i].width) {
      *item = i;
      return HHT_ONHEADER;
    }
    x += h.items[i].width;
  }
  // Right of the last item but still inside the client area is HHT_NOWHERE.
  return pt.x >= client.right ? HHT_TORIGHT : HHT_NOWHERE;
}

// Sends a header notice about item; returns the parent's answer.
LRESULT NotifyItem(HWND hwnd, const Header& h, UINT code, int item, UINT mask = 0) {
  HDITEMW data{};
  NMHEADERW notice{};
  notice.iItem = item;
  notice.iButton = 0;
  // Without a mask pitem stays null and the notice carries just the index. data lives on this
  // stack frame, so a parent has to copy whatever it wants to keep.
  if (mask != 0 && item >= 0) {
    data.mask = mask;
    data.cxy = h.items[item].width;
    data.fmt = h.items[item].format;
    data.lParam = h.items[item].param;
    notice.pitem = &data;
  }
  return SendNotify(hwnd, &notice.hdr, code);
}

// Changes a width as a drag does: both notices are sent and the parent can refuse. A negative
// width becomes 0, and an unchanged width is dropped without any notice.
void SetWidth(HWND hwnd, Header& h, int item, int width) {
  width = std::max(0, width);
  if (h.items[item].width == width) return;
  // A nonzero answer leaves the item as it was. The HDN_ITEMCHANGED notice has to come after the
  // store, because NotifyItem reads the width from the item.
  if (NotifyItem(hwnd, h, HDN_ITEMCHANGINGW, item, HDI_WIDTH) != 0) return;
  h.items[item].width = width;
  ::InvalidateRect(hwnd, nullptr, TRUE);
  NotifyItem(hwnd, h, HDN_ITEMCHANGEDW, item, HDI_WIDTH);
}

void DrawSortArrow(HDC dc, const RECT& item, bool up, bool pushed) {
  // The triangle is 8 pixels wide around a centre 12 pixels from the right edge, so it covers
  // right - 16 to right - 8. That is the strip DrawItem takes away from the text of a sorted item.
  const LONG cx = item.right - 12 + (pushed ? 1 : 0);
  const LONG cy = (item.top + item.bottom) / 2 + (pushed ? 1 : 0);
  POINT p[3];
  if (up) {
    p[0] = {cx - 4, cy + 2};
    p[1] = {cx + 4, cy + 2};
    p[2] = {cx, cy - 2};
  } else {
    p[0] = {cx - 4, cy - 2};
    p[1] = {cx + 4, cy - 2};
    p[2] = {cx, cy + 2};
  }
  FillPolygonColor(dc, p, 3, ::GetSysColor(COLOR_BTNSHADOW));
}

void DrawItem(HWND hwnd, HDC dc, const Header& h, int index, const RECT& r) {
  const HeaderItem& item = h.items[index];
  // An item looks pushed only while the pointer is still over it, so sliding off during a press
  // shows that the release will not click.
  bool pushed = index == h.pressed && h.pressedInside;
  RECT face = r;
  const Theme& theme = CurrentTheme();
  if (theme.flat) {
    // A plain face, a divider on the right and a line under it.
    FillColor(dc, face, pushed ? theme.facePressed : theme.face);
    FillColor(dc, RECT{face.right - 1, face.top + 4, face.right, face.bottom - 4}, theme.line);
    FillColor(dc, RECT{face.left, face.bottom - 1, face.right, face.bottom}, theme.line);
    face.right -= 1;
    pushed = false;  // no shift of the text
  } else {
    ::DrawEdge(dc, &face, pushed ? BDR_SUNKENOUTER : EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_SOFT | BF_ADJUST);
  }
  RECT text = face;
  // A narrow inset: the stored column widths were made for a smaller font.
  ::InflateRect(&text, -3, 0);
  const bool sorted = (item.format & (HDF_SORTUP | HDF_SORTDOWN)) != 0;
  if (sorted) text.right -= 16;
  if (pushed) ::OffsetRect(&text, 1, 1);
  UINT align = DT_LEFT;
  // HDF_LEFT is 0 and cannot be tested as a bit, so the two justify bits are compared as one value
  // and left remains the default.
  if ((item.format & HDF_JUSTIFYMASK) == HDF_RIGHT) align = DT_RIGHT;
  if ((item.format & HDF_JUSTIFYMASK) == HDF_CENTER) align = DT_CENTER;
  ::SetTextColor(dc, ::GetSysColor(::IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  ::DrawTextW(dc, item.text.c_str(), static_cast<int>(item.text.size()), &text,
              align | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  // The arrow is placed from the full rectangle r, as face has already been shrunk by the border.
  // Items of 20 pixels or less get no arrow.
  if (sorted && r.right - r.left > 20) DrawSortArrow(dc, r, (item.format & HDF_SORTUP) != 0, pushed);
}

// WM_ERASEBKGND does nothing, so this has to cover the whole client area: first the items from
// left to right, then the strip beside the last one.
void Paint(HWND hwnd, Header& h) {
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(hwnd, &ps);
  RECT client{};
  ::GetClientRect(hwnd, &client);
  HGDIOBJ oldFont = ::SelectObject(dc, ThemeListFont(h.font));
  ::SetBkMode(dc, TRANSPARENT);
  LONG x = 0;
  for (int i : h.order) {
    const RECT r{x, 0, x + h.items[i].width, client.bottom};
    // An item of width 0 is hidden: it is not drawn, yet it keeps its place in order.
    if (r.right > r.left) DrawItem(hwnd, dc, h, i, r);
    x = r.right;
  }
  RECT rest{x, 0, client.right, client.bottom};
  if (rest.right > rest.left) {
    if (CurrentTheme().flat) {
      FillColor(dc, rest, CurrentTheme().face);
      FillColor(dc, RECT{rest.left, rest.bottom - 1, rest.right, rest.bottom}, CurrentTheme().line);
    } else {
      ::DrawEdge(dc, &rest, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_SOFT);
    }
  }
  ::SelectObject(dc, oldFont);
  ::EndPaint(hwnd, &ps);
}

// Fills an HDITEMW from an item, by its mask.
void ReadItem(const HeaderItem& item, int order, HDITEMW& out) {
  // Fields outside the mask keep what the caller put there.
  if ((out.mask & HDI_WIDTH) != 0) out.cxy = item.width;
  if ((out.mask & HDI_FORMAT) != 0) out.fmt = item.format;
  if ((out.mask & HDI_LPARAM) != 0) out.lParam = item.param;
  if ((out.mask & HDI_IMAGE) != 0) out.iImage = item.image;
  if ((out.mask & HDI_ORDER) != 0) out.iOrder = order;
  if ((out.mask & HDI_TEXT) != 0 && out.pszText != nullptr && out.cchTextMax > 0) {
    // One character is kept for the closing NUL: a buffer of 5 receives "Widt" from "Width".
    const size_t count = std::min(item.text.size(), static_cast<size_t>(out.cchTextMax) - 1);
    item.text.copy(out.pszText, count);
    out.pszText[count] = L'\0';
  }
}

// Stores just the masked fields, so HDM_SETITEM can change one of them alone. HDI_ORDER is not
// handled here, as the position lives in Header::order; Insert reads it itself. HDI_TEXT with a
// null pointer clears the text.
void WriteItem(const HDITEMW& in, HeaderItem& item) {
  if ((in.mask & HDI_WIDTH) != 0) item.width = std::max(0, in.cxy);
  if ((in.mask & HDI_FORMAT) != 0) item.format = in.fmt;
  if ((in.mask & HDI_LPARAM) != 0) item.param = in.lParam;
  if ((in.mask & HDI_IMAGE) != 0) item.image = in.iImage;
  if ((in.mask & HDI_TEXT) != 0) item.text = in.pszText ? in.pszText : L"";
}

// The inverse of order: from an item index to its position, by a linear search.
int OrderOf(const Header& h, int index) {
  const auto found = std::find(h.order.begin(), h.order.end(), index);
  return found == h.order.end() ? -1 : static_cast<int>(found - h.order.begin());
}

// Puts an item at index at, or at the end when at is too large, and returns the index used. Its
// position on screen is the same number unless HDI_ORDER gives another, which is also cut to the
// end.
LRESULT Insert(HWND hwnd, Header& h, int at, const HDITEMW* in) {
  if (in == nullptr || at < 0) return -1;
  at = std::min(at, static_cast<int>(h.items.size()));
  HeaderItem item;
  WriteItem(*in, item);
  h.items.insert(h.items.begin() + at, item);
  // Items from at onwards have moved up by one, so their entries follow, before the new entry goes
  // in; otherwise it would be raised as well. Inserting at 1 into order {2, 0, 1} gives {3, 0, 2},
  // then {3, 1, 0, 2}.
  for (int& i : h.order) i += i >= at ? 1 : 0;
  int position = at;
  if ((in->mask & HDI_ORDER) != 0 && in->iOrder >= 0) position = in->iOrder;
  position = std::min(position, static_cast<int>(h.order.size()));
  h.order.insert(h.order.begin() + position, at);
  ::InvalidateRect(hwnd, nullptr, TRUE);
  return at;
}

LRESULT Delete(HWND hwnd, Header& h, int index) {
  if (index < 0 || index >= static_cast<int>(h.items.size())) return FALSE;
  h.items.erase(h.items.begin() + index);
  // The entry is looked up while order still uses the old numbers; only then are the higher ones
  // lowered. Deleting item 1 from {3, 1, 0, 2} leaves {3, 0, 2}, which becomes {2, 0, 1}.
  h.order.erase(h.order.begin() + OrderOf(h, index));
  for (int& i : h.order) i -= i > index ? 1 : 0;
  ::InvalidateRect(hwnd, nullptr, TRUE);
  return TRUE;
}

// Starts a divider drag or a button press; OnMouseMove and OnButtonUp carry it on through tracking
// or pressed, of which one at most is set here. The mouse is captured so that both still get their
// messages when the pointer leaves the header.
void OnButtonDown(HWND hwnd, Header& h, POINT pt, bool doubleClick) {
  int item = -1;
  const UINT hit = HitTest(hwnd, h, pt, &item);
  if (hit == HHT_ONDIVIDER) {
    if (doubleClick) {
      NotifyItem(hwnd, h, HDN_DIVIDERDBLCLICKW, item);
      return;
    }
    if (NotifyItem(hwnd, h, HDN_BEGINTRACKW, item, HDI_WIDTH) != 0) return;  // the parent refuses
    h.tracking = item;
    // Keeps the divider from jumping to the pointer. With the divider at 100 and a press at 103
    // the offset is 3, so moving the pointer to 123 puts the divider at 120.
    h.trackOffset = pt.x - ItemRect(hwnd, h, item).right;
    ::SetCapture(hwnd);
    return;
  }
  if (hit != HHT_ONHEADER) return;
  // The second press of a double click sends its own notice and sets no pressed item, so its
  // release adds no second HDN_ITEMCLICK.
  if (doubleClick) {
    NotifyItem(hwnd, h, HDN_ITEMDBLCLICKW, item);
    return;
  }
  // Without HDS_BUTTONS the items cannot be pressed, but the dividers handled above can still be
  // dragged.
  if ((StyleOf(hwnd) & HDS_BUTTONS) == 0) return;
  h.pressed = item;
  h.pressedInside = true;
  ::SetCapture(hwnd);
  ::InvalidateRect(hwnd, nullptr, TRUE);
}

void OnMouseMove(HWND hwnd, Header& h, POINT pt) {
  if (h.tracking >= 0) {
    const RECT r = ItemRect(hwnd, h, h.tracking);
    // Dragging the divider past the item's left edge stops at width 0.
    const int width = std::max<int>(0, pt.x - h.trackOffset - r.left);
    NMHEADERW notice{};
    HDITEMW data{};
    data.mask = HDI_WIDTH;
    data.cxy = width;
    notice.iItem = h.tracking;
    notice.pitem = &data;
    if (SendNotify(hwnd, &notice.hdr, HDN_TRACKW) != 0) {  // the parent ends the drag
      // Cleared before the capture is released, so the WM_CAPTURECHANGED this causes finds no drag
      // left to cancel.
      h.tracking = -1;
      ::ReleaseCapture();
      return;
    }
    // The width is applied on every move, not just at the end. The index comes from the notice
    // because h.tracking may have become -1 if the capture was lost while the parent answered.
    SetWidth(hwnd, h, notice.iItem, width);
    return;
  }
  if (h.pressed >= 0) {
    int item = -1;
    // The divider grips do not count as inside, so sliding onto the item's own edge also lifts the
    // button.
    const bool inside = HitTest(hwnd, h, pt, &item) == HHT_ONHEADER && item == h.pressed;
    if (inside != h.pressedInside) {
      h.pressedInside = inside;
      ::InvalidateRect(hwnd, nullptr, TRUE);
    }
  }
}

void OnButtonUp(HWND hwnd, Header& h) {
  if (h.tracking >= 0) {
    const int item = h.tracking;
    // Taken and cleared before ReleaseCapture, whose WM_CAPTURECHANGED would otherwise look like a
    // drag broken off. The width was already set by the moves, so HDN_ENDTRACK just reports it.
    h.tracking = -1;
    ::ReleaseCapture();
    NotifyItem(hwnd, h, HDN_ENDTRACKW, item, HDI_WIDTH);
    return;
  }
  if (h.pressed >= 0) {
    const int item = h.pressed;
    const bool inside = h.pressedInside;
    h.pressed = -1;
    ::ReleaseCapture();
    ::InvalidateRect(hwnd, nullptr, TRUE);
    // The click is told last, when the press is already over, and only if the pointer was still on
    // the item pressed.
    if (inside) NotifyItem(hwnd, h, HDN_ITEMCLICKW, item);
  }
}

LRESULT CALLBACK HeaderProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Header* h = GetState<Header>(hwnd);
  switch (msg) {
    case WM_NCCREATE: AttachState(hwnd, new Header); break;
    case WM_NCDESTROY: DetachState<Header>(hwnd); return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    default: break;
  }
  // h was read before WM_NCCREATE attached the state, so that message ends here too and gets the
  // default answer that lets creation go on.
  if (h == nullptr) return ::DefWindowProcW(hwnd, msg, wParam, lParam);
  const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (msg) {
    case WM_PAINT: Paint(hwnd, *h); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETFONT:
      h->font = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(lParam) != 0) ::InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(h->font);
    case WM_LBUTTONDOWN: OnButtonDown(hwnd, *h, pt, false); return 0;
    case WM_LBUTTONDBLCLK: OnButtonDown(hwnd, *h, pt, true); return 0;
    case WM_MOUSEMOVE: OnMouseMove(hwnd, *h, pt); return 0;
    case WM_LBUTTONUP: OnButtonUp(hwnd, *h); return 0;
    case WM_CAPTURECHANGED:
      // Another window took the mouse: the drag or press is dropped without a click or
      // HDN_ENDTRACK. A width already dragged stays.
      if (reinterpret_cast<HWND>(lParam) != hwnd && (h->tracking >= 0 || h->pressed >= 0)) {
        h->tracking = -1;
        h->pressed = -1;
        ::InvalidateRect(hwnd, nullptr, TRUE);
      }
      return 0;
    // The message carries no position, so the cursor is asked for and turned into client
    // coordinates. TRUE keeps the default handling from setting the class arrow again.
    case WM_SETCURSOR: {
      POINT cursor{};
      ::GetCursorPos(&cursor);
      ::ScreenToClient(hwnd, &cursor);
      int item = -1;
      if (LOWORD(lParam) == HTCLIENT && HitTest(hwnd, *h, cursor, &item) == HHT_ONDIVIDER) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEWE));
        return TRUE;
      }
      return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    case HDM_GETITEMCOUNT: return static_cast<LRESULT>(h->items.size());
    case HDM_INSERTITEMW:
      return Insert(hwnd, *h, static_cast<int>(wParam), reinterpret_cast<const HDITEMW*>(lParam));
    case HDM_DELETEITEM: return Delete(hwnd, *h, static_cast<int>(wParam));
    case HDM_GETITEMW: {
      auto* out = reinterpret_cast<HDITEMW*>(lParam);
      const int index = static_cast<int>(wParam);
      if (out == nullptr || index < 0 || index >= static_cast<int>(h->items.size())) return FALSE;
      ReadItem(h->items[index], OrderOf(*h, index), *out);
      return TRUE;
    }
    case HDM_SETITEMW: {
      const auto* in = reinterpret_cast<const HDITEMW*>(lParam);
      const int index = static_cast<int>(wParam);
      if (in == nullptr || index < 0 || index >= static_cast<int>(h->items.size())) return FALSE;
      WriteItem(*in, h->items[index]);
      ::InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case HDM_GETITEMRECT: {
      auto* out = reinterpret_cast<RECT*>(lParam);
      const int index = static_cast<int>(wParam);
      if (out == nullptr || index < 0 || index >= static_cast<int>(h->items.size())) return FALSE;
      *out = ItemRect(hwnd, *h, index);
      return TRUE;
    }
    // Works out where the header belongs without moving it: a strip across the top of *prc goes to
    // *pwpos and prc->top moves below it. A height of 24 in an area starting at 0 leaves the rest
    // starting at 24; a hidden header takes nothing.
    case HDM_LAYOUT: {
      auto* layout = reinterpret_cast<HDLAYOUT*>(lParam);
      if (layout == nullptr || layout->prc == nullptr || layout->pwpos == nullptr) return FALSE;
      const int height = (StyleOf(hwnd) & HDS_HIDDEN) != 0 ? 0 : HeightFor(hwnd, *h);
      RECT* area = layout->prc;
      *layout->pwpos = WINDOWPOS{hwnd, nullptr, area->left, area->top, area->right - area->left, height, 0};
      area->top += height;
      return TRUE;
    }
    case HDM_HITTEST: {
      auto* info = reinterpret_cast<HDHITTESTINFO*>(lParam);
      if (info == nullptr) return -1;
      info->flags = HitTest(hwnd, *h, info->pt, &info->iItem);
      return info->iItem;
    }
    case HDM_ORDERTOINDEX: {
      const auto order = static_cast<size_t>(wParam);
      // A position past the end is returned as it came.
      return order < h->order.size() ? h->order[order] : static_cast<LRESULT>(wParam);
    }
    case HDM_GETORDERARRAY: {
      auto* out = reinterpret_cast<int*>(lParam);
      if (out == nullptr || wParam != h->order.size()) return FALSE;
      std::copy(h->order.begin(), h->order.end(), out);
      return TRUE;
    }
    // Takes a new order only if it names each item once: sorted, it must read 0, 1, 2 and so on.
    // {2, 0, 1} passes and {0, 0, 2} fails. The check runs on a copy, so a refused array leaves
    // the old order in place.
    case HDM_SETORDERARRAY: {
      const auto* in = reinterpret_cast<const int*>(lParam);
      if (in == nullptr || wParam != h->order.size()) return FALSE;
      std::vector<int> order(in, in + wParam);
      std::vector<int> sorted = order;
      std::sort(sorted.begin(), sorted.end());
      for (size_t i = 0; i < sorted.size(); ++i) {
        if (sorted[i] != static_cast<int>(i)) return FALSE;  // not a permutation
      }
      h->order = std::move(order);
      ::InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    default: return ::DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

WNDCLASSEXW HeaderClass() {
  WNDCLASSEXW wc{};
  // Without CS_DBLCLKS Windows sends no WM_LBUTTONDBLCLK, and the double-click notices would never
  // be sent.
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = HeaderProc;
  wc.cbWndExtra = sizeof(void*);
  wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = WC_HEADERW;
  return wc;
}

}  // namespace
}  // namespace ui::controls

// HeaderClass is in an unnamed namespace, so this line has to stay in the same file.
PELK_SYSTEM_CLASS(header_control, ui::controls::HeaderClass)
