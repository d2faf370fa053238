// The legend palette library "fppalv": bytes written, scans of damaged
// files, failed appends and deletions.
#include "commun/EnvironnementAffichage.h"
#include "resources/IdentifiantsThematique.h"
#include "thematic/DialogPalnomCharger.h"
#include "thematic/EntreeLegende.h"
#include "thematic/PalettesValeurs.h"
#include "tests/common/ModificationArretee.h"
#include "tests/common/Test.h"

#include <cerrno>
#include <csignal>
#include <fstream>
#include <cstring>
#include <map>
#include <time.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::int32_t Entier(const std::string& o, std::size_t p) {
  std::int32_t v;
  std::memcpy(&v, o.data() + p, 4);
  return v;
}
double Reel(const std::string& o, std::size_t p) {
  double v;
  std::memcpy(&v, o.data() + p, 8);
  return v;
}

EntreeLegende Entree(const char* valeur, const char* libelle, COLORREF couleur) {
  EntreeLegende e;
  e.DefinirTextes(valeur, libelle);
  e.Couleur = couleur;
  return e;
}

std::vector<EntreePaletteValeurs> VersPalette(const std::vector<EntreeLegende>& entrees, int genre) {
  std::vector<EntreePaletteValeurs> p;
  for (const EntreeLegende& e : entrees) p.push_back(EntreeVersPalette(e, genre));
  return p;
}

struct Bibliotheque : ::testing::Test {
  std::string repertoire = test::Temporaire();
  BibliothequePalettes b{repertoire.c_str()};
  std::string Octets() const { return test::LireOctets(b.Chemin()); }
  void Ajouter(const char* nom, int genre, int n = 1) {
    std::vector<EntreeLegende> e(static_cast<std::size_t>(n), Entree("1", "un", RGB(1, 2, 3)));
    auto p = VersPalette(e, genre);
    ASSERT_TRUE(b.Ajouter(nom, genre, p.data(), n));
  }
  std::vector<std::string> Noms(int genre) const {
    std::vector<std::string> n;
    for (const auto& p : b.Lister(genre)) n.push_back(p.nom + "#" + std::to_string(p.ordinal));
    return n;
  }
};

TEST_F(Bibliotheque, UnAjoutDansUnFichierAbsentEcritUnEnregistrementExact) {
  std::vector<EntreeLegende> e = {Entree("Fr", "France", RGB(10, 20, 30)), Entree("It", "Italie", RGB(40, 50, 60))};
  e[1].Trame = 37;
  auto p = VersPalette(e, fppalv::kLegendeZones);
  ASSERT_TRUE(b.Ajouter("pays1", fppalv::kLegendeZones, p.data(), 2));
  const std::string o = Octets();
  ASSERT_EQ(o.size(), 412u + 264u * 2);
  EXPECT_EQ(Entier(o, 0), 1);
  EXPECT_EQ(o.substr(4, 6), std::string("pays1\0", 6));
  EXPECT_EQ(o.substr(10, 94), std::string(94, ' '));
  EXPECT_EQ(Entier(o, 104), fppalv::kLegendeZones);
  EXPECT_EQ(Entier(o, 108), 2);
  EXPECT_EQ(o.substr(112, 300), std::string(300, ' '));
  const std::size_t e1 = 412 + 264;
  EXPECT_EQ(o.substr(e1, 3), std::string("It\0", 3));
  EXPECT_EQ(o.substr(e1 + 3, 97), std::string(97, ' '));
  EXPECT_EQ(o.substr(e1 + 100, 7), std::string("Italie\0", 7));
  EXPECT_EQ(Entier(o, e1 + 200), static_cast<std::int32_t>(RGB(40, 50, 60)));
  EXPECT_EQ(Entier(o, e1 + 204), static_cast<std::int32_t>(RGB(40, 50, 60)));
  EXPECT_EQ(Entier(o, e1 + 208), 37);
  for (int i = 1; i < 6; ++i) EXPECT_EQ(Entier(o, e1 + 208 + 4 * i), 1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Reel(o, e1 + 232 + 8 * i), 10.0);

  std::vector<EntreePaletteValeurs> lues;
  ASSERT_TRUE(b.Lire("pays1", fppalv::kLegendeZones, lues));
  ASSERT_EQ(lues.size(), 2u);
  EntreeLegende relue;
  PaletteVersEntree(lues[1], fppalv::kLegendeZones, relue);
  EXPECT_STREQ(relue.Valeur, "It");
  EXPECT_STREQ(relue.Libelle, "Italie");
  EXPECT_EQ(relue.Trame, 37);
  EXPECT_EQ(relue.Couleur, RGB(40, 50, 60));
}

