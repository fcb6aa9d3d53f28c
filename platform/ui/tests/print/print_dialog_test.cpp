// The print and print-setup dialogs over the private CUPS of
// tools/test-services (two queues, the first the default), driven from
// their modal loop as a user would: the printer list, pages, copies, paper
// and orientation, what OK refuses, Cancel, and the blocks and DC handed back.
#include "platform/ui/controls/print_dialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/print/devmode_text.h"
#include "platform/ui/tests/ui_test_env.h"
#include "platform/ui/windows_ui.h"
#include "platform/win/codepage.h"
#include "testing/cups_jobs.h"
#include "testing/ui/ui_input.h"

namespace {

namespace pd = ui::print_dialog;

std::wstring DevNamesDevice(HGLOBAL block) {
  const auto* text = static_cast<const WCHAR*>(::GlobalLock(block));
  std::wstring name = text + reinterpret_cast<const DEVNAMES*>(text)->wDeviceOffset;
  ::GlobalUnlock(block);
  return name;
}

DEVMODEW ModeOf(HGLOBAL block) {
  DEVMODEW mode{};
  std::memcpy(&mode, ::GlobalLock(block), sizeof mode);
  ::GlobalUnlock(block);
  return mode;
}

class PrintDialogTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(pelk::testing::UsePrivateCups());
    for (const std::string& queue : pelk::testing::PrivateCupsQueues())
      queues_.push_back(win::FromUtf8(queue));
    ASSERT_EQ(queues_.size(), 2u);
    pd_.lStructSize = sizeof pd_;
    pd_.Flags = PD_USEDEVMODECOPIES | PD_NOSELECTION | PD_RETURNDC;
    pd_.nMinPage = 1;
    pd_.nMaxPage = 3;
    pd_.nFromPage = 1;
    pd_.nToPage = 3;
    pd_.nCopies = 1;
  }
  void TearDown() override {
    if (pd_.hDC != nullptr) ::DeleteDC(pd_.hDC);
    if (pd_.hDevMode != nullptr) ::GlobalFree(pd_.hDevMode);
    if (pd_.hDevNames != nullptr) ::GlobalFree(pd_.hDevNames);
    UiTest::TearDown();
  }

  // Steps run one per idle turn of the dialog once it shows (see DialogSteps).
  void Then(std::function<void()> step) { steps_.Then(std::move(step)); }
  BOOL Run() {
    return steps_.Run([this] { return Dialog(); }, [this] { return ::PrintDlgW(&pd_); });
  }

  // The dialog is the "#32770" window with the printer list (a warning box has the same class).
  HWND Dialog() const {
    for (HWND h = ::FindWindowExW(nullptr, nullptr, L"#32770", nullptr); h != nullptr;
         h = ::FindWindowExW(nullptr, h, L"#32770", nullptr)) {
      if (::GetDlgItem(h, pd::kPrinterId) != nullptr) return h;
    }
    return nullptr;
  }
  HWND Item(int id) const { return ::GetDlgItem(Dialog(), id); }
  std::wstring Text(int id) const {
    wchar_t text[256] = L"";
    ::GetWindowTextW(Item(id), text, 256);
    return text;
  }
  std::wstring ComboText(int id) const {
    const LRESULT row = ::SendMessageW(Item(id), CB_GETCURSEL, 0, 0);
    wchar_t text[256] = L"";
    if (row >= 0)
      ::SendMessageW(Item(id), CB_GETLBTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
    return text;
  }
  // Clicks a control in its middle, as the mouse would.
  void ClickItem(int id) const {
    RECT r;
    ::GetWindowRect(Item(id), &r);
    pelk::testing::Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    pelk::testing::Pump();
  }
  // Replaces an edit's text by typing into it.
  void TypeInto(int id, const std::wstring& text) const {
    ::SetFocus(Item(id));
    ::SendMessageW(Item(id), EM_SETSEL, 0, -1);
    pelk::testing::Key(VK_DELETE);
    pelk::testing::TypeText(text);
    pelk::testing::Pump();
  }
  void ChoosePrinter(const std::wstring& name) const {
    const LRESULT row = ::SendMessageW(Item(pd::kPrinterId), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(name.c_str()));
    ASSERT_GE(row, 0);
    ::SendMessageW(Item(pd::kPrinterId), CB_SETCURSEL, static_cast<WPARAM>(row), 0);
    ::SendMessageW(Dialog(), WM_COMMAND, MAKEWPARAM(pd::kPrinterId, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(Item(pd::kPrinterId)));
  }

  std::vector<std::wstring> queues_;
  PRINTDLGW pd_{};
  ui_test::DialogSteps steps_;
};

TEST_F(PrintDialogTest, TheDefaultPrinterWithoutADialog) {
  pd_.Flags = PD_RETURNDEFAULT;
  ASSERT_TRUE(::PrintDlgW(&pd_));
  EXPECT_EQ(DevNamesDevice(pd_.hDevNames), queues_[0]);
  const DEVMODEW mode = ModeOf(pd_.hDevMode);
  EXPECT_EQ(print::Utf16Text(mode.dmDeviceName, CCHDEVICENAME), queues_[0]);
  EXPECT_EQ(pd_.hDC, nullptr);

  // Blocks already there are refused: the caller would lose them.
  EXPECT_FALSE(::PrintDlgW(&pd_));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(PDERR_RETDEFFAILURE));
}

