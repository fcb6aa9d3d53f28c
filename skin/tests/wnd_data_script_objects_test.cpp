// The script objects of proxies and element instances: ids never reused,
// the live list, owners letting go (a closed object lives while a script
// holds it), engine stop freeing everything, and the handler slots run with a
// script function.
#include <gtest/gtest.h>

#include <string>

#include "skin/script/script_engine.h"
#include "skin/script/script_objects.h"
#include "skin/tests/counted_function.h"
#include "skin/tests/element_instance_fixture.h"
#include "skin/tests/script_probe.h"
#include "skin/tests/skin_log_capture.h"
#include "skin/tests/wnd_pxy_fixture.h"
#include "testing/temp_program_folder.h"

namespace {

class ScriptObjectsTest : public pxy_test::PxyWindowTest {
 protected:
  void SetUp() override {
    PxyWindowTest::SetUp();
    CQVSDispObject::FreeAllObjects();
  }
  void TearDown() override {
    CQVSDispObject::FreeAllObjects();
    PxyWindowTest::TearDown();
  }
  pelk::testing::TempProgramFolder folder;
};

TEST_F(ScriptObjectsTest, IdsAreNeverReusedAndFreedObjectsAreNotFound) {
  auto* first = new CQVSDispPxy(nullptr);
  auto* second = new CQVSDispElementInst(nullptr);
  const UINT firstId = first->GetDispId(), secondId = second->GetDispId();
  EXPECT_NE(firstId, secondId);
  EXPECT_EQ(CQVSDispObject::FindObject(firstId), first);
  EXPECT_EQ(CQVSDispObject::FindObject(secondId), second);
  EXPECT_EQ(CQVSDispObject::GetLiveCount(), 2u);

  delete first;
  EXPECT_EQ(CQVSDispObject::FindObject(firstId), nullptr);
  CQVSDispObject::FreeAllObjects();
  EXPECT_EQ(CQVSDispObject::FindObject(secondId), nullptr);
  EXPECT_EQ(CQVSDispObject::GetLiveCount(), 0u);

  auto* later = new CQVSDispWindow(nullptr, nullptr);
  EXPECT_GT(later->GetDispId(), secondId);
  EXPECT_EQ(CQVSDispObject::FindObject(firstId), nullptr);
}

TEST_F(ScriptObjectsTest, OwnersLetGoAndEngineStopFreesWhatTheyStillHold) {
  pxy_test::TestPxy kept(nullptr, Make());
  pxy_test::TestPxy released(nullptr, Make());
  kept.InitDispatch();
  released.InitDispatch();
  CQVSDispPxy* keptObject = kept.GetDispatchPxy();
  CQVSDispPxy* releasedObject = released.GetDispatchPxy();
  ASSERT_NE(keptObject, nullptr);
  ASSERT_NE(releasedObject, nullptr);
  EXPECT_EQ(keptObject->GetOwner(), &kept);
  kept.InitDispatch();  // one object per proxy
  EXPECT_EQ(kept.GetDispatchPxy(), keptObject);

  // A closed object lives, ownerless, while a script holds it; its last reference frees it.
  const UINT releasedId = releasedObject->GetDispId();
  IDispatch* held = releasedObject->GetIDispatch(TRUE);
  released.ReleaseDispatchPxy();
  EXPECT_EQ(released.GetDispatchPxy(), nullptr);
  ASSERT_EQ(CQVSDispObject::FindObject(releasedId), releasedObject);
  EXPECT_EQ(releasedObject->GetOwner(), nullptr);
  held->Release();
  EXPECT_EQ(CQVSDispObject::FindObject(releasedId), nullptr);

  // Engine stop frees both; the proxy still holding one forgets it.
  CQVSDispObject::FreeAllObjects();
  EXPECT_EQ(CQVSDispObject::GetLiveCount(), 0u);
  EXPECT_EQ(kept.GetDispatchPxy(), nullptr);
}

TEST_F(ScriptObjectsTest, HandlersRunAScriptFunctionWithTheObject) {
  ASSERT_EQ(CQVSJScriptEngine::Start(), QVS_OK);
  auto* engine = static_cast<CQVSJScriptEngine*>(CQVSScriptEngine::Get());
  ASSERT_EQ(engine->AddScript(L"var calls = [];\n"
                              L"function handler(tag) { return function(o) { calls.push(tag + ':' + (o != "
                              L"null ? 'obj' : 'none')); }; }\n"
                              L"function onload() { return handler('load'); }\n"
                              L"function onclick() { return handler('click'); }\n"
                              L"function seen() { return calls.join(); }\n"),
            QVS_OK);
  auto function = [&](const wchar_t* name) {
    VARIANT result;
    VariantInit(&result);
    EXPECT_EQ(engine->GetScriptControl()->Run(name, nullptr, &result), 1);
    EXPECT_EQ(result.vt, VT_DISPATCH);
    return result;
  };

  auto* proxyObject = new CQVSDispPxy(nullptr);
  auto* elementObject = new CQVSDispElementInst(nullptr);
  EXPECT_EQ(proxyObject->FireOnLoad(), 0);  // no handler yet
  EXPECT_FALSE(elementObject->FireOnClick());
  EXPECT_FALSE(proxyObject->OnScriptTimer(7));

  VARIANT onload = function(L"onload"), onclick = function(L"onclick");
  proxyObject->OnLoadHandler().Set(onload.pdispVal);
  elementObject->OnClickHandler().Set(onclick.pdispVal);
  VariantClear(&onload);  // the slots hold their own references
  VariantClear(&onclick);
  EXPECT_EQ(proxyObject->FireOnLoad(), 1);
  EXPECT_TRUE(elementObject->FireOnClick());
  EXPECT_EQ(script_probe::RunWith(L"seen", {}), L"load:obj,click:obj");

  // The owner lets go: no handler runs any more.
  IDispatch* held = elementObject->GetIDispatch(TRUE);
  elementObject->Close();
  EXPECT_FALSE(elementObject->FireOnClick());
  held->Release();
  proxyObject->OnLoadHandler().Clear();
  // As at engine stop: the engine (and its application object) first.
  CQVSJScriptEngine::Stop();
  CQVSDispObject::FreeAllObjects();
}

TEST_F(ScriptObjectsTest, UiMethodsAreNotSupportedYetAndLogged) {
  LogCapture log(folder);
  CQVSDispPxy object(nullptr);
  CQVSDispMethod method(L"resize");
  EXPECT_EQ(object.ExecuteUIMethod(&method), QVS_E_NOTSUPPORTED);
  EXPECT_NE(log.Text().find("IN:method=resize"), std::string::npos) << log.Text();
}

// A click on an element without a command is handled when its script object
// has an onclick handler, which gets the element's script object.
TEST_F(ElementInstanceTest, ClickRunsTheElementsOnClickHandler) {
  constexpr RECT kRef{0, 0, 200, 100};
  CQVSDrawElementInst* plain = Make(L"plain", {});
  ASSERT_EQ(plain->RealizeArea(&proxy, nullptr, nullptr, &kRef, nullptr, 0, 0, 0, 0), QVS_OK);
  UINT cmd = 0;
  CQVSDrawElementInst* hit = nullptr;
  EXPECT_FALSE(plain->OnClick(10, 10, QVS_DISP_CLIENT, &cmd, nullptr, &hit));

  ASSERT_EQ(plain->CreateDispatch(), QVS_OK);
  CQVSDispElementInst* object = plain->GetDispatch();
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->GetOwner(), plain);
  EXPECT_FALSE(plain->OnClick(10, 10, QVS_DISP_CLIENT, &cmd, nullptr, &hit));  // no handler yet

  script_test::CountedFunction handler;
  object->OnClickHandler().Set(&handler);
  EXPECT_EQ(handler.refs, 2u);
  EXPECT_TRUE(plain->OnClick(10, 10, QVS_DISP_CLIENT, &cmd, nullptr, &hit));
  EXPECT_EQ(handler.calls.size(), 1u);
  EXPECT_EQ(handler.argument, object->GetIDispatch(FALSE));

  // Released by its instance and held by nothing else, the object is freed
  // and lets its handler go.
  const UINT id = object->GetDispId();
  plain->ReleaseDispatch();
  EXPECT_EQ(CQVSDispObject::FindObject(id), nullptr);
  EXPECT_EQ(handler.refs, 1u);
}

}  // namespace
