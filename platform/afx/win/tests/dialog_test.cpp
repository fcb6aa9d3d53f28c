// CDialog on the headless screen: DoModal and its idle turns, Enter and Esc,
// WM_QUIT through DoModal and the program's loop, child pages, data exchange
// and command-UI updates of controls and popup menus.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/afx/afxwin.h"
#include "platform/ui/controls/dialog_template.h"
#include "testing/ui/ui_input.h"
#include "testing/ui/ui_testing.h"

namespace {

using pelk::testing::Pump;
using pelk::testing::SetIdleStep;

// The three radio buttons need consecutive ids: CheckRadioButton and GetCheckedRadioButton work on
// the range kCash to kMember.
enum Id {
  kName = 1001,
  kCount = 1002,
  kPrice = 1003,
  kRate = 1004,
  kReceipt = 1005,
  kCash = 1006,
  kCard = 1007,
  kMember = 1008,
  kKind = 1009,
  kDate = 1010,
  kPrint = 1011,   // a command button with an update handler
  kRefund = 1012,  // a command button without one
  kNotes = 1013,
};

// Item order carries meaning. WS_GROUP on kCash opens the radio group and WS_GROUP on kKind closes
// it, so DDX_Radio counts just the three buttons between. A control added among them without care
// would shift the indices that `pay` holds.
std::vector<BYTE> FormTemplate(DWORD style = WS_POPUP | WS_CAPTION | DS_MODALFRAME) {
  constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  using ui::DialogAtom;
  return ui::DialogTemplateBuilder(style, RECT{0, 0, 260, 200}, L"商品")
      .Font(9, L"MS Shell Dlg")
      .Item(DialogAtom::Edit, kName, RECT{5, 5, 120, 17}, kChild | WS_BORDER | ES_AUTOHSCROLL)
      .Item(DialogAtom::Edit, kCount, RECT{5, 20, 120, 32}, kChild | WS_BORDER)
      .Item(DialogAtom::Edit, kPrice, RECT{5, 35, 120, 47}, kChild | WS_BORDER)
      .Item(DialogAtom::Edit, kRate, RECT{5, 50, 120, 62}, kChild | WS_BORDER)
      .Item(DialogAtom::Button, kReceipt, RECT{5, 65, 120, 75}, kChild | BS_AUTOCHECKBOX, L"小票")
      .Item(DialogAtom::Button, kCash, RECT{5, 80, 60, 90}, kChild | WS_GROUP | BS_AUTORADIOBUTTON, L"现金")
      .Item(DialogAtom::Button, kCard, RECT{65, 80, 120, 90}, kChild | BS_AUTORADIOBUTTON, L"银行卡")
      .Item(DialogAtom::Button, kMember, RECT{125, 80, 180, 90}, kChild | BS_AUTORADIOBUTTON, L"会员")
      .Item(DialogAtom::ComboBox, kKind, RECT{5, 95, 120, 150}, kChild | WS_GROUP | CBS_DROPDOWNLIST)
      .Item(DATETIMEPICK_CLASSW, kDate, RECT{5, 110, 120, 122}, kChild)
      .Item(DialogAtom::Button, kPrint, RECT{130, 5, 200, 19}, kChild | BS_PUSHBUTTON, L"打印")
      .Item(DialogAtom::Button, kRefund, RECT{130, 25, 200, 39}, kChild | BS_PUSHBUTTON, L"退款")
      .Item(DialogAtom::Edit, kNotes, RECT{130, 45, 250, 80}, kChild | WS_BORDER | ES_MULTILINE)
      .Item(DialogAtom::Button, IDOK, RECT{130, 170, 185, 184}, kChild | BS_DEFPUSHBUTTON, L"确定")
      .Item(DialogAtom::Button, IDCANCEL, RECT{190, 170, 250, 184}, kChild | BS_PUSHBUTTON, L"取消")
      .Bytes();
}

// Casts without copying, so the vector must stay alive and unchanged for as long as the dialog
// code uses the pointer.
LPCDLGTEMPLATE AsTemplate(const std::vector<BYTE>& bytes) {
  return reinterpret_cast<LPCDLGTEMPLATE>(bytes.data());
}

class CFormDlg : public CDialog {
 public:
  // Handler names in the order they ran; tests look at the front and the back.
  std::vector<std::string> seen;
  int kicks = 0;
  BOOL printEnabled = FALSE;
  BOOL updateControls = FALSE;
  // Called last in each idle message, if set; it may end the dialog or run another one.
  std::function<void(CFormDlg&)> onKick;

