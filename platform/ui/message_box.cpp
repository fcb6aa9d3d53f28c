// MessageBoxW: a "#32770" top-level window that lays out and draws its text
// and buttons itself, so it needs no controls. Enter answers the focused
// button, Escape and the close box cancel where the box can be cancelled,
// arrows and Tab move the focus, a button's letter or a click answers it,
// and WM_COMMAND with a button's id answers it too.
#include "platform/ui/message_box.h"

#include <algorithm>
#include <memory>

#include "platform/ui/controls/dialog_internal.h"
#include "platform/ui/message_box_layout.h"
#include "platform/ui/theme.h"
#include "platform/ui/user_drawing.h"
#include "platform/ui/windows_ui.h"
#include "platform/win/codepage.h"

namespace ui {
namespace {

const wchar_t kBoxClass[] = L"#32770";
constexpr DWORD kModalFrame = 0x80L;      // DS_MODALFRAME
constexpr int kMaxTextWidthPercent = 60;  // of the work area

// Everything one box needs while it is open. It is a local of RunBox, and the window holds only a
// pointer to it, so the window has to be destroyed before RunBox returns.
struct BoxState {
  std::wstring text;
  std::vector<MessageBoxButton> buttons;
  MessageBoxLayout layout;
  UINT type = 0;
  HFONT font = nullptr;
  // Index into buttons. It is used unchecked, so it must stay below buttons.size().
  size_t focus = 0;
  int pressed = -1;  // the button held down with the mouse
  // Meaningful only once done is true; until then 0 just means no answer yet.
  int result = 0;
  bool done = false;
};

// Null until WM_NCCREATE has stored the pointer and again after WM_NCDESTROY has cleared it.
BoxState* StateOf(HWND hwnd) { return reinterpret_cast<BoxState*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA)); }

// Records the answer and lets the modal loop in RunBox end through done; the window is only hidden
// here and RunBox destroys it. The first answer wins. An id of 0 is ignored, which is how Escape
// and the close box do nothing on a box that cannot be cancelled, such as Yes/No.
void Answer(HWND hwnd, BoxState& state, int id) {
  if (id == 0 || state.done) return;
  state.result = id;
  state.done = true;
  ::ShowWindow(hwnd, SW_HIDE);
}

// Index of the button under a client point, or -1. PtInRect leaves out the right and bottom edges.
int ButtonAt(const BoxState& state, POINT pt) {
  for (size_t i = 0; i < state.buttons.size(); ++i) {
    if (::PtInRect(&state.buttons[i].rect, pt)) return static_cast<int>(i);
  }
  return -1;
}

bool HasButton(const BoxState& state, int id) {
  return std::any_of(state.buttons.begin(), state.buttons.end(),
                     [id](const MessageBoxButton& button) { return button.id == id; });
}

void MoveFocus(HWND hwnd, BoxState& state, int step) {
  const int count = static_cast<int>(state.buttons.size());
  // Adding count before the remainder keeps it from going negative: with three buttons, focus 0
  // and step -1 give (0 - 1 + 3) % 3 = 2, the last button. It relies on the box having at least
  // one button, which MessageBoxButtons ensures.
  state.focus = static_cast<size_t>((static_cast<int>(state.focus) + step + count) % count);
  ::InvalidateRect(hwnd, nullptr, FALSE);
}

// Draws a filled disc with a white character centred on it. The caller must have set the
// background mode to transparent, or the character would sit in a filled box, and must set its own
// text colour afterwards, since white is left behind.
void DrawIconGlyph(HDC dc, const RECT& rect, UINT type) {
  COLORREF colour;
  const wchar_t* glyph;
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
      colour = RGB(0xD0, 0x20, 0x20);
      glyph = L"×";
      break;
    case MB_ICONQUESTION:
      colour = CurrentTheme().accent;
      glyph = L"?";
      break;
    case MB_ICONEXCLAMATION:
      colour = RGB(0xE8, 0xB0, 0x00);
      glyph = L"!";
      break;
    default:
      colour = CurrentTheme().accent;
      glyph = L"i";
      break;
  }
  ui::FillEllipseColor(dc, rect, colour, colour);
  LOGFONTW glyphFont{};
  // A negative height asks GDI for the character height rather than the cell height.
  glyphFont.lfHeight = -22;
  glyphFont.lfWeight = FW_BOLD;
  wcscpy(glyphFont.lfFaceName, L"Arial");
  HFONT font = ::CreateFontIndirectW(&glyphFont);
  // The old font is kept so that it can be selected back before the new one is deleted; GDI
  // objects must not be deleted while selected.
  HGDIOBJ oldFont = ::SelectObject(dc, font);
  ::SetTextColor(dc, RGB(0xFF, 0xFF, 0xFF));
  RECT glyphRect = rect;
  ::DrawTextW(dc, glyph, -1, &glyphRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  ::SelectObject(dc, oldFont);
  ::DeleteObject(font);
}

