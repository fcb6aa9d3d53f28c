// Painting of a skinned dialog: the frame is copied from the proxy's image,
// the previous procedure's own drawing is hidden, and the kinds that paint
// no frame or answer at once do so; the dispatch keeps the engine's private
// messages and owner-drawn menu items away from the handlers.
#include <string>

#include "platform/gdi/draw_journal.h"
#include "skin/tests/wnd_msg_fixture.h"
#include "testing/screen_image.h"

namespace {

using skinned_dialog::DialogSkinDesc;
using skinned_dialog::kBorder;

// A window data that counts what the dispatch hands on.
class CountingData : public CQVSWndData {
 public:
  using CQVSWndData::CQVSWndData;
  int PaintNonClient(HRGN region) override {
    ++nonClientPaints;
    return CQVSWndData::PaintNonClient(region);
  }
  int PaintClient(HDC dc, int clip) override {
    ++clientPaints;
    return CQVSWndData::PaintClient(dc, clip);
  }
  // Takes the engine's private message range only; the window's own messages go on.
  BOOL OnOtherMessage(UINT message, WPARAM, LPARAM, LRESULT*) override {
    if ((message & 0xFF00) != 0xBD00) return FALSE;
    others.push_back(message);
    return TRUE;
  }
  int nonClientPaints = 0;
  int clientPaints = 0;
  std::vector<UINT> others;
};

class WndMsgPaintTest : public wnd_msg::WndMsgTest {
 protected:
  void SetUp() override {
    WndMsgTest::SetUp();
    make = [](CQVSSet* set, HWND hwnd) { return std::make_unique<CountingData>(set, hwnd, FALSE); };
  }
  CountingData& Counting() { return static_cast<CountingData&>(*data); }
};

// Two more kinds of window: a tool bar and a tree, both with a frame margin.
DialogSkinDesc WithKinds() {
  return DialogSkinDesc{
      .moreWindows =
          "<window name=\"tb\" type=\"toolbar\"><property bkcolor=\"RGB(0,200,0)\" nctop=\"6\"/></window>"
          "<window name=\"tree\" type=\"tree\"><property bkcolor=\"RGB(0,200,0)\" nctop=\"6\"/></window>"};
}

TEST_F(WndMsgPaintTest, FrameIsCopiedFromTheProxyImage) {
  HWND dlg = Routed();
  RedrawWindow(dlg, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  pelk::testing::Pump();
  const pelk::testing::ScreenImage image = pelk::testing::CaptureWindowImage(dlg);
  EXPECT_EQ(image.Pixel(1, 100), 0x282828u);            // frame rect
  EXPECT_EQ(image.Pixel(60, kBorder + 12), 0x005AC8u);  // caption group
  EXPECT_EQ(image.Pixel(image.width - skinned_dialog::kCloseFromRight + 7, kBorder + 12),
            0x0000A0u);  // close
  EXPECT_GT(Counting().nonClientPaints, 0);
}

TEST_F(WndMsgPaintTest, NonClientPaintByKind) {
  struct Case {
    const char* name;
    const wchar_t* skin;
    bool minimised;
    bool handled;
    int paints;
  } const cases[] = {
      {"dialog", L"dlg", false, true, 1},
      {"minimised dialog", L"dlg", true, false, 0},
      {"tool bar: handled, nothing painted", L"tb", false, true, 0},
      {"tree: left to the window", L"tree", false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND dlg = Routed(WithKinds(), WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE,
                      RECT{10, 10, 160, 110}, c.skin);
    if (c.minimised) {
      ShowWindow(dlg, SW_MINIMIZE);
      pelk::testing::Pump();
    }
    Counting().nonClientPaints = 0;
    LRESULT result = -1;
    EXPECT_EQ(data->ProcessMessage(WM_NCPAINT, 1, 0, &result) != FALSE, c.handled);
    EXPECT_EQ(Counting().nonClientPaints, c.paints);
    DestroyWindow(dlg);
    data.reset();
  }
}

TEST_F(WndMsgPaintTest, EraseIntoTheProxysOwnImageAnswersAtOnce) {
  Routed();
  HDC own = data->GetMemoryDC().GetSafeHdc();
  ASSERT_NE(own, nullptr);
  Counting().clientPaints = 0;
  LRESULT result = 0;
  EXPECT_TRUE(data->ProcessMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(own), 0, &result));
  EXPECT_EQ(result, 1);
  EXPECT_EQ(Counting().clientPaints, 0);
}

TEST_F(WndMsgPaintTest, OwnerDrawnMenuItemIsNeverReportedHandled) {
  HWND dlg = Routed();
  HDC dc = GetDC(dlg);
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_MENU;
  item.hDC = dc;
  item.rcItem = RECT{10, 10, 60, 30};
  SetWindowLongPtrW(dlg, DWLP_MSGRESULT, 0);
  LRESULT result = 0;
  EXPECT_FALSE(data->ProcessMessage(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item), &result));
  EXPECT_EQ(result, 1);
  EXPECT_EQ(GetWindowLongPtrW(dlg, DWLP_MSGRESULT), 1);
  ReleaseDC(dlg, dc);
}

TEST_F(WndMsgPaintTest, PrivateMessagesNeverReachOtherMessage) {
  Routed();
  LRESULT result = 0;
  for (UINT message = 0xBD31; message <= 0xBD39; ++message) {
    const bool reaches = message == 0xBD31 || message == 0xBD39;
    EXPECT_EQ(data->ProcessMessage(message, 0, 0, &result) != FALSE, reaches) << std::hex << message;
  }
  EXPECT_EQ(Counting().others, (std::vector<UINT>{0xBD31, 0xBD39}));
}

TEST_F(WndMsgPaintTest, PreviousProcedureDrawsNothingWhileTheSkinOwnsTheFrame) {
  HWND plain = MakeDialog();
  HWND dlg = Routed();
  gdi::EnableDrawJournal(true);
  SetWindowTextW(plain, L"Renamed plain");
  SetWindowTextW(dlg, L"Renamed skinned");
  SendMessageW(dlg, WM_NCACTIVATE, FALSE, 0);
  pelk::testing::Pump();
  const std::vector<gdi::TextRun> runs = gdi::TakeDrawJournal();
  gdi::EnableDrawJournal(false);
  auto drawnOnScreen = [&](const std::wstring& text) {
    for (const gdi::TextRun& run : runs)
      if (run.target && run.text == text) return true;
    return false;
  };
  ASSERT_TRUE(drawnOnScreen(L"Renamed plain"));  // the layer draws captions it owns
  EXPECT_FALSE(drawnOnScreen(L"Renamed skinned"));
}

}  // namespace
