// Where the host reads and moves elements: positions read back in design
// units at 96 and 120 dpi, a write changes only the fields it is given, and
// a moved element is drawn at its new place.
#include <functional>

#include "platform/ui/metrics.h"
#include "skin/instances/element_instance.h"
#include "skin/tests/api_skin_fixture.h"
#include "skin/window/wnd_mang.h"
#include "skin/window/wnd_pxy.h"

namespace api_skin {
namespace {

// Checks the exports that read and write element positions by comparing them with the element's
// own laid-out area and with each other. The helpers turn pixels into design units and compare
// rectangles edge by edge. One parameterised test runs at 96 and 120 dpi, where cutting to whole
// pixels shows; the others use the plain fixture. Writes are followed by a read through the
// matching getter, and in one test by a capture of the window.
RECT Unscaled(const RECT& r) {
  const float sx = qvsGetSceenScaleX(), sy = qvsGetSceenScaleY();
  // The casts cut the fraction instead of rounding: 22 pixels at 125 % are 17.6 and become 17. The
  // expected values have to be cut the same way as the export's, or the comparison fails at 120
  // dpi.
  return RECT{static_cast<LONG>(static_cast<float>(r.left) / sx),
              static_cast<LONG>(static_cast<float>(r.top) / sy),
              static_cast<LONG>(static_cast<float>(r.right) / sx),
              static_cast<LONG>(static_cast<float>(r.bottom) / sy)};
}

// RECT has no comparison operator. Four separate checks also show which edge differs, and they do
// not stop the test.
void ExpectRect(const RECT& actual, const RECT& expected, const char* what) {
  EXPECT_EQ(actual.left, expected.left) << what;
  EXPECT_EQ(actual.top, expected.top) << what;
  EXPECT_EQ(actual.right, expected.right) << what;
  EXPECT_EQ(actual.bottom, expected.bottom) << what;
}

// Exists to give the parameterised suite a name of its own, which the instantiation below refers
// to.
class ApiElementPosDpiTest : public ApiSkinDpiTest {};

TEST_P(ApiElementPosDpiTest, PositionsReadBackInDesignUnits) {
  ASSERT_NE(TillDialog(), nullptr);
  auto* title = static_cast<CQVSDrawElementInst*>(Element(L"title"));
  ASSERT_NE(title, nullptr);

  RECT skinPos{}, byElement{}, client{}, clientUnscaled{};
  ASSERT_EQ(qvsGetElementSkinPos(dlg, nullptr, L"title", &skinPos, nullptr), QVS_OK);
  ASSERT_EQ(qvsGetElementSkinPos(title, &byElement, nullptr), QVS_OK);
  // GetArea is in pixels, so it is brought to design units before it is compared with what the
  // export returns.
  ExpectRect(skinPos, Unscaled(title->GetArea()), "skin position");
  ExpectRect(byElement, skinPos, "element form");

  ASSERT_EQ(qvsGetElementClientPos(dlg, nullptr, L"title", &client, nullptr, 0), QVS_OK);
  // The last argument asks for design units; the call above passes 0 and gets pixels. Both ask for
  // the same element, so one must follow from the other.
  ASSERT_EQ(qvsGetElementClientPos(title, &clientUnscaled, nullptr, 1), QVS_OK);
  ExpectRect(clientUnscaled, Unscaled(client), "client position, unscaled");
  // Literal values are checked at 96 dpi, where a design unit is one pixel. The title is 150 by 18
  // at 10,8, so it ends at 160,26; the skin position adds the border on both axes and the caption
  // to the vertical values.
  if (GetParam() == 96) {
    ExpectRect(client, RECT{10, 8, 160, 26}, "client position at 100 %");
    ExpectRect(skinPos,
               RECT{10 + skinned_dialog::kBorder, 8 + skinned_dialog::kBorder + skinned_dialog::kCaption,
                    160 + skinned_dialog::kBorder, 26 + skinned_dialog::kBorder + skinned_dialog::kCaption},
               "skin position at 100 %");
  }

  // Written values go to the definition as they are and read back unchanged.
  const LONG left = 40, width = 80;
  // A null pointer means "leave this field", so left and width change while top and height keep
  // the values of the skin.
  ASSERT_EQ(
      qvsSetElementPos(dlg, nullptr, L"title", &left, nullptr, nullptr, nullptr, &width, nullptr, nullptr, 0),
      QVS_OK);
  DWORD mask = 0;
  LONG readLeft = 0, readTop = 0, readWidth = 0, readHeight = 0;
  ASSERT_EQ(qvsGetElementPos(dlg, nullptr, L"title", &mask, &readLeft, &readTop, nullptr, nullptr, &readWidth,
                             &readHeight, nullptr),
            QVS_OK);
  EXPECT_EQ(readLeft, 40);
  EXPECT_EQ(readTop, 8);
  EXPECT_EQ(readWidth, 80);
  // A design size that does not scale to whole pixels reads back cut: 18 at 125 % is 22 pixels, read 17.
  EXPECT_EQ(readHeight, GetParam() == 96 ? 18 : 17);
  // The mask tells which fields the definition has. Writing left and width adds no bit, because
  // both were defined before.
  EXPECT_EQ(mask, 0x10u | 0x20u | 0x100u | 0x200u);
}

INSTANTIATE_TEST_SUITE_P(Dpi, ApiElementPosDpiTest, ::testing::Values(96, 120),
                         ::testing::PrintToStringParamName());

class ApiElementPosTest : public ApiSkinTest {};

TEST_F(ApiElementPosTest, EachWriteChangesOnlyTheFieldsItIsGiven) {
  ASSERT_NE(TillDialog(), nullptr);
  const LONG left = 40, top = 100, width = 60, height = 30;
  // The rows build on one another: the second expects the left of 40 written by the first, and the
  // third keeps both 40 and 100. The write is a function so that it runs inside the loop, just
  // before its own read-back; called while the table is built, all three would already have
  // happened.
  struct Case {
    const char* name;
    std::function<int()> write;
    LONG left, top, width, height;  // read back
    DWORD mask;                     // set bits of the definition afterwards
  } const cases[] = {
      {"only left",
       [&] {
         return qvsSetElementPos(dlg, nullptr, L"status", &left, nullptr, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, 1);
       },
       40, 30, 150, 18, 0x330},
      {"only top",
       [&] {
         return qvsSetElementPos(dlg, nullptr, L"status", nullptr, &top, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, 1);
       },
       40, 100, 150, 18, 0x330},
      {"size", [&] { return qvsSetElementSize(dlg, nullptr, L"status", nullptr, &width, &height, 1); }, 40,
       100, 60, 30, 0x330},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.write(), QVS_OK);
    DWORD mask = 0;
    LONG l = 0, t = 0, w = 0, h = 0;
    // Right and bottom are passed as null, since the definition is given by left, top, width and
    // height: 0x330 is 0x10, 0x20, 0x100 and 0x200 together.
    ASSERT_EQ(qvsGetElementPos(dlg, nullptr, L"status", &mask, &l, &t, nullptr, nullptr, &w, &h, nullptr),
              QVS_OK);
    EXPECT_EQ(l, c.left);
    EXPECT_EQ(t, c.top);
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, c.height);
    EXPECT_EQ(mask, c.mask);
    LONG sw = 0, sh = 0;
    // The size getter has to agree with the position getter after each of the writes.
    ASSERT_EQ(qvsGetElementSize(dlg, nullptr, L"status", nullptr, &sw, &sh), QVS_OK);
    EXPECT_EQ(sw, c.width);
    EXPECT_EQ(sh, c.height);
  }

