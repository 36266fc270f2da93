// The service numbers and layouts here are not shared with the routines, so that a wrong one on
// either side shows.
#include <hacek/machine.h>
#include <hacek/pc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>

namespace hacek::pc {
namespace {

using standin::machine;

constexpr std::uint16_t load_user_font = 0x1100;
// Compared with AH alone, whatever AL holds; the next one is compared with BL. The other service
// numbers must match the whole of AX.
constexpr std::uint8_t alternate_select = 0x12;
constexpr std::uint8_t get_ega_information = 0x10;
constexpr std::uint16_t read_display_combination = 0x1A00;
constexpr std::uint16_t get_processor_mode = 0x1686;
constexpr std::uint16_t os2_installation_check = 0x4010;
constexpr std::uint16_t simulate_real_mode_interrupt = 0x0300;

void trace(const char* event) {
  if (machine.trace) *machine.trace << event << '\n';
}

void trace(const char* indent, Interrupt number, const Registers& r) {
  if (!machine.trace) return;
  char event[64];
  // The longest line, with an indent of two, has 41 characters and a NUL, so it fits.
  std::snprintf(event, sizeof event, "%sINT %02Xh AX=%04X BX=%04X CX=%04X DX=%04X", indent,
                static_cast<unsigned>(number), r.ax, r.bx, r.cx, r.dx);
  trace(event);
}

// BH is the height, BL the block, CX the number of glyphs and DX the first code. With BX=1000h the
// height is 16, so glyph 2 starts at byte 32. A row holds 32 scan lines, which a height must not
// exceed; lines below the height keep their old bytes.
void load_font(const Registers& r, const std::uint8_t* glyphs) {
  if (low(r.bx) != 0) return;  // Only block 0 is kept.
  const std::size_t height = high(r.bx);
  for (std::size_t i = 0; i < r.cx; ++i) {
    std::copy_n(glyphs + i * height, height, machine.font.at(r.dx + i).begin());
  }
}

// The answers in BL are the rarer ones, so that a routine which knows only the usual ones shows.
void video(Registers& r, const std::uint8_t* address) {
  const standin::Adapter& adapter = machine.adapter;
  if (adapter.ega_bios && r.ax == load_user_font) {
    load_font(r, address);
  } else if (adapter.ega_bios && high(r.ax) == alternate_select &&
             low(r.bx) == get_ega_information) {
    // Either answer replaces the 10h in BL, and that change is what tells CS_GETCARD that an EGA
    // BIOS is there.
    r.bx = adapter.monochrome ? 0x0100 : 0x0000;  // 64 KB of video memory
  } else if (adapter.vga_bios && r.ax == read_display_combination) {
    r.ax = 0x1A1A;
    r.bx = 0x0007;  // one analog monochrome display, which shows the colour modes in grey
  }
}

// An unanswered service leaves its own number in AX. Protection without DPMI answers 1, and only a
// DPMI host answers 0, the value that OL_YIELD looks for.
void multiplex(Registers& r) {
  const standin::Environment& environment = machine.environment;
  if (environment.os2 && r.ax == os2_installation_check) r.ax = 0;
  if (environment.protection && r.ax == get_processor_mode) r.ax = environment.dpmi ? 0 : 1;
}

void run_in_real_mode(Interrupt number, Registers& r, const std::uint8_t* address) {
  if (number == Interrupt::video) video(r, address);
  if (number == Interrupt::multiplex) multiplex(r);
}

void dpmi(const Registers& r, const std::uint8_t* address) {
  if (!machine.environment.dpmi || r.ax != simulate_real_mode_interrupt) return;
  // Kept before the inner interrupt runs, exactly as the caller passed it, so address must point
  // to at least 50 bytes.
  std::copy_n(address, machine.real_mode_call.size(), machine.real_mode_call.begin());
  // Takes a 32-bit field at a byte offset and keeps its low half. memcpy is used because a packed
  // structure need not be aligned.
  const auto word = [address](std::size_t at) {
    std::uint32_t field;  // In the processor's byte order, which a DPMI host shares.
    std::memcpy(&field, address + at, sizeof field);
    return static_cast<std::uint16_t>(field);
  };
  Registers inner = {.ax = word(28), .bx = word(16), .cx = word(24), .dx = word(20)};
  const Interrupt number{low(r.bx)};
  trace("  ", number, inner);
  // The inner registers are dropped afterwards: neither the caller's registers nor its structure
  // receives them.
  run_in_real_mode(number, inner, nullptr);
}

}  // namespace

Registers interrupt(Interrupt number, Registers registers, const void* address) {
  // Traced before the service runs, since that may overwrite the registers.
  trace("", number, registers);
  const auto* bytes = static_cast<const std::uint8_t*>(address);
  if (number == Interrupt::dpmi) {
    dpmi(registers, bytes);
  } else {
    run_in_real_mode(number, registers, bytes);
  }
  return registers;
}

std::uint16_t bios_data_word(std::uint16_t offset) {
  if (machine.trace) {
    char event[16];
    std::snprintf(event, sizeof event, "PEEK 0040:%04X", offset);
    trace(event);
  }
  constexpr std::uint16_t crt_port_offset = 0x63;
  if (offset != crt_port_offset) return 0;
  // This goes by the display, not by the BIOS, so ega-mono and vga-mono give 03B4h as mda does,
  // and CS_GETCARD answers 0 for all three.
  return machine.adapter.monochrome ? 0x03B4 : 0x03D4;
}

PushedSp push_sp() {
  trace("PUSH SP");
  constexpr std::uint16_t sp = 0xFF00;
  // Before the 286 the pushed value is FEFEh against an SP of FF00h; later processors give FF00h
  // twice.
  return machine.environment.before_286 ? PushedSp{sp - 2, sp} : PushedSp{sp, sp};
}

std::uint16_t machine_status_word() {
  trace("SMSW");
  if (machine.environment.before_286) {
    // Stops the program, so that a routine which skips the PUSH SP test cannot pass unnoticed.
    std::fputs("hacek: SMSW does not exist before the 286\n", stderr);
    std::abort();
  }
  return machine.environment.protection ? 0xFFF1 : 0xFFF0;
}

std::uint16_t read_flags() {
  trace("PUSHF");
  return machine.flags;
}

void write_flags(std::uint16_t flags) {
  trace("POPF");
  constexpr int io_privilege_level = 0x3000;
  // Without the privilege, the two level bits survive the write. From flags of 3202h, writing
  // 0202h leaves 3202h; with the privilege it gives 0202h, and that stays for later calls.
  const int kept = machine.environment.privileged ? 0 : io_privilege_level;
  machine.flags = static_cast<std::uint16_t>((machine.flags & kept) | (flags & ~kept));
}

}  // namespace hacek::pc
