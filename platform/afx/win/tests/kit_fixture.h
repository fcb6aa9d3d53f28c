// Test support for the kits: a visible popup CWnd parent (so notifications
// are reflected to the kits) that keeps the notices it gets.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/afx/afxwin.h"
#include "platform/afx/win/kits/grid_cell.h"
#include "testing/ui/ui_testing.h"

namespace kit_test {

struct Notice {
  UINT code;
  int row;  // the grid's row, or the list's item
  int col;
  bool operator==(const Notice&) const = default;
};

class CNoticeParent : public CWnd {
 public:
  std::vector<Notice> notices;

 protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr->code != NM_CUSTOMDRAW) {
      const auto* grid = reinterpret_cast<const NM_GRIDVIEW*>(lParam);
      notices.push_back({hdr->code, grid->iRow, grid->iColumn});
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
  }
};

inline uint32_t Rgb(COLORREF c) {
  return static_cast<uint32_t>(GetRValue(c)) << 16 | static_cast<uint32_t>(GetGValue(c)) << 8 | GetBValue(c);
}

class KitTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcW;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    wc.lpszClassName = L"AfxKitTestParent";
    RegisterClassExW(&wc);
  }
  void SetUp() override {
    ASSERT_TRUE(pelk::testing::OpenTestScreen());
    ASSERT_TRUE(parent.CreateEx(0, L"AfxKitTestParent", L"kits", WS_POPUP | WS_VISIBLE, CRect(0, 0, 700, 400),
                                nullptr, 0));
  }
  void TearDown() override {
    parent.DestroyWindow();
    pelk::testing::Pump();
    AfxDeleteTempMaps();
  }

  // A point of a child's client area in screen pixels.
  static POINT ScreenPoint(const CWnd& child, int x, int y) {
    POINT p{x, y};
    ::ClientToScreen(child.m_hWnd, &p);
    return p;
  }

  CNoticeParent parent;
};

}  // namespace kit_test
