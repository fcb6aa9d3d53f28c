// Running a command-line tool from a test and reading what it prints.
#pragma once

#include <string>
#include <vector>

namespace pelk::testing {

// Runs a program found on PATH with the arguments (no shell) and answers its
// standard output; its standard error is dropped. `status` gets the exit code
// (-1 when it could not run or did not exit normally).
std::string RunTool(const std::vector<std::string>& argv, int* status = nullptr);

}  // namespace pelk::testing
