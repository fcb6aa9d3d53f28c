// The window data attached to real dialogs: styles, the skin's sizes and
// limits, child windows, the menu bar and the region, and what unskinning
// gives back. The data is attached by hand here (as the panel attaches it),
// so that each step is seen on its own.
#include <memory>
#include <string>

#include "platform/ui/controls/button.h"
#include "platform/ui/controls/menu.h"
#include "platform/ui/controls/scrollbar.h"
#include "platform/ui/paint.h"
#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/tests/skin_log_capture.h"
#include "skin/tests/skinned_dialog_fixture.h"
#include "skin/window/wnd_data.h"

namespace {

using skinned_dialog::DialogSkinDesc;

// Gives each test its own skin set and window data. A test calls LoadOwnSkin, makes a dialog, then
// calls Attach; Attach uses the set without checking it, so the skin must be loaded first.
class WndDataAttachTest : public skinned_dialog::SkinnedDialogTest {
 protected:
  void TearDown() override {
    // The data goes while its dialog and its skin set still exist; the base class cleans up after
    // that.
    data.reset();
    SkinnedDialogTest::TearDown();
  }
  // Loads the described skin into the test's own set.
  void LoadOwnSkin(const DialogSkinDesc& desc) {
    own = std::make_unique<CQVSSet>();
    ASSERT_EQ(own->LoadXMLFile(WriteSkin(desc).c_str()), QVS_OK);
  }
  // Constructor, AttachWindow, the skin's tree, ApplySkin: the panel's order.
  CQVSWndData* Attach(HWND hwnd, BOOL skinChildren = FALSE, const wchar_t* skin = L"dlg") {
    data = std::make_unique<CQVSWndData>(own.get(), hwnd, skinChildren);
    EXPECT_TRUE(data->LoadSkinCtrl(own->FindWindowObj(skin, L'-')));
    EXPECT_TRUE(data->AttachWindow(hwnd));
    EXPECT_EQ(data->ApplySkin(hwnd), 1);
    return data.get();
  }

