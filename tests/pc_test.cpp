// The display routines and the idle call on the simulated PC.
#include <gtest/gtest.h>
#include <hacek/machine.h>
#include <hacek/pc.h>
#include <hacek/runtime.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace hacek::standin;
using std::string;

class Pc : public testing::Test {
 protected:
  void SetUp() override { machine.trace = &trace_; }
  // Also drops the machine's pointer to trace_, which is destroyed with the fixture.
  void TearDown() override { machine = {}; }

  // Gives what was traced since the last call and leaves an empty stream in the same place, so
  // machine.trace stays valid.
  string take_trace() { return std::exchange(trace_, {}).str(); }

 private:
  std::ostringstream trace_;
};

// The name must be in the table, since the result of the search is dereferenced as it is.
auto named(const auto& kinds, std::string_view name) {
  return *std::ranges::find(kinds, name, [](const auto& kind) { return kind.name; });
}

// A monochrome display is settled by the peek alone. Otherwise VGA is asked about first and EGA
// only if that fails, so "cga" takes all three steps.
TEST_F(Pc, AdapterQueryAsksNoMoreThanItMust) {
  const string peek = "PEEK 0040:0063\n";
  const string ask_vga = "INT 10h AX=1A00 BX=0000 CX=0000 DX=0000\n";
  const string ask_ega = "INT 10h AX=1200 BX=0010 CX=0000 DX=0000\n";
  const struct {
    const char* adapter;
    int adapter_class;
    string trace;
  } cases[] = {
      {"mda", 0, peek},
      {"ega-mono", 0, peek},
      {"vga-mono", 0, peek},
      {"cga", 1, peek + ask_vga + ask_ega},
      {"ega", 2, peek + ask_vga + ask_ega},
      {"vga", 3, peek + ask_vga},
  };
  for (const auto& [adapter, adapter_class, trace] : cases) {
    SCOPED_TRACE(adapter);
    machine.adapter = named(adapters, adapter);
    EXPECT_EQ(call("CS_GETCARD", {"ignored"}), Value(adapter_class));
    EXPECT_EQ(take_trace(), trace);
  }
}

const struct {
  const char* name;
  std::size_t height;
  const char* trace;
} loaders[] = {
    {"CS_LOADCGA", 8, "INT 10h AX=1100 BX=0800 CX=00FF DX=0000\n"},
    {"CS_LOADEGA", 14, "INT 10h AX=1100 BX=0E00 CX=00FF DX=0000\n"},
    {"CS_LOADVGA", 16, "INT 10h AX=1100 BX=1000 CX=00FF DX=0000\n"},
};

TEST_F(Pc, LoadersLoad255Glyphs) {
  for (const auto& [name, height, trace] : loaders) {
    // The larger size carries a 256th glyph, which must be ignored: the expected font keeps its
    // 0xFF there.
    for (const std::size_t size : {255 * height, 256 * height}) {
      SCOPED_TRACE(testing::Message() << name << ' ' << size);
      string glyphs;  // It begins with a NUL and holds more.
      // The values run from 0 to 250 and so never equal the 0xFF that fills the font beforehand. A
      // byte left unloaded therefore shows.
      for (std::size_t i = 0; i < size; ++i) glyphs += static_cast<char>(i % 251);
      for (auto& glyph : machine.font) glyph.fill(0xFF);
      auto expected = machine.font;
      for (std::size_t i = 0; i < 255 * height; ++i) {
        // With height 14, byte 20 belongs to glyph 1, row 6. Rows from the height on keep their
        // 0xFF.
        expected[i / height][i % height] = static_cast<std::uint8_t>(glyphs[i]);
      }

      EXPECT_EQ(call(name, {glyphs, 42}), Value(Nil()));
      EXPECT_EQ(take_trace(), trace);
      EXPECT_TRUE(machine.font == expected);
    }
  }
}

