/*
 * Binds the shared tool-bar members to the windowed object's dispatch map.
 */
#include "skin/script/disp_ctrl_toolbar.h"

QV_BEGIN_DISPATCH_MAP(CQVSDispToolbar, CQVSDispCtrl)
QVS_DISP_TOOLBAR_MEMBERS(CQVSDispToolbar)
QV_END_DISPATCH_MAP()
