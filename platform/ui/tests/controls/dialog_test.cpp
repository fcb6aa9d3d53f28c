// Dialogs: templates written in code and read back, the keyboard in a modal
// dialog (Tab, arrows in groups, Enter, Esc, mnemonics, the default button),
// colours asked before painting, item helpers and resources by module.
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/controls/resource_images.h"
#include "platform/ui/tests/controls/dialog_fixture.h"
#include "platform/ui/tests/ui_test_env.h"
#include "testing/ui/ui_input.h"

namespace ui_test {
namespace {

using pelk::testing::Key;
using pelk::testing::KeyDown;
using pelk::testing::KeyUp;
using pelk::testing::Pump;

// Creates dialogs from templates in memory and checks what the dialog manager does with them:
// placement, focus, default button, colours, painting, fonts and the item functions. Modal tests
// go through RunScript, which hooks the idle moment of the message loop and plays one step at a
// time, because the call that shows the dialog does not return until it ends. This global is how
// the steps reach the window: FixtureProc stores the handle on WM_INITDIALOG, and RunScript clears
// it afterwards. Other tests create the dialog modeless and work on it directly.
HWND g_dialog = nullptr;

INT_PTR CALLBACK FixtureProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    // TRUE leaves the first focus to the dialog manager, which gives it to the first tab stop, the
    // name edit.
    case WM_INITDIALOG: g_dialog = dlg; return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        // The id becomes the result of the modal call, so a test can tell OK from Cancel.
        EndDialog(dlg, LOWORD(wParam));
        return TRUE;
      }
      return FALSE;
    default: return FALSE;
  }
}

// Answers 0 when nothing has the focus, a value no control of the fixture uses.
int FocusId() { return GetFocus() != nullptr ? GetDlgCtrlID(GetFocus()) : 0; }

void Shifted(WORD vk) {
  KeyDown(VK_SHIFT);
  Key(vk);
  KeyUp(VK_SHIFT);
}

// With Alt held the key arrives as a system key, the way to the mnemonics.
void Alt(WORD vk) {
  KeyDown(VK_MENU);
  Key(vk);
  KeyUp(VK_MENU);
}

// Runs the fixture modally; each step runs when the loop goes idle, after the
// focus is written down. A script that does not end the dialog ends it with -2.
INT_PTR RunScript(HWND owner, const std::vector<std::function<void()>>& steps, std::vector<int>* focus) {
  // Index of the step to play next; it lives in this frame and the idle hook below changes it by
  // reference.
  size_t next = 0;
  pelk::testing::SetIdleStep([&] {
    // Nothing to do before WM_INITDIALOG has stored the handle or once the window is gone.
    if (g_dialog == nullptr || !IsWindow(g_dialog)) return false;
    if (next == steps.size()) {
      // Neither IDOK nor IDCANCEL, so a script that ran out cannot be taken for a closing key.
      EndDialog(g_dialog, -2);
      return true;
    }
    // Written down before the step runs, so entry 0 is the initial focus and entry n shows what
    // step n - 1 left behind.
    if (focus != nullptr) focus->push_back(FocusId());
    // The index moves on before the step is called, so a step is not played twice even if the hook
    // is entered again meanwhile.
    steps[next++]();
    return true;
  });
  // A named vector, because the template pointer refers to its bytes for as long as the dialog is
  // being created.
  const std::vector<BYTE> bytes = FixtureTemplate();
  const INT_PTR result = DialogBoxIndirectParamW(nullptr, AsTemplate(bytes), owner, FixtureProc, 0);
  // The hook refers to locals of this function, so it has to be gone before the function returns.
  pelk::testing::SetIdleStep(nullptr);
  g_dialog = nullptr;
  return result;
}

class DialogTest : public UiTest {};

