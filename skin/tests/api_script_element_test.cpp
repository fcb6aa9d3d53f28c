// Element objects as scripts see them: their kinds, their properties by name
// and as laid-out pixels, a group's children by path, a mutex layout's
// selection, the proxies they lead to, their click handler fired by a real
// click, and what is left of them once their element is deleted.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "skin/instances/element_instance.h"
#include "skin/script/disp_element.h"
#include "skin/tests/api_script_fixture.h"
#include "skin/tests/second_thread.h"
#include "skin/tests/skin_log_capture.h"
#include "skin/window/ctrl_element_inst.h"
#include "testing/ui/ui_input.h"

namespace {

// Besides the till dialog and the script layouts: a linear layout holding a
// text, a control element whose window is not there, and a template group of
// 100 texts made only on request.
std::string MoreElements() {
  std::string bag =
      "<group id=\"bag\" name=\"bag\" template=\"true\" left=\"0\" top=\"150\" width=\"200\" height=\"10\">";
  for (int i = 0; i < 100; ++i) {
    const std::string name = "c" + std::to_string(i);
    bag += "<text id=\"" + name + "\" name=\"" + name + "\" left=\"" + std::to_string(i * 2) +
           "\" top=\"0\" width=\"2\" height=\"10\" content=\"" + name + "\"/>";
  }
  return "<linelearlayout id=\"line\" name=\"line\" left=\"120\" top=\"120\" width=\"60\" height=\"18\">"
         "<text id=\"inner\" name=\"inner\" left=\"0\" top=\"0\" width=\"60\" height=\"18\" content=\"In\"/>"
         "</linelearlayout>"
         "<button id=\"nohost\" name=\"nohost\" wndid=\"999\" left=\"150\" top=\"90\" width=\"20\" "
         "height=\"20\"/>" +
         bag + "</group>";
}

class ElementScriptTest : public api_script::ApiScriptTest {
 protected:
  void SetUp() override {
    ApiScriptTest::SetUp();
    ASSERT_NE(ScriptDialog(false, MoreElements()), nullptr);
  }

  // The script object of the dialog's element at the path, made on demand
  // and kept by its instance; null when there is no such element.
  IDispatch* Object(const wchar_t* path) {
    auto* instance = static_cast<CQVSDrawElementInst*>(Element(path));
    if (instance == nullptr || instance->CreateDispatch() != QVS_OK) return nullptr;
    return instance->GetDispatch()->GetIDispatch(FALSE);
  }
  // String(expression) as a script sees it, `e` the object; the error text
  // prefixed with "error: " when it throws.
  std::wstring On(IDispatch* e, const std::wstring& expression) {
    return script_probe::Probe(L"elementProbe" + std::to_wstring(++m_probes), L"e", e, expression);
  }
  std::wstring On(const wchar_t* path, const std::wstring& expression) {
    return On(Object(path), expression);
  }

