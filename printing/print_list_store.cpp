// CPrintList: the layout in the settings table and the print file, and the
// columns of a list control.
#include "data/data_manager.h"
#include "foundation/helpers/device_units.h"
#include "platform/afx/win/list_ctrl.h"
#include "platform/xml/markup.h"
#include "printing/data_filter.h"
#include "printing/print_list.h"
#include "printing/print_list_internal.h"

namespace {

// Moves the layout texts between the list, the settings table and the print file, and builds a
// list control's columns from the result. Both ways of loading pass each text through
// SetLayoutText for its length limit and end in LoadColumnInfo. DBSaveColumnInfo refreshes the
// texts from the table first, but SaveData writes them as they stand, so a changed table needs
// SaveColumnInfo before it.
constexpr wchar_t kShowKey[] = L"show";
constexpr wchar_t kWidthKey[] = L"width";
constexpr wchar_t kOrderKey[] = L"order";

}  // namespace

void CPrintList::DBLoadColumnInfo(const UINT* pBusinessId, LPCTSTR lpszSection) {
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) {
    PRINT_LIST_LOG('e', "CPrintList::DBLoadColumnInfo", L"no data manager:section=%s",
                   lpszSection != nullptr ? lpszSection : L"");
  } else {
    // Read beside the texts: a value that is refused must not replace them.
    CString value = m_strShows;
    SetLayoutText(m_strShows, data->GetSettingStr(pBusinessId, nullptr, lpszSection, kShowKey, value),
                  kShowKey);
    // Refilled with the present width text, so that the show value just read cannot end up as the
    // widths.
    value = m_strWidths;
    SetLayoutText(m_strWidths, data->GetSettingStr(pBusinessId, nullptr, lpszSection, kWidthKey, value),
                  kWidthKey);
    value = m_strOrders;
    SetLayoutText(m_strOrders, data->GetSettingStr(pBusinessId, nullptr, lpszSection, kOrderKey, value),
                  kOrderKey);
  }
  // Runs without a data manager too, so the column list is still built from the texts already
  // held.
  LoadColumnInfo();
}

void CPrintList::DBSaveColumnInfo(const UINT* pBusinessId, LPCTSTR lpszSection) {
  // Comes before the data manager check, so the texts match the table even when nothing can be
  // stored.
  SaveColumnInfo();
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) {
    PRINT_LIST_LOG('e', "CPrintList::DBSaveColumnInfo", L"no data manager:section=%s",
                   lpszSection != nullptr ? lpszSection : L"");
    return;
  }
  // The data manager logs a setting it cannot store; the layout stays in use.
  data->SetSettingStr(pBusinessId, nullptr, lpszSection, kShowKey, m_strShows);
  data->SetSettingStr(pBusinessId, nullptr, lpszSection, kWidthKey, m_strWidths);
  data->SetSettingStr(pBusinessId, nullptr, lpszSection, kOrderKey, m_strOrders);
}

void CPrintList::SetupListColumn(CListCtrl& listCtrl) {
  CDC* pDC = listCtrl.GetDC();
  if (pDC == nullptr) {
    PRINT_LIST_LOG('e', "CPrintList::SetupListColumn", L"no device context of the list");
    return;
  }
  // The layout replaces the list's columns: set up again (a second log-in),
  // it must not add its columns beside the old ones.
  while (listCtrl.DeleteColumn(0)) {
  }
  {
    // Held while the columns are inserted, so code that InsertColumn triggers on this thread must
    // not call a method that takes the same lock.
    std::lock_guard<std::mutex> hold(pelkprint::ColumnTableLock());
    int position = 0;
    for (POSITION pos = m_listColumns.GetHeadPosition(); pos != nullptr; ++position) {
      const tagCOLUMN_INFO* column = m_listColumns.GetNext(pos);
      // The width depends on the control's resolution: 25 mm at 96 dots per inch is about 94
      // pixels.
      listCtrl.InsertColumn(position, column->caption, LVCFMT_LEFT,
                            PELKMMToPixelX(pDC->m_hAttribDC, static_cast<float>(column->width)));
    }
  }
  listCtrl.ReleaseDC(pDC);
}

DWORD CPrintList::SaveData(CMarkup& xml) {
  xml.AddElem(L"columnInfo");
  xml.IntoElem();
  xml.AddElem(kShowKey, m_strShows);
  xml.AddElem(kWidthKey, m_strWidths);
  xml.AddElem(kOrderKey, m_strOrders);
  xml.OutOfElem();
  return 0;
}

DWORD CPrintList::LoadData(CMarkup& xml) {
  xml.ResetMainPos();
  if (xml.FindElem(L"columnInfo")) {
    xml.IntoElem();
    const struct {
      LPCTSTR name;
      CString* text;
    } texts[] = {{kShowKey, &m_strShows}, {kWidthKey, &m_strWidths}, {kOrderKey, &m_strOrders}};
    for (const auto& text : texts) {
      // Starting over for each name lets the three elements stand in any order. A missing one
      // keeps its text; an empty one clears it.
      xml.ResetMainPos();
      if (xml.FindElem(text.name)) SetLayoutText(*text.text, xml.GetData(), text.name);
    }
    // Returns to the outer level, where whoever reads the XML next expects to search.
    xml.OutOfElem();
  }
  LoadColumnInfo();
  return 0;
}

DWORD CPrintList::SaveFilteredData(CMarkup& xml, CDataFilter& filter) {
  const DWORD ret = filter.SaveFilter(xml);
  if (ret != 0) {
    PRINT_LIST_LOG('e', "CPrintList::SaveData", L"save filter fail:ret=%d", ret);
    return ret;
  }
  // The class name matters: CPrintFilterList overrides SaveData to call this method, so a virtual
  // call would recurse without end.
  return CPrintList::SaveData(xml);
}

DWORD CPrintList::LoadFilteredData(CMarkup& xml, CDataFilter& filter) {
  const DWORD ret = filter.LoadFilter(xml);
  if (ret != 0) {
    PRINT_LIST_LOG('e', "CPrintList::LoadData", L"load filter fail:ret=%d", ret);
    return ret;
  }
  // Named with its class for the same reason as in SaveFilteredData.
  return CPrintList::LoadData(xml);
}
