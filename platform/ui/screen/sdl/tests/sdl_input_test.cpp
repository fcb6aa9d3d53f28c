// Real X input (XTest) on both SDL screens: pointer, buttons, wheel, keys and
// typed text arrive as back-end events in screen coordinates and VK codes.
// GoogleTest first: Xlib defines macros (None, Bool) that clash with its names.
#include <gtest/gtest.h>
// clang-format off
#include <X11/keysym.h>
// clang-format on
#include <SDL.h>

#include <string>
#include <vector>

#include "platform/ui/screen/sdl/tests/sdl_test_support.h"
#include "platform/ui/virtual_keys.h"

namespace ui::screen::testing {
namespace {

using Kind = BackendEvent::Kind;

struct Screen {
  const char* name;
  bool desktop;
};

// The desktop screen's window; the composed one covers the display.
constexpr RECT kWindow{100, 100, 500, 400};

class SdlInputTest : public ::testing::TestWithParam<Screen> {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp and the test body does not run, so each test may use Server()
    // without a null check.
    if (!Server()) GTEST_SKIP() << XvfbServer::kProgram << " is not installed";
    std::string error;
    backend_ = GetParam().desktop ? CreateSdlDesktopBackend(&error) : CreateSdlComposedBackend(&error);
    ASSERT_TRUE(backend_) << error;
    // Only the desktop screen has native windows to make; the composed one is ready once its back
    // end exists. The window must be created before it can be shown and given the focus.
    if (GetParam().desktop) {
      NativeWindowDesc desc;
      desc.rect = kWindow;
      ASSERT_TRUE(backend_->CreateNative(kId, desc));
      backend_->ShowNative(kId, true, true);
      backend_->SetInputFocus(kId);
    }
    // Input goes to a window that has the focus and knows where it is.
    ASSERT_TRUE(PumpUntil(*backend_, recorder_, [&] { return Has(Kind::FocusGained); }));
    // FocusGained may be followed by further start-up events. They are drained and thrown away, so
    // that a test sees just what its own input causes.
    Drain(*backend_, recorder_);
    recorder_.events.clear();
  }

  // The window id that events must carry: kId for the desktop screen's window, 0 on the composed
  // screen, where no native window is created.
  NativeId Window() const { return GetParam().desktop ? kId : 0; }
  bool Has(Kind kind) const {
    for (const BackendEvent& e : recorder_.events)
      if (e.kind == kind) return true;
    return false;
  }
  // Keeps the order of arrival, as the outer loop walks the events and the inner one the kinds.
  // Tests rely on this when they index the result, for example down before up.
  std::vector<BackendEvent> Only(std::initializer_list<Kind> kinds) const {
    std::vector<BackendEvent> out;
    for (const BackendEvent& e : recorder_.events)
      for (Kind k : kinds)
        if (e.kind == k) out.push_back(e);
    return out;
  }
  // Null-free only because SetUp skips the test when there is no server.
  pelk::testing::XTestInput& Input() { return Server()->Input(); }

