/*
 * Fills, shows and checks the Document menu's dialogs over the whole document: its properties, its
 * change of datum, its displacement and the accuracy of its coordinates. The properties dialog
 * copies the document's fields into display members, once when it is built and again just before
 * its controls are filled. The datum dialog looks the current datum up in the datum catalogue,
 * enables the method choices from what it finds, and on OK reads the chosen datum's seven
 * parameters from its combo box. The displacement dialog checks both values itself before closing,
 * while the accuracy dialog only exchanges one radio group.
 */
#include "editing/DialoguesDocument.h"

#include "commun/EnvironnementAffichage.h"
#include "document/DocumentVecteur.h"
#include "geodesy/Datum.h"
#include "geodesy/DialogHelmert.h"
#include "platform/DataExchange.h"
#include "platform/MessageBox.h"
#include "resources/IdentifiantsDocument.h"

#include <algorithm>

namespace {

// Shown for any datum or date text that is null or empty, and used as the first value of those
// three members.
constexpr const char* kNonPrecise = "non precisé";
// Longest name or operator the edits accept, in characters.
constexpr int kLongueurTexte = 99;
// Upper bound of the scale edit; the lower bound is 0.
constexpr int kEchelleMaximale = 100000000;
// The displacement is accepted within this many metres either way.
constexpr double kDeplacementMaximal = 10000000.0;

// Graphic type 1 gives "point", 2 gives "zone" and any other value, 3 included, gives "line", in
// whichever of its three texts Environnement.Texte picks.
const char* TexteType(int typeGraphique) {
  switch (typeGraphique) {
    case 1:
      return Environnement.Texte("point", "punto", "point");
    case 2:
      return Environnement.Texte("zone", "zona", "zone");
    default:
      return Environnement.Texte("ligne", "linea", "line");
  }
}

// Attribute type 1 gives a nominal value, 2 a numeric value and any other value both kinds.
const char* TexteAttribut(int typeAttribut) {
  switch (typeAttribut) {
    case 1:
      return Environnement.Texte("une valeur nominale", "un valor nominal", "a nominal value");
    case 2:
      return Environnement.Texte("une valeur numérique", "un valor numerico", "a numeric value");
    default:
      return Environnement.Texte("une valeur nominale et une valeur numérique", "un valor nominal y un valor numerico",
                                 "a nominal value and a numeric value");
  }
}

// A null pointer and an empty string both give the placeholder, so a document with Datum "" shows
// "non precisé".
CString OuNonPrecise(const char* texte) {
  return CString(texte && *texte ? texte : kNonPrecise);
}

}  // namespace

// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogQuiralProprietes, CDialog)
END_MESSAGE_MAP()

CDialogQuiralProprietes::CDialogQuiralProprietes(const CDocumentVecteur& document, CWnd* pParent)
    : CDialog(IDD_PROPRIETES_DOCUMENT, pParent),
      m_Datum(kNonPrecise),
      m_Creation(kNonPrecise),
      m_MiseAJour(kNonPrecise),
      m_Document(document) {
  // Filling here means the members hold the document's values from construction on, whether or not
  // the dialog is ever shown.
  Remplir();
}

void CDialogQuiralProprietes::Remplir() {
  const CDocumentVecteur& d = m_Document;
  m_Nom = d.Nom;
  m_Operateur = d.Operateur;
  m_Chemin = d.Chemin;
  m_Echelle = d.Echelle;
  m_Datum = OuNonPrecise(d.Datum);
  m_Type = TexteType(d.TypeGraphique);
  m_Attribut = TexteAttribut(d.TypeAttribut);
  m_Creation = OuNonPrecise(d.Creation);
  m_MiseAJour = OuNonPrecise(d.Date);
  m_NombreObjets = d.NombreObjets;
  // A points document reports 0 arcs, whatever NombreArcs holds.
  m_NombreArcs = d.TypeGraphique == 1 ? 0 : d.NombreArcs;
  // The vertex count is computed again from the document at each fill, not read from a stored
  // field.
  m_NombrePoints = d.CompterSommets();
  m_Fin = d.Fin;
  m_Test = d.Test;
}

// Refilling before the base call matters because CDialog::OnInitDialog pushes the members into the
// controls. The dialog therefore shows the document as it is when opened, and any member changed
// after construction is overwritten.
BOOL CDialogQuiralProprietes::OnInitDialog() {
  Remplir();
  return CDialog::OnInitDialog();
}

