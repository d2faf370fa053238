#include "editing/IndexArcs.h"

#include "document/DocumentVecteur.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// An arc whose window spans more cells than this is kept in one list that
// every search reads, instead of in each cell.
constexpr int MaxCellulesParArc = 64;
// Cells per side of the grid at most, and arcs per cell aimed at.
constexpr int MaxCotes = 1024;
constexpr double ArcsParCellule = 2.0;

bool Fini(const double f[4]) {
  return std::isfinite(f[0]) && std::isfinite(f[1]) && std::isfinite(f[2]) && std::isfinite(f[3]);
}

bool Recouvre(const double f[4], double x1, double y1, double x2, double y2) {
  return f[0] <= x2 && f[2] >= x1 && f[1] <= y2 && f[3] >= y1;
}

// Equal positions hash alike: -0.0 and 0.0 are the same coordinate.
std::uint64_t Bits(double v) {
  if (v == 0.0) v = 0.0;
  std::uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

}  // namespace

IndexArcs IndexDocument;
SourceArcs* SourceArcsEssai = nullptr;

SourceArcs& SourceDesArcs(const CDocumentVecteur&) {
  return SourceArcsEssai ? *SourceArcsEssai : static_cast<SourceArcs&>(IndexDocument);
}

void IndexArcs::Preparer(const CDocumentVecteur& doc) {
  if (m_doc != &doc || m_generation != CArc::Generation || m_nombreArcs != doc.NombreArcs) Reconstruire(doc);
}

void IndexArcs::Synchroniser(const CDocumentVecteur& doc) {
  m_generation = CArc::Generation;
  m_nombreArcs = doc.NombreArcs;
}

int IndexArcs::Colonne(double x) const {
  const double c = std::floor((x - m_x0) / m_pas);
  if (!(c > 0.0)) return 0;
  return c >= m_nx - 1 ? m_nx - 1 : static_cast<int>(c);
}

int IndexArcs::Ligne(double y) const {
  const double c = std::floor((y - m_y0) / m_pas);
  if (!(c > 0.0)) return 0;
  return c >= m_ny - 1 ? m_ny - 1 : static_cast<int>(c);
}

void IndexArcs::Reconstruire(const CDocumentVecteur& doc) {
  ++m_reconstructions;
  m_doc = &doc;
  const int n = doc.NombreArcs;
  // Grid over the union of the finite windows; arcs added later outside it
  // fall into the border cells, which keeps every answer complete.
  double b[4] = {0.0, 0.0, 1.0, 1.0};
  bool premier = true;
  for (int i = 0; i < n; ++i) {
    const CArc* arc = doc.Arcs[i];
    if (!arc || !Fini(arc->Fenetre)) continue;
    if (premier) {
      std::copy_n(arc->Fenetre, 4, b);
      premier = false;
      continue;
    }
    b[0] = std::min(b[0], arc->Fenetre[0]);
    b[1] = std::min(b[1], arc->Fenetre[1]);
    b[2] = std::max(b[2], arc->Fenetre[2]);
    b[3] = std::max(b[3], arc->Fenetre[3]);
  }
  const double largeur = std::max(b[2] - b[0], 1e-9), hauteur = std::max(b[3] - b[1], 1e-9);
  const double cellules = std::max(1.0, n / ArcsParCellule);
  m_pas = std::sqrt(largeur * hauteur / cellules);
  m_pas = std::max({m_pas, largeur / MaxCotes, hauteur / MaxCotes});
  m_x0 = b[0];
  m_y0 = b[1];
  m_nx = std::clamp(static_cast<int>(largeur / m_pas) + 1, 1, MaxCotes);
  m_ny = std::clamp(static_cast<int>(hauteur / m_pas) + 1, 1, MaxCotes);
  m_cellules.assign(static_cast<std::size_t>(m_nx) * static_cast<std::size_t>(m_ny), {});
  m_grands.clear();
  // Room for every arc the document can hold, reserved once: arcs added
  // later never move the entries (a copy of all of them, and a fresh block
  // touched page by page, in the middle of an add). Pages are touched only
  // as entries are written.
  m_entrees.reserve(std::max<std::size_t>(CDocumentVecteur::MaxArcs, static_cast<std::size_t>(n)));
  m_entrees.assign(static_cast<std::size_t>(n), Entree{});
  m_bouts.clear();
  m_boutsOccupes = m_boutsVivants = 0;
  AgrandirBouts(static_cast<std::size_t>(n) * 2);
  // Each cell's list sized once: a first pass counts the arcs of each cell.
  std::vector<int> compte(m_cellules.size(), 0);
  for (int i = 0; i < n; ++i) {
    const CArc* arc = doc.Arcs[i];
    if (!arc || !Fini(arc->Fenetre)) continue;
    const int x1 = Colonne(arc->Fenetre[0]), y1 = Ligne(arc->Fenetre[1]);
    const int x2 = Colonne(arc->Fenetre[2]), y2 = Ligne(arc->Fenetre[3]);
    if (static_cast<long long>(x2 - x1 + 1) * static_cast<long long>(y2 - y1 + 1) > MaxCellulesParArc) continue;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) ++compte[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_nx) + static_cast<std::size_t>(x)];
  }
  for (std::size_t c = 0; c < m_cellules.size(); ++c)
    if (compte[c]) m_cellules[c].reserve(static_cast<std::size_t>(compte[c]));
  for (int i = 0; i < n; ++i) Inscrire(doc, i);
  Synchroniser(doc);
}

