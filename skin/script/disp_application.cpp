// The application object's members.
#include "skin/script/disp_application.h"

QV_BEGIN_DISPATCH_MAP(CQVSDispApplication, CQVSDispObject)
QV_END_DISPATCH_MAP()