TEST_F(DialogTest, TemplateReadsBackAsBuilt) {
  const std::vector<BYTE> bytes = FixtureTemplate();
  ui::DialogTemplateInfo info;
  ASSERT_TRUE(ui::ReadDialogTemplate(bytes.data(), bytes.size(), &info));
  EXPECT_EQ(info.caption, L"收银设置");
  EXPECT_EQ(info.face, L"MS Shell Dlg");
  EXPECT_EQ(info.pointSize, 9);
  EXPECT_NE(info.style & DS_SETFONT, 0u);
  ASSERT_EQ(info.items.size(), 11u);
  EXPECT_EQ(info.items[1].className, L"Edit");
  EXPECT_EQ(info.items[1].id, kName);
  EXPECT_EQ(info.items[1].rect.right, 150);
  // Item 9 is OK: the items keep the order in which the builder added them, with the label at 0.
  EXPECT_EQ(info.items[9].text, L"OK");
  EXPECT_EQ(info.items[9].style & BS_TYPEMASK, static_cast<DWORD>(BS_DEFPUSHBUTTON));

  // A resource id as an item's text, and the older DLGTEMPLATE format.
  const std::vector<BYTE> icon =
      ui::DialogTemplateBuilder(WS_POPUP, RECT{0, 0, 40, 40}, L"")
          .ItemWithResource(ui::DialogAtom::Static, 5, RECT{0, 0, 20, 20}, SS_ICON, 300)
          .Bytes();
  ASSERT_TRUE(ui::ReadDialogTemplate(icon.data(), icon.size(), &info));
  // A resource id has no characters of its own, so the reader gives it as 0xFFFF followed by the
  // id, here 300.
  EXPECT_EQ(info.items[0].text, std::wstring(L"\xFFFF") + static_cast<wchar_t>(300));
  const WORD plain[] = {0x0000, 0x8000, 0, 0, 1, 2, 3,  40, 20, 0,      0,      u'h', u'i', 0,  // head
                        0,      0x5000, 0, 0, 4, 5, 30, 10, 7,  0xFFFF, 0x0082, u'x', 0,    0};
  // DWORDs lie low word first: 0x0000, 0x8000 is the style 0x80000000, WS_POPUP. The structure is
  // the one used for the earlier reads, so a read must replace the old items; the count of 1 below
  // depends on it.
  ASSERT_TRUE(ui::ReadDialogTemplate(plain, sizeof plain, &info));
  EXPECT_EQ(info.style, static_cast<DWORD>(WS_POPUP));
  EXPECT_EQ(info.caption, L"hi");
  ASSERT_EQ(info.items.size(), 1u);
  EXPECT_EQ(info.items[0].className, L"Static");
  EXPECT_EQ(info.items[0].id, 7);
  EXPECT_EQ(info.items[0].text, L"x");
  // The template stores a top of 5 and a height of 10, while the reader gives edges, so the bottom
  // is 15.
  EXPECT_EQ(info.items[0].rect.bottom, 5 + 10);

  // Bytes that end inside the template are refused wherever they end.
  for (size_t cut : {size_t{2}, size_t{20}, size_t{40}, bytes.size() / 2, bytes.size() - 1}) {
    // The cuts run from inside the first field to one byte short of the end, so the reader has to
    // check the size throughout, not just at the header.
    EXPECT_FALSE(ui::ReadDialogTemplate(bytes.data(), cut, &info)) << cut;
  }
}