TEST_F(PrintDialogTest, StructuresAndFlagsItCannotServe) {
  struct Case {
    DWORD size;
    DWORD flags;
    DWORD error;
  };
  const Case cases[] = {
      {sizeof(PRINTDLGW) - 8, 0, CDERR_STRUCTSIZE},
      {sizeof(PRINTDLGW), PD_ENABLEPRINTHOOK, CDERR_NOHOOK},
      {sizeof(PRINTDLGW), PD_PRINTSETUP | PD_ENABLESETUPTEMPLATE, CDERR_NOTEMPLATE},
  };
  for (const Case& c : cases) {
    PRINTDLGW p{};
    p.lStructSize = c.size;
    p.Flags = c.flags;
    EXPECT_FALSE(::PrintDlgW(&p));
    EXPECT_EQ(CommDlgExtendedError(), c.error);
  }
  EXPECT_FALSE(::PrintDlgW(nullptr));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_INITIALIZATION));
}

TEST_F(PrintDialogTest, PagesCopiesAndAnotherPrinterComeBackWithAPrinterDc) {
  Then([&] {
    // Opens on the default printer with the document's pages, one copy.
    EXPECT_EQ(ComboText(pd::kPrinterId), queues_[0]);
    EXPECT_EQ(::SendMessageW(Item(pd::kPrinterId), CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(Text(pd::kStatusId), L"就绪");
    EXPECT_EQ(::IsDlgButtonChecked(Dialog(), pd::kAllPagesId), static_cast<UINT>(BST_CHECKED));
    EXPECT_FALSE(::IsWindowEnabled(Item(pd::kSelectionId)));
    EXPECT_EQ(Text(pd::kFromId), L"1");
    EXPECT_EQ(Text(pd::kToId), L"3");
    EXPECT_EQ(Text(pd::kCopiesId), L"1");
    pelk::testing::CaptureWindowImage(Dialog()).SaveShot("print-dialog.png");
    ChoosePrinter(queues_[1]);
    // Typing a page number picks the range.
    TypeInto(pd::kFromId, L"2");
    EXPECT_EQ(::IsDlgButtonChecked(Dialog(), pd::kPageRangeId), static_cast<UINT>(BST_CHECKED));
    TypeInto(pd::kCopiesId, L"2");
    ClickItem(pd::kCollateId);
    ClickItem(IDOK);
  });
  ASSERT_TRUE(Run());
  EXPECT_EQ(pd_.Flags & (PD_PAGENUMS | PD_SELECTION), static_cast<DWORD>(PD_PAGENUMS));
  EXPECT_NE(pd_.Flags & PD_COLLATE, 0u);
  EXPECT_EQ(pd_.nFromPage, 2);
  EXPECT_EQ(pd_.nToPage, 3);
  // The copies go to the device mode, which the printer makes itself.
  EXPECT_EQ(pd_.nCopies, 1);
  const DEVMODEW mode = ModeOf(pd_.hDevMode);
  EXPECT_EQ(mode.dmCopies, 2);
  EXPECT_EQ(print::Utf16Text(mode.dmDeviceName, CCHDEVICENAME), queues_[1]);
  EXPECT_EQ(DevNamesDevice(pd_.hDevNames), queues_[1]);
  ASSERT_NE(pd_.hDC, nullptr);
  EXPECT_EQ(::GetDeviceCaps(pd_.hDC, TECHNOLOGY), DT_RASPRINTER);

  // Without PD_USEDEVMODECOPIES the copies come back in nCopies; the blocks
  // given in (the last choice) open the dialog on that printer.
  ::DeleteDC(pd_.hDC);
  pd_.hDC = nullptr;
  pd_.Flags = PD_NOSELECTION;
  HGLOBAL devMode = pd_.hDevMode, devNames = pd_.hDevNames;
  Then([&] {
    EXPECT_EQ(ComboText(pd::kPrinterId), queues_[1]);
    TypeInto(pd::kCopiesId, L"3");
    ClickItem(IDOK);
  });
  ASSERT_TRUE(Run());
  EXPECT_EQ(pd_.nCopies, 3);
  EXPECT_EQ(ModeOf(pd_.hDevMode).dmCopies, 1);
  EXPECT_EQ(pd_.Flags & PD_PAGENUMS, 0u);
  EXPECT_EQ(pd_.hDC, nullptr);
  // The caller's blocks are resized in place: the handles stay.
  EXPECT_EQ(pd_.hDevMode, devMode);
  EXPECT_EQ(pd_.hDevNames, devNames);
}

TEST_F(PrintDialogTest, OkRefusesPagesOutsideTheDocumentAndBadCopies) {
  struct Case {
    const wchar_t* from;
    const wchar_t* to;
    const wchar_t* copies;
    int focused;  // where the box sends the user
  };
  const Case cases[] = {
      {L"0", L"2", L"1", pd::kFromId},       {L"2", L"4", L"1", pd::kToId},
      {L"3", L"2", L"1", pd::kToId},         {L"", L"2", L"1", pd::kFromId},
      {L"1", L"3", L"0", pd::kCopiesId},     {L"1", L"3", L"", pd::kCopiesId},
      {L"1", L"3", L"10000", pd::kCopiesId},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::wstring(c.from) + L"-" + c.to + L" x" + c.copies);
    bool warned = false;
    Then([&] {
      ::CheckRadioButton(Dialog(), pd::kAllPagesId, pd::kPageRangeId, pd::kPageRangeId);
      ::SetWindowTextW(Item(pd::kFromId), c.from);
      ::SetWindowTextW(Item(pd::kToId), c.to);
      ::SetWindowTextW(Item(pd::kCopiesId), c.copies);
      ::PostMessageW(Dialog(), WM_COMMAND, IDOK, 0);
    });
    Then([&] {
      HWND box = ui_test::OwnedBox(Dialog());
      ASSERT_NE(box, nullptr);
      warned = true;
      ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    Then([&] {
      // The dialog stays, the bad field focused; a good range is then taken.
      EXPECT_EQ(::GetFocus(), Item(c.focused));
      ::SetWindowTextW(Item(pd::kFromId), L"3");
      ::SetWindowTextW(Item(pd::kToId), L"");  // an empty "to" is the "from" page alone
      ::SetWindowTextW(Item(pd::kCopiesId), L"1");
      ::PostMessageW(Dialog(), WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(Run());
    EXPECT_TRUE(warned);
    EXPECT_EQ(pd_.nFromPage, 3);
    EXPECT_EQ(pd_.nToPage, 3);
    ::DeleteDC(pd_.hDC);
    pd_.hDC = nullptr;
  }
}

TEST_F(PrintDialogTest, CancelAnswersZeroAndLeavesEverything) {
  pd_.Flags = PD_RETURNDEFAULT;
  ASSERT_TRUE(::PrintDlgW(&pd_));
  pd_.Flags = PD_RETURNDC;
  const PRINTDLGW before = pd_;
  const DEVMODEW modeBefore = ModeOf(pd_.hDevMode);
  Then([&] {
    ChoosePrinter(queues_[1]);
    TypeInto(pd::kCopiesId, L"5");
    // The dialog's own loop takes the key (Esc is the dialog manager's).
    pelk::testing::Key(VK_ESCAPE);
  });
  EXPECT_FALSE(Run());
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_EQ(std::memcmp(&before, &pd_, sizeof pd_), 0);
  const DEVMODEW modeAfter = ModeOf(pd_.hDevMode);
  EXPECT_EQ(std::memcmp(&modeBefore, &modeAfter, sizeof modeAfter), 0);
}

TEST_F(PrintDialogTest, SetupShowsTheCustomPaperAndTakesAnotherWithTheOrientation) {
  pd_.Flags = PD_RETURNDEFAULT;
  ASSERT_TRUE(::PrintDlgW(&pd_));
  auto* mode = static_cast<DEVMODEW*>(::GlobalLock(pd_.hDevMode));
  mode->dmFields |= DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH;
  mode->dmPaperSize = DMPAPER_USER;
  mode->dmPaperWidth = 800;
  mode->dmPaperLength = 2000;
  ::GlobalUnlock(pd_.hDevMode);
  pd_.Flags = PD_PRINTSETUP;
  Then([&] {
    EXPECT_EQ(ComboText(pd::kPaperId), L"自定义 80 x 200 毫米");
    EXPECT_EQ(::IsDlgButtonChecked(Dialog(), pd::kPortraitId), static_cast<UINT>(BST_CHECKED));
    pelk::testing::CaptureWindowImage(Dialog()).SaveShot("print-setup-dialog.png");
    const LRESULT a5 = ::SendMessageW(Item(pd::kPaperId), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                      reinterpret_cast<LPARAM>(L"A5 148 x 210 毫米"));
    ASSERT_GE(a5, 0);
    ::SendMessageW(Item(pd::kPaperId), CB_SETCURSEL, static_cast<WPARAM>(a5), 0);
    ClickItem(pd::kLandscapeId);
    ClickItem(IDOK);
  });
  ASSERT_TRUE(Run());
  const DEVMODEW chosen = ModeOf(pd_.hDevMode);
  EXPECT_EQ(chosen.dmPaperSize, DMPAPER_A5);
  // The code alone holds: a width and length still marked would win over it.
  EXPECT_EQ(chosen.dmFields & (DM_PAPERWIDTH | DM_PAPERLENGTH), 0u);
  EXPECT_EQ(chosen.dmOrientation, DMORIENT_LANDSCAPE);
  EXPECT_EQ(pd_.hDC, nullptr);
}

}  // namespace
