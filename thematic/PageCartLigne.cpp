/*
 * Edits how a line representation is drawn. LireRepresentation resolves the relation and both
 * attributes by name and clears the stale ones in the record. Attribute choices, the all-lines
 * pen, the legend editor and the settings dialogs write straight into the RepresentationLigne, and
 * OnOK writes only ModeLignes. Activer ties enabling to the mode and to which attributes are
 * chosen. The all-lines pen (LargeurDefaut, StyleDefaut) seeds the width and style of legend
 * entries when a nominal attribute is picked.
 */
#include "thematic/PageCartLigne.h"

#include "commun/Utilitaires.h"
#include "database/RepresentationLigne.h"
#include "database/SessionBase.h"
#include "palette/DialogTraitChoisir.h"
#include "platform/DataExchange.h"
#include "resources/IdentifiantsPages.h"
#include "thematic/DialogPalnomLigne.h"
#include "thematic/DialogPalnumLigne.h"
#include "thematic/LegendeUtilisee.h"

#include <string>
#include <vector>

BEGIN_MESSAGE_MAP(CPageCartLigne, CPropertyPage)
ON_BN_CLICKED(IDC_LIGNE_AUCUNE, &CPageCartLigne::OnMode)
ON_BN_CLICKED(IDC_LIGNE_TOUTES, &CPageCartLigne::OnMode)
ON_BN_CLICKED(IDC_LIGNE_COURBES, &CPageCartLigne::OnMode)
ON_BN_CLICKED(IDC_LIGNE_ATTRIBUTS, &CPageCartLigne::OnMode)
ON_NOTIFY(TVN_SELCHANGED, IDC_PAGE_ARBRE_NUMERIQUE, &CPageCartLigne::OnChoixNumerique)
ON_NOTIFY(TVN_SELCHANGED, IDC_PAGE_ARBRE_NOMINAL, &CPageCartLigne::OnChoixNominal)
ON_BN_CLICKED(IDC_PAGE_TRAIT_TOUS, &CPageCartLigne::OnTraitTous)
ON_BN_CLICKED(IDC_PAGE_LEGENDE, &CPageCartLigne::OnLegende)
ON_BN_CLICKED(IDC_PAGE_REGLAGES, &CPageCartLigne::OnReglages)
END_MESSAGE_MAP()

CPageCartLigne::CPageCartLigne() : CPropertyPage(IDD_PAGE_CART_LIGNE) {}

// The default pen is reset on each read. A missing base leaves Relation 0, and the Relation guards
// keep ChercherAttribut from being called on a null base.
void CPageCartLigne::LireRepresentation(RepresentationLigne* representation, int nouvelle) {
  Representation = representation;
  Nouvelle = nouvelle;
  LargeurDefaut = 5.0;
  StyleDefaut = 0;
  if (!representation) return;
  RepresentationLigne& r = *representation;
  SessionBase* base = r.Base;
  ModeLignes = r.ModeLignes;
  Relation = base ? base->ChercherRelation(r.NomRelation) : 0;
  AttributNominal = AttributNumerique = 0;
  // Three outcomes: a nominal attribute that is no longer found is cleared; one found but no
  // longer nominal is cleared along with its legend count; one still valid has its index
  // refreshed.
  if (r.AttributNominal > 0) {
    AttributNominal = Relation ? base->ChercherAttribut(Relation, r.NomAttributNominal) : 0;
    if (!AttributNominal) {
      r.AttributNominal = 0;
      r.NomAttributNominal[0] = '\0';
    } else if (!pages::Nominal(pages::TypeAttribut(base, Relation, AttributNominal))) {
      // An attribute that is no longer nominal loses its legend.
      AttributNominal = 0;
      r.AttributNominal = 0;
      r.NomAttributNominal[0] = '\0';
      r.NombreValeurs = 0;
    } else {
      r.AttributNominal = AttributNominal;
    }
  }
  if (r.AttributNumerique > 0) {
    AttributNumerique = Relation ? base->ChercherAttribut(Relation, r.NomAttributNumerique) : 0;
    r.AttributNumerique = AttributNumerique;
    if (!AttributNumerique) r.NomAttributNumerique[0] = '\0';
  }
  // This tests the record's fields after they were refreshed; with neither attribute left, the
  // mode falls back to kToutes.
  if (r.AttributNominal <= 0 && r.AttributNumerique <= 0) {
    ModeLignes = kToutes;
    AttributNominal = AttributNumerique = 0;
  }
}

void CPageCartLigne::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PAGE_ARBRE_NUMERIQUE, ArbreNumerique);
  DDX_Control(pDX, IDC_PAGE_ARBRE_NOMINAL, ArbreNominal);
  DDX_Radio(pDX, IDC_LIGNE_AUCUNE, ModeLignes);
}

