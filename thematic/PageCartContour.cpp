/*
 * Property page for how the outlines of zones are drawn: not at all, all with one pen, or by
 * attribute with separate pens for arcs between different values, arcs between equal values and
 * outer arcs. LireRepresentation reads the record before the page is created. The attribute and
 * the pens are written into the record as soon as they are chosen. The mode and the boxes are
 * written in OnOK, after OnKillActive refuses by-attribute mode that has no attribute or no box
 * checked.
 */
#include "thematic/PageCartContour.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/PaletteLumora.h"
#include "commun/Utilitaires.h"
#include "database/RepresentationZone.h"
#include "database/SessionBase.h"
#include "palette/DialogTraitChoisir.h"
#include "platform/DC.h"
#include "platform/DataExchange.h"
#include "platform/MessageBox.h"
#include "resources/IdentifiantsPages.h"
#include "thematic/LegendeUtilisee.h"

// A single range sends every pen button to OnTrait, which ignores the ids it does not handle.
BEGIN_MESSAGE_MAP(CPageCartContour, CPropertyPage)
ON_BN_CLICKED(IDC_CONTOUR_AUCUN, &CPageCartContour::OnMode)
ON_BN_CLICKED(IDC_CONTOUR_TOUS, &CPageCartContour::OnMode)
ON_BN_CLICKED(IDC_CONTOUR_ATTRIBUT, &CPageCartContour::OnMode)
ON_BN_CLICKED(IDC_CONTOUR_DIFFERENTES, &CPageCartContour::OnCases)
ON_BN_CLICKED(IDC_CONTOUR_MEMES, &CPageCartContour::OnCases)
ON_BN_CLICKED(IDC_CONTOUR_EXTERIEURS, &CPageCartContour::OnCases)
ON_NOTIFY(TVN_SELCHANGED, IDC_PAGE_ARBRE, &CPageCartContour::OnChoixAttribut)
ON_CONTROL_RANGE(BN_CLICKED, IDC_PAGE_TRAIT_TOUS, IDC_CONTOUR_TRAIT_EXTERIEURS, &CPageCartContour::OnTrait)
END_MESSAGE_MAP()

CPageCartContour::CPageCartContour() : CPropertyPage(IDD_PAGE_CART_CONTOUR) {}

// The attribute is found again by name and its number is refreshed in the record. If it is no
// longer found, the record's attribute is cleared, the boxes are reset and by-attribute mode falls
// back to all.
void CPageCartContour::LireRepresentation(RepresentationZone* representation) {
  Representation = representation;
  if (!representation) return;
  RepresentationZone& r = *representation;
  ModeContours = r.ModeContours;
  ValeursDifferentes = r.ArcsValeursDifferentes;
  MemeValeur = r.ArcsMemeValeur;
  Exterieurs = r.ArcsExterieurs;
  Relation = r.Base ? r.Base->ChercherRelation(r.NomRelation) : 0;
  Attribut = 0;
  if (r.AttributContours > 0) {
    Attribut = Relation ? r.Base->ChercherAttribut(Relation, r.NomAttributContours) : 0;
    if (Attribut) {
      r.AttributContours = Attribut;
      return;
    }
    r.AttributContours = 0;
    r.NomAttributContours[0] = '\0';
  }
  // A record with no attribute also ends up with its boxes cleared.
  ValeursDifferentes = MemeValeur = Exterieurs = 0;
  if (ModeContours == kParAttribut) ModeContours = kTous;
}

void CPageCartContour::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PAGE_ARBRE, Arbre);
  DDX_Radio(pDX, IDC_CONTOUR_AUCUN, ModeContours);
  DDX_Check(pDX, IDC_CONTOUR_DIFFERENTES, ValeursDifferentes);
  DDX_Check(pDX, IDC_CONTOUR_MEMES, MemeValeur);
  DDX_Check(pDX, IDC_CONTOUR_EXTERIEURS, Exterieurs);
}

// suivreCases: each pen button follows its box (the radios and the boxes);
// at opening, the three buttons follow the mode only.
void CPageCartContour::Activer(bool suivreCases) {
  const bool attribut = ModeContours == kParAttribut;
  GetDlgItem(IDC_PAGE_TRAIT_TOUS)->EnableWindow(ModeContours == kTous);
  for (int id : {IDC_CONTOUR_DIFFERENTES, IDC_CONTOUR_MEMES, IDC_CONTOUR_EXTERIEURS, IDC_PAGE_TITRE_1050,
                 IDC_PAGE_NOM_1051, IDC_PAGE_TITRE_1052})
    GetDlgItem(id)->EnableWindow(attribut);
  Arbre.EnableWindow(attribut);
  // For example, after a box is clicked with ValeursDifferentes 0, the differing-values pen button
  // is disabled even in attribute mode.
  GetDlgItem(IDC_CONTOUR_TRAIT_DIFFERENTES)->EnableWindow(attribut && (!suivreCases || ValeursDifferentes));
  GetDlgItem(IDC_CONTOUR_TRAIT_MEMES)->EnableWindow(attribut && (!suivreCases || MemeValeur));
  GetDlgItem(IDC_CONTOUR_TRAIT_EXTERIEURS)->EnableWindow(attribut && (!suivreCases || Exterieurs));
}

