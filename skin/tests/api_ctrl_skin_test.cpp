// Control skins drawn without a window of their own, and redraw requests:
// a control skin loaded for a window, laid out and drawn into a memory DC
// where the host put it; the skinned window drawn the same way; and what a
// redraw request leaves pending on the window's proxy.
#include <memory>

#include "platform/ui/window.h"
#include "skin/instances/pxy_records.h"
#include "skin/tests/api_skin_fixture.h"
#include "skin/window/wnd_pxy.h"

namespace api_skin {
namespace {

using ApiCtrlSkinTest = ApiSkinTest;

constexpr uint32_t kChipColour = 0xC80000;

// "chip": a button skin that is one red face.
std::string ChipSkin() { return SolidWindow("chip", "button", "RGB(200,0,0)"); }

// A white memory surface to draw into, read back as a picture.
class Surface {
 public:
  Surface(int width, int height) : m_width(width), m_height(height) {
    HDC screen = GetDC(nullptr);
    m_dc = CreateCompatibleDC(screen);
    m_bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    m_old = SelectObject(m_dc, m_bitmap);
    const RECT all{0, 0, width, height};
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(m_dc, &all, white);
    DeleteObject(white);
  }
  ~Surface() {
    SelectObject(m_dc, m_old);
    DeleteObject(m_bitmap);
    DeleteDC(m_dc);
  }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  HDC dc() const { return m_dc; }
  pelk::testing::ScreenImage Image() const { return ImageOfDC(m_dc, m_width, m_height); }
  pelk::testing::PixelRect Ink() const {
    return pelk::testing::InkBounds(Image(), pelk::testing::PixelRect{0, 0, m_width, m_height}, kWhite);
  }

