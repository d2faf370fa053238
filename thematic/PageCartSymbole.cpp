/*
 * Shows and edits how a relation's objects are drawn as symbols: none, one symbol for all, symbols
 * sized and shaped by attributes, or symbols oriented by an attribute. LireRepresentation copies
 * the record's settings into the page fields and looks the attributes up again by name; it runs
 * before the page is created, because OnInitDialog fills the two trees from those fields. Activer
 * then enables the controls for the chosen mode. Tree selections, the legend and settings editors
 * and the symbol chooser write into the record as soon as they are used. OnKillActive will not let
 * the page close while an attribute-driven mode has no attribute, and OnOK copies back only the
 * mode and the two check boxes.
 */
#include "thematic/PageCartSymbole.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/PaletteLumora.h"
#include "commun/TracesVue.h"
#include "commun/Utilitaires.h"
#include "database/RepresentationSymbole.h"
#include "database/SessionBase.h"
#include "database/StatistiquesAttribut.h"
#include "database/TracerSymbole.h"
#include "platform/DC.h"
#include "platform/DataExchange.h"
#include "resources/IdentifiantsPages.h"
#include "thematic/DialogPalnomSymbole.h"
#include "thematic/DialogPalnumCouleurs.h"
#include "thematic/DialogPalnumSymbole.h"
#include "thematic/DialogSymboleChoisir.h"
#include "thematic/LegendeUtilisee.h"

#include <string>
#include <vector>

namespace {

// Size handed to TracerSymbole for the preview drawn in OnPaint.
constexpr int kTailleApercu = 10;   // pixels
// The preview is centred this many pixels below the bottom edge of the symbol button.
constexpr int kEcartApercu = 20;    // below the symbol button

}  // namespace

// The four mode radios and the halo box all go to OnMode, which reads the controls back and
// enables the rest again; each tree reports its selection changes to its own handler.
BEGIN_MESSAGE_MAP(CPageCartSymbole, CPropertyPage)
ON_WM_PAINT()
ON_BN_CLICKED(IDC_SYMBOLES_AUCUN, &CPageCartSymbole::OnMode)
ON_BN_CLICKED(IDC_SYMBOLES_UNIQUE, &CPageCartSymbole::OnMode)
ON_BN_CLICKED(IDC_SYMBOLES_ATTRIBUTS, &CPageCartSymbole::OnMode)
ON_BN_CLICKED(IDC_SYMBOLES_ORIENTES, &CPageCartSymbole::OnMode)
ON_NOTIFY(TVN_SELCHANGED, IDC_PAGE_ARBRE_NUMERIQUE, &CPageCartSymbole::OnChoixTaille)
ON_NOTIFY(TVN_SELCHANGED, IDC_PAGE_ARBRE_NOMINAL, &CPageCartSymbole::OnChoixForme)
ON_BN_CLICKED(IDC_SYMBOLES_SYMBOLE, &CPageCartSymbole::OnSymbole)
ON_BN_CLICKED(IDC_PAGE_REGLAGES, &CPageCartSymbole::OnReglages)
ON_BN_CLICKED(IDC_PAGE_LEGENDE, &CPageCartSymbole::OnLegende)
ON_BN_CLICKED(IDC_SYMBOLES_HALO, &CPageCartSymbole::OnMode)
END_MESSAGE_MAP()

CPageCartSymbole::CPageCartSymbole() : CPropertyPage(IDD_PAGE_CART_SYMBOLE) {}

