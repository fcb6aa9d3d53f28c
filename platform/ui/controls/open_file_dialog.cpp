// GetOpenFileNameW: checks the caller's structure, works out the starting
// folder, filter and name, runs the dialog from a template built here and
// writes the choice back.
#include <algorithm>

#include "platform/ui/controls/common_dialog_error.h"
#include "platform/ui/controls/dialog_template.h"
#include "platform/ui/controls/open_file_dialog.h"
#include "platform/ui/windows_ui.h"

namespace {

using namespace ui::open_file;

// One DialogState, local to GetOpenFileNameW, carries the whole exchange. StartState fills it from
// the caller's structure, DialogProc gets its address as the dialog parameter and updates it while
// the modal loop runs, and the write-back reads it once the dialog has ended with IDOK. A failure
// records a common dialog error code; a cancel returns FALSE without setting one.
std::vector<BYTE> DialogTemplate(const std::wstring& title) {
  constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
  using ui::DialogAtom;
  // The list box has no LBS_SORT and the combo no CBS_SORT: the procedure uses their row numbers
  // as indexes into entries and filters, so rows must stay in insertion order.
  return ui::DialogTemplateBuilder(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER,
                                   RECT{0, 0, 280, 196}, title)
      .Font(9, L"MS Shell Dlg")
      .Item(DialogAtom::Static, -1, RECT{7, 8, 47, 18}, kChild | SS_LEFT, L"查找范围(&I):")
      // A read-only edit: a long folder scrolls instead of being cut.
      .Item(DialogAtom::Edit, kFolderId, RECT{50, 6, 273, 18},
            kChild | WS_BORDER | ES_READONLY | ES_AUTOHSCROLL)
      .Item(DialogAtom::ListBox, kListId, RECT{7, 23, 273, 141},
            kChild | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT)
      .Item(DialogAtom::Static, -1, RECT{7, 150, 65, 160}, kChild | SS_LEFT, L"文件名(&N):")
      .Item(DialogAtom::Edit, kNameId, RECT{68, 148, 214, 160},
            kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL)
      .Item(DialogAtom::Static, -1, RECT{7, 170, 65, 180}, kChild | SS_LEFT, L"文件类型(&T):")
      .Item(DialogAtom::ComboBox, kTypeId, RECT{68, 168, 214, 240}, kChild | WS_TABSTOP | CBS_DROPDOWNLIST)
      .Item(DialogAtom::Button, IDOK, RECT{220, 147, 273, 161}, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON,
            L"打开(&O)")
      .Item(DialogAtom::Button, IDCANCEL, RECT{220, 167, 273, 181}, kChild | WS_TABSTOP | BS_PUSHBUTTON,
            L"取消")
      .Bytes();
}

// The folder, name and filter the dialog opens with. An initial name with a
// folder starts there; one with wildcards is the filter.
void StartState(OPENFILENAMEW* ofn, DialogState* state) {
  const std::wstring cwd = CurrentFolder();
  state->folder = cwd;
  if (ofn->lpstrInitialDir != nullptr && *ofn->lpstrInitialDir != L'\0') {
    // A relative initial folder counts from the current one: "docs\a" under "/home/u" gives
    // "/home/u/docs/a". If that is no folder, the current one stays.
    const std::wstring initial = JoinPath(cwd, ofn->lpstrInitialDir);
    if (IsFolder(initial)) state->folder = initial;
  }

  state->filters = ui::ParseFileFilters(ofn->lpstrFilter);
  const std::vector<ui::FileFilter> custom = ui::ParseFileFilters(ofn->lpstrCustomFilter);
  // Index 0 asks for the custom filter. filterIndex then stays -1, so no combo row is selected.
  if (ofn->nFilterIndex == 0 && !custom.empty()) {
    state->patterns = custom[0].patterns;
  } else if (!state->filters.empty()) {
    // The index counts from 1, and one out of range falls back to the first filter: with three
    // filters, 2 gives row 1 and 5 gives row 0.
    const DWORD index =
        ofn->nFilterIndex >= 1 && ofn->nFilterIndex <= state->filters.size() ? ofn->nFilterIndex : 1;
    state->filterIndex = static_cast<int>(index) - 1;
    state->patterns = state->filters[index - 1].patterns;
  }

  // The search is bounded by nMaxFile, so a buffer without a NUL is not read past its end.
  std::wstring name(ofn->lpstrFile, std::find(ofn->lpstrFile, ofn->lpstrFile + ofn->nMaxFile, L'\0'));
  std::replace(name.begin(), name.end(), L'\\', L'/');
  const std::wstring folderPart = ui::open_file::FolderPart(name);
  // With folder "/d", "sub\a.txt" opens "/d/sub" with "a.txt" in the name box. When the folder
  // does not exist, the name keeps its path.
  if (!folderPart.empty() && IsFolder(JoinPath(state->folder, folderPart))) {
    state->folder = JoinPath(state->folder, folderPart);
    name = NamePart(name);
  }
  // A slash still present here belongs to a folder that was not found, so such a name is not used
  // as a pattern.
  if (ui::HasWildcards(name) && name.find(L'/') == std::wstring::npos) {
    state->patterns = name;
    state->typedPattern = true;
  }
  state->initialName = name;
}

// A typed pattern goes to the custom filter after its description, when it fits.
void SaveCustomFilter(OPENFILENAMEW* ofn, const DialogState& state) {
  if (!state.typedPattern || ofn->lpstrCustomFilter == nullptr) return;
  const std::wstring description = ofn->lpstrCustomFilter;
  // One NUL after the description and two at the end: "Mine" with "*.c" needs 4 + 1 + 3 + 2 = 10
  // characters.
  const size_t needed = description.size() + 1 + state.patterns.size() + 2;
  if (needed > ofn->nMaxCustFilter) return;
  LPWSTR at = std::copy(description.begin(), description.end(), ofn->lpstrCustomFilter);
  *at++ = L'\0';
  at = std::copy(state.patterns.begin(), state.patterns.end(), at);
  *at++ = L'\0';
  *at = L'\0';
}

}  // namespace

