#include "tests/document/Commun.h"

#include "commun/Utilitaires.h"
#include "platform/Fichier.h"

#include <cstdlib>
#include <cstring>
#include <string>

using testdoc::TestDocument;
using testdoc::Traces;

namespace {

class DocumentVecteurTest : public TestDocument {};

TEST_F(DocumentVecteurTest, EtatInitial) {
  EXPECT_EQ(doc->Ouvert, 0);
  EXPECT_EQ(doc->Version, 7);
  EXPECT_EQ(doc->TypeGraphique, 1);
  EXPECT_EQ(doc->TypeAttribut, 2);
  EXPECT_STREQ(doc->Datum, "non précisé");
  EXPECT_STREQ(doc->Creation, "non précisée");
  EXPECT_EQ(doc->Arcs[0], nullptr);
  EXPECT_EQ(doc->Annulation.Copies[99]->Sommets.size(), 256u);
  EXPECT_EQ(doc->Annulation.Types[0], 0);
  // The zone numbers are 2 once a zones document needs them.
  Creer(0, 2);
  EXPECT_EQ(doc->NumerosZones[0], 2);
  EXPECT_EQ(doc->NumerosZones[499999], 2);
}

TEST_F(DocumentVecteurTest, CreerEntete) {
  struct Cas {
    int choix, attribut, tailleCle;
    int resultat, type, taille;
  } cas[] = {
      {0, 1, 0, 1, 2, 40}, {1, 2, 250, 1, 3, 100}, {2, 3, 12, 1, 1, 12}, {5, 1, 10, 0, 0, 0}, {1, 4, 10, 0, 0, 0},
  };
  for (const Cas& c : cas) {
    doc->Reinitialiser();
    Traces().fermetureZones = 0;
    EXPECT_EQ(doc->CreerEntete("nom", 1000, "op", c.choix, c.attribut, c.tailleCle), c.resultat) << c.choix;
    EXPECT_EQ(doc->Ouvert, c.resultat);
    if (!c.resultat) continue;
    EXPECT_EQ(doc->Modifie, 1);
    EXPECT_EQ(doc->TypeGraphique, c.type);
    EXPECT_EQ(doc->TailleCle, c.taille);
    EXPECT_EQ(Traces().fermetureZones, c.type == 2 ? 1 : 0);
    EXPECT_EQ(doc->Coordonnees != nullptr, c.type != 3);
    EXPECT_EQ(doc->Valeurs != nullptr, c.attribut != 1);
    EXPECT_EQ(doc->Cles != nullptr, c.attribut != 2);
    EXPECT_EQ(std::strlen(doc->Creation), 24u);
    EXPECT_STREQ(doc->Nom, "nom");
  }
}

TEST_F(DocumentVecteurTest, FermerSansModificationNeDemandeRien) {
  Creer(2, 2);
  doc->Modifie = 0;
  EXPECT_EQ(doc->Fermer(), 1);
  EXPECT_EQ(doc->Ouvert, 0);
  EXPECT_TRUE(test::Boites().Boites().empty());
}

TEST_F(DocumentVecteurTest, FermerAnnuleGardeLeDocumentMaisRepareLesArcs) {
  Creer(0, 2);
  AjouterZone(25, 100, 100);
  CArc* a = AjouterArc({{0, 0}, {1, 1}}, 25, 2);
  CArc* b = AjouterArc({{0, 0}, {1, 2}}, 0, 0);
  CArc* c = AjouterArc({{0, 0}, {1, 3}}, 30, 25);
  CArc* d = AjouterArc({{0, 0}, {1, 4}}, 25, 600000);  // beyond the presence table
  test::Boites().Repondre(IDCANCEL);
  EXPECT_EQ(doc->Fermer(), 0);
  EXPECT_EQ(doc->Ouvert, 1);
  EXPECT_EQ(test::Boites().Boites()[0].type, MB_YESNOCANCEL | MB_ICONQUESTION);
  EXPECT_EQ(a->ZoneGauche, 25);
  EXPECT_EQ(a->ZoneDroite, 2);
  EXPECT_EQ(b->ZoneGauche, 2);
  EXPECT_EQ(b->ZoneDroite, 2);
  EXPECT_EQ(c->ZoneGauche, 25);
  EXPECT_EQ(c->ZoneDroite, 2);
  EXPECT_EQ(d->ZoneDroite, 2);

  test::Boites().Repondre(IDNO);
  EXPECT_EQ(doc->Fermer(), 1);
  EXPECT_EQ(doc->Ouvert, 0);
  EXPECT_EQ(doc->NombreArcs, 0);
}

// Zone numbers are never reused: a long-lived document (or one that had
// documents added) has zones numbered 500,000 and beyond, which keep their arcs.
TEST_F(DocumentVecteurTest, FermerGardeLesArcsDesGrandsNumerosDeZone) {
  Creer(0, 2);
  AjouterZone(500000, 100, 100);
  AjouterZone(2000000000, 200, 100);
  CArc* a = AjouterArc({{0, 0}, {1, 1}}, 500000, 2000000000);
  CArc* b = AjouterArc({{0, 0}, {1, 2}}, 2000000000, 2);
  CArc* c = AjouterArc({{0, 0}, {1, 3}}, 500001, 500000);  // left zone gone
  test::Boites().Repondre(IDCANCEL);
  EXPECT_EQ(doc->Fermer(), 0);
  EXPECT_EQ(a->ZoneGauche, 500000);
  EXPECT_EQ(a->ZoneDroite, 2000000000);
  EXPECT_EQ(b->ZoneGauche, 2000000000);
  EXPECT_EQ(c->ZoneGauche, 500000);
  EXPECT_EQ(c->ZoneDroite, 2);
  test::Boites().Repondre(IDNO);
  EXPECT_EQ(doc->Fermer(), 1);
}

TEST_F(DocumentVecteurTest, FermerEtSauverSansCheminPasseParSauverSous) {
  Creer(2, 2);
  test::Boites().Repondre(IDYES);
  EXPECT_EQ(doc->Fermer(), 0);  // Save as cancelled: still open
  EXPECT_EQ(doc->Ouvert, 1);
  CopierTronque(doc->Chemin, sizeof doc->Chemin, Chemin("f").c_str());
  test::Boites().Repondre(IDYES);
  EXPECT_EQ(doc->Fermer(), 1);
  EXPECT_TRUE(plateforme::ExisteChemin(Chemin("f.pt").c_str()));
}

TEST_F(DocumentVecteurTest, Accesseurs) {
  Creer(1, 3);
  AjouterLigne({{0, 0}, {1, 1}}, "a", 1);
  EXPECT_EQ(doc->LireArc(-1), nullptr);
  EXPECT_EQ(doc->LireArc(1), nullptr);
  EXPECT_NE(doc->LireArc(0), nullptr);
  doc->SelectionnerArc(0, 0);
  EXPECT_EQ(doc->LireArcSelectionne(0), 0);
  EXPECT_EQ(doc->LireArcSelectionne(1), -1);
  EXPECT_EQ(doc->LireZoneSelectionnee(0), 0);  // a line's object follows its arc
  char nom[100];
  doc->LireNom(nom);
  EXPECT_STREQ(nom, "essai");
}

TEST_F(DocumentVecteurTest, ClesLuesTronqueesOuFixes) {
  Creer(2, 3, 6);
  AjouterPoint(1, 1, "abc", 2.5);
  AjouterPoint(2, 2, "abcdefXYZ", 0);
  char cle[101];
  double v;
  doc->LireCleValeur(0, cle, v);
  EXPECT_STREQ(cle, "abc");
  EXPECT_EQ(v, 2.5);
  doc->LireCleValeur(1, cle, v);
  EXPECT_STREQ(cle, "abcdef");
  std::memset(cle, 'Z', sizeof cle);
  doc->LireCleValeurFixe(0, cle, v);
  EXPECT_EQ(std::string(cle, 7), "abc   Z");
  EXPECT_EQ(doc->LireCleValeur(2, cle, v), 0);
}

TEST_F(DocumentVecteurTest, RestaurerUnArcSupprime) {
  Creer(1, 3);
  auto* copie = doc->Annulation.Copies[0];
  copie->ModifierSommetXY(0, 1, 2);
  copie->ModifierSommetXY(1, 3, 4);
  copie->NombreSommets = 2;
  doc->RestaurerArcSupprime(0);
  ASSERT_EQ(doc->NombreArcs, 1);
  EXPECT_EQ(doc->NombreObjets, 1);
  EXPECT_EQ(doc->Arcs[0]->Sommets[1].y, 4);
  char cle[101];
  double v = 9;
  doc->LireCleValeur(0, cle, v);
  EXPECT_STREQ(cle, "");
  EXPECT_EQ(v, 0);
}

// The program may end through exit() with a document open (the display
// connection that breaks ends it so): the document, destroyed then, frees
// its arcs with nothing it needs destroyed before it. A zones and a lines
// document read from their files, whose arcs lie in the reserves.
TEST_F(DocumentVecteurTest, FinDuProgrammeAvecUnDocumentOuvert) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const int choix : {0, 1}) {
    SCOPED_TRACE(choix);
    Creer(choix, 2);
    if (choix == 0) {
      AjouterZone(25, 1, 1);
      AjouterArc({{0, 0}, {3, 0}, {3, 3}, {0, 3}, {0, 0}}, 25, 2);
    } else {
      AjouterLigne({{0, 0}, {3, 0}, {3, 3}});
    }
    Sauver(choix == 0 ? "zones" : "lignes");
    const std::string chemin = doc->Chemin;
    EXPECT_EXIT(
        {
          if (DocumentCourant.LireDocument(chemin.c_str()) != 1 || DocumentCourant.NombreArcs != 1) std::_Exit(2);
          std::exit(0);
        },
        testing::ExitedWithCode(0), "");
  }
}

