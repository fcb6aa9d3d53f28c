#include "platform/xml/markup.h"

#include <pugixml.hpp>

#include <cstring>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/xml/markup_writer.h"

namespace {

// Skin mode's element -> position table: open addressing over node addresses,
// one array for the whole document (a node-based map cost an allocation per
// element and most of a skin load's look-ups). Entries are never removed: a
// forgotten element keeps its key with position 0, and an address pugixml
// reuses for a new element takes the new position.
class PositionTable {
 public:
  void Clear() {
    m_slots.clear();
    m_used = 0;
  }
  void Reserve(size_t count) {
    size_t capacity = 16;
    while (capacity < count * 2) capacity *= 2;
    if (capacity > m_slots.size()) Rehash(capacity);
  }
  void Set(const void* key, uint32_t pos) {
    if ((m_used + 1) * 2 > m_slots.size()) Rehash(m_slots.empty() ? 16 : m_slots.size() * 2);
    Slot& slot = Probe(key);
    if (slot.key == nullptr) {
      slot.key = key;
      ++m_used;
    }
    slot.pos = pos;
  }
  uint32_t Get(const void* key) const {
    if (key == nullptr || m_slots.empty()) return 0;
    const size_t mask = m_slots.size() - 1;
    for (size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
      if (m_slots[i].key == key) return m_slots[i].pos;
      if (m_slots[i].key == nullptr) return 0;
    }
  }

 private:
  struct Slot {
    const void* key = nullptr;
    uint32_t pos = 0;
  };
  static size_t Hash(const void* key) {
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(key) >> 3) * 0x9E3779B97F4A7C15ull >> 16);
  }
  Slot& Probe(const void* key) {
    const size_t mask = m_slots.size() - 1;
    size_t i = Hash(key) & mask;
    while (m_slots[i].key != nullptr && m_slots[i].key != key) i = (i + 1) & mask;
    return m_slots[i];
  }
  void Rehash(size_t capacity) {
    std::vector<Slot> old(capacity);
    old.swap(m_slots);
    for (const Slot& slot : old) {
      if (slot.key != nullptr) Probe(slot.key) = slot;
    }
  }

  std::vector<Slot> m_slots;  // a power of two long, at most half used
  size_t m_used = 0;
};

// Skin names match without regard to ASCII case, as documented, whatever the
// process locale; other bytes match exactly. Inline: every search compares.
bool SameIgnoringAsciiCase(const char* a, const char* b) {
  const auto fold = [](unsigned c) { return c - 'A' < 26u ? c + ('a' - 'A') : c; };
  for (;; ++a, ++b) {
    const unsigned x = static_cast<unsigned char>(*a), y = static_cast<unsigned char>(*b);
    if (x != y && fold(x) != fold(y)) return false;
    if (x == 0) return true;
  }
}

// Visits the elements below root in document order, without recursion
// (documents may nest deeper than the stack allows): enter(element) before its
// children, leave() after them. The walk stops where enter returns false.
template <class Enter, class Leave>
void WalkElements(const pugi::xml_node& root, Enter enter, Leave leave) {
  // Each step asks the tree once: its calls are out of line, and a skin load
  // walks every element of every document.
  pugi::xml_node node = root.first_child();
  while (node) {
    if (node.type() == pugi::node_element) {
      if (!enter(node)) return;
      const pugi::xml_node child = node.first_child();
      if (child) {
        node = child;
        continue;
      }
      leave();
    }
    pugi::xml_node next = node.next_sibling();
    while (!next) {
      node = node.parent();
      if (node == root) return;
      leave();
      next = node.next_sibling();
    }
    node = next;
  }
}

}  // namespace

