// The subcommands' define functions, one a subcommand: each adds its
// options to the CLI11 command it is given and returns what runs it once
// they are parsed (cli/Subcommand.h).
#pragma once

#include <string>

#include "cli/Subcommand.h"

namespace meridex::cli {

CommandRun defineReduce(CLI::App& command);
CommandRun defineSight(CLI::App& command);
CommandRun defineFix(CLI::App& command);
CommandRun defineTable(CLI::App& command);
CommandRun defineAccuracy(CLI::App& command);
CommandRun defineAlmanac(CLI::App& command);
CommandRun definePlan(CLI::App& command);
CommandRun defineIdentify(CLI::App& command);
CommandRun defineSail(CLI::App& command);
CommandRun defineCompass(CLI::App& command);
CommandRun defineLunar(CLI::App& command);
CommandRun defineNoon(CLI::App& command);
CommandRun definePolaris(CLI::App& command);

// The text of `meridex --help`.
std::string programHelpText();

}  // namespace meridex::cli
