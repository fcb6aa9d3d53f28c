// The list view kind: the list data shared by the list view control info and
// the list view control element (item size, templates, display mode,
// selection, header, predefined columns and items), the info of a "listview"
// window, its document root, and the element.
#pragma once

#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/ctrlskins/kind_props.h"
#include "skin/ctrlskins/listview_skin_items.h"
#include "skin/ctrlskins/shared_text.h"
#include "skin/elements/draw_ctrl.h"
#include "skin/model/prop_list.h"

// The list-view data's properties (skin/model/prop_list.h), as the element's
// table has them. The info's table has writers of its own for them and no row
// for "columntemplate".
#define QVS_LISTVIEW_PROPS(PROP)                              \
  PROP(L"itemwidth", 0, m_itemWidth, QVS_PT_HSIZE, 1)         \
  PROP(L"itemheight", 1, m_itemHeight, QVS_PT_VSIZE, 1)       \
  PROP(L"itemtemplate", 2, m_strItemTemplate, VT_BSTR, 1)     \
  PROP(L"columntemplate", 3, m_strColumnTemplate, VT_BSTR, 1) \
  PROP(L"mode", 5, m_nMode, QVS_PT_LISTMODE, 1)               \
  PROP(L"header", 6, m_strHeader, VT_BSTR, 0)                 \
  PROP(L"singleselection", 4, m_bSingleSelection, VT_BOOL, 1)

QVS_PROP_BITS(QvsListViewProp, QVS_LISTVIEW_PROPS)

constexpr UINT kQvsTypeListViewRoot = 68;
constexpr UINT kQvsTypeListView = 69;
constexpr UINT kQvsTypeListViewElm = 29;

// "mode" values.
enum QvsListMode : int { QVS_LIST_ICON = 0, QVS_LIST_LIST = 1, QVS_LIST_REPORT = 2 };

class CQVSListViewInfoData {
 public:
  CQVSListViewInfoData();
  virtual ~CQVSListViewInfoData();
  CQVSListViewInfoData(const CQVSListViewInfoData&) = delete;
  CQVSListViewInfoData& operator=(const CQVSListViewInfoData&) = delete;

  // Everything, cached ids included; the columns and items are appended as copies.
  void CopyTo(CQVSListViewInfoData* target) const;
  // The fields whose bits are given, marked in the target (the cached template
  // ids stay the target's); then copies of every column and item, whatever the bits.
  void ApplySetProps(CQVSListViewInfoData* target, ULONGLONG bits) const;
  void FreeItems();

  ULONGLONG m_ullListViewBits = 0;  // QvsListViewProp
  CQVSSizeValue m_itemWidth;        // the controls use the scaled member, 32 by default
  CQVSSizeValue m_itemHeight;
  CQVString m_strItemTemplate;
  DWORD m_dwItemTemplateId = 0;  // resolved by the list control; 0 = not resolved
  CQVString m_strColumnTemplate;
  DWORD m_dwColumnTemplateId = 0;
  int m_nMode = QVS_LIST_LIST;
  int m_bSingleSelection = 1;
  CQVString m_strHeader{QvsSharedText<L"header">()};  // the header element of the list's tree, in report mode
  CQVOwnedList2 m_columns;                            // CQVSListViewColumn
  CQVOwnedList2 m_items;                              // CQVSListViewItemInfo
};

class CQVSListView : public CQVSCtrl, public CQVSListViewInfoData {
 public:
  CQVSListView(UINT type, DWORD objId, CQVSSet* set);
  CQVSListView(DWORD objId, CQVSSet* set);

  void CopyTo(CQVSObject* target) override;
  std::unique_ptr<CQVSObject> Clone(DWORD newObjId) override;
  // Its own writers for six of the names ("columntemplate" is not one of them);
  // every read, mark and query is the base control's.
  int PutPropVar(const wchar_t* name, const VARIANT* value, const wchar_t* origin, DWORD* flags) override;
  int PutPropText(const wchar_t* name, const wchar_t* text, const wchar_t* origin, DWORD* flags) override;
  const wchar_t* GetWindowClassName() override { return L"SysListView32"; }
  void CopyInfoDataTo(CQVSDrawElementCtrl* element) override;
};

class CQVSListViewRoot : public CQVSListView {
 public:
  CQVSListViewRoot(DWORD objId, CQVSSet* set);
};

class CQVSDrawElementListView : public CQVSKindElement, public CQVSListViewInfoData {
 public:
  CQVSDrawElementListView(DWORD objId, CQVSSet* set);

  void CopyTo(CQVSObject* target) override;
  std::unique_ptr<CQVSObject> Clone(DWORD newObjId) override;

 protected:
  const QvsPropTable& KindTable() const override;
};
