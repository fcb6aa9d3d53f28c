// The icon on a private session bus with a stand-in desktop: what the
// watcher and the notification server see of the icon the host's answers
// show, the host's clicks coming back as the icon's codes, and a desktop
// without a watcher.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "skin/tests/tray_ctrl_fixture.h"
#include "testing/tray_bus_fixture.h"

namespace tray_ctrl_test {
namespace {

// Runs the icon against the real shell function instead of the recorder. The bus starts in SetUp,
// while each test chooses its desktop, with or without a watcher, before it makes the tray.
class TrayCtrlBusTest : public TrayCtrlTest {
 protected:
  void SetUp() override {
    TrayCtrlTest::SetUp();
    // Must follow the base SetUp, which installs the recorder and saves the function that is put
    // back here.
    RealShell();
    std::string error;
    ASSERT_TRUE(bus_.Start(&error)) << error;
  }
  void TearDown() override {
    DestroyTray();  // the icon leaves the bus before the desktop goes
    desktop_.reset();
    // Destroyed after the tray that showed it is gone; tests that made no icon leave the handle
    // null.
    if (icon_ != nullptr) DestroyIcon(icon_);
    TrayCtrlTest::TearDown();
  }

  void StartDesktop(bool watcher) {
    desktop_ = std::make_unique<tray_test::FakeDesktop>(watcher, true);
    ASSERT_TRUE(desktop_->ok());
  }

  // Makes a 16 by 16 icon of opaque red pixels. TearDown destroys the one handle kept in icon_, so
  // call this once per test.
  HICON RedIcon() {
    std::vector<uint32_t> pixels(16 * 16, 0xFFC00000u);
    HBITMAP color = CreateBitmap(16, 16, 1, 32, pixels.data());
    HBITMAP mask = CreateBitmap(16, 16, 1, 1, nullptr);
    ICONINFO info{TRUE, 0, 0, mask, color};
    icon_ = CreateIconIndirect(&info);
    // CreateIconIndirect copies both bitmaps, so they are released here and the icon stays valid.
    DeleteObject(color);
    DeleteObject(mask);
    return icon_;
  }

  std::string ItemName() {
    const auto names = desktop_->Registered();
    return names.empty() ? std::string() : names.back();
  }

  std::string Tip() { return desktop_->ItemTip(ItemName()); }

