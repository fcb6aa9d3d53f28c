// The standard "Edit" class: the window around EditText (keys, mouse,
// clipboard, caret, scrolling, painting and the EN_ notifications).
#include "platform/ui/controls/edit.h"

#include <algorithm>
#include <cstring>
#include <cwctype>

#include "platform/ui/controls/clipboard.h"
#include "platform/ui/controls/control_common.h"
#include "platform/ui/controls/dialog.h"
#include "platform/ui/controls/edit_text.h"
#include "platform/ui/controls/system_classes.h"
#include "platform/ui/windows_ui.h"

namespace ui::controls {
namespace {

const wchar_t kNoTextInput[] = L"PelkNoTextInput";  // read by the caret (input methods off)

struct EditState {
  explicit EditState(bool multiLine) : text(multiLine) {}
  EditText text;
  // Null stands for DefaultControlFont(). The handle comes from WM_SETFONT and is not deleted
  // here.
  HFONT font = nullptr;
  // A memory DC that keeps the current font selected, so widths can be measured outside WM_PAINT.
  // SelectFont creates it on first use and WM_NCDESTROY deletes it by hand, as the struct has no
  // destructor.
  HDC measure = nullptr;
  // Used as a divisor, so it must stay above 0; SelectFont falls back to 16.
  int lineHeight = 16;
  int leftMargin = 1;
  int rightMargin = 1;
  // 0 shows the text itself. Change it through SetPasswordChar, which keeps ES_PASSWORD and the
  // window property in step.
  wchar_t passwordChar = 0;
  bool modified = false;
  // True between WM_SETFOCUS and WM_KILLFOCUS, the time in which this window owns the caret.
  bool focused = false;
  // True while a drag that began with a left click extends the selection.
  bool tracking = false;
  int xOffset = 0;    // pixels scrolled to the left
  int firstLine = 0;  // first visible line (multi-line)
};

DWORD Style(HWND hwnd) { return static_cast<DWORD>(::GetWindowLongW(hwnd, GWL_STYLE)); }
// The style bit is the one record of this state, so ES_READONLY given at creation and
// EM_SETREADONLY sent later pass the same test.
bool ReadOnly(HWND hwnd) { return (Style(hwnd) & ES_READONLY) != 0; }
// The high bit means down. GetKeyState answers for the moment of the message being handled, not
// for the keyboard right now.
bool KeyDown(int vk) { return (::GetKeyState(vk) & 0x8000) != 0; }

void SetStyleBit(HWND hwnd, DWORD bit, bool on) {
  const DWORD style = Style(hwnd);
  ::SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>(on ? (style | bit) : (style & ~bit)));
}

// Must run before anything is measured and again after each change of s.font, since Width and
// DefaultMargin use whatever font the DC holds.
void SelectFont(EditState& s) {
  if (s.measure == nullptr) s.measure = ::CreateCompatibleDC(nullptr);
  ::SelectObject(s.measure, s.font != nullptr ? s.font : DefaultControlFont());
  TEXTMETRICW tm{};
  ::GetTextMetricsW(s.measure, &tm);
  s.lineHeight = tm.tmHeight > 0 ? tm.tmHeight : 16;
}

// Puts one mask character in place of each wchar_t, so an index into the line is also an index
// into what is drawn, and measuring and hit testing need no special case for passwords.
std::wstring Display(const EditState& s, const std::wstring& line) {
  return s.passwordChar != 0 ? std::wstring(line.size(), s.passwordChar) : line;
}

int Width(const EditState& s, const std::wstring& text, int count) {
  // Covers a caret at the start of a line, where no prefix has to be measured.
  if (count <= 0) return 0;
  SIZE size{0, 0};
  ::GetTextExtentPoint32W(s.measure, text.c_str(), count, &size);
  return size.cx;
}

RECT FormatRect(HWND hwnd, const EditState& s) {
  RECT r;
  ::GetClientRect(hwnd, &r);
  r.left += s.leftMargin;
  r.right -= s.rightMargin;
  // Margins wider than the control give an empty rectangle instead of an inverted one.
  if (r.right < r.left) r.right = r.left;
  return r;
}

int VisibleLines(HWND hwnd, const EditState& s) {
  const RECT r = FormatRect(hwnd, s);
  // Counts whole lines only: 50 pixels with 16-pixel lines give 3. The minimum of 1 matters to
  // ScrollToCaret, which with 0 would set the first line to the one after the caret.
  return std::max(1, static_cast<int>(r.bottom - r.top) / s.lineHeight);
}

// Where the text of a line starts, for the single line's alignment.
int LineLeft(HWND hwnd, const EditState& s, const std::wstring& display) {
  const RECT r = FormatRect(hwnd, s);
  const DWORD align = Style(hwnd) & (ES_CENTER | ES_RIGHT);
  const int free = static_cast<int>(r.right - r.left) - Width(s, display, static_cast<int>(display.size()));
  // Text wider than the control starts at the left whatever the alignment, so that xOffset alone
  // decides which part shows. With 100 pixels of room and 40 of text, free is 60: centred text
  // starts 30 pixels in, right-aligned text 60.
  if (s.text.MultiLine() || align == ES_LEFT || free <= 0) return r.left;
  return align == ES_CENTER ? r.left + free / 2 : r.left + free;
}

// Gives client coordinates with both scroll offsets taken off, so the result can lie outside the
// visible area, even at negative values.
POINT PosOfChar(HWND hwnd, const EditState& s, int pos) {
  const int line = s.text.LineFromChar(pos);
  const int start = s.text.LineIndex(line);
  const std::wstring display = Display(s, s.text.Line(line));
  const RECT r = FormatRect(hwnd, s);
  return POINT{LineLeft(hwnd, s, display) + Width(s, display, pos - start) - s.xOffset,
               r.top + (line - s.firstLine) * s.lineHeight};
}

int CharFromPoint(HWND hwnd, const EditState& s, POINT pt) {
  const RECT r = FormatRect(hwnd, s);
  // A point above the area counts as one line above the first visible one. Plain division would
  // round -5 / 16 to 0, and dragging upwards would never scroll.
  int line = s.firstLine + (pt.y < r.top ? -1 : (pt.y - r.top) / s.lineHeight);
  line = std::clamp(line, 0, s.text.LineCount() - 1);
  const int start = s.text.LineIndex(line);
  const std::wstring display = Display(s, s.text.Line(line));
  const int x = pt.x - LineLeft(hwnd, s, display) + s.xOffset;
  // The last character boundary left of x, by halving (widths grow with the prefix).
  int low = 0;
  // With boundaries at 0, 8, 16 and 24 and x = 13, the halving tries 16 (too far), then 8, and
  // ends with low = 1. The step after it compares the distances 5 and 3 and moves on to boundary
  // 2.
  int high = static_cast<int>(display.size());
  while (low < high) {
    // Rounded up so that low = mid always makes progress; rounded down, low = 0 and high = 1 would
    // repeat forever.
    const int mid = (low + high + 1) / 2;
    if (Width(s, display, mid) <= x)
      low = mid;
    else
      high = mid - 1;
  }
  // Then the nearer of the boundaries around x.
  if (low < static_cast<int>(display.size()) && x - Width(s, display, low) > Width(s, display, low + 1) - x)
    ++low;
  return start + low;
}

void PlaceCaret(HWND hwnd, const EditState& s) {
  // The caret is shared by the windows of a thread, so without focus this would move the caret of
  // another control.
  if (!s.focused) return;
  const POINT p = PosOfChar(hwnd, s, s.text.Caret());
  ::SetCaretPos(p.x, p.y);
}

// Scrolls so the caret shows; true when the view moved.
bool ScrollToCaret(HWND hwnd, EditState& s) {
  const RECT r = FormatRect(hwnd, s);
  const int width = r.right - r.left;
  bool moved = false;
  const DWORD style = Style(hwnd);
  if (s.text.MultiLine()) {
    const int line = s.text.LineFromChar(s.text.Caret());
    const int visible = VisibleLines(hwnd, s);
    if (line < s.firstLine) {
      s.firstLine = line;
      moved = true;
    } else if (line >= s.firstLine + visible && (style & ES_AUTOVSCROLL)) {
      s.firstLine = line - visible + 1;
      moved = true;
    }
  }
  // Lines end only at line breaks and are never wrapped, so a multi-line edit scrolls sideways
  // even without ES_AUTOHSCROLL.
  if (s.text.MultiLine() || (style & ES_AUTOHSCROLL)) {
    const int line = s.text.LineFromChar(s.text.Caret());
    const std::wstring display = Display(s, s.text.Line(line));
    const int x = Width(s, display, s.text.Caret() - s.text.LineIndex(line));
    int offset = s.xOffset;
    if (x < offset) offset = std::max(0, x - width / 3);
    // Scrolls a third of the width further than needed, so that the next few characters do not
    // each move the view. With width 90, offset 0 and x = 100 the new offset is 41, which puts the
    // caret at 59.
    if (x > offset + width - 1) offset = x - width + 1 + width / 3;
    if (offset != s.xOffset) {
      s.xOffset = offset;
      moved = true;
    }
  }
  return moved;
}

// Scrolling comes first because the caret's place depends on the offsets. Code that moves the view
// away from the caret on purpose must not call this, as it would scroll straight back.
void Refresh(HWND hwnd, EditState& s) {
  ScrollToCaret(hwnd, s);
  ::InvalidateRect(hwnd, nullptr, TRUE);
  PlaceCaret(hwnd, s);
}

// Without ES_AUTOHSCROLL (single line) or ES_AUTOVSCROLL (multi-line) the
// text must fit the control.
bool Fits(HWND hwnd, const EditState& s) {
  // Looks at the text as it is now, so Edit applies a change first and takes it back when this
  // fails.
  const DWORD style = Style(hwnd);
  if (s.text.MultiLine()) {
    if (style & ES_AUTOVSCROLL) return true;
    return s.text.LineCount() <= VisibleLines(hwnd, s);
  }
  if (style & ES_AUTOHSCROLL) return true;
  const RECT r = FormatRect(hwnd, s);
  const std::wstring display = Display(s, s.text.Text());
  return Width(s, display, static_cast<int>(display.size())) <= r.right - r.left;
}

void KeepWindowText(HWND hwnd, const EditState& s) {
  // The layer answers other threads' GetWindowText from its own copy.
  ::DefWindowProcW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(s.text.Text().c_str()));
}

