// The standard "Static" class.
#include "platform/ui/controls/static.h"

#include "platform/ui/controls/control_common.h"
#include "platform/ui/controls/resource_images.h"
#include "platform/ui/controls/system_classes.h"
#include "platform/ui/user_drawing.h"
#include "platform/ui/windows_ui.h"

namespace ui::controls {
namespace {

// What a static control keeps beyond its window text. A null font means the default control font,
// and imageType says how the image handle must be read, so the two change together.
struct StaticState {
  HFONT font = nullptr;
  HANDLE image = nullptr;  // icon, cursor or bitmap by the style
  UINT imageType = IMAGE_ICON;
};

DWORD Style(HWND hwnd) { return static_cast<DWORD>(::GetWindowLongW(hwnd, GWL_STYLE)); }
// The types are numbers within the mask, not separate bits, so they must be compared after masking
// and never tested with a single AND.
DWORD Type(HWND hwnd) { return Style(hwnd) & SS_TYPEMASK; }

std::wstring TextOf(HWND hwnd) {
  const int length = ::GetWindowTextLengthW(hwnd);
  // One extra character for the terminator that GetWindowTextW writes; for "abc" the buffer holds
  // 4 and is cut back to 3.
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  ::GetWindowTextW(hwnd, text.data(), length + 1);
  text.resize(static_cast<size_t>(length));
  return text;
}

// An icon or bitmap named by the window text ("\xFFFF" and an id from a
// template, or a name), from the creating module.
void LoadNamedImage(HWND hwnd, StaticState& s, const CREATESTRUCTW& cs) {
  // Taken from the creation record, which also carries the name and the module. A type other than
  // icon or bitmap keeps its text as plain text.
  const DWORD type = static_cast<DWORD>(cs.style) & SS_TYPEMASK;
  if ((type != SS_ICON && type != SS_BITMAP) || cs.lpszName == nullptr || cs.lpszName[0] == L'\0') return;
  LPCWSTR name = cs.lpszName;
  // After the marker the next character is the resource number: 0xFFFF followed by 101 loads
  // resource 101.
  if (name[0] == L'\xFFFF') name = MAKEINTRESOURCEW(static_cast<WORD>(name[1]));
  if (type == SS_ICON) {
    s.image = ::LoadIconW(cs.hInstance, name);
    s.imageType = IMAGE_ICON;
  } else {
    s.image = ::LoadBitmapW(cs.hInstance, name);
    s.imageType = IMAGE_BITMAP;
  }
  (void)hwnd;
}

// The size the image is painted at, 0 by 0 without an image. An icon that yields no colour bitmap,
// such as a monochrome one, counts as 32 by 32.
SIZE ImageSize(const StaticState& s) {
  if (s.image == nullptr) return SIZE{0, 0};
  if (s.imageType == IMAGE_BITMAP) {
    BITMAP bm{};
    ::GetObjectW(s.image, sizeof(bm), &bm);
    return SIZE{bm.bmWidth, bm.bmHeight};
  }
  ICONINFO info{};
  SIZE size{32, 32};
  if (::GetIconInfo(static_cast<HICON>(s.image), &info)) {
    BITMAP bm{};
    if (info.hbmColor != nullptr && ::GetObjectW(info.hbmColor, sizeof(bm), &bm))
      size = SIZE{bm.bmWidth, bm.bmHeight};
    // GetIconInfo makes new bitmaps that belong to the caller. This runs on each paint of an icon,
    // so keeping them would use up handles.
    if (info.hbmColor != nullptr) ::DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr) ::DeleteObject(info.hbmMask);
  }
  return size;
}

void PaintImage(HWND hwnd, HDC dc, const StaticState& s, const RECT& client) {
  if (s.image == nullptr) return;
  const SIZE size = ImageSize(s);
  int x = client.left;
  int y = client.top;
  if (Style(hwnd) & SS_CENTERIMAGE) {
    // A 32 pixel image in a 100 pixel client starts at 34. One wider than the client gets a
    // negative start and is cut evenly on both sides.
    x = (client.left + client.right - size.cx) / 2;
    y = (client.top + client.bottom - size.cy) / 2;
  }
  if (s.imageType == IMAGE_BITMAP) {
    HDC memory = ::CreateCompatibleDC(dc);
    // The bitmap is selected only for the copy and taken out again before the memory DC is
    // deleted, since a bitmap can be in just one DC at a time.
    HGDIOBJ old = ::SelectObject(memory, s.image);
    ::BitBlt(dc, x, y, size.cx, size.cy, memory, 0, 0, SRCCOPY);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
  } else {
    ::DrawIconEx(dc, x, y, static_cast<HICON>(s.image), size.cx, size.cy, 0, nullptr, DI_NORMAL);
  }
}

// Turns the static styles into DrawTextW flags. The order matters: the type sets alignment and
// wrapping first, and SS_CENTERIMAGE may then take the wrapping away.
void PaintText(HWND hwnd, HDC dc, const RECT& client) {
  const DWORD style = Style(hwnd);
  const DWORD type = style & SS_TYPEMASK;
  UINT flags = DT_EXPANDTABS;
  switch (type) {
    case SS_CENTER: flags |= DT_CENTER | DT_WORDBREAK; break;
    case SS_RIGHT: flags |= DT_RIGHT | DT_WORDBREAK; break;
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP: flags |= DT_LEFT | DT_SINGLELINE; break;
    default: flags |= DT_LEFT | DT_WORDBREAK; break;
  }
  if (style & SS_NOPREFIX) flags |= DT_NOPREFIX;
  // DT_VCENTER works only together with DT_SINGLELINE, so centred text gives up word wrap.
  if (style & SS_CENTERIMAGE) flags = (flags & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
  // The ellipsis styles share a two-bit field in which the word form has both bits set, so the
  // field is compared whole.
  switch (style & SS_ELLIPSISMASK) {
    case SS_ENDELLIPSIS: flags |= DT_END_ELLIPSIS; break;
    case SS_PATHELLIPSIS: flags |= DT_PATH_ELLIPSIS; break;
    case SS_WORDELLIPSIS: flags |= DT_WORD_ELLIPSIS; break;
    default: break;
  }
  // Comes after the parent was asked for colours, so a disabled control is grey whatever text
  // colour the parent put on the DC.
  if (!::IsWindowEnabled(hwnd)) ::SetTextColor(dc, ::GetSysColor(COLOR_GRAYTEXT));
  RECT rect = client;
  const std::wstring text = TextOf(hwnd);
  ::DrawTextW(dc, text.c_str(), -1, &rect, flags);
}

// Lets the parent draw the control. The record lives on this stack frame, which is enough because
// SendMessageW returns only after the parent has handled it; the parent must not keep the pointer.
void PaintOwnerDraw(HWND hwnd, HDC dc, const RECT& client) {
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_STATIC;
  item.CtlID = static_cast<UINT>(::GetDlgCtrlID(hwnd));
  item.itemAction = ODA_DRAWENTIRE;
  item.itemState = ::IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED;
  item.hwndItem = hwnd;
  item.hDC = dc;
  item.rcItem = client;
  ::SendMessageW(::GetParent(hwnd), WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

void Paint(HWND hwnd, StaticState& s) {
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(hwnd, &ps);
  if (dc == nullptr) return;
  RECT client;
  ::GetClientRect(hwnd, &client);
  // Selected before the branch so that an owner-drawing parent also starts with the control's
  // font. The earlier font goes back before EndPaint.
  HGDIOBJ oldFont = ::SelectObject(dc, s.font != nullptr ? s.font : DefaultControlFont());
  const DWORD type = Type(hwnd);
  if (type == SS_OWNERDRAW) {
    PaintOwnerDraw(hwnd, dc, client);
  } else {
    // Asked for before anything is drawn, because the parent may set text colours on the DC while
    // answering. Text is then drawn transparently over the filled background.
    HBRUSH brush = ControlColorBrush(hwnd, dc, WM_CTLCOLORSTATIC);
    ::SetBkMode(dc, TRANSPARENT);
    switch (type) {
      // Black, grey and white in the style names stand for system colours, so these types follow
      // the colour scheme.
      case SS_BLACKRECT: ui::FillSysColor(dc, client, COLOR_WINDOWFRAME); break;
      case SS_GRAYRECT: ui::FillSysColor(dc, client, COLOR_BTNSHADOW); break;
      case SS_WHITERECT: ui::FillSysColor(dc, client, COLOR_WINDOW); break;
      case SS_BLACKFRAME: ::FrameRect(dc, &client, ::GetSysColorBrush(COLOR_WINDOWFRAME)); break;
      case SS_GRAYFRAME: ::FrameRect(dc, &client, ::GetSysColorBrush(COLOR_BTNSHADOW)); break;
      case SS_WHITEFRAME: ::FrameRect(dc, &client, ::GetSysColorBrush(COLOR_WINDOW)); break;
      case SS_ETCHEDHORZ: {
        // Only a strip 2 pixels high is used: a control of 100 by 20 shows its line at the top,
        // not in the middle.
        RECT line{client.left, client.top, client.right, client.top + 2};
        DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
        break;
      }
      case SS_ETCHEDVERT: {
        RECT line{client.left, client.top, client.left + 2, client.bottom};
        DrawEdge(dc, &line, EDGE_ETCHED, BF_LEFT);
        break;
      }
      case SS_ETCHEDFRAME: {
        RECT frame = client;
        DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
        break;
      }
      case SS_ICON:
      case SS_BITMAP:
        ::FillRect(dc, &client, brush);
        // How the image is drawn follows imageType, not the style, so a bitmap set on an SS_ICON
        // control is still copied as a bitmap.
        PaintImage(hwnd, dc, s, client);
        break;
      default:
        ::FillRect(dc, &client, brush);
        PaintText(hwnd, dc, client);
        break;
    }
    if (Style(hwnd) & SS_SUNKEN) {
      // Drawn last so the contents do not cover the edge.
      RECT edge = client;
      DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT);
    }
  }
  ::SelectObject(dc, oldFont);
  ::EndPaint(hwnd, &ps);
}

// Hands the old image back without destroying it, so its fate is the caller's decision. The image
// is stored whatever the control's type, but only icon and bitmap statics paint it.
HANDLE SetImage(HWND hwnd, StaticState& s, HANDLE image, UINT type) {
  HANDLE old = s.image;
  s.image = image;
  s.imageType = type;
  ::InvalidateRect(hwnd, nullptr, TRUE);
  return old;
}

// Messages that arrive before WM_NCCREATE or after WM_NCDESTROY find no state and get default
// handling. WM_NCCREATE itself attaches the state, then falls through to DefWindowProcW, whose
// result decides whether the creation goes on.
LRESULT CALLBACK StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    auto* s = AttachState(hwnd, new StaticState);
    LoadNamedImage(hwnd, *s, *reinterpret_cast<const CREATESTRUCTW*>(lParam));
  }
  StaticState* s = GetState<StaticState>(hwnd);
  if (s == nullptr) return ::DefWindowProcW(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_NCDESTROY: DetachState<StaticState>(hwnd); return 0;
    case WM_PAINT: Paint(hwnd, *s); return 0;
    case WM_ERASEBKGND: return 1;  // painted whole in WM_PAINT
    case WM_SETFONT:
      s->font = reinterpret_cast<HFONT>(wParam);
      // The low word of lParam is the redraw flag; without it the new font shows at the next
      // paint.
      if (LOWORD(lParam) != 0) ::InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    // Null while the default font is in use, even though text is painted with a real one.
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s->font);
    case WM_SETTEXT: {
      const DWORD type = Type(hwnd);
      // An image static keeps its image; the text names it only at creation.
      const LRESULT r = ::DefWindowProcW(hwnd, msg, wParam, lParam);
      // Follows the default handler, which stores the text that the repaint will read.
      if (type != SS_ICON && type != SS_BITMAP) ::InvalidateRect(hwnd, nullptr, TRUE);
      return r;
    }
    case WM_ENABLE:
      ::InvalidateRect(hwnd, nullptr, TRUE);
      if (Style(hwnd) & SS_NOTIFY) NotifyParent(hwnd, wParam ? STN_ENABLE : STN_DISABLE);
      return 0;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_NCHITTEST:
      // Without SS_NOTIFY the mouse passes through to the window beneath, so a label does not
      // swallow clicks meant for it.
      if (!(Style(hwnd) & SS_NOTIFY)) return HTTRANSPARENT;
      break;
    case WM_LBUTTONDOWN:
      if (Style(hwnd) & SS_NOTIFY) NotifyParent(hwnd, STN_CLICKED);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (Style(hwnd) & SS_NOTIFY) NotifyParent(hwnd, STN_DBLCLK);
      return 0;
    // Only a bitmap is held back; a cursor image is returned as an icon.
    case STM_GETICON: return s->imageType == IMAGE_BITMAP ? 0 : reinterpret_cast<LRESULT>(s->image);
    case STM_SETICON:
      return reinterpret_cast<LRESULT>(SetImage(hwnd, *s, reinterpret_cast<HANDLE>(wParam), IMAGE_ICON));
    case STM_GETIMAGE:
      // The asked type must match the stored one exactly, so asking for an icon while a cursor is
      // set gives 0.
      return static_cast<UINT>(wParam) == s->imageType ? reinterpret_cast<LRESULT>(s->image) : 0;
    case STM_SETIMAGE:
      // Bitmap, icon and cursor are 0, 1 and 2. A larger type is refused and the current image
      // stays; the 0 returned looks the same as having had no image.
      if (wParam > IMAGE_CURSOR) return 0;
      return reinterpret_cast<LRESULT>(
          SetImage(hwnd, *s, reinterpret_cast<HANDLE>(lParam), static_cast<UINT>(wParam)));
    default: break;
  }
  return ::DefWindowProcW(hwnd, msg, wParam, lParam);
}

WNDCLASSEXW StaticClass() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  // CS_DBLCLKS is needed for STN_DBLCLK to be sent at all. The redraw styles repaint the whole
  // control on a size change, since wrapped and centred contents move with it.
  wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = &StaticProc;
  wc.cbWndExtra = sizeof(void*);
  wc.lpszClassName = WC_STATICW;
  return wc;
}

}  // namespace
}  // namespace ui::controls

PELK_SYSTEM_CLASS(static_control, ui::controls::StaticClass)
