// A display-list entry that shows a DXF drawing of the database's "d_fgr"
// directory; the drawing is read again at every drawing of the entry.
#pragma once

class CDC;
class SessionBase;

class FondDxfAffiche {
 public:
  static constexpr int kTailleNom = 100;

  explicit FondDxfAffiche(SessionBase* base) : Base(base) {}

  void Tracer(CDC* dc);

  SessionBase* Base;
  char Nom[kTailleNom] = {};  // without extension
};
