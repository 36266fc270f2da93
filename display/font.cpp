// The three font loaders.
#include <hacek/host.h>
#include <hacek/pc.h>
#include <hacek/routines.h>

#include <cstdint>

namespace hacek::display {
namespace {

constexpr std::uint16_t load_user_font = 0x1100;
constexpr std::uint16_t font_block = 0;
constexpr std::uint16_t first_code = 0;
constexpr std::uint16_t glyph_count = 255;  // Not 256: code 255 keeps its glyph.

void load_font(std::uint8_t height) {
  // The BIOS would read past the end of a shorter text.
  if (host::text_param_size(1) < glyph_count * height) return;

  const auto height_and_block = static_cast<std::uint16_t>(height << 8 | font_block);
  pc::interrupt(pc::Interrupt::video,
                {.ax = load_user_font, .bx = height_and_block, .cx = glyph_count, .dx = first_code},
                host::text_param(1));
}

}  // namespace

extern "C" void CS_LOADCGA() { load_font(8); }
extern "C" void CS_LOADEGA() { load_font(14); }
extern "C" void CS_LOADVGA() { load_font(16); }

}  // namespace hacek::display
