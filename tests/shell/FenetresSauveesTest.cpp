// Saved study windows ("fpwind"): the record as written, its rewrite and
// deletion in place, names cut to 20 characters, the windows of each
// database, the Delete key, and Window > File > Load through the frame.
#include "shell/FenetresSauvees.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/ModificationSurPlace.h"
#include "database/FenetreEtude.h"
#include "database/SessionBase.h"
#include "geodesy/Projection.h"
#include "platform/Fichier.h"
#include "platform/FrameWnd.h"
#include "platform/PiloteDialogue.h"
#include "resources/IdentifiantsCadre.h"
#include "shell/DialogWindCharger.h"
#include "shell/DialogWindSauver.h"
#include "tests/shell/CadreCommandes.h"
#include "tests/common/ModificationArretee.h"
#include "tests/common/Test.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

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

// The live windows of the open database as the reader lists them: their
// names and the x of their first corner.
std::vector<std::pair<std::string, double>> Listees(const std::string& fichier) {
  std::vector<std::pair<std::string, double>> listees;
  std::FILE* f = plateforme::OuvrirFichier(fichier.c_str(), "rb");
  if (!f) return listees;
  for (FenetreSauvee lue; LireFenetreSauvee(f, lue);)
    if (FenetreDeLaBase(lue)) listees.emplace_back(lue.Nom, lue.X1);
  std::fclose(f);
  return listees;
}

constexpr const char* kNombres = "         1.5000\r\n         2.2500\r\n       100.0000\r\n       200.1250\r\n";
constexpr const char* kNombresC = "         3.0000\r\n         2.2500\r\n       100.0000\r\n       200.1250\r\n";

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

// A window saved on a full disk (in a child whose files cannot grow, so
// that the write stops part way through the record): the write message,
// the dialog open, the file byte for byte as it was. Saved later, it reads
// back after every earlier window, each whole.
TEST(FenetresSauvees, EnregistrementSurUnDisquePlein) {
  Base b;
  ASSERT_TRUE(Base::Sauver("Vue A"));
  BaseOuverte.FenetreEtudeCourante->Fenetre[0] = -7.0;
  ASSERT_TRUE(Base::Sauver("Vue B"));
  const std::string avant = test::LireOctets(b.fichier);
  ASSERT_EQ(avant.size(), 390u);
  const int etat = test::EnfantSousLimiteTaille(static_cast<long long>(avant.size()) + 100, [] {
    CDialogWindSauver d;
    Pilote p = Pilote::Ouvrir(d);
    p.Taper(IDC_WIND_NOM, "Vue C");
    test::Boites().Repondre(IDOK);
    p.Ok();
    if (p.Termine()) return 2;
    const auto& boites = test::Boites().Boites();
    return boites.size() == 1 && boites[0].texte == "Writing error ! No space left on device ?" ? 0 : 3;
  });
  EXPECT_EQ(etat, 0) << "2: the dialog ended as saved, 3: not the write message";
  EXPECT_EQ(test::LireOctets(b.fichier), avant);

  BaseOuverte.FenetreEtudeCourante->Fenetre[0] = 3.0;
  ASSERT_TRUE(Base::Sauver("Vue C"));
  EXPECT_EQ(test::LireOctets(b.fichier), avant + Enregistrement('1', "Cantal", "Vue C", kNombresC));
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> texte(plateforme::OuvrirFichier(b.fichier.c_str(), "rb"),
                                                               std::fclose);
  ASSERT_NE(texte, nullptr);
  const struct {
    const char* nom;
    double x1;
  } attendues[] = {{"Vue A", 1.5}, {"Vue B", -7.0}, {"Vue C", 3.0}};
  FenetreSauvee lue;
  for (const auto& a : attendues) {
    ASSERT_TRUE(LireFenetreSauvee(texte.get(), lue)) << a.nom;
    EXPECT_EQ(lue.Statut, 1);
    EXPECT_STREQ(lue.Base, "Cantal");
    EXPECT_STREQ(lue.Nom, a.nom);
    EXPECT_EQ(lue.X1, a.x1);
    EXPECT_EQ(lue.Y1, 2.25);
    EXPECT_EQ(lue.X2, 100.0);
    EXPECT_EQ(lue.Y2, 200.125);
  }
  EXPECT_FALSE(LireFenetreSauvee(texte.get(), lue));
  CDialogWindCharger d;
  Pilote p = Pilote::Ouvrir(d);
  EXPECT_EQ(p.Elements(IDC_WIND_LISTE), (std::vector<std::string>{"Vue A", "Vue B", "Vue C"}));
}

