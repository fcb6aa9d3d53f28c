// The print dialogs' templates: the print form and the setup form.
#include "platform/ui/controls/dialog_template.h"
#include "platform/ui/controls/print_dialog_internal.h"
#include "platform/ui/windows_ui.h"

namespace ui::print_dialog {
namespace {

// Builds the print and setup forms as in-memory dialog templates. Each form starts a builder with
// its caption and size, has PrinterGroup add the part they share, chains its own controls and
// takes the finished bytes. The control ids are the link to the dialog procedure, which finds
// controls by them; -1 marks labels and frames it never looks up. The order of the items matters,
// since it sets the tab order, the radio groups and which control a label's access key reaches.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// DS_CENTER places the window, so both forms can give 0, 0 as their corner.
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;

// The printer group both forms open with.
DialogTemplateBuilder& PrinterGroup(DialogTemplateBuilder& builder) {
  // The value fields use SS_NOPREFIX so that an ampersand in a driver, port or comment text is
  // shown instead of underlining the next letter. The combo box rectangle, 16 to 120, covers the
  // opened list as well as the closed field. CBS_SORT must stay out, because the procedure uses
  // row numbers as indexes into state.printers.
  return builder.Font(9, L"MS Shell Dlg")
      .Item(DialogAtom::Button, -1, RECT{7, 4, 293, 86}, kChild | BS_GROUPBOX, L"打印机")
      .Item(DialogAtom::Static, -1, RECT{14, 18, 52, 28}, kChild | SS_LEFT, L"名称(&N):")
      .Item(DialogAtom::ComboBox, kPrinterId, RECT{54, 16, 286, 120},
            kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST)
      .Item(DialogAtom::Static, -1, RECT{14, 34, 52, 44}, kChild | SS_LEFT, L"状态:")
      .Item(DialogAtom::Static, kStatusId, RECT{54, 34, 286, 44}, kChild | SS_LEFT | SS_NOPREFIX)
      .Item(DialogAtom::Static, -1, RECT{14, 46, 52, 56}, kChild | SS_LEFT, L"类型:")
      .Item(DialogAtom::Static, kTypeId, RECT{54, 46, 286, 56}, kChild | SS_LEFT | SS_NOPREFIX)
      .Item(DialogAtom::Static, -1, RECT{14, 58, 52, 68}, kChild | SS_LEFT, L"位置:")
      .Item(DialogAtom::Static, kWhereId, RECT{54, 58, 286, 68}, kChild | SS_LEFT | SS_NOPREFIX)
      .Item(DialogAtom::Static, -1, RECT{14, 70, 52, 80}, kChild | SS_LEFT, L"备注:")
      .Item(DialogAtom::Static, kCommentId, RECT{54, 70, 286, 80}, kChild | SS_LEFT | SS_NOPREFIX);
}

}  // namespace

// WS_GROUP on the first radio button opens the group and WS_GROUP on the "from" edit closes it,
// which keeps the arrow keys among the three page choices. Each edit follows its label directly,
// so the label's access key lands on it. ES_NUMBER only hinders typing other characters; empty or
// too large numbers are still left to the checks on OK.
std::vector<BYTE> PrintTemplate() {
  DialogTemplateBuilder builder(kDialogStyle, RECT{0, 0, 300, 190}, L"打印");
  return PrinterGroup(builder)
      .Item(DialogAtom::Button, -1, RECT{7, 92, 150, 162}, kChild | BS_GROUPBOX, L"页面范围")
      .Item(DialogAtom::Button, kAllPagesId, RECT{14, 104, 140, 114},
            kChild | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, L"全部(&A)")
      .Item(DialogAtom::Button, kSelectionId, RECT{14, 116, 140, 126}, kChild | BS_AUTORADIOBUTTON,
            L"选定范围(&S)")
      .Item(DialogAtom::Button, kPageRangeId, RECT{14, 128, 140, 138}, kChild | BS_AUTORADIOBUTTON,
            L"页码范围(&G)")
      .Item(DialogAtom::Static, -1, RECT{24, 145, 44, 155}, kChild | SS_LEFT, L"从(&F):")
      .Item(DialogAtom::Edit, kFromId, RECT{46, 143, 76, 155},
            kChild | WS_TABSTOP | WS_GROUP | WS_BORDER | ES_NUMBER | ES_AUTOHSCROLL)
      .Item(DialogAtom::Static, -1, RECT{82, 145, 102, 155}, kChild | SS_LEFT, L"到(&T):")
      .Item(DialogAtom::Edit, kToId, RECT{104, 143, 134, 155},
            kChild | WS_TABSTOP | WS_BORDER | ES_NUMBER | ES_AUTOHSCROLL)
      .Item(DialogAtom::Button, -1, RECT{156, 92, 293, 162}, kChild | BS_GROUPBOX, L"份数")
      .Item(DialogAtom::Static, -1, RECT{163, 106, 203, 116}, kChild | SS_LEFT, L"份数(&C):")
      .Item(DialogAtom::Edit, kCopiesId, RECT{205, 104, 245, 116},
            kChild | WS_TABSTOP | WS_GROUP | WS_BORDER | ES_NUMBER | ES_AUTOHSCROLL)
      .Item(DialogAtom::Button, kCollateId, RECT{163, 124, 286, 134}, kChild | WS_TABSTOP | BS_AUTOCHECKBOX,
            L"逐份打印(&O)")
      .Item(DialogAtom::Button, IDOK, RECT{180, 169, 233, 183},
            kChild | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, L"确定")
      .Item(DialogAtom::Button, IDCANCEL, RECT{240, 169, 293, 183}, kChild | WS_TABSTOP | BS_PUSHBUTTON,
            L"取消")
      .Bytes();
}

// Shares the width of 300 with the print form, as the printer group is laid out for it, but needs
// less height. WS_GROUP on the portrait button and on OK encloses the two orientation buttons as
// one group. The paper list is unsorted for the same reason as the printer list: its rows are
// indexes into state.papers.
std::vector<BYTE> SetupTemplate() {
  DialogTemplateBuilder builder(kDialogStyle, RECT{0, 0, 300, 160}, L"打印设置");
  // The paper and orientation frames end at 132 and the buttons start at 139; a taller frame means
  // moving the buttons and raising the form's height of 160.
  return PrinterGroup(builder)
      .Item(DialogAtom::Button, -1, RECT{7, 92, 190, 132}, kChild | BS_GROUPBOX, L"纸张")
      .Item(DialogAtom::Static, -1, RECT{14, 108, 46, 118}, kChild | SS_LEFT, L"大小(&Z):")
      .Item(DialogAtom::ComboBox, kPaperId, RECT{48, 106, 184, 200},
            kChild | WS_TABSTOP | WS_GROUP | WS_VSCROLL | CBS_DROPDOWNLIST)
      .Item(DialogAtom::Button, -1, RECT{196, 92, 293, 132}, kChild | BS_GROUPBOX, L"方向")
      .Item(DialogAtom::Button, kPortraitId, RECT{203, 104, 286, 114},
            kChild | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, L"纵向(&O)")
      .Item(DialogAtom::Button, kLandscapeId, RECT{203, 116, 286, 126}, kChild | BS_AUTORADIOBUTTON,
            L"横向(&A)")
      .Item(DialogAtom::Button, IDOK, RECT{180, 139, 233, 153},
            kChild | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, L"确定")
      .Item(DialogAtom::Button, IDCANCEL, RECT{240, 139, 293, 153}, kChild | WS_TABSTOP | BS_PUSHBUTTON,
            L"取消")
      .Bytes();
}

}  // namespace ui::print_dialog
