// The five text routines that map each byte by itself.
#include <hacek/routines.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "frame.h"
#include "letters.h"

namespace hacek::text {
namespace {

using Table = std::array<std::uint8_t, 256>;
using Column = std::uint8_t Letter::*;

consteval Table identity() {
  Table table{};
  for (std::size_t b = 0; b < table.size(); ++b) table[b] = static_cast<std::uint8_t>(b);
  return table;
}

// Starts from identity, so a code that belongs to none of the letters stays as it is. From
// Kamenický to Latin 2, č sets table[0x87] to 0x9F.
consteval Table letter_table(Column from, Column to) {
  Table table = identity();
  for (const auto& [lower, upper] : letters) {
    table[lower.*from] = lower.*to;
    table[upper.*from] = upper.*to;
  }
  return table;
}

consteval Table upper_case_table() {
  Table table = identity();
  for (std::uint8_t b = 'a'; b <= 'z'; ++b) table[b] = static_cast<std::uint8_t>(b - 'a' + 'A');
  // Accented capitals lie at no fixed distance, so they come from the pairs: č, 0x87, becomes
  // 0x80, while ä, 0x84, is in no pair and keeps its code.
  for (const auto& [lower, upper] : letters) table[lower.kamenicky] = upper.kamenicky;
  return table;
}

constexpr Table kamenicky_to_latin2 = letter_table(&Letter::kamenicky, &Letter::latin2);
constexpr Table latin2_to_kamenicky = letter_table(&Letter::latin2, &Letter::kamenicky);
constexpr Table kamenicky_to_plain = letter_table(&Letter::kamenicky, &Letter::plain);
constexpr Table latin2_to_plain = letter_table(&Letter::latin2, &Letter::plain);
constexpr Table kamenicky_to_upper = upper_case_table();

// True when the letter survives the way to the other page and back. If two letters shared a code,
// the later would overwrite the table entry of the earlier, whose comparison would then fail.
constexpr bool has_own_codes(const Letter& letter) {
  return letter.kamenicky > 0x7F && kamenicky_to_latin2[letter.kamenicky] == letter.latin2 &&
         letter.latin2 > 0x7F && latin2_to_kamenicky[letter.latin2] == letter.kamenicky;
}
static_assert(std::ranges::all_of(letters, has_own_codes, &LetterPair::lower) &&
                  std::ranges::all_of(letters, has_own_codes, &LetterPair::upper),
              "a letter shares a code with another letter or with ASCII");

template <const Table& table>
int look_up(std::uint8_t* cursor) {
  // The one zero allowed is the entry of NUL itself, which identity sets.
  static_assert(std::ranges::count(table, 0) == 1, "a byte mapped to NUL would cut the text short");
  *cursor = table[*cursor];
  return 1;
}

}  // namespace

// In these routines convert calls look_up for one byte after another until the closing NUL, so the
// result is as long as the argument.
extern "C" void CS_KAMLAT() { convert<BufferedCopy, look_up<kamenicky_to_latin2>>(); }
extern "C" void CS_LATKAM() { convert<BufferedCopy, look_up<latin2_to_kamenicky>>(); }
extern "C" void CS_REMKAM() { convert<MovableCopy, look_up<kamenicky_to_plain>>(); }
extern "C" void CS_REMLAT() { convert<BufferedCopy, look_up<latin2_to_plain>>(); }
extern "C" void CS_UPPKAM() { convert<MovableCopy, look_up<kamenicky_to_upper>>(); }

}  // namespace hacek::text
