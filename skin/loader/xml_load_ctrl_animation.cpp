// Reading an "animate" window's "animateinfo" child.
#include "skin/ctrlskins/animation_skin.h"
#include "skin/loader/skin_xml.h"
#include "skin/loader/xml_load_ctrl_attrs.h"

// Reads playback flags, frame size and timing; absent or empty attributes leave their fields and
// bits untouched.
int CQVSXml::_ReadAnimateInfoData(CMarkup* reader, CQVSAnimation* info) {
  if (reader == nullptr || info == nullptr) return QVS_OK;
  // Taken before attrs exists, because its constructor makes this child the main element with
  // child position 0.
  info->m_dwInfoPos = reader->GetChildPos();
  const QvsChildAttrs attrs(reader);
  ULONGLONG* bits = &info->m_ullAnimateBits;
  attrs.Bool(L"start", &info->m_bStart, bits, 0x1);
  attrs.Bool(L"cycle", &info->m_bCycle, bits, 0x2);
  attrs.Size(L"width", &info->m_width, false, bits, 0x4);
  attrs.Size(L"height", &info->m_height, true, bits, 0x8);
  attrs.Int(L"delaytime", &info->m_nDelayTime, bits, 0x10);
  attrs.Int(L"nframecount", &info->m_nFrameCount, bits, 0x20);
  return QVS_OK;
}
