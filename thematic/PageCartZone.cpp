/*
 * Copies a zone representation's settings into the page (LireRepresentation), shows them through
 * the dialog exchange and enables the controls that suit the fill mode and the attribute's type.
 * The attribute choice, the legend and gradient editors and the shading write straight into the
 * record, while OK writes only the fill mode, the sub-mode and the uniform paint.
 * LireRepresentation must run before OnInitDialog, which fills the tree from Relation and
 * Attribut. OnKillActive keeps the page open while attribute mode has no attribute.
 */
#include "thematic/PageCartZone.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/PaletteLumora.h"
#include "commun/Utilitaires.h"
#include "database/DialogRelation.h"
#include "database/Dictionnaire.h"
#include "database/RepresentationZone.h"
#include "database/SessionBase.h"
#include "platform/DataExchange.h"
#include "resources/IdentifiantsPages.h"
#include "thematic/DialogPalnomZone.h"
#include "thematic/DialogPalnumCouleurs.h"
#include "thematic/DialogZoneCouleur.h"
#include "thematic/LegendeUtilisee.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kMasqueRelationsOmbrage = 0x10;
constexpr int kMasqueAttributsOmbrage = 0x708;
// Legend entry e takes palette entry e + 2, so three values get entries 2, 3 and 4.
constexpr int kPremiereCouleurLegende = 2;

}  // namespace

BEGIN_MESSAGE_MAP(CPageCartZone, CPropertyPage)
ON_BN_CLICKED(IDC_ZONE_SANS, &CPageCartZone::OnModeRemplissage)
ON_BN_CLICKED(IDC_ZONE_ATTRIBUT, &CPageCartZone::OnModeRemplissage)
ON_BN_CLICKED(IDC_ZONE_TOUTES, &CPageCartZone::OnModeRemplissage)
ON_BN_CLICKED(IDC_ZONE_COULEURS_TRAMES, &CPageCartZone::OnSousMode)
ON_BN_CLICKED(IDC_ZONE_DEGRADE, &CPageCartZone::OnSousMode)
ON_BN_CLICKED(IDC_ZONE_DENSITE, &CPageCartZone::OnSousMode)
ON_NOTIFY(TVN_SELCHANGED, IDC_PAGE_ARBRE, &CPageCartZone::OnChoixAttribut)
ON_BN_CLICKED(IDC_ZONE_UNIFORME, &CPageCartZone::OnUniforme)
ON_BN_CLICKED(IDC_PAGE_LEGENDE, &CPageCartZone::OnLegende)
ON_BN_CLICKED(IDC_PAGE_DEGRADE, &CPageCartZone::OnDegrade)
ON_BN_CLICKED(IDC_PAGE_DENSITE, &CPageCartZone::OnDensite)
ON_BN_CLICKED(IDC_ZONE_OMBRAGE, &CPageCartZone::OnOmbrage)
ON_BN_CLICKED(IDC_ZONE_MOSAIQUE, &CPageCartZone::OnMosaique)
END_MESSAGE_MAP()

CPageCartZone::CPageCartZone() : CPropertyPage(IDD_PAGE_CART_ZONE) {}

// A null record is stored but leaves the other fields at their defaults. Otherwise the relation is
// found again by name and is 0 when the record has no base.
void CPageCartZone::LireRepresentation(RepresentationZone* representation, int nouvelle) {
  Representation = representation;
  Nouvelle = nouvelle;
  if (!representation) return;
  RepresentationZone& r = *representation;
  ModeRemplissage = r.ModeRemplissage;
  SousMode = r.SousMode;
  Ombrage = r.Ombrage;
  PeintureUniforme = r.PeintureUniforme;
  CouleurUniforme = r.CouleurUniforme;
  Relation = r.Base ? r.Base->ChercherRelation(r.NomRelation) : 0;
  Attribut = 0;
  // Outside attribute mode the sub-mode is -1, which leaves every sub-mode radio unchecked.
  if (ModeRemplissage != kParAttribut) {
    SousMode = kAucunSousMode;
    return;
  }
  if (r.Attribut > 0) {
    // An attribute is known by its name across dictionary changes.
    Attribut = Relation ? r.Base->ChercherAttribut(Relation, r.NomAttribut) : 0;
    // If the attribute's name no longer resolves, the page falls back to no fill, and the record
    // at once loses its attribute name and its value count.
    if (!Attribut) {
      ModeRemplissage = kSansRemplissage;
      SousMode = kAucunSousMode;
      r.NomAttribut[0] = '\0';
      r.NombreValeurs = 0;
    } else {
      r.Attribut = Attribut;
      // A nominal attribute forces colours and hatchings; any other keeps the record's sub-mode.
      if (pages::Nominal(Type())) SousMode = kCouleursTrames;
    }
  } else {
    SousMode = kAucunSousMode;
  }
}

