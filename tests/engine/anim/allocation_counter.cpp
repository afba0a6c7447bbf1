// Counts heap allocations of the calling thread, for the allocation-free frame tests. Every
// form of the global operators is replaced so that allocation and release always pair up.
#include <cstdlib>
#include <new>

#include "tests/engine/anim/anim_test_support.h"

namespace {
// Both are per thread, so allocations of other threads neither count nor need a lock. Counting is
// off until Start().
thread_local bool g_counting = false;
thread_local long g_count = 0;

// A request for 0 bytes asks for 1, since malloc(0) may return null and the throwing operators
// would take that for a lack of memory.
void* Allocate(std::size_t n) {
  if (g_counting) ++g_count;
  return std::malloc(n ? n : 1);
}
void* AllocateAligned(std::size_t n, std::align_val_t a) {
  if (g_counting) ++g_count;
  std::size_t align = static_cast<std::size_t>(a);
  // Rounds up to a multiple of the alignment, as aligned_alloc expects: 20 bytes at 16 become 32.
  // A size of 0 stays 0 here and is replaced by one full alignment below.
  std::size_t size = (n + align - 1) / align * align;
  return std::aligned_alloc(align, size ? size : align);
}
}  // namespace

// The throwing forms turn null into bad_alloc; the nothrow forms below hand it to the caller.
void* operator new(std::size_t n) {
  if (void* p = Allocate(n)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  if (void* p = Allocate(n)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void* operator new(std::size_t n, std::align_val_t a) {
  if (void* p = AllocateAligned(n, a)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) {
  if (void* p = AllocateAligned(n, a)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept { return AllocateAligned(n, a); }
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept { return AllocateAligned(n, a); }

// free() releases blocks of both malloc and aligned_alloc, so every form of delete can share it.
// Releases are not counted.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

namespace anim_test {
// Starting again drops the earlier count, so measurements cannot be nested.
void AllocationCounter::Start() {
  g_count = 0;
  g_counting = true;
}
long AllocationCounter::Stop() {
  g_counting = false;
  return g_count;
}
}  // namespace anim_test