  // "Ready" is drawn at its new place and no longer at its old one.
  const pelk::testing::ScreenImage image = Capture();
  const pelk::testing::PixelRect moved = Ink(image, 40, 100, 60, 30);
  EXPECT_GT(moved.width, 0);
  EXPECT_GE(moved.x, At(40, 100, 0, 0).x);
  EXPECT_EQ(Ink(image, 10, 30, 29, 18).width, 0);
}

TEST_F(ApiElementPosTest, ClientPositionsAreTakenAsClientPoints) {
  ASSERT_NE(TillDialog(), nullptr);
  const LONG left = 30, top = 40, height = 20;
  ASSERT_EQ(qvsSetElementClientPos(dlg, nullptr, L"status", &left, &top, nullptr, nullptr, nullptr, &height,
                                   nullptr, 1),
            QVS_OK);
  int x = 30, y = 40;
  // Converts the point in place. Using the window's own conversion keeps the sizes of border and
  // caption out of the test.
  static_cast<CQVSWndPxy*>(pxy)->ClientToSkin(&x, &y);
  LONG l = 0, t = 0, h = 0;
  DWORD mask = 0;
  ASSERT_EQ(qvsGetElementPos(dlg, nullptr, L"status", &mask, &l, &t, nullptr, nullptr, nullptr, &h, nullptr),
            QVS_OK);
  // The client point 30,40 is stored as the skin point it converts to, so the read gives the
  // converted values and not the written ones.
  EXPECT_EQ(l, x);
  EXPECT_EQ(t, y);
  EXPECT_EQ(h, 20);  // sizes are passed on unchanged
}

