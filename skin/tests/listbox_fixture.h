// The engine's list box on the headless screen: a skin with a list-box
// window "lb" whose item template "row" shows the window "rowwin" (a
// background, an "icon" and a "text"), a "tall" template with its own
// height, three static items a, b, c, and a host window that records every
// WM_NOTIFY (the fields copied out while it is handled) and WM_COMMAND and
// answers the comparison by item data. The list box is a 300 x 200 popup at
// (100, 100) telling the host.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/input.h"
#include "platform/ui/window.h"
#include "skin/tests/host_window_class.h"
#include "skin/tests/listbox_skin_xml.h"
#include "skin/tests/skinned_dialog_fixture.h"
#include "skin/windowed/lists/listbox_wnd.h"
#include "skin/windowed/lists/listbox_wnd_item.h"
#include "testing/ui/ui_input.h"

namespace listbox_test {

constexpr int kLeft = 100, kTop = 100, kWidth = 300, kHeight = 200, kItemHeight = 20;
constexpr const wchar_t* kHostClass = L"QVS_TESTLISTBOXHOST";

// One WM_NOTIFY as the host saw it.
struct Heard {
  int code;
  UINT action;
  QVSLISTITEM oldItem;
  QVSLISTITEM newItem;
  UINT oldMask;
  UINT newMask;
  std::wstring newId;
  UINT newState;
  POINT point;
};

struct HostRecord {
  std::vector<Heard> heard;
  std::vector<UINT> commands;  // WM_COMMAND notification codes, in order
  int compares = 0;
  LRESULT beginDragAnswer = 0;
  HWND endDragTarget = nullptr;
  // Called while a notification is handled (after it was recorded).
  std::function<void(int code, const tagQVSNMLIST*)> during;
};

inline HostRecord& Host() {
  static HostRecord record;
  return record;
}

inline const wchar_t* IdOf(const tagQVSNMITEM& item) { return item.pszId != nullptr ? item.pszId : L""; }

inline LRESULT CALLBACK ListHostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  HostRecord& host = Host();
  if (message == WM_COMMAND) {
    host.commands.push_back(HIWORD(wParam));
    return 0;
  }
  if (message != WM_NOTIFY) return DefWindowProcW(hwnd, message, wParam, lParam);
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  const int code = static_cast<int>(hdr->code);
  // The element click and command-state records carry the item after the base record.
  if (code == QVS_NM_CLICK || code == QVS_NM_UPDATECMDUI) {
    const tagQVSNMITEM& item = code == QVS_NM_CLICK
                                   ? reinterpret_cast<const tagQVSNMLISTCLICK*>(lParam)->item
                                   : reinterpret_cast<const tagQVSNMLISTCMDUI*>(lParam)->item;
    host.heard.push_back(Heard{code, 0, nullptr, item.hItem, 0, item.mask, IdOf(item), item.state, POINT{}});
    return 0;
  }
  // The proxy's own notifications and the header-only record keep only their code.
  if (code < -600 || code > 0 || code == QVS_LVN_DELETEALLITEMS) {
    host.heard.push_back(Heard{code, 0, nullptr, nullptr, 0, 0, L"", 0, POINT{}});
    return 0;
  }
  if (code == QVS_LVN_ENDDRAG) {
    const auto* end = reinterpret_cast<const tagQVSNMLISTENDDRAG*>(lParam);
    host.heard.push_back(Heard{code, 0, nullptr, end->item.hItem, 0, end->item.mask, IdOf(end->item),
                               end->item.state, end->pt});
    host.endDragTarget = end->hwndTarget;
    return 0;
  }
  const auto* nm = reinterpret_cast<const tagQVSNMLIST*>(lParam);
  host.heard.push_back(Heard{code, nm->action, nm->itemOld.hItem, nm->itemNew.hItem, nm->itemOld.mask,
                             nm->itemNew.mask, IdOf(nm->itemNew), nm->itemNew.state, nm->pt});
  if (host.during) host.during(code, nm);
  if (code == QVS_LVN_COMPAREITEM) {
    ++host.compares;
    const DWORD_PTR a = nm->itemOld.lParam, b = nm->itemNew.lParam;
    return a > b ? 1 : a < b ? -1 : 0;
  }
  if (code == QVS_LVN_BEGINDRAG) return host.beginDragAnswer;
  return 0;
}

