/*
 * Keeps, per scan line, the crossings between labelled regions and turns a line's crossings into
 * runs of one label. Listes has max(width, height) heads, so rows (Hauteur lines of Largeur) and
 * columns (Largeur lines of Hauteur) share it; Initialiser, which empties the table, must come
 * first. Nodes sit in blocks owned by the table until Vider, and Segments reuses one scratch
 * vector, so calls must not overlap.
 */
#include "document/TableBalayage.h"

#include "commun/EcritureRemplacement.h"
#include "commun/EnvironnementAffichage.h"
#include "platform/EcritureFichier.h"

#include <algorithm>
#include <cstdio>
#include <new>

namespace {
constexpr int TailleBlocNoeuds = 4096;
}

TableBalayage::TableBalayage() = default;
TableBalayage::~TableBalayage() {
  Vider();
}

bool TableBalayage::Initialiser() {
  Vider();
  Largeur = std::max(Environnement.LargeurClient, 0);
  Hauteur = std::max(Environnement.HauteurClient, 0);
  try {
    Listes.assign(static_cast<std::size_t>(std::max(Largeur, Hauteur)), nullptr);
  } catch (const std::bad_alloc&) {
    Listes.clear();
    Largeur = Hauteur = 0;
    return false;
  }
  return true;
}

NoeudBalayage* TableBalayage::NouveauNoeud() {
  // Nodes come from blocks, so a table of many crossings costs few allocations.
  if (m_blocs.empty() || m_libresDansBloc == 0) {
    std::unique_ptr<NoeudBalayage[]> bloc(new (std::nothrow) NoeudBalayage[TailleBlocNoeuds]);
    if (!bloc) return nullptr;
    try {
      m_blocs.push_back(std::move(bloc));
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
    m_libresDansBloc = TailleBlocNoeuds;
  }
  // The index is 4096 minus the free count: a fresh block gives 0 first and 4095 last before a new
  // block is made. Blocks never move, so nodes stay valid; a failed allocation drops the crossing.
  return &m_blocs.back()[static_cast<std::size_t>(TailleBlocNoeuds - m_libresDansBloc--)];
}

void TableBalayage::AjouterCroisement(int liste, int position, int gauche, int droite) {
  if (liste < 0 || static_cast<std::size_t>(liste) >= Listes.size()) return;
  NoeudBalayage* noeud = NouveauNoeud();
  if (!noeud) return;
  noeud->Position = position;
  noeud->EtiquetteGauche = gauche;
  noeud->EtiquetteDroite = droite;
  NoeudBalayage*& tete = Listes[static_cast<std::size_t>(liste)];
  // Newest first; Segments restores the order of addition.
  noeud->Suivant = tete;
  tete = noeud;
}

void TableBalayage::Vider() {
  std::fill(Listes.begin(), Listes.end(), nullptr);
  m_blocs.clear();
  m_libresDansBloc = 0;
}

template <class Sortie>
void TableBalayage::Segments(const NoeudBalayage* tete, int longueur, Sortie sortie) const {
  if (!tete) {
    sortie(0, 0, longueur);
    return;
  }
  // The crossings in order of addition (the list is newest first), then by
  // position, equal positions kept in that order.
  std::vector<const NoeudBalayage*>& noeuds = m_ordonnes;
  noeuds.clear();
  for (const NoeudBalayage* n = tete; n; n = n->Suivant) noeuds.push_back(n);
  std::reverse(noeuds.begin(), noeuds.end());
  std::stable_sort(noeuds.begin(), noeuds.end(),
                   [](const NoeudBalayage* a, const NoeudBalayage* b) { return a->Position < b->Position; });
  // Positions outside the line are brought onto it, so runs never leave it.
  auto borne = [longueur](int p) { return std::clamp(p, 0, longueur); };
  int debut = borne(noeuds.front()->Position);
  if (debut > 0) sortie(0, 0, debut);
  int actives[MaxEtiquettes];
  int nombre = 1;
  actives[0] = 0;
  // Toggles a label, removing it by moving the last one into its place; past MaxEtiquettes a new
  // label is not kept.
  auto basculer = [&](int etiquette) {
    for (int i = 0; i < nombre; ++i)
      if (actives[i] == etiquette) {
        actives[i] = actives[--nombre];
        return;
      }
    if (nombre < MaxEtiquettes) actives[nombre++] = etiquette;
  };
  for (std::size_t k = 0; k < noeuds.size(); ++k) {
    const NoeudBalayage* n = noeuds[k];
    basculer(n->EtiquetteGauche);
    basculer(n->EtiquetteDroite);
    if (k + 1 == noeuds.size()) break;
    const NoeudBalayage* suivant = noeuds[k + 1];
    // All crossings at one position apply before the span after them is judged.
    if (suivant->Position == n->Position) continue;
    if (nombre == 1) {
      int fin = borne(suivant->Position);
      // A crossing on the last cell extends the run over that cell.
      if (fin == longueur - 1) fin = longueur;
      if (fin > debut) sortie(actives[0], debut, fin - debut);
      debut = std::max(debut, fin);
    }
  }
  if (longueur > debut) sortie(0, debut, longueur - debut);
}

bool TableBalayage::EcrireFichier(const char* chemin) const {
  plateforme::EchecEcriture echec;
  const bool ecrit = plateforme::EcrireFichierEntier(chemin, "wb", [this](std::FILE* s) {
    // One "label length" line per run, rows in turn without a separator; each row's lengths sum to
    // Largeur.
    for (int r = 0; r < Hauteur; ++r)
      Segments(Liste(r), Largeur,
               [s](int etiquette, int, int longueur) { std::fprintf(s, "%d %d\n", etiquette, longueur); });
    return !std::ferror(s);
  }, &echec);
  // What stands in the way is said, as is a file written that the disk did
  // not confirm; a failed write only the result tells.
  if (!ecrit) DireObstacle(echec);
  DireNonConfirme(echec);
  return ecrit;
}

// image holds Hauteur rows of Largeur ints; runs cover each row, so every cell is written.
void TableBalayage::RemplirImage(int* image) const {
  if (!image) return;
  for (int r = 0; r < Hauteur; ++r) {
    int* ligne = image + static_cast<std::size_t>(r) * static_cast<std::size_t>(Largeur);
    Segments(Liste(r), Largeur, [ligne](int etiquette, int debut, int longueur) {
      std::fill(ligne + debut, ligne + debut + longueur, etiquette);
    });
  }
}

// Same layout, but list c is column c, walked down Hauteur cells.
void TableBalayage::RemplirImageColonnes(int* image) const {
  if (!image) return;
  const std::size_t largeur = static_cast<std::size_t>(Largeur);
  for (int c = 0; c < Largeur; ++c)
    Segments(Liste(c), Hauteur, [&](int etiquette, int debut, int longueur) {
      for (int y = debut; y < debut + longueur; ++y)
        image[static_cast<std::size_t>(y) * largeur + static_cast<std::size_t>(c)] = etiquette;
    });
}