// Points are converted in runs: extremes anywhere count, through the
// default conversion (runs in one call, folding longitudes) as through a
// plain function (a point at a time).
TEST_F(DocumentVecteurTest, EtendueDeNombreuxPoints) {
  const struct {
    const char* nom;
    double decalage;  // u = x + decalage, v = 10800 - y
  } cas[] = {{"default", 10800}, {"plain function", 500}};
  for (const auto& c : cas) {
    if (c.decalage != 10800)
      Liens.DocumentVersFenetre = [](double x, double y, double& u, double& v) {
        u = x + 500;
        v = 10800 - y;
      };
    Creer(2, 2);
    for (int i = 0; i < 150; ++i) AjouterPoint(i, 1000);
    doc->Coordonnees[2 * 70] = -5;        // west end in the second run
    doc->Coordonnees[2 * 130 + 1] = 950;  // north end in the third
    doc->Coordonnees[2 * 149 + 1] = 1020;
    double xmin, ymin, xmax, ymax;
    ASSERT_EQ(doc->CalculerEtendueFenetre(xmin, ymin, xmax, ymax), 1);
    EXPECT_EQ(xmin, -5 + c.decalage) << c.nom;
    EXPECT_EQ(ymin, 10800 - 1020) << c.nom;
    EXPECT_EQ(xmax, 149 + c.decalage) << c.nom;
    EXPECT_EQ(ymax, 10800 - 950) << c.nom;
    doc->Reinitialiser();
  }
  // A longitude beyond the half turn is folded before it counts.
  Liens = LiensParDefaut();
  Creer(2, 2);
  AjouterPoint(10900, 100);
  AjouterPoint(0, 100);
  double xmin, ymin, xmax, ymax;
  ASSERT_EQ(doc->CalculerEtendueFenetre(xmin, ymin, xmax, ymax), 1);
  EXPECT_EQ(xmin, 10900 - 21600 + 10800);
  EXPECT_EQ(xmax, 10800);
}

