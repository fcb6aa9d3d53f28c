// Classes, handles, window data, the tree and subclassing.
#include <algorithm>
#include <array>
#include <cwctype>
#include <functional>

#include "platform/ui/tests/ui_test_env.h"

namespace ui_test {
namespace {

class WindowTest : public UiTest {};

LRESULT CALLBACK RefuseCreate(HWND h, UINT m, WPARAM w, LPARAM l) {
  Log().Add(h, m, w);
  return m == WM_CREATE ? -1 : DefWindowProcW(h, m, w, l);
}

LRESULT CALLBACK RefuseNcCreate(HWND h, UINT m, WPARAM w, LPARAM l) {
  Log().Add(h, m, w);
  return m == WM_NCCREATE ? FALSE : DefWindowProcW(h, m, w, l);
}

TEST_F(WindowTest, ClassAndHandleErrors) {
  const wchar_t* cls = Class();
  // Only the fields needed for a registration are filled; the name is already taken, so the call
  // has to fail on that alone.
  WNDCLASSEXW dup{};
  dup.cbSize = sizeof dup;
  dup.lpfnWndProc = LoggingProc;
  dup.lpszClassName = cls;
  SetLastError(0);
  EXPECT_EQ(RegisterClassExW(&dup), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
  // Class names compare case-insensitively, as atoms.
  std::wstring upper(cls);
  // Digits are unchanged by towupper, so a name such as UiTestClass1 becomes UITESTCLASS1 and
  // differs from the registered one in case only.
  std::transform(upper.begin(), upper.end(), upper.begin(), ::towupper);
  dup.lpszClassName = upper.c_str();
  EXPECT_EQ(RegisterClassExW(&dup), 0);

  SetLastError(0);
  EXPECT_EQ(
      CreateWindowExW(0, L"NoSuchClass", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
      nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));

  // WM_CREATE answering -1 destroys the window: WM_DESTROY and WM_NCDESTROY, no handle.
  Log().Take();
  EXPECT_EQ(CreateWindowExW(0, Class(RefuseCreate), L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                            nullptr),
            nullptr);
  // The filter drops whatever else was sent during creation, so the indices below count these four
  // messages alone.
  auto seen = Log().Take({WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY});
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[2].second, static_cast<UINT>(WM_DESTROY));
  EXPECT_EQ(seen[3].second, static_cast<UINT>(WM_NCDESTROY));
  // The creation call returned null, so the log is the only source of the handle the window had
  // while it was being built.
  EXPECT_FALSE(IsWindow(seen[0].first));
  // WM_NCCREATE answering FALSE: only WM_NCDESTROY follows.
  EXPECT_EQ(CreateWindowExW(0, Class(RefuseNcCreate), L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                            nullptr),
            nullptr);
  seen = Log().Take({WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY});
  // Two entries mean that neither WM_CREATE nor WM_DESTROY was sent: the refusal came before the
  // window counted as created.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].second, static_cast<UINT>(WM_NCDESTROY));

  // A destroyed window's handle stays dead even when its slot is reused.
  HWND a = TopLevel(cls);
  ASSERT_TRUE(DestroyWindow(a));
  // Created straight after the destruction, when the freed slot is the likeliest to be taken
  // again.
  HWND b = TopLevel(cls);
  EXPECT_NE(a, b);
  EXPECT_FALSE(IsWindow(a));
  struct Call {
    const char* name;
    std::function<bool()> fails;
  };
  // Each entry returns true when its call reports failure. For some that is not proof by itself:
  // GetWindowLongPtrW may return 0 as a real value, and ShowWindow returns 0 for a window that was
  // hidden before. The last error checked in the loop settles it.
  const std::array<Call, 6> calls{{
      {"GetWindowLongPtrW", [&] { return GetWindowLongPtrW(a, GWL_STYLE) == 0; }},
      {"SetWindowTextW", [&] { return !SetWindowTextW(a, L"x"); }},
      {"ShowWindow", [&] { return !ShowWindow(a, SW_SHOW); }},
      {"GetWindowRect",
       [&] {
         RECT r;
         return !GetWindowRect(a, &r);
       }},
      {"PostMessageW", [&] { return !PostMessageW(a, WM_USER, 0, 0); }},
      {"DestroyWindow", [&] { return !DestroyWindow(a); }},
  }};
  for (const Call& c : calls) {
    // Cleared before each call, so an error left by the previous entry cannot pass for this one's.
    SetLastError(0);
    EXPECT_TRUE(c.fails()) << c.name;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE)) << c.name;
  }
  // Handles are 32-bit numbers.
  EXPECT_LE(reinterpret_cast<uintptr_t>(b), 0xFFFFFFFFu);
  // A class with windows cannot go.
  EXPECT_FALSE(UnregisterClassW(cls, nullptr));
  // Window b still uses the class here; TearDown destroys it before unregistering the class.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_HAS_WINDOWS));
}

