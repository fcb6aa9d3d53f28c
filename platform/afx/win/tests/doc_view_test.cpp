// The single-document program: command lines as a table; the file named on
// the command line opened into a scroll view whose OnDraw sees the scroll
// offset; a dropped file opening in the same frame; File Open through the
// open-file dialog; commands routed view, frame, program; a file that
// cannot be read.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/afx/afxwin.h"
#include "platform/gdi/draw_journal.h"
#include "platform/ui/controls/menu_resource.h"
#include "platform/ui/controls/open_file_dialog.h"
#include "platform/win/resources.h"
#include "testing/temp_program_folder.h"
#include "testing/ui/ui_testing.h"

namespace {

// One id names both the document string and the menu, which is how the template finds the two.
constexpr UINT kIdrMain = 128;
constexpr UINT kProbe = 40001;      // handled by the view and the frame
constexpr UINT kFrameOnly = 40002;  // handled by the frame
constexpr UINT kAppOnly = 40003;    // handled by the program
constexpr UINT kNobody = 40004;     // handled by none

// Shared by the handlers of the view, the frame and the program, so the order of entries is the
// order of calls. It lives across tests, so the fixture clears it.
std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

// The document: a text file, one line per paragraph.
class CTextDoc : public CDocument {
  // The document template creates the document, frame and view from their runtime classes, so each
  // needs this macro, its IMPLEMENT_DYNCREATE and a constructor without arguments.
  DECLARE_DYNCREATE(CTextDoc)

 public:
  // Holds the first line of the file only, without its line break.
  std::string text;

  // The base goes first, and a path it refuses is never read here. A file whose first line is
  // "unreadable" opens but still gives FALSE, which lets tests fail an open after the file was
  // found.
  BOOL OnOpenDocument(LPCWSTR path) override {
    if (!CDocument::OnOpenDocument(path)) return FALSE;
    std::ifstream in(win::ToUtf8(path));
    std::getline(in, text);
    return text != "unreadable";
  }
  // A single-document program uses the same document object for file after file, so old text must
  // go before a new or untitled document is shown.
  void DeleteContents() override { text.clear(); }
};
IMPLEMENT_DYNCREATE(CTextDoc, CDocument)

class CTextView : public CScrollView {
  DECLARE_DYNCREATE(CTextView)

 public:
  // Starts at a value that an unscrolled drawing does not produce, so reading (0, 0) proves that
  // OnDraw ran.
  CPoint lastOrigin{1, 1};
  // Goes up for each document opened into this view; a count of 2 also shows that the view object
  // was kept.
  int initialUpdates = 0;

  // The unchecked cast holds because the template registered in the fixture pairs this view with
  // CTextDoc only.
  CTextDoc* GetDocument() const { return static_cast<CTextDoc*>(m_pDocument); }
  void OnInitialUpdate() override {
    ++initialUpdates;
    // 2000 pixels of height give the view something to scroll and room for the line at 1500. No
    // page size is given, so the default of a tenth, 200 pixels, applies.
    SetScrollSizes(MM_TEXT, CSize(300, 2000));
    CScrollView::OnInitialUpdate();
  }
  // The scroll view has already moved the viewport origin when this runs, so drawing uses document
  // coordinates. Scrolled by 400, the origin is (0, -400) and the line at 1500 lands at 1100.
  void OnDraw(CDC* pDC) override {
    lastOrigin = pDC->GetViewportOrg();
    const CString text(GetDocument()->text.c_str());
    pDC->TextOut(10, 10, L"top " + text);
    pDC->TextOut(10, 1500, L"far " + text);
  }

 protected:
  afx_msg void OnProbe() { Log().push_back("view"); }
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTextView, CScrollView)
BEGIN_MESSAGE_MAP(CTextView, CScrollView)
ON_COMMAND(kProbe, OnProbe)
END_MESSAGE_MAP()

class CMainFrame : public CFrameWnd {
  DECLARE_DYNCREATE(CMainFrame)

 protected:
  // Competes with the view's handler for the same command; an entry "frame" would mean that the
  // active view was passed over.
  afx_msg void OnProbe() { Log().push_back("frame"); }
  afx_msg void OnFrameOnly() { Log().push_back("frame only"); }
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
ON_COMMAND(kProbe, OnProbe)
ON_COMMAND(kFrameOnly, OnFrameOnly)
END_MESSAGE_MAP()

class CTextApp : public CWinApp {
 public:
  CTextApp() : CWinApp(L"TextPrinter") {}

