// The 30 Czech accented letters. Every table of the text routines is derived from them.
#pragma once

#include <cstdint>

namespace hacek::text {

struct Letter {
  char32_t name;
  std::uint8_t kamenicky;
  std::uint8_t latin2;
  std::uint8_t plain;
};

struct LetterPair {
  Letter lower;
  Letter upper;
};

// Both code pages have other letters too (ä, ľ, ô and more). Stored data relies on their being left
// alone, so they must not be added.
// clang-format off
inline constexpr LetterPair letters[] = {
    //      Kam.  Lat-2 plain        Kam.  Lat-2 plain
    {{U'á', 0xA0, 0xA0, 'a'}, {U'Á', 0x8F, 0xB5, 'A'}},
    {{U'č', 0x87, 0x9F, 'c'}, {U'Č', 0x80, 0xAC, 'C'}},
    {{U'ď', 0x83, 0xD4, 'd'}, {U'Ď', 0x85, 0xD2, 'D'}},
    {{U'é', 0x82, 0x82, 'e'}, {U'É', 0x90, 0x90, 'E'}},
    {{U'ě', 0x88, 0xD8, 'e'}, {U'Ě', 0x89, 0xB7, 'E'}},
    {{U'í', 0xA1, 0xA1, 'i'}, {U'Í', 0x8B, 0xD6, 'I'}},
    {{U'ň', 0xA4, 0xE5, 'n'}, {U'Ň', 0xA5, 0xD5, 'N'}},
    {{U'ó', 0xA2, 0xA2, 'o'}, {U'Ó', 0x95, 0xE0, 'O'}},
    {{U'ř', 0xA9, 0xFD, 'r'}, {U'Ř', 0x9E, 0xFC, 'R'}},
    {{U'š', 0xA8, 0xE7, 's'}, {U'Š', 0x9B, 0xE6, 'S'}},
    {{U'ť', 0x9F, 0x9C, 't'}, {U'Ť', 0x86, 0x9B, 'T'}},
    {{U'ú', 0xA3, 0xA3, 'u'}, {U'Ú', 0x97, 0xE9, 'U'}},
    {{U'ů', 0x96, 0x85, 'u'}, {U'Ů', 0xA6, 0xDE, 'U'}},
    {{U'ý', 0x98, 0xEC, 'y'}, {U'Ý', 0x9D, 0xED, 'Y'}},
    {{U'ž', 0x91, 0xA7, 'z'}, {U'Ž', 0x92, 0xA6, 'Z'}},
};
// clang-format on

}  // namespace hacek::text
