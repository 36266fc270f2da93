// A stand-in for the xBase run time: it calls entry points by name and defines <hacek/host.h> for
// them. Like the real one, it serves one thread.
#pragma once

#include <hacek/routines.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace hacek::standin {

// NIL, a number or a text of any bytes. To a routine, every other xBase type is the same as NIL.
using Nil = std::monostate;
using Value = std::variant<Nil, std::int32_t, std::string>;

// What a routine reads of its arguments: the first up to a NUL, the first with its NULs, or none.
enum class Takes : std::uint8_t { text, glyphs, nothing };

struct EntryPoint {
  std::string_view name;
  void (*routine)();
  std::string_view summary;
  Takes takes = Takes::text;
};

inline constexpr EntryPoint entry_points[] = {
    {"CS_KAMLAT", CS_KAMLAT, "convert Kamenicky text to Latin-2 (CP852)", Takes::text},
    {"CS_LATKAM", CS_LATKAM, "convert Latin-2 text to Kamenicky", Takes::text},
    {"CS_REMKAM", CS_REMKAM, "remove Czech diacritics from Kamenicky text", Takes::text},
    {"CS_REMLAT", CS_REMLAT, "remove Czech diacritics from Latin-2 text", Takes::text},
    {"CS_UPPKAM", CS_UPPKAM, "put Kamenicky text into upper case", Takes::text},
    {"CS_ORDKAM", CS_ORDKAM, "make the Czech collation key of Kamenicky text", Takes::text},
    {"CS_LOADCGA", CS_LOADCGA, "load a screen font of 255 glyphs, 8 bytes each", Takes::glyphs},
    {"CS_LOADEGA", CS_LOADEGA, "load a screen font of 255 glyphs, 14 bytes each", Takes::glyphs},
    {"CS_LOADVGA", CS_LOADVGA, "load a screen font of 255 glyphs, 16 bytes each", Takes::glyphs},
    {"CS_GETCARD", CS_GETCARD, "tell the display adapter: 0 monochrome, 1 CGA, 2 EGA, 3 VGA",
     Takes::nothing},
    {"OL_YIELD", OL_YIELD, "give up the time slice to a multitasking host", Takes::nothing},
};

// The entry point of that name, in either case. Throws std::invalid_argument if there is none.
const EntryPoint& find_entry_point(std::string_view name);

// Runs an entry point and gives its result. Throws std::length_error, without running it, if an
// argument is a text longer than host::max_text_length.
Value call(const EntryPoint& entry_point, std::span<const Value> arguments);

inline Value call(std::string_view name, std::initializer_list<Value> arguments = {}) {
  return call(find_entry_point(name), arguments);
}

struct Runtime {
  // Bytes of fixed and movable memory together. Asking for more ends the program.
  std::size_t memory_limit = 640 * std::size_t{1024};
  // If set, gets a line for each operation on memory or the result, such as "fixed_alloc 257".
  std::ostream* trace = nullptr;
};

inline Runtime runtime;

}  // namespace hacek::standin
