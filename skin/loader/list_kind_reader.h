// The reader of the list kinds: list view, list box, header and combo box
// (listview_reader.cpp, listbox_reader.cpp, header_reader.cpp,
// combobox_reader.cpp). The item readers read the following children of the
// reader's main element of their name and append one item each, in document
// order.
#pragma once

#include "platform/xml/markup.h"
#include "skin/loader/kind_reader.h"

class CQVSObject;
class CQVList2;
class CQVSListView;
class CQVSListViewInfoData;
class CQVSListViewItemInfo;
class CQVSDrawElementListView;
class CQVSListBoxInfo;
class CQVSListBoxInfoData;
class CQVSDrawElementListBox;
class CQVSHeaderInfo;
class CQVSHeaderInfoData;
class CQVSDrawElementHeader;
class CQVSComboboxInfo;
class CQVSComboboxInfoData;
class CQVSDrawElementCombobox;

class CQVSListKindReader : public CQVSKindReader {
 public:
  using CQVSKindReader::CQVSKindReader;

  int _LoadListViewInfo(CMarkup* reader, CQVSListView* info);
  int _ReadListViewInfoData(CMarkup* reader, CQVSListViewInfoData* data);
  int _ReadListViewColumns(CMarkup* reader, CQVList2* columns);
  int _ReadListViewItems(CMarkup* reader, CQVList2* items);
  int _ReadListItemColumns(CMarkup* reader, CQVSListViewItemInfo* item);
  int LoadListViewElement(CMarkup* reader, CQVSDrawElementListView* element, CQVSObject* owner);

  int _LoadListBoxInfo(CMarkup* reader, CQVSListBoxInfo* info);
  int _ReadListBoxInfoData(CMarkup* reader, CQVSListBoxInfoData* data);
  int _ReadListBoxItems(CMarkup* reader, CQVList2* items);
  int LoadListBoxElement(CMarkup* reader, CQVSDrawElementListBox* element, CQVSObject* owner);

  int _LoadHeaderInfo(CMarkup* reader, CQVSHeaderInfo* info);
  int _ReadHeaderInfoData(CMarkup* reader, CQVSHeaderInfoData* data);
  int _ReadHeaderColumns(CMarkup* reader, CQVSHeaderInfoData* data);
  int LoadHeaderElement(CMarkup* reader, CQVSDrawElementHeader* element, CQVSObject* owner);

  int _LoadComboboxInfo(CMarkup* reader, CQVSComboboxInfo* info);
  int _ReadComboboxInfoData(CMarkup* reader, CQVSComboboxInfoData* data);
  int _ReadComboboxItems(CMarkup* reader, CQVSComboboxInfoData* data);
  int LoadComboboxElement(CMarkup* reader, CQVSDrawElementCombobox* element, CQVSObject* owner);
};