// The focused button is the one Enter answers: it shows in the theme's blue,
// the others as plain framed faces.
void DrawButton(HDC dc, const MessageBoxButton& button, bool focused, bool pressed) {
  const Theme& theme = CurrentTheme();
  RECT rect = button.rect;
  const COLORREF face = focused ? theme.accent : pressed ? theme.facePressed : theme.paper;
  const COLORREF frame = focused ? theme.accent : theme.line;
  ui::FillColor(dc, rect, pressed && focused ? theme.ink : face);
  HBRUSH frameBrush = ::CreateSolidBrush(frame);
  ::FrameRect(dc, &rect, frameBrush);
  ::DeleteObject(frameBrush);
  // The face was filled with ink and framed in the accent colour. Filling all but two pixels at
  // each edge with the accent again leaves a thin ink ring just inside the frame, which shows the
  // press.
  if (pressed && focused) {
    RECT inner = rect;
    ::InflateRect(&inner, -2, -2);
    ui::FillColor(dc, inner, theme.accent);
  }
  // DrawTextW takes a pointer to a rectangle it may change, so it gets a copy. DT_NOPREFIX is left
  // out here so that the '&' in a label becomes an underline.
  RECT label = rect;
  ::SetTextColor(dc, focused ? theme.accentInk : theme.ink);
  ::DrawTextW(dc, button.label.c_str(), -1, &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void Paint(HWND hwnd, const BoxState& state) {
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(hwnd, &ps);
  if (dc == nullptr) return;
  RECT client;
  ::GetClientRect(hwnd, &client);
  RECT body{client.left, client.top, client.right, state.layout.stripTop};
  RECT strip{client.left, state.layout.stripTop, client.right, client.bottom};
  ::FillRect(dc, &body, ::GetSysColorBrush(COLOR_WINDOW));
  ::FillRect(dc, &strip, ::GetSysColorBrush(COLOR_BTNFACE));
  HGDIOBJ oldFont = ::SelectObject(dc, state.font);
  ::SetBkMode(dc, TRANSPARENT);
  // Has to come before the text colour is set below, because it leaves the colour white.
  if ((state.type & MB_ICONMASK) != 0) DrawIconGlyph(dc, state.layout.icon, state.type);
  ::SelectObject(dc, state.font);
  ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
  RECT text = state.layout.text;
  ::DrawTextW(dc, state.text.c_str(), -1, &text, DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
  for (size_t i = 0; i < state.buttons.size(); ++i) {
    DrawButton(dc, state.buttons[i], i == state.focus, static_cast<int>(i) == state.pressed);
  }
  ::SelectObject(dc, oldFont);
  ::EndPaint(hwnd, &ps);
}

// Returns true when the key was used, even if it had no effect, so that BoxProc does not pass it
// on. Escape on a Yes/No box is swallowed this way.
bool OnKey(HWND hwnd, BoxState& state, UINT vk) {
  switch (vk) {
    case VK_RETURN:
    case VK_SPACE: Answer(hwnd, state, state.buttons[state.focus].id); return true;
    case VK_ESCAPE: Answer(hwnd, state, MessageBoxEscapeId(state.buttons)); return true;
    case VK_LEFT:
    case VK_UP: MoveFocus(hwnd, state, -1); return true;
    case VK_RIGHT:
    case VK_DOWN: MoveFocus(hwnd, state, 1); return true;
    // The high bit of GetKeyState means Shift is down, which turns Tab backwards.
    case VK_TAB: MoveFocus(hwnd, state, (::GetKeyState(VK_SHIFT) & 0x8000) ? -1 : 1); return true;
    default: break;
  }
  return false;
}

// Handles the box's messages against its BoxState. User input that settles the box ends in Answer;
// the rest changes focus or the pressed button and repaints.
LRESULT CALLBACK BoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    // RunBox passes the address of its BoxState as the creation parameter. Messages that come
    // before it is stored get the default handling below.
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  BoxState* state = StateOf(hwnd);
  if (state == nullptr) return ::DefWindowProcW(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_PAINT: Paint(hwnd, *state); return 0;
    case WM_ERASEBKGND: return 1;  // painted whole in WM_PAINT
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (OnKey(hwnd, *state, static_cast<UINT>(wParam))) return 0;
      break;
    case WM_CHAR:
    case WM_SYSCHAR: {
      // Both sides are compared in upper case, so 'y' and 'Y' both answer "&Yes". Alt is not
      // needed, as WM_CHAR and WM_SYSCHAR share this code.
      const auto letter = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(wParam)));
      for (const MessageBoxButton& button : state->buttons) {
        if (MessageBoxMnemonic(button.label) == letter) {
          Answer(hwnd, *state, button.id);
          return 0;
        }
      }
      return 0;
    }
    case WM_LBUTTONDOWN: {
      // A press takes the focus at once but answers nothing yet. The capture taken below makes the
      // release arrive here even when the mouse has left the window.
      state->pressed = ButtonAt(*state, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      if (state->pressed >= 0) {
        state->focus = static_cast<size_t>(state->pressed);
        ::SetCapture(hwnd);
        ::InvalidateRect(hwnd, nullptr, FALSE);
      }
      return 0;
    }
    case WM_LBUTTONUP: {
      // Saved before the reset, because the release counts only if it lands on the button that was
      // pressed; dragging off the button cancels the click.
      const int pressed = state->pressed;
      state->pressed = -1;
      if (::GetCapture() == hwnd) ::ReleaseCapture();
      ::InvalidateRect(hwnd, nullptr, FALSE);
      if (pressed >= 0 && ButtonAt(*state, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) == pressed) {
        Answer(hwnd, *state, state->buttons[static_cast<size_t>(pressed)].id);
      }
      return 0;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      // Ids without a button are ignored, except IDCANCEL, which acts like Escape: on a box with
      // only OK it answers IDOK.
      if (HasButton(*state, id))
        Answer(hwnd, *state, id);
      else if (id == IDCANCEL)
        Answer(hwnd, *state, MessageBoxEscapeId(state->buttons));
      return 0;
    }
    // Not passed on, since the default handling of WM_CLOSE destroys the window while RunBox still
    // has to end its loop and destroy it.
    case WM_CLOSE: Answer(hwnd, *state, MessageBoxEscapeId(state->buttons)); return 0;
    case WM_SYSCOMMAND:
      // Windows uses the low four bits of the command internally, so they are masked off before
      // comparing.
      if ((wParam & 0xFFF0) == SC_CLOSE) {
        Answer(hwnd, *state, MessageBoxEscapeId(state->buttons));
        return 0;
      }
      break;
    case WM_NCDESTROY: ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0); break;
    default: break;
  }
  return ::DefWindowProcW(hwnd, msg, wParam, lParam);
}

