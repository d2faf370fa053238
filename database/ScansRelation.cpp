// Whole-relation scans of the open database: object counts, the largest zone
// number, sorted and sampled attribute values, and the zone images that the
// zone drawer paints.
#include "commun/EnvironnementAffichage.h"
#include "database/CurseurObjets.h"
#include "database/Dictionnaire.h"
#include "database/SessionBase.h"
#include "document/ArcRelation.h"
#include "document/TableBalayage.h"
#include "platform/Curseur.h"
#include "platform/Geometrie.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <random>
#include <vector>

namespace {

// The missing value; Definie and ClasseValeur both reject it.
constexpr float kManquante = -1e30f;
// Zone numbers below this are never looked up in the zone table.
constexpr int kPremiereZone = 20;
constexpr double kLargeurDomaine = 2e7;  // ground width of the projection's domain
// Added to the scaled position in ClasseValeur before truncation, so a value short of a class
// boundary by rounding error still reaches that class.
constexpr float kArrondiClasse = 0.1f;

bool TypeZones(int type) { return type % 10 == kRelationZones || type % 10 == kRelationZones2; }
bool TypePixels(int type) { return type % 10 == kRelationPixels; }

// A value the sorted reads and samples take: above the missing value and
// finite (an infinity would become a bin, a class or a table position).
bool Definie(float v) { return v > kManquante && std::isfinite(v); }

std::unique_ptr<float[]> Valeurs(const RelationDico& r) {
  // One float per object value plus slot 0, all zeroed; columns are indexed from 1.
  return std::unique_ptr<float[]>(new float[static_cast<std::size_t>(std::max(r.NombreValeursObjet, 0)) + 1]());
}

// The value of column c of an object, the missing value when the record has
// no such column.
float ValeurColonne(const float* valeurs, int colonne, int nombre) {
  return colonne >= 1 && colonne <= nombre ? valeurs[colonne] : kManquante;
}

// Per zone number, the code that the blocks' objects give; only the entries
// written by the current block are cleared before the next one.
class TableZones {
 public:
  // Allocates zeroed slots 0..maximum; when allocation fails it returns false and keeps the
  // previous maximum.
  bool Creer(int maximum) {
    try {
      m_valeurs.assign(static_cast<std::size_t>(maximum) + 1, 0);
    } catch (const std::bad_alloc&) {
      return false;
    }
    m_maximum = maximum;
    return true;
  }
  void Vider() {
    for (int z : m_ecrites) m_valeurs[static_cast<std::size_t>(z)] = 0;
    m_ecrites.clear();
  }
  void Ecrire(int zone, int valeur) {
    m_valeurs[static_cast<std::size_t>(zone)] = valeur;
    m_ecrites.push_back(zone);
  }
  int Lire(int zone) const {
    // Zone numbers below kPremiereZone or above the maximum read as 0, the no-code value.
    return zone >= kPremiereZone && zone <= m_maximum ? m_valeurs[static_cast<std::size_t>(zone)] : 0;
  }
  int Maximum() const { return m_maximum; }

 private:
  std::vector<int> m_valeurs;
  std::vector<int> m_ecrites;
  int m_maximum = 0;
};

}  // namespace

int SessionBase::CompterObjets(int relation) {
  if (relation < 1 || relation > NombreRelations || !Relations[relation]) return 0;
  RelationDico& r = *Relations[relation];
  // Pixel relations return 0 and leave NombreObjets unchanged.
  if (TypePixels(r.Type)) return 0;
  CWaitCursor attente;
  CurseurObjets curseur;
  int nombre = 0;
  if (curseur.Ouvrir(&r)) {
    auto valeurs = Valeurs(r);
    // Only objects reported inside the reading window are counted; if the cursor does not open,
    // NombreObjets is stored as 0.
    for (int lu; (lu = curseur.LireObjetSuivant(valeurs.get())) != CurseurObjets::kFin;)
      if (lu == CurseurObjets::kObjetDansFenetre) ++nombre;
  }
  r.NombreObjets = nombre;
  return nombre;
}

int SessionBase::CalculerMaxPoints(int relation) {
  if (relation < 1 || relation > NombreRelations || !Relations[relation]) return 0;
  RelationDico& r = *Relations[relation];
  if (!TypeZones(r.Type)) return 0;
  CWaitCursor attente;
  CurseurObjets curseur;
  int maximum = 0;
  if (curseur.Ouvrir(&r)) {
    auto valeurs = Valeurs(r);
    for (int lu; (lu = curseur.LireObjetSuivant(valeurs.get())) != CurseurObjets::kFin;)
      if (lu == CurseurObjets::kObjetDansFenetre) maximum = std::max(maximum, curseur.NumeroZone);
  }
  return maximum;
}