BOOL CPageCartContour::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  {
    // The display palette is realized on the page's window before anything is drawn. The old
    // palette is put back, and the DC is released when the block ends.
    CClientDC dc(this);
    CPalette* ancienne = dc.SelectPalette(&PaletteEcran, FALSE);
    dc.RealizePalette();
    dc.SelectPalette(ancienne, FALSE);
  }
  SessionBase* base = Representation ? Representation->Base : nullptr;
  Arbre.RemplirAttributs(base, Relation, kMasqueAttributs, Attribut);
  // A saved by-attribute mode with no attribute opens as all.
  if (ModeContours == kParAttribut && Attribut < 1) ModeContours = kTous;
  GetDlgItem(IDC_PAGE_NOM_1051)
      ->SetWindowText(Attribut > 0 ? pages::NomAttribut(base, Relation, Attribut) : pages::Aucun());
  Activer(false);
  // Values go into the controls only after Activer has set the enabled states.
  UpdateData(FALSE);
  return TRUE;
}

void CPageCartContour::OnMode() {
  if (!UpdateData(TRUE)) return;
  Activer(true);
}

void CPageCartContour::OnCases() {
  if (!UpdateData(TRUE)) return;
  // OnCases does the same as OnMode: it reads the controls and re-enables from both the mode and
  // the boxes.
  Activer(true);
}

void CPageCartContour::OnChoixAttribut(NMHDR*, LRESULT* resultat) {
  if (resultat) *resultat = 0;
  const int attribut = Arbre.AttributChoisi();
  // Choosing the same attribute again, or having no record, changes nothing.
  if (attribut == Attribut || !Representation) return;
  RepresentationZone& r = *Representation;
  // The record's attribute number and name change here, not in OnOK.
  Attribut = pages::RetenirAttribut(r.Base, Relation, attribut, r.AttributContours, r.NomAttributContours,
                                    sizeof r.NomAttributContours);
  GetDlgItem(IDC_PAGE_NOM_1051)
      ->SetWindowText(Attribut ? r.NomAttributContours : Environnement.Texte("aucun", "ninguno", "nothing"));
}

void CPageCartContour::OnTrait(UINT id) {
  if (!Representation) return;
  RepresentationZone& r = *Representation;
  // The defaults are the pen used for all arcs, and they serve IDC_PAGE_TRAIT_TOUS.
  COLORREF* couleur = &r.CouleurContour;
  double* epaisseur = &r.EpaisseurContour;
  int* style = &r.StyleContour;
  switch (id) {
    case IDC_CONTOUR_TRAIT_DIFFERENTES:
      couleur = &r.CouleurValeursDifferentes, epaisseur = &r.EpaisseurValeursDifferentes,
      style = &r.StyleValeursDifferentes;
      break;
    case IDC_CONTOUR_TRAIT_MEMES:
      couleur = &r.CouleurMemeValeur, epaisseur = &r.EpaisseurMemeValeur, style = &r.StyleMemeValeur;
      break;
    case IDC_CONTOUR_TRAIT_EXTERIEURS:
      couleur = &r.CouleurExterieur, epaisseur = &r.EpaisseurExterieur, style = &r.StyleExterieur;
      break;
    case IDC_PAGE_TRAIT_TOUS: break;
    // Other ids in the range return without opening a dialog.
    default: return;
  }
  CDialogTraitChoisir trait(*couleur, *epaisseur, *style, this);
  // The chosen pen is written into the record at once, and only after IDOK.
  if (trait.DoModal() != IDOK) return;
  *couleur = trait.Couleur;
  *epaisseur = trait.Epaisseur;
  *style = trait.CodeStyle;
}

// Leaving the page is refused on a failed exchange, or in attribute mode when the attribute or
// every box is missing.
BOOL CPageCartContour::OnKillActive() {
  if (!UpdateData(TRUE)) return FALSE;
  if (ModeContours == kParAttribut && Attribut < 1) {
    // This page has its own wording.
    AfxMessageBox(Environnement.Texte("Veuillez choisir un attribut.", "Por favor elija un atributo.",
                                      "Please select an attribute."),
                  MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  if (ModeContours == kParAttribut && !ValeursDifferentes && !MemeValeur && !Exterieurs) {
    AfxMessageBox(Environnement.Texte("Veuillez choisir au moins une option.",
                                      "Por favor elija por lo menos una opción.", "Please select an option."),
                  MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  return CPropertyPage::OnKillActive();
}

void CPageCartContour::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (Representation) {
    RepresentationZone& r = *Representation;
    r.ModeContours = ModeContours;
    // Outside attribute mode, the record keeps its earlier box values.
    if (ModeContours == kParAttribut) {
      r.ArcsValeursDifferentes = ValeursDifferentes;
      r.ArcsMemeValeur = MemeValeur;
      r.ArcsExterieurs = Exterieurs;
    }
    // Outer arcs not drawn on their own take the pen of the arcs they are
    // drawn with.
    if (!Exterieurs) {
      // This runs whatever the mode. For example, with only same-value arcs checked, outer arcs
      // take the same-value pen; when differing-values arcs are checked, their pen wins.
      if (ValeursDifferentes) {
        r.CouleurExterieur = r.CouleurValeursDifferentes;
        r.EpaisseurExterieur = r.EpaisseurValeursDifferentes;
        r.StyleExterieur = r.StyleValeursDifferentes;
      } else {
        r.CouleurExterieur = r.CouleurMemeValeur;
        r.EpaisseurExterieur = r.EpaisseurMemeValeur;
        r.StyleExterieur = r.StyleMemeValeur;
      }
    }
  }
  CPropertyPage::OnOK();
}
