// The till run as `make run` runs it, end to end, on a private X server: the
// program folder made by the build's own script, the demo cloud on loopback,
// pelkdesk.ini as tools/run-main writes it, the real program on the SDL
// screen. A user's clicks and keys take a new workstation through the
// first-run wizard to the log-in panel and log a demo employee in; SIGTERM
// then ends the till, which must stop its managers and exit 0. Where the till
// is comes from its log file and from the screen (each face of a window
// compared with the skin's own drawing of it). Pictures of the wizard, the
// log-in panel and the working area are kept as "e2e-*.png".
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cashier/skin_ids/dlg_init_wizard_ids.h"
#include "cashier/skin_ids/main_window_ids.h"
#include "cashier/tests/skin_session.h"
#include "cashier/tests/support/e2e_faces.h"
#include "cashier/tests/support/e2e_make_run.h"
#include "cashier/tests/support/e2e_screen.h"
#include "cashier/tests/support/till_env.h"
#include "testing/temp_program_folder.h"
#include "testing/xvfb/program_xvfb.h"

namespace cashier::e2etest {
namespace {

using namespace std::chrono_literals;
namespace wiz = skin_ids::dlg_init_wizard;
namespace mainwnd = skin_ids::main_window;
using pelk::testing::ScreenImage;

// The log-in panel's button (the controls are found by their ids).
constexpr wchar_t kLoginButton[] = L"offline/group_login/button_login";

class MakeRunTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (pelk::testing::ProgramXvfb() != nullptr) skin_tests::SkinSuite::StartEngine("headless:1024x768");
  }
  static void TearDownTestSuite() {
    if (pelk::testing::ProgramXvfb() != nullptr) skin_tests::SkinSuite::StopEngine();
  }

  void SetUp() override {
    x_ = pelk::testing::ProgramXvfb();
    if (x_ == nullptr) GTEST_SKIP() << pelk::testing::XvfbServer::kProgram << " is not installed";
    x_->Input().MoveTo(1023, 767);
  }

  bool Alive() { return till_ != nullptr && till_->Running(); }
  std::string Story() const {
    return "\n--- till output ---\n" + (till_ ? till_->Output() : std::string()) + "\n--- log tail ---\n" +
           LogTail();
  }
  std::string LogTail() const {
    const std::vector<std::string> lines = log_->Lines();
    std::string tail;
    for (size_t i = lines.size() > 40 ? lines.size() - 40 : 0; i < lines.size(); ++i) tail += lines[i] + "\n";
    return tail;
  }
  // Waits until the window of that size shows the panel, and keeps where it is.
  // On failure the whole screen is kept as "e2e-failed-screen.png" and the
  // failure names the windows shown.
  ::testing::AssertionResult WaitShown(const Faces& faces, SIZE size, const wchar_t* panel,
                                       std::chrono::milliseconds bound, RECT* where) {
    const bool shown = WaitFor(
        [&] {
          const std::optional<RECT> r = ShownWindowOfSize(x_->Connection(), size.cx, size.cy);
          if (!r) return false;
          *where = *r;
          return faces.Shown(x_->Screenshot(), *r) == panel;
        },
        bound, [&] { return Alive(); });
    if (shown) return ::testing::AssertionSuccess();
    x_->Screenshot().SaveShot("e2e-failed-screen.png");
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << "wanted a window of " << size.cx << "x" << size.cy << "; shown:";
    for (const RECT& r : ShownTopWindows(x_->Connection()))
      failure << " (" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
    return failure;
  }
  void Shot(const RECT& r, const std::string& name) { EXPECT_TRUE(Crop(x_->Screenshot(), r).SaveShot(name)); }
  // The pointer leaves at once, so no hover is left in the next picture.
  void ClickAt(POINT p) {
    x_->Input().Click(p.x, p.y);
    x_->Input().MoveTo(1023, 767);
  }
  // Clicks into the field and types; the field must show something new
  // (the text, or its mask) before the next input.
  void TypeInto(const RECT& window, const RECT& field, const std::string& text) {
    RECT onScreen = field;
    OffsetRect(&onScreen, window.left, window.top);
    const ScreenImage before = Crop(x_->Screenshot(), onScreen);
    ClickAt(CentreOn(window, field));
    x_->Input().TypeText(text);
    EXPECT_TRUE(WaitFor([&] { return Crop(x_->Screenshot(), onScreen).rgb != before.rgb; }, 10s))
        << "typing into the field at (" << onScreen.left << "," << onScreen.top << ") showed nothing";
  }

  pelk::testing::XvfbServer* x_ = nullptr;
  std::unique_ptr<ChildProcess> till_;
  std::unique_ptr<TillLog> log_;
};

