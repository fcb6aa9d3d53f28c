// The chosen path written back into the caller's OPENFILENAMEW.
#include <algorithm>
#include <cstring>

#include "platform/ui/controls/open_file_dialog.h"

namespace ui::open_file {

DWORD WriteChosenPath(OPENFILENAMEW* ofn, const std::wstring& path) {
  const size_t needed = path.size() + 1;
  if (needed > ofn->nMaxFile) {
    // As on Windows, the size the caller should have given goes in the
    // buffer's first two bytes, whatever the width of a character.
    const WORD size = static_cast<WORD>(std::min<size_t>(needed, 0xFFFF));
    if (ofn->nMaxFile * sizeof(wchar_t) >= sizeof(WORD)) std::memcpy(ofn->lpstrFile, &size, sizeof size);
    return FNERR_BUFFERTOOSMALL;
  }
  std::copy(path.begin(), path.end(), ofn->lpstrFile);
  ofn->lpstrFile[path.size()] = L'\0';

  const size_t slash = path.rfind(L'/');
  const size_t nameAt = slash == std::wstring::npos ? 0 : slash + 1;
  ofn->nFileOffset = static_cast<WORD>(nameAt);
  const size_t dot = path.rfind(L'.');
  if (dot == std::wstring::npos || dot < nameAt) {
    ofn->nFileExtension = static_cast<WORD>(path.size());  // no extension: the terminating NUL
  } else if (dot + 1 == path.size()) {
    ofn->nFileExtension = 0;  // a trailing dot
  } else {
    ofn->nFileExtension = static_cast<WORD>(dot + 1);
  }

  if (ofn->lpstrFileTitle != nullptr && ofn->nMaxFileTitle > 0) {
    // The title is a convenience copy: cut to fit rather than fail the choice.
    const size_t count = std::min<size_t>(path.size() - nameAt, ofn->nMaxFileTitle - 1);
    std::copy_n(path.begin() + static_cast<std::ptrdiff_t>(nameAt), count, ofn->lpstrFileTitle);
    ofn->lpstrFileTitle[count] = L'\0';
  }
  return 0;
}

}  // namespace ui::open_file
