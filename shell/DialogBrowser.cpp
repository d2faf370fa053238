/*
 * Keeps the two page windows, the web-map one and the metadata one, each made modeless on the
 * first AfficherPage and reused after that. The page control is owned through Controle. Closing
 * the window drops the control, so the next AfficherPage builds a fresh one, while Naviguer only
 * works while both the window and the control exist.
 */
#include "shell/DialogBrowser.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/RangsConstruction.h"
#include "resources/IdentifiantsCadre.h"

OBJET_GLOBAL(kRangFenetresOutils) CDialogBrowser NavigateurCarteWeb;
OBJET_GLOBAL(kRangFenetresOutils) CDialogBrowser NavigateurMetadonnees;

namespace {
constexpr int kTaillePageFixe = 800;
constexpr UINT kIdControle = 1;
}  // namespace

BEGIN_MESSAGE_MAP(CDialogBrowser, CDialog)
END_MESSAGE_MAP()

CDialogBrowser::CDialogBrowser() : CDialog(IDD_NAVIGATEUR, nullptr) {}

CDialogBrowser::~CDialogBrowser() {
  Controle.reset();
  if (m_hWnd) DestroyWindow();
}

int CDialogBrowser::AfficherPage(const char* chemin, int mode, CWnd* parent) {
  bool cree = false;
  if (!m_hWnd) {
    if (!Create(IDD_NAVIGATEUR, parent)) return 0;
    cree = true;
  }
  CRect r(0, 0, Environnement.LargeurCarteWeb, Environnement.HauteurCarteWeb);
  // The size only counts when the control is made here. Mode 0, or mode 2 on a window just made,
  // gives 800 × 800; mode 1, or mode 2 on an existing window, takes the web-map size.
  if (mode == 0 || (cree && mode == 2)) r = CRect(0, 0, kTaillePageFixe, kTaillePageFixe);
  if (!Controle) {
    Controle = std::make_unique<CNavigateurPages>();
    if (!Controle->Create(WS_CHILD | WS_VISIBLE, r, this, kIdControle)) {
      Controle.reset();
      return 0;
    }
  }
  Controle->Navigate(chemin);
  Mode = mode;
  return 1;
}

int CDialogBrowser::Naviguer(const char* chemin) {
  if (!m_hWnd || !Controle) return 0;
  Controle->Navigate(chemin);
  return 1;
}

void CDialogBrowser::OnClose() {
  Controle.reset();
  CDialog::OnClose();
}
