// The Projection menu through the real frame: its check marks follow the
// current projection, a type command changes it and refreshes, a cancelled
// sheet changes nothing, and image descriptions carry projections.
#include "shell/MainFrame.h"

#include "commun/EnvironnementAffichage.h"
#include "database/FenetreEtude.h"
#include "database/SessionBase.h"
#include "document/DocumentVecteur.h"
#include "geodesy/EditerProjection.h"
#include "geodesy/Projection.h"
#include "platform/FrameWnd.h"
#include "platform/Menu.h"
#include "platform/PiloteDialogue.h"
#include "shell/ProjectionFichiers.h"
#include "tests/shell/CadreCommandes.h"
#include "tests/common/Test.h"

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kProjection = 2;
using Chemin = std::vector<int>;

struct Cadre : testcadre::CadreCommandes {
  Cadre() : CadreCommandes(2) {
    BaseOuverte.ProjectionBase = new CProjection();
    BaseOuverte.FenetreEtudeCourante->DefinirEmprise(-600, 3000, 600, 2400);
    Environnement.LargeurClient = 400;
    Environnement.HauteurClient = 300;
    BaseOuverte.FenetreEtudeCourante->DefinirFenetre(BaseOuverte.ProjectionBase, 0, 0, 600, 450, 400, 300);
    if (cadre) cadre->ActiverMenus();
  }
  ~Cadre() {
    delete BaseOuverte.ProjectionBase;
    BaseOuverte.ProjectionBase = nullptr;
  }
  // Every checked entry of the Projection popup, as positions from it.
  std::set<Chemin> Coches() {
    std::set<Chemin> r;
    Parcourir(cadre->GetMenu()->GetSubMenu(kProjection), {}, r);
    return r;
  }
  static void Parcourir(CMenu* m, const Chemin& chemin, std::set<Chemin>& r) {
    if (!m) return;
    for (int i = 0; i < m->GetMenuItemCount(); ++i) {
      Chemin c = chemin;
      c.push_back(i);
      if (m->GetMenuState(i, MF_BYPOSITION) & MF_CHECKED) r.insert(c);
      Parcourir(m->GetSubMenu(i), c, r);
    }
  }
};

std::string Vecteur(CProjection& p) {
  CVecteurProjection v;
  p.ExporterVecteur(v);
  std::string s;
  char t[64];
  for (double x : v.Valeurs) {
    std::snprintf(t, sizeof t, "%.15f\n", x);
    s += t;
  }
  return s;
}

}  // namespace

TEST(MenuProjection, CochesSelonLaProjection) {
  Cadre c;
  ASSERT_NE(c.cadre, nullptr);
  CProjection& p = *BaseOuverte.ProjectionBase;
  struct Cas {
    const char* nom;
    int code;  // EditerProjection's code (a preset, no sheet), or a type set directly
    bool preset;
    std::set<Chemin> coches;
  };
  // Lambert popup at 1 (Lambert93 at 7 in it), Cylindricals at 6 (UTM at 0,
  // Gauss at 3), Conics at 8 (its Lambert at 0, Albers at 1), Azimuthals at 9.
  const Cas cas[] = {
      {"Lambert93", 20, true, {{1}, {1, 7}, {8}, {8, 0}, {8, 0, 7}}},
      {"Lambert II", 10, true, {{1}, {1, 4}, {8}, {8, 0}, {8, 0, 4}}},
      {"CC44", 24, true, {{1}, {1, 17}, {8}, {8, 0}, {8, 0, 17}}},
      {"geographic", CProjection::TypeGeographique, false, {{0}}},
      {"UTM", CProjection::TypeUtm, false, {{2}, {6}, {6, 0}}},
      {"Web Mercator", CProjection::TypeWebMercator, false, {{4}, {6}, {6, 2}}},
      {"Gauss", CProjection::TypeGauss, false, {{6}, {6, 3}}},
      {"Albers", CProjection::TypeAlbers, false, {{8}, {8, 1}}},
      {"Lambert azimuthal", CProjection::TypeLambertAzimutale, false, {{9}, {9, 2}}},
      {"Miller", CProjection::TypeMiller, false, {}},
      {"decimal degrees", CProjection::TypeDegresDecimaux, false, {}},
  };
  for (const Cas& k : cas) {
    if (k.preset) {
      ASSERT_EQ(EditerProjection(k.code, p, BaseOuverte.DatumBase), 1) << k.nom;
    } else {
      p.DefinirType(k.code);
      p.Finaliser();
    }
    c.cadre->CocherMenuProjection();
    EXPECT_EQ(c.Coches(), k.coches) << k.nom;
  }
}