TEST_F(MakeRunTest, NewWorkstationThroughTheWizardToALoggedInCashierThenEndsCleanly) {
  pelk::testing::TempProgramFolder folder;
  const std::string dir = folder.NativePath();
  std::string cmakeSaid;
  ASSERT_TRUE(MakeTillFolder(dir, &cmakeSaid)) << cmakeSaid;
  for (const char* file : {"pelkcashier", "PelkPrinter", "update", "skin/pelkcashier.db", "skin/qqstyle.db"})
    EXPECT_TRUE(std::filesystem::exists(dir + "/" + file)) << file << " is not in the program folder";

  DemoCloudProcess cloud(dir);
  ASSERT_TRUE(cloud.Started()) << cloud.Output();
  ASSERT_FALSE(cloud.Business().username.empty()) << cloud.Output();
  ASSERT_FALSE(cloud.Employees().empty()) << cloud.Output();
  ASSERT_TRUE(WriteRunIni(dir, cloud.Address(), tilltest::FreeLoopbackPort()));

  // Where things are, from the skin: laid out here from the same packages.
  void* skin = skin_tests::SkinSuite::TillSkin();
  ASSERT_NE(skin, nullptr);
  SkinLayout wizard(skin, wiz::kIds);
  SkinLayout main(skin, mainwnd::kIds);
  ASSERT_TRUE(wizard.Made() && main.Made());
  const WizardPlaces places(wizard);
  ASSERT_TRUE(places.Found());
  const Faces& wizardFaces = places.faces;
  const std::optional<RECT>&account = places.account, &password = places.password, &login = places.login,
        &choose = places.choose, &finish = places.finish;

  log_ = std::make_unique<TillLog>(dir);
  till_ = StartTill(dir);
  ASSERT_TRUE(till_->Started());

  // Step one: the business account.
  RECT at{};
  ASSERT_TRUE(WaitShown(wizardFaces, wizard.Size(), wiz::kPanelStep1, 60s, &at))
      << "no wizard at step one" << Story();
  EXPECT_TRUE(log_->Has("CDlgInitWizard::OnInitDialog")) << Story();
  TypeInto(at, *account, cloud.Business().username);
  TypeInto(at, *password, cloud.Business().password);
  Shot(at, "e2e-wizard-step1.png");
  ClickAt(CentreOn(at, *login));

  // The first sync, then step three: the demo shop's station and till.
  ASSERT_TRUE(WaitShown(wizardFaces, wizard.Size(), wiz::kPanelStep3, 60s, &at))
      << "no step three" << Story();
  EXPECT_TRUE(log_->Has("CDlgInitWizard::LoadStations")) << Story();
  Shot(at, "e2e-wizard-step3.png");
  ClickAt(CentreOn(at, *choose));

  // The cashier's sync, then step seven.
  ASSERT_TRUE(WaitShown(wizardFaces, wizard.Size(), wiz::kPanelStep7, 60s, &at))
      << "no step seven" << Story();
  Shot(at, "e2e-wizard-step7.png");
  ClickAt(CentreOn(at, *finish));

  // The main window, laid out here at the size the till gave it; it fills
  // the screen, as its skin means it to.
  std::optional<RECT> mainAt;
  ASSERT_TRUE(WaitFor(
      [&] {
        mainAt = LargestShownWindow(x_->Connection());
        return mainAt && mainAt->right - mainAt->left > wizard.Size().cx;
      },
      60s, [&] { return Alive(); }))
      << "no main window" << Story();
  EXPECT_TRUE(mainAt->left == 0 && mainAt->top == 0 && mainAt->right == 1024 && mainAt->bottom == 768)
      << "the main window stands at (" << mainAt->left << "," << mainAt->top << ")-(" << mainAt->right << ","
      << mainAt->bottom << ") on a screen of 1024x768";
  const SIZE mainSize{mainAt->right - mainAt->left, mainAt->bottom - mainAt->top};
  main.Resize(mainSize);
  Faces mainFaces(main, {mainwnd::kOffline, mainwnd::kOnline});
  const std::optional<RECT> panel = main.Element(mainwnd::kMainPanel, mainwnd::kOnline);
  ASSERT_TRUE(panel);
  mainFaces.views = *panel;
  auto controlAt = [&](int id) {
    RECT r{}, window{};
    GetWindowRect(GetDlgItem(main.Hwnd(), id), &r);
    GetWindowRect(main.Hwnd(), &window);
    OffsetRect(&r, -window.left, -window.top);
    return r;
  };
  const RECT user = controlAt(mainwnd::kEditUserName), pwd = controlAt(mainwnd::kEditPassword);
  const std::optional<RECT> logIn = main.Element(kLoginButton, mainwnd::kOffline);
  ASSERT_TRUE(logIn);

  // Its log-in panel; a demo employee logs in.
  ASSERT_TRUE(WaitShown(mainFaces, mainSize, mainwnd::kOffline, 60s, &at)) << "no log-in panel" << Story();
  Shot(at, "e2e-login-panel.png");
  const PrintedAccount employee = cloud.Employees().front();
  TypeInto(at, user, employee.username);
  TypeInto(at, pwd, employee.password);
  ClickAt(CentreOn(at, *logIn));
  ASSERT_TRUE(WaitShown(mainFaces, mainSize, mainwnd::kOnline, 60s, &at)) << "not logged in" << Story();
  // The status bar's clock shows the date and time (from its first tick, a second on).
  std::optional<RECT> clock = main.Element(mainwnd::kStatusDate);
  ASSERT_TRUE(clock);
  OffsetRect(&*clock, at.left, at.top);
  InflateRect(&*clock, 0, -3);  // clear of the status bar's top line
  EXPECT_TRUE(WaitFor([&] { return InkIn(x_->Screenshot(), *clock) > 20; }, 5s, [&] { return Alive(); }))
      << "the clock shows nothing";
  Shot(at, "e2e-logged-in.png");

  // SIGTERM: the till quits as from its own loop, stops its managers and exits 0.
  EXPECT_EQ(till_->Terminate(60000), 0) << Story();
  // The managers were stopped, the first ("event") to the last the log shows ("config").
  const std::vector<std::string> lines = log_->Lines();
  auto lineWith = [&](const std::string& text) {
    return std::find_if(lines.begin(), lines.end(),
                        [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  const auto first = lineWith("event manager cleanup start"), last = lineWith("config manager cleanup done");
  EXPECT_TRUE(first != lines.end() && last != lines.end() && first < last) << Story();
  // No password in the log. (Short ones, like the demo employees' four
  // digits, would also be found in times and ids, so they are not looked for.)
  for (const std::string& secret : {cloud.Business().password, employee.password}) {
    if (secret.size() < 6) continue;
    for (const std::string& line : log_->Lines()) EXPECT_EQ(line.find(secret), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace cashier::e2etest
