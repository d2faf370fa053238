// Vectorisation of the selection mask: the one-pixel lines of the thinned
// mask become the arcs of a new lines or zones document.
//
// The mask is copied into a work grid with a border of empty cells, so that
// every cell examined has its eight neighbours. Each line cell is then
// classified as an end (2), a crossing (6 or 8) or a plain line cell (1).
// A first pass traces the arcs that run between nodes, a second the closed
// lines that have none. A node's value is its count of free branches: it
// drops by 2 each time an arc starts or ends there.
#include "document/DocumentVecteur.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/Utilitaires.h"
#include "database/SessionBase.h"
#include "document/LiensDocument.h"
#include "geodesy/Projection.h"
#include "raster/ImageVectorisation.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

using Cellule = std::size_t;

// The tracer of one vectorisation: the grid, the cells of the arc being
// traced, and what converts a cell to a vertex.
class Traceur {
 public:
  Traceur(CDocumentVecteur& document, const CImageVectorisation& image, unsigned char* grille)
      : m_document(document), m_grille(grille), m_largeur(image.Largeur), m_hauteur(image.Hauteur),
        m_pas(static_cast<std::size_t>(image.Largeur) + 2), m_xOrigine(image.XOrigine),
        m_yOrigine(image.YOrigine), m_resolution(image.Resolution), m_projection(BaseOuverte.ProjectionBase) {
    // Walk order: E, W, N, S, NE, SW, NW, SE (N is the row above).
    const std::ptrdiff_t p = static_cast<std::ptrdiff_t>(m_pas);
    const std::ptrdiff_t marche[8] = {1, -1, p, -p, p + 1, -p - 1, p - 1, -p + 1};
    // Ring of the classification: E, NE, N, NW, W, SW, S, SE.
    const std::ptrdiff_t anneau[8] = {1, p + 1, p, p - 1, -1, -p - 1, -p, -p + 1};
    for (int d = 0; d < 8; ++d) m_marche[d] = marche[d], m_anneau[d] = anneau[d];
    m_cellules.reserve(CArc::MaxSommets);
    m_x.reserve(CArc::MaxSommets);
    m_y.reserve(CArc::MaxSommets);
  }

  // Values by neighbours, in place: cells classified earlier in the scan
  // count with their new values.
  void Classer() {
    for (int r = 1; r <= m_hauteur; ++r) {
      Cellule c = Index(1, r);
      for (int col = 1; col <= m_largeur; ++col, ++c) {
        if (m_grille[c] != 1) continue;
        int somme = 0, changements = 0;
        for (int d = 0; d < 8; ++d) {
          const int v = m_grille[Decaler(c, m_anneau[d])];
          somme += v;
          if (v != m_grille[Decaler(c, m_anneau[(d + 1) & 7])]) ++changements;
        }
        if (somme == 0)
          m_grille[c] = 0;
        else if (somme == 1 || changements == 2)
          m_grille[c] = 2;
        else if (changements == 6)
          m_grille[c] = 6;
        else if (changements == 8)
          m_grille[c] = 8;
      }
    }
  }

  // Arcs between nodes. false when the tracing stopped: memory failure
  // (Echec()) or the document full.
  bool ArcsEntreNoeuds() {
    for (int r = 1; r <= m_hauteur; ++r) {
      Cellule c = Index(1, r);
      for (int col = 1; col <= m_largeur; ++col, ++c) {
        unsigned utilisees = 0;
        while (m_grille[c] > 1) {
          m_grille[c] = static_cast<unsigned char>(m_grille[c] - 2);
          Commencer(c);
          Cellule precedente = c, courante = c;
          bool premier = true;
          while (true) {
            Cellule suivante = courante;
            int direction = -1;
            for (int d = 0; d < 8; ++d) {
              if (premier && (utilisees & (1u << d))) continue;
              const Cellule v = Decaler(courante, m_marche[d]);
              if (m_grille[v] != 0 && v != precedente) {
                suivante = v;
                direction = d;
                break;
              }
            }
            if (premier) {
              if (direction >= 0) utilisees |= 1u << direction;
              premier = false;
            }
            // A dead end becomes a node: the arc ends on the current cell.
            if (direction < 0) m_grille[courante] = 2;
            if (m_grille[suivante] == 1) {
              if (!Ajouter(suivante)) return false;
              m_grille[suivante] = 0;
              precedente = courante;
              courante = suivante;
              continue;
            }
            m_grille[suivante] = static_cast<unsigned char>(m_grille[suivante] - 2);
            AjouterDernier(suivante);
            if (!Stocker()) return false;
            break;
          }
        }
      }
    }
    return true;
  }

