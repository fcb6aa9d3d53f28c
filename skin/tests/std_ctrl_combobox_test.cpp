// Skinned combo boxes: the drop-down list is skinned as a combo list (opaque,
// white unless the skin gives a colour) and the combo box's skin follows its
// dropped state whether dropped by mouse or keyboard.
#include "platform/ui/controls/combobox.h"
#include "platform/ui/controls/listbox.h"
#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/tests/std_ctrl_fixture.h"
#include "skin/window/stdpaint/std_paint.h"

namespace std_ctrl {
namespace {

class StdCtrlComboboxTest : public StdCtrlTest {
 protected:
  // A dialog with a drop list (id 101) of three items; the list window's skin given.
  HWND Combo(const std::string& listProperty) {
    HWND dlg = Dialog(
        [](ui::DialogTemplateBuilder& b) {
          b.Item(L"ComboBox", 101, RECT{5, 5, 100, 90},
                 WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST);
          b.Item(L"Button", 102, RECT{110, 5, 150, 20}, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                 L"x");
        },
        {{"combolistbox", Window("combolistbox", "combolistbox", listProperty)}});
    HWND combo = dlg ? GetDlgItem(dlg, 101) : nullptr;
    for (const wchar_t* item : {L"one", L"two", L"three"})
      if (combo) SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    return combo;
  }
  static HWND ListOf(HWND combo) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    return GetComboBoxInfo(combo, &info) ? info.hwndList : nullptr;
  }
  static bool Dropped(HWND combo) { return SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; }
};

TEST_F(StdCtrlComboboxTest, DropDownListIsSkinnedAsAComboList) {
  const struct {
    const char* name;
    std::string property;
    uint32_t background;
  } cases[] = {
      {"white without a colour", "<property transparent=\"true\"/>", 0xFFFFFF},
      {"the skin's colour", "<property transparent=\"true\" bkcolor=\"RGB(255,255,200)\"/>", 0xFFFFC8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HWND combo = Combo(c.property);
    ASSERT_NE(combo, nullptr);
    ASSERT_NE(dynamic_cast<CQVSComboboxData*>(g_qvsWndMang.FindPxy(combo)), nullptr);
    HWND list = ListOf(combo);
    wchar_t cls[32] = {};
    GetClassNameW(list, cls, 32);
    EXPECT_STREQ(cls, L"ComboLBox");
    auto* data = dynamic_cast<CQVSListBoxData*>(g_qvsWndMang.FindPxy(list));
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->IsComboList());
    EXPECT_EQ(data->GetSkinCtrl()->GetType(), 67u);  // the skin window is a list box's
    EXPECT_EQ(static_cast<HWND>(GetPropW(list, QVS_PROP_OWNERCOMBOBOX)), combo);
    // Opaque on the window's own copy; the shared skin stays transparent.
    EXPECT_EQ(data->GetSkinCtrl()->m_bTransparent, 0);
    EXPECT_EQ(dynamic_cast<CQVSCtrl*>(set->FindWindowObj(L"combolistbox", L'-'))->m_bTransparent, 1);

    ClickOn(combo);
    ASSERT_TRUE(Dropped(combo));
    RECT client{};
    GetClientRect(list, &client);
    // Beside the last item's text, left of the bar.
    EXPECT_EQ(ImagePixel(list, 2, 2), c.background);
    EXPECT_EQ(PixelAt(list, client.right - 3, client.bottom - 3), c.background);
    pelk::testing::Key(VK_ESCAPE);
    pelk::testing::Pump();
    EXPECT_FALSE(Dropped(combo));
    CloseDialogOf(combo);
  }
}

TEST_F(StdCtrlComboboxTest, SkinFollowsTheDroppedStateByMouseAndKeyboard) {
  HWND combo = Combo("");
  ASSERT_NE(combo, nullptr);
  const struct {
    const char* name;
    std::function<void()> act;
    bool dropped;
  } steps[] = {
      {"click drops", [&] { ClickOn(combo); }, true},
      {"escape closes", [] { pelk::testing::Key(VK_ESCAPE); }, false},
      {"F4 drops", [] { pelk::testing::Key(VK_F4); }, true},
      {"F4 closes", [] { pelk::testing::Key(VK_F4); }, false},
      {"CB_SHOWDROPDOWN drops", [&] { SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0); }, true},
      {"CB_SHOWDROPDOWN closes", [&] { SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0); }, false},
  };
  EXPECT_EQ(ImagePixel(combo, 3, 3), kFace);
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    pelk::testing::Pump();
    ASSERT_EQ(Dropped(combo), step.dropped);
    DWORD bits = 0;
    g_qvsWndMang.FindPxy(combo)->GetPxyStateBits(&bits);
    EXPECT_EQ(bits, step.dropped ? 0x100u : 0u);
    EXPECT_EQ(ImagePixel(combo, 3, 3), step.dropped ? kDropped : kFace);
  }
}

// The arrow part is the content's right end, as wide as a vertical bar.
TEST_F(StdCtrlComboboxTest, ArrowPartIsTheRightEndOfTheContent) {
  HWND combo = Combo("");
  ASSERT_NE(combo, nullptr);
  CQVSWndPxy* proxy = g_qvsWndMang.FindPxy(combo);
  RECT content{}, arrow{};
  proxy->GetContentSkinRect(&content);
  int part = 0;
  EXPECT_EQ(proxy->GetPartRect(&part, nullptr, L"arrow", &arrow), QVS_OK);
  EXPECT_EQ(arrow.right, content.right);
  EXPECT_EQ(arrow.right - arrow.left, GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_EQ(arrow.top, content.top);
  EXPECT_EQ(arrow.bottom, content.bottom);
}

}  // namespace
}  // namespace std_ctrl