// A window written over another, and a window deleted, where the disk fails
// to keep what is written (forcing it there fails): the message of that
// failure, the file byte for byte as it was, the window still listed.
TEST(FenetresSauvees, RemplacementEtSuppressionQuiEchouent) {
  Base b;
  ASSERT_TRUE(Base::Sauver("Vue A"));
  ASSERT_TRUE(Base::Sauver("Vue B"));
  const std::string avant = test::LireOctets(b.fichier);
  test::DisqueEnPanne disque;
  const char* const kMessage = "Writing error ! The disk reported a failure (input/output error).";

  BaseOuverte.FenetreEtudeCourante->Fenetre[0] = -7.0;
  test::Boites().Repondre(IDYES);
  test::Boites().Repondre(IDOK);
  EXPECT_FALSE(Base::Sauver("Vue A"));
  ASSERT_EQ(test::Boites().Boites().size(), 2u);
  EXPECT_EQ(test::Boites().Boites()[1].texte, kMessage);
  EXPECT_EQ(test::LireOctets(b.fichier), avant);
  test::Boites().Effacer();

  CDialogWindCharger d;
  Pilote p = Pilote::Ouvrir(d);
  ASSERT_TRUE(p.ChoisirTexte(IDC_WIND_LISTE, "Vue A"));
  test::Boites().Repondre(IDYES);
  test::Boites().Repondre(IDOK);
  p.Touche(IDC_WIND_LISTE, VK_DELETE);
  ASSERT_EQ(test::Boites().Boites().size(), 2u);
  EXPECT_EQ(test::Boites().Boites()[1].texte, kMessage);
  EXPECT_EQ(p.Elements(IDC_WIND_LISTE), (std::vector<std::string>{"Vue A", "Vue B"}));
  EXPECT_EQ(test::LireOctets(b.fichier), avant);
}

// A window replaced whose record is not of the program's length (edited by
// hand: trailing blanks trimmed, lines ended by a line feed alone, a line
// longer): the new record cannot be written over it without running over
// the next one or leaving bytes of the old one, so it goes after the last
// record and the old one is marked deleted. The window after it stays
// whole, and the replaced one loads with its new corners. A last record
// whose last line has no line end gets one before the new record, which
// would otherwise run on in that line.
TEST(FenetresSauvees, RemplacementDUnEnregistrementDUneAutreLongueur) {
  const std::string b = Enregistrement('1', "Cantal", "Vue B", kNombresC);
  const std::string coupe = "1\r\nCantal\r\nVue A\r\n1.5\r\n2.25\r\n100\r\n200.125";
  const struct {
    const char* quoi;
    std::string avant, a, apres;  // the file: the record of "Vue A" between the others
    const char* finAjoutee;       // what the save puts before the new record
  } cas[] = {
      {"trailing blanks trimmed", "", coupe + "\r\n", b, ""},
      {"LF line ends", "",
       "1\nCantal" + std::string(94, ' ') + "\nVue A" + std::string(15, ' ') +
           "\n         1.5000\n         2.2500\n       100.0000\n       200.1250\n",
       b, ""},
      {"a longer name line", "",
       "1\r\nCantal" + std::string(94, ' ') + "\r\nVue A" + std::string(25, ' ') + "\r\n" + kNombres, b, ""},
      {"the last record, its last line end gone", b, coupe, "", "\r\n"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.quoi);
    Base base;
    test::EcrireOctets(base.fichier, c.avant + c.a + c.apres);
    BaseOuverte.FenetreEtudeCourante->Fenetre[0] = -7.0;
    test::Boites().Repondre(IDYES);
    EXPECT_FALSE(Base::Sauver("Vue A"));  // the dialog stays open
    ASSERT_EQ(test::Boites().Boites().size(), 1u);
    test::Boites().Effacer();
    std::string supprimee = c.a;
    supprimee[0] = '0';
    EXPECT_EQ(test::LireOctets(base.fichier),
              c.avant + supprimee + c.apres + c.finAjoutee +
                  Enregistrement('1', "Cantal", "Vue A",
                                 "        -7.0000\r\n         2.2500\r\n       100.0000\r\n       200.1250\r\n"));
    CDialogWindCharger d;
    Pilote p = Pilote::Ouvrir(d);
    EXPECT_EQ(p.Elements(IDC_WIND_LISTE), (std::vector<std::string>{"Vue A", "Vue B"}));
  }
}

