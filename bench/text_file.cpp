/*
 * Whole-file reads and writes in binary mode, so text passes through byte for byte.
 */
#include "text_file.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace ombrel::bench {

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteText(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Only the flush is checked: a file that failed to open leaves the stream failed, and the flush
  // reports it.
  if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

}  // namespace ombrel::bench
