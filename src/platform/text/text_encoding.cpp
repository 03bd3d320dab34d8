/*
 * Converts text to UTF-8 from UTF-8, UTF-16 or windows-1252. NextCodePoint decodes one UTF-8
 * sequence and is the check IsValidUtf8 runs at each non-ASCII byte. AppendUtf8 encodes one code
 * point and is where the windows-1252 and UTF-16 decoders write. Utf8OrWindows1252 chooses between
 * keeping the text and reading it as windows-1252.
 */
#include "platform/text/text_encoding.h"

#include <algorithm>
#include <array>

namespace ombrel {

namespace {

// windows-1252 bytes 0x80..0x9F; the unassigned ones keep their C1 code point.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Whether every byte of text is ASCII. The bits of all bytes are gathered
// in one pass with no branch per byte, which the compiler makes wide: an
// order holds up to megabytes of text, almost always ASCII, and is checked
// on every translation.
bool IsAscii(std::string_view text) {
  unsigned char bits = 0;
  for (const char c : text) bits |= static_cast<unsigned char>(c);
  return bits < 0x80;
}

}  // namespace

char32_t NextCodePoint(std::string_view text, std::size_t& pos, bool& valid) {
  // pos must be below text.size(), as IsValidUtf8 ensures.
  const auto c = static_cast<unsigned char>(text[pos]);
  valid = true;
  if (c < 0x80) {
    ++pos;
    return c;
  }
  std::size_t length = 0;
  char32_t codePoint = 0;
  char32_t minimum = 0;
  if ((c & 0xE0) == 0xC0) {
    length = 2, codePoint = c & 0x1F, minimum = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    length = 3, codePoint = c & 0x0F, minimum = 0x800;
  } else if ((c & 0xF8) == 0xF0) {
    length = 4, codePoint = c & 0x07, minimum = 0x10000;
  }
  bool ok = length != 0 && text.size() - pos >= length;
  for (std::size_t i = 1; ok && i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[pos + i]);
    ok = (next & 0xC0) == 0x80;
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  // Overlong, surrogate and too-large forms are refused: C0 80 decodes to 0, below the minimum
  // 0x80, and F4 90 80 80 decodes to 0x110000.
  if (!ok || codePoint < minimum || codePoint > 0x10FFFF ||
      (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
    valid = false;
    // Moving one byte lets the caller resume at the very next byte, which may begin a valid
    // sequence.
    ++pos;
    return 0xFFFD;
  }
  pos += length;
  return codePoint;
}

bool IsValidUtf8(std::string_view text) {
  // Empty text counts as ASCII and so is valid.
  if (IsAscii(text)) return true;
  const auto isAscii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
  bool valid = true;
  // Each step jumps to the next non-ASCII byte and decodes one sequence from there, so ASCII runs
  // cost no decoding.
  for (auto at = std::find_if_not(text.begin(), text.end(), isAscii); at != text.end();
       at = std::find_if_not(at, text.end(), isAscii)) {
    auto pos = static_cast<std::size_t>(at - text.begin());
    NextCodePoint(text, pos, valid);
    if (!valid) return false;
    at = text.begin() + static_cast<std::ptrdiff_t>(pos);
  }
  return true;
}

void AppendUtf8(std::string& out, char32_t codePoint) {
  if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) codePoint = 0xFFFD;
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codePoint >> 18));
    out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

std::string Windows1252ToUtf8(std::string_view bytes) {
  std::string out;
  // An estimate: each byte from 0x80 up takes two or three bytes, and the string grows past this
  // as needed.
  out.reserve(bytes.size() + bytes.size() / 8);
  for (char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out += ch;
    } else if (c < 0xA0) {
      AppendUtf8(out, kHighControls[c - 0x80]);
    } else {
      // Bytes 0xA0..0xFF take the code point of the same number, two UTF-8 bytes each.
      AppendUtf8(out, c);
    }
  }
  return out;
}

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  std::string out;
  out.reserve(bytes.size());
  // An odd last byte is not counted as a unit and so is dropped.
  const std::size_t units = bytes.size() / 2;
  auto unitAt = [&](std::size_t i) -> char16_t {
    const auto a = static_cast<unsigned char>(bytes[2 * i]);
    const auto b = static_cast<unsigned char>(bytes[2 * i + 1]);
    return static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
  };
  for (std::size_t i = 0; i < units; ++i) {
    const char16_t unit = unitAt(i);
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units) {
      const char16_t next = unitAt(i + 1);
      if (next >= 0xDC00 && next <= 0xDFFF) {
        // A high then low surrogate combine: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
        // 0x1F600.
        AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (next - 0xDC00));
        ++i;
        continue;
      }
    }
    AppendUtf8(out, unit);  // a lone surrogate becomes U+FFFD there
  }
  return out;
}

std::string Utf8OrWindows1252(std::string_view text) {
  // The byte-order mark is dropped before either path, so windows-1252 text that starts with those
  // three bytes loses them too.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  if (IsValidUtf8(text)) return std::string(text);
  // One invalid sequence anywhere sends the whole text this way, so "caf\xE9" becomes "café".
  return Windows1252ToUtf8(text);
}

}  // namespace ombrel