// Each stored attribute number that is positive is replaced in the record by the number found
// under its name. A name that is not found is cleared, and for the shape attribute the legend
// count is cleared too.
void CPageCartSymbole::LireRepresentation(RepresentationSymbole* representation, int nouvelle) {
  Representation = representation;
  if (!representation) return;
  RepresentationSymbole& r = *representation;
  SessionBase* base = r.Base;
  ModeSymboles = r.ModeSymboles;
  Halo = r.Halo;
  PetitsDevant = r.PetitsDevant;
  AttributForme = AttributTaille = 0;
  // Relation is 0 when there is no base or the relation name is not found. The early return then
  // skips the mode fallback below, and OnInitDialog applies it instead.
  Relation = base ? base->ChercherRelation(r.NomRelation) : 0;
  if (!Relation) return;
  if (r.AttributForme > 0) {
    AttributForme = base->ChercherAttribut(Relation, r.NomAttributForme);
    r.AttributForme = AttributForme;
    if (!AttributForme) {
      r.NomAttributForme[0] = '\0';
      r.NombreValeurs = 0;
    }
  }
  if (r.AttributTaille > 0) {
    AttributTaille = base->ChercherAttribut(Relation, r.NomAttributTaille);
    r.AttributTaille = AttributTaille;
    if (!AttributTaille) r.NomAttributTaille[0] = '\0';
  }
  // The attributes mode needs at least one of the two attributes, and the oriented mode needs
  // AttributTaille, which Activer labels as the orientation. For example, oriented with a size
  // attribute that is no longer found becomes kUnique.
  if ((ModeSymboles == kParAttributs && !AttributForme && !AttributTaille) ||
      (ModeSymboles == kOrientes && !AttributTaille)) {
    ModeSymboles = kUnique;
    AttributForme = AttributTaille = 0;
  }
  // Set only on the path where the relation was found.
  Nouvelle = nouvelle;
}

void CPageCartSymbole::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PAGE_ARBRE_NUMERIQUE, ArbreTaille);
  DDX_Control(pDX, IDC_PAGE_ARBRE_NOMINAL, ArbreForme);
  // DDX_Radio numbers the radios in order from IDC_SYMBOLES_AUCUN, so indices 0 to 3 must match
  // kAucun to kOrientes.
  DDX_Radio(pDX, IDC_SYMBOLES_AUCUN, ModeSymboles);
  DDX_Check(pDX, IDC_SYMBOLES_HALO, Halo);
  DDX_Check(pDX, IDC_SYMBOLES_DEVANT, PetitsDevant);
}

// The size tree serves both the attributes and oriented modes, and the shape tree serves only the
// attributes mode. The settings and legend buttons stay disabled until their attribute is chosen.
void CPageCartSymbole::Activer() {
  SessionBase* base = Representation ? Representation->Base : nullptr;
  const bool attributs = ModeSymboles == kParAttributs, orientes = ModeSymboles == kOrientes;
  GetDlgItem(IDC_SYMBOLES_SYMBOLE)->EnableWindow(ModeSymboles != kAucun);
  ArbreTaille.EnableWindow(attributs || orientes);
  GetDlgItem(IDC_PAGE_TITRE_1050)->EnableWindow(attributs || orientes);
  GetDlgItem(IDC_PAGE_NOM_1051)->EnableWindow(attributs || orientes);
  ArbreForme.EnableWindow(attributs);
  GetDlgItem(IDC_PAGE_TITRE_1052)->EnableWindow(attributs);
  GetDlgItem(IDC_PAGE_NOM_1053)->EnableWindow(attributs);
  GetDlgItem(IDC_PAGE_REGLAGES)->EnableWindow(attributs && AttributTaille > 0);
  GetDlgItem(IDC_PAGE_LEGENDE)->EnableWindow(attributs && AttributForme > 0);
  // In the none and unique modes the title keeps its last text, but Activer has already disabled
  // it.
  if (attributs)
    GetDlgItem(IDC_PAGE_TITRE_1050)->SetWindowText(Environnement.Texte("Taille : ", "Tamaño : ", "Width : "));
  else if (orientes)
    GetDlgItem(IDC_PAGE_TITRE_1050)
        ->SetWindowText(Environnement.Texte("Orientation : ", "Orientación : ", "Orientation :  : "));
  GetDlgItem(IDC_PAGE_NOM_1051)
      ->SetWindowText(AttributTaille > 0 ? pages::NomAttribut(base, Relation, AttributTaille) : pages::Aucun());
  GetDlgItem(IDC_PAGE_NOM_1053)
      ->SetWindowText(AttributForme > 0 ? pages::NomAttribut(base, Relation, AttributForme) : pages::Aucun());
}