  // Runs the thread's messages until the host has heard `count` notifications.
  static bool HeardAtLeast(size_t count) {
    // Sleeps 2 ms only after a round without messages, so an idle wait gives up after roughly two
    // seconds.
    for (int i = 0; i < 1000 && Host().heard.size() < count; ++i) {
      if (pelk::testing::Pump() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return Host().heard.size() >= count;
  }

  tray_test::PrivateBus bus_;
  std::unique_ptr<tray_test::FakeDesktop> desktop_;
  HICON icon_ = nullptr;
};

TEST_F(TrayCtrlBusTest, TheWatcherSeesIconAndTipAndTheServerTheBalloonCut) {
  StartDesktop(true);
  ASSERT_NE(MakeTray(), nullptr);
  // Set before the start, because the host's answer to the first notification already supplies the
  // icon and the balloon.
  Host().icon = RedIcon();
  const std::wstring title(100, L'T');
  const std::wstring text(400, L'b');
  Host().balloonTitle = title.c_str();
  Host().balloonText = text.c_str();
  ASSERT_EQ(qvsTrayStart(Handle()), QVS_OK);
  ASSERT_TRUE(tray->IsIconShown());
  ASSERT_EQ(desktop_->Registered().size(), 1u);
  // The main task has the id 1 and begins at step 0.
  EXPECT_EQ(Tip(), "t1s0");
  GVariant* pixmaps = desktop_->ItemProperty(ItemName(), "IconPixmap");
  ASSERT_NE(pixmaps, nullptr);
  ASSERT_EQ(g_variant_n_children(pixmaps), 1u);
  gint32 width = 0, height = 0;
  // The format reads the two sizes; the null skips the pixel bytes.
  g_variant_get_child(pixmaps, 0, "(ii@ay)", &width, &height, nullptr);
  EXPECT_EQ(width, 16);
  EXPECT_EQ(height, 16);
  g_variant_unref(pixmaps);
  const auto notes = desktop_->Notifications();
  ASSERT_EQ(notes.size(), 1u);
  // The shell structure has room for 64 characters of title and 256 of text, each with its
  // terminator, so 100 and 400 characters arrive as 63 and 255.
  EXPECT_EQ(notes[0].summary, std::string(63, 'T'));
  EXPECT_EQ(notes[0].body, std::string(255, 'b'));

  // A tick the host answers with 1 changes the tip in place.
  Host().balloonTitle = Host().balloonText = nullptr;
  // Scripts one answer for the first tick of task 2, the id that the next call hands out.
  Host().answers[{QVS_TRAYN_TASKSTEP, 2}] = {QVS_TRAYA_SHOW};
  qvsTrayNewTask(Handle(), 1, 0, 0);
  qvsTrayStartTask(Handle(), 2);
  qvsTrayUpdateTask(Handle(), 2);
  // The tick raised the step from 0 to 1 before the host was asked for the tip.
  EXPECT_EQ(Tip(), "t2s1");
  EXPECT_EQ(desktop_->Registered().size(), 1u);
  EXPECT_EQ(desktop_->Notifications().size(), 1u) << "no balloon asked";
}

TEST_F(TrayCtrlBusTest, ActivateAndContextMenuFromTheHostReachTheHostAsButtonCodes) {
  StartDesktop(true);
  ASSERT_NE(MakeTray(), nullptr);
  qvsTrayStart(Handle());
  ASSERT_EQ(desktop_->Registered().size(), 1u);
  struct Row {
    const char* method;
    std::vector<Heard> heard;
  };
  // One call on the bus turns into a button-down and a button-up for the current task 1; the
  // secondary activation is accepted but reaches the host as nothing.
  const Row rows[] = {
      {"Activate", {{QVS_TRAYN_LBUTTONDOWN, 1, 0}, {QVS_TRAYN_LBUTTONUP, 1, 0}}},
      {"ContextMenu", {{QVS_TRAYN_RBUTTONDOWN, 1, 0}, {QVS_TRAYN_RBUTTONUP, 1, 0}}},
      {"SecondaryActivate", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.method);
    Host().heard.clear();
    ASSERT_TRUE(desktop_->CallItem(ItemName(), row.method, 3, 4));
    // Returns at once for the row that expects nothing; the extra Pump afterwards gives a stray
    // notification the chance to show up in the comparison.
    EXPECT_TRUE(HeardAtLeast(row.heard.size()));
    pelk::testing::Pump();
    EXPECT_EQ(Host().heard, row.heard);
  }
}

TEST_F(TrayCtrlBusTest, WithoutAWatcherTheAddFailsAndEndsEachTaskAsAnswer3) {
  StartDesktop(false);
  ASSERT_NE(MakeTray(), nullptr);
  qvsTrayStart(Handle());
  qvsTrayNewTask(Handle(), 1, 100, 0);
  qvsTrayStartTask(Handle(), 2);
  // Each failed add ends the task just started. Task 1 starts and ends, then task 2, and the end
  // of task 2 brings the main task back, which fails the same way and leaves no current task.
  const std::vector<Heard> heard{{QVS_TRAYN_TASKSTART, 1, 0}, {QVS_TRAYN_TASKEND, 1, 0},
                                 {QVS_TRAYN_TASKSTART, 2, 0}, {QVS_TRAYN_TASKEND, 2, 0},
                                 {QVS_TRAYN_TASKSTART, 1, 0}, {QVS_TRAYN_TASKEND, 1, 0}};
  EXPECT_EQ(Host().heard, heard);
  EXPECT_FALSE(tray->IsIconShown());
  EXPECT_EQ(tray->GetCurrentTask(), 0u);
}

}  // namespace
}  // namespace tray_ctrl_test
