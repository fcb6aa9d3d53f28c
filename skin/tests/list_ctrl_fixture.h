// The engine's header and list control on the headless screen. A host
// window records every WM_NOTIFY (the fields copied out while it is
// handled) and answers -306, -308 and -407 as the test asks. MakeHeader
// creates a 300 x 30 header popup at (100, 100) from "hdr" with the columns
// given; MakeList a 300 x 200 list-control popup there from "lv" in a mode;
// MakeListBox the list box of listbox_skin_xml.h beside them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/input.h"
#include "platform/ui/window.h"
#include "skin/tests/host_window_class.h"
#include "skin/tests/list_ctrl_skin_xml.h"
#include "skin/tests/listbox_skin_xml.h"
#include "skin/tests/skinned_dialog_fixture.h"
#include "skin/windowed/lists/header_wnd.h"
#include "skin/windowed/lists/header_wnd_item.h"
#include "skin/windowed/lists/listbox_wnd.h"
#include "skin/windowed/lists/listview_wnd.h"
#include "skin/windowed/lists/listview_wnd_item.h"
#include "testing/ui/ui_input.h"

namespace list_ctrl_test {

constexpr int kLeft = 100, kTop = 100, kWidth = 300, kHeight = 200;
constexpr const wchar_t* kHostClass = L"QVS_TESTLISTCTRLHOST";

// One WM_NOTIFY as the host saw it.
struct Heard {
  int code;
  HWND from;
  CQVListNode* oldItem;
  CQVListNode* newItem;
  UINT newMask;
  std::wstring newId;  // header records only
  int order;           // header records only
  UINT action;         // list records only
};

struct HostRecord {
  std::vector<Heard> heard;
  LRESULT beginTrackAnswer = 0;
  LRESULT trackAnswer = 0;
  LRESULT beginDragAnswer = 0;
};

inline HostRecord& Host() {
  static HostRecord record;
  return record;
}

inline bool IsHeaderCode(int code) { return code <= -300 && code > -330; }

inline LRESULT CALLBACK HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_NOTIFY) return DefWindowProcW(hwnd, message, wParam, lParam);
  HostRecord& host = Host();
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  const int code = static_cast<int>(hdr->code);
  if (IsHeaderCode(code)) {
    const auto* nm = reinterpret_cast<const tagQVSNMHEADER*>(lParam);
    host.heard.push_back(Heard{code, hdr->hwndFrom, nm->itemOld.hItem, nm->itemNew.hItem, nm->itemNew.mask,
                               nm->itemNew.pszId != nullptr ? nm->itemNew.pszId : L"", nm->iOrder, 0});
    if (code == QVS_HDN_BEGINTRACK) return host.beginTrackAnswer;
    if (code == QVS_HDN_TRACK) return host.trackAnswer;
    return 0;
  }
  if (code < -600 || code > 0 || code == QVS_LVN_DELETEALLITEMS || code == QVS_LVN_ENDDRAG) {
    host.heard.push_back(Heard{code, hdr->hwndFrom, nullptr, nullptr, 0, L"", 0, 0});
    return 0;
  }
  const auto* nm = reinterpret_cast<const tagQVSNMLIST*>(lParam);
  host.heard.push_back(Heard{code, hdr->hwndFrom, nm->itemOld.hItem, nm->itemNew.hItem, nm->itemNew.mask, L"", 0,
                             nm->action});
  return code == QVS_LVN_BEGINDRAG ? host.beginDragAnswer : 0;
}

class ListCtrlTest : public skinned_dialog::SkinnedDialogTest {
 protected:
  void SetUp() override {
    SkinnedDialogTest::SetUp();
    Host() = HostRecord{};
    skin_test::RegisterHostClass(kHostClass, HostProc);
  }
  void TearDown() override {
    for (HWND h : {hwnd, boxHwnd})
      if (h && IsWindow(h)) DestroyWindow(h);
    pelk::testing::Pump();
    header.reset();
    list.reset();
    box.reset();
    if (host && IsWindow(host)) DestroyWindow(host);
    SkinnedDialogTest::TearDown();
  }

