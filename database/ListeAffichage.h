// The display list of the open database: the backgrounds drawn under the
// work (relations, images, other documents, drawings) and the web-tile layer.
// Until layers can be added it holds no entry and draws nothing.
#pragma once

class CDC;
class SessionBase;

class ListeAffichage {
 public:
  static constexpr int MaxEntrees = 100;

  explicit ListeAffichage(SessionBase* base) : Base(base) {}
  ~ListeAffichage() = default;
  ListeAffichage(const ListeAffichage&) = delete;
  ListeAffichage& operator=(const ListeAffichage&) = delete;

  // Draws the visible entries from the last to the first, so that entry 0
  // ends on top.
  void Tracer(CDC* dc);

  SessionBase* Base;
  int NombreEntrees = 0;
};
