// One modal dialog from a template written in code holding every standard
// control: each is made by its class name, and Tab visits the tab stops in
// template order.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/controls/dialog_template.h"
#include "platform/ui/tests/ui_test_env.h"
#include "platform/ui/windows_ui.h"
#include "testing/ui/ui_input.h"

namespace ui_test {
namespace {

using pelk::testing::Key;

// One row feeds both the template and the later class check, so a control added to the table is
// created and verified without further code.
struct Control {
  int id;
  const wchar_t* className;
  RECT rect;
  DWORD style;
  const wchar_t* text;
};

// The static text and the progress bar spell out their styles without WS_TABSTOP, which is why Tab
// passes over 201 and 207.
constexpr DWORD kStop = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

// Row order is tab order. Adding, moving or removing a tab stop also changes the expected focus
// list in the test and the 12 steps that produce it.
const Control kControls[] = {
    {201, L"Static", {5, 5, 60, 15}, WS_CHILD | WS_VISIBLE | SS_LEFT, L"商品:"},
    {202, L"Edit", {65, 4, 160, 16}, kStop | WS_BORDER | ES_AUTOHSCROLL, L"宫保鸡丁"},
    {203, L"Button", {5, 20, 80, 30}, kStop | BS_AUTOCHECKBOX, L"打印"},
    {204, L"ListBox", {5, 34, 80, 80}, kStop | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, L""},
    {205, L"ComboBox", {85, 34, 160, 100}, kStop | CBS_DROPDOWNLIST, L""},
    {206, L"ScrollBar", {85, 52, 160, 60}, kStop | SBS_HORZ, L""},
    {207, L"msctls_progress32", {85, 64, 160, 72}, WS_CHILD | WS_VISIBLE, L""},
    {208, L"msctls_trackbar32", {85, 76, 160, 90}, kStop, L""},
    {209, L"SysListView32", {5, 96, 160, 140}, kStop | WS_BORDER | LVS_REPORT, L""},
    {210, L"SysDateTimePick32", {5, 144, 80, 156}, kStop, L""},
    {211, L"SysMonthCal32", {165, 4, 280, 100}, kStop, L""},
    {IDOK, L"Button", {165, 144, 215, 158}, kStop | BS_DEFPUSHBUTTON, L"确定"},
    {IDCANCEL, L"Button", {220, 144, 270, 158}, kStop | BS_PUSHBUTTON, L"取消"},
};

std::vector<BYTE> EveryControlTemplate() {
  ui::DialogTemplateBuilder builder(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                    RECT{10, 10, 290, 175}, L"所有控件");
  builder.Font(9, L"MS Shell Dlg");
  for (const Control& c : kControls) builder.Item(c.className, c.id, c.rect, c.style, c.text);
  return builder.Bytes();
}

// Set by the dialog procedure and read by the idle step, which has no other way to learn the
// handle while the modal call is running.
HWND g_dialog = nullptr;

// Fills a few controls with sample content, so the screenshot shows more than empty frames, and
// ends the dialog with the id of the command that closed it.
INT_PTR CALLBACK EveryControlProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG: {
      g_dialog = dlg;
      SendDlgItemMessageW(dlg, 204, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"堂食"));
      SendDlgItemMessageW(dlg, 204, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"外卖"));
      SendDlgItemMessageW(dlg, 205, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"现金"));
      SendDlgItemMessageW(dlg, 205, CB_SETCURSEL, 0, 0);
      SendDlgItemMessageW(dlg, 207, PBM_SETPOS, 40, 0);
      LVCOLUMNW column{};
      // The mask names the members that are filled in; without a flag here the width or text would
      // be ignored.
      column.mask = LVCF_TEXT | LVCF_WIDTH;
      column.cx = 120;
      column.pszText = const_cast<LPWSTR>(L"订单");
      SendDlgItemMessageW(dlg, 209, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
      // TRUE leaves the initial focus to the dialog manager, which picks the first tab stop, 202,
      // the first entry the test expects.
      return TRUE;
    }
    case WM_COMMAND:
      // Escape arrives as IDCANCEL, just like a press of the Cancel button, so both end here and
      // the modal call returns that id.
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dlg, LOWORD(wParam));
        return TRUE;
      }
      return FALSE;
    default: return FALSE;
  }
}

class EveryControlTest : public UiTest {};

TEST_F(EveryControlTest, MadeByClassAndVisitedByTab) {
  std::vector<int> focus;
  std::vector<std::wstring> classes;
  size_t step = 0;
  // DialogBoxIndirectParamW does not return until the dialog ends, so the test drives it from this
  // callback. Each run records the focus and queues one Tab, whose effect the next run sees. Until
  // the dialog exists, and after it is gone, it does nothing.
  pelk::testing::SetIdleStep([&] {
    if (g_dialog == nullptr || !IsWindow(g_dialog)) return false;
    if (step == 0) {
      for (const Control& c : kControls) {
        // Starts empty, so a control that could not be created shows up below as a class mismatch.
        wchar_t name[64] = L"";
        GetClassNameW(GetDlgItem(g_dialog, c.id), name, 64);
        classes.push_back(name);
      }
      pelk::testing::CaptureScreenImage().SaveShot("every_control.png");
    }
    // There are 11 tab stops; the twelfth record catches the wrap from Cancel back to 202. After
    // that Escape closes the dialog.
    if (step >= 12) {
      Key(VK_ESCAPE);
      return true;
    }
    focus.push_back(GetFocus() ? GetDlgCtrlID(GetFocus()) : 0);
    ++step;
    Key(VK_TAB);
    return true;
  });
  // Kept in a local because the dialog call is given a pointer into these bytes.
  const std::vector<BYTE> bytes = EveryControlTemplate();
  const INT_PTR result = DialogBoxIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()),
                                                 nullptr, EveryControlProc, 0);
  // The callback refers to locals of this test, so it must be gone before they are.
  pelk::testing::SetIdleStep(nullptr);
  g_dialog = nullptr;
  EXPECT_EQ(result, IDCANCEL);
  // Stops the test here when the dialog never appeared; the loop below indexes both lists
  // together.
  ASSERT_EQ(classes.size(), std::size(kControls));
  for (size_t i = 0; i < classes.size(); ++i) EXPECT_EQ(classes[i], kControls[i].className) << i;
  // Tab stops in template order from the first, wrapping after Cancel.
  const std::vector<int> expected = {202, 203, 204, 205, 206, 208, 209, 210, 211, IDOK, IDCANCEL, 202};
  EXPECT_EQ(focus, expected);
}

}  // namespace
}  // namespace ui_test
