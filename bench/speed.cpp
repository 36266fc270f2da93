// Whole calls through the stand-in, beside a bare loop and the C library on the same text.
// scripts/bench makes the files and the locale that this reads from its working folder.
#include <benchmark/benchmark.h>
#include <hacek/runtime.h>
#include <iconv.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace hacek::standin;
using std::string;

constexpr std::size_t record_sizes[] = {40, 255, 65'534};

// Enough different text that the branch predictor cannot learn it.
constexpr std::size_t text_size = 4 * std::size_t{65'534};

string read_text(const string& path) {
  std::ifstream file(path, std::ios::binary);
  const string text(std::istreambuf_iterator<char>(file), {});
  if (text.size() < text_size) throw std::runtime_error(path + " is missing or too short");
  return text.substr(0, text_size);
}

// For each record size, a benchmark whose iteration does the work on every record of the file.
void add(const string& name, const string& path, auto work) {
  const string text = read_text(path);
  for (const std::size_t size : record_sizes) {
    std::vector<Value> records;
    for (std::size_t at = 0; at + size <= text.size(); at += size) {
      records.emplace_back(text.substr(at, size));
    }
    const string full_name = name + '/' + std::to_string(size);
    benchmark::RegisterBenchmark(full_name.c_str(), [records, work](benchmark::State& state) {
      for ([[maybe_unused]] auto iteration : state) {
        for (const Value& record : records) work(record);
      }
    });
  }
}

void add_routine(const string& name, const string& path) {
  add(name, path, [&entry_point = find_entry_point(name)](const Value& record) {
    benchmark::DoNotOptimize(call(entry_point, {&record, 1}));
  });
}

void add_command(const char* name, const char* command) {
  benchmark::RegisterBenchmark(name, [command](benchmark::State& state) {
    for ([[maybe_unused]] auto iteration : state) {
      if (std::system(command) != 0) throw std::runtime_error(string("failed: ") + command);
    }
  })->UseRealTime();
}

std::array<char, 256> table;
std::array<char, 1 << 20> output;

void bare_loop(const Value& record) {
  // A table that it can see tempts the compiler into vector code, which is slower and would flatter
  // the routines.
  const char* hidden = table.data();
  benchmark::DoNotOptimize(hidden);
  std::ranges::transform(std::get<string>(record), output.begin(),
                         [hidden](unsigned char b) { return hidden[b]; });
  benchmark::DoNotOptimize(output);
}

void with_iconv(const Value& record) {
  static iconv_t converter = iconv_open("ISO-8859-2", "CP852");
  const auto& text = std::get<string>(record);
  char *in = const_cast<char*>(text.data()), *out = output.data();
  std::size_t in_left = text.size(), out_left = output.size();
  if (iconv(converter, &in, &in_left, &out, &out_left) != 0)
    throw std::runtime_error("iconv failed");
}

void with_strxfrm(const Value& record) {
  if (std::strxfrm(output.data(), std::get<string>(record).c_str(), output.size()) >=
      output.size()) {
    throw std::runtime_error("strxfrm ran out of room");
  }
}

// Prints ratios of median times: unlike the times, they hold from one run to the next.
class Ratios : public benchmark::BenchmarkReporter {
  bool ReportContext(const Context& /*context*/) override { return true; }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.aggregate_name == "median")
        times_[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
  }

  void Finalize() override {
    std::printf("%-24s", "bytes in a text");
    for (const std::size_t size : record_sizes) std::printf("%8zu", size);
    std::printf("\n");
    for (const char* name : {"CS_KAMLAT", "CS_LATKAM", "CS_REMLAT", "CS_UPPKAM", "CS_REMKAM"}) {
      print_row(name, "bare loop");
    }
    print_row("iconv", "CS_KAMLAT");
    print_row("strxfrm", "CS_ORDKAM");
    std::printf("iconv command / hacek command: %.2f\n", times_["iconv"] / times_["hacek"]);
  }

  void print_row(const string& above, const string& below) {
    std::printf("%-24s", (above + " / " + below).c_str());
    for (const std::size_t size : record_sizes) {
      const string suffix = '/' + std::to_string(size);
      std::printf("%8.2f", times_[above + suffix] / times_[below + suffix]);
    }
    std::printf("\n");
  }

  std::map<string, double> times_;
};

}  // namespace

int main(int argc, char* argv[]) try {
  benchmark::Initialize(&argc, argv);
  if (!std::setlocale(LC_COLLATE, "cs_CZ.ISO-8859-2")) throw std::runtime_error("no Czech locale");
  std::iota(table.rbegin(), table.rend(), '\0');

  // Lambdas, so that the rivals are inlined into the timed loop.
  add("bare loop", "text.kam", [](const Value& record) { bare_loop(record); });
  add("iconv", "text.852", [](const Value& record) { with_iconv(record); });
  add("strxfrm", "text.iso", [](const Value& record) { with_strxfrm(record); });
  for (const char* name : {"CS_KAMLAT", "CS_ORDKAM", "CS_UPPKAM", "CS_REMKAM"}) {
    add_routine(name, "text.kam");
  }
  for (const char* name : {"CS_LATKAM", "CS_REMLAT"}) add_routine(name, "text.852");
  add_command("hacek", "./hacek CS_KAMLAT - <lines.kam >/dev/null");
  add_command("iconv", "iconv -f CP852 -t ISO-8859-2 <lines.852 >/dev/null");

  Ratios ratios;
  benchmark::RunSpecifiedBenchmarks(&ratios);
} catch (const std::exception& error) {
  std::fprintf(stderr, "hacek_speed: %s\n", error.what());
  return 1;
}