  // The starting values below pass each check in DoDataExchange, so an untouched form can be
  // closed with OK.
  CString name = L"豆浆";
  int count = 3;
  float price = 12.5f;
  // As a double this sum is 0.30000000000000004, so the text shows whether the conversion rounds
  // to 15 digits.
  double rate = 0.1 + 0.2;
  int receipt = BST_CHECKED;
  // Zero-based position in the radio group: 0 is kCash, 1 is kCard, 2 is kMember.
  int pay = 1;
  int kind = 0;
  CTime date = CTime(2024, 3, 15, 10, 30, 0);
  CEdit notes;

  // Runs in both directions, as pDX says. Each DDV_ call must directly follow the DDX_ call of its
  // control, because it checks the control exchanged last and puts the focus there on refusal. A
  // refusal leaves the function at once, so the fields after it are not exchanged.
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Control(pDX, kNotes, notes);
    DDX_Text(pDX, kName, name);
    DDV_MaxChars(pDX, name, 8);
    DDX_Text(pDX, kCount, count);
    DDV_MinMaxInt(pDX, count, 0, 999);
    DDX_Text(pDX, kPrice, price);
    DDX_Text(pDX, kRate, rate);
    DDX_Check(pDX, kReceipt, receipt);
    DDX_Radio(pDX, kCash, pay);
    DDX_CBIndex(pDX, kKind, kind);
    DDX_DateTimeCtrl(pDX, kDate, date);
  }
  BOOL OnInitDialog() override {
    seen.push_back("init");
    // The strings must be in the list before the base call: that one runs the first exchange, and
    // DDX_CBIndex can select entry 0 only if it exists.
    SendDlgItemMessage(kKind, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"饮料"));
    SendDlgItemMessage(kKind, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"小吃"));
    return CDialog::OnInitDialog();
  }
  void OnOK() override {
    // Logged before the base call, which reads the controls back first and closes the dialog only
    // if that succeeds. An "ok" entry alone therefore does not prove that the dialog ended.
    seen.push_back("ok");
    CDialog::OnOK();
  }
  void OnCancel() override {
    seen.push_back("cancel");
    CDialog::OnCancel();
  }

 protected:
  // The modal loop sends this message when its queue runs empty. The controls are updated before
  // onKick, so the callback sees their new state. FALSE asks for no further idle turn until
  // another message has come.
  afx_msg LRESULT OnKickIdle(WPARAM, LPARAM) {
    ++kicks;
    // TRUE also disables push buttons whose command has no handler, which is what greys kRefund.
    if (updateControls) UpdateDialogControls(this, TRUE);
    if (onKick) onKick(*this);
    return FALSE;
  }
  afx_msg void OnUpdatePrint(CCmdUI* ui) { ui->Enable(printEnabled); }
  afx_msg void OnPrint() { seen.push_back("print"); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFormDlg, CDialog)
ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
ON_UPDATE_COMMAND_UI(kPrint, OnUpdatePrint)
ON_BN_CLICKED(kPrint, OnPrint)
END_MESSAGE_MAP()

class AfxDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(pelk::testing::OpenTestScreen()); }
  // The idle step goes first, since pumping could otherwise call a lambda whose captured locals
  // are gone. The pump then drains what the test left queued, and the temporary wrappers are freed
  // last.
  void TearDown() override {
    SetIdleStep(nullptr);
    Pump();
    AfxDeleteTempMaps();
  }
  // Runs the dialog modally; the idle step runs `step` until it answers false,
  // then ends the dialog with -2 so a broken test cannot hang.
  INT_PTR RunModal(CFormDlg& dlg, std::function<bool(CFormDlg&)> step) {
    // Counts only the turns in which the dialog is visible, so slow creation does not use up the
    // limit.
    int guard = 0;
    SetIdleStep([&] {
      // Before creation and after destruction there is no window to work on, and the turn is
      // reported as idle.
      if (dlg.m_hWnd == nullptr || !::IsWindowVisible(dlg.m_hWnd)) return false;
      // The guard is tested first: the step runs at most 50 times, and turn 51 ends the dialog
      // without calling it.
      if (++guard > 50 || !step(dlg)) {
        dlg.EndDialog(-2);
        return true;
      }
      return true;
    });
    dlg.InitModalIndirect(AsTemplate(bytes));
    const INT_PTR result = dlg.DoModal();
    // The lambda refers to locals of this function and must not outlive it.
    SetIdleStep(nullptr);
    return result;
  }
  // Kept in the fixture so that the template outlives every modal loop and modeless dialog made
  // from it.
  std::vector<BYTE> bytes = FormTemplate();
};

