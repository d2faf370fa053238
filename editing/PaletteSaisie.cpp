/*
 * Creates the palette's window hidden the first time it is needed, then places it near the bottom
 * right of the owner's client area and shows it without taking activation. Keys are filtered
 * before the dialog sees them: Alt, pressed or released, is always consumed, Esc goes to
 * ToucheEchap, and Enter goes to ToucheEntree when it claims it. Enabling calls do nothing until
 * the window exists.
 */
#include "editing/PaletteSaisie.h"

#include "commun/ModesOutil.h"
#include "document/DocumentVecteur.h"
#include "document/LiensDocument.h"
#include "editing/LiensPalettes.h"
#include "platform/Curseur.h"
#include "platform/MessagesFenetre.h"
#include "resources/IdentifiantsSaisie.h"
#include "resources/IdentifiantsShell.h"

namespace {
// Space kept between the palette and the owner's right edge.
constexpr int MargeDroite = 20;
}  // namespace

CPaletteSaisie::CPaletteSaisie(UINT modele) : m_modele(modele) {}

int CPaletteSaisie::CreerCachee(CWnd* proprietaire) {
  // An existing window counts as success without calling Preparer again, so Preparer runs only
  // right after the one successful Create.
  if (m_hWnd) return 1;
  if (!proprietaire || !Create(m_modele, proprietaire)) return 0;
  ShowWindow(SW_HIDE);
  Preparer();
  return 1;
}

int CPaletteSaisie::Creer(CWnd* proprietaire) { return Placer(proprietaire); }

int CPaletteSaisie::Placer(CWnd* proprietaire) {
  if (!proprietaire || !CreerCachee(proprietaire)) return 0;
  CRect client, palette, fenetre;
  proprietaire->GetClientRect(&client);
  proprietaire->ClientToScreen(&client);
  GetClientRect(&palette);
  GetWindowRect(&fenetre);
  // The client area is placed; the frame around it adds to the window.
  const int x = client.left + client.Width() - palette.Width() - MargeDroite - (fenetre.Width() - palette.Width());
  // Example: owner client 800x600 at screen (100,50), palette client height 150, window height
  // 175, MargeBas 20: y = 50+600-150-20-25 = 455, so the window's bottom lands at 630, 20 above
  // the client's bottom at 650.
  const int y = client.top + client.Height() - palette.Height() - MargeBas - (fenetre.Height() - palette.Height());
  // Only the position changes, and activation stays with the owner.
  SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(SW_SHOWNOACTIVATE);
  return 1;
}

void CPaletteSaisie::Cacher() {
  if (m_hWnd) ShowWindow(SW_HIDE);
}

bool CPaletteSaisie::Montree() const { return m_hWnd && IsWindowVisible(); }

void CPaletteSaisie::Activer(int id, bool actif) {
  if (!m_hWnd) return;
  if (CWnd* c = GetDlgItem(id)) c->EnableWindow(actif ? TRUE : FALSE);
}

bool CPaletteSaisie::Actif(int id) const {
  if (!m_hWnd) return false;
  const CWnd* c = GetDlgItem(id);
  return c && c->IsWindowEnabled();
}

void CPaletteSaisie::ActiverCleValeur(int typeAttribut) {
  // Type 3 enables all four controls, and any other value besides 1 and 2 disables them all.
  const bool cle = typeAttribut == 1 || typeAttribut == 3, valeur = typeAttribut == 2 || typeAttribut == 3;
  Activer(IDC_BARRE_CLE, cle);
  Activer(IDC_BARRE_LIBELLE_CLE, cle);
  Activer(IDC_BARRE_VALEUR, valeur);
  Activer(IDC_BARRE_LIBELLE_VALEUR, valeur);
}

BOOL CPaletteSaisie::PreTranslateMessage(MSG* pMsg) {
  const bool appui = pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN;
  const bool relache = pMsg->message == WM_KEYUP || pMsg->message == WM_SYSKEYUP;
  if (pMsg->wParam == VK_MENU && (appui || relache)) {
    // A lone Alt pans; neither its press nor its release reaches the menu
    // bar, which would otherwise take the keyboard.
    if (appui && DocumentCourant.Ouvert) {
      Liens.ChoisirModeOutil(ModeDeplacementVue);
      ::SetCursor(LoadCursor(AfxGetInstanceHandle(), MAKEINTRESOURCE(IDC_CURSEUR_DEPLACEMENT)));
    }
    return TRUE;
  }
  if (appui && pMsg->wParam == VK_ESCAPE) {
    ToucheEchap();
    return TRUE;
  }
  // Enter is consumed only when ToucheEntree returns true; otherwise the dialog's default handling
  // sees it.
  if (appui && pMsg->wParam == VK_RETURN && ToucheEntree()) return TRUE;
  return CDialog::PreTranslateMessage(pMsg);
}

void CPaletteSaisie::ToucheEchap() {
  Liens.ChoisirModeOutil(ModeSelectionArc);
  LiensCadrePalettes.ActiverMenus();
}

// Hiding rather than destroying keeps the window for the next Placer.
void CPaletteSaisie::OnCancel() { Cacher(); }
