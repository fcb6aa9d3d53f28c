// The update check against the loopback HTTPS update server: what each of
// the three callbacks shows for a newer build, the current build and a
// failed check.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "cashier/main/pelk_cashier_dlg.h"
#include "cashier/skin_ids/main_window_ids.h"
#include "cashier/tests/support/till_env.h"
#include "cashier/tests/support/ui_probe.h"
#include "cashier/ui/my_ui_manager.h"
#include "platform/win/codepage.h"
#include "skin/api/element_exports.h"
#include "testing/file_helpers.h"

namespace {

using cashier::tilltest::Cloud;
using cashier::tilltest::PumpUntil;
using cashier::tilltest::TillEnv;
using cashier::tilltest::TillOptions;
using cashier::uitest::BareMainWindow;
using cashier::uitest::BoxProbe;
using cashier::uitest::ElementText;
using cashier::uitest::LogProbe;
using pelk::testing::IniValue;
using pelk::testing::ScriptedReply;

// The update server's certificate is trusted through the test CA; set before any request runs.
class TrustTestCa : public ::testing::Environment {
 public:
  void SetUp() override { setenv("PELK_CA_FILE", Cloud().CaFile().c_str(), 1); }
};
[[maybe_unused]] ::testing::Environment* const g_trust = ::testing::AddGlobalTestEnvironment(new TrustTestCa);

constexpr char kPath[] = "/ui/update/app.xml";

std::string Description(const std::string& build) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><application><buildNumber>" + build +
         "</buildNumber><version>5.1." + build +
         "</version><date>2026-12-01</date><installerFile>setup.bin</installerFile><installerUrl>" +
         Cloud().HttpsBase() + "/setup.bin</installerUrl><description>修正</description></application>";
}

TillOptions WithUpdateUrl() {
  TillOptions options;
  options.extraIni = "[update]\ncashierUrl=" + Cloud().HttpsBase() + kPath + "\n";
  return options;
}

enum class Callback { kManager, kMain, kAbout };

struct UpdateCase {
  const char* name;
  Callback callback;
  const char* build;  // null: the server has no description (404)
  std::vector<int> answers;
  bool installer;                   // the server has the installer
  std::vector<std::wstring> boxes;  // "*" stands for the installer's folder
  std::wstring statusWhileBox;      // the main window's status element when the box shows
  std::wstring statusAfter;         // ... once the check is over (no box)
  std::wstring logged;
};

const std::wstring kNewer =
    L"发现新版本：5.1.263，是否更新？\n编译版本号：263\n发布日期：2026-12-01\n更新说明：修正";
constexpr int kNo = IDCANCEL;
constexpr int kYes = IDOK;

// The box text matches, "*" in the expected text standing for any run of characters.
bool SameBox(const std::wstring& seen, const std::wstring& expected) {
  const size_t star = expected.find(L'*');
  if (star == std::wstring::npos) return seen == expected;
  const std::wstring head = expected.substr(0, star), tail = expected.substr(star + 1);
  return seen.size() >= head.size() + tail.size() && seen.compare(0, head.size(), head) == 0 &&
         seen.compare(seen.size() - tail.size(), tail.size(), tail) == 0;
}

class UiUpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(env_.Start(), 0u);
    ui_ = CMyUIManager::GetInstance();
    ASSERT_NE(ui_, nullptr);
  }
  TillEnv env_{WithUpdateUrl()};
  CMyUIManager* ui_ = nullptr;
};

