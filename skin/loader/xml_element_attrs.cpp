// The attributes every draw element reads, and those of the line, rectangle,
// image and text elements, from the reader's main element.
#include <algorithm>
#include <cstring>
#include <cwchar>
#include <iterator>

#include "skin/elements/draw_elements.h"
#include "skin/loader/skin_xml.h"
#include "skin/loader/skin_xml_attrs.h"
#include "skin/model/skin_set.h"

using namespace qvsattr;

// Called by Add once the inline table is full, to make place for one more entry and keep the slot
// table sparse. Slots hold 16-bit indexes, so the highest index handed out is 0x7FFE; on false,
// Add drops the attribute.
bool QvsAttribs::MakeRoom() {
  if (m_count == 0x7FFF) return false;  // past what a slot holds: not found
  // True just once, at the moment the inline table is full: the entries move to the vector, which
  // holds them from then on.
  if (m_count == kInline) {
    m_more.assign(m_inline, m_inline + kInline);
    m_more.reserve(4 * kInline);
  }
  if (m_count >= kInline) {
    // The vector may move its storage when it grows, so m_attribs is set again after each push.
    // Add then fills the empty entry pushed here.
    m_more.push_back({});
    m_attribs = m_more.data();
  }
  // At most half the slots taken, so that a probe soon finds an empty one.
  if (2 * (m_count + 1) > static_cast<int>(m_mask) + 1) {
    // The size doubles and stays a power of two, which the masking relies on. With 32 slots and 16
    // entries, one more would make 2 * 17 = 34 > 32, so the table becomes 64 slots with mask 63.
    // The old positions no longer hold under the new mask, so the entries are placed again below.
    m_moreSlots.assign(2 * (static_cast<size_t>(m_mask) + 1), -1);
    m_slots = m_moreSlots.data();
    m_mask = static_cast<uint32_t>(m_moreSlots.size() - 1);
    for (int i = 0; i < m_count; ++i) {
      const Attrib& a = m_attribs[i];
      if (a.name == nullptr) continue;  // a later one of an earlier name
      // The stored hash is enough to place an entry again, so the names are not read a second
      // time.
      uint32_t s = SlotOf(a.hash) & m_mask;
      while (m_slots[s] >= 0) s = (s + 1) & m_mask;
      m_slots[s] = static_cast<int16_t>(i);
    }
  }
  return true;
}

// Every attribute of every element passes here: the common case (the inline
// table has room) takes no call, nor does the walk that calls it.
[[gnu::always_inline]] inline void QvsAttribs::Add(const char* name, const char* value) {
  if (*name == '\0') return;
  // The second test runs only when the inline table is full. If no room can be made, the attribute
  // is skipped as if it were not in the document.
  if (m_count >= kInline && !MakeRoom()) return;
  uint32_t length = 0;
  // Hash and length come from one pass over the name. The duplicate check below compares hashes
  // first, so names differing only in case must hash alike to be found equal.
  const uint32_t hash = QvsAttrName::HashOf(name, &length);
  Attrib& added = m_attribs[m_count];
  // Only the pointers are kept, not copies, so the name and value texts must stay in place for as
  // long as this table is read.
  added = Attrib{name, value, hash, length, nullptr};
  m_present |= PresenceBit(hash);
  uint32_t s = SlotOf(hash) & m_mask;
  for (; m_slots[s] >= 0; s = (s + 1) & m_mask) {
    const Attrib& a = m_attribs[m_slots[s]];
    // Two cheap comparisons rule out nearly all other names before the letters are compared
    // without regard to case.
    if (a.hash != hash || a.length != length) continue;
    bool same = true;
    for (uint32_t i = 0; i < length && same; ++i)
      same = QvsAttrName::Fold(static_cast<unsigned char>(a.name[i])) ==
             QvsAttrName::Fold(static_cast<unsigned char>(name[i]));
    if (same) {
      // A repeated name still takes an entry but gets no slot, so probing never reaches it. With
      // id="a" followed by ID="b", the second becomes a nameless entry and "a" is what is read.
      added.name = nullptr;  // the first of a name in document order is the one read
      ++m_count;
      return;
    }
  }
  // The slot takes the index of the entry just filled, and only then does the count go up.
  m_slots[s] = static_cast<int16_t>(m_count++);
}