struct CMarkupA::Impl {
  pugi::xml_document doc;
  pugi::xml_node parent;  // the level we are inside: the document or an element
  pugi::xml_node main;    // null: no main element at this level yet
  pugi::xml_node child;   // null: no current child of the main element
  bool skin = false;
  // Skin mode: the cursor's elements' positions (0: the document, or none),
  // kept as it moves, so that reading one is no look-up.
  uint32_t parentPos = 0;
  uint32_t mainPos = 0;
  uint32_t childPos = 0;
  // Skin mode, by position - 1: the element (null once it left the document)
  // and the position of its parent element (0: the document).
  std::vector<pugi::xml_node> nodes;
  std::vector<uint32_t> ups;
  // While no element has been added or removed since the tree was numbered,
  // positions are the elements' document order, so the finders count them as
  // they step over siblings: an element's next sibling element follows the
  // last position of its subtree (kept here by position - 1). The first such
  // change drops that for the address table, filled from then on.
  bool ordered = true;
  std::vector<uint32_t> lasts;
  int levels = 0;  // of the elements as numbered, while ordered
  PositionTable positions;

  Impl() : parent(doc) {}

  // The next position for the element, a child of the element at `up`.
  uint32_t Number(pugi::xml_node element, uint32_t up) {
    if (!skin || !element) return 0;
    nodes.push_back(element);
    ups.push_back(up);
    const auto pos = static_cast<uint32_t>(nodes.size());
    if (ordered) {
      lasts.push_back(pos);
    } else {
      positions.Set(element.internal_object(), pos);
    }
    return pos;
  }
  // Numbers the elements below root (itself at `rootPos`) in document order.
  // The levels of elements below root.
  int NumberTree(pugi::xml_node root, uint32_t rootPos) {
    if (!skin) return 0;
    uint32_t at = rootPos;  // the element whose children the walk is among
    int open = 0, levels = 0;
    WalkElements(
        root,
        [&](const pugi::xml_node& element) {
          at = Number(element, at);
          if (++open > levels) levels = open;
          return true;
        },
        [&] {
          if (ordered) lasts[at - 1] = static_cast<uint32_t>(nodes.size());  // its subtree ends here
          at = ups[at - 1];
          --open;
        });
    return levels;
  }
  void NumberDocument() { levels = NumberTree(doc, 0); }
  // Before an element is added or removed: positions stop following document
  // order, and every element goes into the address table.
  void Unorder() {
    if (!skin || !ordered) return;
    ordered = false;
    lasts = {};
    positions.Reserve(nodes.size() + 16);
    for (size_t i = 0; i < nodes.size(); ++i) {
      if (nodes[i]) positions.Set(nodes[i].internal_object(), static_cast<uint32_t>(i + 1));
    }
  }
  // Elements about to leave the document keep their positions unused, so that
  // no position can reach a freed node (after Unorder: found by address).
  void Forget(pugi::xml_node root) {
    if (!skin) return;
    pugi::xml_node node = root;
    while (node) {
      if (const uint32_t pos = positions.Get(node.internal_object())) {
        nodes[pos - 1] = pugi::xml_node();
        positions.Set(node.internal_object(), 0);
      }
      if (node.first_child()) {
        node = node.first_child();
        continue;
      }
      while (node && node != root && !node.next_sibling()) node = node.parent();
      if (!node || node == root) break;
      node = node.next_sibling();
    }
  }
  void ClearNumbers() {
    nodes.clear();
    ups.clear();
    lasts.clear();
    positions.Clear();
    ordered = true;
    levels = 0;
    parentPos = mainPos = childPos = 0;
  }
  pugi::xml_node NodeOf(uint32_t pos) const {
    return pos == 0 || pos > nodes.size() ? pugi::xml_node() : nodes[pos - 1];
  }
  uint32_t UpOf(uint32_t pos) const { return pos == 0 || pos > ups.size() ? 0 : ups[pos - 1]; }
  // The position of the element after `pos` in document order that is no
  // descendant of it (ordered numbering only).
  uint32_t After(uint32_t pos) const { return lasts[pos - 1] + 1; }
  bool NameIs(const char* have, const char* want) const {
    return skin ? SameIgnoringAsciiCase(have, want) : std::strcmp(have, want) == 0;
  }
  pugi::xml_attribute Attribute(const pugi::xml_node& element, const char* name) const {
    if (!skin) return element.attribute(name);
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
      if (SameIgnoringAsciiCase(a.name(), name)) return a;
    }
    return {};
  }
};