// A window replaced at the place an earlier reading found it, the file
// having changed since (another window there by now, or the window
// deleted): nothing is written, and the file is said changed since it was
// read.
TEST(FenetresSauvees, RemplacementDUneFenetreQuiNEstPlusLa) {
  const std::string a = Enregistrement('1', "Cantal", "Vue A", kNombres);
  const double fenetre[4] = {-7.0, 2.25, 100.0, 200.125};
  for (const std::string& ensuite :
       {a + Enregistrement('1', "Cantal", "Vue C", kNombres), a + Enregistrement('0', "Cantal", "Vue B", kNombres),
        a + Enregistrement('1', "Aubrac", "Vue B", kNombres)}) {
    Base base;
    test::EcrireOctets(base.fichier, ensuite);
    test::Boites().Repondre(IDOK);
    EXPECT_FALSE(EnregistrerFenetreSauvee(static_cast<long>(a.size()), "Vue B", fenetre));
    ASSERT_EQ(test::Boites().Boites().size(), 1u);
    EXPECT_EQ(test::Boites().Boites()[0].texte,
              "The file " + base.fichier + " changed since it was read: it was not changed. Try again !");
    test::Boites().Effacer();
    EXPECT_EQ(test::LireOctets(base.fichier), ensuite);
  }
}

// Blanks before a window (a blank line, blanks before its status, between
// two windows): the window is listed, then replaced and deleted at the
// place the listing found it, its status. A window deleted that is gone by
// the time the file is read again under its lock is not written: the file
// is said changed since it was read.
TEST(FenetresSauvees, BlancsAvantUneFenetre) {
  const std::string a = Enregistrement('1', "Cantal", "Vue A", kNombres),
                    b = Enregistrement('1', "Cantal", "Vue B", kNombres);
  const std::string remplacee = Enregistrement('1', "Cantal", "Vue B", kNombresC);
  const struct {
    const char* quoi;
    std::string avant, apres;  // the file around the record of "Vue B"
  } cas[] = {
      {"a blank line first", "\r\n", ""},
      {"blanks before its status", "  \t", a},
      {"blank lines between two windows", a + "\r\n\r\n", ""},
      {"a line feed alone", "\n", a},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.quoi);
    Base base;
    test::EcrireOctets(base.fichier, c.avant + b + c.apres);
    BaseOuverte.FenetreEtudeCourante->Fenetre[0] = 3.0;
    test::Boites().Repondre(IDYES);
    EXPECT_FALSE(Base::Sauver("Vue B"));  // the dialog stays open
    ASSERT_EQ(test::Boites().Boites().size(), 1u) << test::Boites().Boites().back().texte;
    test::Boites().Effacer();
    EXPECT_EQ(test::LireOctets(base.fichier), c.avant + remplacee + c.apres);
    const std::pair<std::string, double> nouvelle("Vue B", 3.0);
    const auto listees = Listees(base.fichier);
    EXPECT_NE(std::find(listees.begin(), listees.end(), nouvelle), listees.end());
    {
      CDialogWindCharger d;
      Pilote p = Pilote::Ouvrir(d);
      ASSERT_TRUE(p.ChoisirTexte(IDC_WIND_LISTE, "Vue B"));
      test::Boites().Repondre(IDYES);
      p.Touche(IDC_WIND_LISTE, VK_DELETE);
      ASSERT_EQ(test::Boites().Boites().size(), 1u) << test::Boites().Boites().back().texte;
      test::Boites().Effacer();
    }
    std::string supprimee = remplacee;
    supprimee[0] = '0';
    EXPECT_EQ(test::LireOctets(base.fichier), c.avant + supprimee + c.apres);
    test::Boites().Repondre(IDOK);
    EXPECT_FALSE(SupprimerFenetreSauvee(static_cast<long>(c.avant.size()), "Vue B"));
    ASSERT_EQ(test::Boites().Boites().size(), 1u);
    EXPECT_EQ(test::Boites().Boites()[0].texte,
              "The file " + base.fichier + " changed since it was read: it was not changed. Try again !");
    EXPECT_EQ(test::LireOctets(base.fichier), c.avant + supprimee + c.apres);
    test::Boites().Effacer();
  }
}

