// Drawing a zone relation: the fill painted pixel by pixel from a zone image
// of the client area, then the outlines drawn arc by arc.
#include "commun/EnvironnementAffichage.h"
#include "commun/Trames.h"
#include "database/CurseurObjets.h"
#include "database/CurseurValeurs.h"
#include "database/Dictionnaire.h"
#include "database/FenetreEtude.h"
#include "database/PlumesRelation.h"
#include "database/RepresentationZone.h"
#include "database/SessionBase.h"
#include "document/ArcRelation.h"
#include "platform/DC.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

// Legend entry meaning "no entry" in the unsigned char map; pixels mapped to it are not painted.
constexpr int kSansEntree = 255;
// Right-hand code of arcs that neither outline mode draws.
constexpr int kArcInvisible = 18;
// An arc whose right-hand code is below this counts as an exterior arc in the outline mode by
// attribute.
constexpr int kPremiereZone = 20;
// Value of a zone with nothing read in the outline mode by attribute, for numeric attributes;
// nominal attributes use 0 instead.
constexpr float kManquante = -1e30f;
// Subtracted from Minimum and added to Maximum before they are cast to float for the class
// rasteriser.
constexpr double kMarge = 1e-12;

// An exact type match, unlike the last-digit test in Tracer; each fill and outline method applies
// this test itself.
bool TypeDessine(int type) { return type == kRelationZones || type == kRelationZones2; }

// The zone image of the client area, all 0; null when it cannot be had.
std::unique_ptr<int[]> NouvelleImage(std::size_t& taille) {
  // The size is width times height of the client area, with negative sizes counted as 0. An empty
  // area still allocates one int, and the callers' loops then run zero times.
  taille = static_cast<std::size_t>(std::max(Environnement.LargeurClient, 0)) *
           static_cast<std::size_t>(std::max(Environnement.HauteurClient, 0));
  std::unique_ptr<int[]> image(new (std::nothrow) int[taille > 0 ? taille : 1]());
  return image;
}

}  // namespace

// Shading needs a non-zero mode and both shading names; while it holds, both fill methods paint
// nothing.
bool RepresentationZone::OmbrageActif() const {
  return Ombrage != 0 && NomRelationOmbrage[0] && NomAttributOmbrage[0];
}

// Only relations whose type ends in a zone type are drawn. The fill comes first, so the outlines
// lie on top of it.
void RepresentationZone::Tracer(CDC* dc) {
  if (!Base || !dc) return;
  const int relation = Base->ChercherRelation(NomRelation);
  if (!relation) return;
  const int type = Base->Relations[relation]->Type;
  if (type % 10 != kRelationZones && type % 10 != kRelationZones2) return;
  if (ModeRemplissage == 1)
    TracerRemplissageAttribut(dc);
  else if (ModeRemplissage == 2)
    TracerRemplissageUniforme(dc);
  if (ModeContours != 0) TracerContours(dc);
}

void RepresentationZone::TracerRemplissageUniforme(CDC* dc) {
  if (ModeRemplissage != 2 || OmbrageActif() || !Base) return;
  const int relation = Base->ChercherRelation(NomRelation);
  if (!relation || !TypeDessine(Base->Relations[relation]->Type)) return;
  std::size_t taille;
  // Cleared first: a refused rasterisation paints nothing.
  auto image = NouvelleImage(taille);
  if (!image) return;
  // Attribute 0 asks for one code per object (its record position plus 1) in each pixel; pixels
  // left at 0 are not painted.
  Base->RasteriserZones(relation, 0, image.get());
  const int largeur = Environnement.LargeurClient;
  for (std::size_t i = 0; i < taille; ++i) {
    const int z = image[i];
    if (z <= 0) continue;
    // The image is row-major: with largeur 800, index 1605 gives x 5 and y 2.
    const int x = static_cast<int>(i % static_cast<std::size_t>(largeur));
    const int y = static_cast<int>(i / static_cast<std::size_t>(largeur));
    if (PeintureUniforme == 0)
      dc->SetPixelV(x, y, CouleurUniforme);
    else if (PeintureUniforme == 1)
      dc->SetPixelV(x, y, PALETTEINDEX(z % 100));
  }
}

