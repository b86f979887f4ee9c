// The fiber over the C library's context switching. The stack is mapped, not allocated: only
// the pages a run touches take memory, and a guard page below it turns an overflow into a
// fault instead of silent damage.
#include "util/fiber.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <new>
#include <utility>

// GCC names AddressSanitizer with a macro; clang (before 16) only answers __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define ZT_FIBER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZT_FIBER_ASAN 1
#endif
#endif
#ifdef ZT_FIBER_ASAN
#include <sanitizer/common_interface_defs.h>
#endif

namespace zt {

namespace {

std::size_t PageBytes() {
    return static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace

TFiber::TFiber(std::size_t stackBytes) : stackBytes_(stackBytes) {
    void* area = mmap(nullptr, stackBytes_ + PageBytes(), PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
    if (area == MAP_FAILED) throw std::bad_alloc();
    mprotect(area, PageBytes(), PROT_NONE);
    stack_ = area;
}

// A run still suspended here is abandoned with its stack: its owner ends it first.
TFiber::~TFiber() {
    munmap(stack_, stackBytes_ + PageBytes());
}

bool TFiber::Start(std::function<void()> run) {
    if (busy_ || inside_) return false;
    fn_ = std::move(run);
    getcontext(&run_);
    run_.uc_stack.ss_sp = static_cast<char*>(stack_) + PageBytes();
    run_.uc_stack.ss_size = stackBytes_;
    run_.uc_link = &caller_;
    // makecontext passes int arguments only: the object's address goes in two halves.
    auto self = reinterpret_cast<std::uintptr_t>(this);
    makecontext(&run_, reinterpret_cast<void (*)()>(&TFiber::Entry), 2,
                static_cast<unsigned>(self >> 32), static_cast<unsigned>(self & 0xFFFFFFFFu));
    busy_ = true;
    SwitchIn();
    return true;
}

void TFiber::Resume() {
    if (busy_ && !inside_) SwitchIn();
}

void TFiber::Suspend() {
    if (!inside_) return;
    inside_ = false;
    LeavingFor(callerBottom_, callerSize_, false);
    swapcontext(&run_, &caller_);
    Arrived();
    inside_ = true;
}

void TFiber::SwitchIn() {
    inside_ = true;
#ifdef ZT_FIBER_ASAN
    void* callerFake = nullptr;
    __sanitizer_start_switch_fiber(&callerFake, static_cast<char*>(stack_) + PageBytes(),
                                   stackBytes_);
    swapcontext(&caller_, &run_);
    __sanitizer_finish_switch_fiber(callerFake, nullptr, nullptr);
#else
    swapcontext(&caller_, &run_);
#endif
    inside_ = false;
    if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
}

void TFiber::LeavingFor(const void* bottom, std::size_t size, bool ending) {
#ifdef ZT_FIBER_ASAN
    __sanitizer_start_switch_fiber(ending ? nullptr : &fakeStack_, bottom, size);
#else
    (void)bottom, (void)size, (void)ending;
#endif
}

// On the run's stack, just after a switch to it: notes the stack it came from.
void TFiber::Arrived() {
#ifdef ZT_FIBER_ASAN
    __sanitizer_finish_switch_fiber(fakeStack_, &callerBottom_, &callerSize_);
#endif
}

void TFiber::Entry(unsigned high, unsigned low) {
    auto* self = reinterpret_cast<TFiber*>((static_cast<std::uintptr_t>(high) << 32) | low);
    self->Arrived();
    try {
        self->fn_();
    } catch (...) {
        self->error_ = std::current_exception();
    }
    self->fn_ = nullptr;
    self->busy_ = false;
    self->inside_ = false;
    // Returning switches to uc_link: the caller of the last Start or Resume.
    self->LeavingFor(self->callerBottom_, self->callerSize_, true);
}

}  // namespace zt
