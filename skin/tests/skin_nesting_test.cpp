// Documents nested past what any skin needs: each kind of nesting the loader
// follows (element trees, layouts, menu entries, tree items) is refused past
// the limit with the file and line of the first level too deep; up to the
// limit it loads, skins and frees. A deep, wide tree without ids loads and
// skins within a bounded address space and time.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/elements/draw_group.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/element_instance.h"
#include "skin/loader/skin_xml.h"
#include "skin/model/skin_set.h"
#include "skin/window/win32_pxy.h"
#include "testing/temp_program_folder.h"

namespace {

struct Kind {
  const char* name;
  const wchar_t* window;  // the window node's attributes and what comes before the levels
  const wchar_t* open;    // one level
  const wchar_t* close;
};

const Kind kKinds[] = {
    {"groups", L"name=\"w\">", L"<group>", L"</group>"},
    {"layouts", L"name=\"w\">", L"<linelearlayout layout=\"horzlr\">", L"</linelearlayout>"},
    {"menu entries", L"name=\"w\" type=\"menu\"><menuinfo/>", L"<menuitem type=\"submenu\" text=\"m\">",
     L"</menuitem>"},
    {"tree items", L"name=\"w\" type=\"tree\"><treeinfo/>", L"<treeitem text=\"t\">", L"</treeitem>"},
};

// Line 1 holds the theme, the manifest and the windows section (depths 1 and
// 2), line 2 the window (depth 3); level k (depth 3 + k) stands on line 2 + k.
std::wstring Nested(const Kind& kind, int levels, const wchar_t* leaf = L"<rect/>") {
  std::wstring text = L"<theme><manifest/><dswindow>\n<window ";
  text += kind.window;
  for (int k = 0; k < levels; ++k) {
    text += L"\n";
    text += kind.open;
  }
  text += leaf;
  for (int k = 0; k < levels; ++k) text += kind.close;
  text += L"</window></dswindow></theme>";
  return text;
}

// The deepest level a window's content may reach: the window is at depth 3,
// and the leaf one below the last level.
constexpr int kLevelsAllowed = QVS_MAX_NESTING - 4;

TEST(SkinNestingTest, PastTheLimitEachKindIsRefusedNamingFileAndLine) {
  for (const Kind& kind : kKinds) {
    for (const int levels : {kLevelsAllowed + 1, kLevelsAllowed + 50, 40000}) {
      SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(levels));
      CQVSSet set;
      CQVSXml doc(&set, 1);
      doc.SetPath(L"/skins/deep.xml");
      const size_t sections = doc.GetObjects().size();
      EXPECT_EQ(doc.LoadXmlText(Nested(kind, levels).c_str()), QVS_E_TOODEEP);
      // The first element past the limit: the leaf when only it is too deep, else the level at depth 257.
      const int line = levels == kLevelsAllowed + 1 ? 2 + levels : 2 + (QVS_MAX_NESTING + 1 - 3);
      EXPECT_STREQ(doc.GetLoadError().GetString(),
                   (L"/skins/deep.xml:" + std::to_wstring(line) + L": elements nested deeper than 256 levels")
                       .c_str());
      EXPECT_EQ(doc.GetObjects().size(), sections) << "nothing is built from a refused document";
    }
  }
}

// A file is scanned as the UTF-8 it holds: lines of text outside ASCII, and
// line ends inside a comment, count as any others.
TEST(SkinNestingTest, AFileIsRefusedNamingItsPathAndLine) {
  pelk::testing::TempProgramFolder folder;
  std::wstring wide = Nested(kKinds[0], kLevelsAllowed + 50);
  std::string text = "<!-- \xE5\x85\xA5\xE5\x8F\xA3\n\xC3\xA9 -->\n";  // two lines before the theme
  for (const wchar_t c : wide) text += static_cast<char>(c);
  std::ofstream(folder.NativePath("deep.xml"), std::ios::binary) << text;
  CQVSSet set;
  CQVSXml doc(&set, 1);
  const std::wstring path = folder.Path(L"deep.xml");
  EXPECT_EQ(doc.LoadFile(path.c_str()), QVS_E_TOODEEP);
  const int line = 2 + 2 + (QVS_MAX_NESTING + 1 - 3);
  EXPECT_STREQ(doc.GetLoadError().GetString(),
               (path + L":" + std::to_wstring(line) + L": elements nested deeper than 256 levels").c_str());
}

