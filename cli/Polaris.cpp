// `meridex polaris`: the latitude from the altitude of Polaris, exactly
// and in the almanac's form, from the command line or one sight a line of
// --file.
#include <istream>
#include <memory>
#include <ostream>

#include <CLI/CLI.hpp>

#include "cli/Cli.h"
#include "cli/Commands.h"
#include "cli/FileResults.h"
#include "cli/InputFile.h"
#include "cli/LineWords.h"
#include "cli/NoonInput.h"
#include "cli/OutputFile.h"
#include "report/NoonReport.h"
#include "report/Warnings.h"

namespace meridex::cli {

namespace {

// `values` has one slot for each entry of noonOptions(), at the same index. CLI11 keeps references
// to the slots, so the vector must not be resized once options are bound.
struct PolarisArguments {
  std::vector<std::string> values = std::vector<std::string>(noonOptions().size());
  bool precise = false;
  bool json = false;
  std::string file;
};

// Works one sight from entry to output and returns the error line, empty on success, leaving the
// caller to report it. Results go to io.out and warnings to io.err. A line number of 0 means a
// sight from the command line, whose warnings carry no "line N: " prefix.
std::string printPolaris(const NoonEntry& entry, bool json, bool jsonLines, bool first, long lineNumber,
                         CommandStreams& io) {
  const Parsed<PolarisRequest> request = readPolarisRequest(entry);
  if (!request) return request.error;
  const PolarisResult result = workPolaris(*request);
  if (result.status != PolarisStatus::ok) return report::polarisRefusal(result, io.notation);
  const std::string prefix = lineNumber > 0 ? "line " + std::to_string(lineNumber) + ": " : std::string();
  report::printWarnings(io.err, "meridex polaris", result.warnings, io.notation, prefix);
  if (json) {
    writeJsonResult(io.out, report::polarisJson(*request, result, io.notation), lineNumber, jsonLines);
  } else {
    writeTextResult(io.out, report::polarisLines(*request, result, io.notation), first, lineNumber);
  }
  return {};
}

}  // namespace

CommandRun definePolaris(CLI::App& command) {
  auto a = std::make_shared<PolarisArguments>();
  const auto options = noonOptions();
  for (std::size_t i = 0; i < options.size(); ++i) {
    // Options that do not belong to this command are skipped but keep their slot, so the index
    // still matches the list.
    if (!options[i].polaris) continue;
    command.add_option(options[i].name, a->values[i], options[i].help)->type_name(options[i].type);
  }
  command.add_flag("--precise", a->precise, preciseHelp);
  command.add_flag("--json", a->json, "every value as JSON (JSON Lines with --file)");
  command.add_option("--file", a->file, "read one sight per line from FILE, or standard input for -")
      ->type_name("FILE");
  return [a, &command](CommandStreams& io) {
    NoonEntry base;
    const auto list = noonOptions();
    for (std::size_t i = 0; i < list.size(); ++i) {
      // The flag is tested before the count because CLI11 throws when asked for an option that was
      // not registered. Only options actually given are copied, through the member pointer in the
      // list, so the rest of `base` keeps its starting values.
      if (list[i].polaris && command.count(list[i].name) > 0) base.*list[i].entry = a->values[i];
    }
    base.precise = a->precise;
    if (command.count("--file") > 0) {
      // The options given beside --file travel in `base`, which noonLogFile receives along with
      // the input.
      return readInputFile(a->file, io.in, io.err, "meridex polaris",
                           [&](std::istream& input) {
                             return noonLogFile(input, base, true, "meridex polaris", io.out, io.err,
                                                [&](const NoonEntry& entry, bool first, long number) {
                                                  return printPolaris(entry, a->json, true, first, number, io);
                                                });
                           });
    }
    // A single sight is the first and has no line number; its error is a usage error.
    const std::string error = printPolaris(base, a->json, false, true, 0, io);
    if (!error.empty()) {
      io.err << "meridex polaris: " << error << '\n';
      return statusUsage;
    }
    return statusOk;
  };
}

}  // namespace meridex::cli
