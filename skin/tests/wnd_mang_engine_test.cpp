// The window manager's engine life and skin sets: what GlobalInit sets up and
// GlobalCleanup takes down, loading skins by path and package, and unloading
// one skin of two.
#include <gtest/gtest.h>

#include "platform/ui/controls/scrollbar.h"
#include "platform/ui/window.h"
#include "platform/win/module.h"
#include "skin/instances/pxy_records.h"
#include "skin/tests/packed_skin_writer.h"
#include "skin/tests/skin_log_capture.h"
#include "skin/tests/wnd_mang_fixture.h"
#include "skin/window/ctrl_classes.h"
#include "skin/window/wnd_data.h"
#include "skin/window/wnd_panel.h"

namespace mang_test {
namespace {

// The scroll-bar functions the window layer calls now.
ui::ScrollBarFunctions CurrentScrollBarFunctions() {
  // Passing an empty table while asking for the current one is how the table gets read. The tests
  // count on the empty table replacing nothing, because scrolling done after such a read still has
  // to work.
  ui::ScrollBarFunctions current;
  ui::ReplaceScrollBarFunctions(ui::ScrollBarFunctions{}, &current);
  return current;
}

using packed_skin::WritePackedSkin;

// The manager is a process-wide object, so a test that stops halfway would leave the engine
// started for the next one. The engine is stopped before the base TearDown frees what the manager
// holds and destroys the host windows.
class WndMangEngineTest : public WndMangTest {
 protected:
  void TearDown() override {
    if (mang().IsStarted()) mang().GlobalCleanup();
    WndMangTest::TearDown();
  }
};

TEST_F(WndMangEngineTest, GlobalInitSetsUpAndCleanupTakesDown) {
  // Taken before the start, because this is the table the stop has to put back.
  const ui::ScrollBarFunctions before = CurrentScrollBarFunctions();
  ASSERT_EQ(mang().GlobalInit(), QVS_OK);

  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  for (const wchar_t* cls : g_qvsCtrlClasses) {
    EXPECT_TRUE(GetClassInfoExW(GetModuleHandleW(nullptr), cls, &wc)) << cls;
    // Masking first means that further style bits on a class do not fail the check, while a
    // missing one of the three does.
    EXPECT_EQ(wc.style & (CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS), UINT(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS))
        << cls;
  }
  for (UINT message : {QVS_MSG_PXYACT, QVS_MSG_PXYSYNCACT, QVS_MSG_NOTIFY, QVS_MSG_UPDATEUI,
                       QVS_MSG_INITMENUPOPUP, QVS_MSG_EXECSCRIPT, QVS_MSG_SYSTRAYNOTIFY}) {
    // RegisterWindowMessageW gives numbers from 0xC000 to 0xFFFF and 0 on failure, so the lower
    // bound also catches a message that was never registered.
    EXPECT_GE(message, 0xC000u);
  }
  // Registering the same string twice gives the same number, so equality proves which name the
  // engine registered.
  EXPECT_EQ(QVS_MSG_EXECSCRIPT, RegisterWindowMessageW(L"QVS_MSG_EXECSCRIPT"));
  EXPECT_NE(mang().GetScriptEngine(), nullptr);
  // The owner-drawn menu bar's item frames take the system's colours once started.
  EXPECT_EQ(g_clrQvsMenu3DLight, GetSysColor(COLOR_3DLIGHT));
  EXPECT_EQ(g_clrQvsMenu3DShadow, GetSysColor(COLOR_3DSHADOW));

  // The engine's table is in place and passes every call on.
  const ui::ScrollBarFunctions installed = CurrentScrollBarFunctions();
  EXPECT_NE(installed.setScrollPos, before.setScrollPos);
  EXPECT_NE(installed.getScrollBarInfo, before.getScrollBarInfo);
  // A position of 20 inside the range 0 to 50 is not clamped, so reading 20 back shows that both
  // the set and the get reached the real scroll bar through the engine's functions.
  HWND scrolled = Window(L"#32770", WS_VSCROLL);
  SetScrollRange(scrolled, SB_VERT, 0, 50, FALSE);
  SetScrollPos(scrolled, SB_VERT, 20, FALSE);
  EXPECT_EQ(GetScrollPos(scrolled, SB_VERT), 20);

  // Skins still loaded, with panels, are freed at the stop.
  CQVSSet* set = Load("skin.xml");
  // The panel matters: without it the panel count after the stop would be zero anyway and prove
  // nothing.
  ASSERT_NE(mang().GetWndPanel(set, scrolled), nullptr);
  mang().GlobalCleanup();
  // The set is already gone here, so its pointer serves as a key to look up and must not be read
  // through.
  EXPECT_FALSE(mang().IsSkinLoaded(set));
  EXPECT_EQ(mang().GetSkinCount(), 0u);
  EXPECT_EQ(mang().GetPanelCount(), 0u);
  EXPECT_EQ(mang().GetScriptEngine(), nullptr);
  const ui::ScrollBarFunctions after = CurrentScrollBarFunctions();
  EXPECT_EQ(after.setScrollPos, before.setScrollPos);
  EXPECT_EQ(after.getScrollBarInfo, before.getScrollBarInfo);
}

TEST_F(WndMangEngineTest, StartLogsItsStepsInOrderAndKeepsAHostsLogger) {
  {
    // The capture lives in its own block because the second half of the test needs g_pQVMlog to be
    // null again once it has ended.
    LogCapture log(folder);
    CQVMlog* host = g_pQVMlog;
    ASSERT_EQ(mang().GlobalInit(), QVS_OK);
    mang().GlobalCleanup();
    EXPECT_EQ(g_pQVMlog, host);  // a logger set up before the start is not the engine's to release
    const std::string text = log.Text();
    size_t at = 0;
    for (const char* step : {"register class", "register window message", "register layer window",
                             "initialize gdi plus", "initialize coolsb", "initialize script engine"}) {
      const size_t found = text.find(step, at);
      EXPECT_NE(found, std::string::npos) << step << " after offset " << at << "\n" << text;
      // The offset moves on a hit and stays put on a miss. Storing npos would make every later
      // search fail too and hide which step was really missing.
      if (found != std::string::npos) at = found;
    }
  }
  // Without one, the engine makes its own and releases it at the stop.
  ASSERT_EQ(g_pQVMlog, nullptr);
  ASSERT_EQ(mang().GlobalInit(), QVS_OK);
  EXPECT_NE(g_pQVMlog, nullptr);
  mang().GlobalCleanup();
  EXPECT_EQ(g_pQVMlog, nullptr);
}

TEST_F(WndMangEngineTest, LoadSkinByPathAndPackage) {
  std::ofstream(folder.NativePath("plain.xml")) << SkinDocument();
  // The window called "packed" is in this package alone and "dialog" in plain.xml alone, so
  // finding the expected one shows which document was read.
  WritePackedSkin(folder.NativePath("packed.DB"), SkinDocument("<window name=\"packed\" type=\"dialog\"/>"));
  struct Case {
    std::wstring path;
    int type;
    const wchar_t* window;
  };
  // A relative and an absolute path must reach the same plain file, and types 1 and 2 must both
  // open the package. The name main.xml is passed in every case and must not disturb the plain
  // files.
  const Case cases[] = {
      {L"plain.xml", 0, L"dialog"},  // type 0 is a file path, not XML text
      {folder.Path(L"plain.xml"), 0, L"dialog"},
      {L"packed.DB", 2, L"packed"},
      {L"packed.DB", 1, L"packed"},
  };
  for (const Case& c : cases) {
    CQVSSet* set = nullptr;
    ASSERT_EQ(mang().LoadSkin(c.path.c_str(), c.type, &set, L"main.xml"), QVS_OK);
    ASSERT_NE(set, nullptr);
    EXPECT_TRUE(mang().IsSkinLoaded(set));
    EXPECT_NE(set->FindWindowObj(c.window, L'-'), nullptr);
    EXPECT_EQ(mang().UnloadSkin(set), QVS_OK);
  }
}

TEST_F(WndMangEngineTest, FailedLoadLeavesNoSet) {
  // Starts as a non-null marker, so the null check after the three failed calls shows that the
  // manager wrote to the output.
  CQVSSet* set = reinterpret_cast<CQVSSet*>(1);
  EXPECT_EQ(mang().LoadSkin(nullptr, 0, &set, nullptr), QVS_E_NULLARG);
  EXPECT_EQ(mang().LoadSkin(L"", 0, &set, nullptr), QVS_E_NULLARG);
  EXPECT_NE(mang().LoadSkin(L"missing.xml", 0, &set, nullptr), QVS_OK);
  EXPECT_EQ(set, nullptr);
  // Neither element is closed, so the file opens but cannot be parsed as a document, unlike the
  // missing file above.
  std::ofstream(folder.NativePath("broken.xml")) << "<theme><dswindow>";
  EXPECT_NE(mang().LoadSkin(L"broken.xml", 0, &set, nullptr), QVS_OK);
  EXPECT_EQ(mang().GetSkinCount(), 0u);

  // A valid object that the manager did not load. It must be turned down with the same code as a
  // null set, so a non-null pointer alone is not enough.
  CQVSSet loose;
  EXPECT_EQ(mang().AddSkinResource(nullptr, L"plain.xml", 0, nullptr), QVS_E_NULLSKIN);
  // No plain.xml is written in this test, so this code has to come from the check of the set and
  // not from opening the file.
  EXPECT_EQ(mang().AddSkinResource(&loose, L"plain.xml", 0, nullptr), QVS_E_NULLSKIN);
  EXPECT_EQ(mang().UnloadSkin(&loose), QVS_E_NULLSKIN);
  CQVSSet* loaded = Load("skin.xml");
  EXPECT_EQ(mang().AddSkinResource(loaded, L"", 0, nullptr), QVS_E_NULLARG);
}

TEST_F(WndMangEngineTest, UnloadingOneSkinDeletesOnlyItsPanels) {
  CQVSSet* first = Load("first.xml");
  CQVSSet* second = Load("second.xml");
  HWND a = Window(L"#32770", 0);
  HWND b = Window(L"#32770", 0);
  HWND c = Window(L"#32770", 0);
  // The panels alternate between the skins, first, second, first, so the deletion has to pass over
  // one that stays and still reach the last.
  mang().GetWndPanel(first, a);
  mang().GetWndPanel(second, b);
  mang().GetWndPanel(first, c);
  ASSERT_EQ(mang().GetPanelCount(), 3u);
  EXPECT_EQ(mang().UnloadSkin(first), QVS_OK);
  EXPECT_EQ(mang().FindWndPanel(a), nullptr);
  EXPECT_EQ(mang().FindWndPanel(c), nullptr);
  ASSERT_NE(mang().FindWndPanel(b), nullptr);
  EXPECT_EQ(mang().FindWndPanel(b)->GetSkinSet(), second);
  EXPECT_TRUE(mang().IsSkinLoaded(second));
  // A second unload of the same pointer is refused as an unknown set. The set is gone, so the
  // manager has to decide this from the address.
  EXPECT_EQ(mang().UnloadSkin(first), QVS_E_NULLSKIN);
}

// A window skinned after its child: unloading their skin unskins the child
// with its parent before the child's own turn comes.
TEST_F(WndMangEngineTest, UnloadingASkinDeletesAParentsAndItsChildsPanelsOnce) {
  CQVSSet* set = Load("skin.xml");
  HWND parent = Window(L"#32770", 0);
  HWND child = Window(L"#32770", 0, parent);
  CQVSWndPxy* control = nullptr;
  ASSERT_EQ(mang().__SkinWindow(set, child, nullptr, nullptr, 55, nullptr, FALSE, FALSE, nullptr, &control),
            QVS_OK);
  ASSERT_EQ(mang().__SkinWindow(set, parent, nullptr, nullptr, 55, nullptr, FALSE, FALSE, nullptr, &control),
            QVS_OK);
  // Both panels must exist before the unload, or the count of zero below would not show that the
  // child's and the parent's were both removed.
  ASSERT_EQ(mang().GetPanelCount(), 2u);
  EXPECT_EQ(mang().UnloadSkin(set), QVS_OK);
  EXPECT_EQ(mang().GetPanelCount(), 0u);
  // The windows themselves are still alive, and GetPropW gives null for a property that is not
  // there, so these lines check that the skinned mark came off.
  EXPECT_EQ(GetPropW(child, QVS_PROP_SKINED), nullptr);
  EXPECT_EQ(GetPropW(parent, QVS_PROP_SKINED), nullptr);
}

}  // namespace
}  // namespace mang_test
