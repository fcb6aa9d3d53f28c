// Dialog templates written in code: a builder that produces the DLGTEMPLATEEX
// bytes a resource compiler would (registered as RT_DIALOG or handed to the
// Indirect functions), and the reader of both template formats.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/controls/dialog.h"

namespace ui {

// Control classes stored as atoms in templates.
enum class DialogAtom : WORD {
  Button = 0x80,
  Edit = 0x81,
  Static = 0x82,
  ListBox = 0x83,
  ScrollBar = 0x84,
  ComboBox = 0x85
};

class DialogTemplateBuilder {
 public:
  // Rectangles are in dialog units.
  DialogTemplateBuilder(DWORD style, RECT rect, const std::wstring& caption, DWORD exStyle = 0);
  // DS_SETFONT is added.
  DialogTemplateBuilder& Font(WORD pointSize, const std::wstring& face, WORD weight = 400,
                              bool italic = false);
  // A window class of the program's for the dialog itself (default "#32770").
  DialogTemplateBuilder& Class(const std::wstring& className);
  DialogTemplateBuilder& Item(const std::wstring& className, int id, RECT rect, DWORD style,
                              const std::wstring& text = L"", DWORD exStyle = 0);
  DialogTemplateBuilder& Item(DialogAtom atom, int id, RECT rect, DWORD style, const std::wstring& text = L"",
                              DWORD exStyle = 0);
  // An item whose text is a resource id (an SS_ICON static's icon).
  DialogTemplateBuilder& ItemWithResource(DialogAtom atom, int id, RECT rect, DWORD style, WORD resourceId,
                                          DWORD exStyle = 0);
  std::vector<BYTE> Bytes() const;
  // Registers the bytes as RT_DIALOG name of the module.
  void Register(HMODULE module, LPCWSTR name) const;

 private:
  struct NameOrId {
    std::wstring name;
    WORD id = 0;  // used when name is empty and id is not 0
  };
  struct ItemData {
    NameOrId className;
    NameOrId text;
    int id;
    RECT rect;
    DWORD style;
    DWORD exStyle;
  };
  DWORD style_;
  DWORD exStyle_;
  RECT rect_;
  std::wstring caption_;
  NameOrId className_;
  WORD pointSize_ = 0;
  WORD weight_ = 400;
  bool italic_ = false;
  std::wstring face_;
  std::vector<ItemData> items_;
};

// A template read back.
struct DialogItemInfo {
  std::wstring className;  // atoms become their class names
  std::wstring text;       // a resource id becomes "\xFFFF" followed by the id
  DWORD style = 0;
  DWORD exStyle = 0;
  RECT rect{};
  int id = 0;
  std::vector<BYTE> creationData;
};
struct DialogTemplateInfo {
  DWORD style = 0;
  DWORD exStyle = 0;
  RECT rect{};
  std::wstring className;  // empty: "#32770"
  std::wstring menu;
  std::wstring caption;
  WORD pointSize = 0;  // with DS_SETFONT
  WORD weight = 400;
  bool italic = false;
  std::wstring face;
  std::vector<DialogItemInfo> items;
};

// Reads DLGTEMPLATE or DLGTEMPLATEEX bytes; size 0 means "trust the bytes"
// (the Indirect functions get no size). False for bytes that are not a
// template or that end inside it.
bool ReadDialogTemplate(const void* bytes, size_t size, DialogTemplateInfo* out);

}  // namespace ui
