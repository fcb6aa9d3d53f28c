// The skin data of statics (draft: every operation does what the window data does).
#include "skin/window/stdctrl/std_ctrl_data.h"

#include <new>

CQVSStaticData::CQVSStaticData(CQVSSet* set, HWND hwnd, BOOL skinChildren)
    : CQVSWndData(set, hwnd, skinChildren) {}

CQVSStaticData::~CQVSStaticData() = default;

CQVSWndPxy* CQVSStaticData::Create(CQVSSet* set, HWND hwnd, BOOL skinChildren) {
  return new (std::nothrow) CQVSStaticData(set, hwnd, skinChildren);
}

void CQVSStaticData::OnInitSkin() { CQVSWndData::OnInitSkin(); }