QvsAttribs::QvsAttribs(CMarkup* reader) : m_reader(reader) {
  // Must come before the walk: a negative slot means empty, and the probing in Add stops only at
  // such a slot.
  for (int16_t& slot : m_inlineSlots) slot = -1;
  reader->ForEachAttribUtf8([this](const char* name, const char* value) { Add(name, value); });
}

// Converts a value on first use and keeps the result in the entry, so a second call returns the
// same pointer. The text belongs to this object and is not moved when more blocks are added, since
// only the owning pointers move inside the vector.
const wchar_t* QvsAttribs::Wide(int index) const {
  const Attrib& a = m_attribs[index];
  if (a.wide != nullptr) return a.wide;
  const size_t bytes = std::strlen(a.value);
  // UTF-8 never takes fewer bytes than it makes characters.
  if (bytes + 1 > m_left) {
    // Short texts share a block of at least kBlock characters; a longer one gets a block of its
    // own size. What was left of the previous block is not used again.
    const size_t size = std::max(bytes + 1, kBlock);
    m_blocks.push_back(std::make_unique<wchar_t[]>(size));
    m_free = m_blocks.back().get();
    m_left = size;
  }
  wchar_t* out = m_free;
  size_t n = 0;
  // Plain ASCII is copied directly, byte for character, which saves the conversion for values
  // without other letters.
  while (n < bytes && static_cast<unsigned char>(a.value[n]) < 0x80) {
    out[n] = static_cast<wchar_t>(a.value[n]);
    ++n;
  }
  // The first byte of 0x80 or above ends the copy, and the whole value is converted from its
  // start, overwriting the copied part. A two-byte "é" thus becomes one character. The minimum
  // keeps the result within the room checked above.
  if (n < bytes) {
    const CString converted = CMarkup::WideText(a.value);
    n = std::min(static_cast<size_t>(converted.GetLength()), bytes);
    std::wmemcpy(out, converted.GetString(), n);
  }
  out[n] = L'\0';
  // Moves on by the characters really written plus the terminator, so the unused part of the
  // estimate stays free for the next text.
  m_free += n + 1;
  m_left -= n + 1;
  a.wide = out;
  return out;
}

// Takes the attribute out of the document as well as out of this table. The entry and its slot
// stay in place, only without a name, so the other indexes remain right and probes for other names
// still run past it. An absent name changes nothing.
void QvsAttribs::Remove(QvsAttrName name) {
  const int index = IndexOf(name);
  if (index < 0) return;
  m_reader->RemoveAttrib(name.Text());
  m_attribs[index].name = nullptr;
}

void CQVSXml::ReadElementIdName(CMarkup* reader, CQVSObject* element, CQVSObject* parent) {
  ReadIdName(QvsAttribs(reader), element, parent);
}

