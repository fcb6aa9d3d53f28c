// The open-file dialog's procedure: the folder list, the type filter and
// the name box, and what Open, a double click or Enter do with them.
#include <algorithm>

#include "platform/ui/controls/common_dialog_proc.h"
#include "platform/ui/controls/open_file_dialog.h"
#include "platform/ui/windows_ui.h"

namespace ui::open_file {
namespace {

void Warn(HWND dlg, const DialogState& state, const std::wstring& text) {
  ::MessageBoxW(dlg, text.c_str(), state.title.c_str(), MB_OK | MB_ICONWARNING);
}

void ShowEntries(HWND dlg, const DialogState& state) {
  HWND list = ::GetDlgItem(dlg, kListId);
  ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
  for (const FolderEntry& entry : state.entries) {
    ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(EntryText(entry).c_str()));
  }
  ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  ::InvalidateRect(list, nullptr, TRUE);
  ::SetDlgItemTextW(dlg, kFolderId, state.folder.c_str());
}

// Lists target with the current patterns; the folder changes only when it can be read.
bool ChangeFolder(HWND dlg, DialogState& state, const std::wstring& target) {
  std::vector<FolderEntry> entries;
  if (!ListFolder(target, state.patterns, &entries)) {
    Warn(dlg, state, target + L"\n无法打开此文件夹。");
    return false;
  }
  state.folder = target;
  state.entries = std::move(entries);
  ShowEntries(dlg, state);
  return true;
}

void Choose(HWND dlg, DialogState& state, const std::wstring& typedPath) {
  const std::wstring path = WithDefaultExtension(typedPath, state.ofn->lpstrDefExt);
  const DWORD flags = state.ofn->Flags;
  if ((flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) != 0 && !IsFolder(FolderPart(path))) {
    Warn(dlg, state, path + L"\n路径不存在。\n请检查路径是否正确，然后重试。");
    return;
  }
  if ((flags & OFN_FILEMUSTEXIST) != 0 && !IsFile(path)) {
    Warn(dlg, state, NamePart(path) + L"\n找不到文件。\n请检查文件名是否正确，然后重试。");
    return;
  }
  state.chosen = path;
  ::EndDialog(dlg, IDOK);
}

// entry is a copy: entering a folder replaces the list it came from.
void Activate(HWND dlg, DialogState& state, const FolderEntry entry) {
  const std::wstring path = JoinPath(state.folder, entry.name);
  if (!entry.folder) {
    Choose(dlg, state, path);
  } else if (ChangeFolder(dlg, state, path)) {
    ::SetDlgItemTextW(dlg, kNameId, L"");
  }
}

// A name with wildcards sets the filter (and the folder, when it has one); a
// folder is entered; anything else is the file.
void TakeTypedName(HWND dlg, DialogState& state, std::wstring text) {
  while (!text.empty() && text.back() == L' ') text.pop_back();
  while (!text.empty() && text.front() == L' ') text.erase(0, 1);
  if (text.empty()) return;
  std::replace(text.begin(), text.end(), L'\\', L'/');
  if (HasWildcards(text)) {
    const std::wstring folderPart = FolderPart(text);
    const std::wstring pattern = NamePart(text);
    const std::wstring target = folderPart.empty() ? state.folder : JoinPath(state.folder, folderPart);
    const std::wstring previous = state.patterns;
    state.patterns = pattern;
    if (!ChangeFolder(dlg, state, target)) {
      state.patterns = previous;
      return;
    }
    state.typedPattern = true;
    ::SetDlgItemTextW(dlg, kNameId, pattern.c_str());
    return;
  }
  const std::wstring path = JoinPath(state.folder, text);
  if (IsFolder(path)) {
    if (ChangeFolder(dlg, state, path)) ::SetDlgItemTextW(dlg, kNameId, L"");
    return;
  }
  Choose(dlg, state, path);
}

int SelectedEntry(HWND dlg, const DialogState& state) {
  const LRESULT index = ::SendDlgItemMessageW(dlg, kListId, LB_GETCURSEL, 0, 0);
  return index >= 0 && static_cast<size_t>(index) < state.entries.size() ? static_cast<int>(index) : -1;
}

std::wstring NameBoxText(HWND dlg) {
  HWND edit = ::GetDlgItem(dlg, kNameId);
  std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(edit)) + 1, L'\0');
  text.resize(static_cast<size_t>(::GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
  return text;
}

void OnOpen(HWND dlg, DialogState& state) {
  // Enter in the list, or Open with an empty name, acts on the list's
  // selection as a double click would.
  const int selected = SelectedEntry(dlg, state);
  const std::wstring typed = NameBoxText(dlg);
  const bool inList = ::GetFocus() == ::GetDlgItem(dlg, kListId);
  if (selected >= 0 && (inList || typed.find_first_not_of(L' ') == std::wstring::npos)) {
    Activate(dlg, state, state.entries[static_cast<size_t>(selected)]);
    return;
  }
  TakeTypedName(dlg, state, typed);
}

void OnCommand(HWND dlg, DialogState& state, int id, int code) {
  switch (id) {
    case IDOK: OnOpen(dlg, state); return;
    case IDCANCEL: ::EndDialog(dlg, IDCANCEL); return;
    case kListId: {
      const int selected = SelectedEntry(dlg, state);
      if (selected < 0) return;
      const FolderEntry& entry = state.entries[static_cast<size_t>(selected)];
      if (code == LBN_SELCHANGE && !entry.folder) ::SetDlgItemTextW(dlg, kNameId, entry.name.c_str());
      if (code == LBN_DBLCLK) Activate(dlg, state, entry);
      return;
    }
    case kTypeId: {
      if (code != CBN_SELCHANGE) return;
      const LRESULT row = ::SendDlgItemMessageW(dlg, kTypeId, CB_GETCURSEL, 0, 0);
      if (row < 0 || static_cast<size_t>(row) >= state.filters.size()) return;
      state.filterIndex = static_cast<int>(row);
      state.patterns = state.filters[static_cast<size_t>(row)].patterns;
      state.typedPattern = false;
      ChangeFolder(dlg, state, state.folder);
      return;
    }
    default: return;
  }
}

// Answers WM_INITDIALOG.
INT_PTR OnInit(HWND dlg, DialogState& state) {
  HWND types = ::GetDlgItem(dlg, kTypeId);
  for (const FileFilter& filter : state.filters) {
    ::SendMessageW(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(filter.description.c_str()));
  }
  ::SendMessageW(types, CB_SETCURSEL, static_cast<WPARAM>(state.filterIndex), 0);
  ::SetDlgItemTextW(dlg, kNameId, state.initialName.c_str());
  // The folder was checked before; if it went away meanwhile the list stays empty.
  if (!ListFolder(state.folder, state.patterns, &state.entries)) state.entries.clear();
  ShowEntries(dlg, state);
  ui::SetDialogFocus(dlg, ::GetDlgItem(dlg, kNameId));
  return FALSE;  // the focus is set
}

}  // namespace

INT_PTR CALLBACK DialogProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  return CommonDialogProc<DialogState>(dlg, msg, wParam, lParam, OnInit, OnCommand);
}

}  // namespace ui::open_file