BOOL GetOpenFileNameW(LPOPENFILENAMEW ofn) {
  ui::SetCommDlgError(0);
  if (ofn == nullptr) {
    ui::SetCommDlgError(CDERR_INITIALIZATION);
    return FALSE;
  }
  if (ofn->lStructSize != sizeof(OPENFILENAMEW) && ofn->lStructSize != OPENFILENAME_SIZE_VERSION_400W) {
    ui::SetCommDlgError(CDERR_STRUCTSIZE);
    return FALSE;
  }
  // StartState reads lpstrFile without checking it again, so this test must come first.
  if (ofn->lpstrFile == nullptr || ofn->nMaxFile == 0) {
    ui::SetCommDlgError(CDERR_INITIALIZATION);
    return FALSE;
  }

  DialogState state;
  state.ofn = ofn;
  state.title = ofn->lpstrTitle != nullptr && *ofn->lpstrTitle != L'\0' ? ofn->lpstrTitle : L"打开";
  StartState(ofn, &state);

  const std::vector<BYTE> bytes = DialogTemplate(state.title);
  const INT_PTR result =
      ::DialogBoxIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), ofn->hwndOwner,
                                DialogProc, reinterpret_cast<LPARAM>(&state));
  if (result == -1) {
    ui::SetCommDlgError(CDERR_DIALOGFAILURE);
    return FALSE;
  }
  if (result != IDOK) return FALSE;

  // Written before the filter fields, so a buffer that is too small leaves those as the caller set
  // them.
  const DWORD error = WriteChosenPath(ofn, state.chosen);
  if (error != 0) {
    ui::SetCommDlgError(error);
    return FALSE;
  }
  // Back from a row to an index counted from 1; with -1 the caller's value is kept.
  if (!state.filters.empty() && state.filterIndex >= 0)
    ofn->nFilterIndex = static_cast<DWORD>(state.filterIndex) + 1;
  SaveCustomFilter(ofn, state);
  return TRUE;
}