// The fixture of the engine's item-list windows (the list box, the grid): the
// recording host, the window made from a skin window as a popup at (kLeft,
// kTop) telling the host, settling, and reading its items.
template <class Ctrl>
class ItemListTest : public skinned_dialog::SkinnedDialogTest {
 protected:
  void SetUp() override {
    SkinnedDialogTest::SetUp();
    Host() = HostRecord{};
    skin_test::RegisterHostClass(kHostClass, ListHostProc);
  }
  void TearDown() override {
    Host().during = nullptr;  // it may hold the test's locals
    if (hwnd && IsWindow(hwnd)) DestroyWindow(hwnd);
    pelk::testing::Pump();
    window.reset();
    if (host && IsWindow(host)) DestroyWindow(host);
    SkinnedDialogTest::TearDown();
  }

  // Loads the skin with `windows` and creates the window of the skin window
  // `name`; its static items are in, laid out and ranged, and nothing heard
  // so far is kept.
  Ctrl* MakeWindow(const std::string& windows, const wchar_t* name, int height) {
    skinned_dialog::DialogSkinDesc desc;
    desc.moreWindows = windows;
    if (!LoadDialogSkin(desc)) return nullptr;
    host = CreateWindowExW(0, kHostClass, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    window = std::make_unique<Ctrl>(set);
    const RECT rect{kLeft, kTop, kLeft + kWidth, kTop + height};
    EXPECT_EQ(window->Create(set, name, name, L"", WS_POPUP | WS_VISIBLE, 0, &rect, nullptr, nullptr),
              QVS_OK);
    hwnd = window->GetHwnd();
    window->SetNotifyWnd(host);
    Settle();
    Host().heard.clear();
    Host().commands.clear();
    return window.get();
  }

  // Posted layouts, the range timer and the drawing run.
  static void Settle() {
    pelk::testing::Pump();
    pelk::testing::Advance(60);
    pelk::testing::Pump();
  }

  QVSLISTITEM Item(const wchar_t* id) { return dynamic_cast<CQVSListItemLink*>(window->FindItemById(id)); }

  // The ids of the items, in list order.
  std::wstring Order() {
    std::wstring text;
    for (CQVSListItemLink* n = window->Items().Head(); n != nullptr; n = CQVSItemListCore::Next(n)) {
      if (!text.empty()) text += L',';
      text += n->GetRecordId();
    }
    return text;
  }

  // The codes heard, in order.
  static std::vector<int> Codes() {
    std::vector<int> codes;
    for (const Heard& h : Host().heard) codes.push_back(h.code);
    return codes;
  }

  // The screen point at the middle of an item.
  POINT ScreenOf(QVSLISTITEM handle) {
    RECT area = window->Items().ItemOf(handle)->Area();
    if (window->GetScrollMode() == 2) window->ContentToClientRect(&area);
    // The view mode scrolls the visible rectangle over the items.
    RECT visible{};
    if (window->GetScrollMode() == 0 && window->GetVisibleRect(&visible))
      OffsetRect(&area, -visible.left, -visible.top);
    return POINT{kLeft + (area.left + area.right) / 2, kTop + (area.top + area.bottom) / 2};
  }
  POINT ScreenOf(const wchar_t* id) { return ScreenOf(Item(id)); }

  std::unique_ptr<Ctrl> window;
  HWND hwnd = nullptr;
  HWND host = nullptr;
};

class ListBoxTest : public ItemListTest<CQVSListBox> {
 protected:
  // Loads the skin in a scroll mode (more "property" and "listboxinfo"
  // attributes given) and creates the list box.
  CQVSListBox* MakeList(int mode = 1, const std::string& property = "",
                        const std::string& listInfo = "itemheight=\"20\"", int height = kHeight) {
    return MakeWindow(ListBoxSkinWindows(mode, property, listInfo), L"lb", height);
  }

  // Appends an item through LB_ADDSTRING; its handle.
  QVSLISTITEM Add(const wchar_t* text) {
    const LRESULT index = SendMessageW(hwnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    return index < 0 ? nullptr : list->Items().ItemAt(static_cast<int>(index));
  }

  // Empties the list and fills it again through LB_ADDSTRING with a, b and
  // c, laid out.
  void Refill() {
    SendMessageW(hwnd, LB_RESETCONTENT, 0, 0);
    for (const wchar_t* text : {L"a", L"b", L"c"})
      SendMessageW(hwnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    Settle();
  }

  // The ids of the content instance's children, in order.
  std::wstring ContainerOrder() {
    std::wstring text;
    auto* group = dynamic_cast<CQVSDrawElementGroupInst*>(list->GetContainer());
    for (CQVListNode* n = group->Children().List(QVS_LIST_CHILD).GetHead(); n != nullptr; n = n->GetNext()) {
      if (!text.empty()) text += L',';
      text += CQVSDrawElementInst::FromNode(n)->GetName();
    }
    return text;
  }

  std::unique_ptr<CQVSListBox>& list = window;
};

}  // namespace listbox_test