BOOL CPageCartSymbole::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  if (CPropertySheet* feuille = Feuille())
    if (CWnd* annuler = feuille->GetDlgItem(IDCANCEL)) annuler->EnableWindow(Nouvelle == 1);
  SessionBase* base = Representation ? Representation->Base : nullptr;
  ArbreTaille.RemplirAttributs(base, Relation, kMasqueTaille, AttributTaille);
  ArbreForme.RemplirAttributs(base, Relation, kMasqueForme, AttributForme);
  // These repeat LireRepresentation's fallback for the case where it returned before checking, for
  // example when the relation was not found.
  if (ModeSymboles == kParAttributs && AttributForme < 1 && AttributTaille < 1) ModeSymboles = kUnique;
  if (ModeSymboles == kOrientes && AttributTaille < 1) ModeSymboles = kUnique;
  Activer();
  // This runs after Activer so that the radios show any mode lowered above.
  UpdateData(FALSE);
  return TRUE;
}

void CPageCartSymbole::OnMode() {
  // If a field is refused, the controls stay as they were. The repaint is needed because the
  // preview appears only in some modes.
  if (!UpdateData(TRUE)) return;
  Activer();
  Invalidate(TRUE);
}

void CPageCartSymbole::OnChoixTaille(NMHDR*, LRESULT* resultat) {
  if (resultat) *resultat = 0;
  const int attribut = ArbreTaille.AttributChoisi();
  // Selecting the current attribute again does nothing, so the settings dialog does not open
  // twice.
  if (attribut == AttributTaille || !Representation) return;
  RepresentationSymbole& r = *Representation;
  // RetenirAttribut receives the record's size number and name buffer, and the name shown next is
  // read back from the record.
  AttributTaille = pages::RetenirAttribut(r.Base, Relation, attribut, r.AttributTaille, r.NomAttributTaille,
                                          sizeof r.NomAttributTaille);
  GetDlgItem(IDC_PAGE_NOM_1051)->SetWindowText(AttributTaille ? r.NomAttributTaille : pages::Aucun());
  GetDlgItem(IDC_PAGE_REGLAGES)->EnableWindow(AttributTaille > 0 && ModeSymboles == kParAttributs);
  UpdateData(FALSE);
  // A new size attribute in the attributes mode opens its settings at once; the oriented mode
  // opens no dialog.
  if (AttributTaille > 0 && ModeSymboles == kParAttributs) OnReglages();
}

void CPageCartSymbole::OnChoixForme(NMHDR*, LRESULT* resultat) {
  // OnSelectionAttributForme returns 0 on every path, so the notification result is 0.
  if (resultat) *resultat = OnSelectionAttributForme();
}