// Where each kind keeps its fields, and that they come back.
TEST_F(Bibliotheque, ChampsDesEntreesSelonLeGenre) {
  EntreeLegende e = Entree("v", "l", RGB(1, 2, 3));
  e.Trame = 12;
  e.Style = 3;
  e.Epaisseur = 0.35;
  e.Forme = 14;
  e.CouleurContour = RGB(7, 8, 9);
  e.Remplissage = 0;
  e.Taille = 200.0;
  e.EpaisseurContour = 25.0;
  struct Cas {
    int genre;
    std::int32_t couleur2, entiers[6];
    double reels[4];
  } cas[] = {
      {fppalv::kLegendeZones, (std::int32_t)RGB(1, 2, 3), {12, 1, 1, 1, 1, 1}, {10, 10, 10, 10}},
      {fppalv::kLegendeLignes, (std::int32_t)RGB(1, 2, 3), {1, 1, 3, 1, 1, 1}, {10, 10, 0.35, 10}},
      {fppalv::kLegendeSymboles, (std::int32_t)RGB(7, 8, 9), {0, 14, 1, 1, 1, 1}, {200.0, 10, 25.0, 10}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.genre);
    const EntreePaletteValeurs p = EntreeVersPalette(e, c.genre);
    EXPECT_EQ(p.Couleur1, (std::int32_t)RGB(1, 2, 3));
    EXPECT_EQ(p.Couleur2, c.couleur2);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(p.Entiers[i], c.entiers[i]) << i;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(p.Reels[i], c.reels[i]) << i;
    EntreeLegende relue;
    PaletteVersEntree(p, c.genre, relue);
    EXPECT_EQ(EntreeVersPalette(relue, c.genre).Entiers[0], p.Entiers[0]);
    std::string nom = "k" + std::to_string(c.genre);
    ASSERT_TRUE(b.Ajouter(nom.c_str(), c.genre, &p, 1));
    std::vector<EntreePaletteValeurs> lues;
    ASSERT_TRUE(b.Lire(nom.c_str(), c.genre, lues));
    EXPECT_EQ(std::memcmp(&lues[0].Reels, &p.Reels, sizeof p.Reels), 0);
    EXPECT_EQ(std::memcmp(&lues[0].Entiers, &p.Entiers, sizeof p.Entiers), 0);
  }
}

TEST_F(Bibliotheque, LegendeVideEtNomAvecBlancs) {
  ASSERT_TRUE(b.Ajouter("vide", fppalv::kLegendeZones, nullptr, 0));
  Ajouter("pays  ", fppalv::kLegendeZones);
  const std::string o = Octets();
  ASSERT_EQ(o.size(), 412u + 412u + 264u);
  EXPECT_EQ(Entier(o, 108), 0);
  // The name as the library keeps it: its trailing blanks dropped.
  EXPECT_EQ(o.substr(412 + 4, 5), std::string("pays\0", 5));
  std::vector<EntreePaletteValeurs> lues(3);
  ASSERT_TRUE(b.Lire("vide", fppalv::kLegendeZones, lues));
  EXPECT_TRUE(lues.empty());
  EXPECT_EQ(Noms(fppalv::kTousGenres), (std::vector<std::string>{"vide#0", "pays#1"}));
  ASSERT_TRUE(b.Lire("pays", fppalv::kLegendeZones, lues));
  EXPECT_EQ(lues.size(), 1u);
}

TEST_F(Bibliotheque, SupprimerEcritQuatreOctetsEtLesOrdinauxComptentLesSupprimes) {
  Ajouter("a", fppalv::kLegendeZones, 2);
  Ajouter("b", fppalv::kLegendeLignes);
  Ajouter("c", fppalv::kLegendeZones, 3);
  const std::string avant = Octets();
  ASSERT_TRUE(b.Supprimer(0, "a"));
  const std::string apres = Octets();
  ASSERT_EQ(apres.size(), avant.size());
  EXPECT_EQ(Entier(apres, 0), 0);
  EXPECT_EQ(apres.substr(4), avant.substr(4));
  EXPECT_EQ(Noms(fppalv::kTousGenres), (std::vector<std::string>{"b#1", "c#2"}));
  EXPECT_EQ(Noms(fppalv::kLegendeZones), (std::vector<std::string>{"c#2"}));
  ASSERT_TRUE(b.Supprimer(2, "c"));
  EXPECT_EQ(Noms(fppalv::kTousGenres), (std::vector<std::string>{"b#1"}));
  // Beyond the last record nothing is written (the file does not grow).
  EXPECT_FALSE(b.Supprimer(3, "d"));
  EXPECT_EQ(Octets().size(), avant.size());
  // An ordinal from a listing the file no longer matches (another palette
  // there by now, or one deleted since): nothing written, said as changed.
  const std::string tel = Octets();
  for (const auto& [ordinal, nom] : {std::pair{1, "a"}, std::pair{0, "a"}}) {
    EchecSurPlace echec;
    EXPECT_FALSE(b.Supprimer(ordinal, nom, &echec));
    EXPECT_EQ(echec.cause, EchecSurPlace::Cause::Perime);
    EXPECT_EQ(Octets(), tel);
  }
  // A save over "a" where "a" is gone; a save of "b" for which the
  // dialog listed none, where "b" lies by now.
  const std::vector<EntreePaletteValeurs> une(1);
  for (const auto& [nom, ordinal] : {std::pair{"a", 1}, std::pair{"b", -1}}) {
    SCOPED_TRACE(nom);
    test::Boites().Repondre(IDOK);
    EXPECT_FALSE(b.Enregistrer(nom, fppalv::kLegendeZones, une.data(), 1, ordinal));
    EXPECT_EQ(Octets(), tel);
    ASSERT_EQ(test::Boites().Boites().size(), 1u);
    EXPECT_NE(test::Boites().Boites()[0].texte.find("depuis qu'il a \xe9t\xe9 lu"), std::string::npos)
        << test::Boites().Boites()[0].texte;
    test::Boites().Effacer();
  }
  std::vector<EntreePaletteValeurs> lues;
  EXPECT_FALSE(b.Lire("a", fppalv::kLegendeZones, lues));
}

