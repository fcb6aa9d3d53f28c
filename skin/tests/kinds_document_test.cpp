// One skin document holding a window of every control kind with its info
// child, and a window whose element tree holds a control element of every
// kind: each loads as its kind's class, records its info child, names its
// window class and clones to its own class. Each kind adds its rows below.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <typeinfo>

#include "skin/ctrl_skin.h"
#include "skin/draw_ctrl.h"
#include "skin/tests/skin_set_fixture.h"

namespace {

struct WindowRow {
  const char* type;  // the window's "type"
  const char* info;  // its info child
  UINT infoType;
  const wchar_t* windowClass;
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
    // Tool bar, tab (a tool bar by its tag name) and tree.
    {"toolbar", 34, L"toolbar"},
    {"tab", 35, L"toolbar"},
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
    std::ofstream(folder.NativePath("kinds.xml")) << text;
    ASSERT_EQ(set.LoadXMLFile(L"kinds.xml"), QVS_S_OK);
  }
};

TEST_F(KindsDocumentTest, EveryWindowKindLoadsAsItsClass) {
  for (const WindowRow& row : kWindows) {
    const CQVString name(("w_" + std::string(row.type)).c_str());
    auto* info = dynamic_cast<CQVSCtrl*>(set.FindWindowObj(name, L'-'));
    ASSERT_NE(info, nullptr) << row.type;
    EXPECT_EQ(info->GetType(), row.infoType) << row.type;
    ASSERT_NE(info->GetWindowClassName(), nullptr) << row.type;
    EXPECT_STREQ(info->GetWindowClassName(), row.windowClass) << row.type;
    EXPECT_NE(info->m_dwInfoPos, 0u) << row.type;
    std::unique_ptr<CQVSObject> clone(info->Clone(info->GetObjId()));
    ASSERT_NE(clone, nullptr) << row.type;
    EXPECT_EQ(typeid(*clone), typeid(*info)) << row.type;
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
  auto* page = dynamic_cast<CQVSCtrl*>(set.FindWindowObj(L"page", L'-'));
  ASSERT_NE(page, nullptr);
  for (const ElementRow& row : kElements) {
    const CQVString id(("e_" + std::string(row.tag)).c_str());
    auto* element = dynamic_cast<CQVSDrawElementCtrl*>(page->FindElement(id, row.type));
    ASSERT_NE(element, nullptr) << row.tag;
    EXPECT_EQ(element->GetType(), row.type) << row.tag;
    EXPECT_STREQ(element->GetWindowName().GetString(), row.windowName) << row.tag;
    std::unique_ptr<CQVSObject> clone(element->Clone(QVS_RUNTIME_OBJID));
    ASSERT_NE(clone, nullptr) << row.tag;
    EXPECT_EQ(typeid(*clone), typeid(*element)) << row.tag;
  }
}

}  // namespace
