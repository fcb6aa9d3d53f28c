// One skin document holding a window of every control kind with its info
// child, and a window whose element tree holds a control element of every
// kind: each loads as its kind's class, records its info child, names its
// window class and clones to its own class. Each kind adds its rows below.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

#include "skin/ctrlskins/animation_skin.h"
#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/ctrlskins/dialog_skin.h"
#include "skin/ctrlskins/edit_skin.h"
#include "skin/ctrlskins/scrollbar_skin.h"
#include "skin/elements/draw_ctrl.h"
#include "skin/tests/pane_kinds_fixture.h"
#include "skin/tests/skin_set_fixture.h"

namespace {

struct WindowRow {
  const char* type;  // the window's "type"
  const char* info;  // its info child
  UINT infoType;
  const wchar_t* windowClass;
  bool keepsInfoPos = true;  // the panel and the progress bar keep no position of their info child
};

const WindowRow kWindows[] = {
    {"button", "<buttoninfo subtype=\"checkbox\"/>", 50, L"Button"},
    // Edit, calendar and the window-class kinds.
    {"edit", "<editinfo prompt=\"p\"/>", 57, L"Edit"},
    {"richedit", "<editinfo multiline=\"true\"/>", 74, L"Richedit"},
    {"calendar", "<calendarinfo titlebkcolor=\"RGB(0,0,255)\"/>", 95, L"SysMonthCal32"},
    {"animate", "<animateinfo start=\"false\"/>", 48, L"SysAnimate32"},
    {"dialog", "<dialoginfo minwidth=\"300\"/>", 55, L"#32770"},
    {"scrollbar", "<scrollinfo width=\"17\"/>", 76, L"ScrollBar"},
    {"static", "<staticinfo textelement=\"label\"/>", 83, L"Static"},
    {"slider", "<sliderinfo orient=\"vert\"/>", 79, L"msctls_trackbar32"},
    // List view, list box, header and combo box.
    {"listview", "<lvinfo mode=\"report\"/>", 69, L"SysListView32"},
    {"listbox", "<listboxinfo itemheight=\"20\"/>", 67, L"ListBox"},
    {"combolistbox", "<listboxinfo/>", 67, L"ListBox"},
    {"headerctrl", "<headerinfo itemheight=\"24\"/>", 61, L"SysHeader32"},
    {"combobox", "<comboboxinfo combotype=\"dropdownlist\"/>", 52, L"ComboBox"},
    // Pane control, grid button panel, grid, panel, splitter, progress and tray.
    {"panectrl", "<panectrl titleheight=\"30\"/><pcitem/>", 65, L"QVS_PANE"},
    {"qvgridbtnpanel", "<qvgbpinfo newbtntemp=\"b\"/>", 63, L""},
    {"grid", "<gridinfo itemwidth=\"40\"/><griditem/>", 59, L"QVS_GRID"},
    {"panel", "<panelinfo layoutelement=\"lay\"/>", 93, L"QVS_PANEL", false},
    {"splitter", "<splitterinfo leftmin=\"8\"/>", 81, L"QVS_SPLITTER"},
    {"progress", "<progressinfo toppad=\"8\"/>", 73, L"msctls_progress32", false},
    {"trayctrl", "<trayinfo trayid=\"7\"/>", 89, L"QVS_TRAYCTRL"},
    // Tool bar, tab, tree and menu.
    {"toolbar", "<tbinfo itemwidth=\"24\"/><tbitem id=\"i\"/>", 87, L"toolbarwindow32"},
    {"tabctrl", "<tbinfo/><tabinfo marginleft=\"2\"/>", 85, L"SysTabControl32"},
    {"tree", "<treeinfo indent=\"8\"/><treeitem id=\"i\"/>", 91, L"SysTreeView32"},
    {"menu", "<menuinfo itemheight=\"20\"/><menuitem id=\"i\"/>", 71, L"#32768"},
};

struct ElementRow {
  const char* tag;
  UINT type;
  const wchar_t* windowName;  // used when "window" is empty
};

const ElementRow kElements[] = {
    {"button", 24, L"button"},
    {"checkbox", 24, L"checkbox"},
    // Edit and calendar.
    {"edit", 25, L"edit"},
    {"calendar", 31, L"calendar"},
    // List view, list box, header and combo box.
    {"listview", 29, L"listview"},
    {"listbox", 30, L"listbox"},
    {"header", 28, L"headerctrl"},
    {"combobox", 26, L"combobox"},
    // Grid, panel, splitter, progress and tray.
    {"grid", 27, L"grid"},
    {"panel", 32, L"panel"},
    {"splitter", 38, L"splitter"},
    {"progress", 33, L"progress"},
    {"tray", 36, L"trayctrl"},
    // Tool bar, tab and tree.
    {"toolbar", 34, L"toolbar"},
    {"tab", 35, L"tabctrl"},
    {"tree", 37, L"tree"},
};

struct RootRow {
  UINT type;
  const wchar_t* id;
};

// The kind roots built as their kind's class (a plain root names no window class).
const RootRow kRoots[] = {
    {49, L"Button"},
    // Edit, calendar and the window-class kinds.
    {56, L"Edit"},
    {94, L"Calendars"},
    {47, L"Animation"},
    {54, L"Dialog"},
    {75, L"ScrollBar"},
    {82, L"Static"},
    {78, L"Slider"},
    // List view, list box, header and combo box.
    {68, L"ListViews"},
    {66, L"ListBoxs"},
    {60, L"Header"},
    {51, L"Comboboxes"},
    // Pane control, grid button panel, grid, panel, splitter, progress and tray.
    {64, L"PaneCtrl"},
    {62, L"QVGridBtnPanel"},
    {58, L"Grids"},
    {92, L"Panels"},
    {80, L"SplitterControl"},
    {72, L"Progress"},
    {88, L"Tray"},
    // Tool bar, tab, tree and menu.
    {86, L"Toolbar"},
    {84, L"TabCtrl"},
    {90, L"Tree"},
    {70, L"Menu"},
};

class KindsDocumentTest : public SkinSetTest {
 protected:
  void SetUp() override {
    std::string text = "<theme><manifest/><dswindow>";
    for (const WindowRow& row : kWindows)
      text += std::string("<window name=\"w_") + row.type + "\" type=\"" + row.type + "\"><property/>" +
              row.info + "</window>";
    text += "<window name=\"page\">";
    for (const ElementRow& row : kElements)
      text += std::string("<") + row.tag + " id=\"e_" + row.tag + "\"/>";
    text += "</window></dswindow></theme>";
    LoadDocument(text);
  }
};

TEST_F(KindsDocumentTest, EveryWindowKindLoadsAsItsClass) {
  for (const WindowRow& row : kWindows) {
    const CQVString name(("w_" + std::string(row.type)).c_str());
    auto* info = Window<CQVSCtrl>(name);
    ASSERT_NE(info, nullptr) << row.type;
    EXPECT_EQ(info->GetType(), row.infoType) << row.type;
    ASSERT_NE(info->GetWindowClassName(), nullptr) << row.type;
    EXPECT_STREQ(info->GetWindowClassName(), row.windowClass) << row.type;
    EXPECT_EQ(info->m_dwInfoPos != 0, row.keepsInfoPos) << row.type;
    std::unique_ptr<CQVSObject> clone(info->Clone(info->GetObjId()));
    ASSERT_NE(clone, nullptr) << row.type;
    const CQVSObject& copy = *clone;  // typeid of a plain reference: no call inside it
    EXPECT_EQ(typeid(copy), typeid(*info)) << row.type;
    EXPECT_EQ(clone->GetType(), row.infoType) << row.type;
  }
}

TEST_F(KindsDocumentTest, EveryKindRootIsOfItsKindsClass) {
  CQVSObject* page = set.FindWindowObj(L"page", L'-');
  ASSERT_NE(page, nullptr);
  CQVSXml* document = set.FindDocument(page->GetObjId());
  ASSERT_NE(document, nullptr);
  for (const RootRow& row : kRoots) {
    CQVSCtrl* root = nullptr;
    for (const auto& object : document->GetObjects()) {
      if (object->GetType() == row.type) root = dynamic_cast<CQVSCtrl*>(object.get());
    }
    ASSERT_NE(root, nullptr) << row.type;
    EXPECT_STREQ(root->GetId().GetString(), row.id) << row.type;
    EXPECT_NE(root->GetWindowClassName(), nullptr) << row.type;
  }
}

TEST_F(KindsDocumentTest, EveryControlElementLoadsAsItsClass) {
  auto* page = Window<CQVSCtrl>(L"page");
  ASSERT_NE(page, nullptr);
  for (const ElementRow& row : kElements) {
    const CQVString id(("e_" + std::string(row.tag)).c_str());
    auto* element = dynamic_cast<CQVSDrawElementCtrl*>(page->FindElement(id, row.type));
    ASSERT_NE(element, nullptr) << row.tag;
    EXPECT_EQ(element->GetType(), row.type) << row.tag;
    EXPECT_STREQ(element->GetWindowName().GetString(), row.windowName) << row.tag;
    std::unique_ptr<CQVSObject> clone(element->Clone(QVS_RUNTIME_OBJID));
    ASSERT_NE(clone, nullptr) << row.tag;
    const CQVSObject& copy = *clone;
    EXPECT_EQ(typeid(copy), typeid(*element)) << row.tag;
  }
}

// Edit, dialog, animation and scroll bar: with different horizontal and
// vertical scales each size is scaled along its own axis.
class EditKindAxesTest : public SkinSetTest {};

TEST_F(EditKindAxesTest, SizesFollowTheirAxis) {
  SkewedScale scale;
  LoadWindows(
      "<window name=\"e\" type=\"edit\"><editinfo marginleft=\"8\" marginright=\"12\"/></window>"
      "<window name=\"d\" type=\"dialog\"><dialoginfo captionheight=\"20\" minwidth=\"40\" "
      "maxwidth=\"80\" "
      "minheight=\"60\" maxheight=\"100\" clientstarty=\"4\"/></window>"
      "<window name=\"a\" type=\"animate\"><animateinfo width=\"16\" height=\"24\"/></window>"
      "<window name=\"s\" type=\"scrollbar\"><scrollinfo width=\"8\" height=\"10\" interval=\"4\" "
      "splitwidth=\"2\"/></window>");
  auto* e = Window<CQVSEdit>(L"e");
  auto* d = Window<CQVSDialog>(L"d");
  auto* a = Window<CQVSAnimation>(L"a");
  auto* s = Window<CQVSScrollBar>(L"s");
  ASSERT_TRUE(e && d && a && s);
  struct Case {
    const char* name;
    const CQVSSizeValue& size;
    int design;
    bool vertical;
  } const cases[] = {
      {"marginleft", e->m_marginLeft, 8, false},       {"marginright", e->m_marginRight, 12, false},
      {"captionheight", d->m_captionHeight, 20, true}, {"minwidth", d->m_minWidth, 40, false},
      {"maxwidth", d->m_maxWidth, 80, false},          {"minheight", d->m_minHeight, 60, true},
      {"maxheight", d->m_maxHeight, 100, true},        {"clientstarty", d->m_clientStartY, 4, true},
      {"animate width", a->m_width, 16, false},        {"animate height", a->m_height, 24, true},
      {"scroll width", s->m_width, 8, false},          {"scroll height", s->m_height, 10, true},
      {"interval", s->m_interval, 4, false},           {"splitwidth", s->m_splitWidth, 2, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.size.m_value, c.design) << c.name;
    EXPECT_EQ(c.size.m_scaled, c.vertical ? SkewedScale::Y(c.design) : SkewedScale::X(c.design)) << c.name;
  }
  // A write by name scales along the row's axis too.
  ASSERT_EQ(e->PutPropText(L"marginleft", L"20", L"API", nullptr), QVS_OK);
  EXPECT_EQ(e->m_marginLeft.m_scaled, SkewedScale::X(20));
}

}  // namespace