// A record whose live flag is neither 0 nor 1 (a byte of it spoilt) is
// listed, as every record whose flag is not 0: the user may delete it or
// save over it, like any palette the list shows, and is never told the
// library changed since it was read when nothing changed.
TEST_F(Bibliotheque, UnDrapeauNiZeroNiUnSeSupprimeCommeIlEstListe) {
  const std::vector<EntreePaletteValeurs> une(1);
  for (const bool remplacer : {false, true}) {
    SCOPED_TRACE(remplacer ? "save over it" : "delete it");
    test::EcrireOctets(b.Chemin(), "");
    Ajouter("a", fppalv::kLegendeZones);
    Ajouter("b", fppalv::kLegendeZones);
    std::string octets = Octets();
    octets[0] = '\x21';
    test::EcrireOctets(b.Chemin(), octets);
    ASSERT_EQ(Noms(fppalv::kTousGenres), (std::vector<std::string>{"a#0", "b#1"}));
    if (remplacer)
      EXPECT_TRUE(b.Enregistrer("a", fppalv::kLegendeLignes, une.data(), 1, 0));
    else
      EXPECT_TRUE(b.Supprimer(0, "a"));
    EXPECT_EQ(Entier(Octets(), 0), 0);
    EXPECT_EQ(Noms(fppalv::kTousGenres),
              remplacer ? (std::vector<std::string>{"b#1", "a#2"}) : (std::vector<std::string>{"b#1"}));
  }
}

// A load takes the first live record of the name and of the kind asked.
TEST_F(Bibliotheque, LectureParNomEtGenre) {
  Ajouter("pays", fppalv::kLegendeSymboles, 4);
  Ajouter("pays", fppalv::kLegendeZones, 2);
  std::vector<EntreePaletteValeurs> lues;
  ASSERT_TRUE(b.Lire("pays", fppalv::kLegendeZones, lues));
  EXPECT_EQ(lues.size(), 2u);
  ASSERT_TRUE(b.Lire("pays", fppalv::kTousGenres, lues));
  EXPECT_EQ(lues.size(), 4u);
  EXPECT_FALSE(b.Lire("pays", fppalv::kLegendeLignes, lues));
  EXPECT_EQ(lues.size(), 4u);
}

// Damaged libraries: the scan stops at the damage; nothing overruns (the
// sanitizers watch) and what lies before it stays listed.
TEST_F(Bibliotheque, FichiersHostiles) {
  Ajouter("bon", fppalv::kLegendeZones, 1);
  const std::string sain = Octets();
  auto Entete = [](std::int32_t vivant, const std::string& nom, std::int32_t genre, std::int32_t n) {
    std::string o(412, ' ');
    std::memcpy(&o[0], &vivant, 4);
    std::memcpy(&o[4], nom.data(), std::min<std::size_t>(nom.size(), 100));
    std::memcpy(&o[104], &genre, 4);
    std::memcpy(&o[108], &n, 4);
    return o;
  };
  std::string longue(100, 'N');
  std::string entreeSansNul(264, 'V');
  struct Cas {
    const char* quoi;
    std::string queue;
    std::vector<std::string> listes;
    const char* nomLu;
    int entreesLues;  // -1: not read
  } cas[] = {
      {"compte 101", Entete(1, "x", 1, 101) + std::string(264 * 101, 'z'), {"bon#0"}, "x", -1},
      {"compte -1", Entete(1, "x", 1, -1), {"bon#0"}, "x", -1},
      {"queue tronquee", Entete(1, "x", 1, 3) + std::string(264, 'z'), {"bon#0"}, "x", -1},
      {"entete court", std::string("\1\0\0\0abc", 7), {"bon#0"}, "abc", -1},
      {"nom et valeur sans NUL", Entete(1, longue, 1, 1) + entreeSansNul, {"bon#0", longue + "#1"}, longue.c_str(), 1},
      {"octets quelconques", std::string(5000, '\xA7'), {"bon#0"}, "bon", 1},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    test::EcrireOctets(b.Chemin(), sain + c.queue);
    EXPECT_EQ(Noms(fppalv::kLegendeZones), c.listes);
    std::vector<EntreePaletteValeurs> lues;
    const bool lu = b.Lire(c.nomLu, fppalv::kLegendeZones, lues);
    EXPECT_EQ(lu, c.entreesLues >= 0);
    if (lu) {
      ASSERT_EQ(static_cast<int>(lues.size()), c.entreesLues);
      EntreeLegende e;
      PaletteVersEntree(lues[0], fppalv::kLegendeZones, e);
      EXPECT_LE(std::strlen(e.Valeur), 32u);
      EXPECT_LE(std::strlen(e.Libelle), 100u);
    }
    // A deletion never walks past the damage.
    EXPECT_FALSE(b.Supprimer(2, "c"));
  }
}