void RepresentationZone::TracerRemplissageAttribut(CDC* dc) {
  if (ModeRemplissage != 1 || OmbrageActif() || !Base) return;
  const int relation = Base->ChercherRelation(NomRelation);
  if (!relation || !TypeDessine(Base->Relations[relation]->Type)) return;
  const int attribut = Base->ChercherAttribut(relation, NomAttribut);
  if (!attribut) return;
  const AttributDico& a = *Base->Relations[relation]->Attributs[attribut];
  std::size_t taille;
  auto image = NouvelleImage(taille);
  if (!image) return;
  const int largeur = Environnement.LargeurClient;
  if (a.Type == 1 || a.Type == 5) {
    // For nominal attributes (types 1 and 5) the image holds value numbers 1..n; carte maps each
    // one to a legend entry and starts every entry at kSansEntree.
    const int n = std::max(a.NombreValeurs, 0);
    std::vector<unsigned char> carte;
    try {
      carte.assign(static_cast<std::size_t>(n) + 1, kSansEntree);
    } catch (const std::bad_alloc&) {
      return;
    }
    CurseurValeurs valeurs;
    // If the value cursor does not open, nothing is drawn.
    if (!valeurs.Ouvrir(Base, relation, attribut)) return;
    Base->RasteriserZones(relation, attribut, image.get());
    // Only the value numbers that appear in the image are looked up, so LireValeur runs once per
    // visible value rather than for all n.
    std::vector<unsigned char> presente(carte.size(), 0);
    for (std::size_t i = 0; i < taille; ++i)
      if (image[i] >= 1 && image[i] <= n) presente[static_cast<std::size_t>(image[i])] = 1;
    char texte[101];
    const int entrees = std::clamp(NombreValeurs, 0, dft::kEntreesLegende);
    for (int v = 1; v <= n; ++v) {
      if (!presente[static_cast<std::size_t>(v)]) continue;
      valeurs.LireValeur(v, texte);
      // The first legend entry whose text matches wins; a value with no match keeps kSansEntree,
      // and its pixels are left untouched.
      for (int e = 0; e < entrees; ++e)
        if (std::strcmp(Valeurs[e], texte) == 0) {
          carte[static_cast<std::size_t>(v)] = static_cast<unsigned char>(e);
          break;
        }
    }
    valeurs.Fermer();
    for (std::size_t i = 0; i < taille; ++i) {
      const int v = image[i];
      const int e = v >= 1 && v <= n ? carte[static_cast<std::size_t>(v)] : kSansEntree;
      if (e == kSansEntree) continue;
      const int x = static_cast<int>(i % static_cast<std::size_t>(largeur));
      const int y = static_cast<int>(i / static_cast<std::size_t>(largeur));
      // The entry's pattern Trames[e] decides which pixels of its zones are painted.
      if (TesterPixelTrame(x, y, Trames[e])) dc->SetPixelV(x, y, Couleurs[e]);
    }
    return;
  }
  // Numeric: classes 1..k, k within the colour table.
  const int classes = std::min(NombreCouleurs, dft::kCouleurs);
  Base->RasteriserZonesValeurs(relation, attribut, static_cast<float>(Minimum - kMarge),
                               static_cast<float>(Maximum + kMarge), classes, image.get());
  for (std::size_t i = 0; i < taille; ++i) {
    const int k = image[i];
    if (k <= 0 || k > dft::kCouleurs) continue;
    const int x = static_cast<int>(i % static_cast<std::size_t>(largeur));
    const int y = static_cast<int>(i / static_cast<std::size_t>(largeur));
    // TrameNumerique 1 paints every pixel without testing the pattern.
    if (TrameNumerique == 1 || TesterPixelTrame(x, y, TrameNumerique)) dc->SetPixelV(x, y, Couleurs[k - 1]);
  }
}

