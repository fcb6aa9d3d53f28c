/*
 * Exercises the XML cursor and its writer, through CMarkupA for UTF-8 and CMarkup for wide text.
 * The cursor holds a parent, a main and a child position: FindElem moves the main one along a
 * level, FindChildElem moves the child one below it, and IntoElem and OutOfElem change the level.
 * A step therefore starts where the one before left the cursor, and steps cannot be reordered
 * freely. ASSERT_ macros guard steps that later ones need. In skin mode names match regardless of
 * case, and elements have numeric positions that GetPos saves and SetPos restores.
 */
#include "platform/xml/markup.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

TEST(Markup, WritesExactRawTextAndReadsItBack) {
  CMarkupA m;
  ASSERT_TRUE(m.AddElem("xml"));
  ASSERT_TRUE(m.SetAttrib("b", "2"));
  ASSERT_TRUE(m.SetAttrib("a", "<&>\"'"));
  ASSERT_TRUE(m.SetAttrib("b", 3));  // replaced in place, order kept
  ASSERT_TRUE(m.IntoElem());
  // Both quotes stay as they are in text but are escaped in the attribute above, where a quote
  // could end the value.
  ASSERT_TRUE(m.AddElem("key", "a<b&c>\"'"));
  // The text is cut inside "]]>": the first section ends with "x]]" and the second starts with
  // ">y". Reading joins them again, as GetChildData shows further down.
  ASSERT_TRUE(m.AddElem("raw", "x]]>y", MNF_WITHCDATA));
  ASSERT_TRUE(m.AddElem("empty"));
  ASSERT_TRUE(m.SetAttrib("n", int64_t{-5}));
  const std::string doc = m.GetDoc();
  EXPECT_EQ(doc,
            "<xml b=\"3\" a=\"&lt;&amp;&gt;&quot;&apos;\"><key>a&lt;b&amp;c&gt;\"'</key>"
            "<raw><![CDATA[x]]]]><![CDATA[>y]]></raw><empty n=\"-5\"/></xml>");

  CMarkupA r;
  ASSERT_TRUE(r.SetDoc(doc.c_str()));
  EXPECT_EQ(r.GetDoc(), doc);
  ASSERT_TRUE(r.FindElem("xml"));
  EXPECT_EQ(r.GetAttrib("a"), "<&>\"'");
  EXPECT_EQ(r.GetAttribLong("b"), 3);
  EXPECT_EQ(r.GetAttrib("missing"), "");
  ASSERT_TRUE(r.FindChildElem("key"));
  EXPECT_EQ(r.GetChildData(), "a<b&c>\"'");
  ASSERT_TRUE(r.FindChildElem());
  EXPECT_EQ(r.GetChildTagName(), "raw");
  EXPECT_EQ(r.GetChildData(), "x]]>y");
  ASSERT_TRUE(r.FindChildElem("empty"));
  EXPECT_EQ(r.GetChildAttrib("n"), "-5");
  EXPECT_EQ(r.GetChildData(), "");
}

TEST(Markup, ValuesReadBackUnchanged) {
  // The values probe ways to lose text: ending the element or the CDATA section early, being
  // decoded once too often, being dropped as blank, or having "\r\n" folded into "\n". In an
  // attribute, for instance, "&amp;" must be written as "&amp;amp;" to come back as the five
  // characters passed in.
  for (const char* value :
       {"</key></xml>", "]]>", "&amp; &#65; &foo;", " ", "line1\r\nline2\ttab", "\xE4\xB8\xAD\xE6\x96\x87"}) {
    for (int flags : {0, MNF_WITHCDATA}) {
      CMarkupA m;
      ASSERT_TRUE(m.AddElem("xml"));
      ASSERT_TRUE(m.SetAttrib("v", value));
      ASSERT_TRUE(m.AddChildElem("key", value, flags));
      CMarkupA r;
      ASSERT_TRUE(r.SetDoc(m.GetDoc().c_str())) << m.GetDoc();
      // With no main element selected, FindChildElem first makes the root the main one, which is
      // why GetAttrib below needs no FindElem.
      ASSERT_TRUE(r.FindChildElem("key"));
      EXPECT_EQ(r.GetAttrib("v"), value) << m.GetDoc();
      EXPECT_EQ(r.GetChildData(), value) << m.GetDoc();
    }
  }
}

