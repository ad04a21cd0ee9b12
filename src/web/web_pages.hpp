// The pages of the web front end (HTML, CSS, JavaScript modules from src/web/pages/),
// compiled into the program so that it serves them with nothing installed beside it.
#pragma once

#include <span>
#include <string_view>

namespace mulvorak {

struct WebPage {
  std::string_view path;  // "/index.html", "/app.js"
  std::string_view type;  // the media type of the response
  std::string_view bytes;
};

// Every page, by path (generated at build time).
std::span<const WebPage> WebPages();

}  // namespace mulvorak
