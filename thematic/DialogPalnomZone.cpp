/*
 * Specialises CDialogPalnom for the legends of zone relations and pixel mosaics, where each entry
 * is a fill colour and one of 100 patterns. One template reads either record type into Entrees and
 * another writes values, colours and patterns back, because both records hold these arrays under
 * the same names. The pattern columns are drawn beside the list, and a click on them sets the
 * current entry's pattern; a right click on a colour box edits that colour. Each reader clears the
 * other record pointer, so Zone and Pixel are never both set by them.
 */
#include "thematic/DialogPalnomZone.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/PaletteLumora.h"
#include "commun/Trames.h"
#include "commun/Utilitaires.h"
#include "database/RepresentationPixel.h"
#include "database/RepresentationZone.h"
#include "database/SessionBase.h"
#include "palette/DialogCouleurModifier.h"
#include "palette/DialogCouleurTrameChoisir.h"
#include "palette/DialogTeinte.h"
#include "palette/OutilsPalette.h"
#include "platform/DC.h"
#include "resources/IdentifiantsThematique.h"
#include "thematic/DessinApercu.h"

#include <algorithm>
#include <cstdio>

namespace {

// Two columns of 50 pattern cells at x 320 and 350, each 20 wide, one every 11 pixels: patterns 1
// to 50 on the left and 51 to 100 on the right.
constexpr int kXTrames = 320;
constexpr int kXTrames2 = 350;
constexpr int kLargeurTrame = 20;
constexpr int kPasTrame = 11;
constexpr int kTramesColonne = 50;
constexpr int kTrames = 100;
constexpr int kTrameUnie = 1;
constexpr int kEntreeDefaut = 1;
// Last palette entry that OnRButtonDown and InitialiserEntrees accept on a palette screen.
constexpr int kDerniereCouleurTheme = 101;

// Apply's drawing modes: fill by one attribute with colours and patterns,
// no outlines.
constexpr int kModeCouleursTrames = 0;
constexpr int kRemplissageAttribut = 1;
constexpr int kSansContours = 0;

}  // namespace

const GeometrieEditeur CDialogPalnomZone::kGeometrie = {
    70,       // list top
    60, 180,  // edit fields and texts
    65, 185,  // captions
    300,      // rows
    10, 50,   // row drag on the colour box
    10, 20, 15,
    10, 50,  // row drops
    10, 50,  // colour drops
    205,
};

BEGIN_MESSAGE_MAP(CDialogPalnomZone, CDialogPalnom)
  ON_WM_RBUTTONDOWN()
  ON_BN_CLICKED(IDC_PALNOM_INITIALISER, &CDialogPalnomZone::InitialiserEntrees)
END_MESSAGE_MAP()

CDialogPalnomZone::CDialogPalnomZone(CWnd* parent)
    : CDialogPalnom(IDD_PALNOM_ZONE, fppalv::kLegendeZones, kGeometrie, parent) {
  Initialiser();
}

EntreeLegende CDialogPalnomZone::EntreeDefaut() const {
  EntreeLegende e;
  e.Couleur = CouleurPalette(kEntreeDefaut);
  e.Trame = kTrameUnie;
  return e;
}

EntreeLegende CDialogPalnomZone::EntreeLiberee() const {
  EntreeLegende e;
  // A freed entry takes the first entry of the display palette's current range.
  e.Couleur = CouleurPalette(PaletteEcran.PremiereEntree);
  e.Trame = kTrameUnie;
  return e;
}

EntreeLegende CDialogPalnomZone::EntreeSeuleCoupee() const {
  EntreeLegende e = EntreeLiberee();
  e.DefinirTextes(legende::kValeurInconnue, legende::kValeurInconnue);
  return e;
}

EntreeLegende CDialogPalnomZone::CopieInitiale() const {
  EntreeLegende e = EntreeDefaut();
  e.DefinirTextes(legende::kValeurInconnue, legende::kValeurInconnue);
  return e;
}

template <class Representation>
void CDialogPalnomZone::LireLegende(Representation* r) {
  Base = r->Base;
  Relation = Base ? Base->ChercherRelation(r->NomRelation) : 0;
  Attribut = r->Attribut;
  // The count is clamped to 0..kEntrees so the copy stays within Entrees.
  NombreValeurs = std::clamp(r->NombreValeurs, 0, kEntrees);
  for (int i = 0; i < NombreValeurs; ++i) {
    Entrees[i].DefinirTextes(r->Valeurs[i], r->Libelles[i]);
    Entrees[i].Couleur = r->Couleurs[i];
    Entrees[i].Trame = r->Trames[i];
  }
  SensTri = 1;
  ApresLecture(true);
}

