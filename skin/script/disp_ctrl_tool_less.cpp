/*
 * Binds the shared tool-bar members to the windowless object's dispatch map.
 */
#include "skin/script/disp_ctrl_tool_less.h"

QV_BEGIN_DISPATCH_MAP(CQVSDispToolLess, CQVSDispWndLess)
QVS_DISP_TOOLBAR_MEMBERS(CQVSDispToolLess)
QV_END_DISPATCH_MAP()
