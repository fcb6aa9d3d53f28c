// The process's clipboard. Text blocks hold wchar_t (CF_UNICODETEXT) or ANSI
// bytes (CF_TEXT), nul-terminated; the missing one of the two is made on
// demand and kept until the clipboard changes.
#include "platform/ui/controls/clipboard.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/screen/backend.h"
#include "platform/ui/window_internal.h"
#include "platform/ui/windows_ui.h"
#include "platform/win/codepage.h"

namespace {

// Keeps one in-process clipboard behind the Win32 calls and mirrors its text to the desktop when
// an SDL screen is open. A caller opens it, which pulls in newer desktop text, then empties, sets
// or reads blocks, and closes it, which pushes text out if anything changed. One mutex guards the
// shared state: helpers ending in Locked expect it held, and it is not held during calls to the
// screen thread. Blocks that are set or made belong to the clipboard until it frees them.
struct ClipboardState {
  std::mutex lock;
  // Zero means closed. The clipboard is held by a thread, not by a window, so openWindow may be
  // null while it is open.
  DWORD openThread = 0;
  HWND openWindow = nullptr;
  HWND owner = nullptr;
  std::vector<std::pair<UINT, HGLOBAL>> data;  // in the order set
  std::map<UINT, HGLOBAL> made;                // CF_TEXT / CF_UNICODETEXT made from the other
  // Cleared on open and raised by emptying or setting; closing exports to the desktop when it is
  // raised.
  bool changed = false;
  std::string desktopText;  // what the desktop's clipboard held when we last looked or wrote
  std::map<UINT, std::wstring> names;
};

// Allocated once and not destroyed, so the state stays usable while other static objects are torn
// down at exit.
ClipboardState& Clip() {
  static auto* state = new ClipboardState;
  return *state;
}

// Blocks set by a caller win over made ones. Null means neither list has the format, not that it
// can't be made.
HGLOBAL Find(const ClipboardState& s, UINT format) {
  for (const auto& [f, block] : s.data)
    if (f == format) return block;
  auto it = s.made.find(format);
  return it == s.made.end() ? nullptr : it->second;
}

void FreeAllLocked(ClipboardState& s) {
  for (auto& [f, block] : s.data) GlobalFree(block);
  for (auto& [f, block] : s.made) GlobalFree(block);
  s.data.clear();
  s.made.clear();
}

// Sets the error code itself, so callers just return their own failure value.
bool OpenedHereLocked(const ClipboardState& s) {
  if (s.openThread == GetCurrentThreadId()) return true;
  SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
  return false;
}

HGLOBAL BlockOf(const void* bytes, size_t size) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  if (block == nullptr) return nullptr;
  std::memcpy(GlobalLock(block), bytes, size);
  GlobalUnlock(block);
  return block;
}

// The extra element is the terminator: "ab" fills three wchar_t.
HGLOBAL WideBlock(const std::wstring& text) {
  return BlockOf(text.c_str(), (text.size() + 1) * sizeof(wchar_t));
}

std::wstring WideOf(HGLOBAL block) {
  // The block may come from any caller, so the search for the nul is bounded by the block's size;
  // text without a nul ends where the block does.
  const size_t count = GlobalSize(block) / sizeof(wchar_t);
  const auto* chars = static_cast<const wchar_t*>(GlobalLock(block));
  std::wstring text(chars, std::find(chars, chars + count, L'\0'));
  GlobalUnlock(block);
  return text;
}

std::string BytesOf(HGLOBAL block) {
  const size_t count = GlobalSize(block);
  const auto* bytes = static_cast<const char*>(GlobalLock(block));
  std::string text(bytes, std::find(bytes, bytes + count, '\0'));
  GlobalUnlock(block);
  return text;
}

// Text is the one format that can be made from another.
HGLOBAL MakeLocked(ClipboardState& s, UINT format) {
  HGLOBAL made = nullptr;
  if (format == CF_TEXT || format == CF_OEMTEXT) {
    HGLOBAL wide = Find(s, CF_UNICODETEXT);
    if (wide == nullptr) return nullptr;
    const std::string ansi = win::ToAnsi(WideOf(wide));
    made = BlockOf(ansi.c_str(), ansi.size() + 1);
  } else if (format == CF_UNICODETEXT) {
    HGLOBAL ansi = Find(s, CF_TEXT);
    if (ansi == nullptr) ansi = Find(s, CF_OEMTEXT);
    if (ansi == nullptr) return nullptr;
    made = WideBlock(win::FromAnsi(BytesOf(ansi)));
  }
  // Kept under its own format, so the next Find returns this block and a caller's handle stays
  // good until the contents change.
  if (made != nullptr) s.made[format] = made;
  return made;
}

