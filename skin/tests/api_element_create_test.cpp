// Finding, drawing, creating and deleting the till dialog's elements through
// the host's exports: the codes, what the tree holds afterwards and what the
// screen shows.
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/element_instance.h"
#include "skin/tests/api_skin_fixture.h"
#include "skin/tests/skin_log_capture.h"
#include "skin/window/wnd_panel.h"

namespace api_skin {
namespace {

// Drives the host's element exports against a live till dialog and checks three things after a
// call: the returned code, the out-pointer and what a fresh look-up by path finds. The fixture
// loads the dialog with two extra templates, so a test can make a "badge" whose place and colour
// are known in advance. Several tests then capture the window and compare the ink with that place.
// The tables share one dialog within a test, so a row can depend on what earlier rows created.
constexpr uint32_t kBlue = 0x0000FF;

// A blue badge template in the dialog's skin (made only on request), and one
// in another window's skin, which the dialog must not use.
const std::string kTemplates =
    "<rect id=\"badge\" name=\"badge\" template=\"true\" left=\"170\" top=\"30\" width=\"16\" height=\"16\" "
    "bkcolor=\"RGB(0,0,255)\"/>"
    "</window><window name=\"other\" type=\"dialog\">"
    "<rect id=\"stray\" name=\"stray\" template=\"true\" left=\"0\" top=\"0\" width=\"8\" height=\"8\"/>";

// Puts the templates into the dialog's skin before a test body runs. The base SetUp comes first,
// since TillDialog is called on the fixture it prepares.
class ApiElementCreateTest : public ApiSkinTest {
 protected:
  void SetUp() override {
    ApiSkinTest::SetUp();
    // kTemplates closes the dialog's window element and leaves "other" open, so the skin text
    // around it has to supply the last closing tag. A fatal failure here makes GoogleTest skip the
    // test body, which is why the tests use dlg without checking it.
    ASSERT_NE(TillDialog(false, kTemplates), nullptr);
  }
};

TEST_F(ApiElementCreateTest, CreateElementFromTheDialogsSkin) {
  // Must exist before the calls, because the messages of the refused rows are looked for in it at
  // the end.
  LogCapture log(folder);
  // The parent is an element handle, or a path with byPath (the second form).
  struct Case {
    const char* what;
    HWND window;
    const wchar_t* definition;
    // An int rather than QVS_ELMTYPE, so that rows can hold 27 and -1, which the call has to
    // refuse with QVS_E_INVALIDARG.
    int type;
    const wchar_t* name;
    const wchar_t* parent;
    bool byPath;
    int code;
    const wchar_t* path;  // where the new element is found afterwards (null: nothing made)
  };
  // The order of the rows matters. "b1" is refused the second time because the first row made it,
  // yet it is accepted under "save": a name has to be unique among its siblings, not in the whole
  // window. The "b2" pair shows the same rule below a parent given as a path.
  const Case cases[] = {
      {"at the top level", dlg, L"badge", QVS_ELMTYPE_RECT, L"b1", nullptr, false, QVS_OK, L"b1"},
      {"the same name again", dlg, L"badge", QVS_ELMTYPE_RECT, L"b1", nullptr, false, QVS_E_ALREADYEXISTS,
       nullptr},
      {"under a parent element", dlg, L"badge", QVS_ELMTYPE_RECT, L"b1", L"save", false, QVS_OK, L"save/b1"},
      {"under a parent path", dlg, L"badge", QVS_ELMTYPE_RECT, L"b2", L"save", true, QVS_OK, L"save/b2"},
      {"the same name under that parent", dlg, L"badge", QVS_ELMTYPE_RECT, L"b2", L"save", true,
       QVS_E_ALREADYEXISTS, nullptr},
      {"an empty name takes the definition's", dlg, L"badge", QVS_ELMTYPE_RECT, L"", nullptr, false, QVS_OK,
       L"badge"},
      {"a parent path not found", dlg, L"badge", QVS_ELMTYPE_RECT, L"b3", L"nowhere", true, QVS_E_NOTFOUND,
       nullptr},
      {"another kind of that name", dlg, L"badge", QVS_ELMTYPE_TEXT, L"b4", nullptr, false, QVS_E_WNDNOTFOUND,
       nullptr},
      {"a definition of another window", dlg, L"stray", QVS_ELMTYPE_RECT, L"b5", nullptr, false,
       QVS_E_WNDNOTFOUND, nullptr},
      {"a kind above 26", dlg, L"badge", 27, L"b6", nullptr, false, QVS_E_INVALIDARG, nullptr},
      {"a negative kind", dlg, L"badge", -1, L"b7", L"save", true, QVS_E_INVALIDARG, nullptr},
      {"a window not skinned", nullptr, L"badge", QVS_ELMTYPE_RECT, L"b8", nullptr, false, QVS_E_WNDNOTFOUND,
       nullptr},
  };
  for (const Case& c : cases) {
    void* made = reinterpret_cast<void*>(0x1);  // the out-pointer is cleared first
    const auto type = static_cast<QVS_ELMTYPE>(c.type);
    // The type of the sixth argument chooses the overload: a wide string is a parent path, a void
    // pointer is a parent handle.
    const int code =
        c.byPath
            ? qvsCreateElement(c.window, nullptr, c.definition, type, c.name, c.parent, &made)
            : qvsCreateElement(c.window, nullptr, c.definition, type, c.name,
                               c.parent != nullptr ? Element(c.parent) : static_cast<void*>(nullptr), &made);
    EXPECT_EQ(code, c.code) << c.what;
    if (c.path != nullptr) {
      EXPECT_NE(made, nullptr) << c.what;
      // The look-up must return the very pointer the call handed out, which shows that the new
      // element is in the tree under the expected parent.
      EXPECT_EQ(Element(c.path), made) << c.what;
    } else {
      EXPECT_EQ(made, nullptr) << c.what;
    }
  }
  // The names of the refused rows, looked for again once the whole table has run. "b7" is searched
  // below "save", the parent its row named; "b1" and "b2" are absent because their first rows did
  // create them.
  for (const wchar_t* never : {L"b3", L"b4", L"b5", L"b6", L"save/b7", L"b8"})
    EXPECT_EQ(Element(never), nullptr) << never;
  const std::string text = log.Text();
  // The search text has to match the logged wording letter by letter, "intance" included. It stops
  // before the part that names the place.
  EXPECT_NE(text.find("cannot create element intance : b1 already exist in"), std::string::npos);
  EXPECT_NE(text.find("parent element instance not find:path=nowhere"), std::string::npos);
}

TEST_F(ApiElementCreateTest, CreatedElementAppearsAndDeletedOneGoes) {
  const pelk::testing::PixelRect badge{170, 30, 16, 16};
  // The baseline: a template alone draws nothing, so ink found here later can come from the
  // created element.
  EXPECT_TRUE(Ink(Capture(), badge.x, badge.y, badge.width, badge.height).Empty());
  void* made = nullptr;
  // The cast selects the overload that takes a parent handle. A bare nullptr would fit the path
  // form equally well and the call would be ambiguous.
  ASSERT_EQ(
      qvsCreateElement(dlg, nullptr, L"badge", QVS_ELMTYPE_RECT, L"b1", static_cast<void*>(nullptr), &made),
      QVS_OK);
  pelk::testing::ScreenImage image = Capture();
  // The probed area is wider than the badge, so equality proves its exact size and place. It spans
  // x 160 to 190 and y 26 to 56 around a badge at 170 to 186 and 30 to 46, and it starts below the
  // logo, which ends at y 24.
  EXPECT_EQ(Ink(image, 160, 26, 30, 30), At(badge.x, badge.y, badge.width, badge.height));
  // The badge's centre: 170 + 8 and 30 + 8.
  EXPECT_EQ(image.Pixel(At(178, 38, 1, 1).x, At(178, 38, 1, 1).y), kBlue);

  // The deleted badge waits for the window's next update, and goes with it.
  EXPECT_EQ(qvsDeleteElement(made), QVS_OK);
  // The look-up fails at once, before any repaint has taken the badge off the screen.
  EXPECT_EQ(Element(L"b1"), nullptr);
  static_cast<CQVSCtrlInst*>(instance)->RequestUpdate();
  EXPECT_TRUE(Ink(Capture(), 160, 26, 30, 30).Empty());
  EXPECT_EQ(qvsDeleteElement(nullptr), QVS_E_NULLARG);
}

TEST_F(ApiElementCreateTest, TextElementFromARecordIsATextInTheJournal) {
  // Has to be on before the capture, since the journal is filled by the painting that follows.
  gdi::EnableDrawJournal(true);
  tagQVSELMTXTINFO info{};
  // The bits pair with the four placement fields set below: 0x10 and 0x20 with left and top, 0x100
  // and 0x200 with width and height. A new field needs its bit here as well.
  info.mask = 0x10 | 0x20 | 0x100 | 0x200;
  info.left = 100;
  info.top = 30;
  info.width = 60;
  info.height = 18;
  // The text part has its own mask: 0x10 goes with content and 0x2 with the colour name.
  info.txtmask = 0x2 | 0x10;
  info.textcolorname = L"RGB(0,0,255)";
  info.content = L"Paid";
  void* made = nullptr;
  ASSERT_EQ(qvsCreateTextElement(dlg, nullptr, L"paid", &info, nullptr, nullptr, &made), QVS_OK);
  ASSERT_EQ(Element(L"paid"), made);
  const pelk::testing::ScreenImage image = Capture();
  const std::vector<std::wstring> texts = DrawnTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), L"Paid"), texts.end());
  const pelk::testing::PixelRect ink = Ink(image, 100, 30, 60, 18);
  EXPECT_FALSE(ink.Empty());
  // Accepts a strong blue with little red instead of an exact colour, because smoothed glyph edges
  // can blend with the background. 0x0000FF passes; white fails on its red of 0xFF and black on
  // its blue of 0. Ink returns image coordinates, so the loop indexes the image directly.
  bool blue = false;  // in the record's colour
  for (int y = ink.y; y < ink.y + ink.height; ++y)
    for (int x = ink.x; x < ink.x + ink.width; ++x)
      blue = blue || ((image.Pixel(x, y) & 0xFF) > 0xC0 && (image.Pixel(x, y) >> 16) < 0x80);
  EXPECT_TRUE(blue);
  // It is a text: it has a "content" (a group would not).
  wchar_t content[16] = {};
  EXPECT_EQ(qvsGetElementProp(made, L"content", content, 16, nullptr), QVS_OK);
  EXPECT_STREQ(content, L"Paid");
  void* again = nullptr;
  EXPECT_EQ(qvsCreateTextElement(dlg, nullptr, L"paid", &info, nullptr, nullptr, &again),
            QVS_E_ALREADYEXISTS);
  EXPECT_EQ(again, nullptr);
}

