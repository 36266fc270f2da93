// What the text routines return, checked against references that share nothing with their tables.
#include <gtest/gtest.h>
#include <hacek/runtime.h>
#include <iconv.h>

#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using std::string;
using Characters = std::u32string;

string run(std::string_view name, const string& text) {
  return std::get<string>(hacek::standin::call(name, {text}));
}

// Keys that stored indexes hold, by Kamenický code. These never change.
constexpr char frozen_keys[] =
    "\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F"
    "\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F"
    "\x20\x21\x22\x23\x24\x25\x26\x27\x28\x29\x2A\x2B\x2C\x2D\x2E\x2F"
    "\x30\x31\x32\x33\x34\x35\x36\x37\x38\x39\x3A\x3B\x3C\x3D\x3E\x3F"
    "\x40\x43\x46\x48\x4C\x52\x56\x58\x5A\x5F\x62\x64\x66\x68\x6A\x6F"
    "\x72\x74\x76\x7A\x7E\x84\x88\x8A\x8C\x8F\x93\x96\x97\x98\x99\x9A"
    "\x9B\x41\x45\x47\x4B\x4F\x55\x57\x59\x5D\x61\x63\x65\x67\x69\x6D"
    "\x71\x73\x75\x79\x7D\x81\x87\x89\x8B\x8D\x91\x9C\x9D\x9E\x9F\xA0"
    "\x4A\xA1\x50\x4D\xA2\x4E\x80\x49\x51\x54\xA3\x60\xA4\xA5\xA6\x44"
    "\x53\x92\x94\xA7\xA8\x70\x83\x85\x8E\xA9\xAA\x7C\xAB\x90\x78\x7F"
    "\x42\x5E\x6E\x82\x6B\x6C\x86\xAC\x7B\x77\xAA\xAB\xAC\xAD\xAE\xAF"
    "\xB0\xB1\xB2\xB3\xB4\xB5\xB6\xB7\xB8\xB9\xBA\xBB\xBC\xBD\xBE\xBF"
    "\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF"
    "\xD0\xD1\xD2\xD3\xD4\xD5\xD6\xD7\xD8\xD9\xDA\xDB\xDC\xDD\xDE\xDF"
    "\xE0\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF"
    "\xF0\xF1\xF2\xF3\xF4\xF5\xF6\xF7\xF8\xF9\xFA\xFB\xFC\xFD\xFE\xFF";

// A code page is its characters by code.
Characters kamenicky_page() {
  // A character's position in the string is its code, so the order here matters. The literal runs
  // from 0x80 to 0xAC, and č, its eighth character, lands on 0x87.
  Characters page;
  for (char32_t code = 0; code < 0x80; ++code) page += code;
  page += U"ČüéďäĎŤčěĚĹÍľĺÄÁÉžŽôöÓůÚýÖÜŠĽÝŘťáíóúňŇŮÔšřŕŔ¼";
  page.resize(256, U'▒');  // The rest are symbols.
  return page;
}

Characters latin2_page() {
  iconv_t converter = iconv_open("UTF-32LE", "CP852");
  if (converter == iconv_t(-1)) throw std::runtime_error("the C library lacks CP852");
  Characters page;
  for (int code = 0; code < 256; ++code) {
    char byte = static_cast<char>(code);
    char utf32[4] = {};
    char *in = &byte, *out = utf32;
    std::size_t in_left = 1, out_left = 4;
    iconv(converter, &in, &in_left, &out, &out_left);
    // Two low bytes are enough, since the characters of this page all lie below U+10000. Code 0x9F
    // is č, U+010D, which arrives as 0D 01: 13 + 256 * 1 = 269. The casts keep high bytes from
    // turning negative.
    page += static_cast<char32_t>(std::uint8_t(utf32[0]) + 256 * std::uint8_t(utf32[1]));
  }
  iconv_close(converter);
  return page;
}

const Characters kamenicky = kamenicky_page();
const Characters latin2 = latin2_page();

string encode(const Characters& page, const Characters& text) {
  string bytes;
  // A character that the page lacks gives npos, which the cast turns into 0xFF without an error,
  // so pass only characters that the page holds.
  for (const char32_t character : text) bytes += static_cast<char>(page.find(character));
  return bytes;
}