// kAucune disables everything; kToutes enables only the pen button; kCourbes enables the numeric
// tree and, if a numeric attribute is set, the settings button; kParAttributs enables both trees,
// the settings button and, if a nominal attribute is set, the legend button. Both name labels are
// refreshed every time.
void CPageCartLigne::Activer() {
  SessionBase* base = Representation ? Representation->Base : nullptr;
  const bool courbes = ModeLignes == kCourbes, attributs = ModeLignes == kParAttributs;
  GetDlgItem(IDC_PAGE_TRAIT_TOUS)->EnableWindow(ModeLignes == kToutes || attributs);
  ArbreNumerique.EnableWindow(courbes || attributs);
  GetDlgItem(IDC_PAGE_TITRE_1050)->EnableWindow(courbes || attributs);
  GetDlgItem(IDC_PAGE_NOM_1051)->EnableWindow(courbes || attributs);
  ArbreNominal.EnableWindow(attributs);
  GetDlgItem(IDC_PAGE_TITRE_1052)->EnableWindow(attributs);
  GetDlgItem(IDC_PAGE_NOM_1053)->EnableWindow(attributs);
  GetDlgItem(IDC_PAGE_REGLAGES)->EnableWindow((courbes || attributs) && AttributNumerique > 0);
  GetDlgItem(IDC_PAGE_LEGENDE)->EnableWindow(attributs && AttributNominal > 0);
  GetDlgItem(IDC_PAGE_NOM_1051)
      ->SetWindowText(AttributNumerique > 0 ? pages::NomAttribut(base, Relation, AttributNumerique) : pages::Aucun());
  GetDlgItem(IDC_PAGE_NOM_1053)
      ->SetWindowText(AttributNominal > 0 ? pages::NomAttribut(base, Relation, AttributNominal) : pages::Aucun());
}

BOOL CPageCartLigne::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  if (CPropertySheet* feuille = Feuille())
    if (CWnd* annuler = feuille->GetDlgItem(IDCANCEL)) annuler->EnableWindow(Nouvelle == 1);
  SessionBase* base = Representation ? Representation->Base : nullptr;
  ArbreNumerique.RemplirAttributs(base, Relation, kMasqueNumerique, AttributNumerique);
  ArbreNominal.RemplirAttributs(base, Relation, kMasqueNominal, AttributNominal);
  // A mode whose required attribute is missing falls back to kToutes: by attributes with neither
  // attribute, or contours with no numeric attribute.
  if (ModeLignes == kParAttributs && AttributNumerique < 1 && AttributNominal < 1) ModeLignes = kToutes;
  if (ModeLignes == kCourbes && AttributNumerique < 1) ModeLignes = kToutes;
  Activer();
  UpdateData(FALSE);
  return TRUE;
}

void CPageCartLigne::OnMode() {
  if (!UpdateData(TRUE)) return;
  Activer();
}

void CPageCartLigne::OnChoixNumerique(NMHDR*, LRESULT* resultat) {
  if (resultat) *resultat = 0;
  const int attribut = ArbreNumerique.AttributChoisi();
  // Reselecting the current attribute changes nothing. RetenirAttribut updates the record's index
  // and name and returns the new index. The settings button is enabled here without regard to the
  // mode.
  if (attribut == AttributNumerique || !Representation) return;
  RepresentationLigne& r = *Representation;
  AttributNumerique = pages::RetenirAttribut(r.Base, Relation, attribut, r.AttributNumerique, r.NomAttributNumerique,
                                             sizeof r.NomAttributNumerique);
  GetDlgItem(IDC_PAGE_NOM_1051)->SetWindowText(AttributNumerique ? r.NomAttributNumerique : pages::Aucun());
  GetDlgItem(IDC_PAGE_REGLAGES)->EnableWindow(AttributNumerique > 0);
  UpdateData(FALSE);
}

void CPageCartLigne::OnChoixNominal(NMHDR*, LRESULT* resultat) {
  if (resultat) *resultat = 0;
  const int attribut = ArbreNominal.AttributChoisi();
  if (attribut == AttributNominal || !Representation) return;
  RepresentationLigne& r = *Representation;
  // No attribute, or one of type 0, clears the nominal choice and the legend in the record.
  if (attribut < 1 || !pages::TypeAttribut(r.Base, Relation, attribut)) {
    AttributNominal = 0;
    r.NombreValeurs = 0;
    r.AttributNominal = 0;
    r.NomAttributNominal[0] = '\0';
    GetDlgItem(IDC_PAGE_NOM_1053)->SetWindowText(pages::Aucun());
    GetDlgItem(IDC_PAGE_LEGENDE)->EnableWindow(FALSE);
    UpdateData(FALSE);
    return;
  }
  std::vector<std::string> textes;
  // If the value lookup fails, the record and the page are left unchanged. On success up to
  // dft::kEntreesLegende texts serve as both values and labels.
  if (!pages::ValeursUtilisees(r.Base, Relation, attribut, dft::kEntreesLegende, textes)) return;
  const COLORREF entree2 = dft::PaletteCouleur(2);
  const int n = static_cast<int>(textes.size());
  for (int e = 0; e < n; ++e) {
    CopierTronque(r.Valeurs[e], sizeof r.Valeurs[e], textes[static_cast<std::size_t>(e)].c_str());
    CopierTronque(r.Libelles[e], sizeof r.Libelles[e], textes[static_cast<std::size_t>(e)].c_str());
    // Colours chosen earlier in the legend editor survive; the default one
    // spreads over the palette.
    if (r.CouleursLegende[e] == entree2) r.CouleursLegende[e] = dft::PaletteCouleur(2 + e);
    // Width and style come from the last all-lines pen chosen through OnTraitTous.
    r.EpaisseursLegende[e] = LargeurDefaut;
    r.StylesLegende[e] = StyleDefaut;
  }
  r.NombreValeurs = n;
  AttributNominal = attribut;
  r.AttributNominal = attribut;
  CopierTronque(r.NomAttributNominal, sizeof r.NomAttributNominal, pages::NomAttribut(r.Base, Relation, attribut));
  GetDlgItem(IDC_PAGE_NOM_1053)->SetWindowText(r.NomAttributNominal);
  GetDlgItem(IDC_PAGE_LEGENDE)->EnableWindow(TRUE);
  UpdateData(FALSE);
}