  static constexpr NativeId kId = 5;
  std::unique_ptr<Backend> backend_;
  Recorder recorder_;
};

TEST_P(SdlInputTest, PointerEventsCarryScreenCoordinatesAndButtons) {
  Input().MoveTo(150, 130);
  // Waits for the last move to match, not the first, since moves with other positions may be
  // recorded before it.
  ASSERT_TRUE(PumpUntil(*backend_, recorder_, [&] {
    auto moves = Only({Kind::MouseMove});
    return !moves.empty() && moves.back().x == 150 && moves.back().y == 130;
  }));
  EXPECT_EQ(Only({Kind::MouseMove}).back().window, Window());
  const POINT pointer = backend_->GetPointerPosition();
  EXPECT_EQ(pointer.x, 150);
  EXPECT_EQ(pointer.y, 130);

  struct Case {
    int x, y, button;
  };
  // The window's corners too: off by one there means a wrong origin.
  for (const Case c : {Case{200, 210, 1}, Case{100, 100, 3}, Case{499, 399, 2}}) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " button " << c.button);
    // Without this the MouseUp of the case before would satisfy the wait at once.
    recorder_.events.clear();
    Input().Click(c.x, c.y, c.button);
    // The release comes last, so by the time it is recorded the press should be there too; the
    // count of two below also catches doubled events.
    ASSERT_TRUE(PumpUntil(*backend_, recorder_, [&] { return Has(Kind::MouseUp); }));
    const auto buttons = Only({Kind::MouseDown, Kind::MouseUp});
    ASSERT_EQ(buttons.size(), 2u);
    for (const BackendEvent& e : buttons) {
      EXPECT_EQ(e.x, c.x);
      EXPECT_EQ(e.y, c.y);
      EXPECT_EQ(e.button, c.button);
      EXPECT_EQ(e.window, Window());
    }
    EXPECT_EQ(buttons[0].kind, Kind::MouseDown);
  }

  // X's wheel buttons: 4 away from the user, 5 towards.
  for (const auto& [button, delta] : {std::pair{4, 120}, std::pair{5, -120}}) {
    // Also drops the clicks recorded above, so that the check for stray button events sees this
    // wheel step alone.
    recorder_.events.clear();
    Input().Press(button);
    Input().Release(button);
    ASSERT_TRUE(PumpUntil(*backend_, recorder_, [&] { return Has(Kind::Wheel); }));
    const auto wheel = Only({Kind::Wheel});
    ASSERT_EQ(wheel.size(), 1u);
    EXPECT_EQ(wheel[0].wheelDelta, delta);
    // The pointer still rests where the last click left it, on the window's last pixel: right 500
    // and bottom 400 are exclusive, which gives 499,399.
    EXPECT_EQ(wheel[0].x, 499);
    EXPECT_EQ(wheel[0].y, 399);
    // X reports the wheel as buttons 4 and 5; they must come through as wheel steps and not as
    // presses as well.
    EXPECT_TRUE(Only({Kind::MouseDown, Kind::MouseUp}).empty());
  }
}

