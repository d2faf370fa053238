// A GIS database of relations written by the relation writer of the
// demonstration tools, opened in a fresh GIS root for the test.
#pragma once

#include "database/SessionBase.h"
#include "tests/common/BaseEssai.h"

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace test {

// Squares and rings as JSON arcs: a closed ring anticlockwise (zone on its
// left, the outside 2 on its right).
inline std::string Anneau(double x0, double y0, double x1, double y1, int gauche, int droite = 2) {
  char t[400];
  std::snprintf(t, sizeof t,
                "{\"sommets\": [[%g, %g], [%g, %g], [%g, %g], [%g, %g], [%g, %g]], \"gauche\": %d, \"droite\": %d}",
                x0, y0, x1, y0, x1, y1, x0, y1, x0, y0, gauche, droite);
  return t;
}

// Writes the database "essai" from the relations' JSON (the array's items)
// below a fresh GIS root, with GeoJSON in dossierGeojson when given, and
// opens it as the test's current directory. Extent: the whole turn of
// longitude, from the equator to 10 degrees north; Mercator on WGS 84.
class BaseRelations {
 public:
  // vues: the JSON array of external views (else one view "tous" of all).
  explicit BaseRelations(const std::string& relations, const std::string& dossierGeojson = "",
                         const std::string& dossier = "", const std::string& vues = "") {
    racine = dossier.empty() ? Temporaire() : dossier;
    Executer("rm -rf '" + racine + "' && mkdir -p '" + racine + "'");
    const std::string description =
        "{\"nom\": \"essai\", \"titre\": \"essai\", \"emprise\": [-10800, 5400, 10800, 4800], "
        "\"datum\": \"WGS 1984\", \"projection\": [5.0, 6378137.0, 0.0066943799901413165" +
        std::string(17, ' ') + ", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0], \"relations\": [" + relations +
        "]" + (vues.empty() ? std::string() : ", \"vues\": " + vues) + "}";
    EcrireOctets(racine + "/essai.json", description);
    Executer("mkdir -p '" + racine + "/base/essai' '" + racine + "/users/dupont'");
    int code = 0;
    const std::string sortie =
        Executer("python3 '" + Source("tools/demo/ecrire_relations.py") + "' '" + racine + "/essai.json' '" + racine +
                     "/base/essai'" + (dossierGeojson.empty() ? "" : " --geojson '" + dossierGeojson + "'") + " 2>&1",
                 &code);
    ecrit = code == 0;
    if (!ecrit) std::fprintf(stderr, "%s\n", sortie.c_str());
    dans = std::make_unique<RacineEssai>(racine);
  }
  int Ouvrir(SessionBase& base, const std::string& chemin = "base/essai") {
    return base.Ouvrir("essai", chemin.c_str(), "tous", "Dupont", "users/dupont");
  }
  std::string racine;
  bool ecrit = false;
  std::unique_ptr<RacineEssai> dans;
};

// A database in a folder of this process, <TMPDIR>/vantrel-<nom>-<pid>: the
// suites that write theirs once for all their tests (the writer takes a
// while) keep it there.
inline std::unique_ptr<BaseRelations> BaseDuProcessus(const std::string& relations, const std::string& nom,
                                                      const std::string& vues = "") {
  const char* tmp = std::getenv("TMPDIR");
  return std::make_unique<BaseRelations>(
      relations, "", std::string(tmp && *tmp ? tmp : "/tmp") + "/vantrel-" + nom + "-" + std::to_string(getpid()),
      vues);
}

// Closes such a database and removes its folder.
inline void SupprimerBaseDuProcessus(std::unique_ptr<BaseRelations>& base) {
  if (!base) return;
  const std::string racine = base->racine;
  base.reset();
  Executer("rm -rf '" + racine + "'");
}

}  // namespace test
