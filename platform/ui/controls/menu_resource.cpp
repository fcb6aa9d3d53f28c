// Menus as resources: the standard menu template (a header of two WORDs,
// then per item a WORD of options, a WORD id for command items, and the
// UTF-16 text; a popup's items follow it, MF_END closes each level), read by
// LoadMenuIndirectW and LoadMenuW and written by ui::BuildMenuTemplate.
#include <cstring>

#include "platform/ui/controls/menu_resource.h"

namespace {

// Turns menu template bytes into live menus and item trees back into bytes. Both loaders end in
// Parse, which checks the header and hands one Reader to ReadLevel. The Reader's position only
// moves forward and is shared through the recursion, so a popup's items are consumed exactly where
// they lie, between its text and its next sibling. PutLevel writes in that same order, so a change
// to the layout must be made on both sides.
class Reader {
 public:
  Reader(const BYTE* data, size_t size) : data_(data), size_(size) {}

  bool Word(WORD* value) {
    if (pos_ + 2 > size_) return false;
    std::memcpy(value, data_ + pos_, 2);
    pos_ += 2;
    return true;
  }

  // Joins surrogate pairs into one wchar_t: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
  // 0x1F600. A high surrogate without its low half fails the whole load.
  bool Text(std::wstring* text) {
    text->clear();
    for (;;) {
      WORD unit = 0;
      if (!Word(&unit)) return false;
      if (unit == 0) return true;
      if (unit >= 0xD800 && unit < 0xDC00) {
        WORD low = 0;
        if (!Word(&low) || low < 0xDC00 || low > 0xDFFF) return false;
        text->push_back(static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00)));
      } else {
        text->push_back(static_cast<wchar_t>(unit));
      }
    }
  }

 private:
  const BYTE* data_;
  size_t size_;
  size_t pos_ = 0;
};

// Reads one level's items into menu; false on a template that ends early.
bool ReadLevel(Reader& in, HMENU menu, int depth) {
  // The top level is depth 0, so 33 levels can be read; a deeper one fails the load instead of
  // using up the stack.
  if (depth > 32) return false;
  for (;;) {
    WORD options = 0;
    WORD id = 0;
    std::wstring text;
    if (!in.Word(&options)) return false;
    const bool popup = (options & MF_POPUP) != 0;
    // A popup has no id word; reading one would swallow the first unit of its text.
    if (!popup && !in.Word(&id)) return false;
    if (!in.Text(&text)) return false;
    const UINT flags = options & ~(MF_END | MF_POPUP);
    if (popup) {
      HMENU sub = CreatePopupMenu();
      if (sub == nullptr) return false;
      // Until AppendMenuW succeeds, sub belongs to no menu and must be destroyed here. Afterwards
      // destroying the parent takes it along.
      if (!ReadLevel(in, sub, depth + 1) ||
          !AppendMenuW(menu, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), text.c_str())) {
        DestroyMenu(sub);
        return false;
      }
    } else if (id == 0 && text.empty() && (flags & (MF_OWNERDRAW | MF_BITMAP)) == 0) {
      // The template's form of a separator is id 0 with no text; owner-drawn and bitmap items may
      // look the same and are kept as items.
      AppendMenuW(menu, MF_SEPARATOR | flags, 0, nullptr);
    } else {
      AppendMenuW(menu, flags, id, text.c_str());
    }
    // Tests options, since flags has already lost MF_END.
    if ((options & MF_END) != 0) return true;
  }
}

HMENU Parse(const BYTE* data, size_t size) {
  Reader in(data, size);
  WORD version = 0;
  WORD offset = 0;
  if (!in.Word(&version) || !in.Word(&offset) || version != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  for (WORD i = 0; i < offset; i += 2) {
    WORD skipped = 0;
    if (!in.Word(&skipped)) return nullptr;
  }
  HMENU menu = CreateMenu();
  if (menu == nullptr) return nullptr;
  if (!ReadLevel(in, menu, 0)) {
    DestroyMenu(menu);
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return menu;
}

void PutWord(std::vector<BYTE>& out, WORD value) {
  out.push_back(static_cast<BYTE>(value & 0xFF));
  out.push_back(static_cast<BYTE>(value >> 8));
}

void PutText(std::vector<BYTE>& out, const std::wstring& text) {
  for (wchar_t c : text) {
    const auto v = static_cast<uint32_t>(c);
    if (v >= 0x10000) {
      PutWord(out, static_cast<WORD>(0xD800 + ((v - 0x10000) >> 10)));
      PutWord(out, static_cast<WORD>(0xDC00 + ((v - 0x10000) & 0x3FF)));
    } else {
      PutWord(out, static_cast<WORD>(v));
    }
  }
  PutWord(out, 0);
}

void PutLevel(std::vector<BYTE>& out, const std::vector<ui::MenuTemplateItem>& items) {
  for (size_t i = 0; i < items.size(); ++i) {
    const ui::MenuTemplateItem& item = items[i];
    const bool popup = !item.items.empty();
    // MF_END and MF_POPUP describe the layout, so they are worked out again from the item's place
    // and children, whatever the caller passed.
    WORD options = static_cast<WORD>(item.flags & ~(MF_END | MF_POPUP | MF_SEPARATOR));
    if (popup) options |= MF_POPUP;
    if (i + 1 == items.size()) options |= MF_END;
    PutWord(out, options);
    if (!popup) PutWord(out, static_cast<WORD>(item.id));
    PutText(out, (item.flags & MF_SEPARATOR) != 0 ? std::wstring() : item.text);
    if (popup) PutLevel(out, item.items);
  }
}

}  // namespace

// The two zero words are version 0 and no extra header bytes. An empty list yields just these 4
// bytes, which ReadLevel rejects as it needs at least one item.
std::vector<BYTE> ui::BuildMenuTemplate(const std::vector<MenuTemplateItem>& items) {
  std::vector<BYTE> out;
  PutWord(out, 0);
  PutWord(out, 0);
  PutLevel(out, items);
  return out;
}

HMENU LoadMenuIndirectW(const MENUTEMPLATEW* lpMenuTemplate) {
  if (lpMenuTemplate == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // The caller vouches for the template's extent, as on Windows.
  return Parse(static_cast<const BYTE*>(lpMenuTemplate), static_cast<size_t>(-1) / 2);
}

HMENU LoadMenuW(HINSTANCE hInstance, LPCWSTR lpMenuName) {
  HRSRC found = FindResourceW(hInstance, lpMenuName, RT_MENU);
  if (found == nullptr) return nullptr;
  const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(hInstance, found)));
  if (data == nullptr) return nullptr;
  // Here the resource's own size bounds each read.
  return Parse(data, SizeofResource(hInstance, found));
}