// Zero means no usable attribute. Relation and Attribut are read as they stand, and the base is
// null when there is no record.
int CPageCartZone::Type() const {
  return pages::TypeAttribut(Representation ? Representation->Base : nullptr, Relation, Attribut);
}

// The radio exchanges rely on each group's buttons following their first id in order: fill modes
// 0-2 from IDC_ZONE_SANS, sub-modes 0-2 from IDC_ZONE_COULEURS_TRAMES.
void CPageCartZone::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PAGE_ARBRE, Arbre);
  DDX_Radio(pDX, IDC_ZONE_SANS, ModeRemplissage);
  DDX_Radio(pDX, IDC_ZONE_COULEURS_TRAMES, SousMode);
  DDX_Check(pDX, IDC_ZONE_OMBRAGE, Ombrage);
}

// A nominal attribute enables only the colours radio and the legend button. Another typed
// attribute enables gradation and density, with each editor button only for the current sub-mode.
// Without a typed attribute, all are off.
void CPageCartZone::ActiverSousModes() {
  const bool attribut = Attribut > 0 && Type() != 0;
  const bool nominal = attribut && pages::Nominal(Type());
  GetDlgItem(IDC_ZONE_COULEURS_TRAMES)->EnableWindow(nominal);
  GetDlgItem(IDC_ZONE_DEGRADE)->EnableWindow(attribut && !nominal);
  GetDlgItem(IDC_ZONE_DENSITE)->EnableWindow(attribut && !nominal);
  GetDlgItem(IDC_PAGE_LEGENDE)->EnableWindow(nominal);
  GetDlgItem(IDC_PAGE_DEGRADE)->EnableWindow(attribut && !nominal && SousMode == kDegrade);
  GetDlgItem(IDC_PAGE_DENSITE)->EnableWindow(attribut && !nominal && SousMode == kDensite);
}

// The controls enabled by the fill mode; in mode 1 the attribute mode
// follows the attribute (nominal 0, another 1, none -1).
void CPageCartZone::Activer() {
  const bool parAttribut = ModeRemplissage == kParAttribut;
  GetDlgItem(IDC_ZONE_UNIFORME)->EnableWindow(ModeRemplissage == kUniforme);
  Arbre.EnableWindow(parAttribut);
  GetDlgItem(IDC_PAGE_TITRE_1050)->EnableWindow(parAttribut);
  GetDlgItem(IDC_PAGE_NOM_1051)->EnableWindow(parAttribut);
  GetDlgItem(IDC_ZONE_OMBRAGE)->EnableWindow(parAttribut);
  if (parAttribut) {
    // The sub-mode is made to fit the type. For example, a numeric attribute left at sub-mode 0
    // from a nominal one becomes gradation, while density is kept.
    const int type = Attribut > 0 ? Type() : 0;
    if (!type)
      SousMode = kAucunSousMode;
    else if (pages::Nominal(type))
      SousMode = kCouleursTrames;
    else if (SousMode != kDegrade && SousMode != kDensite)
      SousMode = kDegrade;
    GetDlgItem(IDC_PAGE_NOM_1051)
        ->SetWindowText(type ? pages::NomAttribut(Representation->Base, Relation, Attribut) : pages::Aucun());
    ActiverSousModes();
    // The mosaic button follows the shading checkbox.
    GetDlgItem(IDC_ZONE_MOSAIQUE)->EnableWindow(Ombrage != 0);
  } else {
    // Only the page's copies are cleared; the record keeps whatever shading OnOmbrage or
    // OnMosaique wrote.
    SousMode = kAucunSousMode;
    Ombrage = 0;
    for (int id : {IDC_ZONE_COULEURS_TRAMES, IDC_ZONE_DEGRADE, IDC_ZONE_DENSITE, IDC_PAGE_LEGENDE, IDC_PAGE_DEGRADE,
                   IDC_PAGE_DENSITE, IDC_ZONE_MOSAIQUE})
      GetDlgItem(id)->EnableWindow(FALSE);
  }
}

