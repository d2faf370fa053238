/*
 * Edits the text labels drawn with a relation's symbols: whether values are shown, which attribute
 * supplies them, their offset, character range or decimals, condition, font and colour.
 * LireRepresentation copies the record into the page fields, converting offsets from hundredths,
 * and clears the attribute and condition when the attribute's name is no longer found. Activer
 * enables the controls by mode and by the attribute's type. Attribute, colour and font choices
 * write into the record as soon as they are made. OnKillActive checks the attribute and the
 * condition's syntax, and OnOK writes the remaining fields back.
 */
#include "thematic/PageCartValeurs.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/PaletteLumora.h"
#include "commun/Trames.h"
#include "commun/Utilitaires.h"
#include "database/Calculatrice.h"
#include "database/RepresentationSymbole.h"
#include "database/SessionBase.h"
#include "palette/BoutonsCouleur.h"
#include "platform/DC.h"
#include "platform/DataExchange.h"
#include "platform/FontDialog.h"
#include "resources/IdentifiantsPages.h"
#include "thematic/LegendeUtilisee.h"

#include <climits>
#include <cstring>

namespace {

// Offsets whose hundredths still fit the record's integers.
constexpr double kDecalageMax = INT_MAX / 100.0 - 1.0;

// Enabled for any attribute type.
constexpr int kDecalages[] = {IDC_VALEURS_GROUPE_DECALAGE, IDC_VALEURS_TITRE_X, IDC_VALEURS_TITRE_Y,
                              IDC_VALEURS_DECALAGE_X,      IDC_VALEURS_DECALAGE_Y, IDC_VALEURS_POLICE,
                              IDC_VALEURS_COULEUR};
// Enabled only for attributes that Numerique does not accept.
constexpr int kTextes[] = {IDC_VALEURS_TITRE_CARACTERES, IDC_VALEURS_TITRE_PREMIER, IDC_VALEURS_CARACTERES,
                           IDC_VALEURS_PREMIER};
// Enabled only for numeric attributes, including the condition box.
constexpr int kNombres[] = {IDC_VALEURS_TITRE_DECIMALES, IDC_VALEURS_DECIMALES, IDC_VALEURS_CONDITION_ACTIVE,
                            IDC_VALEURS_CONDITION};

bool Numerique(int type) { return type == 3 || type == 4; }

}  // namespace

// Both mode radios share OnMode.
BEGIN_MESSAGE_MAP(CPageCartValeurs, CPropertyPage)
ON_WM_PAINT()
ON_BN_CLICKED(IDC_VALEURS_SANS, &CPageCartValeurs::OnMode)
ON_BN_CLICKED(IDC_VALEURS_AVEC, &CPageCartValeurs::OnMode)
ON_BN_CLICKED(IDC_VALEURS_CONDITION_ACTIVE, &CPageCartValeurs::OnCondition)
ON_NOTIFY(TVN_SELCHANGED, IDC_PAGE_ARBRE, &CPageCartValeurs::OnChoixAttribut)
ON_BN_CLICKED(IDC_VALEURS_COULEUR, &CPageCartValeurs::OnCouleur)
ON_BN_CLICKED(IDC_VALEURS_POLICE, &CPageCartValeurs::OnPolice)
END_MESSAGE_MAP()

CPageCartValeurs::CPageCartValeurs() : CPropertyPage(IDD_PAGE_CART_VALEURS) {}

// With no record or no relation found, the page fields keep their previous values.
void CPageCartValeurs::LireRepresentation(RepresentationSymbole* representation) {
  Representation = representation;
  if (!representation) return;
  RepresentationSymbole& r = *representation;
  SessionBase* base = r.Base;
  Relation = base ? base->ChercherRelation(r.NomRelation) : 0;
  if (!Relation) return;
  ValeursActives = r.ValeursActives;
  // Offsets are stored in hundredths; for example, 250 becomes 2.5.
  DecalageX = r.DecalageX / 100.0;
  DecalageY = r.DecalageY / 100.0;
  NombreCaracteres = r.NombreCaracteres;
  PremierCaractere = r.PremierCaractere;
  NombreDecimales = r.NombreDecimales;
  ConditionActive = r.ConditionActive;
  // Putting a terminator in the last byte stops the copy into the CString from reading past the
  // buffer.
  r.Condition[sizeof r.Condition - 1] = '\0';
  Condition = r.Condition;
  Attribut = 0;
  if (r.AttributValeurs > 0) {
    Attribut = base->ChercherAttribut(Relation, r.NomAttributValeurs);
    r.AttributValeurs = Attribut;
    if (!Attribut) {
      r.NomAttributValeurs[0] = '\0';
      r.Condition[0] = '\0';
      r.ConditionActive = 0;
      Condition.Empty();
      ConditionActive = 0;
    }
  }
  // r.AttributValeurs already holds the number just found, so an attribute that was not found also
  // turns the values off.
  if (r.AttributValeurs <= 0 && ValeursActives == 1) {
    ValeursActives = 0;
    Attribut = 0;
    r.AttributValeurs = 0;
    r.Condition[0] = '\0';
    r.ConditionActive = 0;
    Condition.Empty();
    ConditionActive = 0;
  }
}

