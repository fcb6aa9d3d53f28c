// GoogleTest first: Xlib defines macros (None, Bool) that clash with its names.
#include <gtest/gtest.h>
// clang-format off
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
// clang-format on
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "testing/ink_bounds.h"
#include "testing/xvfb/scoped_display.h"
#include "testing/xvfb/xvfb_server.h"

namespace pelk::testing {
namespace {

// Covers x from 100 to 299 and y from 80 to 199.
constexpr PixelRect kWindow{100, 80, 200, 120};
// The three channels differ, so a swapped pair would show in the screenshot.
constexpr uint32_t kWindowColor = 0x3366CC;

bool HaveXvfb() { return access(XvfbServer::kProgram, X_OK) == 0; }

// The next event of this type for window w, waiting up to two seconds.
std::optional<XEvent> WaitEvent(Display* d, Window w, int type) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  XEvent e;
  // Takes only a matching event out of the queue and does not block. Events of other types stay
  // there for later calls, so a test can wait for them in turn.
  while (!XCheckTypedWindowEvent(d, w, type, &e)) {
    if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
    // Sleeps until the server sends something, for at most 20 ms, so that the deadline is checked
    // regularly.
    pollfd p{ConnectionNumber(d), POLLIN, 0};
    poll(&p, 1, 20);
  }
  return e;
}

// One server for the program; each test has its own client with one window.
class XvfbTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Without the program the pointer stays null, and SetUp skips each test.
    if (HaveXvfb()) server_ = new XvfbServer();
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }

  void SetUp() override {
    if (!server_) GTEST_SKIP() << XvfbServer::kProgram << " is not installed";
    client_ = XOpenDisplay(server_->DisplayName().c_str());
    ASSERT_NE(client_, nullptr);
    window_ = XCreateSimpleWindow(client_, DefaultRootWindow(client_), kWindow.x, kWindow.y, kWindow.width,
                                  kWindow.height, 0, 0, kWindowColor);
    // Events are selected before the window is mapped; otherwise the MapNotify and Expose awaited
    // below could be missed.
    XSelectInput(client_, window_,
                 ExposureMask | StructureNotifyMask | ButtonPressMask | ButtonReleaseMask | KeyPressMask);
    XMapWindow(client_, window_);
    XFlush(client_);
    ASSERT_TRUE(WaitEvent(client_, window_, MapNotify));
    ASSERT_TRUE(WaitEvent(client_, window_, Expose));
  }

  void TearDown() override {
    // TearDown also runs after a skipped or failed SetUp, when there may be no connection.
    if (client_) XCloseDisplay(client_);  // takes the window with it
  }

  static XvfbServer* server_;
  Display* client_ = nullptr;
  Window window_ = 0;
};

XvfbServer* XvfbTest::server_ = nullptr;

TEST_F(XvfbTest, ScreenshotShowsTheWindowOnABlackRoot) {
  // The round trip makes sure the server has handled all this client's requests before the picture
  // is taken.
  XSync(client_, False);
  const ScreenImage shot = server_->Screenshot();
  ASSERT_EQ(shot.width, 1024);
  ASSERT_EQ(shot.height, 768);
  EXPECT_EQ(shot.Pixel(kWindow.x, kWindow.y), kWindowColor);
  // The last pixel inside, (299,199); together with the black pixel just left of the window this
  // pins down its edges.
  EXPECT_EQ(shot.Pixel(kWindow.x + kWindow.width - 1, kWindow.y + kWindow.height - 1), kWindowColor);
  EXPECT_EQ(shot.Pixel(kWindow.x - 1, kWindow.y), 0u);
  // With black as the background, the box equals the window only if nothing else is drawn on the
  // screen.
  EXPECT_EQ(InkBounds(shot, {0, 0, shot.width, shot.height}, 0x000000), kWindow);
}

