// Dialogs made from templates: modeless and modal, the modal loop, and
// dialog units.
#include <cwchar>

#include "platform/ui/controls/control_common.h"
#include "platform/ui/controls/dialog_internal.h"
#include "platform/ui/controls/dialog_template.h"
#include "platform/ui/controls/resource_images.h"
#include "platform/ui/windows_ui.h"

namespace ui::internal {
namespace {

// Multiplies before dividing and adds half the divisor away from zero, so results round to the
// nearest pixel and negative units mirror positive ones. With base 7 and divisor 4, 5 units give
// (35 + 2) / 4 = 9 and -5 units give -9.
int Scale(int units, int base, int divisor) {
  return (units * base + (units >= 0 ? divisor / 2 : -divisor / 2)) / divisor;
}

// Scales the edges, not the width and height, so controls that touch in dialog units still touch
// in pixels. The price is that equal widths can differ by a pixel: with base 7, 0 to 5 becomes 0
// to 9, but 2 to 7 becomes 4 to 12.
RECT ToPixels(const RECT& rect, SIZE base) {
  return RECT{Scale(rect.left, base.cx, 4), Scale(rect.top, base.cy, 8), Scale(rect.right, base.cx, 4),
              Scale(rect.bottom, base.cy, 8)};
}

HFONT TemplateFont(const DialogTemplateInfo& info) {
  LOGFONTW lf{};
  HDC screen = ::GetDC(nullptr);
  const int dpi = screen != nullptr ? ::GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen != nullptr) ::ReleaseDC(nullptr, screen);
  // A negative height asks for the character height without internal leading. The 36 is half of 72
  // and rounds to nearest: 8 points at 96 dpi give (768 + 36) / 72 = 11, so -11.
  lf.lfHeight = -((info.pointSize * (dpi > 0 ? dpi : 96) + 36) / 72);
  lf.lfWeight = info.weight;
  lf.lfItalic = info.italic ? 1 : 0;
  lf.lfCharSet = DEFAULT_CHARSET;
  // The copy stops one short of the array; the zeroed LOGFONTW supplies the terminator for a long
  // face name.
  std::wcsncpy(lf.lfFaceName, info.face.c_str(), LF_FACESIZE - 1);
  return ::CreateFontIndirectW(&lf);
}

// Where a dialog goes: template units from the owner's client area (or the
// screen), or centred with DS_CENTER.
RECT PlaceDialog(const DialogTemplateInfo& info, HWND parent, SIZE base) {
  const RECT client = ToPixels(info.rect, base);
  // The template's size is that of the client area, so the frame, caption and menu are added
  // around it to get the window size.
  RECT frame{0, 0, client.right - client.left, client.bottom - client.top};
  DWORD exStyle = info.exStyle | ((info.style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0);
  ::AdjustWindowRectEx(&frame, info.style, !info.menu.empty(), exStyle);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  POINT at{client.left, client.top};
  // A child's position is relative to its parent's client area already, so it must not be
  // converted to screen coordinates.
  if (info.style & WS_CHILD) return RECT{at.x, at.y, at.x + width, at.y + height};
  if (info.style & (DS_CENTER | DS_CENTERMOUSE)) {
    RECT around{0, 0, 0, 0};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &around, 0);
    // A visible owner replaces the work area as the thing to centre over; a hidden one is no use
    // to the user as a reference.
    if (parent != nullptr && ::IsWindowVisible(parent)) ::GetWindowRect(parent, &around);
    at.x = (around.left + around.right - width) / 2;
    at.y = (around.top + around.bottom - height) / 2;
  } else if (parent != nullptr && !(info.style & DS_ABSALIGN)) {
    ::ClientToScreen(parent, &at);
  }
  return RECT{at.x, at.y, at.x + width, at.y + height};
}

// Builds the window hidden, gives it its font, creates the controls, sends WM_INITDIALOG and only
// then shows it. Returns null when a step fails or when the dialog procedure destroys the dialog
// during WM_INITDIALOG.
HWND CreateFromInfo(HINSTANCE instance, const DialogTemplateInfo& info, HWND parent, DLGPROC proc,
                    LPARAM param, bool modal) {
  // The font comes before the window because its base units decide the size of the window and of
  // every control. Without DS_SETFONT, or when the font can't be made, the default control font is
  // measured instead.
  HFONT font = (info.style & DS_SETFONT) ? TemplateFont(info) : nullptr;
  const SIZE base = FontBaseUnits(font != nullptr ? font : ui::controls::DefaultControlFont());
  HWND owner = parent;
  // Only a top-level window can own a popup, so a control passed as parent stands for the window
  // it sits in. PlaceDialog then measures from that window too.
  if (!(info.style & WS_CHILD) && owner != nullptr) owner = ::GetAncestor(owner, GA_ROOT);
  const DWORD exStyle = info.exStyle | ((info.style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0);
  // Held back so that nobody sees a half-built dialog; info.style still has the bit for the
  // decision to show it below.
  const DWORD style = info.style & ~WS_VISIBLE;
  HWND dlg = CreateDialogWindow(exStyle, info.className, info.caption.c_str(), style,
                                PlaceDialog(info, owner, base), owner, instance, proc, nullptr);
  DialogState* state = dlg != nullptr ? FindDialogState(dlg) : nullptr;
  if (state == nullptr) {
    if (dlg != nullptr) ::DestroyWindow(dlg);
    // The state doesn't own the font yet, so it has to be deleted by hand here.
    if (font != nullptr) ::DeleteObject(font);
    return nullptr;
  }
  state->modal = modal;
  if (font != nullptr) {
    // From here on the font belongs to the dialog's state, which is why the later failure path
    // only destroys the window.
    state->ownedFont = font;
    ::SendMessageW(dlg, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    state->font = font;
  } else {
    state->font = ui::controls::DefaultControlFont();
  }
  for (const DialogItemInfo& item : info.items) {
    const RECT r = ToPixels(item.rect, base);
    // For a child window the menu parameter carries the control id, which is what GetDlgItem later
    // looks for.
    HWND control =
        ::CreateWindowExW(item.exStyle | WS_EX_NOPARENTNOTIFY, item.className.c_str(), item.text.c_str(),
                          item.style | WS_CHILD, r.left, r.top, r.right - r.left, r.bottom - r.top, dlg,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(item.id)), instance,
                          item.creationData.empty() ? nullptr : const_cast<BYTE*>(item.creationData.data()));
    if (control == nullptr) {
      if (info.style & DS_NOFAILCREATE) continue;
      ::DestroyWindow(dlg);
      return nullptr;
    }
    ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(state->font), FALSE);
    // The first control that reports itself as the default push button wins; 0 means none has been
    // found yet.
    if (state->defId == 0 && (::SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON))
      state->defId = item.id;
  }
  HWND first = ::GetNextDlgTabItem(dlg, nullptr, FALSE);
  const LRESULT setFocus = ::SendMessageW(dlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
  // WM_INITDIALOG runs the program's code, which may destroy the dialog, so both the window and
  // the state pointer are checked afresh before use.
  if (!::IsWindow(dlg)) return nullptr;
  state = FindDialogState(dlg);
  if (state == nullptr) return nullptr;
  // A nonzero answer leaves the focus to us. After zero the procedure has placed it itself, so the
  // child holding it is recorded, with the first tab stop as fallback.
  if (setFocus != 0 && first != nullptr) state->focus = first;
  if (state->focus == nullptr)
    state->focus = ::GetFocus() != nullptr && ::IsChild(dlg, ::GetFocus()) ? ::GetFocus() : first;
  // A modal dialog is shown even without WS_VISIBLE, since its disabled owner would leave the user
  // stuck. One already ended in WM_INITDIALOG stays hidden.
  if ((info.style & WS_VISIBLE) || modal) {
    if (!state->ended) {
      ::ShowWindow(dlg, SW_SHOWNORMAL);
      if (setFocus != 0 && first != nullptr) ui::SetDialogFocus(dlg, first);
    }
  }
  return dlg;
}

bool ReadTemplate(const void* bytes, size_t size, DialogTemplateInfo* info) {
  if (ReadDialogTemplate(bytes, size, info)) return true;
  SetLastError(ERROR_INVALID_DATA);
  return false;
}

bool FindTemplate(HINSTANCE instance, LPCWSTR name, DialogTemplateInfo* info, HINSTANCE* from) {
  const std::vector<BYTE> bytes = ui::LoadResourceBytes(instance, name, RT_DIALOG, from);
  if (bytes.empty()) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return false;
  }
  return ReadTemplate(bytes.data(), bytes.size(), info);
}

// Runs its own message loop until the state says ended or the window is gone. Returns the state's
// result, 0 if the window vanished first, or -1 if the dialog couldn't be created.
INT_PTR RunModal(HINSTANCE instance, const DialogTemplateInfo& info, HWND parent, DLGPROC proc,
                 LPARAM param) {
  HWND owner = parent != nullptr ? ::GetAncestor(parent, GA_ROOT) : nullptr;
  // Only an owner that was enabled is disabled and later enabled again; one already disabled by an
  // outer modal dialog stays that way.
  const bool disable = owner != nullptr && ::IsWindowEnabled(owner);
  if (disable) ::EnableWindow(owner, FALSE);
  HWND dlg = CreateFromInfo(instance, info, parent, proc, param, true);
  if (dlg == nullptr) {
    if (disable && ::IsWindow(owner)) ::EnableWindow(owner, TRUE);
    return -1;
  }
  DialogState* state = FindDialogState(dlg);
  state->owner = disable ? owner : nullptr;
  bool quit = false;
  WPARAM quitCode = 0;
  bool idleSent = false;
  while (::IsWindow(dlg) && !FindDialogState(dlg)->ended) {
    MSG msg;
    // Peeking instead of blocking lets the loop notice an empty queue and send WM_ENTERIDLE before
    // it waits.
    if (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        // The quit message has been taken off the queue, so its code is kept and posted again at
        // the end for the outer loop.
        quit = true;
        quitCode = msg.wParam;
        break;
      }
      idleSent = false;
      // IsDialogMessageW dispatches the dialog's own messages itself; only those of other windows
      // are left to dispatch here.
      if (!::IsDialogMessageW(dlg, &msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
      }
      continue;
    }
    // The owner hears once each time the queue runs dry.
    if (!idleSent && owner != nullptr && !(info.style & DS_NOIDLEMSG)) {
      idleSent = true;
      ::SendMessageW(owner, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(dlg));
      // Back to the top before waiting, because the owner's handler may have posted messages or
      // ended the dialog.
      continue;
    }
    ::WaitMessage();
    idleSent = false;
  }
  INT_PTR result = 0;
  if (::IsWindow(dlg)) {
    result = FindDialogState(dlg)->result;
    // The owner is enabled before the dialog goes away; a disabled window can't take the
    // activation, which would then pass to some other window.
    if (disable && ::IsWindow(owner)) ::EnableWindow(owner, TRUE);
    ::DestroyWindow(dlg);
  } else if (disable && ::IsWindow(owner)) {
    ::EnableWindow(owner, TRUE);
  }
  if (owner != nullptr && ::IsWindow(owner) && ::IsWindowVisible(owner)) ::SetActiveWindow(owner);
  if (quit) ::PostQuitMessage(static_cast<int>(quitCode));
  return result;
}

}  // namespace
}  // namespace ui::internal

