// A simulated PC that defines <hacek/pc.h>. It has only what the routines can ask for, and a
// service that it lacks leaves the registers unchanged.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string_view>

namespace hacek::standin {

struct Adapter {
  std::string_view name;
  bool monochrome = false;
  bool ega_bios = false;
  bool vga_bios = false;
};

inline constexpr Adapter adapters[] = {
    {.name = "mda", .monochrome = true},
    {.name = "cga"},
    {.name = "ega", .ega_bios = true},
    {.name = "vga", .ega_bios = true, .vga_bios = true},
    {.name = "ega-mono", .monochrome = true, .ega_bios = true},
    {.name = "vga-mono", .monochrome = true, .ega_bios = true, .vga_bios = true},
};

struct Environment {
  std::string_view name;
  bool before_286 = false;
  bool protection = false;
  bool privileged = false;  // POPF can change the I/O privilege level.
  bool os2 = false;
  bool dpmi = false;
};

inline constexpr Environment environments[] = {
    {.name = "dos", .privileged = true},
    {.name = "8086", .before_286 = true},
    {.name = "os2", .protection = true, .os2 = true},
    {.name = "v86", .protection = true},
    {.name = "dpmi", .protection = true, .dpmi = true},
    {.name = "dpmi-ring0", .protection = true, .privileged = true, .dpmi = true},
};

struct Machine {
  Adapter adapter = adapters[3];              // vga
  Environment environment = environments[0];  // dos
  // If set, gets a line for each event, with the registers as they went in.
  std::ostream* trace = nullptr;

  // I/O privilege level 3, interrupts enabled.
  std::uint16_t flags = 0x3202;
  // Font block 0, by code and scan line.
  std::array<std::array<std::uint8_t, 32>, 256> font{};
  // The real-mode call structure that the DPMI host was last given.
  std::array<std::uint8_t, 50> real_mode_call{};
};

inline Machine machine;

}  // namespace hacek::standin
