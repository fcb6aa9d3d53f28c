// The layer's own controls in the theme's flat look at the till's screen
// sizes: a message box centred on its owner with finger-sized buttons, a list
// whose rows are readable and whose texts fit their columns, rows, scroll
// bars, drop lists, picker buttons and calendar days a finger works, a menu
// with rows a finger can hit. With PELK_SCREENSHOT_DIR set, every picture is
// kept.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gdi/draw_journal.h"
#include "platform/ui/controls/date_controls.h"
#include "platform/ui/controls/list_view.h"
#include "platform/ui/message_box_layout.h"
#include "platform/ui/tests/ui_test_env.h"
#include "platform/ui/theme.h"
#include "testing/ui/ui_input.h"

namespace ui_test {
namespace {

using pelk::testing::PixelRect;
using pelk::testing::ScreenImage;

uint32_t Rgb(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

// A window's rectangle relative to its top-level window's picture.
PixelRect InTopPicture(HWND hwnd, RECT client) {
  HWND top = GetAncestor(hwnd, GA_ROOT);
  MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
  RECT window{};
  GetWindowRect(top, &window);
  return PixelRect{client.left - window.left, client.top - window.top, client.right - client.left,
                   client.bottom - client.top};
}

struct ScreenSize {
  int width;
  int height;
  std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

class ThemeScreensTest : public UiTest {
 protected:
  // The tests run at each of the till's screen sizes; the suite's screen comes back after.
  static void Reopen(const std::string& name) {
    ui::CloseScreen();
    ASSERT_TRUE(ui::OpenScreen(name));
  }
  void TearDown() override {
    UiTest::TearDown();
    Reopen("headless");
  }
  const std::vector<ScreenSize> sizes_{{1024, 768}, {1366, 768}};
};

TEST_F(ThemeScreensTest, AMessageBoxIsCentredOnItsOwnerWithFingerSizedButtons) {
  const ui::Theme& theme = ui::CurrentTheme();
  for (const ScreenSize& size : sizes_) {
    SCOPED_TRACE(size.Name());
    Reopen("headless:" + size.Name());
    // The owner off the screen's centre, as a view beside a side panel.
    HWND owner = TopLevel(Class(), WS_POPUP | WS_CAPTION | WS_VISIBLE,
                          RECT{40, 60, 40 + size.width / 2, 60 + size.height / 2});
    pelk::testing::Pump();
    RECT box{};
    PixelRect defaultButton;
    ScreenImage picture;
    pelk::testing::SetIdleStep([&] {
      HWND shown = OwnedBox(owner);
      if (shown == nullptr || !IsWindowVisible(shown) || !IsRectEmpty(&box)) return false;
      UpdateWindow(shown);
      GetWindowRect(shown, &box);
      picture = pelk::testing::CaptureWindowImage(shown);
      pelk::testing::CaptureScreenImage().SaveShot("theme-message-box-over-owner-" + size.Name() + ".png");
      defaultButton = pelk::testing::ColourBounds(picture, Rgb(theme.accent));
      PostMessageW(shown, WM_KEYDOWN, VK_ESCAPE, 0);
      return true;
    });
    EXPECT_EQ(MessageBoxW(owner, L"已经找零给顾客26.00元？", L"pelkcashier", MB_OKCANCEL | MB_ICONQUESTION),
              IDCANCEL);
    pelk::testing::SetIdleStep(nullptr);
    picture.SaveShot("theme-message-box-" + size.Name() + ".png");
    RECT around{};
    GetWindowRect(owner, &around);
    EXPECT_LE(std::abs((box.left + box.right) - (around.left + around.right)) / 2, 3);
    EXPECT_LE(std::abs((box.top + box.bottom) - (around.top + around.bottom)) / 2, 3);
    // The default button: the theme's blue, at least a finger's size.
    EXPECT_GE(defaultButton.width, theme.buttonMinWidth);
    EXPECT_GE(defaultButton.height, theme.buttonMinHeight);
    DestroyWindow(owner);
  }
}

TEST(ThemeLayoutTest, EveryMessageBoxButtonTakesTheThemesLeastSize) {
  const ui::Theme& theme = ui::CurrentTheme();
  ui::MessageBoxMetrics metrics;
  metrics.text = SIZE{200, 20};
  metrics.labels = {SIZE{30, 20}, SIZE{300, 20}};
  metrics.margin = theme.messageMargin;
  metrics.buttonWidth = theme.buttonMinWidth;
  metrics.buttonHeight = theme.buttonMinHeight;
  const ui::MessageBoxLayout layout = ui::LayoutMessageBox(metrics);
  ASSERT_EQ(layout.buttons.size(), 2u);
  for (const RECT& b : layout.buttons) {
    EXPECT_GE(b.right - b.left, 96);
    EXPECT_GE(b.bottom - b.top, 40);
  }
  EXPECT_GE(layout.buttons[1].right - layout.buttons[1].left, 300);  // a long label is never cut
}

// A report list with the dialog's small font, as the till's lists are made.
HWND MakeList(HWND parent, const std::vector<int>& widths,
              const std::vector<std::vector<std::wstring>>& rows) {
  HWND list = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT, 10, 10,
                              560, 300, parent, nullptr, nullptr, nullptr);
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
  for (size_t c = 0; c < widths.size(); ++c) {
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH | LVCF_TEXT;
    column.cx = widths[c];
    std::wstring title = rows.front()[c];
    column.pszText = title.data();
    SendMessageW(list, LVM_INSERTCOLUMNW, c, reinterpret_cast<LPARAM>(&column));
  }
  for (size_t r = 1; r < rows.size(); ++r) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(r - 1);
    std::wstring first = rows[r][0];
    item.pszText = first.data();
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    for (size_t c = 1; c < rows[r].size(); ++c) {
      std::wstring text = rows[r][c];
      item.iSubItem = static_cast<int>(c);
      item.pszText = text.data();
      SendMessageW(list, LVM_SETITEMTEXTW, r - 1, reinterpret_cast<LPARAM>(&item));
    }
  }
  return list;
}

TEST_F(ThemeScreensTest, ListRowsAreReadableAndTheirTextsFitTheirColumns) {
  const ui::Theme& theme = ui::CurrentTheme();
  const std::vector<int> widths{60, 170, 80, 90};
  const std::vector<std::vector<std::wstring>> rows{{L"序号", L"商品", L"单价", L"总价"},
                                                    {L"001", L"麻婆豆腐", L"28.00", L"56.00"},
                                                    {L"002", L"鲜榨橙汁", L"12.50", L"12.50"},
                                                    {L"003", L"鱼香肉丝（大份）", L"36.00", L"108.00"}};
  for (const ScreenSize& size : sizes_) {
    SCOPED_TRACE(size.Name());
    Reopen("headless:" + size.Name());
    HWND top = TopLevel(Class(), WS_POPUP | WS_CAPTION | WS_VISIBLE, RECT{50, 50, 650, 450});
    HWND list = MakeList(top, widths, rows);
    LVITEMW select{};
    select.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    select.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&select));
    SetFocus(list);
    pelk::testing::Pump();
    gdi::EnableDrawJournal(true);
    gdi::TakeDrawJournal();
    RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const std::vector<gdi::TextRun> runs = gdi::TakeDrawJournal();
    gdi::EnableDrawJournal(false);
    const ScreenImage picture = pelk::testing::CaptureWindowImage(top);
    picture.SaveShot("theme-list-" + size.Name() + ".png");

