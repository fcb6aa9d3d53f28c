// Step one of the day: the till's first start on an empty database. The
// wizard takes the shop's business account, syncs, makes the station's till
// the demo shop lists, syncs the cashier's data and ends on the log-in panel,
// where the shop's first employee logs in.
#include <gtest/gtest.h>

#include <functional>

#include "cashier/skin_ids/dlg_init_wizard_ids.h"
#include "cashier/skin_ids/main_window_ids.h"
#include "cashier/tests/support/day_till.h"
#include "cashier/tests/support/e2e_faces.h"
#include "testing/fake_cloud/demo_shop.h"
#include "testing/xvfb/xvfb_server.h"

namespace cashier::daytest {

namespace {

namespace wiz = skin_ids::dlg_init_wizard;
namespace mainwnd = skin_ids::main_window;
using e2etest::CentreOn;
using e2etest::Faces;
using e2etest::WizardPlaces;

constexpr wchar_t kLoginButton[] = L"offline/group_login/button_login";

// Waits until the window of the layout's size shows the panel; where it stands goes to *where.
::testing::AssertionResult WaitFace(DayTill& day, const Faces& faces, SIZE size, const wchar_t* panel,
                                    RECT* where) {
  const bool shown = day.WaitFor([&] {
    const std::vector<RECT> windows = day.Windows();
    for (const RECT& r : windows)
      if (r.right - r.left == size.cx && r.bottom - r.top == size.cy &&
          faces.Shown(day.Screen(), r) == panel) {
        *where = r;
        return true;
      }
    return false;
  });
  if (shown) return ::testing::AssertionSuccess();
  day.Shot("failed-screen");
  return ::testing::AssertionFailure() << "the screen does not show the panel " << panel;
}

// A rectangle of the window's layout, on the screen where the window stands at `at`.
RECT OnWindow(const RECT& at, RECT r) {
  OffsetRect(&r, at.left, at.top);
  return r;
}

}  // namespace

Faces MainFaces(DayTill& day, const RECT& main) {
  e2etest::SkinLayout& layout = day.Layout(mainwnd::kIds);
  layout.Resize(SIZE{main.right - main.left, main.bottom - main.top});
  Faces faces(layout, {mainwnd::kOffline, mainwnd::kOnline});
  if (const std::optional<RECT> panel = layout.Element(mainwnd::kMainPanel, mainwnd::kOnline))
    faces.views = *panel;
  return faces;
}

void LogIn(DayTill& day) {
  std::optional<RECT> main;
  ASSERT_TRUE(day.WaitFor([&] {
    main = e2etest::LargestShownWindow(day.X().Connection());
    return main && main->right - main->left >= 1000;
  })) << "no main window";
  const Faces faces = MainFaces(day, *main);
  const SIZE size{main->right - main->left, main->bottom - main->top};
  RECT at{};
  ASSERT_TRUE(WaitFace(day, faces, size, mainwnd::kOffline, &at)) << "no log-in panel";
  day.Shot("login-panel");
  const pelk::testing::DemoAccount employee = day.Shop().Employees().front();
  day.TypeInto(day.ControlAt(mainwnd::kIds, at, mainwnd::kEditUserName), employee.username);
  day.TypeInto(day.ControlAt(mainwnd::kIds, at, mainwnd::kEditPassword), employee.password);
  const std::optional<RECT> logIn = day.ElementAt(mainwnd::kIds, at, kLoginButton, mainwnd::kOffline);
  ASSERT_TRUE(logIn);
  day.Click(Centre(*logIn));
  ASSERT_TRUE(WaitFace(day, faces, size, mainwnd::kOnline, &at)) << "the cashier is not logged in";
  // The notification-area icon says who works.
  EXPECT_TRUE(day.WaitFor([&] { return day.TrayTip() == "已登录 - 工号" + employee.username; }))
      << "the tray icon's tip: " << day.TrayTip();
}

namespace {

// The till started (`env` added to run-main's environment), the wizard on an empty database up to its
// step three, `atStepThree` there (which ends on step seven),
// the finish, and the log-in.
void RunWizard(DayTill& day, const std::vector<std::string>& env,
               const std::function<void(const e2etest::SkinLayout&, const Faces&, RECT)>& atStepThree) {
  e2etest::SkinLayout& wizard = day.Layout(wiz::kIds);
  ASSERT_TRUE(wizard.Made());
  const WizardPlaces places(wizard);
  ASSERT_TRUE(places.Found());
  const Faces& wizardFaces = places.faces;

  ASSERT_TRUE(day.StartTill(env));
  RECT at{};
  ASSERT_TRUE(WaitFace(day, wizardFaces, wizard.Size(), wiz::kPanelStep1, &at)) << "no wizard at step one";
  const pelk::testing::DemoAccount owner = day.Shop().BusinessAccount();
  day.TypeInto(OnWindow(at, *places.account), owner.username);
  day.TypeInto(OnWindow(at, *places.password), owner.password);
  day.Shot("1-wizard-account");
  day.Click(CentreOn(at, *places.login));

  ASSERT_TRUE(WaitFace(day, wizardFaces, wizard.Size(), wiz::kPanelStep3, &at)) << "no step three";
  day.Shot("1-wizard-station");
  atStepThree(wizard, wizardFaces, at);
  if (::testing::Test::HasFatalFailure()) return;

  ASSERT_TRUE(WaitFace(day, wizardFaces, wizard.Size(), wiz::kPanelStep7, &at)) << "no step seven";
  day.Shot("1-wizard-done");
  day.Click(CentreOn(at, *places.finish));

  LogIn(day);
  day.Shot("1-logged-in");
}

}  // namespace

void FirstStart(DayTill& day) {
  RunWizard(day, {}, [&](const e2etest::SkinLayout& wizard, const Faces&, RECT at) {
    const std::optional<RECT> choose = wizard.Element(wiz::kStep3Select, wiz::kPanelStep3);
    ASSERT_TRUE(choose);
    day.Click(CentreOn(at, *choose));
  });
  if (::testing::Test::HasFatalFailure()) return;
  // The wizard stored the shop's station and the till's cashier, and the first sync the dishes.
  EXPECT_EQ(day.Db().Number(L"SELECT COUNT(*) FROM pelkStation"), 1);
  EXPECT_GE(day.Db().Number(L"SELECT COUNT(*) FROM pelkCashier"), 1);
  EXPECT_GE(day.Db().Number(L"SELECT COUNT(*) FROM pelkProduct"), 30);
}

void FirstStartNewTill(DayTill& day, const std::string& station, const std::string& till,
                       const std::vector<std::string>& env) {
  RunWizard(day, env, [&](const e2etest::SkinLayout& wizard, const Faces& faces, RECT at) {
    const std::optional<RECT> newStation =
        wizard.Element(L"panel/step3/bottombar/step3_new_station", wiz::kPanelStep3);
    const std::optional<RECT> stationName = wizard.Element(wiz::kStep4Name, wiz::kPanelStep4);
    const std::optional<RECT> saveStation = wizard.Element(wiz::kStep4Commit, wiz::kPanelStep4);
    const std::optional<RECT> tillName = wizard.Element(wiz::kStep5Name, wiz::kPanelStep5);
    const std::optional<RECT> saveTill = wizard.Element(wiz::kStep5Commit, wiz::kPanelStep5);
    ASSERT_TRUE(newStation && stationName && saveStation && tillName && saveTill);
    day.Click(CentreOn(at, *newStation));
    ASSERT_TRUE(WaitFace(day, faces, wizard.Size(), wiz::kPanelStep4, &at)) << "no step four";
    day.TypeInto(OnWindow(at, *stationName), station);
    day.Shot("1-wizard-new-station");
    day.Click(CentreOn(at, *saveStation));
    ASSERT_TRUE(WaitFace(day, faces, wizard.Size(), wiz::kPanelStep5, &at)) << "no step five";
    day.TypeInto(OnWindow(at, *tillName), till);
    day.Shot("1-wizard-new-till");
    day.Click(CentreOn(at, *saveTill));
  });
}

}  // namespace cashier::daytest
