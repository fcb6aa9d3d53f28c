// Reading the info children of the window-class kinds: "animateinfo",
// "dialoginfo", "scrollinfo", "staticinfo" and "sliderinfo".
#include <cwchar>

#include "skin/ctrlskins/animation_skin.h"
#include "skin/ctrlskins/dialog_skin.h"
#include "skin/ctrlskins/scrollbar_skin.h"
#include "skin/ctrlskins/slider_skin.h"
#include "skin/ctrlskins/static_skin.h"
#include "skin/loader/basic_kind_reader.h"
#include "skin/loader/xml_load_ctrl_attrs.h"

// The caller must already have moved the reader to the info child: there is no search here, unlike
// in _LoadScrollBarInfo and _LoadSliderInfo.
int CQVSBasicKindReader::_ReadAnimateInfoData(CMarkup* reader, CQVSAnimation* info) {
  if (reader == nullptr || info == nullptr) return QVS_OK;
  info->m_dwInfoPos = reader->GetChildPos();
  const QvsChildAttrs attrs(reader);
  ULONGLONG* bits = &info->m_ullAnimateBits;
  // Each attribute has its own power of two in m_ullAnimateBits, from 0x1 to 0x20; a new one needs
  // a value not yet taken.
  attrs.Bool(L"start", &info->m_bStart, bits, 0x1);
  attrs.Bool(L"cycle", &info->m_bCycle, bits, 0x2);
  attrs.Size(L"width", &info->m_width, false, bits, 0x4);
  attrs.Size(L"height", &info->m_height, true, bits, 0x8);
  attrs.Int(L"delaytime", &info->m_nDelayTime, bits, 0x10);
  attrs.Int(L"nframecount", &info->m_nFrameCount, bits, 0x20);
  return QVS_OK;
}

namespace {

using Data = CQVSDialog;
constexpr ULONGLONG Data::*kBits = &Data::m_ullDialogBits;
// The rows are generated from the property list, so a property added to that list is read without
// a change to the reader below.
constexpr QvsAttrRow<Data> kDialogRows[] = {QVS_DIALOG_PROPS(QVS_ATTR_PROP)};

}  // namespace

int CQVSBasicKindReader::_ReadDialogInfoData(CMarkup* reader, CQVSDialog* info) {
  if (reader == nullptr || info == nullptr) return QVS_OK;
  info->m_dwInfoPos = reader->GetChildPos();
  QvsReadRows<CQVSDialog>(QvsChildAttrs(reader), info, kDialogRows);
  return QVS_OK;
}

// A null argument and a missing "scrollinfo" give the same QVS_E_NOTFOUND, and in both cases
// nothing has been written.
int CQVSBasicKindReader::_LoadScrollBarInfo(CMarkup* reader, CQVSScrollBar* info) {
  if (reader == nullptr || info == nullptr) return QVS_E_NOTFOUND;
  // Forward only: the search goes on after the "property" child.
  if (!reader->FindChildElem(L"scrollinfo")) return QVS_E_NOTFOUND;
  info->m_dwInfoPos = reader->GetChildPos();
  const QvsChildAttrs attrs(reader);
  ULONGLONG* bits = &info->m_ullScrollBits;
  attrs.Size(L"width", &info->m_width, false, bits, 0x1);
  attrs.Size(L"height", &info->m_height, true, bits, 0x2);
  // Read as horizontal sizes, like the width, whatever way the bar runs.
  attrs.Size(L"interval", &info->m_interval, false, bits, 0x4);
  attrs.Size(L"splitwidth", &info->m_splitWidth, false, bits, 0x8);
  return QVS_OK;
}

int CQVSBasicKindReader::_ReadStaticInfoData(CMarkup* reader, CQVSStatic* info) {
  if (reader == nullptr || info == nullptr) return QVS_OK;
  info->m_dwInfoPos = reader->GetChildPos();
  const QvsChildAttrs attrs(reader);
  // The only attribute read for this kind; its bit goes to the static's own bit field.
  attrs.Text(L"textelement", &info->m_strTextElement, &info->m_ullStaticBits,
             QvsStaticProp::m_strTextElement);
  return QVS_OK;
}

// Reports a missing "sliderinfo" as QVS_E_NOTFOUND, but a slider whose "orient" is absent or
// unknown still returns QVS_OK.
int CQVSBasicKindReader::_LoadSliderInfo(CMarkup* reader, CQVSSlider* info) {
  if (reader == nullptr || info == nullptr) return QVS_E_NOTFOUND;
  if (!reader->FindChildElem(L"sliderinfo")) return QVS_E_NOTFOUND;
  info->m_dwInfoPos = reader->GetChildPos();
  const QvsChildAttrs attrs(reader);
  // Only these names count; any other text leaves the orientation unmarked.
  static const wchar_t* const kOrients[] = {L"undef", L"horz", L"vert"};
  const wchar_t* text = attrs.Get(L"orient");
  // The index is the stored value, so "VERT" gives 2 and the order of the names matters. Empty
  // text matches none of them, and m_nOrient then keeps its earlier value.
  for (int index = 0; index < 3; ++index) {
    if (wcscasecmp(text, kOrients[index]) == 0) {
      info->m_nOrient = index;
      info->m_ullSliderBits |= 0x1;
      break;
    }
  }
  return QVS_OK;
}
