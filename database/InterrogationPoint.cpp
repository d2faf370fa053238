// What a relation holds at a position: the screen query asks each displayed
// relation through an object cursor.
#include "commun/EnvironnementAffichage.h"
#include "database/CurseurObjets.h"
#include "database/Dictionnaire.h"
#include "database/SessionBase.h"
#include "document/ArcRelation.h"
#include "platform/Curseur.h"
#include "platform/Fichier.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr float kManquante = -1e30f;
constexpr double kDistanceInfinie = 1e30;
constexpr int kPremiereZone = 20;  // smaller zone numbers are the outside

bool Nominal(int type) { return type == 1 || type == 5; }

// Whether the segment from a to b is crossed by the half-line from (x, y)
// towards decreasing x; a vertex at the position's height counts for the
// segment whose lower end it is.
bool Croise(float x, float y, float xa, float ya, float xb, float yb) {
  if (ya > yb) std::swap(xa, xb), std::swap(ya, yb);
  if (!(ya <= y && y < yb)) return false;
  if (x > xa && x > xb) return true;
  return x > std::min(xa, xb) && xa + (y - ya) * (xb - xa) / (yb - ya) < x;
}

}  // namespace

int CurseurObjets::InterrogerPoint(float x, float y, float* valeurs) {
  const int attributs = Relation ? Relation->NombreAttributs : 0;
  const int v = std::max(NombreValeursObjet, 0);
  const int slots = std::max(attributs, v);
  for (int k = 1; k <= slots; ++k) {
    const AttributDico* a = k <= attributs ? Relation->Attributs[k] : nullptr;
    valeurs[k] = a && Nominal(a->Type) ? 0.0f : kManquante;
  }
  if (!Pret || !Relation) return 0;
  if (Type < kRelationLignes || Type > kRelationLignes2) return 0;
  if (Type == kRelationPixels) return InterrogerPixel(x, y, valeurs);

  Rembobiner();
  // The object's values by block number, read and kept once per query.
  std::vector<float> lus(static_cast<std::size_t>(v) + 1, kManquante);
  std::vector<float> objet(static_cast<std::size_t>(v) + 1, kManquante);
  int trouve = 0;
  if (Type == kRelationZones || Type == kRelationZones2) {
    trouve = InterrogerZone(x, y, lus.data(), objet.data());
  } else {
    auto arc = std::make_unique<ArcRelation>();
    double meilleure = kDistanceInfinie;
    // Measures the arc at block n when its box meets the window.
    auto mesurer = [&](int n) {
      if (!LirePositionObjet(n, *arc)) return;
      const double* b = arc->Fenetre;
      if (!(b[0] <= FenetreLecture[2] && b[2] >= FenetreLecture[0] && b[1] <= FenetreLecture[3] &&
            b[3] >= FenetreLecture[1]))
        return;
      if (!LirePointsObjet(n, *arc)) return;
      int segment;
      const double d = arc->CalculerDistance(x, y, segment);
      if (d < meilleure) {
        meilleure = d;
        objet = lus;
        trouve = 1;
      }
    };
    int r;
    while ((r = LireObjetSuivant(lus.data())) != kFin) {
      if (r != kObjetDansFenetre) continue;
      if (Type == kRelationLignes) {
        mesurer(BlocGeometrie);
      } else if (Type == kRelationLignes2) {
        int n = BlocGeometrie;
        for (int a = 0; a < NombreArcsObjet && n != 0; ++a) {
          int gauche, droite, suivant;
          if (!LireEnteteObjet(n, gauche, droite, suivant)) break;
          mesurer(n);
          n = suivant;
        }
      } else {  // points
        const float dx = x - PointX, dy = y - PointY;
        const float d = dy * dy + dx * dx;
        if (d < meilleure) {
          meilleure = d;
          objet = lus;
          trouve = 1;
        }
      }
    }
  }
  Rembobiner();
  if (!trouve) return 0;
  // View attribute k shows the value of its block number.
  for (int k = 1; k <= attributs; ++k) {
    const AttributDico* a = Relation->Attributs[k];
    if (a && a->Numero >= 1 && a->Numero <= v) valeurs[k] = objet[static_cast<std::size_t>(a->Numero)];
  }
  return 1;
}

int CurseurObjets::InterrogerZone(float x, float y, float* lus, float* objet) {
  // The largest zone number among the objects of the window.
  int m = 0, r;
  while ((r = LireObjetSuivant(lus)) != kFin)
    if (r == kObjetDansFenetre) m = std::max(m, NumeroZone);
  Rembobiner();
  // Zone numbers beyond what a zone table is made for (a damaged record)
  // are not looked for, as the zone image does.
  m = std::min(m, SessionBase::kZoneMax);
  if (m < kPremiereZone) return 0;
  // The zones of the block whose boxes hold the position, in increasing
  // order: a list as long as the block, not a table as long as the largest
  // zone number.
  std::vector<int> candidates;
  auto arc = std::make_unique<ArcRelation>();
  float xmin, ymin, xmax, ymax;
  int objets, premier, arcs, premierArc;
  while (LireLigneIndex(xmin, ymin, xmax, ymax, objets, premier, arcs, premierArc)) {
    if (!(xmin <= x && x <= xmax && ymin <= y && y <= ymax)) continue;
    candidates.clear();
    PositionnerEnregistrement(premier);
    for (int i = 0; i < objets; ++i) {
      int champ, bloc, zone;
      float px, py, b0, b1, b2, b3;
      if (!LireObjetParType(champ, bloc, zone, px, py, b0, b1, b2, b3, lus)) return 0;
      if (b0 <= x && x <= b2 && b1 <= y && y <= b3 && zone >= kPremiereZone && zone <= m) candidates.push_back(zone);
    }
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    int trouvee = 0;
    for (std::size_t c = 0; c < candidates.size() && !trouvee; ++c) {
      const int z = candidates[c];
      int croisements = 0;
      int n = premierArc;
      for (int a = 0; a < arcs && n >= 1; ++a) {
        int gauche, droite, suivant;
        if (!LireEnteteObjet(n, gauche, droite, suivant)) break;
        if ((gauche == z || droite == z) && LirePointsObjet(n, *arc))
          for (int s = 1; s < arc->NombreSommets; ++s) {
            const CPointQuiral& p = arc->Sommets[s - 1];
            const CPointQuiral& q = arc->Sommets[s];
            croisements += Croise(x, y, static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(q.x),
                                  static_cast<float>(q.y));
          }
        n = suivant;
      }
      if (croisements % 2 == 1) trouvee = z;
    }
    if (!trouvee) continue;
    PositionnerEnregistrement(premier);
    for (int i = 0; i < objets; ++i) {
      int zone;
      float px, py, b0, b1, b2, b3;
      float reel;
      int entier;
      if (!(Type == kRelationZones ? LireEnregistrement(zone, px, py, b0, b1, b2, b3, lus)
                                   : LireEnregistrementZone6(zone, px, py, b0, b1, b2, b3, lus, reel, entier)))
        return 0;
      if (zone == trouvee) {
        std::copy(lus, lus + std::max(NombreValeursObjet, 0) + 1, objet);
        return 1;
      }
    }
  }
  return 0;
}