namespace {

bool IsEmpty(const char* text) { return text == nullptr || *text == '\0'; }

bool IsText(const pugi::xml_node& node) {
  return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

bool IsBlank(const char* text) {
  for (; *text != '\0'; ++text) {
    if (*text != ' ' && *text != '\t' && *text != '\n' && *text != '\r') return false;
  }
  return true;
}

// Names we write must read back as names, or GetDoc would give broken XML.
bool IsName(const char* name) {
  if (IsEmpty(name)) return false;
  for (const char* p = name; *p != '\0'; ++p) {
    const unsigned char ch = static_cast<unsigned char>(*p);
    const bool start =
        (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '_' || ch == ':' || ch >= 0x80;
    const bool rest = (ch >= '0' && ch <= '9') || ch == '.' || ch == '-';
    if (!start && !(p != name && rest)) return false;
  }
  return true;
}

// The first matching element from `from` on, among `from` and its next
// siblings. In skin mode *pos comes in as the position the first element from
// `from` on has while positions follow document order, and goes out as the
// found element's.
pugi::xml_node FindFrom(const CMarkupA::Impl& m, pugi::xml_node from, const char* name, uint32_t* pos) {
  const bool counted = m.skin && m.ordered;
  uint32_t next = *pos;
  for (; from; from = from.next_sibling()) {
    if (from.type() != pugi::node_element) continue;
    if (IsEmpty(name) || m.NameIs(from.name(), name)) {
      *pos = !m.skin ? 0 : counted ? next : m.positions.Get(from.internal_object());
      return from;
    }
    if (counted) next = m.After(next);
  }
  return {};
}

std::string TextOf(const pugi::xml_node& element) {
  std::string text;
  for (const pugi::xml_node& node : element.children()) {
    if (IsText(node)) text += node.value();
  }
  return text;
}

void AddText(pugi::xml_node element, const char* data, int flags, bool first) {
  if (IsEmpty(data)) return;
  const pugi::xml_node_type type = (flags & MNF_WITHCDATA) != 0 ? pugi::node_cdata : pugi::node_pcdata;
  pugi::xml_node text = first ? element.prepend_child(type) : element.append_child(type);
  text.set_value(data);
}

bool SetAttribute(const CMarkupA::Impl& m, pugi::xml_node element, const char* name, const char* value) {
  if (!element || !IsName(name)) return false;
  pugi::xml_attribute attr = m.Attribute(element, name);
  if (!attr) attr = element.append_attribute(name);
  return attr.set_value(value == nullptr ? "" : value);
}

// Positions are node handles into one document; a copy finds the same nodes in
// its own document by their child indexes from the root.
std::vector<size_t> PathOf(pugi::xml_node node) {
  std::vector<size_t> path;
  for (; node && node.type() != pugi::node_document; node = node.parent()) {
    size_t index = 0;
    for (pugi::xml_node n = node.previous_sibling(); n; n = n.previous_sibling()) ++index;
    path.push_back(index);
  }
  return path;
}

pugi::xml_node NodeAt(const pugi::xml_document& doc, const std::vector<size_t>& path) {
  pugi::xml_node node = doc;
  for (auto it = path.rbegin(); it != path.rend() && node; ++it) {
    node = node.first_child();
    for (size_t i = 0; i < *it && node; ++i) node = node.next_sibling();
  }
  return node;
}

}  // namespace

CMarkupA::CMarkupA() : m_impl(std::make_unique<Impl>()) {}

CMarkupA::CMarkupA(const char* doc) : CMarkupA() { SetDoc(doc); }

CMarkupA::CMarkupA(const CMarkupA& other) : CMarkupA() { *this = other; }

CMarkupA::CMarkupA(CMarkupA&& other) noexcept = default;

CMarkupA& CMarkupA::operator=(const CMarkupA& other) {
  if (this == &other) return *this;
  auto copy = std::make_unique<Impl>();
  if (other.m_impl) {
    const Impl& from = *other.m_impl;
    copy->doc.reset(from.doc);
    copy->parent = NodeAt(copy->doc, PathOf(from.parent));
    if (from.main) copy->main = NodeAt(copy->doc, PathOf(from.main));
    if (from.child) copy->child = NodeAt(copy->doc, PathOf(from.child));
    copy->skin = from.skin;
    copy->parentPos = from.parentPos;
    copy->mainPos = from.mainPos;
    copy->childPos = from.childPos;
    if (from.skin && from.ordered) {
      copy->NumberDocument();  // the same shape numbers the same
    } else if (from.skin) {
      // The copy has the same shape: walk both in step to carry the positions over.
      std::unordered_map<pugi::xml_node_struct*, pugi::xml_node> same;
      pugi::xml_node a = from.doc.first_child(), b = copy->doc.first_child();
      while (a && b) {
        same[a.internal_object()] = b;
        if (a.first_child() && b.first_child()) {
          a = a.first_child();
          b = b.first_child();
          continue;
        }
        while (a && a != from.doc && !a.next_sibling()) {
          a = a.parent();
          b = b.parent();
        }
        if (!a || a == from.doc) break;
        a = a.next_sibling();
        b = b.next_sibling();
      }
      // An element dropped from the document keeps its position unused in the
      // copy too, so that every later position still names the same element.
      copy->Unorder();
      for (size_t i = 0; i < from.nodes.size(); ++i) {
        const pugi::xml_node& n = from.nodes[i];
        const auto it = n ? same.find(n.internal_object()) : same.end();
        if (it != same.end()) {
          copy->Number(it->second, from.ups[i]);
        } else {
          copy->nodes.emplace_back();
          copy->ups.push_back(0);
        }
      }
    }
  }
  m_impl = std::move(copy);
  return *this;
}

CMarkupA& CMarkupA::operator=(CMarkupA&& other) noexcept = default;

CMarkupA::~CMarkupA() = default;

CMarkupA::Impl& CMarkupA::Mutable() {
  if (!m_impl) m_impl = std::make_unique<Impl>();
  return *m_impl;
}

bool CMarkupA::SetDoc(const char* doc) {
  Impl& m = Mutable();
  m.doc.reset();
  m.ClearNumbers();
  ResetPos();
  if (IsEmpty(doc)) return false;
  // A fragment parse keeps text outside the root, which a document parse would
  // drop silently; we refuse it, and count the roots ourselves. Line ends and
  // blanks in attribute values are kept as they are, so data reads back unchanged.
  // A skin is read for its elements and attributes only: blank text between
  // elements (most nodes of an indented document), comments and processing
  // instructions are not kept, and the walks have fewer nodes to step over.
  unsigned options = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_fragment;
  if (!m.skin) options |= pugi::parse_ws_pcdata | pugi::parse_comments | pugi::parse_pi;
  const pugi::xml_parse_result result =
      m.doc.load_buffer(doc, std::strlen(doc), options, pugi::encoding_utf8);
  int roots = 0;
  bool ok = static_cast<bool>(result);
  for (pugi::xml_node node = m.doc.first_child(); ok && node;) {
    const pugi::xml_node next = node.next_sibling();
    if (node.type() == pugi::node_element) {
      ++roots;
    } else if (IsText(node)) {
      ok = node.type() == pugi::node_pcdata && IsBlank(node.value());
      m.doc.remove_child(node);  // blanks around the root are not content
    }
    node = next;
  }
  if (!ok || roots != 1) {
    m.doc.reset();
    return false;
  }
  m.NumberDocument();
  return true;
}

std::string CMarkupA::GetDoc() const {
  std::string out;
  if (m_impl) markup::WriteDocument(m_impl->doc, out);
  return out;
}

bool CMarkupA::AddElem(const char* name, const char* data, int flags) {
  Impl& m = Mutable();
  if (!IsName(name)) return false;
  if (m.parent.type() == pugi::node_document &&
      m.doc.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; })) {
    return false;  // one root only
  }
  m.Unorder();
  pugi::xml_node element = m.main ? m.parent.insert_child_after(pugi::node_element, m.main)
                                  : m.parent.append_child(pugi::node_element);
  if (!element) return false;
  element.set_name(name);
  AddText(element, data, flags, false);
  m.main = element;
  m.mainPos = m.Number(element, m.parentPos);
  m.child = {};
  m.childPos = 0;
  return true;
}