// A record cut part way at the end of the library (a save killed during its
// append) is cut before the next save, which is then listed and reads back
// whole after the records before the damage. Other damage (a count no
// record holds, bytes no record begins with, whole records lying after it)
// is never cut: the save is refused, the library named as damaged and left
// byte for byte as it was.
TEST_F(Bibliotheque, AjoutApresUneQueueEndommagee) {
  Ajouter("a", fppalv::kLegendeZones, 1);
  Ajouter("b", fppalv::kLegendeZones, 3);
  const std::string sain = Octets();
  std::string entete(412, ' ');
  const std::int32_t un = 1, genre = fppalv::kLegendeZones, trois = 3, cent_un = 101, sept = 7;
  std::memcpy(&entete[0], &un, 4);
  std::memcpy(&entete[4], "x", 2);
  std::memcpy(&entete[104], &genre, 4);
  std::string compteHors = entete;
  std::string drapeauHors = entete;
  std::memcpy(&entete[108], &trois, 4);
  std::memcpy(&compteHors[108], &cent_un, 4);
  std::memcpy(&drapeauHors[0], &sept, 4);
  std::memcpy(&drapeauHors[108], &trois, 4);
  // The record of "b", its count gone bad, and records whole after it.
  std::string milieu = sain.substr(sain.size() - (412 + 3 * 264));
  const std::int32_t abime = 0x40000003, dansLesBornes = 67;
  std::memcpy(&milieu[108], &abime, 4);
  const std::string debut = sain.substr(0, sain.size() - milieu.size());
  // Its count 3 become 67, within 0-100, reaching past the end of the file.
  std::string milieuBorne = sain.substr(debut.size());
  std::memcpy(&milieuBorne[108], &dansLesBornes, 4);
  struct Cas {
    const char* quoi;
    std::string octets;
    bool coupee;  // a record cut part way, which the save cuts
  } cas[] = {
      {"en-tete coupe", sain + entete.substr(0, 50), true},
      {"drapeau seul", sain + entete.substr(0, 4), true},
      {"entrees coupees", sain + entete + std::string(300, 'z'), true},
      {"compte hors bornes", sain + compteHors + std::string(264, 'z'), false},
      {"drapeau hors bornes", sain + drapeauHors.substr(0, 50), false},
      {"octets quelconques", sain + std::string(5000, '\xA7'), false},
      {"enregistrements entiers apres le compte abime", debut + milieu + sain.substr(debut.size()) + sain, false},
      {"enregistrements entiers apres un compte abime dans les bornes",
       debut + milieuBorne + sain.substr(debut.size()) + sain, false},
      {"un seul enregistrement apres un compte abime dans les bornes", debut + milieuBorne + sain.substr(0, 412 + 264),
       false},
  };
  std::vector<EntreeLegende> e = {Entree("1", "un", RGB(1, 2, 3)), Entree("2", "deux", RGB(4, 5, 6))};
  const auto p = VersPalette(e, fppalv::kLegendeZones);
  Environnement.DefinirLangue(2);
  struct Francais {
    ~Francais() { Environnement.DefinirLangue(0); }
  } francais;
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    test::EcrireOctets(b.Chemin(), c.octets);
    const auto avant = Noms(fppalv::kLegendeZones);
    if (!c.coupee) {
      test::Boites().Repondre(IDOK);
      EXPECT_FALSE(b.Enregistrer("c", fppalv::kLegendeZones, p.data(), 2, -1));
      EXPECT_EQ(Octets(), c.octets);
      EXPECT_EQ(Noms(fppalv::kLegendeZones), avant);
      ASSERT_EQ(test::Boites().Boites().size(), 1u);
      EXPECT_EQ(test::Boites().Boites()[0].texte,
                "The file " + b.Chemin() +
                    " is damaged (it is not as this program writes it): it was not changed, so that nothing it "
                    "holds is lost !");
      test::Boites().Effacer();
      continue;
    }
    EXPECT_TRUE(b.Enregistrer("c", fppalv::kLegendeZones, p.data(), 2, -1));
    EXPECT_EQ(Noms(fppalv::kLegendeZones), (std::vector<std::string>{"a#0", "b#1", "c#2"}));
    EXPECT_EQ(Octets().substr(0, sain.size()), sain);
    EXPECT_EQ(Octets().size(), sain.size() + 412 + 2 * 264);
    std::vector<EntreePaletteValeurs> lues;
    EXPECT_TRUE(b.Lire("c", fppalv::kLegendeZones, lues));
    EXPECT_EQ(lues.size(), 2u);
    if (lues.size() == 2) {
      EntreeLegende relue;
      PaletteVersEntree(lues[1], fppalv::kLegendeZones, relue);
      EXPECT_STREQ(relue.Libelle, "deux");
    }
    EXPECT_TRUE(b.Lire("b", fppalv::kLegendeZones, lues));
  }
}

