#include "platform/FenetreQt.h"
#include "platform/MessageBox.h"

#include "tests/common/Test.h"

#include <gtest/gtest-spi.h>

#include <QApplication>

TEST(BoiteMessage, IconesImplicitesEtTitre) {
  struct Cas {
    UINT type;
    UINT montre;
  } cas[] = {
      {MB_OK, MB_OK | MB_ICONEXCLAMATION},
      {MB_OKCANCEL, MB_OKCANCEL | MB_ICONEXCLAMATION},
      {MB_YESNO, MB_YESNO | MB_ICONQUESTION},
      {MB_YESNOCANCEL | MB_DEFBUTTON2, MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2},
      {MB_OK | MB_ICONSTOP, MB_OK | MB_ICONSTOP},
      {MB_YESNO | MB_ICONINFORMATION, MB_YESNO | MB_ICONINFORMATION},
  };
  for ([[maybe_unused]] const Cas& c : cas) test::Boites().Repondre(IDOK);
  for (const Cas& c : cas) AfxMessageBox("texte", c.type);
  ASSERT_EQ(test::Boites().Boites().size(), std::size(cas));
  for (std::size_t i = 0; i < std::size(cas); ++i) {
    EXPECT_EQ(test::Boites().Boites()[i].type, cas[i].montre) << i;
    EXPECT_EQ(test::Boites().Boites()[i].titre, "Vantrel");
  }
}

TEST(BoiteMessage, ReponsesScripteesEtChaineRessource) {
  test::Boites().Repondre(IDNO);
  test::Boites().Repondre(IDOK);
  EXPECT_EQ(AfxMessageBox("Enregistrer les modifications ?", MB_YESNOCANCEL), IDNO);
  EXPECT_EQ(AfxMessageBox(61218u, MB_ICONSTOP), IDOK);
  EXPECT_EQ(test::Boites().Boites()[1].texte, "Screen resolution must be 800 by 600 minimum to use Orbeth !");
  MessageBeep(0);
  EXPECT_EQ(test::Boites().NombreBips(), 1);
}

TEST(BoiteMessage, BoiteNonScripteeFaitEchouerLeTest) {
  int reponse = 0;
  EXPECT_NONFATAL_FAILURE(reponse = AfxMessageBox("Inattendue", MB_YESNOCANCEL), "unscripted message box");
  // Answered by its cancelling button instead of blocking.
  EXPECT_EQ(reponse, IDCANCEL);
  EXPECT_NONFATAL_FAILURE(reponse = AfxMessageBox("Inattendue", MB_YESNO), "unscripted message box");
  EXPECT_EQ(reponse, IDNO);
}

// Boxes that only inform are held until the outermost holder ends, in their
// order; a box that asks cannot wait and shows the held ones before itself.
TEST(BoiteMessage, BoitesRetenuesJusquALaFin) {
  test::Boites().Repondre(IDOK);
  test::Boites().Repondre(IDYES);
  test::Boites().Repondre(IDOK);
  test::Boites().Repondre(IDOK);
  const auto textes = [] {
    std::string t;
    for (const auto& b : test::Boites().Boites()) t += b.texte + ";";
    return t;
  };
  {
    plateforme::BoitesRetenues dehors;
    EXPECT_EQ(AfxMessageBox("un", MB_OK | MB_ICONSTOP), IDOK);
    EXPECT_EQ(textes(), "");
    EXPECT_EQ(AfxMessageBox("deux ?", MB_YESNO), IDYES);
    EXPECT_EQ(textes(), "un;deux ?;");
    {
      plateforme::BoitesRetenues dedans;
      AfxMessageBox("trois");
    }
    AfxMessageBox("quatre");
    EXPECT_EQ(textes(), "un;deux ?;");
  }
  EXPECT_EQ(textes(), "un;deux ?;trois;quatre;");
  EXPECT_EQ(test::Boites().Boites()[0].type, MB_OK | MB_ICONSTOP);
}

// A box shown while no window has the focus (a bare X server, a start
// refused once the frame exists) belongs to the main window, so that it
// stays above it instead of appearing behind.
TEST(BoiteMessage, ProprietaireSansFenetreActive) {
  ASSERT_EQ(QApplication::activeWindow(), nullptr);
  EXPECT_EQ(plateforme::ProprietaireBoite(), nullptr);
  CWnd principale;
  ASSERT_TRUE(principale.Create(nullptr, "Vantrel", WS_OVERLAPPED | WS_CAPTION, CRect(0, 0, 200, 100), nullptr, 0));
  plateforme::DefinirFenetrePrincipale(&principale);
  EXPECT_EQ(plateforme::ProprietaireBoite(), plateforme::Widget(principale.m_hWnd));
  plateforme::DefinirFenetrePrincipale(nullptr);
}
