// A window's instance tree: built over a clone of its control info, the derive
// bases' elements first, template elements left out, group windows shown once;
// owned by the set with every other tree it holds, and freed once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/elements/draw_elements.h"
#include "skin/elements/draw_group.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/element_instance.h"
#include "skin/loader/skin_xml.h"
#include "skin/model/skin_set.h"
#include "skin/window/win32_pxy.h"

namespace {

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

std::vector<CQVSDrawElementInst*> Children(CQVSDrawElementInstContainer& container) {
  std::vector<CQVSDrawElementInst*> out;
  for (CQVListNode* n = container.List(QVS_LIST_CHILD).GetHead(); n; n = n->GetNext())
    out.push_back(CQVSDrawElementInstPos::FromNode(n));
  return out;
}

std::vector<CQVSDrawElementInst*> Children(CQVSDrawElementInst* group) {
  auto* g = dynamic_cast<CQVSDrawElementGroupInst*>(group);
  EXPECT_NE(g, nullptr);
  return g ? Children(g->Children()) : std::vector<CQVSDrawElementInst*>{};
}

std::vector<std::wstring> Ids(const std::vector<CQVSDrawElementInst*>& instances) {
  std::vector<std::wstring> ids;
  for (CQVSDrawElementInst* i : instances) ids.push_back(i->GetDefinition()->GetId().GetString());
  return ids;
}

class CtrlInstBuildTest : public ::testing::Test {
 protected:
  void SetUp() override {
    doc = set.GetTempXML();
    ASSERT_EQ(doc->LoadXmlText(kDoc), QVS_OK);
    for (auto& proxy : proxies) proxy = std::make_unique<CQVSWin32Pxy>(&set, nullptr, L"test");
  }
  CQVSCtrlInst* Create(const wchar_t* window, CQVSWndPxy* proxy) {
    CQVSObject* info = set.FindWindowObj(window, L'-');
    EXPECT_NE(info, nullptr) << window;
    return info ? set.CreateCtrlInstance(proxy, info) : nullptr;
  }
  CQVSSet set;
  CQVSXml* doc = nullptr;
  std::unique_ptr<CQVSWin32Pxy> proxies[4];
};

TEST_F(CtrlInstBuildTest, BasesFirstTemplatesLeftOutOverClonedInfo) {
  CQVSCtrlInst* instance = Create(L"dlg", proxies[0].get());
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(proxies[0]->GetInstance(), instance);
  EXPECT_EQ(Ids(Children(*instance)), (std::vector<std::wstring>{L"frame", L"panel", L"l"}));
  EXPECT_NE(instance->GetCtrlDef(), set.FindWindowObj(L"dlg", L'-'));  // a clone
  EXPECT_EQ(instance->GetCtrlDef()->GetObjId(), set.FindWindowObj(L"dlg", L'-')->GetObjId());
  EXPECT_EQ(instance->GetCtrlDef()->GetListenerCount(), 1u);  // the tree follows its own copy
  CQVSDrawElementInst* panel = Children(*instance)[1];
  EXPECT_EQ(Ids(Children(panel)), std::vector<std::wstring>{L"ok"});
  set.DestroyCtrlInstance(instance);
  EXPECT_EQ(proxies[0]->GetInstance(), nullptr);
}

TEST_F(CtrlInstBuildTest, GroupsShowTheirWindowOnceEvenInsideItself) {
  CQVSCtrlInst* host = Create(L"host", proxies[0].get());
  ASSERT_NE(host, nullptr);
  ASSERT_EQ(host->GetChildCount(), 2);
  EXPECT_EQ(Ids(Children(Children(*host)[0])), std::vector<std::wstring>{L"inner"});
  EXPECT_TRUE(Children(Children(*host)[1]).empty());  // made although its window is missing

  CQVSCtrlInst* self = Create(L"self", proxies[1].get());
  ASSERT_NE(self, nullptr);
  ASSERT_EQ(self->GetChildCount(), 1);
  const auto nested = Children(Children(*self)[0]);
  ASSERT_EQ(nested.size(), 1u);
  EXPECT_TRUE(Children(nested[0]).empty());
}

TEST_F(CtrlInstBuildTest, DeriveCycleStops) {
  CQVSCtrlInst* instance = Create(L"a", proxies[0].get());
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(Ids(Children(*instance)), (std::vector<std::wstring>{L"rb", L"ra"}));
}

// Made through a definition type without a class of its own; counts the live ones.
int g_liveCounted = 0;
constexpr UINT kCountedType = 40;
class CountedInst : public CQVSDrawElementInst {
 public:
  CountedInst(CQVSDrawElement* d, CQVSCtrl* c, CQVSCtrlInst* i) : CQVSDrawElementInst(d, c, i) {
    ++g_liveCounted;
  }
  ~CountedInst() override { --g_liveCounted; }
};

// An instance joins its group parent's tree, else its control instance's; with
// neither it has no tree to join and is freed, not left behind.
TEST_F(CtrlInstBuildTest, AnInstanceWithNoTreeToJoinIsFreed) {
  QvsSetInstanceClass(kCountedType,
                      [](CQVSDrawElement* d, CQVSCtrl* c, CQVSCtrlInst* i,
                         CQVSObject*) -> std::unique_ptr<CQVSDrawElementInst> {
                        return std::make_unique<CountedInst>(d, c, i);
                      });
  CQVSDrawElement def(kCountedType, 0, &set);
  for (const bool withCtrl : {false, true}) {
    CQVSCtrlInst* ctrl =
        withCtrl ? set.RegisterCtrlInstance(std::make_unique<CQVSCtrlInst>(proxies[0].get(), nullptr))
                 : nullptr;
    CQVSDrawElementInst* made = set.CreateDrawElementInstance(&def, ctrl, nullptr, nullptr, 0);
    EXPECT_EQ(made != nullptr, withCtrl);
    EXPECT_EQ(g_liveCounted, withCtrl ? 1 : 0);
    if (ctrl != nullptr) {
      EXPECT_EQ(ctrl->GetChildCount(), 1);
      set.DestroyCtrlInstance(ctrl);  // the tree frees its instances
      EXPECT_EQ(g_liveCounted, 0);
    }
  }
  QvsSetInstanceClass(kCountedType, nullptr);
}

// Each tree carries one counted instance: the count is the trees alive. The set
// frees what it made and what a host handed over, a replaced tree at Unload,
// each once; a pointer it does not hold (one freed already) it leaves alone.
TEST_F(CtrlInstBuildTest, TheSetFreesEachTreeItHoldsOnce) {
  QvsSetInstanceClass(kCountedType,
                      [](CQVSDrawElement* d, CQVSCtrl* c, CQVSCtrlInst* i,
                         CQVSObject*) -> std::unique_ptr<CQVSDrawElementInst> {
                        return std::make_unique<CountedInst>(d, c, i);
                      });
  auto* info = static_cast<CQVSCtrl*>(set.FindWindowObj(L"shown", L'-'));
  ASSERT_NE(info, nullptr);
  auto def = std::make_unique<CQVSDrawElement>(kCountedType, 0, &set);
  CQVSDrawElement* counted = def.get();
  info->m_elements.AddTail(std::move(def));  // every tree of "shown" makes one
  auto hostTree = [&](CQVSWndPxy* proxy) {
    auto tree = std::make_unique<CQVSCtrlInst>(proxy, QvsOwnedAs<CQVSCtrl>(info->Clone(info->GetObjId())));
    EXPECT_NE(set.CreateDrawElementInstance(counted, tree.get(), nullptr, nullptr, 0), nullptr);
    return tree;
  };

  CQVSCtrlInst* made = Create(L"shown", proxies[0].get());
  CQVSCtrlInst* older = Create(L"shown", proxies[1].get());
  CQVSCtrlInst* newer = Create(L"shown", proxies[1].get());
  CQVSCtrlInst* handed = set.RegisterCtrlInstance(hostTree(proxies[2].get()));
  ASSERT_TRUE(made && older && newer && handed);
  EXPECT_EQ(g_liveCounted, 4);
  EXPECT_EQ(proxies[1]->GetInstance(), newer);

  set.DestroyCtrlInstance(older);  // replaced by newer: kept until Unload
  EXPECT_EQ(g_liveCounted, 4);
  EXPECT_EQ(older->GetChildCount(), 2);
  set.DestroyCtrlInstance(made);
  set.DestroyCtrlInstance(handed);
  EXPECT_EQ(g_liveCounted, 2);
  EXPECT_EQ(proxies[0]->GetInstance(), nullptr);
  set.DestroyCtrlInstance(made);  // freed already: not read (ASan), not freed again
  set.DestroyCtrlInstance(nullptr);
  {
    std::unique_ptr<CQVSCtrlInst> stray = hostTree(proxies[3].get());
    set.DestroyCtrlInstance(stray.get());  // never handed over: its owner's
    EXPECT_EQ(g_liveCounted, 3);
  }
  EXPECT_EQ(g_liveCounted, 2);

  // A window's newer tree replaced in turn by a host's: Unload frees all three.
  CQVSCtrlInst* replacing = set.RegisterCtrlInstance(hostTree(proxies[1].get()));
  EXPECT_EQ(proxies[1]->GetInstance(), replacing);
  set.DestroyCtrlInstance(newer);
  EXPECT_EQ(g_liveCounted, 3);
  set.Unload();
  EXPECT_EQ(g_liveCounted, 0);
  for (auto& proxy : proxies) EXPECT_EQ(proxy->GetInstance(), nullptr);
  QvsSetInstanceClass(kCountedType, nullptr);
}

TEST_F(CtrlInstBuildTest, AnUnregisteredInfoMakesNoInstance) {
  CQVSCtrl loose(0x1FFFF, &set);
  EXPECT_EQ(set.CreateCtrlInstance(proxies[0].get(), &loose), nullptr);
}

}  // namespace