TEST_F(DialogTest, PlacementFromTheTemplate) {
  HWND owner = TopLevel(Class(), WS_POPUP | WS_VISIBLE, RECT{100, 80, 500, 380});
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  enum class Where { OwnerClient, Screen, OwnerCentre, WorkCentre, InParent };
  const struct {
    const char* name;
    DWORD style;
    HWND parent;
    Where where;
  } cases[] = {
      {"units from the owner's client area", WS_POPUP | WS_CAPTION, owner, Where::OwnerClient},
      {"DS_ABSALIGN: units from the screen", WS_POPUP | DS_ABSALIGN, owner, Where::Screen},
      {"no owner: units from the screen", WS_POPUP, nullptr, Where::Screen},
      {"DS_CENTER over the owner", WS_POPUP | WS_CAPTION | DS_CENTER, owner, Where::OwnerCentre},
      {"DS_CENTER without an owner", WS_POPUP | DS_CENTER, nullptr, Where::WorkCentre},
      {"a child dialog", WS_CHILD | DS_CONTROL, owner, Where::InParent},
  };
  for (const auto& c : cases) {
    const std::vector<BYTE> bytes =
        ui::DialogTemplateBuilder(c.style, RECT{10, 12, 110, 62}, L"").Font(9, L"MS Shell Dlg").Bytes();
    HWND dlg = CreateDialogIndirectParamW(nullptr, AsTemplate(bytes), c.parent, nullptr, 0);
    ASSERT_NE(dlg, nullptr) << c.name;
    RECT px{10, 12, 110, 62};
    // Converts the template's own units with this dialog's font, so the expected pixels follow the
    // font and are not fixed numbers.
    MapDialogRect(dlg, &px);
    RECT window;
    RECT client;
    GetWindowRect(dlg, &window);
    GetClientRect(dlg, &client);
    // The template's size is that of the client area; caption and borders are added outside it.
    EXPECT_EQ(client.right, px.right - px.left) << c.name;
    EXPECT_EQ(client.bottom, px.bottom - px.top) << c.name;
    POINT at{window.left, window.top};
    const POINT centre{(window.left + window.right) / 2, (window.top + window.bottom) / 2};
    switch (c.where) {
      case Where::OwnerClient: {
        // The client origin is mapped to the screen because the window rectangle it is compared
        // with is in screen coordinates.
        POINT origin{0, 0};
        ClientToScreen(owner, &origin);
        EXPECT_EQ(at.x, origin.x + px.left) << c.name;
        EXPECT_EQ(at.y, origin.y + px.top) << c.name;
        EXPECT_EQ(GetParent(dlg), owner) << c.name;
        break;
      }
      case Where::Screen:
        EXPECT_EQ(at.x, px.left) << c.name;
        EXPECT_EQ(at.y, px.top) << c.name;
        break;
      case Where::OwnerCentre:
        // The owner spans 100..500 by 80..380, so its centre is (300, 230). One pixel is allowed
        // for halving odd sizes.
        EXPECT_NEAR(centre.x, 300, 1) << c.name;
        EXPECT_NEAR(centre.y, 230, 1) << c.name;
        break;
      case Where::WorkCentre:
        EXPECT_NEAR(centre.x, (work.left + work.right) / 2, 1) << c.name;
        EXPECT_NEAR(centre.y, (work.top + work.bottom) / 2, 1) << c.name;
        break;
      case Where::InParent:
        // A child dialog is placed in its parent's client area, so the corner is brought back to
        // those coordinates first.
        ScreenToClient(owner, &at);
        EXPECT_EQ(at.x, px.left) << c.name;
        EXPECT_EQ(at.y, px.top) << c.name;
        EXPECT_TRUE(IsChild(owner, dlg)) << c.name;
        break;
    }
    DestroyWindow(dlg);
  }
}

TEST_F(DialogTest, TabAndArrowsFollowTabStopsAndGroups) {
  std::vector<int> focus;
  int checked = 0;
  // Eighteen steps give eighteen focus entries. The last step does not press a key: it reads the
  // Member button while the dialog still exists, and the entry written before it shows where the
  // last Shift+Tab went.
  const std::vector<std::function<void()>> steps = {
      [] { Key(VK_TAB); },     [] { Key(VK_TAB); },
      [] { Key(VK_TAB); },     [] { Key(VK_TAB); },
      [] { Key(VK_TAB); },     [] { Key(VK_TAB); },
      [] { Key(VK_TAB); },     [] { Shifted(VK_TAB); },
      [] { Shifted(VK_TAB); }, [] { Shifted(VK_TAB); },
      [] { Shifted(VK_TAB); }, [] { Key(VK_DOWN); },
      [] { Key(VK_DOWN); },    [] { Key(VK_DOWN); },
      [] { Key(VK_UP); },      [] { Key(VK_TAB); },
      [] { Shifted(VK_TAB); }, [&] { checked = IsDlgButtonChecked(g_dialog, kMember); }};
  // No step here closes the dialog, so the script runs to its end.
  EXPECT_EQ(RunScript(nullptr, steps, &focus), -2);
  const std::vector<int> expected = {
      kName,    kPassword, kReceipt, kCash,   kNotes, IDOK, IDCANCEL, kName,  // Tab, wrapping round
      IDCANCEL, IDOK,      kNotes,   kCash,                                   // Shift+Tab
      kCard,    kMember,   kCash,    kMember,                                 // arrows inside the pay group
      kNotes,   kMember};  // the checked radio button now holds the group's tab stop
  EXPECT_EQ(focus, expected);
  // The arrows do more than move the focus: they check the radio button they land on.
  EXPECT_EQ(checked, BST_CHECKED);
}

