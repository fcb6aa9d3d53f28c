/*
 * Defines and registers the run-time class of the string array.
 */
#include "platform/afx/string_array.h"

IMPLEMENT_DYNAMIC(CStringArray, CObject)
