// The maps collection: a document whose header has no window is given one
// when the collection is drawn, its header rewritten from a reading of the
// document; another program's save of it is never undone by that, and a
// repair that fails is said once, not at every paint.
#include "shell/Cartotheque.h"

#include "commun/EnvironnementAffichage.h"
#include "database/FenetreEtude.h"
#include "database/SessionBase.h"
#include "document/DocumentVecteur.h"
#include "document/RemplacementFichiers.h"
#include "geodesy/Projection.h"
#include "platform/DC.h"
#include "platform/Fichier.h"
#include "platform/Lieu.h"
#include "platform/ObjetsGdi.h"
#include "tests/common/Test.h"
#include "tests/shell/CadreCommandes.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace {

// The other program, told to save once the document's lock is free after
// its reading, and given two seconds to be done.
struct AutreProgramme {
  std::string verrou;  // the document's lock file
  int dire = -1, fait = -1;
  bool parle = false, sauveAvant = false;
} Autre;

// Whether nobody holds the lock (looked at without the platform, whose
// calls come here).
bool VerrouLibre() {
  const int fd = open(Autre.verrou.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return true;
  const bool libre = flock(fd, LOCK_EX | LOCK_NB) == 0;
  close(fd);
  return libre;
}

void SauvegardeAutreProgramme() {
  if (Autre.parle || !DocumentCourant.Ouvert || !VerrouLibre()) return;
  Autre.parle = true;
  const char go = 1;
  if (write(Autre.dire, &go, 1) != 1) return;
  pollfd attente{Autre.fait, POLLIN, 0};
  Autre.sauveAvant = poll(&attente, 1, 2000) == 1;
}

// Writes the points document `base` (two objects, keyed, its next
// automatic key 31), then takes the window line out of its header.
void EcrireDocumentSansFenetre(const std::string& base) {
  CDocumentVecteur& d = DocumentCourant;
  ASSERT_EQ(d.CreerEntete("Essai", 0, "moi", 2, 1, 10), 1);
  for (const double x : {100.0, 200.0}) {
    const int i = d.NombreObjets++;
    d.Coordonnees[2 * i] = x;
    d.Coordonnees[2 * i + 1] = 5000.0 + x;
    d.EcrireCleValeur(i, x < 150.0 ? "A" : "B", 0.0);
  }
  d.Ouvert = 1;
  d.CleValeurInitiale = 31;
  std::strcpy(d.Chemin, base.c_str());
  ASSERT_EQ(d.EcrireFichiers(), 1);
  d.Reinitialiser();
  std::string entete = test::LireOctets(base + ".car");
  const std::size_t wind = entete.find(".Wind ");
  ASSERT_NE(wind, std::string::npos);
  entete.erase(wind, entete.find('\n', wind) + 1 - wind);
  test::EcrireOctets(base + ".car", entete);
}

// Draws the collection of the folder `collection` into a bitmap, as a paint
// of the view does.
void Tracer(const std::string& collection) {
  CDC ecran, dc;
  CBitmap image;
  ecran.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  dc.CreateCompatibleDC(&ecran);
  image.CreateCompatibleBitmap(&ecran, 400, 300);
  dc.SelectObject(&image);
  EXPECT_TRUE(plateforme::ChangerRepertoire(collection.c_str()));
  TracerCartotheque(&dc);
  plateforme::ChangerRepertoire(RepertoireDemarrage);
}

}  // namespace

