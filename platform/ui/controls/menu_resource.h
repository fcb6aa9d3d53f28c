// Menu templates written in code, for win::AddResource(module, RT_MENU, ...)
// and LoadMenuW, or for LoadMenuIndirectW directly.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/controls/menu.h"

namespace ui {

// A command item (text and id), a separator (flags MF_SEPARATOR), or a popup
// (its items not empty). Flags may add MF_GRAYED, MF_CHECKED, MF_MENUBREAK, ...
struct MenuTemplateItem {
  MenuTemplateItem(std::wstring text, UINT id, UINT flags = 0)
      : text(std::move(text)), id(id), flags(flags) {}
  MenuTemplateItem(std::wstring text, std::vector<MenuTemplateItem> items, UINT flags = 0)
      : text(std::move(text)), flags(flags), items(std::move(items)) {}
  static MenuTemplateItem Separator() { return MenuTemplateItem(L"", 0, MF_SEPARATOR); }

  std::wstring text;
  UINT id = 0;
  UINT flags = 0;
  std::vector<MenuTemplateItem> items;
};

// The standard menu template's bytes for a menu bar (or popup) with these items.
std::vector<BYTE> BuildMenuTemplate(const std::vector<MenuTemplateItem>& items);

}  // namespace ui
