// The colour palette library "fppal.col" and its two dialogs: the file as
// written byte for byte, appends, reuse of deleted records, replacement,
// deletion, hostile files and saves that fail.
#include "palette/BibliothequePalettes.h"
#include "palette/DialogCouleurCharger.h"
#include "palette/DialogCouleurSauver.h"
#include "platform/Fichier.h"
#include "resources/IdentifiantsPalette.h"
#include "tests/common/ModificationArretee.h"
#include "tests/palette/FixturePalette.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <memory>
#include <string>
#include <time.h>
#include <unistd.h>
#include <vector>

using plateforme::Pilote;

namespace {

constexpr long kRecord = 1559;
constexpr const char* kDisquePlein = "Writing error ! No space left on device ?";
constexpr const char* kDisqueEnPanne = "Writing error ! The disk reported a failure (input/output error).";

// A record as the file holds it, with its colour lines given by a function.
template <typename F>
std::string Record(int vivante, const char* nom, F couleur) {
  char t[64];
  std::snprintf(t, sizeof t, "%d\n%-20.20s\n", vivante, nom);
  std::string s = t;
  for (int i = 0; i < 128; ++i) {
    const Rvb c = couleur(i);
    std::snprintf(t, sizeof t, "%3d %3d %3d\n", c.r, c.g, c.b);
    s += t;
  }
  return s;
}
std::string Record(int vivante, const char* nom, Rvb c) {
  return Record(vivante, nom, [c](int) { return c; });
}
std::string Entete(int n) {
  char t[16];
  std::snprintf(t, sizeof t, "%6d\n", n);
  return t;
}

// The record written from entries premiere to premiere + 127 as they stand.
std::string RecordEntrees(const char* nom, int premiere) {
  return Record(1, nom, [premiere](int i) { return Entree(premiere + i); });
}

std::string InitialAttendu() {
  return Entete(4) + Record(1, "gris", [](int i) { return Rvb{2 * i, 2 * i, 2 * i}; }) +
         Record(1, "rouge", [](int i) { return Rvb{2 * i, 0, 0}; }) +
         Record(1, "vert", [](int i) { return Rvb{0, 2 * i, 0}; }) +
         Record(1, "bleu", [](int i) { return Rvb{0, 0, 2 * i}; });
}

class Bibliotheque : public PaletteTest {
 protected:
  void SetUp() override {
    PaletteTest::SetUp();
    dossier = test::Temporaire();
    chemin = dossier + "/fppal.col";
  }
  std::string Fichier() const { return test::LireOctets(chemin); }
  // A palette "essai" saved through the Save dialog in a child whose files
  // cannot grow past `limite` bytes: 0 when the save was refused with the
  // full-disk message and the dialog stayed open.
  int SauverSousLimite(long long limite) {
    return test::EnfantSousLimiteTaille(limite, [&] {
      CDialogCouleurSauver sauver(dossier.c_str());
      Pilote p = Pilote::Ouvrir(sauver);
      if (!p.Taper(IDC_PALETTES_NOM, "essai")) return 2;
      test::Boites().Repondre(IDOK);
      if (!p.Ok() || p.Termine()) return 3;
      const auto& boites = test::Boites().Boites();
      return boites.size() == 1 && boites[0].texte == kDisquePlein ? 0 : 4;
    });
  }
  std::string dossier, chemin;
};

TEST_F(Bibliotheque, FichierInitialOctetPourOctetEtRampeBleueChargee) {
  CDialogCouleurCharger charger(dossier.c_str());
  Pilote p = Pilote::Ouvrir(charger);
  const std::string octets = Fichier();
  EXPECT_EQ(octets.size(), 6243u);
  EXPECT_EQ(octets.find('\r'), std::string::npos);
  EXPECT_EQ(octets, InitialAttendu());
  EXPECT_EQ(p.Elements(IDC_PALETTES_LISTE), (std::vector<std::string>{"gris", "rouge", "vert", "bleu"}));
  EXPECT_EQ(p.Selection(IDC_PALETTES_LISTE), 3);
  // "bleu" in the working range (thematic: 100 entries from 2).
  for (int i = 0; i < 100; ++i) ASSERT_EQ(Entree(2 + i), (Rvb{0, 0, 2 * i})) << i;
  p.Image();
  p.EnregistrerPng(test::Sortie() + "/251.png");
}

TEST_F(Bibliotheque, SauverCreeLeFichierEtMontreLaRampeDansLAutrePlage) {
  PaletteEcran.ChoisirPlageImagerie();
  CDialogCouleurSauver sauver(dossier.c_str());
  Pilote p = Pilote::Ouvrir(sauver);
  EXPECT_EQ(Fichier(), InitialAttendu());
  for (int i = 0; i < 100; ++i) ASSERT_EQ(Entree(2 + i), (Rvb{0, 0, 2 * i})) << i;
  // Choosing a palette previews it there, not in the working range.
  const Instantane avant;
  ASSERT_TRUE(p.Choisir(IDC_PALETTES_LISTE, 1));
  for (int i = 0; i < 100; ++i) ASSERT_EQ(Entree(2 + i), (Rvb{2 * i, 0, 0})) << i;
  for (int i = 102; i <= 229; ++i) ASSERT_EQ(Entree(i), avant.e[i]) << i;
  p.Image();
  p.EnregistrerPng(test::Sortie() + "/252.png");
}

TEST_F(Bibliotheque, AjoutPuisReutilisationDUnEmplacementSupprime) {
  ASSERT_TRUE(bibliotheque::CreerInitial(chemin.c_str()));
  Ecrire(2, {1, 2, 3});
  Ecrire(129, {4, 5, 6});
  {
    CDialogCouleurSauver sauver(dossier.c_str());
    Pilote p = Pilote::Ouvrir(sauver);
    ASSERT_TRUE(p.Taper(IDC_PALETTES_NOM, "essai"));
    ASSERT_TRUE(p.Ok());
    EXPECT_EQ(p.Resultat(), IDOK);
  }
  // Thematic: entries 2-129, the working range and 28 beyond it.
  const std::string apresAjout = Entete(5) + InitialAttendu().substr(7) + RecordEntrees("essai", 2);
  ASSERT_EQ(Fichier(), apresAjout);

  // Delete "vert": its flag only, in place.
  {
    CDialogCouleurCharger charger(dossier.c_str());
    Pilote p = Pilote::Ouvrir(charger);
    ASSERT_TRUE(p.Choisir(IDC_PALETTES_LISTE, 2));
    test::Boites().Repondre(IDYES);
    ASSERT_TRUE(p.Cliquer(IDC_PALETTES_SUPPRIMER));
    ASSERT_EQ(test::Boites().Boites().size(), 1u);
    EXPECT_EQ(test::Boites().Boites()[0].texte, " Do you really want to delete this palette ?");
    EXPECT_EQ(p.Elements(IDC_PALETTES_LISTE), (std::vector<std::string>{"gris", "rouge", "bleu", "essai"}));
    EXPECT_EQ(p.Selection(IDC_PALETTES_LISTE), 0);
    ASSERT_TRUE(p.Annuler());
  }
  std::string attendu = apresAjout;
  attendu[7 + 2 * kRecord] = '0';
  ASSERT_EQ(Fichier(), attendu);

  // A new name goes into the deleted slot; the count stays 5.
  Ecrire(50, {7, 8, 9});
  {
    CDialogCouleurSauver sauver(dossier.c_str());
    Pilote p = Pilote::Ouvrir(sauver);
    ASSERT_TRUE(p.Taper(IDC_PALETTES_NOM, "vert"));
    ASSERT_TRUE(p.Ok());
  }
  attendu.replace(7 + 2 * kRecord, kRecord, RecordEntrees("vert", 2));
  EXPECT_EQ(Fichier(), attendu);
}

TEST_F(Bibliotheque, RemplacerSurOuiRienSurNon) {
  ASSERT_TRUE(bibliotheque::CreerInitial(chemin.c_str()));
  const std::string initial = Fichier();
  Ecrire(7, {10, 20, 30});
  for (int reponse : {IDNO, IDYES}) {
    CDialogCouleurSauver sauver(dossier.c_str());
    Pilote p = Pilote::Ouvrir(sauver);
    ASSERT_TRUE(p.Taper(IDC_PALETTES_NOM, "rouge"));
    test::Boites().Repondre(reponse);
    ASSERT_TRUE(p.Ok());
    EXPECT_EQ(test::Boites().Boites().back().texte,
              "This palette already exists. Do you want to replace it with the current one ?");
    if (reponse == IDNO) {
      EXPECT_FALSE(p.Termine());
      EXPECT_EQ(Fichier(), initial);
      ASSERT_TRUE(p.Annuler());
    } else {
      EXPECT_EQ(p.Resultat(), IDOK);
    }
  }
  std::string attendu = initial;
  attendu.replace(7 + kRecord, kRecord, RecordEntrees("rouge", 2));
  EXPECT_EQ(Fichier(), attendu);
}

TEST_F(Bibliotheque, SupprimerBleuNeRetirePasBleuClair) {
  test::EcrireOctets(chemin, Entete(2) + Record(1, "Bleu clair", Rvb{1, 1, 1}) + Record(1, "bleu", Rvb{2, 2, 2}));
  CDialogCouleurCharger charger(dossier.c_str());
  Pilote p = Pilote::Ouvrir(charger);
  EXPECT_EQ(Entree(2), (Rvb{1, 1, 1}));
  ASSERT_TRUE(p.Choisir(IDC_PALETTES_LISTE, 1));
  EXPECT_EQ(Entree(2), (Rvb{2, 2, 2}));
  test::Boites().Repondre(IDYES);
  ASSERT_TRUE(p.Cliquer(IDC_PALETTES_SUPPRIMER));
  EXPECT_EQ(p.Elements(IDC_PALETTES_LISTE), std::vector<std::string>{"Bleu clair"});
  EXPECT_EQ(Fichier(), Entete(2) + Record(1, "Bleu clair", Rvb{1, 1, 1}) + Record(0, "bleu", Rvb{2, 2, 2}));
  // The first live palette is shown again.
  EXPECT_EQ(Entree(2), (Rvb{1, 1, 1}));
  // No leaves everything; deleting the last one leaves the range as it was.
  test::Boites().Repondre(IDNO);
  ASSERT_TRUE(p.Cliquer(IDC_PALETTES_SUPPRIMER));
  EXPECT_EQ(p.Elements(IDC_PALETTES_LISTE).size(), 1u);
  Ecrire(2, {9, 9, 9});
  test::Boites().Repondre(IDYES);
  ASSERT_TRUE(p.Cliquer(IDC_PALETTES_SUPPRIMER));
  EXPECT_TRUE(p.Elements(IDC_PALETTES_LISTE).empty());
  EXPECT_EQ(Entree(2), (Rvb{9, 9, 9}));
  EXPECT_EQ(Fichier().substr(0, 7), Entete(2));
}

TEST_F(Bibliotheque, SauvegardeThematiqueLueEnImagerie) {
  for (int e = 2; e <= 101; ++e) Ecrire(e, {e, 255 - e, e / 2});
  const Instantane thematique;
  ASSERT_TRUE(bibliotheque::CreerInitial(chemin.c_str()));
  {
    CDialogCouleurSauver sauver(dossier.c_str());
    Pilote p = Pilote::Ouvrir(sauver);
    // The preview of "vert" fills 102-229 while the dialog runs: the 28
    // lines after the thematic range are its first 28.
    ASSERT_TRUE(p.ChoisirTexte(IDC_PALETTES_LISTE, "vert"));
    ASSERT_TRUE(p.Taper(IDC_PALETTES_NOM, "theme"));
    ASSERT_TRUE(p.Ok());
  }
  PaletteEcran.ChoisirPlageImagerie();
  CDialogCouleurCharger charger(dossier.c_str());
  Pilote p = Pilote::Ouvrir(charger);
  ASSERT_TRUE(p.ChoisirTexte(IDC_PALETTES_LISTE, "theme"));
  for (int k = 0; k < 100; ++k) ASSERT_EQ(Entree(102 + k), thematique.e[2 + k]) << k;
  for (int k = 100; k < 128; ++k) ASSERT_EQ(Entree(102 + k), (Rvb{0, 2 * (k - 100), 0})) << k;
  ASSERT_TRUE(p.Ok());
  EXPECT_EQ(CompteurFonds(), 1);
}

// A name is found as the library keeps it (20 characters, trailing blanks
// dropped): typed otherwise, it asks to replace the palette listed under
// it, and the library never lists two palettes of one name.
TEST_F(Bibliotheque, NomsTapesAutrementQueGardes) {
  ASSERT_TRUE(bibliotheque::CreerInitial(chemin.c_str()));
  const struct {
    const char* tape;
    bool question;
  } cas[] = {{"abcdefghijklmnopqrst", false}, {"gris  ", true}, {"gris\t", true}, {"abcdefghijklmnopqrstXY", true}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.tape);
    CDialogCouleurSauver sauver(dossier.c_str());
    Pilote p = Pilote::Ouvrir(sauver);
    if (c.question) test::Boites().Repondre(IDYES);
    ASSERT_TRUE(p.Taper(IDC_PALETTES_NOM, c.tape));
    ASSERT_TRUE(p.Ok());
    EXPECT_EQ(p.Resultat(), IDOK);
    EXPECT_EQ(test::Boites().Boites().size(), c.question ? 1u : 0u);
    test::Boites().Effacer();
  }
  const std::string octets = Fichier();
  EXPECT_EQ(octets.substr(0, 7), Entete(5));
  EXPECT_EQ(octets.substr(7, 23), "1\ngris                \n");
  EXPECT_EQ(octets.substr(7 + 4 * kRecord, 23), "1\nabcdefghijklmnopqrst\n");
  CDialogCouleurCharger charger(dossier.c_str());
  Pilote p = Pilote::Ouvrir(charger);
  EXPECT_EQ(p.Elements(IDC_PALETTES_LISTE),
            (std::vector<std::string>{"gris", "rouge", "vert", "bleu", "abcdefghijklmnopqrst"}));
}

