// The tray icon on a private bus: registration with the watcher, what a host
// reads (icon, tip, status), the host's calls coming back as button pairs,
// changes, removal, balloons, and no watcher.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/ui/windows_ui.h"
#include "testing/tray_bus_fixture.h"
#include "testing/ui/ui_testing.h"

namespace {

// Drives Shell_NotifyIconW against a fake desktop on a private bus and checks both directions.
// Outward, a test fills the fixture's one record, passes it in and reads the resulting item or
// notification back from the desktop. Inward, a call made on the item as a host would make it ends
// as a callback message to the owner window, whose procedure appends it to a global list. The bus
// and window are ready before each test body, but each test starts its own desktop, with or
// without a watcher and a notification server, before touching the icon.
constexpr UINT kCallback = WM_APP + 7;
constexpr UINT kIconId = 7;

struct Callback {
  WPARAM wParam;
  LPARAM lParam;
  // Lets whole lists of callbacks be compared in one expectation, order included.
  bool operator==(const Callback&) const = default;
};
// Global because the window procedure has no fixture pointer; SetUp empties it so that nothing
// carries over between tests.
std::vector<Callback> g_callbacks;

LRESULT CALLBACK TrayWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == kCallback) g_callbacks.push_back({wParam, lParam});
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

class TrayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(bus_.Start(&error)) << error;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = TrayWindowProc;
    wc.lpszClassName = L"TrayOwner";
    RegisterClassExW(&wc);
    window_ =
        CreateWindowExW(0, L"TrayOwner", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window_, nullptr);
    g_callbacks.clear();
  }

  void TearDown() override {
    // The result of this delete is ignored, since a test may have removed its icon already or
    // never added one. It comes first, while the window and desktop still exist, and the class
    // goes after its last window.
    Record(0);
    Shell_NotifyIconW(NIM_DELETE, &record_);
    DestroyWindow(window_);
    UnregisterClassW(L"TrayOwner", nullptr);
    desktop_.reset();
  }

  void StartDesktop(bool watcher, bool notifications = true) {
    desktop_ = std::make_unique<tray_test::FakeDesktop>(watcher, notifications);
    ASSERT_TRUE(desktop_->ok());
  }

  // The record as the system fills it: zeroed, Windows' size, window and id.
  NOTIFYICONDATAW& Record(UINT flags) {
    // Every call wipes and returns the same member, so a reference from an earlier call sees the
    // new contents. Finish with one record before asking for the next.
    record_ = NOTIFYICONDATAW{};
    record_.cbSize = NOTIFYICONDATAW_V3_WINDOWS_SIZE;
    record_.hWnd = window_;
    record_.uID = kIconId;
    record_.uFlags = flags;
    return record_;
  }

  static HICON RedIcon() {
    // Pixels are 0xAARRGGBB: opaque red throughout, except a half-transparent first pixel whose
    // four bytes all differ, so that a swapped channel or lost alpha shows up.
    std::vector<uint32_t> pixels(16 * 16, 0xFFC00000u);
    pixels[0] = 0x80102030u;
    HBITMAP color = CreateBitmap(16, 16, 1, 32, pixels.data());
    HBITMAP mask = CreateBitmap(16, 16, 1, 1, nullptr);
    ICONINFO info{TRUE, 0, 0, mask, color};
    HICON icon = CreateIconIndirect(&info);
    // CreateIconIndirect copies both bitmaps, so they are deleted here; the icon itself belongs to
    // the caller.
    DeleteObject(color);
    DeleteObject(mask);
    return icon;
  }

  std::string ItemName() {
    // The newest registration, or an empty string when nothing has registered.
    const auto names = desktop_->Registered();
    return names.empty() ? std::string() : names.back();
  }

  std::string Tip() { return desktop_->ItemTip(ItemName()); }

  // Declared before the desktop so that it is destroyed after it.
  tray_test::PrivateBus bus_;
  std::unique_ptr<tray_test::FakeDesktop> desktop_;
  HWND window_ = nullptr;
  NOTIFYICONDATAW record_{};
};

