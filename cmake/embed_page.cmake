# Makes the map page's template header at build time: the page's HTML with its style sheet and
# script put in their places, as the bytes of one character array, so that the program carries
# the page's source files as they are in the repository. Line ends are made LF, so that every
# checkout builds the same bytes. The page's Content Security Policy allows its own script and
# style and the drawing's style (DRAWING_STYLE, the text the drawing's style element holds) by
# their hashes, worked out here, and nothing else.
#   cmake -DTEMPLATE=page.html -DSTYLE=page.css -DSCRIPT=page.js -DDRAWING_STYLE=map_style.css
#         -DOUTPUT=page_template.h -P ...
cmake_minimum_required(VERSION 3.25)
foreach(input TEMPLATE STYLE SCRIPT DRAWING_STYLE OUTPUT)
  if(NOT DEFINED ${input})
    message(FATAL_ERROR "embed_page.cmake needs -D${input}=...")
  endif()
endforeach()
file(READ "${TEMPLATE}" page)
file(READ "${STYLE}" style)
file(READ "${SCRIPT}" script)
file(READ "${DRAWING_STYLE}" drawing_style)
foreach(text page style script drawing_style)
  string(REPLACE "\r" "" ${text} "${${text}}")
endforeach()
# Each place once in the template, and none inside what fills the others.
foreach(place POLICY STYLE SCRIPT TITLE DRAWING EXPORT WORDS CHANGES)
  string(FIND "${page}" "@${place}@" first)
  string(FIND "${page}" "@${place}@" last REVERSE)
  if(first EQUAL -1 OR NOT first EQUAL last)
    message(FATAL_ERROR "${TEMPLATE} must hold @${place}@ exactly once")
  endif()
  foreach(text style script)
    string(FIND "${${text}}" "@${place}@" inside)
    if(NOT inside EQUAL -1)
      message(FATAL_ERROR "The page's ${text} holds @${place}@")
    endif()
  endforeach()
endforeach()

# A text's hash as the policy names it: 'sha256-' and the SHA-256 digest in base64.
function(policy_hash text out)
  string(SHA256 hex "${text}")
  set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
  # The digest's 32 bytes and one zero byte more: eleven groups of three bytes, four letters
  # each, the last letter standing for the added byte and written as the padding "=".
  string(APPEND hex "00")
  set(letters "")
  foreach(at RANGE 0 60 6)
    string(SUBSTRING "${hex}" ${at} 6 group)
    math(EXPR value "0x${group}")
    foreach(shift 18 12 6 0)
      math(EXPR index "(${value} >> ${shift}) & 63")
      string(SUBSTRING "${alphabet}" ${index} 1 letter)
      string(APPEND letters "${letter}")
    endforeach()
  endforeach()
  string(SUBSTRING "${letters}" 0 43 letters)
  set(${out} "'sha256-${letters}='" PARENT_SCOPE)
endfunction()

# The script and the style as the page carries them: without their comments, blank lines and
# indentation, which their files keep for their readers. The script holds no text that spans
# lines, so each of its lines stays whole.
string(REGEX REPLACE "(^|\n)[ \t]+" "\\1" script "${script}")
string(REGEX REPLACE "(^|\n)//[^\n]*" "" script "${script}")
string(REGEX REPLACE "\n\n+" "\n" script "${script}")
string(REGEX REPLACE "^\n" "" script "${script}")
string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" style "${style}")
string(REGEX REPLACE "(^|\n)[ \t]+" "\\1" style "${style}")
string(REGEX REPLACE "\n\n+" "\n" style "${style}")
string(REGEX REPLACE "^\n" "" style "${style}")

# Each element's text as the page holds it: a line feed after the opening tag, then the file.
policy_hash("\n${script}" script_hash)
policy_hash("\n${style}" style_hash)
policy_hash("\n${drawing_style}" drawing_style_hash)
# Nothing fetched, nothing framed, no form sent anywhere: only the page's own script and the two
# style sheets run.
set(policy "default-src 'none'; script-src ${script_hash}; style-src ${style_hash} ${drawing_style_hash}; base-uri 'none'; form-action 'none'")
string(REPLACE "@POLICY@" "${policy}" page "${page}")
string(REPLACE "@STYLE@" "${style}" page "${page}")
string(REPLACE "@SCRIPT@" "${script}" page "${page}")
set(comment "// Made at build time by cmake/embed_page.cmake from src/page/page.html, page.css and\n")
string(APPEND comment "// page.js: edit those, not this.\n")
string(APPEND comment "// The map page with its style and script in place; @TITLE@, @DRAWING@, @EXPORT@, @WORDS@ and\n")
string(APPEND comment "// @CHANGES@ are filled by each run, in that order.\n")
include("${CMAKE_CURRENT_LIST_DIR}/char_array_header.cmake")
write_char_array_header("${OUTPUT}" kPageTemplate "${page}" "${comment}")