TEST_F(DialogTest, EnterEscapeMnemonicsAndTheDefaultButton) {
  HWND owner = TopLevel(Class(), WS_POPUP | WS_VISIBLE, RECT{0, 0, 600, 400});
  // The steps are played in one run of the dialog, and result is what closing it must return.
  struct Case {
    const char* name;
    std::vector<std::function<void()>> steps;
    INT_PTR result;
  };
  std::wstring notes;
  bool cancelShownDefault = false;
  bool ownerDisabled = false;
  bool nameKeptFocus = false;
  UINT receipt = 0;
  // Makes a single step that presses Tab n times. From the name edit, 6 presses reach Cancel by
  // way of password, receipt, cash, notes and OK, and 4 reach the notes. The inner function copies
  // n, as the outer call is over by the time the step runs.
  auto tabs = [](int n) {
    return [n] {
      for (int i = 0; i < n; ++i) Key(VK_TAB);
    };
  };
  const Case cases[] = {
      {"Enter in an edit", {[] { Key(VK_RETURN); }}, IDOK},
      {"Escape", {[] { Key(VK_ESCAPE); }}, IDCANCEL},
      // A layout hides the focused control to place it and shows it again:
      // the dialog gives it the focus back, and the key is not lost.
      {"Escape after the focused edit was hidden and shown again",
       {[&] {
         HWND name = GetDlgItem(g_dialog, kName);
         ShowWindow(name, SW_HIDE);
         ShowWindow(name, SW_SHOW);
         nameKeptFocus = GetFocus() == name;
         Key(VK_ESCAPE);
       }},
       IDCANCEL},
      {"Enter on the focused push button",
       {tabs(6),
        [&] {
          // The default look follows the focus among push buttons: Cancel must have gained it and
          // OK lost it. BS_TYPEMASK keeps other style bits out of the comparison.
          cancelShownDefault =
              (GetWindowLongW(GetDlgItem(g_dialog, IDCANCEL), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON &&
              (GetWindowLongW(GetDlgItem(g_dialog, IDOK), GWL_STYLE) & BS_TYPEMASK) == BS_PUSHBUTTON;
          Key(VK_RETURN);
        }},
       IDCANCEL},
      {"DM_SETDEFID",
       {[] { SendMessageW(g_dialog, DM_SETDEFID, IDCANCEL, 0); }, [] { Key(VK_RETURN); }},
       IDCANCEL},
      {"Enter in a multi-line edit that wants it",
       {tabs(4), [] { Key(VK_RETURN); },
        [&] {
          // Gives the call a buffer of 8 characters, terminator included; the second resize cuts
          // the string to the length actually copied.
          notes.resize(8);
          notes.resize(GetDlgItemTextW(g_dialog, kNotes, notes.data(), 8));
          // Enter has gone into the text, so another key is needed to close the dialog.
          Key(VK_ESCAPE);
        }},
       IDCANCEL},
      {"mnemonics",
       {[] { Alt('P'); }, [&] { receipt = IsDlgButtonChecked(g_dialog, kReceipt); }, [] { Alt('N'); },
        [&] { ownerDisabled = !IsWindowEnabled(GetParent(g_dialog)) && FocusId() == kName; },
        [] { Key(VK_RETURN); }},
       IDOK},
  };
  for (const Case& c : cases) {
    // Drops messages logged by earlier runs, so the check below sees those of this run.
    Log().Take();
    EXPECT_EQ(RunScript(owner, c.steps, nullptr), c.result) << c.name;
    // The modal call disables its owner and must enable it again however the dialog was closed.
    EXPECT_TRUE(IsWindowEnabled(owner)) << c.name;
    // A modal loop that runs out of messages tells the owner with WM_ENTERIDLE, so at least one
    // must have arrived.
    const auto idle = Log().Take({WM_ENTERIDLE});
    EXPECT_FALSE(idle.empty()) << c.name;
  }
  EXPECT_TRUE(cancelShownDefault);
  // Enter put one line break into the empty edit, and it did not press the default button.
  EXPECT_EQ(notes, L"\r\n");
  // Alt+P reached the check box and toggled it on from its unchecked start.
  EXPECT_EQ(receipt, static_cast<UINT>(BST_CHECKED));
  // Combines two findings of one step: the owner was disabled while the dialog ran, and Alt+N on
  // the label moved the focus to the edit after it.
  EXPECT_TRUE(ownerDisabled);
  EXPECT_TRUE(nameKeptFocus);
}

// The parent's colours reach each control before it paints.
INT_PTR CALLBACK ColourProc(HWND, UINT msg, WPARAM wParam, LPARAM) {
  // Made once and kept for the whole run, because a control paints with the brush after this
  // procedure has returned.
  static HBRUSH brushes[] = {CreateSolidBrush(RGB(0, 200, 0)), CreateSolidBrush(RGB(0, 0, 200)),
                             CreateSolidBrush(RGB(200, 200, 0)), CreateSolidBrush(RGB(90, 90, 90))};
  switch (msg) {
    case WM_INITDIALOG: return FALSE;
    // For the WM_CTLCOLOR messages a dialog procedure returns the brush itself, not TRUE with a
    // separate result.
    case WM_CTLCOLOREDIT: return reinterpret_cast<INT_PTR>(brushes[0]);
    case WM_CTLCOLORSTATIC:
      SetTextColor(reinterpret_cast<HDC>(wParam), RGB(255, 0, 0));
      return reinterpret_cast<INT_PTR>(brushes[1]);
    case WM_CTLCOLORBTN: return reinterpret_cast<INT_PTR>(brushes[2]);
    case WM_CTLCOLORDLG: return reinterpret_cast<INT_PTR>(brushes[3]);
    default: return FALSE;
  }
}

// Turns a control's client point into a position in the captured image of the dialog, whose origin
// is the window's corner, caption and border included.
POINT InWindow(HWND dlg, HWND control, POINT clientPoint) {
  ClientToScreen(control, &clientPoint);
  RECT frame;
  GetWindowRect(dlg, &frame);
  return POINT{clientPoint.x - frame.left, clientPoint.y - frame.top};
}

TEST_F(DialogTest, ControlsAskTheirParentForColoursBeforePainting) {
  // A modeless dialog is not shown by its creation unless the template has WS_VISIBLE.
  const std::vector<BYTE> bytes = FixtureTemplate(WS_VISIBLE);
  HWND dlg = CreateDialogIndirectParamW(nullptr, AsTemplate(bytes), nullptr, ColourProc, 0);
  ASSERT_NE(dlg, nullptr);
  Pump();
  const pelk::testing::ScreenImage image = pelk::testing::CaptureWindowImage(dlg);
  const struct {
    int id;  // 0: the dialog's own background
    POINT at;
    // Red in the high byte: the brush RGB(0, 200, 0) is 0x00C800, and 90 is 0x5A.
    uint32_t rgb;
  } cases[] = {
      {kName, {2, 2}, 0x00C800},       // WM_CTLCOLOREDIT
      {kLabel, {200, 1}, 0x0000C8},    // WM_CTLCOLORSTATIC
      {kReceipt, {200, 2}, 0x0000C8},  // check boxes are statics for colour
      {IDOK, {4, 4}, 0xC8C800},        // WM_CTLCOLORBTN
      {0, {5, 300}, 0x5A5A5A},         // WM_CTLCOLORDLG
  };
  for (const auto& c : cases) {
    HWND control = c.id != 0 ? GetDlgItem(dlg, c.id) : dlg;
    RECT client;
    GetClientRect(control, &client);
    // Keeps the point inside the client area. An x of 200 on a narrower control falls two pixels
    // short of its right edge, away from the start of the text.
    POINT at{std::min(c.at.x, static_cast<int>(client.right) - 2),
             std::min(c.at.y, static_cast<int>(client.bottom) - 2)};
    const POINT p = InWindow(dlg, control, at);
    EXPECT_EQ(image.Pixel(p.x, p.y), c.rgb) << c.id;
  }
}

// A subclass that swallows WM_PAINT, or hides WS_VISIBLE around the default
// painting, leaves the control's area as the dialog painted it.
WNDPROC g_original = nullptr;
LRESULT CALLBACK SwallowPaint(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_PAINT) {
    PAINTSTRUCT ps;
    // The pair marks the area as painted; without it Windows would go on sending WM_PAINT.
    BeginPaint(h, &ps);
    EndPaint(h, &ps);
    return 0;
  }
  return CallWindowProcW(g_original, h, m, w, l);
}
LRESULT CALLBACK HideAroundPaint(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m != WM_PAINT) return CallWindowProcW(g_original, h, m, w, l);
  const LONG style = GetWindowLongW(h, GWL_STYLE);
  // Cleared just for the call to the original procedure and then put back, so the control counts
  // as visible before and after its paint.
  SetWindowLongW(h, GWL_STYLE, style & ~WS_VISIBLE);
  const LRESULT r = CallWindowProcW(g_original, h, m, w, l);
  SetWindowLongW(h, GWL_STYLE, style);
  return r;
}

