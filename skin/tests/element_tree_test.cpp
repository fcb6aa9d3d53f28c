// Element trees of the skin document: which tag makes which element, the
// common attributes, and the attributes of lines, rectangles, images and texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skin/elements/draw_elements.h"
#include "skin/elements/draw_group.h"
#include "skin/elements/draw_rgn.h"
#include "skin/elements/layout_elements.h"
#include "skin/loader/skin_xml.h"
#include "skin/model/skin_set.h"

namespace {

class ElementTreeTest : public ::testing::Test {
 protected:
  // The theme defines one colour, so "#blue" in the tests below resolves to RGB(0,0,255). The
  // owner's id "w" turns up again inside the ids generated for its children.
  void SetUp() override {
    ASSERT_EQ(doc.LoadXmlText(L"<theme><manifest/><dscolor><color id=\"blue\" value=\"RGB(0,0,255)\"/>"
                              L"</dscolor></theme>"),
              QVS_OK);
    owner.SetIdText(L"w");
  }
  // Loads the children of <root> into the owner's list.
  void Load(const std::wstring& children) {
    // The reader is shared by all loads of a test, and SetDoc gives it a new document each time.
    // FindElem then moves onto <root>, whose children LoadElements reads. A failed ASSERT leaves
    // only this helper, not the calling test, so the tests still check what they get back.
    reader.SetSkinMode(true);
    ASSERT_TRUE(reader.SetDoc((L"<root>" + children + L"</root>").c_str()));
    ASSERT_TRUE(reader.FindElem());
    EXPECT_EQ(doc.LoadElements(&reader, &owner, &owner.m_children), QVS_OK);
    EXPECT_STREQ(reader.GetTagName().GetString(), L"root");  // left where it was
  }
  static std::vector<CQVSDrawElement*> Children(CQVSDrawElementGroup* group) {
    std::vector<CQVSDrawElement*> out;
    for (CQVListNode* n = group->m_children.GetHead(); n; n = n->GetNext()) out.push_back(QvsElementOf(n));
    return out;
  }
  template <class T>
  T* Only() {
    // The count is checked with EXPECT because ASSERT cannot be used in a function that returns a
    // value. An empty list gives null, and so does an element of another class through the
    // dynamic_cast, which is why callers check the pointer before using it.
    const auto children = Children(&owner);
    EXPECT_EQ(children.size(), 1u);
    return children.empty() ? nullptr : dynamic_cast<T*>(children.front());
  }

