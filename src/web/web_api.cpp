#include "web/web_api.hpp"

#include <nlohmann/json.hpp>

#include <optional>
#include <variant>
#include <vector>

#include "data/blanks.hpp"
#include "data/data_file.hpp"
#include "data/load_cases.hpp"
#include "data/mask_checks.hpp"
#include "data/message_catalogue.hpp"
#include "data/parameter_table.hpp"
#include "data/text_table.hpp"
#include "platform/clock.hpp"
#include "platform/cp437.hpp"
#include "report/json.hpp"
#include "report/pdf_document.hpp"
#include "report/report.hpp"
#include "report/report_forms.hpp"
#include "report/ring_picture.hpp"
#include "report/study_output.hpp"
#include "report/uplift_page.hpp"
#include "study/design_search.hpp"
#include "study/failure_notice.hpp"
#include "study/input_chain.hpp"
#include "study/verification_quantities.hpp"
#include "study/judgement.hpp"
#include "study/study_axis.hpp"
#include "study/study_refusal.hpp"
#include "study/sweep.hpp"

namespace mulvorak {

namespace {

using nlohmann::json;

constexpr int kTextWidth = 59;          // the start mask's project and position fields
constexpr int kSignerWidth = 60;        // the names and the revision on the report's cover
constexpr std::size_t kNameWidth = 12;  // NAME.ZUB: eight characters, point, extension
constexpr int kMaxDepth = 64;           // of a request's JSON: objects and arrays within each other

// A request is answered on a thread of the server's pool, which computes the tank's load
// cases itself: the pool keeps the cores busy.

std::string Words(std::string_view cp437) { return Cp437ToUtf8(WithoutFramingBlanks(cp437)); }

// A text typed in the page as code page 437, or nothing when it holds a character that code
// page 437 or the data file cannot hold (the double quote).
std::optional<std::string> Cp437Of(const std::string& utf8) {
  std::string cp437 = Utf8ToCp437(utf8);
  if (Cp437ToUtf8(cp437) != utf8 || cp437.find('"') != std::string::npos) return std::nullopt;
  return cp437;
}

// The refusal of a text that holds a character the printer takes as a control code.
std::optional<std::string> ControlRefusal(std::string_view cp437, std::string_view field) {
  const std::size_t at = FirstCp437Control(cp437);
  if (at == std::string_view::npos) return std::nullopt;
  return "Feld " + std::string(field) + ": das Zeichen \"" + Cp437ToUtf8(cp437.substr(at, 1)) +
         "\" ist für den Drucker ein Steuerzeichen und nicht erlaubt";
}

// The number of characters of a UTF-8 text.
std::size_t Characters(std::string_view utf8) {
  std::size_t n = 0;
  for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// At most `width` bytes of a text quoted in a message, cut at a character's start.
std::string Quote(std::string_view text, std::size_t width = 40) {
  if (text.size() <= width) return std::string(text);
  std::size_t end = width;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end)) + "…";
}

// The form of a request: the tank's lines with the page's texts and fields in them.
struct TankForm {
  std::string name;  // "" for a tank without a file name yet
  LineArray lines;
  std::string version;  // of the file the page read, "" for none
  json body;
};

// How a request's tank is calculated: "originalCurvature": true asks for the bedded zone's
// curvature by the original formula (never the default, the pages do not offer it);
// "ringCheck": true asks a study for the ring check at every point (one tank always has it).
std::variant<ChainOptions, ApiAnswer> ChainOptionsOf(const json& body, bool oneTank);

// What a text may hold: code page 437 characters without the double quote, at most `width`.
std::variant<std::string, ApiAnswer> CheckedText(const json& value, std::string_view field,
                                                 int width) {
  if (!value.is_string())
    return ErrorAnswer(400, "Feld " + std::string(field) + ": kein Text", field);
  const std::string& typed = value.get_ref<const std::string&>();
  if (Characters(typed) > static_cast<std::size_t>(width))
    return ErrorAnswer(400,
                       "Feld " + std::string(field) + ": höchstens " + std::to_string(width) +
                           " Zeichen",
                       field);
  const auto cp437 = Cp437Of(typed);
  if (!cp437)
    return ErrorAnswer(400,
                       "Feld " + std::string(field) +
                           ": Zeichen, die die Eingabe-Datei nicht aufnehmen kann (etwa \")",
                       field);
  if (const auto refusal = ControlRefusal(*cp437, field)) return ErrorAnswer(400, *refusal, field);
  if (static_cast<int>(cp437->size()) > width)
    return ErrorAnswer(400,
                       "Feld " + std::string(field) + ": höchstens " + std::to_string(width) +
                           " Zeichen",
                       field);
  return *cp437;
}

// A text member of a request object: `fallback` when it is missing, "" when it is no text
// (which the caller then refuses by name). A text longer than `width` comes back cut to one
// character more, which no caller takes and every message can quote.
std::string TextMember(const json& request, const char* key, std::string_view fallback,
                       std::size_t width) {
  if (!request.contains(key)) return std::string(fallback);
  if (!request[key].is_string()) return "";
  const std::string& text = request[key].get_ref<const std::string&>();
  return text.size() > width + 1 ? text.substr(0, width + 1) : text;
}

// The request's JSON object; the parser refuses a nesting deeper than kMaxDepth as it
// reaches it, so that no tree of a request is ever deep.
std::variant<json, ApiAnswer> ParseBody(std::string_view body) {
  bool tooDeep = false;
  json parsed = json::parse(
      body,
      [&tooDeep](int depth, json::parse_event_t event, json&) {
        if (depth > kMaxDepth ||
            (depth == kMaxDepth && (event == json::parse_event_t::object_start ||
                                    event == json::parse_event_t::array_start)))
          tooDeep = true;
        return !tooDeep;
      },
      false);
  if (tooDeep)
    return ErrorAnswer(400, "Anfrage zu tief verschachtelt (höchstens " +
                                std::to_string(kMaxDepth) + " Ebenen)");
  if (parsed.is_discarded() || !parsed.is_object())
    return ErrorAnswer(400, "Anfrage ist kein JSON-Objekt");
  return parsed;
}

// The lines of a new tank: every field with its default, everything else blank.
LineArray NewTankLines() {
  LineArray lines;
  FieldGroupsToLines(DefaultFieldGroups(), lines);
  return lines;
}

// The fields as the masks leave them after one pass through W-1 to W-3, which is what F7 at
// the W10 bar saves: every field of a group the masks showed cut or padded to its width with
// commas as points and answers and the choice raised to capitals; a W-3 group that its answer
// "N" left out keeps its text.
void AcceptShownFields(LineArray& lines) {
  const auto upper = [](std::string text) {
    for (char& c : text)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
  };
  for (const Parameter& p : kParameters) {
    if (p.fileLine == 0 || p.kind != ValueKind::kAnswer) continue;
    lines[p.fileLine] = upper(AcceptedFieldText(lines[p.fileLine], p.width));
  }
  for (const Parameter& p : kParameters) {
    if (p.fileLine == 0 || p.kind == ValueKind::kAnswer) continue;
    bool shown = true;
    for (const W3Step& step : kW3Steps) {
      if (step.group != p.group || step.shownWhen == nullptr) continue;
      for (const Parameter& answer : kParameters)
        if (answer.target.answer == step.shownWhen) shown = lines[answer.fileLine] == "J";
    }
    if (!shown) continue;
    std::string field = AcceptedFieldText(lines[p.fileLine], p.width);
    lines[p.fileLine] = p.kind == ValueKind::kChoice ? upper(field) : field;
  }
}

// The tank of a request: the named file's lines (lines the masks do not show are carried
// over, as the dialogue carries them), or a new tank's, with the page's project, position and
// fields set. With `accepted` each field is taken as the field editor leaves it when its
// mask is confirmed (blank-padded to its width, commas as points, answers in capitals),
// which is what a save writes.
std::variant<TankForm, ApiAnswer> FormOf(json&& body, const TankFolder& folder, bool accepted) {
  TankForm form;
  form.lines = NewTankLines();
  if (body.contains("name") && !body["name"].is_null()) {
    if (!body["name"].is_string()) return ErrorAnswer(400, "\"name\" ist kein Text");
    const std::string typed = TextMember(body, "name", "", kNameWidth);
    const auto name = TankFileName(typed);
    if (!name) return ErrorAnswer(400, TankFileNameRefusal(typed));
    form.name = *name;
    const TankFileRead read = folder.Read(*name);
    if (read.error == FileError::None && !read.empty) {
      form.lines = read.file.lines;
      form.version = VersionText(read.file.stamp);
    } else if (read.error != FileError::None && read.error != FileError::NotFound) {
      return ErrorAnswer(409, *name + ": " + Cp437ToUtf8(FileErrorReason(read.error)));
    }
  }
  for (const auto& [key, line] : {std::pair{"project", 1}, std::pair{"position", 2}}) {
    if (!body.contains(key)) continue;
    auto text = CheckedText(body[key], key, kTextWidth);
    if (auto* refusal = std::get_if<ApiAnswer>(&text)) return *refusal;
    form.lines[line] = std::get<std::string>(text);
  }
  if (body.contains("fields")) {
    const json& fields = body["fields"];
    if (!fields.is_object()) return ErrorAnswer(400, "\"fields\" ist kein Objekt");
    for (const auto& [label, value] : fields.items()) {
      const Parameter* p = nullptr;
      for (const Parameter& q : kParameters)
        if (!q.label.empty() && q.label == label) p = &q;
      if (p == nullptr || p->fileLine == 0)
        return ErrorAnswer(400, "unbekanntes Feld: \"" + Quote(label) + "\"", Quote(label));
      auto text = CheckedText(value, label, p->width);
      if (auto* refusal = std::get_if<ApiAnswer>(&text)) return *refusal;
      form.lines[p->fileLine] = std::get<std::string>(text);
    }
  }
  if (accepted) AcceptShownFields(form.lines);
  form.body = std::move(body);  // moved, never copied: no recursion over the request
  return form;
}

std::variant<TankForm, ApiAnswer> FormOfBody(std::string_view body, const TankFolder& folder,
                                             bool accepted = false) {
  auto parsed = ParseBody(body);
  if (auto* refusal = std::get_if<ApiAnswer>(&parsed)) return *refusal;
  return FormOf(std::move(std::get<json>(parsed)), folder, accepted);
}

std::string Quoted(const std::string& utf8) { return JsonString(utf8); }

// The one judgement's verdict as --json writes it, with its words as W10 shows them and the
// short "erfüllt" / "NICHT erfüllt" of the banner.
std::string WebVerdictJson(const Judgement& j) {
  return "{" + JudgementMembers(j) +
         ", \"text\": " + Quoted(j.passes ? "erfüllt" : "NICHT erfüllt") +
         ", \"words\": " + Quoted(Cp437ToUtf8(VerdictWords(j))) + "}";
}

// The messages beside the fields: the failed check of a mask at its field, or the
// computation's failure at the W-1 field of its row; screen and message in the form of the
// --json document's "error" ("Menü W-1", the words with the blanks that frame them on row 21).
std::string MessagesJson(const InputChainResult& run) {
  const auto message = [](const FailureNotice& notice) {
    return "[{\"field\": " + Quoted(std::string(notice.label)) +
           ", \"screen\": " + Quoted(Cp437ToUtf8("Men\x81 " + std::string(notice.screen))) +
           ", \"row\": " + std::to_string(notice.row) +
           ", \"message\": " + Quoted(Cp437ToUtf8(std::string(notice.message))) + "}]";
  };
  if (run.maskFailure()) return message(NoticeOf(*run.maskFailure()));
  if (run.calcFailure()) return message(NoticeOf(*run.calcFailure()));
  return "[]";
}

std::string DateOf(const json& body, const std::function<std::string()>& today, bool& bad) {
  bad = false;
  if (!body.contains("date") || body["date"].is_null()) return today();
  if (!body["date"].is_string() || body["date"].get_ref<const std::string&>().size() > 10) {
    bad = true;
    return {};
  }
  const auto date = ParseDate(body["date"].get<std::string>());
  if (!date) {
    bad = true;
    return {};
  }
  return FormatDate(*date);
}

// A failed run as the answer of a request that needs results (report, pictures).
ApiAnswer NoResults(const InputChainResult& run) {
  std::string message = "Rechnung nicht möglich";
  std::string field;
  if (run.maskFailure()) {
    const FailureNotice notice = NoticeOf(*run.maskFailure());
    message = "Menü " + std::string(notice.screen) + ": " + Words(notice.message);
    field = notice.label;
  } else if (run.calcFailure()) {
    const FailureNotice notice = NoticeOf(*run.calcFailure());
    message = "Rechnung abgebrochen: " + Words(notice.message);
    field = notice.label;
  }
  return ErrorAnswer(422, message, field);
}

std::string BaseName(const std::string& name) {
  return name.empty() ? "TANK" : name.substr(0, name.rfind('.'));
}

const char* KindName(ValueKind kind) {
  switch (kind) {
    case ValueKind::kNumber: return "number";
    case ValueKind::kUnitWeight: return "unit-weight";
    case ValueKind::kAnswer: return "answer";
    case ValueKind::kChoice: return "choice";
    case ValueKind::kUnlabelled: return "unlabelled";
  }
  return "number";
}

// The group's name in the page: "W-1", "W-2", "W-3.1" ... "W-3.5".
std::string GroupName(FieldGroupId group) {
  const std::string mask(MaskOf(group));
  return mask == "W-3" ? mask + "." + std::to_string(GroupNumber(group)) : mask;
}

std::string FieldsJson(const LineArray& lines) {
  json fields = json::object();
  for (const Parameter& p : kParameters)
    if (p.fileLine != 0) fields[std::string(p.label)] = Cp437ToUtf8(lines[p.fileLine]);
  return fields.dump();
}

std::string TextsOf(const LineArray& lines) {
  return "\"project\": " + Quoted(Cp437ToUtf8(lines[1])) +
         ", \"position\": " + Quoted(Cp437ToUtf8(lines[2]));
}

}  // namespace

