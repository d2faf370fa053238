#include "platform/Menu.h"
#include "platform/ModeleMenu.h"
#include "platform/Ressources.h"

#include "tests/common/Test.h"

#include <set>
#include <string>

namespace {

// Every command id that a menu template holds, popups included.
void Collecter(const CMenu& menu, std::set<UINT>& ids) {
  for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
    if (CMenu* sous = menu.GetSubMenu(i)) {
      Collecter(*sous, ids);
    } else if (UINT id = menu.GetMenuItemID(i); id != 0 && id != static_cast<UINT>(-1)) {
      ids.insert(id);
    }
  }
}

std::string Texte(const CMenu& menu, int position) {
  CString t;
  menu.GetMenuString(static_cast<UINT>(position), t, MF_BYPOSITION);
  return t.GetString();
}

}  // namespace

TEST(MenuPrincipal, PopupsEtEtatsInitiaux) {
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(128));
  const char* titres[] = {"&Base", "&Document", "&Projection", "&Edit", "&Arc", "&Window", "D&isplay", "I&mage", "&Help"};
  ASSERT_EQ(menu.GetMenuItemCount(), static_cast<int>(std::size(titres)));
  for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
    EXPECT_EQ(Texte(menu, i), titres[i]);
    ASSERT_NE(menu.GetSubMenu(i), nullptr) << i;
    // Before a database is open only the Base menu can be opened.
    EXPECT_EQ((menu.GetMenuState(static_cast<UINT>(i), MF_BYPOSITION) & MF_GRAYED) != 0, i != 0) << i;
  }
  // The Projection popup: its positions are used to set the check marks.
  CMenu* projection = menu.GetSubMenu(2);
  struct {
    int position;
    const char* texte;
  } popups[] = {{1, "Lambert"}, {6, "Cylindricals"}, {7, "Pseudo cylindrical"}, {8, "Conics"},
                {9, "Azimuthals"}, {10, "Others..."}, {15, "Calculations"}};
  for (auto& p : popups) {
    EXPECT_EQ(Texte(*projection, p.position), p.texte);
    EXPECT_NE(projection->GetSubMenu(p.position), nullptr) << p.texte;
  }
  EXPECT_EQ(projection->GetMenuItemID(0), 32620u);
  EXPECT_TRUE(projection->GetMenuState(0, MF_BYPOSITION) & MF_CHECKED);
  EXPECT_TRUE(projection->GetMenuState(7, MF_BYPOSITION) & MF_GRAYED);
  EXPECT_TRUE(projection->GetMenuState(32648, MF_BYCOMMAND) & MF_GRAYED);  // Miller
  EXPECT_EQ(projection->GetSubMenu(8)->GetSubMenu(0)->GetMenuItemCount(), projection->GetSubMenu(1)->GetMenuItemCount());
  EXPECT_EQ(projection->GetSubMenu(15)->GetMenuItemID(3), 32674u);
  // Display > Palette starts on Thematic.
  CMenu* affichage = menu.GetSubMenu(6);
  EXPECT_TRUE(affichage->GetMenuState(32571, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_FALSE(affichage->GetMenuState(32572, MF_BYCOMMAND) & MF_CHECKED);
}

TEST(MenuPrincipal, MenuArcSansChangerSens) {
  // Change direction stands only in the arc context menus: in the Arc menu,
  // having no enabling rule, it would stay enabled with no document open.
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(128));
  std::set<UINT> ids;
  Collecter(*menu.GetSubMenu(4), ids);
  EXPECT_EQ(ids, (std::set<UINT>{33177, 33170, 33171, 33182, 33179, 33178, 33105, 33183, 33102, 33103, 33108, 33109}));
}

TEST(MenuPrincipal, ChaqueCommandeAUnTexteDansLesMenus) {
  // The commands that the frame's handlers answer, and the three context menus.
  struct {
    UINT menu;
    std::set<UINT> attendus;
  } cas[] = {
      {128, {33001, 33002, 33003, 57665, 33050, 33051, 33052, 33053, 33054, 33190, 33191, 33192, 33193, 33194, 33195,
             33196, 33254, 32620, 32660, 32670, 32671, 32672, 32673, 32674, 32680, 32692, 32687, 33022, 33023, 33245,
             33033, 32571, 32591, 33230, 33231, 33232, 33233, 33235, 57664, 57643, 33012, 33177, 33109, 33071, 33255}},
      {508, {33177, 33170, 33171, 33182, 33178, 33105, 33102, 33103, 33108, 33109, 33100, 33101, 33107, 33183, 33164,
             33180, 33106, 33241}},
      {509, {33090, 33093, 33091, 33092, 33094, 33173, 33174}},
      {510, {33177, 33170, 33171, 33182, 33178, 33105, 33102, 33103, 33108, 33109, 33101, 33183, 33164, 33180, 33181,
             33173, 33174, 33241}},
  };
  for (auto& c : cas) {
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(c.menu));
    std::set<UINT> ids;
    Collecter(menu, ids);
    for (UINT id : c.attendus) EXPECT_TRUE(ids.count(id)) << c.menu << ": " << id;
    if (c.menu != 128) {
      EXPECT_EQ(ids, c.attendus) << c.menu;
    }
  }
  CMenu inconnu;
  EXPECT_FALSE(inconnu.LoadMenu(4242));
}

