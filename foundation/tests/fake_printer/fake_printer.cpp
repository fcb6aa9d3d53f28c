// Stand-in printer program for tests: writes each argument on a line of
// "printer-args.txt" beside itself, then exits.
#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  std::string self = argv[0];
  size_t cut = self.rfind('/');
  std::string folder = cut == std::string::npos ? "." : self.substr(0, cut);
  std::ofstream out(folder + "/printer-args.txt.tmp");
  for (int i = 1; i < argc; ++i) out << argv[i] << '\n';
  out.close();
  // Appears complete or not at all, so the test can wait for it.
  return std::rename((folder + "/printer-args.txt.tmp").c_str(), (folder + "/printer-args.txt").c_str()) == 0
             ? 0
             : 1;
}
