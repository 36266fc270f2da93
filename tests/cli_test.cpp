// The hacek executable, run from a shell.
#include <gtest/gtest.h>
#include <hacek/runtime.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using std::string;

struct Outcome {
  int status;
  string out, err;
};

// Each test works in a folder of its own.
class Command : public testing::Test {
 protected:
  // mkdtemp replaces the six X in place, so folder_ must be writable and end in them. A failed
  // assertion here keeps the test body from running.
  void SetUp() override { ASSERT_NE(mkdtemp(folder_.data()), nullptr); }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // The temporary stream is closed at the end of the statement, so the bytes are on file before a
  // command reads them. Binary mode keeps NUL and CR LF as given.
  void write(const string& name, const string& bytes) const {
    std::ofstream(folder_ + '/' + name, std::ios::binary) << bytes;
  }

  // The command goes through a script file, so its quotes and line breaks need no escaping for
  // std::system. The names script, out and err are thereby taken in the folder. Standard input is
  // closed, so a command that reads it has to bring its own pipe or redirection.
  Outcome shell(const string& command) const {
    write("script", "PATH='" HACEK_DIRECTORY "':$PATH\n" + command);
    const int status = std::system(("cd '" + folder_ + "' && sh script >out 2>err <&-").c_str());
    // std::system gives a wait status, from which the exit code must be extracted. In a pipeline
    // that is the code of the last command.
    return {WEXITSTATUS(status), read("out"), read("err")};
  }

