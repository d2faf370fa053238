/*
 * Edits the diagram settings of a symbol representation. LireRepresentation must run before the
 * page is created, because OnInitDialog fills the tree and the list from the Relation and the
 * attributes it found. The page then works on its own copy: Attributs and Couleurs are parallel
 * arrays whose first NombreAttributs slots are in use. The tree adds attributes, and the list
 * recolours, deletes or reorders them. OnOK writes the kind, the transformation, the outline
 * colour and the attribute names back into the record; the size dialogs write into the record as
 * soon as they are confirmed.
 */
#include "thematic/PageCartDiagrammes.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/PaletteLumora.h"
#include "commun/Trames.h"
#include "commun/Utilitaires.h"
#include "database/LectureDft.h"
#include "database/RepresentationSymbole.h"
#include "database/SessionBase.h"
#include "palette/BoutonsCouleur.h"
#include "platform/DC.h"
#include "platform/DataExchange.h"
#include "platform/MessageBox.h"
#include "resources/IdentifiantsPages.h"
#include "thematic/DialogTaillesDiagrammes.h"
#include "thematic/LegendeUtilisee.h"

#include <algorithm>
#include <utility>

namespace {

// These controls are enabled only while a kind other than kAucun is chosen. Activer dereferences
// GetDlgItem for each of them, so every id must name a control of the dialog template.
constexpr int kActifsSelonGenre[] = {IDC_DIAGRAMMES_TITRE,
                                     IDC_DIAGRAMMES_TITRE_LISTE,
                                     IDC_DIAGRAMMES_GROUPE_TRANSFORMATION,
                                     IDC_DIAGRAMMES_SANS_TRANSFORMATION,
                                     IDC_DIAGRAMMES_LOGARITHME,
                                     IDC_DIAGRAMMES_RACINE,
                                     IDC_DIAGRAMMES_TAILLES,
                                     IDC_DIAGRAMMES_CONTOUR,
                                     IDC_PAGE_ARBRE,
                                     IDC_DIAGRAMMES_LISTE};

}  // namespace

BEGIN_MESSAGE_MAP(CPageCartDiagrammes, CPropertyPage)
ON_WM_PAINT()
ON_BN_CLICKED(IDC_DIAGRAMMES_AUCUN, &CPageCartDiagrammes::OnGenre)
ON_BN_CLICKED(IDC_DIAGRAMMES_CAMEMBERTS, &CPageCartDiagrammes::OnGenre)
ON_BN_CLICKED(IDC_DIAGRAMMES_HISTOGRAMMES, &CPageCartDiagrammes::OnGenre)
ON_BN_CLICKED(IDC_DIAGRAMMES_ETOILES, &CPageCartDiagrammes::OnGenre)
ON_BN_CLICKED(IDC_DIAGRAMMES_ELLIPSES, &CPageCartDiagrammes::OnGenre)
ON_NOTIFY(NM_DBLCLK, IDC_PAGE_ARBRE, &CPageCartDiagrammes::OnDoubleClicArbre)
ON_LBN_DBLCLK(IDC_DIAGRAMMES_LISTE, &CPageCartDiagrammes::OnDoubleClicListe)
ON_BN_CLICKED(IDC_DIAGRAMMES_CONTOUR, &CPageCartDiagrammes::OnContour)
ON_BN_CLICKED(IDC_DIAGRAMMES_TAILLES, &CPageCartDiagrammes::OnTailles)
END_MESSAGE_MAP()

CPageCartDiagrammes::CPageCartDiagrammes() : CPropertyPage(IDD_PAGE_CART_DIAGRAMMES) {}

// When the base is missing or the relation name is not found, Relation stays 0 and the page fields
// keep their defaults. The stored count is clamped to 0..dft::kAttributsDiagramme, and at most
// kAttributsMax entries are kept. For example, stored names A, B, C where B is gone give Attributs
// [a, c] with the colours of slots 0 and 2, so each colour stays with its name.
void CPageCartDiagrammes::LireRepresentation(RepresentationSymbole* representation) {
  Representation = representation;
  if (!representation) return;
  RepresentationSymbole& r = *representation;
  SessionBase* base = r.Base;
  Relation = base ? base->ChercherRelation(r.NomRelation) : 0;
  if (!Relation) return;
  TypeDiagramme = r.TypeDiagramme;
  TransformationDiagramme = r.TransformationDiagramme;
  CouleurContour = r.CouleurContourDiagramme;
  NombreAttributs = 0;
  const int stockes = std::clamp(r.NombreAttributsDiagramme, 0, dft::kAttributsDiagramme);
  for (int i = 0; i < stockes && NombreAttributs < kAttributsMax; ++i) {
    // This forces a terminator into the record itself, so the name lookup never reads past the
    // field.
    r.NomsAttributsDiagramme[i][sizeof r.NomsAttributsDiagramme[i] - 1] = '\0';
    const int a = base->ChercherAttribut(Relation, r.NomsAttributsDiagramme[i]);
    if (a < 1) continue;  // no longer in the dictionary: dropped
    Attributs[NombreAttributs] = a;
    Couleurs[NombreAttributs] = r.CouleursDiagramme[i];
    ++NombreAttributs;
  }
  // With no attribute left the kind falls back to none, so OnKillActive does not refuse the page.
  if (!NombreAttributs) TypeDiagramme = kAucun;
}