void CPageCartValeurs::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PAGE_ARBRE, Arbre);
  // The two radios must follow each other: 0 means without values, 1 means with values.
  DDX_Radio(pDX, IDC_VALEURS_SANS, ValeursActives);
  DDX_Check(pDX, IDC_VALEURS_CONDITION_ACTIVE, ConditionActive);
  DDX_Text(pDX, IDC_VALEURS_PREMIER, PremierCaractere);
  // A value out of range makes the exchange fail with a message, and every caller that checks the
  // result then stops.
  DDV_MinMaxInt(pDX, PremierCaractere, 1, 33);
  DDX_Text(pDX, IDC_VALEURS_DECALAGE_X, DecalageX);
  // This limit keeps OnOK's multiplication by 100 within an int.
  DDV_MinMaxDouble(pDX, DecalageX, -kDecalageMax, kDecalageMax);
  DDX_Text(pDX, IDC_VALEURS_DECALAGE_Y, DecalageY);
  DDV_MinMaxDouble(pDX, DecalageY, -kDecalageMax, kDecalageMax);
  DDX_Text(pDX, IDC_VALEURS_CONDITION, Condition);
  DDV_MaxChars(pDX, Condition, kConditionMax);
  DDX_Text(pDX, IDC_VALEURS_CARACTERES, NombreCaracteres);
  DDV_MinMaxInt(pDX, NombreCaracteres, 1, 33);
  DDX_Text(pDX, IDC_VALEURS_DECIMALES, NombreDecimales);
  DDV_MinMaxInt(pDX, NombreDecimales, 0, 8);
}

// The controls enabled by the mode and the attribute's type; the condition
// edit shown while its box is set.
void CPageCartValeurs::Activer() {
  const bool actif = ValeursActives == 1;
  GetDlgItem(IDC_VALEURS_TITRE)->EnableWindow(actif);
  GetDlgItem(IDC_VALEURS_NOM)->EnableWindow(actif);
  Arbre.EnableWindow(actif);
  // A type of 0, whether because the mode is off or there is no attribute, disables all three
  // control groups.
  const int type = actif && Attribut > 0 ? pages::TypeAttribut(Representation->Base, Relation, Attribut) : 0;
  for (int id : kDecalages) GetDlgItem(id)->EnableWindow(type != 0);
  for (int id : kTextes) GetDlgItem(id)->EnableWindow(type != 0 && !Numerique(type));
  for (int id : kNombres) GetDlgItem(id)->EnableWindow(Numerique(type));
  // The condition edit is shown or hidden, not enabled, regardless of the attribute's type.
  GetDlgItem(IDC_VALEURS_CONDITION)->ShowWindow(ConditionActive ? SW_SHOW : SW_HIDE);
}

BOOL CPageCartValeurs::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  SessionBase* base = Representation ? Representation->Base : nullptr;
  Arbre.RemplirAttributs(base, Relation, kMasqueAttributs, Attribut);
  GetDlgItem(IDC_VALEURS_NOM)
      ->SetWindowText(Attribut > 0 ? pages::NomAttribut(base, Relation, Attribut) : pages::Aucun());
  // The fields are pushed to the controls before Activer reads them.
  UpdateData(FALSE);
  Activer();
  return TRUE;
}

void CPageCartValeurs::OnMode() {
  // The mode and the condition box are exchanged before any field, so they
  // are the ones clicked even when a field is refused; the controls follow.
  (void)UpdateData(TRUE);
  Activer();
}