TEST_F(DialogTest, SubclassThatKeepsPaintingAwayLeavesTheAreaUnpainted) {
  const uint32_t face = GetSysColor(COLOR_BTNFACE);
  // A COLORREF has red in the low byte and the image has it in the high one, so the outer bytes
  // change places: 0x112233 becomes 0x332211.
  const uint32_t faceRgb = ((face & 0xFF) << 16) | (face & 0xFF00) | ((face >> 16) & 0xFF);
  const struct {
    const wchar_t* cls;
    DWORD style;
    const wchar_t* text;
  } controls[] = {{L"Static", SS_LEFT, L"收银 Total"},
                  {L"Button", BS_PUSHBUTTON, L"OK"},
                  {L"Button", BS_AUTOCHECKBOX, L"Print"},
                  {L"Edit", ES_AUTOHSCROLL, L"123"}};
  // The null entry is the plain control. It must leave ink, which proves that the comparison would
  // notice painting.
  const WNDPROC subclasses[] = {nullptr, &SwallowPaint, &HideAroundPaint};
  for (const auto& c : controls) {
    for (WNDPROC subclass : subclasses) {
      const std::vector<BYTE> bytes =
          ui::DialogTemplateBuilder(WS_POPUP | WS_VISIBLE, RECT{0, 0, 120, 40}, L"")
              .Item(c.cls, 1, RECT{10, 10, 100, 24}, WS_CHILD | WS_VISIBLE | c.style, c.text)
              .Bytes();
      HWND dlg = CreateDialogIndirectParamW(nullptr, AsTemplate(bytes), nullptr, nullptr, 0);
      ASSERT_NE(dlg, nullptr);
      HWND control = GetDlgItem(dlg, 1);
      if (subclass != nullptr) {
        // One variable is enough, because a round subclasses a single control and its dialog is
        // destroyed before the next round starts.
        g_original = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(subclass)));
      }
      // Asks for a fresh paint of the whole dialog now that the subclass is in place.
      InvalidateRect(dlg, nullptr, TRUE);
      Pump();
      RECT client;
      GetClientRect(control, &client);
      const POINT origin = InWindow(dlg, control, POINT{0, 0});
      const pelk::testing::PixelRect area{origin.x, origin.y, client.right, client.bottom};
      const auto ink = pelk::testing::InkBounds(pelk::testing::CaptureWindowImage(dlg), area, faceRgb);
      // Empty is expected exactly when there is a subclass: anything not in the face colour counts
      // as ink.
      EXPECT_EQ(ink.Empty(), subclass != nullptr)
          << std::string(c.cls, c.cls + wcslen(c.cls)) << " " << c.style;
      DestroyWindow(dlg);
    }
  }
}

