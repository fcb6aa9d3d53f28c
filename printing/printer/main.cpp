// PelkPrinter: shows or prints the print file named on its command line.
#include "platform/afx/win/app.h"
#include "printing/printer/printer_app.h"

int main(int argc, char** argv) {
  CPelkPrinterApp app;
  return AfxWinMain(argc, argv);
}