  // Closed lines without node: each ends on its first vertex.
  bool LignesFermees() {
    for (int r = 1; r <= m_hauteur; ++r) {
      Cellule c = Index(1, r);
      for (int col = 1; col <= m_largeur; ++col, ++c) {
        if (m_grille[c] == 0) continue;
        m_grille[c] = 0;
        Commencer(c);
        Cellule courante = c;
        while (true) {
          Cellule suivante = courante;
          for (int d = 0; d < 8; ++d) {
            const Cellule v = Decaler(courante, m_marche[d]);
            if (m_grille[v] != 0) {
              suivante = v;
              break;
            }
          }
          if (suivante == courante) break;
          if (!Ajouter(suivante)) return false;
          m_grille[suivante] = 0;
          courante = suivante;
        }
        AjouterDernier(c);
        if (m_cellules.size() < 3) continue;
        if (!Stocker()) return false;
      }
    }
    return true;
  }

  bool Echec() const { return m_echec; }

 private:
  Cellule Index(int colonne, int ligne) const { return static_cast<Cellule>(ligne) * m_pas + static_cast<Cellule>(colonne); }
  static Cellule Decaler(Cellule c, std::ptrdiff_t d) { return static_cast<Cellule>(static_cast<std::ptrdiff_t>(c) + d); }
  int Colonne(Cellule c) const { return static_cast<int>(c % m_pas); }
  int Ligne(Cellule c) const { return static_cast<int>(c / m_pas); }

  void Commencer(Cellule c) {
    m_cellules.clear();
    m_cellules.push_back(c);
  }

  // The vertex of a cell at the end of the arc: equal steps in either
  // coordinate from the vertex before replace the last vertex, so straight
  // runs keep only their ends.
  void AjouterDernier(Cellule c) {
    const std::size_t n = m_cellules.size();
    if (n < 2) {
      m_cellules.push_back(c);
      return;
    }
    const Cellule b = m_cellules[n - 1], a = m_cellules[n - 2];
    if (c == b || Colonne(c) - Colonne(b) == Colonne(b) - Colonne(a) || Ligne(c) - Ligne(b) == Ligne(b) - Ligne(a))
      m_cellules[n - 1] = c;
    else
      m_cellules.push_back(c);
  }

  // A line cell: at the largest vertex count the arc is stored and the next
  // one starts on the same vertex.
  bool Ajouter(Cellule c) {
    AjouterDernier(c);
    if (m_cellules.size() < static_cast<std::size_t>(CArc::MaxSommets)) return true;
    if (!Stocker()) return false;
    Commencer(c);
    return true;
  }

  // Ground position of a cell: the grid column and row (image column and
  // row + 1) in pixels from the origin, then geographic through the
  // database projection (the positions as they are without one).
  bool Stocker() {
    const int n = static_cast<int>(m_cellules.size());
    std::unique_ptr<CArc> arc(new (std::nothrow) CArc(n));
    if (!arc || arc->Sommets.size() != static_cast<std::size_t>(n)) {
      m_echec = true;
      return false;
    }
    m_x.resize(static_cast<std::size_t>(n));
    m_y.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      m_x[static_cast<std::size_t>(i)] = Colonne(m_cellules[static_cast<std::size_t>(i)]) * m_resolution + m_xOrigine;
      m_y[static_cast<std::size_t>(i)] = Ligne(m_cellules[static_cast<std::size_t>(i)]) * m_resolution + m_yOrigine;
    }
    if (m_projection) m_projection->ConvertirProjectionVersGeo(m_x.data(), m_y.data(), m_x.data(), m_y.data(), n);
    for (int i = 0; i < n; ++i) arc->Sommets[static_cast<std::size_t>(i)].Definir(m_x[static_cast<std::size_t>(i)], m_y[static_cast<std::size_t>(i)]);
    arc->NombreSommets = n;
    arc->CalculerFenetre();
    m_document.Arcs[m_document.NombreArcs++] = arc.release();
    return m_document.NombreArcs < CDocumentVecteur::MaxArcs;
  }

  CDocumentVecteur& m_document;
  unsigned char* m_grille;
  int m_largeur, m_hauteur;
  std::size_t m_pas;
  double m_xOrigine, m_yOrigine, m_resolution;
  const CProjection* m_projection;
  std::ptrdiff_t m_marche[8] = {}, m_anneau[8] = {};
  std::vector<Cellule> m_cellules;
  std::vector<double> m_x, m_y;
  bool m_echec = false;
};

}  // namespace

