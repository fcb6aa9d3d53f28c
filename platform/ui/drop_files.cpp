/*
 * Delivers dropped file names to a window and lets that window read them back. DropFiles packs a
 * DROPFILES header and the paths into one global memory block and posts it with WM_DROPFILES. The
 * receiver uses that block as its HDROP for the queries and releases it with DragFinish. Each
 * query locks the block and walks the name list afresh, so nothing is kept between calls.
 */
#include "platform/ui/drop_files.h"

#include <algorithm>
#include <cstring>

#include "platform/ui/window_messages.h"
#include "platform/ui/window_styles.h"

void DragAcceptFiles(HWND hWnd, BOOL fAccept) {
  const auto exStyle = static_cast<DWORD>(::GetWindowLongW(hWnd, GWL_EXSTYLE));
  const DWORD updated =
      fAccept ? (exStyle | WS_EX_ACCEPTFILES) : (exStyle & ~static_cast<DWORD>(WS_EX_ACCEPTFILES));
  if (updated != exStyle) ::SetWindowLongW(hWnd, GWL_EXSTYLE, static_cast<LONG>(updated));
}

namespace {

// The names of a locked drop block, in order.
std::vector<const wchar_t*> Names(const DROPFILES* drop, size_t size) {
  std::vector<const wchar_t*> names;
  // Only wide-character lists whose offset lies past the header and inside the block are read;
  // others give no names.
  if (drop == nullptr || !drop->fWide || drop->pFiles < sizeof(DROPFILES) || drop->pFiles >= size)
    return names;
  const auto* begin = reinterpret_cast<const char*>(drop);
  const auto* p = reinterpret_cast<const wchar_t*>(begin + drop->pFiles);
  const auto* end = reinterpret_cast<const wchar_t*>(begin + size);
  while (p < end && *p != L'\0') {
    names.push_back(p);
    while (p < end && *p != L'\0') ++p;
    ++p;
  }
  return names;
}

// Keeps the block locked for the length of one query; pointers returned by Names are valid only
// while this object lives.
class LockedDrop {
 public:
  explicit LockedDrop(HDROP hDrop)
      : handle_(hDrop),
        drop_(static_cast<const DROPFILES*>(::GlobalLock(hDrop))),
        size_(::GlobalSize(hDrop)) {}
  ~LockedDrop() {
    if (drop_ != nullptr) ::GlobalUnlock(handle_);
  }
  LockedDrop(const LockedDrop&) = delete;
  LockedDrop& operator=(const LockedDrop&) = delete;
  // A block too small for the header reads as no drop, so callers need only a null check.
  const DROPFILES* get() const { return size_ >= sizeof(DROPFILES) ? drop_ : nullptr; }
  size_t size() const { return size_; }

 private:
  HDROP handle_;
  const DROPFILES* drop_;
  size_t size_;
};

}  // namespace

UINT DragQueryFileW(HDROP hDrop, UINT iFile, LPWSTR lpszFile, UINT cch) {
  LockedDrop drop(hDrop);
  const std::vector<const wchar_t*> names = Names(drop.get(), drop.size());
  // The index 0xFFFFFFFF asks for the number of files.
  if (iFile == 0xFFFFFFFFu) return static_cast<UINT>(names.size());
  if (iFile >= names.size()) return 0;
  const size_t length = std::wcslen(names[iFile]);
  if (lpszFile == nullptr) return static_cast<UINT>(length);
  if (cch == 0) return 0;
  // cch includes the terminator: a 10-character name with cch 5 copies 4 characters and returns 4.
  const size_t copied = std::min<size_t>(length, cch - 1);
  std::wmemcpy(lpszFile, names[iFile], copied);
  lpszFile[copied] = L'\0';
  return static_cast<UINT>(copied);
}

BOOL DragQueryPoint(HDROP hDrop, POINT* ppt) {
  LockedDrop drop(hDrop);
  if (drop.get() == nullptr || ppt == nullptr) return FALSE;
  *ppt = drop.get()->pt;
  return !drop.get()->fNC;
}

void DragFinish(HDROP hDrop) { ::GlobalFree(hDrop); }

namespace ui {

bool DropFiles(POINT screenPoint, const std::vector<std::wstring>& paths) {
  if (paths.empty()) return false;
  HWND target = ::WindowFromPoint(screenPoint);
  // Climbs from the window under the point to the nearest ancestor that accepts files, stopping at
  // the first window that is not a child.
  while (target != nullptr && (::GetWindowLongW(target, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) == 0) {
    target = (::GetWindowLongW(target, GWL_STYLE) & WS_CHILD) != 0 ? ::GetParent(target) : nullptr;
  }
  if (target == nullptr) return false;
  size_t chars = 1;  // the empty name that ends the list
  // Each name takes its length plus a null: "ab" and "c" need 1 + 3 + 2 = 6 characters.
  for (const std::wstring& path : paths) chars += path.size() + 1;
  HGLOBAL block = ::GlobalAlloc(GHND, sizeof(DROPFILES) + chars * sizeof(wchar_t));
  if (block == nullptr) return false;
  auto* drop = static_cast<DROPFILES*>(::GlobalLock(block));
  drop->pFiles = sizeof(DROPFILES);
  POINT client = screenPoint;
  ::ScreenToClient(target, &client);
  RECT area{};
  ::GetClientRect(target, &area);
  drop->pt = client;
  // fNC marks a drop outside the client area, and DragQueryPoint returns its inverse.
  drop->fNC = !::PtInRect(&area, client);
  drop->fWide = TRUE;
  auto* names = reinterpret_cast<wchar_t*>(reinterpret_cast<char*>(drop) + sizeof(DROPFILES));
  for (const std::wstring& path : paths) {
    std::wmemcpy(names, path.c_str(), path.size() + 1);
    names += path.size() + 1;
  }
  *names = L'\0';
  ::GlobalUnlock(block);
  // Once posted, the block belongs to the receiver; if posting fails it is still owned here and
  // must be freed.
  if (!::PostMessageW(target, WM_DROPFILES, reinterpret_cast<WPARAM>(block), 0)) {
    ::GlobalFree(block);
    return false;
  }
  return true;
}

}  // namespace ui