// A font handed over with WM_SETFONT (a skin's, shared by later windows)
// outlives the dialog; the font the dialog made from its template does not.
TEST_F(DialogTest, DestroyingADialogDeletesOnlyItsTemplateFont) {
  const std::vector<BYTE> bytes = FixtureTemplate();
  HWND dlg = CreateDialogIndirectParamW(nullptr, AsTemplate(bytes), nullptr, FixtureProc, 0);
  ASSERT_NE(dlg, nullptr);
  // The dialog's own font, noted before it is replaced so that its end can be checked.
  const auto made = reinterpret_cast<HFONT>(SendMessageW(dlg, WM_GETFONT, 0, 0));
  ASSERT_NE(made, nullptr);
  LOGFONTW lf{};
  lf.lfHeight = -14;
  wcscpy(lf.lfFaceName, L"Courier New");
  HFONT given = CreateFontIndirectW(&lf);
  // From here the font in use is not the one the dialog made. Deleting whichever font is current
  // on destruction would take the caller's.
  SendMessageW(dlg, WM_SETFONT, reinterpret_cast<WPARAM>(given), FALSE);
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(dlg, WM_GETFONT, 0, 0)), given);
  DestroyWindow(dlg);
  // FixtureProc stored this handle on creation, and the window no longer exists.
  g_dialog = nullptr;
  LOGFONTW back{};
  // For a live font GetObjectW answers the bytes copied; for a deleted one, as below, it answers
  // 0.
  EXPECT_EQ(GetObjectW(given, sizeof back, &back), static_cast<int>(sizeof back));
  EXPECT_STREQ(back.lfFaceName, L"Courier New");
  EXPECT_EQ(GetObjectW(made, sizeof back, &back), 0);
  DeleteObject(given);
}