void IndexArcs::Inscrire(const CDocumentVecteur& doc, int i) {
  if (static_cast<std::size_t>(i) >= m_entrees.size()) m_entrees.resize(static_cast<std::size_t>(i) + 1);
  Entree& e = m_entrees[static_cast<std::size_t>(i)];
  const CArc* arc = i < doc.NombreArcs ? doc.Arcs[i] : nullptr;
  e.present = arc != nullptr;
  if (!arc) return;
  std::copy_n(arc->Fenetre, 4, e.fenetre);
  if (!Fini(e.fenetre)) {
    e.grand = 1;
  } else {
    e.cellules[0] = Colonne(e.fenetre[0]);
    e.cellules[1] = Ligne(e.fenetre[1]);
    e.cellules[2] = Colonne(e.fenetre[2]);
    e.cellules[3] = Ligne(e.fenetre[3]);
    const long long nombre = static_cast<long long>(e.cellules[2] - e.cellules[0] + 1) *
                             static_cast<long long>(e.cellules[3] - e.cellules[1] + 1);
    e.grand = nombre > MaxCellulesParArc;
  }
  if (e.grand) {
    m_grands.push_back(i);
  } else {
    for (int y = e.cellules[1]; y <= e.cellules[3]; ++y)
      for (int x = e.cellules[0]; x <= e.cellules[2]; ++x)
        m_cellules[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_nx) + static_cast<std::size_t>(x)]
            .push_back(i);
  }
  e.boite[0] = e.boite[1] = e.boite[2] = e.boite[3] = std::nan("");
  if (arc->NombreSommets >= 2) {
    arc->CalculerFenetreDocument(e.boite[0], e.boite[1], e.boite[2], e.boite[3]);
  }
  e.avecBouts = arc->NombreSommets >= 1;
  if (e.avecBouts) {
    const CPointQuiral& p = arc->Sommets[0];
    const CPointQuiral& q = arc->Sommets[static_cast<std::size_t>(arc->NombreSommets - 1)];
    e.bouts[0][0] = p.x;
    e.bouts[0][1] = p.y;
    e.bouts[1][0] = q.x;
    e.bouts[1][1] = q.y;
    AjouterBout(p.x, p.y, i, 0);
    AjouterBout(q.x, q.y, i, 1);
  }
}