TEST_F(AfxDialogTest, DoModalReturnsTheEndDialogCodeAfterIdleTurns) {
  CFormDlg dlg;
  const INT_PTR result = RunModal(dlg, [](CFormDlg& d) {
    // Waits for the first WM_KICKIDLE, so 77 can come back only if the loop idled. Without one,
    // the guard would end the dialog with -2.
    if (d.kicks > 0) d.EndDialog(77);
    return true;
  });
  EXPECT_EQ(result, 77);
  EXPECT_GE(dlg.kicks, 1);
  EXPECT_EQ(dlg.seen.front(), "init");
  EXPECT_EQ(dlg.m_hWnd, nullptr);  // DoModal destroyed the window
}

// Each case uses a new dialog, so `seen` starts empty. Enter goes through the data exchange in the
// base OnOK; the starting values pass it, hence IDOK.
TEST_F(AfxDialogTest, EnterAndEscReachOnOkAndOnCancel) {
  struct Case {
    WORD key;
    INT_PTR result;
    const char* handler;
  } cases[] = {{VK_RETURN, IDOK, "ok"}, {VK_ESCAPE, IDCANCEL, "cancel"}};
  for (const Case& c : cases) {
    CFormDlg dlg;
    bool pressed = false;
    const INT_PTR result = RunModal(dlg, [&](CFormDlg&) {
      // A second turn means that the key did not close the dialog. False makes RunModal end it
      // with -2, which fails the comparison.
      if (pressed) return false;
      pressed = true;
      pelk::testing::Key(c.key);
      return true;
    });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(dlg.seen.back(), c.handler);
  }
}

// A dialog run from a modal dialog hands activation back to it: its keys
// reach it again.
TEST_F(AfxDialogTest, ADialogRunFromADialogGivesItsKeysBack) {
  CFormDlg outer;
  CFormDlg inner;
  bool ran = false;
  bool outerActive = false;
  // The inner dialog closes itself on its first idle message.
  inner.onKick = [](CFormDlg& d) { d.EndDialog(IDOK); };
  outer.onKick = [&](CFormDlg& d) {
    if (ran) {
      // Esc did not end it: end it here so the test cannot hang.
      d.EndDialog(-2);
      return;
    }
    // Set before the nested DoModal, so a later idle message of the outer dialog takes the exit
    // above and never starts the inner dialog twice.
    ran = true;
    inner.InitModalIndirect(AsTemplate(bytes), &d);
    EXPECT_EQ(inner.DoModal(), IDOK);
    // Sampled right after the inner loop returns and before the key is sent, so it shows the
    // activation that the closing dialog left behind.
    outerActive = ::GetActiveWindow() == d.m_hWnd;
    pelk::testing::Key(VK_ESCAPE);
  };
  outer.InitModalIndirect(AsTemplate(bytes));
  // IDCANCEL can come only from the Esc key; the fallback would give -2.
  EXPECT_EQ(outer.DoModal(), IDCANCEL);
  EXPECT_TRUE(outerActive);
}

// A modal loop that takes WM_QUIT must end its dialog with -1 and post the message again, or the
// outer loop would never learn of it.
TEST_F(AfxDialogTest, PostQuitMessageEndsDoModalAndTheProgramsLoop) {
  CWinApp app(L"测试");
  CFormDlg dlg;
  app.m_pMainWnd = &dlg;
  bool posted = false;
  const INT_PTR result = RunModal(dlg, [&](CFormDlg&) {
    // Posted once only: a second WM_QUIT could stay queued after Run has taken the first.
    if (!posted) ::PostQuitMessage(3);
    posted = true;
    return true;
  });
  EXPECT_EQ(result, -1);
  // The dialog is finished, so the program lets go of it before its own loop starts.
  app.m_pMainWnd = nullptr;
  // The quit was posted again: the program's loop ends at once with its code.
  EXPECT_EQ(app.Run(), 3);
}