// A last record whose head is whole but whose entries are cut (what an
// append cut short leaves) is not a legend: it is neither listed nor read,
// and a save of another legend, which cuts it, keeps every legend listed
// before it readable. The cut falls at each place of the record.
TEST_F(Bibliotheque, UnEnregistrementCoupeNEstPasListeEtUneSauvegardeGardeLesListes) {
  Ajouter("a", fppalv::kLegendeZones, 2);
  Ajouter("b", fppalv::kLegendeLignes, 1);
  const std::string sain = Octets();
  std::vector<EntreeLegende> e = {Entree("1", "un", RGB(1, 2, 3)), Entree("2", "deux", RGB(4, 5, 6)),
                                  Entree("3", "trois", RGB(7, 8, 9))};
  auto p = VersPalette(e, fppalv::kLegendeZones);
  ASSERT_TRUE(b.Ajouter("x", fppalv::kLegendeZones, p.data(), 3));
  const std::string complet = Octets();
  ASSERT_EQ(complet.size(), sain.size() + 412 + 3 * 264);
  // Cut after the head's fields, in the reserved bytes, at the first entry,
  // inside the second, one byte short of the end.
  for (std::size_t reste : {std::size_t{112}, std::size_t{412}, std::size_t{412 + 264 + 100},
                            std::size_t{412 + 3 * 264 - 1}}) {
    SCOPED_TRACE(reste);
    test::EcrireOctets(b.Chemin(), complet.substr(0, sain.size() + reste));
    const auto listes = b.Lister(fppalv::kTousGenres);
    EXPECT_EQ(Noms(fppalv::kTousGenres), (std::vector<std::string>{"a#0", "b#1"}));
    std::vector<EntreePaletteValeurs> lues;
    EXPECT_FALSE(b.Lire("x", fppalv::kLegendeZones, lues));
    EXPECT_FALSE(b.Supprimer(2, "x"));
    ASSERT_TRUE(b.Enregistrer("c", fppalv::kLegendeSymboles, p.data(), 1, -1));
    EXPECT_EQ(Noms(fppalv::kTousGenres), (std::vector<std::string>{"a#0", "b#1", "c#2"}));
    for (const BibliothequePalettes::PaletteListee& l : listes) {
      SCOPED_TRACE(l.nom);
      EXPECT_TRUE(b.Lire(l.nom.c_str(), l.genre, lues));
    }
    EXPECT_EQ(Octets().substr(0, sain.size()), sain);
  }
}

// An append cut short by the file-size limit: the file goes back to its
// size, the full-disk message is shown, and a replacement keeps the old
// palette live.
TEST_F(Bibliotheque, AjoutInterrompuParLaLimiteDeTaille) {
  Ajouter("ancienne", fppalv::kLegendeZones, 2);
  const std::string avant = Octets();
  const pid_t fils = fork();
  ASSERT_GE(fils, 0);
  if (fils == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limite{static_cast<rlim_t>(avant.size() + 100), static_cast<rlim_t>(avant.size() + 100)};
    setrlimit(RLIMIT_FSIZE, &limite);
    plateforme::EnregistreurBoites boites;
    boites.Repondre(IDOK);
    plateforme::DefinirEnregistreurBoites(&boites);
    std::vector<EntreePaletteValeurs> p(3);
    const bool ok = b.Enregistrer("ancienne", fppalv::kLegendeZones, p.data(), 3, 0);
    const bool message =
        boites.Boites().size() == 1 && std::strstr(boites.Boites()[0].texte.c_str(), "Disque plein ?") != nullptr;
    _exit(!ok && message ? 0 : 1);
  }
  int etat = 0;
  ASSERT_EQ(waitpid(fils, &etat, 0), fils);
  ASSERT_TRUE(WIFEXITED(etat));
  EXPECT_EQ(WEXITSTATUS(etat), 0);
  EXPECT_EQ(Octets(), avant);
  EXPECT_EQ(Noms(fppalv::kLegendeZones), (std::vector<std::string>{"ancienne#0"}));
}