ApiAnswer ErrorAnswer(int status, const std::string& message, std::string_view field) {
  json error = {{"message", message}};
  if (!field.empty()) error["field"] = std::string(field);
  return {status,
          "application/json; charset=utf-8",
          json{{"error", error}}.dump(-1, ' ', false, json::error_handler_t::replace) + "\n",
          {}};
}

namespace {

std::variant<ChainOptions, ApiAnswer> ChainOptionsOf(const json& body, bool oneTank) {
  ChainOptions options{.originalCurvature = false, .ringCheck = oneTank};
  for (const auto& [key, into] : {std::pair{"originalCurvature", &options.originalCurvature},
                                  std::pair{"ringCheck", &options.ringCheck}}) {
    if (!body.contains(key) || body[key].is_null()) continue;
    if (!body[key].is_boolean())
      return ErrorAnswer(400, std::string("\"") + key + "\" ist nicht true oder false");
    *into = body[key].get<bool>() || (oneTank && into == &options.ringCheck);
  }
  return options;
}

}  // namespace

ApiAnswer WebApi::Form() const {
  const TextTable texts = MakeTextTable();
  const auto text = [&](int entry) {
    return Cp437ToUtf8(WithoutFramingBlanks(texts[static_cast<std::size_t>(entry)]));
  };
  json parameters = json::array();
  for (const Parameter& p : kParameters) {
    if (p.kind == ValueKind::kUnlabelled) continue;  // W-2 fields 6 and 7: never read or stored
    parameters.push_back({{"label", std::string(p.label)},
                          {"text", p.textEntry > 0 ? text(p.textEntry) : ""},
                          {"unit", Cp437ToUtf8(p.unit)},
                          {"kind", KindName(p.kind)},
                          {"width", p.width},
                          {"default", Cp437ToUtf8(p.defaultText)},
                          {"group", GroupName(p.group)},
                          {"field", p.field},
                          {"row", p.row},
                          {"line", p.fileLine}});
  }
  // The W-3 groups an answer shows: the label of that answer.
  json shownWhen = json::object();
  for (const W3Step& step : kW3Steps) {
    if (step.shownWhen == nullptr) continue;
    for (const Parameter& p : kParameters)
      if (p.target.answer == step.shownWhen)
        shownWhen[GroupName(step.group)] = std::string(p.label);
  }
  json masks = json::array({{{"screen", "W-1"}, {"title", text(10)}, {"groups", {"W-1"}}},
                            {{"screen", "W-2"}, {"title", text(40)}, {"groups", {"W-2"}}},
                            {{"screen", "W-3"},
                             {"title", text(70)},
                             {"groups", {"W-3.1", "W-3.2", "W-3.3", "W-3.4", "W-3.5"}}}});
  json titles = {{"intermediate", text(90)},
                 {"cases", text(110)},
                 {"assembly", text(130)},
                 {"allowable", text(140)},
                 {"verification", text(160)},
                 {"buckling", text(172)},
                 {"uplift", std::string(report::kUpliftTitle)}};
  // The operating load cases in the table's order (the codes) with their names; the inputs
  // a design search may vary.
  json caseNames = json::object(), caseCodes = json::array(), designLabels = json::array();
  for (const LoadCaseRow& row : kLoadCases) {
    if (!row.operating) continue;
    caseNames[std::string(row.code)] = row.name;
    caseCodes.push_back(std::string(row.code));
  }
  for (const Parameter& p : kParameters)
    if (p.study.design.searched) designLabels.push_back(std::string(p.label));
  // The result fields as JSON names them, each with its unit and picture from the output
  // field table: the page writes a value as the screens do.
  json outputs = json::object();
  for (const OutputField& f : OutputFields()) {
    if (f.key.empty() || outputs.contains(f.key)) continue;
    outputs[f.key] = {{"label", f.label},
                      {"unit", std::string(f.unit)},
                      {"picture", std::string(f.picture)},
                      {"ratio", f.form == JsonForm::kRatio || f.key == "alpha-axial" ||
                                    f.key == "alpha-Auftrieb" || f.key == "alpha-UPL"}};
  }
  json out = {{"masks", masks},
              {"parameters", parameters},
              {"outputs", outputs},
              {"shownWhen", shownWhen},
              {"titles", titles},
              {"caseNames", caseNames},
              {"caseCodes", caseCodes},
              {"designLabels", designLabels},
              {"studyLabels", Cp437ToUtf8(std::string(kStudyLabels))},
              {"maxSweepPoints", kMaxWebSweepPoints},
              {"today", today_()},
              {"folder", folder_.Directory().string()}};
  return {200, "application/json; charset=utf-8", out.dump() + "\n", {}};
}

