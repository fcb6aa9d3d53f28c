// Running a command-line tool from a test and reading what it prints.
#pragma once

#include <string>
#include <vector>

namespace pelk::testing {

// Runs a program found on PATH with the arguments (no shell) and answers its
// standard output; its standard error is dropped. `status` gets the exit code
// (-1 when it could not run or did not exit normally).
std::string RunTool(const std::vector<std::string>& argv, int* status = nullptr);

// Runs the program at `path` with the arguments (no shell) in `env` (null:
// this process's environment), its standard error written to errFile, and
// answers its exit code (-1 when it could not run or did not exit normally).
int RunProgram(const std::string& path, const std::vector<std::string>& args, const std::string& errFile,
               char** env = nullptr);

}  // namespace pelk::testing
