// <hacek/pc.h> in real instructions, for a real-mode program compiled with -m16. Such code runs
// with DS, ES and SS alike, and a pointer is an offset from them.
#include <hacek/pc.h>

namespace hacek::pc {
namespace {

// INT takes its number only as part of the instruction.
template <Interrupt number>
Registers issue(Registers r, const void* address) {
  asm volatile(
      "pushw %%ds; pushw %%es; pushl %%esi; pushl %%edi; pushl %%ebp\n"
      "movw %%di, %%bp\n"
      "int %[number]\n"
      "popl %%ebp; popl %%edi; popl %%esi; popw %%es; popw %%ds\n"
      "cld"
      : "+a"(r.ax), "+b"(r.bx), "+c"(r.cx), "+d"(r.dx)
      : "D"(address), [number] "N"(number)
      : "cc", "memory");
  return r;
}

}  // namespace

Registers interrupt(Interrupt number, Registers registers, const void* address) {
  switch (number) {
    case Interrupt::video:
      return issue<Interrupt::video>(registers, address);
    case Interrupt::multiplex:
      return issue<Interrupt::multiplex>(registers, address);
    case Interrupt::dpmi:
      return issue<Interrupt::dpmi>(registers, address);
  }
  return registers;
}

std::uint16_t bios_data_word(std::uint16_t offset) {
  std::uint16_t word;
  asm volatile(
      "pushw %%es; pushw $0x40; popw %%es\n"
      "movw %%es:(%%bx), %0\n"
      "popw %%es"
      : "=r"(word)
      : "b"(offset));
  return word;
}

PushedSp push_sp() {
  PushedSp probe;
  asm volatile("pushw %%sp; popw %0; movw %%sp, %1" : "=r"(probe.pushed), "=r"(probe.sp));
  return probe;
}

std::uint16_t machine_status_word() {
  std::uint16_t word;
  asm volatile("smsw %0" : "=r"(word));
  return word;
}

std::uint16_t read_flags() {
  std::uint16_t flags;
  asm volatile("pushfw; popw %0" : "=r"(flags));
  return flags;
}

void write_flags(std::uint16_t flags) {
  asm volatile("pushw %0; popfw" : : "r"(flags) : "cc", "memory");
}

}  // namespace hacek::pc