void CPageCartValeurs::OnCondition() {
  // The box is exchanged before any field: it is the one clicked even when
  // a field is refused.
  (void)UpdateData(TRUE);
  GetDlgItem(IDC_VALEURS_CONDITION)->ShowWindow(ConditionActive ? SW_SHOW : SW_HIDE);
}

void CPageCartValeurs::OnChoixAttribut(NMHDR*, LRESULT* resultat) {
  if (resultat) *resultat = 0;
  // A refused field stops the selection from being handled.
  if (!UpdateData(TRUE)) return;
  const int attribut = Arbre.AttributChoisi();
  if (attribut == Attribut || !Representation) return;
  RepresentationSymbole& r = *Representation;
  // An attribute with no type is treated as no attribute. Its condition is cleared in both the
  // record and the page, and the exchange below shows the empty condition.
  Attribut = attribut > 0 && pages::TypeAttribut(r.Base, Relation, attribut) ? attribut : 0;
  if (!Attribut) {
    r.AttributValeurs = 0;
    r.NomAttributValeurs[0] = '\0';
    r.Condition[0] = '\0';
    r.ConditionActive = 0;
    Condition.Empty();
    ConditionActive = 0;
    GetDlgItem(IDC_VALEURS_NOM)->SetWindowText(pages::Aucun());
  } else {
    r.AttributValeurs = Attribut;
    CopierTronque(r.NomAttributValeurs, sizeof r.NomAttributValeurs, pages::NomAttribut(r.Base, Relation, Attribut));
    GetDlgItem(IDC_VALEURS_NOM)->SetWindowText(r.NomAttributValeurs);
  }
  Activer();
  UpdateData(FALSE);
}

void CPageCartValeurs::OnCouleur() {
  if (!Representation) return;
  // The sample is repainted only when ChoisirCouleurBouton returns true.
  if (ChoisirCouleurBouton(this, Representation->CouleurValeurs)) Invalidate(TRUE);
}

void CPageCartValeurs::OnPolice() {
  if (!Representation) return;
  // The font and its size go into the record at once; the colour stays the
  // Color button's.
  CFontDialog choix(&Representation->PoliceValeurs, CF_EFFECTS | CF_SCREENFONTS, nullptr, this);
  if (choix.DoModal() != IDOK) return;
  choix.GetCurrentFont(&Representation->PoliceValeurs);
  // CFontDialog::GetSize returns the size in tenths of a point.
  Representation->TaillePoliceValeurs = choix.GetSize();
}

void CPageCartValeurs::OnPaint() {
  // CPaintDC is created before the early return so the update region is still validated when there
  // is no record.
  CPaintDC dc(this);
  if (!Representation) return;
  CPalette* ancienne = dc.SelectPalette(&PaletteEcran, FALSE);
  dc.RealizePalette();
  TracerEchantillonCouleur(this, &dc, GetDlgItem(IDC_VALEURS_COULEUR), Representation->CouleurValeurs);
  dc.SelectPalette(ancienne, FALSE);
}

BOOL CPageCartValeurs::OnKillActive() {
  if (!UpdateData(TRUE)) return FALSE;
  // Values shown without an attribute keep the page open.
  if (ValeursActives == 1 && Attribut < 1) {
    pages::AvertirAucunAttribut();
    return FALSE;
  }
  if (ValeursActives == 1 && ConditionActive && Representation) {
    // The calculator shows its own messages; the check works on a copy.
    char texte[sizeof Representation->Condition] = {};
    CopierTronque(texte, sizeof texte, Condition.GetString());
    Calculatrice calculatrice(Representation->Base, Relation);
    // A positive result from TesterSyntaxe keeps the page open.
    if (calculatrice.TesterSyntaxe(texte, static_cast<int>(sizeof texte)) > 0) return FALSE;
  }
  return CPropertyPage::OnKillActive();
}

void CPageCartValeurs::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (Representation) {
    RepresentationSymbole& r = *Representation;
    r.ValeursActives = ValeursActives;
    // The cast truncates toward zero; for example, 1.257 becomes 125.
    r.DecalageX = static_cast<int>(DecalageX * 100.0);
    r.DecalageY = static_cast<int>(DecalageY * 100.0);
    r.NombreCaracteres = NombreCaracteres;
    r.PremierCaractere = PremierCaractere;
    r.NombreDecimales = NombreDecimales;
    r.ConditionActive = ConditionActive;
    CopierTronque(r.Condition, sizeof r.Condition, Condition.GetString());
  }
  CPropertyPage::OnOK();
}
