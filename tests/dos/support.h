// The least of a run time that the checks need on DOS.
#pragma once

#include <cstddef>
#include <cstdint>

namespace dos {

// All zero for NIL.
struct Result {
  char text[32];
  bool is_number;
  std::int16_t number;
};

// Calls a routine with a text of this size, or with no argument.
Result call(void (*routine)(), const void* text = nullptr, std::size_t size = 0);

void print(const char* text);

// The program's work. It is given the command line, from the blank after the program's name.
extern "C" void run(const char* command_line);

}  // namespace dos
