#include "shell/batch.hpp"

#include <getopt.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/usable_cpus.hpp"
#include "shell/command_table.hpp"
#include "shell/report_options.hpp"
#include "shell/study_options.hpp"

namespace mulvorak {

namespace {

char UpperCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// A bare file name by the dialogue's rule: upper case, ".ZUB" appended when it has no
// extension.
std::string BareFileName(std::string_view typed) {
  std::string name(typed);
  for (char& c : name) c = UpperCase(c);
  if (name.find('.') == std::string::npos) name += ".ZUB";
  return name;
}

// The group a call is parsed with: the studies' when an argument names --design or --sweep
// alone (also abbreviated, --sw), since their --json is a switch; else the report commands'.
const OptionGroup& GroupOfCall(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::vector<std::string> names = LongOptionsStartingWith(argv[i]);
    if (names.size() != 1) continue;
    for (const BatchCommand* command : BatchCommands())
      if (command->group == &kStudyOptions && command->name == names.front()) return kStudyOptions;
  }
  return kReportOptions;
}

// The command of the group that an option's letter names, nothing for another option.
const BatchCommand* CommandOfLetter(const OptionGroup& group, int letter) {
  for (const option* o = group.options; o->name; ++o) {
    if (o->val != letter) continue;
    for (const BatchCommand* command : BatchCommands())
      if (command->group == &group && command->name == o->name) return command;
  }
  return nullptr;
}

// The commands of the group as words name them: "--print, --json" and, before the last,
// `last` (" und ", " oder ").
std::string CommandsOf(const OptionGroup& group, std::string_view last) {
  std::vector<std::string_view> names;
  for (const BatchCommand* command : BatchCommands())
    if (command->group == &group) names.push_back(command->name);
  std::string words;
  for (std::size_t i = 0; i < names.size(); ++i)
    words += std::string(i == 0                  ? ""
                         : i + 1 == names.size() ? last
                                                 : ", ") +
             "--" + std::string(names[i]);
  return words;
}

// Parses with getopt_long by the table of the call's group; a usage error is reported and
// returned as its exit status.
std::optional<int> Parse(int argc, char** argv, CommandOptions& options, std::ostream& err) {
  // An abbreviation names one option of all the rows or none: one that getopt_long would
  // take from its own table alone (--s for --sketch) is refused as well.
  for (int i = 1; i < argc; ++i)
    if (LongOptionsStartingWith(argv[i]).size() > 1) return UnknownOption(argv[i], err);
  const OptionGroup& group = GroupOfCall(argc, argv);
  optind = 0;  // a fresh scan, also when called more than once in a process
  opterr = 0;  // the messages are the program's own
  int c;
  while ((c = getopt_long(argc, argv, ":o:hV", group.options, nullptr)) != -1) {
    if (const BatchCommand* named = CommandOfLetter(group, c)) {
      if (options.command) return UsageError(err, "nur eine von " + CommandsOf(group, " und "));
      options.command = named;
      options.name = optarg;
      continue;
    }
    switch (c) {
      case 'o': options.output = optarg; break;
      case 'h': options.help = true; break;
      case 'V': options.version = true; break;
      case ':': return MissingValue(argv[optind - 1], err);
      case '?': return UnknownOption(argv[optind - 1], err);
      default:
        if (const auto status = group.take(c, optarg, options, err)) return status;
    }
  }
  if (options.help || options.version) return std::nullopt;
  if (options.command && options.command->moreNames)
    options.moreNames.assign(argv + optind, argv + argc);
  else if (optind < argc)
    return UsageError(err, std::string("unerwartetes Argument: ") + argv[optind]);
  // Also a call whose command name was taken as another option's value ("--vary --sweep").
  if (!options.command) return UsageError(err, CommandsOf(group, " oder ") + " fehlt");
  return group.check(options, err);
}

}  // namespace

int StudyThreads(const BatchEnvironment& env) {
  return env.threads > 0 ? env.threads : UsableCpus();
}

int UsageError(std::ostream& err, const std::string& what) {
  err << "mulvorak: " << what << "\n"
      << "Hilfe: mulvorak --help\n";
  return kExitUsage;
}

std::optional<BatchInputFile> ResolveBatchInputFile(std::string_view typed,
                                                    const std::filesystem::path& directory) {
  if (typed.empty() || typed.find('\0') != std::string_view::npos) return std::nullopt;
  const bool hasFolder = typed.find('/') != std::string_view::npos;
  const bool zub = typed.size() > 4 && (typed.ends_with(".ZUB") || typed.ends_with(".zub"));
  BatchInputFile file;
  file.shown = hasFolder || zub ? std::string(typed) : BareFileName(typed);
  file.path = file.shown;
  std::error_code error;
  if (!hasFolder && std::filesystem::symlink_status(directory / file.path, error).type() ==
                        std::filesystem::file_type::not_found) {
    const auto sameIgnoringCase = [](std::string_view a, std::string_view b) {
      return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return UpperCase(x) == UpperCase(y);
             });
    };
    std::vector<std::string> matches;
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
      const std::string name = it->path().filename().string();
      if (sameIgnoringCase(name, file.shown)) matches.push_back(name);
    }
    std::sort(matches.begin(), matches.end());
    if (matches.size() == 1) {
      file.path = file.shown = matches.front();
    } else {
      for (const std::string& m : matches)
        file.ambiguity += (file.ambiguity.empty() ? "" : ", ") + m;
    }
  }
  file.name = file.path.filename().string();
  if (file.name.empty()) file.name = file.shown;
  return file;
}

std::optional<std::string> NewFileName(std::string_view typed) {
  if (typed.empty() || typed == "." || typed == ".." ||
      typed.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos)
    return std::nullopt;
  return BareFileName(typed);
}

int RunCommandLine(int argc, char** argv, const BatchEnvironment& env, std::ostream& out,
                   std::ostream& err) {
  // The commands that parse their arguments themselves come first, in table order.
  for (const BatchCommand* command : BatchCommands())
    if (command->isCalled && command->isCalled(argc, argv))
      return command->runCall(argc, argv, env, out, err);
  CommandOptions options;
  if (const auto status = Parse(argc, argv, options, err)) return *status;
  if (options.help) {
    out << Usage();
    return kExitOk;
  }
  if (options.version) {
    out << VersionText();
    return kExitOk;
  }
  return options.command->run(options, env, out, err);
}

}  // namespace mulvorak
