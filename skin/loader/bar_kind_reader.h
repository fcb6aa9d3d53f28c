// The reader of the bar kinds: tool bar and tab (toolbar_reader.cpp), tree
// (tree_reader.cpp) and menu (menu_reader.cpp). The item readers read the
// matching children that follow the reader's current child; nested entries
// are read from inside their node. 0 when one was read at that level, else 18.
#pragma once

#include "platform/xml/markup.h"
#include "skin/loader/kind_reader.h"

class CQVSObject;
class CQVList2;
class CQVSToolbarInfo;
class CQVSToolbarInfoData;
class CQVSTabInfo;
class CQVSTabInfoData;
class CQVSDrawElementToolbar;
class CQVSDrawElementTab;
class CQVSDrawElementToolbarItem;
class CQVSTree;
class CQVSTreeInfoData;
class CQVSDrawElementTree;
class CQVSMenuInfo;
class CQVSMenuInfoData;
class CQVSMenuItemInfo;

class CQVSBarKindReader : public CQVSKindReader {
 public:
  using CQVSKindReader::CQVSKindReader;

  int _LoadToolbarInfo(CMarkup* reader, CQVSToolbarInfo* info);
  int _LoadTabInfo(CMarkup* reader, CQVSTabInfo* info);
  int _ReadToolbarInfoData(CMarkup* reader, CQVSToolbarInfoData* data);
  int _ReadTabInfoData(CMarkup* reader, CQVSTabInfoData* data);
  int _ReadToolbarItems(CMarkup* reader, CQVList2* items);
  int LoadToolbarElement(CMarkup* reader, CQVSDrawElementToolbar* element, CQVSObject* owner);
  int LoadTabElement(CMarkup* reader, CQVSDrawElementTab* element, CQVSObject* owner);
  // LoadGroupElement, then the button-template attributes.
  int LoadToolbarItemElement(CMarkup* reader, CQVSDrawElementToolbarItem* element, CQVSObject* owner);

  int _LoadTreeInfo(CMarkup* reader, CQVSTree* info);
  int _ReadTreeInfoData(CMarkup* reader, CQVSTreeInfoData* data);
  int _ReadTreeItems(CMarkup* reader, CQVList2* items);
  int LoadTreeElement(CMarkup* reader, CQVSDrawElementTree* element, CQVSObject* owner);

  // 18 when the window has no "menuinfo" (then no entry is read either).
  int _LoadMenuInfo(CMarkup* reader, CQVSMenuInfo* info);
  // The attributes of the current child, then the "menuitem" children after it.
  int _ReadMenuInfoData(CMarkup* reader, CQVSMenuInfoData* data);
  // An entry whose node is the reader's main element, with its sub-entries.
  int _ReadMenuItem(CMarkup* reader, CQVSMenuItemInfo* item);
  int _ReadMenuItems(CMarkup* reader, CQVList2* items);
};
