/*
 * Large blocks are anonymous private read-write mappings returned through munmap. A zero size
 * becomes one byte on both sides, so the mapped and unmapped lengths match. PreparerRemplissage
 * only advises large pages, and only for a page-aligned block.
 */
#include "platform/GrandBloc.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

namespace plateforme {

void* ReserverGrandBloc(std::size_t octets) {
  void* bloc = mmap(nullptr, std::max<std::size_t>(octets, 1), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                    -1, 0);
  return bloc == MAP_FAILED ? nullptr : bloc;
}

void LibererGrandBloc(void* bloc, std::size_t octets) {
  if (bloc) munmap(bloc, std::max<std::size_t>(octets, 1));
}

void PreparerRemplissage(void* bloc, std::size_t octets) {
#ifdef MADV_HUGEPAGE
  // Whole small pages only: the advice is given for page-aligned ranges.
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto debut = reinterpret_cast<std::uintptr_t>(bloc);
  // With 4096-byte pages, an aligned block and octets 5000, fin is debut + 8192.
  const std::uintptr_t fin = (debut + octets + page - 1) / page * page;
  if (bloc && octets > 0 && debut % page == 0) madvise(bloc, fin - debut, MADV_HUGEPAGE);
#else
  (void)bloc;
  (void)octets;
#endif
}

}  // namespace plateforme