TEST_F(Bibliotheque, NomVideDemande) {
  ASSERT_TRUE(bibliotheque::CreerInitial(chemin.c_str()));
  const std::string initial = Fichier();
  CDialogCouleurSauver sauver(dossier.c_str());
  Pilote p = Pilote::Ouvrir(sauver);
  test::Boites().Repondre(IDOK);
  ASSERT_TRUE(p.Ok());
  EXPECT_EQ(test::Boites().Boites().back().texte, "Please give a name to the palette !");
  EXPECT_FALSE(p.Termine());
  EXPECT_EQ(Fichier(), initial);
}

// Files edited by hand or damaged: the listing ends where the file stops
// being readable, levels are clamped, and nothing crashes. A save goes
// after the whole records when what ends them is a cut tail, and is refused
// past any other damage, the library named as damaged.
TEST_F(Bibliotheque, FichiersHostiles) {
  const std::string bon = Record(1, "a", Rvb{1, 2, 3});
  std::string niveaux = Record(1, "b", Rvb{0, 0, 0});
  niveaux.replace(niveaux.find("  0   0   0\n"), 12, "999  -5 300\n");
  struct Cas {
    const char* quoi;
    std::string octets;
    bool entete;
    std::size_t palettes;
    bool entier;
    bool sauvee;  // else refused, the file left as it was
  } cas[] = {
      // The file ends inside the header line, or inside or at the start of a
      // record: a cut tail, which the save replaces.
      {"empty", "", true, 0, false, true},
      {"count beyond the records", Entete(2000000000) + bon, true, 1, false, true},
      {"record cut short", Entete(2) + bon + bon.substr(0, 700), true, 1, false, true},
      {"last line without line feed", Entete(1) + bon.substr(0, bon.size() - 1), true, 0, false, true},
      {"record cut after those counted", Entete(1) + bon + bon.substr(0, 700), true, 1, false, true},
      // Anything else.
      {"no count", "abc\n", false, 0, false, false},
      {"negative count", "    -3\n" + bon, false, 0, false, false},
      {"name line too long", Entete(1) + "1\n" + std::string(300, 'x') + "\n" + bon.substr(23), true, 0, false, false},
      {"flag other than 0 or 1", Entete(1) + "7" + bon.substr(1), true, 0, false, false},
      {"flag other than 0 or 1, cut", Entete(2) + bon + "7", true, 1, false, false},
      {"letters among the levels", Entete(1) + bon.substr(0, 23) + "1 x 3\n" + bon.substr(35), true, 0, false, false},
      {"letters in a last line the file ends inside", Entete(2) + bon + bon.substr(0, 23) + "  1 x", true, 1, false,
       false},
      {"zero bytes", std::string(5000, '\0'), false, 0, false, false},
      // A count gone bad below the records: the records after it are
      // whole, and never cut.
      {"whole records after those counted", Entete(1) + bon + bon + bon, true, 1, false, false},
      {"a blank line after the records counted", Entete(1) + bon + "\n", true, 1, false, false},
      {"levels out of range", Entete(1) + niveaux, true, 1, true, true},
      {"CR LF line ends", "     1\r\n1\r\na                   \r\n" + [] {
         std::string s;
         for (int i = 0; i < 128; ++i) s += "  1   2   3\r\n";
         return s;
       }(), true, 1, true, true},
  };
  for (const Cas& c : cas) {
    test::EcrireOctets(chemin, c.octets);
    std::FILE* f = plateforme::OuvrirFichier(chemin.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    bibliotheque::Contenu contenu;
    EXPECT_EQ(bibliotheque::Lire(f, contenu), c.entete) << c.quoi;
    std::fclose(f);
    EXPECT_EQ(contenu.Palettes.size(), c.palettes) << c.quoi;
    EXPECT_EQ(contenu.Entier, c.entier) << c.quoi;
    if (!contenu.Palettes.empty() && contenu.Palettes[0].Nom[0] == 'b') {
      const auto& p = contenu.Palettes[0];
      EXPECT_EQ((Rvb{p.Rouge[0], p.Vert[0], p.Bleu[0]}), (Rvb{255, 0, 255}));
    }
    if (!contenu.Palettes.empty() && std::string(c.quoi) == "CR LF line ends") {
      EXPECT_STREQ(contenu.Palettes[0].Nom, "a");
      EXPECT_EQ(contenu.Palettes[0].Bleu[127], 3);
    }
    // The dialogs open on it and a save never writes past damage other
    // than a cut tail (an empty file is made anew as a missing one).
    CDialogCouleurSauver sauver(dossier.c_str());
    Pilote p = Pilote::Ouvrir(sauver);
    ASSERT_TRUE(p.Taper(IDC_PALETTES_NOM, "nouveau"));
    if (!c.sauvee) test::Boites().Repondre(IDOK);
    ASSERT_TRUE(p.Ok());
    EXPECT_EQ(p.Termine(), c.sauvee) << c.quoi;
    if (!c.sauvee) {
      EXPECT_EQ(Fichier(), c.octets) << c.quoi;
      ASSERT_EQ(test::Boites().Boites().size(), 1u) << c.quoi;
      EXPECT_EQ(test::Boites().Boites()[0].texte,
                "The file " + chemin +
                    " is damaged (it is not as this program writes it): it was not changed, so that nothing it "
                    "holds is lost !")
          << c.quoi;
      test::Boites().Effacer();
    } else {
      // The new palette reads back after the others.
      std::FILE* g = plateforme::OuvrirFichier(chemin.c_str(), "rb");
      ASSERT_NE(g, nullptr);
      bibliotheque::Contenu relu;
      EXPECT_TRUE(bibliotheque::Lire(g, relu));
      std::fclose(g);
      EXPECT_TRUE(relu.Entier) << c.quoi;
      ASSERT_FALSE(relu.Palettes.empty());
      EXPECT_STREQ(relu.Palettes.back().Nom, "nouveau") << c.quoi;
    }
  }
}

// A library that ends inside a record (a save or a creation cut short), or
// inside its header line: the palettes before the cut are listed and load
// as they did, the cut one is not listed, and a save through the dialog
// goes after the whole records and cuts the rest off, leaving the file the
// clean library of those palettes and the new one.
TEST_F(Bibliotheque, UneQueueCoupeeEstRemplaceeParLaSauvegardeSuivante) {
  const std::string a = Record(1, "a", [](int i) { return Rvb{i, 2 * i, 255 - i}; });
  const std::string b = Record(1, "b", [](int i) { return Rvb{255 - 2 * i, i, 7}; });
  const std::string coupe = Record(1, "coupe", Rvb{200, 150, 255});
  const std::string initial = InitialAttendu();
  struct Cas {
    const char* quoi;
    std::string octets;
    std::vector<std::string> listes;
    std::string entiers;  // the whole records, which the save keeps
  } cas[] = {
      {"no byte of the last record", Entete(3) + a + b, {"a", "b"}, a + b},
      {"inside its flag line", Entete(3) + a + b + coupe.substr(0, 1), {"a", "b"}, a + b},
      {"inside its name line", Entete(3) + a + b + coupe.substr(0, 5), {"a", "b"}, a + b},
      {"inside the colours", Entete(3) + a + b + coupe.substr(0, 23 + 40 * 12 + 6), {"a", "b"}, a + b},
      {"inside its last level", Entete(3) + a + b + coupe.substr(0, kRecord - 2), {"a", "b"}, a + b},
      {"one byte short of its end", Entete(3) + a + b + coupe.substr(0, kRecord - 1), {"a", "b"}, a + b},
      {"the only record", Entete(1) + coupe.substr(0, 800), {}, ""},
      {"a creation, after two ramps", initial.substr(0, 7 + 2 * kRecord + 300), {"gris", "rouge"},
       initial.substr(7, 2 * kRecord)},
      {"a creation, inside the header line", initial.substr(0, 4), {}, ""},
      {"a creation, before the header's line feed", initial.substr(0, 6), {}, ""},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    test::EcrireOctets(chemin, c.octets);
    std::vector<Instantane> chargees;
    {
      CDialogCouleurCharger charger(dossier.c_str());
      Pilote p = Pilote::Ouvrir(charger);
      ASSERT_EQ(p.Elements(IDC_PALETTES_LISTE), c.listes);
      for (std::size_t k = 0; k < c.listes.size(); ++k) {
        ASSERT_TRUE(p.Choisir(IDC_PALETTES_LISTE, static_cast<int>(k)));
        chargees.emplace_back();
      }
      ASSERT_TRUE(p.Annuler());
    }
    {
      CDialogCouleurSauver sauver(dossier.c_str());
      Pilote p = Pilote::Ouvrir(sauver);
      ASSERT_TRUE(p.Taper(IDC_PALETTES_NOM, "nouveau"));
      ASSERT_TRUE(p.Ok());
      EXPECT_EQ(p.Resultat(), IDOK);
    }
    EXPECT_TRUE(test::Boites().Boites().empty());
    EXPECT_EQ(Fichier(), Entete(static_cast<int>(c.listes.size()) + 1) + c.entiers + RecordEntrees("nouveau", 2));
    CDialogCouleurCharger charger(dossier.c_str());
    Pilote p = Pilote::Ouvrir(charger);
    std::vector<std::string> apres = c.listes;
    apres.push_back("nouveau");
    EXPECT_EQ(p.Elements(IDC_PALETTES_LISTE), apres);
    for (std::size_t k = 0; k < chargees.size(); ++k) {
      SCOPED_TRACE(c.listes[k]);
      ASSERT_TRUE(p.Choisir(IDC_PALETTES_LISTE, static_cast<int>(k)));
      for (int e = PaletteEcran.PremiereEntree; e <= PaletteEcran.DerniereEntree; ++e)
        ASSERT_EQ(Entree(e), chargees[k].e[e]) << e;
    }
  }
}

// A save over a cut tail that the file-size limit stops part way through
// the new record, past the tail's length: the message, and the file as it
// was, cut tail included, which the next save replaces.
TEST_F(Bibliotheque, SauvegardeInterrompueApresUneQueueCoupee) {
  const std::string entiers = InitialAttendu().substr(7, 2 * kRecord);
  const std::string avant = Entete(3) + entiers + Record(1, "coupe", Rvb{9, 8, 7}).substr(0, 900);
  test::EcrireOctets(chemin, avant);
  const int etat = SauverSousLimite(static_cast<long long>(7 + entiers.size()) + 1200);
  EXPECT_EQ(etat, 0);
  EXPECT_EQ(Fichier(), avant);
  CDialogCouleurSauver sauver(dossier.c_str());
  Pilote p = Pilote::Ouvrir(sauver);
  EXPECT_EQ(p.Elements(IDC_PALETTES_LISTE), (std::vector<std::string>{"gris", "rouge"}));
  ASSERT_TRUE(p.Taper(IDC_PALETTES_NOM, "essai"));
  ASSERT_TRUE(p.Ok());
  EXPECT_EQ(p.Resultat(), IDOK);
  EXPECT_EQ(Fichier(), Entete(3) + entiers + RecordEntrees("essai", 2));
}

// A library whose name leads to a device (a full one): nothing is written
// there, the name is said taken by it, the dialog stays open, the link as
// it was.
TEST_F(Bibliotheque, SauvegardeSurUnPeripheriquePlein) {
  if (!plateforme::ExisteChemin("/dev/full")) GTEST_SKIP() << "no /dev/full";
  ASSERT_EQ(symlink("/dev/full", chemin.c_str()), 0);
  // The library cannot be made at opening, nor the palette saved.
  test::Boites().Repondre(IDOK);
  CDialogCouleurSauver sauver(dossier.c_str());
  Pilote p = Pilote::Ouvrir(sauver);
  EXPECT_TRUE(p.Elements(IDC_PALETTES_LISTE).empty());
  ASSERT_TRUE(p.Taper(IDC_PALETTES_NOM, "essai"));
  test::Boites().Repondre(IDOK);
  ASSERT_TRUE(p.Ok());
  ASSERT_EQ(test::Boites().Boites().size(), 2u);
  for (const auto& boite : test::Boites().Boites())
    EXPECT_EQ(boite.texte,
              "The name " + chemin + " is taken by a pipe, a socket or a device !\nRemove it or choose another name.");
  EXPECT_FALSE(p.Termine());
  EXPECT_TRUE(plateforme::ExisteChemin(chemin.c_str()));
}

// A save the file-size limit cuts part way, through the Save dialog: the
// full-disk message, the dialog open, the file as it was.
TEST_F(Bibliotheque, AjoutInterrompuParLaLimiteDeTaille) {
  ASSERT_TRUE(bibliotheque::CreerInitial(chemin.c_str()));
  const std::string initial = Fichier();
  // The limit lets part of the new record through: the write fails there.
  const int etat = SauverSousLimite(static_cast<long long>(initial.size()) + 500);
  EXPECT_EQ(etat, 0);
  EXPECT_EQ(Fichier(), initial);
}

// A save over an existing palette, a new palette appended and a deletion,
// each stopped part way: by a file-size limit that cuts its write in the
// middle of what it writes (what a full disk or a quota does), or by a disk
// that fails to force it there. The library is byte for byte as before, the
// message says which (the disk full, or failing), the dialog stays open and
// "gris" is still listed.
TEST_F(Bibliotheque, EcrituresInterrompuesLaissentLaBibliotheque) {
  ASSERT_TRUE(bibliotheque::CreerInitial(chemin.c_str()));
  const std::string avant = Fichier();
  const long long gris = 7;  // where the record of "gris" begins, after the count
  const std::vector<std::string> listees = {"gris", "rouge", "vert", "bleu"};
  enum class Ecriture { Remplacer, Ajouter, Supprimer };
  struct Cas {
    const char* quoi;
    Ecriture ecriture;
    long long limite;  // 0: no limit, the forcing fails
  } cas[] = {
      {"save over gris, cut in its record", Ecriture::Remplacer, gris + kRecord / 2},
      {"new palette appended, cut in its record", Ecriture::Ajouter,
       static_cast<long long>(avant.size()) + kRecord / 2},
      {"deletion of gris, cut in its flag line", Ecriture::Supprimer, gris + 1},
      {"save over gris, forcing fails", Ecriture::Remplacer, 0},
      {"new palette appended, forcing fails", Ecriture::Ajouter, 0},
      {"deletion of gris, forcing fails", Ecriture::Supprimer, 0},
  };
  // 0 when the write was refused with the message of its cause, the dialog
  // open, every palette listed.
  const auto Ecrire = [&](Ecriture ecriture, const char* message) {
    std::unique_ptr<CDialogBibliothequePalettes> dialogue;
    if (ecriture == Ecriture::Supprimer)
      dialogue = std::make_unique<CDialogCouleurCharger>(dossier.c_str());
    else
      dialogue = std::make_unique<CDialogCouleurSauver>(dossier.c_str());
    Pilote p = Pilote::Ouvrir(*dialogue);
    // Yes to the replacement or the deletion, then OK to the message.
    if (ecriture != Ecriture::Ajouter) test::Boites().Repondre(IDYES);
    test::Boites().Repondre(IDOK);
    if (ecriture == Ecriture::Supprimer) {
      if (!p.ChoisirTexte(IDC_PALETTES_LISTE, "gris") || !p.Cliquer(IDC_PALETTES_SUPPRIMER)) return 2;
    } else {
      if (!p.Taper(IDC_PALETTES_NOM, ecriture == Ecriture::Remplacer ? "gris" : "essai") || !p.Ok()) return 2;
    }
    if (p.Termine()) return 3;
    if (p.Elements(IDC_PALETTES_LISTE) != listees) return 4;
    const auto& boites = test::Boites().Boites();
    if (boites.empty() || boites.back().texte != message) return 5;
    return boites.size() == (ecriture == Ecriture::Ajouter ? 1u : 2u) ? 0 : 6;
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    test::EcrireOctets(chemin, avant);
    int etat = -1;
    if (c.limite > 0) {
      etat = test::EnfantSousLimiteTaille(c.limite, [&] { return Ecrire(c.ecriture, kDisquePlein); });
    } else {
      test::DisqueEnPanne disque;
      etat = Ecrire(c.ecriture, kDisqueEnPanne);
      test::Boites().Effacer();
    }
    EXPECT_EQ(etat, 0) << "2: not driven, 3: the dialog ended as done, 4: not every palette listed, "
                          "5: not the message of the cause, 6: another message";
    EXPECT_EQ(Fichier(), avant);
  }
}

// The count line is rewritten whole in its own width, whatever width the
// reader took (up to 63 characters): the new palette is listed after the
// others. A count that no longer fits its width refuses the save, naming
// the library as damaged, rather than claim a palette never listed.
TEST_F(Bibliotheque, LigneDuCompteReecriteEntiere) {
  const std::string records = InitialAttendu().substr(Entete(4).size());
  std::string neuf;
  for (int k = 0; k < 9; ++k) neuf += Record(1, ("p" + std::to_string(k)).c_str(), Rvb{k, k, k});
  auto Ligne = [](int largeur, int n) {
    char t[80];
    std::snprintf(t, sizeof t, "%*d\n", largeur, n);
    return std::string(t);
  };
  struct Cas {
    std::string entete;
    int nombre;
    std::string enregistrements;
    bool sauvee;
  } cas[] = {
      {Ligne(6, 4), 4, records, true},
      {Ligne(41, 4), 4, records, true},
      {Ligne(63, 4), 4, records, true},
      {"     0", 0, "", true},  // the header alone, cut before its line feed: written anew
      {Ligne(1, 9), 9, neuf, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.entete);
    const std::string avant = c.entete + c.enregistrements;
    const long largeur = static_cast<long>(c.entete.size()) - (c.entete.back() == '\n' ? 1 : 0);
    test::EcrireOctets(chemin, avant);
    CDialogCouleurSauver sauver(dossier.c_str());
    Pilote p = Pilote::Ouvrir(sauver);
    ASSERT_TRUE(p.Taper(IDC_PALETTES_NOM, "nouveau"));
    if (!c.sauvee) test::Boites().Repondre(IDOK);
    ASSERT_TRUE(p.Ok());
    EXPECT_EQ(p.Termine(), c.sauvee);
    std::FILE* f = plateforme::OuvrirFichier(chemin.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    bibliotheque::Contenu relu;
    EXPECT_TRUE(bibliotheque::Lire(f, relu));
    std::fclose(f);
    EXPECT_TRUE(relu.Entier);
    if (c.sauvee) {
      EXPECT_EQ(relu.Nombre, c.nombre + 1);
      EXPECT_EQ(relu.LongueurEntete, largeur + 1);
      EXPECT_EQ(relu.Palettes.size(), static_cast<std::size_t>(c.nombre + 1));
      EXPECT_TRUE(bibliotheque::ChercherVivante(relu, "nouveau"));
    } else {
      EXPECT_EQ(Fichier(), avant);
      ASSERT_EQ(test::Boites().Boites().size(), 1u);
      EXPECT_EQ(test::Boites().Boites()[0].texte,
                "The file " + chemin +
                    " is damaged (it is not as this program writes it): it was not changed, so that nothing it "
                    "holds is lost !");
    }
  }
}

// The live palettes of the library, by name, each with how many live
// records bear it; whether the file reads whole.
std::map<std::string, int> Vivantes(const std::string& chemin, bool* entier = nullptr) {
  std::map<std::string, int> noms;
  std::FILE* f = plateforme::OuvrirFichier(chemin.c_str(), "rb");
  bibliotheque::Contenu contenu;
  if (f) {
    bibliotheque::Lire(f, contenu);
    std::fclose(f);
  }
  for (const auto& p : contenu.Palettes)
    if (p.Vivante) ++noms[p.Nom];
  if (entier) *entier = contenu.Entier;
  return noms;
}

// Where a reading finds the live palette `nom` now (what a dialog shows).
long Vue(const std::string& chemin, const char* nom) {
  bibliotheque::Contenu contenu;
  bibliotheque::Lire(chemin.c_str(), contenu);
  const bibliotheque::PaletteStockee* p = bibliotheque::ChercherVivante(contenu, nom);
  return p ? p->Position : bibliotheque::kAucune;
}

// Two programs changing the library at once, each change held a moment
// between its reading and its writes, as the dialogs change it: each
// program saves palettes of its own and deletes every other one again
// (the next saves taking the places freed), and both save over one palette
// of a name they share, where their own reading found it. Every palette
// reported saved is listed once, none reported deleted is live, the shared
// one is live once (a save made from a reading the other program's save
// followed is refused as made from a library that changed), and the
// library reads whole.
TEST_F(Bibliotheque, DeuxProgrammesNePerdentNiNeRendentAucunePalette) {
  ASSERT_TRUE(bibliotheque::CreerInitial(chemin.c_str()));
  constexpr int kTours = 8;
  const std::vector<int> etats = test::EnParallele(2, [&](int rang) {
    ModificationSurPlace::AvantChangement = [] {
      const timespec pause{0, 2 * 1000 * 1000};
      nanosleep(&pause, nullptr);
    };
    int echecs = 0;
    for (int i = 0; i < kTours; ++i) {
      const std::string nom = std::to_string(rang) + "-" + std::to_string(i);
      EchecSurPlace echec;
      if (!bibliotheque::Sauver(chemin.c_str(), nom.c_str(), 2, Vue(chemin, nom.c_str()), echec)) ++echecs;
      if (i % 2 == 1 && !bibliotheque::Supprimer(chemin.c_str(), nom.c_str(), Vue(chemin, nom.c_str()), echec))
        ++echecs;
      if (!bibliotheque::Sauver(chemin.c_str(), "commune", 2, Vue(chemin, "commune"), echec) &&
          echec.cause != EchecSurPlace::Cause::Perime)
        ++echecs;
    }
    return echecs;
  });
  EXPECT_EQ(etats, (std::vector<int>{0, 0}));
  std::map<std::string, int> attendues = {{"gris", 1}, {"rouge", 1}, {"vert", 1}, {"bleu", 1}, {"commune", 1}};
  for (int rang = 0; rang < 2; ++rang)
    for (int i = 0; i < kTours; i += 2) attendues[std::to_string(rang) + "-" + std::to_string(i)] = 1;
  bool entier = false;
  EXPECT_EQ(Vivantes(chemin, &entier), attendues);
  EXPECT_TRUE(entier);
}

// Two programs that find the library missing make it at once (two
// dialogs opened together): the one that waits for the other's creation
// finds the library made and takes it as it is, neither told of damage.
TEST_F(Bibliotheque, DeuxProgrammesCreentLaBibliothequeEnsemble) {
  const std::vector<int> etats = test::EnParallele(2, [&](int) {
    ModificationSurPlace::AvantChangement = [] {
      const timespec pause{0, 50 * 1000 * 1000};
      nanosleep(&pause, nullptr);
    };
    return bibliotheque::CreerInitial(chemin.c_str()) ? 0 : 1;
  });
  EXPECT_EQ(etats, (std::vector<int>{0, 0}));
  EXPECT_EQ(Fichier(), InitialAttendu());
}

// The question of a dialog waits while another program changes the
// library: it deletes the palette asked about and saves another, which
// takes its place; or it cuts the library before it. Yes to the question
// writes nothing: the user is told the library changed since it was read,
// and it holds what the other program left.
TEST_F(Bibliotheque, UneQuestionSurUneBibliothequeChangeeEntreTemps) {
  enum class Autre { SupprimeEtSauve, Coupe };
  const struct {
    const char* quoi;
    bool suppression;  // the Load dialog's Delete, else a save over "rouge"
    Autre autre;
  } cas[] = {
      {"save over it; deleted and another saved in its place", false, Autre::SupprimeEtSauve},
      {"delete it; deleted and another saved in its place", true, Autre::SupprimeEtSauve},
      {"save over it; the library cut before it", false, Autre::Coupe},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.quoi);
    test::EcrireOctets(chemin, InitialAttendu());
    std::string laisse;
    test::Boites().pendant = [&](const plateforme::BoiteMontree&) {
      if (!laisse.empty()) return;
      if (c.autre == Autre::Coupe) {
        ASSERT_EQ(truncate(chemin.c_str(), 7 + kRecord), 0);
      } else {
        const std::vector<int> etat = test::EnParallele(1, [&](int) {
          EchecSurPlace echec;
          return bibliotheque::Supprimer(chemin.c_str(), "rouge", Vue(chemin, "rouge"), echec) &&
                         bibliotheque::Sauver(chemin.c_str(), "N", 2, bibliotheque::kAucune, echec)
                     ? 0
                     : 1;
        });
        ASSERT_EQ(etat, std::vector<int>{0});
      }
      laisse = Fichier();
    };
    std::unique_ptr<CDialogBibliothequePalettes> dialogue;
    if (c.suppression)
      dialogue = std::make_unique<CDialogCouleurCharger>(dossier.c_str());
    else
      dialogue = std::make_unique<CDialogCouleurSauver>(dossier.c_str());
    Pilote p = Pilote::Ouvrir(*dialogue);
    test::Boites().Repondre(IDYES);
    test::Boites().Repondre(IDOK);
    if (c.suppression) {
      ASSERT_TRUE(p.ChoisirTexte(IDC_PALETTES_LISTE, "rouge"));
      ASSERT_TRUE(p.Cliquer(IDC_PALETTES_SUPPRIMER));
    } else {
      ASSERT_TRUE(p.Taper(IDC_PALETTES_NOM, "rouge"));
      ASSERT_TRUE(p.Ok());
      EXPECT_FALSE(p.Termine());
    }
    test::Boites().pendant = nullptr;
    ASSERT_FALSE(laisse.empty());
    EXPECT_EQ(Fichier(), laisse);
    const auto& boites = test::Boites().Boites();
    ASSERT_EQ(boites.size(), 2u);
    EXPECT_EQ(boites[1].texte, "The file " + chemin + " changed since it was read: it was not changed. Try again !");
    if (c.autre == Autre::SupprimeEtSauve) {
      EXPECT_EQ(Vivantes(chemin), (std::map<std::string, int>{{"gris", 1}, {"N", 1}, {"vert", 1}, {"bleu", 1}}));
    }
    test::Boites().Effacer();
    if (!c.suppression) {
      ASSERT_TRUE(p.Annuler());
    }
  }
}

// A program that takes no lock spoils a palette before the new one while
// a save is being made (after its reading, before its writes): the library
// read again would not list the new palette, so the save is not reported
// done, the library named as damaged and left as that program left it.
TEST_F(Bibliotheque, UneSauvegardeQueLaBibliothequeNeMontrePasNEstPasFaite) {
  ASSERT_TRUE(bibliotheque::CreerInitial(chemin.c_str()));
  static std::string abime;
  abime = chemin;
  struct Crochet {
    ~Crochet() { ModificationSurPlace::AvantChangement = nullptr; }
  } crochet;
  ModificationSurPlace::AvantChangement = [] {
    std::FILE* f = test::OuvrirEcriture(abime, "r+b");
    // The first level of "rouge" becomes a letter.
    std::fseek(f, 7 + kRecord + 23, SEEK_SET);
    std::fputc('x', f);
    std::fclose(f);
  };
  std::string laisse = InitialAttendu();
  laisse[7 + kRecord + 23] = 'x';
  CDialogCouleurSauver sauver(dossier.c_str());
  Pilote p = Pilote::Ouvrir(sauver);
  ASSERT_TRUE(p.Taper(IDC_PALETTES_NOM, "nouveau"));
  test::Boites().Repondre(IDOK);
  ASSERT_TRUE(p.Ok());
  EXPECT_FALSE(p.Termine());
  EXPECT_EQ(Fichier(), laisse);
  ASSERT_EQ(test::Boites().Boites().size(), 1u);
  EXPECT_EQ(test::Boites().Boites()[0].texte,
            "The file " + chemin +
                " is damaged (it is not as this program writes it): it was not changed, so that nothing it holds "
                "is lost !");
}

}  // namespace

