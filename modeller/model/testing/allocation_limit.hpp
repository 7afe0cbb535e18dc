// Under the address sanitizer no single allocation of a test program that includes this may
// exceed 64 MiB: a count that slipped past a reader's checks fails the test instead of
// allocating. A definition, not a declaration: include it from one test file of a program only
// once (a grouped test program is one batch, and the header is included once a batch).
#pragma once

extern "C" const char* __asan_default_options() { return "max_allocation_size_mb=64"; }
