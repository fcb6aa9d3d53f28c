// Command UI of the till dialog through the exports: each command element
// asks the dialog by notification, then its MFC window's update handlers,
// and takes the answer as its enabled, checked and text state.
#include <algorithm>
#include <functional>

#include "platform/afx/win/afx_menu.h"
#include "platform/afx/win/frame_wnd.h"
#include "skin/elements/draw_group.h"
#include "skin/instances/element_instance.h"
#include "skin/tests/api_skin_fixture.h"
#include "skin/tests/skin_log_capture.h"
#include "skin/window/wndless.h"

namespace api_skin {
namespace {

constexpr UINT kExtraCommand = 103;

// A command element without any handler, and a command group inside a plain
// group (updated with its parent's children).
const char* const kCommandElements =
    "<group id=\"extra\" name=\"extra\" left=\"150\" top=\"90\" width=\"30\" height=\"24\" command=\"103\" "
    "bkcolor=\"RGB(200,200,0)\"/>"
    "<group id=\"tools\" name=\"tools\" left=\"10\" top=\"120\" width=\"100\" height=\"20\">"
    "<group id=\"print\" name=\"print\" left=\"0\" top=\"0\" width=\"60\" height=\"20\" command=\"104\">"
    "<text id=\"ptext\" name=\"ptext\" left=\"0\" top=\"0\" right=\"default:right,0\" "
    "bottom=\"default:bottom,0\" "
    "content=\"Print\" textcolor=\"RGB(0,0,0)\"/>"
    "</group></group>";

// What the dialog's procedure saw of -1803 and how it answers.
struct Notified {
  HWND from;
  UINT id;
  bool custom;  // came by the custom notify message (a windowless control)
};
struct NotifyAnswer {
  bool handle = false;
  int enable = 1;
  int check = 0;
  std::function<void(const Notified& note)> onNotify;
};
std::vector<Notified>& Notes() {
  static std::vector<Notified> notes;
  return notes;
}
NotifyAnswer& Answer() {
  static NotifyAnswer answer;
  return answer;
}

INT_PTR CALLBACK AnsweringDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  const bool custom = msg != 0 && msg == qvsGetNotifyMessage();
  if ((msg == WM_NOTIFY || custom) &&
      static_cast<int>(reinterpret_cast<NMHDR*>(lParam)->code) == QVS_NM_UPDATECMDUI) {
    auto* note = reinterpret_cast<tagQVSNMCMDUI*>(lParam);
    Notes().push_back(Notified{note->hdr.hwndFrom, note->nID, custom});
    if (Answer().onNotify) Answer().onNotify(Notes().back());
    if (!Answer().handle) return FALSE;
    note->bEnable = Answer().enable;
    note->bCheck = Answer().check;
    SetWindowLongPtrW(dlg, DWLP_MSGRESULT, 1);
    return TRUE;
  }
  return skinned_dialog::RecordingDlgProc(dlg, msg, wParam, lParam);
}

// The host's MFC window, with an update handler for "save" only.
class CTillFrame : public CFrameWnd {
 public:
  int enable = 1;
  int check = 0;
  const wchar_t* text = nullptr;
  int updates = 0;

  void OnUpdateSave(CCmdUI* ui) {
    ++updates;
    ui->Enable(enable);
    ui->SetCheck(check);
    if (text != nullptr) ui->SetText(text);
  }

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTillFrame, CFrameWnd)
ON_UPDATE_COMMAND_UI(101, OnUpdateSave)
END_MESSAGE_MAP()

class ApiCmdUITest : public ApiSkinTest {
 protected:
  void SetUp() override {
    ApiSkinTest::SetUp();
    Notes().clear();
    Answer() = NotifyAnswer{};
  }
  void TearDown() override {
    frame.Detach();
    Answer() = NotifyAnswer{};
    ApiSkinTest::TearDown();
  }
  // The till dialog with the extra command elements, answering by its procedure.
  HWND CommandDialog() {
    if (TillDialog(false, kCommandElements) == nullptr) return nullptr;
    SetWindowLongPtrW(dlg, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(&AnsweringDlgProc));
    return dlg;
  }
  // A visible child dialog of the till dialog, skinned with the same skin.
  HWND SkinnedChild() {
    HWND child = MakeDialog(
        WS_CHILD | WS_VISIBLE, RECT{5, 5, 60, 40},
        [](ui::DialogTemplateBuilder& b) {
          b.Item(ui::DialogAtom::Button, kOkButtonId, RECT{2, 2, 20, 12}, WS_CHILD | WS_VISIBLE, L"OK");
        },
        dlg);
    if (child == nullptr || qvsSkinWindow(skin, child, QVS_CTLTYPE_DIALOG, L"dlg", 0, 0) != QVS_OK)
      return nullptr;
    pelk::testing::Pump();
    return child;
  }
  CQVSDrawElementGroup* Def(const wchar_t* path) {
    auto* element = static_cast<CQVSDrawElementInst*>(Element(path));
    return element != nullptr ? static_cast<CQVSDrawElementGroup*>(element->GetDefinition()) : nullptr;
  }
  // The texts drawn by the updates that follow a direct pass.
  std::vector<std::wstring> TextsDrawnAfterPass(int disableIfNoHandler) {
    Capture();
    DrawnTexts();
    EXPECT_EQ(qvsUpdateCmdUIDirectly(dlg, disableIfNoHandler), QVS_OK);
    Capture();
    return DrawnTexts();
  }

