// Shared set-up of the document tests: the document's links reset to their
// defaults (whole-world study window, plate carrée projection), with the
// main frame's reactions recorded.
#pragma once

#include "commun/Utilitaires.h"
#include "document/DocumentVecteur.h"
#include "document/LiensDocument.h"
#include "tests/common/Test.h"

#include <memory>
#include <string>
#include <vector>

namespace testdoc {

// Counts the main frame's reactions that SetUp hooks into the links: the last tool mode chosen,
// and how many zone closings, display clearings and digitising resets were asked for.
struct Trace {
  int modeOutil = -1;
  int fermetureZones = 0;
  int affichagesEffaces = 0;
  int saisiesOubliees = 0;
};

// One instance for the whole program, so the capture-free hooks can reach it; SetUp resets it
// before each test.
inline Trace& Traces() {
  static Trace t;
  return t;
}

class TestDocument : public ::testing::Test {
 protected:
  void SetUp() override {
    // Defaults first, so links a previous test replaced do not carry over; the recording hooks go
    // on top of them.
    Liens = LiensParDefaut();
    Traces() = Trace{};
    Liens.ChoisirModeOutil = [](int mode) { Traces().modeOutil = mode; };
    Liens.AfficherFermetureZones = [] { ++Traces().fermetureZones; };
    Liens.EffacerAffichageDocument = [] { ++Traces().affichagesEffaces; };
    Liens.OublierSaisie = [] { ++Traces().saisiesOubliees; };
    doc = std::make_unique<CDocumentVecteur>();
    dossier = test::Temporaire();
  }
  // Puts the default links back, so the hooks and any links a test replaced end with the test.
  void TearDown() override { Liens = LiensParDefaut(); }

  // A new document: graphic choice 0 zones, 1 lines, 2 points.
  void Creer(int choix, int attribut, int tailleCle = 10) {
    ASSERT_EQ(doc->CreerEntete("essai", 25000, "moi", choix, attribut, tailleCle), 1);
  }
  void AjouterPoint(double x, double y, const char* cle = "", double valeur = 0.0) {
    // The post-increment gives the new object's index; coordinates are interleaved, with x at 2i
    // and y at 2i + 1.
    const int i = doc->NombreObjets++;
    doc->Coordonnees[2 * i] = x;
    doc->Coordonnees[2 * i + 1] = y;
    doc->EcrireCleValeur(i, cle, valeur);
  }
  CArc* AjouterArc(std::vector<CPointQuiral> sommets, int gauche = 0, int droite = 0) {
    auto* arc = new CArc(static_cast<int>(sommets.size()));
    for (std::size_t i = 0; i < sommets.size(); ++i) arc->ModifierSommet(static_cast<int>(i), sommets[i]);
    // The count is set after the vertices are stored; CalculerFenetre comes last because the
    // window is built from the counted vertices.
    arc->NombreSommets = static_cast<int>(sommets.size());
    arc->ZoneGauche = gauche;
    arc->ZoneDroite = droite;
    arc->CalculerFenetre();
    doc->Arcs[doc->NombreArcs++] = arc;
    return arc;
  }
  void AjouterLigne(std::vector<CPointQuiral> sommets, const char* cle = "", double valeur = 0.0) {
    // A line is an arc plus an object at the next index holding its key and value, so arcs and
    // objects grow together.
    AjouterArc(std::move(sommets));
    const int i = doc->NombreObjets++;
    doc->EcrireCleValeur(i, cle, valeur);
  }
  void AjouterZone(int numero, double x, double y, const char* cle = "", double valeur = 0.0) {
    AjouterPoint(x, y, cle, valeur);
    // A zone is a centroid point whose zone number sits at the same object index.
    doc->NumerosZones[doc->NombreObjets - 1] = numero;
  }
  std::string Chemin(const char* nom) const { return dossier + "/" + nom; }
  void Sauver(const char* nom) {
    // The path is cut to fit doc->Chemin, and the save must report 1.
    CopierTronque(doc->Chemin, sizeof doc->Chemin, Chemin(nom).c_str());
    ASSERT_EQ(doc->EcrireFichiers(), 1);
  }

  std::unique_ptr<CDocumentVecteur> doc;
  std::string dossier;
};

}  // namespace testdoc