    // Rows at least the body size's line, the font given notwithstanding.
    RECT first{LVIR_BOUNDS, 0, 0, 0};
    SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    EXPECT_GE(first.bottom - first.top, theme.listPx + theme.rowPadding);
    // Every cell's text is drawn whole, inside its column.
    RECT window{};
    GetWindowRect(top, &window);
    HDC measure = CreateCompatibleDC(nullptr);
    SelectObject(measure, ui::ThemeListFont(reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0))));
    int checked = 0;
    for (size_t r = 1; r < rows.size(); ++r) {
      for (size_t c = 0; c < widths.size(); ++c) {
        RECT cell{LVIR_BOUNDS, static_cast<LONG>(c), 0, 0};
        SendMessageW(list, LVM_GETSUBITEMRECT, r - 1, reinterpret_cast<LPARAM>(&cell));
        cell.right = cell.left + widths[c];
        // The journal's boxes are in the list's client coordinates.
        const auto run = std::find_if(runs.begin(), runs.end(), [&](const gdi::TextRun& t) {
          return t.text == rows[r][c] && t.rect.top >= cell.top && t.rect.bottom <= cell.bottom &&
                 t.rect.left >= cell.left && t.rect.left < cell.right;
        });
        if (run == runs.end()) {
          ADD_FAILURE() << "not drawn: " << testing::PrintToString(rows[r][c]);
          continue;
        }
        SCOPED_TRACE(testing::PrintToString(rows[r][c]));
        // As wide as the whole text (an ellipsis would shorten it), inside the column.
        SIZE whole{};
        GetTextExtentPoint32W(measure, rows[r][c].c_str(), static_cast<int>(rows[r][c].size()), &whole);
        EXPECT_GE(run->rect.right - run->rect.left, whole.cx - 1);
        EXPECT_LE(run->rect.right, cell.right);
        ++checked;
      }
    }
    DeleteDC(measure);
    EXPECT_EQ(checked, static_cast<int>((rows.size() - 1) * widths.size()));
    // The selected row in the theme's blue.
    RECT second{LVIR_BOUNDS, 0, 0, 0};
    SendMessageW(list, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
    const PixelRect selected = InTopPicture(list, second);
    EXPECT_EQ(picture.Pixel(selected.x + 3, selected.y + 3), Rgb(theme.accent));
    DestroyWindow(top);
  }
}