TEST_F(Pc, LoadersIssueNothingWithoutWholeGlyphData) {
  for (const auto& loader : loaders) {
    // No argument, a long enough text in the wrong position, an empty text, and one byte too few,
    // which for height 8 is 2039.
    const std::vector<Value> cases[] = {
        {}, {42, string(4096, 'x')}, {""}, {string(255 * loader.height - 1, 'x')}};
    for (const auto& arguments : cases) {
      EXPECT_EQ(call(find_entry_point(loader.name), arguments), Value(Nil()));
      EXPECT_EQ(take_trace(), "") << loader.name;
    }
  }
}

TEST_F(Pc, LoadersDoNotAskWhichAdapterThereIs) {
  machine.adapter = named(adapters, "cga");
  // 2040 is 255 glyphs of 8 bytes, so the interrupt is issued, yet on this adapter the font stays
  // that of a new machine.
  call("CS_LOADCGA", {string(2040, 'x')});
  EXPECT_EQ(take_trace(), loaders[0].trace);
  EXPECT_TRUE(machine.font == Machine().font);
}

// OL_YIELD keeps its answer for good, so every use of it gets a process of its own. This one exits
// with 0 if the calls yield NIL and leave the machine as they should.
[[noreturn]] void yield_twice(std::string_view environment, int flags_after, bool via_dpmi) {
  machine.environment = named(environments, environment);
  machine.flags = 0x3AD7;
  // The death test matches what the child process writes to standard error, so the trace has to go
  // there.
  machine.trace = &std::cerr;
  const bool nil = call("OL_YIELD") == Value(Nil()) && call("OL_YIELD", {42}) == Value(Nil());

  // The DPMI structure for a simulated real-mode interrupt, where EAX stands at offset 28. It must
  // hold 0x1680 there and zeros elsewhere, or be wholly zero if DPMI was not used.
  std::array<std::uint8_t, 50> structure{};
  const std::uint32_t eax = via_dpmi ? 0x1680 : 0;
  std::memcpy(&structure[28], &eax, sizeof eax);
  std::exit(nil && machine.flags == flags_after && machine.real_mode_call == structure ? 0 : 1);
}

// The checks are expected once and the request twice, as the second call reuses the answer. Each
// environment ends the checks at a different point: "os2" at the first question, "8086" at PUSH
// SP, "dos" at SMSW.
TEST_F(Pc, IdleCallChecksOnceAndReleasesEachTime) {
  const string ask_os2 = "INT 2Fh AX=4010 BX=0000 CX=0000 DX=0000\n";
  const string probes = "PUSH SP\nSMSW\nPUSHF\nPOPF\nPUSHF\n";
  const string ask_mode = "INT 2Fh AX=1686 BX=0000 CX=0000 DX=0000\n";
  const string direct = "INT 2Fh AX=1680 BX=0000 CX=0000 DX=0000\n";
  const string via_dpmi = "INT 31h AX=0300 BX=002F CX=0000 DX=0000\n  " + direct;
  const struct {
    const char* environment;
    string checks, request;
    // Under "dpmi-ring0" the POPF takes effect and leaves the I/O privilege level, bits 12 and 13,
    // at zero: 0x3AD7 becomes 0x0AD7. Under "dpmi" and "v86" the flags stay as they were, and the
    // mode is asked for as well.
    int flags_after = 0x3AD7;
  } cases[] = {
      {"os2", ask_os2, direct},
      {"8086", ask_os2 + "PUSH SP\n", direct},
      {"dos", ask_os2 + "PUSH SP\nSMSW\n", direct},
      {"dpmi-ring0", ask_os2 + probes, via_dpmi, 0x0AD7},
      {"dpmi", ask_os2 + probes + ask_mode, via_dpmi},
      {"v86", ask_os2 + probes + ask_mode, direct},
  };
  for (const auto& [environment, checks, request, flags_after] : cases) {
    EXPECT_EXIT(yield_twice(environment, flags_after, request == via_dpmi),
                testing::ExitedWithCode(0), testing::Eq(checks + request + request))
        << environment;
  }
}

// The 8086 has no SMSW instruction, which is why the idle call has to stop at PUSH SP there.
TEST_F(Pc, StatusWordFaultsBeforeThe286) {
  machine.environment = named(environments, "8086");
  EXPECT_DEATH(hacek::pc::machine_status_word(), "SMSW");
}

}  // namespace