TEST(MenuPrincipal, EtatsParPositionEtParCommande) {
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(128));
  CMenu* projection = menu.GetSubMenu(2);
  // By command: the first occurrence, searched through the popups (UTM is
  // at the top level and again inside Cylindricals).
  EXPECT_EQ(projection->CheckMenuItem(32644, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
  EXPECT_TRUE(projection->GetMenuState(2, MF_BYPOSITION) & MF_CHECKED);
  EXPECT_FALSE(projection->GetSubMenu(6)->GetMenuState(0, MF_BYPOSITION) & MF_CHECKED);
  // Lambert93 is found first inside the Lambert popup, not inside Conics.
  projection->CheckMenuItem(32627, MF_BYCOMMAND | MF_CHECKED);
  EXPECT_TRUE(projection->GetSubMenu(1)->GetMenuState(32627, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_FALSE(projection->GetSubMenu(8)->GetSubMenu(0)->GetMenuState(32627, MF_BYCOMMAND) & MF_CHECKED);
  // Popup entries take check marks too.
  EXPECT_EQ(projection->CheckMenuItem(8, MF_BYPOSITION | MF_CHECKED), MF_UNCHECKED);
  EXPECT_TRUE(projection->GetMenuState(8, MF_BYPOSITION) & MF_CHECKED);
  EXPECT_TRUE(projection->GetMenuState(8, MF_BYPOSITION) & MF_POPUP);
  // Enabling returns the previous state; both kinds of "off" are kept apart.
  EXPECT_EQ(menu.EnableMenuItem(0, MF_BYPOSITION | MF_DISABLED), MF_ENABLED);
  EXPECT_EQ(menu.GetMenuState(0, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED), MF_DISABLED);
  EXPECT_EQ(menu.EnableMenuItem(0, MF_BYPOSITION | MF_GRAYED), MF_DISABLED);
  EXPECT_EQ(menu.EnableMenuItem(0, MF_BYPOSITION | MF_ENABLED), MF_GRAYED);
  // A change through one CMenu shows through every other of the same menu.
  menu.GetSubMenu(0)->EnableMenuItem(33002, MF_BYCOMMAND | MF_GRAYED);
  EXPECT_TRUE(menu.GetMenuState(33002, MF_BYCOMMAND) & MF_GRAYED);
  // Entries that do not exist.
  EXPECT_EQ(menu.EnableMenuItem(99, MF_BYPOSITION), static_cast<UINT>(-1));
  EXPECT_EQ(menu.CheckMenuItem(4242, MF_BYCOMMAND), static_cast<UINT>(-1));
  EXPECT_EQ(menu.GetSubMenu(99), nullptr);
  EXPECT_EQ(menu.GetMenuItemID(0), static_cast<UINT>(-1));  // a popup
  EXPECT_EQ(menu.GetSubMenu(0)->GetMenuItemID(2), 0u);      // a separator
}

TEST(Ressources, BarreOutilsEtInvitesDesCommandes) {
  const plateforme::ModeleBarreOutils* barre = plateforme::BarreOutilsRessource(129);
  ASSERT_NE(barre, nullptr);
  EXPECT_EQ(barre->largeurBouton, 16);
  EXPECT_EQ(barre->hauteurBouton, 15);
  int boutons = 0;
  for (int i = 0; i < barre->nombre; ++i) {
    UINT id = barre->boutons[i];
    if (id == 0) continue;
    ++boutons;
    // Every button has a prompt with its tooltip after the line feed.
    const char* invite = plateforme::ChaineRessource(id);
    ASSERT_NE(invite, nullptr) << id;
    EXPECT_NE(std::string(invite).find('\n'), std::string::npos) << id;
  }
  EXPECT_EQ(boutons, 41);
  // The strip holds one 16-pixel image per button.
  int largeur = 0, hauteur = 0;
  ASSERT_EQ(std::sscanf(barre->imageXpm[0], "%d %d", &largeur, &hauteur), 2);
  EXPECT_EQ(largeur, 16 * boutons);
  EXPECT_EQ(hauteur, 15);
  // The table stays sorted (binary search).
  for (int i = 1; i < plateforme::NombreChaines; ++i)
    EXPECT_LT(plateforme::TableChaines[i - 1].id, plateforme::TableChaines[i].id) << plateforme::TableChaines[i].id;
  // Pane strings: their lengths give the pane widths.
  EXPECT_EQ(std::string(plateforme::ChaineRessource(103)).size(), 67u);
  EXPECT_EQ(std::string(plateforme::ChaineRessource(104)).size(), 44u);
  EXPECT_EQ(std::string(plateforme::ChaineRessource(105)), std::string(31, ' '));
}

TEST(MenuContextuel, ChoixScripteSeulementSurUneEntreeActive) {
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(509));
  CMenu* zone = menu.GetSubMenu(0);
  ASSERT_NE(zone, nullptr);
  plateforme::RepondreMenuContextuel(33090);
  EXPECT_EQ(zone->TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON, 10, 10, nullptr), 33090);
  // Properties is greyed in the template: choosing it gives nothing.
  plateforme::RepondreMenuContextuel(33094);
  EXPECT_EQ(zone->TrackPopupMenu(TPM_RETURNCMD, 10, 10, nullptr), 0);
  zone->EnableMenuItem(33093, MF_BYCOMMAND | MF_DISABLED);
  plateforme::RepondreMenuContextuel(33093);
  EXPECT_EQ(zone->TrackPopupMenu(TPM_RETURNCMD, 10, 10, nullptr), 0);
}