  // Declared before data, so it is destroyed after the data that points into it.
  std::unique_ptr<CQVSSet> own;
  std::unique_ptr<CQVSWndData> data;
};

// Each row skins a fresh dialog and compares it with its sizes from before. The limits win over
// the width: 200 with a minimum of 300 gives 300, and 400 with a maximum of 250 gives 250. A
// caption height of 0 removes WS_CAPTION.
TEST_F(WndDataAttachTest, SizesStylesAndLimitsFollowTheDialogSkin) {
  struct Case {
    const char* name;
    std::string property;
    std::string dialogInfo;
    int width;        // expected window width; 0: unchanged, -1: as the frame decides
    bool caption;     // WS_CAPTION kept
    bool clientKept;  // the client width and height are those before skinning
  } const cases[] = {
      {"minwidth over width", "width=\"200\"", "minwidth=\"300\"", 300, true, false},
      {"maxwidth under width", "width=\"400\"", "maxwidth=\"250\"", 250, true, false},
      {"width alone", "width=\"280\"", "captionheight=\"24\"", 280, true, false},
      {"no caption", "", "captionheight=\"0\"", 0, false, false},
      {"no caption, client kept", "keepclient=\"true\"", "captionheight=\"0\"", -1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadOwnSkin(DialogSkinDesc{.property = c.property, .dialogInfo = c.dialogInfo});
    HWND dlg = MakeDialog();
    // Measured before Attach, because skinning changes the window at once.
    const SIZE before = WindowSize(dlg);
    const SIZE clientBefore = ClientSize(dlg);
    Attach(dlg);
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(dlg, GWL_STYLE));
    EXPECT_EQ((style & WS_CAPTION) == WS_CAPTION, c.caption);
    EXPECT_TRUE(style & WS_CLIPCHILDREN);
    // The cached style must match the real one after the changes, not the style the dialog was
    // made with.
    EXPECT_EQ(data->GetCachedStyle(), style);
    if (c.width >= 0) {
      // A 0 in the table stands for the width before skinning.
      EXPECT_EQ(WindowSize(dlg).cx, c.width ? c.width : before.cx);
    }
    const SIZE client = ClientSize(dlg);
    if (c.clientKept) {
      EXPECT_EQ(client.cx, clientBefore.cx);
      EXPECT_EQ(client.cy, clientBefore.cy);
      EXPECT_LT(WindowSize(dlg).cy, before.cy);  // the frame lost the caption, not the client
    } else if (!c.caption) {
      EXPECT_GT(client.cy, clientBefore.cy);  // the caption's room went to the client
    }
    // The data lets go of the dialog before the dialog is destroyed, and the next pass starts with
    // none.
    data.reset();
    DestroyWindow(dlg);
  }
}

// The skin's limits replace the smaller ones passed in. The minimum height goes from 100 to 150,
// but the minimum width of 3000 is over the 2048 limit, so it is cut and logged. The maximum of
// 4000 is not cut.
TEST_F(WndDataAttachTest, MinimumTrackingSizeIsRaisedCutAndLogged) {
  LoadOwnSkin(DialogSkinDesc{.dialogInfo =
                                 "minwidth=\"3000\" minheight=\"150\" maxwidth=\"4000\" maxheight=\"900\""});
  HWND dlg = MakeDialog();
  // Opened before Attach, so that nothing logged from then on is missed.
  LogCapture log(folder);
  Attach(dlg);
  MINMAXINFO info{};
  info.ptMinTrackSize = POINT{100, 100};
  info.ptMaxTrackSize = POINT{1024, 768};
  data->OnGetMinMaxInfo(&info);
  EXPECT_EQ(info.ptMinTrackSize.x, QVS_MAX_MIN_TRACK);
  EXPECT_EQ(info.ptMinTrackSize.y, 150);
  EXPECT_EQ(info.ptMaxTrackSize.x, 4000);
  EXPECT_EQ(info.ptMaxTrackSize.y, 900);
  const std::string text = log.Text();
  EXPECT_NE(text.find("invalid min width:cx=3000,limit=2048"), std::string::npos) << text;
  EXPECT_EQ(text.find("invalid min height"), std::string::npos) << text;
}

// Three buttons tell the cases apart: a plain group box gets WS_EX_TRANSPARENT, one already marked
// as skinned does not, and neither does a push button.
TEST_F(WndDataAttachTest, GroupBoxChildBecomesTransparentUnlessAlreadySkinned) {
  LoadOwnSkin({});
  HWND dlg = MakeDialog(
      WS_POPUP | WS_CAPTION | WS_VISIBLE, RECT{10, 10, 160, 110}, [](ui::DialogTemplateBuilder& b) {
        b.Item(L"Button", 101, RECT{5, 5, 70, 40}, WS_CHILD | WS_VISIBLE | BS_GROUPBOX, L"Plain");
        b.Item(L"Button", 102, RECT{75, 5, 140, 40}, WS_CHILD | WS_VISIBLE | BS_GROUPBOX, L"Skinned");
        b.Item(L"Button", 103, RECT{5, 45, 70, 60}, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, L"Push");
      });
  HWND skinned = GetDlgItem(dlg, 102);
  // The mark must be there before Attach, which is when the children are looked at.
  SetPropW(skinned, QVS_PROP_SKINED, reinterpret_cast<HANDLE>(1));
  Attach(dlg);
  auto transparent = [&](int id) {
    return (GetWindowLongPtrW(GetDlgItem(dlg, id), GWL_EXSTYLE) & WS_EX_TRANSPARENT) != 0;
  };
  EXPECT_TRUE(transparent(101));
  EXPECT_FALSE(transparent(102));
  EXPECT_FALSE(transparent(103));
}

// Skinning turns the menu items owner-drawn and cuts the clip colour out of the window's shape.
// Unskinning must undo both and remove the properties that record them.
TEST_F(WndDataAttachTest, UnskinGivesBackMenuItemsAndRegion) {
  LoadOwnSkin(DialogSkinDesc{.property = "clipcolor=\"RGB(255,0,255)\""});
  HWND dlg = MakeDialog();
  HMENU bar = CreateMenu();
  AppendMenuW(bar, MF_STRING, 201, L"File");
  AppendMenuW(bar, MF_STRING, 202, L"Edit");
  SetMenu(dlg, bar);
  Attach(dlg);

  EXPECT_EQ(GetPropW(dlg, QVS_PROP_SETODM), reinterpret_cast<HANDLE>(1));
  EXPECT_EQ(data->GetOwnerDrawnMenu(), bar);
  // Each item's type and data.
  auto item = [&](int position) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_DATA;
    // TRUE looks the item up by position, not by its command id.
    EXPECT_TRUE(GetMenuItemInfoW(bar, static_cast<UINT>(position), TRUE, &info));
    return info;
  };
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(item(i).fType & MFT_OWNERDRAW) << i;
    EXPECT_GT(item(i).dwItemData >> 16, 0u) << i;  // the text width
  }

  // The top-left corner of the window image is in the clip colour.
  const SIZE size = WindowSize(dlg);
  HDC screen = GetDC(nullptr);
  // The memory DC holds the window image that the region is worked out from, so it needs the full
  // window size, frame included.
  ASSERT_TRUE(data->GetMemoryDC().Create(screen, size.cx, size.cy));
  ReleaseDC(nullptr, screen);
  RECT all{0, 0, size.cx, size.cy}, corner{0, 0, 10, 10};
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255)), key = CreateSolidBrush(RGB(255, 0, 255));
  FillRect(data->GetMemoryDC(), &all, white);
  // Filled after the white, so that the 10 by 10 corner keeps the clip colour: the point (5, 5)
  // falls out of the region and (50, 50) stays in.
  FillRect(data->GetMemoryDC(), &corner, key);
  DeleteObject(white);
  DeleteObject(key);
  ASSERT_EQ(data->UpdateWindowRegion(TRUE), 1);
  EXPECT_EQ(GetPropW(dlg, QVS_PROP_APPLYRGN), reinterpret_cast<HANDLE>(1));
  // GetWindowRgn copies into an existing region, so an empty one is made first. It returns ERROR
  // for a window without a region, which is how the removal is seen below.
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(dlg, region), ERROR);
  EXPECT_FALSE(PtInRegion(region, 5, 5));
  EXPECT_TRUE(PtInRegion(region, 50, 50));

  data->OnPxyUnskin(FALSE);
  EXPECT_EQ(GetPropW(dlg, QVS_PROP_SETODM), nullptr);
  EXPECT_EQ(GetPropW(dlg, QVS_PROP_APPLYRGN), nullptr);
  EXPECT_EQ(GetWindowRgn(dlg, region), ERROR);
  EXPECT_EQ(data->GetOwnerDrawnMenu(), nullptr);
  // The menu itself still exists; only the owner-draw type and the stored data are gone from its
  // items.
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(item(i).fType & MFT_OWNERDRAW) << i;
    EXPECT_EQ(item(i).dwItemData, 0u) << i;
  }
  DeleteObject(region);
}

}  // namespace