// Runs one change of the text; false when nothing changed.
template <class Change>
bool Edit(HWND hwnd, EditState& s, Change change) {
  // A full copy, so that a refused change also gets back its selection and undo state. The change
  // is to work on s.text and leave the notifications to this function.
  const EditText before = s.text;
  const EditText::Result result = change();
  bool refused = result == EditText::Result::Cut;
  // A change that does not fit is dropped whole, unlike one over the length limit, of which
  // ReplaceSelection keeps the part there is room for.
  if (s.text.Text() != before.Text() && !Fits(hwnd, s)) {
    s.text = before;
    refused = true;
  }
  if (refused) NotifyParent(hwnd, EN_MAXTEXT);
  // Text is compared rather than the result, so replacing "a" with "a" sends no EN_CHANGE and
  // leaves the modified flag alone, while a moved caret or selection is still redrawn.
  if (s.text.Text() == before.Text()) {
    if (s.text.Caret() != before.Caret() || s.text.Anchor() != before.Anchor()) Refresh(hwnd, s);
    return false;
  }
  // State, window text and view are brought up to date before the parent is told, so a handler
  // that reads the control gets the new text.
  s.modified = true;
  KeepWindowText(hwnd, s);
  Refresh(hwnd, s);
  NotifyParent(hwnd, EN_UPDATE);
  NotifyParent(hwnd, EN_CHANGE);
  return true;
}

