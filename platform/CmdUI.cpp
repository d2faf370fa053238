/*
 * Carries an update handler's verdict on a command to the menu entry at position m_nIndex.
 * DoUpdate asks the routing for an update handler, and disables an entry left alone only when no
 * command handler exists for it either.
 */
#include "platform/CmdUI.h"

#include "platform/FrameWnd.h"
#include "platform/Menu.h"
#include "platform/Wnd.h"

void CCmdUI::Enable(BOOL bOn) {
  if (m_pMenu) {
    // Greyed and inert, as the class library does for a refused command.
    m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
  }
  m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck) {
  if (m_pMenu) m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
}

void CCmdUI::SetRadio(BOOL bOn) {
  SetCheck(bOn ? 1 : 0);
  if (m_pMenu) {
    // The radio flag is stored only when the menu has a node and the index lies inside its
    // entries; SetCheck above has already set the check mark.
    if (auto& noeud = m_pMenu->Noeud(); noeud && m_nIndex < noeud->entrees.size())
      noeud->entrees[m_nIndex].radio = bOn != FALSE;
  }
}

void CCmdUI::SetText(LPCTSTR lpszText) {
  if (m_pMenu) m_pMenu->ModifyMenuText(m_nIndex, MF_BYPOSITION, lpszText);
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
  if (m_nID == 0 || !pTarget) return TRUE;
  m_bEnableChanged = FALSE;
  m_bContinueRouting = FALSE;
  BOOL gere = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
  // A handler that called Enable, even with TRUE, keeps its choice, since Enable sets
  // m_bEnableChanged, which was cleared just before the handler ran.
  if (!gere && bDisableIfNoHndler && !m_bEnableChanged) {
    // Only looks whether a command handler exists along the routing; nothing runs.
    auto* cadre = dynamic_cast<CFrameWnd*>(pTarget);
    const bool commande = cadre ? cadre->AGestionnaireCommande(m_nID)
                                : pTarget->TrouverEntree(WM_COMMAND, CN_COMMAND, m_nID) != nullptr;
    if (!commande) Enable(FALSE);
  }
  return gere;
}