// What a finger works: a row it picks, and a scroll bar (thickness, arrows,
// thumb) or a drop or spin button it presses.
constexpr int kFingerRow = 40;
constexpr int kFingertip = 28;

// Where a screen rectangle lies in a picture of the window top.
PixelRect InPicture(HWND top, const RECT& screen) {
  RECT window{};
  GetWindowRect(top, &window);
  return PixelRect{screen.left - window.left, screen.top - window.top, screen.right - screen.left,
                   screen.bottom - screen.top};
}

TEST_F(ThemeScreensTest, ListRowsScrollBarsAndDropListsAreSizedForAFinger) {
  std::vector<std::vector<std::wstring>> rows{{L"序号", L"商品", L"单价", L"总价"}};
  for (int i = 1; i <= 40; ++i) rows.push_back({std::to_wstring(i), L"麻婆豆腐", L"28.00", L"56.00"});
  for (const ScreenSize& size : sizes_) {
    SCOPED_TRACE(size.Name());
    Reopen("headless:" + size.Name());
    HWND top = TopLevel(Class(), WS_POPUP | WS_VISIBLE, RECT{50, 50, 650, 650});
    HWND list = MakeList(top, {60, 170, 80, 90}, rows);
    HWND combo =
        Child(L"ComboBox", top, RECT{10, 330, 210, 630}, WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 7);
    for (const wchar_t* t : {L"现金", L"银行卡", L"转账", L"会员卡"})
      SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
    pelk::testing::Pump();
    const ScreenImage picture = pelk::testing::CaptureWindowImage(top);
    picture.SaveShot("theme-scroll-bar-" + size.Name() + ".png");

    RECT row{LVIR_BOUNDS, 0, 0, 0};
    SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    EXPECT_GE(row.bottom - row.top, kFingerRow);
    SCROLLBARINFO sbi{};
    sbi.cbSize = sizeof sbi;
    ASSERT_TRUE(GetScrollBarInfo(list, OBJID_VSCROLL, &sbi));
    const RECT& bar = sbi.rcScrollBar;
    EXPECT_EQ(bar.right - bar.left, GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_GE(bar.right - bar.left, kFingertip);
    EXPECT_GE(sbi.dxyLineButton, kFingertip);
    EXPECT_GE(sbi.xyThumbBottom - sbi.xyThumbTop, kFingertip);
    // Drawn where it is hit-tested: the track from the bar's first column on,
    // and a press there on the down arrow scrolls a line.
    const PixelRect drawn = InPicture(top, bar);
    const int trackY = drawn.y + (sbi.xyThumbBottom + drawn.height - sbi.dxyLineButton) / 2;
    EXPECT_EQ(picture.Pixel(drawn.x, trackY), Rgb(GetSysColor(COLOR_SCROLLBAR)));
    EXPECT_NE(picture.Pixel(drawn.x - 1, trackY), Rgb(GetSysColor(COLOR_SCROLLBAR)));
    pelk::testing::Click(bar.left, bar.bottom - 1);
    pelk::testing::Pump();
    EXPECT_EQ(SendMessageW(list, LVM_GETTOPINDEX, 0, 0), 1);

    // The drop list's rows and the button that drops it.
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    pelk::testing::Pump();
    pelk::testing::CaptureScreenImage().SaveShot("theme-drop-list-" + size.Name() + ".png");
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetComboBoxInfo(combo, &info));
    EXPECT_GE(SendMessageW(info.hwndList, LB_GETITEMHEIGHT, 0, 0), kFingerRow);
    EXPECT_GE(info.rcButton.right - info.rcButton.left, kFingertip);
    EXPECT_GE(info.rcButton.bottom - info.rcButton.top, kFingertip);
    SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
    DestroyWindow(top);
  }
}