  bool LoadSkin(const std::string& windows) {
    skinned_dialog::DialogSkinDesc desc;
    desc.moreWindows = windows;
    if (!LoadDialogSkin(desc)) return false;
    host = CreateWindowExW(0, kHostClass, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    return true;
  }

  // A header from "hdr" with the columns given, laid out and ranged.
  CQVSHeaderCtrl* MakeHeader(const std::string& columns) {
    if (!LoadSkin(HeaderSkinWindows(columns))) return nullptr;
    header = std::make_unique<CQVSHeaderCtrl>(set);
    const RECT rect{kLeft, kTop, kLeft + kWidth, kTop + 30};
    EXPECT_EQ(header->Create(set, L"hd", L"hdr", L"", WS_POPUP | WS_VISIBLE, 0, &rect, nullptr, nullptr), QVS_OK);
    hwnd = header->GetHwnd();
    header->SetNotifyWnd(host);
    Settle();
    Host().heard.clear();
    return header.get();
  }

  // A list control from "lv" in a mode, its declared columns and rows in.
  CQVSListCtrl* MakeList(const std::string& mode, const std::string& columns, const std::string& rows,
                         const std::string& info = "", const std::string& moreWindows = "",
                         const std::string& scrollMode = "content") {
    if (!LoadSkin(ListCtrlSkinWindows(mode, info, columns, rows, scrollMode) + moreWindows)) return nullptr;
    list = std::make_unique<CQVSListCtrl>(set);
    const RECT rect{kLeft, kTop, kLeft + kWidth, kTop + kHeight};
    EXPECT_EQ(list->Create(set, L"lv", L"lv", L"", WS_POPUP | WS_VISIBLE, 0, &rect, nullptr, nullptr), QVS_OK);
    hwnd = list->GetHwnd();
    list->SetNotifyWnd(host);
    Settle();
    Host().heard.clear();
    return list.get();
  }

  // The list box of the list-box tests, below the list control (the skin
  // must hold its windows).
  CQVSListBox* MakeListBox() {
    box = std::make_unique<CQVSListBox>(set);
    const RECT rect{kLeft, kTop + 250, kLeft + kWidth, kTop + 250 + kHeight};
    EXPECT_EQ(box->Create(set, L"lb", L"lb", L"", WS_POPUP | WS_VISIBLE, 0, &rect, nullptr, nullptr), QVS_OK);
    boxHwnd = box->GetHwnd();
    box->SetNotifyWnd(host);
    Settle();
    Host().heard.clear();
    return box.get();
  }

  // Posted layouts, the range timer and the drawing run.
  static void Settle() {
    pelk::testing::Pump();
    pelk::testing::Advance(60);
    pelk::testing::Pump();
  }

  static std::vector<int> Codes() {
    std::vector<int> codes;
    for (const Heard& h : Host().heard) codes.push_back(h.code);
    return codes;
  }

  // A header item or a row by name.
  CQVSHeaderCtrlItem* Column(CQVSHeaderCtrl* control, const wchar_t* id) {
    for (CQVSListItemLink* n = control->Items().Head(); n != nullptr; n = CQVSItemListCore::Next(n))
      if (std::wstring(n->GetRecordId()) == id) return static_cast<CQVSHeaderCtrlItem*>(n);
    return nullptr;
  }
  CQVSListCtrlItem* Row(const wchar_t* id) {
    for (CQVSListItemLink* n = list->Items().Head(); n != nullptr; n = CQVSItemListCore::Next(n))
      if (std::wstring(n->GetRecordId()) == id) return static_cast<CQVSListCtrlItem*>(n);
    return nullptr;
  }


 public:
  // A skin area of a window as a screen point (the windows are popups at their places).
  static POINT Screen(HWND window, int x, int y) {
    RECT r{};
    GetWindowRect(window, &r);
    return POINT{r.left + x, r.top + y};
  }

 protected:
  std::unique_ptr<CQVSHeaderCtrl> header;
  std::unique_ptr<CQVSListCtrl> list;
  std::unique_ptr<CQVSListBox> box;
  HWND hwnd = nullptr;
  HWND boxHwnd = nullptr;
  HWND host = nullptr;
};

}  // namespace list_ctrl_test