TEST_F(ApiElementCreateTest, ControlElementFromARecordHostsTheChildWindow) {
  // For a child window the menu argument is its control id. This 103 has to equal info.wndid, by
  // which the element finds the window.
  HWND child = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, dlg,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(103)), nullptr, nullptr);
  ASSERT_NE(child, nullptr);
  tagQVSELMCTLINFO info{};
  info.mask = 0x10 | 0x20 | 0x100 | 0x200;
  info.left = 100;
  info.top = 30;
  info.width = 50;
  info.height = 20;
  info.ctlmask = 0x2;
  info.wndid = 103;
  void* made = nullptr;
  // The sibling to follow is given as a path here, whereas the text form takes a handle.
  ASSERT_EQ(qvsCreateCtrlElement(dlg, nullptr, L"host", &info, nullptr, L"title", &made), QVS_OK);
  ASSERT_EQ(Element(L"host"), made);
  // Lets the pending layout run; the element's place reaches the child window through it.
  pelk::testing::Pump();
  RECT placed{};
  GetWindowRect(child, &placed);
  // GetWindowRect answers in screen coordinates. Mapping the RECT as two points turns both corners
  // into client coordinates of the dialog.
  MapWindowPoints(HWND_DESKTOP, dlg, reinterpret_cast<POINT*>(&placed), 2);
  // The child was created at 0,0 with a size of 10 by 10, so these four values can only come from
  // the element's layout.
  EXPECT_EQ(placed.left, 100);
  EXPECT_EQ(placed.top, 30);
  EXPECT_EQ(placed.right - placed.left, 50);
  EXPECT_EQ(placed.bottom - placed.top, 20);
  void* again = nullptr;
  EXPECT_EQ(qvsCreateCtrlElement(dlg, nullptr, L"host", &info, nullptr, nullptr, &again),
            QVS_E_ALREADYEXISTS);
  EXPECT_EQ(qvsCreateCtrlElement(nullptr, nullptr, L"host2", &info, nullptr, nullptr, &again),
            QVS_E_WNDNOTFOUND);
}

