/*
 * Lists every object of the current document by its key, its value or both, and ties the list to
 * the document's selection, to an edit field and to a zoom button. Each list item carries its
 * object index as item data, so lookups never depend on where the item sits in the list. A
 * selection change first writes any pending edit through ValiderEdition, then rebuilds the
 * document selection from the caret item and the other chosen items, then loads the caret object
 * into the edit field. m_Objet and m_EditionModifiee link the edit field to one object between
 * these calls.
 */
#include "editing/DialogListCle.h"

#include "commun/PreferencesGlobales.h"
#include "commun/Utilitaires.h"
#include "document/DocumentVecteur.h"
#include "document/LiensDocument.h"
#include "editing/LiensEdition.h"
#include "editing/TamponSaisie.h"
#include "platform/Controles.h"
#include "platform/Icone.h"
#include "resources/IdentifiantsEdition.h"

#include <cstdio>
#include <vector>

namespace {
// Fill mode of the zones that fills only the current zone.
constexpr int RemplissageZoneCourante = 4;
// Room for a key plus the ", " separator and a formatted value, as TexteObjet writes them for
// documents with both; snprintf truncates anything longer.
constexpr int TailleTexte = CDocumentVecteur::MaxTailleCle + 64;

CListBox* Liste(CWnd* dialogue) {
  return static_cast<CListBox*>(dialogue->GetDlgItem(IDC_LISTE_OBJETS));
}
}  // namespace

// Acts only when arcs are selected: it then clears the arc and object selections together and
// redraws; with no arc selected the object selection is kept.
void ViderSelectionsPourListe() {
  CDocumentVecteur& doc = DocumentCourant;
  if (doc.SelectionArcs.Nombre <= 0) return;
  doc.ViderSelectionArcs();
  doc.SelectionObjets.Nombre = 0;
  doc.SelectionObjets.Courant = -1;
  LiensVue.InvaliderVue();
}

IconeZoomListe::~IconeZoomListe() {
  if (m_icone) DestroyIcon(m_icone);
}

// The icon is loaded on the first call only and reused afterwards; a dialog without the zoom
// button still keeps the icon.
void IconeZoomListe::Poser(CWnd* dialogue) {
  if (!m_icone) m_icone = LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(IDI_ZOOM_OBJET));
  if (auto* bouton = static_cast<CButton*>(dialogue->GetDlgItem(IDC_ZOOM_OBJET))) bouton->SetIcon(m_icone);
}

BEGIN_MESSAGE_MAP(CDialogListCle, CDialog)
  ON_LBN_SELCHANGE(IDC_LISTE_OBJETS, &CDialogListCle::ChangerSelection)
  ON_EN_CHANGE(IDC_EDITION_OBJET, &CDialogListCle::EditionChangee)
  ON_BN_CLICKED(IDC_ZOOM_OBJET, &CDialogListCle::Zoomer)
END_MESSAGE_MAP()

CDialogListCle::CDialogListCle(CWnd* pParent) : CDialog(IDD_LISTE_CLES, pParent) {}

// Attribute type 1 shows the key alone, 2 the value with two decimals, any other type "key,
// value": key A12 with value 3.5 gives "A12, 3.50". The text is cut to taille.
void CDialogListCle::TexteObjet(int i, char* texte, int taille) const {
  const CDocumentVecteur& doc = DocumentCourant;
  char cle[CDocumentVecteur::MaxTailleCle + 1];
  double valeur;
  doc.LireCleValeur(i, cle, valeur);
  if (doc.TypeAttribut == 1)
    CopierTronque(texte, static_cast<std::size_t>(taille), cle);
  else if (doc.TypeAttribut == 2)
    std::snprintf(texte, static_cast<std::size_t>(taille), "%.2f", valeur);
  else
    std::snprintf(texte, static_cast<std::size_t>(taille), "%s, %.2f", cle, valeur);
}

BOOL CDialogListCle::OnInitDialog() {
  CDialog::OnInitDialog();
  m_IconeZoom.Poser(this);
  CListBox* liste = Liste(this);
  char texte[TailleTexte];
  // The item data keeps the object index, since the item's position may differ from i.
  for (int i = 0; i < DocumentCourant.NombreObjets; ++i) {
    TexteObjet(i, texte, sizeof texte);
    liste->SetItemData(liste->AddString(texte), static_cast<DWORD_PTR>(i));
  }
  ViderSelectionsPourListe();
  return TRUE;
}

void CDialogListCle::EditionChangee() {
  m_EditionModifiee = 1;
}