 protected:
  afx_msg void OnAppOnly() { Log().push_back("app"); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTextApp, CWinApp)
ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
ON_COMMAND(kAppOnly, OnAppOnly)
END_MESSAGE_MAP()

// The printer program's switches on top of the standard parser.
class CSwitches : public CCommandLineInfo {
 public:
  // Own switches in the order given, in lower case: "-q" followed by "/O" gives "qo".
  std::wstring seen;
  // Every argument is passed on, the program's own switches included. The standard parser settles
  // the command on the last argument, so with "file" and "-q" the file becomes FileOpen only if
  // "-q" reaches it too.
  void ParseParam(LPCWSTR pszParam, BOOL bFlag, BOOL bLast) override {
    if (bFlag && (CString(pszParam).CompareNoCase(L"q") == 0 || CString(pszParam).CompareNoCase(L"o") == 0)) {
      seen += static_cast<wchar_t>(towlower(pszParam[0]));
    }
    CCommandLineInfo::ParseParam(pszParam, bFlag, bLast);
  }
};

TEST(CommandLineInfoTest, ArgumentsAsTheProgramGetsThem) {
  struct Case {
    std::vector<const wchar_t*> args;  // after the program's name
    int command;
    const wchar_t* file;
    const wchar_t* switches;
    const wchar_t* printer;
  };
  // With -PT the arguments after the file are printer, driver and port, of which the printer is
  // compared. With no file the command stays FileNew, even when one of the program's own switches
  // is present.
  const Case cases[] = {
      {{L"file", L"-q"}, CCommandLineInfo::FileOpen, L"file", L"q", L""},
      {{L"/Q", L"file"}, CCommandLineInfo::FileOpen, L"file", L"q", L""},
      {{L"/tmp/print jobs/a b.pelkprint", L"-q", L"/O"},
       CCommandLineInfo::FileOpen,
       L"/tmp/print jobs/a b.pelkprint",
       L"qo",
       L""},  // a path with blanks stays one argument
      {{}, CCommandLineInfo::FileNew, L"", L"", L""},
      {{L"-o"}, CCommandLineInfo::FileNew, L"", L"o", L""},
      {{L"/p", L"file"}, CCommandLineInfo::FilePrint, L"file", L"", L""},
      {{L"-PT", L"file", L"Kitchen", L"driver", L"port"},
       CCommandLineInfo::FilePrintTo,
       L"file",
       L"",
       L"Kitchen"},
      {{L"-Embedding"}, CCommandLineInfo::FileNothing, L"", L"", L""},
      // Absolute paths start with '/' as switches do: a path is never a switch.
      {{L"/job.pelkprint", L"/o"}, CCommandLineInfo::FileOpen, L"/job.pelkprint", L"o", L""},
      {{L"/q", L"/tmp/q"}, CCommandLineInfo::FileOpen, L"/tmp/q", L"q", L""},
  };
  for (const Case& c : cases) {
    // The parser skips the first entry as the program's name, so one has to be put in front.
    std::vector<const wchar_t*> argv{L"printer"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    CSwitches info;
    AfxParseCommandLine(info, static_cast<int>(argv.size()), argv.data());
    // The argument count is printed to help find the failing row.
    EXPECT_EQ(static_cast<int>(info.m_nShellCommand), c.command) << argv.size();
    EXPECT_EQ(info.m_strFileName, CString(c.file));
    EXPECT_EQ(info.seen, c.switches);
    EXPECT_EQ(info.m_strPrinterName, CString(c.printer));
  }
}

class DocViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pelk::testing::OpenTestScreen());
    Log().clear();
    HMODULE module = AfxGetResourceHandle();
    // Fields are separated by line breaks: window title, document name, name for File New, filter
    // text, filter extension, then the registered type's id and name. The document name is empty,
    // which is why a new document is captioned "Untitled".
    win::AddString(
        module, kIdrMain,
        L"TextPrinter\n\nTextPrinter\nTextPrinter Files (*.tprint)\n.tprint\nTextPrinter.Document\n"
        L"TextPrinter.Document");
    // Holds one item for each outcome of the update test: handled by the program, the view and the
    // frame, and by none.
    win::AddResource(module, RT_MENU, MAKEINTRESOURCEW(kIdrMain),
                     ui::BuildMenuTemplate({{L"&File",
                                             {{L"&Open...", ID_FILE_OPEN},
                                              {L"Probe", kProbe},
                                              {L"Frame", kFrameOnly},
                                              {L"Nobody", kNobody}}}}));
    // The program owns the template from here on, so nothing in the fixture deletes it. String and
    // menu are registered above because the template looks them up by id.
    app.AddDocTemplate(new CSingleDocTemplate(kIdrMain, RUNTIME_CLASS(CTextDoc), RUNTIME_CLASS(CMainFrame),
                                              RUNTIME_CLASS(CTextView)));
    // The blank in the name checks that the path survives as a single argument.
    pathA = Write(L"first job.tprint", "alpha");
    pathB = Write(L"second.tprint", "beta");
  }
  // Destroying the main frame posts WM_QUIT. The loop removes it, since a quit left in the
  // thread's queue would end the first message loop of the next test.
  void TearDown() override {
    if (app.m_pMainWnd != nullptr) app.m_pMainWnd->DestroyWindow();
    pelk::testing::Pump();
    MSG quit;
    while (::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    AfxDeleteTempMaps();
  }

  std::wstring Write(const std::wstring& name, const std::string& text) {
    const std::wstring path = folder.Path(name);
    // The temporary stream closes at the end of the statement, so the file is complete before its
    // path is returned.
    std::ofstream(win::ToUtf8(path)) << text << "\n";
    return path;
  }
  // Runs the command line as the program's start does; TRUE when it may go on.
  BOOL Start(std::vector<const wchar_t*> args) {
    // The list is taken by value, so adding the program's name does not touch the caller's. The
    // strings are only pointed to and must live until the call returns.
    args.insert(args.begin(), L"printer");
    CSwitches info;
    AfxParseCommandLine(info, static_cast<int>(args.size()), args.data());
    const BOOL ok = app.ProcessShellCommand(info);
    // Lets the new window handle its queued messages, the first paint among them, before the test
    // looks at it.
    pelk::testing::Pump();
    return ok;
  }
  // Gives null when there is no main window; View and Doc pass that null on, but Caption needs a
  // frame.
  CMainFrame* Frame() { return dynamic_cast<CMainFrame*>(app.m_pMainWnd); }
  CTextView* View() {
    return Frame() != nullptr ? dynamic_cast<CTextView*>(Frame()->GetActiveView()) : nullptr;
  }
  CTextDoc* Doc() { return View() != nullptr ? View()->GetDocument() : nullptr; }
  CString Caption() {
    CString caption;
    Frame()->GetWindowText(caption);
    return caption;
  }

  // Declared before the program and so destroyed after it: the folder outlasts the documents
  // opened from it.
  pelk::testing::TempProgramFolder folder;
  CTextApp app;
  std::wstring pathA;
  std::wstring pathB;
};

TEST_F(DocViewTest, TheCommandLineFileOpensIntoAScrollViewThatDrawsAtItsScrollOffset) {
  ASSERT_TRUE(Start({pathA.c_str(), L"-q"}));
  ASSERT_NE(Frame(), nullptr);
  ASSERT_NE(View(), nullptr);
  EXPECT_EQ(Doc()->text, "alpha");
  EXPECT_EQ(Doc()->GetPathName(), CString(pathA.c_str()));
  EXPECT_EQ(Caption(), CString(L"first job.tprint - TextPrinter"));
  EXPECT_TRUE(Frame()->IsWindowVisible());
  EXPECT_EQ(View()->initialUpdates, 1);
  CRect frameClient, viewRect;
  Frame()->GetClientRect(&frameClient);
  View()->GetWindowRect(&viewRect);
  EXPECT_EQ(viewRect.Size(), frameClient.Size());  // the view fills the frame
  EXPECT_EQ(View()->lastOrigin, CPoint(0, 0));

  // Each page down moves by 200 pixels, so two of them give 400.
  View()->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0));
  View()->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0));
  const int offset = View()->GetScrollPosition().y;
  EXPECT_EQ(offset, 400);  // a page is a tenth of the 2000 pixels
  gdi::EnableDrawJournal(true);
  // Throws away what was recorded before, so the next take holds only the drawing done by
  // UpdateWindow.
  gdi::TakeDrawJournal();
  View()->UpdateWindow();
  // Stays -1 if the far line is not drawn, which cannot equal the expected position.
  int farTop = -1;
  for (const auto& run : gdi::TakeDrawJournal()) {
    if (run.text == L"far alpha") farTop = run.rect.top;
  }
  gdi::EnableDrawJournal(false);
  EXPECT_EQ(View()->lastOrigin, CPoint(0, -offset));
  EXPECT_EQ(farTop, 1500 - offset);
  pelk::testing::CaptureWindowImage(Frame()->m_hWnd).SaveShot("docview-frame.png");

  // Closing the main frame closes the document and ends the program's loop.
  Frame()->SendMessage(WM_CLOSE);
  // SendMessage returns after the close has been handled, so the pointer is already cleared
  // without pumping.
  EXPECT_EQ(app.m_pMainWnd, nullptr);
  MSG quit;
  EXPECT_TRUE(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(DocViewTest, ADroppedFileOpensInTheSameFrame) {
  ASSERT_TRUE(Start({pathA.c_str()}));
  CMainFrame* frame = Frame();
  // Only the frame accepts files, while the drop point lies over the view; the drop has to find
  // its way from the child to the frame.
  frame->DragAcceptFiles();
  CRect view;
  View()->GetWindowRect(&view);
  ASSERT_TRUE(ui::DropFiles(view.CenterPoint(), {pathB}));
  pelk::testing::Pump();
  EXPECT_EQ(Frame(), frame);
  EXPECT_EQ(Doc()->text, "beta");
  EXPECT_EQ(Caption(), CString(L"second.tprint - TextPrinter"));
  // The same view was initialised again for the second document.
  EXPECT_EQ(View()->initialUpdates, 2);

  // A drop that cannot be read keeps the document shown.
  const std::wstring bad = Write(L"bad.tprint", "unreadable");
  ASSERT_TRUE(ui::DropFiles(view.CenterPoint(), {bad}));
  pelk::testing::Pump();
  // The path must still name the second file, although the refused one was tried in the same
  // document.
  EXPECT_EQ(Doc()->GetPathName(), CString(pathB.c_str()));

  // Nothing accepts drops where no window takes files.
  frame->DragAcceptFiles(FALSE);
  EXPECT_FALSE(ui::DropFiles(view.CenterPoint(), {pathA}));
}

TEST_F(DocViewTest, FileOpenTakesTheFileChosenInTheOpenDialog) {
  ASSERT_TRUE(Start({pathA.c_str()}));
  int turns = 0;
  // Installed before the command is sent, because the dialog runs its own loop inside that
  // SendMessage. "#32770" is the window class of dialogs.
  pelk::testing::SetIdleStep([&] {
    HWND dialog = ::FindWindowW(L"#32770", nullptr);
    if (dialog == nullptr || !::IsWindowVisible(dialog)) return false;
    if (++turns > 1) {
      ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);  // never hang on a step that did not close it
      return true;
    }
    ::SetWindowTextW(::GetDlgItem(dialog, ui::open_file::kNameId), pathB.c_str());
    ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    return true;
  });
  Frame()->SendMessage(WM_COMMAND, ID_FILE_OPEN);
  pelk::testing::SetIdleStep(nullptr);
  pelk::testing::Pump();
  // One turn means that the first attempt closed the dialog and the cancel branch was never used.
  EXPECT_EQ(turns, 1);
  EXPECT_EQ(Doc()->text, "beta");
}

