// Every Arc, Document, Check and context-menu command by the state of the
// program: greyed or enabled by its rule, checked while its marks show.
#include "shell/MainFrame.h"

#include "document/DocumentVecteur.h"
#include "platform/CmdUI.h"
#include "tests/common/Test.h"
#include "tests/shell/CadreCommandes.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// What an update handler said of one command.
struct Sonde : CCmdUI {
  int actif = -1, coche = -1;
  void Enable(BOOL b) override { actif = b ? 1 : 0; }
  void SetCheck(int c) override { coche = c; }
};

enum Etat { SansDocument, Points, Lignes2, Lignes3, Zones, ZonesUnArc, ZonesDeuxArcs, ZonesArcEtZone, Modifie, Gele };
constexpr int NombreEtats = 10;
const char* const NomsEtats[NombreEtats] = {"sans document", "points", "lignes valeur", "lignes clé et valeur",
                                            "zones",         "zones, 1 arc", "zones, 2 arcs", "zones, arc et zone",
                                            "modifié",       "menus gelés"};

void Arc(CDocumentVecteur& d, double x) {
  auto* arc = new CArc(2);
  arc->Sommets[0] = {x, 0};
  arc->Sommets[1] = {x + 1, 1};
  arc->NombreSommets = 2;
  arc->ZoneGauche = d.TypeGraphique == 2 ? 20 : 0;
  arc->ZoneDroite = d.TypeGraphique == 2 ? 2 : 0;
  arc->CalculerFenetre();
  d.Arcs[d.NombreArcs++] = arc;
  if (d.TypeGraphique == 3) d.EcrireCleValeur(d.NombreObjets++, "", 0.0);
}

void Preparer(testcadre::CadreCommandes& c, Etat e) {
  CDocumentVecteur& d = DocumentCourant;
  d.Reinitialiser();
  c.cadre->ActiverMenus();
  if (e == SansDocument) return;
  const int choix = e == Points ? 2 : (e == Lignes2 || e == Lignes3) ? 1 : 0;
  ASSERT_TRUE(d.CreerEntete("essai", 25000, "op", choix, e == Lignes3 ? 3 : 2, 10));
  if (choix != 2) {
    for (int i = 0; i < 3; ++i) Arc(d, i);
    if (choix == 0) {
      d.NombreObjets = 1;
      d.NumerosZones[0] = 20;
      d.ProchainNumeroZone = 21;
    }
  }
  d.Modifie = e == Modifie ? 1 : 0;
  if (choix == 2) return;
  if (e == ZonesUnArc || e == ZonesArcEtZone || e == Lignes2 || e == Lignes3) d.SelectionnerArc(0, 1);
  if (e == ZonesDeuxArcs) {
    d.SelectionnerArc(0, 1);
    d.SelectionnerArc(1, 1);
  }
  if (e == ZonesArcEtZone) d.SelectionnerObjet(0, 0);
  if (e == Gele) {
    d.SelectionnerArc(0, 1);
    c.cadre->DesactiverMenus();
  }
}

// The rules, as the states that enable them.
using Regle = std::string;  // one character per state: 1 enabled, 0 greyed
//                                 sd pt l2 l3 z  z1 z2 zo mo ge
const Regle D = "0111111110";
const Regle M = "0000000010";
const Regle ZL = "0011111110";
const Regle L = "0011000000";
const Regle Z = "0000111110";
const Regle LV = "0010000000";
const Regle A = "0011011100";    // a current arc
const Regle A1 = "0011010100";
const Regle Ap = "0011011100";  // at least one arc selected
const Regle A12 = "0011011100";
const Regle A2 = "0000001000";
const Regle ZAp = "0000011100";  // zones with an arc selected
const Regle ZAO1 = "0000000100";
const Regle ZO = "0000000100";   // zones with a current object