// The shape-and-colour attribute: the legend of the values used in the
// study window for a nominal attribute, the value range for another, then
// the matching editor at once.
int CPageCartSymbole::OnSelectionAttributForme() {
  if (!UpdateData(TRUE)) return 0;
  const int attribut = ArbreForme.AttributChoisi();
  if (attribut == AttributForme || !Representation) return 0;
  RepresentationSymbole& r = *Representation;
  // A type of 0 stands for "no attribute". The record is then reset to an empty legend with the
  // palette off and a 0 to 1 range.
  const int type = attribut > 0 ? pages::TypeAttribut(r.Base, Relation, attribut) : 0;
  if (!type) {
    AttributForme = 0;
    r.AttributForme = 0;
    r.NomAttributForme[0] = '\0';
    r.NombreValeurs = 0;
    r.PaletteActive = 0;
    r.NombreValeursPalette = 0;
    r.Minimum = 0.0f;
    r.Maximum = 1.0f;
    GetDlgItem(IDC_PAGE_NOM_1053)->SetWindowText(pages::Aucun());
    GetDlgItem(IDC_PAGE_LEGENDE)->EnableWindow(FALSE);
    UpdateData(FALSE);
    return 0;
  }
  if (pages::Nominal(type)) {
    std::vector<std::string> textes;
    // If the values cannot be read, the method returns before touching the record or
    // AttributForme.
    if (!pages::ValeursUtilisees(r.Base, Relation, attribut, dft::kEntreesLegende, textes)) return 0;
    const int n = static_cast<int>(textes.size());
    for (int e = 0; e < n; ++e) {
      // Each used value becomes both the entry and its label, truncated to the field. For example,
      // "forest" and "water" give NombreValeurs 2 with matching labels.
      CopierTronque(r.Valeurs[e], sizeof r.Valeurs[e], textes[static_cast<std::size_t>(e)].c_str());
      CopierTronque(r.Libelles[e], sizeof r.Libelles[e], textes[static_cast<std::size_t>(e)].c_str());
    }
    r.NombreValeurs = n;
    r.Minimum = 0.0f;
    r.Maximum = 1.0f;
    r.PaletteActive = 0;
    r.NombreValeursPalette = 0;
  } else {
    r.NombreValeurs = 0;
    r.PaletteActive = 1;
    r.NombreValeursPalette = 0;
    for (int e = 0; e < dft::kEntreesLegende; ++e) r.Valeurs[e][0] = r.Libelles[e][0] = '\0';
    int total = 0, definis = 0, indefinis = 0;
    double minimum = 0.0, maximum = 1.0;
    // A range that cannot be computed falls back to 0 to 1, the same as the reset above.
    if (CalculerMinMaxAttribut(r.Base, Relation, attribut, total, definis, indefinis, minimum, maximum, 0,
                               nullptr)) {
      r.Minimum = static_cast<float>(minimum);
      r.Maximum = static_cast<float>(maximum);
    } else {
      r.Minimum = 0.0f;
      r.Maximum = 1.0f;
    }
  }
  // The record is filled before OnLegende, because the editor reads it and AttributForme decides
  // which editor opens.
  AttributForme = attribut;
  r.AttributForme = attribut;
  CopierTronque(r.NomAttributForme, sizeof r.NomAttributForme, pages::NomAttribut(r.Base, Relation, attribut));
  GetDlgItem(IDC_PAGE_NOM_1053)->SetWindowText(r.NomAttributForme);
  GetDlgItem(IDC_PAGE_LEGENDE)->EnableWindow(TRUE);
  OnLegende();
  UpdateData(FALSE);
  return 0;
}

void CPageCartSymbole::OnLegende() {
  // The editor works on the record and the attribute chosen, which the
  // exchange does not set.
  (void)UpdateData(TRUE);
  // The editor is chosen by the same nominal test as OnSelectionAttributForme, so a legend built
  // from values is edited as values and a range is edited as a palette.
  if (Relation < 1 || AttributForme < 1 || !Representation) return;
  if (pages::Nominal(pages::TypeAttribut(Representation->Base, Relation, AttributForme))) {
    // The editor's OK writes into the record itself.
    CDialogPalnomSymbole editeur(this);
    editeur.LireRepresentation(Representation);
    editeur.DoModal();
  } else {
    CDialogPalnumCouleurs editeur(this);
    editeur.LireRepresentationSymbole(Representation);
    editeur.DoModal();
  }
}

// The record changes only on IDOK. Thickness and size come back in hundredths, and the repaint
// redraws the preview.
void CPageCartSymbole::OnSymbole() {
  if (!Representation) return;
  RepresentationSymbole& r = *Representation;
  CDialogSymboleChoisir choix(1, r.Forme, r.CouleurRemplissage, r.CouleurContour, r.TypeRemplissage,
                              r.EpaisseurContour, r.Taille, this);
  if (choix.DoModal() != IDOK) return;
  r.Forme = choix.Forme;
  r.CouleurRemplissage = choix.CouleurRemplissage;
  r.CouleurContour = choix.CouleurContour;
  r.TypeRemplissage = choix.TypeRemplissage;
  r.EpaisseurContour = choix.EpaisseurContourCentiemes;
  r.Taille = choix.TailleCentiemes;
  Invalidate(TRUE);
}