bool CMarkupA::AddChildElem(const char* name, const char* data, int flags) {
  Impl& m = Mutable();
  if (!m.main || !IsName(name)) return false;
  m.Unorder();
  pugi::xml_node element = m.child ? m.main.insert_child_after(pugi::node_element, m.child)
                                   : m.main.append_child(pugi::node_element);
  if (!element) return false;
  element.set_name(name);
  AddText(element, data, flags, false);
  m.child = element;
  m.childPos = m.Number(element, m.mainPos);
  return true;
}

bool CMarkupA::AddElem(const char* name, int value, int flags) {
  return AddElem(name, std::to_string(value).c_str(), flags);
}

bool CMarkupA::SetAttrib(const char* name, const char* value) {
  Impl& m = Mutable();
  return SetAttribute(m, m.main, name, value);
}
bool CMarkupA::SetAttrib(const char* name, int32_t value) {
  return SetAttrib(name, std::to_string(value).c_str());
}
bool CMarkupA::SetAttrib(const char* name, uint32_t value) {
  return SetAttrib(name, std::to_string(value).c_str());
}
bool CMarkupA::SetAttrib(const char* name, int64_t value) {
  return SetAttrib(name, std::to_string(value).c_str());
}
bool CMarkupA::SetAttrib(const char* name, uint64_t value) {
  return SetAttrib(name, std::to_string(value).c_str());
}

