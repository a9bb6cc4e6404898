// The map as an interactive page: one HTML file that a browser opens from the disk, with the
// drawing inline, the run's typed export embedded as the script's one source of facts, and the
// page's own style and script (src/page/page.css and page.js, built into the program). Without
// its script the page still shows the whole drawing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "report/run_report.h"

namespace orrel {

// The page's text, UTF-8: `title` (plain text) as the window's title, the SVG document
// `drawing` inline (without its XML declaration), and the JSON document `exportDocument` as the
// data the script reads, with the changes since an earlier export where the run has them. The
// same inputs give the same bytes everywhere.
std::string pageDocument(std::string_view title, std::string_view drawing,
                         std::string_view exportDocument,
                         const std::optional<std::vector<ChangeEntry>>& changes = {});

}  // namespace orrel