TEST_P(SdlInputTest, KeysArriveAsVirtualKeysWithScanCodesAndExtendedBits) {
  struct Key {
    unsigned vk, scan;
    bool extended;
  };
  // One chord: what to press on the X side, and the key events expected for it in press order. The
  // releases are derived from the same list.
  struct Case {
    std::vector<uint32_t> keysyms;  // pressed in order, released in reverse
    std::vector<Key> keys;
  };
  // In order: the Num Lock cases turn it on and off again.
  const Case cases[] = {
      {{XK_a}, {{'A', 0x1E, false}}},
      {{XK_7}, {{'7', 0x08, false}}},
      {{XK_Return}, {{VK_RETURN, 0x1C, false}}},
      {{XK_Shift_L, XK_b}, {{VK_SHIFT, 0x2A, false}, {'B', 0x30, false}}},
      {{XK_Num_Lock}, {{VK_NUMLOCK, 0x45, true}}},
      {{XK_KP_End}, {{VK_NUMPAD1, 0x4F, false}}},
      {{XK_Num_Lock}, {{VK_NUMLOCK, 0x45, true}}},
      {{XK_KP_End}, {{VK_END, 0x4F, false}}},
      {{XK_Left}, {{VK_LEFT, 0x4B, true}}},
      {{XK_Control_R}, {{VK_CONTROL, 0x1D, true}}},
      {{XK_KP_Enter}, {{VK_RETURN, 0x1C, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "first keysym 0x" << std::hex << c.keysyms[0]);
    recorder_.events.clear();
    for (uint32_t sym : c.keysyms) Input().KeyDown(sym);
    for (auto it = c.keysyms.rbegin(); it != c.keysyms.rend(); ++it) Input().KeyUp(*it);
    // One down and one up for each key. The wait accepts more than that, so a surplus event ends
    // it and then fails the exact count below.
    const size_t expected = 2 * c.keys.size();
    ASSERT_TRUE(PumpUntil(*backend_, recorder_, [&] {
      return Only({Kind::KeyDown, Kind::KeyUp}).size() >= expected;
    }));
    const auto keys = Only({Kind::KeyDown, Kind::KeyUp});
    ASSERT_EQ(keys.size(), expected);
    for (size_t i = 0; i < expected; ++i) {
      const bool down = i < c.keys.size();
      // The second half mirrors the first. For Shift+B expected is 4: i = 0, 1 read keys[0],
      // keys[1] as downs, then i = 2, 3 read keys[1], keys[0] as ups, so B is released before
      // Shift.
      const Key& k = down ? c.keys[i] : c.keys[expected - 1 - i];
      EXPECT_EQ(keys[i].kind, down ? Kind::KeyDown : Kind::KeyUp) << i;
      EXPECT_EQ(keys[i].vk, k.vk) << i;
      EXPECT_EQ(keys[i].scanCode, k.scan) << i;
      EXPECT_EQ(keys[i].extended, k.extended) << i;
      EXPECT_FALSE(keys[i].repeat) << i;
    }
  }
}

TEST_P(SdlInputTest, TypedTextArrivesAsTextWhileTextInputIsOn) {
  const RECT caret{120, 110, 122, 126};
  backend_->SetTextInput(true, &caret);
  Input().TypeText("Hi 5!");
  std::string text;
  ASSERT_TRUE(PumpUntil(*backend_, recorder_, [&] {
    // The condition runs again after every poll and Only returns all the text events so far, so
    // the string is rebuilt each time. Joining them lets the text arrive in pieces of any length.
    text.clear();
    for (const BackendEvent& e : Only({Kind::Text})) text += e.text;
    return text.size() >= 5;
  }));
  EXPECT_EQ(text, "Hi 5!");

  // Off (a password edit): the keys still come, their text does not.
  backend_->SetTextInput(false, nullptr);
  recorder_.events.clear();
  Input().TypeText("x");
  ASSERT_TRUE(PumpUntil(*backend_, recorder_, [&] { return Has(Kind::KeyUp); }));
  // A text event could still follow the KeyUp, so its absence is checked only after the stream has
  // been quiet for a while.
  Drain(*backend_, recorder_);
  EXPECT_FALSE(Has(Kind::Text));
  backend_->SetTextInput(true, nullptr);
}

TEST_P(SdlInputTest, DroppedFilesArriveOneByOneThenTheDropEnds) {
  // SDL's drop events name their window by SDL's own id, which the back end's interface does not
  // give here; the focused window is the one under test.
  SDL_Window* focus = SDL_GetKeyboardFocus();
  ASSERT_NE(focus, nullptr);
  // One path has spaces and the other UTF-8 bytes beyond ASCII; both must arrive byte for byte.
  const char* paths[] = {"/tmp/print jobs/a b.pelkprint", "/tmp/\xe6\x94\xb6\xe6\x8d\xae.txt"};
  for (const char* path : paths) {
    SDL_Event drop{};
    drop.type = SDL_DROPFILE;
    drop.drop.file = SDL_strdup(path);  // SDL's own events carry copies the receiver frees
    drop.drop.windowID = SDL_GetWindowID(focus);
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // value on error.
    ASSERT_EQ(SDL_PushEvent(&drop), 1);
  }
  SDL_Event done{};
  done.type = SDL_DROPCOMPLETE;
  done.drop.windowID = SDL_GetWindowID(focus);
  ASSERT_EQ(SDL_PushEvent(&done), 1);
  ASSERT_TRUE(PumpUntil(*backend_, recorder_, [&] { return Has(Kind::DropComplete); }));
  const auto drops = Only({Kind::DropFile, Kind::DropComplete});
  ASSERT_EQ(drops.size(), 3u);
  EXPECT_EQ(drops[0].text, paths[0]);
  EXPECT_EQ(drops[1].text, paths[1]);
  EXPECT_EQ(drops[2].kind, Kind::DropComplete);
  for (const BackendEvent& e : drops) EXPECT_EQ(e.window, Window());
}

// The names become the suffix of each test's name, where GoogleTest takes only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Screens, SdlInputTest,
                         ::testing::Values(Screen{"sdl", true}, Screen{"sdl_screen", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ui::screen::testing
