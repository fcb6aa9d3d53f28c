// The engine's life and its skin sets as a host sees them: loose and packed
// skins loaded and added to, a set unloaded with the windows that use it, the
// log level and the main window, and a stop that leaves no window subclassed.
#include <cstdio>
#include <filesystem>

#include "platform/ui/window.h"
#include "skin/tests/api_skin_fixture.h"
#include "skin/tests/skin_log_capture.h"
#include "skin/window/wnd_mang.h"

namespace api_skin {
namespace {

using ApiEngineTest = ApiSkinTest;

// The till dialog's OK button, for a twin of the dialog that stays unskinned.
void AddOkButton(ui::DialogTemplateBuilder& b) {
  b.Item(ui::DialogAtom::Button, kOkButtonId, RECT{5, 5, 45, 19}, WS_CHILD | WS_VISIBLE, L"OK");
}

TEST_F(ApiEngineTest, LoadingASkinFromAFileOrAPackage) {
  WriteLooseSkin();
  WritePackedSkin();
  std::ofstream(folder.NativePath("empty.xml")).flush();
  std::filesystem::create_directories(folder.NativePath("skins"));
  std::filesystem::copy_file(folder.NativePath("till.xml"), folder.NativePath("skins/till.xml"));
  const std::wstring absolute = folder.Path(L"till.xml");
  struct Case {
    const wchar_t* path;
    int type;
    const wchar_t* xml;
    bool nullOut;
    int code;
  } const cases[] = {
      {L"till.xml", 0, nullptr, true, QVS_E_NULLARG},
      {nullptr, 0, nullptr, false, QVS_E_NULLARG},
      {L"", 0, nullptr, false, QVS_E_NULLARG},
      {L"none.xml", 0, nullptr, false, QVS_E_INVALIDARG},
      {L"empty.xml", 0, nullptr, false, QVS_E_INVALIDARG},
      {L"till.db", 0, L"main.xml", false, QVS_OK},           // a package by its name, whatever the type
      {L"till.xml", 2, nullptr, false, QVS_OK},              // any type but 1 reads plain XML
      {L"till.xml", 1, L"main.xml", false, QVS_E_FILEOPEN},  // type 1 reads a package: this is none
      {L"skins\\till.xml", 0, nullptr, false, QVS_OK},       // '\' reads as '/'
      {absolute.c_str(), 0, nullptr, false, QVS_OK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path ? win::NativePath(c.path) + " type " + std::to_string(c.type) : std::string("null"));
    const size_t sets = g_qvsWndMang.GetSkinCount();
    void* loaded = reinterpret_cast<void*>(1);
    EXPECT_EQ(qvsLoadSkin(c.path, c.type, c.nullOut ? nullptr : &loaded, c.xml), c.code);
    // A failed load leaves no set behind.
    EXPECT_EQ(g_qvsWndMang.GetSkinCount(), sets + (c.code == QVS_OK ? 1 : 0));
    if (c.nullOut) continue;
    EXPECT_EQ(loaded != nullptr, c.code == QVS_OK);
    if (loaded != nullptr) {
      CQVSSet* set = static_cast<CQVSSet*>(loaded);
      EXPECT_NE(set->FindObject(set->FindObjectId(8, L"dlg")), nullptr);
    }
  }
}

TEST_F(ApiEngineTest, AddingDocumentsToALoadedSet) {
  ASSERT_NE(LoadTill(), nullptr);
  CQVSSet* set = static_cast<CQVSSet*>(skin);
  WritePackedSkin();
  std::ofstream(folder.NativePath("more.xml"))
      << "<theme><manifest/><dswindow><window name=\"more\" type=\"dialog\"/></dswindow></theme>";
  int notASet = 0;
  struct Case {
    void* skin;
    const wchar_t* path;
    int code;
  } const cases[] = {
      {nullptr, L"more.xml", QVS_E_NULLSKIN}, {&notASet, L"more.xml", QVS_E_NULLSKIN},
      {skin, nullptr, QVS_E_NULLARG},         {skin, L"", QVS_E_NULLARG},
      {skin, L"none.xml", QVS_E_INVALIDARG},  {skin, L"till.xml", QVS_OK},  // loaded already
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path ? win::NativePath(c.path) : std::string("null"));
    EXPECT_EQ(qvsAddSkinResource(c.skin, c.path, 0, nullptr), c.code);
  }
  // Documents are numbered from 1 (the set's own), the till skin 2: none was added yet.
  EXPECT_EQ(set->FindDocument(3u << 16), nullptr);
  EXPECT_EQ(qvsAddSkinResource(skin, L"more.xml", 0, nullptr), QVS_OK);
  EXPECT_NE(set->FindDocument(3u << 16), nullptr);
  EXPECT_NE(set->FindObject(set->FindObjectId(8, L"more")), nullptr);
  EXPECT_EQ(qvsAddSkinResource(skin, L"till.db", 0, L"main.xml"), QVS_OK);
  EXPECT_NE(set->FindDocument(4u << 16), nullptr);
}

TEST_F(ApiEngineTest, UnloadingASetUnskinsItsWindows) {
  ASSERT_NE(TillDialog(), nullptr);
  HWND plain = MakeDialog();
  const LONG_PTR own = GetWindowLongPtrW(plain, GWLP_WNDPROC);
  ASSERT_NE(GetWindowLongPtrW(dlg, GWLP_WNDPROC), own);
  EXPECT_EQ(qvsUnloadSkin(skin), QVS_OK);
  EXPECT_EQ(qvsHasApplySkin(dlg), 0);
  EXPECT_EQ(GetWindowLongPtrW(dlg, GWLP_WNDPROC), own);
  EXPECT_EQ(g_qvsWndMang.GetSkinCount(), 0u);
  EXPECT_EQ(qvsUnloadSkin(skin), QVS_E_NULLSKIN);  // not loaded any more
  EXPECT_EQ(qvsUnloadSkin(nullptr), QVS_E_NULLSKIN);
}

TEST_F(ApiEngineTest, StoppingTheEngineLeavesNoWindowSubclassed) {
  ASSERT_NE(TillDialog(false, ExtraWindow("button", "button", "")), nullptr);
  HWND button = GetDlgItem(dlg, kOkButtonId);
  ASSERT_EQ(qvsSkinWindow(skin, button, QVS_CTLTYPE_BUTTON, L"button", 0, 0), QVS_OK);
  HWND plain =
      MakeDialog(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, RECT{10, 10, 210, 150}, AddOkButton);
  const LONG_PTR ownDialog = GetWindowLongPtrW(plain, GWLP_WNDPROC);
  const LONG_PTR ownButton = GetWindowLongPtrW(GetDlgItem(plain, kOkButtonId), GWLP_WNDPROC);

  EXPECT_EQ(qvsCleanup(), QVS_OK);
  EXPECT_EQ(GetWindowLongPtrW(dlg, GWLP_WNDPROC), ownDialog);
  EXPECT_EQ(GetWindowLongPtrW(button, GWLP_WNDPROC), ownButton);
  EXPECT_EQ(qvsHasApplySkin(dlg), 0);
  EXPECT_EQ(qvsHasApplySkin(button), 0);
  EXPECT_EQ(g_qvsWndMang.GetPanelCount(), 0u);
  EXPECT_EQ(GetPropW(dlg, QVS_PROP_WNDLESSLIST), nullptr);
  // The dialog works on its own procedure: OK reaches it and closes it.
  SendMessageW(dlg, WM_COMMAND, IDOK, 0);
  EXPECT_FALSE(IsWindow(dlg));
}

// Stopping the engine with a window still skinned hands the skinned scroll
// bar's numbers back to the window's own bar.
TEST_F(ApiEngineTest, StoppingTheEngineHandsTheScrollBarBack) {
  ASSERT_NE(TillDialog(), nullptr);
  HWND bars = MakeDialog(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | WS_VSCROLL);
  ASSERT_EQ(qvsSkinWindow(skin, bars, QVS_CTLTYPE_DIALOG, L"dlg", 0, 0), QVS_OK);
  pelk::testing::Pump();
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 40, 0};
  SetScrollInfo(bars, SB_VERT, &si, FALSE);