// A save of a new palette stopped at each of its writes (the program killed
// there), over a clean library and over ones a save cut short left with a
// cut tail: the library lists what it did before, and the next save goes
// after its whole records, every palette kept. Never a library that
// refuses every later save.
TEST_F(Bibliotheque, SauvegardeArreteeAChaqueEcriture) {
  const std::string entiers = InitialAttendu().substr(7, 2 * kRecord);
  const std::string coupe = Record(1, "coupe", Rvb{9, 8, 7});
  const struct {
    const char* quoi;
    std::string octets;
  } cas[] = {{"clean", InitialAttendu()},
             {"a short cut tail", Entete(3) + entiers + coupe.substr(0, 900)},
             {"a cut tail one byte short", Entete(3) + entiers + coupe.substr(0, kRecord - 1)}};
  for (const auto& c : cas) {
    for (int n = 1;; ++n) {
      SCOPED_TRACE(std::string(c.quoi) + ", stopped at write " + std::to_string(n));
      test::EcrireOctets(chemin, c.octets);
      std::map<std::string, int> avant = Vivantes(chemin);
      const int etat = test::EnfantArreteALEcriture(n, [&] {
        EchecSurPlace echec;
        return bibliotheque::Sauver(chemin.c_str(), "N", 2, bibliotheque::kAucune, echec) ? 1 : 2;
      });
      ASSERT_TRUE(etat == 0 || etat == 1) << etat;
      if (etat == 1) {
        avant["N"] = 1;
        EXPECT_EQ(Vivantes(chemin), avant);
        break;
      }
      EXPECT_EQ(Vivantes(chemin), avant);
      EchecSurPlace echec;
      EXPECT_TRUE(bibliotheque::Sauver(chemin.c_str(), "M", 2, bibliotheque::kAucune, echec));
      avant["M"] = 1;
      EXPECT_EQ(Vivantes(chemin), avant);
      ASSERT_LT(n, 10);
    }
  }
}

