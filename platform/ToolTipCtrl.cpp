/*
 * Keeps a list of (widget, text) pairs and writes them into each widget's own Qt tool tip.
 * Appliquer does the writing and is called after every change that alters what is shown. While the
 * control is inactive, every tip is cleared. Create must come first, because AddTool refuses tools
 * until it has run. The destructor deactivates the control, so widgets that outlive it lose their
 * tips.
 */
#include "platform/ToolTipCtrl.h"

#include "platform/FenetreQt.h"

#include <QPointer>

#include <vector>

namespace plateforme {
struct OutilsBulle {
  struct Outil {
    // A QPointer becomes null when its widget is destroyed, so Appliquer skips entries whose
    // window is gone.
    QPointer<QWidget> fenetre;
    std::string texte;
  };
  std::vector<Outil> outils;
  bool actif = true;
  bool cree = false;
};

// Reads the tip the widget holds now, so the result reflects the last Appliquer, including the
// empty tip of an inactive control.
CString TexteBulle(CWnd* fenetre) {
  QWidget* w = fenetre ? Widget(fenetre->m_hWnd) : nullptr;
  return w ? CString(DepuisQString(w->toolTip())) : CString();
}
}  // namespace plateforme

using namespace plateforme;

CToolTipCtrl::CToolTipCtrl() : m_outils(std::make_unique<OutilsBulle>()) {}

CToolTipCtrl::~CToolTipCtrl() {
  m_outils->actif = false;
  Appliquer();
}

BOOL CToolTipCtrl::Create(CWnd*, DWORD) {
  m_outils->cree = true;
  return TRUE;
}

BOOL CToolTipCtrl::AddTool(CWnd* fenetre, LPCTSTR texte, LPCRECT, UINT_PTR) {
  if (!m_outils->cree || !fenetre || !fenetre->m_hWnd) return FALSE;
  // LPSTR_TEXTCALLBACK is stored as an empty text, because no callback is ever asked for one.
  std::string t = (texte && texte != LPSTR_TEXTCALLBACK) ? texte : "";
  // Adding the same window twice adds two entries; Appliquer writes them in order, so the later
  // text is the one shown.
  m_outils->outils.push_back({QPointer<QWidget>(Widget(fenetre->m_hWnd)), t});
  Appliquer();
  return TRUE;
}

BOOL CToolTipCtrl::AddTool(CWnd* fenetre, UINT idTexte, LPCRECT r, UINT_PTR id) {
  CString texte;
  texte.LoadString(idTexte);
  return AddTool(fenetre, texte, r, id);
}

void CToolTipCtrl::DelTool(CWnd* fenetre, UINT_PTR) {
  if (!fenetre) return;
  QWidget* w = Widget(fenetre->m_hWnd);
  for (auto it = m_outils->outils.begin(); it != m_outils->outils.end();) {
    if (it->fenetre == w) {
      // The tip is cleared here, because Appliquer only touches the entries that remain.
      if (w) w->setToolTip(QString());
      it = m_outils->outils.erase(it);
    } else {
      ++it;
    }
  }
}

void CToolTipCtrl::UpdateTipText(LPCTSTR texte, CWnd* fenetre, UINT_PTR) {
  if (!fenetre) return;
  QWidget* w = Widget(fenetre->m_hWnd);
  for (auto& o : m_outils->outils)
    if (o.fenetre == w) o.texte = texte ? texte : "";
  Appliquer();
}

void CToolTipCtrl::Activate(BOOL actif) {
  m_outils->actif = actif != FALSE;
  Appliquer();
}

// Each widget shows its own tip, so these calls have nothing to do.
void CToolTipCtrl::RelayEvent(LPMSG) {}
void CToolTipCtrl::SetDelayTime(UINT) {}
void CToolTipCtrl::SetDelayTime(DWORD, int) {}
int CToolTipCtrl::GetToolCount() const { return static_cast<int>(m_outils->outils.size()); }

void CToolTipCtrl::Appliquer() {
  for (auto& o : m_outils->outils)
    if (o.fenetre) o.fenetre->setToolTip(m_outils->actif ? VersQString(o.texte) : QString());
}
