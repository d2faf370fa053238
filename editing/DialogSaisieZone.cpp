/*
 * Runs the zone palette. Two radio buttons with icons set ModeSelection, the way the zone tool
 * selects arcs. Add passes the key, the value and a view DC to AjouterZoneArcsSelectionnes, then
 * shows the next automatic key. The icons are loaded in the constructor, attached in Preparer and
 * detached in the destructor before being destroyed.
 */
#include "editing/DialogSaisieZone.h"

#include "document/DocumentVecteur.h"
#include "editing/AjoutObjets.h"
#include "editing/LiensPalettes.h"
#include "platform/Controles.h"
#include "platform/DataExchange.h"
#include "platform/Icone.h"
#include "resources/IdentifiantsSaisie.h"

namespace {
// The zone palette sits higher than the others, above the colours bar.
constexpr int MargeBasZone = 80;
// Radios and Icones are parallel arrays: index i pairs a radio with its icon.
constexpr int Radios[2] = {IDC_SELECTION_CLICS, IDC_SELECTION_RECTANGLE};
constexpr UINT Icones[2] = {IDI_SELECTION_CLICS, IDI_SELECTION_RECTANGLE};
}  // namespace

BEGIN_MESSAGE_MAP(CDialogSaisieZone, CPaletteSaisie)
  ON_BN_CLICKED(IDC_BARRE_AJOUTER, &CDialogSaisieZone::AjouterZone)
  ON_BN_CLICKED(IDC_SELECTION_CLICS, &CDialogSaisieZone::LireControles)
  ON_BN_CLICKED(IDC_SELECTION_RECTANGLE, &CDialogSaisieZone::LireControles)
END_MESSAGE_MAP()

CDialogSaisieZone::CDialogSaisieZone() : CPaletteSaisie(IDD_SAISIE_ZONE) {
  MargeBas = MargeBasZone;
  for (int i = 0; i < 2; ++i) m_icones[i] = LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(Icones[i]));
}

CDialogSaisieZone::~CDialogSaisieZone() {
  if (m_hWnd)
    for (int id : Radios)
      if (auto* radio = static_cast<CButton*>(GetDlgItem(id))) radio->SetIcon(nullptr);
  for (HICON& icone : m_icones) {
    DestroyIcon(icone);
    icone = nullptr;
  }
}

void CDialogSaisieZone::Preparer() {
  for (int i = 0; i < 2; ++i)
    if (auto* radio = static_cast<CButton*>(GetDlgItem(Radios[i]))) radio->SetIcon(m_icones[i]);
}

void CDialogSaisieZone::DoDataExchange(CDataExchange* pDX) {
  CPaletteSaisie::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_BARRE_CLE, Cle);
  DDX_Text(pDX, IDC_BARRE_VALEUR, Valeur);
  // DDX_Radio counts from IDC_SELECTION_CLICS, so 0 is selection by clicks and 1 is selection by
  // rectangle.
  DDX_Radio(pDX, IDC_SELECTION_CLICS, ModeSelection);
}

void CDialogSaisieZone::LireControles() {
  // The radio click reads the controls and does nothing more: a refused key
  // or value leaves the mode as it was, and Add refuses them again.
  (void)UpdateData(TRUE);
}

void CDialogSaisieZone::AfficherCleAutomatique() {
  // Leaves 64 bytes beyond the maximum key length.
  char cle[CDocumentVecteur::MaxTailleCle + 64];
  DocumentCourant.CleAutomatique(cle, sizeof cle);
  Cle = cle;
  if (m_hWnd) SetDlgItemText(IDC_BARRE_CLE, Cle);
}

void CDialogSaisieZone::AjouterZone() {
  if (!UpdateData(TRUE)) return;
  // The DC may be null, and it is released only if one was obtained.
  CDC* dc = LiensCadrePalettes.ObtenirDCVue();
  const int zone = AjouterZoneArcsSelectionnes(Cle, Valeur, dc);
  if (dc) LiensCadrePalettes.LibererDCVue(dc);
  // After a refusal (-1) the key and value stay in place so the user can correct them.
  if (zone == -1) return;
  AfficherCleAutomatique();
  // Shows the new key while keeping the value typed last.
  UpdateData(FALSE);
}