void IndexArcs::Desinscrire(int i) {
  if (static_cast<std::size_t>(i) >= m_entrees.size()) return;
  Entree& e = m_entrees[static_cast<std::size_t>(i)];
  if (!e.present) return;
  auto retirer = [i](std::vector<int>& liste) {
    auto it = std::find(liste.begin(), liste.end(), i);
    if (it == liste.end()) return;
    *it = liste.back();
    liste.pop_back();
  };
  if (e.grand) {
    retirer(m_grands);
  } else {
    for (int y = e.cellules[1]; y <= e.cellules[3]; ++y)
      for (int x = e.cellules[0]; x <= e.cellules[2]; ++x)
        retirer(m_cellules[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_nx) + static_cast<std::size_t>(x)]);
  }
  if (e.avecBouts) {
    RetirerBout(e.bouts[0][0], e.bouts[0][1], i, 0);
    RetirerBout(e.bouts[1][0], e.bouts[1][1], i, 1);
  }
  e.present = 0;
}

void IndexArcs::ArcChange(const CDocumentVecteur& doc, int i) {
  // The engine made the index current before its changes and reports each
  // of them: only another document's index is rebuilt here.
  if (m_doc != &doc) {
    Reconstruire(doc);
    return;
  }
  if (i < 0) return;
  Desinscrire(i);
  Inscrire(doc, i);
  Synchroniser(doc);
}

void IndexArcs::ArcsRecouvrant(const CDocumentVecteur& doc, double x1, double y1, double x2, double y2, int depuis,
                               std::vector<int>& sortie) {
  Preparer(doc);
  sortie.clear();
  auto prendre = [&](int i) {
    if (i <= depuis) return;
    const Entree& e = m_entrees[static_cast<std::size_t>(i)];
    if (e.grand ? !Fini(e.fenetre) || Recouvre(e.fenetre, x1, y1, x2, y2) : Recouvre(e.fenetre, x1, y1, x2, y2))
      sortie.push_back(i);
  };
  for (int i : m_grands) prendre(i);
  if (!(x1 <= x2) || !(y1 <= y2)) {
    std::sort(sortie.begin(), sortie.end());
    return;
  }
  const int c1 = Colonne(x1), c2 = Colonne(x2), l1 = Ligne(y1), l2 = Ligne(y2);
  for (int y = l1; y <= l2; ++y)
    for (int x = c1; x <= c2; ++x)
      for (int i : m_cellules[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_nx) + static_cast<std::size_t>(x)])
        prendre(i);
  std::sort(sortie.begin(), sortie.end());
  sortie.erase(std::unique(sortie.begin(), sortie.end()), sortie.end());
}

void IndexArcs::ArcsAuNoeud(const CDocumentVecteur& doc, double x, double y, std::vector<int>& sortie) {
  Preparer(doc);
  sortie.clear();
  const std::uint32_t h = Hacher(x, y);
  const std::size_t masque = m_bouts.size() - 1;
  for (std::size_t k = h & masque;; k = (k + 1) & masque) {
    const Bout& b = m_bouts[k];
    if (b.cle == BoutVide) break;
    if (b.cle < 0 || b.hachage != h) continue;
    const int arc = b.cle >> 1;
    const double* p = m_entrees[static_cast<std::size_t>(arc)].bouts[b.cle & 1];
    if (p[0] == x && p[1] == y) sortie.push_back(arc);
  }
  std::sort(sortie.begin(), sortie.end());
  sortie.erase(std::unique(sortie.begin(), sortie.end()), sortie.end());
}

std::uint32_t IndexArcs::Hacher(double x, double y) {
  std::uint64_t h = Bits(x) * 0x9E3779B97F4A7C15ull;
  h ^= Bits(y) + 0x7F4A7C159E3779B9ull + (h << 6) + (h >> 2);
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 32;
  return static_cast<std::uint32_t>(h);
}

