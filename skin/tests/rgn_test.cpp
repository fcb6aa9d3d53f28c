// Region elements and region sets: their values, their property access and
// their loading from "rgn" and "region" nodes.
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/metrics.h"
#include "skin/elements/draw_rgn.h"
#include "skin/loader/skin_xml.h"
#include "skin/model/skin_set.h"
#include "skin/window/wnd_mang.h"
#include "testing/temp_program_folder.h"

#include "skin/tests/skin_set_fixture.h"

namespace {

// Parses small markup snippets into region definitions, or builds them directly, then compares the
// stored numbers and the bit masks that mark which properties were given. A single region element
// and a set of shapes are loaded by separate document calls and keep separate masks with different
// bit layouts. Lengths are kept both as written and scaled by one and a half, so most expected
// sizes are the scaled ones. The clone checks come last in their tests because they rely on the
// state that the earlier steps left behind.
class RgnTest : public ScaledSkinSetTest {};

TEST_F(RgnTest, RgnNodesFallBackToRectangleAndAnd) {
  struct Case {
    const wchar_t* xml;
    int type, shape, combine;
    ULONGLONG bits;
    // Each pair is the written value, then the scaled one: 8 gives {8, 12}. An absent or empty
    // attribute gives {0, 5}, a default of 5 that is not scaled.
    CQVSSizeValue ellipseW, ellipseH;
  };
  // The bits are 0x2 for shape, 0x4 for combine, 0x10 for widthellipse and 0x20 for heightellipse.
  // An empty attribute leaves its bit clear, and 'DIFF' shows that mode names match in any case.
  const Case cases[] = {
      {L"<rgn shape='roundrect'/>", 2, 1, 1, 0x2, {0, 5}, {0, 5}},
      // The type is never marked; an unknown shape gives the rectangle, unmarked.
      {L"<rgn type='combine' shape='star' combine='DIFF' widthellipse='8' heightellipse='6'/>",
       1,
       0,
       4,
       0x4 | 0x10 | 0x20,
       {8, 12},
       {6, 9}},
      {L"<rgn type='' combine='' widthellipse=''/>", 2, 0, 1, 0, {0, 5}, {0, 5}},
      {L"<rgn type='odd' shape='ellipse' combine='copy'/>", 2, 2, 5, 0x2 | 0x4, {0, 5}, {0, 5}},
  };
  for (const Case& c : cases) {
    CMarkup reader;
    Open(reader, c.xml);
    CQVSDrawElementRgn rgn(set.NextObjId(1), &set);
    rgn.m_nRgnType = 2;  // kept unless a known type is given
    EXPECT_EQ(doc()->LoadRgnElement(&reader, &rgn, nullptr), QVS_OK);
    EXPECT_EQ(rgn.m_nRgnType, c.type) << c.xml;
    EXPECT_EQ(rgn.m_nShape, c.shape) << c.xml;
    EXPECT_EQ(rgn.m_nCombine, c.combine) << c.xml;
    EXPECT_EQ(rgn.m_ullRgnBits, c.bits) << c.xml;
    EXPECT_EQ(rgn.m_widthEllipse.m_value, c.ellipseW.m_value) << c.xml;
    EXPECT_EQ(rgn.m_widthEllipse.m_scaled, c.ellipseW.m_scaled) << c.xml;
    EXPECT_EQ(rgn.m_heightEllipse.m_value, c.ellipseH.m_value) << c.xml;
    EXPECT_EQ(rgn.m_heightEllipse.m_scaled, c.ellipseH.m_scaled) << c.xml;
  }
}

TEST_F(RgnTest, RunTimeRgnContributesNothingUntilCombineIsSet) {
  CQVSDrawElementRgn rgn(1, &set);
  EXPECT_EQ(rgn.GetType(), static_cast<UINT>(QVS_OBJ_REGION));
  // 0 is no mode at all, unlike a loaded node without the attribute, which gets 1 ("and").
  EXPECT_EQ(rgn.m_nCombine, 0);
  EXPECT_EQ(rgn.m_nHit, -1);
  EXPECT_EQ(rgn.IsHitTestable(), 0);

  DWORD flags = 0;
  EXPECT_EQ(rgn.PutPropText(L"combine", L"xor", L"API", &flags), QVS_OK);
  EXPECT_EQ(rgn.m_nCombine, 3);
  // The reported change flag and the property's own mark are different masks: setting combine
  // reports 0x10 but marks 0x4.
  EXPECT_EQ(flags, 0x10u);
  EXPECT_EQ(rgn.m_ullRgnBits, 0x4u);
  CQVString text;
  EXPECT_EQ(rgn.GetPropText(L"Combine", &text, nullptr, nullptr), QVS_OK);
  EXPECT_STREQ(text.GetString(), L"xor");

  // The ellipse sizes are written through the table but not read back as text,
  // and removing them is the element's business, which does not know them.
  EXPECT_EQ(rgn.PutPropText(L"widthellipse", L"4", L"API", nullptr), QVS_OK);
  EXPECT_EQ(rgn.m_widthEllipse.m_scaled, 6);
  EXPECT_EQ(rgn.GetPropText(L"widthellipse", &text, nullptr, nullptr), QVS_E_NOTSUPPORTED);
  EXPECT_EQ(rgn.RemoveProp(L"widthellipse", L"API", nullptr), QVS_E_NOTSUPPORTED);
  EXPECT_NE(rgn.m_ullRgnBits & QvsRgnProp::m_widthEllipse, 0u);

  // Cleared so that the 0x10 below can only come from the removal.
  flags = 0;
  EXPECT_EQ(rgn.RemoveProp(L"combine", L"API", &flags), QVS_OK);
  EXPECT_EQ(flags, 0x10u);
  EXPECT_EQ(rgn.m_ullRgnBits & QvsRgnProp::m_nCombine, 0u);

  rgn.SetNameText(L"shape1");
  std::unique_ptr<CQVSObject> clone(rgn.Clone(2));
  auto* copy = dynamic_cast<CQVSDrawElementRgn*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetObjId(), 2u);
  // Removing combine cleared only its bit; the value 3 set earlier stays in the field, and the
  // clone carries both over.
  EXPECT_EQ(copy->m_nCombine, 3);
  EXPECT_EQ(copy->m_widthEllipse.m_value, 4);
  EXPECT_EQ(copy->m_ullRgnBits, rgn.m_ullRgnBits);
  EXPECT_STREQ(copy->GetName().GetString(), L"shape1");
}