void CDialogPalnomZone::LireRepresentationZone(RepresentationZone* representation) {
  Zone = representation;
  Pixel = nullptr;
  // A null record reads nothing; with both pointers null, OK writes nothing and Apply draws an
  // empty preview.
  if (representation) LireLegende(representation);
}

void CDialogPalnomZone::LireRepresentationPixel(RepresentationPixel* representation) {
  Pixel = representation;
  Zone = nullptr;
  if (representation) LireLegende(representation);
}

void CDialogPalnomZone::TracerEchantillon(CDC* dc, const EntreeLegende& e, int y) {
  // Draws a background of palette entry 245, then the pattern in the entry's colour over x 10..50
  // and 15 rows, then the outline.
  dc->FillSolidRect(10, y, 41, 16, CouleurPalette(245));
  RemplirRectangleTrame(dc, 10, y, 50, y + 15, e.Couleur, e.Trame);
  TracerContourRectangle(dc, 10, y, 50, y + 15);
}

void CDialogPalnomZone::TracerColonnes(CDC* dc) {
  const int t = Geometrie().hautListe;
  for (int k = 0; k < kTrames; ++k) {
    const int x = k < kTramesColonne ? kXTrames : kXTrames2;
    // Pattern k+1 is drawn in black, so the cells show only its shape.
    const int y = t + kPasTrame * (k % kTramesColonne);
    TracerContourRectangle(dc, x, y, x + kLargeurTrame, y + 9);
    RemplirRectangleTrame(dc, x, y, x + kLargeurTrame, y + 9, RGB(0, 0, 0), k + 1);
  }
}

void CDialogPalnomZone::TracerInformation(CDC* dc) {
  const EntreeLegende& e = Entrees[EntreeCourante];
  char texte[16];
  // The pattern number is drawn at x 330, and the colour's thematic number, or blanks, at x 390.
  std::snprintf(texte, sizeof texte, "%3d", e.Trame);
  SupprimerEspacesFin(texte);
  TracerTexteInformation(dc, 330, texte);
  const int numero = NumeroThematique(e.Couleur);
  if (numero >= 0)
    std::snprintf(texte, sizeof texte, "%3d", numero);
  else
    std::snprintf(texte, sizeof texte, "     ");
  TracerTexteInformation(dc, 390, texte);
}

void CDialogPalnomZone::RepeindreBoiteCourante() {
  const int rang = EntreeCourante - PremiereLigne;
  // Only the current row's colour box is repainted, and only when the window exists and that row
  // is on screen.
  if (!m_hWnd || rang < 0 || rang >= kLignesVisibles) return;
  const int y = Geometrie().hautListe + kHauteurLigne * rang;
  CRect r(10, y, 60, y + kHauteurLigne);
  InvalidateRect(&r, TRUE);
}

bool CDialogPalnomZone::ClicPropre(CPoint p, bool) {
  const int t = Geometrie().hautListe;
  // Clicks outside the 50 pattern rows return false. Example with a list top of 70: y 108 gives
  // (108-70)/11+1 = 4 in the left column and 54 in the right one. A click between the columns
  // leaves the pattern at 0 and is refused.
  if (p.y <= t || p.y >= t + kTramesColonne * kPasTrame) return false;
  int trame = 0;
  if (p.x > kXTrames && p.x < kXTrames + kLargeurTrame)
    trame = (p.y - t) / kPasTrame + 1;
  else if (p.x > kXTrames2 && p.x < kXTrames2 + kLargeurTrame)
    trame = (p.y - t) / kPasTrame + kTramesColonne + 1;
  if (!trame) return false;
  Entrees[EntreeCourante].Trame = trame;
  // Repainting just the box and the information avoids redrawing the whole list.
  RepeindreBoiteCourante();
  RepeindreInformation();
  return true;
}

