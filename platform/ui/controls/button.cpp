// The standard "Button" class.
#include "platform/ui/controls/button.h"

#include "platform/ui/controls/control_common.h"
#include "platform/ui/controls/dialog.h"
#include "platform/ui/controls/system_classes.h"
#include "platform/ui/theme.h"
#include "platform/ui/user_drawing.h"
#include "platform/ui/windows_ui.h"

namespace ui::controls {
namespace {

// Implements the button window class: push buttons, check boxes, radio buttons, group boxes and
// owner-drawn buttons. ButtonProc keeps a ButtonState for each window from WM_NCCREATE to
// WM_NCDESTROY. Mouse and Space input record a press in that state and show it through
// BM_SETSTATE; a completed press reaches Click, which changes the check through BM_SETCHECK and
// then notifies the parent. Paint picks a painter from the window style, which is read afresh each
// time, so a style change needs no more than a redraw.
constexpr int kBoxSize = 13;

// The font and image handles belong to whoever sent them; nothing here deletes them. A null font
// means DefaultControlFont when painting.
struct ButtonState {
  UINT check = BST_UNCHECKED;
  bool pushed = false;    // shown pressed (mouse, Space or BM_SETSTATE)
  bool tracking = false;  // the left button went down on it
  bool spaceDown = false;
  HFONT font = nullptr;
  HANDLE image = nullptr;
};

DWORD Style(HWND hwnd) { return static_cast<DWORD>(::GetWindowLongW(hwnd, GWL_STYLE)); }
DWORD Type(HWND hwnd) { return Style(hwnd) & BS_TYPEMASK; }

bool IsCheckType(DWORD type) {
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
}
bool IsRadioType(DWORD type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }

void Redraw(HWND hwnd) { ::InvalidateRect(hwnd, nullptr, TRUE); }

// Handles BM_SETCHECK. Push buttons and group boxes ignore it, and an unchanged value returns
// early without a redraw or style change.
void SetCheck(HWND hwnd, ButtonState& s, UINT check) {
  const DWORD type = Type(hwnd);
  if (!IsCheckType(type) && !IsRadioType(type)) return;
  // Only the three-state types can hold the indeterminate value 2; on a plain check box 2 becomes
  // 1, and any larger value becomes 1 on every type.
  if (check == BST_INDETERMINATE && type != BS_3STATE && type != BS_AUTO3STATE) check = BST_CHECKED;
  if (check > BST_INDETERMINATE) check = BST_CHECKED;
  if (s.check == check) return;
  s.check = check;
  // A checked radio button is the one its group tabs to.
  if (IsRadioType(type)) {
    LONG style = ::GetWindowLongW(hwnd, GWL_STYLE);
    style = check == BST_CHECKED ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP);
    ::SetWindowLongW(hwnd, GWL_STYLE, style);
  }
  Redraw(hwnd);
}

// The other automatic radio buttons of hwnd's group lose their check.
void UncheckGroup(HWND hwnd) {
  HWND parent = ::GetParent(hwnd);
  if (parent == nullptr) return;
  for (HWND c = ::GetNextDlgGroupItem(parent, hwnd, FALSE); c != nullptr && c != hwnd;
       c = ::GetNextDlgGroupItem(parent, c, FALSE)) {
    // The type bits mean something else in other window classes, so the control must also say it
    // is a radio button. Other controls of the group are left alone.
    if ((::GetWindowLongW(c, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON &&
        ::SendMessageW(c, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)
      ::SendMessageW(c, BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

// Input changes the check and the pushed look through the button's own
// messages, so a procedure that subclasses the button sees every change.
void SendCheck(HWND hwnd, UINT check) { ::SendMessageW(hwnd, BM_SETCHECK, check, 0); }
void SendPushed(HWND hwnd, const ButtonState& s, bool pushed) {
  if (s.pushed != pushed) ::SendMessageW(hwnd, BM_SETSTATE, pushed ? TRUE : FALSE, 0);
}

// Only the automatic types change their own check; for the others that is left to the parent,
// which gets BN_CLICKED either way. The notification comes last, so a parent that asks for the
// check then reads the new value.
void Click(HWND hwnd, ButtonState& s) {
  switch (Type(hwnd)) {
    case BS_AUTOCHECKBOX: SendCheck(hwnd, s.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED); break;
    // Cycles unchecked, checked, indeterminate: 0, 1, 2 and back to 0.
    case BS_AUTO3STATE: SendCheck(hwnd, (s.check + 1) % 3); break;
    case BS_AUTORADIOBUTTON:
      SendCheck(hwnd, BST_CHECKED);
      UncheckGroup(hwnd);
      break;
    default: break;
  }
  NotifyParent(hwnd, BN_CLICKED);
}

// Handles BM_SETSTATE, which SendPushed sends. The early return means one redraw and one
// notification for each real change.
void SetPushed(HWND hwnd, ButtonState& s, bool pushed) {
  if (s.pushed == pushed) return;
  s.pushed = pushed;
  Redraw(hwnd);
  if (Style(hwnd) & BS_NOTIFY) NotifyParent(hwnd, pushed ? BN_HILITE : BN_UNHILITE);
}

// singleLine only chooses the alignment when the style names none: centred if true, left if false.
// Whether the text wraps depends on BS_MULTILINE.
UINT DrawTextFlags(DWORD style, bool singleLine) {
  UINT flags = 0;
  // BS_CENTER is the left and right bits together, so it also serves as the mask; BS_VCENTER does
  // the same for top and bottom.
  switch (style & BS_CENTER) {
    case BS_LEFT: flags |= DT_LEFT; break;
    case BS_RIGHT: flags |= DT_RIGHT; break;
    case BS_CENTER: flags |= DT_CENTER; break;
    default: flags |= singleLine ? DT_CENTER : DT_LEFT; break;
  }
  // DrawTextW honours vertical alignment only for single-line text, so wrapped text gets none.
  if (style & BS_MULTILINE) {
    flags |= DT_WORDBREAK;
  } else {
    flags |= DT_SINGLELINE;
    switch (style & BS_VCENTER) {
      case BS_TOP: flags |= DT_TOP; break;
      case BS_BOTTOM: flags |= DT_BOTTOM; break;
      default: flags |= DT_VCENTER; break;
    }
  }
  return flags;
}

std::wstring TextOf(HWND hwnd) {
  const int length = ::GetWindowTextLengthW(hwnd);
  // One more character for the terminating zero, which the resize below cuts off again.
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  ::GetWindowTextW(hwnd, text.data(), length + 1);
  text.resize(static_cast<size_t>(length));
  return text;
}

// Draws the text in the colour already set on dc, grey when disabled. With focus it adds a dotted
// frame round the text, or round the whole rectangle when the text is empty or wraps.
void DrawLabel(HWND hwnd, HDC dc, const ButtonState& s, RECT rect, UINT flags, bool focus) {
  const std::wstring text = TextOf(hwnd);
  const bool enabled = ::IsWindowEnabled(hwnd) != FALSE;
  if (!text.empty()) {
    if (!enabled) ::SetTextColor(dc, ::GetSysColor(COLOR_GRAYTEXT));
    ::DrawTextW(dc, text.c_str(), -1, &rect, flags);
  }
  if (focus) {
    RECT box = rect;
    if (!text.empty() && !(flags & DT_WORDBREAK)) {
      RECT measured{0, 0, 0, 0};
      ::DrawTextW(dc, text.c_str(), -1, &measured, DT_CALCRECT | DT_SINGLELINE);
      // In a rectangle from 0 to 100, centred text 40 wide gives a box from 30 to 70, which the
      // inflation widens to 29 to 71.
      const int w = measured.right - measured.left;
      const int h = measured.bottom - measured.top;
      if (flags & DT_CENTER)
        box.left = (rect.left + rect.right - w) / 2;
      else if (flags & DT_RIGHT)
        box.left = rect.right - w;
      box.right = box.left + w;
      box.top = (rect.top + rect.bottom - h) / 2;
      box.bottom = box.top + h;
      ::InflateRect(&box, 1, 1);
    }
    ::DrawFocusRect(dc, &box);
  }
  (void)s;
}

// pushed is passed apart from s.pushed because a push-like check box also looks pressed while it
// is checked.
void PaintPush(HWND hwnd, HDC dc, const ButtonState& s, const RECT& client, bool pushed, bool isDefault) {
  HBRUSH brush = ControlColorBrush(hwnd, dc, WM_CTLCOLORBTN);
  ::FillRect(dc, &client, brush);
  RECT face = client;
  const Theme& theme = CurrentTheme();
  // A parent that answered WM_CTLCOLORBTN with a brush of its own keeps its face.
  const bool parentFace = brush != ::GetSysColorBrush(COLOR_BTNFACE);
  if (theme.flat) {
    // The default button in the theme's blue, the others white; both framed
    // in one line and darker while held.
    const COLORREF fill = isDefault ? theme.accent : pushed ? theme.facePressed : theme.paper;
    if (!parentFace) FillColor(dc, face, fill);
    HBRUSH frame = ::CreateSolidBrush(isDefault ? theme.accent : theme.line);
    ::FrameRect(dc, &face, frame);
    ::DeleteObject(frame);
    // The accent fill of a default button does not change when pressed, so an ink ring shows the
    // press instead.
    if (isDefault && pushed) {
      HBRUSH ring = ::CreateSolidBrush(theme.ink);
      ::FrameRect(dc, &face, ring);
      ::DeleteObject(ring);
    }
    if (isDefault && !parentFace) ::SetTextColor(dc, theme.accentInk);
  } else {
    // The dark frame takes the outermost pixel, and the edge is drawn inside it.
    if (isDefault) {
      ::FrameRect(dc, &face, ::GetSysColorBrush(COLOR_WINDOWFRAME));
      ::InflateRect(&face, -1, -1);
    }
    if (pushed) {
      ::FrameRect(dc, &face, ::GetSysColorBrush(COLOR_BTNSHADOW));
    } else {
      DrawEdge(dc, &face, EDGE_RAISED, BF_RECT);
    }
  }
  RECT label = face;
  ::InflateRect(&label, -3, -3);
  // The label moves with the face, one pixel right and down. The flat theme shows a press by
  // colour alone.
  if (pushed && !theme.flat) ::OffsetRect(&label, 1, 1);
  const bool focus = ::GetFocus() == hwnd;
  if (s.image != nullptr && (Style(hwnd) & (BS_ICON | BS_BITMAP))) {
    if (Style(hwnd) & BS_ICON) {
      ::DrawIconEx(dc, (label.left + label.right - 16) / 2, (label.top + label.bottom - 16) / 2,
                   static_cast<HICON>(s.image), 16, 16, 0, nullptr, DI_NORMAL);
    } else {
      // The bitmap is drawn at its own size, centred and unscaled.
      BITMAP bm{};
      ::GetObjectW(s.image, sizeof(bm), &bm);
      HDC memory = ::CreateCompatibleDC(dc);
      // The old object goes back into the memory DC before the DC is deleted, so the image does
      // not stay selected there.
      HGDIOBJ old = ::SelectObject(memory, s.image);
      ::BitBlt(dc, (label.left + label.right - bm.bmWidth) / 2, (label.top + label.bottom - bm.bmHeight) / 2,
               bm.bmWidth, bm.bmHeight, memory, 0, 0, SRCCOPY);
      ::SelectObject(memory, old);
      ::DeleteDC(memory);
    }
  } else {
    // Focus is passed as false because the dots below are drawn for text and images alike.
    DrawLabel(hwnd, dc, s, label, DrawTextFlags(Style(hwnd), true), false);
  }
  if (focus) {
    RECT dots = face;
    ::InflateRect(&dots, -3, -3);
    ::DrawFocusRect(dc, &dots);
  }
}

void PaintCheck(HWND hwnd, HDC dc, const ButtonState& s, const RECT& client) {
  const DWORD style = Style(hwnd);
  const DWORD type = style & BS_TYPEMASK;
  HBRUSH brush = ControlColorBrush(hwnd, dc, WM_CTLCOLORSTATIC);
  ::FillRect(dc, &client, brush);
  const bool boxRight = (style & BS_LEFTTEXT) != 0;
  RECT box;
  // Centres the box: in a client area 20 high, (0 + 20 - 13) / 2 puts it from 3 to 16.
  box.top = (client.top + client.bottom - kBoxSize) / 2;
  box.bottom = box.top + kBoxSize;
  box.left = boxRight ? client.right - kBoxSize : client.left;
  box.right = box.left + kBoxSize;
  UINT state = IsRadioType(type) ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
  if (s.check == BST_CHECKED) state |= DFCS_CHECKED;
  // The third state is drawn with both flags set.
  if (s.check == BST_INDETERMINATE) state |= DFCS_BUTTON3STATE | DFCS_CHECKED;
  if (s.pushed) state |= DFCS_PUSHED;
  if (!::IsWindowEnabled(hwnd)) state |= DFCS_INACTIVE;
  DrawFrameControl(dc, &box, DFC_BUTTON, state);
  RECT label = client;
  if (boxRight)
    label.right = box.left - 4;
  else
    label.left = box.right + 4;
  UINT flags = DrawTextFlags(style, true);
  // DrawTextFlags centres when no alignment is given, but a label beside a box should then start
  // at the left.
  if ((style & BS_CENTER) == 0) flags = (flags & ~DT_CENTER) | DT_LEFT;
  DrawLabel(hwnd, dc, s, label, flags, ::GetFocus() == hwnd);
}

void PaintGroup(HWND hwnd, HDC dc, const ButtonState& s, const RECT& client) {
  HBRUSH brush = ControlColorBrush(hwnd, dc, WM_CTLCOLORSTATIC);
  const std::wstring text = TextOf(hwnd);
  TEXTMETRICW tm{};
  ::GetTextMetricsW(dc, &tm);
  RECT frame = client;
  // Starting half a text line down makes the top edge run through the middle of the caption.
  frame.top += tm.tmHeight / 2;
  DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
  if (!text.empty()) {
    RECT label{client.left + 8, client.top, client.right - 8, client.top + tm.tmHeight};
    RECT measured{0, 0, 0, 0};
    ::DrawTextW(dc, text.c_str(), -1, &measured, DT_CALCRECT | DT_SINGLELINE);
    // The label rectangle is filled to cut a gap in the frame. For a client area from 0 to 100 and
    // text 30 wide it spans 8 to 42; the text then starts at 10, leaving 2 pixels on each side. A
    // long caption is held 8 pixels short of the right edge.
    label.right = std::min(label.right, label.left + (measured.right - measured.left) + 4);
    ::FillRect(dc, &label, brush);
    ::OffsetRect(&label, 2, 0);
    DrawLabel(hwnd, dc, s, label, DT_LEFT | DT_SINGLELINE | DT_TOP, false);
  }
}

// The parent does all the drawing. SendMessageW returns only when it has finished, so the
// structure can live on the stack.
void PaintOwnerDraw(HWND hwnd, HDC dc, const ButtonState& s, const RECT& client) {
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_BUTTON;
  item.CtlID = static_cast<UINT>(::GetDlgCtrlID(hwnd));
  item.itemAction = ODA_DRAWENTIRE;
  item.itemState = (s.pushed ? ODS_SELECTED : 0) | (::GetFocus() == hwnd ? ODS_FOCUS : 0) |
                   (::IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED);
  item.hwndItem = hwnd;
  item.hDC = dc;
  item.rcItem = client;
  ::SendMessageW(::GetParent(hwnd), WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

void Paint(HWND hwnd, ButtonState& s) {
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(hwnd, &ps);
  if (dc == nullptr) return;
  RECT client;
  ::GetClientRect(hwnd, &client);
  // The previous font is kept and selected again before EndPaint gives the DC back.
  HGDIOBJ oldFont = ::SelectObject(dc, s.font != nullptr ? s.font : DefaultControlFont());
  ::SetBkMode(dc, TRANSPARENT);
  const DWORD style = Style(hwnd);
  const DWORD type = style & BS_TYPEMASK;
  if (type == BS_OWNERDRAW) {
    PaintOwnerDraw(hwnd, dc, s, client);
  } else if (type == BS_GROUPBOX) {
    // The push-like test must come before the plain check test, which would match the same types.
    PaintGroup(hwnd, dc, s, client);
  } else if ((IsCheckType(type) || IsRadioType(type)) && (style & BS_PUSHLIKE)) {
    // Stays down while checked or indeterminate, not only while held.
    PaintPush(hwnd, dc, s, client, s.pushed || s.check != BST_UNCHECKED, false);
  } else if (IsCheckType(type) || IsRadioType(type)) {
    PaintCheck(hwnd, dc, s, client);
  } else {
    PaintPush(hwnd, dc, s, client, s.pushed, type == BS_DEFPUSHBUTTON);
  }
  ::SelectObject(dc, oldFont);
  ::EndPaint(hwnd, &ps);
}

// Tells the dialog code what kind of button this is. UncheckGroup relies on the radio flag to
// recognise the members of a group.
UINT DlgCode(HWND hwnd) {
  switch (Type(hwnd)) {
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_PUSHBUTTON:
    case BS_USERBUTTON:
    case BS_PUSHBOX:
    case BS_OWNERDRAW: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX: return DLGC_STATIC;
    default: return DLGC_BUTTON;
  }
}

bool Inside(HWND hwnd, LPARAM lParam) {
  RECT client;
  ::GetClientRect(hwnd, &client);
  // With the mouse captured, coordinates can be negative, so they are taken as signed values.
  const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  return ::PtInRect(&client, pt) != FALSE;
}

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) AttachState(hwnd, new ButtonState);
  ButtonState* s = GetState<ButtonState>(hwnd);
  // Some messages arrive before WM_NCCREATE, when there is no state yet; they get the default
  // handling.
  if (s == nullptr) return ::DefWindowProcW(hwnd, msg, wParam, lParam);
  switch (msg) {
    // Returns at once, because s must not be used after the state is detached.
    case WM_NCDESTROY: DetachState<ButtonState>(hwnd); return 0;
    case WM_PAINT: Paint(hwnd, *s); return 0;
    case WM_ERASEBKGND: return 1;  // painted whole in WM_PAINT
    case WM_SETFONT:
      s->font = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(lParam) != 0) Redraw(hwnd);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s->font);
    case WM_SETTEXT: {
      // The default procedure stores the new text first, so the redraw shows it.
      const LRESULT r = ::DefWindowProcW(hwnd, msg, wParam, lParam);
      Redraw(hwnd);
      return r;
    }
    case WM_ENABLE: Redraw(hwnd); return 0;
    case WM_GETDLGCODE: return DlgCode(hwnd);
    case WM_NCHITTEST:
      // Lets the mouse through to the controls the group box surrounds.
      if (Type(hwnd) == BS_GROUPBOX) return HTTRANSPARENT;
      break;
    case WM_SETFOCUS:
      Redraw(hwnd);
      if (Style(hwnd) & BS_NOTIFY) NotifyParent(hwnd, BN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      // Both flags are cleared before the capture is released, so losing focus abandons a press
      // without a click.
      s->tracking = false;
      s->spaceDown = false;
      if (::GetCapture() == hwnd) ::ReleaseCapture();
      SendPushed(hwnd, *s, false);
      Redraw(hwnd);
      if (Style(hwnd) & BS_NOTIFY) NotifyParent(hwnd, BN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDOWN:
    // The class asks for double clicks, so the second press of a fast pair arrives as this message
    // and must count as a press too.
    case WM_LBUTTONDBLCLK:
      if (Type(hwnd) == BS_GROUPBOX) return 0;
      ::SetFocus(hwnd);
      ::SetCapture(hwnd);
      s->tracking = true;
      SendPushed(hwnd, *s, true);
      if (msg == WM_LBUTTONDBLCLK && (Style(hwnd) & BS_NOTIFY)) NotifyParent(hwnd, BN_DOUBLECLICKED);
      return 0;
    case WM_MOUSEMOVE:
      // Dragging off the button lets it up, dragging back presses it again.
      if (s->tracking) SendPushed(hwnd, *s, Inside(hwnd, lParam));
      return 0;
    case WM_LBUTTONUP: {
      if (!s->tracking) return 0;
      // Cleared before ReleaseCapture, whose WM_CAPTURECHANGED would otherwise be taken for an
      // interrupted press.
      s->tracking = false;
      const bool clicked = Inside(hwnd, lParam);
      SendPushed(hwnd, *s, false);
      if (::GetCapture() == hwnd) ::ReleaseCapture();
      // The click comes last, with the press already undone, and only if the mouse was released
      // over the button.
      if (clicked) Click(hwnd, *s);
      return 0;
    }
    case WM_CAPTURECHANGED:
      // Another window took the capture: the press ends without a click.
      if (s->tracking && reinterpret_cast<HWND>(lParam) != hwnd) {
        s->tracking = false;
        SendPushed(hwnd, *s, false);
      }
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_SPACE && Type(hwnd) != BS_GROUPBOX) {
        s->spaceDown = true;
        // Key repeat sends more of these; SendPushed does nothing when the look is unchanged.
        SendPushed(hwnd, *s, true);
        return 0;
      }
      break;
    case WM_KEYUP:
      // Needs the key to have gone down here, so releasing a Space pressed in another window does
      // not click.
      if (wParam == VK_SPACE && s->spaceDown) {
        s->spaceDown = false;
        SendPushed(hwnd, *s, false);
        Click(hwnd, *s);
        return 0;
      }
      break;
    case WM_CHAR:
      if (wParam == L' ') return 0;
      break;
    case BM_GETCHECK: return s->check;
    case BM_SETCHECK: SetCheck(hwnd, *s, static_cast<UINT>(wParam)); return 0;
    // The check value fills the low two bits: checked, pushed and focused gives 1 + 4 + 8 = 13.
    case BM_GETSTATE: return s->check | (s->pushed ? BST_PUSHED : 0) | (::GetFocus() == hwnd ? BST_FOCUS : 0);
    case BM_SETSTATE: SetPushed(hwnd, *s, wParam != 0); return 0;
    case BM_SETSTYLE: {
      LONG style = ::GetWindowLongW(hwnd, GWL_STYLE);
      // Replaces only the low 16 bits, the button's own styles. Visibility, tab stop and the other
      // general bits in the high half survive.
      style =
          static_cast<LONG>((static_cast<DWORD>(style) & ~0xFFFFu) | (static_cast<DWORD>(wParam) & 0xFFFFu));
      ::SetWindowLongW(hwnd, GWL_STYLE, style);
      if (LOWORD(lParam) != 0) Redraw(hwnd);
      return 0;
    }
    case BM_CLICK:
      // Clicks without showing a press; a disabled button or a group box ignores it.
      if (::IsWindowEnabled(hwnd) && Type(hwnd) != BS_GROUPBOX) Click(hwnd, *s);
      return 0;
    case BM_GETIMAGE: return reinterpret_cast<LRESULT>(s->image);
    case BM_SETIMAGE: {
      // The previous image goes back to the sender, who may then free it.
      HANDLE old = s->image;
      s->image = reinterpret_cast<HANDLE>(lParam);
      Redraw(hwnd);
      return reinterpret_cast<LRESULT>(old);
    }
    default: break;
  }
  return ::DefWindowProcW(hwnd, msg, wParam, lParam);
}

WNDCLASSEXW ButtonClass() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  // The contents are laid out from the client size, so a change of width or height repaints
  // everything.
  wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = &ButtonProc;
  wc.cbWndExtra = sizeof(void*);
  wc.lpszClassName = WC_BUTTONW;
  return wc;
}

}  // namespace
}  // namespace ui::controls

PELK_SYSTEM_CLASS(button, ui::controls::ButtonClass)