// The library replaced whole by another program (a copy renamed over it, as
// an editor saves): after the save has read it, or while the save waits for
// another change's lock. The save is made in the file its name holds, or
// given up as changed since it was read: never reported done with the
// library at its name not listing it.
TEST_F(Bibliotheque, UneSauvegardeDUnFichierRemplaceEstFaiteDansCeluiQuIlNommeOuPas) {
  ASSERT_TRUE(bibliotheque::CreerInitial(chemin.c_str()));
  {
    const test::RemplaceeAuChangement remplacee(chemin);
    EchecSurPlace echec;
    EXPECT_FALSE(bibliotheque::Sauver(chemin.c_str(), "apres", 0, bibliotheque::kAucune, echec));
    EXPECT_EQ(echec.cause, EchecSurPlace::Cause::Perime);
  }
  EXPECT_EQ(Vivantes(chemin).count("apres"), 0u);
  // Another program's change holds the library; meanwhile a program
  // replaces it whole; then the change ends, and the save waiting for it
  // goes on in the library its name holds.
  const std::vector<int> etats = test::EnParallele(2, [&](int rang) {
    if (rang == 1) {
      const int autre = open(chemin.c_str(), O_RDWR | O_CLOEXEC);
      struct flock tout {};
      tout.l_type = F_WRLCK;
      tout.l_whence = SEEK_SET;
      if (autre < 0 || fcntl(autre, F_OFD_SETLK, &tout) != 0) return 8;
      usleep(500 * 1000);
      if (!test::RemplacerParUneCopie(chemin)) return 9;
      close(autre);
      return 0;
    }
    usleep(200 * 1000);
    test::Boites().surImprevue = nullptr;
    EchecSurPlace echec;
    return bibliotheque::Sauver(chemin.c_str(), "attente", 0, bibliotheque::kAucune, echec) ? 1 : 2;
  });
  ASSERT_EQ(etats[1], 0);
  EXPECT_EQ(etats[0], 1);
  EXPECT_EQ(Vivantes(chemin).count("attente"), 1u);
}