BOOL CPageCartZone::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  if (CPropertySheet* feuille = Feuille())
    if (CWnd* annuler = feuille->GetDlgItem(IDCANCEL)) annuler->EnableWindow(Nouvelle == 1);
  Arbre.RemplirAttributs(Representation ? Representation->Base : nullptr, Relation, kMasqueAttributs, Attribut);
  // Attribute mode without an attribute opens as no fill, so the page can be left without
  // OnKillActive's warning.
  if (ModeRemplissage == kParAttribut && Attribut < 1) ModeRemplissage = kSansRemplissage;
  Activer();
  // This comes after Activer so that the radios show the sub-mode and shading as Activer adjusted
  // them.
  UpdateData(FALSE);
  return TRUE;
}

void CPageCartZone::OnModeRemplissage() {
  if (!UpdateData(TRUE)) return;
  Activer();
  // This writes back the sub-mode and shading that Activer may have changed.
  UpdateData(FALSE);
}

void CPageCartZone::OnSousMode() {
  if (!UpdateData(TRUE)) return;
  // Only one editor button goes on; the radios themselves were enabled by type in
  // ActiverSousModes.
  GetDlgItem(IDC_PAGE_LEGENDE)->EnableWindow(SousMode == kCouleursTrames);
  GetDlgItem(IDC_PAGE_DEGRADE)->EnableWindow(SousMode == kDegrade);
  GetDlgItem(IDC_PAGE_DENSITE)->EnableWindow(SousMode == kDensite);
}

void CPageCartZone::OnChoixAttribut(NMHDR*, LRESULT* resultat) {
  if (resultat) *resultat = 0;
  if (!UpdateData(TRUE)) return;
  const int attribut = Arbre.AttributChoisi();
  // Choosing the current attribute again, or having no record, changes nothing.
  if (attribut == Attribut || !Representation) return;
  RepresentationZone& r = *Representation;
  const int type = pages::TypeAttribut(r.Base, Relation, attribut);
  // An attribute with no type clears the record's attribute, value count and name at once.
  if (attribut < 1 || !type) {
    Attribut = 0;
    SousMode = kAucunSousMode;
    r.Attribut = 0;
    r.NombreValeurs = 0;
    r.NomAttribut[0] = '\0';
    GetDlgItem(IDC_PAGE_NOM_1051)->SetWindowText(pages::Aucun());
    ActiverSousModes();
    UpdateData(FALSE);
    return;
  }
  if (pages::Nominal(type)) {
    std::vector<std::string> textes;
    // The page stops, the record as it was, when the table cannot be made.
    if (!pages::ValeursUtilisees(r.Base, Relation, attribut, dft::kEntreesLegende, textes)) return;
    const int n = static_cast<int>(textes.size());
    for (int e = 0; e < n; ++e) {
      // Each used value becomes both the entry's value and its label, copied within the field's
      // size.
      CopierTronque(r.Valeurs[e], sizeof r.Valeurs[e], textes[static_cast<std::size_t>(e)].c_str());
      CopierTronque(r.Libelles[e], sizeof r.Libelles[e], textes[static_cast<std::size_t>(e)].c_str());
      const int entree = kPremiereCouleurLegende + e;
      r.Couleurs[e] = dft::PaletteCouleur(entree);
    }
    // The count is set only here; the numeric branch leaves the record's count as it was.
    r.NombreValeurs = n;
    SousMode = kCouleursTrames;
  } else {
    // The numeric table starts again from the default ramp (the legend's
    // colours share it).
    std::copy(PaletteEcran.Degrade, PaletteEcran.Degrade + dft::kCouleurs, r.Couleurs);
    SousMode = kDegrade;
  }
  Attribut = attribut;
  r.Attribut = attribut;
  CopierTronque(r.NomAttribut, sizeof r.NomAttribut, pages::NomAttribut(r.Base, Relation, attribut));
  GetDlgItem(IDC_PAGE_NOM_1051)->SetWindowText(r.NomAttribut);
  ActiverSousModes();
  UpdateData(FALSE);
}

void CPageCartZone::OnUniforme() {
  // The chooser starts from the uniform paint, which the exchange does not
  // set.
  (void)UpdateData(TRUE);
  // The chooser starts from the page's copies; the result reaches the record only through OnOK,
  // and then only in uniform mode.
  CDialogZoneCouleur d(PeintureUniforme, CouleurUniforme, this);
  if (d.DoModal() != IDOK) return;
  PeintureUniforme = d.PeintureUniforme;
  CouleurUniforme = d.CouleurUniforme;
}

