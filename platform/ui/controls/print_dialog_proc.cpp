// The print dialogs' procedure: the printer list and its description, the
// page range and copies of the print form, the paper and orientation of the
// setup form, and what OK checks before it accepts them.
#include <algorithm>
#include <cwchar>

#include "platform/ui/controls/common_dialog_proc.h"
#include "platform/ui/controls/print_dialog_internal.h"
#include "platform/ui/windows_ui.h"

namespace ui::print_dialog {
namespace {

constexpr int kMaxCopies = 9999;

// The pointer leads into the byte vector, so it goes stale when ChangePrinter replaces
// state.printer; fetch it again after that.
DEVMODEW* Mode(DialogState& state) { return reinterpret_cast<DEVMODEW*>(state.printer.devMode.data()); }

void ShowPrinter(HWND dlg, const PrinterChoice& printer) {
  const wchar_t* status = !printer.readable ? L"无法访问" : printer.paused ? L"已暂停" : L"就绪";
  ::SetDlgItemTextW(dlg, kStatusId, status);
  ::SetDlgItemTextW(dlg, kTypeId, printer.driver.c_str());
  ::SetDlgItemTextW(dlg, kWhereId, printer.port.c_str());
  ::SetDlgItemTextW(dlg, kCommentId, printer.comment.c_str());
}

void ShowPaper(HWND dlg, DialogState& state) {
  HWND list = ::GetDlgItem(dlg, kPaperId);
  // The print form has no paper list, yet ChangePrinter calls this for both forms.
  if (list == nullptr) return;
  // The rows and state.papers are refilled together and in the same order, which lets
  // AcceptSetupForm use the selected row as an index.
  state.papers = PaperChoices(*Mode(state));
  ::SendMessageW(list, CB_RESETCONTENT, 0, 0);
  for (const PaperChoice& paper : state.papers)
    ::SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(paper.label.c_str()));
  // Without a matching row, -1 clears the selection, and OK then leaves the paper of the device
  // mode as it was.
  const size_t index = PaperIndex(state.papers, *Mode(state));
  ::SendMessageW(list, CB_SETCURSEL, index < state.papers.size() ? index : static_cast<WPARAM>(-1), 0);
  const bool landscape =
      (Mode(state)->dmFields & DM_ORIENTATION) != 0 && Mode(state)->dmOrientation == DMORIENT_LANDSCAPE;
  ::CheckRadioButton(dlg, kPortraitId, kLandscapeId, landscape ? kLandscapeId : kPortraitId);
}

// Another printer: its defaults, with the paper, orientation and copies chosen so far.
void ChangePrinter(HWND dlg, DialogState& state, const std::wstring& name) {
  PrinterChoice next = ReadPrinterChoice(name);
  // This has to come before the assignment below, which discards the old device mode the settings
  // are read from.
  KeepSettings(*Mode(state), reinterpret_cast<DEVMODEW*>(next.devMode.data()));
  state.printer = std::move(next);
  ShowPrinter(dlg, state.printer);
  ShowPaper(dlg, state);
}

// Reports a rejected value, then focuses its edit with the whole text selected, so that typing
// replaces it.
void Warn(HWND dlg, const DialogState& state, const std::wstring& text, int focusId) {
  ::MessageBoxW(dlg, text.c_str(), state.title.c_str(), MB_OK | MB_ICONWARNING);
  HWND edit = ::GetDlgItem(dlg, focusId);
  ui::SetDialogFocus(dlg, edit);
  ::SendMessageW(edit, EM_SETSEL, 0, -1);
}

// The edit's number; false for empty text or anything but digits.
bool ReadNumber(HWND dlg, int id, long* value) {
  wchar_t text[16] = L"";
  ::GetDlgItemTextW(dlg, id, text, 16);
  std::wstring digits = text;
  // For text made only of spaces the search gives npos, and the erase empties the string, which
  // the test below rejects.
  digits.erase(0, digits.find_first_not_of(L' '));
  while (!digits.empty() && digits.back() == L' ') digits.pop_back();
  // Nine digits at most keep the value, up to 999999999, inside a 32-bit long. A minus sign fails
  // the digit test, so a number read here is never negative.
  if (digits.empty() || digits.size() > 9 || digits.find_first_not_of(L"0123456789") != std::wstring::npos)
    return false;
  *value = std::wcstol(digits.c_str(), nullptr, 10);
  return true;
}

// The print form's choice, checked; false (a box said why) keeps the dialog open.
bool AcceptPrintForm(HWND dlg, DialogState& state) {
  const PRINTDLGW& pd = *state.pd;
  state.range = ::IsDlgButtonChecked(dlg, kPageRangeId) == BST_CHECKED   ? PD_PAGENUMS
                : ::IsDlgButtonChecked(dlg, kSelectionId) == BST_CHECKED ? PD_SELECTION
                                                                         : PD_ALLPAGES;
  if (state.range == PD_PAGENUMS) {
    long from = 0, to = 0;
    const bool fromRead = ReadNumber(dlg, kFromId, &from);
    bool toRead = ReadNumber(dlg, kToId, &to);
    // An empty "to" is the "from" page alone.
    if (fromRead && !toRead && ::GetWindowTextLengthW(::GetDlgItem(dlg, kToId)) == 0) {
      to = from;
      toRead = true;
    }
    // The limits are accepted in either order, so a minimum of 10 with a maximum of 1 still means
    // 1 to 10.
    const long low = std::min(pd.nMinPage, pd.nMaxPage), high = std::max(pd.nMinPage, pd.nMaxPage);
    const bool fromFits = fromRead && from >= low && from <= high;
    // The lower limit of "to" follows from from <= to. With pages 1 to 10, 3 and an empty "to"
    // give 3 to 3, while 8 and 5 fail; there "from" itself fits, so the focus goes to "to".
    const bool fits = fromFits && toRead && to <= high && from <= to;
    if (!fits) {
      const std::wstring text = L"页码必须在 " + std::to_wstring(low) + L" 到 " + std::to_wstring(high) +
                                L" 之间，且起始页不大于结束页。";
      Warn(dlg, state, text, fromFits ? kToId : kFromId);
      return false;
    }
    // Both numbers lie between limits that were WORDs themselves, so the casts lose nothing.
    state.fromPage = static_cast<WORD>(from);
    state.toPage = static_cast<WORD>(to);
  }
  long copies = 0;
  if (!ReadNumber(dlg, kCopiesId, &copies) || copies < 1 || copies > kMaxCopies) {
    Warn(dlg, state, L"份数必须在 1 到 " + std::to_wstring(kMaxCopies) + L" 之间。", kCopiesId);
    return false;
  }
  state.copies = static_cast<int>(copies);
  state.collate = ::IsDlgButtonChecked(dlg, kCollateId) == BST_CHECKED;
  return true;
}

void AcceptSetupForm(HWND dlg, DialogState& state) {
  DEVMODEW* mode = Mode(state);
  // CB_GETCURSEL answers a negative value when no row is selected; the paper is then not touched.
  const LRESULT row = ::SendDlgItemMessageW(dlg, kPaperId, CB_GETCURSEL, 0, 0);
  if (row >= 0 && static_cast<size_t>(row) < state.papers.size())
    ApplyPaper(mode, state.papers[static_cast<size_t>(row)]);
  mode->dmFields |= DM_ORIENTATION;
  mode->dmOrientation = static_cast<short>(
      ::IsDlgButtonChecked(dlg, kLandscapeId) == BST_CHECKED ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT);
}

void InitPrintForm(HWND dlg, DialogState& state) {
  const PRINTDLGW& pd = *state.pd;
  const DWORD flags = pd.Flags;
  // A requested range or selection counts only if its button is not disabled by the matching PD_NO
  // flag; otherwise all pages is checked. CheckRadioButton clears every id between its two bounds,
  // so the three ids must stay consecutive.
  const int checked = (flags & PD_PAGENUMS) != 0 && (flags & PD_NOPAGENUMS) == 0     ? kPageRangeId
                      : (flags & PD_SELECTION) != 0 && (flags & PD_NOSELECTION) == 0 ? kSelectionId
                                                                                     : kAllPagesId;
  ::CheckRadioButton(dlg, kAllPagesId, kPageRangeId, checked);
  ::EnableWindow(::GetDlgItem(dlg, kSelectionId), (flags & PD_NOSELECTION) == 0);
  const bool pageNumbers = (flags & PD_NOPAGENUMS) == 0;
  for (int id : {kPageRangeId, kFromId, kToId}) ::EnableWindow(::GetDlgItem(dlg, id), pageNumbers);
  if (pageNumbers) {
    // The range shown is the caller's, else the document's pages.
    const WORD from = pd.nFromPage != 0 ? pd.nFromPage : pd.nMinPage;
    // Zero means "not given", separately for each end: pages 1 to 12 with nFromPage 0 and nToPage
    // 5 show 1 to 5.
    const WORD to = pd.nToPage != 0 ? pd.nToPage : pd.nMaxPage;
    ::SetDlgItemInt(dlg, kFromId, from, FALSE);
    ::SetDlgItemInt(dlg, kToId, to, FALSE);
  }
  // An nCopies of 0 shows as 1. Under PD_USEDEVMODECOPIES a marked, positive dmCopies wins, so
  // nCopies 1 with dmCopies 3 shows 3. The edit never starts above kMaxCopies, which OK would
  // refuse.
  int copies = std::max<int>(1, pd.nCopies);
  const DEVMODEW* mode = Mode(state);
  if ((flags & PD_USEDEVMODECOPIES) != 0 && (mode->dmFields & DM_COPIES) != 0 && mode->dmCopies > 0)
    copies = mode->dmCopies;
  ::SetDlgItemInt(dlg, kCopiesId, static_cast<UINT>(std::min(copies, kMaxCopies)), FALSE);
  ::CheckDlgButton(dlg, kCollateId, (flags & PD_COLLATE) != 0 ? BST_CHECKED : BST_UNCHECKED);
}

// Answers WM_INITDIALOG.
INT_PTR OnInit(HWND dlg, DialogState& state) {
  HWND list = ::GetDlgItem(dlg, kPrinterId);
  // The rows are added in the order of state.printers, and the list has no sort style, so a row
  // number is also an index into that vector.
  for (const std::wstring& name : state.printers)
    ::SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  const auto at = std::find(state.printers.begin(), state.printers.end(), state.printer.name);
  ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(at - state.printers.begin()), 0);
  ShowPrinter(dlg, state.printer);
  if (state.setup) {
    ShowPaper(dlg, state);
  } else {
    InitPrintForm(dlg, state);
  }
  return TRUE;  // the first tab stop takes the focus
}