// Converts one wchar_t at a time, so the length never changes. Typed, pasted and EM_REPLACESEL
// text pass through here; text from WM_SETTEXT and the creation title does not. ES_UPPERCASE wins
// if both styles are set.
std::wstring CaseOf(HWND hwnd, std::wstring text) {
  const DWORD style = Style(hwnd);
  if (style & ES_UPPERCASE)
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
  else if (style & ES_LOWERCASE)
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return text;
}

LRESULT Copy(HWND hwnd, EditState& s) {
  if (s.passwordChar != 0 || !s.text.HasSelection()) return 0;  // no password reaches the clipboard
  ui::SetClipboardText(hwnd, s.text.Selected());
  return 0;
}

void Cut(HWND hwnd, EditState& s) {
  // A password or read-only edit does nothing at all here, rather than copying without deleting.
  if (s.passwordChar != 0 || ReadOnly(hwnd) || !s.text.HasSelection()) return;
  ui::SetClipboardText(hwnd, s.text.Selected());
  Edit(hwnd, s, [&] { return s.text.ReplaceSelection(L""); });
}

void Paste(HWND hwnd, EditState& s) {
  if (ReadOnly(hwnd)) return;
  std::wstring text;
  if (!ui::GetClipboardText(hwnd, &text)) return;
  // Line breaks need no care here: ReplaceSelection cuts the text at the first one in a
  // single-line edit.
  text = CaseOf(hwnd, std::move(text));
  Edit(hwnd, s, [&] { return s.text.ReplaceSelection(text); });
}

