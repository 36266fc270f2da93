// All that the six text routines share. Each adds its map and its choice of work copy.
#pragma once

#include <hacek/host.h>

#include <algorithm>
#include <cstdint>

namespace hacek::text {

// A work copy on the stack when it fits there, else in a block of fixed memory.
class BufferedCopy {
 public:
  explicit BufferedCopy(host::Size size)
      : block_(size > sizeof buffer_ ? host::fixed_alloc(size) : nullptr) {}
  BufferedCopy(const BufferedCopy&) = delete;
  BufferedCopy& operator=(const BufferedCopy&) = delete;
  ~BufferedCopy() {
    if (block_) host::fixed_free(block_);
  }

  std::uint8_t* bytes() { return block_ ? block_ : buffer_; }

 private:
  std::uint8_t* block_;
  std::uint8_t buffer_[256];  // Left uninitialised: the frame fills as much as it reads.
};

// A work copy in a locked segment of movable memory, whatever its size.
class MovableCopy {
 public:
  explicit MovableCopy(host::Size size)
      : segment_(host::vm_alloc(size)), bytes_(host::vm_lock(segment_)) {}
  MovableCopy(const MovableCopy&) = delete;
  MovableCopy& operator=(const MovableCopy&) = delete;
  ~MovableCopy() {
    host::vm_unlock(segment_);
    host::vm_free(segment_);
  }

  std::uint8_t* bytes() { return bytes_; }

 private:
  host::Handle segment_;
  std::uint8_t* bytes_;
};

// Rewrites the byte at the cursor, never to NUL, and says how many bytes it has dealt with. It may
// read the next byte, which is at worst the closing NUL.
using Map = int(std::uint8_t* cursor);

// Makes parameter 1, mapped, the result of the call.
template <class WorkCopy, Map map>
void convert() {
  const std::uint8_t* argument = host::text_param(1);
  const host::Size length = host::text_length(argument);

  WorkCopy copy(static_cast<host::Size>(length + 1));
  std::uint8_t* text = copy.bytes();
  std::copy_n(argument, length, text);
  text[length] = 0;  // Written, not copied: the argument may be a null pointer.

  for (std::uint8_t* cursor = text; *cursor != 0;) cursor += map(cursor);
  host::return_text(text);
}

}  // namespace hacek::text
