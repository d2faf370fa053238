// Every template of the projection pages, the datum dialogs and the
// calculators exists, holds its controls and lays them out readably.
#include "platform/Dialog.h"
#include "platform/ModeleDialogue.h"
#include "platform/PropertySheet.h"
#include "resources/IdentifiantsGeodesie.h"
#include "tests/common/Test.h"

#include <memory>
#include <string>
#include <vector>

using plateforme::Pilote;
using namespace plateforme;

namespace {

// One expected template: its resource number, the exact title that both the template record and
// the opened window must carry, whether it is hosted as a property page inside a sheet or opened
// as a standalone dialog, and control ids that must exist once it is open.
struct Modele {
  UINT numero;
  const char* titre;
  bool page;
  std::vector<int> controles;  // a few that must be there
};

// Titles are compared exactly, so a leading space is part of the expected text; pages are checked
// through their page title, dialogs through their window text.
const Modele kModeles[] = {
    {260, " Spheroid", true, {IDC_NOMS_ELLIPSOIDE, IDC_CODES_ELLIPSOIDE, IDC_DEPUIS_DATUM}},
    {261, " Parameters", true, {1175, 1176, 1177, 1178, 1179, 1181, 1182, 1183, 1184, 1185, 1186, 1187, 1188}},
    {262, " Parameters", true, {1175, 1176, 1177, 1178, 1179, 1180, 1181, 1195, 1196, 1046, 1047, 1048}},
    {263, " Parameters", true, {1175, 1179, 1182, 1186, 1187, 1188, 1189, 1190, 1191, 1192, 1193, 1194}},
    {264, " Central meridian", true, {1175, 1176, 1177, 1178, 1179}},
    {265, " Parameters", true, {1175, 1179, 1182, 1186, 1187, 1188}},
    {266,
     " Geographical projection calculation",
     false,
     {1195, 1196, 1197, 1198, 1199, 1203, 1204, 1208, 1020, 1021, IDOK}},
    {267, " Datum", false, {IDC_DATUM, IDOK, IDCANCEL}},
    {268,
     " Datum conversion utility",
     false,
     {1020, 1021, 1046, 1210, 1211, 1212, 1213, 1214, 1218, 1219, 1223, 1224, IDOK}},
    {280, "MOLODENSKY Transformation", false, {1253, 1254, 1255, 1070, 1071, 1072, IDOK, IDCANCEL}},
    {281, "HELMERT Transformation", false, {1096, 1253, 1254, 1255, 1256, 1257, 1258, 1259, IDOK, IDCANCEL}},
    {282, " Warning!", false, {1040, IDOK}},
};

// Every control inside the window, none over another except the group
// boxes that frame them.
void VerifierDisposition(CWnd& fenetre, const ModeleDialogue& m) {
  // The client area must stay under 900 by 700 pixels.
  CRect client;
  fenetre.GetClientRect(&client);
  EXPECT_LT(client.Width(), 900);
  EXPECT_LT(client.Height(), 700);
  std::vector<std::pair<int, CRect>> places;
  for (int i = 0; i < m.nombre; ++i) {
    const ControleModele& c = m.controles[i];
    // Group boxes frame other controls and so overlap them by design; IDC_STATIC labels share one
    // id, so GetDlgItem could not tell them apart.
    if (c.genre == CTRL_FIN_GROUPE || c.genre == CTRL_GROUPE || c.id == IDC_STATIC) continue;
    CWnd* w = fenetre.GetDlgItem(c.id);
    // ASSERT_NE here leaves only this function, skipping the remaining layout checks for this
    // template.
    ASSERT_NE(w, nullptr) << c.id;
    CRect r;
    w->GetWindowRect(&r);
    // GetWindowRect gives screen coordinates; converting them makes them comparable with the
    // client rectangle.
    fenetre.ScreenToClient(&r);
    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom) << c.id;
    EXPECT_GT(r.Width(), 0) << c.id;
    places.emplace_back(c.id, r);
  }
  // Each pair is tested once, n(n-1)/2 checks; rectangles that only share an edge give an empty
  // intersection and pass.
  for (std::size_t i = 0; i < places.size(); ++i)
    for (std::size_t j = i + 1; j < places.size(); ++j) {
      CRect inter;
      EXPECT_FALSE(inter.IntersectRect(&places[i].second, &places[j].second))
          << places[i].first << " and " << places[j].first;
    }
}

TEST(ModelesGeodesie, EveryTemplateExistsHoldsItsControlsAndRendersReadably) {
  for (const Modele& attendu : kModeles) {
    // Tags every failure below with the template number.
    SCOPED_TRACE(attendu.numero);
    const ModeleDialogue* m = TrouverModeleDialogue(attendu.numero);
    // A missing template stops the whole test, so later entries go unchecked.
    ASSERT_NE(m, nullptr);
    EXPECT_STREQ(m->titre, attendu.titre);
    // One image per template, named by its number, in the test output folder.
    std::string png = test::Sortie() + "/modele-" + std::to_string(attendu.numero) + ".png";
    if (attendu.page) {
      // The page is declared before the sheet so it is destroyed after it, since the sheet keeps
      // only the pointer given to AddPage.
      CPropertyPage page(attendu.numero);
      CPropertySheet feuille(" Sheet");
      feuille.AddPage(&page);
      Pilote p = Pilote::Ouvrir(feuille);
      for (int id : attendu.controles) EXPECT_TRUE(p.Existe(id)) << id;
      CString titre = page.TitrePage();
      EXPECT_EQ(titre, attendu.titre);
      // Layout is measured on the page window, where the template's controls live, not on the
      // sheet.
      VerifierDisposition(page, *m);
      EXPECT_TRUE(p.EnregistrerPng(png));
    } else {
      CDialog d(attendu.numero);
      Pilote p = Pilote::Ouvrir(d);
      for (int id : attendu.controles) EXPECT_TRUE(p.Existe(id)) << id;
      CString titre;
      d.GetWindowText(titre);
      EXPECT_EQ(titre, attendu.titre);
      VerifierDisposition(d, *m);
      EXPECT_TRUE(p.EnregistrerPng(png));
    }
  }
}

}  // namespace
