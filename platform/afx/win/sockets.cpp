/*
 * Answers at once and keeps no state, so repeated calls change nothing.
 */
#include "platform/afx/win/sockets.h"

BOOL AfxSocketInit() { return TRUE; }