// A new element goes only into a group of the window, after one of that
// group's own children: anything else is refused and nothing is made.
TEST_F(ApiElementCreateTest, NewElementGoesOnlyIntoAGroupAfterItsOwnChild) {
  // Left and top stay 0 from the initialisation although their bits are set. The rows are about
  // parent and sibling, so the place does not matter.
  tagQVSELMTXTINFO text{};
  text.mask = 0x10 | 0x20 | 0x100 | 0x200;
  text.width = 20;
  text.height = 10;
  tagQVSELMCTLINFO control{};
  control.mask = text.mask;
  control.width = 20;
  control.height = 10;
  struct Case {
    const char* what;
    const wchar_t* name;
    const wchar_t* parent;
    const wchar_t* after;  // a handle for a text, a path for a control element
    bool ctrl;
    int code;
  };
  // Both elements of a refused row may exist and still not belong together: "title" is a top-level
  // element, so nothing can follow it inside "save", and "pay/card" lives in "pay", so it cannot
  // be followed at the top level.
  const Case cases[] = {
      {"a text as the parent", L"n1", L"title", nullptr, false, QVS_E_CREATEFAILED},
      {"a control element as the parent", L"n2", L"okhost", nullptr, true, QVS_E_CREATEFAILED},
      {"after a top-level element, under a group", L"n3", L"save", L"title", false, QVS_E_CREATEFAILED},
      {"after another group's child", L"n4", L"save", L"pay/card", false, QVS_E_CREATEFAILED},
      {"after a child, at the top level", L"n5", nullptr, L"pay/card", false, QVS_E_CREATEFAILED},
      {"after a path inside a group, at the top level", L"n6", nullptr, L"pay/card", true,
       QVS_E_CREATEFAILED},
      {"after the group's own child", L"n7", L"save", L"label", false, QVS_OK},
      {"after the group's own child by path", L"n8", L"save", L"label", true, QVS_OK},
  };
  // Counted before the rows run, so that the total afterwards also reveals an element that a
  // refused call left in the group.
  const int children = static_cast<CQVSDrawElementGroupInst*>(Element(L"save"))->Children().GetChildCount();
  int added = 0;
  for (const Case& c : cases) {
    void* parent = c.parent != nullptr ? Element(c.parent) : nullptr;
    void* made = reinterpret_cast<void*>(0x1);
    const int code = c.ctrl ? qvsCreateCtrlElement(dlg, nullptr, c.name, &control, parent, c.after, &made)
                            : qvsCreateTextElement(dlg, nullptr, c.name, &text, parent,
                                                   c.after != nullptr ? Element(c.after) : nullptr, &made);
    EXPECT_EQ(code, c.code) << c.what;
    if (code == QVS_OK) {
      ++added;
      // The path is built from c.parent, so an accepted row must name a parent, as both of them
      // do.
      EXPECT_EQ(made, Element((std::wstring(c.parent) + L"/" + c.name).c_str())) << c.what;
    } else {
      EXPECT_EQ(made, nullptr) << c.what;
      EXPECT_EQ(Element(c.name), nullptr) << c.what << ": nothing at the top level";
    }
  }
  // Two rows are accepted, so "save" must have grown by exactly two, while "pay" keeps its cash,
  // card and voucher.
  EXPECT_EQ(static_cast<CQVSDrawElementGroupInst*>(Element(L"save"))->Children().GetChildCount(),
            children + added);
  EXPECT_EQ(static_cast<CQVSDrawElementGroupInst*>(Element(L"pay"))->Children().GetChildCount(), 3);
}

