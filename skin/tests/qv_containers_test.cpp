// The skin lists and tree: links stay consistent through inserts, moves and deletes.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "skin/toolkit/qv_list.h"
#include "skin/toolkit/qv_tree.h"

namespace {

// Checks the skin toolkit's containers: a list of plain pointers, lists whose links sit in the
// items, lists that own their items, and a tree. Most tests take a row of a table, change a small
// container and compare its order, spelled as a string of one-letter names. The helpers that spell
// the order, Order and Children, also check the links on the way, so a correct string with a
// broken back link still fails. The ownership tests instead let destructors append to a string,
// which shows what was freed and in which order.
struct Item : CQVListNode {
  explicit Item(char n) : name(n) {}
  char name;
};

// A list of items "abcde..." with a check of every link invariant.
class List2 {
 public:
  // The items belong to items_, and the list only links them. The node addresses stay fixed when
  // the vector grows, because it holds pointers.
  explicit List2(const std::string& names) {
    for (char c : names) {
      items_.push_back(std::make_unique<Item>(c));
      list.AddTail(items_.back().get());
    }
  }
  // items_ is declared after list and is therefore destroyed first. Unlinking here keeps the list
  // from pointing at freed items in between.
  ~List2() { list.RemoveAll(); }
  // Searches items_ and not the list, so an item that was removed from the list can still be found
  // by its letter.
  Item* operator[](char c) {
    for (auto& i : items_)
      if (i->name == c) return i.get();
    return nullptr;
  }
  // The names head to tail, after checking links, ends, owners and count.
  std::string Order() const {
    std::string forward;
    // Trails one node behind the walk. After the loop it is the last node seen, or null for an
    // empty list, which is what GetTail must then return.
    CQVListNode* prev = nullptr;
    for (CQVListNode* n = list.GetHead(); n; n = n->GetNext()) {
      EXPECT_EQ(n->GetPrev(), prev);
      EXPECT_EQ(n->GetOwner(), &list);
      forward += static_cast<Item*>(n)->name;
      prev = n;
    }
    EXPECT_EQ(list.GetTail(), prev);
    EXPECT_EQ(list.GetCount(), static_cast<int>(forward.size()));
    return forward;
  }
  CQVList2 list;