// Writes nothing unless the field changed since it was filled and an object is being edited;
// clearing the flag first makes a second call without new typing do nothing.
int CDialogListCle::ValiderEdition() {
  if (!m_EditionModifiee || m_Objet < 0) return 0;
  m_EditionModifiee = 0;
  CDocumentVecteur& doc = DocumentCourant;
  CString texte;
  GetDlgItemText(IDC_EDITION_OBJET, texte);
  char cle[CDocumentVecteur::MaxTailleCle + 1];
  double valeur;
  // The current key and value are read so that the part not edited is written back unchanged.
  doc.LireCleValeur(m_Objet, cle, valeur);
  // Value documents need text that parses as a number; for the others the text becomes the key and
  // the value is kept.
  if (doc.TypeAttribut == 2) {
    // A text that is not a number changes nothing.
    if (std::sscanf(texte, "%lf", &valeur) != 1) return 0;
    doc.EcrireCleValeur(m_Objet, cle, valeur);
  } else {
    doc.EcrireCleValeur(m_Objet, texte, valeur);
  }
  // The item takes its new text (and sorted place); the selection follows it.
  CListBox* liste = Liste(this);
  // The item is found by its object index, replaced by its new text, and given back its data and
  // its selected state; the loop stops at the first match.
  for (int k = 0; k < liste->GetCount(); ++k) {
    if (static_cast<int>(liste->GetItemData(k)) != m_Objet) continue;
    const BOOL choisi = liste->GetSel(k) > 0;
    liste->DeleteString(static_cast<UINT>(k));
    char nouveau[TailleTexte];
    TexteObjet(m_Objet, nouveau, sizeof nouveau);
    const int place = liste->AddString(nouveau);
    liste->SetItemData(place, static_cast<DWORD_PTR>(m_Objet));
    if (choisi) liste->SetSel(place, TRUE);
    break;
  }
  return 1;
}

void CDialogListCle::AfficherEdition(int i) {
  const CDocumentVecteur& doc = DocumentCourant;
  char cle[CDocumentVecteur::MaxTailleCle + 1], texte[TailleTexte] = "";
  double valeur;
  doc.LireCleValeur(i, cle, valeur);
  if (doc.TypeAttribut == 2)
    std::snprintf(texte, sizeof texte, "%.2f", valeur);
  else
    CopierTronque(texte, sizeof texte, cle);
  SetDlgItemText(IDC_EDITION_OBJET, texte);
  m_EditionModifiee = 0;
  m_Objet = i;
}

void CDialogListCle::ChangerSelection() {
  // The pending edit is written before the field is cleared, otherwise typing would be lost when
  // another item is picked.
  ValiderEdition();
  SetDlgItemText(IDC_EDITION_OBJET, "");
  m_EditionModifiee = 0;
  m_Objet = -1;
  CDocumentVecteur& doc = DocumentCourant;
  CListBox* liste = Liste(this);
  const int caret = liste->GetCaretIndex();
  // With no caret item the field stays empty and the document selection is left as it was.
  if (caret < 0 || caret >= liste->GetCount()) return;
  const int objet = static_cast<int>(liste->GetItemData(caret));
  // Graphic type 1 selects objects and 3 selects arcs; any other type acts only for mode 0,
  // selecting the object and the arcs of its zone, so extra chosen items add nothing there.
  auto choisir = [&](int i, int mode) {
    if (doc.TypeGraphique == 1) {
      doc.SelectionnerObjet(i, mode);
    } else if (doc.TypeGraphique == 3) {
      doc.SelectionnerArc(i, mode);
    } else if (mode == 0) {
      doc.SelectionnerObjet(i, 0);
      doc.SelectionnerArcsDeZone(i, 0);
    }
  };
  // The caret item goes first with mode 0, then every other chosen item with mode 1.
  choisir(objet, 0);
  // The other chosen items add their objects (points and lines).
  for (int k = 0; k < liste->GetCount(); ++k)
    if (k != caret && liste->GetSel(k) > 0) choisir(static_cast<int>(liste->GetItemData(k)), 1);
  AfficherEdition(objet);
  // In the fill mode that fills only the current zone, changing the zone changes what is filled,
  // so the whole document is redrawn.
  if (doc.TypeGraphique == 2 && Preferences.RemplirZones &&
      Preferences.ModeRemplissageZones == RemplissageZoneCourante)
    doc.ARedessiner = 1;
  LiensVue.InvaliderVue();
}

// Keeps the study window's size and moves its centre onto the caret object: a 200 by 100 window
// and an object at (500, 300) in window units give (400, 250) to (600, 350). Nothing happens
// without a caret item or a readable window.
void CDialogListCle::Zoomer() {
  CListBox* liste = Liste(this);
  const int caret = liste->GetCaretIndex();
  double fenetre[4];
  if (caret < 0 || caret >= liste->GetCount() || !LiensVue.LireFenetreEtude(fenetre)) return;
  double x, y, u, v;
  DocumentCourant.LireCoordonnees(static_cast<int>(liste->GetItemData(caret)), x, y);
  Liens.DocumentVersFenetre(x, y, u, v);
  const double demiLargeur = (fenetre[2] - fenetre[0]) / 2.0, demiHauteur = (fenetre[3] - fenetre[1]) / 2.0;
  LiensVue.ChangerFenetreEtude(u - demiLargeur, v - demiHauteur, u + demiLargeur, v + demiHauteur);
  RecalculerPointsEcran();
  DocumentCourant.ARedessiner = 1;
}

void CDialogListCle::OnOK() {
  // A pending edit is written first, so typing then pressing OK keeps the change.
  ValiderEdition();
  CDialog::OnOK();
}