// A new legend appended, a legend replaced (appended, then the old one
// marked deleted) and a deletion from the load dialog, each stopped part
// way: by a file-size limit that cuts its write in the middle of what it
// writes (what a full disk or a quota does), or by a disk that fails to
// force it there. The library is byte for byte as before and the message
// says the disk is full.
TEST_F(Bibliotheque, EcrituresInterrompuesLaissentLaBibliotheque) {
  Ajouter("ancienne", fppalv::kLegendeZones, 2);
  Ajouter("autre", fppalv::kLegendeLignes, 1);
  const std::string avant = Octets();
  Environnement.DefinirLangue(2);
  struct Francais {
    ~Francais() { Environnement.DefinirLangue(0); }
  } francais;
  enum class Ecriture { Ajouter, Remplacer, Supprimer };
  struct Cas {
    const char* quoi;
    Ecriture ecriture;
    long long limite;  // 0: no limit, the forcing fails
  } cas[] = {
      {"new legend, cut in its record", Ecriture::Ajouter, static_cast<long long>(avant.size()) + 412 / 2},
      {"replacement, cut in the new record", Ecriture::Remplacer, static_cast<long long>(avant.size()) + 412 + 100},
      {"deletion, cut in the live flag", Ecriture::Supprimer, 2},
      {"new legend, forcing fails", Ecriture::Ajouter, 0},
      {"replacement, forcing fails", Ecriture::Remplacer, 0},
      {"deletion, forcing fails", Ecriture::Supprimer, 0},
  };
  // 0 when the write was refused with the message of its cause: a full
  // disk where the size limit cut it, a disk that failed where the forcing
  // did.
  const auto Ecrire = [&](Ecriture ecriture, bool limite) {
    if (ecriture == Ecriture::Supprimer) {
      CDialogPalnomCharger charger(fppalv::kTousGenres, nullptr, repertoire.c_str());
      plateforme::Pilote p = plateforme::Pilote::Ouvrir(charger);
      if (!p.ChoisirTexte(IDC_PALNOM_LISTE, "ancienne")) return 2;
      // Yes to the deletion, then OK to the message.
      test::Boites().Repondre(IDYES);
      test::Boites().Repondre(IDOK);
      p.Touche(IDC_PALNOM_LISTE, VK_DELETE);
    } else {
      test::Boites().Repondre(IDOK);
      std::vector<EntreePaletteValeurs> p(3);
      const bool remplacer = ecriture == Ecriture::Remplacer;
      if (b.Enregistrer(remplacer ? "ancienne" : "nouvelle", fppalv::kLegendeZones, p.data(), 3, remplacer ? 0 : -1))
        return 3;
    }
    const auto& boites = test::Boites().Boites();
    const char* attendu = limite ? "Writing error ! No space left on device ?"
                                 : "Writing error ! The disk reported a failure (input/output error).";
    return !boites.empty() && boites.back().texte == attendu ? 0 : 4;
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    test::EcrireOctets(b.Chemin(), avant);
    int etat = -1;
    if (c.limite > 0) {
      etat = test::EnfantSousLimiteTaille(c.limite, [&] { return Ecrire(c.ecriture, true); });
    } else {
      test::DisqueEnPanne disque;
      etat = Ecrire(c.ecriture, false);
      test::Boites().Effacer();
    }
    EXPECT_EQ(etat, 0) << "2: not listed, 3: done, 4: not the message of the cause";
    EXPECT_EQ(Octets(), avant);
  }
}

// Two programs changing the library at once, each change held a moment
// between its reading and its writes, as the editors' Save and the
// dialogs' Delete change it: each program saves legends of its own and
// deletes every other one again, and both save one legend of a name they
// share, replacing the one their own listing found. Every legend reported
// saved is listed once, none reported deleted is live, the shared one is
// live once (a save made from a listing the other program's save followed
// is refused as made from a library that changed).
TEST_F(Bibliotheque, DeuxProgrammesNePerdentNiNeRendentAucunePalette) {
  Ajouter("ancienne", fppalv::kLegendeZones, 2);
  constexpr int kTours = 8;
  const auto Ordinal = [&](const std::string& nom) {
    for (const auto& p : b.Lister(fppalv::kTousGenres))
      if (p.nom == nom) return p.ordinal;
    return -1;
  };
  const std::vector<int> etats = test::EnParallele(2, [&](int rang) {
    ModificationSurPlace::AvantChangement = [] {
      const timespec pause{0, 2 * 1000 * 1000};
      nanosleep(&pause, nullptr);
    };
    // A save refused as made from a library that changed says so: here,
    // to nobody.
    test::Boites().surImprevue = nullptr;
    const std::vector<EntreePaletteValeurs> p(2);
    int echecs = 0;
    for (int i = 0; i < kTours; ++i) {
      const std::string nom = std::to_string(rang) + "-" + std::to_string(i);
      if (!b.Enregistrer(nom.c_str(), fppalv::kLegendeZones, p.data(), 1 + i % 2, -1)) ++echecs;
      if (i % 2 == 1 && !b.Supprimer(Ordinal(nom), nom.c_str())) ++echecs;
      b.Enregistrer("commune", fppalv::kLegendeLignes, p.data(), 1, Ordinal("commune"));
    }
    return echecs;
  });
  EXPECT_EQ(etats, (std::vector<int>{0, 0}));
  std::map<std::string, int> attendues = {{"ancienne", 1}, {"commune", 1}}, listees;
  for (int rang = 0; rang < 2; ++rang)
    for (int i = 0; i < kTours; i += 2) attendues[std::to_string(rang) + "-" + std::to_string(i)] = 1;
  for (const auto& p : b.Lister(fppalv::kTousGenres)) ++listees[p.nom];
  EXPECT_EQ(listees, attendues);
}