TEST_F(DocumentVecteurTest, EtendueEtRepliDesLongitudes) {
  Creer(0, 2);
  AjouterZone(20, 10000, 100);  // centroids do not count
  AjouterArc({{100, 5000}, {200, 5100}});
  AjouterArc({{-300, 4000}, {0, 4500}});
  double xmin, ymin, xmax, ymax;
  ASSERT_EQ(doc->CalculerEtendueFenetre(xmin, ymin, xmax, ymax), 1);
  EXPECT_EQ(xmin, 10500);
  EXPECT_EQ(xmax, 11000);
  EXPECT_EQ(ymin, 5700);
  EXPECT_EQ(ymax, 6800);
  EXPECT_EQ(doc->CompterSommets(), 4);

  doc->Coordonnees[0] = 10800.5;
  doc->Arcs[0]->Sommets[0].x = 10800;
  doc->Arcs[0]->Sommets[1].x = 10801;
  doc->NormaliserLongitudes();
  EXPECT_EQ(doc->Coordonnees[0], 10800.5 - 21600);
  EXPECT_EQ(doc->Arcs[0]->Sommets[0].x, 10800);
  EXPECT_EQ(doc->Arcs[0]->Sommets[1].x, 10801 - 21600);
}

}  // namespace

namespace {

class DocumentCadreTest : public testdoc::TestDocument {};

TEST_F(DocumentCadreTest, CadreEtImageDeRemplissage) {
  static std::string repertoire;
  repertoire = dossier;
  Liens.RepertoireUtilisateur = [] { return repertoire.c_str(); };
  Creer(0, 2);
  EXPECT_EQ(Traces().affichagesEffaces, 1);
  EXPECT_EQ(Traces().saisiesOubliees, 0);
  test::EcrireOctets(dossier + "/ftimage", "0 10\n");
  doc->Modifie = 0;
  EXPECT_EQ(doc->Fermer(), 1);
  EXPECT_FALSE(plateforme::ExisteChemin((dossier + "/ftimage").c_str()));
  EXPECT_EQ(Traces().saisiesOubliees, 1);  // the reset empties the digitising buffer
  EXPECT_EQ(Traces().affichagesEffaces, 2);
}

// The windows of every arc follow a change of the study window; a closed
// document is left alone.
TEST_F(DocumentVecteurTest, FenetresDesArcsRecalculees) {
  Creer(1, 2);
  CArc* arc = AjouterArc({{10, 100}, {30, 120}});
  Liens.DocumentVersFenetre = [](double x, double y, double& u, double& v) {
    u = 2 * x;
    v = 10800 - y;
  };
  doc->CalculerFenetresArcs();
  EXPECT_EQ(arc->Fenetre[0], 20);
  EXPECT_EQ(arc->Fenetre[1], 10680);
  EXPECT_EQ(arc->Fenetre[2], 60);
  EXPECT_EQ(arc->Fenetre[3], 10700);
  doc->Ouvert = 0;
  Liens.DocumentVersFenetre = LiensParDefaut().DocumentVersFenetre;
  doc->CalculerFenetresArcs();
  EXPECT_EQ(arc->Fenetre[0], 20);
}

}  // namespace