ApiAnswer WebApi::Files() const {
  std::string out = "{\"folder\": " + Quoted(folder_.Directory().string()) + ", \"files\": [";
  bool first = true;
  for (const std::string& name : folder_.Names()) {
    const TankFileRead read = folder_.Read(name);
    out += first ? "\n  {" : ",\n  {";
    first = false;
    out += "\"name\": " + Quoted(name) + ", \"changed\": " + Quoted(folder_.LastChange(name)) +
           ", \"editing\": " + (folder_.BeingEdited(name) ? "true" : "false");
    if (read.error != FileError::None || read.empty) {
      out += ", \"error\": " +
             Quoted(read.empty ? "Datei enthält keine Eingaben"
                               : Cp437ToUtf8(FileErrorReason(read.error))) +
             "}";
      continue;
    }
    const InputChainResult run = RunInputChain(read.file.lines, kOneTank);
    out += ", " + TextsOf(read.file.lines) + ", \"verdict\": " + WebVerdictJson(Judge(run)) + "}";
  }
  out += first ? "]}\n" : "\n]}\n";
  return {200, "application/json; charset=utf-8", out, {}};
}

ApiAnswer WebApi::Open(std::string_view typed) const {
  const auto name = TankFileName(typed);
  if (!name) return ErrorAnswer(400, TankFileNameRefusal(typed));
  const TankFileRead read = folder_.Read(*name);
  if (read.error == FileError::NotFound) return ErrorAnswer(404, *name + ": Datei nicht vorhanden");
  if (read.error != FileError::None)
    return ErrorAnswer(409, *name + ": " + Cp437ToUtf8(FileErrorReason(read.error)));
  if (read.empty) return ErrorAnswer(422, *name + ": Datei enthält keine Eingaben");
  const std::string out = "{\"name\": " + Quoted(*name) + ", " + TextsOf(read.file.lines) +
                          ", \"version\": " + Quoted(VersionText(read.file.stamp)) +
                          ", \"editing\": " + (folder_.BeingEdited(*name) ? "true" : "false") +
                          ", \"fields\": " + FieldsJson(read.file.lines) + "}\n";
  return {200, "application/json; charset=utf-8", out, {}};
}

