/*
 * Keeps one process-wide table of window class descriptions, keyed by lower-cased name. Adding and
 * finding a class fold the name the same way and take the same lock, and a look-up hands out a
 * pointer into the table instead of a copy.
 */
#include "platform/ui/controls/system_classes.h"

#include <cwctype>
#include <map>
#include <mutex>
#include <string>

#include "platform/ui/window_internal.h"

namespace {

struct SystemClasses {
  std::mutex lock;
  std::map<std::wstring, WNDCLASSEXW> byName;  // lower-cased name
};

SystemClasses& TheSystemClasses() {
  // Built on first use, so static initialisers in other sources may register in whatever order
  // they run; never deleted, so it outlasts them all.
  static auto* classes = new SystemClasses;
  return *classes;
}

std::wstring Fold(LPCWSTR name) {
  std::wstring folded(name);
  for (wchar_t& c : folded) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return folded;
}

}  // namespace

namespace ui {

void AddSystemClass(const WNDCLASSEXW& wc) {
  SystemClasses& classes = TheSystemClasses();
  std::lock_guard<std::mutex> guard(classes.lock);
  WNDCLASSEXW stored = wc;
  stored.cbSize = sizeof(stored);
  stored.style |= CS_GLOBALCLASS;
  classes.byName.insert_or_assign(Fold(wc.lpszClassName), stored);
}

namespace internal {

const WNDCLASSEXW* FindSystemClass(LPCWSTR name) {
  SystemClasses& classes = TheSystemClasses();
  std::lock_guard<std::mutex> guard(classes.lock);
  const auto found = classes.byName.find(Fold(name));
  // Entries are never removed, so the pointer stays valid.
  return found == classes.byName.end() ? nullptr : &found->second;
}

}  // namespace internal
}  // namespace ui