using Reference = std::function<string(string)>;

// Replaces as tr(1) does.
Reference tr(const string& from, const string& to) {
  return [=](string text) {
    for (char& byte : text) {
      // Each byte is replaced at most once, so a result that also occurs in from is not mapped
      // again. The strings pair up by position, and at() throws if to is the shorter one.
      if (const auto at = from.find(byte); at != string::npos) byte = to.at(at);
    }
    return text;
  };
}

string reference_key(const string& text) {
  string key;
  for (const char byte : text) key += frozen_keys[std::uint8_t(byte)];
  const string digraphs[][2] = {
      {"ch", "\x5B\x68"}, {"cH", "\x5B\x48"}, {"Ch", "\x5C\x68"}, {"CH", "\x5C\x48"}};
  for (const auto& [digraph, bytes] : digraphs) {
    // Searches the text and not the key, whose bytes may look like c or h. Both have the same
    // length, so a match position serves for either: in cchhc the match at 1 replaces 47 59 by 5B
    // 68.
    for (auto at = text.find(digraph); at != string::npos; at = text.find(digraph, at + 1)) {
      key.replace(at, 2, bytes);
    }
  }
  return key;
}

struct Routine {
  const char* name;
  Reference reference;
  // How many of the codes 1 to 255 change when each stands alone. Between the two pages it is 24,
  // since á, é, É, í, ó and ú have the same code on both; for upper case it is 26 + 15; for keys
  // it is the codes from 0x41 to 0xA9.
  int codes_changed;
};

std::vector<Routine> routines() {
  // This string and plain, like lower and upper below, must agree letter by letter, since tr pairs
  // them by position.
  const Characters czech = U"áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ";
  const string plain = "acdeeinorstuuyzACDEEINORSTUUYZ";
  const string lower = encode(kamenicky, U"aábcčdďeéěfghiíjklmnňoópqrřsštťuúůvwxyýzž");
  const string upper = encode(kamenicky, U"AÁBCČDĎEÉĚFGHIÍJKLMNŇOÓPQRŘSŠTŤUÚŮVWXYÝZŽ");
  return {
      {"CS_KAMLAT", tr(encode(kamenicky, czech), encode(latin2, czech)), 24},
      {"CS_LATKAM", tr(encode(latin2, czech), encode(kamenicky, czech)), 24},
      {"CS_REMKAM", tr(encode(kamenicky, czech), plain), 30},
      {"CS_REMLAT", tr(encode(latin2, czech), plain), 30},
      {"CS_UPPKAM", tr(lower, upper), 41},
      {"CS_ORDKAM", reference_key, 105},
  };
}

// The codes that come out of a conversion as something else.
string changed_by(const Reference& convert) {
  string changed;
  // Code 0 is left out because a NUL ends the text.
  for (int code = 1; code < 256; ++code) {
    const string text(1, static_cast<char>(code));
    if (convert(text) != text) changed += text;
  }
  return changed;
}

using TextRoutine = testing::TestWithParam<Routine>;
INSTANTIATE_TEST_SUITE_P(Each, TextRoutine, testing::ValuesIn(routines()),
                         [](const auto& test) { return test.param.name; });

TEST_P(TextRoutine, IsRightForEveryPairOfBytes) {
  const Routine& routine = GetParam();
  EXPECT_EQ(changed_by(std::bind_front(run, routine.name)).size(), routine.codes_changed);
  // Pairs are enough to show each rule, because a map looks no further than the byte after its
  // cursor.
  for (int first = 1; first < 256; ++first) {
    for (int second = 1; second < 256; ++second) {
      const string text = {static_cast<char>(first), static_cast<char>(second)};
      ASSERT_EQ(run(routine.name, text), routine.reference(text)) << first << ' ' << second;
    }
  }
}

