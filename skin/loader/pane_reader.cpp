// Reading a pane control window ("panectrl" and its "pcitem" children) and a
// grid button panel window ("qvgbpinfo").
#include <cwchar>

#include "skin/ctrlskins/grid_btn_panel_skin.h"
#include "skin/ctrlskins/pane_skin.h"
#include "skin/loader/pane_kind_reader.h"
#include "skin/loader/skin_xml.h"
#include "skin/loader/xml_load_ctrl_attrs.h"
#include "skin/loader/xml_load_list_items.h"

namespace {

// Marks go to the pane's own mask. The three heights are stored as read; no check is made here
// that the minimum lies below the maximum.
void ReadPaneItem(const QvsChildAttrs& attrs, CQVSPaneInfo* pane) {
  ULONGLONG* bits = &pane->m_ullBits;
  attrs.Size(L"minheight", &pane->m_minHeight, true, bits, QvsPaneItemProp::m_minHeight);
  attrs.Size(L"maxheight", &pane->m_maxHeight, true, bits, QvsPaneItemProp::m_maxHeight);
  attrs.Size(L"height", &pane->m_height, true, bits, QvsPaneItemProp::m_height);
  // Only "fixed" and "auto" are taken, in any case: "FIXED" stores QVS_PANE_FIXED and sets the
  // bit, while "other" or a missing attribute leaves both the mode and its bit as they were.
  const wchar_t* mode = attrs.Get(L"sizemode");
  if (wcscasecmp(mode, L"fixed") == 0 || wcscasecmp(mode, L"auto") == 0) {
    pane->m_nSizeMode = wcscasecmp(mode, L"fixed") == 0 ? QVS_PANE_FIXED : QVS_PANE_AUTO;
    *bits |= QvsPaneItemProp::m_nSizeMode;
  }
  attrs.Bool(L"expand", &pane->m_bExpand, bits, QvsPaneItemProp::m_bExpand);
  attrs.Bool(L"visible", &pane->m_bVisible, bits, QvsPaneItemProp::m_bVisible);
  attrs.Text(L"id", &pane->m_strId, bits, QvsPaneItemProp::m_strId);
  attrs.Text(L"template", &pane->m_strTemplate, bits, QvsPaneItemProp::m_strTemplate);
  attrs.Text(L"textelement", &pane->m_strTextElement, bits, QvsPaneItemProp::m_strTextElement);
  attrs.Text(L"text", &pane->m_strText, bits, QvsPaneItemProp::m_strText);
  attrs.Text(L"iconelement", &pane->m_strIconElement, bits, QvsPaneItemProp::m_strIconElement);
  attrs.Text(L"icon", &pane->m_strIcon, bits, QvsPaneItemProp::m_strIcon);
  attrs.Text(L"contentelement", &pane->m_strContentElement, bits, QvsPaneItemProp::m_strContentElement);
}

}  // namespace

// The info child may be missing; the pane pass runs either way, and the result is QVS_OK.
int CQVSPaneKindReader::_LoadPaneCtrlInfo(CMarkup* reader, CQVSPaneCtrlInfo* info) {
  if (reader == nullptr || info == nullptr) return QVS_OK;
  // Forward only: the info child after "property", the panes after the info child.
  if (reader->FindChildElem(L"panectrl")) {
    info->m_dwInfoPos = reader->GetChildPos();
    const QvsChildAttrs attrs(reader);
    // The marks are separate bits of one mask: from zero, a title height and a pane space without
    // a template give 0x1 | 0x2 = 0x3.
    attrs.Size(L"titleheight", &info->m_titleHeight, true, &info->m_ullPaneBits, 0x1);
    attrs.Size(L"panespace", &info->m_paneSpace, true, &info->m_ullPaneBits, 0x2);
    attrs.Text(L"template", &info->m_strTemplate, &info->m_ullPaneBits, 0x4);
  }
  _ReadPaneItems(reader, info);
  return QVS_OK;
}

// Goes on from the reader's current child. Run before the search for "panectrl", it would leave
// the reader past that child.
int CQVSPaneKindReader::_ReadPaneItems(CMarkup* reader, CQVSPaneCtrlInfo* info) {
  if (reader == nullptr || info == nullptr) return QVS_OK;
  return QvsReadItemList<CQVSPaneInfo>(
      reader, L"pcitem", &info->m_panes, &CQVSPaneInfo::m_dwPos,
      [reader](CQVSPaneInfo* pane) { ReadPaneItem(QvsChildAttrs(reader), pane); });
}

// Here a missing info child is reported, since there are no other children to read.
int CQVSPaneKindReader::_LoadGridBtnPanelInfo(CMarkup* reader, CQVSGridBtnPanel* info) {
  if (reader == nullptr || info == nullptr) return QVS_E_NOTFOUND;
  if (!reader->FindChildElem(L"qvgbpinfo")) return QVS_E_NOTFOUND;
  info->m_dwInfoPos = reader->GetChildPos();
  // Stored as written (absent: empty); nothing is marked.
  const QvsChildAttrs attrs(reader);
  // Assigned even when the attribute is absent, so an earlier value is replaced by empty text.
  info->m_strNewBtnTemp.Assign(attrs.Get(L"newbtntemp"));
  return QVS_OK;
}