TEST_F(DialogTest, ItemHelpers) {
  const std::vector<BYTE> bytes = FixtureTemplate();
  HWND dlg = CreateDialogIndirectParamW(nullptr, AsTemplate(bytes), nullptr, FixtureProc, 0);
  ASSERT_NE(dlg, nullptr);
  // Unsigned values end at 4294967295 and signed ones at 2147483647, so one more fails in each
  // case, while -2147483648 still fits and comes back as 0x80000000. Spaces around a number are
  // accepted, trailing letters and empty text are not, and a failure gives the value 0.
  const struct {
    const wchar_t* text;
    BOOL isSigned;
    UINT value;
    BOOL ok;
  } numbers[] = {
      {L"42", FALSE, 42, TRUE},
      {L" -7 ", TRUE, static_cast<UINT>(-7), TRUE},
      {L"-7", FALSE, 0, FALSE},
      {L"12a", TRUE, 0, FALSE},
      {L"", TRUE, 0, FALSE},
      {L"4294967295", FALSE, 4294967295u, TRUE},
      {L"4294967296", FALSE, 0, FALSE},
      {L"2147483648", TRUE, 0, FALSE},
      {L"-2147483648", TRUE, 0x80000000u, TRUE},
  };
  for (const auto& n : numbers) {
    SetDlgItemTextW(dlg, kName, n.text);
    // Neither TRUE nor FALSE, so a call that does not write the flag fails the check.
    BOOL ok = -1;
    EXPECT_EQ(GetDlgItemInt(dlg, kName, &ok, n.isSigned), n.value) << n.text;
    EXPECT_EQ(ok, n.ok) << n.text;
  }
  SetDlgItemInt(dlg, kName, static_cast<UINT>(-5), TRUE);
  wchar_t text[16];
  // The count is 2 because it leaves out the terminator.
  EXPECT_EQ(GetDlgItemTextW(dlg, kName, text, 16), 2u);
  EXPECT_STREQ(text, L"-5");
  // No control has the id 999, so nothing is copied.
  EXPECT_EQ(GetDlgItemTextW(dlg, 999, text, 16), 0u);

  // Checks Card and clears the rest of the id range from Cash to Member, which works because the
  // three ids follow one another.
  CheckRadioButton(dlg, kCash, kMember, kCard);
  EXPECT_EQ(IsDlgButtonChecked(dlg, kCash), 0u);
  EXPECT_EQ(IsDlgButtonChecked(dlg, kCard), 1u);
  EXPECT_EQ(SendDlgItemMessageW(dlg, kMember, BM_GETCHECK, 0, 0), 0);
  CheckDlgButton(dlg, kReceipt, BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(dlg, kReceipt), 1u);

  // Groups skip disabled members; the default id comes from the template.
  EnableWindow(GetDlgItem(dlg, kCard), FALSE);
  // With Card disabled the group has two usable buttons, so going forward and going back with
  // wrapping both lead from Cash to Member.
  EXPECT_EQ(GetNextDlgGroupItem(dlg, GetDlgItem(dlg, kCash), FALSE), GetDlgItem(dlg, kMember));
  EXPECT_EQ(GetNextDlgGroupItem(dlg, GetDlgItem(dlg, kCash), TRUE), GetDlgItem(dlg, kMember));
  // The id is in the low word; DC_HASDEFID in the high word says that there is one.
  EXPECT_EQ(SendMessageW(dlg, DM_GETDEFID, 0, 0), MAKELRESULT(IDOK, DC_HASDEFID));

  // Dialog units: 4 horizontal and 8 vertical units are one base unit of the dialog's font.
  RECT units{0, 0, 4, 8};
  ASSERT_TRUE(MapDialogRect(dlg, &units));
  // These are the width and height of one base unit, and a character cell is taller than it is
  // wide.
  EXPECT_GT(units.right, 3);
  EXPECT_GT(units.bottom, units.right);
  RECT edit;
  GetWindowRect(GetDlgItem(dlg, kName), &edit);
  // Edges at 50 and 150 are 100 units, which at 4 to a base unit makes 25.
  EXPECT_NEAR(edit.right - edit.left, 25 * units.right, 1);  // 100 units wide
  // The edit is a window but not a dialog, so there is no dialog font to convert with.
  EXPECT_FALSE(MapDialogRect(GetDlgItem(dlg, kName), &units));
  DestroyWindow(dlg);
}

}  // namespace
}  // namespace ui_test