  // A real click at a client point of the dialog.
  void ClickAt(int x, int y) {
    POINT at{x, y};
    ClientToScreen(dlg, &at);
    pelk::testing::Click(at.x, at.y);
    pelk::testing::Pump();
  }
  bool Drawn(const std::wstring& text) {
    const std::vector<std::wstring> texts = DrawnTexts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  bool Commanded(UINT command) {
    for (WPARAM c : skinned_dialog::Record().commands)
      if (LOWORD(c) == command) return true;
    return false;
  }

  struct Line {
    const wchar_t* path;
    const wchar_t* expression;
    const wchar_t* result;
  };
  // Each line in order (later lines see what earlier ones wrote).
  void Expect(std::initializer_list<Line> lines) {
    for (const Line& line : lines)
      EXPECT_EQ(On(line.path, line.expression), line.result) << line.path << ": " << line.expression;
  }

 private:
  int m_probes = 0;
};

TEST_F(ElementScriptTest, EachKindOfElementHasItsObjectType) {
  Expect({
      {L"logo", L"e.type", L"skinElement"},
      {L"status", L"e.type", L"skinTextElement"},
      {L"pay", L"e.type", L"skinGroupElement"},
      {L"line", L"e.type", L"skinGroupElement"},  // a layout without a kind of its own
      {L"choice", L"e.TYPE", L"skinMutexLayout"},
      {L"table", L"e.Type", L"skinGridLayout"},
      {L"okhost", L"e.type", L"skinCtrlElement"},
  });
}

TEST_F(ElementScriptTest, PropertiesReadAndWrittenAsText) {
  Expect({
      {L"status", L"[e.left, e.top, e.width, e.height].join('|')", L"default:left,10|default:top,30|150|18"},
      {L"status", L"e.getProp('nosuch')", L""},
      {L"status", L"e.setProp('nosuch', '1')", L"19"},
      {L"status", L"e.setProp('left', '12')", L"0"},
      {L"status", L"(e.left = '14', e.getProp('left'))", L"default:left,14"},
      {L"status", L"(e.tooltip = 'Tip', e.getProp('tooltip'))", L"Tip"},
      {L"status", L"(e.command = '7', e.command)", L"7"},
      {L"status", L"(e.index = 3, e.getProp('index') + ',' + e.index)", L"3,3"},
      {L"status", L"e.autoWidth", L"false"},
      {L"status", L"(e.autoWidth = true, e.getProp('autowidth') + ',' + e.autoWidth)", L"true,true"},
      {L"save", L"e.getProp('command')", L"101"},
  });
}

TEST_F(ElementScriptTest, TextAndContentAreOneProperty) {
  Expect({
      {L"status", L"e.text + ',' + e.content", L"Ready,Ready"},
      {L"status", L"(e.text = 'Paid', e.getProp('content'))", L"Paid"},
      {L"status", L"(e.content = 'Due', e.text)", L"Due"},
  });
  gdi::EnableDrawJournal(true);
  DrawnTexts();
  Capture();
  EXPECT_TRUE(Drawn(L"Due"));
}

TEST_F(ElementScriptTest, VisibleWritesBvisibleAndReadsTheLaidOutState) {
  EXPECT_EQ(On(L"status", L"(e.visible = false, e.getProp('visible'))"), L"false");
  pelk::testing::Pump();
  EXPECT_EQ(On(L"status", L"e.visible"), L"false");
  EXPECT_EQ(On(L"status", L"(e.visible = true, e.getProp('bvisible'))"), L"true");
  pelk::testing::Pump();
  EXPECT_EQ(On(L"status", L"e.visible"), L"true");
}

// Area edges: the layout's, overwritten until the next layout; the sizes
// follow the edges and ignore writes.
TEST_F(ElementScriptTest, PixelEdgesAreTheLayoutsUntilTheNextLayout) {
  const std::wstring left = On(L"status", L"e.leftpos");
  Expect({
      {L"status", L"e.widthpos + ',' + e.heightpos", L"150,18"},
      {L"status", L"e.widthpos == e.rightpos - e.leftpos", L"true"},
      {L"status", L"(e.widthpos = 1, e.heightpos = 1, e.widthpos + ',' + e.heightpos)", L"150,18"},
      {L"status", L"(e.leftpos = e.leftpos + 30, e.widthpos)", L"120"},
      {L"status", L"(e.toppos = 1, e.bottompos = 5, e.heightpos)", L"4"},
  });
  pelk::testing::Pump();
  EXPECT_NE(On(L"status", L"e.leftpos"), left) << "nothing lays it out again";
  On(L"status", L"e.offsetPos(0, 0)");
  pelk::testing::Pump();
  Expect(
      {{L"status", L"e.leftpos", left.c_str()}, {L"status", L"e.widthpos + ',' + e.heightpos", L"150,18"}});
}

// The pixels move; the position texts stay as written.
TEST_F(ElementScriptTest, OffsetPosMovesAnElementGivenByLeftAndWidth) {
  const int left = std::stoi(On(L"status", L"e.leftpos"));
  EXPECT_EQ(On(L"status", L"e.offsetPos(5, 0)"), L"undefined");
  pelk::testing::Pump();
  Expect({
      {L"status", L"e.left + '|' + e.width", L"default:left,10|150"},
      {L"status", L"e.leftpos", std::to_wstring(left + 5).c_str()},
      {L"status", L"e.widthpos", L"150"},
  });
}

TEST_F(ElementScriptTest, GroupsFindChildrenByPath) {
  LogCapture log(folder);
  Expect({
      {L"pay", L"e.element('cash/on').type", L"skinElement"},
      // One object for both spellings of the path.
      {L"pay", L"(e.element('cash/on').tooltip = 'seen', e.element('CASH\\\\ON').tooltip)", L"seen"},
      {L"pay", L"e.element('')", L"null"},
      {L"pay", L"e.element('nowhere')", L"null"},
      {L"line", L"e.element('inner').text", L"In"},
      {L"pay", L"e.getElementProp('card', 'left')", L"default:left,50"},
      {L"pay", L"e.getElementProp('', 'left') === null", L"true"},
      {L"pay", L"e.getElementProp('nowhere', 'left')", L""},
      {L"pay", L"e.setElementProp('card', 'left', '60')", L"0"},
      {L"pay", L"e.getElementProp('Card', 'left')", L"default:left,60"},
      {L"pay", L"e.setElementProp('card', 'nosuch', '1')", L"19"},
      {L"pay", L"e.setElementProp('nowhere', 'left', '1')", L"17"},
      {L"pay", L"e.setElementProp('', 'left', '1')", L"18"},
  });
  const std::string text = log.Text();
  for (const char* line : {"success find element:id=on,type=", "element path was empty!",
                           "element was not find by path=nowhere", "IN: element=pay"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
  auto* grandchild = static_cast<CQVSDrawElementInst*>(Element(L"pay/cash/on"));
  ASSERT_NE(grandchild->GetDispatch(), nullptr);
  EXPECT_EQ(grandchild->GetDispatch()->GetOwner(), grandchild);
}

TEST_F(ElementScriptTest, MutexLayoutSelection) {
  LogCapture log(folder);
  Expect({
      {L"choice", L"e.defaultElement", L"one"},
      {L"choice", L"(e.selectElement = 'two', e.selectElement)", L"two"},
  });
  pelk::testing::Pump();
  EXPECT_EQ(On(L"choice", L"e.element('one').visible + ',' + e.element('two').visible"), L"false,true");
  EXPECT_NE(log.Text().find("default element=one"), std::string::npos);
  EXPECT_NE(log.Text().find("select element=two"), std::string::npos);
}

TEST_F(ElementScriptTest, ElementsLeadToTheirProxies) {
  LogCapture log(folder);
  // "nohost" hosts a windowless control of the dialog; the OK button that
  // "okhost" hosts is not skinned, so it has no proxy.
  CQVSWndless* pad = DialogWndless(L"pad", 300, 150, 90, 20, 20);
  ASSERT_NE(pad, nullptr);
  ASSERT_EQ(static_cast<CQVSDrawElementCtrlInst*>(Element(L"nohost"))->SetCtrlWndless(pad), QVS_OK);
  Expect({
      {L"status", L"e.skin().type", L"skinpxy"},
      {L"pay", L"e.element('cash').skin().type", L"skinpxy"},
      {L"nohost", L"e.ctrlSkin().type", L"skinless"},
      {L"okhost", L"e.ctrlSkin()", L"null"},
  });
  EXPECT_NE(log.Text().find("success find controled skinpxy="), std::string::npos);
  EXPECT_NE(log.Text().find("controlled skinpxy was not find: ID=okhost"), std::string::npos);
}

TEST_F(ElementScriptTest, MembersOfADeletedElementGiveEmptyValues) {
  IDispatch* text = Object(L"status");
  IDispatch* group = Object(L"pay");
  text->AddRef();
  group->AddRef();
  const UINT textId = static_cast<CQVSDrawElementInst*>(Element(L"status"))->GetDispatch()->GetDispId();
  const UINT groupId = static_cast<CQVSDrawElementInst*>(Element(L"pay"))->GetDispatch()->GetDispId();
  ASSERT_EQ(qvsDeleteElement(Element(L"status")), QVS_OK);
  ASSERT_EQ(qvsDeleteElement(Element(L"pay")), QVS_OK);
  const struct {
    IDispatch* e;
    const wchar_t* expression;
    const wchar_t* result;
  } lines[] = {
      {text, L"e.type", L"skinTextElement"},
      {text, L"e.text + '|' + e.getProp('left') + '|' + e.left", L"||"},
      {text, L"[e.visible, e.leftpos, e.widthpos, e.index, e.autoWidth].join()", L"false,0,0,0,false"},
      {text, L"e.setProp('left', '1')", L"0"},
      {text, L"(e.text = 'x', e.offsetPos(1, 1), e.text)", L""},
      {text, L"e.skin()", L"null"},
      {text, L"(e.onclick = function () {}, e.onclick)", L"null"},
      {group, L"e.element('cash')", L"null"},
      {group, L"e.getElementProp('cash', 'left')", L""},
      {group, L"e.setElementProp('cash', 'left', '1')", L"0"},
  };
  for (const auto& line : lines) EXPECT_EQ(On(line.e, line.expression), line.result) << line.expression;
  // Closed, they stay while held; freed once neither the host nor the
  // script (its engine stopped) holds them.
  text->Release();
  group->Release();
  CQVSJScriptEngine::Stop();
  EXPECT_EQ(CQVSDispObject::FindObject(textId), nullptr);
  EXPECT_EQ(CQVSDispObject::FindObject(groupId), nullptr);
}

TEST_F(ElementScriptTest, ClickRunsTheOnclickHandler) {
  EXPECT_EQ(On(L"status", L"(e.onclick = function (o) { o.text = 'Paid by ' + o.type; }, typeof e.onclick)"),
            L"function");
  gdi::EnableDrawJournal(true);
  DrawnTexts();
  ClickAt(20, 36);
  EXPECT_EQ(On(L"status", L"e.text"), L"Paid by skinTextElement");
  Capture();
  EXPECT_TRUE(Drawn(L"Paid by skinTextElement"));
}

// The handler takes the click instead of the element's command, whatever it did.
TEST_F(ElementScriptTest, ClickWithAHandlerGivesNoCommand) {
  LogCapture log(folder);
  EXPECT_EQ(On(L"save", L"(e.onclick = function () { throw new Error('boom'); }, 1)"), L"1");
  ClickAt(40, 102);
  EXPECT_FALSE(Commanded(api_skin::kSaveCommand));
  EXPECT_NE(log.Text().find("invoke onclick failed"), std::string::npos);
  // A handler set over another replaces it.
  EXPECT_EQ(On(L"save", L"(e.onclick = function (o) { o.tooltip = 'second'; }, 1)"), L"1");
  ClickAt(40, 102);
  EXPECT_EQ(On(L"save", L"e.tooltip"), L"second");
  EXPECT_FALSE(Commanded(api_skin::kSaveCommand));
  // Without a handler the click gives the command again.
  static_cast<CQVSDrawElementInst*>(Element(L"save"))->GetDispatch()->OnClickHandler().Clear();
  ClickAt(40, 102);
  EXPECT_TRUE(Commanded(api_skin::kSaveCommand));
}

// A script on a worker thread: the members do their work on the element's
// window thread (they would race with its layout and painting otherwise).
TEST_F(ElementScriptTest, MembersCalledOnAnotherThreadRunOnTheWindowsThread) {
  ASSERT_NE(Object(L"status"), nullptr);
  LogCapture log(folder);
  auto* instance = static_cast<CQVSDrawElementInst*>(Element(L"status"));
  auto* object = static_cast<CQVSDispElementTextInst*>(instance->GetDispatch());
  std::wstring seen;
  LONG left = -1;
  skin_testing::OnSecondThread([&] {
    object->JSSetText(L"From the worker");
    BSTR text = object->JSGetText();
    seen = text;
    SysFreeString(text);
    left = object->JSGetLeftPos();
  });
  EXPECT_EQ(seen, L"From the worker");
  EXPECT_EQ(left, instance->GetArea().left);
  // Each member's entry line names the thread it ran on: this one.
  char thread[16];
  std::snprintf(thread, sizeof thread, ",%04x,", static_cast<unsigned>(gettid()));
  std::istringstream lines(log.Text());
  int entries = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.find("IN: element=status") == std::string::npos) continue;
    ++entries;
    EXPECT_NE(line.find(thread), std::string::npos) << line;
  }
  EXPECT_EQ(entries, 3);
}

// 10,000 element objects touched by a script, their elements then deleted:
// they stay while the script holds them and are all freed once it lets go.
TEST_F(ElementScriptTest, ObjectsOfDeletedElementsGoWhenTheScriptLetsGo) {
  // Calling a member makes the object cache a function for it: that must not
  // keep the object alive once the script lets go of it.
  ASSERT_EQ(AddCode(L"var kept = [];"
                    L"function touch() {"
                    L"  for (var i = 0; i < arguments.length; i++) {"
                    L"    arguments[i].text;"
                    L"    arguments[i].getProp('left');"
                    L"    kept.push(arguments[i]);"
                    L"  }"
                    L"  return String(kept.length);"
                    L"}"),
            QVS_OK);
  const size_t live = CQVSDispObject::GetLiveCount();
  std::wstring touched;
  for (int round = 0; round < 100; ++round) {
    void* bag = nullptr;
    const std::wstring name = L"bag" + std::to_wstring(round);
    ASSERT_EQ(qvsCreateElement(dlg, nullptr, L"bag", QVS_ELMTYPE_GROUP, name.c_str(),
                               static_cast<void*>(nullptr), &bag),
              QVS_OK);
    std::vector<IDispatch*> objects;
    for (int i = 0; i < 100; ++i) {
      CQVSDrawElementInst* child =
          static_cast<CQVSDrawElementInst*>(bag)->FindChild((L"c" + std::to_wstring(i)).c_str());
      ASSERT_NE(child, nullptr);
      ASSERT_EQ(child->CreateDispatch(), QVS_OK);
      objects.push_back(child->GetDispatch()->GetIDispatch(FALSE));
    }
    touched = RunWith(L"touch", objects);
    ASSERT_EQ(qvsDeleteElement(bag), QVS_OK);
  }
  EXPECT_EQ(touched, L"10000");
  EXPECT_EQ(CQVSDispObject::GetLiveCount(), live + 10000) << "closed, still held by the script";
  // The engine keeps running: reference counting alone gives the objects back.
  EXPECT_EQ(On(static_cast<IDispatch*>(nullptr), L"(kept = null, 'dropped')"), L"dropped");
  EXPECT_EQ(CQVSDispObject::GetLiveCount(), live);
}

}  // namespace