ApiAnswer WebApi::New(std::string_view body) const {
  auto parsed = ParseBody(body);
  if (auto* refusal = std::get_if<ApiAnswer>(&parsed)) return *refusal;
  const json& request = std::get<json>(parsed);
  const std::string typed = TextMember(request, "name", "", kNameWidth);
  const auto name = TankFileName(typed);
  if (!name) return ErrorAnswer(400, TankFileNameRefusal(typed));
  if (folder_.Read(*name).error != FileError::NotFound)
    return ErrorAnswer(409, *name + " besteht schon; zum Bearbeiten öffnen");
  LineArray lines = NewTankLines();
  lines[1] = lines[2] = std::string(static_cast<std::size_t>(kTextWidth), ' ');
  const std::string out = "{\"name\": " + Quoted(*name) + ", " + TextsOf(lines) +
                          ", \"version\": \"\", \"fields\": " + FieldsJson(lines) + "}\n";
  return {200, "application/json; charset=utf-8", out, {}};
}

ApiAnswer WebApi::Compute(std::string_view body) const {
  auto form = FormOfBody(body, folder_);
  if (auto* refusal = std::get_if<ApiAnswer>(&form)) return *refusal;
  const TankForm& tank = std::get<TankForm>(form);
  const auto chain = ChainOptionsOf(tank.body, true);
  if (auto* refusal = std::get_if<ApiAnswer>(&chain)) return *refusal;
  const InputChainResult run = RunInputChain(tank.lines, std::get<ChainOptions>(chain));
  std::string document = InputChainJson(tank.name, tank.lines, run);
  while (!document.empty() && document.back() == '\n') document.pop_back();
  const std::string out = "{\"verdict\": " + WebVerdictJson(Judge(run)) +
                          ",\n\"messages\": " + MessagesJson(run) + ",\n\"result\": " + document +
                          "}\n";
  return {200, "application/json; charset=utf-8", out, {}};
}

