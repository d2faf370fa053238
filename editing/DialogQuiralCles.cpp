/*
 * Edits the automatic key settings and the key width of the current document. The constructor
 * copies the document's settings into the fields, data exchange moves them to and from the
 * controls, and OnOK checks them, writes them back and, when the width changed, converts the keys
 * through ChangerTailleCle. The settings are written before the width step, so they stay even when
 * the width change is declined or fails.
 */
#include "editing/DialogQuiralCles.h"

#include "commun/EnvironnementAffichage.h"
#include "document/DocumentVecteur.h"
#include "platform/Controles.h"
#include "platform/DataExchange.h"
#include "platform/MessageBox.h"
#include "resources/IdentifiantsEdition.h"

#include <cstdio>

namespace {
// Digits of the automatic key's counter offered: 0 to 10.
constexpr int MaxChiffres = 10;
// Largest key increment OnOK accepts.
constexpr int MaxIncrement = 100;
}  // namespace

BEGIN_MESSAGE_MAP(CDialogQuiralCles, CDialog)
END_MESSAGE_MAP()

CDialogQuiralCles::CDialogQuiralCles(CWnd* pParent)
    : CDialog(IDD_PROPRIETES_CLES, pParent),
      m_Prefixe(DocumentCourant.PrefixeCle),
      m_Suffixe(DocumentCourant.SuffixeCle),
      m_Chiffres(DocumentCourant.CleNbChiffres),
      m_ValeurInitiale(DocumentCourant.CleValeurInitiale),
      m_Increment(DocumentCourant.CleIncrement),
      m_TailleCle(DocumentCourant.TailleCle) {}

BOOL CDialogQuiralCles::OnInitDialog() {
  // The digit choices are added before CDialog::OnInitDialog so that its data exchange can select
  // the combo index m_Chiffres.
  auto* chiffres = static_cast<CComboBox*>(GetDlgItem(IDC_CHIFFRES));
  for (int i = 0; i <= MaxChiffres; ++i) {
    char texte[8];
    std::snprintf(texte, sizeof texte, "%d", i);
    chiffres->AddString(texte);
  }
  return CDialog::OnInitDialog();
}

void CDialogQuiralCles::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_PREFIXE, m_Prefixe);
  DDX_Text(pDX, IDC_SUFFIXE, m_Suffixe);
  DDX_CBIndex(pDX, IDC_CHIFFRES, m_Chiffres);
  DDX_Text(pDX, IDC_VALEUR_INITIALE, m_ValeurInitiale);
  DDX_Text(pDX, IDC_INCREMENT, m_Increment);
  DDX_Text(pDX, IDC_TAILLE_CLE, m_TailleCle);
}

void CDialogQuiralCles::OnOK() {
  if (!UpdateData(TRUE)) return;
  // Out-of-range fields keep the dialog open without a message: increment 0 to 100, initial value
  // not negative, width at least 1.
  if (m_Increment < 0 || m_Increment > MaxIncrement || m_ValeurInitiale < 0 || m_TailleCle <= 0) return;
  CDocumentVecteur& doc = DocumentCourant;
  // A change of any setting is a change of the document, saved with it.
  const bool reglages = doc.CleValeurInitiale != m_ValeurInitiale || doc.CleIncrement != m_Increment ||
                        doc.CleNbChiffres != m_Chiffres || doc.PrefixeCle != m_Prefixe || doc.SuffixeCle != m_Suffixe;
  doc.CleValeurInitiale = m_ValeurInitiale;
  doc.CleIncrement = m_Increment;
  doc.CleNbChiffres = m_Chiffres;
  doc.PrefixeCle = m_Prefixe;
  doc.SuffixeCle = m_Suffixe;
  if (reglages) doc.Modifie = doc.ARedessiner = 1;
  // A width above the maximum is clamped to it, not refused.
  if (m_TailleCle > CDocumentVecteur::MaxTailleCle) m_TailleCle = CDocumentVecteur::MaxTailleCle;
  if (m_TailleCle == doc.TailleCle) {
    EndDialog(IDOK);
    return;
  }
  // Only shrinking asks: Cancel keeps the dialog open, No closes it with the old width and the
  // settings already written, Yes goes on to the conversion.
  if (m_TailleCle < doc.TailleCle) {
    const int reponse = AfxMessageBox(
        Environnement.Texte("Vous avez choisi de réduire la taille des clés. Certaines clés pourraient être "
                            "tronquées.\nVoulez-vous continuer quand même ?",
                            "Ud eligió reducir el tamaño de las claves. Algunas claves podrian ser cortadas.\nUd "
                            "desea seguir ?",
                            "You choose to short the width of the keys. Some keys may be truncated.\nDo you want "
                            "to continue anyway ?"),
        MB_YESNOCANCEL | MB_ICONQUESTION);
    if (reponse == IDCANCEL) return;
    if (reponse == IDNO) {
      EndDialog(IDOK);
      return;
    }
  }
  // On failure the dialog stays open and the settings written above remain in the document.
  if (!doc.ChangerTailleCle(m_TailleCle)) {
    AfxMessageBox(Environnement.Texte("Mémoire insuffisante pour effectuer la transformation des clés !",
                                      "No suficiente memoria para realizar la transformación de las claves !",
                                      "No enough memory to transform the keys !"),
                  MB_OK | MB_ICONSTOP);
    return;
  }
  // A width change always marks the document modified and to be redrawn.
  doc.Modifie = doc.ARedessiner = 1;
  EndDialog(IDOK);
}