bool CMarkupA::SetChildAttrib(const char* name, const char* value) {
  Impl& m = Mutable();
  return SetAttribute(m, m.child, name, value);
}
bool CMarkupA::SetChildAttrib(const char* name, int32_t value) {
  return SetChildAttrib(name, std::to_string(value).c_str());
}
bool CMarkupA::SetChildAttrib(const char* name, uint32_t value) {
  return SetChildAttrib(name, std::to_string(value).c_str());
}
bool CMarkupA::SetChildAttrib(const char* name, int64_t value) {
  return SetChildAttrib(name, std::to_string(value).c_str());
}
bool CMarkupA::SetChildAttrib(const char* name, uint64_t value) {
  return SetChildAttrib(name, std::to_string(value).c_str());
}

bool CMarkupA::SetData(const char* data, int flags) {
  Impl& m = Mutable();
  if (!m.main) return false;
  for (pugi::xml_node node = m.main.first_child(); node;) {
    const pugi::xml_node next = node.next_sibling();
    if (IsText(node)) m.main.remove_child(node);
    node = next;
  }
  AddText(m.main, data, flags, true);
  return true;
}

std::string CMarkupA::GetElemContent() const {
  std::string out;
  if (m_impl && m_impl->main) markup::WriteDocument(m_impl->main, out);
  return out;
}

bool CMarkupA::SetElemContent(const char* markup) {
  Impl& m = Mutable();
  if (!m.main) return false;
  // Parsed apart first, so that markup that does not parse changes nothing.
  pugi::xml_document parsed;
  if (!IsEmpty(markup)) {
    const unsigned options = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_ws_pcdata |
                             pugi::parse_comments | pugi::parse_pi | pugi::parse_fragment;
    if (!parsed.load_buffer(markup, std::strlen(markup), options, pugi::encoding_utf8)) return false;
  }
  m.Unorder();
  for (pugi::xml_node node = m.main.first_child(); node;) {
    const pugi::xml_node next = node.next_sibling();
    m.Forget(node);
    m.main.remove_child(node);
    node = next;
  }
  for (const pugi::xml_node& node : parsed.children()) {
    const pugi::xml_node copy = m.main.append_copy(node);
    if (copy.type() == pugi::node_element) m.NumberTree(copy, m.Number(copy, m.mainPos));
  }
  m.child = {};
  m.childPos = 0;
  return true;
}

bool CMarkupA::IntoElem() {
  Impl& m = Mutable();
  if (!m.main) return false;
  m.parent = m.main;
  m.main = {};
  m.child = {};
  m.parentPos = m.mainPos;
  m.mainPos = m.childPos = 0;
  return true;
}

