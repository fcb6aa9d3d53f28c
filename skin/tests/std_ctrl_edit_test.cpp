// Skinned edits: the edit info's password, read-only and line settings and
// the edit's styles agree, on the window's own copy of the info.
#include "platform/gdi/draw_journal.h"
#include "platform/ui/controls/edit.h"
#include "skin/ctrlskins/edit_skin.h"
#include "skin/tests/skin_log_capture.h"
#include "skin/tests/std_ctrl_fixture.h"
#include "skin/window/stdpaint/std_paint.h"

namespace std_ctrl {
namespace {

// Compares up to three views of one skinned edit: the window's style bits, the edit info held by
// its proxy's skin control, and the edit info in the shared skin set. In the two table tests that
// compare window and info, each row makes a new dialog and ends with CloseDialogOf, which unloads
// the skin, so no setting carries over to the next row.
class StdCtrlEditTest : public StdCtrlTest {
 protected:
  // A dialog with one edit (id 101) of the style, its skin's "editinfo" given.
  HWND Edit(DWORD style, const std::string& editInfo) {
    // An empty argument leaves the element out altogether, which is how a row tests a skin that
    // gives no edit settings.
    const std::string info = editInfo.empty() ? "" : "<editinfo " + editInfo + "/>";
    HWND dlg = Dialog(
        [&](ui::DialogTemplateBuilder& b) {
          // WS_BORDER is set for every caller, so SkinPropertiesSetStyles has a border bit to
          // clear.
          b.Item(L"Edit", 101, RECT{5, 5, 120, 20}, WS_CHILD | WS_VISIBLE | WS_BORDER | style, L"");
        },
        {{"edit", Window("edit", "edit", kFaceProperty + info)}});
    return dlg ? GetDlgItem(dlg, 101) : nullptr;
  }
  static CQVSEditInfoData* Info(HWND edit) {
    // The proxy is dereferenced unchecked, so the edit must already be skinned; a skin control of
    // another type gives null.
    return dynamic_cast<CQVSEditInfoData*>(g_qvsWndMang.FindPxy(edit)->GetSkinCtrl());
  }
  // The text runs the edit draws after "abc" is typed into it.
  static std::wstring Shown(HWND edit) {
    // The click gives the edit the focus, without which the typed characters would not reach it.
    ClickOn(edit);
    pelk::testing::TypeText(L"abc");
    pelk::testing::Pump();
    gdi::EnableDrawJournal(true);
    // Taken and dropped, so that runs recorded before the repaint below do not count.
    gdi::TakeDrawJournal();
    InvalidateRect(edit, nullptr, TRUE);
    pelk::testing::Pump();
    std::wstring shown;
    // Joining the runs makes the result independent of how the edit splits its text: "a" and "bc"
    // still give "abc".
    for (const gdi::TextRun& run : gdi::TakeDrawJournal()) shown += run.text;
    gdi::EnableDrawJournal(false);
    return shown;
  }
};

TEST_F(StdCtrlEditTest, PasswordFollowsTheSkinOrTheWindow) {
  const struct {
    const char* name;
    DWORD style;
    std::string editInfo;
    wchar_t mask;  // EM_GETPASSWORDCHAR afterwards
    bool infoPassword;
    const wchar_t* shown;
  } cases[] = {
      {"skin false on a password edit", ES_PASSWORD, "password=\"false\"", 0, false, L"abc"},
      {"no skin value keeps the mask", ES_PASSWORD, "", L'*', true, L"***"},
      {"skin true on a plain edit", 0, "password=\"true\"", L'*', true, L"***"},
      {"the skin's mask character", 0, "password=\"true\" passwordchar=\"#\"", L'#', true, L"###"},
      {"the skin's mask on a password edit", ES_PASSWORD, "passwordchar=\"#\"", L'#', true, L"###"},
      {"a mask character alone masks nothing", 0, "passwordchar=\"#\"", 0, false, L"abc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HWND edit = Edit(c.style, c.editInfo);
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(dynamic_cast<CQVSEditData*>(g_qvsWndMang.FindPxy(edit)), nullptr);
    EXPECT_EQ(SendMessageW(edit, EM_GETPASSWORDCHAR, 0, 0), c.mask);
    // The style bit and the mask character must agree: ES_PASSWORD is set exactly when the mask is
    // not 0.
    EXPECT_EQ((GetWindowLongW(edit, GWL_STYLE) & ES_PASSWORD) != 0, c.mask != 0);
    EXPECT_EQ(Info(edit)->m_bPassword != 0, c.infoPassword);
    EXPECT_EQ(Shown(edit), c.shown);
    // The shared skin keeps what the document says.
    auto* shared = dynamic_cast<CQVSEditInfoData*>(set->FindWindowObj(L"edit", L'-'));
    ASSERT_NE(shared, nullptr);
    // Only an explicit true in the skin may show here. With ES_PASSWORD and no skin value the
    // window's own info says true while the shared one stays false, so a write to the shared info
    // would fail this row.
    EXPECT_EQ(shared->m_bPassword != 0, c.editInfo.find("password=\"true\"") != std::string::npos);
    CloseDialogOf(edit);
  }
}

TEST_F(StdCtrlEditTest, ReadOnlyAndLinesFollowTheSkinOrTheWindow) {
  const struct {
    const char* name;
    DWORD style;
    std::string editInfo;
    DWORD styleAfter;  // of ES_READONLY | ES_MULTILINE
    bool infoReadOnly, infoMultiline;
    bool logged;  // "set new edit style"
  } cases[] = {
      {"skin sets both", 0, "readonly=\"true\" multiline=\"true\"", ES_READONLY | ES_MULTILINE, true, true,
       true},
      {"skin clears both", ES_READONLY | ES_MULTILINE, "readonly=\"false\" multiline=\"false\"", 0, false,
       false, true},
      {"the window's styles reach the info", ES_READONLY | ES_MULTILINE, "", ES_READONLY | ES_MULTILINE, true,
       true, false},
      {"nothing either way", 0, "", 0, false, false, false},
  };
  LogCapture log(folder);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One capture serves all rows and its text keeps growing, so the length before the edit is
    // made marks where this row's messages begin.
    const size_t logged = log.Text().size();
    HWND edit = Edit(c.style, c.editInfo);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(GetWindowLongW(edit, GWL_STYLE) & (ES_READONLY | ES_MULTILINE),
              static_cast<LONG>(c.styleAfter));
    EXPECT_EQ(Info(edit)->m_bReadOnly != 0, c.infoReadOnly);
    EXPECT_EQ(Info(edit)->m_bMultiline != 0, c.infoMultiline);
    // The search starts at the row's mark, or the message from "skin sets both" would also satisfy
    // later rows. The message is expected when the skin changes the styles, not when the window's
    // styles are copied to the info.
    EXPECT_EQ(log.Text().find("set new edit style:hwnd=", logged) != std::string::npos, c.logged);
    CloseDialogOf(edit);
  }
}

// The edit paints its text over the skin's image in the skin's text colour.
TEST_F(StdCtrlEditTest, TextGoesOverTheSkinImageInTheSkinsColour) {
  HWND dlg = Dialog(
      [](ui::DialogTemplateBuilder& b) {
        // Without WS_BORDER the client area starts at the window's corner, so the client
        // coordinates used below also suit PixelAt, which takes window coordinates.
        b.Item(L"Edit", 101, RECT{5, 5, 120, 20}, WS_CHILD | WS_VISIBLE, L"");
      },
      {{"edit",
        Window("edit", "edit", "<property bkcolor=\"RGB(240,240,240)\" txtcolor=\"RGB(0,0,200)\"/>")}});
  ASSERT_NE(dlg, nullptr);
  HWND edit = GetDlgItem(dlg, 101);
  gdi::EnableDrawJournal(true);
  gdi::TakeDrawJournal();
  SetWindowTextW(edit, L"abc");
  InvalidateRect(edit, nullptr, TRUE);
  pelk::testing::Pump();
  bool found = false;
  for (const gdi::TextRun& run : gdi::TakeDrawJournal()) {
    if (run.text != L"abc") continue;
    // Remembers that a run matched; with no matching run the colour check would never execute and
    // the test would pass unproved.
    found = true;
    EXPECT_EQ(run.color, RGB(0, 0, 200));
  }
  gdi::EnableDrawJournal(false);
  EXPECT_TRUE(found);
  RECT client{};
  GetClientRect(edit, &client);
  // Near the right end, past the short text, the skin's RGB(240,240,240) must still show, which is
  // kFace.
  EXPECT_EQ(PixelAt(edit, client.right - 3, client.bottom / 2), kFace);
}

// Skin properties written through the proxy set the edit's styles instead.
TEST_F(StdCtrlEditTest, SkinPropertiesSetStyles) {
  HWND edit = Edit(0, "");
  ASSERT_NE(edit, nullptr);
  CQVSWndPxy* proxy = g_qvsWndMang.FindPxy(edit);
  // The steps share one edit and build on each other: the second can only clear ES_READONLY
  // because the first has set it. The values also cover both spellings of true, and an empty
  // string and "no" as false.
  const struct {
    const wchar_t* name;
    const wchar_t* value;
    DWORD bit;
    bool on;
  } steps[] = {
      {L"readonly", L"TRUE", ES_READONLY, true},     {L"readonly", L"", ES_READONLY, false},
      {L"wantreturn", L"true", ES_WANTRETURN, true}, {L"border", L"no", WS_BORDER, false},
      {L"multiline", L"true", ES_MULTILINE, true},
  };
  for (const auto& step : steps) {
    EXPECT_EQ(proxy->SetSkinProp(step.name, step.value), QVS_OK);
    EXPECT_EQ((GetWindowLongW(edit, GWL_STYLE) & step.bit) != 0, step.on)
        << static_cast<const void*>(step.name);
  }
}

}  // namespace
}  // namespace std_ctrl
