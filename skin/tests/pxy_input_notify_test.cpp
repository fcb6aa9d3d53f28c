// Command UI through the proxy: -1803 exchanges the enabled and ticked states
// with the host, and an unanswered record goes to the host's MFC handlers.
#include "platform/afx/win/wnd.h"
#include "skin/elements/draw_element.h"
#include "skin/elements/draw_group.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/element_instance.h"
#include "skin/tests/pxy_input_fixture.h"
#include "skin/window/cmd_ui.h"

namespace pxy_input {
namespace {

constexpr RECT kPlace{100, 100, 300, 200};

TEST_F(PxyInputTest, ItemStateNotifyExchangesEnabledAndTicked) {
  struct Case {
    DWORD flagsIn;
    int seenEnable, seenCheck;
    int answerEnable, answerCheck;
    DWORD flagsOut;
  } const cases[] = {
      {0, 1, 0, 0, 1, 3},
      {3, 0, 1, 1, 0, 0},
      {2, 1, 1, 1, 1, 2},
  };
  Host* host = Open(L"pane", kPlace);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flagsIn);
    int seenEnable = -1, seenCheck = -1;
    host->cmdUI = [&](tagQVSNMCMDUI* record) -> LRESULT {
      seenEnable = record->bEnable;
      seenCheck = record->bCheck;
      EXPECT_EQ(record->hdr.hwndFrom, host->hwnd);
      record->bEnable = c.answerEnable;
      record->bCheck = c.answerCheck;
      return 1;
    };
    tagQVSCMDUI record = CmdUIRecord(101, c.flagsIn, L"ok");
    EXPECT_EQ(host->pxy->NotifyCmdUI(&record), 1);
    EXPECT_EQ(seenEnable, c.seenEnable);
    EXPECT_EQ(seenCheck, c.seenCheck);
    EXPECT_EQ(record.dwFlags, c.flagsOut);
  }
  ASSERT_FALSE(host->heard.empty());
  EXPECT_EQ(host->heard.back().code, QVS_NM_UPDATECMDUI);
  EXPECT_EQ(host->heard.back().element, L"ok");
  EXPECT_EQ(host->heard.back().value1, 101u);
}

// The host window's MFC object: updates 101, handles 102's command only.
class CPaneHost : public CWnd {
 public:
  void OnUpdateOk(CCmdUI* ui) {
    ui->Enable(TRUE);
    ui->SetCheck(1);
  }
  void OnCancel() {}
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CPaneHost, CWnd)
ON_UPDATE_COMMAND_UI(101, OnUpdateOk)
ON_COMMAND(102, OnCancel)
END_MESSAGE_MAP()

TEST_F(PxyInputTest, CommandUIAsksTheHostAndDisablesOrTicksCommandElements) {
  struct Case {
    const char* what;
    bool notifyAnswers;  // the host handles -1803 itself
    int okEnable, okCheck, cancelEnable, printEnable;
  } const cases[] = {
      // Handled: "ok" enabled and ticked, the others keep the disabled state
      // the request came with ("opts" has no command and takes no part).
      {"notification answers", true, 1, 1, 0, 0},
      // Unanswered: the MFC update handler ticks "ok", "cancel" has a command
      // handler, "print" has none and is disabled.
      {"MFC handlers answer", false, 1, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Host* host = Open(L"pane", kPlace);
    CPaneHost mfc;
    ASSERT_TRUE(mfc.Attach(host->hwnd));
    host->cmdUI = [&](tagQVSNMCMDUI* record) -> LRESULT {
      if (!c.notifyAnswers) return 0;
      if (record->nID == 101) record->bEnable = record->bCheck = 1;
      return 1;
    };
    host->pxy->UpdateCmdUI(TRUE);
    mfc.Detach();
    CQVSCtrlInst* tree = host->pxy->GetInstance();
    ASSERT_NE(tree, nullptr);
    for (const wchar_t* name : {L"ok", L"cancel", L"print", L"opts"})
      ASSERT_NE(tree->FindInstance(name), nullptr);
    auto group = [&](const wchar_t* name) {
      return static_cast<CQVSDrawElementGroup*>(tree->FindInstance(name)->GetDefinition());
    };
    EXPECT_EQ(group(L"ok")->m_bEnable, c.okEnable);
    EXPECT_EQ(group(L"ok")->m_bCheck, c.okCheck);
    EXPECT_EQ(group(L"cancel")->m_bEnable, c.cancelEnable);
    EXPECT_EQ(group(L"print")->m_bEnable, c.printEnable);
    EXPECT_EQ(group(L"opts")->m_bEnable, 1);
  }
}

}  // namespace
}  // namespace pxy_input
