// The program entry of an MFC-style program: link platform_afxmain and
// define one global CWinApp-derived object.
#include "platform/afx/win/app.h"

int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
