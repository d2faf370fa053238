// The Document menu's dialogs and the options of the document-wide cleaning
// through the dialog driver: their validation as one table, then what each
// dialog enables, shows and hides by the document and the projection.
#include "editing/DialogQuiralNouveau.h"
#include "editing/DialoguesDocument.h"
#include "editing/DialoguesExport.h"
#include "editing/DialoguesNettoyage.h"
#include "editing/DialoguesZones.h"
#include "commun/EnvironnementAffichage.h"
#include "platform/PiloteDialogue.h"
#include "resources/IdentifiantsDocument.h"
#include "resources/IdentifiantsEdition.h"
#include "tests/editing/Moteur.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using plateforme::Pilote;

namespace {

// Every test runs under language 2, which is put back to 0 afterwards; the messages expected below
// are the texts shown under it.
class DialoguesDocumentTest : public testmoteur::TestMoteur {
 protected:
  void SetUp() override {
    testmoteur::TestMoteur::SetUp();
    Environnement.DefinirLangue(2);
  }
  void TearDown() override {
    Environnement.DefinirLangue(0);
    testmoteur::TestMoteur::TearDown();
  }
};

// One dialog, the fields typed and the buttons clicked before OK; whether
// OK closes it and the message shown when it does not ("" for the class
// library's range message, nullptr for none).
struct Cas {
  const char* quoi;
  // A factory rather than an instance, so each row opens a new dialog of its own type through its
  // CDialog base.
  std::function<std::unique_ptr<CDialog>()> creer;
  // Control id and text pairs, typed in order before any click.
  std::vector<std::pair<int, const char*>> saisies;
  std::vector<int> clics;
  bool accepte;
  const char* message;
};

// Builds a factory that copies the constructor arguments and makes a new D on each call, so
// Fabrique<CDialogDistance>(5.0) yields a new CDialogDistance(5.0) every time.
template <class D, class... A>
std::function<std::unique_ptr<CDialog>()> Fabrique(A... a) {
  return [=] { return std::unique_ptr<CDialog>(new D(a...)); };
}

TEST_F(DialoguesDocumentTest, ValidationDesDialogues) {
  CDocumentVecteur& d = *doc;
  // Header for every row, and the document that the properties and sheets dialogs are built on.
  ASSERT_EQ(d.CreerEntete("essai", 1000, "op", 0, 1, 10), 1);
  // The empty text means one box with any wording, since the class library's range messages are
  // not matched.
  const char* plage = "";
  // Rows test each limit from both sides. Key widths 0 and 101 are refused and 100 accepted;
  // displacements of 10,000,000 either way are accepted and one more refused. Distances -1 and
  // 100,001 are refused and 100,000 accepted. A join tolerance of 0.05 or 11 iterations is
  // refused, while 0.1 with 10 is accepted. The merge rows click options to clear them: merging
  // all zones refuses with both cleared, while merging two zones accepts.
  const Cas cas[] = {
      {"new: empty name", Fabrique<CDialogQuiralNouveau>(), {}, {}, false,
       "You must enter a name for the document !"},
      {"new: key width 0", Fabrique<CDialogQuiralNouveau>(), {{IDC_NOM_DOCUMENT, "n"}, {IDC_TAILLE_CLE, "0"}}, {},
       false, plage},
      {"new: key width 101", Fabrique<CDialogQuiralNouveau>(), {{IDC_NOM_DOCUMENT, "n"}, {IDC_TAILLE_CLE, "101"}},
       {}, false, plage},
      {"new: key width 100", Fabrique<CDialogQuiralNouveau>(), {{IDC_NOM_DOCUMENT, "n"}, {IDC_TAILLE_CLE, "100"}},
       {}, true, nullptr},
      {"displacement 10,000,000", Fabrique<CDialogFichierTranslation>(),
       {{IDC_TRANSLATION_X, "10000000"}, {IDC_TRANSLATION_Y, "-10000000"}}, {}, true, nullptr},
      {"displacement 10,000,001", Fabrique<CDialogFichierTranslation>(), {{IDC_TRANSLATION_X, "10000001"}}, {},
       false, "Wrong values !"},
      {"displacement y -10,000,001", Fabrique<CDialogFichierTranslation>(), {{IDC_TRANSLATION_Y, "-10000001"}}, {},
       false, "Wrong values !"},
      {"distance -1", Fabrique<CDialogDistance>(5.0), {{IDC_DISTANCE_NOEUDS, "-1"}}, {}, false, plage},
      {"distance 100,001", Fabrique<CDialogDistance>(5.0), {{IDC_DISTANCE_NOEUDS, "100001"}}, {}, false, plage},
      {"distance 100,000", Fabrique<CDialogDistance>(5.0), {{IDC_DISTANCE_NOEUDS, "100000"}}, {}, true, nullptr},
      {"join by value 0.05", Fabrique<CDialogQuiralJointureValeur>(), {{IDC_JOINTURE_TOLERANCE, "0.05"}}, {}, false,
       plage},
      {"join by value 11 iterations", Fabrique<CDialogQuiralJointureValeur>(), {{IDC_JOINTURE_ITERATIONS, "11"}}, {},
       false, plage},
      {"join by value 0.1 and 10", Fabrique<CDialogQuiralJointureValeur>(),
       {{IDC_JOINTURE_TOLERANCE, "0.1"}, {IDC_JOINTURE_ITERATIONS, "10"}}, {}, true, nullptr},
      {"merge same-value zones: both clear", Fabrique<CDialogQuiralReunirToutesLesZones>(), {},
       {IDC_REUNIR_MEME_CLE_VALEUR, IDC_REUNIR_ARC_COMMUN}, false, "Please select at least one option."},
      {"merge same-value zones: one ticked", Fabrique<CDialogQuiralReunirToutesLesZones>(), {},
       {IDC_REUNIR_MEME_CLE_VALEUR}, true, nullptr},
      {"merge two zones: both clear", Fabrique<CDialogQuiralReunirDeuxZones>(), {},
       {IDC_MEME_CLE_VALEUR, IDC_ARC_COMMUN}, true, nullptr},
      {"properties: scale 100,000,001", [&d] { return std::unique_ptr<CDialog>(new CDialogQuiralProprietes(d)); },
       {{IDC_PROPRIETES_ECHELLE, "100000001"}}, {}, false, plage},
      {"sheets: empty path", [&d] { return std::unique_ptr<CDialog>(new CDialogQuiralExporterFeuille(d)); },
       {{IDC_EXPORT_CHEMIN, ""}}, {}, false, "You must enter a name for the documents to create !"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    // Boxes from the previous row are cleared, so the count checked below belongs to this row
    // alone.
    test::Boites().Effacer();
    test::Boites().surImprevue = nullptr;
    // A fresh dialog for each row, owned here and destroyed when the row ends.
    std::unique_ptr<CDialog> dialogue = c.creer();
    Pilote p = Pilote::Ouvrir(*dialogue);
    // Fields are typed first, then the listed clicks are made, then OK is clicked.
    for (const auto& [id, texte] : c.saisies) p.Taper(id, texte);
    for (int id : c.clics) p.Cliquer(id);
    p.Cliquer(IDOK);
    EXPECT_EQ(p.Termine(), c.accepte);
    const auto& boites = test::Boites().Boites();
    // With nullptr there must be no box; otherwise there must be exactly one box, and its text is
    // compared only when the expected message is not empty.
    if (!c.message) {
      EXPECT_TRUE(boites.empty());
    } else {
      ASSERT_EQ(boites.size(), 1u);
      if (*c.message) {
        EXPECT_EQ(boites[0].texte, c.message);
      }
    }
    // A refused dialog is still open and is cancelled before the next row.
    if (!p.Termine()) p.Annuler();
  }
}

TEST_F(DialoguesDocumentTest, ProprietesMontrentLeDocument) {
  CDocumentVecteur& d = *doc;
  // A zones document with keys and values, named parcelles.
  ASSERT_EQ(d.CreerEntete("parcelles", 25000, "moi", 0, 3, 10), 1);
  std::snprintf(d.Creation, sizeof d.Creation, "01/02/2020");
  // An empty update date shows as non precisé.
  d.Date[0] = '\0';
  std::snprintf(d.Datum, sizeof d.Datum, "WGS 1984");
  // One zone with two arcs of three and two vertices, so the dialog counts 1 object, 2 arcs and 5
  // points.
  AjouterZone(20, 1, 1);
  AjouterArc({{0, 0}, {1, 0}, {1, 1}}, 20, 2);
  AjouterArc({{1, 1}, {0, 0}}, 20, 2);
  CDialogQuiralProprietes dialogue(d);
  Pilote p = Pilote::Ouvrir(dialogue);
  EXPECT_EQ(p.Texte(IDC_PROPRIETES_NOM), "parcelles");
  EXPECT_EQ(p.Texte(IDC_PROPRIETES_TYPE), "zone");
  // Attribute type 3 is described as both nominal and numeric.
  EXPECT_EQ(p.Texte(IDC_PROPRIETES_ATTRIBUT), "a nominal value and a numeric value");
  EXPECT_EQ(p.Texte(IDC_PROPRIETES_CREATION), "01/02/2020");
  EXPECT_EQ(p.Texte(IDC_PROPRIETES_MISE_A_JOUR), "non precis\xe9");
  EXPECT_EQ(p.Texte(IDC_PROPRIETES_OBJETS), "1");
  EXPECT_EQ(p.Texte(IDC_PROPRIETES_ARCS), "2");
  EXPECT_EQ(p.Texte(IDC_PROPRIETES_POINTS), "5");
  EXPECT_EQ(p.Texte(IDC_PROPRIETES_DATUM), "WGS 1984");
  EXPECT_TRUE(p.EnregistrerPng(test::Sortie() + "/proprietes_document.png"));
  // Names are held to 99 characters.
  p.Taper(IDC_PROPRIETES_NOM, std::string(100, 'n').c_str());
  p.Cliquer(IDOK);
  ASSERT_TRUE(p.Termine());
  // The 100 characters typed come back cut to 99.
  EXPECT_EQ(dialogue.m_Nom.GetLength(), 99);
}

TEST_F(DialoguesDocumentTest, ShapefileGenresEtCaseUtm) {
  CDocumentVecteur& d = *doc;
  // For each graphic choice: which export kinds are enabled and which box starts ticked. Zones
  // enable all three kinds, lines only lines, and points only points.
  const struct {
    int choix;  // new-document graphic choice: 0 zones, 1 lines, 2 points
    bool zone, ligne, point;
    int coche;
  } genres[] = {{0, true, true, true, IDC_EXPORT_ZONE},
                {1, false, true, false, IDC_EXPORT_LIGNE},
                {2, false, false, true, IDC_EXPORT_POINT}};
  for (const auto& g : genres) {
    SCOPED_TRACE(g.choix);
    ASSERT_EQ(d.CreerEntete("essai", 1, "op", g.choix, 1, 10), 1);
    CDialogQuiralExporterShapefile dialogue(d, false);
    Pilote p = Pilote::Ouvrir(dialogue);
    EXPECT_EQ(p.Actif(IDC_EXPORT_ZONE), g.zone);
    EXPECT_EQ(p.Actif(IDC_EXPORT_LIGNE), g.ligne);
    EXPECT_EQ(p.Actif(IDC_EXPORT_POINT), g.point);
    EXPECT_EQ(p.Coche(g.coche), BST_CHECKED);
    // The path field starts with the document's name.
    EXPECT_EQ(p.Texte(IDC_EXPORT_CHEMIN), "essai");
    p.Annuler();
    // Emptied so the next header is created on a blank document.
    d.Reinitialiser();
  }
  // A zones document for the projection checks.
  ASSERT_EQ(d.CreerEntete("essai", 1, "op", 0, 1, 10), 1);
  // The UTM north box: only projection co-ordinates in a UTM projection.
  for (bool utm : {false, true}) {
    SCOPED_TRACE(utm);
    CDialogQuiralExporterShapefile dialogue(d, utm);
    Pilote p = Pilote::Ouvrir(dialogue);
    // On opening, neither the UTM north box nor the file count is visible.
    EXPECT_FALSE(p.Visible(IDC_EXPORT_UTM_NORD));
    EXPECT_FALSE(p.Visible(IDC_EXPORT_NOMBRE));
    p.Cliquer(IDC_EXPORT_PROJETEES);
    EXPECT_EQ(p.Visible(IDC_EXPORT_UTM_NORD), utm);
    // When the box is shown, it starts ticked.
    EXPECT_EQ(p.Coche(IDC_EXPORT_UTM_NORD), utm ? BST_CHECKED : BST_UNCHECKED);
    // Splitting into several files shows the file count field.
    p.Cliquer(IDC_EXPORT_FRAGMENTER);
    EXPECT_TRUE(p.Visible(IDC_EXPORT_NOMBRE));
    if (utm) {
      EXPECT_TRUE(p.EnregistrerPng(test::Sortie() + "/export_shapefile.png"));
    }
    // Degrees hide the UTM box again; projected is chosen back before OK, so the results below are
    // for projected output.
    p.Cliquer(IDC_EXPORT_DEGRES);
    EXPECT_FALSE(p.Visible(IDC_EXPORT_UTM_NORD));
    p.Cliquer(IDC_EXPORT_PROJETEES);
    p.Cliquer(IDOK);
    ASSERT_TRUE(p.Termine());
    EXPECT_EQ(dialogue.m_Projete, 1);
    EXPECT_EQ(dialogue.m_UtmNord, utm ? 1 : 0);
    EXPECT_EQ(dialogue.m_Fragmenter, 1);
    // The file count was never typed, so 10 is the value the dialog starts with.
    EXPECT_EQ(dialogue.m_NombreFichiers, 10);
  }
  // The ASCII export starts on projection co-ordinates.
  CDialogQuiralExporterAscii ascii(d, true);
  Pilote p = Pilote::Ouvrir(ascii);
  EXPECT_TRUE(p.Visible(IDC_EXPORT_UTM_NORD));
  EXPECT_EQ(p.Coche(IDC_EXPORT_UTM_NORD), BST_CHECKED);
  p.Cliquer(IDC_EXPORT_DEGRES);
  EXPECT_FALSE(p.Visible(IDC_EXPORT_UTM_NORD));
  p.Cliquer(IDOK);
  // Switching to degrees before OK leaves m_UtmNord at 0, and the path read back is .asc.
  EXPECT_EQ(ascii.m_UtmNord, 0);
  EXPECT_EQ(ascii.m_Chemin, CString(".asc"));
}

TEST_F(DialoguesDocumentTest, DatumActiveSelonLeDatumCourant) {
  // For each current datum: whether the apply box is enabled and its state, which of Molodensky
  // and Helmert are enabled, and the method chosen at opening. Method 1 is the one that enables
  // the parameters.
  const struct {
    const char* courant;
    bool caseActive;
    int coche;
    bool molodensky, helmert;
    int methode;
  } cas[] = {
      {"ACCRA", true, BST_CHECKED, true, true, 0},
      {"Amersfoort", true, BST_CHECKED, false, true, 1},  // no shifts to WGS 84 known
      {"non précisé", false, BST_UNCHECKED, false, false, 0},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.courant);
    // The dialog takes the current datum's name and default Helmert parameters.
    CDialogQuiralDatum dialogue(c.courant, CHelmert());
    Pilote p = Pilote::Ouvrir(dialogue);
    EXPECT_EQ(p.Texte(IDC_DATUM_COURANT), c.courant);
    EXPECT_EQ(p.Actif(IDC_DATUM_APPLIQUER), c.caseActive);
    EXPECT_EQ(p.Coche(IDC_DATUM_APPLIQUER), c.coche);
    EXPECT_EQ(p.Actif(IDC_DATUM_MOLODENSKY), c.molodensky);
    EXPECT_EQ(p.Actif(IDC_DATUM_HELMERT), c.helmert);
    EXPECT_EQ(p.Actif(IDC_DATUM_PARAMETRES), c.methode == 1);
    // The new datum is WGS 1984 whatever the current one is.
    EXPECT_EQ(p.Texte(IDC_DATUM_NOUVEAU), "WGS 1984");
    if (c.caseActive) {
      // Choosing Helmert enables its parameters; unticking apply disables all three controls, and
      // ticking it again restores the parameters with Helmert still chosen.
      p.Cliquer(IDC_DATUM_HELMERT);
      EXPECT_TRUE(p.Actif(IDC_DATUM_PARAMETRES));
      p.Cliquer(IDC_DATUM_APPLIQUER);  // unticked: nothing to choose
      EXPECT_FALSE(p.Actif(IDC_DATUM_MOLODENSKY));
      EXPECT_FALSE(p.Actif(IDC_DATUM_HELMERT));
      EXPECT_FALSE(p.Actif(IDC_DATUM_PARAMETRES));
      p.Cliquer(IDC_DATUM_APPLIQUER);
      EXPECT_TRUE(p.Actif(IDC_DATUM_PARAMETRES));
    }
    if (c.molodensky) {
      EXPECT_TRUE(p.EnregistrerPng(test::Sortie() + "/datum_document.png"));
    }
    p.Cliquer(IDOK);
    ASSERT_TRUE(p.Termine());
    // OK fills in the new datum's name and its first parameter, and both are the same for every
    // row.
    EXPECT_EQ(dialogue.m_NouveauDatum, CString("WGS 1984"));
    EXPECT_EQ(dialogue.m_Nouveau[0], 6378137.0);
  }
}

TEST_F(DialoguesDocumentTest, NettoyerSelonLeTypeEtFiltre) {
  const struct {
    // For each document kind, the expected ticks of the seven options, in the order of ids.
    bool zones;
    int coches[7];  // isolated, without zone, centroids, duplicates, merge, recalculate, filter
  } cas[] = {{true, {1, 1, 1, 1, 1, 0, 0}}, {false, {0, 0, 0, 0, 1, 0, 0}}};
  const int ids[7] = {IDC_NETTOYER_ARCS_ISOLES, IDC_NETTOYER_ARCS_SANS_ZONE, IDC_NETTOYER_CENTROIDES_ISOLES,
                      IDC_NETTOYER_DOUBLONS,    IDC_NETTOYER_FUSIONNER,      IDC_NETTOYER_RECALCULER,
                      IDC_NETTOYER_FILTRER};
  // Options enabled only in a zones document; duplicates, merge and filter stay enabled for lines
  // too.
  const bool zoneSeule[7] = {true, true, true, false, false, true, false};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.zones);
    CDialogQuiralNettoyer dialogue(c.zones);
    Pilote p = Pilote::Ouvrir(dialogue);
    // Each option must be ticked as the row says, and enabled unless it is zone-only and the
    // document is not a zones document.
    for (int k = 0; k < 7; ++k) {
      EXPECT_EQ(p.Coche(ids[k]), c.coches[k]) << k;
      EXPECT_EQ(p.Actif(ids[k]), c.zones || !zoneSeule[k]) << k;
    }
    // The surface field stays disabled until the filter option is ticked.
    EXPECT_FALSE(p.Actif(IDC_NETTOYER_SURFACE));
    p.Cliquer(IDC_NETTOYER_FILTRER);
    EXPECT_TRUE(p.Actif(IDC_NETTOYER_SURFACE));
    EXPECT_TRUE(p.Actif(IDC_NETTOYER_SURFACE_STATIQUE));
    // OK keeps the filter ticked and the default surface of 10.
    p.Cliquer(IDOK);
    EXPECT_EQ(dialogue.m_Filtrer, 1);
    EXPECT_EQ(dialogue.m_Surface, 10.0);
  }
  // The centroid cleaning dialog starts on the error option, and choosing all gives mode 0.
  CDialogQuiralNettoyerCentroides centroides;
  Pilote p = Pilote::Ouvrir(centroides);
  EXPECT_EQ(p.Coche(IDC_CENTROIDES_ERREUR), BST_CHECKED);
  p.Cliquer(IDC_CENTROIDES_TOUS);
  p.Cliquer(IDOK);
  EXPECT_EQ(centroides.m_Mode, 0);
}

}  // namespace