TEST(CommandesEtats, ChaqueCommandeSelonSaRegle) {
  testcadre::CadreCommandes c(2);
  ASSERT_NE(c.cadre, nullptr);
  const std::map<UINT, Regle> regles = {
      // Arc menu and the arc context menus.
      {33177, Ap}, {33170, A}, {33171, A12}, {33182, A2}, {33179, Ap},
      {33178, A}, {33105, A}, {33102, A}, {33103, A}, {33108, A}, {33109, A2}, {33107, L}, {33183, A1},
      {33164, A}, {33180, A}, {33181, ZAp}, {33173, ZAp}, {33174, ZAO1},
      // Zone context menu.
      {33090, ZO}, {33093, ZO}, {33091, Z}, {33092, ZO},
      // Document menu.
      {33052, M}, {33053, D}, {33054, D}, {33057, D}, {33061, D}, {33064, D}, {33067, D}, {33065, D},
      {33251, D}, {33252, D}, {33085, D}, {33086, ZL}, {33088, D}, {33089, Z}, {33096, Z}, {33200, Z},
      {33201, Z}, {33256, Z}, {33259, Z}, {33205, ZL}, {33202, ZL}, {33203, ZL}, {33204, ZL}, {33207, ZL},
      {33208, ZL}, {33220, ZL}, {33221, L}, {33209, Z}, {33261, Z}, {33210, D}, {33222, ZL}, {33223, ZL},
      {33047, D},
      // Document > Check, and the value test of the arc menu.
      {33190, LV}, {33191, ZL}, {33195, ZL}, {33192, Z}, {33193, Z}, {33194, Z}, {33254, D}, {33196, ZL},
      {33106, LV},
  };
  for (int e = 0; e < NombreEtats; ++e) {
    Preparer(c, static_cast<Etat>(e));
    for (const auto& [id, regle] : regles) {
      Sonde s;
      s.m_nID = id;
      ASSERT_TRUE(s.DoUpdate(c.cadre, FALSE)) << id << " has no update handler";
      EXPECT_EQ(s.actif, regle[static_cast<std::size_t>(e)] == '1') << id << " " << NomsEtats[e];
    }
  }
}

// Check marks follow the flags; the toolbar buttons of the first two
// checks go through the same handlers.
TEST(CommandesEtats, CochesDesControles) {
  testcadre::CadreCommandes c(2);
  ASSERT_NE(c.cadre, nullptr);
  Preparer(c, Zones);
  const std::pair<UINT, int> controles[] = {{33190, CMainFrame::ControleCoherence},
                                            {33191, CMainFrame::ControleBoucles},
                                            {33193, CMainFrame::ControleCentroides},
                                            {33254, CMainFrame::ControleCentroidesDoubles},
                                            {33194, CMainFrame::ControleSuperposition},
                                            {33195, CMainFrame::ControleIntersections}};
  for (const auto& [id, drapeau] : controles) {
    for (int valeur : {0, 1}) {
      c.cadre->DrapeauxControle[drapeau] = valeur;
      Sonde s;
      s.m_nID = id;
      s.DoUpdate(c.cadre, FALSE);
      EXPECT_EQ(s.coche, valeur) << id;
    }
  }
}

// The database commands (Base, Window menu, display and tool commands that
// need the study area) share one rule: menus active and a database open.
TEST(CommandesEtats, CommandesDeLaBaseOuverte) {
  testcadre::CadreCommandes c(2);
  ASSERT_NE(c.cadre, nullptr);
  const UINT ids[] = {33002, 33003, 32680, 32681, 32682, 32683, 32684, 32685, 32686,
                      32689, 32690, 32692, 33022, 33023, 33025, 33033, 33244, 32674};
  struct Cas {
    int base, menus;
    bool actif;
  } const cas[] = {{1, 1, true}, {0, 1, false}, {1, 0, false}};
  for (const Cas& k : cas) {
    BaseOuverte.Ouverte = k.base;
    if (k.menus)
      c.cadre->ActiverMenus();
    else
      c.cadre->DesactiverMenus();
    for (UINT id : ids) {
      Sonde s;
      s.m_nID = id;
      ASSERT_TRUE(s.DoUpdate(c.cadre, FALSE)) << id << " has no update handler";
      EXPECT_EQ(s.actif, k.actif ? 1 : 0) << id << " base " << k.base << " menus " << k.menus;
      EXPECT_EQ(s.coche, -1) << id;
    }
  }
  BaseOuverte.Ouverte = 1;
}

}  // namespace