void OnCommand(HWND dlg, DialogState& state, int id, int code) {
  switch (id) {
    case IDOK:
      if (state.setup) {
        AcceptSetupForm(dlg, state);
      } else if (!AcceptPrintForm(dlg, state)) {
        return;
      }
      ::EndDialog(dlg, IDOK);
      return;
    // A printer picked before Cancel stays in the state, so the dialog's result, not the state,
    // tells whether the choice counts.
    case IDCANCEL: ::EndDialog(dlg, IDCANCEL); return;
    case kPrinterId: {
      if (code != CBN_SELCHANGE) return;
      const LRESULT row = ::SendDlgItemMessageW(dlg, kPrinterId, CB_GETCURSEL, 0, 0);
      if (row < 0 || static_cast<size_t>(row) >= state.printers.size()) return;
      // Picking the current printer again must not reload its defaults over the device mode in
      // use.
      if (state.printers[static_cast<size_t>(row)] != state.printer.name)
        ChangePrinter(dlg, state, state.printers[static_cast<size_t>(row)]);
      return;
    }
    // The focus test separates typing from the SetDlgItemInt calls in InitPrintForm, which raise
    // EN_CHANGE as well and would otherwise switch a fresh dialog from all pages to the range.
    case kFromId:
    case kToId:
      // Typing a page number chooses the range.
      if (code == EN_CHANGE && ::GetFocus() == ::GetDlgItem(dlg, id))
        ::CheckRadioButton(dlg, kAllPagesId, kPageRangeId, kPageRangeId);
      return;
    default: return;
  }
}

}  // namespace

INT_PTR CALLBACK DialogProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  return CommonDialogProc<DialogState>(dlg, msg, wParam, lParam, OnInit, OnCommand);
}

}  // namespace ui::print_dialog