  // The set is declared first because the document and the owner both keep a pointer to it.
  // Members are destroyed in reverse order, so the set outlives the elements registered in it.
  CQVSSet set;
  CQVSXml doc{&set, 2};
  CQVSDrawElementGroup owner{0x2FFFF, &set};
  CMarkup reader;
};

TEST_F(ElementTreeTest, TagsMakeTheirElementsInDocumentOrder) {
  Load(
      L"<LINE/><rect/><unknown><text/></unknown><image/><text/><rgn/>"
      L"<region><shape type=\"ellipse\"/></region>"
      L"<group><text/><group><line/></group></group>"
      L"<linelearlayout><rect/></linelearlayout><mutexlayout/><gridlayout><text/><text/></gridlayout>"
      L"<groups><group><line/></group><line/><group/></groups><ctrl/>");
  const auto children = Children(&owner);
  // The upper-case LINE still gives 17. <unknown> adds no entry and neither does the text inside
  // it, so 20 belongs to the image that follows. <groups> has no entry of its own either: its two
  // groups appear as the pair of 39s before the final 23, and the line between them is dropped.
  const std::vector<UINT> types = {17, 18, 20, 19, 22, 21, 39, 41, 42, 43, 39, 39, 23};
  ASSERT_EQ(children.size(), types.size());
  for (size_t i = 0; i < types.size(); ++i) {
    EXPECT_EQ(children[i]->GetType(), types[i]) << i;
    // Loading also registers each element in the set under its object id, so a lookup must give
    // back the very same pointer.
    EXPECT_EQ(set.FindObject(children[i]->GetObjId()), children[i]) << i;
    EXPECT_NE(children[i]->m_dwNodePos, 0u) << i;
  }
  // Groups and layouts read their children; the groups of "groups" do not.
  auto* group = static_cast<CQVSDrawElementGroup*>(children[6]);
  ASSERT_EQ(Children(group).size(), 2u);
  EXPECT_EQ(Children(static_cast<CQVSDrawElementGroup*>(Children(group)[1])).size(), 1u);
  EXPECT_EQ(Children(static_cast<CQVSDrawElementGroup*>(children[7])).size(), 1u);
  EXPECT_EQ(Children(static_cast<CQVSDrawElementGroup*>(children[9])).size(), 2u);
  // This group does contain a line in the document, so the empty list shows that its children were
  // skipped, not that there were none.
  EXPECT_TRUE(Children(static_cast<CQVSDrawElementGroup*>(children[10])).empty());
  EXPECT_TRUE(Children(static_cast<CQVSDrawElementGroup*>(children[11])).empty());
  // The element ids name the object each was read into.
  EXPECT_EQ(std::wstring(children[0]->GetId().GetString()),
            L"(w)Line_" + std::to_wstring(children[0]->GetObjId()));
  const CQVSDrawElement* inner = Children(group)[0];
  // An element without an id gets one built from its parent's id in brackets, its kind and its
  // object id. The group's own generated id goes in whole, so the names nest with the depth of the
  // tree.
  EXPECT_EQ(std::wstring(inner->GetId().GetString()),
            L"(" + std::wstring(group->GetId().GetString()) + L")Text_" + std::to_wstring(inner->GetObjId()));
}

// Override entries are read in the same walk as the children: each group or
// layout takes its own, in document order, and the children stay as they were.
TEST_F(ElementTreeTest, GroupsTakeTheirOwnOverrideEntriesAmongTheirChildren) {
  Load(
      L"<element id='top'/>"
      L"<group><element id='a' property='visible' value='false'/><text/>"
      L"<group><ELEMENT id='inner'/><line/></group><element id='b'/></group>"
      L"<mutexlayout><rect/><element id='m'/></mutexlayout>"
      L"<groups><group><element id='g'/><line/></group></groups>");
  const auto children = Children(&owner);
  // The three are the group, the mutex layout and the group listed in <groups>. The <element>
  // entry at the top adds no child.
  ASSERT_EQ(children.size(), 3u);
  EXPECT_EQ(owner.m_overrides.GetCount(), 0);  // the tree's own owner has none read here
  const auto ids = [](const CQVSDrawElementGroup* group) {
    std::vector<std::wstring> out;
    for (CQVListNode* n = group->m_overrides.GetHead(); n; n = n->GetNext())
      out.emplace_back(static_cast<CQVSGroupElement*>(n)->m_strId.GetString());
    return out;
  };
  auto* group = static_cast<CQVSDrawElementGroup*>(children[0]);
  // Both entries arrive although a text and a nested group stand between them in the document.
  // "inner" is missing here because it belongs to the nested group, which is checked below.
  EXPECT_EQ(ids(group), (std::vector<std::wstring>{L"a", L"b"}));
  const auto* first = static_cast<CQVSGroupElement*>(group->m_overrides.GetHead());
  EXPECT_STREQ(first->m_strProp.GetString(), L"visible");
  EXPECT_STREQ(first->m_strValue.GetString(), L"false");
  EXPECT_NE(first->m_dwNode, 0u);
  ASSERT_EQ(Children(group).size(), 2u);
  auto* inner = static_cast<CQVSDrawElementGroup*>(Children(group)[1]);
  EXPECT_EQ(ids(inner), (std::vector<std::wstring>{L"inner"}));
  EXPECT_EQ(Children(inner).size(), 1u);
  EXPECT_EQ(ids(static_cast<CQVSDrawElementGroup*>(children[1])), (std::vector<std::wstring>{L"m"}));
  EXPECT_EQ(Children(static_cast<CQVSDrawElementGroup*>(children[1])).size(), 1u);
  // A group of "groups" reads its entries though not its children.
  auto* listed = static_cast<CQVSDrawElementGroup*>(children[2]);
  EXPECT_EQ(ids(listed), (std::vector<std::wstring>{L"g"}));
  EXPECT_TRUE(Children(listed).empty());
}

TEST_F(ElementTreeTest, AnEmptyTreeLoadsNothing) {
  // Load itself expects QVS_OK, so a root without children counts as success and not as an error.
  Load(L"");
  EXPECT_EQ(owner.m_children.GetCount(), 0);
}

TEST_F(ElementTreeTest, VisibilityAndStates) {
  struct Case {
    const wchar_t* attributes;
    int visible;
    bool marked;
  };
  // "visible" wins over the old "bvisible" whichever way the two differ. The mark records that an
  // attribute was present, not that its value was understood: "maybe" sets the bit and leaves the
  // value at 1.
  const Case cases[] = {
      {L"", 1, false},
      {L"bvisible=\"false\"", 0, true},
      {L"bvisible=\"false\" visible=\"true\"", 1, true},
      {L"bvisible=\"true\" visible=\"FALSE\"", 0, true},
      {L"visible=\"maybe\"", 1, true},  // marked, value kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.attributes);
    // The owner keeps its children between loads, and Only expects exactly one, so the previous
    // row's element has to go first.
    owner.DeleteChildren();
    Load(std::wstring(L"<rect ") + c.attributes + L"/>");
    auto* rect = Only<CQVSDrawElementRect>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->m_bVisible, c.visible);
    EXPECT_EQ((rect->m_ullBits & QvsElementProp::m_bVisible) != 0, c.marked);
    // The old attribute leaves the loaded document.
    EXPECT_EQ(std::wstring(reader.GetDoc().GetString()).find(L"bvisible"), std::wstring::npos);
  }
}

