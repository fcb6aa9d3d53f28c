/*
 * Supplies the runtime class information that CRgn declares.
 */
#include "platform/afx/win/region.h"

IMPLEMENT_DYNAMIC(CRgn, CGdiObject)