// A window saved after the last whole window, where the file ends in a
// record as the program writes it (a write in place stopped part way):
// the record cut short goes, the new window is written after the whole
// ones and listed with its corners. Only its last line end missing, the
// record is whole: it stays, given its line end. After anything else (a
// record edited by hand cut short, a line no record holds), which no
// listing shows, the window is not saved: the file is said damaged and
// left as it was.
TEST(FenetresSauvees, AjoutApresUnEnregistrementCoupe) {
  const std::string a = Enregistrement('1', "Cantal", "Vue A", kNombres),
                    b = Enregistrement('1', "Cantal", "Vue B", kNombres),
                    c = Enregistrement('1', "Cantal", "Vue C", kNombresC);
  const std::vector<std::pair<std::string, double>> ab = {{"Vue A", 1.5}, {"Vue B", 1.5}, {"Vue C", 3.0}},
                                                    ac = {{"Vue A", 1.5}, {"Vue C", 3.0}}, a0 = {{"Vue A", 1.5}};
  const struct {
    const char* quoi;
    std::string apres;  // what follows the record of "Vue A"
    bool enregistree;
    std::string fichier;  // the file then
    std::vector<std::pair<std::string, double>> listees;
  } cas[] = {
      {"cut after its status", "1", true, a + c, ac},
      {"cut after its status's carriage return", "1\r", true, a + c, ac},
      {"cut in the database's name", b.substr(0, 50), true, a + c, ac},
      {"cut after the window's name", b.substr(0, 129), true, a + c, ac},
      {"cut in a coordinate", b.substr(0, 150), true, a + c, ac},
      {"cut in its last decimals", b.substr(0, b.size() - 4), true, a + c, ac},
      {"blank lines, then cut", "\r\n \r\n" + b.substr(0, 60), true, a + c, ac},
      {"blank lines only", "\r\n\r\n\r\n", true, a + c, ac},
      {"its last line feed missing", b.substr(0, b.size() - 1), true, a + b + c, ab},
      {"its last line end missing", b.substr(0, b.size() - 2), true, a + b + c, ab},
      {"a record edited by hand, cut", "1\r\nCantal\r\nVue B\r\n", false, "", a0},
      {"a line no record holds", "x\r\n", false, "", a0},
      {"a deleted record cut", "0\r\nCantal", false, "", a0},
      {"a coordinate out of its form", b.substr(0, 129) + "         1.5x", false, "", a0},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.quoi);
    Base base;
    test::EcrireOctets(base.fichier, a + k.apres);
    BaseOuverte.FenetreEtudeCourante->Fenetre[0] = 3.0;
    if (!k.enregistree) test::Boites().Repondre(IDOK);
    EXPECT_EQ(Base::Sauver("Vue C"), k.enregistree);
    if (k.enregistree) {
      EXPECT_EQ(test::LireOctets(base.fichier), k.fichier);
    } else {
      ASSERT_EQ(test::Boites().Boites().size(), 1u);
      EXPECT_EQ(test::Boites().Boites()[0].texte,
                "The file " + base.fichier +
                    " is damaged (it is not as this program writes it): it was not changed, so that nothing it "
                    "holds is lost !");
      EXPECT_EQ(test::LireOctets(base.fichier), a + k.apres);
      test::Boites().Effacer();
    }
    EXPECT_EQ(Listees(base.fichier), k.listees);
  }
}

// Where the reader lists the live window `nom` of the open database (-1:
// nowhere), as the dialogs find it before they ask.
long PositionListee(const std::string& fichier, const std::string& nom) {
  long position = -1;
  std::FILE* f = plateforme::OuvrirFichier(fichier.c_str(), "rb");
  if (!f) return position;
  for (FenetreSauvee lue; position < 0 && LireFenetreSauvee(f, lue);)
    if (FenetreDeLaBase(lue) && nom == lue.Nom) position = lue.Position;
  std::fclose(f);
  return position;
}