// Another program that saves the document as soon as nobody holds its lock
// once the header's repair has read it: the lock is held from the reading
// to the write, and the save lands after the repair, the header it wrote
// (its window, its next automatic key) kept whole.
TEST(Cartotheque, ReparationDEnteteEtSauvegardeDUnAutreProgramme) {
  testcadre::CadreCommandes cadre(2);
  BaseOuverte.ProjectionBase = new CProjection();
  BaseOuverte.FenetreEtudeCourante->DefinirEmprise(-600, 3000, 600, 2400);
  const std::string dossier = test::Temporaire(), collection = dossier + "/carto", base = collection + "/Essai";
  ASSERT_TRUE(plateforme::CreerRepertoire(collection.c_str()));
  CDocumentVecteur& d = DocumentCourant;
  ASSERT_NO_FATAL_FAILURE(EcrireDocumentSansFenetre(base));

  // The other program has the document open, moved and with another next
  // key, and saves it when told; it keeps aside the header its save wrote.
  int dire[2], fait[2];
  ASSERT_EQ(pipe(dire), 0);
  ASSERT_EQ(pipe(fait), 0);
  std::fflush(nullptr);
  const pid_t enfant = fork();
  ASSERT_GE(enfant, 0);
  if (enfant == 0) {
    alarm(60);
    close(dire[1]);
    close(fait[0]);
    if (!d.LireDocument(base.c_str())) _exit(2);
    for (int i = 0; i < d.NombreObjets; ++i) d.Coordonnees[2 * i] += 300.0;
    d.CleValeurInitiale = 501;
    d.Modifie = 1;
    char go = 0;
    if (read(dire[0], &go, 1) != 1) _exit(3);
    if (d.EcrireFichiers() != 1) _exit(4);
    test::EcrireOctets(dossier + "/attendu", test::LireOctets(base + ".car"));
    const char fin = 1;
    _exit(write(fait[1], &fin, 1) == 1 ? 0 : 5);
  }
  close(dire[0]);
  close(fait[1]);
  Autre = AutreProgramme{fichiers::VerrouDocument(base), dire[1], fait[0]};
  plateforme::AvantAppelFichier = SauvegardeAutreProgramme;
  Tracer(collection);
  plateforme::AvantAppelFichier = nullptr;
  const std::string reparee = test::LireOctets(base + ".car");
  if (!Autre.parle) {
    const char go = 1;
    EXPECT_EQ(write(dire[1], &go, 1), 1);
  }
  int etat = 0;
  ASSERT_EQ(waitpid(enfant, &etat, 0), enfant);
  close(dire[1]);
  close(fait[0]);
  EXPECT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0) << etat;
  EXPECT_FALSE(Autre.parle) << "the lock was free between the reading and the write"
                            << (Autre.sauveAvant ? ", and the other save landed there" : "");
  EXPECT_NE(reparee.find(".Wind "), std::string::npos) << "the header was not repaired";
  const std::string attendu = test::LireOctets(dossier + "/attendu");
  EXPECT_NE(attendu.find(".CleValeurInitiale 501"), std::string::npos);
  EXPECT_EQ(test::LireOctets(base + ".car"), attendu);
  delete BaseOuverte.ProjectionBase;
  BaseOuverte.ProjectionBase = nullptr;
}

// A header whose repair fails, the collection's folder read-only or the
// document unreadable (a data file gone): the failure is said once, at the
// first paint; the paints after it leave the header alone, with no message
// (each would otherwise read the document again and say it again, a box
// that itself brings the next paint).
TEST(Cartotheque, UneReparationQuiEchoueNEstDiteQuUneFois) {
  testcadre::CadreCommandes cadre(2);
  BaseOuverte.ProjectionBase = new CProjection();
  BaseOuverte.FenetreEtudeCourante->DefinirEmprise(-600, 3000, 600, 2400);
  for (const bool lectureSeule : {true, false}) {
    SCOPED_TRACE(lectureSeule ? "read-only folder" : "data file gone");
    const std::string collection = test::Temporaire() + (lectureSeule ? "/seule" : "/sans"),
                      base = collection + "/Essai";
    ASSERT_TRUE(plateforme::CreerRepertoire(collection.c_str()));
    ASSERT_NO_FATAL_FAILURE(EcrireDocumentSansFenetre(base));
    if (!lectureSeule) {
      ASSERT_EQ(unlink((base + ".pt").c_str()), 0);
    }
    const std::string entete = test::LireOctets(base + ".car");
    if (lectureSeule) {
      ASSERT_EQ(chmod(collection.c_str(), 0555), 0);
    }
    // Read-only for the tests' own user too where they run as root: the
    // paints are made by another user.
    const int boites = test::EnfantComme(lectureSeule ? 1000 : 0, [&] {
      test::Boites().surImprevue = nullptr;
      for (int paint = 0; paint < 3; ++paint) Tracer(collection);
      return static_cast<int>(test::Boites().Boites().size());
    });
    chmod(collection.c_str(), 0755);
    EXPECT_EQ(boites, 1);
    EXPECT_EQ(test::LireOctets(base + ".car"), entete);
  }
  delete BaseOuverte.ProjectionBase;
  BaseOuverte.ProjectionBase = nullptr;
}
