// Remote databases: the same database served over HTTP and FTP on
// 127.0.0.1 opens to what it opens to locally.
#include "database/Dictionnaire.h"
#include "database/FenetreEtude.h"
#include "database/SessionBase.h"

#include "geodesy/Projection.h"
#include "platform/Fichier.h"
#include "platform/InternetSession.h"
#include "tests/common/BaseEssai.h"
#include "tests/common/ServeurEssai.h"

#include <chrono>
#include <memory>
#include <string>

namespace {

// Fixture for the remote tests. It builds a test database and a user directory under a temporary
// root, and keeps a test::RacineEssai on that root until TearDown.
class DistanteInterop : public ::testing::Test {
 protected:
  // Every file must exist before a test starts a server on racine_/base, because the servers serve
  // what is already on disk.
  void SetUp() override {
    racine_ = test::Temporaire();
    test::EcrireBaseEssai(racine_ + "/base/essai");
    // Writes a finalised Mercator projection to Projection.txt, and HttpEtFtpCommeEnLocal expects
    // it to open as ProjectionBase type 5.
    CProjection mercator;
    mercator.DefinirType(CProjection::TypeMercator);
    mercator.Finaliser();
    std::FILE* f = test::OuvrirEcriture((racine_ + "/base/essai/Projection.txt").c_str(), "wt");
    mercator.EcrireVecteur(f);
    std::fclose(f);
    // Every test passes "users/dupont" as the last argument of Ouvrir, so this directory has to
    // exist first.
    test::Executer("mkdir -p '" + racine_ + "/users/dupont'");
    dans_ = std::make_unique<test::RacineEssai>(racine_);
  }
  void TearDown() override { dans_.reset(); }

  std::string racine_;
  std::unique_ptr<test::RacineEssai> dans_;
};

// Compares a session opened from a server with the same database opened from disk, field by field.
// Relations and attributes are indexed from 1 through their counts inclusive.
void Comparer(const SessionBase& locale, const SessionBase& distante) {
  EXPECT_EQ(distante.Distante, 1);
  EXPECT_NE(distante.ConnexionInternet, nullptr);
  EXPECT_EQ(distante.Estampille, locale.Estampille);
  EXPECT_EQ(std::string(distante.DatumBase.Nom.GetString()), locale.DatumBase.Nom.GetString());
  EXPECT_EQ(distante.DatumReconnu, locale.DatumReconnu);
  EXPECT_EQ(distante.ProjectionBase->Type, locale.ProjectionBase->Type);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(distante.FenetreEtudeCourante->Emprise[k], locale.FenetreEtudeCourante->Emprise[k]);
    EXPECT_EQ(distante.FenetreEtudeCourante->Fenetre[k], locale.FenetreEtudeCourante->Fenetre[k]);
  }
  // This is ASSERT rather than EXPECT so that, when the counts differ, the function returns before
  // the loop reads past the remote relation array.
  ASSERT_EQ(distante.NombreRelations, locale.NombreRelations);
  for (int k = 1; k <= locale.NombreRelations; ++k) {
    const RelationDico& l = *locale.Relations[k];
    const RelationDico& d = *distante.Relations[k];
    EXPECT_STREQ(d.Nom, l.Nom);
    EXPECT_EQ(d.Type, l.Type);
    EXPECT_EQ(d.PositionBloc, l.PositionBloc);
    // Remote file names are bare; local ones carry the database directory.
    if (l.Type != 5) {
      EXPECT_EQ(std::string(locale.CheminBase) + "/" + d.Fichier1, l.Fichier1);
    }
    // This guards the attribute loop the same way the relation count check guards the relation
    // loop.
    ASSERT_EQ(d.NombreAttributs, l.NombreAttributs);
    for (int a = 1; a <= l.NombreAttributs; ++a) {
      EXPECT_STREQ(d.Attributs[a]->Nom, l.Attributs[a]->Nom);
      EXPECT_EQ(d.Attributs[a]->Position, l.Attributs[a]->Position);
      EXPECT_EQ(d.Attributs[a]->PremiereValeur, l.Attributs[a]->PremiereValeur);
    }
  }
}

}  // namespace

