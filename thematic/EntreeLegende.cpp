/*
 * Converts a legend entry into a record entry of the palette library and back. The kind of legend
 * decides which style fields travel in the record's integer and real slots. Value and label texts
 * are copied with truncation to the field sizes.
 */
#include "thematic/EntreeLegende.h"

#include "commun/Utilitaires.h"

namespace {
// Where each kind keeps its fields among the integers and reals.
constexpr int kEntierTrame = 0;
// Zones and symbols share integer slot 0: it holds the pattern for zones and the fill flag for
// symbols. Lines and symbols share real slot 2 for their width.
constexpr int kEntierRemplissage = 0;
constexpr int kEntierForme = 1;
constexpr int kEntierStyle = 2;
constexpr int kReelTaille = 0;
constexpr int kReelEpaisseur = 2;
}  // namespace

// Each text is cut to its array size, terminator included.
void EntreeLegende::DefinirTextes(const char* valeur, const char* libelle) {
  CopierTronque(Valeur, sizeof Valeur, valeur);
  CopierTronque(Libelle, sizeof Libelle, libelle);
}

EntreePaletteValeurs EntreeVersPalette(const EntreeLegende& e, int genre) {
  EntreePaletteValeurs p;
  EcrireChampTexte(p.Valeur, e.Valeur);
  EcrireChampTexte(p.Libelle, e.Libelle);
  p.Couleur1 = static_cast<std::int32_t>(e.Couleur);
  // Couleur2 defaults to the fill colour; only symbols overwrite it with the outline colour.
  p.Couleur2 = static_cast<std::int32_t>(e.Couleur);
  switch (genre) {
    case fppalv::kLegendeZones: p.Entiers[kEntierTrame] = e.Trame; break;
    case fppalv::kLegendeLignes:
      p.Entiers[kEntierStyle] = e.Style;
      p.Reels[kReelEpaisseur] = e.Epaisseur;
      break;
    case fppalv::kLegendeSymboles:
      p.Couleur2 = static_cast<std::int32_t>(e.CouleurContour);
      p.Entiers[kEntierRemplissage] = e.Remplissage;
      p.Entiers[kEntierForme] = e.Forme;
      p.Reels[kReelTaille] = e.Taille;
      p.Reels[kReelEpaisseur] = e.EpaisseurContour;
      break;
    // For any other kind, only the texts and the colours are written.
    default: break;
  }
  return p;
}

void PaletteVersEntree(const EntreePaletteValeurs& p, int genre, EntreeLegende& e) {
  LireChampTexte(p.Valeur, e.Valeur, sizeof e.Valeur);
  LireChampTexte(p.Libelle, e.Libelle, sizeof e.Libelle);
  // Couleur2 is read back only for symbols, as their outline colour.
  e.Couleur = static_cast<COLORREF>(p.Couleur1);
  switch (genre) {
    case fppalv::kLegendeZones: e.Trame = p.Entiers[kEntierTrame]; break;
    case fppalv::kLegendeLignes:
      e.Style = p.Entiers[kEntierStyle];
      e.Epaisseur = p.Reels[kReelEpaisseur];
      break;
    case fppalv::kLegendeSymboles:
      e.CouleurContour = static_cast<COLORREF>(p.Couleur2);
      e.Remplissage = p.Entiers[kEntierRemplissage];
      e.Forme = p.Entiers[kEntierForme];
      e.Taille = p.Reels[kReelTaille];
      e.EpaisseurContour = p.Reels[kReelEpaisseur];
      break;
    default: break;
  }
}
