// Control elements and radio groups through the host's calls: the window a
// control element hosts, binding another one, and the checked member of a
// radio group moving the dark mark.
#include "skin/instances/element_instance.h"
#include "skin/tests/api_skin_fixture.h"

namespace api_skin {
namespace {

class ApiElementCtrlTest : public ApiSkinTest {
 protected:
  uint32_t ColourAt(const pelk::testing::ScreenImage& image, int x, int y) {
    return image.Pixel(At(x, y, 1, 1).x, At(x, y, 1, 1).y);
  }
};

TEST_F(ApiElementCtrlTest, TheControlElementHostsTheDialogsButton) {
  ASSERT_NE(TillDialog(), nullptr);
  HWND ok = GetDlgItem(dlg, kOkButtonId);
  HWND hosted = nullptr;
  ASSERT_EQ(qvsGetCtrlElementWindow(dlg, nullptr, L"okhost", &hosted, nullptr), QVS_OK);
  EXPECT_EQ(hosted, ok);

  HWND untouched = reinterpret_cast<HWND>(0x1);
  struct Case {
    const char* name;
    int code;
    int expected;
  } const cases[] = {
      {"get, text element", qvsGetCtrlElementWindow(dlg, nullptr, L"title", &hosted, nullptr),
       QVS_E_NOTFOUND},
      {"get, missing", qvsGetCtrlElementWindow(dlg, nullptr, L"ghost", &untouched, nullptr), QVS_E_NOTFOUND},
      {"get, null out", qvsGetCtrlElementWindow(dlg, nullptr, L"okhost", nullptr, nullptr), QVS_E_NULLARG},
      {"bind, null window", qvsSetCtrlElementWindow(dlg, nullptr, L"okhost", nullptr, nullptr),
       QVS_E_NULLARG},
      {"bind, missing", qvsSetCtrlElementWindow(dlg, nullptr, L"ghost", ok, nullptr), QVS_E_NOTFOUND},
      {"windowless, null", qvsSetCtrlElementWndless(dlg, nullptr, L"okhost", nullptr, nullptr),
       QVS_E_NULLARG},
      {"windowless, missing", qvsSetCtrlElementWndless(dlg, nullptr, L"ghost", pxy, nullptr), QVS_E_NOTFOUND},
  };
  for (const Case& c : cases) EXPECT_EQ(c.code, c.expected) << c.name;
  EXPECT_EQ(hosted, nullptr);
}

TEST_F(ApiElementCtrlTest, ABoundWindowTakesTheElementsPlaceAndText) {
  ASSERT_NE(TillDialog(), nullptr);
  HWND other = CreateWindowExW(0, L"BUTTON", L"Later", WS_CHILD | WS_VISIBLE, 0, 0, 20, 10, dlg,
                               reinterpret_cast<HMENU>(103), nullptr, nullptr);
  ASSERT_NE(other, nullptr);
  ASSERT_EQ(qvsSetCtrlElementWindow(dlg, nullptr, L"okhost", other, nullptr), QVS_OK);
  CQVString text;
  static_cast<CQVSDrawElementInst*>(Element(L"okhost"))->GetProp(L"text", &text);
  EXPECT_STREQ(text.GetString(), L"Later");
  HWND hosted = nullptr;
  ASSERT_EQ(qvsGetCtrlElementWindow(dlg, nullptr, L"okhost", &hosted, nullptr), QVS_OK);
  EXPECT_EQ(hosted, other);

  // The window form's text goes to the window bound now, not the dialog's button.
  ASSERT_EQ(qvsSetElementText(dlg, nullptr, L"okhost", L"Park", nullptr, 1), QVS_OK);
  wchar_t buffer[32] = {};
  GetWindowTextW(other, buffer, 32);
  EXPECT_STREQ(buffer, L"Park");
  GetWindowTextW(GetDlgItem(dlg, kOkButtonId), buffer, 32);
  EXPECT_STREQ(buffer, L"OK");

  // Once the bound window is gone the element hosts none: asked again, it
  // finds its own by "wndid" instead of answering the dead handle.
  ASSERT_TRUE(DestroyWindow(other));
  ASSERT_EQ(qvsGetCtrlElementWindow(dlg, nullptr, L"okhost", &hosted, nullptr), QVS_OK);
  EXPECT_EQ(hosted, GetDlgItem(dlg, kOkButtonId));
}

TEST_F(ApiElementCtrlTest, GroupWindowPropertiesGoToTheItemSkin) {
  // "item" takes the red window skin "filled" as its item skin (the extra
  // elements close the dialog's window and open that one).
  ASSERT_NE(TillDialog(false,
                       "<group id=\"item\" name=\"item\" window=\"filled\" left=\"170\" top=\"30\" "
                       "width=\"20\" height=\"20\"/></window>"
                       "<window name=\"filled\"><property bkcolor=\"RGB(200,0,0)\"/>"),
            nullptr);
  EXPECT_EQ(ColourAt(Capture(), 180, 40), 0xC80000u);
  ASSERT_EQ(qvsSetGroupElementWindowProp(dlg, nullptr, L"item", L"bkcolor", L"RGB(0,0,255)", nullptr, 1),
            QVS_OK);
  EXPECT_EQ(ColourAt(Capture(), 180, 40), 0x0000FFu);

  EXPECT_EQ(qvsSetGroupElementWindowProp(dlg, nullptr, L"title", L"layout", L"1", nullptr, 1),
            QVS_E_NOTFOUND);
  EXPECT_EQ(qvsSetGroupElementWindowProp(dlg, nullptr, L"ghost", L"layout", L"1", nullptr, 1),
            QVS_E_NOTFOUND);
  // A group made without a window skin has no item skin to write.
  EXPECT_EQ(qvsSetGroupElementWindowProp(dlg, nullptr, L"pay", L"layout", L"1", nullptr, 1),
            QVS_E_NOTSUPPORTED);
}

TEST_F(ApiElementCtrlTest, SelectingMovesTheDarkMark) {
  ASSERT_NE(TillDialog(), nullptr);
  void* pay = Element(L"pay");
  void* selected = nullptr;
  // The members sit inside "pay", which has no radio group of its own.
  ASSERT_EQ(qvsGetSelectRadioGroup(dlg, nullptr, L"PAYMENT", nullptr, &selected), QVS_OK);
  EXPECT_EQ(selected, Element(L"pay/cash"));
  selected = nullptr;
  ASSERT_EQ(qvsGetSelectRadioGroup(dlg, nullptr, L"payment", pay, &selected), QVS_OK);
  EXPECT_EQ(selected, Element(L"pay/cash"));

  struct Step {
    const char* name;
    const wchar_t* path;
    void* parent;
    const wchar_t* chosen;
    int darkX;  // client x inside the dark member
  } const steps[] = {
      {"by path", L"pay/card", nullptr, L"pay/card", 70},
      {"below the parent", L"voucher", pay, L"pay/voucher", 120},
      {"back to cash", L"pay\\cash", nullptr, L"pay/cash", 20},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    ASSERT_EQ(qvsSetSelectRadioGroup(dlg, nullptr, s.path, s.parent, 0), QVS_OK);
    ASSERT_EQ(qvsGetSelectRadioGroup(dlg, nullptr, L"payment", nullptr, &selected), QVS_OK);
    EXPECT_EQ(selected, Element(s.chosen));
    const pelk::testing::ScreenImage image = Capture();
    for (int x : {20, 70, 120}) EXPECT_EQ(ColourAt(image, x, 60), x == s.darkX ? kChecked : kUnchecked) << x;
  }

  // None checked: 18 and the out-pointer as it was.
  ASSERT_EQ(qvsSetElementChecked(dlg, nullptr, L"pay/cash", 0, nullptr, 1), QVS_OK);
  void* untouched = reinterpret_cast<void*>(0x1);
  EXPECT_EQ(qvsGetSelectRadioGroup(dlg, nullptr, L"payment", nullptr, &untouched), QVS_E_NOTFOUND);
  EXPECT_EQ(qvsGetSelectRadioGroup(dlg, nullptr, L"payment", pay, &untouched), QVS_E_NOTFOUND);
  EXPECT_EQ(untouched, reinterpret_cast<void*>(0x1));

  // Only a group element can be selected.
  EXPECT_EQ(qvsSetSelectRadioGroup(dlg, nullptr, L"title", nullptr, 0), QVS_E_NOTFOUND);
  EXPECT_EQ(qvsSetSelectRadioGroup(dlg, nullptr, L"ghost", nullptr, 0), QVS_E_NOTFOUND);
  EXPECT_EQ(qvsSetSelectRadioGroup(dlg, nullptr, L"ghost", pay, 0), QVS_E_NOTFOUND);
  // A parent that is no group has no members to select; the path is not
  // looked up from the top instead.
  EXPECT_EQ(qvsSetSelectRadioGroup(dlg, nullptr, L"pay/card", Element(L"title"), 0), QVS_E_NOTFOUND);
  EXPECT_EQ(qvsGetSelectRadioGroup(dlg, nullptr, L"payment", nullptr, &untouched), QVS_E_NOTFOUND);
  EXPECT_EQ(qvsSetSelectRadioGroup(GetDesktopWindow(), nullptr, L"pay/card", nullptr, 0), QVS_E_NOTFOUND);
}

}  // namespace
}  // namespace api_skin
