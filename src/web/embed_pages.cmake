# Writes the pages of the web front end (every file of PAGES_DIR) into one C++ source file
# OUTPUT, as byte arrays with their paths and media types, so that the program serves them
# without any file beside it.  cmake -DPAGES_DIR=... -DOUTPUT=... -P embed_pages.cmake
file(GLOB pages RELATIVE ${PAGES_DIR} ${PAGES_DIR}/*)
list(SORT pages)
set(body "")
set(table "")
set(index 0)
foreach(page ${pages})
  file(READ ${PAGES_DIR}/${page} hex HEX)
  string(LENGTH "${hex}" hexLength)
  math(EXPR size "${hexLength} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(REGEX REPLACE "(('\\\\x[0-9a-f][0-9a-f]',){16})" "\\1\n" bytes "${bytes}")
  get_filename_component(ext ${page} EXT)
  if(ext STREQUAL ".html")
    set(type "text/html; charset=utf-8")
  elseif(ext STREQUAL ".css")
    set(type "text/css; charset=utf-8")
  elseif(ext STREQUAL ".js")
    set(type "text/javascript; charset=utf-8")
  elseif(ext STREQUAL ".svg")
    set(type "image/svg+xml")
  else()
    set(type "application/octet-stream")
  endif()
  string(APPEND body "const char kPage${index}[] = {\n${bytes}'\\0'};\n")
  string(APPEND table "    {\"/${page}\", \"${type}\", std::string_view(kPage${index}, ${size})},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUTPUT}.new "// Generated from src/web/pages/ by src/web/embed_pages.cmake; do not edit.
#include \"web/web_pages.hpp\"

namespace mulvorak {
namespace {
${body}
const WebPage kPages[] = {
${table}};
}  // namespace

std::span<const WebPage> WebPages() { return kPages; }

}  // namespace mulvorak
")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
