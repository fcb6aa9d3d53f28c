// PelkPrinter: prints the print file named on its command line.
#include <string>
#include <vector>

#include "platform/win/path_encoding.h"
#include "printing/printer/printer_app.h"

int main(int argc, char** argv) {
  std::vector<std::wstring> args;
  for (int i = 1; i < argc; ++i) args.push_back(win::WidePath(argv[i]));
  CPelkPrinterApp app;
  return app.Run(args);
}