ApiAnswer WebApi::Json(std::string_view body) const {
  auto form = FormOfBody(body, folder_);
  if (auto* refusal = std::get_if<ApiAnswer>(&form)) return *refusal;
  const TankForm& tank = std::get<TankForm>(form);
  const auto chain = ChainOptionsOf(tank.body, true);
  if (auto* refusal = std::get_if<ApiAnswer>(&chain)) return *refusal;
  const InputChainResult run = RunInputChain(tank.lines, std::get<ChainOptions>(chain));
  return {200, "application/json; charset=utf-8", InputChainJson(tank.name, tank.lines, run),
          BaseName(tank.name) + ".json"};
}

ApiAnswer WebApi::Save(std::string_view typed, std::string_view body) {
  const auto name = TankFileName(typed);
  if (!name) return ErrorAnswer(400, TankFileNameRefusal(typed));
  auto parsed = ParseBody(body);
  if (auto* refusal = std::get_if<ApiAnswer>(&parsed)) return *refusal;
  json request = std::move(std::get<json>(parsed));
  const std::string version = TextMember(request, "version", "", 64);
  const bool replace = request.contains("replace") && request["replace"] == true;
  request["name"] = *name;
  auto form = FormOf(std::move(request), folder_, true);
  if (auto* refusal = std::get_if<ApiAnswer>(&form)) return *refusal;
  TankForm& tank = std::get<TankForm>(form);
  // What the calculation's save writes: the project and position as the file holds them,
  // or blank-padded to their fields when typed anew (their commas stay commas: they are
  // texts, not numbers), the method letter of the calculation, every field as accepted.
  const TankFileRead onDisk = folder_.Read(*name);
  for (int line : {1, 2}) {
    const bool asStored = onDisk.error == FileError::None &&
                          onDisk.file.lines[line] == tank.lines[line];
    if (!asStored) tank.lines[line].resize(static_cast<std::size_t>(kTextWidth), ' ');
  }
  tank.lines[3] = "W";
  const SaveOutcome saved = folder_.Save(*name, WriteDataFile(tank.lines), version, replace);
  switch (saved.kind) {
    case SaveOutcome::Kind::kChangedOnDisk:
      return ErrorAnswer(409, *name +
                                  " wurde inzwischen geändert; trotzdem speichern? (die Fassung "
                                  "auf der Platte kommt nach " +
                                  BaseName(*name) + ".BAK)");
    case SaveOutcome::Kind::kExists:
      return ErrorAnswer(409, *name + " besteht schon; ersetzen? (die alte Fassung kommt nach " +
                                  BaseName(*name) + ".BAK)");
    case SaveOutcome::Kind::kLocked:
      return ErrorAnswer(409, *name + " ist schon in Bearbeitung (im Dialog); nichts gespeichert");
    case SaveOutcome::Kind::kFailed:
      return ErrorAnswer(500, "Speichern nicht möglich: " +
                                  (saved.failed.empty() ? "" : saved.failed + ": ") +
                                  Cp437ToUtf8(FileErrorReason(saved.error)));
    case SaveOutcome::Kind::kSaved: break;
  }
  const std::string out = "{\"name\": " + Quoted(*name) +
                          ", \"version\": " + Quoted(VersionText(saved.stamp)) +
                          ", \"backup\": " + Quoted(saved.backup) + ", " + TextsOf(tank.lines) +
                          ", \"fields\": " + FieldsJson(tank.lines) + "}\n";
  return {200, "application/json; charset=utf-8", out, {}};
}

