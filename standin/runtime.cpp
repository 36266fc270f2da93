/*
 * Runs a routine that takes no parameters as if it were a function: call() checks the texts,
 * points a file-wide frame at the arguments and at a local result, and the routine reaches both
 * through the host functions. Its memory comes from one table of blocks, counted against
 * runtime.memory_limit. The allocation, locking and return functions also write to runtime.trace
 * when it is set, while the text queries leave no line. As the frame is global and is cleared
 * after the routine, calls must not nest or overlap.
 */
#include <hacek/host.h>
#include <hacek/runtime.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <utility>

namespace hacek::standin {
namespace {

struct Frame {
  std::span<const Value> arguments;
  Value* result = nullptr;
};
Frame frame;

// Fixed blocks and movable segments alike; a handle is an index. Nothing is ever moved here, so
// locks need no counting. A routine holds one block at a time.
struct Block {
  std::unique_ptr<std::uint8_t[]> bytes;
  host::Size size = 0;
};
// An entry is in use while its pointer is not null. That holds for size 0 too, since new[] of no
// elements still gives a non-null pointer.
Block blocks[16];
std::size_t memory_in_use = 0;

constexpr int no_movable_memory = 5302;
constexpr int no_fixed_memory = 5304;

[[noreturn]] void exhausted(int error) {
  std::fprintf(stderr, "hacek: unrecoverable error %d: Conventional memory exhausted\n", error);
  std::exit(EXIT_FAILURE);
}

// The block with these bytes, or for a null pointer an unused one; null if there is none.
Block* find_block(const std::uint8_t* bytes) {
  for (Block& block : blocks) {
    if (block.bytes.get() == bytes) return &block;
  }
  return nullptr;
}

// The limit is tested before the table. With a limit of 256 and nothing in use, 256 bytes fit and
// 257 end the program with the caller's error number.
host::Handle allocate(host::Size size, int error) {
  if (memory_in_use + size > runtime.memory_limit) exhausted(error);
  Block* block = find_block(nullptr);
  if (!block) exhausted(no_fixed_memory);
  *block = {std::make_unique_for_overwrite<std::uint8_t[]>(size), size};
  memory_in_use += size;
  return static_cast<host::Handle>(block - blocks);
}

// The size has to be subtracted first, because the assignment zeroes it along with freeing the
// bytes.
void release(Block& block) {
  memory_in_use -= block.size;
  block = {};
}

void record(const char* operation) {
  if (runtime.trace) *runtime.trace << operation << '\n';
}

void record(const char* operation, std::uint16_t operand) {
  if (runtime.trace) *runtime.trace << operation << ' ' << operand << '\n';
}

// Parameters count from 1. Null stands for 0, a number past the last argument, and an argument
// that is not a text.
const std::string* text_argument(int n) {
  if (n < 1 || std::cmp_greater(n, frame.arguments.size())) return nullptr;
  return std::get_if<std::string>(&frame.arguments[static_cast<std::size_t>(n - 1)]);
}

// Not std::toupper, which depends on the caller's locale.
int ascii_upper(char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

}  // namespace

const EntryPoint& find_entry_point(std::string_view name) {
  for (const EntryPoint& entry_point : entry_points) {
    if (std::ranges::equal(name, entry_point.name, {}, ascii_upper)) return entry_point;
  }
  throw std::invalid_argument("unknown entry point '" + std::string(name) + "'");
}

Value call(const EntryPoint& entry_point, std::span<const Value> arguments) {
  for (const Value& argument : arguments) {
    const auto* text = std::get_if<std::string>(&argument);
    if (text && text->size() > host::max_text_length) {
      throw std::length_error("a text holds at most 65,534 bytes");
    }
  }
  Value result;
  frame = {arguments, &result};
  entry_point.routine();
  frame = {};
  return result;
}

}  // namespace hacek::standin

namespace hacek::host {

using namespace standin;

const std::uint8_t* text_param(int n) {
  const std::string* text = text_argument(n);
  return text ? reinterpret_cast<const std::uint8_t*>(text->c_str()) : nullptr;
}

Size text_param_size(int n) {
  const std::string* text = text_argument(n);
  return text ? static_cast<Size>(text->size()) : Size{0};
}

// Stops at the first NUL, unlike text_param_size: for the five bytes "ab\0cd" this gives 2 and
// that gives 5.
Size text_length(const std::uint8_t* text) {
  return text ? static_cast<Size>(std::strlen(reinterpret_cast<const char*>(text))) : Size{0};
}

std::uint8_t* fixed_alloc(Size size) {
  record("fixed_alloc", size);
  return blocks[allocate(size, no_fixed_memory)].bytes.get();
}

void fixed_free(std::uint8_t* block) {
  record("fixed_free");
  // Null has to be caught here, since find_block takes it as a request for an unused entry. Other
  // pointers must be the start of a block in use.
  if (block) release(*find_block(block));
}

Handle vm_alloc(Size size) {
  record("vm_alloc", size);
  return allocate(size, no_movable_memory);
}

std::uint8_t* vm_lock(Handle segment) {
  record("vm_lock", segment);
  return blocks[segment].bytes.get();
}

void vm_unlock(Handle segment) { record("vm_unlock", segment); }

void vm_free(Handle segment) {
  record("vm_free", segment);
  release(blocks[segment]);
}

void return_text(const std::uint8_t* text) {
  record("return_text");
  *frame.result = std::string(text ? reinterpret_cast<const char*>(text) : "");
}

void return_int(std::int16_t number) {
  record("return_int");
  *frame.result = number;
}

}  // namespace hacek::host