void CPageCartLigne::OnTraitTous() {
  if (!Representation) return;
  RepresentationLigne& r = *Representation;
  CDialogTraitChoisir trait(r.Couleur, r.Epaisseur, r.Style, this);
  // Cancel changes nothing. On OK the pen also becomes the default for legend entries built later.
  if (trait.DoModal() != IDOK) return;
  r.Couleur = trait.Couleur;
  r.Epaisseur = trait.Epaisseur;
  r.Style = trait.CodeStyle;
  LargeurDefaut = trait.Epaisseur;
  StyleDefaut = trait.CodeStyle;
}

void CPageCartLigne::OnLegende() {
  if (Relation < 1 || AttributNominal < 1 || !Representation) return;
  // The editor's OK writes into the record itself.
  CDialogPalnomLigne editeur(this);
  editeur.LireRepresentation(Representation);
  editeur.DoModal();
}

void CPageCartLigne::OnReglages() {
  if (!UpdateData(TRUE)) return;
  if (Relation < 1 || AttributNumerique < 1 || !Representation) return;
  RepresentationLigne& r = *Representation;
  // By attributes sets the value range, which is narrowed to float, and the width range, which is
  // scaled by 100 (0.5 becomes 50). Contours set the major and minor lines. The dialogs' results
  // reach the record only on IDOK.
  if (ModeLignes == kParAttributs) {
    CDialogPalnumLigne d(&r, Relation, AttributNumerique, this);
    if (d.DoModal() != IDOK) return;
    r.ValeurMinimum = static_cast<float>(d.ValeurMinimum);
    r.ValeurMaximum = static_cast<float>(d.ValeurMaximum);
    r.EpaisseurMinimum = d.EpaisseurMinimum * 100.0;
    r.EpaisseurMaximum = d.EpaisseurMaximum * 100.0;
    r.EtirementEpaisseur = d.EtirementEpaisseur;
  } else if (ModeLignes == kCourbes) {
    CDialogPalnumCourbe d(&r, this);
    if (d.DoModal() != IDOK) return;
    r.CourbesMaitresses = d.CourbesMaitresses;
    r.CourbesSecondaires = d.CourbesSecondaires;
    r.EquidistanceMaitresse = d.EquidistanceMaitresse;
    r.EquidistanceSecondaire = d.EquidistanceSecondaire;
    r.EpaisseurMaitresse = d.EpaisseurMaitresse * 100.0;
    r.EpaisseurSecondaire = d.EpaisseurSecondaire * 100.0;
    r.CouleurMaitresse = d.CouleurMaitresse;
    r.CouleurSecondaire = d.CouleurSecondaire;
    r.CouleurValeursMaitresses = d.CouleurValeursMaitresses;
    r.CouleurValeursSecondaires = d.CouleurValeursSecondaires;
    r.ValeursMaitresses = d.ValeursMaitresses;
    r.ValeursSecondaires = d.ValeursSecondaires;
    r.PoliceMaitresse = d.PoliceMaitresse;
    r.PoliceSecondaire = d.PoliceSecondaire;
    r.TaillePoliceMaitresse = d.TaillePoliceMaitresse;
    r.TaillePoliceSecondaire = d.TaillePoliceSecondaire;
  }
}

BOOL CPageCartLigne::OnKillActive() {
  if (!UpdateData(TRUE)) return FALSE;
  // Contours are refused only when neither attribute is set, so a nominal attribute alone is
  // enough here. The by-attributes mode is not checked.
  if (ModeLignes == kCourbes && AttributNumerique < 1 && AttributNominal < 1) {
    pages::AvertirAucunAttribut();
    return FALSE;
  }
  return CPropertyPage::OnKillActive();
}

void CPageCartLigne::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (Representation) Representation->ModeLignes = ModeLignes;
  CPropertyPage::OnOK();
}
