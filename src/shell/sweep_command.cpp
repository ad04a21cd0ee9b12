#include "shell/sweep_command.hpp"

#include <charconv>
#include <chrono>
#include <cstddef>
#include <span>
#include <string>
#include <system_error>
#include <variant>

#include "shell/batch.hpp"

namespace mulvorak {
namespace {

std::optional<std::size_t> WholeNumber(std::string_view text) {
  std::size_t n = 0;
  const auto res = std::from_chars(text.data(), text.data() + text.size(), n);
  if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
  return n;
}

// Standard output is handed what is done at least this often, so that a reader (a pipe, a
// file watched while a long sweep runs) sees the rows as they come.
constexpr auto kFlushInterval = std::chrono::milliseconds(500);

}  // namespace

std::optional<SweepSlice> ParseSweepPoints(std::string_view text) {
  const auto colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const auto first = WholeNumber(text.substr(0, colon)), count = WholeNumber(text.substr(colon + 1));
  if (!first || !count || *count == 0) return std::nullopt;
  return SweepSlice{*first, *count};
}

int WriteSweep(const LineArray& lines, const std::vector<StudyAxis>& axes,
               const SweepRequest& request, std::ostream& out, std::ostream& err) {
  const std::size_t total = std::get<std::size_t>(SweepSize(axes));
  if (request.countOnly) {
    out << total << "\n";
    out.flush();
    if (!out) {
      err << "mulvorak: Standardausgabe nicht schreibbar\n";
      return kExitFileError;
    }
    return kExitOk;
  }
  const SweepSlice slice = request.points.value_or(SweepSlice{0, total});
  if (slice.first >= total || slice.count > total - slice.first) {
    return UsageError(err, "--points " + std::to_string(slice.first) + ":" +
                               std::to_string(slice.count) + " liegt nicht im Gitter: es hat " +
                               std::to_string(total) + " Rechenpunkte, 0 bis " +
                               std::to_string(total - 1));
  }

  std::string bytes = SweepHead(request.form, axes, slice.first, request.csv);
  bool firstOfDocument = true;
  auto lastFlush = std::chrono::steady_clock::now();
  const auto sink = [&](std::size_t first, std::span<const SweepPoint> points) {
    for (std::size_t k = 0; k < points.size(); ++k) {
      AppendSweepPoint(bytes, request.form, axes, first + k, points[k], firstOfDocument, request.csv);
      firstOfDocument = false;
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.clear();
    if (std::chrono::steady_clock::now() - lastFlush >= kFlushInterval) {
      out.flush();
      lastFlush = std::chrono::steady_clock::now();
    }
    return static_cast<bool>(out);
  };
  SweepProgress progress;
  if (request.progress)
    progress = [&err](std::size_t done, std::size_t count) {
      err << "\rRechenpunkte: " << done << " von " << count << (done == count ? "\n" : "")
          << std::flush;
    };
  const bool written = StreamSweep(lines, axes, slice, request.threads, sink, progress);
  if (written) out << bytes << SweepTail(request.form, firstOfDocument);
  out.flush();
  if (!written || !out) {
    if (request.progress) err << "\n";
    err << "mulvorak: Standardausgabe nicht schreibbar\n";
    return kExitFileError;
  }
  return kExitOk;
}

}  // namespace mulvorak