TEST_F(ApiElementCreateTest, ParentsAndChildren) {
  void* parent = reinterpret_cast<void*>(0x1);
  EXPECT_EQ(qvsGetParentElement(Element(L"pay/card"), &parent), QVS_OK);
  EXPECT_EQ(parent, Element(L"pay"));
  // An element at the top level has no parent element, which is answered as not found rather than
  // as success with null.
  EXPECT_EQ(qvsGetParentElement(Element(L"pay"), &parent), QVS_E_NOTFOUND);
  EXPECT_EQ(qvsGetParentElement(nullptr, &parent), QVS_E_NULLARG);

  LogCapture log(folder);
  EXPECT_EQ(qvsDeleteAllChildElements(Element(L"title")), QVS_E_NOTGROUP);
  EXPECT_EQ(qvsDeleteAllChildElements(nullptr), QVS_E_NULLARG);
  // Empties the group but keeps the group itself, as the next look-ups show.
  EXPECT_EQ(qvsDeleteAllChildElements(Element(L"pay")), QVS_OK);
  EXPECT_NE(Element(L"pay"), nullptr);
  for (const wchar_t* gone : {L"pay/cash", L"pay/card", L"pay/voucher"})
    EXPECT_EQ(Element(gone), nullptr) << gone;
  const std::string text = log.Text();
  EXPECT_NE(text.find("instance is not a group:name=title"), std::string::npos);
  EXPECT_NE(text.find("delete instance childs:name=pay,parent="), std::string::npos);

  // A deleted child leaves its group and the look-ups; its siblings stay.
  EXPECT_EQ(qvsDeleteElement(Element(L"save/label")), QVS_OK);
  EXPECT_EQ(Element(L"save/label"), nullptr);
  EXPECT_NE(Element(L"save"), nullptr);
}