TEST_F(UiUpdateTest, EachCallbackTellsTheOutcomeItsOwnWay) {
  const UpdateCase cases[] = {
      {"manager, newer", Callback::kManager, "263", {kNo}, false, {kNewer}, L"", L"", L""},
      {"main, newer", Callback::kMain, "263", {kNo}, false, {kNewer}, L"发现新版本：5.1.263", L"", L""},
      {"about, newer", Callback::kAbout, "263", {kNo}, false, {kNewer}, L"", L"", L""},
      {"manager, latest", Callback::kManager, "262", {kNo}, false, {}, L"", L"", L"已经是最新版本！"},
      {"main, latest", Callback::kMain, "262", {kNo}, false, {}, L"", L"已经是最新版本！", L""},
      {"about, latest", Callback::kAbout, "262", {kNo}, false, {L"已经是最新版本！"}, L"", L"", L""},
      {"manager, failed", Callback::kManager, nullptr, {kNo}, false, {L"自动更新检查失败：1"}, L"", L"", L""},
      {"main, failed",
       Callback::kMain,
       nullptr,
       {kNo},
       false,
       {L"自动更新检查失败：1"},
       L"自动更新检查失败：1",
       L"",
       L""},
      // Yes to the newer build: the installer downloads; not installed here.
      {"manager, downloaded",
       Callback::kManager,
       "263",
       {kYes, kNo},
       true,
       {kNewer, L"安装包下载完成：*setup.bin\n是否立即安装？"},
       L"",
       L"",
       L""},
      {"about, download failed",
       Callback::kAbout,
       "263",
       {kYes, kNo},
       false,
       {kNewer, L"安装包下载失败：1"},
       L"",
       L"",
       L""},
  };
  UPCSetMaxRetry(1);  // a missing file fails at once
  BareMainWindow main(env_.Skin());
  CAboutDlg about;  // no window: the check ends after the box closed, nothing is written into it
  for (const UpdateCase& c : cases) {
    SCOPED_TRACE(c.name);
    Cloud().ClearRoutes();
    if (c.build != nullptr)
      Cloud().SetDefault("GET", kPath, ScriptedReply::Ok(Description(c.build), "text/xml"));
    if (c.installer) Cloud().SetDefault("GET", "/setup.bin", ScriptedReply::Ok("installer bytes"));
    // An installer downloaded before stays recorded beside the program: start without one.
    UPCReset();
    qvsSetElementText(main.hwnd(), nullptr, cashier::skin_ids::main_window::kLoginStatus, L"", nullptr, 0);
    LogProbe log;
    std::wstring statusWhileBox;
    BoxProbe boxes(c.answers, [&] {
      statusWhileBox = ElementText(main.hwnd(), cashier::skin_ids::main_window::kLoginStatus);
    });
    switch (c.callback) {
      case Callback::kManager: ui_->CheckUpdate(nullptr, nullptr); break;
      case Callback::kMain: ui_->CheckUpdate(&DlgMainCheckUpdateEventCallback, &main.dlg()); break;
      case Callback::kAbout: ui_->CheckUpdate(&AboutCheckUpdateCallback, &about); break;
    }
    ASSERT_TRUE(PumpUntil([&] {
      if (!c.boxes.empty()) return boxes.Boxes().size() == c.boxes.size();
      if (!c.statusAfter.empty())
        return ElementText(main.hwnd(), cashier::skin_ids::main_window::kLoginStatus) == c.statusAfter;
      return log.Has(c.logged);
    }));
    const auto seen = boxes.Boxes();
    ASSERT_EQ(seen.size(), c.boxes.size());
    for (size_t i = 0; i < seen.size(); ++i) {
      EXPECT_EQ(seen[i].caption, L"自动更新");
      EXPECT_TRUE(SameBox(seen[i].text, c.boxes[i])) << win::ToUtf8(seen[i].text);
    }
    if (!c.statusWhileBox.empty()) {
      EXPECT_EQ(statusWhileBox, c.statusWhileBox);
    }
  }
}

TEST_F(UiUpdateTest, TheUpdaterIsToldTheTillsProgramFile) {
  // The updater ends the running till by its executable's base name. The
  // update client keeps its state beside the program that loaded it.
  const std::string program = std::filesystem::path(PELKCASHIER_PATH).filename().string();
  const std::string state =
      (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "upc.ini").string();
  EXPECT_EQ(IniValue(state, "sys", "main"), program);
  EXPECT_EQ(IniValue(state, "tp0", "file"), program);
  EXPECT_EQ(IniValue(state, "tp0", "forceTerminate"), "1");
  EXPECT_EQ(IniValue(state, "sys", "isExecMain"), "0");
}

}  // namespace