// The time picker's up and down buttons take its whole height, side by side:
// a press at any corner of either steps the hour its way. The date picker's
// drop button opens at its far edge, and the calendar's days and month
// buttons are a finger's size.
TEST_F(ThemeScreensTest, PickerButtonsAndCalendarDaysAreSizedForAFinger) {
  for (const ScreenSize& size : sizes_) {
    SCOPED_TRACE(size.Name());
    Reopen("headless:" + size.Name());
    HWND top = TopLevel(Class(), WS_POPUP | WS_VISIBLE, RECT{50, 50, 650, 550});
    HWND date = Child(DATETIMEPICK_CLASSW, top, RECT{10, 10, 170, 54},
                      WS_CHILD | WS_VISIBLE | DTS_SHORTDATEFORMAT, 1);
    HWND time =
        Child(DATETIMEPICK_CLASSW, top, RECT{200, 10, 340, 54}, WS_CHILD | WS_VISIBLE | DTS_TIMEFORMAT, 2);
    SYSTEMTIME st{};
    st.wYear = 2026;
    st.wMonth = 12;
    st.wDay = 17;
    st.wHour = 10;
    SendMessageW(time, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
    SendMessageW(date, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
    pelk::testing::Pump();

    const int button = GetSystemMetrics(SM_CXVSCROLL);
    EXPECT_GE(button, kFingertip);
    RECT client{};
    GetClientRect(time, &client);
    const LONG w = client.right, h = client.bottom;
    const struct {
      POINT at;
      int hour;
    } presses[] = {
        {{w - button, 0}, 11},         {{w - 1, 0}, 12},
        {{w - button, h - 1}, 13},     {{w - 1, h - 1}, 14},
        {{w - 2 * button, 0}, 13},     {{w - button - 1, 0}, 12},
        {{w - 2 * button, h - 1}, 11}, {{w - button - 1, h - 1}, 10},
    };
    for (const auto& p : presses) {
      POINT at = p.at;
      ClientToScreen(time, &at);
      ui::AdvanceClock(1000);  // no double clicks
      pelk::testing::Click(at.x, at.y);
      pelk::testing::Pump();
      SYSTEMTIME now{};
      SendMessageW(time, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&now));
      EXPECT_EQ(now.wHour, p.hour) << p.at.x << "," << p.at.y;
    }

    GetClientRect(date, &client);
    POINT drop{client.right - button, client.bottom / 2};
    ClientToScreen(date, &drop);
    ui::AdvanceClock(1000);
    pelk::testing::Click(drop.x, drop.y);
    pelk::testing::Pump();
    auto calendar = reinterpret_cast<HWND>(SendMessageW(date, DTM_GETMONTHCAL, 0, 0));
    ASSERT_NE(calendar, nullptr);
    pelk::testing::CaptureScreenImage().SaveShot("theme-date-picker-" + size.Name() + ".png");
    // The boxes the calendar hit-tests as the 15th and as the previous month's button.
    RECT area{};
    GetClientRect(calendar, &area);
    RECT day{area.right, area.bottom, 0, 0};
    RECT prev = day;
    for (LONG y = 0; y < area.bottom; ++y) {
      for (LONG x = 0; x < area.right; ++x) {
        MCHITTESTINFO hit{sizeof hit, {x, y}, 0, {}};
        const LRESULT what = SendMessageW(calendar, MCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
        RECT* box = what == MCHT_CALENDARDATE && hit.st.wDay == 15 ? &day
                    : what == MCHT_TITLEBTNPREV                    ? &prev
                                                                   : nullptr;
        if (box == nullptr) continue;
        box->left = std::min(box->left, x);
        box->top = std::min(box->top, y);
        box->right = std::max(box->right, x + 1);
        box->bottom = std::max(box->bottom, y + 1);
      }
    }
    EXPECT_GE(day.right - day.left, kFingerRow);
    EXPECT_GE(day.bottom - day.top, kFingerRow);
    EXPECT_GE(prev.right - prev.left, kFingertip);
    EXPECT_GE(prev.bottom - prev.top, kFingertip);
    pelk::testing::Key(VK_ESCAPE);
    pelk::testing::Pump();
    DestroyWindow(top);
  }
}

TEST_F(ThemeScreensTest, MenuRowsAreAFingerHigh) {
  const ui::Theme& theme = ui::CurrentTheme();
  for (const ScreenSize& size : sizes_) {
    SCOPED_TRACE(size.Name());
    Reopen("headless:" + size.Name());
    HWND owner = TopLevel(Class(), WS_POPUP | WS_VISIBLE, RECT{0, 0, size.width, size.height});
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 1, L"开台");
    AppendMenuW(menu, MF_STRING, 2, L"转台");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING | MF_GRAYED, 3, L"清台");
    RECT row{};
    pelk::testing::SetIdleStep([&] {
      HWND popup = FindWindowW(L"#32768", nullptr);
      if (popup == nullptr || !IsWindowVisible(popup) || !IsRectEmpty(&row)) return false;
      UpdateWindow(popup);
      pelk::testing::CaptureScreenImage().SaveShot("theme-menu-" + size.Name() + ".png");
      GetMenuItemRect(owner, menu, 0, &row);
      PostMessageW(popup, WM_KEYDOWN, VK_ESCAPE, 0);
      return true;
    });
    TrackPopupMenu(menu, TPM_RETURNCMD, 300, 200, 0, owner, nullptr);
    pelk::testing::SetIdleStep(nullptr);
    EXPECT_GE(row.bottom - row.top, theme.bodyPx + theme.rowPadding);
    DestroyMenu(menu);
    DestroyWindow(owner);
  }
}

}  // namespace
}  // namespace ui_test