TEST_F(XvfbTest, ClicksArriveAtWindowCoordinates) {
  struct Case {
    int x, y, button;
  };
  // (299,199) is the window's last pixel and arrives as (199,119); (100,80) is its first and
  // arrives as (0,0).
  for (const Case c : {Case{150, 100, 1}, Case{299, 199, 3}, Case{100, 80, 2}}) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " button " << c.button);
    server_->Input().Click(c.x, c.y, c.button);
    const auto press = WaitEvent(client_, window_, ButtonPress);
    ASSERT_TRUE(press);
    EXPECT_EQ(press->xbutton.x, c.x - kWindow.x);
    EXPECT_EQ(press->xbutton.y, c.y - kWindow.y);
    EXPECT_EQ(press->xbutton.x_root, c.x);
    EXPECT_EQ(press->xbutton.button, static_cast<unsigned>(c.button));
    EXPECT_TRUE(WaitEvent(client_, window_, ButtonRelease));
  }
  // Caught here rather than as an X error, which would end the program.
  EXPECT_THROW(server_->Input().Click(150, 100, 0), std::invalid_argument);
  EXPECT_THROW(server_->Input().Press(99), std::invalid_argument);
}

TEST_F(XvfbTest, KeysArriveWithTheirKeysymsAndShift) {
  // Keys go to the window that has the focus, and the sync makes sure the focus has moved before
  // the first key is sent.
  XSetInputFocus(client_, window_, RevertToParent, CurrentTime);
  XSync(client_, False);
  XTestInput& input = server_->Input();

  for (KeySym sym : {KeySym{XK_Return}, KeySym{XK_a}, KeySym{XK_F5}}) {
    input.Key(static_cast<uint32_t>(sym));
    auto press = WaitEvent(client_, window_, KeyPress);
    ASSERT_TRUE(press);
    // Index 0 is the key's unshifted symbol.
    EXPECT_EQ(XLookupKeysym(&press->xkey, 0), sym);
  }

  // Bad text is refused before any key goes out.
  EXPECT_THROW(input.TypeText("x\x01"), std::invalid_argument);
  // Mixes letter cases, a digit, punctuation and a space. Had the "x" of the refused text gone
  // out, it would stand in front here and break the comparison.
  input.TypeText("Ab1! ?");
  std::string typed;
  // Pressing Shift also sends a KeyPress, for which XLookupString returns no characters. The loop
  // therefore counts characters, not events, and gives up when none arrives within two seconds.
  while (const auto press = WaitEvent(client_, window_, KeyPress)) {
    XKeyEvent key = press->xkey;
    char text[8];
    const int n = XLookupString(&key, text, sizeof text, nullptr, nullptr);
    typed.append(text, static_cast<size_t>(n));
    if (typed.size() >= 6) break;
  }
  EXPECT_EQ(typed, "Ab1! ?");
}

TEST(XvfbServerTest, StopsTheServerAndRemovesItsFolder) {
  if (!HaveXvfb()) GTEST_SKIP() << XvfbServer::kProgram << " is not installed";
  // A recognisable value, to prove that ScopedDisplay puts back what was there before.
  setenv("DISPLAY", ":outer", 1);
  std::string folder, name;
  pid_t pid;
  {
    // The inner block ends the server's life, so the checks after it see what its destructor left
    // behind.
    XvfbServer server(320, 200);
    folder = server.Folder();
    name = server.DisplayName();
    pid = server.Pid();
    ASSERT_EQ(name.rfind(':', 0), 0u);
    struct stat st;
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    // Only the owner may enter the folder.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    const ScreenImage shot = server.Screenshot();
    EXPECT_EQ(shot.width, 320);
    EXPECT_EQ(shot.height, 200);
    {
      ScopedDisplay scoped(name);
      EXPECT_EQ(std::string(std::getenv("DISPLAY")), name);
    }
    EXPECT_STREQ(std::getenv("DISPLAY"), ":outer");
  }
  // Now there is no earlier value: the variable must be unset again afterwards, not left empty.
  unsetenv("DISPLAY");
  { ScopedDisplay scoped(name); }
  EXPECT_EQ(std::getenv("DISPLAY"), nullptr);

  EXPECT_FALSE(std::filesystem::exists(folder));
  // Signal 0 only asks whether the process exists. ESRCH means that it has ended and was also
  // waited for, since a zombie would still be found.
  EXPECT_EQ(kill(pid, 0), -1);
  EXPECT_EQ(errno, ESRCH);
  // The display number itself is not checked: servers that other test
  // programs start at the same time take the lowest free number at once.
}

}  // namespace
}  // namespace pelk::testing
