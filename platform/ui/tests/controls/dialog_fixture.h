// A dialog holding the standard controls, built from a template in code,
// shared by the dialog and control tests.
#pragma once

#include <vector>

#include "platform/ui/controls/dialog_template.h"
#include "platform/ui/windows_ui.h"

namespace ui_test {

// Builds, in memory, the template of one dialog with a label, edits, a check box, radio buttons
// and push buttons, and names its controls by id. Tests pass the bytes through AsTemplate to the
// dialog functions and then find the controls by these ids. The order of the items matters: it
// sets the tab order, and some tests also address items by index.
enum FixtureId {
  kLabel = 101,
  kName = 102,
  kPassword = 103,
  kReceipt = 104,
  kPayGroup = 105,
  kCash = 106,
  kCard = 107,
  kMember = 108,
  kNotes = 109,
};

// Tab order: name, password, receipt, cash, notes, OK, Cancel. The pay
// radio buttons form one group; OK is the default button.
inline std::vector<BYTE> FixtureTemplate(DWORD extraStyle = 0) {
  // A group runs from one WS_GROUP control to the next, so Cash opens the pay group and Notes ends
  // it. Removing the style from Notes would let the arrow keys run on into the edit.
  constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
  using ui::DialogAtom;
  // Rectangles are in dialog units and give edges, not sizes. An extra style such as WS_VISIBLE is
  // added to the fixed ones.
  return ui::DialogTemplateBuilder(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | extraStyle,
                                   RECT{10, 10, 230, 170}, L"收银设置")
      .Font(9, L"MS Shell Dlg")
      .Item(DialogAtom::Static, kLabel, RECT{5, 6, 45, 16}, kChild | SS_LEFT, L"&Name:")
      .Item(DialogAtom::Edit, kName, RECT{50, 5, 150, 17}, kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL)
      .Item(DialogAtom::Edit, kPassword, RECT{50, 22, 150, 34},
            kChild | WS_TABSTOP | WS_BORDER | ES_PASSWORD | ES_AUTOHSCROLL)
      .Item(DialogAtom::Button, kReceipt, RECT{5, 40, 150, 50}, kChild | WS_TABSTOP | BS_AUTOCHECKBOX,
            L"&Print receipt")
      .Item(DialogAtom::Button, kPayGroup, RECT{5, 54, 150, 100}, kChild | BS_GROUPBOX, L"Pay")
      .Item(DialogAtom::Button, kCash, RECT{10, 64, 100, 74},
            kChild | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, L"&Cash")
      .Item(DialogAtom::Button, kCard, RECT{10, 76, 100, 86}, kChild | BS_AUTORADIOBUTTON, L"Car&d")
      .Item(DialogAtom::Button, kMember, RECT{10, 88, 100, 98}, kChild | BS_AUTORADIOBUTTON, L"&Member")
      .Item(DialogAtom::Edit, kNotes, RECT{5, 104, 150, 140},
            kChild | WS_TABSTOP | WS_GROUP | WS_BORDER | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL)
      .Item(DialogAtom::Button, IDOK, RECT{160, 5, 210, 19},
            kChild | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, L"OK")
      .Item(DialogAtom::Button, IDCANCEL, RECT{160, 24, 210, 38}, kChild | WS_TABSTOP | BS_PUSHBUTTON,
            L"Cancel")
      .Bytes();
}

// Points into the vector without copying, so the vector must stay alive and unchanged while the
// template is read.
inline LPCDLGTEMPLATEW AsTemplate(const std::vector<BYTE>& bytes) {
  return reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data());
}

}  // namespace ui_test