TEST(Markup, SetDocRefusesAllButOneWellFormedRoot) {
  for (const char* text : {static_cast<const char*>(nullptr), "", "  ", "<a/><b/>", "<a>", "<a></b>", "</a>",
                           "text", "x<a/>", "<a/>x", "<a b=1/>", "<![CDATA[x]]><a/>"}) {
    // The markup starts with a document, so the checks show that a refused text also drops the old
    // one instead of leaving it in place.
    CMarkupA m("<old/>");
    EXPECT_FALSE(m.SetDoc(text)) << (text ? text : "(null)");
    EXPECT_EQ(m.GetDoc(), "");
    EXPECT_FALSE(m.FindElem());
    EXPECT_TRUE(m.AddElem("new"));  // the document is empty, so a root can be added
  }
  struct Case {
    const char* text;
    const char* doc;
  };
  // What comes back is the tree and not the source text: the declaration and the blanks around the
  // root are gone, and a value in single quotes comes back in double ones. Blanks inside the root,
  // comments and processing instructions are kept.
  for (const Case& c :
       {Case{"<a/>", "<a/>"}, Case{"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<a>x</a>\r\n", "<a>x</a>"},
        Case{"<a>\n  <b k='&quot;'/>\n</a>", "<a>\n  <b k=\"&quot;\"/>\n</a>"},
        Case{"<!-- note --><a><?pi x?></a>", "<!-- note --><a><?pi x?></a>"}}) {
    CMarkupA m;
    EXPECT_TRUE(m.SetDoc(c.text)) << c.text;
    EXPECT_EQ(m.GetDoc(), c.doc);
  }
}

// <r><a i="1">A1</a><b><c>C1</c><d>D</d><c>C2</c></b><n> 42x</n><a i="3">A3</a></r>
class MarkupCursor : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(
        m.SetDoc("<r><a i=\"1\">A1</a><b><c>C1</c><d>D</d><c>C2</c></b><n> 42x</n><a i=\"3\">A3</a></r>"));
  }
  CMarkupA m;
};

TEST_F(MarkupCursor, FindElemGoesForwardAfterTheMainElement) {
  EXPECT_EQ(m.GetTagName(), "");
  EXPECT_FALSE(m.IntoElem());
  ASSERT_TRUE(m.FindElem("r"));
  EXPECT_FALSE(m.FindElem("r"));
  EXPECT_FALSE(m.OutOfElem());
  ASSERT_TRUE(m.IntoElem());
  EXPECT_EQ(m.GetTagName(), "");
  ASSERT_TRUE(m.FindElem("a"));
  EXPECT_EQ(m.GetData(), "A1");
  ASSERT_TRUE(m.FindElem("a"));
  EXPECT_EQ(m.GetAttribLong("i"), 3);
  EXPECT_FALSE(m.FindElem("a"));
  EXPECT_FALSE(m.FindElem());
  EXPECT_EQ(m.GetData(), "A3");  // a failed search leaves the position
  // Goes back before the first element of this level but stays inside r, so two steps lead to a
  // and then b; ResetPos below leaves the level as well.
  m.ResetMainPos();
  ASSERT_TRUE(m.FindElem());
  ASSERT_TRUE(m.FindElem());
  EXPECT_EQ(m.GetTagName(), "b");
  ASSERT_TRUE(m.OutOfElem());
  EXPECT_EQ(m.GetTagName(), "r");
  m.ResetPos();
  ASSERT_TRUE(m.FindElem());
  EXPECT_EQ(m.GetTagName(), "r");
}

