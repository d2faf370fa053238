// A display-list entry that shows another vector document, in the program's
// own document format, under the edited one: its files are read again from
// disk at every drawing, never loaded as the current document.
#pragma once

#include "platform/TypesWindows.h"

class CDC;
class SessionBase;

class DocumentAffiche {
 public:
  static constexpr int kVersionDessinee = 7;  // the one document version drawn
  static constexpr int kTailleNom = 100;
  static constexpr int kTailleRepertoire = 260;

  explicit DocumentAffiche(SessionBase* base);

  // Draws the document's points (small circles), lines or zone boundaries in
  // Couleur, with the keys or values as labels when asked. Missing files, a
  // version other than 7 or an unknown graphic type draw nothing; a file that
  // ends early stops the drawing where it ends.
  void Tracer(CDC* dc);

  SessionBase* Base;
  char Nom[kTailleNom] = {};                 // without extension
  char Repertoire[kTailleRepertoire] = "C:";  // without a trailing separator
  int AfficherEtiquettes = 0;
  COLORREF Couleur = 100;
};
