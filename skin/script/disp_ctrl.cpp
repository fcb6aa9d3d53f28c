// The control object's member table: the proxy's.
#include "skin/script/disp_ctrl.h"

QV_BEGIN_DISPATCH_MAP(CQVSDispCtrl, CQVSDispPxy)
QV_END_DISPATCH_MAP()
