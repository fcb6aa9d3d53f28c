/*
 * Converts dialog descriptions to and from the binary layout of Windows dialog templates. The
 * builder gathers style, font and items through chained calls; Bytes writes them in the extended
 * format, and Register stores those bytes in a module as an RT_DIALOG resource. ReadDialogTemplate
 * goes the other way and also accepts the older plain format, pulling fields one after another
 * from a Reader that remembers any failure. Writer and reader must agree on field order, on when
 * the font block is present and on the 4-byte alignment of items.
 */
#include "platform/ui/controls/dialog_template.h"

#include <cstring>
#include <limits>

namespace ui {
namespace {

// Templates store UTF-16 words; our wchar_t is UTF-32.
void PutWord(std::vector<BYTE>& out, WORD w) {
  // Low byte first whatever the host's byte order, matching Reader::Word.
  out.push_back(static_cast<BYTE>(w & 0xFF));
  out.push_back(static_cast<BYTE>(w >> 8));
}
void PutDword(std::vector<BYTE>& out, DWORD d) {
  PutWord(out, static_cast<WORD>(d & 0xFFFF));
  PutWord(out, static_cast<WORD>(d >> 16));
}
void PutText(std::vector<BYTE>& out, const std::wstring& text) {
  for (wchar_t c : text) {
    const auto code = static_cast<uint32_t>(c);
    // Characters beyond 16 bits become a surrogate pair: for U+1F600, v is 0xF600, which gives
    // 0xD83D and 0xDE00.
    if (code >= 0x10000) {
      const uint32_t v = code - 0x10000;
      PutWord(out, static_cast<WORD>(0xD800 | (v >> 10)));
      PutWord(out, static_cast<WORD>(0xDC00 | (v & 0x3FF)));
    } else {
      PutWord(out, static_cast<WORD>(code));
    }
  }
  // The terminator. An empty text is this word alone, which NameOrOrdinal reads as "none".
  PutWord(out, 0);
}
void Align4(std::vector<BYTE>& out) {
  while (out.size() % 4 != 0) out.push_back(0);
}

// A cursor over the template bytes. Once a read doesn't fit, ok_ stays false and later reads
// return 0 without moving, so a caller can read a run of fields and test ok() at the end.
class Reader {
 public:
  // Size 0 stands for a length the caller doesn't know; the limit is then the largest size_t, and
  // the counts and terminators in the data decide where reading ends.
  Reader(const BYTE* bytes, size_t size)
      : p_(bytes), size_(size == 0 ? std::numeric_limits<size_t>::max() : size) {}
  bool ok() const { return ok_; }
  bool Need(size_t n) {
    // n is compared with size_ first, so size_ - n can't wrap, and at_ + n is never formed.
    if (!ok_ || n > size_ || at_ > size_ - n) ok_ = false;
    return ok_;
  }
  WORD Word() {
    if (!Need(2)) return 0;
    const WORD w = static_cast<WORD>(p_[at_] | (p_[at_ + 1] << 8));
    at_ += 2;
    return w;
  }
  DWORD Dword() {
    // Two statements fix the order; as operands of one expression the words could be read in
    // either order.
    const DWORD lo = Word();
    const DWORD hi = Word();
    return lo | (hi << 16);
  }
  BYTE Byte() {
    if (!Need(1)) return 0;
    return p_[at_++];
  }
  std::wstring Text() {
    std::wstring text;
    for (;;) {
      const WORD w = Word();
      if (!ok_ || w == 0) break;
      if (w >= 0xD800 && w < 0xDC00) {
        const WORD low = Word();
        text.push_back(static_cast<wchar_t>(0x10000 + ((w - 0xD800) << 10) + (low - 0xDC00)));
      } else {
        text.push_back(static_cast<wchar_t>(w));
      }
    }
    return text;
  }
  // sz_Or_Ord: 0 none, 0xFFFF then an ordinal, else text. ids come back as '\xFFFF' + id.
  std::wstring NameOrOrdinal(WORD* ordinal) {
    *ordinal = 0;
    if (!Need(2)) return {};
    // Looks at the word without moving on, because an ordinary first character must still be there
    // for Text.
    const WORD first = static_cast<WORD>(p_[at_] | (p_[at_ + 1] << 8));
    if (first == 0) {
      at_ += 2;
      return {};
    }
    // The number goes out through the pointer and the returned string is empty. ReadDialogTemplate
    // turns it into a class name or the '\xFFFF' form.
    if (first == 0xFFFF) {
      at_ += 2;
      *ordinal = Word();
      return {};
    }
    return Text();
  }
  void Skip(size_t n) {
    if (Need(n)) at_ += n;
  }
  void Align4() {
    // The outer remainder turns a pad of 4 into 0: position 6 needs 2 bytes, position 8 none.
    const size_t pad = (4 - at_ % 4) % 4;
    if (at_ + pad <= size_) at_ += pad;
  }
  const BYTE* Here() const { return p_ + at_; }

