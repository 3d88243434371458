#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quantix {

// Runs the program `path` (UTF-8) with `arguments`, its standard input, output and error this
// process's own, `environment` ("NAME=value") added to this one's, and waits for it. Its exit
// status; nothing when it cannot be started.
std::optional<int> RunAndWait(const std::string& path, const std::vector<std::string>& arguments,
                              const std::vector<std::string>& environment);

// The program `name` in the folder `dir` (ending with '/'), else on the PATH; "" when neither
// holds it. The system's ending of executables (".exe") is added here.
std::string FindProgram(const std::string& dir, const std::string& name);

} // namespace quantix
