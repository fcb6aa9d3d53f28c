// Command UI on the host side: a command element's record offered to an MFC
// window's catch-all handler, then its update handler, then decided by the
// frame's command handlers.
#include <gtest/gtest.h>

#include <string>

#include "platform/afx/win/frame_wnd.h"
#include "skin/tests/pxy_input_host.h"
#include "skin/window/cmd_ui.h"

namespace {

using pxy_input::CmdUIRecord;

// A frame window whose message map holds a catch-all entry, update handlers for 101, 105 and 106
// and a plain command handler for 102. qvsDoUpdateCmdUI takes a record through these stages, and
// the tests compare its dwFlags and szText afterwards. In dwFlags 0x1 means disabled and 0x2
// checked: Enable(FALSE) with SetCheck(1) turns 0 into 3.
class CCmdHost : public CFrameWnd {
 public:
  bool answerAll = false;
  int updates = 0;

  BOOL OnAny(CCmdUI* ui) {
    if (!answerAll) return FALSE;
    ui->Enable(TRUE);
    ui->SetCheck(1);
    ui->SetText(L"All");
    return TRUE;
  }
  void OnUpdateSave(CCmdUI* ui) {
    ++updates;
    ui->Enable(FALSE);
    ui->SetCheck(1);
  }
  void OnUpdateMixed(CCmdUI* ui) { ui->SetCheck(2); }
  void OnUpdateLong(CCmdUI* ui) { ui->SetText(std::wstring(1100, L'x').c_str()); }
  void OnPrint() {}

  DECLARE_MESSAGE_MAP()
};

// Id 104 has no entry, so its two rows in the table below reach the last stage without any
// handler.
BEGIN_MESSAGE_MAP(CCmdHost, CFrameWnd)
AFX_MSG_ENTRY_EX(HIWORD(QVS_CMDUI_ANY), LOWORD(QVS_CMDUI_ANY), 0, 0, self->OnAny(AFX_CMDUI_OF(lParam)))
ON_UPDATE_COMMAND_UI(101, OnUpdateSave)
ON_UPDATE_COMMAND_UI(105, OnUpdateMixed)
ON_UPDATE_COMMAND_UI(106, OnUpdateLong)
ON_COMMAND(102, OnPrint)
END_MESSAGE_MAP()

TEST(PxyInputCmdUI, RecordGoesThroughCatchAllThenUpdateThenFrame) {
  // In the first row the catch-all clears 0x1, sets 0x2 and writes "All", hence 2 and length 3;
  // its TRUE ends the search, so updates stays 0.
  struct Case {
    const char* what;
    UINT id;
    DWORD flagsIn;
    bool answerAll;
    DWORD flagsOut;
    size_t textLength;
    int updates;
  } const cases[] = {
      {"catch-all answers before the update handler", 101, 1, true, 2, 3, 0},
      {"update handler disables and ticks", 101, 0, false, 3, 0, 1},
      {"command handler only: enabled", 102, 1, false, 0, 0, 0},
      {"no handler, disable asked: disabled", 104, 1, false, 1, 0, 0},
      {"no handler, disable not asked: untouched", 104, 0, false, 0, 0, 0},
      {"indeterminate counts as unchecked", 105, 2, false, 0, 0, 0},
      {"text cut to the buffer", 106, 0, false, 0, QVS_CMDUI_TEXT_LEN - 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new host for each row starts updates at 0 again.
    CCmdHost host;
    host.answerAll = c.answerAll;
    tagQVSCMDUI record = CmdUIRecord(c.id, c.flagsIn);
    qvsDoUpdateCmdUI(&host, &host, &record);
    EXPECT_EQ(record.dwFlags, c.flagsOut);
    EXPECT_EQ(wcslen(record.szText), c.textLength);
    EXPECT_EQ(host.updates, c.updates);
  }
}

TEST(PxyInputCmdUI, CallbackMessageCarriesTheRecord) {
  CCmdHost host;
  tagQVSCMDUI record = CmdUIRecord(101, 0);
  qvsHandleUpdateCmdUI(&host, &host, 0, reinterpret_cast<LPARAM>(&record));
  EXPECT_EQ(record.dwFlags, 3u);
  EXPECT_EQ(host.updates, 1);
}

}  // namespace
