#include "skin/instances/image_frame_relay.h"

// Working draft.
UINT_PTR QvsRegisterFrameSink(CQVSFrameSink* /*sink*/) { return 0; }
void QvsUnregisterFrameSink(UINT_PTR /*token*/) {}
BOOL QvsPostImageFrame(HWND /*hwnd*/, UINT_PTR /*token*/, UINT /*frame*/) { return FALSE; }
UINT QvsImageFrameMessage() { return 0; }
void QvsDeliverImageFrame(WPARAM /*wParam*/, LPARAM /*lParam*/) {}