// The library reached through the user's own link at its name, which
// another program replaces whole meanwhile (a copy renamed over the link, as
// an editor saves; or a link to another copy renamed over it; or the link
// removed): the save is made in the library its name holds now, or given up
// as changed since it was read; never reported done with the library at its
// name not listing it.
TEST_F(Bibliotheque, UneSauvegardeParUnLienRemplaceEstFaiteDansCeQuIlNommeOuPas) {
  static std::string lien, copie;
  lien = chemin;
  const struct {
    const char* quoi;
    void (*remplacer)();
  } cas[] = {
      {"a copy renamed over the link",
       [] {
         test::EcrireOctets(copie, test::LireOctets(lien));
         ASSERT_EQ(std::rename(copie.c_str(), lien.c_str()), 0);
       }},
      {"a link to a copy renamed over the link",
       [] {
         test::EcrireOctets(copie, test::LireOctets(lien));
         ASSERT_EQ(symlink(copie.c_str(), (lien + ".nouveau").c_str()), 0);
         ASSERT_EQ(std::rename((lien + ".nouveau").c_str(), lien.c_str()), 0);
       }},
      {"the link removed", [] { ASSERT_EQ(std::remove(lien.c_str()), 0); }},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.quoi);
    const std::string reelle = dossier + "/" + std::to_string(&c - cas) + ".col";
    copie = reelle + ".copie";
    std::remove(chemin.c_str());
    ASSERT_TRUE(bibliotheque::CreerInitial(reelle.c_str()));
    ASSERT_EQ(symlink(reelle.c_str(), chemin.c_str()), 0);
    struct Crochet {
      ~Crochet() { ModificationSurPlace::AvantChangement = nullptr; }
    } crochet;
    ModificationSurPlace::AvantChangement = c.remplacer;
    EchecSurPlace echec;
    const bool sauve = bibliotheque::Sauver(chemin.c_str(), "apres", 0, bibliotheque::kAucune, echec);
    ModificationSurPlace::AvantChangement = nullptr;
    EXPECT_EQ(Vivantes(chemin).count("apres"), sauve ? 1u : 0u) << "saved: " << sauve;
    if (!sauve) {
      EXPECT_EQ(echec.cause, EchecSurPlace::Cause::Perime);
    }
  }
}

