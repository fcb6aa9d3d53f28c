// The brush and text colours a skinned standard control answers for a DC it
// is given to paint with.
#include "platform/ui/window.h"
#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/window/stdpaint/std_paint.h"

LRESULT QvsSkinCtlColors(CQVSWndData& data, HDC dc, BOOL transparentBk, ULONGLONG bkColorBit,
                         CQVSColorValue CQVSCtrlInfoData::*bkColor) {
  const HBRUSH brush = data.GetBackgroundBrush(dc);
  if (CQVSCtrl* ctrl = data.GetSkinCtrl()) {
    if (transparentBk)
      SetBkMode(dc, TRANSPARENT);
    else if (ctrl->m_ullInfoBits & bkColorBit)
      SetBkColor(dc, (ctrl->*bkColor).GetColor());
    if (ctrl->m_ullInfoBits & QVS_INFO_TXTCOLOR) SetTextColor(dc, ctrl->m_txtColor.GetColor());
  }
  return reinterpret_cast<LRESULT>(brush);
}