TEST_F(ApiElementCreateTest, DeletedElementTakesItsTooltipAlong) {
  CQVSWndPanel* panel = g_qvsWndMang.FindWndPanel(dlg);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(qvsSetElementProp(Element(L"title"), L"tooltip", L"The till", nullptr, 0), QVS_OK);
  // The mouse comes from an empty place over an element: its tip shows.
  auto hover = [&](int x, int y) {
    SendMessageW(dlg, WM_MOUSEMOVE, 0, MAKELPARAM(185, 100));
    SendMessageW(dlg, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    return panel->GetTooltipTool();
  };
  CQVSDrawElementInst* tool = hover(20, 112);
  ASSERT_NE(tool, nullptr);
  // The hovered tool may be "save" itself or one of its children. "save" survives this call and
  // keeps its tip; a deleted child must not stay behind as a pointer in the panel.
  EXPECT_EQ(qvsDeleteAllChildElements(Element(L"save")), QVS_OK);
  // Only a tip of one of the children goes with them.
  EXPECT_EQ(panel->GetTooltipTool(), tool == Element(L"save") ? tool : nullptr);
  ASSERT_NE(hover(20, 12), nullptr);
  EXPECT_EQ(qvsDeleteElement(Element(L"title")), QVS_OK);
  EXPECT_EQ(panel->GetTooltipTool(), nullptr);
}

TEST_F(ApiElementCreateTest, ElementIdIntoCallersBuffer) {
  void* title = Element(L"title");
  struct Case {
    const char* what;
    void* element;
    // Counted in characters with the terminator: "title" needs 6, and with 5 the copy is cut to
    // "titl" plus its end.
    int length;
    const wchar_t* child;
    int code;
    const wchar_t* copied;
  };
  const Case cases[] = {
      {"room for the id and its end", title, 6, nullptr, QVS_OK, L"title"},
      {"exactly the id's length", title, 5, nullptr, QVS_E_BUFFERTOOSMALL, L"titl"},
      {"one character", title, 1, nullptr, QVS_E_BUFFERTOOSMALL, L""},
      {"a group's child", Element(L"save"), 16, L"label", QVS_OK, L"label"},
      {"a child name on an element that is not a group", title, 16, L"label", QVS_OK, L"title"},
      {"a child that is missing", Element(L"save"), 16, L"nothing", QVS_E_NULLARG, nullptr},
      {"no element", nullptr, 16, nullptr, QVS_E_NULLARG, nullptr},
  };
  for (const Case& c : cases) {
    wchar_t buffer[32];
    // The filler makes a write past the given length visible. The array has to stay longer than
    // the largest length in the table, because buffer[c.length] is read.
    std::fill(std::begin(buffer), std::end(buffer), L'#');
    EXPECT_EQ(qvsGetElementId(c.element, buffer, c.length, c.child), c.code) << c.what;
    if (c.copied != nullptr) {
      EXPECT_STREQ(buffer, c.copied) << c.what;
      EXPECT_EQ(buffer[c.length], L'#') << c.what << ": nothing past the buffer";
    }
  }
}

TEST_F(ApiElementCreateTest, DrawElementIntoAMemoryDC) {
  HDC screen = GetDC(dlg);
  HDC dc = CreateCompatibleDC(screen);
  // Made from the window's DC, not from the memory DC: a new memory DC holds a monochrome 1 by 1
  // bitmap, and a bitmap compatible with it would be monochrome too.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 200, 140);
  ReleaseDC(dlg, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const RECT all{0, 0, 200, 140};
  // White is the background InkBounds compares with, so whatever is drawn later counts as ink.
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  void* hidden = nullptr;
  ASSERT_EQ(qvsCreateElement(dlg, nullptr, L"badge", QVS_ELMTYPE_RECT, L"hidden", static_cast<void*>(nullptr),
                             &hidden),
            QVS_OK);
  ASSERT_EQ(qvsSetElementProp(hidden, L"visible", L"false", nullptr, 1), QVS_OK);
  pelk::testing::Pump();
  struct Case {
    const char* what;
    HWND hwnd;
    const wchar_t* path;
    HDC dc;
    const RECT* rect;
    int code;
  };
  const Case cases[] = {
      {"no path", dlg, nullptr, dc, &all, QVS_E_NULLARG},
      {"no DC", dlg, L"logo", nullptr, &all, QVS_E_NULLARG},
      {"no rectangle", dlg, L"logo", dc, nullptr, QVS_E_NULLARG},
      {"a window not skinned", nullptr, L"logo", dc, &all, QVS_E_WNDNOTFOUND},
      {"a path that finds nothing", dlg, L"nothing", dc, &all, QVS_E_ELEMENTNOTFOUND},
      {"a hidden element", dlg, L"hidden", dc, &all, QVS_E_CREATEFAILED},
  };
  for (const Case& c : cases)
    EXPECT_EQ(qvsDrawElement(c.hwnd, nullptr, c.path, c.dc, c.rect), c.code) << c.what;
  // The refused calls above must have left the bitmap entirely white. This also makes it a clean
  // start for the logo.
  pelk::testing::ScreenImage before = ImageOfDC(dc, 200, 140);
  EXPECT_TRUE(pelk::testing::InkBounds(before, pelk::testing::PixelRect{0, 0, 200, 140}, kWhite).Empty());

  EXPECT_EQ(qvsDrawElement(dlg, instance, L"logo", dc, &all), QVS_OK);
  pelk::testing::ScreenImage image = ImageOfDC(dc, 200, 140);
  // Only the logo, where the dialog's skin has it (skin coordinates).
  const RECT logo = static_cast<CQVSDrawElementInst*>(Element(L"logo"))->GetArea();
  EXPECT_EQ(pelk::testing::InkBounds(image, pelk::testing::PixelRect{0, 0, 200, 140}, kWhite),
            (pelk::testing::PixelRect{logo.left, logo.top, 16, 16}));
  // The bitmap has to leave the DC before it is deleted, since GDI does not delete a bitmap that
  // is still selected.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

}  // namespace
}  // namespace api_skin
