// The arc properties, filtering and generalisation dialogs through the
// dialog driver: their validation as one table each.
#include "editing/DialoguesArc.h"

#include "platform/PiloteDialogue.h"
#include "resources/IdentifiantsEdition.h"
#include "tests/editing/Moteur.h"

using plateforme::Pilote;

namespace {

// Fixture with nothing of its own: each test gets the engine set-up and tear-down of TestMoteur.
class DialoguesArcTest : public testmoteur::TestMoteur {};

TEST_F(DialoguesArcTest, ProprietesZonesValidesOuRefusees) {
  // Each row is a left and a right zone number, typed over the starting 21 and 2, and whether OK
  // closes the dialog. The refused rows include a reversed pair (30, 25), a lone zero (0, 25) and
  // equal zones (25, 25), while (0, 0) is accepted.
  const struct {
    const char *gauche, *droite;
    bool accepte;
  } cas[] = {
      {"25", "30", true}, {"30", "25", false}, {"30", "20", false}, {"0", "25", false},
      {"25", "2", true},  {"0", "0", true},    {"25", "25", false},
  };
  for (const auto& c : cas) {
    // Each row gets a fresh two-vertex arc, so a refused row that is cancelled leaves nothing
    // behind for the next.
    CArc arc(2);
    arc.NombreSommets = 2;
    arc.ZoneGauche = 21;
    arc.ZoneDroite = 2;
    CDialogArcProprietes dialogue(arc);
    Pilote p = Pilote::Ouvrir(dialogue);
    EXPECT_EQ(p.Texte(IDC_NOMBRE_SOMMETS), "2");
    EXPECT_TRUE(p.Actif(IDC_ARC_VISIBLE));
    p.Taper(IDC_ZONE_GAUCHE, c.gauche);
    p.Taper(IDC_ZONE_DROITE, c.droite);
    // An answer for the message box is queued only for refused rows, before the click that raises
    // it.
    if (!c.accepte) test::Boites().Repondre(IDOK);
    p.Cliquer(IDOK);
    EXPECT_EQ(p.Termine(), c.accepte) << c.gauche << " " << c.droite;
    if (!c.accepte) {
      // The numbers typed stay for correction.
      EXPECT_EQ(p.Texte(IDC_ZONE_GAUCHE), c.gauche);
      // Cancel closes the refused dialog before the next row opens its own.
      p.Annuler();
    }
  }
  // An excluded arc opens with its zones and the box disabled.
  CArc exclu(2);
  // Unlike the arcs in the rows above, this arc has no zones and no vertex count set.
  CDialogArcProprietes dialogue(exclu);
  Pilote p = Pilote::Ouvrir(dialogue);
  EXPECT_FALSE(p.Actif(IDC_ZONE_GAUCHE));
  EXPECT_FALSE(p.Actif(IDC_ARC_VISIBLE));
  EXPECT_TRUE(p.EnregistrerPng(test::Sortie() + "/proprietes_arc.png"));
  p.Annuler();
}

TEST_F(DialoguesArcTest, FiltrerBornesExclues) {
  const struct {
    const char* tolerance;
    // Tolerances just outside and just inside both ends of the accepted range: 0.01 and 100000 are
    // refused, while 0.02 and 99999 are accepted.
    bool accepte;
  } cas[] = {{"0.01", false}, {"0.02", true}, {"100000", false}, {"99999", true}};
  for (const auto& c : cas) {
    CDialogFiltrer dialogue;
    Pilote p = Pilote::Ouvrir(dialogue);
    p.Taper(IDC_DISTANCE, c.tolerance);
    p.Cliquer(IDOK);
    EXPECT_EQ(p.Termine(), c.accepte) << c.tolerance;
    if (!c.accepte) p.Annuler();
  }
  // 99999 is the last accepted row, so its value is the one left in the preferences.
  EXPECT_EQ(Preferences.SurfaceLissage, 99999.0);
}

TEST_F(DialoguesArcTest, GeneraliserRefusEtActivation) {
  CDialogGeneraliser dialogue;
  Pilote p = Pilote::Ouvrir(dialogue);
  EXPECT_TRUE(p.Actif(IDC_POINTS));
  p.Taper(IDC_POINTS, "1");
  // Choosing Douglas-Peucker disables the look-ahead field and its label, yet the 1 typed before
  // stays and is still checked.
  p.Cliquer(IDC_METHODE_DOUGLAS);
  EXPECT_FALSE(p.Actif(IDC_POINTS));
  EXPECT_FALSE(p.Actif(IDC_POINTS_STATIQUE));
  EXPECT_TRUE(p.EnregistrerPng(test::Sortie() + "/generaliser.png"));
  // Look-ahead 1 is refused even with Douglas-Peucker.
  test::Boites().Repondre(IDOK);
  p.Cliquer(IDOK);
  EXPECT_FALSE(p.Termine());
  // The points field is disabled under Douglas-Peucker, so Lang is chosen to enable it for typing
  // 5, then Douglas-Peucker is chosen again.
  p.Cliquer(IDC_METHODE_LANG);
  p.Taper(IDC_POINTS, "5");
  p.Cliquer(IDC_METHODE_DOUGLAS);
  // A zero distance is refused as well.
  p.Taper(IDC_DISTANCE, "0");
  test::Boites().Repondre(IDOK);
  p.Cliquer(IDOK);
  EXPECT_FALSE(p.Termine());
  p.Taper(IDC_DISTANCE, "25");
  p.Cliquer(IDOK);
  EXPECT_TRUE(p.Termine());
  // Douglas-Peucker is stored as method 1 and the distance as the height, and the 5 typed under
  // Lang is kept.
  EXPECT_EQ(Preferences.MethodeGeneralisation, 1);
  EXPECT_EQ(Preferences.HauteurGeneralisation, 25.0);
  EXPECT_EQ(Preferences.PointsGeneralisation, 5);
}

}  // namespace