TEST_F(AfxDialogTest, ChildPagesComeFromWsChildTemplates) {
  CFormDlg host;
  ASSERT_TRUE(host.CreateIndirect(AsTemplate(bytes)));
  // The page uses the same font as the host. Dialog units scale with the font, so the host can
  // later convert the page's position.
  const std::vector<BYTE> pageBytes =
      ui::DialogTemplateBuilder(WS_CHILD | WS_VISIBLE | DS_CONTROL, RECT{10, 20, 110, 70}, L"")
          .Font(9, L"MS Shell Dlg")
          .Item(ui::DialogAtom::Edit, 2001, RECT{5, 5, 90, 17}, WS_CHILD | WS_VISIBLE | WS_BORDER)
          .Bytes();
  CDialog page;
  ASSERT_TRUE(page.CreateIndirect(AsTemplate(pageBytes), &host));
  EXPECT_TRUE(page.GetStyle() & WS_CHILD);
  EXPECT_EQ(::GetParent(page.m_hWnd), host.m_hWnd);
  EXPECT_TRUE(::IsChild(host.m_hWnd, page.GetDlgItem(2001)->m_hWnd));
  CRect inHost;
  // The window rectangle is in screen coordinates and has to be moved into the host's client area
  // before comparing.
  page.GetWindowRect(&inHost);
  host.ScreenToClient(&inHost);
  // Only the corner matters: 10 and 20 are dialog units, which MapDialogRect turns into pixels.
  RECT units{10, 20, 0, 0};
  host.MapDialogRect(&units);
  EXPECT_EQ(inHost.TopLeft(), CPoint(units.left, units.top));  // placed in the host's client area
  page.DestroyWindow();
  host.DestroyWindow();
}

// DDX through a modeless dialog: values in, texts typed, values back.
class DdxTest : public AfxDialogTest {
 protected:
  // The screen must be open before the dialog can be created. Creation already runs OnInitDialog
  // and with it the first exchange from members to controls.
  void SetUp() override {
    AfxDialogTest::SetUp();
    ASSERT_TRUE(dlg.CreateIndirect(AsTemplate(bytes)));
    // The refusal's message box is answered by the idle step.
    SetIdleStep([this] {
      // An active window other than the dialog is taken to be a message box. It runs its own loop
      // inside UpdateData, so only the idle step can answer it; Enter presses its default button.
      HWND active = ::GetActiveWindow();
      if (active == nullptr || active == dlg.m_hWnd) return false;
      ++boxes;
      pelk::testing::Key(VK_RETURN);
      return true;
    });
  }
  // The window is destroyed before the base class pumps, so messages queued by the destruction are
  // drained too.
  void TearDown() override {
    dlg.DestroyWindow();
    AfxDialogTest::TearDown();
  }
  CString Text(int id) {
    CString text;
    dlg.GetDlgItemText(id, text);
    return text;
  }
  CFormDlg dlg;
  // Number of times the idle step has answered a box; tests reset it to count per case.
  int boxes = 0;
};

TEST_F(DdxTest, MembersGoIntoTheControlsAsMfcShowsThem) {
  EXPECT_EQ(Text(kName), L"豆浆");
  EXPECT_EQ(Text(kCount), L"3");
  EXPECT_EQ(Text(kPrice), L"12.5");
  EXPECT_EQ(Text(kRate), L"0.3");  // 15 significant digits
  // A third has no finite decimal form, so the text length shows the precision used: 6 digits for
  // float, 15 for double.
  dlg.price = 1.0f / 3.0f;
  dlg.rate = 1.0 / 3.0;
  ASSERT_TRUE(dlg.UpdateData(FALSE));
  EXPECT_EQ(Text(kPrice), L"0.333333");
  EXPECT_EQ(Text(kRate), L"0.333333333333333");
  EXPECT_EQ(dlg.IsDlgButtonChecked(kReceipt), BST_CHECKED);
  EXPECT_EQ(dlg.GetCheckedRadioButton(kCash, kMember), kCard);
  EXPECT_EQ(dlg.SendDlgItemMessage(kKind, CB_GETCURSEL), 0);
  // Typing stops at DDV_MaxChars's limit.
  EXPECT_EQ(dlg.SendDlgItemMessage(kName, EM_GETLIMITTEXT), 8);
  // The control object took its control once, on the first exchange.
  EXPECT_EQ(CWnd::FromHandlePermanent(::GetDlgItem(dlg.m_hWnd, kNotes)), &dlg.notes);
  // Another exchange must leave the object attached; ReplaceSel then goes through the object while
  // Text reads the control itself.
  ASSERT_TRUE(dlg.UpdateData(FALSE));
  dlg.notes.ReplaceSel(L"少冰");
  EXPECT_EQ(Text(kNotes), L"少冰");
}