// The box is a window of the dialog class whose dialog procedure does all
// the work, so the dialog's own defaults never apply to it.
INT_PTR CALLBACK BoxDlgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Drops the pointer to RunBox's local state and reports the message as not handled.
  if (msg == WM_NCDESTROY) {
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    return FALSE;
  }
  const LRESULT result = BoxProc(hwnd, msg, wParam, lParam);
  // Dialog procedures return the brush of the colour messages directly. Other results travel
  // through DWLP_MSGRESULT, with TRUE saying that the message was handled.
  if (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC) return result;
  ::SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, result);
  return TRUE;
}

// Measures the text and labels with the box's font and lays the box out.
void Measure(BoxState& state, const RECT& workArea) {
  // A memory DC is enough to measure with, and the window does not exist yet, because its size
  // depends on this result.
  HDC dc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ oldFont = ::SelectObject(dc, state.font);
  const Theme& theme = CurrentTheme();
  MessageBoxMetrics metrics;
  metrics.icon = (state.type & MB_ICONMASK) != 0;
  metrics.margin = theme.messageMargin;
  metrics.buttonWidth = theme.buttonMinWidth;
  metrics.buttonHeight = theme.buttonMinHeight;
  // A line of a comfortable length, never wider than most of the screen.
  const int maxWidth =
      std::max(100, std::min(theme.messageTextWidth,
                             static_cast<int>(workArea.right - workArea.left) * kMaxTextWidthPercent / 100));
  // The height comes from DT_CALCRECT. The wrapping flags match those in Paint, so that the text
  // breaks into the same lines when drawn.
  RECT text{0, 0, maxWidth, 0};
  ::DrawTextW(dc, state.text.c_str(), -1, &text, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
  metrics.text = SIZE{text.right - text.left, text.bottom - text.top};
  for (const MessageBoxButton& button : state.buttons) {
    RECT label{0, 0, 0, 0};
    ::DrawTextW(dc, button.label.c_str(), -1, &label, DT_CALCRECT | DT_SINGLELINE);
    metrics.labels.push_back(SIZE{label.right - label.left, label.bottom - label.top});
  }
  ::SelectObject(dc, oldFont);
  ::DeleteDC(dc);
  state.layout = LayoutMessageBox(metrics);
  // The layout holds one rectangle per measured label in the same order, so the indexes agree.
  for (size_t i = 0; i < state.buttons.size(); ++i) state.buttons[i].rect = state.layout.buttons[i];
}

// Runs one box from start to end: choose buttons and focus, measure, place, create, loop until
// answered, destroy. Returns the id of the answer, or 0 when the window could not be created.
int RunBox(HWND asked, LPCWSTR text, LPCWSTR caption, UINT type) {
  // A child window owns nothing: its top-level window owns the box and waits for it.
  const HWND owner = asked != nullptr && ::IsWindow(asked) ? ::GetAncestor(asked, GA_ROOT) : nullptr;
  BoxState state;
  state.text = text != nullptr ? text : L"";
  state.type = type;
  state.buttons = MessageBoxButtons(type, ::GetACP());
  // MB_DEFBUTTON2 (0x100) gives index 1. An index past the last button falls back to the first:
  // MB_DEFBUTTON3 on a Yes/No box gives 2, which is not below 2, so Yes has the focus.
  const size_t defaultButton = (type & MB_DEFMASK) >> 8;
  state.focus = defaultButton < state.buttons.size() ? defaultButton : 0;
  state.font = GetThemeFont(ThemeFont::Body);

  RECT workArea{0, 0, 0, 0};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
  Measure(state, workArea);

  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | kModalFrame;
  const DWORD exStyle = WS_EX_DLGMODALFRAME | ((type & MB_TOPMOST) ? WS_EX_TOPMOST : 0);
  // The layout gives the client size; this grows it by the caption and borders, so style and
  // exStyle must be the ones the window is created with.
  RECT frame{0, 0, state.layout.client.cx, state.layout.client.cy};
  ::AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  // Without a visible owner the box is centred on the work area.
  RECT around = workArea;
  if (owner != nullptr && ::IsWindowVisible(owner)) ::GetWindowRect(owner, &around);
  // Centred on the owner, kept on the screen.
  const int x = std::clamp<int>((around.left + around.right) / 2 - width / 2, workArea.left,
                                std::max<int>(workArea.left, workArea.right - width));
  const int y = std::clamp<int>((around.top + around.bottom) / 2 - height / 2, workArea.top,
                                std::max<int>(workArea.top, workArea.bottom - height));

  const std::wstring title = caption != nullptr ? caption : (::GetACP() == 936 ? L"错误" : L"Error");
  HWND box =
      internal::CreateDialogWindow(exStyle, kBoxClass, title.c_str(), style,
                                   RECT{x, y, x + width, y + height}, owner, nullptr, &BoxDlgProc, &state);
  if (box == nullptr) return 0;
  ::ShowWindow(box, SW_SHOW);
  ::SetFocus(box);
  ui::RunModalLoop(owner, [&state] { return state.done; });
  ::DestroyWindow(box);
  // The owner is checked again because it may have been destroyed while the loop ran.
  if (owner != nullptr && ::IsWindow(owner)) ::SetActiveWindow(owner);
  // WM_QUIT ended the loop before an answer: the box was cancelled.
  return state.done ? state.result : MessageBoxEscapeId(state.buttons);
}

}  // namespace
}  // namespace ui

int MessageBoxW(HWND hWnd, LPCWSTR lpText, LPCWSTR lpCaption, UINT uType) {
  // Off the screen thread the box is handed over and its answer brought back. The lambda may
  // capture the arguments by reference because the caller waits for the result.
  if (ui::IsScreenOpen() && ::GetCurrentThreadId() != ui::GetScreenThreadId()) {
    return static_cast<int>(ui::RunOnScreenThread(
        [&] { return static_cast<LRESULT>(ui::RunBox(hWnd, lpText, lpCaption, uType)); }));
  }
  return ui::RunBox(hWnd, lpText, lpCaption, uType);
}

int MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
  const std::wstring text = lpText != nullptr ? win::FromAnsi(lpText) : std::wstring();
  const std::wstring caption = lpCaption != nullptr ? win::FromAnsi(lpCaption) : std::wstring();
  // Null stays null instead of becoming an empty string, so that RunBox can still tell a missing
  // caption, which gets the default title, from an empty one.
  return MessageBoxW(hWnd, lpText != nullptr ? text.c_str() : nullptr,
                     lpCaption != nullptr ? caption.c_str() : nullptr, uType);
}

// Plays nothing and reports success.
BOOL MessageBeep(UINT) { return TRUE; }
