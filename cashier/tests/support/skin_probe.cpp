/*
 * Looks up skin elements by path and dialog controls by id, to read their text and state or to
 * click them. Both click functions work out a screen rectangle and hand it to ClickAt, which
 * clicks its centre.
 */
#include "cashier/tests/support/skin_probe.h"

#include "skin/api/qvs_api.h"
#include "testing/ui/ui_input.h"

namespace cashier::tilltest {

namespace {

void ClickAt(const RECT& screen) {
  pelk::testing::Click((screen.left + screen.right) / 2, (screen.top + screen.bottom) / 2);
}

}  // namespace

std::wstring ElementText(HWND hwnd, const wchar_t* path) {
  void* element = nullptr;
  if (qvsFindElement(hwnd, nullptr, path, nullptr, &element) != QVS_OK || element == nullptr)
    return L"<missing>";
  // The first property that is not empty wins; an element with neither gives an empty string,
  // unlike a missing one.
  for (const wchar_t* name : {L"content", L"text"}) {
    wchar_t buffer[1024] = {};
    if (qvsGetElementProp(element, name, buffer, 1024, nullptr) == QVS_OK && buffer[0] != L'\0')
      return buffer;
  }
  return {};
}

bool ElementVisible(HWND hwnd, const wchar_t* path) {
  return qvsIsElementVisible(hwnd, nullptr, path, nullptr) == 1;
}

bool ElementEnabled(HWND hwnd, const wchar_t* path) {
  return qvsIsElementEnabled(hwnd, nullptr, path, nullptr) != 0;
}

std::wstring ControlText(HWND dlg, int id) {
  HWND control = ::GetDlgItem(dlg, id);
  // One extra character leaves room for the terminator, and the resize below cuts the string back
  // to its real length.
  std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(control)) + 1, L'\0');
  ::GetWindowTextW(control, text.data(), static_cast<int>(text.size()));
  text.resize(wcslen(text.c_str()));
  return text;
}

void ClickControl(HWND dlg, int id) {
  RECT rect{};
  ::GetWindowRect(::GetDlgItem(dlg, id), &rect);
  ClickAt(rect);
}

void ClickElement(HWND hwnd, const wchar_t* path) {
  RECT rect{};
  // The rectangle is relative to the window, so both its corners are mapped to screen coordinates
  // before the click.
  qvsGetElementClientPos(hwnd, nullptr, path, &rect, nullptr, 0);
  ::MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&rect), 2);
  ClickAt(rect);
}

}  // namespace cashier::tilltest