TEST_F(RgnTest, RegionNodeKeepsItsShapesInDocumentOrder) {
  CMarkup reader;
  Open(reader,
       L"<region type='clipbycolor' id='ignored' left='9'>"
       L"<shape type='ellipse' combine='diff' left='1' top='2' right='-3' bottom='4' width='10' height='20'/>"
       L"<rgn shape='ellipse'/><rect/>"
       L"<shape/>"
       L"<SHAPE type='roundrect' widthellipse='7'/>"
       L"</region>");
  // Loading the children moves this same reader, so the position must be put back for a caller
  // that goes on reading from the region node.
  const MarkupPos before = reader.GetPos();
  CQVSDrawElementRgns region(set.NextObjId(1), &set);
  EXPECT_EQ(doc()->LoadRegionElement(&reader, &region), QVS_OK);
  EXPECT_EQ(reader.GetPos().main, before.main);
  EXPECT_EQ(reader.GetPos().parent, before.parent);

  EXPECT_EQ(region.m_nRgnType, 2);
  EXPECT_EQ(region.m_ullBits, 0u);  // no common element attributes
  EXPECT_TRUE(region.GetId().IsEmpty());
  // Of the five children only the shape nodes count, with the tag matched in any case; rgn and
  // rect are passed over.
  ASSERT_EQ(region.m_shapes.size(), 3u);

  const CQVSRgnShape& first = region.m_shapes[0];
  EXPECT_EQ(first.m_nType, 2);
  EXPECT_EQ(first.m_nCombine, 4);
  // All eight attributes were written, one bit each from 0x1 for type to 0x80 for height.
  EXPECT_EQ(first.m_dwBits[0], 0xFFu);
  EXPECT_EQ(first.m_left.m_scaled, 1);  // 1.5 cut toward zero
  EXPECT_EQ(first.m_right.m_offset, -3);
  EXPECT_EQ(first.m_top.m_scaled, 3);
  EXPECT_EQ(first.m_width.m_scaled, 15);
  EXPECT_EQ(first.m_height.m_scaled, 30);
  EXPECT_NE(first.m_dwNode, 0u);

  const CQVSRgnShape& plain = region.m_shapes[1];
  EXPECT_EQ(plain.m_nType, 0);
  EXPECT_EQ(plain.m_nCombine, 1);
  EXPECT_EQ(plain.m_dwBits[0], 0u);
  // Node numbers grow in document order, so a later shape has the larger one.
  EXPECT_GT(plain.m_dwNode, first.m_dwNode);

  const CQVSRgnShape& round = region.m_shapes[2];
  EXPECT_EQ(round.m_nType, 1);
  EXPECT_EQ(round.m_dwBits[0], 0x1u | 0x100u);
  // 7 scales to 10.5 and is cut to 10, while the height that was not written keeps the unscaled
  // default 5.
  EXPECT_EQ(round.m_widthEllipse.m_scaled, 10);
  EXPECT_EQ(round.m_heightEllipse.m_scaled, 5);

  // Copies append the shapes to what the target has.
  std::unique_ptr<CQVSObject> clone(region.Clone(5));
  auto* copy = dynamic_cast<CQVSDrawElementRgns*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetType(), static_cast<UINT>(QVS_OBJ_REGIONS));
  EXPECT_EQ(copy->m_nRgnType, 2);
  region.CopyTo(copy);
  // The clone already held three shapes and the copy adds three more, so index 3 is the first
  // shape again, with its mode 4.
  ASSERT_EQ(copy->m_shapes.size(), 6u);
  EXPECT_EQ(copy->m_shapes[3].m_nCombine, 4);
  EXPECT_EQ(copy->IsHitTestable(), 0);
}

}  // namespace