bool CMarkupA::OutOfElem() {
  Impl& m = Mutable();
  if (m.parent.type() == pugi::node_document) return false;
  // The element we were at inside stays the current child, so a child search
  // goes on after it.
  m.child = m.main;
  m.main = m.parent;
  m.parent = m.parent.parent();
  m.childPos = m.mainPos;
  m.mainPos = m.parentPos;
  m.parentPos = m.UpOf(m.parentPos);
  return true;
}

bool CMarkupA::FindElem(const char* name) {
  Impl& m = Mutable();
  uint32_t pos = 0;
  if (m.skin && m.ordered) pos = m.main ? m.After(m.mainPos) : m.parentPos + 1;
  const pugi::xml_node found =
      FindFrom(m, m.main ? m.main.next_sibling() : m.parent.first_child(), name, &pos);
  if (!found) return false;
  m.main = found;
  m.mainPos = pos;
  m.child = {};
  m.childPos = 0;
  return true;
}

bool CMarkupA::FindChildElem(const char* name) {
  Impl& m = Mutable();
  if (!m.main && !FindElem()) return false;
  uint32_t pos = 0;
  if (m.skin && m.ordered) pos = m.child ? m.After(m.childPos) : m.mainPos + 1;
  const pugi::xml_node found =
      FindFrom(m, m.child ? m.child.next_sibling() : m.main.first_child(), name, &pos);
  if (!found) return false;
  m.child = found;
  m.childPos = pos;
  return true;
}

std::string CMarkupA::GetAttrib(const char* name) const {
  if (!m_impl || IsEmpty(name)) return {};
  return m_impl->Attribute(m_impl->main, name).value();
}

std::string CMarkupA::GetChildAttrib(const char* name) const {
  if (!m_impl || IsEmpty(name)) return {};
  return m_impl->Attribute(m_impl->child, name).value();
}

std::string CMarkupA::GetData() const { return m_impl ? TextOf(m_impl->main) : std::string(); }
std::string CMarkupA::GetChildData() const { return m_impl ? TextOf(m_impl->child) : std::string(); }
std::string CMarkupA::GetTagName() const { return m_impl ? m_impl->main.name() : ""; }
std::string CMarkupA::GetChildTagName() const { return m_impl ? m_impl->child.name() : ""; }

void CMarkupA::ResetPos() {
  Impl& m = Mutable();
  m.parent = m.doc;
  m.main = {};
  m.child = {};
  m.parentPos = m.mainPos = m.childPos = 0;
}

void CMarkupA::ResetMainPos() {
  Impl& m = Mutable();
  m.main = {};
  m.child = {};
  m.mainPos = m.childPos = 0;
}

void CMarkupA::ResetChildPos() {
  Impl& m = Mutable();
  m.child = {};
  m.childPos = 0;
}

LONG CMarkupA::GetAttribLong(const char* name) const { return MarkupStrToLong(GetAttrib(name).c_str()); }

int CMarkupA::GetAttribInt(const char* name, int missing) const {
  if (!m_impl || IsEmpty(name)) return missing;
  const pugi::xml_attribute attr = m_impl->Attribute(m_impl->main, name);
  return attr ? MarkupStrToLong(attr.value()) : missing;
}

float CMarkupA::GetAttribFloat(const char* name, float missing) const {
  if (!m_impl || IsEmpty(name)) return missing;
  const pugi::xml_attribute attr = m_impl->Attribute(m_impl->main, name);
  return attr ? MarkupStrToFloat(attr.value()) : missing;
}

int CMarkupA::GetDataInt() const { return MarkupStrToLong(GetData().c_str()); }
int64_t CMarkupA::GetDataInt64() const { return MarkupStrToInt64(GetData().c_str()); }

std::string CMarkupA::FindElemData(const char* name) const {
  if (!m_impl) return {};
  uint32_t pos = 0;  // not wanted
  return TextOf(FindFrom(*m_impl, m_impl->parent.first_child(), name, &pos));
}

LONG CMarkupA::FindElemLong(const char* name) const { return MarkupStrToLong(FindElemData(name).c_str()); }

