// The layout definitions: their type ids, copies, and the fields and set-bits
// their loaders read.
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/metrics.h"
#include "skin/elements/draw_elements.h"
#include "skin/elements/layout_elements.h"
#include "skin/loader/skin_xml.h"
#include "skin/model/skin_set.h"
#include "skin/window/wnd_mang.h"
#include "testing/temp_program_folder.h"

#include "skin/tests/skin_set_fixture.h"

namespace {

// Feeds small XML snippets to the document's layout loaders and compares the resulting definition
// fields, then clones definitions filled in by hand. Open puts the snippet in a reader, and the
// loader reached through doc() copies its attributes into a definition created on the fixture's
// set. The set-bits are compared along with the values, since a field can hold a value without its
// attribute having counted as given. Sizes follow the fixture's scale, which shows as a factor of
// 1.5 in the grid checks.
class LayoutTest : public ScaledSkinSetTest {};

TEST_F(LayoutTest, LinearLayoutFields) {
  struct Case {
    const wchar_t* xml;
    int layout, space, multiline;
    ULONGLONG bits;
  };
  // Directions match without regard to case, so VertBT gives 4, while the unknown sideways leaves
  // both the preset 2 and bit 0x1 alone. An empty space yields 0 without bit 0x2, but a multiline
  // of x still sets 0x4 although it reads as false.
  const Case cases[] = {
      {L"<linelearlayout layout='VertBT' space='' multiline='true'/>", 4, 0, 1, 0x1 | 0x4},
      {L"<linelearlayout layout='sideways' space='6' multiline='x'/>", 2, 6, 0, 0x2 | 0x4},
      {L"<linelearlayout/>", 2, 0, 0, 0},
  };
  for (const Case& c : cases) {
    CMarkup reader;
    Open(reader, c.xml);
    // A new definition for each case keeps set-bits from carrying over to the next.
    CQVSDrawElementLineLearLayout layout(set.NextObjId(1), &set);
    layout.m_nLayout = 2;  // kept unless a known direction is given
    layout.m_nSpace = 3;   // an absent or empty space becomes 0
    EXPECT_EQ(doc()->LoadLineLearLayout(&reader, &layout, nullptr), QVS_OK);
    EXPECT_EQ(layout.m_nLayout, c.layout) << c.xml;
    EXPECT_EQ(layout.m_nSpace, c.space) << c.xml;
    EXPECT_EQ(layout.m_bMultiline, c.multiline) << c.xml;
    EXPECT_EQ(layout.m_ullLayoutBits, c.bits) << c.xml;
  }
}

TEST_F(LayoutTest, MutexAndGridLayoutFields) {
  CMarkup mutexReader;
  Open(mutexReader, L"<mutexlayout check='true' defaultelement='' selectelement='page2'/>");
  CQVSDrawElementMutexLayout mutex(set.NextObjId(1), &set);
  // Seeded so that the check below can tell an empty attribute that clears the name from one that
  // is skipped; unlike an empty space, it also sets its bit.
  mutex.m_strDefaultElement = L"old";
  doc()->LoadMutexLayout(&mutexReader, &mutex, nullptr);
  EXPECT_TRUE(mutex.m_strDefaultElement.IsEmpty());
  EXPECT_STREQ(mutex.m_strSelectElement.GetString(), L"page2");
  EXPECT_EQ(mutex.m_ullLayoutBits, 0x3u);
  EXPECT_EQ(mutex.m_bCheck, 1);  // the group's attributes come first

  CMarkup gridReader;
  // The upper-case ROWSPACE is found too, so all six bits end up set.
  Open(gridReader,
       L"<gridlayout columns='3' rows='2' itemwidth='10' itemheight='20' columnspace='4' ROWSPACE='6'/>");
  CQVSDrawElementGridLayout grid(set.NextObjId(1), &set);
  doc()->LoadGridLayout(&gridReader, &grid, nullptr);
  EXPECT_EQ(grid.m_nColumns, 3);
  EXPECT_EQ(grid.m_nRows, 2);
  EXPECT_EQ(grid.m_itemWidth.m_value, 10);
  // The written size stays in m_value and the scaled one goes beside it: 10 * 1.5 = 15.
  EXPECT_EQ(grid.m_itemWidth.m_scaled, 15);
  EXPECT_EQ(grid.m_itemHeight.m_scaled, 30);
  EXPECT_EQ(grid.m_columnSpace.m_scaled, 6);
  EXPECT_EQ(grid.m_rowSpace.m_scaled, 9);
  EXPECT_EQ(grid.m_ullLayoutBits, 0x3Fu);

  CMarkup partial;
  // Two attributes are present but a single bit results, as an empty rows does not count as given.
  Open(partial, L"<gridlayout rows='' itemheight='4'/>");
  CQVSDrawElementGridLayout sparse(set.NextObjId(1), &set);
  doc()->LoadGridLayout(&partial, &sparse, nullptr);
  EXPECT_EQ(sparse.m_ullLayoutBits, 0x2u);
}

TEST_F(LayoutTest, LayoutsAreGroupsAndCopyTheirFields) {
  CQVSDrawElementLineLearLayout linear(1, &set);
  CQVSDrawElementMutexLayout mutex(2, &set);
  CQVSDrawElementGridLayout grid(3, &set);
  EXPECT_EQ(linear.GetType(), 41u);
  EXPECT_EQ(mutex.GetType(), 42u);
  EXPECT_EQ(grid.GetType(), 43u);
  EXPECT_EQ(grid.IsGroup(), 1);

  grid.m_nColumns = 4;
  grid.m_itemWidth = {8, 12};
  // Differs from the zero of an untouched definition, so the clone can only match by copying it.
  grid.m_ullLayoutBits = 0x5;
  auto* cell = new CQVSDrawElementText(set.NextObjId(1), &set);
  cell->SetNameText(L"cell");
  grid.m_children.AddTail(cell);
  std::unique_ptr<CQVSObject> clone(grid.Clone(9));
  auto* copy = dynamic_cast<CQVSDrawElementGridLayout*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->m_nColumns, 4);
  EXPECT_EQ(copy->m_itemWidth.m_scaled, 12);
  EXPECT_EQ(copy->m_ullLayoutBits, 0x5u);
  // The clone must bring the group's children along, not just the grid's own fields.
  EXPECT_NE(copy->FindChild(L"cell", 19), nullptr);

  mutex.m_strSelectElement = L"two";
  std::unique_ptr<CQVSObject> mutexClone(mutex.Clone(10));
  EXPECT_STREQ(dynamic_cast<CQVSDrawElementMutexLayout*>(mutexClone.get())->m_strSelectElement.GetString(),
               L"two");
  linear.m_nSpace = 7;
  std::unique_ptr<CQVSObject> linearClone(linear.Clone(11));
  EXPECT_EQ(dynamic_cast<CQVSDrawElementLineLearLayout*>(linearClone.get())->m_nSpace, 7);
}

}  // namespace