 private:
  string read(const string& name) const {
    std::ifstream file(folder_ + '/' + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
  }

  string folder_ = testing::TempDir() + "hacek-XXXXXX";
};

TEST_F(Command, PrintsResults) {
  write("longest", string(65'534, 'a'));
  // The cases differ in their line ends. A text given as an argument is printed with a newline
  // added, but the result for @FILE is not, as @longest shows. With "-" there is one call for each
  // input line, and a text result ends as its line did: the last line "@b" has no newline and gets
  // none, nor is it taken for a file name. A number gets its newline regardless, hence "3\n3\n"
  // for two lines of which the second is unterminated. NIL prints nothing.
  const string cases[][2] = {
      {"hacek CS_ORDKAM chata", "\x5B\x68\x41\x7D\x41\n"},
      {"hacek cs_UppKam 'one two'", "ONE TWO\n"},
      {"hacek CS_UPPKAM ''", "\n"},
      {"hacek CS_UPPKAM --help", "--HELP\n"},
      {R"(printf 'a\r\nb\n' >file; hacek CS_UPPKAM @file)", "A\r\nB\n"},
      {"hacek CS_UPPKAM @longest", string(65'534, 'A')},
      {R"(printf 'a\r\n\n@b' | hacek CS_UPPKAM -)", "A\r\n\n@B"},
      {"hacek CS_UPPKAM - </dev/null", ""},
      {R"(printf 'a\nb' | hacek CS_GETCARD -)", "3\n3\n"},
      {"hacek OL_YIELD", ""},
      {"(echo abc; cat longest; echo) | hacek CS_UPPKAM -", "ABC\n" + string(65'534, 'A') + '\n'},
      // The input stays open until the answer has come.
      {"mkfifo pipe; { echo a; read -r line <pipe; echo \"$line\" >answer; } |"
       "timeout 30 hacek CS_UPPKAM - >pipe && cat answer",
       "A\n"},
  };
  for (const auto& [command, expected] : cases) {
    SCOPED_TRACE(command);
    const auto [status, out, err] = shell(command);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, expected);
    EXPECT_EQ(err, "");
  }
}

TEST_F(Command, TracesTheChosenMachine) {
  // 4080 is 255 glyphs of 16 bytes, the least that CS_LOADVGA loads. With one byte fewer there
  // would be no interrupt to trace.
  write("font", string(4080, '\0'));
  const string cases[][3] = {
      {"hacek --adapter mda --trace CS_GETCARD", "0\n", "PEEK 0040:0063\n"},
      {"hacek --trace CS_LOADVGA @font", "", "INT 10h AX=1100 BX=1000 CX=00FF DX=0000\n"},
      {"hacek --env os2 --trace OL_YIELD", "",
       "INT 2Fh AX=4010 BX=0000 CX=0000 DX=0000\n"
       "INT 2Fh AX=1680 BX=0000 CX=0000 DX=0000\n"},
  };
  for (const auto& [command, result, trace] : cases) {
    SCOPED_TRACE(command);
    const auto [status, out, err] = shell(command);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, result);
    EXPECT_EQ(err, trace);
  }
}

TEST_F(Command, ReportsEachErrorInOneLine) {
  // One byte over the limit and exactly at it, so that a case fails for its length only where it
  // uses the first.
  write("long", string(65'535, 'a'));
  write("longest", string(65'534, 'a'));
  const struct {
    string command;
    int status;
    string mentions;
    string out = "";
  } cases[] = {
      {"hacek", 2, "no entry point"},
      {"hacek CS_NOTHING", 2, "CS_NOTHING"},
      {"hacek --nothing CS_UPPKAM", 2, "--nothing"},
      {"hacek --adapter", 2, "needs a KIND"},
      {"hacek --adapter xga CS_GETCARD", 2, "mda, cga, ega, vga, ega-mono, vga-mono"},
      {"hacek --env cpm OL_YIELD", 2, "dos, 8086, os2, v86, dpmi, dpmi-ring0"},
      {"hacek -xy CS_UPPKAM", 2, "-xy"},
      {"echo a | hacek CS_KAMLAT", 2, "standard input"},
      {"hacek CS_LOADVGA", 2, "takes one ARG"},
      {"hacek cs_UppKam one two", 2, "quotes"},
      {"hacek CS_UPPKAM - two", 2, "takes one ARG"},
      {"hacek CS_KAMLAT @longest @longest", 2, "one @FILE at a time"},
      {"echo a | hacek CS_KAMLAT - --trace", 2, "options stand before NAME"},
      {"hacek CS_GETCARD --adapter ega", 2, "options stand before NAME"},
      {"hacek OL_YIELD ''", 2, "takes no ARG"},
      {R"(printf 'a\nb\0c' >file; hacek CS_UPPKAM @file)", 1, "file: holds a NUL"},
      {"hacek CS_UPPKAM @absent", 1, "absent: No such file"},
      {"hacek CS_UPPKAM '@two\nlines'", 1, "two?lines"},
      {"hacek CS_UPPKAM @.", 1, ".: Is a directory"},
      {"hacek CS_UPPKAM @long", 1, "long: longer than"},
      {"hacek CS_UPPKAM @/dev/zero", 1, "/dev/zero: longer than"},
      {"hacek CS_UPPKAM $(cat long)", 1, "argument: longer than"},
      {"hacek CS_UPPKAM - <.", 1, "standard input"},
      {"(echo a; cat long; echo) >in; hacek CS_UPPKAM - <in", 1, "line 2: longer than", "A\n"},
      {"hacek CS_UPPKAM - </dev/zero", 1, "line 1: longer than"},
      {R"(printf 'a\nb\nc\0d\ne\n' | hacek CS_UPPKAM -)", 1, "line 3: holds a NUL", "A\nB\n"},
      {"hacek CS_UPPKAM a >/dev/full", 1, "standard output: No space"},
      {"yes 2>&- | hacek CS_UPPKAM - >/dev/full", 1, "standard output: No space"},
      {"hacek CS_UPPKAM - <longest >/dev/full", 1, "standard output: No space"},
      {"hacek --help >/dev/full", 1, "standard output: No space"},
  };
  for (const auto& expected : cases) {
    SCOPED_TRACE(expected.command);
    const auto [status, out, err] = shell(expected.command);
    EXPECT_EQ(status, expected.status);
    EXPECT_EQ(out, expected.out);
    // The first newline must be the last character, which makes it one line; that is why the line
    // break in '@two\nlines' has to appear as "?". The prefix is tested first because for an empty
    // err both npos and size() - 1 would be the largest size_t and compare equal.
    EXPECT_TRUE(err.starts_with("hacek: ") && err.find('\n') == err.size() - 1) << err;
    EXPECT_NE(err.find(expected.mentions), string::npos) << err;
  }
}

TEST_F(Command, CarriesAMegabyteToKamenickyAndBack) {
  string text;
  for (std::size_t line = 0; text.size() < 1'500'000; ++line) {
    // The 0 to 400 leading blanks vary the line lengths, so line ends do not recur at a fixed
    // distance. Fifteen letters of the sentence shrink from two bytes to one in CP852, which still
    // leaves well over a megabyte.
    text += string(line % 401, ' ') + "Příliš žluťoučký kůň úpěl ďábelské ódy.\r\n";
  }
  write("utf8", text);
  // The first cmp must find a difference, or a command that merely copied its input would pass the
  // round trip. The status checked at the end is that of the second cmp.
  const auto [status, out, err] = shell(
      "iconv -f UTF-8 -t CP852 utf8 >latin2 && hacek CS_LATKAM - <latin2 >kamenicky &&"
      "! cmp -s latin2 kamenicky && hacek CS_KAMLAT - <kamenicky | cmp latin2 -");
  EXPECT_EQ(status, 0) << out << err;
}

TEST_F(Command, HelpListsTheEntryPoints) {
  const Outcome help = shell("hacek --help");
  EXPECT_EQ(help.status, 0);
  for (const auto& entry_point : hacek::standin::entry_points) {
    EXPECT_NE(help.out.find(entry_point.name), string::npos) << entry_point.name;
  }
}

}  // namespace