void CPageCartDiagrammes::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_DIAGRAMMES_LISTE, Liste);
  DDX_Control(pDX, IDC_PAGE_ARBRE, Arbre);
  DDX_Radio(pDX, IDC_DIAGRAMMES_AUCUN, TypeDiagramme);
  DDX_Radio(pDX, IDC_DIAGRAMMES_SANS_TRANSFORMATION, TransformationDiagramme);
}

void CPageCartDiagrammes::Activer() {
  for (int id : kActifsSelonGenre) GetDlgItem(id)->EnableWindow(TypeDiagramme != kAucun);
}

// List positions are used as indices into Attributs and Couleurs by GetCurSel elsewhere, so the
// list must keep insertion order. A selection outside 0..NombreAttributs-1, such as the -1 that
// OnInitDialog passes when the list is empty, leaves nothing selected.
void CPageCartDiagrammes::RemplirListe(int selection) {
  SessionBase* base = Representation ? Representation->Base : nullptr;
  Liste.ResetContent();
  for (int i = 0; i < NombreAttributs; ++i) {
    const int n = Liste.AddString(pages::NomAttribut(base, Relation, Attributs[i]));
    Liste.SetItemData(n, static_cast<DWORD_PTR>(Attributs[i]));
  }
  if (selection >= 0 && selection < NombreAttributs) Liste.SetCurSel(selection);
}

void CPageCartDiagrammes::Vider() {
  NombreAttributs = 0;
  Liste.ResetContent();
  // The record's count is cleared at once rather than waiting for OnOK.
  if (Representation) Representation->NombreAttributsDiagramme = 0;
}

BOOL CPageCartDiagrammes::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  Arbre.RemplirAttributs(Representation ? Representation->Base : nullptr, Relation, kMasqueAttributs, 0);
  // This selects the last attribute.
  RemplirListe(NombreAttributs - 1);
  Activer();
  UpdateData(FALSE);
  return TRUE;
}

void CPageCartDiagrammes::OnGenre() {
  // The kind before the exchange is kept so that a move away from stars can be detected. Star to
  // pie empties the list; pie to histogram keeps it.
  const int avant = TypeDiagramme;
  if (!UpdateData(TRUE)) return;
  Activer();
  if (TypeDiagramme == kAucun || (avant == kEtoiles && TypeDiagramme != kEtoiles)) Vider();
}

