// The one-level undo journal of the vector document: for each entry the
// document arc concerned (not owned), a saved copy (owned, made once) and the
// kind of change (1 modified, 2 deleted, 3 line just added, 0 ends the list).
#pragma once

class CArc;

struct JournalAnnulation {
  static constexpr int Capacite = 100;
  // Kinds of entries.
  static constexpr int Fin = 0;
  static constexpr int ArcModifie = 1;
  static constexpr int ArcSupprime = 2;
  static constexpr int LigneAjoutee = 3;

  CArc* ArcsVivants[Capacite] = {};
  CArc* Copies[Capacite] = {};
  int Types[Capacite + 1] = {};
};