ApiAnswer WebApi::Copy(std::string_view typed, std::string_view body) {
  const auto from = TankFileName(typed);
  if (!from) return ErrorAnswer(400, TankFileNameRefusal(typed));
  auto parsed = ParseBody(body);
  if (auto* refusal = std::get_if<ApiAnswer>(&parsed)) return *refusal;
  const json& request = std::get<json>(parsed);
  const std::string toTyped = TextMember(request, "to", "", kNameWidth);
  const auto to = TankFileName(toTyped);
  if (!to) return ErrorAnswer(400, TankFileNameRefusal(toTyped));
  const SaveOutcome copied = folder_.Copy(*from, *to);
  switch (copied.kind) {
    case SaveOutcome::Kind::kExists:
      return ErrorAnswer(409, *to + " besteht schon; nichts kopiert");
    case SaveOutcome::Kind::kFailed:
      return ErrorAnswer(copied.error == FileError::NotFound ? 404 : 500,
                         "Kopieren nicht möglich: " + Cp437ToUtf8(FileErrorReason(copied.error)));
    default: break;
  }
  return {200, "application/json; charset=utf-8", "{\"name\": " + Quoted(*to) + "}\n", {}};
}

ApiAnswer WebApi::Report(std::string_view body) const {
  auto form = FormOfBody(body, folder_);
  if (auto* refusal = std::get_if<ApiAnswer>(&form)) return *refusal;
  TankForm& tank = std::get<TankForm>(form);
  const auto chain = ChainOptionsOf(tank.body, true);
  if (auto* refusal = std::get_if<ApiAnswer>(&chain)) return *refusal;
  const std::string formatName = TextMember(tank.body, "format", "pdf", 8);
  const auto format = ReportFormatNamed(formatName);
  if (!format || *format == ReportFormat::kCp437)
    return ErrorAnswer(400, "Berichtsform \"" + formatName + "\" gibt es hier nicht (pdf, text)");
  bool badDate = false;
  const std::string date = DateOf(tank.body, today_, badDate);
  if (badDate) return ErrorAnswer(400, "kein Datum TT.MM.JJJJ");
  InputChainResult run = RunInputChain(tank.lines, std::get<ChainOptions>(chain));
  if (!run.Passed()) return NoResults(run);
  ReportInput input =
      FileReportInput(run.values, std::move(*run.results()), tank.lines, tank.name, date);
  ReportSigners signers = signers_;
  std::string revision;
  for (const auto& [key, into] :
       {std::pair{"author", &signers.author}, std::pair{"checker", &signers.checker},
        std::pair{"revision", &revision}}) {
    if (!tank.body.contains(key) || tank.body[key].is_null()) continue;
    if (!tank.body[key].is_string())
      return ErrorAnswer(400, std::string("\"") + key + "\" ist kein lesbarer Text", key);
    const std::string& text = tank.body[key].get_ref<const std::string&>();
    if (Characters(text) > static_cast<std::size_t>(kSignerWidth))
      return ErrorAnswer(400,
                         std::string("\"") + key + "\": höchstens " + std::to_string(kSignerWidth) +
                             " Zeichen",
                         key);
    if (!IsPrintableUtf8(text))
      return ErrorAnswer(400, std::string("\"") + key + "\" ist kein lesbarer Text", key);
    *into = text;
  }
  // The facts of the file as F8 gathers them: its digest when the inputs are the file's.
  // (A tank without a name names the folder, which is no file: no digest.)
  input.document = DialogueReportDocument(folder_.Directory() / tank.name, tank.lines, signers);
  input.document.revision = revision;
  const bool pdf = *format == ReportFormat::kPdf;
  if (pdf) input.document.verification = SelfTestLine();
  try {
    return {200, pdf ? "application/pdf" : "text/plain; charset=utf-8",
            RenderReport(input, *format), BaseName(tank.name) + (pdf ? ".pdf" : ".txt")};
  } catch (const PdfError& e) {
    return ErrorAnswer(500, e.what());
  }
}

