// The web front end's API without the HTTP layer: each call takes the request's body (JSON)
// and gives the status, media type and body of the answer. The tank's fields come in as the
// page holds them (texts by label, UTF-8), go through the staged run of study/ exactly as a
// loaded file's fields do, and the answers are the batch mode's documents (the --json
// document, the report's forms, the ring pictures, the design table and the sweep as JSON or
// CSV), so that a script gets from the server what the command line gives it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "report/report_document.hpp"
#include "web/tank_folder.hpp"

namespace mulvorak {

struct ApiAnswer {
  int status = 200;
  std::string type = "application/json; charset=utf-8";
  std::string body;
  std::string download;  // a file name: the page saves the answer under it
};

// The most points one sweep of the page may have: the server answers every request in a
// moment and never works minutes for one.
inline constexpr std::size_t kMaxWebSweepPoints = 2500;

class WebApi {
 public:
  // `today` gives the date (dd.mm.yyyy) of reports and pictures made without one; `threads`
  // is the number of threads a design search or sweep shares its points among.
  // `signers` are the names the PDF report's cover carries unless a request names others.
  WebApi(TankFolder& folder, std::function<std::string()> today, int threads,
         ReportSigners signers = {})
      : folder_(folder),
        today_(std::move(today)),
        threads_(threads),
        signers_(std::move(signers)) {}

  // GET /api/form: the masks as the page builds its forms (from the parameter table).
  ApiAnswer Form() const;
  // GET /api/files: the tank files with project, position, last change and verdict.
  ApiAnswer Files() const;
  // GET /api/files/NAME: a tank's texts and fields by label, and its version.
  ApiAnswer Open(std::string_view name) const;
  // POST /api/new {"name"}: a new tank's name and the fields' defaults (nothing is written).
  ApiAnswer New(std::string_view body) const;
  // POST /api/compute: the --json document, the verdict and the field messages.
  ApiAnswer Compute(std::string_view body) const;
  // POST /api/json: exactly the bytes of --json.
  ApiAnswer Json(std::string_view body) const;
  // PUT /api/files/NAME {"project", "position", "fields", "version", "replace"}: the save.
  ApiAnswer Save(std::string_view name, std::string_view body);
  // POST /api/files/NAME/copy {"to"}: a copy under a new name.
  ApiAnswer Copy(std::string_view name, std::string_view body);
  // POST /api/report {..., "format": "pdf"|"text", "date", "author", "checker", "revision"}:
  // the report, its cover as F8 in the dialogue makes it (the file's digest when the inputs
  // are those of the file on disk).
  ApiAnswer Report(std::string_view body) const;
  // POST /api/ring {..., "case": an operating load case's code}: the ring diagrams as SVG.
  ApiAnswer Ring(std::string_view body) const;
  // POST /api/design {..., "vary", "from", "to", "step"}: the design search's JSON.
  ApiAnswer Design(std::string_view body) const;
  // POST /api/sweep {..., "vary": ["t-I=4:12:0.5", ...], "format": "json"|"csv"}.
  ApiAnswer Sweep(std::string_view body) const;

 private:
  TankFolder& folder_;
  std::function<std::string()> today_;
  int threads_;
  ReportSigners signers_;
};

// An answer with status and the error object {"error": {"message", "field"}} (UTF-8).
ApiAnswer ErrorAnswer(int status, const std::string& message, std::string_view field = {});

}  // namespace mulvorak
