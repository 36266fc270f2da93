// The hacek command: it stands in for the application's procedures and calls one entry point.
#include <getopt.h>
#include <hacek/host.h>
#include <hacek/machine.h>
#include <hacek/runtime.h>
#include <unistd.h>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iomanip>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace {

using namespace hacek::standin;
using hacek::host::max_text_length;

// A mistake on the command line is thrown as std::invalid_argument; any other error is a failure.
constexpr int usage_status = 2;
constexpr int failure_status = 1;

// Reads errno as it throws, so a caller comes here straight from the failed call, before another
// library call can overwrite the value.
[[noreturn]] void fail_with_errno(const std::string& file) {
  throw std::system_error(errno, std::generic_category(), file);
}

// std::length_error is not a std::invalid_argument, so main reports it as bad input with status 1
// and leaves out the hint about --help.
[[noreturn]] void fail_too_long(const std::string& origin) {
  throw std::length_error(origin + ": longer than the 65,534 bytes that a text can hold");
}

[[noreturn]] void fail_with_nul(const std::string& origin) {
  throw std::runtime_error(origin + ": holds a NUL byte, which would cut the text short");
}

// The bytes may only reach the buffer of stdout here. A write that fails later shows in flush,
// which is why both check.
void print(std::string_view bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) {
    fail_with_errno("standard output");
  }
}

void flush() {
  if (std::fflush(stdout) != 0) fail_with_errno("standard output");
}

// A text gets the ending that the caller chose, a number gets a LF whatever that is, and NIL
// prints nothing at all, not even the ending.
void print_result(const Value& result, std::string_view text_ending) {
  if (const auto* text = std::get_if<std::string>(&result)) {
    print(*text);
    print(text_ending);
  } else if (const auto* number = std::get_if<std::int32_t>(&result)) {
    print(std::to_string(*number) + '\n');
  }
}

// Reads no further than the first byte too many, so an endless file is refused like a long one.
std::string read_file(const std::string& path) {
  // The pointer closes the file on every way out, the throws included, and does not call fclose
  // when fopen gave null.
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                             std::fclose);
  if (!file) fail_with_errno(path);
  // One byte of room beyond the limit makes the excess visible: a file of 65,534 bytes comes back
  // whole, while one of 70,000 comes back as 65,535 bytes, which call_once refuses by its size.
  std::string text(max_text_length + 1, '\0');
  text.resize(std::fread(text.data(), 1, text.size(), file.get()));
  // A short count from fread means either the end of the file or an error, and only ferror tells
  // them apart.
  if (std::ferror(file.get())) fail_with_errno(path);
  return text;
}

void call_once(const EntryPoint& entry_point, const std::string& word) {
  // A leading @ always means a file, so a text that itself begins with @ has to come from a file
  // or from standard input.
  const bool is_file = word.starts_with('@');
  const std::string origin = is_file ? word.substr(1) : "the argument";
  const std::string text = is_file ? read_file(origin) : word;
  if (text.size() > max_text_length) fail_too_long(origin);
  // Zero bytes are ordinary data in glyphs, so only routines that stop at a NUL refuse them. An
  // argument typed on the command line cannot hold one, so in practice this concerns files.
  if (entry_point.takes == Takes::text && text.find('\0') != std::string::npos) {
    fail_with_nul(origin);
  }
  print_result(call(entry_point.name, {text}), is_file ? "" : "\n");
}

// The next bytes of standard input, as many as have arrived; none at its end.
std::string_view read_input(std::span<char> buffer) {
  flush();  // Whoever waits for an answer gets it before we wait for more.
  const ssize_t size = read(STDIN_FILENO, buffer.data(), static_cast<unsigned>(buffer.size()));
  if (size < 0) fail_with_errno("standard input");
  return {buffer.data(), static_cast<std::size_t>(size)};
}

// Collects a line across as many reads as it takes and makes the call when its LF arrives. If the
// reads give "ab" and then "c\nd", the calls are for "abc" and, at the end of input, for "d".
void call_per_line(const EntryPoint& entry_point) {
  Value argument = std::string();
  // This refers to the string inside argument, so the line is built in place and passed without a
  // copy. Giving argument another type of value would leave the reference dangling.
  auto& line = std::get<std::string>(argument);
  std::uint64_t number = 1;
  const auto where = [&] { return "line " + std::to_string(number); };
  const auto finish_line = [&](std::string_view ending) {
    // Unlike call_once, this refuses a NUL for every entry point, the font loaders included.
    if (line.find('\0') != std::string::npos) fail_with_nul(where());
    print_result(call(entry_point, {&argument, 1}), ending);
    line.clear();
    // Counted only after the call, so that an error names the line still in hand.
    ++number;
  };

  std::vector<char> buffer(1 << 16);
  for (auto input = read_input(buffer); !input.empty(); input = read_input(buffer)) {
    while (true) {
      const std::size_t lf = input.find('\n');
      // Without a LF, lf is npos and substr takes all that is left.
      line += input.substr(0, lf);
      // Checked before the LF is known to exist, so that a line without end cannot fill memory: at
      // most 65,534 bytes are carried over and one buffer of 65,536 is added before the refusal.
      if (line.size() > max_text_length) fail_too_long(where());
      if (lf == std::string_view::npos) break;
      finish_line("\n");
      input.remove_prefix(lf + 1);
    }
  }
  // A last line without a LF still gets its call, and a text result then ends without one too.
  // Input that ends in a LF leaves the line empty here and makes no extra call.
  if (!line.empty()) finish_line("");
}

