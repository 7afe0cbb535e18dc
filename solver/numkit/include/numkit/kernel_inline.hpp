// SOLVER_KERNEL_INLINE: an element accessor that optimised code always inlines.
// The sanitizer build compiles most code unoptimised, and the linker keeps one out-of-line copy of
// an inline function for the whole program, often an unoptimised one (a test program's own, its
// memory checks as calls): an optimised kernel that did not inline an accessor called that copy
// at every access. Unoptimised code keeps the plain calls: forced inlining there only lengthens
// its compile (a seventh more for a solver test batch).
#pragma once

#if defined(__OPTIMIZE__)
#define SOLVER_KERNEL_INLINE [[gnu::always_inline]]
#else
#define SOLVER_KERNEL_INLINE
#endif