// Two programs adding, replacing and deleting their windows in one file at
// once, each change held a moment between its reading and its writes: every
// change is made, every window reported saved is listed afterwards with
// the corners last saved, none reported deleted is back, and the file holds
// only whole records.
TEST(FenetresSauvees, DeuxProgrammesALaFois) {
  Base base;
  constexpr int kTours = 30;
  ModificationSurPlace::AvantChangement = [] { usleep(2000); };
  const std::vector<int> etats = test::EnParallele(2, [&base](int rang) {
    const auto nom = [rang](int k) { return "P" + std::to_string(rang) + "-" + std::to_string(k); };
    std::map<std::string, std::string> dites;  // what this program was told: the x saved, or "-" deleted
    int echecs = 0;
    const auto enregistrer = [&](long position, const std::string& n, double x) {
      const double fenetre[4] = {x, 2.25, 100.0, 200.125};
      if (EnregistrerFenetreSauvee(position, n.c_str(), fenetre))
        dites[n] = std::to_string(x);
      else
        ++echecs;
    };
    for (int k = 0; k < kTours; ++k) {
      enregistrer(-1, nom(k), k);
      // The window before replaced, at the place a reading found it.
      if (k % 3 == 2) enregistrer(PositionListee(base.fichier, nom(k - 1)), nom(k - 1), 1000.0 + k);
      if (k % 4 == 3) {
        if (SupprimerFenetreSauvee(PositionListee(base.fichier, nom(k - 3)), nom(k - 3).c_str()))
          dites[nom(k - 3)] = "-";
        else
          ++echecs;
      }
    }
    std::string journal;
    for (const auto& [n, dit] : dites) journal += n + " " + dit + "\n";
    test::EcrireOctets(base.fichier + "." + std::to_string(rang), journal);
    return std::min(echecs, 255);
  });
  ModificationSurPlace::AvantChangement = nullptr;
  EXPECT_EQ(etats, (std::vector<int>{0, 0})) << "changes that failed";

  std::map<std::string, std::string> listees;
  std::size_t enregistrements = 0;
  {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(plateforme::OuvrirFichier(base.fichier.c_str(), "rb"),
                                                            std::fclose);
    ASSERT_NE(f, nullptr);
    for (FenetreSauvee lue; LireFenetreSauvee(f.get(), lue); ++enregistrements) {
      if (FenetreDeLaBase(lue)) {
        EXPECT_TRUE(listees.emplace(lue.Nom, std::to_string(lue.X1)).second) << lue.Nom << " listed twice";
      }
    }
  }
  EXPECT_EQ(test::LireOctets(base.fichier).size(), 195 * enregistrements) << "bytes no record holds";
  std::map<std::string, std::string> dites;
  for (const int rang : {0, 1}) {
    std::istringstream journal(test::LireOctets(base.fichier + "." + std::to_string(rang)));
    for (std::string n, dit; journal >> n >> dit;) dites[n] = dit;
  }
  ASSERT_EQ(dites.size(), 2u * kTours);
  for (const auto& [n, dit] : dites) {
    const auto listee = listees.find(n);
    if (dit == "-")
      EXPECT_EQ(listee, listees.end()) << n << " deleted is listed";
    else
      EXPECT_TRUE(listee != listees.end() && listee->second == dit) << n << " saved with x " << dit;
  }
}

// A window deleted where the file is read-only for its user (in a child
// run as another user, who owns the folder and the file): the deletion
// fails, the user is told why, and the window stays listed.
TEST(FenetresSauvees, SuppressionDansUnFichierEnLectureSeule) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root for the other user";
  constexpr uid_t Elle = 65533;
  Base base;
  const std::string dossier = base.fichier.substr(0, base.fichier.rfind('/')) + "/elle";
  ASSERT_EQ(mkdir(dossier.c_str(), 0755), 0);
  ASSERT_EQ(chown(dossier.c_str(), Elle, Elle), 0);
  std::strcpy(BaseOuverte.RepertoireUtilisateur, dossier.c_str());
  const std::string fichier = dossier + "/fpwind";
  const std::string avant = Enregistrement('1', "Cantal", "Vue A", kNombres);
  test::EcrireOctets(fichier, avant);
  ASSERT_EQ(chown(fichier.c_str(), Elle, Elle), 0);
  ASSERT_EQ(chmod(fichier.c_str(), 0444), 0);
  const std::string attendu = "Error while opening the file " + fichier + " ! (file or disk write-protected?)";
  const int etat = test::EnfantComme(Elle, [&] {
    CDialogWindCharger d;
    Pilote p = Pilote::Ouvrir(d);
    test::Boites().Effacer();
    test::Boites().Repondre(IDYES);
    test::Boites().Repondre(IDOK);
    p.Touche(IDC_WIND_LISTE, VK_DELETE);
    const auto& boites = test::Boites().Boites();
    if (boites.size() != 2) return 2;
    if (boites[1].texte != attendu) return 3;
    return p.Elements(IDC_WIND_LISTE) == std::vector<std::string>{"Vue A"} ? 0 : 4;
  });
  EXPECT_EQ(etat, 0) << "2: not the question and one message, 3: another message, 4: no longer listed";
  EXPECT_EQ(test::LireOctets(fichier), avant);
}