TEST_F(DistanteInterop, HttpEtFtpCommeEnLocal) {
  SessionBase locale;
  ASSERT_EQ(locale.Ouvrir("essai", "base/essai", "tous", "Dupont", "users/dupont"), 1);
  ASSERT_EQ(locale.ProjectionBase->Type, 5);
  // The same checks run over HTTP and then over FTP, each against a server that lives for one pass
  // only.
  for (auto genre : {test::ServeurEssai::Http, test::ServeurEssai::Ftp}) {
    test::ServeurEssai serveur(genre, racine_ + "/base");
    ASSERT_TRUE(serveur.Pret());
    const std::string adresse = serveur.Adresse() + "/essai";
    // Failures carry the server address, which tells the HTTP pass from the FTP pass.
    SCOPED_TRACE(adresse);

    // The views as the open dialog lists them.
    CInternetSession session;
    std::unique_ptr<CInternetFile> acces(
        session.OpenURL((adresse + "/fpacc").c_str(), 1, INTERNET_FLAG_TRANSFER_BINARY));
    ASSERT_NE(acces, nullptr);
    // LireFpaccDistant below reads from the same stream, after this header read.
    EXPECT_EQ(SessionBase::LireEnteteFpaccDistant(acces.get()), 3);
    AccesRelationFpacc vue;
    // Starting at -1 proves that LireFpaccDistant wrote the flag.
    int drapeau = -1;
    EXPECT_EQ(SessionBase::LireFpaccDistant(acces.get(), "adm", drapeau, vue), 1);
    EXPECT_EQ(drapeau, 1);

    // Taking the snapshot after the fpacc read means the difference counts only the requests made
    // by Ouvrir.
    const long long avant = CInternetSession::NombreRequetes();
    SessionBase distante;
    ASSERT_EQ(distante.Ouvrir("essai", adresse.c_str(), "tous", "Dupont", "users/dupont"), 1);
    Comparer(locale, distante);
    // base (header), essai_Datum.txt, essai_Projection.txt (missing),
    // Projection.txt, base (dictionary), fpacc.
    EXPECT_EQ(CInternetSession::NombreRequetes() - avant, 6);
    // Closing the session must release the internet connection.
    distante.Fermer();
    EXPECT_EQ(distante.ConnexionInternet, nullptr);
  }
}

TEST_F(DistanteInterop, DatumAbsentEtPageDErreur) {
  // Neither datum file on the server: the 404 pages are not read as datum
  // files, the datum is "Inconnu".
  plateforme::SupprimerFichier((racine_ + "/base/essai/essai_Datum.txt").c_str());
  test::ServeurEssai serveur(test::ServeurEssai::Http, racine_ + "/base");
  ASSERT_TRUE(serveur.Pret());
  SessionBase b;
  ASSERT_EQ(b.Ouvrir("essai", (serveur.Adresse() + "/essai").c_str(), "tous", "Dupont", "users/dupont"), 1);
  EXPECT_EQ(std::string(b.DatumBase.Nom.GetString()), "Inconnu");
  EXPECT_EQ(b.DatumReconnu, 0);
  CInternetSession session;
  // A missing path yields no file object over both HTTP and FTP.
  EXPECT_EQ(session.OpenURL((serveur.Adresse() + "/essai/absent").c_str()), nullptr);
  test::ServeurEssai ftp(test::ServeurEssai::Ftp, racine_ + "/base");
  ASSERT_TRUE(ftp.Pret());
  EXPECT_EQ(session.OpenURL((ftp.Adresse() + "/essai/absent").c_str()), nullptr);
}

// Opening a database on a port where nothing listens must fail quickly, showing one message and
// leaving the session closed.
TEST_F(DistanteInterop, PortFerme) {
  // Nothing listens: every attempt is refused at once, the open fails with
  // the dictionary message well within the connect time-outs.
  const std::string adresse = "http://127.0.0.1:" + std::to_string(test::PortLibre()) + "/essai";
  // Queues the answer for the message box that the failed open is expected to show.
  test::Boites().Repondre(IDOK);
  SessionBase b;
  const auto debut = std::chrono::steady_clock::now();
  EXPECT_EQ(b.Ouvrir("essai", adresse.c_str(), "tous", "Dupont", "users/dupont"), 0);
  const double secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
  // The bound allows half a second for each attempt; for example, kEssaisConnexion = 2 gives 1.5
  // s.
  EXPECT_LT(secondes, 0.5 * (SessionBase::kEssaisConnexion + 1));
  // Exactly one box is allowed, so retries must not each report the failure.
  ASSERT_EQ(test::Boites().Boites().size(), 1u);
  EXPECT_EQ(test::Boites().Boites()[0].texte, "Impossible d'ouvrir le dictionnaire de la base Orbeth !");
  // A failed open leaves the session neither open nor holding a connection.
  EXPECT_EQ(b.Ouverte, 0);
  EXPECT_EQ(b.ConnexionInternet, nullptr);
}