TEST_F(ElementTreeTest, CommonAttributes) {
  Load(
      L"<text id=\"t\" name=\"\" ctlpart=\"\" index=\"3\" left=\"5\" width=\"40\" state=\"over,down\" "
      L"template=\"true\" command=\"go\" cachemode=\"\" cursor=\"hand\" tooltip=\"tip\"/>");
  auto* text = Only<CQVSDrawElementText>();
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text->GetId().GetString(), L"t");
  EXPECT_EQ(text->m_ullSetBits, 0x3u);
  EXPECT_EQ(text->m_nIndex, 3);
  EXPECT_EQ(text->m_left.m_offset, 5);
  EXPECT_EQ(text->m_width.m_value, 40);
  // A comma list is combined into one word: "over,down" gives 0x6, which has two bits set.
  EXPECT_EQ(text->m_dwState, 0x6u);
  EXPECT_EQ(text->m_bTemplate, 1);
  EXPECT_STREQ(text->m_strCommand.GetString(), L"go");
  // The whole word is compared, not single bits, so an attribute that marks too much fails here
  // just as one that marks too little.
  EXPECT_EQ(text->m_ullBits, 0x8u | 0x2 | 0x10 | 0x100 | 0x1 | 0x4000 | 0x8000 | 0x40000 | 0x40000000);
}

TEST_F(ElementTreeTest, InvisibleStateResetsWhenAbsent) {
  // The element is built by hand and passed straight to LoadTextElement so that it can hold old
  // values before reading. Both fields must fall back to 0 when their attributes are absent, and
  // that reset must not mark them as set.
  CQVSDrawElementText text(0x2F000, &set);
  text.m_dwInvisibleState = 0x10;
  text.m_nCacheMode = 2;
  reader.SetSkinMode(true);
  ASSERT_TRUE(reader.SetDoc(L"<text/>"));
  ASSERT_TRUE(reader.FindElem());
  doc.LoadTextElement(&reader, &text, nullptr);
  EXPECT_EQ(text.m_dwInvisibleState, 0u);
  EXPECT_EQ(text.m_nCacheMode, 0);
  EXPECT_EQ(text.m_ullBits, 0u);
}

