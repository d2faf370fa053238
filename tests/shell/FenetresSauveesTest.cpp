// Saved study windows ("fpwind"): the record as written, its rewrite and
// deletion in place, names cut to 20 characters, the windows of each
// database, the Delete key, and Window > File > Load through the frame.
#include "shell/FenetresSauvees.h"

#include "commun/EnvironnementAffichage.h"
#include "database/FenetreEtude.h"
#include "database/SessionBase.h"
#include "geodesy/Projection.h"
#include "platform/FrameWnd.h"
#include "platform/PiloteDialogue.h"
#include "resources/IdentifiantsCadre.h"
#include "shell/DialogWindCharger.h"
#include "shell/DialogWindSauver.h"
#include "tests/shell/CadreCommandes.h"
#include "tests/common/Test.h"

#include <cstring>
#include <string>

using plateforme::Pilote;

namespace {

constexpr int kFenetre = 5;
constexpr int kFichier = 3;
constexpr int kCharger = 0, kSauver = 1;

struct Base : testcadre::CadreCommandes {
  std::string fichier;
  Base() : CadreCommandes(2) {
    const std::string d = test::Temporaire();
    std::strcpy(BaseOuverte.RepertoireUtilisateur, d.c_str());
    std::strcpy(BaseOuverte.NomBase, "Cantal");
    fichier = d + "/fpwind";
    BaseOuverte.ProjectionBase = new CProjection();
    Environnement.LargeurClient = 400;
    Environnement.HauteurClient = 300;
    CFenetreEtude& f = *BaseOuverte.FenetreEtudeCourante;
    f.DefinirEmprise(-600, 3000, 600, 2400);
    f.Fenetre[0] = 1.5, f.Fenetre[1] = 2.25, f.Fenetre[2] = 100.0, f.Fenetre[3] = 200.125;
    if (cadre) cadre->ActiverMenus();
  }
  ~Base() {
    delete BaseOuverte.ProjectionBase;
    BaseOuverte.ProjectionBase = nullptr;
    BaseOuverte.NomBase[0] = BaseOuverte.RepertoireUtilisateur[0] = '\0';
  }
  // Saves the current window under a name through the dialog.
  static bool Sauver(const char* nom) {
    CDialogWindSauver d;
    Pilote p = Pilote::Ouvrir(d);
    p.Taper(IDC_WIND_NOM, nom);
    p.Ok();
    return p.Termine() && p.Resultat() == IDOK;
  }
};

std::string Enregistrement(char statut, const char* base, const char* nom, const char* nombres) {
  char t[400];
  std::snprintf(t, sizeof t, "%c\r\n%-100.100s\r\n%-20.20s\r\n%s", statut, base, nom, nombres);
  return t;
}

constexpr const char* kNombres = "         1.5000\r\n         2.2500\r\n       100.0000\r\n       200.1250\r\n";

}  // namespace

TEST(FenetresSauvees, EnregistrementEcraseSupprime) {
  Base b;
  ASSERT_TRUE(Base::Sauver("Vue A"));
  const std::string un = Enregistrement('1', "Cantal", "Vue A", kNombres);
  ASSERT_EQ(un.size(), 195u);
  EXPECT_EQ(test::LireOctets(b.fichier), un);

  // The same name again: the question; Yes writes over the record.
  BaseOuverte.FenetreEtudeCourante->Fenetre[0] = -7.0;
  test::Boites().Repondre(IDYES);
  EXPECT_FALSE(Base::Sauver("Vue A"));  // the dialog stays open
  EXPECT_NE(test::Boites().Boites().at(0).texte.find("same name"), std::string::npos);
  std::string contenu = test::LireOctets(b.fichier);
  ASSERT_EQ(contenu.size(), 195u);
  EXPECT_EQ(contenu.substr(127, 17), "        -7.0000\r\n");

  // Deleted in place from the load dialog with the Delete key.
  {
    CDialogWindCharger d;
    Pilote p = Pilote::Ouvrir(d);
    EXPECT_EQ(p.Elements(IDC_WIND_LISTE), std::vector<std::string>{"Vue A"});
    EXPECT_NE(p.Texte(IDC_WIND_LONGITUDE1).find(" degrés "), std::string::npos);
    test::Boites().Repondre(IDYES);
    p.Touche(IDC_WIND_LISTE, VK_DELETE);
    EXPECT_TRUE(p.Elements(IDC_WIND_LISTE).empty());
  }
  contenu = test::LireOctets(b.fichier);
  ASSERT_EQ(contenu.size(), 195u);
  EXPECT_EQ(contenu.substr(0, 3), "0\r\n");

  // The name of a deleted window is appended anew.
  BaseOuverte.FenetreEtudeCourante->Fenetre[0] = 1.5;
  ASSERT_TRUE(Base::Sauver("Vue A"));
  contenu = test::LireOctets(b.fichier);
  ASSERT_EQ(contenu.size(), 390u);
  EXPECT_EQ(contenu.substr(195), un);
}