TEST(MenuProjection, CommandeDeTypeEtAnnulation) {
  Cadre c;
  ASSERT_NE(c.cadre, nullptr);
  CProjection& p = *BaseOuverte.ProjectionBase;
  DocumentCourant.Modifie = 0;
  c.cadre->CocherMenuProjection();
  const auto avant = c.Coches();
  // The UTM sheet cancelled: nothing changes.
  test::Dialogues().RepondreFeuille([](plateforme::Pilote& f) { f.Annuler(); });
  ASSERT_TRUE(plateforme::ChoisirMenu(c.cadre, {kProjection, 2}));
  EXPECT_EQ(p.Type, CProjection::TypeGeographique);
  EXPECT_EQ(DocumentCourant.Modifie, 0);
  EXPECT_EQ(c.Coches(), avant);
  // Lambert93 (no sheet): the projection, the window, the flags, the marks,
  // even without a document.
  const double echelle = BaseOuverte.FenetreEtudeCourante->EchelleInverse;
  ASSERT_TRUE(plateforme::ChoisirMenu(c.cadre, {kProjection, 1, 7}));
  EXPECT_EQ(p.Type, CProjection::TypeLambertSecante);
  EXPECT_EQ(p.ReconnaitreVariante(), 20);
  EXPECT_EQ(DocumentCourant.Modifie, 1);
  EXPECT_EQ(DocumentCourant.ARedessiner, 1);
  EXPECT_NE(BaseOuverte.FenetreEtudeCourante->EchelleInverse, echelle);
  EXPECT_EQ(c.Coches(), (std::set<Chemin>{{1}, {1, 7}, {8}, {8, 0}, {8, 0, 7}}));
  // Miller is grey: it cannot be chosen.
  EXPECT_FALSE(plateforme::ChoisirMenu(c.cadre, {kProjection, 6, 4}));
}

TEST(MenuProjection, DescriptionDImage) {
  Cadre c;
  ASSERT_NE(c.cadre, nullptr);
  CProjection utm, l93;
  utm.DefinirType(CProjection::TypeUtm);
  utm.Finaliser();
  ASSERT_EQ(EditerProjection(20, l93, BaseOuverte.DatumBase), 1);
  const std::string d = test::Temporaire();
  test::EcrireOctets(d + "/deux.car", ".Resolution 2.5\n.Projection\n" + Vecteur(utm) + ".Xbas 10\n.Projection\n" +
                                          Vecteur(l93) + ".Ybas 20\n");
  test::EcrireOctets(d + "/sans.car", ".Resolution 2.5\n.Xbas 10\n");
  std::string court = Vecteur(utm);
  court.resize(court.rfind('\n', court.size() - 2) + 1);  // 19 values
  test::EcrireOctets(d + "/court.car", ".Projection\n" + court + ".Xbas 10\n");
  CProjection& p = *BaseOuverte.ProjectionBase;

  // Two blocks: both applied in turn, the last one holds.
  test::Dialogues().RepondreFichier(d + "/deux.car");
  c.cadre->SendMessage(WM_COMMAND, 32671, 0);
  EXPECT_EQ(p.Type, CProjection::TypeLambertSecante);
  EXPECT_EQ(p.ReconnaitreVariante(), 20);
  EXPECT_EQ(c.Coches(), (std::set<Chemin>{{1}, {1, 7}, {8}, {8, 0}, {8, 0, 7}}));

  // No block: nothing changes, nothing is said.
  DocumentCourant.Modifie = 0;
  test::Dialogues().RepondreFichier(d + "/sans.car");
  c.cadre->SendMessage(WM_COMMAND, 32671, 0);
  EXPECT_EQ(p.ReconnaitreVariante(), 20);
  EXPECT_EQ(DocumentCourant.Modifie, 0);

  // A short block: the read error, the projection as it was.
  test::Boites().Repondre(IDOK);
  test::Dialogues().RepondreFichier(d + "/court.car");
  c.cadre->SendMessage(WM_COMMAND, 32671, 0);
  ASSERT_EQ(test::Boites().Boites().size(), 1u);
  EXPECT_NE(test::Boites().Boites()[0].texte.find("Error reading the file"), std::string::npos);
  EXPECT_EQ(p.ReconnaitreVariante(), 20);
  EXPECT_EQ(DocumentCourant.Modifie, 0);

  // Cancel of the file dialog: nothing.
  test::Dialogues().AnnulerFichier();
  c.cadre->SendMessage(WM_COMMAND, 32671, 0);
  EXPECT_EQ(p.ReconnaitreVariante(), 20);
}

TEST(MenuProjection, DescriptionDeMosaique) {
  CProjection utm, p;
  utm.DefinirType(CProjection::TypeUtm);
  utm.Finaliser();
  const std::string d = test::Temporaire();
  test::EcrireOctets(d + "/m_d", "2.5\n3 4\n1.5\n" + Vecteur(utm));
  test::EcrireOctets(d + "/c_d", "2.5\n3 4\n1.5\n1\n2\n");
  std::FILE* f = std::fopen((d + "/m_d").c_str(), "r");
  ASSERT_NE(f, nullptr);
  EXPECT_GE(LireProjectionMosaique(f, "m_d", p), 0);
  std::fclose(f);
  EXPECT_EQ(p.Type, CProjection::TypeUtm);
  CProjection q;
  f = std::fopen((d + "/c_d").c_str(), "r");
  test::Boites().Repondre(IDOK);
  EXPECT_EQ(LireProjectionMosaique(f, "c_d", q), -1);
  std::fclose(f);
  EXPECT_EQ(q.Type, CProjection::TypeGeographique);
  EXPECT_EQ(test::Boites().Boites().size(), 1u);
}
