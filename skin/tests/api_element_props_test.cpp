// Element properties through the host's exports, by name and by record: the
// codes, what reads back, and what the screen shows after the update.
#include <algorithm>
#include <functional>

#include "skin/instances/element_instance.h"
#include "skin/tests/api_skin_fixture.h"

namespace api_skin {
namespace {

// Writes element properties by name, as integer, as flag or through a record, and reads them back
// through the getters. Prop turns a read into a string that holds either the value or the error
// code, which lets one table compare both outcomes. The later tests look at timing: a change is
// recorded in the call, laid out and painted when messages are pumped, and seen through the
// capture, the draw journal or the element's area. Tests that count drawn texts have to switch the
// journal on first.
class ApiElementPropsTest : public ApiSkinTest {
 protected:
  void SetUp() override {
    ApiSkinTest::SetUp();
    ASSERT_NE(TillDialog(), nullptr);
  }
  // A property read back as text ("<code>" when it cannot be read).
  std::wstring Prop(void* element, const wchar_t* name, const wchar_t* child = nullptr) {
    wchar_t buffer[64] = {};
    // The code goes into the text in angle brackets, so a failed read cannot pass for an empty
    // value: QVS_E_NOTFOUND gives "<18>".
    const int code = qvsGetElementProp(element, name, buffer, 64, child);
    return code == QVS_OK ? std::wstring(buffer) : L"<" + std::to_wstring(code) + L">";
  }
  // Counts whole strings, so "Paid too" does not count as "Paid".
  static int Count(const std::vector<std::wstring>& texts, const wchar_t* text) {
    return static_cast<int>(std::count(texts.begin(), texts.end(), text));
  }
};

TEST_F(ApiElementPropsTest, PropertiesByName) {
  // The lambdas below capture these handles by reference, so both have to outlive the table.
  void* status = Element(L"status");
  void* save = Element(L"save");
  // Rows run in order on one dialog, and some read what an earlier one left: the refused toggle of
  // "content" still finds "Paid" from the first row, and the window that is not skinned leaves
  // "Till 2" in the title. Reordering or removing a row can therefore break a later one.
  struct Case {
    const char* what;
    std::function<int()> call;
    int code;
    // Deferred like the call, so that it sees the state after its own row. For flags the default
    // passed in is the opposite of the expected value, so a property that could not be read would
    // not pass by accident.
    std::function<std::wstring()> read;  // what reads back afterwards
    const wchar_t* expected;
  };
  const Case cases[] = {
      {"text on the element", [&] { return qvsSetElementProp(status, L"content", L"Paid", nullptr, 1); },
       QVS_OK, [&] { return Prop(status, L"content"); }, L"Paid"},
      {"text on a group's child", [&] { return qvsSetElementProp(save, L"content", L"Go", L"label", 1); },
       QVS_OK, [&] { return Prop(save, L"content", L"label"); }, L"Go"},
      {"a group's child that is missing",
       [&] { return qvsSetElementProp(save, L"content", L"x", L"none", 1); }, QVS_E_NOTFOUND,
       [&] { return Prop(save, L"content", L"none"); }, L"<18>"},
      {"a name the element does not have",
       [&] { return qvsSetElementProp(status, L"nosuch", L"1", nullptr, 1); }, QVS_E_NOTSUPPORTED,
       [&] { return Prop(status, L"nosuch"); }, L"<19>"},
      {"no element", [&] { return qvsSetElementProp(nullptr, L"content", L"x", nullptr, 1); }, QVS_E_NULLARG,
       [&] { return Prop(nullptr, L"content"); }, L"<11>"},
      {"by path",
       [&] { return qvsSetElementProp(dlg, nullptr, L"title", L"content", L"Till 2", nullptr, 1); }, QVS_OK,
       [&] { return Prop(Element(L"title"), L"content"); }, L"Till 2"},
      {"by path below a parent",
       [&] { return qvsSetElementProp(dlg, instance, L"label", L"content", L"Keep", save, 0); }, QVS_OK,
       [&] { return Prop(Element(L"save/label"), L"content"); }, L"Keep"},
      {"a path that finds nothing",
       [&] { return qvsSetElementProp(dlg, nullptr, L"nothing", L"content", L"x", nullptr, 1); },
       QVS_E_NOTFOUND, [] { return std::wstring(); }, L""},
      {"a window not skinned",
       [&] { return qvsSetElementProp(nullptr, nullptr, L"title", L"content", L"x", nullptr, 1); },
       QVS_E_NOTFOUND, [&] { return Prop(Element(L"title"), L"content"); }, L"Till 2"},
      {"an integer", [&] { return qvsSetElementPropInt(status, L"width", 140, nullptr, 1); }, QVS_OK,
       [&] {
         int value = -1;
         // Code and value are joined, so "0:140" checks that the read succeeded as well as what it
         // returned.
         const int code = qvsGetElementPropInt(status, L"width", &value, nullptr);
         return std::to_wstring(code) + L":" + std::to_wstring(value);
       },
       L"0:140"},
      {"an integer by path",
       [&] { return qvsSetElementPropInt(dlg, nullptr, L"save", L"index", 5, nullptr, 1); }, QVS_OK,
       [&] { return Prop(save, L"index"); }, L"5"},
      {"an integer by a path that finds nothing",
       [&] { return qvsSetElementPropInt(dlg, nullptr, L"x", L"index", 5, nullptr, 1); }, QVS_E_NOTFOUND,
       [] { return std::wstring(); }, L""},
      {"a boolean", [&] { return qvsSetElementPropBool(status, L"clipsiblings", 1, nullptr, 1); }, QVS_OK,
       [&] { return std::to_wstring(qvsGetElementPropBool(status, L"clipsiblings", 0, nullptr)); }, L"1"},
      {"a boolean by path",
       [&] { return qvsSetElementPropBool(dlg, nullptr, L"pay/card", L"check", 1, nullptr, 1); }, QVS_OK,
       [&] { return std::to_wstring(qvsGetElementPropBool(Element(L"pay"), L"check", 0, L"card")); }, L"1"},
      {"a boolean by a path that finds nothing",
       [&] { return qvsSetElementPropBool(dlg, nullptr, L"pay/x", L"check", 1, nullptr, 1); }, QVS_E_NOTFOUND,
       [] { return std::wstring(); }, L""},
      {"toggle", [&] { return qvsToggleElementProp(status, L"clipsiblings", nullptr, 0); }, QVS_OK,
       [&] { return std::to_wstring(qvsGetElementPropBool(status, L"clipsiblings", 1, nullptr)); }, L"0"},
      {"toggle a name that is no flag", [&] { return qvsToggleElementProp(status, L"content", nullptr, 0); },
       QVS_E_NOTSUPPORTED, [&] { return Prop(status, L"content"); }, L"Paid"},
      {"toggle by path",
       [&] { return qvsToggleElementProp(dlg, nullptr, L"status", L"template", nullptr, 1); }, QVS_OK,
       [&] { return std::to_wstring(qvsGetElementPropBool(status, L"template", 0, nullptr)); }, L"1"},
      {"toggle by a path that finds nothing",
       [&] { return qvsToggleElementProp(dlg, nullptr, L"x", L"visible", nullptr, 1); }, QVS_E_NOTFOUND,
       [] { return std::wstring(); }, L""},
      {"toggle no element", [&] { return qvsToggleElementProp(nullptr, L"visible", nullptr, 0); },
       QVS_E_NULLARG, [] { return std::wstring(); }, L""},
  };
  for (const Case& c : cases) {
    // The call has to come before the read; these two lines are where the row's functions actually
    // run.
    EXPECT_EQ(c.call(), c.code) << c.what;
    EXPECT_EQ(c.read(), c.expected) << c.what;
  }
}

TEST_F(ApiElementPropsTest, ReadingProperties) {
  void* title = Element(L"title");
  void* save = Element(L"save");
  // A missing property, or a missing child, reads as the default.
  for (int fallback : {0, 1}) {
    // Tried with both defaults, because a getter that returned a fixed value would still pass with
    // one of them.
    EXPECT_EQ(qvsGetElementPropBool(title, L"nosuch", fallback, nullptr), fallback);
    EXPECT_EQ(qvsGetElementPropBool(save, L"visible", fallback, L"none"), fallback);
  }
  EXPECT_EQ(qvsGetElementPropBool(title, L"visible", 0, nullptr), 1);
  // A null element gives the error code in place of the flag, not the default, so the result here
  // is neither 0 nor 1.
  EXPECT_EQ(qvsGetElementPropBool(nullptr, L"visible", 0, nullptr), QVS_E_NULLARG);

  // "Till 1" takes 6 characters and the terminator.
  wchar_t buffer[8];
  std::fill(std::begin(buffer), std::end(buffer), L'#');
  // A length of 6 leaves room for five characters and the terminator at index 5, hence "Till "
  // with its blank. Index 6 still holds the filler, which shows that the call kept to the length.
  EXPECT_EQ(qvsGetElementProp(title, L"content", buffer, 6, nullptr), QVS_E_BUFFERTOOSMALL);
  EXPECT_STREQ(buffer, L"Till ");
  EXPECT_EQ(buffer[6], L'#');
  EXPECT_EQ(qvsGetElementProp(title, L"content", buffer, 7, nullptr), QVS_OK);
  EXPECT_STREQ(buffer, L"Till 1");

  int value = -1;
  // Two different failures: the element exists but lacks the property, or the named child is
  // missing below the group.
  EXPECT_EQ(qvsGetElementPropInt(title, L"nosuch", &value, nullptr), QVS_E_NOTSUPPORTED);
  EXPECT_EQ(qvsGetElementPropInt(save, L"left", &value, L"none"), QVS_E_NOTFOUND);
  EXPECT_EQ(qvsGetElementPropInt(nullptr, L"left", &value, nullptr), QVS_E_NULLARG);
}

TEST_F(ApiElementPropsTest, PropertiesByRecord) {
  void* logo = Element(L"logo");
  void* save = Element(L"save");
  tagQVSELMINFO info{};
  // On a read the mask is input: it selects the fields to fill. These five bits go with visible,
  // left, top, width and height.
  info.mask = 0x4 | 0x10 | 0x20 | 0x100 | 0x200;
  info.right = 12345;  // not asked for: left alone
  ASSERT_EQ(qvsGetElementProp(logo, &info, nullptr), QVS_OK);
  EXPECT_EQ(info.visible, 1);
  EXPECT_EQ(info.left, 170);
  EXPECT_EQ(info.top, 8);
  EXPECT_EQ(info.width, 16);
  EXPECT_EQ(info.height, 16);
  EXPECT_EQ(info.right, 12345);

  tagQVSELMINFO texts{};
  // Asks for the two texts checked below; 0x40000 is also the bit used for writing the tooltip
  // further down.
  texts.mask = 0x8000 | 0x40000;
  ASSERT_EQ(qvsGetElementProp(save, &texts, nullptr), QVS_OK);
  EXPECT_STREQ(texts.command, L"101");
  EXPECT_STREQ(texts.tooltip, L"Save the order");

  tagQVSELMINFO none{};
  // A record whose mask selects nothing is refused for reading and for writing, rather than
  // accepted as a call with no effect.
  EXPECT_EQ(qvsGetElementProp(logo, &none, nullptr), QVS_E_NOTSUPPORTED);
  EXPECT_EQ(qvsSetElementProp(logo, &none, nullptr, 1), QVS_E_NOTSUPPORTED);
  EXPECT_EQ(qvsGetElementProp(nullptr, &info, nullptr), QVS_E_NULLARG);
  EXPECT_EQ(qvsSetElementProp(static_cast<void*>(nullptr), &info, nullptr, 1), QVS_E_NULLARG);

  tagQVSELMINFO tip{};
  tip.mask = 0x40000;
  tip.tooltip = L"Keep it";
  EXPECT_EQ(qvsSetElementProp(dlg, nullptr, L"save", &tip, nullptr, 1), QVS_OK);
  EXPECT_EQ(Prop(save, L"tooltip"), L"Keep it");
  // The record form by path answers a missing element with QVS_E_WNDNOTFOUND, where the form by
  // name gives QVS_E_NOTFOUND. A window that is not skinned gives QVS_E_NOTFOUND in both.
  EXPECT_EQ(qvsSetElementProp(dlg, nullptr, L"nothing", &tip, nullptr, 1), QVS_E_WNDNOTFOUND);
  EXPECT_EQ(qvsSetElementProp(nullptr, nullptr, L"save", &tip, nullptr, 1), QVS_E_NOTFOUND);
}

TEST_F(ApiElementPropsTest, ChangesShowOnTheScreen) {
  // Switched on before the changes, so that the paint they lead to is recorded for the count at
  // the end.
  gdi::EnableDrawJournal(true);
  // A record moves the logo.
  tagQVSELMINFO moved{};
  moved.mask = 0x10 | 0x20;
  moved.left = 120;
  moved.top = 30;
  ASSERT_EQ(qvsSetElementProp(Element(L"logo"), &moved, nullptr, 1), QVS_OK);
  // A name changes the save button's colour.
  ASSERT_EQ(qvsSetElementProp(dlg, nullptr, L"save", L"bkcolor", L"RGB(200,0,0)", nullptr, 1), QVS_OK);
  // A text record changes the status text; on the logo only its common part applies.
  tagQVSELMTXTINFO text{};
  // Only the text part is marked; the common mask stays 0 for this first use, so the status keeps
  // its place and visibility.
  text.txtmask = 0x10;
  text.content = L"Closed";
  ASSERT_EQ(qvsSetElementProp(Element(L"status"), &text, nullptr, 1), QVS_OK);
  // Gives the record a common part, since the logo has no content to take from the text part.
  text.mask = 0x4;
  text.visible = 1;
  EXPECT_EQ(qvsSetElementProp(Element(L"logo"), &text, nullptr, 1), QVS_OK);
  EXPECT_EQ(Prop(Element(L"logo"), L"content"), L"<19>");

  const pelk::testing::ScreenImage image = Capture();
  // The area runs from x 110 to 190 and y 0 to 56, so it holds both the old place at 170,8 and the
  // new one at 120,30. Ink that matches the new place alone proves that the old one was cleared.
  EXPECT_EQ(Ink(image, 110, 0, 80, 56), At(120, 30, 16, 16));
  EXPECT_EQ(image.Pixel(At(120, 30, 1, 1).x + 8, At(120, 30, 1, 1).y + 8), kRed);
  // 200 is 0xC8, and pixels are read as red, green, blue from the high byte down.
  EXPECT_EQ(image.Pixel(At(12, 112, 1, 1).x, At(12, 112, 1, 1).y), 0xC80000u);
  EXPECT_EQ(Count(DrawnTexts(), L"Closed"), 1);
}

TEST_F(ApiElementPropsTest, RedrawPaintsOnceAfterTheLoopTurn) {
  gdi::EnableDrawJournal(true);
  // Brings the window up to date, and the read after it empties the journal. Without these two
  // lines, texts from the first paint would be counted below.
  Capture();
  DrawnTexts();
  ASSERT_EQ(qvsSetElementProp(Element(L"status"), L"content", L"Paid", nullptr, 1), QVS_OK);
  // Changes the same text again before any message is handled, once by handle and once by path, so
  // that the two requests have to end in one paint.
  ASSERT_EQ(qvsSetElementProp(dlg, nullptr, L"status", L"content", L"Paid too", nullptr, 1), QVS_OK);
  EXPECT_EQ(DrawnTexts(), std::vector<std::wstring>{}) << "nothing is painted inside the call";
  pelk::testing::Pump();
  const std::vector<std::wstring> texts = DrawnTexts();
  // The first value was replaced before the paint and must never have reached the screen.
  EXPECT_EQ(Count(texts, L"Paid"), 0);
  EXPECT_EQ(Count(texts, L"Paid too"), 1);
}

TEST_F(ApiElementPropsTest, RedrawZeroWaitsForTheNextUpdate) {
  // Returns a copy of the laid-out rectangle, so "before" keeps the old place while the element
  // moves.
  auto area = [](void* element) { return static_cast<CQVSDrawElementInst*>(element)->GetArea(); };
  // A hidden logo: moving it asks for nothing by itself.
  void* logo = Element(L"logo");
  // Hidden first, and pumped, so that the update this change asks for is over before the move is
  // tested.
  ASSERT_EQ(qvsSetElementPropBool(logo, L"visible", 0, nullptr, 1), QVS_OK);
  pelk::testing::Pump();
  const RECT before = area(logo);
  ASSERT_EQ(qvsSetElementPropInt(logo, L"left", 120, nullptr, 0), QVS_OK);
  pelk::testing::Pump();
  // The definition has the new left, but the area is still the old one because no layout has run
  // since.
  EXPECT_EQ(area(logo).left, before.left);
  // The next update, asked for by any change, lays it out.
  ASSERT_EQ(qvsSetElementProp(Element(L"status"), L"content", L"Next", nullptr, 1), QVS_OK);
  pelk::testing::Pump();
  // The logo started at left 170, so 120 is 50 less. The update was asked for by the status text,
  // which shows that the layout covers the waiting change too.
  EXPECT_EQ(area(logo).left, before.left - 50);
  // With redraw 1 the move is laid out after the loop turn.
  ASSERT_EQ(qvsSetElementPropInt(dlg, nullptr, L"logo", L"left", 150, nullptr, 1), QVS_OK);
  pelk::testing::Pump();
  // 150 is 20 less than the original 170; "before" is still the rectangle from the start, not the
  // one from the previous step.
  EXPECT_EQ(area(logo).left, before.left - 20);
}

}  // namespace
}  // namespace api_skin