bool CMarkupA::NestsDeeperThan(int levels) const {
  if (!m_impl) return false;
  if (m_impl->skin && m_impl->ordered) return m_impl->levels > levels;  // counted when numbered
  int open = 0;
  bool deeper = false;
  WalkElements(
      m_impl->doc,
      [&](const pugi::xml_node&) {
        deeper = ++open > levels;
        return !deeper;
      },
      [&] { --open; });
  return deeper;
}

void CMarkupA::SetSkinMode(bool on) {
  Impl& m = Mutable();
  if (m.skin == on) return;
  m.skin = on;
  m.ClearNumbers();
  m.NumberDocument();
  // The cursor's elements by their new positions (none outside skin mode).
  const auto find = [&m](const pugi::xml_node& node) -> uint32_t {
    for (size_t i = 0; node && i < m.nodes.size(); ++i) {
      if (m.nodes[i] == node) return static_cast<uint32_t>(i + 1);
    }
    return 0;
  };
  m.parentPos = find(m.parent);
  m.mainPos = find(m.main);
  m.childPos = find(m.child);
}

bool CMarkupA::IsSkinMode() const { return m_impl && m_impl->skin; }

uint32_t CMarkupA::GetElemPos() const { return m_impl ? m_impl->mainPos : 0; }
uint32_t CMarkupA::GetChildPos() const { return m_impl ? m_impl->childPos : 0; }

MarkupPos CMarkupA::GetPos() const {
  if (!m_impl) return {};
  return MarkupPos{m_impl->parentPos, m_impl->mainPos, m_impl->childPos};
}

bool CMarkupA::SetPos(const MarkupPos& pos) {
  Impl& m = Mutable();
  const pugi::xml_node parent = pos.parent == 0 ? pugi::xml_node(m.doc) : m.NodeOf(pos.parent);
  const pugi::xml_node main = m.NodeOf(pos.main);
  const pugi::xml_node child = m.NodeOf(pos.child);
  if (!parent || (pos.main != 0 && (!main || main.parent() != parent)) ||
      (pos.child != 0 && (!child || !main || child.parent() != main))) {
    return false;
  }
  m.parent = parent;
  m.main = main;
  m.child = child;
  m.parentPos = pos.parent;
  m.mainPos = pos.main;
  m.childPos = pos.child;
  return true;
}

bool CMarkupA::HasAttrib(const char* name) const {
  return m_impl && !IsEmpty(name) && m_impl->main && m_impl->Attribute(m_impl->main, name);
}

bool CMarkupA::RemoveAttrib(const char* name) {
  Impl& m = Mutable();
  if (!m.main || IsEmpty(name)) return false;
  const pugi::xml_attribute attr = m.Attribute(m.main, name);
  return attr && m.main.remove_attribute(attr);
}

bool CMarkupA::RemoveChildAttrib(const char* name) {
  Impl& m = Mutable();
  if (!m.child || IsEmpty(name)) return false;
  const pugi::xml_attribute attr = m.Attribute(m.child, name);
  return attr && m.child.remove_attribute(attr);
}

namespace {

pugi::xml_attribute AttributeAt(const pugi::xml_node& element, int index) {
  if (!element || index < 0) return {};
  pugi::xml_attribute attr = element.first_attribute();
  for (; attr && index > 0; --index) attr = attr.next_attribute();
  return attr;
}

}  // namespace

int CMarkupA::GetAttribCount() const {
  if (!m_impl || !m_impl->main) return 0;
  int count = 0;
  for (pugi::xml_attribute attr = m_impl->main.first_attribute(); attr; attr = attr.next_attribute()) ++count;
  return count;
}

std::string CMarkupA::GetAttribName(int index) const {
  return m_impl ? AttributeAt(m_impl->main, index).name() : "";
}

std::string CMarkupA::GetAttribValue(int index) const {
  return m_impl ? AttributeAt(m_impl->main, index).value() : "";
}

void CMarkupA::VisitAttribs(void (*visit)(void* context, const char* name, const char* value),
                            void* context) const {
  if (!m_impl || !m_impl->main) return;
  for (pugi::xml_attribute attr = m_impl->main.first_attribute(); attr; attr = attr.next_attribute())
    visit(context, attr.name(), attr.value());
}