ApiAnswer WebApi::Ring(std::string_view body) const {
  auto form = FormOfBody(body, folder_);
  if (auto* refusal = std::get_if<ApiAnswer>(&form)) return *refusal;
  const TankForm& tank = std::get<TankForm>(form);
  const auto chain = ChainOptionsOf(tank.body, true);
  if (auto* refusal = std::get_if<ApiAnswer>(&chain)) return *refusal;
  const std::string code = TextMember(tank.body, "case", "NB", 8);
  const LoadCaseRow* row = FindLoadCase(code);
  if (!row || !row->operating)
    return ErrorAnswer(400,
                       "unbekannter Lastfall \"" + code + "\" (" + OperatingCaseCodes(", ") + ")");
  bool badDate = false;
  const std::string date = DateOf(tank.body, today_, badDate);
  if (badDate) return ErrorAnswer(400, "kein Datum TT.MM.JJJJ");
  const InputChainResult run = RunInputChain(tank.lines, std::get<ChainOptions>(chain));
  if (!run.Passed()) return NoResults(run);
  const CalculationResults& r = *run.results();
  const LoadCaseResult* result = r.operating.Get(row->id);
  if (!result)
    return ErrorAnswer(422, "Lastfall " + code + " wird nicht gerechnet (" +
                                std::string(row->rule) + " = 0)");
  try {
    return {200, "image/svg+xml",
            RingPictureFile(PictureFormat::kSvg, *result,
                            RingPictureTitle(tank.name, tank.lines[1], code), date),
            BaseName(tank.name) + "-" + code + ".svg"};
  } catch (const PdfError& e) {
    return ErrorAnswer(500, e.what());
  }
}

