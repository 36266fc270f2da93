// CHECKS.COM CLASS runs the routines with the real instructions, against the BIOS of a machine
// whose adapter is of that class. Its last line is "all passed" only if they did.
#include <hacek/pc.h>
#include <hacek/routines.h>

#include <cstddef>
#include <cstdint>

#include "support.h"

// An interrupt handler that notes what it was given and then spoils all that the seam must restore.
extern "C" {
void spy();
std::uint16_t spy_count, spy_ax[8], spy_es, spy_di;
}
asm(R"(
  .pushsection .text
spy:
  movw %cs:spy_count, %si
  andw $7, %si
  addw %si, %si
  movw %ax, %cs:spy_ax(%si)
  incw %cs:spy_count
  movw %es, %cs:spy_es
  movw %di, %cs:spy_di
  movw %sp, %bp
  orw $0x0400, 4(%bp)    # the direction flag that IRET restores
  movw $0xDEAD, %si
  movw %si, %di
  movw %si, %bp
  movw %si, %ds
  movw %si, %es
  iretw
  .popsection
)");

namespace {

namespace pc = hacek::pc;

bool all_passed = true;

void check(bool passed, const char* what) {
  all_passed = all_passed && passed;
  dos::print(passed ? "ok      " : "FAILED  ");
  dos::print(what);
  dos::print("\n");
}

// T is as wide as the access.
template <class T>
T peek(std::uint16_t segment, std::size_t offset) {
  T value;
  asm volatile("movw %1, %%fs; mov %%fs:(%2), %0" : "=q"(value) : "r"(segment), "r"(offset));
  return value;
}

std::uint16_t own_segment() {
  std::uint16_t segment;
  asm("movw %%cs, %0" : "=r"(segment));
  return segment;
}

void check_text_routines() {
  const struct {
    void (*routine)();
    const char *name, text[8], expected[8];
  } examples[] = {
      {CS_KAMLAT, "CS_KAMLAT", "k\x96\xA4", "k\x85\xE5"},
      {CS_LATKAM, "CS_LATKAM", "k\x85\xE5", "k\x96\xA4"},
      {CS_REMKAM, "CS_REMKAM", "k\x96\xA4", "kun"},
      {CS_REMLAT, "CS_REMLAT", "k\x85\xE5", "kun"},
      {CS_UPPKAM, "CS_UPPKAM", "k\x96\xA4", "K\xA6\xA5"},
      {CS_ORDKAM, "CS_ORDKAM", "\xA8\x61\x63hy", "\x7B\x41\x5B\x68\x8D"},
  };
  for (const auto& [routine, name, text, expected] : examples) {
    const dos::Result result = dos::call(routine, text, sizeof text - 1);
    bool same = true;
    for (std::size_t i = 0; i < sizeof expected; ++i) same = same && result.text[i] == expected[i];
    check(same, name);
  }
}

constexpr std::size_t bytes_per_cell = 32;
std::uint8_t expected_font[256 * bytes_per_cell];

// Maps plane 2 of video memory, which holds the fonts, at A000:0000 for the length of a scope.
struct FontPlane {
  // Each word is a value above the index of its register.
  static void write(std::uint16_t port, std::uint16_t word) {
    asm volatile("outw %0, %1" : : "a"(word), "d"(port));
  }
  static constexpr std::uint16_t sequencer = 0x3C4, graphics = 0x3CE;

  FontPlane() {
    write(sequencer, 0x0704);  // memory mode: sequential
    write(graphics, 0x0204);   // read plane 2
    write(graphics, 0x0005);   // no odd/even addressing
    write(graphics, 0x0406);   // 64 KB at A000
  }
  ~FontPlane() {
    write(sequencer, 0x0304);
    write(graphics, 0x0004);
    write(graphics, 0x1005);
    write(graphics, 0x0E06);
  }

  static std::uint8_t at(std::size_t offset) { return peek<std::uint8_t>(0xA000, offset); }
};

void expect_font_as_it_is() {
  const FontPlane plane;
  for (std::size_t i = 0; i < sizeof expected_font; ++i) expected_font[i] = FontPlane::at(i);
}

bool font_is_as_expected() {
  const FontPlane plane;
  for (std::size_t i = 0; i < sizeof expected_font; ++i) {
    if (FontPlane::at(i) != expected_font[i]) return false;
  }
  return true;
}

void check_loader(void (*loader)(), const char* name, std::size_t height) {
  // These begin with a NUL and hold more. The 256th glyph is there to show if it gets loaded.
  static std::uint8_t glyphs[256 * 16];
  for (std::size_t i = 0; i < sizeof glyphs; ++i) {
    glyphs[i] = static_cast<std::uint8_t>(i * height % 251);
  }
  expect_font_as_it_is();

  dos::call(loader, glyphs, 255 * height - 1);
  check(font_is_as_expected(), "a text one byte too short loads nothing");

  dos::call(loader, glyphs, 255 * height);
  for (std::size_t i = 0; i < 255 * height; ++i) {
    expected_font[i / height * bytes_per_cell + i % height] = glyphs[i];
  }
  check(font_is_as_expected(), name);
}

// Puts the spy on an interrupt for the length of a scope.
class Spying {
 public:
  explicit Spying(pc::Interrupt number)
      : slot_(4 * static_cast<std::size_t>(number)), before_(peek<std::uint32_t>(0, slot_)) {
    spy_count = 0;
    set_vector(std::uint32_t{own_segment()} << 16 | reinterpret_cast<std::uintptr_t>(spy));
  }
  ~Spying() { set_vector(before_); }

