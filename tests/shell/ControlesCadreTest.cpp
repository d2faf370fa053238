// The Document > Check commands of the frame: toggles that run their check
// once and hide the marks at the second choice, the exclusive groups of
// flags, the closure message and the document's test flag.
#include "tests/shell/Vue.h"
#include "platform/PiloteDialogue.h"
#include "resources/IdentifiantsControles.h"
#include "resources/IdentifiantsDocument.h"
#include "resources/IdentifiantsEdition.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace {

using testvue::Montage;

// Clears recorded boxes, queues one OK per expected box, sends the command, checks how many boxes
// appeared, and returns the last box's text or an empty string.
std::string Commande(Montage& m, UINT id, int reponses) {
  test::Boites().Effacer();
  for (int k = 0; k < reponses; ++k) test::Boites().Repondre(IDOK);
  m.cadre->SendMessage(WM_COMMAND, id);
  EXPECT_EQ(test::Boites().Boites().size(), static_cast<std::size_t>(reponses));
  return test::Boites().Boites().empty() ? "" : test::Boites().Boites().back().texte;
}

TEST(ControlesCadre, BouclesEtIntersectionsSontDesBasculesExclusives) {
  Montage m;
  ASSERT_NE(m.cadre, nullptr);
  // Each test sets the same language, which the expected message texts depend on.
  Environnement.DefinirLangue(2);
  m.OuvrirBase();
  m.Document(0, 2);
  // The two arcs are the diagonals of the square from 10 to 60, so they cross and the intersection
  // check finds an error.
  m.Arc({{10, 10}, {60, 60}}, 20, 2);
  m.Arc({{10, 60}, {60, 10}}, 21, 2);
  m.Objet(30, 40, 20);
  m.Objet(40, 30, 21);
  int* d = m.cadre->DrapeauxControle;
  EXPECT_EQ(Commande(m, ID_CONTROLE_INTERSECTIONS, 1), "Extra-simplicidad : 1 arcs with errors.");
  EXPECT_EQ(d[CMainFrame::ControleIntersections], 1);
  EXPECT_EQ(DocumentCourant.Arcs[0]->MarqueIntersection, 1);
  EXPECT_EQ(Commande(m, ID_CONTROLE_BOUCLES, 1), "Simplicidad : 0 arcs with errors.");
  EXPECT_EQ(d[CMainFrame::ControleBoucles], 1);
  // Running the loop check clears the intersection flag: the two flags are exclusive.
  EXPECT_EQ(d[CMainFrame::ControleIntersections], 0);
  // The second choice hides the marks without checking again.
  Commande(m, ID_CONTROLE_BOUCLES, 0);
  EXPECT_EQ(d[CMainFrame::ControleBoucles], 0);
  EXPECT_EQ(DocumentCourant.Arcs[0]->MarqueIntersection, 1);
}

TEST(ControlesCadre, CentroidesEtFermeture) {
  Montage m;
  ASSERT_NE(m.cadre, nullptr);
  Environnement.DefinirLangue(2);
  m.OuvrirBase();
  m.Document(0, 2);
  m.Carre(20, 10, 10, 60, 60);
  int* d = m.cadre->DrapeauxControle;
  // No error: a message, the flag stays off.
  EXPECT_EQ(Commande(m, ID_CONTROLE_CENTROIDES, 1), "No error.");
  EXPECT_EQ(d[CMainFrame::ControleCentroides], 0);
  // A point outside the square, assigned to zone 20, gives one centroid error.
  m.Objet(100, 100, 20);
  EXPECT_EQ(Commande(m, ID_CONTROLE_CENTROIDES, 1), "1 error(s) detected !");
  EXPECT_EQ(d[CMainFrame::ControleCentroides], 1);
  // A second point for zone 20 gives a double-centroid error, and that flag clears the plain
  // centroid flag.
  m.Objet(100, 100, 20);
  EXPECT_EQ(Commande(m, ID_CONTROLE_CENTROIDES_DOUBLES, 1), "1 error(s) detected !");
  EXPECT_EQ(d[CMainFrame::ControleCentroidesDoubles], 1);
  EXPECT_EQ(d[CMainFrame::ControleCentroides], 0);

  DocumentCourant.Test = 0;
  DocumentCourant.Modifie = 0;
  // The first closure check sets both the test flag and the modified flag.
  EXPECT_EQ(Commande(m, ID_CONTROLE_FERMETURE_ZONES, 1), "All zones are well closed.");
  EXPECT_EQ(DocumentCourant.Test, 1);
  EXPECT_EQ(DocumentCourant.Modifie, 1);
  DocumentCourant.Modifie = 0;
  EXPECT_EQ(Commande(m, ID_CONTROLE_FERMETURE_ZONES, 1), "All zones are well closed.");
  // Test is already 1, so the repeated check leaves the document unmodified.
  EXPECT_EQ(DocumentCourant.Modifie, 0);  // already known closed
  // An open arc on zone 20 makes the closure fail and resets the test flag to 0.
  m.Arc({{100, 10}, {150, 10}}, 20, 2);
  EXPECT_EQ(Commande(m, ID_CONTROLE_FERMETURE_ZONES, 1), "Not all zones are closed !");
  EXPECT_EQ(DocumentCourant.Test, 0);
}

