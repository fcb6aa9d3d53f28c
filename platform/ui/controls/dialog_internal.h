// What the dialog sources share: the state behind a dialog window.
#pragma once

#include "platform/ui/controls/dialog.h"

namespace ui::internal {

struct DialogState {
  HFONT font = nullptr;       // WM_SETFONT's font, answered by WM_GETFONT
  HFONT ownedFont = nullptr;  // made from the template: the dialog deletes this one only
  HWND focus = nullptr;       // the control that had the focus, given back on activation
  int defId = 0;              // DM_SETDEFID's id; 0 when none was set
  bool modal = false;
  bool ended = false;
  INT_PTR result = 0;
  HWND owner = nullptr;  // disabled by a modal dialog
};

// The property holding the state: a program's class may use the extra bytes
// after DWLP_USER for itself.
constexpr wchar_t kDialogStateProp[] = L"PelkDialogState";

// Null when hwnd is no dialog (of our class or a class calling DefDlgProcW).
DialogState* FindDialogState(HWND hwnd);

// Creates a window of class "#32770" whose dialog procedure is proc from its
// first message on; createParam reaches WM_NCCREATE as lpCreateParams.
HWND CreateDialogWindow(DWORD exStyle, const std::wstring& className, LPCWSTR title, DWORD style, RECT rect,
                        HWND parent, HINSTANCE instance, DLGPROC proc, LPVOID createParam);

// Base units (average width, height) of a font.
SIZE FontBaseUnits(HFONT font);

}  // namespace ui::internal
