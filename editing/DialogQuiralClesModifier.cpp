/*
 * Shows the keys of the current document and collects how to rename them: a prefix, a suffix, or a
 * minimum size with fill text, picked by a radio group whose buttons enable the matching fields.
 * Nothing here changes the keys; the choice is left in the fields.
 */
#include "editing/DialogQuiralClesModifier.h"

#include "document/DocumentVecteur.h"
#include "platform/Controles.h"
#include "platform/DataExchange.h"
#include "resources/IdentifiantsEdition.h"

BEGIN_MESSAGE_MAP(CDialogQuiralClesModifier, CDialog)
  ON_BN_CLICKED(IDC_CHOIX_PREFIXE, &CDialogQuiralClesModifier::ChoisirPrefixe)
  ON_BN_CLICKED(IDC_CHOIX_SUFFIXE, &CDialogQuiralClesModifier::ChoisirSuffixe)
  ON_BN_CLICKED(IDC_CHOIX_TAILLE, &CDialogQuiralClesModifier::ChoisirTaille)
END_MESSAGE_MAP()

CDialogQuiralClesModifier::CDialogQuiralClesModifier(CWnd* pParent)
    : CDialog(IDD_MODIFIER_CLES, pParent), m_Choix(0), m_TailleMinimale(0), m_Remplissage("0") {}

BOOL CDialogQuiralClesModifier::OnInitDialog() {
  CDialog::OnInitDialog();
  const CDocumentVecteur& doc = DocumentCourant;
  // Keys are listed only for documents with keys, types 1 and 3; other documents show an empty
  // list.
  if (doc.TypeAttribut == 1 || doc.TypeAttribut == 3) {
    auto* liste = static_cast<CListBox*>(GetDlgItem(IDC_LISTE_OBJETS));
    char cle[CDocumentVecteur::MaxTailleCle + 1];
    for (int i = 0; i < doc.NombreObjets; ++i) {
      double valeur;
      doc.LireCleValeur(i, cle, valeur);
      liste->AddString(cle);
    }
  }
  // The enabled fields follow the initial choice, which is the prefix.
  ActiverChoix(m_Choix);
  return TRUE;
}

void CDialogQuiralClesModifier::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_CHOIX_PREFIXE, m_Choix);
  DDX_Text(pDX, IDC_PREFIXE, m_Prefixe);
  DDX_Text(pDX, IDC_SUFFIXE, m_Suffixe);
  DDX_Text(pDX, IDC_TAILLE_CLE, m_TailleMinimale);
  DDX_Text(pDX, IDC_REMPLISSAGE, m_Remplissage);
}

// Choices 0, 1 and 2 each enable one group of fields; any other value disables them all.
void CDialogQuiralClesModifier::ActiverChoix(int choix) {
  GetDlgItem(IDC_PREFIXE_STATIQUE)->EnableWindow(choix == 0);
  GetDlgItem(IDC_PREFIXE)->EnableWindow(choix == 0);
  GetDlgItem(IDC_SUFFIXE_STATIQUE)->EnableWindow(choix == 1);
  GetDlgItem(IDC_SUFFIXE)->EnableWindow(choix == 1);
  for (int id : {IDC_TAILLE_STATIQUE, IDC_REMPLISSAGE_STATIQUE, IDC_TAILLE_CLE, IDC_REMPLISSAGE})
    GetDlgItem(id)->EnableWindow(choix == 2);
}

void CDialogQuiralClesModifier::ChoisirPrefixe() {
  ActiverChoix(0);
}
void CDialogQuiralClesModifier::ChoisirSuffixe() {
  ActiverChoix(1);
}
void CDialogQuiralClesModifier::ChoisirTaille() {
  ActiverChoix(2);
}