// A routine would pass over a missing or a further argument in silence.
void check_arguments(const EntryPoint& entry_point, const std::vector<std::string>& words) {
  const bool takes_one = entry_point.takes != Takes::nothing;
  // Only the count is checked. After NAME, a single word such as --trace is therefore accepted as
  // the text itself.
  if (words.size() == (takes_one ? 1 : 0)) return;

  const auto is_option = [](const std::string& word) { return word.starts_with("--"); };
  // The later tests override the earlier ones: two plain words for a text routine keep this
  // advice, no word at all gets the one about -, and a word that looks like an option wins over
  // both.
  const char* advice = "put a text with blanks in quotes, and give one @FILE at a time";
  if (!takes_one || words.empty()) advice = "- alone makes a call for each line of standard input";
  if (std::ranges::any_of(words, is_option)) advice = "options stand before NAME";
  throw std::invalid_argument(std::string(entry_point.name) +
                              (takes_one ? " takes one ARG; " : " takes no ARG; ") + advice);
}

// These two serve both adapters and environments.
std::string names_of(const auto& kinds) {
  std::string names;
  for (const auto& kind : kinds) names.append(names.empty() ? "" : ", ").append(kind.name);
  return names;
}

// Returns a copy of the entry whose name matches exactly. Case counts here, unlike in the name of
// an entry point.
auto choose(const auto& kinds, const std::string& what, const std::string& name) {
  for (const auto& kind : kinds) {
    if (kind.name == name) return kind;
  }
  throw std::invalid_argument("unknown " + what + " '" + name + "'; use one of " + names_of(kinds));
}

std::string help() {
  std::ostringstream out;
  out << R"(Usage: hacek [OPTION...] NAME [ARG]
Calls the entry point NAME (in either case) and prints its result.

A text routine or a font loader takes one ARG; the others take none, or -.
  TEXT   its own bytes, in quotes if it has blanks; a LF follows the result
  @FILE  the bytes of that file; nothing is added to the result
  -      each line of standard input is the text of one call
Texts are bytes in a DOS code page, not UTF-8, and hold at most 65,534 bytes.
A NUL byte is refused, except in the @FILE of a font loader.

Entry points:
)";
  for (const EntryPoint& entry_point : entry_points) {
    // setw holds for one item only, so it is set again for each name.
    out << "  " << std::left << std::setw(12) << entry_point.name << entry_point.summary << '\n';
  }
  // The defaults come from a fresh Machine, not from the global one, which options before --help
  // may already have changed.
  out << "\nThe PC that they run on is simulated: no real screen or processor is touched.\n"
      << "  --adapter KIND  " << names_of(adapters) << " (default " << Machine().adapter.name
      << ")\n"
      << "  --env KIND      " << names_of(environments) << " (default "
      << Machine().environment.name << ")\n"
      << "  --trace         show on standard error what the routine asks of the PC\n";
  out << R"(
Example:
  hacek CS_KAMLAT - < invoice.kam | iconv -f CP852

Exit status: 0 on success, 1 on bad input or a failed write, 2 on wrong usage.
)";
  return out.str();
}

// Options change the global machine as they are met, so all of them are in force before the entry
// point is called, and a repeated option takes its last value.
void run(int argc, char* argv[]) {
  const option options[] = {
      {"adapter", required_argument, nullptr, 'a'},
      {"env", required_argument, nullptr, 'e'},
      {"trace", no_argument, nullptr, 't'},
      {"help", no_argument, nullptr, 'h'},
      {},
  };
  while (true) {
    // getopt_long moves optind on, so the index of the word is kept for the error messages.
    const int word = optind;
    // "+" ends the options at NAME, so a text may begin with a dash; ":" leaves the errors to us.
    const int found = getopt_long(argc, argv, "+:", options, nullptr);
    if (found == -1) break;
    switch (found) {
      case 'a':
        machine.adapter = choose(adapters, "adapter", optarg);
        break;
      case 'e':
        machine.environment = choose(environments, "environment", optarg);
        break;
      case 't':
        machine.trace = &std::cerr;
        break;
      case 'h':
        // Leaves at once: no NAME is needed, and the words after --help are not looked at.
        return print(help());
      case ':':
        throw std::invalid_argument("option '" + std::string(argv[word]) + "' needs a KIND");
      default:
        throw std::invalid_argument("unknown option '" + std::string(argv[word]) + "'");
    }
  }
  if (optind >= argc) throw std::invalid_argument("no entry point named");

  const EntryPoint& entry_point = find_entry_point(argv[optind]);
  const std::vector<std::string> words(argv + optind + 1, argv + argc);
  // Tested before the argument check, so - also works with a routine that takes nothing, which
  // then runs once for each line.
  if (words.size() == 1 && words[0] == "-") return call_per_line(entry_point);
  check_arguments(entry_point, words);
  if (words.empty()) return print_result(call(entry_point, {}), "\n");
  call_once(entry_point, words[0]);
}

void report(std::string message) {
  std::fflush(stdout);                       // The lines before a bad one come first.
  std::ranges::replace(message, '\n', '?');  // A file's name may hold one.
  std::fprintf(stderr, "hacek: %s\n", message.c_str());
}

}  // namespace

int main(int argc, char* argv[]) {
#ifdef _WIN32
  // Text mode would end the input at the first 0x1A and rewrite line ends.
  _setmode(STDIN_FILENO, _O_BINARY);
  _setmode(STDOUT_FILENO, _O_BINARY);
#endif
  try {
    run(argc, argv);
    // Flushed inside the try block, so that output which cannot be written ends in status 1
    // instead of being lost at exit.
    flush();
    return 0;
  } catch (const std::invalid_argument& error) {
    // This handler has to precede the one for std::exception, a base class that would catch the
    // mistake first and give status 1.
    report(std::string(error.what()) + " (see hacek --help)");
    return usage_status;
  } catch (const std::exception& error) {
    report(error.what());
    return failure_status;
  }
}
