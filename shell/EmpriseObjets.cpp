/*
 * Computes the bounding box of a relation's objects in the open database, either of all of them or
 * only of those holding a given nominal value, and returns it through four reference parameters
 * with 1 or 0. Pixel relations take their box from a mosaic description and its tile index. Zone,
 * point and line relations are walked by Parcourir with an object cursor. A filter callback
 * decides which objects count, and their boxes are merged by Emprise. ElargirEmpriseValeurs then
 * pads a box found this way around its centre.
 */
#include "shell/EmpriseObjets.h"

#include "database/CurseurObjets.h"
#include "database/Dictionnaire.h"
#include "database/SessionBase.h"
#include "document/ArcRelation.h"
#include "platform/Curseur.h"
#include "platform/Fichier.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kLongitudeMin = -10800.0, kLongitudeMax = 10800.0;

// The union of boxes, started by the first one.
struct Emprise {
  // Stays false until the first Ajouter; until then the four coordinates mean nothing, and Rendre
  // refuses to copy them.
  bool trouve = false;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // The first box is copied as it stands, so the zero start values never enter min/max. For
  // example, (2,3,5,6) followed by (1,4,7,5) gives (1,3,7,6).
  void Ajouter(double a1, double b1, double a2, double b2) {
    if (!trouve) {
      x1 = a1, y1 = b1, x2 = a2, y2 = b2;
      trouve = true;
      return;
    }
    x1 = std::min(x1, a1), y1 = std::min(y1, b1), x2 = std::max(x2, a2), y2 = std::max(y2, b2);
  }
  int Rendre(double& r1, double& s1, double& r2, double& s2) const {
    // With no box added, the outputs are left untouched.
    if (!trouve) return 0;
    r1 = x1, s1 = y1, r2 = x2, s2 = y2;
    return 1;
  }
};

RelationDico* Relation(int r) {
  // Relation numbers start at 1, and nullptr is returned when no database is open or r is out of
  // range.
  if (!BaseOuverte.Ouverte || r < 1 || r > BaseOuverte.NombreRelations) return nullptr;
  return BaseOuverte.Relations[r];
}

// Reads the relation's objects; garder(values) decides whether an object
// widens the extent. The zones are read block by block from the index.
template <typename Garder>
void Parcourir(RelationDico& r, Emprise& e, Garder garder) {
  CurseurObjets curseur;
  if (!curseur.Ouvrir(&r)) return;
  // Column numbers 1..NombreValeursObjet index this buffer directly, as CalculerEmpriseValeurs
  // does. A negative count is taken as 0.
  std::vector<float> valeurs(static_cast<std::size_t>(std::max(r.NombreValeursObjet, 0)) + 1 +
                             CurseurObjets::kAttributsMax);
  switch (r.Type) {
    case kRelationZones: {
      float xmin, ymin, xmax, ymax;
      int objets, premier, arcs, premierArc;
      // Each index line gives a block's object count and first record. A failed record read ends
      // only that block, and the next index line is still read. The zone's own box (a1,b1,a2,b2)
      // is what is merged; x and y are not used.
      while (curseur.LireLigneIndex(xmin, ymin, xmax, ymax, objets, premier, arcs, premierArc)) {
        curseur.PositionnerEnregistrement(premier);
        for (int k = 0; k < objets; ++k) {
          int zone;
          float x, y, a1, b1, a2, b2;
          if (!curseur.LireEnregistrement(zone, x, y, a1, b1, a2, b2, valeurs.data())) break;
          if (garder(valeurs)) e.Ajouter(a1, b1, a2, b2);
        }
      }
      break;
    }
    case kRelationPoints:
      // Only a result of 1 is an object. Each kept point adds a box of zero size.
      for (int lu; (lu = curseur.LireObjetSuivantSansFenetre(valeurs.data())) != CurseurObjets::kFin;)
        if (lu == 1 && garder(valeurs)) e.Ajouter(curseur.PointX, curseur.PointY, curseur.PointX, curseur.PointY);
      break;
    case kRelationLignes: {
      // One arc buffer for the whole reading.
      auto arc = std::make_unique<ArcRelation>();
      for (int lu; (lu = curseur.LireObjetSuivantSansFenetre(valeurs.data())) != CurseurObjets::kFin;) {
        if (lu != 1 || !garder(valeurs)) continue;
        // Objects whose geometry cannot be read are skipped, and the arc's Fenetre gives the
        // line's box.
        if (!curseur.LirePositionObjet(curseur.BlocGeometrie, *arc)) continue;
        e.Ajouter(arc->Fenetre[0], arc->Fenetre[1], arc->Fenetre[2], arc->Fenetre[3]);
      }
      break;
    }
    default:
      break;
  }
  curseur.Fermer();
}

}  // namespace

