// Names another user plants in a folder a step lists, made by root for the
// planted-names figures: files (empty unless given what they hold) or empty
// folders of kAnotherUser's, which no clearing of this user's removes.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace ombrel::bench {

// What a planted name is.
enum class Planted { kFile, kFolder };

// Plants names names in folder (made when missing, open to everyone), each
// named by name(i), as kAnotherUser's, a file holding held(i) when held is
// given; then flushes the folder to disk. Throws std::runtime_error when a
// name cannot be made, written or given.
void PlantNames(const std::string& folder, std::size_t names, const std::function<std::string(std::size_t)>& name,
                Planted what = Planted::kFile, const std::function<std::string(std::size_t)>& held = nullptr);

// i in six letters and digits, as a temporary's name ends.
std::string SixLetters(std::size_t i);

// "1,000,000"
std::string Thousands(std::size_t count);

}  // namespace ombrel::bench