int SessionBase::LireValeursTriees(int relation, int attribut, float* resultat, int capacite) {
  if (!resultat || capacite < 1 || relation < 1 || relation > NombreRelations || !Relations[relation]) return 0;
  RelationDico& r = *Relations[relation];
  if (attribut < 1 || attribut > r.NombreAttributs || !r.Attributs[attribut] || TypePixels(r.Type)) return 0;
  const int colonne = r.Attributs[attribut]->Numero;
  CurseurObjets curseur;
  if (!curseur.Ouvrir(&r)) return 0;
  auto valeurs = Valeurs(r);
  int n = 0;
  // The relation may hold more objects than when the caller counted them:
  // the array is never written past its capacity.
  for (int lu; n < capacite && (lu = curseur.LireObjetSuivant(valeurs.get())) != CurseurObjets::kFin;) {
    if (lu != CurseurObjets::kObjetDansFenetre) continue;
    const float v = ValeurColonne(valeurs.get(), colonne, r.NombreValeursObjet);
    // Missing and infinite values are skipped, so n can be smaller than the number of objects
    // read.
    if (Definie(v)) resultat[n++] = v;
  }
  curseur.Fermer();
  std::sort(resultat, resultat + n);
  return n;
}

namespace {
std::mt19937& GenerateurEchantillon() {
  // Seeded once from random_device; SemerEchantillon reseeds it to repeat a draw.
  static std::mt19937 generateur{std::random_device{}()};
  return generateur;
}
}  // namespace

void SessionBase::SemerEchantillon(unsigned graine) { GenerateurEchantillon().seed(graine); }

int SessionBase::TirerEchantillonValeurs(int relation, int attribut, int total, int voulus, float* resultat) {
  if (!resultat || total < 1 || voulus < 1 || relation < 1 || relation > NombreRelations || !Relations[relation])
    return 0;
  RelationDico& r = *Relations[relation];
  if (attribut < 1 || attribut > r.NombreAttributs || !r.Attributs[attribut] || TypePixels(r.Type)) return 0;
  const int colonne = r.Attributs[attribut]->Numero;
  // When voulus is at least total, every defined value is kept until voulus values are taken.
  const bool echantillon = voulus < total;
  const double p = static_cast<double>(voulus) / total;
  std::mt19937& generateur = GenerateurEchantillon();
  CurseurObjets curseur;
  if (!curseur.Ouvrir(&r)) return 0;
  auto valeurs = Valeurs(r);
  int n = 0;
  for (int lu; n < voulus && (lu = curseur.LireObjetSuivant(valeurs.get())) != CurseurObjets::kFin;) {
    if (lu != CurseurObjets::kObjetDansFenetre) continue;
    const float v = ValeurColonne(valeurs.get(), colonne, r.NombreValeursObjet);
    if (!Definie(v)) continue;
    // Each value is kept with probability about p, since generateur() / 4294967295.0 lies in [0,
    // 1]. For voulus 100 of total 1000, p is 0.1, so about one value in ten is kept; the loop
    // still stops at voulus.
    if (echantillon && !(p > static_cast<double>(generateur()) / 4294967295.0)) continue;
    resultat[n++] = v;
  }
  return n;
}