 private:
  const BYTE* p_;
  size_t size_;
  size_t at_ = 0;
  bool ok_ = true;
};

std::wstring AtomClass(WORD atom) {
  switch (atom) {
    case 0x80: return L"Button";
    case 0x81: return L"Edit";
    case 0x82: return L"Static";
    case 0x83: return L"ListBox";
    case 0x84: return L"ScrollBar";
    case 0x85: return L"ComboBox";
    // An unknown atom gives an empty name, which makes ReadDialogTemplate refuse an item.
    default: return {};
  }
}

// Turns corner and size into edges; the sums are made as int, so they can't overflow 16 bits.
RECT Rect(short x, short y, short cx, short cy) { return RECT{x, y, x + cx, y + cy}; }

}  // namespace

DialogTemplateBuilder::DialogTemplateBuilder(DWORD style, RECT rect, const std::wstring& caption,
                                             DWORD exStyle)
    : style_(style), exStyle_(exStyle), rect_(rect), caption_(caption) {}

DialogTemplateBuilder& DialogTemplateBuilder::Font(WORD pointSize, const std::wstring& face, WORD weight,
                                                   bool italic) {
  // The flag and the values go together: Bytes writes the font block only with DS_SETFONT, and the
  // reader expects it only then.
  style_ |= DS_SETFONT;
  pointSize_ = pointSize;
  face_ = face;
  weight_ = weight;
  italic_ = italic;
  return *this;
}

DialogTemplateBuilder& DialogTemplateBuilder::Class(const std::wstring& className) {
  className_.name = className;
  return *this;
}

DialogTemplateBuilder& DialogTemplateBuilder::Item(const std::wstring& className, int id, RECT rect,
                                                   DWORD style, const std::wstring& text, DWORD exStyle) {
  items_.push_back(ItemData{NameOrId{className, 0}, NameOrId{text, 0}, id, rect, style, exStyle});
  return *this;
}

DialogTemplateBuilder& DialogTemplateBuilder::Item(DialogAtom atom, int id, RECT rect, DWORD style,
                                                   const std::wstring& text, DWORD exStyle) {
  // The empty name makes putName write the atom as an ordinal.
  items_.push_back(
      ItemData{NameOrId{L"", static_cast<WORD>(atom)}, NameOrId{text, 0}, id, rect, style, exStyle});
  return *this;
}

DialogTemplateBuilder& DialogTemplateBuilder::ItemWithResource(DialogAtom atom, int id, RECT rect,
                                                               DWORD style, WORD resourceId, DWORD exStyle) {
  // The text slot carries the resource id; on reading it comes back as '\xFFFF' followed by the
  // id.
  items_.push_back(
      ItemData{NameOrId{L"", static_cast<WORD>(atom)}, NameOrId{L"", resourceId}, id, rect, style, exStyle});
  return *this;
}

std::vector<BYTE> DialogTemplateBuilder::Bytes() const {
  auto putName = [](std::vector<BYTE>& out, const NameOrId& n) {
    // A name wins over an id. With neither, a single 0 word is written.
    if (n.name.empty() && n.id != 0) {
      PutWord(out, 0xFFFF);
      PutWord(out, n.id);
    } else if (n.name.empty()) {
      PutWord(out, 0);
    } else {
      PutText(out, n.name);
    }
  };
  std::vector<BYTE> out;
  PutWord(out, 1);       // dlgVer
  // The reader recognises the extended format by 1 followed by this word.
  PutWord(out, 0xFFFF);  // signature of the extended format
  PutDword(out, 0);      // help id
  PutDword(out, exStyle_);
  PutDword(out, style_);
  PutWord(out, static_cast<WORD>(items_.size()));
  PutWord(out, static_cast<WORD>(rect_.left));
  PutWord(out, static_cast<WORD>(rect_.top));
  // The format stores sizes, not far edges: {10, 20, 60, 34} is written as 10, 20, 50, 14.
  PutWord(out, static_cast<WORD>(rect_.right - rect_.left));
  PutWord(out, static_cast<WORD>(rect_.bottom - rect_.top));
  PutWord(out, 0);  // no menu
  putName(out, className_);
  PutText(out, caption_);
  if (style_ & DS_SETFONT) {
    PutWord(out, pointSize_);
    PutWord(out, weight_);
    // Italic and character set take one byte each, so together they keep the face name on a word
    // boundary.
    out.push_back(italic_ ? 1 : 0);
    out.push_back(1);  // DEFAULT_CHARSET
    PutText(out, face_);
  }
  for (const ItemData& item : items_) {
    // Each item starts at a multiple of 4 from the template's start. The padding goes before the
    // item, so none follows the last one.
    Align4(out);
    PutDword(out, 0);  // help id
    PutDword(out, item.exStyle);
    PutDword(out, item.style);
    PutWord(out, static_cast<WORD>(item.rect.left));
    PutWord(out, static_cast<WORD>(item.rect.top));
    PutWord(out, static_cast<WORD>(item.rect.right - item.rect.left));
    PutWord(out, static_cast<WORD>(item.rect.bottom - item.rect.top));
    PutDword(out, static_cast<DWORD>(item.id));
    putName(out, item.className);
    putName(out, item.text);
    PutWord(out, 0);  // no creation data
  }
  return out;
}

void DialogTemplateBuilder::Register(HMODULE module, LPCWSTR name) const {
  win::AddResource(module, RT_DIALOG, name, Bytes());
}

// Fills a local info and moves it to out only after everything has been read, so a failed read
// leaves the caller's data alone.
bool ReadDialogTemplate(const void* bytes, size_t size, DialogTemplateInfo* out) {
  if (bytes == nullptr || out == nullptr) return false;
  Reader r(static_cast<const BYTE*>(bytes), size);
  DialogTemplateInfo info;
  const WORD first = r.Word();
  const WORD second = r.Word();
  // A plain template starts with its 32-bit style, so these two words are either the signature or
  // the low and high halves of that style.
  const bool extended = first == 1 && second == 0xFFFF;
  WORD count = 0;
  if (extended) {
    r.Dword();  // help id
    info.exStyle = r.Dword();
    info.style = r.Dword();
  } else {
    info.style = static_cast<DWORD>(first) | (static_cast<DWORD>(second) << 16);
    info.exStyle = r.Dword();
  }
  count = r.Word();
  // Coordinates are signed 16-bit values: 0xFFF6 is -10, not 65526.
  const auto x = static_cast<short>(r.Word());
  const auto y = static_cast<short>(r.Word());
  const auto cx = static_cast<short>(r.Word());
  const auto cy = static_cast<short>(r.Word());
  info.rect = Rect(x, y, cx, cy);
  WORD ordinal = 0;
  info.menu = r.NameOrOrdinal(&ordinal);
  // A menu given by number is kept as '\xFFFF' plus the number, so it stays non-empty and can't be
  // mistaken for a name.
  if (ordinal != 0) info.menu = std::wstring(1, L'\xFFFF') + static_cast<wchar_t>(ordinal);
  info.className = r.NameOrOrdinal(&ordinal);
  // 0x8002 is 32770, the number of the standard dialog class, and is left empty just as when no
  // class is given.
  if (ordinal != 0) info.className = ordinal == 0x8002 ? L"" : AtomClass(ordinal);
  info.caption = r.Text();
  if (info.style & DS_SETFONT) {
    info.pointSize = r.Word();
    // The plain format has only size and face here; weight and italic then keep the defaults of
    // DialogTemplateInfo.
    if (extended) {
      info.weight = r.Word();
      info.italic = r.Byte() != 0;
      r.Byte();  // character set
    }
    info.face = r.Text();
  }
  for (WORD i = 0; i < count && r.ok(); ++i) {
    r.Align4();
    DialogItemInfo item;
    if (extended) {
      r.Dword();  // help id
      item.exStyle = r.Dword();
      item.style = r.Dword();
    } else {
      // The plain format stores the style before the extended style, the reverse of the extended
      // one.
      item.style = r.Dword();
      item.exStyle = r.Dword();
    }
    const auto ix = static_cast<short>(r.Word());
    const auto iy = static_cast<short>(r.Word());
    const auto icx = static_cast<short>(r.Word());
    const auto icy = static_cast<short>(r.Word());
    item.rect = Rect(ix, iy, icx, icy);
    // Plain ids have 16 bits and are sign-extended, so 0xFFFF becomes -1 in both formats' terms.
    item.id = extended ? static_cast<int>(r.Dword()) : static_cast<int>(static_cast<short>(r.Word()));
    item.className = r.NameOrOrdinal(&ordinal);
    if (ordinal != 0) item.className = AtomClass(ordinal);
    item.text = r.NameOrOrdinal(&ordinal);
    if (ordinal != 0) item.text = std::wstring(1, L'\xFFFF') + static_cast<wchar_t>(ordinal);
    const WORD extra = r.Word();
    // If the data doesn't fit, Need marks the reader as failed and the whole template is refused
    // at the end.
    if (extra > 0 && r.Need(extra)) {
      item.creationData.assign(r.Here(), r.Here() + extra);
      r.Skip(extra);
    }
    // Without a class name or a known atom no control can be created, so the whole template is
    // refused.
    if (item.className.empty()) return false;
    info.items.push_back(std::move(item));
  }
  // Catches reads that ran past the end, whose zeros would otherwise pass for real values.
  if (!r.ok()) return false;
  *out = std::move(info);
  return true;
}

}  // namespace ui