void CPageCartZone::OnLegende() {
  // The editor works on the record, which the exchange does not set.
  (void)UpdateData(TRUE);
  // The editor's OK writes into the record itself.
  CDialogPalnomZone editeur(this);
  editeur.LireRepresentationZone(Representation);
  editeur.DoModal();
}

void CPageCartZone::OnDegrade() {
  // The editor works on the record, which the exchange does not set.
  (void)UpdateData(TRUE);
  // The editor's OK writes into the record itself.
  CDialogPalnumCouleurs editeur(this);
  editeur.LireRepresentationZone(Representation);
  editeur.DoModal();
}

void CPageCartZone::OnDensite() {}

void CPageCartZone::OnOmbrage() {
  if (!UpdateData(TRUE)) return;
  // Checking shading opens the attribute chooser at once.
  if (Ombrage) {
    GetDlgItem(IDC_ZONE_MOSAIQUE)->EnableWindow(TRUE);
    OnMosaique();
    return;
  }
  GetDlgItem(IDC_ZONE_MOSAIQUE)->EnableWindow(FALSE);
  // Unchecking clears the record's shading flag and names immediately, not at OK.
  if (Representation) {
    Representation->Ombrage = 0;
    Representation->NomRelationOmbrage[0] = '\0';
    Representation->NomAttributOmbrage[0] = '\0';
  }
}

void CPageCartZone::OnMosaique() {
  if (!Representation) return;
  RepresentationZone& r = *Representation;
  // The two masks restrict which relations and attributes the wizard offers.
  CPageRelationAttribut choix(r.Base, kMasqueRelationsOmbrage, kMasqueAttributsOmbrage);
  const char* titre = Environnement.Texte(" Choix d'un attribut pour le calcul de l'estompage",
                                          " Elegir un atributo para el cálculo del sombreado",
                                          " Select attribute for shading calculation");
  choix.m_psp.dwFlags |= PSP_USETITLE;
  choix.m_psp.pszTitle = titre;
  CPropertySheet assistant(titre, this);
  assistant.AddPage(&choix);
  assistant.SetWizardMode();
  const INT_PTR fin = assistant.DoModal();
  // Only Finish, or a return of 0, goes on; any other return leaves the record as it was.
  if (fin != ID_WIZFINISH && fin != 0) return;
  if (!UpdateData(TRUE)) return;
  SessionBase* base = r.Base;
  // Shading is set only with a base, a relation and an attribute of at least 1 each, and a typed
  // attribute. Otherwise it is cleared, and the checkbox follows through Ombrage.
  if (base && choix.RelationChoisie >= 1 && choix.AttributChoisi >= 1 &&
      pages::TypeAttribut(base, choix.RelationChoisie, choix.AttributChoisi)) {
    r.Ombrage = 1;
    CopierTronque(r.NomRelationOmbrage, sizeof r.NomRelationOmbrage, base->Relations[choix.RelationChoisie]->Nom);
    CopierTronque(r.NomAttributOmbrage, sizeof r.NomAttributOmbrage,
                  pages::NomAttribut(base, choix.RelationChoisie, choix.AttributChoisi));
  } else {
    r.Ombrage = 0;
    r.NomRelationOmbrage[0] = '\0';
    r.NomAttributOmbrage[0] = '\0';
  }
  Ombrage = r.Ombrage;
  GetDlgItem(IDC_ZONE_MOSAIQUE)->EnableWindow(Ombrage != 0);
  UpdateData(FALSE);
}

BOOL CPageCartZone::OnKillActive() {
  if (!UpdateData(TRUE)) return FALSE;
  // Attribute mode with no attribute warns and keeps the page active.
  if (ModeRemplissage == kParAttribut && Attribut < 1) {
    pages::AvertirAucunAttribut();
    return FALSE;
  }
  return CPropertyPage::OnKillActive();
}

void CPageCartZone::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (Representation) {
    Representation->ModeRemplissage = ModeRemplissage;
    // The sub-mode is written only in attribute mode and the uniform paint only in uniform mode,
    // so a record switched to no fill keeps its earlier values for both.
    if (ModeRemplissage == kParAttribut) Representation->SousMode = SousMode;
    if (ModeRemplissage == kUniforme) {
      Representation->PeintureUniforme = PeintureUniforme;
      Representation->CouleurUniforme = CouleurUniforme;
    }
  }
  CPropertyPage::OnOK();
}