// A program that takes no lock spoils the count of a legend before the new
// one while a save is being made (after its reading, before its writes):
// the library walked again would not list the new legend, so the save is
// not reported done, the library named as damaged and left as that
// program left it.
TEST_F(Bibliotheque, UneSauvegardeQueLaBibliothequeNeMontrePasNEstPasFaite) {
  Ajouter("a", fppalv::kLegendeZones, 1);
  Ajouter("b", fppalv::kLegendeZones, 1);
  static std::string chemin;
  chemin = b.Chemin();
  struct Crochet {
    ~Crochet() { ModificationSurPlace::AvantChangement = nullptr; }
  } crochet;
  ModificationSurPlace::AvantChangement = [] {
    std::FILE* f = test::OuvrirEcriture(chemin, "r+b");
    const std::int32_t deux = 2;
    std::fseek(f, 108, SEEK_SET);
    std::fwrite(&deux, 4, 1, f);
    std::fclose(f);
  };
  std::string laisse = Octets();
  const std::int32_t deux = 2;
  std::memcpy(&laisse[108], &deux, 4);
  Environnement.DefinirLangue(2);
  struct Francais {
    ~Francais() { Environnement.DefinirLangue(0); }
  } francais;
  const std::vector<EntreePaletteValeurs> p(1);
  test::Boites().Repondre(IDOK);
  EXPECT_FALSE(b.Enregistrer("c", fppalv::kLegendeZones, p.data(), 1, -1));
  EXPECT_EQ(Octets(), laisse);
  ASSERT_EQ(test::Boites().Boites().size(), 1u);
  EXPECT_EQ(test::Boites().Boites()[0].texte,
            "The file " + b.Chemin() +
                " is damaged (it is not as this program writes it): it was not changed, so that nothing it holds "
                "is lost !");
}

TEST_F(Bibliotheque, EnregistrerRemplaceApresAvoirEcrit) {
  Ajouter("p", fppalv::kLegendeZones, 2);
  std::vector<EntreePaletteValeurs> p(1);
  ASSERT_TRUE(b.Enregistrer("p", fppalv::kLegendeSymboles, p.data(), 1, 0));
  EXPECT_EQ(Noms(fppalv::kTousGenres), (std::vector<std::string>{"p#1"}));
  EXPECT_TRUE(Noms(fppalv::kLegendeZones).empty());
}

TEST_F(Bibliotheque, BibliothequeSurUnDisquePlein) {
  if (!std::ifstream("/dev/full")) GTEST_SKIP() << "no /dev/full";
  ASSERT_EQ(symlink("/dev/full", b.Chemin().c_str()), 0);
  test::Boites().Repondre(IDOK);
  std::vector<EntreePaletteValeurs> p(1);
  EXPECT_FALSE(b.Enregistrer("x", fppalv::kLegendeZones, p.data(), 1, -1));
  ASSERT_EQ(test::Boites().Boites().size(), 1u);
  EXPECT_NE(test::Boites().Boites()[0].texte.find("fppalv"), std::string::npos);
}

}  // namespace

// A save of a new legend stopped at each of its writes (the program killed
// there), over a clean library and over one a save cut short left with a
// record cut part way, longer than the new one: the library lists what it
// did before, and the next save goes after its whole records, every legend
// kept. Never a library that refuses every later save.
TEST_F(Bibliotheque, SauvegardeArreteeAChaqueEcriture) {
  Ajouter("A", fppalv::kLegendeZones, 2);
  const std::string propre = Octets();
  Ajouter("coupe", fppalv::kLegendeZones, 5);
  const std::string coupee = Octets().substr(0, propre.size() + fppalv::kTailleEntete + 2 * fppalv::kTailleEntree);
  const auto Listees = [&] {
    std::map<std::string, int> n;
    for (const auto& p : b.Lister(fppalv::kTousGenres)) ++n[p.nom];
    return n;
  };
  const std::vector<EntreePaletteValeurs> p(1);
  for (const std::string& octets : {propre, coupee}) {
    for (int n = 1;; ++n) {
      SCOPED_TRACE((octets == propre ? std::string("clean") : std::string("cut tail")) + ", stopped at write " +
                   std::to_string(n));
      test::EcrireOctets(b.Chemin(), octets);
      std::map<std::string, int> avant = Listees();
      const int etat = test::EnfantArreteALEcriture(
          n, [&] { return b.Ajouter("N", fppalv::kLegendeZones, p.data(), 1) ? 1 : 2; });
      ASSERT_TRUE(etat == 0 || etat == 1) << etat;
      if (etat == 1) {
        avant["N"] = 1;
        EXPECT_EQ(Listees(), avant);
        break;
      }
      EXPECT_EQ(Listees(), avant);
      EXPECT_TRUE(b.Ajouter("M", fppalv::kLegendeZones, p.data(), 1));
      avant["M"] = 1;
      EXPECT_EQ(Listees(), avant);
      ASSERT_LT(n, 10);
    }
  }
}