TEST_F(DdxTest, ControlsComeBackIntoTheMembers) {
  dlg.SetDlgItemText(kName, L"油条");
  dlg.SetDlgItemText(kCount, L" -7 ");
  dlg.SetDlgItemText(kPrice, L"12.345");
  dlg.SetDlgItemText(kRate, L"1e-3");
  dlg.CheckDlgButton(kReceipt, BST_UNCHECKED);
  dlg.CheckRadioButton(kCash, kMember, kMember);
  dlg.SendDlgItemMessage(kKind, CB_SETCURSEL, 1);
  // Changing only the member makes the final check meaningful: the second exchange must replace
  // 2000 with the picker's 2024 date.
  dlg.date = CTime(2000, 1, 1, 0, 0, 0);
  // The picker still holds the date put in at creation.
  ASSERT_FALSE(dlg.UpdateData(TRUE));  // -7 is outside 0..999
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(::GetFocus(), dlg.GetDlgItem(kCount)->m_hWnd);
  // The refusal stopped at this field, so price, rate and the rest are read only by the next call.
  dlg.SetDlgItemText(kCount, L"42");
  ASSERT_TRUE(dlg.UpdateData(TRUE));
  EXPECT_EQ(dlg.name, L"油条");
  EXPECT_EQ(dlg.count, 42);
  EXPECT_FLOAT_EQ(dlg.price, 12.345f);
  EXPECT_DOUBLE_EQ(dlg.rate, 0.001);
  EXPECT_EQ(dlg.receipt, BST_UNCHECKED);
  EXPECT_EQ(dlg.pay, 2);  // index in the group that starts at its first id
  EXPECT_EQ(dlg.kind, 1);
  EXPECT_EQ(dlg.date, CTime(2024, 3, 15, 10, 30, 0));
}

TEST_F(DdxTest, ABadValueIsRefusedWithTheFocusOnItsControl) {
  // The counts cover empty text, trailing letters, a value above the int maximum of 2147483647, a
  // hexadecimal prefix and a double sign. The others cover text that is no number, 1e999 beyond
  // the range of a double, infinity, a decimal comma, NaN, and nine characters where eight are
  // allowed.
  struct Case {
    int id;
    const wchar_t* text;
  } cases[] = {
      {kCount, L""},
      {kCount, L"12abc"},
      {kCount, L"99999999999"},
      {kCount, L"0x10"},
      {kCount, L"+-5"},
      {kPrice, L"abc"},
      {kPrice, L"1e999"},
      {kPrice, L"inf"},
      {kRate, L"1,5"},
      {kRate, L"nan"},
      {kName, L"一二三四五六七八九"},  // over DDV_MaxChars
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(dlg.UpdateData(FALSE));  // every control back to a good value
    // Must follow the exchange above, which sets the limit to 8 again. Lifting it keeps the edit
    // control's own limit out of the nine-character case, leaving the refusal to DDV_MaxChars.
    dlg.SendDlgItemMessage(kName, EM_LIMITTEXT, 0);
    dlg.SetDlgItemText(c.id, c.text);
    boxes = 0;
    const int countBefore = dlg.count;
    EXPECT_FALSE(dlg.UpdateData(TRUE)) << c.id << " " << CStringA(c.text).GetString();
    EXPECT_EQ(boxes, 1) << "one box for the first bad field";
    EXPECT_EQ(::GetFocus(), dlg.GetDlgItem(c.id)->m_hWnd);
    // A count that cannot be parsed must not reach the member. In the price and rate cases the
    // good count is read back unchanged.
    EXPECT_EQ(dlg.count, countBefore);
  }
}