TEST(ControlesCadre, SuperpositionAnnuleeRapportEtBascule) {
  Montage m;
  ASSERT_NE(m.cadre, nullptr);
  Environnement.DefinirLangue(2);
  m.OuvrirBase();
  m.Document(0, 2);
  m.Carre(20, 10, 10, 60, 60);
  // The squares overlap between 40 and 60, so zones 20 and 21 form one overlapping pair.
  m.Carre(21, 40, 40, 90, 90);
  int* d = m.cadre->DrapeauxControle;
  // Cancelled: nothing runs.
  test::Dialogues().Repondre(IDD_TEST_SUPERPOSITION, [](plateforme::Pilote& p) { p.Annuler(); });
  Commande(m, ID_CONTROLE_SUPERPOSITION, 0);
  EXPECT_EQ(d[CMainFrame::ControleSuperposition], 0);
  EXPECT_EQ(DocumentCourant.MarquesSuperposition[0], 0);
  // At the end of the test: the report in the user directory.
  d[CMainFrame::ControleCentroides] = 1;
  test::Dialogues().Repondre(IDD_TEST_SUPERPOSITION, [](plateforme::Pilote& p) {
    p.Cliquer(IDC_MODE_A_LA_FIN);
    p.Ok();
  });
  EXPECT_EQ(Commande(m, ID_CONTROLE_SUPERPOSITION, 1),
            "Errors ! List of errors in the TestSuperposition.txt file in the user directory.");
  // Read in binary so the CRLF ending is compared as written.
  std::ifstream f(m.dossier + "/TestSuperposition.txt", std::ios::binary);
  std::stringstream texte;
  texte << f.rdbuf();
  EXPECT_EQ(texte.str(), "Zone 1 : 20, Zone 2 : 21\r\n");
  EXPECT_EQ(d[CMainFrame::ControleSuperposition], 1);
  EXPECT_EQ(d[CMainFrame::ControleCentroides], 0);
  // Chosen again: the marks are hidden, nothing asked.
  Commande(m, ID_CONTROLE_SUPERPOSITION, 0);
  EXPECT_EQ(d[CMainFrame::ControleSuperposition], 0);
  // Marks stay on the objects after the flag is turned off.
  EXPECT_EQ(DocumentCourant.MarquesSuperposition[1], 1);
}