TEST_F(TrayTest, AddRegistersWithTheWatcherShowingIconAndTip) {
  StartDesktop(true);
  HICON icon = RedIcon();
  NOTIFYICONDATAW& add = Record(NIF_MESSAGE | NIF_ICON | NIF_TIP);
  add.uCallbackMessage = kCallback;
  add.hIcon = icon;
  wcscpy(add.szTip, L"收银台 online");
  ASSERT_TRUE(Shell_NotifyIconW(NIM_ADD, &add));
  ASSERT_EQ(desktop_->Registered().size(), 1u);
  EXPECT_EQ(ItemName().rfind("org.kde.StatusNotifierItem-", 0), 0u);
  EXPECT_EQ(Tip(), "收银台 online");

  GVariant* pixmaps = desktop_->ItemProperty(ItemName(), "IconPixmap");
  ASSERT_NE(pixmaps, nullptr);
  ASSERT_EQ(g_variant_n_children(pixmaps), 1u);
  gint32 width = 0;
  gint32 height = 0;
  GVariant* bytes = nullptr;
  // The @ hands out the byte array as a new reference of its own, which is why it is released
  // separately below.
  g_variant_get_child(pixmaps, 0, "(ii@ay)", &width, &height, &bytes);
  gsize size = 0;
  const auto* argb = static_cast<const guint8*>(g_variant_get_fixed_array(bytes, &size, 1));
  EXPECT_EQ(width, 16);
  EXPECT_EQ(height, 16);
  ASSERT_EQ(size, 16u * 16u * 4u);
  // The first two pixels, alpha first: 0x80102030 gives 80 10 20 30, and 0xFFC00000 gives FF C0 00
  // 00.
  EXPECT_EQ((std::vector<guint8>(argb, argb + 8)),
            (std::vector<guint8>{0x80, 0x10, 0x20, 0x30, 0xFF, 0xC0, 0x00, 0x00}));  // network byte order
  g_variant_unref(bytes);
  g_variant_unref(pixmaps);
  GVariant* status = desktop_->ItemProperty(ItemName(), "Status");
  ASSERT_NE(status, nullptr);
  EXPECT_STREQ(g_variant_get_string(status, nullptr), "Active");
  g_variant_unref(status);

  EXPECT_FALSE(Shell_NotifyIconW(NIM_ADD, &add));  // the same window and id again
  DestroyIcon(icon);
}

TEST_F(TrayTest, RecordsAreCheckedAndTextsCutToTheirFields) {
  StartDesktop(true);
  NOTIFYICONDATAW& bad = Record(NIF_TIP);
  bad.cbSize = 100;
  EXPECT_FALSE(Shell_NotifyIconW(NIM_ADD, &bad));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  // Record has restored a valid size, so this fails for want of an icon and not because of the 100
  // above.
  EXPECT_FALSE(Shell_NotifyIconW(NIM_MODIFY, &Record(NIF_TIP)));  // not added yet
  EXPECT_FALSE(Shell_NotifyIconW(NIM_ADD, nullptr));

  NOTIFYICONDATAW& full = Record(NIF_TIP);
  full.cbSize = sizeof(NOTIFYICONDATAW);
  // The field holds 128 characters; the last place goes to the terminator, leaving 127.
  std::fill(std::begin(full.szTip), std::end(full.szTip), L'x');  // no terminator
  ASSERT_TRUE(Shell_NotifyIconW(NIM_ADD, &full));
  EXPECT_EQ(Tip(), std::string(127, 'x'));

  NOTIFYICONDATAW& balloon = Record(NIF_INFO);
  // The same cut for the balloon: 64 characters of title leave 63, and 256 of text leave 255.
  std::fill(std::begin(balloon.szInfoTitle), std::end(balloon.szInfoTitle), L't');
  std::fill(std::begin(balloon.szInfo), std::end(balloon.szInfo), L'b');
  balloon.dwInfoFlags = NIIF_INFO;
  ASSERT_TRUE(Shell_NotifyIconW(NIM_MODIFY, &balloon));
  const auto shown = desktop_->Notifications();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].summary, std::string(63, 't'));
  EXPECT_EQ(shown[0].body, std::string(255, 'b'));
}

