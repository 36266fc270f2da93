#include "support.h"

#include <hacek/host.h>

// Code compiled with -m16 addresses the stack through ESP and expects 32-bit calls.
asm(R"(
  .pushsection .start, "ax"
  movzwl %sp, %esp
  cld
  pushl $0x81    # the command line, in the program segment prefix
  calll run
  movw $0x4C00, %ax
  int $0x21
  .popsection
)");

// The compiler calls this even in a freestanding program.
extern "C" void* memmove(void* to, const void* from, std::size_t size) {
  auto* out = static_cast<char*>(to);
  const auto* in = static_cast<const char*>(from);
  for (std::size_t i = 0; i < size; ++i) {
    const std::size_t at = out < in ? i : size - 1 - i;
    out[at] = in[at];
  }
  return to;
}

namespace {

const std::uint8_t* argument;
hacek::host::Size argument_size;
dos::Result result;
std::uint8_t memory[sizeof result.text];  // The checks use short texts, one at a time.

}  // namespace

dos::Result dos::call(void (*routine)(), const void* text, std::size_t size) {
  argument = static_cast<const std::uint8_t*>(text);
  argument_size = static_cast<hacek::host::Size>(size);
  result = {};
  routine();
  return result;
}

void dos::print(const char* text) {
  for (; *text != 0; ++text) {
    std::uint16_t write_character = 0x0200;
    asm volatile("int $0x21" : "+a"(write_character) : "d"(*text) : "cc");
  }
}

namespace hacek::host {

const std::uint8_t* text_param(int n) { return n == 1 ? argument : nullptr; }
Size text_param_size(int n) { return n == 1 ? argument_size : 0; }

Size text_length(const std::uint8_t* text) {
  Size length = 0;
  while (text && text[length] != 0) ++length;
  return length;
}

std::uint8_t* fixed_alloc(Size /*size*/) { return memory; }
void fixed_free(std::uint8_t* /*block*/) {}
Handle vm_alloc(Size /*size*/) { return 0; }
std::uint8_t* vm_lock(Handle /*segment*/) { return memory; }
void vm_unlock(Handle /*segment*/) {}
void vm_free(Handle /*segment*/) {}

void return_text(const std::uint8_t* text) { memmove(result.text, text, text_length(text)); }
void return_int(std::int16_t number) { result = {.text = {}, .is_number = true, .number = number}; }

}  // namespace hacek::host