void IndexArcs::AgrandirBouts(std::size_t minimum) {
  // At most a quarter full after the rehash: removed marks left by changes
  // then take many changes to fill the rest, so rehashes stay rare.
  std::size_t taille = 16;
  while (taille < 4 * minimum + 16) taille *= 2;
  if (m_boutsVivants == 0) {
    // Nothing to move: the block already held is reused, so that a rebuild
    // does not touch fresh memory page by page.
    m_bouts.assign(taille, Bout{0, BoutVide});
    m_boutsOccupes = 0;
    return;
  }
  std::vector<Bout> anciens;
  anciens.swap(m_bouts);
  m_bouts.assign(taille, Bout{0, BoutVide});
  m_boutsOccupes = m_boutsVivants = 0;
  for (const Bout& b : anciens)
    if (b.cle >= 0) Placer(b);
}

void IndexArcs::Placer(const Bout& bout) {
  const std::size_t masque = m_bouts.size() - 1;
  std::size_t k = bout.hachage & masque;
  while (m_bouts[k].cle != BoutVide) k = (k + 1) & masque;
  m_bouts[k] = bout;
  ++m_boutsOccupes;
  ++m_boutsVivants;
}

void IndexArcs::AjouterBout(double x, double y, int arc, int bout) {
  if (2 * (m_boutsOccupes + 1) > m_bouts.size()) AgrandirBouts(m_boutsVivants + 1);
  Placer(Bout{Hacher(x, y), 2 * arc + bout});
}

void IndexArcs::RetirerBout(double x, double y, int arc, int bout) {
  // A position that is not a number is found by its entry alone, as any.
  const std::int32_t cle = 2 * arc + bout;
  const std::size_t masque = m_bouts.size() - 1;
  for (std::size_t k = Hacher(x, y) & masque;; k = (k + 1) & masque) {
    Bout& b = m_bouts[k];
    if (b.cle == BoutVide) return;
    if (b.cle == cle) {
      b.cle = BoutRetire;  // kept as a removed mark so that later probes go on
      --m_boutsVivants;
      return;
    }
  }
}

int IndexArcs::ArcLePlusProche(const CDocumentVecteur& doc, double x, double y, int limite, double& distance) {
  distance = 0.0;
  limite = std::min(limite, doc.NombreArcs);
  if (limite <= 0) return -1;
  Preparer(doc);
  // Distance bounds from the boxes, a hair below so that rounding never
  // hides an arc at exactly the best distance.
  static std::vector<double> bornes;
  bornes.assign(static_cast<std::size_t>(limite), 0.0);
  bool exact = std::isfinite(x) && std::isfinite(y);
  int plusProche = -1;
  for (int i = 0; i < limite && exact; ++i) {
    const Entree& e = m_entrees[static_cast<std::size_t>(i)];
    double& b = bornes[static_cast<std::size_t>(i)];
    if (!e.present) {
      b = HUGE_VAL;
      continue;
    }
    if (std::isnan(e.boite[0])) {
      b = 1e30;  // fewer than 2 vertices: the distance is 1e30
    } else {
      const double dx = std::max({e.boite[0] - x, 0.0, x - e.boite[2]});
      const double dy = std::max({e.boite[1] - y, 0.0, y - e.boite[3]});
      b = std::sqrt(dx * dx + dy * dy) * (1.0 - 1e-9);
      // Vertices that are not numbers: measured the plain way.
      if (!std::isfinite(b)) exact = false;
    }
    if (plusProche < 0 || b < bornes[static_cast<std::size_t>(plusProche)]) plusProche = i;
  }
  int trouve = -1;
  double meilleure = 0.0;
  auto mesurer = [&](int i) {
    const double d = doc.Arcs[i]->CalculerDistance(x, y);
    if (trouve < 0 || d < meilleure || (d == meilleure && i < trouve)) {
      meilleure = d;
      trouve = i;
    }
  };
  if (!exact) {
    for (int i = 0; i < limite; ++i)
      if (doc.Arcs[i]) mesurer(i);
  } else if (plusProche >= 0 && doc.Arcs[plusProche]) {
    mesurer(plusProche);
    for (int i = 0; i < limite; ++i)
      if (doc.Arcs[i] && !(bornes[static_cast<std::size_t>(i)] > meilleure)) mesurer(i);
  }
  distance = trouve < 0 ? 0.0 : meilleure;
  return trouve;
}
