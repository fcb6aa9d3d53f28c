// The pane control: a window of collapsible panes stacked one under the other,
// each built from a template element. Its info holds the title height, the
// space between panes, the template and the pane items; it has no element and
// no names of its own.
#pragma once

#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/ctrlskins/item_props.h"
#include "skin/toolkit/qv_list.h"

constexpr UINT kQvsTypePaneCtrlRoot = 64;
constexpr UINT kQvsTypePaneCtrlInfo = 65;

// "sizemode" values.
enum QvsPaneSizeMode : int { QVS_PANE_FIXED = 0, QVS_PANE_AUTO = 1 };

class CQVSPaneInfo : public CQVListNode {
 public:
  CQVSPaneInfo();
  // Every field but the document position.
  CQVSPaneInfo(const CQVSPaneInfo& other);
  CQVSPaneInfo& operator=(const CQVSPaneInfo&) = delete;

  ULONGLONG m_ullBits = 0;  // 0x1 id, 0x2 minheight, 0x4 maxheight, 0x8 height, 0x10 sizemode,
                            // 0x20 expand, 0x40 visible, 0x80 text, 0x100 textelement, 0x200 icon,
                            // 0x400 iconelement, 0x1000 contentelement, 0x2000 template
  DWORD m_dwPos = 0;        // document position of its "pcitem"; 0 for copies
  CQVSSizeValue m_minHeight;
  CQVSSizeValue m_maxHeight;
  CQVSSizeValue m_height;
  int m_nSizeMode = QVS_PANE_AUTO;
  int m_bExpand = 1;
  int m_bVisible = 1;
  CQVString m_strId;
  CQVString m_strText;
  CQVString m_strTextElement;
  CQVString m_strIcon;
  CQVString m_strIconElement;
  CQVString m_strContentElement;
  CQVString m_strTemplate;
};

class CQVSPaneCtrlInfo : public CQVSCtrl {
 public:
  CQVSPaneCtrlInfo(UINT type, DWORD objId, CQVSSet* set);
  CQVSPaneCtrlInfo(DWORD objId, CQVSSet* set);
  ~CQVSPaneCtrlInfo() override;

  void CopyTo(CQVSObject* target) override;
  std::unique_ptr<CQVSObject> Clone(DWORD newObjId) override;
  // Title height and pane space when unset in the target, then copies of the
  // panes after the target's own; the template is reached through the look-up.
  void InheritTo(CQVSObject* target) override;
  const wchar_t* GetWindowClassName() override { return L"QVS_PANE"; }

  // The object id of the element every pane is built from, or 0: this info's
  // template, else the first along "derive" that has one (cached where found).
  DWORD GetPaneTemplateId();

  ULONGLONG m_ullPaneBits = 0;  // 0x1 titleheight, 0x2 panespace, 0x4 template
  CQVSSizeValue m_titleHeight;  // scaled 26 by default
  CQVSSizeValue m_paneSpace;    // scaled 3 by default
  DWORD m_dwTemplateId = 0;     // 0 = not resolved
  CQVString m_strTemplate;
  CQVOwnedList2 m_panes;  // CQVSPaneInfo, document order
};

class CQVSPaneCtrlRoot : public CQVSPaneCtrlInfo {
 public:
  CQVSPaneCtrlRoot(DWORD objId, CQVSSet* set);
};