// A record cut part way that another record follows whole (an append that
// stopped, then an append by a program that writes at the end of the file
// whatever it holds): the whole record may lie at any place of the bytes
// after the whole records, not only where the cut one's entries would end.
// A save refuses, or cuts off only bytes that hold no whole record.
TEST_F(Bibliotheque, UnEnregistrementEntierApresUnEnregistrementCoupeNEstJamaisCoupe) {
  const auto trois = VersPalette(std::vector<EntreeLegende>(3, Entree("1", "un", RGB(1, 2, 3))), fppalv::kLegendeZones);
  ASSERT_TRUE(b.Ajouter("a", fppalv::kLegendeZones, trois.data(), 1));
  const std::string sain = Octets();
  ASSERT_TRUE(b.Ajouter("x", fppalv::kLegendeZones, trois.data(), 3));
  const std::string x = Octets().substr(sain.size());
  ASSERT_EQ(x.size(), 412u + 3 * 264);
  const std::size_t tailleC = 412 + 264;
  for (const int entreesY : {0, 1}) {
    std::remove(b.Chemin().c_str());
    ASSERT_TRUE(b.Ajouter("y", fppalv::kLegendeZones, trois.data(), entreesY));
    const std::string y = Octets();
    int perdus = 0, premier = -1;
    for (std::size_t coupe = 1; coupe < x.size(); ++coupe) {
      const std::string octets = sain + x.substr(0, coupe) + y;
      test::EcrireOctets(b.Chemin(), octets);
      test::Boites().Repondre(IDOK);
      const bool sauve = b.Enregistrer("c", fppalv::kLegendeZones, trois.data(), 1, -1);
      test::Boites().Effacer();
      const std::string apres = Octets();
      // Where the save went: after the bytes it kept, which are the file's
      // as they were; what it cut off holds no whole record y.
      const bool perdu = sauve ? apres.size() < tailleC || octets.compare(0, apres.size() - tailleC, apres, 0,
                                                                          apres.size() - tailleC) != 0 ||
                                     octets.find(y, apres.size() - tailleC) != std::string::npos
                               : apres != octets;
      if (perdu && perdus++ == 0) premier = static_cast<int>(coupe);
    }
    EXPECT_EQ(perdus, 0) << "a record of " << entreesY << " entries cut off after " << perdus
                         << " of the cuts, the first at " << premier << " bytes of the cut record";
  }
}

// The library replaced whole by another program (a copy renamed over it)
// between the reading a save is made from and its writes: the save is not
// reported done where the library at its name does not list it.
TEST_F(Bibliotheque, UneSauvegardeDansUnFichierRemplaceNEstPasFaite) {
  const std::vector<EntreePaletteValeurs> p(1);
  ASSERT_TRUE(b.Ajouter("a", fppalv::kLegendeZones, p.data(), 1));
  EchecSurPlace echec;
  bool sauve = false;
  {
    const test::RemplaceeAuChangement remplacee(b.Chemin());
    sauve = b.Ajouter("nouveau", fppalv::kLegendeZones, p.data(), 1, &echec);
  }
  bool listee = false;
  for (const auto& l : b.Lister(fppalv::kTousGenres)) listee = listee || l.nom == "nouveau";
  EXPECT_FALSE(sauve);
  EXPECT_FALSE(listee);
  EXPECT_EQ(echec.cause, EchecSurPlace::Cause::Perime);
}

// A legend saved under a name the library keeps otherwise than typed (its
// trailing blanks dropped, cut to the field's 100 bytes), by a caller that
// found no palette to replace, where one of the name kept lies there: not
// saved beside it (two listed, the older one loaded), the older one kept.
TEST(PalettesValeursNom, UnNomQueLaBibliothequeGardeAutrementNeCacheNiNeDoubleUneLegende) {
  const std::string cent(100, 'n');
  const struct {
    const char* quoi;
    std::string garde, tape;
  } cas[] = {
      {"trailing blank", "abc", "abc "},
      {"longer than the field", cent, cent + "xyz"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.quoi);
    const std::string repertoire = test::Temporaire() + "/" + std::to_string(&c - cas);
    ASSERT_EQ(mkdir(repertoire.c_str(), 0755), 0);
    BibliothequePalettes b(repertoire.c_str());
    std::vector<EntreePaletteValeurs> ancienne(1), nouvelle(1);
    ancienne[0].Couleur1 = 111;
    nouvelle[0].Couleur1 = 222;
    ASSERT_TRUE(b.Ajouter(c.garde.c_str(), fppalv::kLegendeZones, ancienne.data(), 1));
    test::Boites().surImprevue = nullptr;
    EXPECT_FALSE(b.Enregistrer(c.tape.c_str(), fppalv::kLegendeZones, nouvelle.data(), 1, -1));
    test::Boites().Effacer();
    int listees = 0;
    for (const auto& l : b.Lister(fppalv::kTousGenres)) listees += l.nom == c.garde;
    EXPECT_EQ(listees, 1);
    std::vector<EntreePaletteValeurs> lues;
    ASSERT_TRUE(b.Lire(c.garde.c_str(), fppalv::kLegendeZones, lues));
    EXPECT_EQ(lues[0].Couleur1, 111);
  }
}
