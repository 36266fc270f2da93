// How the text routines deal with the run time: arguments, memory and the result.
#include <gtest/gtest.h>
#include <hacek/host.h>
#include <hacek/runtime.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace hacek::standin;
using namespace std::string_literals;
using std::string;

struct Member {
  const char* name;
  // Selects the expected trace and the error number: 5302 for movable memory, 5304 for fixed.
  bool movable;
  char from, to;  // A byte that the routine changes.
};

class Frame : public testing::TestWithParam<Member> {
  void TearDown() override {
    // The trace stream was local to the test body and is gone by now, so the pointer to it must be
    // dropped before vm_free would record to it.
    runtime = {};
    hacek::host::vm_free(taken_);
  }

  // With handle 0 taken, a routine has to use the one that it was given.
  hacek::host::Handle taken_ = hacek::host::vm_alloc(0);
};

INSTANTIATE_TEST_SUITE_P(Each, Frame,
                         testing::Values(Member{"CS_KAMLAT", false, '\x91', '\xA7'},
                                         Member{"CS_LATKAM", false, '\xA7', '\x91'},
                                         Member{"CS_ORDKAM", false, '\xA0', '\x42'},
                                         Member{"CS_UPPKAM", true, '\xA0', '\x8F'},
                                         Member{"CS_REMKAM", true, '\x8F', 'A'},
                                         Member{"CS_REMLAT", false, '\xB5', 'A'}),
                         [](const auto& test) { return test.param.name; });

// One byte is added for the closing NUL. A routine with fixed memory allocates nothing up to
// length 255, and asks for 257 bytes at 256; one with movable memory allocates even for an empty
// text, 1 byte.
string expected_trace(bool movable, std::size_t length) {
  const string size = std::to_string(length + 1);
  if (movable) return "vm_alloc " + size + "\nvm_lock 1\nreturn_text\nvm_unlock 1\nvm_free 1\n";
  return length <= 255 ? "return_text\n" : "fixed_alloc " + size + "\nreturn_text\nfixed_free\n";
}

TEST_P(Frame, ConvertsACopyAndReleasesItAfterTheResult) {
  const auto [name, movable, from, to] = GetParam();
  // The length is that of the result. In the NUL case the text has 303 bytes but counts as 2, so a
  // block sized by the whole argument would exceed the limit of 3.
  const struct {
    const char* what;
    std::vector<Value> arguments;
    std::size_t length;
  } cases[] = {
      {"empty", {""}, 0},
      {"missing", {}, 0},
      {"NIL", {Nil()}, 0},
      {"a number, then a text", {42, "text"}, 0},
      {"further arguments", {string(3, from), "text", 42}, 3},
      {"embedded NUL", {string(2, from) + '\0' + string(300, from)}, 2},
      {"255", {string(255, from)}, 255},
      {"256", {string(256, from)}, 256},
      {"longest", {string(65'534, from)}, 65'534},
  };
  for (const auto& [what, arguments, length] : cases) {
    SCOPED_TRACE(what);
    std::ostringstream trace;
    // The limit leaves no room for anything that an earlier case left allocated.
    runtime = {.memory_limit = length + 1, .trace = &trace};
    // text_param points into the caller's own string, so a routine that converted in place would
    // show up as a difference from this copy.
    const std::vector<Value> passed = arguments;

    EXPECT_TRUE(call(find_entry_point(name), passed) == Value(string(length, to)));
    EXPECT_TRUE(passed == arguments);
    EXPECT_EQ(trace.str(), expected_trace(movable, length));
  }
}

TEST_P(Frame, EndsTheProgramWhenMemoryIsExhausted) {
  // The 256 characters need 257 bytes with their NUL, one more than allowed. It is also the
  // shortest text for which the routines with fixed memory allocate.
  runtime.memory_limit = 256;
  EXPECT_EXIT(call(GetParam().name, {string(256, 'a')}), testing::ExitedWithCode(1),
              (GetParam().movable ? "5302" : "5304") + ": Conventional memory exhausted"s);
}

TEST(Runtime, RefusesAnUnknownNameAndAnOverlongText) {
  // A proper prefix of a real name, so a lookup that compared only the given characters would
  // wrongly accept it.
  EXPECT_THROW(call("CS_KAMLA"), std::invalid_argument);
  EXPECT_THROW(call("CS_KAMLAT", {string(65'535, 'a')}), std::length_error);
}

TEST(Runtime, KeepsTheHostContractForNullPointers) {
  const EntryPoint careless = {"CARELESS",
                               [] {
                                 hacek::host::fixed_free(nullptr);
                                 hacek::host::return_text(hacek::host::text_param(0));
                               },
                               ""};
  // The span starts at the second element, so an unchecked index of -1 would return the first
  // one's text. A null text must come back as an empty text, not as NIL.
  const Value values[] = {"where parameter 0 would be", "text"};
  EXPECT_EQ(call(careless, {&values[1], 1}), Value(""));
}

}  // namespace