 private:
  void set_vector(std::uint32_t vector) const {
    asm volatile("movw %w0, %%fs; movl %1, %%fs:(%2)"
                 :
                 : "r"(0), "r"(vector), "r"(slot_)
                 : "memory");
  }

  std::size_t slot_;
  std::uint32_t before_;
};

void check_idle_call() {
  const Spying spying(pc::Interrupt::multiplex);
  dos::call(OL_YIELD);
  check(spy_count == 2 && spy_ax[0] == 0x4010 && spy_ax[1] == 0x1680, "the first OL_YIELD");
  dos::call(OL_YIELD);
  check(spy_count == 3 && spy_ax[2] == 0x1680, "the second OL_YIELD");
}

constexpr std::uint16_t direction_flag = 0x0400;
constexpr std::uint16_t io_privilege_level = 0x3000;

// Calls a function with known values in SI, DI and BP, and gives 0 if they, DS and ES survive.
std::uint32_t registers_spoiled_by(void (*function)()) {
  std::uint32_t spoiled;
  asm volatile(R"(
    pushl %%ebp
    movl $1, %%esi; movl $2, %%edi; movl $3, %%ebp
    calll *%%eax
    subl $1, %%esi; subl $2, %%edi; subl $3, %%ebp
    movl %%esi, %%eax; orl %%edi, %%eax; orl %%ebp, %%eax
    movw %%cs, %%cx
    movw %%ds, %%dx; xorw %%cx, %%dx; orw %%dx, %%ax
    movw %%es, %%dx; xorw %%cx, %%dx; orw %%dx, %%ax
    movw %%cx, %%ds; movw %%cx, %%es
    popl %%ebp)"
               : "=a"(spoiled)
               : "0"(function)
               : "ecx", "edx", "esi", "edi", "cc", "memory");
  return spoiled;
}

// What the routines never reach in real mode.
void check_seam() {
  static std::uint8_t structure[50];
  const Spying spying(pc::Interrupt::dpmi);
  const std::uint32_t spoiled =
      registers_spoiled_by([] { pc::interrupt(pc::Interrupt::dpmi, {.ax = 0x0300}, structure); });
  check((pc::read_flags() & direction_flag) == 0, "the direction flag is left clear");
  check(spoiled == 0, "the caller keeps its registers");
  check(spy_count == 1 && spy_ax[0] == 0x0300 && spy_es == own_segment() &&
            spy_di == reinterpret_cast<std::uintptr_t>(structure),
        "INT 31h gets the address in ES:DI");

  const std::uint16_t flags = pc::read_flags();
  pc::write_flags(flags | io_privilege_level);
  const std::uint16_t set = pc::read_flags();
  pc::write_flags(static_cast<std::uint16_t>(flags & ~io_privilege_level));
  const std::uint16_t cleared = pc::read_flags();
  pc::write_flags(flags);
  check((set & io_privilege_level) == io_privilege_level && (cleared & io_privilege_level) == 0,
        "FLAGS can be written and read");

  // OL_YIELD runs these two, but does not show where its checks stopped.
  const auto [pushed, sp] = pc::push_sp();
  check(pushed == sp && sp > 0xE000, "PUSH SP pushes SP");
  check((pc::machine_status_word() & 1) == 0, "SMSW says real mode");
}

}  // namespace

void dos::run(const char* command_line) {
  const int adapter_class = command_line[1] - '0';
  const Result card = call(CS_GETCARD);
  check(card.is_number && card.number == adapter_class, "CS_GETCARD");

  if (adapter_class >= 2) {
    check_loader(CS_LOADCGA, "CS_LOADCGA", 8);
    check_loader(CS_LOADEGA, "CS_LOADEGA", 14);
    check_loader(CS_LOADVGA, "CS_LOADVGA", 16);
  }
  check_idle_call();
  check_seam();
  check_text_routines();
  print(all_passed ? "all passed\n" : "some failed\n");
}