 private:
  int m_width, m_height;
  HDC m_dc;
  HBITMAP m_bitmap;
  HGDIOBJ m_old;
};

TEST_F(ApiCtrlSkinTest, LoadingAControlSkinChecksItsArguments) {
  ASSERT_NE(TillDialog(false, ChipSkin()), nullptr);
  HWND gone = MakeDialog();
  DestroyWindow(gone);
  void* chip = nullptr;
  struct Case {
    const char* what;
    void* skin;
    HWND hwnd;
    const wchar_t* name;
    int type;
    void** out;
    int code;
  } const cases[] = {
      {"type above 19", skin, dlg, L"chip", 20, &chip, QVS_E_BADCTLTYPE},
      {"no window", skin, nullptr, L"chip", QVS_CTLTYPE_BUTTON, &chip, QVS_E_NULLARG},
      {"a window that is gone", skin, gone, L"chip", QVS_CTLTYPE_BUTTON, &chip, QVS_E_NULLARG},
      {"no out-pointer", skin, dlg, L"chip", QVS_CTLTYPE_BUTTON, nullptr, QVS_E_NULLARG},
      {"empty name", skin, dlg, L"", QVS_CTLTYPE_BUTTON, &chip, QVS_E_NULLARG},
      {"null skin", nullptr, dlg, L"chip", QVS_CTLTYPE_BUTTON, &chip, QVS_E_NULLSKIN},
      {"a name the skin lacks", skin, dlg, L"nowhere", QVS_CTLTYPE_BUTTON, &chip, QVS_E_WNDNOTFOUND},
      {"another kind", skin, dlg, L"chip", QVS_CTLTYPE_DIALOG, &chip, QVS_E_WNDNOTFOUND},
      {"any kind", skin, dlg, L"chip", QVS_CTLTYPE_OTHER, &chip, QVS_OK},
      {"its kind", skin, dlg, L"chip", QVS_CTLTYPE_BUTTON, &chip, QVS_OK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    chip = reinterpret_cast<void*>(1);
    EXPECT_EQ(qvsLoadCtrlSkin(c.skin, c.hwnd, c.name, static_cast<QVS_CTLTYPE>(c.type), c.out), c.code);
    if (c.out == nullptr) continue;
    EXPECT_EQ(chip != nullptr, c.code == QVS_OK);
    qvsFreeCtrlSkin(skin, chip);
  }
  // Freeing needs both handles; with one missing nothing happens.
  qvsFreeCtrlSkin(nullptr, instance);
  qvsFreeCtrlSkin(skin, nullptr);
  EXPECT_EQ(qvsGetSkinInst(dlg, &chip), QVS_OK);
  EXPECT_EQ(chip, instance);
}

TEST_F(ApiCtrlSkinTest, AControlSkinIsDrawnWhereTheHostLaidItOut) {
  ASSERT_NE(TillDialog(false, ChipSkin()), nullptr);
  void* chip = nullptr;
  ASSERT_EQ(qvsLoadCtrlSkin(skin, dlg, L"chip", QVS_CTLTYPE_BUTTON, &chip), QVS_OK);
  const struct {
    RECT area;
    pelk::testing::PixelRect ink;
  } areas[] = {{RECT{20, 10, 120, 50}, {20, 10, 100, 40}}, {RECT{0, 60, 50, 100}, {0, 60, 50, 40}}};
  for (const auto& a : areas) {
    EXPECT_GE(qvsSetCtrlArea(dlg, chip, &a.area, nullptr), 0);
    Surface surface(200, 120);
    EXPECT_EQ(qvsDrawCtrl(dlg, chip, surface.dc()), QVS_OK);
    EXPECT_EQ(surface.Ink(), a.ink);
    EXPECT_EQ(pelk::testing::ColourBounds(surface.Image(), kChipColour), a.ink);
  }
  qvsFreeCtrlSkin(skin, chip);
}

TEST_F(ApiCtrlSkinTest, TheSkinnedWindowIsDrawnWithoutAnInstance) {
  ASSERT_NE(TillDialog(), nullptr);
  Surface surface(220, 180);
  EXPECT_EQ(qvsDrawCtrl(dlg, nullptr, surface.dc()), QVS_OK);
  // The caption stands in window coordinates, below the top border.
  const pelk::testing::PixelRect caption = pelk::testing::ColourBounds(surface.Image(), 0x005AC8);
  EXPECT_FALSE(caption.Empty());
  EXPECT_EQ(caption.y, skinned_dialog::kBorder);
  const RECT area{0, 0, 50, 20};
  EXPECT_GE(qvsSetCtrlArea(dlg, nullptr, &area, L"status"), 0);

  HWND plain = MakeDialog();
  EXPECT_EQ(qvsDrawCtrl(plain, nullptr, surface.dc()), QVS_E_WNDNOTFOUND);
  EXPECT_EQ(qvsSetCtrlArea(plain, nullptr, &area, nullptr), QVS_E_WNDNOTFOUND);
}

TEST_F(ApiCtrlSkinTest, RedrawRequestsWaitOnTheProxy) {
  ASSERT_NE(TillDialog(), nullptr);
  auto* proxy = static_cast<CQVSWndPxy*>(pxy);
  auto posted = [&] {
    MSG msg;
    return PeekMessageW(&msg, dlg, QVS_MSG_PXYACT, QVS_MSG_PXYACT, PM_NOREMOVE) != FALSE;
  };
  pelk::testing::Pump();
  ASSERT_FALSE(posted());

  EXPECT_EQ(qvsRedraw(MakeDialog(), nullptr, nullptr, 1, 1), QVS_E_NOTFOUND);
  EXPECT_EQ(qvsRedraw(nullptr, nullptr, nullptr, 0, 0), QVS_E_NOTFOUND);

  // A relayout that adds no area: only the layout is marked.
  const RECT dirty = proxy->GetDirtyRect();
  const DWORD whole = proxy->GetFlags() & QVS_PXYF_WHOLE;
  EXPECT_EQ(qvsRedraw(dlg, nullptr, QVS_REDRAW_NOAREA, 1, 0), QVS_OK);
  EXPECT_TRUE(EqualRect(&proxy->GetDirtyRect(), &dirty));
  EXPECT_EQ(proxy->GetFlags() & QVS_PXYF_WHOLE, whole);
  EXPECT_EQ(proxy->GetLayoutBits() & 0xEu, 0xEu);
  EXPECT_TRUE(posted());
  pelk::testing::Pump();
  EXPECT_EQ(proxy->GetLayoutBits() & 0xEu, 0u);  // the posted action laid it out

  // A rectangle joins the pending area, through the instance as well as the window.
  const RECT part{5, 6, 50, 40};
  EXPECT_EQ(qvsRedraw(nullptr, instance, &part, 0, 0), QVS_OK);
  RECT joined{};
  UnionRect(&joined, &proxy->GetDirtyRect(), &part);
  EXPECT_TRUE(EqualRect(&joined, &proxy->GetDirtyRect()));
  EXPECT_TRUE(posted());
  pelk::testing::Pump();

  // No rectangle: the whole window.
  EXPECT_EQ(qvsRedraw(dlg, nullptr, nullptr, 0, 0), QVS_OK);
  EXPECT_NE(proxy->GetFlags() & QVS_PXYF_WHOLE, 0u);
  pelk::testing::Pump();

  // Held updates are marked but not posted.
  proxy->SetFlags(QVS_PXYF_HOLD, 0);
  EXPECT_EQ(qvsRedraw(dlg, nullptr, nullptr, 1, 1), QVS_OK);
  EXPECT_FALSE(posted());
  proxy->SetFlags(0, QVS_PXYF_HOLD);
}

}  // namespace
}  // namespace api_skin