// With a zone that does not close, the overlap command tests nothing: no
// options asked, no marks, no report; the closure message says why.
TEST(ControlesCadre, SuperpositionRefuseeTantQuUneZoneEstOuverte) {
  Montage m;
  ASSERT_NE(m.cadre, nullptr);
  Environnement.DefinirLangue(2);
  m.OuvrirBase();
  m.Document(0, 2);
  m.Carre(20, 10, 10, 60, 60);
  m.Carre(21, 40, 40, 90, 90);
  m.Arc({{100, 10}, {150, 10}}, 22, 2);  // zone 22 open
  m.Objet(120, 20, 22);
  // Test starts at 1 so the refused run must be seen resetting it.
  DocumentCourant.Test = 1;
  int* d = m.cadre->DrapeauxControle;
  // Count of dialogs shown so far, compared after the command to prove no options dialog opened.
  const std::size_t montres = test::Dialogues().Montres().size();
  EXPECT_EQ(Commande(m, ID_CONTROLE_SUPERPOSITION, 1), "Not all zones are closed !");
  EXPECT_EQ(test::Dialogues().Montres().size(), montres) << "no options asked";
  EXPECT_EQ(d[CMainFrame::ControleSuperposition], 0);
  for (int i = 0; i < DocumentCourant.NombreObjets; ++i) EXPECT_EQ(DocumentCourant.MarquesSuperposition[i], 0) << i;
  EXPECT_FALSE(std::ifstream(m.dossier + "/TestSuperposition.txt").good());
  EXPECT_EQ(DocumentCourant.Test, 0);
  // Once the zone closes, the same command asks its options and finds the overlap.
  m.Arc({{150, 10}, {150, 30}, {100, 30}, {100, 10}}, 22, 2);
  test::Dialogues().Repondre(IDD_TEST_SUPERPOSITION, [](plateforme::Pilote& p) {
    p.Cliquer(IDC_MODE_A_LA_FIN);
    p.Ok();
  });
  EXPECT_EQ(Commande(m, ID_CONTROLE_SUPERPOSITION, 1),
            "Errors ! List of errors in the TestSuperposition.txt file in the user directory.");
  EXPECT_EQ(d[CMainFrame::ControleSuperposition], 1);
}

TEST(ControlesCadre, CoherenceEtDivisionParLeursCommandes) {
  Montage m;
  ASSERT_NE(m.cadre, nullptr);
  Environnement.DefinirLangue(2);
  m.OuvrirBase();
  m.Document(1, 2);
  // Appends one object with an empty key and the given value, one per arc.
  auto ligne = [](double valeur) { DocumentCourant.EcrireCleValeur(DocumentCourant.NombreObjets++, "", valeur); };
  m.Arc({{10, 10}, {10, 90}}, 0, 0);
  ligne(100);
  m.Arc({{20, 10}, {20, 90}}, 0, 0);
  ligne(300);
  test::Dialogues().Repondre(IDD_TEST_VALEUR, [](plateforme::Pilote& p) { p.Ok(); });
  // Checking coherence with the default options raises its flag and gives both objects zone number
  // 1.
  Commande(m, ID_CONTROLE_COHERENCE, 0);
  EXPECT_EQ(m.cadre->DrapeauxControle[CMainFrame::ControleCoherence], 1);
  EXPECT_EQ(DocumentCourant.NumerosZones[0], 1);
  EXPECT_EQ(DocumentCourant.NumerosZones[1], 1);

  // A horizontal line at y=50 crosses both vertical lines, at x=10 and x=20.
  m.Arc({{0, 50}, {100, 50}}, 0, 0);
  ligne(200);
  EXPECT_EQ(Commande(m, ID_DIVISER_AUX_INTERSECTIONS, 1), "Nombre de modifications d'arc: 2");
  // Three arcs plus two pieces for each of the two divisions gives 7.
  EXPECT_EQ(DocumentCourant.NombreArcs, 7);  // each division adds two pieces
  EXPECT_EQ(DocumentCourant.Modifie, 1);
}

TEST(ControlesCadre, NettoyageTotalSelonSesCases) {
  Montage m;
  ASSERT_NE(m.cadre, nullptr);
  Environnement.DefinirLangue(2);
  m.OuvrirBase();
  m.Document(0, 2);
  m.Carre(20, 10, 10, 60, 60);
  // An arc that returns to its start, on zone 20.
  m.Arc({{70, 70}, {80, 80}, {70, 70}}, 20, 2);  // goes out and back
  m.Arc({{100, 100}, {120, 100}}, 0, 0);         // no zone
  // Cancel changes nothing.
  test::Dialogues().Repondre(IDD_NETTOYER, [](plateforme::Pilote& p) { p.Annuler(); });
  Commande(m, ID_NETTOYAGE_TOTAL, 0);
  EXPECT_EQ(DocumentCourant.NombreArcs, 3);
  test::Dialogues().Repondre(IDD_NETTOYER, [](plateforme::Pilote& p) { p.Ok(); });
  Commande(m, ID_NETTOYAGE_TOTAL, 0);
  // With the default boxes, both added arcs go and only the square's arc remains.
  EXPECT_EQ(DocumentCourant.NombreArcs, 1);
  EXPECT_EQ(DocumentCourant.Modifie, 1);
}

}  // namespace