// The DDV checks act only when the controls are read back. A name longer than 99 characters, or a
// scale outside 0 to 100000000, keeps the dialog open.
void CDialogQuiralProprietes::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_PROPRIETES_NOM, m_Nom);
  DDV_MaxChars(pDX, m_Nom, kLongueurTexte);
  DDX_Text(pDX, IDC_PROPRIETES_OPERATEUR, m_Operateur);
  DDV_MaxChars(pDX, m_Operateur, kLongueurTexte);
  DDX_Text(pDX, IDC_PROPRIETES_CHEMIN, m_Chemin);
  DDX_Text(pDX, IDC_PROPRIETES_ECHELLE, m_Echelle);
  DDV_MinMaxInt(pDX, m_Echelle, 0, kEchelleMaximale);
  DDX_Text(pDX, IDC_PROPRIETES_DATUM, m_Datum);
  DDX_Text(pDX, IDC_PROPRIETES_TYPE, m_Type);
  DDX_Text(pDX, IDC_PROPRIETES_ATTRIBUT, m_Attribut);
  DDX_Text(pDX, IDC_PROPRIETES_CREATION, m_Creation);
  DDX_Text(pDX, IDC_PROPRIETES_MISE_A_JOUR, m_MiseAJour);
  DDX_Text(pDX, IDC_PROPRIETES_OBJETS, m_NombreObjets);
  DDX_Text(pDX, IDC_PROPRIETES_ARCS, m_NombreArcs);
  DDX_Text(pDX, IDC_PROPRIETES_POINTS, m_NombrePoints);
  // Both check boxes exchange 0 or 1 through plain int members.
  DDX_Check(pDX, IDC_PROPRIETES_FIN, m_Fin);
  DDX_Check(pDX, IDC_PROPRIETES_TEST, m_Test);
}

// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogQuiralDatum, CDialog)
  ON_BN_CLICKED(IDC_DATUM_MOLODENSKY, &CDialogQuiralDatum::ChoisirMethode)
  ON_BN_CLICKED(IDC_DATUM_HELMERT, &CDialogQuiralDatum::ChoisirMethode)
  ON_BN_CLICKED(IDC_DATUM_APPLIQUER, &CDialogQuiralDatum::BasculerTransformation)
  ON_BN_CLICKED(IDC_DATUM_PARAMETRES, &CDialogQuiralDatum::OuvrirParametres)
END_MESSAGE_MAP()

CDialogQuiralDatum::CDialogQuiralDatum(const char* datumCourant, const CHelmert& helmert, CWnd* pParent)
    : CDialog(IDD_DATUM_DOCUMENT, pParent),
      m_DatumCourant(datumCourant && *datumCourant ? datumCourant : "non précisé"),
      m_Helmert(helmert) {}

// The destructor is defined here, after all the headers this file includes.
CDialogQuiralDatum::~CDialogQuiralDatum() = default;

void CDialogQuiralDatum::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_DATUM_NOUVEAU, m_Combo);
  DDX_Text(pDX, IDC_DATUM_COURANT, m_DatumCourant);
  DDX_Check(pDX, IDC_DATUM_APPLIQUER, m_Transformer);
  DDX_Radio(pDX, IDC_DATUM_MOLODENSKY, m_Methode);
}

// Every member set here must be set before CDialog::OnInitDialog, which copies them into the check
// box and the radio buttons. The seven values of a known datum go into m_Courant in the order a,
// e2, dx, dy, dz, da, df. An unknown datum leaves m_Courant at zeros and the Apply box unticked.
BOOL CDialogQuiralDatum::OnInitDialog() {
  CDatum courant;
  m_DatumConnu = courant.DefinirParNom(m_DatumCourant);
  // Shifts count as known only for a datum the catalogue knows and that gives its shifts.
  m_DecalagesConnus = m_DatumConnu && courant.DecalagesDonnes;
  if (m_DatumConnu) {
    const CEllipsoide& e = courant.Ellipsoide;
    const double valeurs[7] = {e.DemiGrandAxe, e.E2, courant.Dx, courant.Dy, courant.Dz, e.DeltaA, e.DeltaF};
    std::copy(valeurs, valeurs + 7, m_Courant);
  }
  m_Transformer = m_DatumConnu ? 1 : 0;
  // Without the current datum's shifts to WGS 84 a Molodensky change would
  // shift by nothing: Helmert is offered instead.
  if (m_DatumConnu && !m_DecalagesConnus) m_Methode = 1;
  CDialog::OnInitDialog();
  // The combo box is filled only after the base call, because its DDX_Control link is made during
  // that call's data exchange.
  m_Combo.Remplir();
  m_Combo.SelectionnerDatum("WGS 1984");
  // ActiverChoix reads the controls' states, not the members, so it works only once the base call
  // has set those states.
  ActiverChoix();
  return TRUE;
}