 private:
  std::vector<std::unique_ptr<Item>> items_;
};

TEST(QvListTest, PlainListKeepsOneNodePerPointer) {
  CQVList list;
  int a = 0, b = 0;
  list.AddTailUnique(&a);
  list.AddTailUnique(&b);
  // Adding a pointer that is already present must leave one node, in its first place.
  list.AddTailUnique(&a);
  std::vector<void*> seen;
  // The walk ends at the list's End() node and not at null.
  for (QVLISTNODE* n = list.First(); n != list.End(); n = n->Next()) seen.push_back(n->data);
  EXPECT_EQ(seen, (std::vector<void*>{&a, &b}));
  EXPECT_TRUE(list.RemoveData(&a));
  EXPECT_FALSE(list.RemoveData(&a));
  // Only b's node is left by now. FreeNode takes the node out of its list and hands back the data
  // pointer it held.
  EXPECT_EQ(CQVList::FreeNode(list.First()), &b);
  EXPECT_TRUE(list.IsEmpty());
}

// Null means the end the call's name points to: before null gives "xabc", after null gives "abcx".
// The head and tail codes name their end whichever call is used, so both calls with the head code
// give "xabc".
TEST(QvListTest, InsertPositions) {
  struct Case {
    const char* name;
    bool before;
    char pos;  // an item, 'H' head code, 'T' tail code, '0' null
    std::string expected;
  } const cases[] = {
      {"before null", true, '0', "xabc"},      {"before head code", true, 'H', "xabc"},
      {"before tail code", true, 'T', "abcx"}, {"before b", true, 'b', "axbc"},
      {"after null", false, '0', "abcx"},      {"after head code", false, 'H', "xabc"},
      {"after tail code", false, 'T', "abcx"}, {"after b", false, 'b', "abxc"},
      {"after tail item", false, 'c', "abcx"},
  };
  for (const auto& c : cases) {
    List2 l("abc");
    Item x('x');
    // The letters H, T and 0 are turned into codes or null first, and only other letters are
    // looked up as items.
    CQVListNode* pos = c.pos == 'H'   ? QVLIST_HEAD
                       : c.pos == 'T' ? QVLIST_TAIL
                       : c.pos == '0' ? nullptr
                                      : l[c.pos];
    if (c.before)
      l.list.InsertBefore(&x, pos);
    else
      l.list.InsertAfter(&x, pos);
    EXPECT_EQ(l.Order(), c.expected) << c.name;
    // The node unlinks itself without being given the list. It also has to leave before the end of
    // the pass, where x is destroyed ahead of l.
    x.Detach();
    EXPECT_EQ(x.GetOwner(), nullptr);
    EXPECT_EQ(l.Order(), "abc") << c.name;
  }
}

// Null depends on where the item stands. Before null, "e" stays put because nothing follows it
// already, while "c" goes to the head and gives "cabde". After null, "a" stays because nothing
// precedes it.
TEST(QvListTest, MovesKeepTheLinks) {
  struct Case {
    const char* name;
    int kind;  // 0 MoveBefore, 1 MoveAfter, 2 MoveRangeBefore, 3 MoveRangeAfter
    // last is used by the range moves alone, where item to last is the run, both included: d to e
    // before b turns "abcde" into "adebc". Single moves leave it 0.
    char item, last, pos;
    std::string expected;
  } const cases[] = {
      {"before tail code", 0, 'b', 0, 'T', "acdeb"},
      {"before head code", 0, 'd', 0, 'H', "dabce"},
      {"before itself", 0, 'c', 0, 'c', "abcde"},
      {"already before", 0, 'b', 0, 'c', "abcde"},
      {"before null when last", 0, 'e', 0, '0', "abcde"},
      {"before null", 0, 'c', 0, '0', "cabde"},
      {"before an item", 0, 'e', 0, 'b', "aebcd"},
      {"after head code", 1, 'c', 0, 'H', "cabde"},
      {"after null when first", 1, 'a', 0, '0', "abcde"},
      {"after an item", 1, 'a', 0, 'd', "bcdae"},
      {"already after", 1, 'c', 0, 'b', "abcde"},
      {"run at tail to head", 2, 'd', 'e', 'H', "deabc"},
      {"run at head to head", 2, 'a', 'b', 'H', "abcde"},
      {"run to tail code", 2, 'a', 'b', 'T', "cdeab"},
      {"run before an item", 2, 'd', 'e', 'b', "adebc"},
      {"run before its own item", 2, 'b', 'd', 'c', "abcde"},
      {"run after an item", 3, 'a', 'b', 'd', "cdabe"},
      {"run after tail code", 3, 'b', 'c', 'T', "adebc"},
      {"run after head code", 3, 'c', 'e', 'H', "cdeab"},
      {"run after its predecessor", 3, 'c', 'd', 'b', "abcde"},
  };
  for (const auto& c : cases) {
    List2 l("abcde");
    CQVListNode* pos = c.pos == 'H'   ? QVLIST_HEAD
                       : c.pos == 'T' ? QVLIST_TAIL
                       : c.pos == '0' ? nullptr
                                      : l[c.pos];
    int r = 0;
    switch (c.kind) {
      case 0: r = l.list.MoveBefore(l[c.item], pos); break;
      case 1: r = l.list.MoveAfter(l[c.item], pos); break;
      case 2: r = l.list.MoveRangeBefore(l[c.item], l[c.last], pos); break;
      default: r = l.list.MoveRangeAfter(l[c.item], l[c.last], pos); break;
    }
    // The list answers 1 even when the item is already in place, unlike the tree's moves, which
    // answer 0 then.
    EXPECT_EQ(r, 1) << c.name;
    EXPECT_EQ(l.Order(), c.expected) << c.name;
  }
}

TEST(QvListTest, WalkAndCompare) {
  List2 l("abc");
  // A walk that runs off either end gives null, and so does one that starts from null, even with
  // zero steps.
  EXPECT_EQ(CQVList2::GetNodeAt(l['a'], -1), nullptr);
  EXPECT_EQ(CQVList2::GetNodeAt(l['a'], 2), l['c']);
  EXPECT_EQ(CQVList2::GetNodeAt(l['c'], -2), l['a']);
  EXPECT_EQ(CQVList2::GetNodeAt(l['c'], 1), nullptr);
  EXPECT_EQ(CQVList2::GetNodeAt(l['b'], 0), l['b']);
  EXPECT_EQ(CQVList2::GetNodeAt(nullptr, 0), nullptr);
  EXPECT_EQ(CQVList2::CompareOrder(l['a'], l['c']), -1);
  EXPECT_EQ(CQVList2::CompareOrder(l['c'], l['a']), 1);
  // A node compared with itself gives -1 and not 0, so the result cannot tell "same" from
  // "before".
  EXPECT_EQ(CQVList2::CompareOrder(l['b'], l['b']), -1);
  EXPECT_EQ(CQVList2::CompareOrder(QVLIST_HEAD, l['a']), -1);
  EXPECT_EQ(CQVList2::CompareOrder(l['a'], QVLIST_HEAD), 1);
  EXPECT_EQ(CQVList2::CompareOrder(QVLIST_TAIL, l['c']), 1);
  // Removing only unlinks: items_ still owns "b", so its cleared next link can be read below.
  l.list.Remove(l['b']);
  EXPECT_EQ(l.Order(), "ac");
  EXPECT_EQ(l['b']->GetNext(), nullptr);
}

TEST(QvListTest, OwnedListDeletesWhatIsStillLinked) {
  struct Counted : CQVListNode {
    explicit Counted(std::string* gone, char n) : gone(gone), name(n) {}
    // Overrides the base destructor, so deleting through a CQVListNode pointer still records the
    // letter.
    ~Counted() override { *gone += name; }
    std::string* gone;
    char name;
  };
  // Declared before taken and the list, so it outlives every node that writes to it on
  // destruction.
  std::string gone;
  std::unique_ptr<CQVListNode> taken;
  {
    CQVOwnedList2 list;
    for (char c : std::string("abc")) list.AddTail(std::make_unique<Counted>(&gone, c));
    // Remove returns a bare pointer and gives up ownership, so the result goes straight into a
    // unique_ptr. DeleteAll then frees only "a" and "c".
    taken.reset(list.Remove(list.GetHead()->GetNext()));  // "b" is the caller's now
    list.DeleteAll();
    EXPECT_EQ(gone, "ac");
    EXPECT_EQ(list.GetCount(), 0);
    // The list stays usable after DeleteAll. This node is left in it so that the list's own
    // destructor has something to free.
    list.AddTail(std::make_unique<Counted>(&gone, 'd'));
  }
  EXPECT_EQ(gone, "acd");
  taken.reset();
  EXPECT_EQ(gone, "acdb");
}

// Objects that sit in an owning list through a member node.
struct Linked;
struct LinkedLink;
// Leads from the node back to the object that contains it, which the list needs because it links
// nodes and not objects.
struct LinkedNode : CQVListNode {
  Linked* owner = nullptr;
};
// Sets the node's way back at construction, so an object must not be linked before that. The
// destructor records its own letter first and then frees the sibling, which gives the order "eb"
// for e with sibling b.
struct Linked {
  Linked(std::string* g, char n) : gone(g), name(n) { node.owner = this; }
  ~Linked() {
    *gone += name;
    // The owner check skips a sibling that is no longer linked in this list, since Delete is meant
    // for linked items.
    if (sibling != nullptr && sibling->node.GetOwner() == list) list->Delete(sibling);
  }
  std::string* gone;
  char name;
  LinkedNode node;
  CQVOwningList<Linked, LinkedLink>* list = nullptr;
  Linked* sibling = nullptr;  // freed with this one while it is linked
};
// Tells the owning list how to get from an object to its node and back. The two functions must
// undo each other, and the cast in Of holds because NodeOf hands out only LinkedNode members.
struct LinkedLink {
  static CQVListNode* NodeOf(Linked* item) { return &item->node; }
  static Linked* Of(CQVListNode* node) { return static_cast<LinkedNode*>(node)->owner; }
};

TEST(QvListTest, OwningListTakesHandsBackAndFreesWhatIsLinked) {
  std::string gone;
  {
    CQVOwningList<Linked, LinkedLink> list;
    std::map<char, Linked*> at;
    for (char c : std::string("abcde")) {
      at[c] = list.AddTail(std::make_unique<Linked>(&gone, c));
      at[c]->list = &list;
    }
    // Take unlinks the item and passes ownership to the caller, so the count drops from 5 to 4 and
    // nothing is freed.
    std::unique_ptr<Linked> taken = list.Take(at['c']);
    EXPECT_EQ(list.GetCount(), 4);
    EXPECT_EQ(taken->node.GetOwner(), nullptr);
    list.Delete(at['a']);
    EXPECT_EQ(gone, "a");
    // Freeing from the tail follows a destructor that frees another of the list.
    at['e']->sibling = at['b'];
    // b, d and e are linked here. Freeing e also frees b through its sibling, then d follows, so
    // "a" grows to "aebd". The loop inside must therefore not rely on a neighbour it noted before
    // a deletion.
    list.DeleteAllFromTail();
    EXPECT_EQ(gone, "aebd");
    EXPECT_EQ(list.GetHead(), nullptr);
    // On the empty list, null as position makes "c" the only item. Ownership moves back to the
    // list, so gone does not change.
    list.InsertBefore(std::move(taken), nullptr);
    EXPECT_EQ(gone, "aebd");
  }
  EXPECT_EQ(gone, "aebdc");  // what is still linked goes with the list
}

// Tree nodes named by their data characters.
std::string Children(const CQVTree& t, QVTREENODE* parent) {
  std::string s;
  // A null parent stands for the tree's hidden root, whose children are the top level.
  QVTREENODE* p = parent ? parent : t.GetRootNode();
  QVTREENODE* prev = nullptr;
  for (QVTREENODE* n = p->firstChild; n; n = n->next) {
    EXPECT_EQ(n->prev, prev);
    EXPECT_EQ(n->parent, p);
    // Top-level nodes have depth 0, as the deletion test checks, so the root itself counts as -1.
    EXPECT_EQ(n->depth, p->depth + 1);
    s += *static_cast<char*>(n->data);
    prev = n;
  }
  EXPECT_EQ(p->lastChild, prev);
  EXPECT_EQ(p->childCount, static_cast<int>(s.size()));
  return s;
}

// Gives each test a fresh tree of two levels, with the nodes kept in members named after their
// letters.
class QvTreeTest : public ::testing::Test {
 protected:
  // Top level a b c; under b: x y z.
  void SetUp() override {
    a = tree.InsertItem(&names[0], nullptr, nullptr);
    c = tree.InsertItem(&names[2], QVTREE_ROOT, QVTREE_LAST);
    // Goes in after "c" but is placed behind "a", so the order "abc" comes from the position
    // argument and not from the order of the calls.
    b = tree.InsertItem(&names[1], nullptr, a);
    x = tree.InsertItem(&names[3], b, nullptr);
    y = tree.InsertItem(&names[4], b, x);
    z = tree.InsertItem(&names[5], b, QVTREE_LAST);
  }
  // The nodes' data point into this array, so it is declared before the tree and outlives it. The
  // last letter is for extra inserts.
  char names[7] = {'a', 'b', 'c', 'x', 'y', 'z', 'n'};
  CQVTree tree;
  QVTREENODE *a, *b, *c, *x, *y, *z;
};

TEST_F(QvTreeTest, InsertKeepsOrderDepthAndCounts) {
  EXPECT_EQ(Children(tree, nullptr), "abc");
  EXPECT_EQ(Children(tree, b), "xyz");
  EXPECT_EQ(a->parent, tree.GetRootNode());
  EXPECT_EQ(tree.InsertItem(&names[6], b, QVTREE_FIRST)->next, x);
  // After a node of another parent: refused, nothing changed.
  EXPECT_EQ(tree.InsertItem(&names[6], a, x), nullptr);
  EXPECT_EQ(a->childCount, 0);
}

TEST_F(QvTreeTest, LookUps) {
  EXPECT_EQ(tree.GetChildAt(b, 3), nullptr);
  EXPECT_EQ(tree.GetChildAt(b, 2), z);
  EXPECT_EQ(tree.GetChildAt(b, 0), x);
  EXPECT_EQ(tree.GetChildAt(b, -1), nullptr);
  EXPECT_EQ(tree.GetChildAt(QVTREE_ROOT, 1), b);
  EXPECT_EQ(tree.GetNext(QVTREE_ROOT), a);
  EXPECT_EQ(tree.GetNext(nullptr), nullptr);
  // GetParent hides the root and gives null for a top-level node, whereas GetParentNode returns
  // the root itself.
  EXPECT_EQ(tree.GetParent(a), nullptr);
  EXPECT_EQ(tree.GetParent(y), b);
  EXPECT_EQ(tree.GetParentNode(a), tree.GetRootNode());
  EXPECT_EQ(tree.GetParentNode(QVTREE_ROOT), nullptr);
  EXPECT_EQ(tree.GetLastDescendant(nullptr), c);
  EXPECT_EQ(tree.GetLastDescendant(b), z);
  EXPECT_EQ(tree.GetLastDescendant(a), nullptr);
  // Code 0 gives the first top-level node, even from "y" deeper down. Codes 1 and 2 step to the
  // next and previous sibling, but from the root code they give the first and last top-level node.
  // Code 3 is the parent and 4 the first child, the only one here that accepts null. Code 5 gives
  // null.
  struct Case {
    QVTREENODE* node;
    int code;
    QVTREENODE* expected;
  } const rel[] = {{y, 0, a},
                   {b, 1, c},
                   {QVTREE_ROOT, 1, a},
                   {QVTREE_ROOT, 2, c},
                   {nullptr, 1, nullptr},
                   {b, 2, a},
                   {y, 3, b},
                   {b, 4, x},
                   {QVTREE_ROOT, 4, a},
                   {nullptr, 4, a},
                   {b, 5, nullptr},
                   {nullptr, 2, nullptr}};
  for (const auto& r : rel) EXPECT_EQ(tree.GetRelative(r.node, r.code), r.expected) << r.code;
}

// The result is 1 only when the order changed. A node already in place gives 0, and so does a
// position under another parent, such as x before a.
TEST_F(QvTreeTest, Moves) {
  struct Case {
    const char* name;
    bool before;
    char node, pos;  // pos: a node, 'F' first code, 'L' last code, '0' null
    int result;
    std::string expected;
  } const cases[] = {
      {"before last code", true, 'x', 'L', 1, "yzx"},  {"before first code", true, 'z', 'F', 1, "zxy"},
      {"before a sibling", true, 'z', 'x', 1, "zxy"},  {"before itself", true, 'y', 'y', 0, "xyz"},
      {"already before", true, 'x', 'y', 0, "xyz"},    {"before null when last", true, 'z', '0', 0, "xyz"},
      {"other parent", true, 'x', 'a', 0, "xyz"},      {"after a sibling", false, 'x', 'z', 1, "yzx"},
      {"already after", false, 'y', 'x', 0, "xyz"},    {"after null when first", false, 'x', '0', 0, "xyz"},
      {"after first code", false, 'z', 'F', 1, "zxy"},
  };
  for (const auto& c : cases) {
    // Moves change the tree, so each case builds its own, with x, y and z under b. Inserting with
    // a null position appends, which gives the starting order "xyz".
    CQVTree t;
    char n[6] = {'a', 'b', 'x', 'y', 'z', 0};
    QVTREENODE* na = t.InsertItem(&n[0], nullptr, nullptr);
    QVTREENODE* nb = t.InsertItem(&n[1], nullptr, nullptr);
    QVTREENODE* nodes[3];
    for (int i = 0; i < 3; ++i) nodes[i] = t.InsertItem(&n[2 + i], nb, nullptr);
    // Maps x, y and z to indexes 0 to 2, so a new case may use only these letters and a.
    auto find = [&](char ch) -> QVTREENODE* { return ch == 'a' ? na : nodes[ch - 'x']; };
    QVTREENODE* pos = c.pos == 'F'   ? QVTREE_FIRST
                      : c.pos == 'L' ? QVTREE_LAST
                      : c.pos == '0' ? nullptr
                                     : find(c.pos);
    const int r = c.before ? t.MoveItemBefore(find(c.node), pos) : t.MoveItemAfter(find(c.node), pos);
    EXPECT_EQ(r, c.result) << c.name;
    EXPECT_EQ(Children(t, nb), c.expected) << c.name;
  }
}

// The order is that of a walk that visits a parent before its children: b comes before x, and z
// comes before c because its parent b does. As in the list, a node compared with itself gives -1.
TEST_F(QvTreeTest, CompareNodeOrder) {
  EXPECT_EQ(tree.CompareNodeOrder(b, x), -1);
  EXPECT_EQ(tree.CompareNodeOrder(x, b), 1);
  EXPECT_EQ(tree.CompareNodeOrder(a, c), -1);
  EXPECT_EQ(tree.CompareNodeOrder(c, a), 1);
  EXPECT_EQ(tree.CompareNodeOrder(z, c), -1);
  EXPECT_EQ(tree.CompareNodeOrder(z, a), 1);
  EXPECT_EQ(tree.CompareNodeOrder(y, y), -1);
}

TEST_F(QvTreeTest, DeleteSubtreesAndEverything) {
  tree.DeleteItem(b);
  EXPECT_EQ(Children(tree, nullptr), "ac");
  tree.DeleteItem(nullptr);
  EXPECT_EQ(Children(tree, nullptr), "ac");
  // Empties the tree but keeps the root, so the insert below works and starts again at depth 0.
  // The fixture's node pointers must not be used after this.
  tree.DeleteItem(QVTREE_ROOT);
  EXPECT_EQ(Children(tree, nullptr), "");
  QVTREENODE* again = tree.InsertItem(&names[0], QVTREE_ROOT, nullptr);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->depth, 0);
  EXPECT_EQ(Children(tree, nullptr), "a");
}

}  // namespace