TEST_F(DocViewTest, CommandsReachTheViewThenTheFrameThenTheProgram) {
  ASSERT_TRUE(Start({pathA.c_str()}));
  // All four go to the frame, which offers them to its active view first. kProbe therefore logs
  // "view" although the frame handles it as well, and kNobody logs nothing.
  for (UINT id : {kProbe, kFrameOnly, kAppOnly, kNobody}) Frame()->SendMessage(WM_COMMAND, id);
  EXPECT_EQ(Log(), (std::vector<std::string>{"view", "frame only", "app"}));

  // Before its popup shows, each item is enabled exactly when someone handles it.
  HMENU file = ::GetSubMenu(::GetMenu(Frame()->m_hWnd), 0);
  // Sends what the system would send before opening the popup, so the items are updated without
  // showing a menu.
  Frame()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file), MAKELPARAM(0, FALSE));
  // kAppOnly is not in this menu; ID_FILE_OPEN stands for commands that the program handles.
  for (UINT id : {static_cast<UINT>(ID_FILE_OPEN), kProbe, kFrameOnly}) {
    EXPECT_EQ(::GetMenuState(file, id, MF_BYCOMMAND) & MF_GRAYED, 0u) << id;
  }
  EXPECT_NE(::GetMenuState(file, kNobody, MF_BYCOMMAND) & MF_GRAYED, 0u);
}

TEST_F(DocViewTest, AFileThatCannotBeOpenedLeavesNoWindow) {
  const std::wstring bad = Write(L"bad.tprint", "unreadable");
  // Two ways to fail: the first file does not exist, so the base class refuses it; the second
  // exists, but CTextDoc rejects its text.
  for (const std::wstring& path : {folder.Path(L"missing.tprint"), bad}) {
    EXPECT_FALSE(Start({path.c_str(), L"-q", L"-o"}));
    EXPECT_EQ(app.m_pMainWnd, nullptr);
  }
  // With no file a new, untitled document opens.
  ASSERT_TRUE(Start({}));
  EXPECT_EQ(Caption(), CString(L"Untitled - TextPrinter"));
  EXPECT_EQ(Doc()->GetPathName(), CString());
}

}  // namespace
