/*
 * Checks a document in one forward pass and gives back the first fault found, or an empty string.
 * The encoding and the control codes are checked over the whole text first, so the scan after them
 * can work on single bytes. The scan moves one shared position through text, comments, CDATA
 * sections and tags, and keeps the names of the open elements on a stack that end tags must match
 * from the top. Text and attribute values go through the same check of their references.
 */
#include "xml_check.h"

#include <set>
#include <vector>

#include "base/utf8.h"

namespace orrel::fuzz {

namespace {

// Bytes from 0x80 up count as letters without being decoded, so a name in a multi-byte script is
// read whole: both bytes of "é", 0xC3 and 0xA9, pass.
bool nameStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' ||
         static_cast<unsigned char>(c) >= 0x80;
}
bool nameChar(char c) { return nameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }
bool space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Holds only a view of the text, so the text must outlive the reader. The position is never reset,
// which makes a reader good for a single check.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  std::string check() {
    if (!isStrictUtf8(text_)) {
      return "not UTF-8";
    }
    // Covers comments and CDATA sections too, which the scan below jumps over without looking
    // inside.
    for (std::size_t k = 0; k < text_.size(); ++k) {
      const auto c = static_cast<unsigned char>(text_[k]);
      if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F) {
        return fault("a control code", k);
      }
    }
    // Accepted only at the very first byte and skipped unread.
    if (text_.substr(0, 5) == "<?xml") {
      const std::size_t end = text_.find("?>");
      if (end == std::string_view::npos) {
        return fault("an unended declaration", 0);
      }
      at_ = end + 2;
    }
    // Stays true once the root is closed; together with an empty stack it tells a second root from
    // a nested element.
    bool rootSeen = false;
    // The names are views into the text, compared byte for byte with those of the end tags.
    std::vector<std::string_view> open;
    while (at_ < text_.size()) {
      if (text_[at_] != '<') {
        const std::size_t next = text_.find('<', at_);
        const std::string_view run =
            text_.substr(at_, next == std::string_view::npos ? std::string_view::npos : next - at_);
        if (open.empty()) {
          for (const char c : run) {
            if (!space(c)) {
              return fault("text outside the root element", at_);
            }
          }
        } else if (std::string problem = characterData(run); !problem.empty()) {
          return problem;
        }
        at_ += run.size();
        continue;
      }
      if (text_.substr(at_, 4) == "<!--") {
        // The search starts after the opening's own dashes, so "<!-->" does not close itself.
        const std::size_t end = text_.find("-->", at_ + 4);
        if (end == std::string_view::npos) {
          return fault("an unended comment", at_);
        }
        at_ = end + 3;
        continue;
      }
      if (text_.substr(at_, 9) == "<![CDATA[") {
        const std::size_t end = text_.find("]]>", at_);
        // A CDATA section is character data, so it may stand only inside an element.
        if (open.empty() || end == std::string_view::npos) {
          return fault("a misplaced or unended CDATA section", at_);
        }
        at_ = end + 3;
        continue;
      }
      if (text_.substr(at_, 2) == "</") {
        at_ += 2;
        const std::string_view name = readName();
        skipSpace();
        if (name.empty() || at_ >= text_.size() || text_[at_] != '>') {
          return fault("a malformed end tag", at_);
        }
        if (open.empty() || open.back() != name) {
          return fault("an end tag that closes nothing open", at_);
        }
        open.pop_back();
        ++at_;
        continue;
      }
      // What reaches this point must be a start tag: "<?" or "<!DOCTYPE" is refused just below,
      // because neither "?" nor "!" can start a name.
      ++at_;
      const std::string_view name = readName();
      if (name.empty()) {
        return fault("a \"<\" that starts no tag", at_);
      }
      if (open.empty() && rootSeen) {
        return fault("a second root element", at_);
      }
      rootSeen = true;
      std::set<std::string_view> attributes;
      for (;;) {
        // Remembered because an attribute needs white space before it: in a="1"b="2" the second
        // name follows the quote directly and is refused.
        const bool spaced = skipSpace();
        if (at_ >= text_.size()) {
          return fault("an unended tag", at_);
        }
        // An element closed in its own tag never goes on the stack, so "<a/>" alone is a complete
        // document.
        if (text_.substr(at_, 2) == "/>") {
          at_ += 2;
          break;
        }
        if (text_[at_] == '>') {
          ++at_;
          open.push_back(name);
          break;
        }
        const std::string_view attribute = readName();
        if (!spaced || attribute.empty()) {
          return fault("a malformed attribute", at_);
        }
        if (!attributes.insert(attribute).second) {
          return fault("an attribute given twice", at_);
        }
        skipSpace();
        if (at_ >= text_.size() || text_[at_] != '=') {
          return fault("an attribute without a value", at_);
        }
        ++at_;
        skipSpace();
        if (at_ >= text_.size() || (text_[at_] != '"' && text_[at_] != '\'')) {
          return fault("an unquoted value", at_);
        }
        // The value ends at the same kind of quote that began it; the other kind may stand inside.
        const char quote = text_[at_];
        const std::size_t end = text_.find(quote, at_ + 1);
        if (end == std::string_view::npos) {
          return fault("an unended value", at_);
        }
        const std::string_view value = text_.substr(at_ + 1, end - at_ - 1);
        if (value.find('<') != std::string_view::npos) {
          return fault("a \"<\" in a value", at_);
        }
        if (std::string problem = characterData(value); !problem.empty()) {
          return problem;
        }
        at_ = end + 1;
      }
    }
    if (!rootSeen) {
      return "no root element";
    }
    if (!open.empty()) {
      return "the element " + std::string(open.back()) + " is never closed";
    }
    return "";
  }

 private:
  std::string fault(const char* what, std::size_t where) const {
    return std::string(what) + " at byte " + std::to_string(where);
  }

  bool skipSpace() {
    const std::size_t start = at_;
    while (at_ < text_.size() && space(text_[at_])) {
      ++at_;
    }
    return at_ > start;
  }

  // Gives an empty name and leaves the position alone when the byte there cannot start a name; the
  // callers take that as a fault.
  std::string_view readName() {
    const std::size_t start = at_;
    if (at_ < text_.size() && nameStart(text_[at_])) {
      while (at_ < text_.size() && nameChar(text_[at_])) {
        ++at_;
      }
    }
    return text_.substr(start, at_ - start);
  }

  // Text or a value: every "&" starts a reference to a character or a predefined entity.
  std::string characterData(std::string_view run) const {
    for (std::size_t k = run.find('&'); k != std::string_view::npos; k = run.find('&', k + 1)) {
      const std::size_t end = run.find(';', k);
      if (end == std::string_view::npos) {
        return "a bare \"&\"";
      }
      const std::string_view reference = run.substr(k + 1, end - k - 1);
      static const std::set<std::string_view> entities{"amp", "lt", "gt", "quot", "apos"};
      if (entities.count(reference) != 0) {
        continue;
      }
      // A lone "#x" is too short to count as hexadecimal, so it is tried as decimal, where "x" is
      // no digit, and is refused. "#x41" gives the digits "41".
      const bool hex = reference.size() > 2 && reference.substr(0, 2) == "#x";
      const bool decimal = reference.size() > 1 && reference[0] == '#' && !hex;
      const std::string_view digits = reference.substr(hex ? 2 : 1);
      const bool allDigits = (hex || decimal) &&
                             digits.find_first_not_of(hex ? "0123456789abcdefABCDEF"
                                                          : "0123456789") == std::string_view::npos;
      if (!allDigits) {
        return "a reference to no character: &" + std::string(reference) + ";";
      }
    }
    return "";
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

std::string xmlFault(std::string_view document) { return Reader(document).check(); }

}  // namespace orrel::fuzz