namespace {

// The own part of a generated id: the type's name, "_" and the object id as
// a signed number, written into the buffer (or kept in `spill` when longer).
const wchar_t* GeneratedOwnId(const CQVSObject* object, wchar_t (&text)[64], CQVString* spill) {
  const wchar_t* type = object->GetTypeName();
  const size_t length = type != nullptr ? std::wcslen(type) : 0;
  // The 13 covers "_", up to 11 characters for "-2147483648" and the terminator. A type name of 51
  // characters still fits the 64; one of 52 goes to the spill string.
  if (type == nullptr || length + 13 > std::size(text)) {
    spill->Format(L"%s_%d", type, static_cast<int>(object->GetObjId()));
    // This pointer lives in the caller's spill string, as the other return value lives in the
    // caller's buffer; both must outlast the use of the result.
    return spill->GetString();
  }
  std::wmemcpy(text, type, length);
  wchar_t* p = text + length;
  *p++ = L'_';
  // Widened before the sign is dropped, because the smallest 32-bit number has no positive
  // counterpart in an int.
  long long value = static_cast<int>(object->GetObjId());
  if (value < 0) {
    *p++ = L'-';
    value = -value;
  }
  wchar_t digits[12];
  int count = 0;
  // Digits come out last first, so 305 is stored as 5, 0, 3 and copied back in reverse. Testing at
  // the end makes an id of 0 give "0" and not an empty text.
  do {
    digits[count++] = static_cast<wchar_t>(L'0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (count > 0) *p++ = digits[--count];
  *p = L'\0';
  return text;
}

}  // namespace

void CQVSXml::ReadIdName(const QvsAttribs& a, CQVSObject* element, CQVSObject* parent) {
  // Ids and names repeat across a document: their texts are shared while it loads.
  CQVString id;
  const char* given = Given(a, L"id");
  if (given != nullptr) QvsAssignUtf8(&id, given);
  // An absent id and an empty one both take the generated path. Only a written id sets the m_strId
  // bit, which keeps the two kinds apart.
  if (!id.IsEmpty()) {
    element->SetIdText(id);
    element->m_ullSetBits |= QvsObjectProp::m_strId;
  } else {
    // "(" + the parent's id + ")" + type and number, the parent's part linked, not copied.
    wchar_t own[64];
    CQVString spill;
    // For a parent with the id "bar", a type name "Box" and the object number 7, the full id reads
    // "(bar)Box_7".
    element->SetGeneratedId(parent, GeneratedOwnId(element, own, &spill));
  }
  if (const char* name = a.Utf8(L"name")) {
    element->m_ullSetBits |= QvsObjectProp::m_strName;
    // A non-empty id means that `given` is not null, so the comparison must stay behind that test.
    // When the texts are equal, the name reuses the id's string and no second one is made.
    if (!id.IsEmpty() && std::strcmp(name, given) == 0) {
      element->SetNameText(id);  // the till's skins name nearly every element as its id
    } else {
      CQVString text;
      QvsAssignUtf8(&text, name);
      element->SetNameText(text);
    }
  }
}

namespace {

// An enumeration whose absence or emptiness resets it to its first value.
void EnumOrZero(const QvsAttribs& r, QvsAttrName name, UINT kind, int* out, ULONGLONG* bits, ULONGLONG bit) {
  if (!Enum(r, name, kind, out, bits, bit)) *out = 0;
}

}  // namespace

void CQVSXml::LoadElementAttributes(CMarkup* reader, CQVSDrawElement* element, CQVSObject* owner) {
  QvsAttribs attribs(reader);
  ReadElementAttributes(attribs, element, owner);
}

// Takes the table by non-const reference because reading can remove attributes. The element
// loaders below call it first and go on with the same table for their own attributes.
void CQVSXml::ReadElementAttributes(QvsAttribs& r, CQVSDrawElement* e, CQVSObject* owner) {
  ULONGLONG* bits = &e->m_ullBits;
  ReadIdName(r, e, owner);
  Text(r, L"ctlpart", &e->m_strCtlPart, bits, QvsElementProp::m_strCtlPart);
  Int(r, L"index", &e->m_nIndex, bits, QvsElementProp::m_nIndex);
  // The old visibility attribute leaves the document once read; "visible" wins.
  if (Bool(r, L"bvisible", &e->m_bVisible, bits, QvsElementProp::m_bVisible)) r.Remove(L"bvisible");
  // Writes the same field and bit as the old attribute, so it has to come after it to win.
  Bool(r, L"visible", &e->m_bVisible, bits, QvsElementProp::m_bVisible);
  Pos(r, L"left", &e->m_left, false, bits, QvsElementProp::m_left);
  Pos(r, L"top", &e->m_top, true, bits, QvsElementProp::m_top);
  Pos(r, L"right", &e->m_right, false, bits, QvsElementProp::m_right);
  Pos(r, L"bottom", &e->m_bottom, true, bits, QvsElementProp::m_bottom);
  Size(r, L"width", &e->m_width, false, bits, QvsElementProp::m_width);
  Size(r, L"height", &e->m_height, true, bits, QvsElementProp::m_height);
  Bool(r, L"autowidth", &e->m_bAutoWidth, bits, QvsElementProp::m_bAutoWidth);
  Bool(r, L"autoheight", &e->m_bAutoHeight, bits, QvsElementProp::m_bAutoHeight);
  if (const char* state = Given(r, L"state")) {
    e->m_dwState = QvsParseStateList(state);
    Mark(bits, QvsElementProp::m_dwState);
  }
  const char* invisible = Given(r, L"invisiblestate");
  // Unlike "state", which keeps its value when absent, this one goes back to 0; the bit is set
  // only when the attribute was given.
  e->m_dwInvisibleState = invisible == nullptr ? 0 : QvsParseStateList(invisible);
  if (invisible != nullptr) Mark(bits, QvsElementProp::m_dwInvisibleState);
  Enum(r, L"horzalign", QVS_PT_HALIGN, &e->m_nHorzAlign, bits, QvsElementProp::m_nHorzAlign);
  Enum(r, L"vertalign", QVS_PT_VALIGN, &e->m_nVertAlign, bits, QvsElementProp::m_nVertAlign);
  Bool(r, L"template", &e->m_bTemplate, bits, QvsElementProp::m_bTemplate);
  // The number kept beside the text is cleared when a new text is read, so an id belonging to an
  // earlier command cannot stay with it. The cursor and the two fonts are handled the same way.
  if (Text(r, L"command", &e->m_strCommand, bits, QvsElementProp::m_strCommand)) e->m_dwCmdId = 0;
  if (const char* hit = Given(r, L"hit")) {
    QvsParseHitTest(hit, &e->m_nHit);
    Mark(bits, QvsElementProp::m_nHit);
  }
  EnumOrZero(r, L"cachemode", QVS_PT_CACHEMODE, &e->m_nCacheMode, bits, QvsElementProp::m_nCacheMode);
  Text(r, L"tooltip", &e->m_strTooltip, bits, QvsElementProp::m_strTooltip);
  Enum(r, L"hoverrange", QVS_PT_HOVERRANGE, &e->m_nHoverRange, bits, QvsElementProp::m_nHoverRange);
  Bool(r, L"clipsiblings", &e->m_bClipSiblings, bits, QvsElementProp::m_bClipSiblings);
  EnumOrZero(r, L"colorstyle", QVS_PT_COLORSTYLE, &e->m_nColorStyle, bits, QvsElementProp::m_nColorStyle);
  EnumOrZero(r, L"disparea", QVS_PT_DISPAREA, &e->m_nDispArea, bits, QvsElementProp::m_nDispArea);
  // Copied after the line above has settled the value, so an absent "disparea" gives 0 here too.
  e->m_nDisplayArea = e->m_nDispArea;
  Size(r, L"leftpadding", &e->m_leftPadding, false, bits, QvsElementProp::m_leftPadding);
  Size(r, L"rightpadding", &e->m_rightPadding, false, bits, QvsElementProp::m_rightPadding);
  Size(r, L"toppadding", &e->m_topPadding, true, bits, QvsElementProp::m_topPadding);
  Size(r, L"bottompadding", &e->m_bottomPadding, true, bits, QvsElementProp::m_bottomPadding);
  Bool(r, L"enable", &e->m_bEnable, bits, QvsElementProp::m_bEnable);
  Color(r, L"bkcolor", &e->m_bkColor, bits, QvsElementProp::m_bkColor);
  if (Text(r, L"cursor", &e->m_strCursor, bits, QvsElementProp::m_strCursor)) e->m_dwCursorId = 0;
}

int CQVSXml::LoadLineElement(CMarkup* reader, CQVSDrawElementLine* e, CQVSObject* owner) {
  QvsAttribs r(reader);
  ReadElementAttributes(r, e, owner);
  // The attributes of the kind mark a field of their own, not the m_ullBits used for the common
  // ones, so the bit values of the two sets may coincide.
  ULONGLONG* bits = &e->m_ullKindBits;
  Enum(r, L"linestyle", QVS_PT_LINESTYLE, &e->m_nLineStyle, bits, QvsLineProp::m_nLineStyle);
  Size(r, L"penwidth", &e->m_penWidth, false, bits, QvsLineProp::m_penWidth);
  Color(r, L"linecolor", &e->m_lineColor, bits, QvsLineProp::m_lineColor);
  Enum(r, L"gradient", QVS_PT_GRADIENT, &e->m_nGradient, bits, QvsLineProp::m_nGradient);
  Color(r, L"gradientbegincolor", &e->m_gradientBegin, bits, QvsLineProp::m_gradientBegin);
  Color(r, L"gradientendcolor", &e->m_gradientEnd, bits, QvsLineProp::m_gradientEnd);
  return QVS_OK;
}

int CQVSXml::LoadRectElement(CMarkup* reader, CQVSDrawElementRect* e, CQVSObject* owner) {
  QvsAttribs r(reader);
  ReadElementAttributes(r, e, owner);
  ULONGLONG* bits = &e->m_ullKindBits;
  Enum(r, L"rectstyle", QVS_PT_RECTSTYLE, &e->m_nRectStyle, bits, QvsRectProp::m_nRectStyle);
  Size(r, L"roundwidth", &e->m_roundWidth, false, bits, QvsRectProp::m_roundWidth);
  Size(r, L"roundheight", &e->m_roundHeight, true, bits, QvsRectProp::m_roundHeight);
  Color(r, L"fillcolor", &e->m_fillColor, bits, QvsRectProp::m_fillColor);
  Enum(r, L"gradient", QVS_PT_GRADIENT, &e->m_nGradient, bits, QvsRectProp::m_nGradient);
  Color(r, L"gradientbegincolor", &e->m_gradientBegin, bits, QvsRectProp::m_gradientBegin);
  Color(r, L"gradientendcolor", &e->m_gradientEnd, bits, QvsRectProp::m_gradientEnd);
  // The order left, right, top, bottom must match kSides and kSideBits below, since one index runs
  // through all three.
  CQVSBorderValue* borders[] = {&e->m_borderLeft, &e->m_borderRight, &e->m_borderTop, &e->m_borderBottom};
  // The shorthand gives all four sides one width (scaled horizontally) and,
  // with it, one colour; the side attributes below override it side by side.
  if (const char* border = Given(r, L"border")) {
    const int width = QvsLeadingInt(border);
    // Looked at only together with "border": a "bordercolor" alone changes nothing. Without it the
    // sides keep their colours and get only the new width.
    const char* color = Given(r, L"bordercolor");
    // A colour's value follows from its set, its text and the colour it keeps
    // when the text names none: a side that agrees in these with the first takes its result.
    const CQVSColorValue* first = nullptr;
    // Saved before the first side is parsed, because parsing overwrites that colour and the later
    // sides have to be compared with what it was before.
    COLORREF firstKept = 0;
    for (CQVSBorderValue* side : borders) {
      side->m_width = width;
      side->m_scaled = QvsScaleX(width);
      if (color == nullptr) continue;
      CQVSColorValue& value = side->m_color;
      // If all four sides share a set and an earlier colour, the text is parsed once and copied
      // three times. A side that differs in either is parsed for itself.
      if (first != nullptr && value.m_pSet == first->m_pSet && value.m_color == firstKept) {
        value.m_color = first->m_color;
        value.m_dwResId = first->m_dwResId;
        value.m_strText = first->m_strText;
        continue;
      }
      if (first == nullptr) {
        first = &value;
        firstKept = value.m_color;
      }
      QvsParseColorValue(&value, color, true);
    }
    // All four sides count as given, even when no colour came with the width.
    Mark(bits, QvsRectProp::m_borderLeft | QvsRectProp::m_borderRight | QvsRectProp::m_borderTop |
                   QvsRectProp::m_borderBottom);
  }
  static constexpr QvsAttrName kSides[] = {L"borderleft", L"borderright", L"bordertop", L"borderbottom"};
  static const ULONGLONG kSideBits[] = {QvsRectProp::m_borderLeft, QvsRectProp::m_borderRight,
                                        QvsRectProp::m_borderTop, QvsRectProp::m_borderBottom};
  for (int i = 0; i < 4; ++i) {
    const wchar_t* text = r.Get(kSides[i]);
    // A side without text of its own keeps what the shorthand gave it: with border="1" and only
    // "borderleft" written, the other three stay at width 1.
    if (*text == L'\0') continue;
    QvsParseBorder(borders[i], text);
    Mark(bits, kSideBits[i]);
  }
  return QVS_OK;
}

int CQVSXml::LoadImageElement(CMarkup* reader, CQVSDrawElementImage* e, CQVSObject* owner) {
  QvsAttribs r(reader);
  ReadElementAttributes(r, e, owner);
  ULONGLONG* bits = &e->m_ullImageBits;
  Int(r, L"leftpart", &e->m_nLeftPart, bits, QvsImageElementProp::m_nLeftPart);
  Int(r, L"toppart", &e->m_nTopPart, bits, QvsImageElementProp::m_nTopPart);
  Int(r, L"rightpart", &e->m_nRightPart, bits, QvsImageElementProp::m_nRightPart);
  Int(r, L"bottompart", &e->m_nBottomPart, bits, QvsImageElementProp::m_nBottomPart);
  Enum(r, L"paintmode", QVS_PT_PAINTMODE, &e->m_nPaintMode, bits, QvsImageElementProp::m_nPaintMode);
  Enum(r, L"clipmode", QVS_PT_CLIPMODE, &e->m_nClipMode, bits, QvsImageElementProp::m_nClipMode);
  Enum(r, L"imghorzalign", QVS_PT_HALIGN, &e->m_nImgHorzAlign, bits, QvsImageElementProp::m_nImgHorzAlign);
  Enum(r, L"imgvertalign", QVS_PT_VALIGN, &e->m_nImgVertAlign, bits, QvsImageElementProp::m_nImgVertAlign);
  // The packed forms leave the document once read, so a second reading finds
  // only the plain attributes.
  if (const wchar_t* rectInFile = r.Get(L"rectinfile"); *rectInFile != L'\0') {
    // The packed rectangle takes precedence: when it is present, the four single positions are not
    // read in this pass.
    e->SetRectInFile(rectInFile);
    r.Remove(L"rectinfile");
  } else {
    Pos(r, L"leftinfile", &e->m_leftInFile, false, bits, QvsImageElementProp::m_leftInFile);
    Pos(r, L"topinfile", &e->m_topInFile, true, bits, QvsImageElementProp::m_topInFile);
    Pos(r, L"rightinfile", &e->m_rightInFile, false, bits, QvsImageElementProp::m_rightInFile);
    Pos(r, L"bottominfile", &e->m_bottomInFile, true, bits, QvsImageElementProp::m_bottomInFile);
  }
  if (const wchar_t* picFile = r.Get(L"picfile"); *picFile != L'\0') {
    // "picfile" and "src" fill the same field and bit, and "src" is read only when "picfile" is
    // absent or empty.
    e->m_strPicFile.Assign(picFile);
    Mark(bits, QvsImageElementProp::m_strPicFile);
    r.Remove(L"picfile");
  } else {
    Text(r, L"src", &e->m_strPicFile, bits, QvsImageElementProp::m_strPicFile);
  }
  // Looked up after both forms of the file name have been tried, so the id matches the final text.
  // An empty name gives 0 without asking the set.
  e->m_dwImageId = e->m_strPicFile.IsEmpty() ? 0 : m_pSet->FindImageId(e->m_strPicFile);
  Bool(r, L"cachefile", &e->m_bCacheFile, bits, QvsImageElementProp::m_bCacheFile);
  Int(r, L"cachewidth", &e->m_nCacheWidth, bits, QvsImageElementProp::m_nCacheWidth);
  Int(r, L"cacheheight", &e->m_nCacheHeight, bits, QvsImageElementProp::m_nCacheHeight);
  return QVS_OK;
}

int CQVSXml::LoadTextElement(CMarkup* reader, CQVSDrawElementText* e, CQVSObject* owner) {
  QvsAttribs r(reader);
  ReadElementAttributes(r, e, owner);
  ULONGLONG* bits = &e->m_ullTextBits;
  // "multiline" first; the older "singleline" only when it is not given.
  if (const char* multi = Given(r, L"multiline")) {
    // Only a text that parses as true gives 1; any other text gives 0 but is still marked as
    // given.
    e->m_bMultiline = QvsParseBool(multi) == 1 ? 1 : 0;
    Mark(bits, QvsTextProp::m_bMultiline);
  } else {
    const char* single = Given(r, L"singleline");
    // The older attribute means the opposite, so singleline="false" gives 1. A true value, an
    // unreadable one and a missing attribute all give 0, and only the missing one leaves the bit
    // unset.
    e->m_bMultiline = single != nullptr && QvsParseBool(single) == 0 ? 1 : 0;
    if (single != nullptr) Mark(bits, QvsTextProp::m_bMultiline);
  }
  Bool(r, L"ellipsis", &e->m_bEllipsis, bits, QvsTextProp::m_bEllipsis);
  Bool(r, L"fitfont", &e->m_bFitFont, bits, QvsTextProp::m_bFitFont);
  Color(r, L"textcolor", &e->m_textColor, bits, QvsTextProp::m_textColor);
  Text(r, L"content", &e->m_strContent, bits, QvsTextProp::m_strContent);
  // A new font name clears the stored font id; without the attribute both the name and the id stay
  // as they were.
  if (Text(r, L"font", &e->m_strFont, bits, QvsTextProp::m_strFont)) e->m_dwFontId = 0;
  if (Text(r, L"disablefont", &e->m_strDisableFont, bits, QvsTextProp::m_strDisableFont))
    e->m_dwDisableFontId = 0;
  Enum(r, L"txthorzalign", QVS_PT_HALIGN, &e->m_nTxtHorzAlign, bits, QvsTextProp::m_nTxtHorzAlign);
  Enum(r, L"txtvertalign", QVS_PT_VALIGN, &e->m_nTxtVertAlign, bits, QvsTextProp::m_nTxtVertAlign);
  return QVS_OK;
}
