/*
 * Defines and registers the run-time classes of the non-template collections, each based directly
 * on CObject.
 */
#include "platform/afx/collections.h"

IMPLEMENT_DYNAMIC(CPtrArray, CObject)
IMPLEMENT_DYNAMIC(CDWordArray, CObject)
IMPLEMENT_DYNAMIC(CUIntArray, CObject)
IMPLEMENT_DYNAMIC(CByteArray, CObject)
IMPLEMENT_DYNAMIC(CPtrList, CObject)
