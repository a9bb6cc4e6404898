#include "export/json_writer.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace orrel {

namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// The length of the UTF-8 sequence a byte begins and the range its second byte must lie in
// (Unicode's table of well-formed sequences: no overlong forms, no surrogates, nothing above
// U+10FFFF); a length of 0 for a byte that begins none.
struct SequenceStart {
  std::size_t length;
  unsigned char secondLow;
  unsigned char secondHigh;
};

SequenceStart sequenceStart(unsigned char byte) {
  if (byte >= 0xC2 && byte <= 0xDF) return {2, 0x80, 0xBF};
  if (byte == 0xE0) return {3, 0xA0, 0xBF};
  if (byte == 0xED) return {3, 0x80, 0x9F};
  if (byte >= 0xE1 && byte <= 0xEF) return {3, 0x80, 0xBF};
  if (byte == 0xF0) return {4, 0x90, 0xBF};
  if (byte >= 0xF1 && byte <= 0xF3) return {4, 0x80, 0xBF};
  if (byte == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

void appendEscapedAscii(std::string& text, unsigned char byte) {
  switch (byte) {
    case '"':
      text += "\\\"";
      return;
    case '\\':
      text += "\\\\";
      return;
    case '\b':
      text += "\\b";
      return;
    case '\f':
      text += "\\f";
      return;
    case '\n':
      text += "\\n";
      return;
    case '\r':
      text += "\\r";
      return;
    case '\t':
      text += "\\t";
      return;
    default:
      break;
  }
  if (byte < 0x20) {
    constexpr std::string_view kHex = "0123456789abcdef";
    text += "\\u00";
    text += kHex[byte >> 4];
    text += kHex[byte & 0x0F];
    return;
  }
  text += static_cast<char>(byte);
}

}  // namespace

void JsonWriter::newLine(std::size_t depth) {
  text_ += '\n';
  text_.append(2 * depth, ' ');
}

void JsonWriter::beforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (depth_ == 0) {
    return;
  }
  Level& level = levels_.at(depth_ - 1);
  if (!level.empty) {
    text_ += ',';
  }
  level.empty = false;
  newLine(depth_);
}

void JsonWriter::open(bool array, char bracket) {
  beforeValue();
  text_ += bracket;
  levels_.at(depth_) = Level{array, true};
  ++depth_;
}

void JsonWriter::close(char bracket) {
  --depth_;
  if (!levels_.at(depth_).empty) {
    newLine(depth_);
  }
  text_ += bracket;
}

JsonWriter& JsonWriter::beginObject() {
  open(false, '{');
  return *this;
}

JsonWriter& JsonWriter::endObject() {
  close('}');
  return *this;
}

JsonWriter& JsonWriter::beginArray() {
  open(true, '[');
  return *this;
}

JsonWriter& JsonWriter::endArray() {
  close(']');
  return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
  beforeValue();
  appendQuoted(name);
  text_ += ": ";
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::integer(std::int64_t value) {
  beforeValue();
  char digits[24];
  const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
  text_.append(digits, end.ptr);
  return *this;
}

JsonWriter& JsonWriter::floating(double value) {
  beforeValue();
  // The JSON library's own shortest form (Grisu2), so that every document reads as it always
  // has; a single number, no document.
  text_ += nlohmann::json(value).dump();
  return *this;
}

JsonWriter& JsonWriter::boolean(bool value) {
  beforeValue();
  text_ += value ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::null() {
  beforeValue();
  text_ += "null";
  return *this;
}

JsonWriter& JsonWriter::string(std::string_view utf8) {
  beforeValue();
  appendQuoted(utf8);
  return *this;
}

void JsonWriter::appendQuoted(std::string_view utf8) {
  text_ += '"';
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte < 0x80) {
      appendEscapedAscii(text_, byte);
      ++i;
      continue;
    }
    const SequenceStart start = sequenceStart(byte);
    if (start.length == 0) {
      text_ += kReplacementCharacter;
      ++i;
      continue;
    }
    // A sequence cut short gives one U+FFFD for what it had, and the byte that broke it off is
    // read again as the start of what follows.
    std::size_t k = 1;
    for (; k < start.length && i + k < utf8.size(); ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      const unsigned char low = k == 1 ? start.secondLow : 0x80;
      const unsigned char high = k == 1 ? start.secondHigh : 0xBF;
      if (next < low || next > high) {
        break;
      }
    }
    if (k == start.length) {
      text_.append(utf8.substr(i, k));
    } else {
      text_ += kReplacementCharacter;
    }
    i += k;
  }
  text_ += '"';
}

}  // namespace orrel
