// What the routines need of the PC. The build links one implementation: the real instructions or
// the simulated PC.
#pragma once

#include <cstdint>

namespace hacek::pc {

enum class Interrupt : std::uint8_t { video = 0x10, multiplex = 0x2F, dpmi = 0x31 };

struct Registers {
  std::uint16_t ax = 0;
  std::uint16_t bx = 0;
  std::uint16_t cx = 0;
  std::uint16_t dx = 0;
};

constexpr std::uint8_t low(std::uint16_t word) { return static_cast<std::uint8_t>(word); }
constexpr std::uint8_t high(std::uint16_t word) { return static_cast<std::uint8_t>(word >> 8); }

// Issues an interrupt, with the address in both ES:BP and ES:DI, and gives the registers as they
// came back. The caller keeps DS, ES, SI, DI and BP, and the direction flag is left clear.
Registers interrupt(Interrupt number, Registers registers, const void* address = nullptr);

// The word at 0040:offset.
std::uint16_t bios_data_word(std::uint16_t offset);

struct PushedSp {
  std::uint16_t pushed;
  std::uint16_t sp;
};

// What PUSH SP put on the stack, and SP once that is popped again.
PushedSp push_sp();

// SMSW, which does not exist before the 286.
std::uint16_t machine_status_word();

// PUSHF and POPF.
std::uint16_t read_flags();
void write_flags(std::uint16_t flags);

}  // namespace hacek::pc
