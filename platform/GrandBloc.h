// Large blocks of memory taken straight from the system: untouched (and so
// costing nothing) until written, their bytes zero until then. The part of a
// block about to be filled at once may be asked for in large pages, so that
// filling hundreds of megabytes takes a fault per large page instead of one
// per small page; the rest stays in small pages, touched only as used.
#pragma once

#include <cstddef>

namespace plateforme {

// The largest block the program asks for in one piece (a row, a table): a
// size taken from a file beyond it is refused with the memory message
// rather than handed to the allocator.
constexpr std::size_t kBlocMax = std::size_t{1} << 31;

// A block of at least `octets` bytes; null when the system refuses it.
void* ReserverGrandBloc(std::size_t octets);
// Gives back a block obtained for `octets` bytes (null is allowed).
void LibererGrandBloc(void* bloc, std::size_t octets);
// The first `octets` bytes of the block are about to be filled: large pages
// where the system offers them (only advice; nothing changes otherwise).
void PreparerRemplissage(void* bloc, std::size_t octets);

}  // namespace plateforme
