// The --file loops of reduce and sight write their results in blocks, but
// answer each line before they wait for the next one: a line typed at a
// terminal is answered as it comes.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/Cli.h"

namespace meridex::testing {
namespace {

// Gives its lines one at a time, as a terminal does, with nothing more
// waiting until the next one is asked for; before each it notes how much
// the command had written by then.
class LineAtATime : public std::streambuf {
public:
  LineAtATime(std::vector<std::string> lines, const std::ostringstream& out) : lines_(std::move(lines)), out_(out) {}
  std::vector<std::size_t> writtenBefore;  // output written before line i was given

protected:
  int_type underflow() override {
    if (next_ >= lines_.size()) return traits_type::eof();
    writtenBefore.push_back(out_.str().size());
    current_ = lines_[next_++];
    setg(current_.data(), current_.data(), current_.data() + current_.size());
    return traits_type::to_int_type(current_[0]);
  }

private:
  std::vector<std::string> lines_;
  const std::ostringstream& out_;
  std::string current_;
  std::size_t next_ = 0;
};

// Counts the writes that reach it.
class CountedWrites : public std::stringbuf {
public:
  int writes = 0;

protected:
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    ++writes;
    return std::stringbuf::xsputn(s, n);
  }
};

struct LoopCase {
  std::vector<std::string> args;
  std::string line;
};

const LoopCase loopCases[] = {
    {{"reduce", "--file", "-"}, "--lat 30N --dec 20N --ho 40 --gha 100 --lon 60W\n"},
    {{"reduce", "--json", "--file", "-"}, "--lat 30N --dec 20N --ho 40 --gha 100 --lon 60W\n"},
    {{"sight", "--file", "-"}, "--body Sun --ho 35 --time 2026-12-24T15:32:10Z --lat 30N --lon 60W\n"},
    {{"sight", "--json", "--file", "-"}, "--body Sun --ho 35 --time 2026-12-24T15:32:10Z --lat 30N --lon 60W\n"},
};

TEST(CliLoopOutput, EachLineIsAnsweredBeforeTheNextIsRead) {
  for (const LoopCase& c : loopCases) {
    SCOPED_TRACE(c.args[0] + (c.args[1] == "--json" ? " --json" : ""));
    std::ostringstream out, err;
    LineAtATime lines({c.line, "# a comment\n", c.line, c.line}, out);
    std::istream in(&lines);
    ASSERT_EQ(cli::runSubcommand(c.args, in, out, err), 0) << err.str();
    ASSERT_EQ(lines.writtenBefore.size(), 4u);
    EXPECT_EQ(lines.writtenBefore[0], 0u);
    // The first line's answer is out before the comment is read, and the
    // comment's line leaves what was written as it was.
    EXPECT_GT(lines.writtenBefore[1], 0u);
    EXPECT_EQ(lines.writtenBefore[2], lines.writtenBefore[1]);
    EXPECT_GT(lines.writtenBefore[3], lines.writtenBefore[2]);
    EXPECT_GT(out.str().size(), lines.writtenBefore[3]);
  }
}

TEST(CliLoopOutput, AFileIsWrittenInBlocks) {
  for (const LoopCase& c : loopCases) {
    SCOPED_TRACE(c.args[0] + (c.args[1] == "--json" ? " --json" : ""));
    std::string input;
    for (int i = 0; i < 200; ++i) input += c.line;
    std::istringstream in(input);
    CountedWrites buffer;
    std::ostream out(&buffer);
    std::ostringstream err, one;
    ASSERT_EQ(cli::runSubcommand(c.args, in, out, err), 0) << err.str();
    std::istringstream oneIn(c.line);
    ASSERT_EQ(cli::runSubcommand(c.args, oneIn, one, err), 0) << err.str();
    // The same text as 200 runs of the line would give, in few writes.
    EXPECT_GT(buffer.str().size(), 199 * one.str().size());
    EXPECT_LE(buffer.writes, 1 + static_cast<int>(buffer.str().size() / (64 * 1024)) + 1);
  }
}

}  // namespace
}  // namespace meridex::testing
