// The library is built with hidden symbols; only what a linking program calls by name is marked.
#pragma once

#define BLOCKBASE_EXPORT __attribute__((visibility("default")))
