// Shared set-up of the engine tests: a document fixture with the digitising
// buffer emptied, the view links silent, and the literal full-scan searches
// that serve as the engine's oracle.
#pragma once

#include "document/DocumentVecteur.h"
#include "editing/IndexArcs.h"
#include "editing/LiensEdition.h"
#include "editing/SourceArcs.h"
#include "editing/TamponSaisie.h"
#include "commun/PreferencesGlobales.h"
#include "tests/document/Commun.h"

#include <vector>

namespace testmoteur {

// Every arc for every search, and every window recomputed at the end: the
// plain loops the index stands in for.
class SourceLitterale : public SourceArcs {
 public:
  void Preparer(const CDocumentVecteur&) override {}
  void ArcsRecouvrant(const CDocumentVecteur& doc, double, double, double, double, int depuis,
                      std::vector<int>& sortie) override {
    sortie.clear();
    for (int i = depuis + 1; i < doc.NombreArcs; ++i) sortie.push_back(i);
  }
  void ArcsAuNoeud(const CDocumentVecteur& doc, double, double, std::vector<int>& sortie) override {
    sortie.clear();
    for (int i = 0; i < doc.NombreArcs; ++i) sortie.push_back(i);
  }
  void ArcChange(const CDocumentVecteur&, int) override {}
  void Terminer(CDocumentVecteur& doc) override { doc.CalculerFenetresArcs(); }
};

class TestMoteur : public testdoc::TestDocument {
 protected:
  void SetUp() override {
    testdoc::TestDocument::SetUp();
    TamponSaisieObjet = TamponSaisie();
    Preferences = PreferencesGlobales();
    LiensVue = LiensEditionParDefaut();
    SourceArcsEssai = nullptr;
    IndexDocument.Invalider();
  }
  void TearDown() override {
    SourceArcsEssai = nullptr;
    TamponSaisieObjet = TamponSaisie();
    Preferences = PreferencesGlobales();
    LiensVue = LiensEditionParDefaut();
    testdoc::TestDocument::TearDown();
  }
  // The buffer holds these points (document coordinates).
  static void Saisir(const std::vector<CPointQuiral>& points) {
    TamponSaisieObjet.Vider();
    for (const CPointQuiral& p : points) TamponSaisieObjet.AjouterPoint(p.x, p.y);
  }
  static std::vector<CPointQuiral> Sommets(const CArc* arc) {
    return std::vector<CPointQuiral>(arc->Sommets.begin(), arc->Sommets.begin() + arc->NombreSommets);
  }
};

}  // namespace testmoteur

// Exact equality of vertices, for comparing vertex lists in tests.
inline bool operator==(const CPointQuiral& a, const CPointQuiral& b) {
  return a.x == b.x && a.y == b.y;
}