void RepresentationZone::TracerContours(CDC* dc) {
  // The study window is required because the block test compares index rows with its Fenetre
  // bounds.
  if (ModeContours == 0 || !Base || !Base->FenetreEtudeCourante) return;
  const int relation = Base->ChercherRelation(NomRelation);
  if (!relation) return;
  RelationDico* r = Base->Relations[relation];
  const double* f = Base->FenetreEtudeCourante->Fenetre;
  // Overlap of a bounding box with the study window; Fenetre is read as xmin, ymin, xmax, ymax.
  auto dansFenetre = [f](float xmin, float ymin, float xmax, float ymax) {
    return f[0] <= xmax && f[2] >= xmin && f[1] <= ymax && f[3] >= ymin;
  };
  auto arc = std::make_unique<ArcRelation>();
  float xmin, ymin, xmax, ymax;
  int objets, premier, nombreArcs, premierArc;

  if (ModeContours == 1) {
    CPen plume;
    plumes::CreerPlumeContour(plume, CouleurContour, EpaisseurContour, StyleContour, dc);
    CPen* ancienne = dc->SelectObject(&plume);
    CurseurObjets curseur;
    if (TypeDessine(r->Type) && curseur.Ouvrir(r)) {
      for (;;) {
        // A failed row read ends the scan only at end of file or on a stream error; otherwise that
        // row is skipped.
        if (!curseur.LireLigneIndex(xmin, ymin, xmax, ymax, objets, premier, nombreArcs, premierArc)) {
          if (std::feof(curseur.FichierIndex) || std::ferror(curseur.FichierIndex)) break;
          continue;
        }
        if (!dansFenetre(xmin, ymin, xmax, ymax)) continue;
        int n = premierArc;
        // A block's arcs form a chain that starts at premierArc and is linked by suivant; the walk
        // stops after nombreArcs arcs or at a link below 1.
        for (int k = 0; k < nombreArcs && n >= 1; ++k) {
          int gauche, droite, suivant;
          if (!curseur.LireEnteteObjet(n, gauche, droite, suivant)) break;
          if (droite != kArcInvisible && curseur.LirePositionObjet(n, *arc) && curseur.LirePointsObjet(n, *arc))
            arc->Tracer(dc);
          n = suivant;
        }
      }
    }
    // Puts back the previous pen before plume is destroyed at the end of the block.
    dc->SelectObject(ancienne);
    return;
  }
  if (ModeContours != 2) return;
  const int attribut = Base->ChercherAttribut(relation, NomAttributContours);
  if (!attribut) return;
  CPen meme, differentes, exterieur;
  plumes::CreerPlumeContour(meme, CouleurMemeValeur, EpaisseurMemeValeur, StyleMemeValeur, dc);
  plumes::CreerPlumeContour(differentes, CouleurValeursDifferentes, EpaisseurValeursDifferentes,
                            StyleValeursDifferentes, dc);
  plumes::CreerPlumeContour(exterieur, CouleurExterieur, EpaisseurExterieur, StyleExterieur, dc);
  // differentes is selected here only to save the previous pen; each drawn arc then selects its
  // own pen.
  CPen* ancienne = dc->SelectObject(&differentes);
  const int maximum = Base->CalculerMaxPoints(relation);
  const AttributDico& a = *r->Attributs[attribut];
  const bool nominal = a.Type == 1 || a.Type == 5;
  const float manquante = nominal ? 0.0f : kManquante;
  std::vector<float> valeursZones;
  // There is one slot per zone number up to the largest. Above kZoneMax, or when allocation fails,
  // the user is told and no outline is drawn.
  bool memoire = maximum <= SessionBase::kZoneMax;
  if (memoire) try {
      valeursZones.assign(static_cast<std::size_t>(maximum) + 1, manquante);
    } catch (const std::bad_alloc&) {
      memoire = false;
    }
  if (!memoire) {
    AfficherMemoireInsuffisante();
    dc->SelectObject(ancienne);
    return;
  }
  std::vector<int> ecrites;
  auto valeurZone = [&](int z) {
    // Zone numbers out of range read as missing.
    return z >= 0 && z <= maximum ? valeursZones[static_cast<std::size_t>(z)] : manquante;
  };
  CurseurObjets curseur;
  if (TypeDessine(r->Type) && curseur.Ouvrir(r)) {
    std::vector<float> valeurs(static_cast<std::size_t>(std::max(r->NombreValeursObjet, 0)) + 1);
    for (;;) {
      if (!curseur.LireLigneIndex(xmin, ymin, xmax, ymax, objets, premier, nombreArcs, premierArc)) {
        if (std::feof(curseur.FichierIndex) || std::ferror(curseur.FichierIndex)) break;
        continue;
      }
      if (!dansFenetre(xmin, ymin, xmax, ymax)) continue;
      // Only the slots written by the previous block are reset, so each block starts from missing
      // values without a full clear.
      for (int z : ecrites) valeursZones[static_cast<std::size_t>(z)] = manquante;
      ecrites.clear();
      curseur.PositionnerEnregistrement(premier);
      for (int i = 0; i < objets && !std::feof(curseur.FichierEnregistrements); ++i) {
        int z;
        float x, y, b[4], reel;
        int entier;
        // kRelationZones records use one layout; the other zone type is read with the layout that
        // carries two extra fields.
        if (!(r->Type == kRelationZones
                  ? curseur.LireEnregistrement(z, x, y, b[0], b[1], b[2], b[3], valeurs.data())
                  : curseur.LireEnregistrementZone6(z, x, y, b[0], b[1], b[2], b[3], valeurs.data(), reel, entier)))
          break;
        // An object outside the window or with an out-of-range zone number leaves its slot
        // missing.
        if (!dansFenetre(b[0], b[1], b[2], b[3]) || z < 0 || z > maximum) continue;
        const int colonne = a.Numero;
        float v = colonne >= 1 && colonne <= r->NombreValeursObjet ? valeurs[static_cast<std::size_t>(colonne)]
                                                                   : kManquante;
        // Nominal values are turned into value numbers, so zones are compared by value number.
        if (nominal) v = static_cast<float>(NumeroValeur(v));
        valeursZones[static_cast<std::size_t>(z)] = v;
        ecrites.push_back(z);
      }
      int n = premierArc;
      for (int k = 0; k < nombreArcs && n >= 1; ++k) {
        int gauche, droite, suivant;
        if (!curseur.LireEnteteObjet(n, gauche, droite, suivant)) break;
        if (droite != kArcInvisible && curseur.LirePositionObjet(n, *arc) && curseur.LirePointsObjet(n, *arc)) {
          const float va = valeurZone(gauche), vb = valeurZone(droite);
          CPen* plume = nullptr;
          // Interior arcs (right code at least kPremiereZone) with equal, non-missing values get
          // meme. Interior arcs with different values get differentes, and arcs with a right code
          // below kPremiereZone get exterieur. A disabled class draws nothing. Two missing values
          // on an interior arc match neither interior test, so that arc is not drawn.
          if (ArcsMemeValeur && droite >= kPremiereZone && va == vb && vb != manquante)
            plume = &meme;
          else if (ArcsValeursDifferentes && droite >= kPremiereZone && va != vb)
            plume = &differentes;
          else if (ArcsExterieurs && droite < kPremiereZone)
            plume = &exterieur;
          if (plume) {
            dc->SelectObject(plume);
            arc->Tracer(dc);
          }
        }
        n = suivant;
      }
    }
  }
  // Puts back the pen that was current before the outlines.
  dc->SelectObject(ancienne);
}