// A library edited by hand, or written by another program, whose name lines
// run past 20 characters (the reader takes up to 99): the palette chosen in
// the list is the one deleted, never another that its first 20 characters
// name; one that cannot be is left, and so is every other.
TEST_F(Bibliotheque, SupprimerUnNomLongNeSupprimeQueLui) {
  std::string longue = Record(1, "abcdefghijklmnopqrst", Rvb{2, 2, 2});
  longue.replace(2, 20, "abcdefghijklmnopqrstXYZ");
  const std::string courte = Record(1, "abcdefghijklmnopqrst", Rvb{1, 1, 1});
  test::EcrireOctets(chemin, Entete(2) + courte + longue);
  CDialogCouleurCharger charger(dossier.c_str());
  Pilote p = Pilote::Ouvrir(charger);
  ASSERT_EQ(p.Elements(IDC_PALETTES_LISTE),
            (std::vector<std::string>{"abcdefghijklmnopqrst", "abcdefghijklmnopqrstXYZ"}));
  ASSERT_TRUE(p.Choisir(IDC_PALETTES_LISTE, 1));
  test::Boites().surImprevue = nullptr;
  test::Boites().Repondre(IDYES);
  ASSERT_TRUE(p.Cliquer(IDC_PALETTES_SUPPRIMER));
  test::Boites().Effacer();
  // The palette not chosen is live still.
  EXPECT_EQ(Vivantes(chemin).count("abcdefghijklmnopqrst"), 1u);
  // The list shows what the library lists.
  std::vector<std::string> listees;
  for (const auto& [nom, n] : Vivantes(chemin))
    for (int i = 0; i < n; ++i) listees.push_back(nom);
  std::vector<std::string> montrees = p.Elements(IDC_PALETTES_LISTE);
  std::sort(montrees.begin(), montrees.end());
  EXPECT_EQ(montrees, listees);
}