using namespace ui::internal;

HWND CreateDialogIndirectParamW(HINSTANCE hInstance, LPCDLGTEMPLATEW lpTemplate, HWND hWndParent,
                                DLGPROC lpDialogFunc, LPARAM dwInitParam) {
  ui::DialogTemplateInfo info;
  if (!ReadTemplate(lpTemplate, 0, &info)) return nullptr;
  return CreateFromInfo(hInstance, info, hWndParent, lpDialogFunc, dwInitParam, false);
}

HWND CreateDialogParamW(HINSTANCE hInstance, LPCWSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                        LPARAM dwInitParam) {
  ui::DialogTemplateInfo info;
  HINSTANCE from = hInstance;
  if (!FindTemplate(hInstance, lpTemplateName, &info, &from)) return nullptr;
  return CreateFromInfo(from, info, hWndParent, lpDialogFunc, dwInitParam, false);
}

INT_PTR DialogBoxIndirectParamW(HINSTANCE hInstance, LPCDLGTEMPLATEW hDialogTemplate, HWND hWndParent,
                                DLGPROC lpDialogFunc, LPARAM dwInitParam) {
  ui::DialogTemplateInfo info;
  // Failure is -1 and not 0, because 0 can be a dialog's ordinary result.
  if (!ReadTemplate(hDialogTemplate, 0, &info)) return -1;
  return RunModal(hInstance, info, hWndParent, lpDialogFunc, dwInitParam);
}

INT_PTR DialogBoxParamW(HINSTANCE hInstance, LPCWSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                        LPARAM dwInitParam) {
  ui::DialogTemplateInfo info;
  HINSTANCE from = hInstance;
  if (!FindTemplate(hInstance, lpTemplateName, &info, &from)) return -1;
  return RunModal(from, info, hWndParent, lpDialogFunc, dwInitParam);
}

// Packs the default control font's width in the low word and height in the high word. Dialogs with
// their own font need MapDialogRect.
LONG GetDialogBaseUnits() {
  const SIZE base = FontBaseUnits(ui::controls::DefaultControlFont());
  return MAKELONG(base.cx, base.cy);
}

// Converts in place with the dialog's current font. With base units of 8 by 16, {4, 8, 40, 16}
// becomes {8, 16, 80, 32}.
BOOL MapDialogRect(HWND hDlg, LPRECT lpRect) {
  DialogState* state = FindDialogState(hDlg);
  if (state == nullptr || lpRect == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  *lpRect = ToPixels(*lpRect, FontBaseUnits(state->font));
  return TRUE;
}