TEST_F(MarkupCursor, ChildrenAndLevels) {
  ASSERT_TRUE(m.FindElem("r"));
  ASSERT_TRUE(m.IntoElem());
  ASSERT_TRUE(m.FindElem("b"));
  ASSERT_TRUE(m.FindChildElem("c"));
  EXPECT_EQ(m.GetChildData(), "C1");
  ASSERT_TRUE(m.FindChildElem("c"));
  EXPECT_EQ(m.GetChildData(), "C2");
  EXPECT_FALSE(m.FindChildElem("c"));
  EXPECT_EQ(m.GetChildData(), "C2");
  m.ResetChildPos();
  ASSERT_TRUE(m.FindChildElem());
  EXPECT_EQ(m.GetChildTagName(), "c");

  ASSERT_TRUE(m.IntoElem());
  ASSERT_TRUE(m.FindElem("d"));
  // Leaving b's level turns the element last stood on, d, into b's current child, so the next
  // child search finds the second c and not the first.
  ASSERT_TRUE(m.OutOfElem());
  EXPECT_EQ(m.GetTagName(), "b");
  EXPECT_EQ(m.GetChildTagName(), "d");  // the child search goes on after where we were
  ASSERT_TRUE(m.FindChildElem());
  EXPECT_EQ(m.GetChildData(), "C2");
  ASSERT_TRUE(m.FindElem());
  EXPECT_EQ(m.GetTagName(), "n");
  EXPECT_EQ(m.GetChildTagName(), "");  // a new main element has no current child

  // Without a main element the child search starts at the level's first element.
  m.ResetPos();
  ASSERT_TRUE(m.FindChildElem("b"));
  EXPECT_EQ(m.GetTagName(), "r");
  EXPECT_EQ(m.GetChildTagName(), "b");
}

TEST_F(MarkupCursor, FindElemDataSearchesTheLevelFromItsFirstElement) {
  ASSERT_TRUE(m.FindElem("r"));
  ASSERT_TRUE(m.IntoElem());
  ASSERT_TRUE(m.FindElem("a"));
  ASSERT_TRUE(m.FindElem("a"));
  EXPECT_EQ(m.FindElemData("a"), "A1");
  // b exists but holds elements and no text of its own, so it reads the same as a name that is not
  // there.
  EXPECT_EQ(m.FindElemData("b"), "");
  EXPECT_EQ(m.FindElemData("missing"), "");
  EXPECT_EQ(m.FindElemLong("n"), 42);
  EXPECT_EQ(m.GetAttrib("i"), "3");  // the position did not move
  m.ResetPos();
  EXPECT_EQ(m.FindElemData("a"), "");  // not at this level
}

TEST(Markup, AddsAfterThePositionAndRefusesWhatItCannotWrite) {
  CMarkupA m;
  EXPECT_FALSE(m.AddChildElem("c"));
  EXPECT_FALSE(m.SetAttrib("a", "1"));
  EXPECT_FALSE(m.SetData("x"));
  ASSERT_TRUE(m.AddElem("r"));
  EXPECT_FALSE(m.AddElem("r2"));  // one root only
  for (const char* name : {static_cast<const char*>(nullptr), "", "a b", "1a", "a<", "a\"", "a/"}) {
    EXPECT_FALSE(m.AddChildElem(name)) << (name ? name : "(null)");
    EXPECT_FALSE(m.SetAttrib(name, "v")) << (name ? name : "(null)");
  }
  ASSERT_TRUE(m.AddChildElem("x"));
  ASSERT_TRUE(m.AddChildElem("z"));
  m.ResetChildPos();
  ASSERT_TRUE(m.FindChildElem("x"));
  // Added after the current child x and not at the end, which gives x, x2, z; the new element
  // becomes the current child, so SetChildAttrib reaches x2.
  ASSERT_TRUE(m.AddChildElem("x2"));
  ASSERT_TRUE(m.SetChildAttrib("k", uint32_t{4294967295u}));
  ASSERT_TRUE(m.IntoElem());
  ASSERT_TRUE(m.FindElem("x2"));
  ASSERT_TRUE(m.AddElem("y", "1"));
  ASSERT_TRUE(m.SetData("2", MNF_WITHCDATA));
  // With no main element AddElem appends at the end of the level, so last comes after z.
  m.ResetMainPos();
  ASSERT_TRUE(m.AddElem("last"));
  ASSERT_TRUE(m.SetAttrib("min", int64_t{INT64_MIN}));
  ASSERT_TRUE(m.SetAttrib("max", uint64_t{UINT64_MAX}));
  ASSERT_TRUE(m.SetAttrib("i", int32_t{INT32_MIN}));
  ASSERT_TRUE(m.SetData(""));
  EXPECT_EQ(m.GetDoc(),
            "<r><x/><x2 k=\"4294967295\"/><y><![CDATA[2]]></y><z/>"
            "<last min=\"-9223372036854775808\" max=\"18446744073709551615\" i=\"-2147483648\"/></r>");
}