// A palette saved under a name of blanks only (taken, as the dialog always
// took it, and listed as the library keeps it: empty) is shown and loaded
// when chosen in the list, as every other.
TEST_F(Bibliotheque, UnePaletteAuNomDeBlancsSeCharge) {
  ASSERT_TRUE(bibliotheque::CreerInitial(chemin.c_str()));
  for (int i = 2; i <= 101; ++i) Ecrire(i, {7, 8, 9});
  {
    CDialogCouleurSauver sauver(dossier.c_str());
    Pilote p = Pilote::Ouvrir(sauver);
    ASSERT_TRUE(p.Taper(IDC_PALETTES_NOM, "   "));
    test::Boites().surImprevue = nullptr;
    ASSERT_TRUE(p.Ok());
    test::Boites().Effacer();
    ASSERT_TRUE(p.Termine());
  }
  ASSERT_EQ(Vivantes(chemin).count(""), 1u);
  CDialogCouleurCharger charger(dossier.c_str());
  Pilote p = Pilote::Ouvrir(charger);
  const std::vector<std::string> listees = p.Elements(IDC_PALETTES_LISTE);
  ASSERT_EQ(listees.size(), 5u);
  ASSERT_EQ(listees[4], "");
  // Another palette shown first, then the blank one chosen.
  ASSERT_TRUE(p.Choisir(IDC_PALETTES_LISTE, 0));
  ASSERT_NE(Entree(2), (Rvb{7, 8, 9}));
  ASSERT_TRUE(p.Choisir(IDC_PALETTES_LISTE, 4));
  EXPECT_EQ(Entree(2), (Rvb{7, 8, 9}));
}
