#include "page/page_document.h"

#include <span>

#include "base/enum_words.h"
#include "base/markup_text.h"
#include "export/json_writer.h"
#include "page/page_template.h"
#include "report/deployment_scans.h"
#include "report/known_space.h"

namespace orrel {

namespace {

// A JSON document inside a script element: no "<" may reach the page as one ("</script>" would
// end the element early), and in JSON it stands only inside strings, where "\u003c" means the
// same character.
void appendScriptData(std::string& out, std::string_view json) {
  for (const char c : json) {
    if (c == '<') {
      out += "\\u003c";
    } else {
      out += c;
    }
  }
}

// The words the script shows for the export's keys, taken from the program's own tables: each
// table an object from key to words.
void appendWords(std::string& out) {
  JsonWriter json(out);
  const auto table = [&json](std::string_view name, std::span<const EnumWords> words) {
    json.key(name).beginObject();
    for (const EnumWords& value : words) {
      json.key(value.key).string(value.words);
    }
    json.endObject();
  };
  json.beginObject();
  table("warpStates", kWarpStateWords);
  table("modes", kDeployedModeWords);
  json.endObject();
}

// The changes since an earlier export as the script lists them: null without any, else each
// entry's sector (0: none) and its line.
void appendChanges(std::string& out, const std::optional<std::vector<ChangeEntry>>& changes) {
  JsonWriter json(out);
  if (!changes) {
    json.null();
    return;
  }
  json.beginArray();
  for (const ChangeEntry& entry : *changes) {
    json.beginObject();
    json.key("sector").integer(entry.sector);
    json.key("text").string(entry.text);
    json.endObject();
  }
  json.endArray();
}

// The drawing without the XML declaration a standalone SVG file starts with.
std::string_view inlineDrawing(std::string_view drawing) {
  if (drawing.starts_with("<?xml")) {
    const std::size_t end = drawing.find("?>");
    if (end != std::string_view::npos) {
      drawing.remove_prefix(end + 2);
      if (drawing.starts_with('\n')) {
        drawing.remove_prefix(1);
      }
    }
  }
  return drawing;
}

}  // namespace

std::string pageDocument(std::string_view title, std::string_view drawing,
                         std::string_view exportDocument,
                         const std::optional<std::vector<ChangeEntry>>& changes) {
  const std::string_view page(kPageTemplate);
  const std::string_view drawn = inlineDrawing(drawing);
  std::string out;
  out.reserve(page.size() + title.size() + drawn.size() + exportDocument.size() + 64);
  std::size_t at = 0;
  // Each place once, in the template's order (checked when the template is built).
  const auto copyUpTo = [&](std::string_view place) {
    const std::size_t found = page.find(place, at);
    out.append(page.substr(at, found - at));
    at = found + place.size();
  };
  copyUpTo("@TITLE@");
  appendMarkupText(out, title);
  copyUpTo("@DRAWING@");
  out.append(drawn);
  copyUpTo("@EXPORT@");
  appendScriptData(out, exportDocument);
  copyUpTo("@WORDS@");
  appendWords(out);
  copyUpTo("@CHANGES@");
  std::string changesData;
  appendChanges(changesData, changes);
  appendScriptData(out, changesData);
  out.append(page.substr(at));
  return out;
}

}  // namespace orrel
