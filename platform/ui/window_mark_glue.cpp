// Marks of this program's top-level windows for other processes, and the
// windows of other processes that FindWindowW finds through their marks.
//
// A foreign window gets a handle of its own (slot 0, which no window of the
// process uses): IsWindow answers for it while its owner lives; every other
// call refuses it as an invalid handle, since no message crosses the process.
#include <map>
#include <mutex>
#include <tuple>

#include "platform/ui/window_internal.h"
#include "platform/ui/window_marks.h"

namespace ui::internal {
namespace {

struct Foreign {
  WindowMarkInfo info;
};

struct ForeignTable {
  std::mutex m;
  std::map<uint16_t, Foreign> bySerial;
  std::map<std::tuple<DWORD, std::wstring, std::wstring>, uint16_t> serialOf;
  uint16_t next = 1;
};

ForeignTable& Foreigns() {
  static auto* table = new ForeignTable;
  return *table;
}

bool IsForeignHandle(HWND hwnd) {
  const auto v = reinterpret_cast<uintptr_t>(hwnd);
  return hwnd != nullptr && v <= 0xFFFFFFFFu && (v & 0xFFFF) == 0 && (v >> 16) != 0;
}

HWND FindThroughMarks(LPCWSTR className, LPCWSTR title) {
  // Atoms name classes of this process only.
  if (className != nullptr && IS_INTRESOURCE(className)) return nullptr;
  WindowMarkInfo info;
  if (!FindWindowMark(className, title, &info)) return nullptr;
  ForeignTable& t = Foreigns();
  std::lock_guard<std::mutex> lock(t.m);
  const auto key = std::make_tuple(info.processId, info.className, info.title);
  auto it = t.serialOf.find(key);
  uint16_t serial;
  if (it != t.serialOf.end()) {
    serial = it->second;
  } else {
    serial = t.next;
    t.next = static_cast<uint16_t>(t.next == 0xFFFF ? 1 : t.next + 1);
    if (auto old = t.bySerial.find(serial); old != t.bySerial.end()) {
      const WindowMarkInfo& gone = old->second.info;
      t.serialOf.erase(std::make_tuple(gone.processId, gone.className, gone.title));
    }
    t.bySerial[serial] = Foreign{info};
    t.serialOf[key] = serial;
  }
  return reinterpret_cast<HWND>(static_cast<uintptr_t>(serial) << 16);
}

[[maybe_unused]] const bool kInstalled = [] {
  SetFindWindowFallback(&FindThroughMarks);
  return true;
}();

bool Marked(const Window& w) {
  if (!w.IsTopLevel() || w.messageOnly || w.cls == nullptr) return false;
  // The layer's own classes ("#32770" message boxes, menus) are not the program's windows.
  return !w.cls->name.empty() && w.cls->name[0] != L'#';
}

}  // namespace

bool IsLiveForeignWindow(HWND hwnd) {
  if (!IsForeignHandle(hwnd)) return false;
  WindowMarkInfo info;
  {
    ForeignTable& t = Foreigns();
    std::lock_guard<std::mutex> lock(t.m);
    auto it = t.bySerial.find(static_cast<uint16_t>(reinterpret_cast<uintptr_t>(hwnd) >> 16));
    if (it == t.bySerial.end()) return false;
    info = it->second.info;
  }
  WindowMarkInfo now;
  return FindWindowMark(info.className.c_str(), info.title.c_str(), &now) && now.processId == info.processId;
}

void MarkWindow(HWND hwnd) {
  std::wstring cls;
  std::wstring title;
  {
    Lock lock(StateLock());
    WindowPtr w = FindLocked(hwnd);
    if (w == nullptr || !Marked(*w)) return;
    cls = w->cls->name;
    title = w->text;
  }
  // File work happens outside the state lock; a mark that cannot be made
  // only means other processes will not find this window.
  std::shared_ptr<WindowMark> mark = WindowMark::Create(cls, title, nullptr);
  if (mark == nullptr) return;
  Lock lock(StateLock());
  if (WindowPtr w = FindLocked(hwnd)) w->mark = std::move(mark);
}

void RenameWindowMark(HWND hwnd) {
  std::shared_ptr<WindowMark> mark;
  std::wstring title;
  {
    Lock lock(StateLock());
    WindowPtr w = FindLocked(hwnd);
    if (w == nullptr || w->mark == nullptr) return;
    mark = w->mark;
    title = w->text;
  }
  mark->SetTitle(title);
}

}  // namespace ui::internal
