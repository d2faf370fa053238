/*
 * Two size dialogs for the diagrams page. The pie dialog reads a symbol representation, lets the
 * user pick a size mode, a stretch, sizes, a reference value and possibly a size attribute, and on
 * OK writes them straight into that record. The star and histogram dialog only holds a length and
 * a value, refuses zeros, and leaves the writing back to its caller. Both store sizes in
 * hundredths of a millimetre and show them in millimetres. LireRepresentation must run before
 * DoModal, because OnInitDialog fills the tree from the Base and Relation it sets.
 */
#include "thematic/DialogTaillesDiagrammes.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/Utilitaires.h"
#include "database/RepresentationSymbole.h"
#include "database/SessionBase.h"
#include "platform/DataExchange.h"
#include "platform/MessageBox.h"
#include "resources/IdentifiantsPages.h"
#include "thematic/LegendeUtilisee.h"

namespace {

// These controls only matter when the size is proportional, so Activer enables them in modes 1 and
// 2 only.
constexpr int kProportionnalite[] = {IDC_DIAGTAILLE_GROUPE,         IDC_DIAGTAILLE_TITRE_VALEUR,
                                     IDC_DIAGTAILLE_VALEUR,         IDC_DIAGTAILLE_TAILLE_VARIABLE,
                                     IDC_DIAGTAILLE_TITRE_ETIREMENT, IDC_DIAGTAILLE_LINEAIRE,
                                     IDC_DIAGTAILLE_LOGARITHME,     IDC_DIAGTAILLE_RACINE};

}  // namespace

BEGIN_MESSAGE_MAP(CDialogDiagrammesTaille, CDialog)
ON_BN_CLICKED(IDC_DIAGTAILLE_UNIQUE, &CDialogDiagrammesTaille::OnMode)
ON_BN_CLICKED(IDC_DIAGTAILLE_SOMME, &CDialogDiagrammesTaille::OnMode)
ON_BN_CLICKED(IDC_DIAGTAILLE_ATTRIBUT, &CDialogDiagrammesTaille::OnMode)
ON_NOTIFY(TVN_SELCHANGED, IDC_PAGE_ARBRE, &CDialogDiagrammesTaille::OnChoixAttribut)
END_MESSAGE_MAP()

CDialogDiagrammesTaille::CDialogDiagrammesTaille(CWnd* parent) : CDialog(IDD_DIAGRAMMES_TAILLE, parent) {}

// If there is no record, or its relation is not found, every field keeps its default. For example,
// a TailleReferenceDiagramme of 500 is shown as 5.0 mm in both size fields.
void CDialogDiagrammesTaille::LireRepresentation(RepresentationSymbole* representation) {
  Representation = representation;
  if (!representation) return;
  const RepresentationSymbole& r = *representation;
  Base = r.Base;
  // This is 0 when the record has no base or the relation name is not found; the dialog then keeps
  // its defaults.
  Relation = Base ? Base->ChercherRelation(r.NomRelation) : 0;
  if (!Relation) return;
  ModeTailleDiagramme = r.ModeTailleDiagramme;
  EtirementTailleDiagramme = r.EtirementTailleDiagramme;
  TailleUnique = TailleVariable = r.TailleReferenceDiagramme / 100.0;
  ValeurReferenceDiagramme = r.ValeurReferenceDiagramme;
  AttributTaille = 0;
  if (ModeTailleDiagramme == 2) {
    // The size attribute is kept by name.
    AttributTaille = Base->ChercherAttribut(Relation, r.NomAttributTailleDiagramme);
    // A size attribute that is no longer found drops the mode back to one size, so OK does not
    // then warn about a missing attribute.
    if (!AttributTaille) ModeTailleDiagramme = 0;
  }
}

void CDialogDiagrammesTaille::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PAGE_ARBRE, Arbre);
  DDX_Radio(pDX, IDC_DIAGTAILLE_UNIQUE, ModeTailleDiagramme);
  DDX_Radio(pDX, IDC_DIAGTAILLE_LINEAIRE, EtirementTailleDiagramme);
  DDX_Text(pDX, IDC_DIAGTAILLE_TAILLE_UNIQUE, TailleUnique);
  // Sizes must lie between 0.1 and 400 mm. A value outside that range makes the exchange fail, and
  // UpdateData(TRUE) returns FALSE.
  DDV_MinMaxDouble(pDX, TailleUnique, 0.1, 400.0);
  DDX_Text(pDX, IDC_DIAGTAILLE_TAILLE_VARIABLE, TailleVariable);
  DDV_MinMaxDouble(pDX, TailleVariable, 0.1, 400.0);
  DDX_Text(pDX, IDC_DIAGTAILLE_VALEUR, ValeurReferenceDiagramme);
}