TEST(FenetresSauvees, NomsLongsEtBases) {
  Base b;
  // A 21-character name is cut to 20 and never found again: two records.
  ASSERT_TRUE(Base::Sauver("ABCDEFGHIJKLMNOPQRSTU"));
  ASSERT_TRUE(Base::Sauver("ABCDEFGHIJKLMNOPQRSTU"));
  const std::string r = Enregistrement('1', "Cantal", "ABCDEFGHIJKLMNOPQRST", kNombres);
  EXPECT_EQ(test::LireOctets(b.fichier), r + r);
  // Trailing blanks are not kept; an empty name is refused.
  ASSERT_TRUE(Base::Sauver("Nord  "));
  test::Boites().Repondre(IDOK);
  EXPECT_FALSE(Base::Sauver(""));
  EXPECT_EQ(test::Boites().Boites().at(0).texte, "No name for the window !");

  // Another database sees only its own windows.
  std::strcpy(BaseOuverte.NomBase, "Aubrac");
  ASSERT_TRUE(Base::Sauver("Nord"));
  {
    CDialogWindCharger d;
    Pilote p = Pilote::Ouvrir(d);
    EXPECT_EQ(p.Elements(IDC_WIND_LISTE), std::vector<std::string>{"Nord"});
  }
  std::strcpy(BaseOuverte.NomBase, "Cantal");
  CDialogWindCharger d;
  Pilote p = Pilote::Ouvrir(d);
  EXPECT_EQ(p.Elements(IDC_WIND_LISTE),
            (std::vector<std::string>{"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQRST", "Nord"}));
}

TEST(FenetresSauvees, ToucheSuppressionDansLaSauvegarde) {
  Base b;
  ASSERT_TRUE(Base::Sauver("Ouest"));
  ASSERT_TRUE(Base::Sauver("Est"));
  CDialogWindSauver d;
  Pilote p = Pilote::Ouvrir(d);
  EXPECT_EQ(p.Selection(IDC_WIND_LISTE), 0);  // the last one added, "Est", first of the sorted list
  p.Taper(IDC_WIND_NOM, "x");
  // No: nothing; Yes: the selected window goes, even with the focus in the name.
  test::Boites().Repondre(IDNO);
  p.Touche(IDC_WIND_NOM, VK_DELETE);
  EXPECT_EQ(p.Elements(IDC_WIND_LISTE).size(), 2u);
  EXPECT_EQ(p.Texte(IDC_WIND_NOM), "x");
  test::Boites().Repondre(IDYES);
  p.Touche(IDC_WIND_NOM, VK_DELETE);
  EXPECT_EQ(p.Elements(IDC_WIND_LISTE), std::vector<std::string>{"Ouest"});
  EXPECT_EQ(p.Selection(IDC_WIND_LISTE), 0);
  EXPECT_EQ(test::LireOctets(b.fichier).substr(195, 3), "0\r\n");
}

TEST(FenetresSauvees, ChargerParLeMenu) {
  Base b;
  ASSERT_NE(b.cadre, nullptr);
  CFenetreEtude& f = *BaseOuverte.FenetreEtudeCourante;
  ASSERT_TRUE(f.DefinirFenetre(BaseOuverte.ProjectionBase, 0, 0, 600, 450, 400, 300));
  // What loading the saved window must give: the window changed to it.
  CFenetreEtude attendue = f;
  ASSERT_TRUE(attendue.ChangerFenetre(BaseOuverte.ProjectionBase, f.Fenetre[0], f.Fenetre[1], f.Fenetre[2],
                                      f.Fenetre[3], 400, 300));
  test::Dialogues().Repondre(IDD_WIND_SAUVER, [](Pilote& p) {
    p.Taper(IDC_WIND_NOM, "Depart");
    p.Ok();
  });
  ASSERT_TRUE(plateforme::ChoisirMenu(b.cadre, {kFenetre, kFichier, kSauver}));
  ASSERT_TRUE(f.ChangerFenetre(BaseOuverte.ProjectionBase, 100, 100, 200, 175, 400, 300));
  // Cancel changes nothing; OK returns to the saved window.
  test::Dialogues().Repondre(IDD_WIND_CHARGER, [](Pilote& p) { p.Annuler(); });
  ASSERT_TRUE(plateforme::ChoisirMenu(b.cadre, {kFenetre, kFichier, kCharger}));
  EXPECT_DOUBLE_EQ(f.Fenetre[0], 100.0);
  test::Dialogues().Repondre(IDD_WIND_CHARGER, [](Pilote& p) {
    p.ChoisirTexte(IDC_WIND_LISTE, "Depart");
    p.Ok();
  });
  ASSERT_TRUE(plateforme::ChoisirMenu(b.cadre, {kFenetre, kFichier, kCharger}));
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(f.Fenetre[i], attendue.Fenetre[i], 1e-3) << i;
  EXPECT_EQ(f.NiveauZoom, 2);
}
