#pragma once
// Large pieces of memory mapped in 2 MB pages where the system offers them, with a process-wide
// reserve of freed pieces for the next use: on a virtual machine a fault per 4 KB page costs
// more than the work done on the bytes behind it, and memory the process already holds needs no
// faults at all. The reserve hands its pages back lazily past a bound, and never grows past
// another.
#include <cstddef>

// Pieces of at least this size are worth mapping.
constexpr size_t kPiezaMapeadaMinima = (size_t)256 << 10;

// A piece of at least tam bytes, on a 2 MB boundary; its size goes to tam (a whole number of
// 2 MB pages, a kept piece may be larger). Null when the system maps nothing.
void* Toma_Pieza_Mapeada(size_t& tam);
// Gives back a piece Toma_Pieza_Mapeada gave, with the size it said.
void Suelta_Pieza_Mapeada(void* p, size_t tam);
