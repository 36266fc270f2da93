// The display adapter query.
#include <hacek/host.h>
#include <hacek/pc.h>
#include <hacek/routines.h>

#include <cstdint>

namespace hacek::display {
namespace {

enum AdapterClass : std::int16_t { monochrome = 0, cga = 1, ega = 2, vga = 3 };

constexpr std::uint16_t crt_port_offset = 0x63;
constexpr std::uint16_t monochrome_crt_port = 0x03B4;

// A BIOS that has this service echoes its number in AL.
constexpr pc::Registers read_display_combination = {.ax = 0x1A00};
// A BIOS that has this one overwrites BL with its answer.
constexpr pc::Registers get_ega_information = {.ax = 0x1200, .bx = 0x0010};

AdapterClass adapter_class() {
  if (pc::bios_data_word(crt_port_offset) == monochrome_crt_port) return monochrome;

  const pc::Registers combination = pc::interrupt(pc::Interrupt::video, read_display_combination);
  if (pc::low(combination.ax) == pc::high(read_display_combination.ax)) return vga;

  const pc::Registers information = pc::interrupt(pc::Interrupt::video, get_ega_information);
  return pc::low(information.bx) == pc::low(get_ega_information.bx) ? cga : ega;
}

}  // namespace

extern "C" void CS_GETCARD() { host::return_int(adapter_class()); }

}  // namespace hacek::display
