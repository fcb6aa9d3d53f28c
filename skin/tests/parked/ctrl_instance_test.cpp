// A window's instance tree: built over a clone of its control info, the derive
// bases' elements first, template elements left out, group windows and
// overrides applied; destroyed whether or not the set's map holds it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skin/controls/ctrl_skin.h"
#include "skin/elements/draw_elements.h"
#include "skin/elements/draw_group.h"
#include "skin/instances/element_instance.h"
#include "skin/loader/skin_xml.h"
#include "skin/model/skin_set.h"

namespace {

// Each test loads this one theme into a fresh set, makes instance trees of its windows through the
// set and compares them with the markup by element id. An element instance counts as one listener
// on its definition, so the listener counts tell whether a tree has really gone. The set keeps the
// instances it creates until they are destroyed through it or it is unloaded. The windows include
// a group that shows its own window and two windows that derive from each other, so building has
// to end by itself.
const wchar_t kDoc[] =
    L"<theme><manifest/><dswindow>"
    L"<window name=\"base\" type=\"button\"><rect id=\"frame\"/><text id=\"tpl\" template=\"true\"/></window>"
    L"<window name=\"dlg\" type=\"button\" derive=\"base\">"
    L"<group id=\"panel\" name=\"panel\"><text id=\"ok\" name=\"ok\" content=\"a\"/>"
    L"<element id=\"ok\" property=\"content\" value=\"b\"/></group>"
    L"<image id=\"tpl2\" template=\"true\"/><line id=\"l\"/></window>"
    L"<window name=\"shown\"><text id=\"inner\" name=\"inner\"/></window>"
    L"<window name=\"host\"><group id=\"g\" window=\"shown\"/><group id=\"lost\" "
    L"window=\"nowhere\"/></window>"
    L"<window name=\"self\"><group id=\"loop\" window=\"self\"/></window>"
    L"<window name=\"a\" derive=\"b\"><rect id=\"ra\"/></window>"
    L"<window name=\"b\" derive=\"a\"><rect id=\"rb\"/></window>"
    L"</dswindow></theme>";

// Covers one level only, in tree order; the children of a group need a call of their own.
std::vector<std::wstring> Ids(const std::vector<CQVSDrawElementInst*>& instances) {
  std::vector<std::wstring> ids;
  for (CQVSDrawElementInst* i : instances) ids.push_back(i->GetDefinition()->GetId().GetString());
  return ids;
}

class CtrlInstanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    doc = set.GetTempXML();
    ASSERT_EQ(doc->LoadXmlText(kDoc), QVS_OK);
  }
  // Uses EXPECT because ASSERT returns without a value and cannot be used in a function that
  // returns one. Callers get null on failure and have to assert on it.
  CQVSCtrlInst* Create(const wchar_t* window, void* proxy) {
    CQVSObject* info = set.FindWindowObj(window, L'-');
    EXPECT_NE(info, nullptr) << window;
    return info ? set.CreateCtrlInstance(proxy, info) : nullptr;
  }
  CQVSSet set;
  CQVSXml* doc = nullptr;
  // Only the addresses are used, as distinct proxies for the instances; the numbers stored here
  // play no part in the tests.
  int proxies[4] = {};
};

TEST_F(CtrlInstanceTest, BasesFirstTemplatesLeftOutOverridesApplied) {
  CQVSCtrlInst* instance = Create(L"dlg", &proxies[0]);
  ASSERT_NE(instance, nullptr);
  // The base gives "frame" and drops "tpl"; the window itself then gives "panel" and "l" and drops
  // "tpl2".
  EXPECT_EQ(Ids(instance->GetChildren()), (std::vector<std::wstring>{L"frame", L"panel", L"l"}));
  EXPECT_NE(instance->GetInfo(), set.FindWindowObj(L"dlg", L'-'));  // a clone
  EXPECT_EQ(instance->GetInfo()->GetObjId(), set.FindWindowObj(L"dlg", L'-')->GetObjId());
  EXPECT_GT(instance->GetUpdateCount(), 0);
  CQVSDrawElementInst* panel = instance->GetChildren()[1];
  ASSERT_EQ(Ids(panel->GetChildren()), std::vector<std::wstring>{L"ok"});
  auto* ok = static_cast<CQVSDrawElementText*>(panel->GetChildren()[0]->GetDefinition());
  // The text starts as "a"; the group's "element" entry for "ok" replaces it with "b".
  EXPECT_STREQ(ok->m_strContent.GetString(), L"b");
  set.DestroyCtrlInstance(instance);
  // The definition outlives the instance tree, so it can still be asked after the tree is
  // destroyed.
  EXPECT_EQ(ok->GetListenerCount(), 0u);
}