ApiAnswer WebApi::Design(std::string_view body) const {
  auto form = FormOfBody(body, folder_);
  if (auto* refusal = std::get_if<ApiAnswer>(&form)) return *refusal;
  const TankForm& tank = std::get<TankForm>(form);
  const auto chain = ChainOptionsOf(tank.body, false);
  if (auto* refusal = std::get_if<ApiAnswer>(&chain)) return *refusal;
  const std::string label = TextMember(tank.body, "vary", kDefaultDesignLabel, 20);
  if (!IsDesignLabel(label))
    return ErrorAnswer(400, "Bemessung variiert " + std::string(kDesignLabels) + ", nicht \"" +
                                label + "\"");
  StudyRange range = DefaultDesignRange(tank.lines, label);
  for (const auto& [key, into] : {std::pair{"from", &range.from}, std::pair{"to", &range.to},
                                  std::pair{"step", &range.step}}) {
    if (!tank.body.contains(key) || tank.body[key].is_null()) continue;
    if (!tank.body[key].is_number())
      return ErrorAnswer(400, std::string("\"") + key + "\" ist keine Zahl");
    *into = tank.body[key].get<double>();
  }
  auto axis = MakeStudyAxis(tank.lines, label, range);
  if (const StudyRefusal* refusal = std::get_if<StudyRefusal>(&axis))
    return ErrorAnswer(400, MessageWords(StudyRefusalMessage(*refusal)));
  if (std::get<StudyAxis>(axis).size() > kMaxWebSweepPoints)
    return ErrorAnswer(400, "mehr als " + std::to_string(kMaxWebSweepPoints) +
                                " Werte; größere Schritte wählen");
  const DesignSearch search = RunDesignSearch(tank.lines, std::get<StudyAxis>(axis), threads_,
                                              std::get<ChainOptions>(chain));
  // The page shows the answer's words and puts its field text into the form.
  const JsonMember answer[] = {
      {"answer-text", Quoted(Cp437ToUtf8(DesignAnswerText(search)))},
      {"answer-field", search.answer ? Quoted(search.candidates[*search.answer].text) : "null"}};
  const std::string out = DesignJson(search, answer);
  return {200, "application/json; charset=utf-8", out, BaseName(tank.name) + "-" + label + ".json"};
}

ApiAnswer WebApi::Sweep(std::string_view body) const {
  auto form = FormOfBody(body, folder_);
  if (auto* refusal = std::get_if<ApiAnswer>(&form)) return *refusal;
  const TankForm& tank = std::get<TankForm>(form);
  const auto chain = ChainOptionsOf(tank.body, false);
  if (auto* refusal = std::get_if<ApiAnswer>(&chain)) return *refusal;
  const json& vary = tank.body.contains("vary") ? tank.body["vary"] : json();
  if (!vary.is_array() || vary.empty() || vary.size() > 2)
    return ErrorAnswer(400, "\"vary\": eine oder zwei Angaben NAME=A:B:S");
  std::vector<StudyAxis> axes;
  for (const json& typed : vary) {
    if (!typed.is_string()) return ErrorAnswer(400, "\"vary\": NAME=A:B:S als Text");
    if (typed.get_ref<const std::string&>().size() > 80)
      return ErrorAnswer(400, "\"vary\": höchstens 80 Zeichen je Angabe");
    const auto parsedVary = ParseStudyVary(typed.get<std::string>());
    if (const StudyRefusal* refusal = std::get_if<StudyRefusal>(&parsedVary))
      return ErrorAnswer(400, MessageWords(StudyRefusalMessage(*refusal)));
    const StudyVary& v = std::get<StudyVary>(parsedVary);
    auto axis = MakeStudyAxis(tank.lines, v.label, v.range);
    if (const StudyRefusal* refusal = std::get_if<StudyRefusal>(&axis))
      return ErrorAnswer(400, MessageWords(StudyRefusalMessage(*refusal)), v.label);
    axes.push_back(std::get<StudyAxis>(std::move(axis)));
  }
  const auto size = SweepSize(axes);
  if (const StudyRefusal* refusal = std::get_if<StudyRefusal>(&size))
    return ErrorAnswer(400, MessageWords(StudyRefusalMessage(*refusal)));
  if (std::get<std::size_t>(size) > kMaxWebSweepPoints)
    return ErrorAnswer(400, std::to_string(std::get<std::size_t>(size)) +
                                " Rechenpunkte; hier höchstens " +
                                std::to_string(kMaxWebSweepPoints) +
                                " (größere mit mulvorak --sweep)");
  const std::string format = TextMember(tank.body, "format", "json", 8);
  if (format != "json" && format != "csv") return ErrorAnswer(400, "\"format\": json oder csv");
  const mulvorak::Sweep sweep =
      RunSweep(tank.lines, std::move(axes), threads_, {}, std::get<ChainOptions>(chain));
  if (format == "csv")
    return {200, "text/csv; charset=utf-8", SweepCsv(sweep), BaseName(tank.name) + "-studie.csv"};
  return {200, "application/json; charset=utf-8", SweepJson(sweep),
          BaseName(tank.name) + "-studie.json"};
}

}  // namespace mulvorak