TEST_F(ElementTreeTest, TextLines) {
  struct Case {
    const wchar_t* attributes;
    int multiline;
    bool marked;
  };
  // "singleline" is the inverse of "multiline" and counts only when "multiline" is absent. So
  // singleline="false" alone gives 1, but next to multiline="yes" it is passed over: the
  // unreadable value gives 0 and still sets the mark.
  const Case cases[] = {
      {L"content=\"\" singleline=\"false\"", 1, true},
      {L"singleline=\"true\"", 0, true},
      {L"", 0, false},
      {L"multiline=\"true\" singleline=\"true\"", 1, true},
      {L"multiline=\"yes\" singleline=\"false\"", 0, true},  // marked, so "singleline" is not read
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.attributes);
    owner.DeleteChildren();
    Load(std::wstring(L"<text ") + c.attributes + L"/>");
    auto* text = Only<CQVSDrawElementText>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->m_bMultiline, c.multiline);
    EXPECT_EQ((text->m_ullTextBits & QvsTextProp::m_bMultiline) != 0, c.marked);
  }
  // A present but empty content is marked.
  EXPECT_EQ(Only<CQVSDrawElementText>()->m_ullTextBits & QvsTextProp::m_strContent, 0u);
  owner.DeleteChildren();
  Load(L"<text content=\"\" font=\"f\"/>");
  // Exactly two bits, one each for the empty content and the font. The multiline bit stays clear
  // because neither line attribute is present.
  EXPECT_EQ(Only<CQVSDrawElementText>()->m_ullTextBits, 0x10u | 0x4);
}

TEST_F(ElementTreeTest, RectBorderShorthandAndSides) {
  // The shorthand gives all four sides width 2 and blue, and the side's own attribute then
  // overrides it, so the left ends up 1 wide and red while the other three keep the shorthand.
  Load(L"<rect border=\"2\" bordercolor=\"#blue\" borderleft=\"1 solid RGB(255,0,0)\"/>");
  auto* rect = Only<CQVSDrawElementRect>();
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->m_borderLeft.m_width, 1);
  EXPECT_EQ(rect->m_borderLeft.m_color.GetColor(), RGB(255, 0, 0));
  for (CQVSBorderValue* side : {&rect->m_borderTop, &rect->m_borderRight, &rect->m_borderBottom}) {
    EXPECT_EQ(side->m_width, 2);
    EXPECT_EQ(side->m_color.GetColor(), RGB(0, 0, 255));
  }
  constexpr ULONGLONG kBorders = QvsRectProp::m_borderLeft | QvsRectProp::m_borderRight |
                                 QvsRectProp::m_borderTop | QvsRectProp::m_borderBottom;
  EXPECT_EQ(rect->m_ullKindBits & kBorders, kBorders);
  // Without "border" the colour shorthand does nothing.
  owner.DeleteChildren();
  // The colour is valid here, so the zero colour and the empty bits come from the missing "border"
  // alone.
  Load(L"<rect bordercolor=\"#blue\"/>");
  EXPECT_EQ(Only<CQVSDrawElementRect>()->m_borderTop.m_color.GetColor(), 0u);
  EXPECT_EQ(Only<CQVSDrawElementRect>()->m_ullKindBits, 0u);
}

// A colour that names nothing keeps each side's own colour; one that resolves gives all sides the same.
TEST_F(ElementTreeTest, RectBorderShorthandColourOverSidesThatDiffer) {
  // The top side starts with its own colour and the others with 0. After a name that does not
  // resolve they still differ, RGB(1,2,3) against 0; after "#blue" all four are the same.
  const struct {
    const wchar_t* color;
    COLORREF top, others;
  } cases[] = {{L"nothing", RGB(1, 2, 3), 0}, {L"#blue", RGB(0, 0, 255), RGB(0, 0, 255)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.color);
    CQVSDrawElementRect rect(0, &set);
    rect.m_borderTop.m_color.m_color = RGB(1, 2, 3);
    reader.SetSkinMode(true);
    ASSERT_TRUE(
        reader.SetDoc((std::wstring(L"<rect border=\"1\" bordercolor=\"") + c.color + L"\"/>").c_str()));
    ASSERT_TRUE(reader.FindElem());
    // Called directly on a prepared rectangle, since an element made by LoadElements could not be
    // given a top colour before it is read.
    ASSERT_EQ(doc.LoadRectElement(&reader, &rect, &owner), QVS_OK);
    EXPECT_EQ(rect.m_borderTop.m_color.m_color, c.top);
    for (const CQVSBorderValue* side : {&rect.m_borderLeft, &rect.m_borderRight, &rect.m_borderBottom})
      EXPECT_EQ(side->m_color.m_color, c.others);
    // The text of the colour is stored on every side even when it resolves to nothing, so the
    // written name is kept apart from the colour value in use.
    for (const CQVSBorderValue* side :
         {&rect.m_borderLeft, &rect.m_borderRight, &rect.m_borderTop, &rect.m_borderBottom})
      EXPECT_STREQ(side->m_color.m_strText.GetString(), c.color);
  }
}

