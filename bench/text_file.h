// Whole text files, as the benchmarks lay out their workspaces and read
// back what a step wrote.
#pragma once

#include <string>

namespace ombrel::bench {

// The whole content of path; "" when it cannot be read.
std::string ReadText(const std::string& path);

// Writes text as the whole of path, making its folders first; throws
// std::runtime_error when it cannot.
void WriteText(const std::string& path, const std::string& text);

}  // namespace ombrel::bench