TEST(Markup, CopiesOwnTheirDocumentAndPosition) {
  CMarkupA m("<r><a/><b><c/></b></r>");
  ASSERT_TRUE(m.FindElem());
  ASSERT_TRUE(m.IntoElem());
  ASSERT_TRUE(m.FindElem("b"));
  ASSERT_TRUE(m.FindChildElem("c"));

  CMarkupA copy(m);
  EXPECT_EQ(copy.GetTagName(), "b");
  EXPECT_EQ(copy.GetChildTagName(), "c");
  ASSERT_TRUE(copy.AddChildElem("d"));
  EXPECT_EQ(copy.GetDoc(), "<r><a/><b><c/><d/></b></r>");
  EXPECT_EQ(m.GetDoc(), "<r><a/><b><c/></b></r>");

  CMarkupA moved(std::move(m));
  EXPECT_EQ(moved.GetChildTagName(), "c");
  ASSERT_TRUE(moved.OutOfElem());
  EXPECT_EQ(moved.GetTagName(), "r");
  EXPECT_EQ(m.GetDoc(), "");  // NOLINT(bugprone-use-after-move): a moved-from markup is empty
  EXPECT_TRUE(m.AddElem("fresh"));
  copy = m;
  EXPECT_EQ(copy.GetDoc(), "<fresh/>");
  EXPECT_EQ(copy.GetTagName(), "fresh");
}

TEST(Markup, DeepDocumentsAreWrittenWithoutRecursion) {
  // One call per level would need 200000 nested calls, so parsing, writing or copying by recursion
  // would be likely to overflow the stack here.
  constexpr int kDepth = 200000;
  std::string doc;
  for (int i = 0; i < kDepth; ++i) doc += "<a>";
  doc += "x";
  for (int i = 0; i < kDepth; ++i) doc += "</a>";
  for (bool skin : {false, true}) {
    CMarkupA m;
    m.SetSkinMode(skin);
    ASSERT_TRUE(m.SetDoc(doc.c_str()));
    EXPECT_EQ(m.GetDoc(), doc);
    CMarkupA copy(m);
    EXPECT_EQ(copy.GetDoc().size(), doc.size());
    // The check below needs numbered positions. They count from 1 going down, so the innermost
    // element has position 200000 and its parent 199999.
    if (!skin) continue;
    // The deepest element keeps its position in the copy.
    ASSERT_TRUE(copy.SetPos(MarkupPos{kDepth - 1, kDepth, 0}));
    EXPECT_EQ(copy.GetData(), "x");
  }
}

TEST(Markup, StrToLongReadsLikeA32BitStrtol) {
  struct Case {
    const char* text;
    LONG value;
  };
  // Reading is decimal, so "-0012" gives -12 and not an octal -10. Values beyond 32 bits are
  // clamped to the nearer limit: 3000000000 gives 2147483647. Null, empty and a lone sign give 0.
  for (const Case& c :
       {Case{nullptr, 0}, Case{"", 0}, Case{"abc", 0}, Case{"-", 0}, Case{"-5", -5}, Case{"+7", 7},
        Case{"  12ab", 12}, Case{"\t\n-0012", -12}, Case{"1 2", 1}, Case{"2147483647", 2147483647},
        Case{"3000000000", 2147483647}, Case{"-2147483648", INT32_MIN}, Case{"-3000000000", INT32_MIN},
        Case{"99999999999999999999999999", 2147483647}}) {
    EXPECT_EQ(MarkupStrToLong(c.text), c.value) << (c.text ? c.text : "(null)");
  }
}

