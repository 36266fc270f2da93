// What the routines need of the xBase run time, which defines these functions. It calls one entry
// point at a time, with the call's result set to NIL.
#pragma once

#include <cstdint>

namespace hacek::host {

using Size = std::uint16_t;
using Handle = std::uint16_t;

// The run time never passes a longer text, so that a length plus its NUL fits a Size.
inline constexpr Size max_text_length = 65'534;

// The bytes of parameter n (1 is the first) and a closing NUL, valid until the routine returns.
// Null when the argument is missing or is not a text.
const std::uint8_t* text_param(int n);

// The number of bytes in parameter n, its own NULs counted; 0 when text_param gives null.
Size text_param_size(int n);

// The number of bytes before the first NUL; 0 for a null pointer.
Size text_length(const std::uint8_t* text);

// A block of fixed memory, never null: with none left, the run time ends the program (error 5304).
std::uint8_t* fixed_alloc(Size size);

// Releases a block from fixed_alloc; a null pointer is ignored.
void fixed_free(std::uint8_t* block);

// A new, unlocked segment of movable memory. With none left, the run time ends the program (error
// 5302, or 5304 when its table of segments cannot grow).
Handle vm_alloc(Size size);

// Adds a lock and gives the segment's bytes, which stay in place while it has one. Null only when a
// swapped-out segment cannot be brought back, so never right after vm_alloc.
std::uint8_t* vm_lock(Handle segment);

// Removes one lock, if the segment has any.
void vm_unlock(Handle segment);

// Releases a segment from vm_alloc.
void vm_free(Handle segment);

// Sets the call's result to a copy of the bytes before the first NUL; empty for a null pointer.
void return_text(const std::uint8_t* text);

// Sets the call's result to a number.
void return_int(std::int16_t number);

}  // namespace hacek::host