namespace {

struct ParametresRaster {
  int attribut = 0;       // view index, 0 for a code per object
  bool classes = false;   // numeric classes, boundaries per row
  // For classes, values in [a, b] are split into k classes.
  float a = 0.0f, b = 0.0f;
  int k = 0;
};

// Missing, NaN or out-of-range values give 0, and an empty range gives class 1. Otherwise the
// value's place in [a, b] is scaled to 0..k-1, nudged and truncated. With a 0, b 10 and k 5, v 5
// gives 2.1, class 3; v 10 gives 4.1, class 5.
int ClasseValeur(float v, const ParametresRaster& p) {
  if (!(v > kManquante) || v < p.a || v > p.b) return 0;
  if (!(p.b > p.a)) return 1;
  const double t = (static_cast<double>(v) - p.a) * (p.k - 1) / (static_cast<double>(p.b) - p.a) + kArrondiClasse;
  return static_cast<int>(t) + 1;
}

int CodeNominal(float v) {
  // A missing or impossible value number is no zone value.
  return v > 0.0f && v < 2.0e9f ? static_cast<int>(v) : 0;
}

int Rasteriser(SessionBase& base, int relation, int* image, const ParametresRaster& p) {
  if (!image || relation < 1 || relation > base.NombreRelations || !base.Relations[relation]) return 0;
  RelationDico& r = *base.Relations[relation];
  const int type = r.Type % 10;
  if (type != kRelationZones && type != kRelationZones2) return 0;
  if (p.attribut && (p.attribut > r.NombreAttributs || !r.Attributs[p.attribut])) return 0;
  // The zone table is sized by a full scan; an empty relation or one above kZoneMax returns 0 and
  // leaves the image as given.
  const int maximum = base.CalculerMaxPoints(relation);
  if (maximum == 0 || maximum > SessionBase::kZoneMax) return 0;
  TableZones zones;
  if (!zones.Creer(maximum)) return 0;
  auto table = std::make_unique<TableBalayage>();
  if (!table->Initialiser()) return 0;
  // Boundaries are clipped to the table's Largeur and Hauteur.
  const int largeur = table->Largeur, hauteur = table->Hauteur;
  CurseurObjets curseur;
  if (!curseur.Ouvrir(&r)) return 0;
  const int colonne = p.attribut ? r.Attributs[p.attribut]->Numero : 0;
  auto valeurs = Valeurs(r);
  auto arc = std::make_unique<ArcRelation>();
  std::vector<POINT> pixels;
  std::vector<double> sols;
  float xmin, ymin, xmax, ymax;
  int objets, premier, nombreArcs, premierArc;
  for (;;) {
    if (!curseur.LireLigneIndex(xmin, ymin, xmax, ymax, objets, premier, nombreArcs, premierArc)) {
      if (std::feof(curseur.FichierIndex) || std::ferror(curseur.FichierIndex)) break;
      continue;
    }
    const float* f = curseur.FenetreLecture;
    // A block is skipped unless its bounding box meets the cursor's reading window.
    if (!(f[0] <= xmax && f[2] >= xmin && f[1] <= ymax && f[3] >= ymin)) continue;
    // Codes from the previous block are cleared so that they cannot reach this block's arcs.
    zones.Vider();
    curseur.PositionnerEnregistrement(premier);
    for (int i = 0; i < objets && !std::feof(curseur.FichierEnregistrements); ++i) {
      int z;
      float x, y, b[4], reel;
      int entier;
      if (!(type == kRelationZones
                ? curseur.LireEnregistrement(z, x, y, b[0], b[1], b[2], b[3], valeurs.get())
                : curseur.LireEnregistrementZone6(z, x, y, b[0], b[1], b[2], b[3], valeurs.get(), reel, entier)))
        break;
      if (!(f[0] <= b[2] && f[2] >= b[0] && f[1] <= b[3] && f[3] >= b[1])) continue;
      if (z < kPremiereZone || z > maximum) continue;
      int code;
      // Without an attribute the code is the record position plus 1, so objects get distinct codes
      // starting at 1.
      if (!p.attribut)
        code = curseur.PositionEnregistrement + 1;
      else if (p.classes)
        code = ClasseValeur(ValeurColonne(valeurs.get(), colonne, r.NombreValeursObjet), p);
      else
        code = CodeNominal(ValeurColonne(valeurs.get(), colonne, r.NombreValeursObjet));
      zones.Ecrire(z, code);
    }
    int n = premierArc;
    for (int k = 0; k < nombreArcs && n >= 1; ++k) {
      int gauche, droite, suivant;
      if (!curseur.LireEnteteObjet(n, gauche, droite, suivant)) break;
      // Only an arc between different codes becomes a boundary; zones with the same code on both
      // sides of an arc merge in the image.
      const int vg = zones.Lire(gauche), vd = zones.Lire(droite);
      if (vg != vd && curseur.LirePointsObjet(n, *arc)) {
        const int c = arc->NombreSommets;
        pixels.resize(static_cast<std::size_t>(c));
        sols.resize(static_cast<std::size_t>(c));
        for (int i = 0; i < c; ++i) {
          const double u = arc->Sommets[i].x, v = arc->Sommets[i].y;
          // Class images convert document coordinates straight to screen and are crossed by rows.
          // Code images keep each vertex's ground X, to skip segments across the projection's cut,
          // and are crossed by columns.
          if (p.classes) {
            base.ConvertirDocumentVersEcran(u, v, pixels[i].x, pixels[i].y);
          } else {
            double X, Y;
            base.ConvertirDocumentVersTerrain(u, v, X, Y);
            sols[i] = X;
            int px = 0, py = 0;
            base.ConvertirTerrainVersEcran(X, Y, px, py);
            pixels[i].x = px, pixels[i].y = py;
          }
        }
        for (int i = 0; i + 1 < c; ++i) {
          POINT e1 = pixels[i], e2 = pixels[i + 1];
          if (!p.classes) {
            // A segment across the projection's cut would stretch over the map.
            if (!(std::fabs(sols[i] - sols[i + 1]) < kLargeurDomaine)) continue;
            // Each segment runs left to right; vertical segments and those wholly off the screen
            // horizontally add no crossing.
            if (e1.x > e2.x) std::swap(e1, e2);
            if (e1.x == e2.x || e2.x < 0 || e1.x >= largeur) continue;
            const double pente = static_cast<double>(e2.y - e1.y) / (e2.x - e1.x);
            // Columns up to the last one: a boundary leaving the screen on the
            // right still closes the runs of the last column.
            for (int col = std::max(e1.x, 0), fin = std::min(e2.x, largeur) - 1; col <= fin; ++col) {
              // This is the row where the segment crosses the column, rounded and clamped to the
              // screen. From (2,10) to (6,18) the slope is 2, and column 4 gives 10 + 4 + 0.5 =
              // 14.5, row 14.
              const int ligne = std::clamp(static_cast<int>(e1.y + (col - e1.x) * pente + 0.5), 0, hauteur - 1);
              table->AjouterCroisement(col, ligne, vg, vd);
            }
          } else {
            if (e1.y > e2.y) std::swap(e1, e2);
            // Horizontal segments and those wholly above or below the screen add no crossing.
            if (e1.y == e2.y || e2.y < 0 || e1.y >= hauteur) continue;
            const double pente = static_cast<double>(e2.x - e1.x) / (e2.y - e1.y);
            for (int lig = std::max(e1.y, 0), fin = std::min(e2.y, hauteur) - 1; lig <= fin; ++lig) {
              const int col = std::clamp(static_cast<int>(e1.x + (lig - e1.y) * pente + 0.5), 0, largeur - 1);
              // In the row scan the row is passed first and the column second.
              table->AjouterCroisement(lig, col, vg, vd);
            }
          }
        }
      }
      n = suivant;
    }
  }
  curseur.Fermer();
  // Each fill follows the axis its crossings were recorded along: rows for classes, columns for
  // codes.
  if (p.classes)
    table->RemplirImage(image);
  else
    table->RemplirImageColonnes(image);
  // Returns 1 once the scan ends, even when no block met the window.
  return 1;
}

}  // namespace