// The Apply box is enabled only for a known datum. Molodensky needs Apply ticked and known shifts,
// Helmert needs Apply ticked, and Parameters needs Apply ticked with Helmert chosen. Example: a
// known datum without shifts opens ticked with Helmert chosen, so Molodensky is greyed while
// Helmert and Parameters are enabled.
void CDialogQuiralDatum::ActiverChoix() {
  const bool transformer = IsDlgButtonChecked(IDC_DATUM_APPLIQUER) != 0;
  const bool helmert = IsDlgButtonChecked(IDC_DATUM_HELMERT) != 0;
  GetDlgItem(IDC_DATUM_APPLIQUER)->EnableWindow(m_DatumConnu);
  GetDlgItem(IDC_DATUM_MOLODENSKY)->EnableWindow(transformer && m_DecalagesConnus);
  GetDlgItem(IDC_DATUM_HELMERT)->EnableWindow(transformer);
  GetDlgItem(IDC_DATUM_PARAMETRES)->EnableWindow(transformer && helmert);
}

// Both radio buttons route here, so switching method only recomputes which controls are enabled.
void CDialogQuiralDatum::ChoisirMethode() { ActiverChoix(); }

// Ticking or unticking Apply only recomputes which controls are enabled.
void CDialogQuiralDatum::BasculerTransformation() { ActiverChoix(); }

// m_Helmert is the dialog's own member, so the caller must read the edited parameters back from it
// after this dialog closes.
void CDialogQuiralDatum::OuvrirParametres() {
  // The Helmert dialog writes its seven parameters into the record on OK.
  CDialogHelmert dialogue(m_Helmert, this);
  dialogue.DoModal();
}

// If UpdateData fails, the dialog stays open. With no datum selected, the new datum takes the
// placeholder and the transformation is turned off. Otherwise the combo gives the datum's name and
// its seven parameters, in the same order as m_Courant. EndDialog is called instead of
// CDialog::OnOK, whose second read of the controls would set m_Transformer again from the check
// box.
void CDialogQuiralDatum::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (m_Combo.GetCurSel() < 0) {
    m_NouveauDatum = "non précisé";
    m_Transformer = 0;
  } else {
    m_Combo.GetLBText(m_Combo.GetCurSel(), m_NouveauDatum);
    double* n = m_Nouveau;
    m_Combo.LireParametres(n[0], n[1], n[2], n[3], n[4], n[5], n[6]);
  }
  EndDialog(IDOK);
}

// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogFichierTranslation, CDialog)
END_MESSAGE_MAP()

CDialogFichierTranslation::CDialogFichierTranslation(CWnd* pParent) : CDialog(IDD_TRANSLATION, pParent) {}

// There is no DDV here: the range is checked in OnOK, which shows its own message.
void CDialogFichierTranslation::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_TRANSLATION_X, m_X);
  DDX_Text(pDX, IDC_TRANSLATION_Y, m_Y);
}

// Both values must lie within -10000000 to 10000000 metres, bounds included. For example, X =
// 12000000 shows the message and keeps the dialog open. A NaN fails both comparisons, so it is
// refused as well.
void CDialogFichierTranslation::OnOK() {
  if (!UpdateData(TRUE)) return;
  const auto valide = [](double v) { return v >= -kDeplacementMaximal && v <= kDeplacementMaximal; };
  if (!valide(m_X) || !valide(m_Y)) {
    AfxMessageBox(Environnement.Texte("Valeurs impossibles !", "Valores imposibles !", "Wrong values !"),
                  MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  EndDialog(IDOK);
}

// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogPrecision, CDialog)
END_MESSAGE_MAP()

CDialogPrecision::CDialogPrecision(CWnd* pParent) : CDialog(IDD_PRECISION, pParent) {}

// m_Choix is the index of the checked button, counted from the tenth-of-a-millimetre button as
// index 0.
void CDialogPrecision::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_PRECISION_DIXIEME_MM, m_Choix);
}
