#include "shell/command_table.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "report/report.hpp"
#include "shell/check_command.hpp"
#include "shell/design_command.hpp"
#include "shell/fe_command.hpp"
#include "shell/json_command.hpp"
#include "shell/plot_command.hpp"
#include "shell/print_command.hpp"
#include "shell/selftest_command.hpp"
#include "shell/sweep_command.hpp"

namespace mulvorak {

namespace {

// --serve is the web front end's, which sits beside the shell: main runs it before the batch
// environment and its threads are made (the server blocks the ending signals for every
// thread it starts). Its row gives its lines of --help; its options are its own and take no
// part in the abbreviation rule of the batch commands.
constinit const BatchCommand kServeCommand{
    .name = "serve",
    .usage =
        [] {
          return std::string(
              "  mulvorak --serve [--port N] [--open] [--bind ADRESSE] [ORDNER]\n"
              "                                   die Eingabe-Dateien im Browser (nur 127.0.0.1, Port\n"
              "                                   8437 oder der nächste freie; Ende mit Strg+C)\n");
        },
};

constinit const BatchCommand* const kCommands[] = {
    &kPrintCommand, &kJsonCommand,     &kPlotCommand, &kDesignCommand, &kSweepCommand,
    &kCheckCommand, &kSelfTestCommand, &kFeCommand,   &kServeCommand,
};

constexpr const char* kUsageHead =
    "Aufruf:\n"
    "  mulvorak                         der Dialog (im Terminal, mindestens 80 x 25)\n";
constexpr const char* kUsageTail =
    "  mulvorak --help | --version\n"
    "NAME ohne Ordner und ohne .ZUB ist eine Eingabe-Datei des aktuellen Verzeichnisses\n"
    "wie im Dialog (TANK1 für TANK1.ZUB); mit Ordner oder .ZUB ein Pfad (./TANK1,\n"
    "daten/tank1.zub).\n"
    "Exit-Status: 0 erfolgreich, 1 Datei, Drucker oder Ausgabe nicht möglich,\n"
    "2 Prüfung einer Maske oder der Rechnung nicht bestanden (--design: kein Wert\n"
    "besteht; --selftest: ein Fall nicht bestanden), 3 mit --check: nicht jede Datei\n"
    "besteht, 64 falscher Aufruf.\n";

// The getopt rows a row's call is parsed with, nothing for a row without options.
const option* OptionsOf(const BatchCommand& command) {
  return command.group ? command.group->options : command.ownOptions;
}

}  // namespace

bool CommandOptions::Is(std::string_view commandName) const {
  return command && command->name == commandName;
}

std::span<const BatchCommand* const> BatchCommands() { return kCommands; }

const std::string& Usage() {
  static const std::string text = [] {
    std::string usage = kUsageHead;
    for (const BatchCommand* command : kCommands) usage += command->usage();
    return usage + kUsageTail;
  }();
  return text;
}

// --version in the usual form: name and package version (from the build), the date of the
// program's state as the report's page line names it, copyright, licence and warranty.
std::string VersionText() {
  return std::string("mulvorak (Mulvorak) " MULVORAK_VERSION "\n") + kProgramDate + "\n" +
         "Copyright (C) 2026 Die Mulvorak-Autoren\n"
         "Lizenz Apache-2.0: Apache License, Version 2.0 <https://www.apache.org/licenses/LICENSE-2.0>\n"
         "Dies ist freie Software: Sie dürfen sie verändern und weitergeben.\n"
         "Es gibt KEINE GARANTIE, soweit gesetzlich zulässig.\n";
}

std::vector<std::string> LongOptionsStartingWith(std::string_view argument) {
  if (!argument.starts_with("--")) return {};
  const std::string_view name = argument.substr(2, argument.find('=') - 2);
  if (name.empty()) return {};
  std::vector<std::string> names;
  for (const BatchCommand* command : kCommands) {
    const option* table = OptionsOf(*command);
    if (!table) continue;
    for (const option* o = table; o->name; ++o) {
      if (o->name == name) return {o->name};
      if (std::string_view(o->name).starts_with(name) &&
          std::find(names.begin(), names.end(), o->name) == names.end())
        names.push_back(o->name);
    }
  }
  return names;
}

int UnknownOption(std::string_view argument, std::ostream& err) {
  const std::vector<std::string> names = LongOptionsStartingWith(argument);
  if (names.size() < 2) return UsageError(err, "unbekannte Option: " + std::string(argument));
  std::string list;
  for (const std::string& n : names) list += (list.empty() ? "--" : ", --") + n;
  return UsageError(err, "mehrdeutig: " + std::string(argument.substr(0, argument.find('='))) +
                             " (" + list + ")");
}

int MissingValue(std::string_view argument, std::ostream& err) {
  return UsageError(err, "Option ohne Wert: " + std::string(argument));
}

}  // namespace mulvorak