// Must accept the same sources as MakeLocked, since it answers for a conversion without doing it.
bool CanMakeLocked(const ClipboardState& s, UINT format) {
  if (format == CF_TEXT || format == CF_OEMTEXT) return Find(s, CF_UNICODETEXT) != nullptr;
  if (format == CF_UNICODETEXT) return Find(s, CF_TEXT) != nullptr || Find(s, CF_OEMTEXT) != nullptr;
  return false;
}

bool DesktopClipboard() { return ui::IsScreenOpen() && ui::GetScreenName().rfind("sdl", 0) == 0; }

// Text another program put on the desktop's clipboard replaces ours.
void ImportDesktop() {
  if (!DesktopClipboard()) return;
  std::string text;
  bool got = false;
  // The lambda fills locals by reference and they are read right after, so the call has to finish
  // before it returns. The state lock is taken later, so it isn't held while waiting on the other
  // thread.
  ui::RunOnScreenThread([&] {
    ui::screen::Backend* backend = ui::internal::ScreenBackend();
    got = backend != nullptr && backend->GetClipboardText(&text);
    return LRESULT{0};
  });
  if (!got) return;
  ClipboardState& s = Clip();
  std::lock_guard<std::mutex> guard(s.lock);
  // Unchanged desktop text leaves our blocks alone, including formats the desktop never received.
  if (text == s.desktopText) return;
  s.desktopText = text;
  // An empty desktop text is remembered but does not wipe what we hold.
  if (text.empty()) return;
  FreeAllLocked(s);
  s.owner = nullptr;
  s.data.emplace_back(CF_UNICODETEXT, WideBlock(win::FromUtf8(text)));
}

void ExportDesktop(const std::string& utf8) {
  if (!DesktopClipboard()) return;
  ui::RunOnScreenThread([&] {
    ui::screen::Backend* backend = ui::internal::ScreenBackend();
    if (backend != nullptr) backend->SetClipboardText(utf8);
    return LRESULT{0};
  });
}

}  // namespace

