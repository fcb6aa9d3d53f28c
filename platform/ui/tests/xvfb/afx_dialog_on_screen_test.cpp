// An MFC dialog program on a real X screen: the application object's
// InitInstance runs its main dialog modally through the program entry; X
// clicks and typing fill the fields, a refused count keeps the dialog open
// with the focus on its field, the OK button ends it. Checked by the members
// DDX filled, the dialog's place on the screen, the draw journal and the X
// screen.
#include <gtest/gtest.h>
// clang-format off
#include <X11/keysym.h>
// clang-format on

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/afx/afxwin.h"
#include "platform/gdi/draw_journal.h"
#include "platform/ui/controls/dialog_template.h"
#include "platform/ui/tests/xvfb/screen_test.h"

namespace ui_xvfb {
namespace {

enum { kName = 1001, kCount = 1002 };

std::vector<BYTE> OrderTemplate() {
  constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  return ui::DialogTemplateBuilder(WS_POPUP | WS_CAPTION | DS_MODALFRAME, RECT{0, 0, 180, 80}, L"加单")
      .Font(9, L"MS Shell Dlg")
      .Item(ui::DialogAtom::Static, -1, RECT{5, 7, 40, 17}, WS_CHILD | WS_VISIBLE, L"名称")
      .Item(ui::DialogAtom::Edit, kName, RECT{45, 5, 170, 17}, kChild | WS_BORDER | ES_AUTOHSCROLL)
      .Item(ui::DialogAtom::Static, -1, RECT{5, 25, 40, 35}, WS_CHILD | WS_VISIBLE, L"数量")
      .Item(ui::DialogAtom::Edit, kCount, RECT{45, 23, 170, 35}, kChild | WS_BORDER)
      .Item(ui::DialogAtom::Button, IDOK, RECT{60, 58, 115, 72}, kChild | BS_DEFPUSHBUTTON, L"确定")
      .Item(ui::DialogAtom::Button, IDCANCEL, RECT{120, 58, 175, 72}, kChild, L"取消")
      .Bytes();
}

class COrderDlg : public CDialog {
 public:
  CString name;
  int count = 1;
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, kName, name);
    DDX_Text(pDX, kCount, count);
    DDV_MinMaxInt(pDX, count, 1, 99);
  }
  BOOL OnInitDialog() override {
    SetTimer(1, 50, nullptr);  // keeps the loop stepping while X input is on its way
    return CDialog::OnInitDialog();
  }
};

// The program: its work is done in InitInstance, as a dialog program's is.
class COrderApp : public CWinApp {
 public:
  std::function<void(COrderDlg&)> whileModal;
  INT_PTR result = 0;
  CString name;
  int count = 0;
  CRect placed;
  std::vector<BYTE> bytes = OrderTemplate();

  BOOL InitInstance() override {
    COrderDlg dlg;
    dlg.InitModalIndirect(reinterpret_cast<LPCDLGTEMPLATE>(bytes.data()));
    m_pMainWnd = &dlg;
    ui::SetIdleStep([&] {
      if (dlg.m_hWnd == nullptr || !dlg.IsWindowVisible()) return false;
      if (placed.IsRectNull()) dlg.GetWindowRect(&placed);
      whileModal(dlg);
      return false;
    });
    result = dlg.DoModal();
    ui::SetIdleStep(nullptr);
    m_pMainWnd = nullptr;
    name = dlg.name;
    count = dlg.count;
    return FALSE;
  }
};

class AfxDialogOnScreenTest : public ScreenTest {};