int CDocumentVecteur::VectoriserImage(const char* nom, int echelle, int choixType, int typeAttribut, int tailleCle,
                                      const CImageVectorisation* image) {
  // A new document with the header defaults; the frame's per-document
  // displays are switched off by the reset.
  Reinitialiser();
  CopierTronque(Operateur, sizeof Operateur, "Image");
  TypeGraphique = 3;
  TypeAttribut = 1;
  if (!image || !image->Chargee || !image->Masque || image->Largeur <= 0 || image->Hauteur <= 0) return 0;
  // The header's name holds 99 characters: a longer one is cut.
  CopierTronque(Nom, sizeof Nom, nom ? nom : "");
  Echelle = echelle;
  if (choixType == 0)
    TypeGraphique = 2;
  else if (choixType == 1)
    TypeGraphique = 3;
  else
    return 0;
  // Objects of another attribute type would have no storage for what the
  // files record.
  if (typeAttribut < 1 || typeAttribut > 3) return 0;
  TypeAttribut = typeAttribut;
  TailleCle = tailleCle < 1 ? 40 : tailleCle > MaxTailleCle ? MaxTailleCle : tailleCle;
  DateCourante(Date, sizeof Date);
  DateCourante(Creation, sizeof Creation);

  if (!AllouerTableaux()) {
    AfficherMemoireInsuffisante();
    return 0;
  }
  // The grid is sized in 64 bits: (W + 2) x (H + 2) may pass 2^31.
  const std::size_t largeur = static_cast<std::size_t>(image->Largeur), hauteur = static_cast<std::size_t>(image->Hauteur);
  const std::size_t pas = largeur + 2;
  std::unique_ptr<unsigned char[]> grille(new (std::nothrow) unsigned char[pas * (hauteur + 2)]);
  if (!grille) {
    LibererTableaux();
    AfficherMemoireInsuffisante();
    return 0;
  }
  std::memset(grille.get(), 0, pas * (hauteur + 2));
  for (std::size_t r = 0; r < hauteur; ++r) {
    const BYTE* ligne = image->Masque.get() + r * largeur;
    unsigned char* cible = grille.get() + (r + 1) * pas + 1;
    for (std::size_t c = 0; c < largeur; ++c) cible[c] = ligne[c] != 0;
  }

  Traceur traceur(*this, *image, grille.get());
  traceur.Classer();
  if (traceur.ArcsEntreNoeuds()) traceur.LignesFermees();
  grille.reset();
  if (traceur.Echec()) {
    SupprimerArcs();
    LibererTableaux();
    AfficherMemoireInsuffisante();
    return 0;
  }

  if (TypeGraphique == 3) {
    NombreObjets = NombreArcs;
    // Keys start empty.
    if (Cles) std::memset(Cles, 0, static_cast<std::size_t>(TailleCle) * static_cast<std::size_t>(NombreObjets));
  } else {
    NombreObjets = 0;
  }
  SelectionObjets.Nombre = 0;
  SelectionObjets.Courant = -1;
  ViderSelectionArcs();
  ViderJournal();
  Ouvert = 1;
  Modifie = 1;
  ARedessiner = 1;
  return 1;
}