int SessionBase::RasteriserZones(int relation, int attribut, int* image) {
  ParametresRaster p;
  p.attribut = attribut;
  if (attribut) {
    if (relation < 1 || relation > NombreRelations || !Relations[relation]) return 0;
    const RelationDico& r = *Relations[relation];
    if (attribut < 1 || attribut > r.NombreAttributs || !r.Attributs[attribut]) return 0;
    const int t = r.Attributs[attribut]->Type;
    // With an attribute, only the nominal types 1 and 5 are rasterised here.
    if (t != 1 && t != 5) return 0;
  }
  return Rasteriser(*this, relation, image, p);
}

int SessionBase::RasteriserZonesValeurs(int relation, int attribut, float a, float b, int classes, int* image) {
  if (relation < 1 || relation > NombreRelations || !Relations[relation] || classes < 1) return 0;
  const RelationDico& r = *Relations[relation];
  if (attribut < 1 || attribut > r.NombreAttributs || !r.Attributs[attribut]) return 0;
  // Any numeric attribute: the zone page offers types 2, 3 and 4 for a fill
  // by classes, and the fill hands every non-nominal attribute here.
  const int t = r.Attributs[attribut]->Type;
  if (t != 2 && t != 3 && t != 4 && t != 6 && t != 7 && t != 9) return 0;
  ParametresRaster p;
  p.attribut = attribut;
  p.classes = true;
  p.a = a, p.b = b, p.k = classes;
  return Rasteriser(*this, relation, image, p);
}
