// Reading a "slider" window's "sliderinfo" child.
#include <cwchar>

#include "skin/ctrlskins/slider_skin.h"
#include "skin/loader/skin_xml.h"
#include "skin/loader/xml_load_ctrl_attrs.h"

int CQVSXml::_LoadSliderInfo(CMarkup* reader, CQVSSlider* info) {
  if (reader == nullptr || info == nullptr) return QVS_E_NOTFOUND;
  if (!reader->FindChildElem(L"sliderinfo")) return QVS_E_NOTFOUND;
  info->m_dwInfoPos = reader->GetChildPos();
  const QvsChildAttrs attrs(reader);
  // Only these names count; any other text leaves the orientation unmarked.
  static const wchar_t* const kOrients[] = {L"undef", L"horz", L"vert"};
  const wchar_t* text = attrs.Get(L"orient");
  for (int index = 0; index < 3; ++index) {
    if (wcscasecmp(text, kOrients[index]) == 0) {
      info->m_nOrient = index;
      info->m_ullSliderBits |= 0x1;
      break;
    }
  }
  return QVS_OK;
}