TEST_F(TrayTest, HostCallsComeBackAsButtonPairs) {
  StartDesktop(true);
  NOTIFYICONDATAW& add = Record(NIF_MESSAGE);
  add.uCallbackMessage = kCallback;
  ASSERT_TRUE(Shell_NotifyIconW(NIM_ADD, &add));
  struct Case {
    const char* method;
    UINT version;
    std::vector<Callback> expected;
  };
  // Up to version 3 wParam is the icon id and lParam the bare message. Version 4 puts the position
  // in wParam, 30 low and 40 high, and packs the message and the id into lParam. The later
  // versions also add a closing WM_CONTEXTMENU or NIN_SELECT after the button pair.
  const Case cases[] = {
      {"Activate", 0, {{kIconId, WM_LBUTTONDOWN}, {kIconId, WM_LBUTTONUP}}},
      {"SecondaryActivate", 0, {{kIconId, WM_MBUTTONDOWN}, {kIconId, WM_MBUTTONUP}}},
      {"ContextMenu", 0, {{kIconId, WM_RBUTTONDOWN}, {kIconId, WM_RBUTTONUP}}},
      {"ContextMenu",
       NOTIFYICON_VERSION,
       {{kIconId, WM_RBUTTONDOWN}, {kIconId, WM_RBUTTONUP}, {kIconId, WM_CONTEXTMENU}}},
      {"Activate",
       NOTIFYICON_VERSION_4,
       {{MAKEWPARAM(30, 40), MAKELPARAM(WM_LBUTTONDOWN, kIconId)},
        {MAKEWPARAM(30, 40), MAKELPARAM(WM_LBUTTONUP, kIconId)},
        {MAKEWPARAM(30, 40), MAKELPARAM(NIN_SELECT, kIconId)}}},
  };
  // All cases share one icon, so each sets its version again before the call.
  for (const Case& c : cases) {
    NOTIFYICONDATAW& version = Record(0);
    version.uVersion = c.version;
    ASSERT_TRUE(Shell_NotifyIconW(NIM_SETVERSION, &version));
    g_callbacks.clear();
    ASSERT_TRUE(desktop_->CallItem(ItemName(), c.method, 30, 40)) << c.method;
    // The callbacks are compared only after the message queue has been worked off.
    pelk::testing::Pump();
    EXPECT_EQ(g_callbacks, c.expected) << c.method << " version " << c.version;
  }
}

TEST_F(TrayTest, ModifyAndDeleteReachTheHost) {
  StartDesktop(true);
  NOTIFYICONDATAW& add = Record(NIF_TIP);
  wcscpy(add.szTip, L"before");
  ASSERT_TRUE(Shell_NotifyIconW(NIM_ADD, &add));
  NOTIFYICONDATAW& modify = Record(NIF_TIP | NIF_INFO);
  wcscpy(modify.szTip, L"after");
  wcscpy(modify.szInfoTitle, L"新订单");
  wcscpy(modify.szInfo, L"桌台 3");
  ASSERT_TRUE(Shell_NotifyIconW(NIM_MODIFY, &modify));
  EXPECT_EQ(Tip(), "after");
  ASSERT_EQ(desktop_->Notifications().size(), 1u);
  EXPECT_EQ(desktop_->Notifications()[0].summary, "新订单");
  EXPECT_EQ(desktop_->Notifications()[0].body, "桌台 3");
  // A second balloon replaces the first.
  ASSERT_TRUE(Shell_NotifyIconW(NIM_MODIFY, &modify));
  ASSERT_EQ(desktop_->Notifications().size(), 2u);
  // The desktop lists every notification it received, so there are two entries; a nonzero id in
  // the second marks it as a replacement.
  EXPECT_NE(desktop_->Notifications()[1].replaces, 0u);

  // Kept because the wait below asks for the name after the icon is deleted.
  const std::string name = ItemName();
  ASSERT_TRUE(Shell_NotifyIconW(NIM_DELETE, &Record(0)));
  bool gone = false;
  // The name may leave the bus a little after the delete returns, so this polls for up to 200
  // times 10 ms, about two seconds.
  for (int i = 0; i < 200 && !gone; ++i) {
    gone = !desktop_->HasOwner(name);
    if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(gone);
  EXPECT_FALSE(Shell_NotifyIconW(NIM_DELETE, &Record(0)));
  EXPECT_FALSE(Shell_NotifyIconW(NIM_MODIFY, &Record(NIF_TIP)));
}

TEST_F(TrayTest, WithoutAWatcherAddFailsAndABalloonWithoutAServerKeepsTheIcon) {
  StartDesktop(false);
  EXPECT_FALSE(Shell_NotifyIconW(NIM_ADD, &Record(NIF_TIP)));
  // Dropped first because StartDesktop builds the new desktop before the assignment would release
  // the old one, and both would be on the bus together.
  desktop_.reset();
  StartDesktop(true, false);
  NOTIFYICONDATAW& add = Record(NIF_TIP | NIF_INFO);
  wcscpy(add.szInfo, L"nobody listens");
  // The balloon has nowhere to go, but the add still succeeds.
  EXPECT_TRUE(Shell_NotifyIconW(NIM_ADD, &add));
}

}  // namespace