TEST_F(CtrlInstanceTest, GroupsShowTheirWindowOnceEvenInsideItself) {
  CQVSCtrlInst* host = Create(L"host", &proxies[0]);
  ASSERT_NE(host, nullptr);
  ASSERT_EQ(host->GetChildren().size(), 2u);
  EXPECT_EQ(Ids(host->GetChildren()[0]->GetChildren()), std::vector<std::wstring>{L"inner"});
  EXPECT_TRUE(host->GetChildren()[1]->GetChildren().empty());  // made although its window is missing

  CQVSCtrlInst* self = Create(L"self", &proxies[1]);
  ASSERT_NE(self, nullptr);
  ASSERT_EQ(self->GetChildren().size(), 1u);
  // The group in "self" shows "self" once, which brings a second "loop" below the first. That
  // inner one is left empty, and so the nesting ends.
  const auto& nested = self->GetChildren()[0]->GetChildren();
  ASSERT_EQ(nested.size(), 1u);
  EXPECT_TRUE(nested[0]->GetChildren().empty());
}

TEST_F(CtrlInstanceTest, DeriveCycleStops) {
  CQVSCtrlInst* instance = Create(L"a", &proxies[0]);
  ASSERT_NE(instance, nullptr);
  // From "a" the walk reaches "b", whose base is "a" again, and stops. Bases come first, hence
  // "rb" before "ra".
  EXPECT_EQ(Ids(instance->GetChildren()), (std::vector<std::wstring>{L"rb", L"ra"}));
}

TEST_F(CtrlInstanceTest, DestroyDeletesAnInstanceTheMapDoesNotHold) {
  CQVSObject* info = set.FindWindowObj(L"shown", L'-');
  ASSERT_NE(info, nullptr);
  auto* element = QvsElementOf(static_cast<CQVSCtrl*>(info)->m_elements.GetHead());
  // Made directly and not through the set, so the set's map has no entry for it.
  // DestroyCtrlInstance deletes it all the same, and it must not be touched afterwards.
  auto* loose = new CQVSCtrlInst(&proxies[2], info, 0);
  ASSERT_NE(set.CreateDrawElementInstance(element, loose, nullptr, nullptr, 0), nullptr);
  EXPECT_EQ(element->GetListenerCount(), 1u);
  set.DestroyCtrlInstance(loose);
  EXPECT_EQ(element->GetListenerCount(), 0u);

  // A newer instance of the same window keeps the older one from being destroyed.
  CQVSCtrlInst* older = Create(L"shown", &proxies[3]);
  CQVSCtrlInst* newer = Create(L"shown", &proxies[3]);
  ASSERT_NE(older, nullptr);
  ASSERT_NE(newer, nullptr);
  set.DestroyCtrlInstance(older);
  // One listener from each of the two trees: the call for the older one changed nothing.
  // Destroying the newer one then leaves a count of 1.
  EXPECT_EQ(element->GetListenerCount(), 2u);
  set.DestroyCtrlInstance(newer);
  EXPECT_EQ(element->GetListenerCount(), 1u);
  set.Unload();  // frees the older one
}

TEST_F(CtrlInstanceTest, AnUnregisteredInfoMakesNoInstance) {
  // Built with the set's address but not added to its objects, which is enough for creation to be
  // refused.
  CQVSCtrl loose(0x1FFFF, &set);
  EXPECT_EQ(set.CreateCtrlInstance(&proxies[0], &loose), nullptr);
}

}  // namespace