  EXPECT_EQ(qvsCleanup(), QVS_OK);
  SCROLLINFO back{sizeof back, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
  ASSERT_TRUE(GetScrollInfo(bars, SB_VERT, &back));
  EXPECT_EQ(back.nMax, 100);
  EXPECT_EQ(back.nPos, 40);
}

TEST_F(ApiEngineTest, LogLevelLogCallbackAndMainWindow) {
  EXPECT_EQ(qvsSetLogCallback(0, nullptr), QVS_E_NOTSUPPORTED);
  HWND main = MakeDialog();
  {
    LogCapture log(folder);
    EXPECT_EQ(qvsSetMainWindow(main), QVS_OK);
    EXPECT_EQ(QvsGetMainWindow(), main);
    char line[64];
    std::snprintf(line, sizeof line, "set main window=%08x",
                  static_cast<unsigned>(reinterpret_cast<uintptr_t>(main)));
    EXPECT_NE(log.Text().find(line), std::string::npos) << log.Text();
    // At the error threshold the information line is not written.
    EXPECT_EQ(qvsSetLogLevel(CQVMlog::Rank(L'E')), QVS_OK);
    EXPECT_EQ(g_pQVMlog->GetThreshold(), CQVMlog::Rank(L'E'));
    EXPECT_EQ(qvsSetMainWindow(nullptr), QVS_OK);
    EXPECT_EQ(QvsGetMainWindow(), nullptr);
    EXPECT_EQ(log.Text().find("set main window=00000000"), std::string::npos) << log.Text();
  }
  CQVMlog* const engineLog = g_pQVMlog;
  g_pQVMlog = nullptr;
  EXPECT_EQ(qvsSetLogLevel(60), QVS_E_NOTFOUND);
  g_pQVMlog = engineLog;
}

// A restarted engine starts without the main window the stopped one had.
TEST_F(ApiEngineTest, ARestartedEngineHasNoMainWindow) {
  EXPECT_EQ(qvsSetMainWindow(MakeDialog()), QVS_OK);
  EXPECT_EQ(qvsCleanup(), QVS_OK);
  EXPECT_EQ(QvsGetMainWindow(), nullptr);
  ASSERT_EQ(qvsInit(), QVS_OK);
  EXPECT_EQ(QvsGetMainWindow(), nullptr);
}

// A set's handle outlives the set: once unloaded it names nothing, and what
// the unload freed with it is not freed again.
TEST_F(ApiEngineTest, AnUnloadedSetsHandleNamesNothing) {
  ASSERT_NE(TillDialog(false, ExtraWindow("chip", "button", "")), nullptr);
  void* chip = nullptr;
  ASSERT_EQ(qvsLoadCtrlSkin(skin, dlg, L"chip", QVS_CTLTYPE_BUTTON, &chip), QVS_OK);
  void* const gone = skin;
  ASSERT_EQ(qvsUnloadSkin(gone), QVS_OK);
  HWND other = MakeDialog();
  void* out = reinterpret_cast<void*>(1);
  EXPECT_EQ(qvsSkinWindow(gone, other, QVS_CTLTYPE_DIALOG, L"dlg", 0, 0), QVS_E_NULLSKIN);
  EXPECT_EQ(qvsHasApplySkin(other), 0);
  EXPECT_EQ(qvsLoadCtrlSkin(gone, other, L"chip", QVS_CTLTYPE_BUTTON, &out), QVS_E_NULLSKIN);
  EXPECT_EQ(out, nullptr);
  qvsFreeCtrlSkin(gone, chip);  // freed with its set already
  EXPECT_EQ(qvsAddSkinResource(gone, L"till.xml", 0, nullptr), QVS_E_NULLSKIN);
}

}  // namespace
}  // namespace api_skin
