// The progress bar and the tray: reading their info children at each dpi
// (the top inset vertical, the rest horizontal), their rows by name with the
// change flags, "derive" (the tray id only), and element application.
#include <gtest/gtest.h>

#include <memory>

#include "skin/ctrlskins/progress_skin.h"
#include "skin/ctrlskins/tray_skin.h"
#include "skin/tests/pane_kinds_fixture.h"

namespace {

// Builds progress and tray objects in two ways, from window XML loaded into the set and directly
// from an id, and compares the raw value, the scaled value and the written bits of their fields.
// The raw value is the number as given, the scaled one is what Scaled() makes of it at the current
// dpi, and a bit in m_ullProgressBits or m_ullTrayBits marks a field that was given a value. Where
// inheritance or copying changes an object, the change goes to a Clone, so the loaded object stays
// as it was read.
class ProgressSkinTest : public PaneKindsTest {};

TEST_P(ProgressSkinTest, ProgressAndTrayWindows) {
  LoadWindows(
      "<window name=\"bare\" type=\"progress\"><progressinfo/></window>"
      "<window name=\"full\" type=\"progress\"><progressinfo leftpad=\"4\" toppad=\"10\" rangelower=\"-8\" "
      "rangeupper=\"200\" pos=\"x\" step=\"\"/></window>"
      "<window name=\"tbare\" type=\"trayctrl\"/>"
      "<window name=\"tray\" type=\"trayctrl\"><trayinfo trayid=\"1234567\"/></window>");
  auto* bare = Window<CQVSProgress>(L"bare");
  ASSERT_NE(bare, nullptr);
  // The default lives in the scaled half alone: an upper range nobody wrote has raw 0 but scaled
  // 100, and the step has raw 0 but scaled 1. The clear bits below tell this from a written 0.
  EXPECT_EQ(bare->m_rangeUpper.m_value, 0);
  EXPECT_EQ(bare->m_rangeUpper.m_scaled, 100);
  EXPECT_EQ(bare->m_step.m_value, 0);
  EXPECT_EQ(bare->m_step.m_scaled, 1);
  EXPECT_EQ(bare->m_ullProgressBits, 0u);
  EXPECT_EQ(bare->m_dwInfoPos, 0u);
  EXPECT_EQ(bare->m_bEnableHScroll, 1);  // only the element starts without scrolling

  auto* full = Window<CQVSProgress>(L"full");
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(full->m_leftPad.m_scaled, Scaled(4));
  EXPECT_EQ(full->m_topPad.m_scaled, Scaled(10));
  EXPECT_EQ(full->m_rangeLower.m_value, -8);
  EXPECT_EQ(full->m_rangeLower.m_scaled, Scaled(-8));
  EXPECT_EQ(full->m_rangeUpper.m_scaled, Scaled(200));
  EXPECT_EQ(full->m_pos.m_value, 0);  // no leading number: 0, marked
  EXPECT_EQ(full->m_pos.m_scaled, 0);
  EXPECT_EQ(full->m_step.m_scaled, 1);
  // Empty text marks nothing and leaves the default, so the step bit 0x20 stays clear. The other
  // five add up: 0x1 leftpad, 0x2 toppad, 0x4 rangelower, 0x8 rangeupper, 0x10 pos, together 0x1F.
  EXPECT_EQ(full->m_ullProgressBits, 0x1Fu);

  auto* tbare = Window<CQVSTrayInfo>(L"tbare");
  auto* tray = Window<CQVSTrayInfo>(L"tray");
  ASSERT_TRUE(tbare && tray);
  EXPECT_EQ(tbare->m_nTrayId, 0);
  EXPECT_EQ(tbare->m_ullTrayBits, 0u);
  EXPECT_EQ(tbare->m_bEnableHScroll, 0);
  EXPECT_EQ(tray->m_nTrayId, 1234567);  // as written, never scaled
  EXPECT_NE(tray->m_dwInfoPos, 0u);
}

TEST_P(ProgressSkinTest, RowsByNameScaleByAxis) {
  CQVSProgress info(1, &set);
  CQVSDrawElementProgress element(2, &set);
  CQVSTrayInfo tray(3, &set);
  CQVSDrawElementTray trayElement(4, &set);
  EXPECT_EQ(element.m_bEnableHScroll, 0);
  EXPECT_EQ(element.m_bEnableVScroll, 0);
  EXPECT_STREQ(trayElement.GetTagName().GetString(), L"trayctrl");
  // flags is the change mask PutPropText must report for the name, and bit is the mark it must
  // leave in m_ullProgressBits. The range and the position report 0x1b, the paddings and the step
  // 0x10.
  struct Case {
    const wchar_t* name;
    DWORD flags;
    ULONGLONG bit;
    bool vertical;
  } const cases[] = {
      {L"leftpad", 0x10, 0x1, false},    {L"toppad", 0x10, 0x2, true}, {L"rangelower", 0x1b, 0x4, false},
      {L"rangeupper", 0x1b, 0x8, false}, {L"pos", 0x1b, 0x10, false},  {L"step", 0x10, 0x20, false},
  };
  // The info object and the element keep the same fields in a CQVSProgressInfoData base, reached
  // by a cast from CQVSObject, so one table serves both.
  for (CQVSObject* object : {static_cast<CQVSObject*>(&info), static_cast<CQVSObject*>(&element)}) {
    auto* data = dynamic_cast<CQVSProgressInfoData*>(object);
    ASSERT_NE(data, nullptr);
    for (const Case& c : cases) {
      // Cleared for each row, so that a mask left by the row before cannot pass for this one.
      DWORD flags = 0;
      ASSERT_EQ(object->PutPropText(c.name, L"16", L"API", &flags), QVS_OK) << c.name;
      EXPECT_EQ(flags, c.flags) << c.name;
      EXPECT_NE(data->m_ullProgressBits & c.bit, 0u) << c.name;
    }
    EXPECT_EQ(data->m_topPad.m_scaled, Scaled(16));
    EXPECT_EQ(data->m_pos.m_scaled, Scaled(16));
  }
  // Screen-scaled values write through a VARIANT too.
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = 8;
  // Null in place of the change flags is accepted.
  ASSERT_EQ(info.PutPropVar(L"toppad", &v, L"API", nullptr), QVS_OK);
  EXPECT_EQ(info.m_topPad.m_value, 8);
  EXPECT_EQ(info.m_topPad.m_scaled, Scaled(8));

  for (CQVSObject* object : {static_cast<CQVSObject*>(&tray), static_cast<CQVSObject*>(&trayElement)}) {
    DWORD flags = 0;
    // Written as "TrayId" and read back as "trayid": the lookup of names ignores case.
    ASSERT_EQ(object->PutPropText(L"TrayId", L"77", L"API", &flags), QVS_OK);
    EXPECT_EQ(flags, 0x10u);
    CQVString text;
    ASSERT_EQ(object->GetPropText(L"trayid", &text, nullptr, nullptr), QVS_OK);
    EXPECT_STREQ(text.GetString(), L"77");
  }
  EXPECT_STREQ(info.GetWindowClassName(), L"msctls_progress32");
  EXPECT_STREQ(tray.GetWindowClassName(), L"QVS_TRAYCTRL");
}

TEST_P(ProgressSkinTest, DeriveAndElementApplication) {
  LoadWindows(
      "<window name=\"pbase\" type=\"progress\"><progressinfo rangeupper=\"500\" pos=\"9\"/></window>"
      "<window name=\"pchild\" type=\"progress\" derive=\"pbase\"/>"
      "<window name=\"tbase\" type=\"trayctrl\"><trayinfo trayid=\"5\"/></window>"
      "<window name=\"tkeep\" type=\"trayctrl\" derive=\"tbase\"><trayinfo trayid=\"6\"/></window>"
      "<window name=\"ttake\" type=\"trayctrl\" derive=\"tbase\"/>"
      "<window name=\"page\" type=\"dialog\"><progress id=\"r\" toppad=\"3\" pos=\"\"/><tray id=\"t\" "
      "trayid=\"11\"/></window>");
  auto* pbase = Window<CQVSProgress>(L"pbase");
  auto* pchild = Window<CQVSProgress>(L"pchild");
  auto* tbase = Window<CQVSTrayInfo>(L"tbase");
  auto* page = Window<CQVSCtrl>(L"page");
  ASSERT_TRUE(pbase && pchild && tbase && page);

  std::unique_ptr<CQVSObject> p(pchild->Clone(pchild->GetObjId()));
  auto* progress = dynamic_cast<CQVSProgress*>(p.get());
  ASSERT_NE(progress, nullptr);
  // The call is made on the base and the derived copy is the argument. The base wrote 500 and 9,
  // yet the copy keeps its default of 100 and its clear bits.
  pbase->InheritTo(progress);
  EXPECT_EQ(progress->m_rangeUpper.m_scaled, 100);  // no progress value is inherited
  EXPECT_EQ(progress->m_pos.m_value, 0);
  EXPECT_EQ(progress->m_ullProgressBits, 0u);

  // A written id wins over the base: "tkeep" has its own 6 and keeps it, while "ttake" wrote none
  // and receives 5. Both end with bit 0x1 set, so an inherited id counts as written too.
  struct TrayCase {
    const wchar_t* window;
    int id;
  } const trays[] = {{L"tkeep", 6}, {L"ttake", 5}};
  for (const TrayCase& c : trays) {
    auto* info = Window<CQVSTrayInfo>(c.window);
    ASSERT_NE(info, nullptr);
    std::unique_ptr<CQVSObject> t(info->Clone(info->GetObjId()));
    auto* copy = dynamic_cast<CQVSTrayInfo*>(t.get());
    ASSERT_NE(copy, nullptr);
    tbase->InheritTo(copy);
    EXPECT_EQ(copy->m_nTrayId, c.id) << c.window;
    EXPECT_EQ(copy->m_ullTrayBits, 0x1u) << c.window;
  }

  auto* element = dynamic_cast<CQVSDrawElementProgress*>(page->FindElement(L"r", 0));
  ASSERT_NE(element, nullptr);
  // The values flow from the argument into the object the call is made on: the element's toppad of
  // 3 arrives in progress. The expected 0x2 relies on the bits still being clear after InheritTo,
  // and the element's empty pos adds no 0x10.
  progress->CopyInfoDataTo(element);
  EXPECT_EQ(progress->m_topPad.m_value, 3);
  EXPECT_EQ(progress->m_topPad.m_scaled, Scaled(3));
  EXPECT_EQ(progress->m_ullProgressBits, 0x2u);

  auto* trayElement = dynamic_cast<CQVSDrawElementTray*>(page->FindElement(L"t", 0));
  ASSERT_NE(trayElement, nullptr);
  std::unique_ptr<CQVSObject> t(tbase->Clone(tbase->GetObjId()));
  auto* tray = dynamic_cast<CQVSTrayInfo*>(t.get());
  ASSERT_NE(tray, nullptr);
  // The clone starts with the 5 of "tbase", so 11 shows that the element's id replaces one already
  // written.
  tray->CopyInfoDataTo(trayElement);
  EXPECT_EQ(tray->m_nTrayId, 11);
  tray->CopyInfoDataTo(element);  // another kind: the tray id stays
  EXPECT_EQ(tray->m_nTrayId, 11);
}

// A TEST_P body runs only once its suite is instantiated with parameters, here the dpi values.
QVS_DPI_SUITE(ProgressSkinTest);

}  // namespace