// In mode 0 only the single-size field is enabled. Modes 1 and 2 enable the proportionality
// controls, and only mode 2 enables the attribute title, its name and the tree.
void CDialogDiagrammesTaille::Activer() {
  GetDlgItem(IDC_DIAGTAILLE_TITRE_UNIQUE)->EnableWindow(ModeTailleDiagramme == 0);
  GetDlgItem(IDC_DIAGTAILLE_TAILLE_UNIQUE)->EnableWindow(ModeTailleDiagramme == 0);
  for (int id : kProportionnalite) GetDlgItem(id)->EnableWindow(ModeTailleDiagramme != 0);
  for (int id : {IDC_DIAGTAILLE_TITRE, IDC_DIAGTAILLE_NOM}) GetDlgItem(id)->EnableWindow(ModeTailleDiagramme == 2);
  Arbre.EnableWindow(ModeTailleDiagramme == 2);
}

BOOL CDialogDiagrammesTaille::OnInitDialog() {
  CDialog::OnInitDialog();
  // The tree lists the attributes allowed by kMasqueAttributs, with none preselected.
  Arbre.RemplirAttributs(Base, Relation, kMasqueAttributs, 0);
  GetDlgItem(IDC_DIAGTAILLE_NOM)
      ->SetWindowText(AttributTaille > 0 ? pages::NomAttribut(Base, Relation, AttributTaille) : pages::Aucun());
  Activer();
  // Member values go into the controls only after Activer has set which ones are enabled.
  UpdateData(FALSE);
  return TRUE;
}

void CDialogDiagrammesTaille::OnMode() {
  // The mode's radios are exchanged before any size, so the mode is the one
  // clicked even when a size is refused; the controls follow it.
  (void)UpdateData(TRUE);
  Activer();
}

void CDialogDiagrammesTaille::OnChoixAttribut(NMHDR*, LRESULT* resultat) {
  if (resultat) *resultat = 0;
  const int attribut = Arbre.AttributChoisi();
  // A selected node is kept only when it is an attribute with a nonzero dictionary type; anything
  // else gives 0 and the name shows "aucun".
  AttributTaille = attribut > 0 && pages::TypeAttribut(Base, Relation, attribut) ? attribut : 0;
  GetDlgItem(IDC_DIAGTAILLE_NOM)
      ->SetWindowText(AttributTaille ? pages::NomAttribut(Base, Relation, AttributTaille) : pages::Aucun());
}

// OnOK refuses to close on a failed validation, or in mode 2 with no attribute.
void CDialogDiagrammesTaille::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (ModeTailleDiagramme == 2 && AttributTaille < 1) {
    pages::AvertirAucunAttribut();
    return;
  }
  if (RepresentationSymbole* r = Representation) {
    r->ModeTailleDiagramme = ModeTailleDiagramme;
    r->EtirementTailleDiagramme = EtirementTailleDiagramme;
    r->ValeurReferenceDiagramme = static_cast<float>(ValeurReferenceDiagramme);
    // Only the size of the current mode is stored; for example 5.0 mm in mode 0 becomes 500.
    r->TailleReferenceDiagramme = (ModeTailleDiagramme == 0 ? TailleUnique : TailleVariable) * 100.0;
    // In modes 0 and 1 the record's attribute name is left as it was. In mode 2 the name is cut to
    // fit the field.
    if (ModeTailleDiagramme == 2)
      CopierTronque(r->NomAttributTailleDiagramme, sizeof r->NomAttributTailleDiagramme,
                    pages::NomAttribut(Base, Relation, AttributTaille));
  }
  CDialog::OnOK();
}

void CDialogLongueurDiagramme::LireRepresentation(const RepresentationSymbole* representation) {
  // Without a record, the defaults of 5 mm and 100 stay in place.
  if (!representation) return;
  Longueur = representation->TailleReferenceDiagramme / 100.0;
  Valeur = representation->ValeurReferenceDiagramme;
}

void CDialogLongueurDiagramme::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_LONGUEUR_DIAGRAMME, Longueur);
  // The range check accepts 0, but OnOK then refuses it.
  DDV_MinMaxDouble(pDX, Longueur, 0.0, 300.0);
  DDX_Text(pDX, IDC_VALEUR_DIAGRAMME, Valeur);
}

void CDialogLongueurDiagramme::OnOK() {
  if (!UpdateData(TRUE)) return;
  // The check is an exact test for zero on both fields.
  if (Valeur == 0.0f || Longueur == 0.0) {
    AfxMessageBox(Environnement.Texte("Les valeurs ne doivent pas être nulles !",
                                      "Los valores no deben ser iguales a zero !", "No null values allowed !"),
                  MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  CDialog::OnOK();
}

// Stars and histograms differ only by their dialog template.
CDialogEtoilesTaille::CDialogEtoilesTaille(CWnd* parent) : CDialogLongueurDiagramme(IDD_ETOILES_TAILLE, parent) {}
CDialogHistosTaille::CDialogHistosTaille(CWnd* parent) : CDialogLongueurDiagramme(IDD_HISTOS_TAILLE, parent) {}