int CalculerEmpriseMosaique(std::FILE* description, const char* repertoire, const char* nomIndex, double& x1,
                            double& y1, double& x2, double& y2) {
  double pas;
  int n1, n2;
  // The description must begin with the step, then two integers. Any of these failing to read
  // returns 0 before the index is opened.
  if (std::fscanf(description, "%lf", &pas) != 1) return 0;
  if (std::fscanf(description, "%d", &n1) != 1 || std::fscanf(description, "%d", &n2) != 1) return 0;
  const std::string chemin = std::string(repertoire) + "/" + nomIndex + "_f";
  std::FILE* index = plateforme::OuvrirFichier(chemin.c_str(), "rb");
  if (!index) return 0;
  Emprise e;
  int a, b;
  // Without this header no tile is read, so the function returns 0.
  if (std::fscanf(index, "%2d%20d%*c", &a, &b) == 2) {
    int present, colonnes, lignes, n;
    double x0, y0, r1, r2;
    // Fixed-width records are read until the first one that does not yield all eight fields.
    while (std::fscanf(index, "%2d%20lf%20lf%10d%10d%20lf%20lf%20d%*c", &present, &x0, &y0, &colonnes, &lignes, &r1,
                       &r2, &n) == 8) {
      if (present == 0) continue;
      // A tile spans its origin plus columns, or lines, times the step. For example, x0=100,
      // pas=0.5 and 200 columns give x2=200.
      e.Ajouter(x0, y0, x0 + colonnes * pas, y0 + lignes * pas);
    }
  }
  std::fclose(index);
  if (!e.trouve) return 0;
  // Both corners are converted separately, from terrain to document coordinates.
  BaseOuverte.ConvertirTerrainVersDocument(e.x1, e.y1, x1, y1);
  BaseOuverte.ConvertirTerrainVersDocument(e.x2, e.y2, x2, y2);
  return 1;
}

int CalculerEmpriseObjets(int relation, double& x1, double& y1, double& x2, double& y2) {
  RelationDico* r = Relation(relation);
  if (!r) return 0;
  CWaitCursor attente;
  if (r->Type == kRelationPixels) {
    // The description file sits in Fichier2 as Nom + "_d". The tile index name comes from
    // attribute 1, or "" when there is none.
    const std::string chemin = std::string(r->Fichier2) + "/" + r->Nom + "_d";
    std::FILE* description = plateforme::OuvrirFichier(chemin.c_str(), "rt");
    if (!description) return 0;
    const char* index = r->NombreAttributs >= 1 && r->Attributs[1] ? r->Attributs[1]->Nom : "";
    const int resultat = CalculerEmpriseMosaique(description, r->Fichier2, index, x1, y1, x2, y2);
    std::fclose(description);
    return resultat;
  }
  Emprise e;
  Parcourir(*r, e, [](const std::vector<float>&) { return true; });
  // Lines whose boxes give no width: the whole turn of longitudes.
  if (e.trouve && r->Type == kRelationLignes && e.x2 <= e.x1) e.x1 = kLongitudeMin, e.x2 = kLongitudeMax;
  return e.Rendre(x1, y1, x2, y2);
}

int CalculerEmpriseValeurs(int relation, int attribut, int valeur, double& x1, double& y1, double& x2, double& y2) {
  if (relation == 0 || attribut == 0 || valeur == 0) return 0;
  RelationDico* r = Relation(relation);
  if (!r || attribut < 1 || attribut > r->NombreAttributs || !r->Attributs[attribut]) return 0;
  const int colonne = r->Attributs[attribut]->Numero;
  if (colonne < 1 || colonne > r->NombreValeursObjet) return 0;
  CWaitCursor attente;
  Emprise e;
  Parcourir(*r, e, [&](const std::vector<float>& v) {
    // The value stored in the attribute's column is turned into a value number before it is
    // compared.
    return NumeroValeur(v[static_cast<std::size_t>(colonne)]) == valeur;
  });
  return e.Rendre(x1, y1, x2, y2);
}

void ElargirEmpriseValeurs(const double fenetre[4], double& x1, double& y1, double& x2, double& y2) {
  // For example, x1=10 and x2=30 give dx=5, so the range becomes 5..35. With x1=x2=10 and a window
  // 40 wide, half the width (20) is used instead, giving -10..30.
  const double dx = (x2 - x1) / 4.0;
  if (dx > 0) {
    x1 -= dx, x2 += dx;
  } else {
    const double demi = (fenetre[2] - fenetre[0]) / 2.0;
    x1 -= demi, x2 += demi;
  }
  const double dy = (y2 - y1) / 4.0;
  if (dy > 0) {
    y1 -= dy, y2 += dy;
  } else {
    const double demi = (fenetre[3] - fenetre[1]) / 2.0;
    y1 -= demi, y2 += demi;
  }
}