// A document the parser refuses is still refused for its depth, with the line,
// when it nests too deep before it breaks.
TEST(SkinNestingTest, ABrokenDocumentNestedPastTheLimitIsRefusedForItsDepth) {
  std::wstring text = Nested(kKinds[0], kLevelsAllowed + 50);
  text.resize(text.rfind(L"</group>"));  // unclosed from there on
  CQVSSet set;
  CQVSXml doc(&set, 1);
  doc.SetPath(L"/skins/broken.xml");
  EXPECT_EQ(doc.LoadXmlText(text.c_str()), QVS_E_TOODEEP);
  EXPECT_STREQ(doc.GetLoadError().GetString(),
               (L"/skins/broken.xml:" + std::to_wstring(2 + (QVS_MAX_NESTING + 1 - 3)) +
                L": elements nested deeper than 256 levels")
                   .c_str());
}

// Brackets inside comments, CDATA, declarations and quoted values are no
// elements; empty elements and closing tags leave the depth as they found it.
TEST(SkinNestingTest, OnlyElementsCountTowardsTheDepth) {
  std::wstring text =
      L"<?xml version=\"1.0\"?><!DOCTYPE theme [<!ELEMENT theme ANY>]><theme><manifest/><dswindow>";
  for (int k = 0; k < 200; ++k)
    text += L"<!-- <a><b><c> --><![CDATA[<x><y>]]><text content=\"<q>\" a='<r>'/><rect/>";
  text += L"<window name=\"w\"><group><rect/></group></window></dswindow></theme>";
  CQVSSet set;
  CQVSXml doc(&set, 1);
  EXPECT_EQ(doc.LoadXmlText(text.c_str()), QVS_OK);
  EXPECT_TRUE(doc.GetLoadError().IsEmpty());
}

// Up to the limit every kind loads; the element trees skin into instance
// trees as deep, and everything is freed again.
TEST(SkinNestingTest, UpToTheLimitEachKindLoadsSkinsAndFrees) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    CQVSSet set;
    CQVSXml* doc = set.GetTempXML();
    ASSERT_EQ(doc->LoadXmlText(Nested(kind, kLevelsAllowed).c_str()), QVS_OK);
    CQVSObject* info = set.FindWindowObj(L"w", L'-');
    ASSERT_NE(info, nullptr);
    auto proxy = std::make_unique<CQVSWin32Pxy>(&set, nullptr, L"test");
    CQVSCtrlInst* instance = set.CreateCtrlInstance(proxy.get(), info);
    ASSERT_NE(instance, nullptr);
    if (kind.name == std::string("groups") || kind.name == std::string("layouts")) {
      int depth = 0;
      CQVListNode* node = instance->List(QVS_LIST_CHILD).GetHead();
      while (node != nullptr) {
        ++depth;
        auto* group = dynamic_cast<CQVSDrawElementGroupInst*>(CQVSDrawElementInstPos::FromNode(node));
        node = group != nullptr ? group->Children().List(QVS_LIST_CHILD).GetHead() : nullptr;
      }
      EXPECT_EQ(depth, kLevelsAllowed + 1);  // every level and the leaf
    }
    set.DestroyCtrlInstance(instance);
  }
}