void CPageCartDiagrammes::OnDoubleClicArbre(NMHDR*, LRESULT* resultat) {
  if (resultat) *resultat = 0;
  const int attribut = Arbre.AttributChoisi();
  if (attribut < 1) return;
  if (NombreAttributs >= kAttributsMax) {
    AfxMessageBox(Environnement.Texte("Douze attributs maximum !", "Doce atributos maximo !",
                                      "Twelve attributes maximum !"),
                  MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  if (std::find(Attributs, Attributs + NombreAttributs, attribut) != Attributs + NombreAttributs) {
    AfxMessageBox(Environnement.Texte("Attention! Cet attribut a déjà été choisi.",
                                      "¡Atención! Este atributo ya ha sido elegido.",
                                      "Caution! This attribute was already selected."),
                  MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // The kind of diagram decides whether a colour is asked: exchanged before
  // the attribute is added, so that a refusal adds nothing.
  if (!UpdateData(TRUE)) return;
  // A new attribute starts on palette entry kCouleurNouvelle. Star diagrams are not asked for a
  // colour.
  const int i = NombreAttributs++;
  Attributs[i] = attribut;
  Couleurs[i] = dft::PaletteCouleur(kCouleurNouvelle);
  if (TypeDiagramme != kEtoiles) ChoisirCouleurBouton(this, Couleurs[i]);
  RemplirListe(i);
}

void CPageCartDiagrammes::OnDoubleClicListe() {
  const int i = Liste.GetCurSel();
  if (i >= 0 && i < NombreAttributs) ChoisirCouleurBouton(this, Couleurs[i]);
}

// Keys are intercepted only when they are sent to the list. Delete, Up and Down are always
// swallowed, even when nothing moves. For example, deleting item 1 of 3 leaves two items with item
// 1 (the former third) selected; deleting item 2 of 3 selects item 1.
BOOL CPageCartDiagrammes::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && Liste.GetSafeHwnd() && pMsg->hwnd == Liste.GetSafeHwnd()) {
    const int i = Liste.GetCurSel();
    switch (pMsg->wParam) {
      case VK_DELETE:
        if (i >= 0 && i < NombreAttributs) {
          std::copy(Attributs + i + 1, Attributs + NombreAttributs, Attributs + i);
          std::copy(Couleurs + i + 1, Couleurs + NombreAttributs, Couleurs + i);
          --NombreAttributs;
          RemplirListe(i < NombreAttributs ? i : NombreAttributs - 1);
        }
        return TRUE;
      case VK_UP:
        if (i >= 1 && i < NombreAttributs) {
          std::swap(Attributs[i], Attributs[i - 1]);
          std::swap(Couleurs[i], Couleurs[i - 1]);
          RemplirListe(i - 1);
        }
        return TRUE;
      case VK_DOWN:
        if (i >= 0 && i + 1 < NombreAttributs) {
          std::swap(Attributs[i], Attributs[i + 1]);
          std::swap(Couleurs[i], Couleurs[i + 1]);
          RemplirListe(i + 1);
        }
        return TRUE;
      default: break;
    }
  }
  return CPropertyPage::PreTranslateMessage(pMsg);
}

void CPageCartDiagrammes::OnContour() {
  // The page is redrawn so that OnPaint shows the new outline sample.
  if (ChoisirCouleurBouton(this, CouleurContour)) Invalidate(TRUE);
}

void CPageCartDiagrammes::OnTailles() {
  if (!UpdateData(TRUE)) return;
  if (!Representation) return;
  RepresentationSymbole& r = *Representation;
  // The pie dialog's results are not read here. Histograms and stars share the
  // CDialogLongueurDiagramme base: both dialogs are built and the reference picks one. Ellipses
  // and none open nothing.
  if (TypeDiagramme == kCamemberts) {
    CDialogDiagrammesTaille d(this);
    d.LireRepresentation(&r);
    d.DoModal();
  } else if (TypeDiagramme == kHistogrammes || TypeDiagramme == kEtoiles) {
    CDialogHistosTaille histos(this);
    CDialogEtoilesTaille etoiles(this);
    CDialogLongueurDiagramme& d =
        TypeDiagramme == kHistogrammes ? static_cast<CDialogLongueurDiagramme&>(histos) : etoiles;
    d.LireRepresentation(&r);
    if (d.DoModal() != IDOK) return;
    // The length is scaled by 100, so 1.5 becomes 150.
    r.TailleReferenceDiagramme = d.Longueur * 100.0;
    r.ValeurReferenceDiagramme = d.Valeur;
  }
}

void CPageCartDiagrammes::OnPaint() {
  CPaintDC dc(this);
  // The sample is drawn under the screen palette, and the previous palette is selected back
  // afterwards.
  CPalette* ancienne = dc.SelectPalette(&PaletteEcran, FALSE);
  dc.RealizePalette();
  TracerEchantillonCouleur(this, &dc, GetDlgItem(IDC_DIAGRAMMES_CONTOUR), CouleurContour);
  dc.SelectPalette(ancienne, FALSE);
}

BOOL CPageCartDiagrammes::OnKillActive() {
  if (!UpdateData(TRUE)) return FALSE;
  // Pies, histograms and stars need at least one attribute, and stars need three. Ellipses are not
  // checked here.
  if (TypeDiagramme >= kCamemberts && TypeDiagramme <= kEtoiles && NombreAttributs == 0) {
    pages::AvertirAucunAttribut();
    return FALSE;
  }
  if (TypeDiagramme == kEtoiles && NombreAttributs < 3) {
    AfxMessageBox(Environnement.Texte("Vous devez choisir minimum trois attributs !",
                                      "Ud debe elegir minimo tres atributos !",
                                      "You must select minimum three attributes !"),
                  MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  return CPropertyPage::OnKillActive();
}

void CPageCartDiagrammes::OnOK() {
  if (!UpdateData(TRUE)) return;
  // These two lines keep the kind and the count consistent: no attributes means none, and none
  // stores zero attributes.
  if (NombreAttributs == 0) TypeDiagramme = kAucun;
  if (TypeDiagramme == kAucun) NombreAttributs = 0;
  if (Representation) {
    RepresentationSymbole& r = *Representation;
    SessionBase* base = r.Base;
    r.TypeDiagramme = TypeDiagramme;
    r.TransformationDiagramme = TransformationDiagramme;
    r.NombreAttributsDiagramme = NombreAttributs;
    r.CouleurContourDiagramme = CouleurContour;
    for (int i = 0; i < NombreAttributs; ++i) {
      // Attributes are stored by name, cut to the field size, so LireRepresentation can find them
      // again by name.
      CopierTronque(r.NomsAttributsDiagramme[i], sizeof r.NomsAttributsDiagramme[i],
                    pages::NomAttribut(base, Relation, Attributs[i]));
      r.CouleursDiagramme[i] = Couleurs[i];
    }
  }
  CPropertyPage::OnOK();
}