BOOL OpenClipboard(HWND hWndNewOwner) {
  ClipboardState& s = Clip();
  {
    std::lock_guard<std::mutex> guard(s.lock);
    // The same thread may open again; that replaces the window and restarts change tracking.
    if (s.openThread != 0 && s.openThread != GetCurrentThreadId()) {
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
    s.openThread = GetCurrentThreadId();
    s.openWindow = hWndNewOwner;
    s.changed = false;
  }
  // Runs after the guarded block because ImportDesktop takes the same mutex, which is not
  // recursive.
  ImportDesktop();
  return TRUE;
}

BOOL CloseClipboard() {
  ClipboardState& s = Clip();
  std::string exported;
  bool exportText = false;
  {
    std::lock_guard<std::mutex> guard(s.lock);
    if (!OpenedHereLocked(s)) return FALSE;
    s.openThread = 0;
    s.openWindow = nullptr;
    if (s.changed) {
      HGLOBAL text = Find(s, CF_UNICODETEXT);
      // A caller may have set just ANSI text, so the wide form is made here for the export. With
      // no text at all, an empty string goes out.
      if (text == nullptr) text = MakeLocked(s, CF_UNICODETEXT);
      exported = text != nullptr ? win::ToUtf8(WideOf(text)) : std::string();
      exportText = true;
      // Recorded so that the next import recognises our own text; otherwise it would replace every
      // block with a plain text copy.
      s.desktopText = exported;
    }
  }
  if (exportText) ExportDesktop(exported);
  return TRUE;
}

BOOL EmptyClipboard() {
  ClipboardState& s = Clip();
  std::lock_guard<std::mutex> guard(s.lock);
  if (!OpenedHereLocked(s)) return FALSE;
  FreeAllLocked(s);
  // The window given to OpenClipboard becomes owner, so opening with null leaves no owner.
  s.owner = s.openWindow;
  s.changed = true;
  return TRUE;
}

HANDLE SetClipboardData(UINT uFormat, HANDLE hMem) {
  ClipboardState& s = Clip();
  std::lock_guard<std::mutex> guard(s.lock);
  if (!OpenedHereLocked(s)) return nullptr;
  if (hMem == nullptr || uFormat == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Made blocks derive from the old data and would be stale beside the new block, so they go
  // first.
  for (auto& [f, block] : s.made) GlobalFree(block);
  s.made.clear();
  auto it =
      std::find_if(s.data.begin(), s.data.end(), [uFormat](const auto& e) { return e.first == uFormat; });
  if (it != s.data.end()) {
    // Setting the same handle again must not free it. A replaced format keeps its place in the
    // order.
    if (it->second != hMem) GlobalFree(it->second);
    it->second = hMem;
  } else {
    s.data.emplace_back(uFormat, hMem);
  }
  s.changed = true;
  return hMem;
}

HANDLE GetClipboardData(UINT uFormat) {
  ClipboardState& s = Clip();
  std::lock_guard<std::mutex> guard(s.lock);
  if (!OpenedHereLocked(s)) return nullptr;
  // The handle stays the clipboard's; callers must not free it.
  if (HGLOBAL block = Find(s, uFormat)) return block;
  return MakeLocked(s, uFormat);
}

BOOL IsClipboardFormatAvailable(UINT format) {
  ClipboardState& s = Clip();
  bool openHere;
  {
    std::lock_guard<std::mutex> guard(s.lock);
    openHere = s.openThread != 0;
  }
  // Importing can free blocks that the opener has already fetched, so it is skipped while any
  // thread has the clipboard open.
  if (!openHere) ImportDesktop();
  std::lock_guard<std::mutex> guard(s.lock);
  return Find(s, format) != nullptr || CanMakeLocked(s, format);
}

UINT EnumClipboardFormats(UINT format) {
  ClipboardState& s = Clip();
  std::lock_guard<std::mutex> guard(s.lock);
  if (!OpenedHereLocked(s)) return 0;
  std::vector<UINT> formats;
  for (const auto& [f, block] : s.data) formats.push_back(f);
  // Text that can be made is listed after what was set. With just CF_TEXT set, the walk gives 1,
  // then 13, then 0.
  for (UINT text : {static_cast<UINT>(CF_UNICODETEXT), static_cast<UINT>(CF_TEXT)})
    if (std::find(formats.begin(), formats.end(), text) == formats.end() && CanMakeLocked(s, text))
      formats.push_back(text);
  // Clears the error, so a caller can tell the end of the list from a failure, as both return 0.
  SetLastError(ERROR_SUCCESS);
  if (format == 0) return formats.empty() ? 0 : formats.front();
  auto it = std::find(formats.begin(), formats.end(), format);
  if (it == formats.end() || ++it == formats.end()) return 0;
  return *it;
}

int CountClipboardFormats() {
  ClipboardState& s = Clip();
  std::lock_guard<std::mutex> guard(s.lock);
  int count = static_cast<int>(s.data.size());
  for (UINT text : {static_cast<UINT>(CF_UNICODETEXT), static_cast<UINT>(CF_TEXT)})
    if (Find(s, text) == nullptr && CanMakeLocked(s, text)) ++count;
  return count;
}

UINT RegisterClipboardFormatW(LPCWSTR lpszFormat) {
  if (lpszFormat == nullptr || *lpszFormat == L'\0') {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Formats and window messages share one space of names, as on Windows.
  const UINT format = RegisterWindowMessageW(lpszFormat);
  if (format == 0) return 0;
  ClipboardState& s = Clip();
  std::lock_guard<std::mutex> guard(s.lock);
  // A format registered again keeps the spelling stored first.
  s.names.emplace(format, lpszFormat);
  return format;
}

int GetClipboardFormatNameW(UINT format, LPWSTR lpszFormatName, int cchMaxCount) {
  ClipboardState& s = Clip();
  std::lock_guard<std::mutex> guard(s.lock);
  auto it = s.names.find(format);
  // Formats that were not registered here, such as CF_TEXT, have no stored name and fail too.
  if (it == s.names.end() || lpszFormatName == nullptr || cchMaxCount <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Leaves room for the terminator: with cchMaxCount 4, "Sample" comes back as "Sam" and the
  // result is 3.
  const size_t n = std::min(it->second.size(), static_cast<size_t>(cchMaxCount - 1));
  std::wmemcpy(lpszFormatName, it->second.c_str(), n);
  lpszFormatName[n] = L'\0';
  return static_cast<int>(n);
}

HWND GetClipboardOwner() {
  ClipboardState& s = Clip();
  std::lock_guard<std::mutex> guard(s.lock);
  // The owner may have been destroyed since it emptied the clipboard, so its handle is checked on
  // each call.
  return s.owner != nullptr && IsWindow(s.owner) ? s.owner : nullptr;
}

HWND GetOpenClipboardWindow() {
  ClipboardState& s = Clip();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.openThread != 0 ? s.openWindow : nullptr;
}

namespace ui {

bool SetClipboardText(HWND owner, const std::wstring& text) {
  if (!::OpenClipboard(owner)) return false;
  HGLOBAL block = WideBlock(text);
  // The block is allocated before emptying, so a failed allocation leaves the old contents in
  // place.
  bool ok = block != nullptr && ::EmptyClipboard();
  if (ok) ok = ::SetClipboardData(CF_UNICODETEXT, block) != nullptr;
  if (!ok && block != nullptr) GlobalFree(block);  // not taken
  ::CloseClipboard();
  return ok;
}

bool GetClipboardText(HWND owner, std::wstring* text) {
  if (!::OpenClipboard(owner)) return false;
  HGLOBAL block = ::GetClipboardData(CF_UNICODETEXT);
  // Copied before closing, because once closed another thread may empty the clipboard and free the
  // block. On failure *text is untouched.
  if (block != nullptr) *text = WideOf(block);
  ::CloseClipboard();
  return block != nullptr;
}

}  // namespace ui