TEST_F(AfxDialogTest, ADisabledCommandGreysItsButtonAfterAnIdleTurn) {
  CFormDlg dlg;
  dlg.updateControls = TRUE;
  std::vector<std::string> states;
  auto state = [&](CFormDlg& d) {
    return std::string(::IsWindowEnabled(::GetDlgItem(d.m_hWnd, kPrint)) ? "print on" : "print off") +
           (::IsWindowEnabled(::GetDlgItem(d.m_hWnd, kRefund)) ? " refund on" : " refund off") +
           (::IsWindowEnabled(::GetDlgItem(d.m_hWnd, kReceipt)) ? " receipt on" : " receipt off");
  };
  RunModal(dlg, [&](CFormDlg& d) {
    // The first entry already expects the print button off, so WM_KICKIDLE must have been handled
    // before this step first sees the dialog.
    states.push_back(state(d));
    if (states.size() == 1) {
      d.printEnabled = TRUE;
      d.PostMessage(WM_NULL);  // a message, so the loop idles again
      return true;
    }
    // Ends the dialog through RunModal's -2 path; that is the normal way out here, and the result
    // is not checked.
    return false;
  });
  // The handler decides for its button; a push button without a handler is
  // disabled, a check box never.
  EXPECT_EQ(states,
            (std::vector<std::string>{"print off refund off receipt on", "print on refund off receipt on"}));
}

// A window whose popup menu items are brought up to date before showing.
class CMenuOwner : public CWnd {
 public:
  // Flags of each item by position, copied while the menu is open.
  std::vector<UINT> states;
  BOOL checked = TRUE;

 protected:
  // Asks the update handler of each item first; an item with none is enabled only if its command
  // has a handler.
  afx_msg void OnInitMenuPopup(CMenu* popup, UINT, BOOL sysMenu) { AfxUpdateMenuCmdUI(this, popup, sysMenu); }
  afx_msg void OnUpdateOff(CCmdUI* ui) { ui->Enable(FALSE); }
  afx_msg void OnUpdateChecked(CCmdUI* ui) {
    ui->SetCheck(checked);
    ui->SetText(L"已勾选");
  }
  // Empty on purpose: its entry in the message map is enough to enable an item.
  afx_msg void OnHandled() {}
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMenuOwner, CWnd)
ON_WM_INITMENUPOPUP()
ON_UPDATE_COMMAND_UI(501, OnUpdateOff)
ON_COMMAND(502, OnHandled)
ON_UPDATE_COMMAND_UI(504, OnUpdateChecked)
ON_COMMAND(504, OnHandled)
END_MESSAGE_MAP()

TEST_F(AfxDialogTest, PopupItemsAreUpdatedBeforeShowing) {
  CMenuOwner owner;
  ASSERT_TRUE(
      owner.CreateEx(0, L"Static", L"owner", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 200), nullptr, 0));
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_STRING, 501, L"disabled by its handler");
  menu.AppendMenu(MF_STRING, 502, L"handled");
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING, 503, L"no handler");
  menu.AppendMenu(MF_STRING, 504, L"checked");
  CString text;
  SetIdleStep([&] {
    // The states are collected once; a filled vector means that the menu has already been read and
    // told to close.
    if (!owner.states.empty()) return false;
    for (int i = 0; i < menu.GetMenuItemCount(); ++i)
      owner.states.push_back(menu.GetMenuState(i, MF_BYPOSITION));
    // Positions count the separator: 501 is at 0, 502 at 1, the separator at 2, 503 at 3 and 504
    // at 4.
    menu.GetMenuString(4, text, MF_BYPOSITION);
    ::EndMenu();
    return true;
  });
  // Does not return until the menu closes, so the step that reads and ends it has to be installed
  // before.
  menu.TrackPopupMenu(TPM_LEFTALIGN, 10, 10, &owner);
  SetIdleStep(nullptr);
  ASSERT_EQ(owner.states.size(), 5u);
  EXPECT_TRUE(owner.states[0] & MF_GRAYED);
  EXPECT_FALSE(owner.states[1] & MF_GRAYED);
  EXPECT_TRUE(owner.states[3] & MF_GRAYED);
  EXPECT_TRUE(owner.states[4] & MF_CHECKED);
  EXPECT_EQ(text, L"已勾选");
  owner.DestroyWindow();
}

}  // namespace