void Move(HWND hwnd, EditState& s, int pos, bool extend) {
  s.text.MoveCaret(pos, extend);
  Refresh(hwnd, s);
}

// True means the key was used and EditProc returns 0; other keys go on to DefWindowProcW.
// Backspace and Enter are handled in OnChar.
bool OnKeyDown(HWND hwnd, EditState& s, UINT vk) {
  const bool shift = KeyDown(VK_SHIFT);
  const bool ctrl = KeyDown(VK_CONTROL);
  EditText& t = s.text;
  const bool multi = t.MultiLine();
  switch (vk) {
    case VK_LEFT:
      // A plain arrow key with a selection only collapses it: with 3 to 7 selected, Left goes to 3
      // and Right to 7. With Shift or Ctrl the move starts from the caret.
      if (!shift && !ctrl && t.HasSelection())
        Move(hwnd, s, t.SelStart(), false);
      else
        Move(hwnd, s, ctrl ? t.PrevWord(t.Caret()) : t.PrevChar(t.Caret()), shift);
      return true;
    case VK_RIGHT:
      if (!shift && !ctrl && t.HasSelection())
        Move(hwnd, s, t.SelEnd(), false);
      else
        Move(hwnd, s, ctrl ? t.NextWord(t.Caret()) : t.NextChar(t.Caret()), shift);
      return true;
    // In a single line, Up and Down step one character like Left and Right, but without first
    // collapsing a selection to its edge.
    case VK_UP: Move(hwnd, s, multi ? t.LineAbove(t.Caret()) : t.PrevChar(t.Caret()), shift); return true;
    case VK_DOWN: Move(hwnd, s, multi ? t.LineBelow(t.Caret()) : t.NextChar(t.Caret()), shift); return true;
    case VK_HOME: Move(hwnd, s, ctrl || !multi ? 0 : t.LineStart(t.Caret()), shift); return true;
    case VK_END: Move(hwnd, s, ctrl || !multi ? t.Length() : t.LineEnd(t.Caret()), shift); return true;
    case VK_DELETE:
      // Shift+Delete, Ctrl+Insert and Shift+Insert are the older keys for cut, copy and paste.
      if (shift) {
        Cut(hwnd, s);
      } else if (!ReadOnly(hwnd)) {
        Edit(hwnd, s, [&] { return t.DeleteForward(); });
      }
      return true;
    case VK_INSERT:
      if (ctrl)
        Copy(hwnd, s);
      else if (shift)
        Paste(hwnd, s);
      return true;
    default: return false;
  }
}

void OnChar(HWND hwnd, EditState& s, wchar_t ch) {
  EditText& t = s.text;
  // Ctrl with a letter arrives as a control character, A as 0x01 up to Z as 0x1A, so these
  // shortcuts need no look at the Ctrl key.
  switch (ch) {
    case 0x01:
      t.Select(0, -1);
      Refresh(hwnd, s);
      return;                                                // Ctrl+A
    case 0x03: Copy(hwnd, s); return;                        // Ctrl+C
    case 0x16: Paste(hwnd, s); return;                       // Ctrl+V
    case 0x18: Cut(hwnd, s); return;                         // Ctrl+X
    // Sent as a message so that the read-only and CanUndo checks of EM_UNDO apply here too.
    case 0x1A: ::SendMessageW(hwnd, EM_UNDO, 0, 0); return;  // Ctrl+Z
    case 0x08:
      if (!ReadOnly(hwnd)) Edit(hwnd, s, [&] { return t.DeleteBackward(); });
      return;
    // Enter gives '\r' and Ctrl+Enter '\n'. Both insert the full pair, because EditText sees a
    // line break only in "\r\n".
    case L'\r':
    case L'\n':
      if (t.MultiLine() && !ReadOnly(hwnd)) Edit(hwnd, s, [&] { return t.ReplaceSelection(L"\r\n"); });
      return;
    case L'\t':
      if (t.MultiLine() && !ReadOnly(hwnd)) Edit(hwnd, s, [&] { return t.ReplaceSelection(L"\t"); });
      return;
    default: break;
  }
  // Drops the control characters not handled above, such as Escape (0x1B), which would otherwise
  // be inserted as text.
  if (ch < 0x20 || ch == 0x7F || ReadOnly(hwnd)) return;
  // Applies to typed characters only; pasted text and EM_REPLACESEL do not come through here.
  if ((Style(hwnd) & ES_NUMBER) && (ch < L'0' || ch > L'9')) return;
  const std::wstring typed = CaseOf(hwnd, std::wstring(1, ch));
  // The last argument marks typing, which lets EditText join consecutive characters into one undo
  // step.
  Edit(hwnd, s, [&] { return t.ReplaceSelection(typed, true, true); });
}