TEST_F(WindowTest, WindowAndClassData) {
  const wchar_t* cls = Class(LoggingProc, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, 16, 8,
                             reinterpret_cast<HBRUSH>(COLOR_MENU + 1));
  HWND h = TopLevel(cls);
  // CS_VREDRAW is 1, CS_HREDRAW 2 and CS_DBLCLKS 8, which add up to 11.
  EXPECT_EQ(GetClassLongPtrW(h, GCL_STYLE), 11u);
  // A class background may be a system colour index plus one instead of a brush handle, and it
  // reads back as that same number.
  EXPECT_EQ(GetClassLongPtrW(h, GCLP_HBRBACKGROUND), static_cast<ULONG_PTR>(COLOR_MENU + 1));
  EXPECT_EQ(GetClassLongPtrW(h, GCL_CBWNDEXTRA), 16u);
  wchar_t name[64];
  EXPECT_EQ(GetClassNameW(h, name, 64), static_cast<int>(wcslen(cls)));
  EXPECT_STREQ(name, cls);

  // Extra bytes: both slots usable, the one past the end refused.
  EXPECT_EQ(SetWindowLongPtrW(h, 0, 0x1234), 0);
  EXPECT_EQ(SetWindowLongPtrW(h, 8, 0x5678), 0);
  EXPECT_EQ(GetWindowLongPtrW(h, 0), 0x1234);
  EXPECT_EQ(GetWindowLongPtrW(h, 8), 0x5678);
  SetLastError(0);
  // A value takes 8 bytes, so index 9 would cover bytes 9 to 16 while the window has only 0 to 15;
  // 8 is the last index that fits. A stored value could also be 0, hence the error check.
  EXPECT_EQ(GetWindowLongPtrW(h, 9), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
  EXPECT_EQ(SetClassLongPtrW(h, 0, 7), 0u);
  EXPECT_EQ(GetClassLongPtrW(h, 0), 7u);
  // The class has 8 extra bytes, so a read at index 1 would run one byte past them.
  EXPECT_EQ(GetClassLongPtrW(h, 1), 0u);

  EXPECT_EQ(SetWindowLongPtrW(h, GWLP_USERDATA, 42), 0);
  EXPECT_EQ(GetWindowLongPtrW(h, GWLP_USERDATA), 42);
  // Style changes are announced.
  Log().Take();
  SetWindowLongPtrW(h, GWL_EXSTYLE, WS_EX_TOOLWINDOW);
  // Comparing the whole list checks the order and also that each message came exactly once.
  EXPECT_EQ(Log().Take({WM_STYLECHANGING, WM_STYLECHANGED}),
            (std::vector<std::pair<HWND, UINT>>{{h, WM_STYLECHANGING}, {h, WM_STYLECHANGED}}));
  EXPECT_EQ(GetWindowLongW(h, GWL_EXSTYLE), WS_EX_TOOLWINDOW);

  // Properties (names case-insensitive) and text.
  EXPECT_TRUE(SetPropW(h, L"Prop", reinterpret_cast<HANDLE>(5)));
  EXPECT_EQ(GetPropW(h, L"PROP"), reinterpret_cast<HANDLE>(5));
  EXPECT_EQ(RemovePropW(h, L"prop"), reinterpret_cast<HANDLE>(5));
  EXPECT_EQ(GetPropW(h, L"Prop"), nullptr);
  EXPECT_TRUE(SetWindowTextW(h, L"Hello"));
  wchar_t buf[4];
  // The size counts the terminator: 4 leaves room for 3 characters, and the return value is the
  // number copied, not the full length of 5.
  EXPECT_EQ(GetWindowTextW(h, buf, 4), 3);
  EXPECT_STREQ(buf, L"Hel");
  EXPECT_EQ(GetWindowTextLengthW(h), 5);
}

TEST_F(WindowTest, TreeAndLookUp) {
  const wchar_t* cls = Class();
  HWND top = TopLevel(cls);
  HWND a = Child(cls, top, RECT{0, 0, 10, 10}, WS_CHILD, 101);
  HWND b = Child(cls, top, RECT{0, 0, 10, 10}, WS_CHILD, 102);
  HWND grand = Child(cls, a, RECT{0, 0, 5, 5}, WS_CHILD, 201);
  // The parent passed is the child a, not the top-level window, to show that ownership moves up to
  // the root.
  HWND owned = CreateWindowExW(0, cls, L"owned", WS_POPUP, 0, 0, 10, 10, a, nullptr, nullptr, nullptr);

  EXPECT_EQ(GetWindow(top, GW_CHILD), a);  // the first created child is first
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
  EXPECT_EQ(GetWindow(b, GW_HWNDPREV), a);
  EXPECT_EQ(GetParent(grand), a);
  EXPECT_EQ(GetParent(owned), top);  // a popup's parent is its owner, the root of the given parent
  EXPECT_EQ(GetWindow(owned, GW_OWNER), top);
  EXPECT_EQ(GetAncestor(grand, GA_ROOT), top);
  EXPECT_EQ(GetAncestor(top, GA_PARENT), GetDesktopWindow());
  EXPECT_TRUE(IsChild(top, grand));
  EXPECT_FALSE(IsChild(top, owned));
  EXPECT_EQ(GetDlgItem(top, 102), b);
  EXPECT_EQ(GetDlgCtrlID(grand), 201);

  std::vector<HWND> seen;
  EnumChildWindows(
      top,
      [](HWND h, LPARAM l) {
        reinterpret_cast<std::vector<HWND>*>(l)->push_back(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&seen));
  // Depth first in creation order: a, then its child grand, then a's sibling b.
  EXPECT_EQ(seen, (std::vector<HWND>{a, grand, b}));

  SetWindowTextW(top, L"Main title");
  EXPECT_EQ(FindWindowW(cls, L"main TITLE"), top);  // case-insensitive, as on Windows
  // The title has to match as a whole; a leading part is not enough.
  EXPECT_EQ(FindWindowW(cls, L"Main"), nullptr);
  EXPECT_EQ(FindWindowW(nullptr, L"Main title"), top);
  // The search starts after a among top's children, and the null title accepts any text, so b is
  // the next match.
  EXPECT_EQ(FindWindowExW(top, a, cls, nullptr), b);
  EXPECT_EQ(FindWindowA(nullptr, "Main title"), top);

  // Reparenting moves the window and keeps the tree acyclic.
  EXPECT_EQ(SetParent(grand, b), a);
  EXPECT_EQ(GetParent(grand), b);
  // After the move grand sits under b, which sits under top, so putting top under grand would
  // close a loop. The call is refused with null.
  EXPECT_EQ(SetParent(top, grand), nullptr);

  // Destroying the top takes children and owned windows with it.
  DestroyWindow(top);
  // The owned popup is not in the child tree, as IsChild showed above, yet it goes as well.
  for (HWND h : {a, b, grand, owned}) EXPECT_FALSE(IsWindow(h));
}

TEST_F(WindowTest, RegisteredMessages) {
  const UINT a = RegisterWindowMessageW(L"Pelk.Test.Message");
  EXPECT_GE(a, 0xC000u);
  // 0xC000 to 0xFFFF is the range for registered messages, clear of WM_USER and the other fixed
  // numbers.
  EXPECT_LE(a, 0xFFFFu);
  EXPECT_EQ(RegisterWindowMessageW(L"PELK.test.MESSAGE"), a);
  EXPECT_EQ(RegisterWindowMessageA("Pelk.Test.Message"), a);
  EXPECT_NE(RegisterWindowMessageW(L"Pelk.Test.Other"), a);
  SetLastError(0);
  EXPECT_EQ(RegisterWindowMessageW(L""), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

// Subclassing: each layer tags the message and passes it on; a layer that is
// not on top when removed stays in the chain as a pass-through.
struct Layer {
  WNDPROC proc;
  WNDPROC prev = nullptr;
  bool removed = false;
  char tag;
};
// A window procedure gets no pointer of the test's own, so the layers are reached through this
// global. It must point at live layers for as long as a subclassed window can receive messages.
std::array<Layer, 3>* g_layers = nullptr;
std::string g_trail;

// The index is a template argument, so each layer is a separate function with its own address,
// which the test compares to tell which one is on top.
template <int I>
LRESULT CALLBACK LayerProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  Layer& me = (*g_layers)[I];
  // Only the tag depends on `removed`. The call below is always passed on, or everything beneath a
  // removed layer would stop receiving messages.
  if (m == WM_USER && !me.removed) g_trail += me.tag;
  return CallWindowProcW(me.prev, h, m, w, l);
}

LRESULT CALLBACK BaseProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_USER) g_trail += 'B';
  return DefWindowProcW(h, m, w, l);
}

TEST_F(WindowTest, SubclassChainsRemovedInAnyOrder) {
  const wchar_t* cls = Class(BaseProc);
  // Must start in ascending order: next_permutation goes on to the next larger order and stops
  // after the largest, so this start covers all six.
  std::array<int, 3> order{0, 1, 2};
  do {
    std::array<Layer, 3> layers{{{LayerProc<0>, nullptr, false, 'a'},
                                 {LayerProc<1>, nullptr, false, 'b'},
                                 {LayerProc<2>, nullptr, false, 'c'}}};
    g_layers = &layers;
    HWND h = TopLevel(cls);
    // Installed from a to c, each keeping the procedure it replaced: c leads to b, b to a, and a
    // to BaseProc. A message therefore leaves the trail "cbaB".
    for (Layer& l : layers) {
      l.prev =
          reinterpret_cast<WNDPROC>(SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(l.proc)));
    }
    EXPECT_EQ(layers[0].prev, BaseProc);
    g_trail.clear();
    SendMessageW(h, WM_USER, 0, 0);
    EXPECT_EQ(g_trail, "cbaB");
    std::string expected = "cba";
    for (int i : order) {
      Layer& l = layers[i];
      // Only the top layer may put its predecessor back; doing so from lower down would cut off
      // the layers above. In the order 0, 1, 2, a and b are merely flagged, leaving "cbB" and then
      // "cB". Then c is on top and restores b's procedure, and the two flagged layers pass the
      // message through to give "B".
      if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(h, GWLP_WNDPROC)) == l.proc) {
        EXPECT_EQ(SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(l.prev)),
                  reinterpret_cast<LONG_PTR>(l.proc));
      }
      l.removed = true;
      expected.erase(expected.find(l.tag), 1);
      g_trail.clear();
      SendMessageW(h, WM_USER, 0, 0);
      EXPECT_EQ(g_trail, expected + "B") << "removing " << order[0] << order[1] << order[2];
    }
    // Destroyed while `layers` is still in scope, because the messages of destruction pass through
    // any layer still in the chain and read it.
    DestroyWindow(h);
  } while (std::next_permutation(order.begin(), order.end()));
  g_layers = nullptr;
}

}  // namespace
}  // namespace ui_test