  CTillFrame frame;
};

TEST_F(ApiCmdUITest, StateComesFromTheNotificationThenTheFrame) {
  struct Case {
    const char* what;
    int disable;
    bool notifyHandles;
    int notifyEnable, notifyCheck;
    bool frame;
    int frameEnable, frameCheck;
    int saveEnable, saveCheck, extraEnable, printEnable;
    int frameUpdates;
  } const cases[] = {
      {"no handler, disable 1: all disabled", 1, false, 0, 0, false, 0, 0, 0, 0, 0, 0, 0},
      {"no handler, disable 0: all kept enabled", 0, false, 0, 0, false, 0, 0, 1, 0, 1, 1, 0},
      {"notification enables and checks", 1, true, 1, 1, false, 0, 0, 1, 1, 1, 1, 0},
      {"notification disables", 0, true, 0, 0, false, 0, 0, 0, 0, 0, 0, 0},
      {"notification answers before the frame", 0, true, 0, 0, true, 1, 1, 0, 0, 0, 0, 0},
      {"frame enables and checks, disable 1", 1, false, 0, 0, true, 1, 1, 1, 1, 0, 0, 1},
      {"frame disables, disable 0", 0, false, 0, 0, true, 0, 0, 0, 0, 1, 1, 1},
      {"frame's indeterminate check leaves unchecked", 0, false, 0, 0, true, 1, 2, 1, 0, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(CommandDialog(), nullptr);
    Def(L"save")->m_bCheck = 1;  // a checked element shows whether the answer unchecks it
    Answer() = NotifyAnswer{c.notifyHandles, c.notifyEnable, c.notifyCheck, nullptr};
    frame.updates = 0;
    frame.enable = c.frameEnable;
    frame.check = c.frameCheck;
    if (c.frame) {
      ASSERT_TRUE(frame.Attach(dlg));
    }
    EXPECT_EQ(qvsUpdateCmdUIDirectly(dlg, c.disable), QVS_OK);
    frame.Detach();
    EXPECT_EQ(Def(L"save")->m_bEnable, c.saveEnable);
    EXPECT_EQ(Def(L"save")->m_bCheck, c.saveCheck);
    EXPECT_EQ(Def(L"extra")->m_bEnable, c.extraEnable);
    EXPECT_EQ(Def(L"tools/print")->m_bEnable, c.printEnable);
    EXPECT_EQ(frame.updates, c.frameUpdates);
    DestroyWindow(dlg);
  }
}

// A host window answering "save" and "tools/print" with texts.
class CTextFrame : public CFrameWnd {
 public:
  const wchar_t* saveText = nullptr;
  const wchar_t* printText = nullptr;

  void OnUpdateSave(CCmdUI* ui) {
    ui->Enable(TRUE);
    if (saveText != nullptr) ui->SetText(saveText);
  }
  void OnUpdatePrint(CCmdUI* ui) {
    ui->Enable(TRUE);
    if (printText != nullptr) ui->SetText(printText);
  }

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTextFrame, CFrameWnd)
ON_UPDATE_COMMAND_UI(101, OnUpdateSave)
ON_UPDATE_COMMAND_UI(104, OnUpdatePrint)
END_MESSAGE_MAP()

// No text leaves the elements as they are (no repaint at all); any text, even
// the one an element shows, is set again and repainted, top-level or inside a
// group.
TEST_F(ApiCmdUITest, HandlerTextIsSetAgainAndRepainted) {
  gdi::EnableDrawJournal(true);
  ASSERT_NE(CommandDialog(), nullptr);
  CTextFrame host;
  ASSERT_TRUE(host.Attach(dlg));
  EXPECT_EQ(qvsUpdateCmdUIDirectly(dlg, 0), QVS_OK);  // the states settle
  struct Case {
    const char* what;
    const wchar_t* saveText;
    const wchar_t* printText;
    bool repainted;
  } const cases[] = {
      {"no text", nullptr, nullptr, false},
      {"a new text", L"Keep", nullptr, true},
      {"the same text again", L"Keep", nullptr, true},
      {"a group's child: a text", nullptr, L"Print", true},
      {"a group's child: the same text again", nullptr, L"Print", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host.saveText = c.saveText;
    host.printText = c.printText;
    const std::vector<std::wstring> texts = TextsDrawnAfterPass(0);
    // A repaint draws the whole dialog, the command elements' texts with it.
    EXPECT_EQ(std::find(texts.begin(), texts.end(), L"Print") != texts.end(), c.repainted);
    CQVString text;
    if (c.saveText != nullptr) {
      ASSERT_EQ(Def(L"save")->GetPropText(L"text", &text, nullptr, nullptr), QVS_OK);
      EXPECT_STREQ(text.GetString(), c.saveText);
    }
  }
  host.Detach();
}

TEST_F(ApiCmdUITest, CustomNotifyWithoutMessageFallsBackToTheFrame) {
  LogCapture log(folder);
  ASSERT_NE(CommandDialog(), nullptr);
  const UINT message = qvsGetNotifyMessage();
  ASSERT_EQ(qvsEnableCustomNotifyMessage(dlg, nullptr, 1), QVS_OK);
  ASSERT_EQ(qvsSetNotifyMessage(0), QVS_OK);
  Answer() = NotifyAnswer{true, 0, 0, nullptr};  // would disable, were it asked
  frame.enable = 1;
  ASSERT_TRUE(frame.Attach(dlg));
  EXPECT_EQ(qvsUpdateCmdUIDirectly(dlg, 1), QVS_OK);
  frame.Detach();
  qvsSetNotifyMessage(message);
  EXPECT_TRUE(Notes().empty());
  EXPECT_EQ(Def(L"save")->m_bEnable, 1);
  EXPECT_EQ(frame.updates, 1);
  EXPECT_EQ(Def(L"extra")->m_bEnable, 0);
  wchar_t handle[16];
  swprintf(handle, 16, L"%08x", static_cast<unsigned>(reinterpret_cast<UINT_PTR>(dlg)));
  EXPECT_NE(log.Text().find(std::string(handle, handle + wcslen(handle)) + ")s_uNotifyMsg not defined!"),
            std::string::npos)
      << log.Text();
}

TEST_F(ApiCmdUITest, SkinnedChildIsUpdatedBeforeItsParent) {
  ASSERT_NE(CommandDialog(), nullptr);
  HWND child = SkinnedChild();
  ASSERT_NE(child, nullptr);
  Notes().clear();
  ASSERT_EQ(qvsUpdateCmdUIDirectly(dlg, 0), QVS_OK);
  ASSERT_FALSE(Notes().empty());
  EXPECT_EQ(Notes().front().from, child);
  EXPECT_EQ(Notes().back().from, dlg);
  size_t fromChild = 0;
  while (fromChild < Notes().size() && Notes()[fromChild].from == child) ++fromChild;
  for (size_t i = fromChild; i < Notes().size(); ++i) EXPECT_EQ(Notes()[i].from, dlg) << i;
}

// A host handler that unskins the window while its child is updated ends the
// pass there: the unskinned window's elements are not asked.
TEST_F(ApiCmdUITest, HandlerUnskinningTheWindowEndsThePass) {
  ASSERT_NE(CommandDialog(), nullptr);
  HWND child = SkinnedChild();
  ASSERT_NE(child, nullptr);
  Notes().clear();
  HWND parent = dlg;
  Answer().onNotify = [parent](const Notified&) {
    if (g_qvsWndMang.FindWndPanel(parent) != nullptr) g_qvsWndMang.UnskinWindow(parent, FALSE);
  };
  qvsUpdateCmdUIDirectly(dlg, 0);
  Answer().onNotify = nullptr;
  EXPECT_EQ(qvsUpdateCmdUIDirectly(dlg, 0), QVS_E_WNDNOTFOUND);
  for (const Notified& note : Notes()) EXPECT_EQ(note.from, child);
}

// A host handler may destroy or unskin the skinned child window whose
// elements it is asked about: that window's pass ends there, and the parent's
// own elements are still asked.
TEST_F(ApiCmdUITest, HandlerDestroyingTheAskingChildEndsOnlyItsPass) {
  for (bool destroy : {true, false}) {
    SCOPED_TRACE(destroy ? "child destroyed" : "child unskinned");
    ASSERT_NE(CommandDialog(), nullptr);
    HWND child = SkinnedChild();
    ASSERT_NE(child, nullptr);
    Notes().clear();
    Answer().onNotify = [child, destroy](const Notified& note) {
      if (note.from != child || g_qvsWndMang.FindWndPanel(child) == nullptr) return;
      if (destroy)
        DestroyWindow(child);
      else
        g_qvsWndMang.UnskinWindow(child, FALSE);
    };
    EXPECT_EQ(qvsUpdateCmdUIDirectly(dlg, 0), QVS_OK);
    Answer().onNotify = nullptr;
    const auto fromChild = std::count_if(Notes().begin(), Notes().end(),
                                         [child](const Notified& note) { return note.from == child; });
    EXPECT_EQ(fromChild, 1);
    ASSERT_FALSE(Notes().empty());
    EXPECT_EQ(Notes().back().from, dlg);
    DestroyWindow(dlg);
  }
}

// The same for a windowless control of the dialog deleted by the handler it
// asks: the pass goes on with the next windowless control.
TEST_F(ApiCmdUITest, HandlerDeletingTheAskingWindowlessControlEndsOnlyItsPass) {
  ASSERT_NE(CommandDialog(), nullptr);
  CQVSWndless* controls[2] = {DialogWndless(L"wl0", 200, 0, 0, 190, 140),
                              DialogWndless(L"wl1", 201, 0, 0, 190, 140)};
  ASSERT_TRUE(controls[0] != nullptr && controls[1] != nullptr);
  pelk::testing::Pump();
  Notes().clear();
  HWND host = dlg;
  CQVSWndless* doomed = controls[0];
  Answer().onNotify = [host, &doomed](const Notified& note) {
    if (!note.custom || doomed == nullptr) return;
    g_qvsWndMang.DeleteWndless(host, doomed);
    doomed = nullptr;
  };
  EXPECT_EQ(qvsUpdateCmdUIDirectly(dlg, 0), QVS_OK);
  Answer().onNotify = nullptr;
  EXPECT_EQ(doomed, nullptr);
  // One question from the deleted control, then all of the other's.
  const auto custom =
      std::count_if(Notes().begin(), Notes().end(), [](const Notified& note) { return note.custom; });
  const auto fromDialog = static_cast<long>(Notes().size()) - custom;
  EXPECT_EQ(custom, 1 + fromDialog);
}

TEST_F(ApiCmdUITest, IdleMessageRunsThePassAndIdsAreKept) {
  ASSERT_NE(CommandDialog(), nullptr);
  EXPECT_EQ(qvsUpdateCmdUI(dlg, 1), QVS_OK);
  EXPECT_EQ(Def(L"save")->m_bEnable, 0);
  EXPECT_EQ(Def(L"extra")->m_bEnable, 0);

  HWND plain = MakeDialog();
  EXPECT_EQ(qvsUpdateCmdUI(plain, 1), QVS_OK);
  EXPECT_EQ(qvsUpdateCmdUIDirectly(plain, 1), QVS_E_WNDNOTFOUND);

  EXPECT_EQ(qvsGetInitMenuPopupMsg(), RegisterWindowMessageW(L"QVS_MSG_INITMENUPOPUP"));
  const UINT callback = qvsGetUpdateCmdUICallbackMsg();
  EXPECT_EQ(callback, RegisterWindowMessageW(L"QVS_MSG_UPDATEUI"));
  EXPECT_EQ(qvsSetUpdateCmdUICallbackMsg(0xC123), QVS_OK);
  EXPECT_EQ(qvsGetUpdateCmdUICallbackMsg(), 0xC123u);
  qvsSetUpdateCmdUICallbackMsg(callback);
}

// A host window (no frame) updating a popup menu before it shows: its
// handler decides 101, a command without handler is disabled, a system
// command never; separators are passed over.
class CMenuHost : public CWnd {
 public:
  void OnUpdateSave(CCmdUI* ui) { ui->Enable(FALSE); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CMenuHost, CWnd)
ON_UPDATE_COMMAND_UI(101, OnUpdateSave)
END_MESSAGE_MAP()

TEST_F(ApiCmdUITest, InitMenuPopupUpdatesTheMenuThroughTheHost) {
  ASSERT_NE(CommandDialog(), nullptr);
  CMenuHost host;
  ASSERT_TRUE(host.Attach(dlg));
  for (BOOL system : {FALSE, TRUE}) {
    SCOPED_TRACE(system ? "system menu" : "popup menu");
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 101, L"Save");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, kExtraCommand, L"Extra");
    menu.AppendMenu(MF_STRING, 0xF060, L"Close");
    qvsInitMenuPopup(&host, &menu, 0, system);
    const UINT grayed = system ? 0 : MF_GRAYED;
    EXPECT_EQ(menu.GetMenuState(101, MF_BYCOMMAND) & MF_GRAYED, grayed);
    EXPECT_EQ(menu.GetMenuState(kExtraCommand, MF_BYCOMMAND) & MF_GRAYED, grayed);
    EXPECT_EQ(menu.GetMenuState(0xF060, MF_BYCOMMAND) & MF_GRAYED, 0u);
    menu.DestroyMenu();
  }
  host.Detach();
}

}  // namespace
}  // namespace api_skin