TEST(Markup, WideTextsConvertAtTheBoundary) {
  CMarkup m;
  ASSERT_TRUE(m.AddElem(L"xml"));
  ASSERT_TRUE(m.SetAttrib(L"\u5907\u6CE8", L"\u201C\u5F15\u53F7\u201D & <>"));
  ASSERT_TRUE(m.AddChildElem(L"\u540D\u79F0", L"\u4E2D\u6587 </\u540D\u79F0></xml>"));
  ASSERT_TRUE(m.SetChildAttrib(L"n", int64_t{-1}));
  const CString doc = m.GetDoc();
  EXPECT_EQ(
      doc,
      CString(L"<xml \u5907\u6CE8=\"\u201C\u5F15\u53F7\u201D &amp; &lt;&gt;\">"
              L"<\u540D\u79F0 n=\"-1\">\u4E2D\u6587 &lt;/\u540D\u79F0&gt;&lt;/xml&gt;</\u540D\u79F0></xml>"));

  CMarkup r(doc);
  ASSERT_TRUE(r.FindElem(L"xml"));
  EXPECT_EQ(r.GetAttrib(L"\u5907\u6CE8"), CString(L"\u201C\u5F15\u53F7\u201D & <>"));
  ASSERT_TRUE(r.IntoElem());
  ASSERT_TRUE(r.FindElem(nullptr));
  EXPECT_EQ(r.GetTagName(), CString(L"\u540D\u79F0"));
  EXPECT_EQ(r.GetData(), CString(L"\u4E2D\u6587 </\u540D\u79F0></xml>"));
  EXPECT_EQ(r.GetAttribLong(L"n"), -1);
  EXPECT_EQ(r.FindElemData(L"\u540D\u79F0"), r.GetData());
}

}  // namespace

