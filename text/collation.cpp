// The collation key of Kamenický text.
#include <hacek/routines.h>

#include <array>
#include <cstdint>

#include "frame.h"
#include "letters.h"

namespace hacek::text {
namespace {

// KEY BYTES ARE A FROZEN FILE FORMAT: one byte off, and stored indexes are in the wrong order. That
// holds for the oddities too, such as ž before Z although C comes before č.
//
// Keys are dealt out in this order: a to h; ch and Ch; i to Ž; one that nothing gets; and the other
// codes from first_code to last_code, in code order. Codes outside that range are their own keys,
// so Ü, Ľ and Ô, the last to be dealt, share theirs with ŕ, Ŕ and ¼.
constexpr char32_t a_to_h[] = U"aáAÁ bB cCčČ dDďĎ eéěEÉĚ fF gG hH";
constexpr char32_t i_to_z[] =
    U"iíIÍ jJ kK lL mM nNňŇ oóOÓ pP qQ rRřŘ sSšŠ tTťŤ uúůUÚŮ vV wW xX yýYÝ zžZŽ";
constexpr std::uint8_t first_code = 0x41;
constexpr std::uint8_t last_code = 0xA9;
constexpr std::uint8_t ch_key = 0x5B;
constexpr std::uint8_t capital_ch_key = 0x5C;

consteval std::uint8_t kamenicky_code(char32_t name) {
  for (const auto& [lower, upper] : letters) {
    if (name == lower.name) return lower.kamenicky;
    if (name == upper.name) return upper.kamenicky;
  }
  return static_cast<std::uint8_t>(name);
}

consteval std::array<std::int16_t, 256> deal_keys() {
  std::array<std::int16_t, 256> deltas{};
  std::array<bool, 256> dealt{};
  int key = first_code;
  const auto deal = [&](std::uint8_t code) {
    deltas[code] = static_cast<std::int16_t>(key++ - code);
    dealt[code] = true;
  };

  for (const char32_t name : a_to_h) {
    if (name > U' ') deal(kamenicky_code(name));
  }
  key += 2;  // ch and Ch
  for (const char32_t name : i_to_z) {
    if (name > U' ') deal(kamenicky_code(name));
  }
  key += 1;
  for (std::uint8_t code = first_code; code <= last_code; ++code) {
    if (!dealt[code]) deal(code);
  }
  return deltas;
}

// For each byte, its key minus the byte.
constexpr std::array<std::int16_t, 256> collation_deltas = deal_keys();

constexpr std::uint8_t key_of(std::uint8_t b) {
  return static_cast<std::uint8_t>(b + collation_deltas[b]);
}
static_assert(key_of('H') + 1 == ch_key && capital_ch_key + 1 == key_of('i'),
              "the keys of ch lie between those of h and i");
static_assert(key_of(0xA7) == 0xAC, "Ô is dealt the last key");

int collate(std::uint8_t* cursor) {
  const std::uint8_t b = *cursor;
  if ((b == 'c' || b == 'C') && (cursor[1] == 'h' || cursor[1] == 'H')) {
    *cursor = b == 'c' ? ch_key : capital_ch_key;
    return 2;  // The h stays as it is, so cH sorts before ch.
  }
  *cursor = key_of(b);
  return 1;
}

}  // namespace

extern "C" void CS_ORDKAM() { convert<BufferedCopy, collate>(); }

}  // namespace hacek::text
