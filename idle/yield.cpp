// The idle call.
#include <hacek/pc.h>
#include <hacek/routines.h>

#include <cstddef>
#include <cstdint>

namespace hacek::idle {
namespace {

// Multiplex services.
constexpr std::uint16_t release_time_slice = 0x1680;
constexpr std::uint16_t get_processor_mode = 0x1686;
constexpr std::uint16_t os2_installation_check = 0x4010;
// A DPMI service.
constexpr std::uint16_t simulate_real_mode_interrupt = 0x0300;

constexpr std::uint16_t protection_enable = 0x0001;   // in the machine status word
constexpr std::uint16_t io_privilege_level = 0x3000;  // in FLAGS

// The registers that a DPMI host loads for a real-mode interrupt. With SS:SP zero it lends a stack.
struct [[gnu::packed]] RealModeCall {
  std::uint32_t edi, esi, ebp, reserved, ebx, edx, ecx, eax;
  std::uint16_t flags, es, ds, fs, gs, ip, cs, sp, ss;
};
static_assert(sizeof(RealModeCall) == 50 && offsetof(RealModeCall, eax) == 28);

std::uint16_t yield_test_done = 0;
std::uint16_t yield_via_dpmi = 0;

std::uint16_t multiplex(std::uint16_t service) {
  return pc::interrupt(pc::Interrupt::multiplex, {.ax = service}).ax;
}

bool runs_under_dpmi() {
  if (multiplex(os2_installation_check) != os2_installation_check) return false;

  // Before the 286, PUSH SP pushes the decremented value, and there is no status word to read.
  const auto [pushed, sp] = pc::push_sp();
  if (pushed != sp) return false;

  if ((pc::machine_status_word() & protection_enable) == 0) return false;

  // Only privilege level 0 can clear these bits. If they stay set, this may be either protected or
  // virtual 8086 mode, and the host has to say which.
  pc::write_flags(static_cast<std::uint16_t>(pc::read_flags() & ~io_privilege_level));
  if ((pc::read_flags() & io_privilege_level) == 0) return true;

  return multiplex(get_processor_mode) == 0;
}

std::uint16_t yield_needs_dpmi() {
  if (!yield_test_done) {
    yield_test_done = 1;
    yield_via_dpmi = runs_under_dpmi() ? 1 : 0;
  }
  return yield_via_dpmi;
}

}  // namespace

extern "C" void OL_YIELD() {
  if (yield_needs_dpmi()) {
    RealModeCall call{};  // Not const: the host writes the registers back.
    call.eax = release_time_slice;
    pc::interrupt(pc::Interrupt::dpmi,
                  {.ax = simulate_real_mode_interrupt,
                   .bx = static_cast<std::uint16_t>(pc::Interrupt::multiplex)},
                  &call);
  } else {
    multiplex(release_time_slice);
  }
}

}  // namespace hacek::idle