TEST(FenetresSauvees, NomsLongsEtBases) {
  Base b;
  // A 21-character name is kept cut to 20, and found again under it: saved
  // again, it replaces that window, never listed twice.
  ASSERT_TRUE(Base::Sauver("ABCDEFGHIJKLMNOPQRSTU"));
  test::Boites().Repondre(IDYES);
  Base::Sauver("ABCDEFGHIJKLMNOPQRSTU");
  EXPECT_EQ(test::Boites().Boites().size(), 1u);
  test::Boites().Effacer();
  const std::string r = Enregistrement('1', "Cantal", "ABCDEFGHIJKLMNOPQRST", kNombres);
  EXPECT_EQ(test::LireOctets(b.fichier), r);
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
  // A database's name longer than a record keeps: its windows are listed
  // under the name kept.
  const std::string longue(120, 'L');
  std::strcpy(BaseOuverte.NomBase, longue.c_str());
  ASSERT_TRUE(Base::Sauver("Sud"));
  EXPECT_EQ(test::LireOctets(b.fichier).substr(3 * 195 + 3, 102), longue.substr(0, 100) + "\r\n");
  {
    CDialogWindCharger d;
    Pilote p = Pilote::Ouvrir(d);
    EXPECT_EQ(p.Elements(IDC_WIND_LISTE), std::vector<std::string>{"Sud"});
  }
  std::strcpy(BaseOuverte.NomBase, "Cantal");
  CDialogWindCharger d;
  Pilote p = Pilote::Ouvrir(d);
  EXPECT_EQ(p.Elements(IDC_WIND_LISTE),
            (std::vector<std::string>{"ABCDEFGHIJKLMNOPQRST", "Nord"}));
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

// A window saved anew stopped at each of its writes (the program killed
// there), over a clean file and over one whose blank lines and record cut
// short are longer than a record: the file lists what it did before, and
// the next save goes after its whole records, every window kept. Never a
// file that refuses every later save.
TEST(FenetresSauvees, AjoutArreteAChaqueEcriture) {
  const std::string a = Enregistrement('1', "Cantal", "Vue A", kNombres),
                    b = Enregistrement('1', "Cantal", "Vue B", kNombres);
  const double fenetre[4] = {3.0, 2.25, 100.0, 200.125};
  for (const std::string& octets : {a, a + "\r\n\r\n" + b.substr(0, b.size() - 3)}) {
    for (int n = 1;; ++n) {
      SCOPED_TRACE((octets == a ? std::string("clean") : std::string("cut tail")) + ", stopped at write " +
                   std::to_string(n));
      Base base;
      test::EcrireOctets(base.fichier, octets);
      const int etat =
          test::EnfantArreteALEcriture(n, [&] { return EnregistrerFenetreSauvee(-1, "Vue C", fenetre) ? 1 : 2; });
      ASSERT_TRUE(etat == 0 || etat == 1) << etat;
      if (etat == 1) {
        EXPECT_EQ(Listees(base.fichier), (std::vector<std::pair<std::string, double>>{{"Vue A", 1.5}, {"Vue C", 3.0}}));
        break;
      }
      EXPECT_EQ(Listees(base.fichier), (std::vector<std::pair<std::string, double>>{{"Vue A", 1.5}}));
      EXPECT_TRUE(EnregistrerFenetreSauvee(-1, "Vue D", fenetre));
      EXPECT_EQ(Listees(base.fichier), (std::vector<std::pair<std::string, double>>{{"Vue A", 1.5}, {"Vue D", 3.0}}));
      EXPECT_TRUE(test::Boites().Boites().empty());
      ASSERT_LT(n, 10);
    }
  }
}

// The Delete key on a window that another program deleted and saved again
// elsewhere since the dialog listed it: the window there now is not the one
// the user chose. Nothing is written, the file is said changed since it was
// read, and the window stays listed.
TEST(FenetresSauvees, SuppressionDUneFenetreSauveeAilleursDepuis) {
  const std::string a = Enregistrement('1', "Cantal", "Vue A", kNombres),
                    b = Enregistrement('1', "Cantal", "Vue B", kNombres);
  Base base;
  test::EcrireOctets(base.fichier, a + b);
  CDialogWindCharger d;
  Pilote p = Pilote::Ouvrir(d);
  ASSERT_TRUE(p.ChoisirTexte(IDC_WIND_LISTE, "Vue B"));
  std::string supprimee = b;
  supprimee[0] = '0';
  const std::string autre = a + supprimee + Enregistrement('1', "Cantal", "Vue B", kNombresC);
  test::EcrireOctets(base.fichier, autre);
  test::Boites().Repondre(IDYES);
  test::Boites().Repondre(IDOK);
  p.Touche(IDC_WIND_LISTE, VK_DELETE);
  ASSERT_EQ(test::Boites().Boites().size(), 2u);
  EXPECT_EQ(test::Boites().Boites()[1].texte,
            "The file " + base.fichier + " changed since it was read: it was not changed. Try again !");
  EXPECT_EQ(test::LireOctets(base.fichier), autre);
  EXPECT_EQ(p.Elements(IDC_WIND_LISTE), (std::vector<std::string>{"Vue A", "Vue B"}));
}

// A window saved by a caller that found no window of its name, under a name
// the file keeps otherwise than given (trailing blanks), where a window of
// the name kept is saved already: never reported saved with the older
// window still the one loaded under that name, nor two windows listed.
TEST(FenetresSauveesNom, UnNomAvecDesBlancsFinauxNeCacheNiNeDoubleUneFenetre) {
  Base b;
  const double ancienne[4] = {1, 2, 3, 4}, nouvelle[4] = {5, 6, 7, 8};
  ASSERT_TRUE(EnregistrerFenetreSauvee(-1, "Vue", ancienne));
  test::Boites().surImprevue = nullptr;
  const bool sauvee = EnregistrerFenetreSauvee(-1, "Vue ", nouvelle);
  test::Boites().Effacer();
  const auto listees = Listees(b.fichier);
  ASSERT_EQ(listees.size(), 1u);
  EXPECT_EQ(listees[0].second, sauvee ? 5.0 : 1.0);
}

// The file replaced whole by another program (a copy renamed over it)
// between the reading a save is made from and its writes: the save is not
// reported done where the file at its name does not list it.
TEST(FenetresSauveesRemplacee, UneSauvegardeDansUnFichierRemplaceNEstPasFaite) {
  Base b;
  const double fenetre[4] = {3, 4, 5, 6};
  ASSERT_TRUE(EnregistrerFenetreSauvee(-1, "Vue A", fenetre));
  test::Boites().surImprevue = nullptr;
  {
    const test::RemplaceeAuChangement remplacee(b.fichier);
    EXPECT_FALSE(EnregistrerFenetreSauvee(-1, "Vue B", fenetre));
  }
  test::Boites().Effacer();
  const auto listees = Listees(b.fichier);
  ASSERT_EQ(listees.size(), 1u);
  EXPECT_EQ(listees[0].first, "Vue A");
}

// A file edited by hand whose window name runs past 20 characters (the
// reader lists names of up to 260): the window listed can be deleted, and
// replaced, under the name the list shows.
TEST(FenetresSauveesNom, UneFenetreAuNomLongListeeSeSupprimeEtSeRemplace) {
  Base b;
  const char* longue = "ABCDEFGHIJKLMNOPQRSTUVW";
  std::string avant = Enregistrement('1', "Cantal", "x", kNombres);
  avant.replace(avant.find("x   "), 20, longue);
  const double fenetre[4] = {5, 6, 7, 8};
  for (const bool supprimer : {true, false}) {
    SCOPED_TRACE(supprimer ? "deleted" : "replaced");
    test::EcrireOctets(b.fichier, avant);
    ASSERT_EQ(Listees(b.fichier), (std::vector<std::pair<std::string, double>>{{longue, 1.5}}));
    test::Boites().surImprevue = nullptr;
    const bool fait = supprimer ? SupprimerFenetreSauvee(0, longue) : EnregistrerFenetreSauvee(0, longue, fenetre);
    test::Boites().Effacer();
    EXPECT_TRUE(fait);
  }
}