// Generated ids keep their form: "(" + the parent's id + ")" + type and number.
TEST(SkinNestingTest, GeneratedIdsNameTheirParents) {
  CQVSSet set;
  CQVSXml* doc = set.GetTempXML();
  ASSERT_EQ(doc->LoadXmlText(L"<theme><manifest/><dswindow><window name=\"w\" id=\"w\">"
                             L"<group id=\"g\"><group><group><rect/></group></group></group>"
                             L"</window></dswindow></theme>"),
            QVS_OK);
  auto* window = dynamic_cast<CQVSCtrl*>(set.FindWindowObj(L"w", L'-'));
  ASSERT_NE(window, nullptr);
  auto* g = dynamic_cast<CQVSDrawElementGroup*>(QvsElementOf(window->m_elements.GetHead()));
  ASSERT_NE(g, nullptr);
  auto* a = dynamic_cast<CQVSDrawElementGroup*>(QvsElementOf(g->m_children.GetHead()));
  ASSERT_NE(a, nullptr);
  auto* b = dynamic_cast<CQVSDrawElementGroup*>(QvsElementOf(a->m_children.GetHead()));
  ASSERT_NE(b, nullptr);
  CQVSDrawElement* leaf = QvsElementOf(b->m_children.GetHead());
  const std::wstring aId = L"(g)Group_" + std::to_wstring(a->GetObjId());
  const std::wstring bId = L"(" + aId + L")Group_" + std::to_wstring(b->GetObjId());
  const std::wstring leafId = L"(" + bId + L")Rectangle_" + std::to_wstring(leaf->GetObjId());
  EXPECT_STREQ(a->GetId().GetString(), aId.c_str());
  EXPECT_STREQ(b->GetId().GetString(), bId.c_str());
  EXPECT_STREQ(leaf->GetId().GetString(), leafId.c_str());
  CQVString viaProp;
  ASSERT_EQ(leaf->GetPropText(L"id", &viaProp, nullptr, nullptr), QVS_OK);
  EXPECT_STREQ(viaProp.GetString(), leafId.c_str());
  // Copies (the instances' own) show the same id; a given id replaces it.
  std::unique_ptr<CQVSObject> copy(leaf->Clone(0));
  EXPECT_STREQ(copy->GetId().GetString(), leafId.c_str());
  leaf->PutPropText(L"id", L"named", L"API", nullptr);
  EXPECT_STREQ(leaf->GetId().GetString(), L"named");
  EXPECT_STREQ(copy->GetId().GetString(), leafId.c_str());
}

long VirtualKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    long value = 0;
    if (key == "VmSize:" && status >> value) return value;
  }
  return -1;
}

// A window 250 groups deep without ids, with 20,000 rectangles at the bottom
// (about 150 KB of XML): every group instance copied all below it, and every
// element held its ancestors' ids, gigabytes in all. Loaded and skinned in a
// child process whose address space may grow by 768 MB.
TEST(SkinNestingTest, DeepWideTreeLoadsAndSkinsInBoundedMemoryAndTime) {
  const long before = VirtualKilobytes();
  ASSERT_GT(before, 0);
  if (before > 64L * 1024 * 1024) GTEST_SKIP() << "address space reserved up front (a sanitizer build)";
  std::wstring leaves;
  for (int i = 0; i < 20000; ++i) leaves += L"<rect/>";
  const std::wstring text = Nested(kKinds[0], kLevelsAllowed - 2, leaves.c_str());

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlim_t limit = static_cast<rlim_t>(before + 768L * 1024) * 1024;
    const rlimit bound{limit, limit};
    if (setrlimit(RLIMIT_AS, &bound) != 0) _exit(3);
    int code = 0;
    {
      CQVSSet set;
      if (set.GetTempXML()->LoadXmlText(text.c_str()) != QVS_OK) _exit(4);
      CQVSObject* info = set.FindWindowObj(L"w", L'-');
      CQVSWin32Pxy proxy(&set, nullptr, L"test");
      CQVSCtrlInst* instance = info ? set.CreateCtrlInstance(&proxy, info) : nullptr;
      if (instance == nullptr) code = 5;
      if (instance != nullptr) set.DestroyCtrlInstance(instance);
    }
    _exit(code);
  }
  // Generous for a loaded machine: the work takes well under a second.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  int status = 0;
  pid_t done = 0;
  while ((done = waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  if (done == 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    FAIL() << "loading and skinning took longer than 120 s";
  }
  ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal "
                                 << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