TEST_P(AfxDialogOnScreenTest, ADialogProgramDrivenByClicksAndTyping) {
  COrderApp app;
  struct Stage {
    std::function<void(COrderDlg&)> act;
    std::function<bool(COrderDlg&)> done;
  };
  auto centreOf = [](COrderDlg& dlg, int id) {
    CRect r;
    dlg.GetDlgItem(id)->GetWindowRect(&r);
    return r.CenterPoint();
  };
  auto text = [](COrderDlg& dlg, int id) {
    CString t;
    dlg.GetDlgItemText(id, t);
    return t;
  };
  HWND box = nullptr;
  CString seenCount;
  std::string screenshot;
  const std::vector<Stage> stages = {
      {[&](COrderDlg& d) {
         const CPoint p = centreOf(d, kName);
         Input().Click(p.x, p.y);
         Input().TypeText("abc");
       },
       [&](COrderDlg& d) { return text(d, kName) == L"abc"; }},
      {[&](COrderDlg& d) {
         const CPoint p = centreOf(d, kCount);
         Input().Click(p.x, p.y);
         Input().TypeText("500");
       },
       [&](COrderDlg& d) {
         seenCount = text(d, kCount);
         return seenCount == L"1500" || seenCount == L"5001";
       }},
      {[&](COrderDlg& d) {
         // Outside 1..99: the OK button's click is refused with a message box.
         const CPoint p = centreOf(d, IDOK);
         Input().Click(p.x, p.y);
       },
       [&](COrderDlg& d) {
         box = ::GetActiveWindow();
         return box != nullptr && box != d.m_hWnd;
       }},
      {[&](COrderDlg&) {
         const pelk::testing::ScreenImage shot = XScreen();
         screenshot = "afxcore-dialog-refused-" + GetParam() + ".png";
         shot.SaveShot(screenshot);
         Input().Key(XK_Return);
       },
       [&](COrderDlg& d) {
         return ::GetActiveWindow() == d.m_hWnd && ::GetFocus() == d.GetDlgItem(kCount)->m_hWnd;
       }},
      {[&](COrderDlg&) {
         // The refused field's text is selected: typing replaces it.
         Input().TypeText("12");
       },
       [&](COrderDlg& d) { return text(d, kCount) == L"12"; }},
      {[&](COrderDlg& d) {
         const CPoint p = centreOf(d, IDOK);
         Input().Click(p.x, p.y);
       },
       [](COrderDlg&) { return false; }},
  };
  size_t stage = 0;
  bool acted = false;
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  app.whileModal = [&](COrderDlg& d) {
    if (stage == stages.size()) return;
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "stage " << stage << " never finished; count " << CStringA(seenCount).GetString();
      if (box != nullptr && ::IsWindow(box) && box != d.m_hWnd) ::PostMessageW(box, WM_COMMAND, IDOK, 0);
      d.EndDialog(-2);
      stage = stages.size();
      return;
    }
    if (!acted) {
      acted = true;
      stages[stage].act(d);
      return;
    }
    if (!stages[stage].done(d)) return;
    ++stage;
    acted = false;
  };
  gdi::EnableDrawJournal(true);
  gdi::TakeDrawJournal();
  char program[] = "order";
  char* argv[] = {program, nullptr};
  EXPECT_EQ(AfxWinMain(1, argv), 0);
  std::vector<gdi::TextRun> runs = gdi::TakeDrawJournal();
  gdi::EnableDrawJournal(false);

  EXPECT_EQ(app.result, IDOK);
  EXPECT_EQ(app.name, L"abc");
  EXPECT_EQ(app.count, 12);
  // No position in the template: the dialog came up centred on the screen.
  RECT work{};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const CPoint centre = app.placed.CenterPoint();
  EXPECT_NEAR(centre.x, (work.left + work.right) / 2, 1);
  EXPECT_NEAR(centre.y, (work.top + work.bottom) / 2, 1);
  bool typed = false;
  bool refusal = false;
  for (const gdi::TextRun& run : runs) {
    typed = typed || run.text == L"abc";
    refusal = refusal || run.text.find(L"1 和 99") != std::wstring::npos;
  }
  EXPECT_TRUE(typed);
  EXPECT_TRUE(refusal) << "the refusal's reason was shown";
  RecordProperty("screenshot", screenshot);
}

INSTANTIATE_TEST_SUITE_P(Screens, AfxDialogOnScreenTest, ::testing::Values("sdl", "sdl-screen"), ScreenName);

}  // namespace
}  // namespace ui_xvfb