// Cancel leaves the record as it was.
void CPageCartSymbole::OnReglages() {
  // The settings work on the record and the size attribute, which the
  // exchange does not set.
  (void)UpdateData(TRUE);
  if (Relation < 1 || AttributTaille < 1 || !Representation) return;
  RepresentationSymbole& r = *Representation;
  CDialogPalnumSymbole d(&r, Relation, AttributTaille, this);
  if (d.DoModal() != IDOK) return;
  r.ValeurTailleMinimum = static_cast<float>(d.ValeurTailleMinimum);
  r.ValeurTailleMaximum = static_cast<float>(d.ValeurTailleMaximum);
  r.ValeurReference = static_cast<float>(d.ValeurReference);
  // The dialog's sizes are stored in hundredths; for example, 2.5 becomes 250.
  r.TailleMinimum = d.TailleMinimum * 100.0;
  r.TailleMaximum = d.TailleMaximum * 100.0;
  r.TailleReference = d.TailleReference * 100.0;
  r.EchelleTaille = d.EchelleTaille;
}

// The screen palette is selected before drawing and restored afterwards, whether or not a preview
// is drawn.
void CPageCartSymbole::OnPaint() {
  CPaintDC dc(this);
  CPalette* ancienne = dc.SelectPalette(&PaletteEcran, FALSE);
  dc.RealizePalette();
  CWnd* bouton = GetDlgItem(IDC_SYMBOLES_SYMBOLE);
  // Only the unique, attributes and oriented modes have a preview.
  if (Representation && bouton && ModeSymboles >= kUnique && ModeSymboles <= kOrientes) {
    const RepresentationSymbole& r = *Representation;
    CRect rect;
    bouton->GetWindowRect(&rect);
    ScreenToClient(&rect);
    CPen plume(PS_SOLID, 1, r.CouleurContour);
    CBrush brosse;
    // The brush is passed to TracerSymbole only when CreerBrosseZone returns nonzero; otherwise it
    // receives nullptr.
    const int pleine = CreerBrosseZone(brosse, r.CouleurRemplissage, r.TypeRemplissage);
    CPen* ancienCrayon = dc.SelectObject(&plume);
    CBrush* ancienneBrosse = dc.SelectObject(&brosse);
    TracerSymbole(&Halo, &dc, r.Forme, rect.CenterPoint().x, rect.bottom + kEcartApercu, kTailleApercu,
                  pleine ? &brosse : nullptr);
    // The previous pen and brush are selected back before the local ones are destroyed.
    dc.SelectObject(ancienneBrosse);
    dc.SelectObject(ancienCrayon);
  }
  dc.SelectPalette(ancienne, FALSE);
}

BOOL CPageCartSymbole::OnKillActive() {
  if (!UpdateData(TRUE)) return FALSE;
  // This is the same rule as the fallback in LireRepresentation, but here it warns and keeps the
  // page open instead of changing the mode.
  if ((ModeSymboles == kParAttributs && AttributForme < 1 && AttributTaille < 1) ||
      (ModeSymboles == kOrientes && AttributTaille < 1)) {
    pages::AvertirAucunAttribut();
    return FALSE;
  }
  return CPropertyPage::OnKillActive();
}

// Everything else was already written into the record when it was chosen.
void CPageCartSymbole::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (Representation) {
    Representation->ModeSymboles = ModeSymboles;
    Representation->Halo = Halo;
    Representation->PetitsDevant = PetitsDevant;
  }
  CPropertyPage::OnOK();
}