namespace {

// Asks for parts by name and compares them with rectangles worked out from the system's own scroll
// bar data, so the test holds no pixel numbers of its own.
TEST_F(WndDataAttachTest, PartRectanglesOfTheWindowsOwnScrollBars) {
  LoadOwnSkin({});
  HWND dlg = MakeDialog(WS_POPUP | WS_CAPTION | WS_HSCROLL | WS_VSCROLL | WS_VISIBLE);
  Attach(dlg);
  RECT window{};
  GetWindowRect(dlg, &window);
  // The bars in window coordinates, which are the skin's for this frame.
  auto bar = [&](LONG object) {
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    EXPECT_TRUE(GetScrollBarInfo(dlg, object, &info));
    // GetScrollBarInfo answers in screen coordinates; taking off the window's corner makes them
    // count from the window's top left.
    OffsetRect(&info.rcScrollBar, -window.left, -window.top);
    return info;
  };
  const SCROLLBARINFO h = bar(OBJID_HSCROLL), v = bar(OBJID_VSCROLL);
  // With arrows of zero length the arrow rectangles would be empty and the checks would prove
  // nothing.
  ASSERT_GT(h.dxyLineButton, 0);
  ASSERT_GT(v.dxyLineButton, 0);
  const RECT& hb = h.rcScrollBar;
  const RECT& vb = v.rcScrollBar;

  struct Case {
    const wchar_t* name;
    int code;
    RECT expected;
  } const cases[] = {
      {L"border", 0, RECT{0, 0, window.right - window.left, window.bottom - window.top}},
      {L"hscroll", 0, hb},
      {L"hscarrowright", 0, RECT{hb.right - h.dxyLineButton, hb.top, hb.right, hb.bottom}},
      {L"hscarrowleft", 0, RECT{hb.left, hb.top, hb.left + h.dxyLineButton, hb.bottom}},
      {L"vscarrowup", 0, RECT{vb.left, vb.top, vb.right, vb.top + v.dxyLineButton}},
      {L"vscarrowdown", 0, RECT{vb.left, vb.bottom - v.dxyLineButton, vb.right, vb.bottom}},
      {L"vscthumb", 0, RECT{vb.left, vb.top + v.xyThumbTop, vb.right, vb.top + v.xyThumbBottom}},
      {L"nosuchpart", 15, RECT{}},
  };
  for (const Case& c : cases) {
    // Filled with odd values, so that a call which leaves the rectangle alone is caught, also for
    // the unknown name, where an empty one is expected.
    RECT rect{1, 2, 3, 4};
    int part = 0;
    EXPECT_EQ(data->GetPartRect(&part, nullptr, c.name, &rect), c.code) << c.name;
    EXPECT_TRUE(EqualRect(&rect, &c.expected))
        << c.name << ": " << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom;
  }
}

// A known part of a bar the window does not have is no error: the result is QVS_OK with an empty
// rectangle, unlike an unknown name, which gives 15. The dialog has only a vertical bar, and all
// three names belong to the horizontal one.
TEST_F(WndDataAttachTest, PartRectangleOfAMissingBarIsEmpty) {
  LoadOwnSkin({});
  HWND dlg = MakeDialog(WS_POPUP | WS_CAPTION | WS_VSCROLL | WS_VISIBLE);
  Attach(dlg);
  for (const wchar_t* name : {L"hscarrowright", L"hscroll", L"hscthumb"}) {
    RECT rect{1, 2, 3, 4};
    int part = 0;
    EXPECT_EQ(data->GetPartRect(&part, nullptr, name, &rect), QVS_OK) << name;
    EXPECT_TRUE(IsRectEmpty(&rect)) << name;
  }
}

}  // namespace
