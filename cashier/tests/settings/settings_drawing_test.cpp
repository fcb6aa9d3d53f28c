// The settings window as the screen shows it: the bill page, made before the
// window first shows, draws its labels and its combo boxes' arrows at once, and
// so does the printer dialog a double click on a printer opens.
// With PELK_SCREENSHOT_DIR set, every page is kept as a picture.
#include <gtest/gtest.h>

#include <string>

#include "cashier/settings/cashier_setting_page.h"
#include "cashier/settings/dlg_set.h"
#include "cashier/tests/support/settings_env.h"
#include "platform/win/codepage.h"
#include "testing/ui/ui_input.h"
#include "testing/ui/ui_testing.h"

namespace cashier::tilltest {
namespace {

using pelk::testing::PixelRect;
using pelk::testing::ScreenImage;

// The area of a window (its client coordinates) in the picture of its top-level window.
PixelRect InPicture(HWND top, HWND hwnd, RECT area) {
  ::MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&area), 2);
  RECT window{};
  ::GetWindowRect(top, &window);
  return PixelRect{area.left - window.left, area.top - window.top, area.right - area.left,
                   area.bottom - area.top};
}

// Whether anything but the area's background (its pixel `inset` in from the top left) is drawn there.
bool Inked(const ScreenImage& picture, PixelRect area, int inset = 0) {
  const uint32_t background = picture.Pixel(area.x + inset, area.y + inset);
  const PixelRect inner{area.x + inset, area.y + inset, area.width - 2 * inset, area.height - 2 * inset};
  return !pelk::testing::InkBounds(picture, inner, background).Empty();
}

TEST_F(SettingsTest, TheFirstPageDrawsItsLabelsAndComboArrowsWhenTheWindowFirstShows) {
  OpenSettings().Until(SettingsShown()).Then([&] {
    CDlgSet& set = *Settings();
    HWND top = set.GetSafeHwnd();
    HWND page = set.GetCurrentPage()->GetSafeHwnd();
    const ScreenImage picture = pelk::testing::CaptureWindowImage(top);
    picture.SaveShot("settings-first-page.png");
    // The labels group: "打印机", "纸张", "字体" and "模板" beside their controls.
    for (const RECT& label :
         {RECT{16, 60, 92, 104}, RECT{352, 60, 424, 104}, RECT{16, 164, 92, 208}, RECT{16, 344, 92, 388}}) {
      SCOPED_TRACE(label.left * 1000 + label.top);
      EXPECT_TRUE(Inked(picture, InPicture(top, page, label)));
    }
    // Each combo box's arrow, the right 44 pixels inside its frame.
    for (int id : {1017, 1013}) {
      SCOPED_TRACE(id);
      HWND combo = ::GetDlgItem(page, id);
      if (combo == nullptr) {
        ADD_FAILURE() << "no combo box";
        continue;
      }
      RECT client{};
      ::GetClientRect(combo, &client);
      EXPECT_TRUE(
          Inked(picture, InPicture(top, combo, RECT{client.right - 44, 0, client.right, client.bottom}), 2));
    }
    return true;
  });
  // The other pages, kept for a person to look at.
  for (int type : {2, 4, 7, 8}) {
    script_.Then([&, type] {
      Settings()->ChangePage(type);
      return true;
    });
    script_.Then([&, type] {
      pelk::testing::CaptureWindowImage(Settings()->GetSafeHwnd())
          .SaveShot("settings-page-" + std::to_string(type) + ".png");
      return true;
    });
  }
  // A double click on a printer opens its device dialog, which draws its label and combo arrow too.
  HWND dialog = nullptr;
  script_
      .Then([&] {
        HWND list = ::GetDlgItem(Settings()->GetCurrentPage()->GetSafeHwnd(), 1013);
        RECT row{LVIR_BOUNDS, 0, 0, 0};
        ::SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
        POINT at{(row.left + row.right) / 2, (row.top + row.bottom) / 2};
        ::ClientToScreen(list, &at);
        pelk::testing::Click(at.x, at.y);
        pelk::testing::Click(at.x, at.y);
        return true;
      })
      .Until([&] {
        HWND active = ::GetActiveWindow();
        wchar_t title[64] = {};
        if (active != nullptr) ::GetWindowTextW(active, title, 64);
        dialog = std::wstring(title).rfind(L"打印设备设置", 0) == 0 ? active : nullptr;
        return dialog != nullptr;
      })
      .Then([&] {
        const ScreenImage picture = pelk::testing::CaptureWindowImage(dialog);
        picture.SaveShot("settings-printer-dialog.png");
        EXPECT_TRUE(Inked(picture, InPicture(dialog, dialog, RECT{24, 24, 124, 68})));
        HWND combo = ::GetDlgItem(dialog, 1017);
        RECT client{};
        ::GetClientRect(combo, &client);
        EXPECT_TRUE(Inked(
            picture, InPicture(dialog, combo, RECT{client.right - 44, 0, client.right, client.bottom}), 2));
        Press(dialog, IDCANCEL);
        return true;
      })
      .Until([&] { return !::IsWindow(dialog); });
  CloseSettings();
  Run();
  EXPECT_TRUE(boxes_.empty());
}

// A number wider than its box shows its start: the bar-code pen's width is
// read from its "0." on, not as its last digits.
TEST_F(SettingsTest, ANumberWiderThanItsBoxShowsItsStart) {
  OpenSettings().Until(SettingsShown()).Then([&] {
    HWND edit = ::GetDlgItem(Settings()->GetCurrentPage()->GetSafeHwnd(), 1031);
    if (edit == nullptr) {
      ADD_FAILURE() << "no bar-code pen box";
      return true;
    }
    // The width as the cloud may send it, more digits than the box holds.
    ::SetWindowTextW(edit, L"0.2645833194255829");
    const std::vector<std::wstring> drawn = pelk::testing::DrawnTexts(edit);
    if (drawn.empty()) {
      ADD_FAILURE() << "the box draws no text";
      return true;
    }
    EXPECT_EQ(drawn.front().rfind(L"0.2", 0), 0u) << win::ToUtf8(drawn.front());
    return true;
  });
  CloseSettings();
  Run();
}

}  // namespace
}  // namespace cashier::tilltest
