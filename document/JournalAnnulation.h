// The one-level undo journal of the vector document: for each entry the
// document arc concerned (not owned), a saved copy (owned, made once) and the
// kind of change (1 modified, 2 deleted, 3 line just added, 0 ends the list).
#pragma once

class CArc;

struct JournalAnnulation {
  static constexpr int Capacite = 100;

  CArc* ArcsVivants[Capacite] = {};
  CArc* Copies[Capacite] = {};
  int Types[Capacite + 1] = {};
};