void CDialogPalnomZone::OnRButtonDown(UINT, CPoint p) {
  if (!ValiderSaisie()) return;
  if (p.x <= 10 || p.x >= 50 || LigneSousPoint(p) != EntreeCourante) return;
  EntreeLegende& e = Entrees[EntreeCourante];
  if (Environnement.EcranAPalette) {
    const int entree = PaletteEcran.ChercherCouleur(kPremiereCouleurTheme, CouleurAbsolue(e.Couleur));
    // On a palette screen, only entries from kPremiereCouleurTheme to 101 are edited, and the
    // palette is animated so the change shows at once.
    if (entree < kPremiereCouleurTheme || entree > kDerniereCouleurTheme) return;
    CDialogCouleurModifier modification(CouleurEntreeRelative(entree), this);
    if (modification.DoModal() == IDOK) {
      EcrireEntree(entree, modification.RougeChoisi, modification.VertChoisi, modification.BleuChoisi);
      PaletteEcran.AnimerPalette();
    }
  } else {
    CDialogTeinte teinte(e.Couleur, this);
    if (teinte.DoModal() == IDOK) {
      e.Couleur = teinte.Couleur;
      Invalidate(TRUE);
    }
  }
  RepeindreInformation();
}

void CDialogPalnomZone::InitialiserEntrees() {
  if (!ValiderSaisie()) return;
  // The current entry seeds the chooser; the chosen colour and pattern then go to every entry
  // 0..NombreValeurs-1.
  const EntreeLegende& courante = Entrees[EntreeCourante];
  COLORREF couleur;
  int trame;
  if (Environnement.EcranAPalette) {
    const int entree = PaletteEcran.ChercherCouleur(kPremiereCouleurTheme, CouleurAbsolue(courante.Couleur));
    if (entree < kPremiereCouleurTheme || entree > kDerniereCouleurTheme) return;
    CDialogCouleurTrameChoisir choix(entree, courante.Trame, this);
    if (choix.DoModal() != IDOK) return;
    // On a palette screen the chooser returns a palette index, which is turned into a colour here.
    couleur = CouleurEntree(choix.Index);
    trame = choix.Trame;
  } else {
    CDialogTeinteTrame choix(courante.Couleur, courante.Trame, this);
    if (choix.DoModal() != IDOK) return;
    couleur = choix.Couleur;
    trame = choix.Trame;
  }
  for (int i = 0; i < NombreValeurs; ++i) {
    Entrees[i].Couleur = couleur;
    Entrees[i].Trame = trame;
  }
  Invalidate(TRUE);
}

namespace {
// Labels are not written here, so Apply's preview uses values, colours and patterns only; OnOK
// adds the labels.
template <class Representation>
void EcrireLegende(Representation& r, const EntreeLegende* entrees, int n) {
  r.NombreValeurs = n;
  for (int i = 0; i < n; ++i) {
    CopierTronque(r.Valeurs[i], sizeof r.Valeurs[i], entrees[i].Valeur);
    r.Couleurs[i] = entrees[i].Couleur;
    r.Trames[i] = entrees[i].Trame;
  }
}
}  // namespace

void CDialogPalnomZone::OnOK() {
  if (!ValiderSaisie()) return;
  // A generic lambda, so one body writes either record type.
  auto ecrire = [this](auto& r) {
    EcrireLegende(r, Entrees, NombreValeurs);
    for (int i = 0; i < NombreValeurs; ++i) CopierTronque(r.Libelles[i], sizeof r.Libelles[i], Entrees[i].Libelle);
  };
  // Both pointers are tested; the readers leave at most one of them set.
  if (Zone) ecrire(*Zone);
  if (Pixel) ecrire(*Pixel);
  CDialog::OnOK();
}

void CDialogPalnomZone::Appliquer() {
  if (Pixel) {
    // Pixel is tested before Zone. The record is saved and switched to colour-and-pattern drawing
    // (zones also without outlines). It then gets the edited legend for the preview and is
    // restored, so Apply changes nothing lasting.
    const RepresentationPixel sauve = *Pixel;
    Pixel->ModeDessin = kModeCouleursTrames;
    EcrireLegende(*Pixel, Entrees, NombreValeurs);
    TracerApercu([this](CDC* dc) { Pixel->Tracer(dc); });
    *Pixel = sauve;
  } else if (Zone) {
    const RepresentationZone sauve = *Zone;
    Zone->ModeContours = kSansContours;
    Zone->ModeRemplissage = kRemplissageAttribut;
    Zone->SousMode = kModeCouleursTrames;
    EcrireLegende(*Zone, Entrees, NombreValeurs);
    TracerApercu([this](CDC* dc) { Zone->Tracer(dc); });
    *Zone = sauve;
  } else {
    TracerApercu(nullptr);
  }
}