TEST_P(TextRoutine, IsRightAtEveryLength) {
  const Routine& routine = GetParam();
  std::minstd_rand random;
  string text;
  while (text.size() < 65'534) {
    // Random bytes would seldom form ch, so it is added on purpose. The others lie between 1 and
    // 255, never NUL.
    text += random() % 50 == 0 ? "ch" : string(1, static_cast<char>(1 + random() % 255));
  }
  const string whole = routine.reference(text);

  hacek::standin::Value argument = text.substr(0, 1);
  for (std::size_t last = 1; last < 65'534; ++last) {
    // Grows the argument by one byte per round, through lengths 2 to 65,534. That takes in the
    // step from 255 to 256, where BufferedCopy, counting the NUL, outgrows its stack buffer.
    std::get<string>(argument) += text[last];
    const auto result =
        std::get<string>(call(hacek::standin::find_entry_point(routine.name), {&argument, 1}));
    ASSERT_EQ(result.size(), last + 1);
    // Bytes before the last have the same neighbours as in the whole text, so one reference result
    // serves for every length.
    ASSERT_EQ(result.compare(0, last, whole, 0, last), 0) << "length " << last + 1;
    // The cut may leave a c without its h.
    ASSERT_EQ(result[last], routine.reference(text.substr(last - 1, 2))[1])
        << "length " << last + 1;
  }
}

TEST(Text, WorkedExamples) {
  const string examples[][3] = {
      {"CS_LATKAM", "\xA7lu\x9Cou\x9Fk\xEC k\x85\xE5", "\x91lu\x9Fou\x87k\x98 k\x96\xA4"},
      {"CS_KAMLAT", encode(kamenicky, U"Ľť Ôž"), encode(latin2, U"ťť žž")},
      {"CS_UPPKAM", encode(kamenicky, U"kůň üäľĺôöŕ"), encode(kamenicky, U"KŮŇ üäľĺôöŕ")},
      {"CS_REMKAM", "\x8F\x9B\x41\x81\xAA", "ASA\x81\xAA"},
      {"CS_REMLAT", encode(latin2, U"Příliš žluťoučký kůň"), "Prilis zlutoucky kun"},
      {"CS_ORDKAM", "chata", "\x5B\x68\x41\x7D\x41"},
      {"CS_ORDKAM", "ChCH", "\x5C\x68\x5C\x48"},
      {"CS_ORDKAM", "cchhc", "\x47\x5B\x68\x59\x47"},
      {"CS_ORDKAM", encode(kamenicky, U"šachy"), "\x7B\x41\x5B\x68\x8D"},
      {"CS_ORDKAM", encode(kamenicky, U"ÜĽÔ ŕŔ¼"), "\xAA\xAB\xAC \xAA\xAB\xAC"},
  };
  for (const auto& [name, text, expected] : examples) EXPECT_EQ(run(name, text), expected) << name;
}

TEST(Text, RoundTripsLoseOnlyTheKnownCodes) {
  // The first routine leaves Ľ, 0x9C, alone, but the second takes it for the ť of Latin 2 and
  // makes it 0x9F. Each list holds the 20 codes that mean a Czech accented letter only on the page
  // in the middle.
  EXPECT_EQ(changed_by([](const string& text) { return run("CS_LATKAM", run("CS_KAMLAT", text)); }),
            "\x9C\xA7\xAC\xB5\xB7\xD2\xD4\xD5\xD6\xD8\xDE\xE0\xE5\xE6\xE7\xE9\xEC\xED\xFC\xFD");
  EXPECT_EQ(changed_by([](const string& text) { return run("CS_KAMLAT", run("CS_LATKAM", text)); }),
            "\x80\x83\x86\x87\x88\x89\x8B\x8F\x91\x92\x95\x96\x97\x98\x9D\x9E\xA4\xA5\xA8\xA9");
}

TEST(Text, KeysSortInTheStoredOrder) {
  // The empty string sorts before the first key. Comparing neighbours proves the whole order, and
  // std::string compares bytes as unsigned, so keys from 0x80 up come after the lower ones.
  string previous;
  for (const char32_t* word : {U"9",     U"ac",  U"áb",    U"Ab",    U"cukr",  U"Cyril", U"čaj",
                               U"Hynek", U"cHz", U"chata", U"CHATA", U"Chata", U"ihned", U"rys",
                               U"řeka",  U"zub", U"žába",  U"Zlín",  U"Žatec", U"[",     U"ü"}) {
    const string key = run("CS_ORDKAM", encode(kamenicky, word));
    EXPECT_LT(previous, key);
    previous = key;
  }
}

}  // namespace