void Paint(HWND hwnd, EditState& s) {
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(hwnd, &ps);
  if (dc == nullptr) return;
  RECT client;
  ::GetClientRect(hwnd, &client);
  const bool enabled = ::IsWindowEnabled(hwnd) != FALSE;
  // Read-only and disabled edits ask for the static colours, as on Windows.
  HBRUSH brush =
      ControlColorBrush(hwnd, dc, (ReadOnly(hwnd) || !enabled) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
  ::FillRect(dc, &client, brush);
  HGDIOBJ oldFont = ::SelectObject(dc, s.font != nullptr ? s.font : DefaultControlFont());
  // Has to follow ControlColorBrush, since a parent answering the colour message may set its own
  // text colour in the DC.
  if (!enabled) ::SetTextColor(dc, ::GetSysColor(COLOR_GRAYTEXT));
  ::SetBkMode(dc, TRANSPARENT);
  const RECT area = FormatRect(hwnd, s);
  ::IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
  // Without focus the selection is kept but not drawn, unless ES_NOHIDESEL asks for it.
  const bool showSelection = s.text.HasSelection() && (s.focused || (Style(hwnd) & ES_NOHIDESEL));
  const int lines = s.text.LineCount();
  for (int line = s.firstLine; line < lines; ++line) {
    const int y = area.top + (line - s.firstLine) * s.lineHeight;
    // Stops at the first line wholly below the area; one that is partly visible is still drawn and
    // clipped.
    if (y >= area.bottom) break;
    const int start = s.text.LineIndex(line);
    const std::wstring display = Display(s, s.text.Line(line));
    const int left = LineLeft(hwnd, s, display) - s.xOffset;
    const int n = static_cast<int>(display.size());
    ::TextOutW(dc, left, y, display.c_str(), n);
    if (!showSelection) continue;
    const int from = std::clamp(s.text.SelStart() - start, 0, n);
    const int to = std::clamp(s.text.SelEnd() - start, 0, n);
    if (from >= to) continue;
    // The selected part is drawn again over the plain text, on an opaque band. Afterwards the
    // colours are put back, because the next line needs those set up before the loop.
    const int x0 = left + Width(s, display, from);
    const int x1 = left + Width(s, display, to);
    const RECT band{x0, y, x1, y + s.lineHeight};
    const COLORREF oldText = ::SetTextColor(dc, ::GetSysColor(COLOR_HIGHLIGHTTEXT));
    const COLORREF oldBack = ::SetBkColor(dc, ::GetSysColor(COLOR_HIGHLIGHT));
    ::ExtTextOutW(dc, x0, y, ETO_OPAQUE | ETO_CLIPPED, &band, display.c_str() + from,
                  static_cast<UINT>(to - from), nullptr);
    ::SetBkColor(dc, oldBack);
    ::SetTextColor(dc, oldText);
  }
  ::SelectObject(dc, oldFont);
  ::EndPaint(hwnd, &ps);
}

void SetPasswordChar(HWND hwnd, EditState& s, wchar_t ch) {
  s.passwordChar = ch;
  SetStyleBit(hwnd, ES_PASSWORD, ch != 0);
  if (ch != 0)
    ::SetPropW(hwnd, kNoTextInput, reinterpret_cast<HANDLE>(1));
  else
    ::RemovePropW(hwnd, kNoTextInput);
  ::InvalidateRect(hwnd, nullptr, TRUE);
}

int DefaultMargin(const EditState& s) {
  TEXTMETRICW tm{};
  ::GetTextMetricsW(s.measure, &tm);
  // A third of the average character width: 7 gives 2, and 2 would give 0 and is raised to 1. The
  // font must already be selected in the measuring DC.
  return std::max(1, static_cast<int>(tm.tmAveCharWidth) / 3);
}

UINT DlgCode(HWND hwnd, const EditState& s, const MSG* msg) {
  UINT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
  // Claims Enter from the dialog manager, which would otherwise press the default button. The
  // claim is made only for that one key message, so other dialog keys such as Tab keep working.
  if (s.text.MultiLine() && (Style(hwnd) & ES_WANTRETURN) && msg != nullptr && msg->message == WM_KEYDOWN &&
      msg->wParam == VK_RETURN)
    code |= DLGC_WANTALLKEYS;
  return code;
}

LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Creates the state, then runs on through the switch to DefWindowProcW, which has to see
  // WM_NCCREATE for the creation to go on.
  if (msg == WM_NCCREATE) {
    const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    auto* s = AttachState(hwnd, new EditState((static_cast<DWORD>(cs->style) & ES_MULTILINE) != 0));
    SelectFont(*s);
    // The limit holds for edits, not for SetText, so a longer title is kept whole.
    s->text.SetLimit(PELK_EDIT_DEFAULT_LIMIT);
    if (cs->lpszName != nullptr) s->text.SetText(cs->lpszName);
    if (cs->style & ES_PASSWORD) SetPasswordChar(hwnd, *s, L'*');
    s->leftMargin = s->rightMargin = DefaultMargin(*s);
  }
  EditState* s = GetState<EditState>(hwnd);
  // Messages can arrive before WM_NCCREATE, WM_GETMINMAXINFO for one, when there is no state yet.
  if (s == nullptr) return ::DefWindowProcW(hwnd, msg, wParam, lParam);
  EditText& t = s->text;
  switch (msg) {
    case WM_NCDESTROY:
      if (s->measure != nullptr) ::DeleteDC(s->measure);
      DetachState<EditState>(hwnd);
      return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    case WM_PAINT: Paint(hwnd, *s); return 0;
    case WM_ERASEBKGND: return 1;  // painted whole in WM_PAINT
    case WM_SETFONT:
      s->font = reinterpret_cast<HFONT>(wParam);
      SelectFont(*s);
      s->leftMargin = s->rightMargin = DefaultMargin(*s);
      // A caret keeps the height it was created with, so a new font needs a new one. It starts
      // hidden, hence the ShowCaret.
      if (s->focused) {
        ::CreateCaret(hwnd, nullptr, 1, s->lineHeight);
        PlaceCaret(hwnd, *s);
        ::ShowCaret(hwnd);
      }
      if (LOWORD(lParam) != 0) ::InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s->font);
    case WM_SETTEXT: {
      t.SetText(lParam != 0 ? reinterpret_cast<LPCWSTR>(lParam) : L"");
      s->modified = false;
      s->xOffset = 0;
      s->firstLine = 0;
      KeepWindowText(hwnd, *s);
      Refresh(hwnd, *s);
      // As on Windows, a multi-line edit sends neither notification for WM_SETTEXT.
      if (!t.MultiLine()) {
        NotifyParent(hwnd, EN_UPDATE);
        NotifyParent(hwnd, EN_CHANGE);
      }
      return TRUE;
    }
    case WM_GETTEXT: {
      auto* out = reinterpret_cast<LPWSTR>(lParam);
      const int room = static_cast<int>(wParam);
      if (out == nullptr || room <= 0) return 0;
      // The room includes the terminator: with room 5, "abcdef" yields "abcd", a null and the
      // return value 4.
      const int n = std::min(t.Length(), room - 1);
      std::copy_n(t.Text().c_str(), n, out);
      out[n] = L'\0';
      return n;
    }
    case WM_GETTEXTLENGTH: return t.Length();
    case WM_GETDLGCODE: return DlgCode(hwnd, *s, reinterpret_cast<const MSG*>(lParam));
    case WM_ENABLE: ::InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_SIZE: Refresh(hwnd, *s); return 0;
    case WM_SETFOCUS:
      // Set before PlaceCaret, which does nothing while the flag is false.
      s->focused = true;
      ::CreateCaret(hwnd, nullptr, 1, s->lineHeight);
      PlaceCaret(hwnd, *s);
      ::ShowCaret(hwnd);
      ::InvalidateRect(hwnd, nullptr, TRUE);
      NotifyParent(hwnd, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      s->focused = false;
      s->tracking = false;
      ::DestroyCaret();
      ::InvalidateRect(hwnd, nullptr, TRUE);
      NotifyParent(hwnd, EN_KILLFOCUS);
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_IBEAM));
        return TRUE;
      }
      break;
    case WM_LBUTTONDOWN: {
      // Focus comes first: WM_SETFOCUS is handled inside this call and creates the caret that Move
      // then places. The point is looked up afterwards, in case an EN_SETFOCUS handler changed the
      // selection or scrolled.
      if (!s->focused) ::SetFocus(hwnd);
      const int pos = CharFromPoint(hwnd, *s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      Move(hwnd, *s, pos, (wParam & MK_SHIFT) != 0);
      ::SetCapture(hwnd);
      s->tracking = true;
      return 0;
    }
    case WM_MOUSEMOVE:
      // With the mouse captured, positions outside the window arrive too, some negative. Moving
      // the caret there scrolls the view along.
      if (s->tracking)
        Move(hwnd, *s, CharFromPoint(hwnd, *s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}), true);
      return 0;
    case WM_LBUTTONUP:
      if (s->tracking) {
        // Cleared before ReleaseCapture, which itself sends WM_CAPTURECHANGED to this window.
        s->tracking = false;
        if (::GetCapture() == hwnd) ::ReleaseCapture();
      }
      return 0;
    case WM_LBUTTONDBLCLK: {
      int start = 0;
      int end = 0;
      t.WordAt(CharFromPoint(hwnd, *s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}), &start, &end);
      t.Select(start, end);
      Refresh(hwnd, *s);
      return 0;
    }
    case WM_CAPTURECHANGED: s->tracking = false; return 0;
    case WM_KEYDOWN:
      if (OnKeyDown(hwnd, *s, static_cast<UINT>(wParam))) return 0;
      break;
    case WM_CHAR: OnChar(hwnd, *s, static_cast<wchar_t>(wParam)); return 0;
    case WM_UNICHAR:
      // The sender is only asking whether WM_UNICHAR is supported; TRUE says yes and no text is
      // inserted.
      if (wParam == UNICODE_NOCHAR) return TRUE;
      OnChar(hwnd, *s, static_cast<wchar_t>(wParam));
      return FALSE;
    case WM_COPY: return Copy(hwnd, *s);
    case WM_CUT: Cut(hwnd, *s); return 0;
    case WM_PASTE: Paste(hwnd, *s); return 0;
    case WM_CLEAR:
      if (!ReadOnly(hwnd)) Edit(hwnd, *s, [&] { return t.ReplaceSelection(L""); });
      return 0;
    case WM_UNDO:
    case EM_UNDO:
      if (ReadOnly(hwnd) || !t.CanUndo()) return FALSE;
      // Goes through Edit, so an undo sends the same notifications as any other change. Edit
      // compares the texts itself, so a fixed result of Changed does no harm.
      Edit(hwnd, *s, [&] {
        t.Undo();
        return EditText::Result::Changed;
      });
      return TRUE;
    case EM_CANUNDO: return t.CanUndo() ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER: t.ForgetUndo(); return 0;
    case EM_GETSEL: {
      if (wParam != 0) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(t.SelStart());
      if (lParam != 0) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(t.SelEnd());
      // The return value has 16 bits for each end, so a position of 70000 is reported as 65535;
      // the pointers receive the full values.
      return MAKELRESULT(std::min(t.SelStart(), 0xFFFF), std::min(t.SelEnd(), 0xFFFF));
    }
    case EM_SETSEL:
      t.Select(static_cast<int>(wParam), static_cast<int>(lParam));
      Refresh(hwnd, *s);
      return 0;
    case EM_REPLACESEL: {
      const std::wstring text = CaseOf(hwnd, lParam != 0 ? reinterpret_cast<LPCWSTR>(lParam) : L"");
      Edit(hwnd, *s, [&] { return t.ReplaceSelection(text, wParam != 0); });
      return 0;
    }
    case EM_LIMITTEXT:
      // 0 asks for the largest limit. Text already longer than a new limit stays; it only leaves
      // no room for more.
      t.SetLimit(wParam == 0 ? PELK_EDIT_NO_LIMIT
                             : static_cast<int>(std::min<WPARAM>(wParam, PELK_EDIT_NO_LIMIT)));
      return 0;
    case EM_GETLIMITTEXT: return t.Limit();
    case EM_SETMARGINS: {
      // Each half of lParam can separately ask for the font's margin, and wParam tells which sides
      // to change at all.
      const bool useFont = LOWORD(lParam) == EC_USEFONTINFO;
      if (wParam & EC_LEFTMARGIN)
        s->leftMargin = useFont ? DefaultMargin(*s) : static_cast<short>(LOWORD(lParam));
      if (wParam & EC_RIGHTMARGIN)
        s->rightMargin =
            HIWORD(lParam) == EC_USEFONTINFO ? DefaultMargin(*s) : static_cast<short>(HIWORD(lParam));
      Refresh(hwnd, *s);
      return 0;
    }
    case EM_GETMARGINS: return MAKELRESULT(s->leftMargin, s->rightMargin);
    case EM_GETRECT:
      if (lParam != 0) *reinterpret_cast<RECT*>(lParam) = FormatRect(hwnd, *s);
      return 0;
    case EM_GETLINECOUNT: return t.LineCount();
    case EM_LINEINDEX: {
      const int line = static_cast<int>(wParam) == -1 ? t.LineFromChar(t.Caret()) : static_cast<int>(wParam);
      return t.LineIndex(line);
    }
    case EM_LINEFROMCHAR:
      return t.LineFromChar(static_cast<int>(wParam) == -1 ? t.Caret() : static_cast<int>(wParam));
    case EM_LINELENGTH: {
      const int pos = static_cast<int>(wParam) == -1 ? t.Caret() : static_cast<int>(wParam);
      if (pos > t.Length()) return 0;
      return t.LineLength(t.LineFromChar(pos));
    }
    case EM_GETLINE: {
      auto* out = reinterpret_cast<LPWSTR>(lParam);
      if (out == nullptr) return 0;
      // Must be read before the copy, which overwrites it.
      WORD first = 0;  // the buffer's first word holds its room
      std::memcpy(&first, out, sizeof first);
      const int room = first;
      if (static_cast<int>(wParam) >= t.LineCount()) return 0;
      const std::wstring line = t.Line(static_cast<int>(wParam));
      const int n = std::min(static_cast<int>(line.size()), room);
      std::copy_n(line.c_str(), n, out);  // not terminated, as on Windows
      return n;
    }
    case EM_GETFIRSTVISIBLELINE: return t.MultiLine() ? s->firstLine : 0;
    case EM_SCROLLCARET: Refresh(hwnd, *s); return TRUE;
    case EM_LINESCROLL:
      if (!t.MultiLine()) return FALSE;
      s->firstLine = std::clamp(s->firstLine + static_cast<int>(lParam), 0, std::max(0, t.LineCount() - 1));
      // Counts a column as half a line height: 3 columns with 16-pixel lines move the view 24
      // pixels.
      s->xOffset = std::max(0, s->xOffset + static_cast<int>(wParam) * s->lineHeight / 2);
      ::InvalidateRect(hwnd, nullptr, TRUE);
      // Not Refresh, which would scroll back to the caret at once.
      PlaceCaret(hwnd, *s);
      return TRUE;
    case EM_SETREADONLY:
      SetStyleBit(hwnd, ES_READONLY, wParam != 0);
      ::InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case EM_SETPASSWORDCHAR: SetPasswordChar(hwnd, *s, static_cast<wchar_t>(wParam)); return 0;
    case EM_GETPASSWORDCHAR: return s->passwordChar;
    case EM_GETMODIFY: return s->modified ? TRUE : FALSE;
    case EM_SETMODIFY: s->modified = wParam != 0; return 0;
    case EM_POSFROMCHAR: {
      // The length itself is a valid position, the one after the last character.
      if (static_cast<int>(wParam) > t.Length()) return -1;
      const POINT p = PosOfChar(hwnd, *s, static_cast<int>(wParam));
      return MAKELRESULT(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
    }
    case EM_CHARFROMPOS: {
      const int pos = CharFromPoint(hwnd, *s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return MAKELRESULT(static_cast<WORD>(pos), static_cast<WORD>(t.LineFromChar(pos)));
    }
    default: break;
  }
  return ::DefWindowProcW(hwnd, msg, wParam, lParam);
}

WNDCLASSEXW EditClass() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  // Without this style the window would get no WM_LBUTTONDBLCLK, and double clicks would not
  // select words.
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = &EditProc;
  wc.cbWndExtra = sizeof(void*);
  wc.lpszClassName = WC_EDITW;
  return wc;
}

}  // namespace
}  // namespace ui::controls

PELK_SYSTEM_CLASS(edit, ui::controls::EditClass)