TEST_F(ElementTreeTest, ImageSourcesAndPackedForms) {
  Load(
      L"<image rectinfile=\"1,2,10,20\" leftinfile=\"7\" picfile=\"\" src=\"a.png\"/>"
      L"<image picfile=\"b.png\" src=\"c.png\" topinfile=\"4\"/>");
  const auto children = Children(&owner);
  ASSERT_EQ(children.size(), 2u);
  auto* first = static_cast<CQVSDrawElementImage*>(children[0]);
  // The packed form wins over leftinfile="7". Its third number is a width, not an edge: left 1
  // plus 10 gives the right side 11.
  EXPECT_EQ(first->m_leftInFile.m_offset, 1);
  EXPECT_EQ(first->m_rightInFile.m_offset, 11);
  // An empty "picfile" does not count as a source, so "src" is used. In the second image "picfile"
  // has a value and comes before "src".
  EXPECT_STREQ(first->m_strPicFile.GetString(), L"a.png");
  auto* second = static_cast<CQVSDrawElementImage*>(children[1]);
  EXPECT_STREQ(second->m_strPicFile.GetString(), L"b.png");
  EXPECT_EQ(second->m_topInFile.m_offset, 4);
  EXPECT_EQ(second->m_ullImageBits, 0x800u | 0x40);
  // The packed forms leave the document; a second reading sees the plain ones.
  const std::wstring text = reader.GetDoc().GetString();
  EXPECT_EQ(text.find(L"rectinfile"), std::wstring::npos);
  EXPECT_EQ(text.find(L"b.png"), std::wstring::npos);
  EXPECT_NE(text.find(L"leftinfile"), std::wstring::npos);
}

TEST_F(ElementTreeTest, LineAttributes) {
  Load(L"<line linestyle=\"dash\" penwidth=\"3\" linecolor=\"#blue\" gradientendcolor=\"nonsense\"/>");
  auto* line = Only<CQVSDrawElementLine>();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->m_penWidth.m_value, 3);
  EXPECT_EQ(line->m_lineColor.GetColor(), RGB(0, 0, 255));
  // The end colour is included although "nonsense" names no colour, because being present is
  // enough to set the bit.
  constexpr ULONGLONG kLineSet =
      QvsLineProp::m_penWidth | QvsLineProp::m_lineColor | QvsLineProp::m_gradientEnd;
  EXPECT_EQ(line->m_ullKindBits & kLineSet, kLineSet);
}

TEST_F(ElementTreeTest, ALaterElementOfTheSameObjectIdTakesTheMapEntry) {
  auto* first = new CQVSDrawElementLine(0x2F100, &set);
  auto* second = new CQVSDrawElementRect(0x2F100, &set);
  // The list takes over the element through the unique_ptr. The raw pointers are kept only for
  // comparison and are dead once DeleteChildren has run.
  doc.AddElement(std::unique_ptr<CQVSDrawElement>(first), &owner.m_children);
  doc.AddElement(std::unique_ptr<CQVSDrawElement>(second), &owner.m_children);
  // The map holds one element per object id and the later one replaces the earlier, while the list
  // keeps both.
  EXPECT_EQ(set.FindObject(0x2F100), second);
  EXPECT_EQ(owner.m_children.GetCount(), 2);
  owner.DeleteChildren();
  // Deleting the children must also clear the map entry, or the lookup would return a pointer to a
  // destroyed element.
  EXPECT_EQ(set.FindObject(0x2F100), nullptr);
}

}  // namespace