TEST_F(ApiElementPosTest, MissingElementsAndWindows) {
  ASSERT_NE(TillDialog(), nullptr);
  const LONG left = 1;
  // The -1 values are markers: a read that fails must leave the caller's variables as they were.
  RECT rect{-1, -1, -1, -1};
  LONG width = -1;
  // Unlike the table of writes above, this one stores results: the calls run while the array is
  // initialised, and the loop compares the codes afterwards. For a missing element the getters
  // answer QVS_E_NOTFOUND and the setters QVS_E_WNDNOTFOUND, while a setter on a window that is
  // not skinned answers QVS_E_NOTFOUND.
  struct Case {
    const char* name;
    int code;
    int expected;
  } const cases[] = {
      {"skin position", qvsGetElementSkinPos(dlg, nullptr, L"ghost", &rect, nullptr), QVS_E_NOTFOUND},
      {"client position", qvsGetElementClientPos(dlg, nullptr, L"ghost", &rect, nullptr, 0), QVS_E_NOTFOUND},
      {"position",
       qvsGetElementPos(dlg, nullptr, L"ghost", nullptr, &width, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr),
       QVS_E_NOTFOUND},
      {"size", qvsGetElementSize(dlg, nullptr, L"ghost", nullptr, &width, nullptr), QVS_E_NOTFOUND},
      {"set position",
       qvsSetElementPos(dlg, nullptr, L"ghost", &left, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        1),
       QVS_E_WNDNOTFOUND},
      {"set client position",
       qvsSetElementClientPos(dlg, nullptr, L"ghost", &left, nullptr, nullptr, nullptr, nullptr, nullptr,
                              nullptr, 1),
       QVS_E_WNDNOTFOUND},
      {"set size", qvsSetElementSize(dlg, nullptr, L"ghost", nullptr, &left, nullptr, 1), QVS_E_WNDNOTFOUND},
      {"not skinned",
       qvsSetElementPos(GetDesktopWindow(), nullptr, L"title", &left, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, 1),
       QVS_E_NOTFOUND},
      {"null element", qvsGetElementSkinPos(nullptr, &rect, nullptr), QVS_E_NULLARG},
  };
  for (const Case& c : cases) EXPECT_EQ(c.code, c.expected) << c.name;
  // Checked after the failed reads have shared these two variables, so a write by one of them
  // would show here.
  EXPECT_EQ(rect.left, -1);
  EXPECT_EQ(width, -1);
}

}  // namespace
}  // namespace api_skin
