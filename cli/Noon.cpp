// `meridex noon`: the meridian passage of a body at the moving DR, the
// latitude by meridian altitude and the longitude by the time of noon, from
// the command line or one sight a line of --file.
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

// CLI11 writes into these fields while it parses and the run returned by defineNoon reads them
// later. values[i] belongs to noonOptions()[i]; it is sized here once and must not be resized
// after binding, since the options hold references to its elements.
struct NoonArguments {
  // The values of noonOptions(), in its order, bound to CLI11.
  std::vector<std::string> values = std::vector<std::string>(noonOptions().size());
  bool lower = false;
  bool precise = false;
  bool json = false;
  std::string file;
};

// Works one noon sight and prints it; returns the error line, or nothing.
std::string printNoon(const NoonEntry& entry, bool json, bool jsonLines, bool first, long lineNumber,
                      CommandStreams& io) {
  // A sight refused here or by workNoon returns before anything is written, so a failed sight
  // leaves no partial result on the output.
  const Parsed<NoonJob> job = readNoonRequest(entry);
  if (!job) return job.error;
  const NoonResult result = workNoon(job->request);
  if (result.status != NoonStatus::ok) return report::noonRefusal(result, job->context, io.notation);
  const std::string prefix = lineNumber > 0 ? "line " + std::to_string(lineNumber) + ": " : std::string();
  report::printWarnings(io.err, "meridex noon", result.warnings, io.notation, prefix);
  if (json) {
    writeJsonResult(io.out, report::noonJson(job->request, result, job->context, io.notation), lineNumber,
                    jsonLines);
  } else {
    writeTextResult(io.out, report::noonLines(job->request, result, job->context, io.notation), first, lineNumber);
  }
  return {};
}

}  // namespace

CommandRun defineNoon(CLI::App& command) {
  // Shared ownership keeps the bound storage alive after this function returns: the callable below
  // holds a copy of the pointer.
  auto a = std::make_shared<NoonArguments>();
  const auto options = noonOptions();
  for (std::size_t i = 0; i < options.size(); ++i) {
    command.add_option(options[i].name, a->values[i], options[i].help)->type_name(options[i].type);
  }
  command.add_flag("--lower", a->lower, "the lower transit (LHA 180), below the pole");
  command.add_flag("--precise", a->precise, preciseHelp);
  command.add_flag("--json", a->json, "every value as JSON (JSON Lines with --file)");
  command.add_option("--file", a->file, "read one sight per line from FILE, or standard input for -")
      ->type_name("FILE");
  // The command is captured by reference, so it must outlive the returned callable.
  return [a, &command](CommandStreams& io) {
    NoonEntry base;
    const auto list = noonOptions();
    for (std::size_t i = 0; i < list.size(); ++i) {
      // An option that was not given stays empty rather than becoming an empty text, which lets
      // readNoonRequest choose defaults and mergedEntry tell given values from absent ones.
      if (command.count(list[i].name) > 0) base.*list[i].entry = a->values[i];
    }
    base.lower = a->lower;
    base.precise = a->precise;
    if (command.count("--file") > 0) {
      return readInputFile(a->file, io.in, io.err, "meridex noon",
                           [&](std::istream& input) {
                             // The command line's values serve as defaults for each line of the
                             // file; false selects the noon options, not the Polaris ones.
                             return noonLogFile(input, base, false, "meridex noon", io.out, io.err,
                                                [&](const NoonEntry& entry, bool first, long number) {
                                                  return printNoon(entry, a->json, true, first, number, io);
                                                });
                           });
    }
    const std::string error = printNoon(base, a->json, false, true, 0, io);
    if (!error.empty()) {
      io.err << "meridex noon: " << error << '\n';
      return statusUsage;
    }
    return statusOk;
  };
}

}  // namespace meridex::cli