namespace {

// The positions the skin tests use are Theme 1, dsFont 2, font 3, other 4, FONT 5, dscommand 6 and
// command 7. The names font and FONT, like ID and id, differ in case alone.
const char kSkinDoc[] =
    "<Theme><dsFont><font ID=\"a\" Face=\"x &amp; y &lt;&gt; &apos;&quot;\"/><other/>"
    "<FONT id=\"b\"/></dsFont><dscommand><command id=\"c\" prompt=\"p\"/></dscommand></Theme>";

TEST(MarkupSkinMode, NamesIgnoreCaseAndEntitiesDecode) {
  CMarkupA m;
  m.SetSkinMode(true);
  ASSERT_TRUE(m.SetDoc(kSkinDoc));
  ASSERT_TRUE(m.FindElem("theme"));
  ASSERT_TRUE(m.FindChildElem("DSFONT"));
  ASSERT_TRUE(m.IntoElem());
  // IntoElem left no main element, so this search takes dsFont, the first element inside Theme, as
  // the main one and looks among its children.
  ASSERT_TRUE(m.FindChildElem("font"));
  EXPECT_EQ(m.GetChildAttrib("id"), "a");
  EXPECT_EQ(m.GetChildAttrib("face"), "x & y <> '\"");
  ASSERT_TRUE(m.FindChildElem("font"));  // "FONT", past "other"
  EXPECT_EQ(m.GetChildAttrib("ID"), "b");
  EXPECT_FALSE(m.FindChildElem("font"));

  CMarkupA plain;  // outside skin mode names still compare exactly
  ASSERT_TRUE(plain.SetDoc(kSkinDoc));
  EXPECT_FALSE(plain.FindElem("theme"));
  EXPECT_EQ(plain.GetElemPos(), 0u);
}

TEST(MarkupSkinMode, SavedPositionsSearchForwardAndSurviveCopies) {
  CMarkupA m;
  m.SetSkinMode(true);
  ASSERT_TRUE(m.SetDoc(kSkinDoc));
  ASSERT_TRUE(m.FindElem("theme"));
  EXPECT_EQ(m.GetElemPos(), 1u);
  ASSERT_TRUE(m.FindChildElem("dsfont"));
  EXPECT_EQ(m.GetChildPos(), 2u);
  ASSERT_TRUE(m.IntoElem());
  ASSERT_TRUE(m.FindChildElem("font"));
  const MarkupPos first = m.GetPos();
  EXPECT_EQ(first.parent, 1u);
  EXPECT_EQ(first.main, 2u);
  EXPECT_EQ(first.child, 3u);

  m.ResetPos();
  CMarkupA copy(m);
  for (CMarkupA* r : {&m, &copy}) {
    // SetPos brings back parent, main and child together, so the next child search goes on from
    // font at 3 and reaches FONT at 5. The copy accepts a position saved from m because copying
    // keeps the numbers.
    ASSERT_TRUE(r->SetPos(first));
    ASSERT_TRUE(r->FindChildElem("font"));  // forward from "a": finds "b"
    EXPECT_EQ(r->GetChildAttrib("id"), "b");
    EXPECT_EQ(r->GetChildPos(), 5u);
  }
  // Positions that do not nest, or that no element has, are refused.
  EXPECT_FALSE(m.SetPos(MarkupPos{1, 3, 0}));
  EXPECT_FALSE(m.SetPos(MarkupPos{0, 99, 0}));
  // Both positions were refused, element 3 being a child of 2 and not of 1, and 99 lying past the
  // last; the cursor did not move.
  EXPECT_EQ(m.GetChildPos(), 5u);
}

// Every element reached by the cursor, level by level, as "tag:position<parent".
std::string PositionsByWalk(CMarkupA& m) {
  std::string out;
  m.ResetPos();
  // Counts the levels entered so far. A search that fails at depth 0 has passed the last top
  // element and ends the walk; deeper down it steps out, and the next FindElem goes on with the
  // parent's next sibling. IntoElem also works on an element without children, where the first
  // search then fails at once.
  int depth = 0;
  for (;;) {
    if (m.FindElem()) {
      out += m.GetTagName() + ":" + std::to_string(m.GetElemPos()) + "<" + std::to_string(m.GetPos().parent) +
             " ";
      m.IntoElem();
      ++depth;
    } else if (depth-- == 0) {
      return out;
    } else {
      m.OutOfElem();
    }
  }
}

TEST(MarkupSkinMode, PositionsFollowTheCursorBeforeAndAfterTheTreeChanges) {
  // Text and the comment take no position; elements alone are counted, so e is 6 after d at 5.
  const char* doc = "<r>t<a><b/>x<c><d/></c></a><!--n--><e/><f>y<g/></f></r>";
  const std::string parsed = "r:1<0 a:2<1 b:3<2 c:4<2 d:5<4 e:6<1 f:7<1 g:8<7 ";
  CMarkupA m;
  m.SetSkinMode(true);
  ASSERT_TRUE(m.SetDoc(doc));
  EXPECT_EQ(PositionsByWalk(m), parsed);
  // Searches by name step over whole subtrees; going out restores the positions.
  ASSERT_TRUE(m.SetPos(MarkupPos{0, 1, 0}));
  ASSERT_TRUE(m.FindChildElem("E"));
  EXPECT_EQ(m.GetChildPos(), 6u);
  ASSERT_TRUE(m.IntoElem());
  ASSERT_TRUE(m.FindElem("f"));
  ASSERT_TRUE(m.FindChildElem("g"));
  EXPECT_EQ((std::vector<uint32_t>{m.GetPos().parent, m.GetPos().main, m.GetPos().child}),
            (std::vector<uint32_t>{1, 7, 8}));
  ASSERT_TRUE(m.IntoElem());
  ASSERT_TRUE(m.FindElem());
  ASSERT_TRUE(m.OutOfElem());
  ASSERT_TRUE(m.OutOfElem());
  EXPECT_EQ((std::vector<uint32_t>{m.GetPos().parent, m.GetPos().main, m.GetPos().child}),
            (std::vector<uint32_t>{0, 1, 7}));
  EXPECT_EQ(CMarkupA(m).GetPos().child, 7u) << "a copy keeps the cursor's positions";

  // An added element takes the next position; the others keep theirs, in the copy too.
  ASSERT_TRUE(m.SetPos(MarkupPos{1, 2, 3}));
  ASSERT_TRUE(m.AddChildElem("new"));
  // The element stands between b and c in the document, yet it gets 9, the number after the last
  // one given, so saved positions of other elements still hold.
  EXPECT_EQ(m.GetChildPos(), 9u);
  const std::string changed = "r:1<0 a:2<1 b:3<2 new:9<2 c:4<2 d:5<4 e:6<1 f:7<1 g:8<7 ";
  EXPECT_EQ(PositionsByWalk(m), changed);
  CMarkupA copy(m);
  EXPECT_EQ(PositionsByWalk(copy), changed);
  ASSERT_TRUE(copy.SetPos(MarkupPos{1, 7, 8}));
  EXPECT_EQ(copy.GetChildTagName(), "g");

  // Skin mode chosen with the cursor inside the document numbers where it stands.
  CMarkupA late(doc);
  ASSERT_TRUE(late.FindElem());
  ASSERT_TRUE(late.IntoElem());
  ASSERT_TRUE(late.FindElem("f"));
  late.SetSkinMode(true);
  EXPECT_EQ((std::vector<uint32_t>{late.GetPos().parent, late.GetPos().main, late.GetPos().child}),
            (std::vector<uint32_t>{1, 7, 0}));
}

TEST(Markup, TellsWhetherElementsNestDeeperThanALimit) {
  struct Case {
    const char* doc;
    int levels;
    bool deeper;
  };
  // The root is level 1, and text or comments add none. In the last case a, c, d and e make four
  // levels, so a limit of 3 is exceeded although b is shallow.
  for (const Case& c :
       {Case{"<a/>", 1, false}, Case{"<a><b/></a>", 1, true}, Case{"<a><b/></a>", 2, false},
        Case{"<a>text<!--c--></a>", 1, false}, Case{"<a><b><c/></b><d/></a>", 2, true},
        Case{"<a><b><c>x</c></b></a>", 3, false}, Case{"<a><b/><c><d><e/></d></c></a>", 3, true}}) {
    for (bool skin : {false, true}) {
      CMarkupA m;
      m.SetSkinMode(skin);
      ASSERT_TRUE(m.SetDoc(c.doc)) << c.doc;
      EXPECT_EQ(m.NestsDeeperThan(c.levels), c.deeper) << c.doc << " within " << c.levels;
    }
  }
  EXPECT_FALSE(CMarkupA().NestsDeeperThan(0)) << "an empty document";
}

TEST(MarkupSkinMode, RemovesAttributesFromTheDocument) {
  CMarkupA m;
  m.SetSkinMode(true);
  ASSERT_TRUE(m.SetDoc(kSkinDoc));
  // Stands on dscommand with command as its child; after IntoElem and FindElem below, command is
  // the main element, for the calls without Child in their name.
  ASSERT_TRUE(m.SetPos(MarkupPos{1, 6, 7}));
  EXPECT_EQ(m.GetChildAttrib("PROMPT"), "p");
  EXPECT_TRUE(m.RemoveChildAttrib("Prompt"));
  EXPECT_FALSE(m.RemoveChildAttrib("prompt"));
  EXPECT_EQ(m.GetChildAttrib("prompt"), "");
  EXPECT_EQ(m.GetDoc().find("prompt"), std::string::npos);
  ASSERT_TRUE(m.IntoElem());
  ASSERT_TRUE(m.FindElem());
  EXPECT_TRUE(m.HasAttrib("Id"));
  EXPECT_TRUE(m.RemoveAttrib("ID"));
  EXPECT_FALSE(m.HasAttrib("id"));
  EXPECT_EQ(m.GetAttrib("id"), "");
}

TEST(Markup, ListsTheMainElementsAttributesInDocumentOrder) {
  CMarkup m(L"<p b=\"2\" a=\"\u00e9\"/>");
  EXPECT_EQ(m.GetAttribCount(), 0);  // no main element yet
  ASSERT_TRUE(m.FindElem());
  ASSERT_EQ(m.GetAttribCount(), 2);
  EXPECT_STREQ(m.GetAttribName(0).GetString(), L"b");
  EXPECT_STREQ(m.GetAttribValue(0).GetString(), L"2");
  EXPECT_STREQ(m.GetAttribName(1).GetString(), L"a");
  EXPECT_STREQ(m.GetAttribValue(1).GetString(), L"\u00e9");
  // An index past either end gives an empty text.
  EXPECT_STREQ(m.GetAttribName(2).GetString(), L"");
  EXPECT_STREQ(m.GetAttribName(-1).GetString(), L"");
}

}  // namespace
