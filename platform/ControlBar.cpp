/*
 * Builds the frame's toolbar and status bar over Qt widgets, each button's or pane's id, style and
 * text kept in the bar's own vector and shown by the widget. CreerBarre ties a widget to its bar
 * and hands the bar to the frame. OnUpdateCmdUI walks the vector with one CToolCmdUI or
 * CStatusCmdUI, whose Enable, SetCheck and SetText write styles back through SetButtonStyle or
 * SetPaneStyle. A button's triggered signal hands its command to the frame and its hover puts its
 * prompt in the status text, while the status bar widget paints its panes from Volets().
 */
#include "platform/ControlBar.h"

#include "platform/FenetreQt.h"
#include "platform/FrameWnd.h"
#include "platform/ModeleMenu.h"
#include "platform/Ressources.h"

#include <QAction>
#include <QEvent>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOption>
#include <QToolBar>

namespace plateforme {

namespace {

// Prompt of a command: the text before "\n" shows in the status bar, the
// text after it is the tooltip.
std::pair<std::string, std::string> Invite(UINT id) {
  // A missing string gives two empty texts; without "\n" the whole string is the prompt and the
  // tooltip is empty. For example "Open\nOpen file" gives {"Open", "Open file"}.
  const char* texte = ChaineRessource(id);
  std::string t = texte ? texte : "";
  auto nl = t.find('\n');
  if (nl == std::string::npos) return {t, ""};
  return {t.substr(0, nl), t.substr(nl + 1)};
}

// The status bar draws its panes itself: sunken boxes, the text of a
// disabled pane not shown.
class WidgetBarreEtat : public QStatusBar {
 public:
  explicit WidgetBarreEtat(QWidget* parent) : QStatusBar(parent) {
    setSizeGripEnabled(false);
    // The font's line height plus 8 pixels, so a pane box inset 2 pixels at top and bottom still
    // holds a line of text.
    setMinimumHeight(QFontMetrics(font()).height() + 8);
  }
  // Set by CStatusBar::Create right after construction; paintEvent draws nothing while it is null.
  CStatusBar* barre = nullptr;

  // Rectangle of pane i in client pixels.
  QRect RectangleVolet(int i) const {
    const auto& volets = barre->Volets();
    const int marge = 2, ecart = 2, bord = 2;
    // Each fixed pane takes its text width plus two borders and one gap; the stretching pane gets
    // what is left.
    int fixe = 0;
    for (std::size_t k = 0; k < volets.size(); ++k)
      if (!(volets[k].style & SBPS_STRETCH)) fixe += volets[k].largeur + 2 * bord + ecart;
    int x = marge;
    for (int k = 0; k < static_cast<int>(volets.size()); ++k) {
      const auto& v = volets[static_cast<std::size_t>(k)];
      int l = v.largeur + 2 * bord;
      // Example: widget 400 wide, a stretching pane of width 1, then two fixed panes of 30. fixe =
      // 2 × (30 + 4 + 2) = 72, so the stretching pane is max(5, 400 − 4 − 72 − 2) = 322 wide at x
      // 2, and the fixed panes start at x 326 and 362, each 34 wide. An index past the panes gives
      // an empty rectangle.
      if (v.style & SBPS_STRETCH) l = std::max(l, width() - 2 * marge - fixe - ecart);
      if (k == i) return QRect(x, 2, l, height() - 4);
      x += l + ecart;
    }
    return {};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!barre) return;
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    const auto& volets = barre->Volets();
    for (int i = 0; i < static_cast<int>(volets.size()); ++i) {
      const auto& v = volets[static_cast<std::size_t>(i)];
      QRect r = RectangleVolet(i);
      // Dark on top and left, light on bottom and right; separator panes get SBPS_NOBORDERS from
      // SetIndicators and so have no box.
      if (!(v.style & SBPS_NOBORDERS)) {
        p.setPen(palette().color(QPalette::Dark));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
      }
      if (v.style & SBPS_DISABLED) continue;
      p.setPen(palette().color(QPalette::WindowText));
      // Inset 3 pixels on the left and 2 on the right, on one line, centred vertically.
      p.drawText(r.adjusted(3, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, VersQString(v.texte));
    }
  }
  bool event(QEvent* e) override {
    // Qt's own status tips would overwrite pane 0.
    if (e->type() == QEvent::StatusTip) return true;
    return QStatusBar::event(e);
  }
};

// When the pointer leaves the toolbar, the fly-by prompt gives way to the
// idle text.
class FiltreSortieBarre : public QObject {
 public:
  FiltreSortieBarre(QObject* parent, CToolBar* barre) : QObject(parent), m_barre(barre) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Leave && (m_barre->GetBarStyle() & CBRS_FLYBY) && m_barre->GetParentFrame())
      m_barre->GetParentFrame()->SetMessageText(AFX_IDS_IDLEMESSAGE);
    // Returns QObject's default, so the Leave event still reaches the toolbar.
    return QObject::eventFilter(o, e);
  }

 private:
  CToolBar* m_barre;
};

}  // namespace

}  // namespace plateforme

// ---------------------------------------------------------------------------
// Update objects of buttons and panes.

class CToolCmdUI : public CCmdUI {
 public:
  CToolBar* barre = nullptr;
  // Only the disabled bit changes. SetButtonStyle passes the new style to the action and does
  // nothing when it is unchanged, and m_bEnableChanged tells DoUpdate that the handler decided.
  void Enable(BOOL bOn) override {
    m_bEnableChanged = TRUE;
    UINT style = barre->GetButtonStyle(static_cast<int>(m_nIndex)) & ~TBBS_DISABLED;
    if (!bOn) style |= TBBS_DISABLED;
    barre->SetButtonStyle(static_cast<int>(m_nIndex), style);
  }
  // 0 clears, 1 checks, 2 marks indeterminate. TBBS_CHECKBOX is added on any call, so the action
  // stays checkable even when unchecked.
  void SetCheck(int nCheck) override {
    UINT style = barre->GetButtonStyle(static_cast<int>(m_nIndex)) & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
    if (nCheck == 1) style |= TBBS_CHECKED;
    if (nCheck == 2) style |= TBBS_INDETERMINATE;
    barre->SetButtonStyle(static_cast<int>(m_nIndex), style | TBBS_CHECKBOX);
  }
  void SetRadio(BOOL bOn) override { SetCheck(bOn ? 1 : 0); }
  // Buttons take no text from an update handler.
  void SetText(LPCTSTR) override {}
};

class CStatusCmdUI : public CCmdUI {
 public:
  CStatusBar* barre = nullptr;
  void Enable(BOOL bOn) override {
    m_bEnableChanged = TRUE;
    const int i = static_cast<int>(m_nIndex);
    UINT style = barre->GetPaneStyle(i) & ~SBPS_DISABLED;
    if (!bOn) style |= SBPS_DISABLED;
    barre->SetPaneStyle(i, style);
  }
  // Any nonzero nCheck counts as checked and sets SBPS_POPOUT in the pane's style.
  void SetCheck(int nCheck) override {
    const int i = static_cast<int>(m_nIndex);
    UINT style = barre->GetPaneStyle(i) & ~SBPS_POPOUT;
    if (nCheck) style |= SBPS_POPOUT;
    barre->SetPaneStyle(i, style);
  }
  void SetRadio(BOOL bOn) override { SetCheck(bOn ? 1 : 0); }
  // SetPaneText repaints only when the text really changed.
  void SetText(LPCTSTR texte) override { barre->SetPaneText(static_cast<int>(m_nIndex), texte); }
};

// ---------------------------------------------------------------------------

CControlBar::CControlBar() = default;

CControlBar::~CControlBar() {
  // Undoes the AjouterBarre made in CreerBarre.
  if (m_cadre) m_cadre->RetirerBarre(this);
}

BOOL CControlBar::CreerBarre(CWnd* parent, QWidget* widget, DWORD style, UINT nID) {
  m_cadre = dynamic_cast<CFrameWnd*>(parent);
  // When any of the high 16 bits are set, they are dropped except those of CBRS_ALIGN_ANY; a style
  // with none of them is kept whole. The unfolded style still goes to the window state below.
  m_dwStyle = style & 0xFFFF0000u ? (style & 0x0000FFFFu) | (style & CBRS_ALIGN_ANY) : style;
  // Creates the widget's window state, which the next lines fill in through Etat(widget); the id
  // and style must therefore come after it.
  new plateforme::EtatFenetre(widget, plateforme::GenreFenetre::Generique);
  plateforme::Attacher(this, widget);
  plateforme::Etat(widget)->id = static_cast<int>(nID);
  plateforme::Etat(widget)->style = style;
  if (m_cadre) m_cadre->AjouterBarre(this);
  // The full style given decides visibility, not the folded m_dwStyle.
  widget->setVisible((style & WS_VISIBLE) != 0);
  return TRUE;
}

// ---------------------------------------------------------------------------

CToolBar::CToolBar() = default;
CToolBar::~CToolBar() = default;

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  // FALSE while the parent has no window yet.
  if (!pParentWnd || !pParentWnd->m_hWnd) return FALSE;
  auto* w = new QToolBar(plateforme::Widget(pParentWnd->m_hWnd));
  w->setMovable(false);
  w->setFloatable(false);
  w->setIconSize(QSize(16, 15));
  w->setContextMenuPolicy(Qt::PreventContextMenu);
  // The filter has the toolbar widget as parent, so it is deleted with it.
  w->installEventFilter(new plateforme::FiltreSortieBarre(w, this));
  return CreerBarre(pParentWnd, w, dwStyle, nID);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD, DWORD dwStyle, CRect, UINT nID) {
  return Create(pParentWnd, dwStyle, nID);
}

BOOL CToolBar::LoadToolBar(UINT nIDResource) {
  const plateforme::ModeleBarreOutils* modele = plateforme::BarreOutilsRessource(nIDResource);
  auto* w = qobject_cast<QToolBar*>(plateforme::Widget(m_hWnd));
  if (!modele || !w) return FALSE;
  // The resource's images form one strip: the n-th non-separator button takes the n-th slice of
  // largeurBouton pixels, and separators take none. Example: with {open, separator, save} and
  // 16-pixel buttons, save's icon is columns 16 to 31.
  QImage bande(modele->imageXpm);
  // Loading again replaces every earlier button.
  w->clear();
  m_boutons.clear();
  int image = 0;
  for (int i = 0; i < modele->nombre; ++i) {
    Bouton b;
    b.id = modele->boutons[i];
    if (b.id == ID_SEPARATOR) {
      b.style = TBBS_SEPARATOR;
      b.action = w->addSeparator();
    } else {
      QImage icone = bande.copy(image * modele->largeurBouton, 0, modele->largeurBouton, modele->hauteurBouton);
      ++image;
      auto [invite, bulle] = plateforme::Invite(b.id);
      b.action = w->addAction(QIcon(QPixmap::fromImage(icone)), plateforme::VersQString(bulle));
      b.action->setToolTip(plateforme::VersQString(bulle));
      b.action->setStatusTip(plateforme::VersQString(invite));
      // The button's position in m_boutons, separators counted, once push_back below adds it. The
      // lambdas look the button up by this index when the signal fires, so they see its style at
      // that moment.
      const int index = static_cast<int>(m_boutons.size());
      QObject::connect(b.action, &QAction::triggered, w, [this, index] {
        // A check button's state comes from the update handler only.
        AppliquerStyle(index);
        const Bouton& bouton = m_boutons[static_cast<std::size_t>(index)];
        // Only an enabled button hands its command to PosterCommande; without a frame nothing
        // happens.
        if (m_cadre && !(bouton.style & (TBBS_SEPARATOR | TBBS_DISABLED)))
          plateforme::PosterCommande(m_cadre, bouton.id);
      });
      QObject::connect(b.action, &QAction::hovered, w, [this, index] {
        // With CBRS_FLYBY the status text shows the prompt while the pointer is over the button;
        // FiltreSortieBarre puts the idle text back on leaving.
        if (m_cadre && (m_dwStyle & CBRS_FLYBY)) {
          auto [texte, bulle2] = plateforme::Invite(m_boutons[static_cast<std::size_t>(index)].id);
          (void)bulle2;
          m_cadre->SetMessageText(texte.c_str());
        }
      });
    }
    m_boutons.push_back(b);
  }
  return TRUE;
}

UINT CToolBar::GetItemID(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCount()) return 0;
  return m_boutons[static_cast<std::size_t>(nIndex)].id;
}

int CToolBar::CommandToIndex(UINT nIDFind) const {
  for (int i = 0; i < GetCount(); ++i)
    if (m_boutons[static_cast<std::size_t>(i)].id == nIDFind && nIDFind != ID_SEPARATOR) return i;
  return -1;
}

UINT CToolBar::GetButtonStyle(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCount()) return 0;
  return m_boutons[static_cast<std::size_t>(nIndex)].style;
}

void CToolBar::SetButtonStyle(int nIndex, UINT nStyle) {
  if (nIndex < 0 || nIndex >= GetCount()) return;
  // Update passes setting the same state at each idle time stop here and leave the action
  // untouched.
  if (m_boutons[static_cast<std::size_t>(nIndex)].style == nStyle) return;
  m_boutons[static_cast<std::size_t>(nIndex)].style = nStyle;
  AppliquerStyle(nIndex);
}

void CToolBar::AppliquerStyle(int index) {
  const Bouton& b = m_boutons[static_cast<std::size_t>(index)];
  if (!b.action || (b.style & TBBS_SEPARATOR)) return;
  b.action->setEnabled(!(b.style & TBBS_DISABLED));
  // Checked and indeterminate both show as checked. A plain button is checkable only while
  // checked, so Qt's toggle on click is undone by the call in the triggered lambda.
  const bool coche = (b.style & (TBBS_CHECKED | TBBS_INDETERMINATE)) != 0;
  b.action->setCheckable(coche || (b.style & TBBS_CHECKBOX));
  b.action->setChecked(coche);
}

CString CToolBar::LireInfobulle(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCount() || !m_boutons[static_cast<std::size_t>(nIndex)].action) return CString();
  return CString(plateforme::DepuisQString(m_boutons[static_cast<std::size_t>(nIndex)].action->toolTip()));
}

BOOL CToolBar::CliquerBouton(int nIndex) {
  if (nIndex < 0 || nIndex >= GetCount()) return FALSE;
  const Bouton& b = m_boutons[static_cast<std::size_t>(nIndex)];
  if (b.style & (TBBS_SEPARATOR | TBBS_DISABLED)) return FALSE;
  // The command goes to the frame, else to the parent, and is sent at once rather than handed to
  // PosterCommande as a real click is.
  CWnd* cible = m_cadre ? static_cast<CWnd*>(m_cadre) : GetParent();
  // Refused while FenetreBloquee holds for the toolbar's widget.
  if (!cible || plateforme::FenetreBloquee(plateforme::Widget(m_hWnd))) return FALSE;
  cible->SendMessage(WM_COMMAND, MAKEWPARAM(b.id, 0), 0);
  return TRUE;
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  // One object is reused for every button, only its index and id changing; separators are skipped.
  CToolCmdUI etat;
  etat.barre = this;
  etat.m_pOther = this;
  etat.m_nIndexMax = static_cast<UINT>(GetCount());
  for (int i = 0; i < GetCount(); ++i) {
    const Bouton& b = m_boutons[static_cast<std::size_t>(i)];
    if (b.style & TBBS_SEPARATOR) continue;
    etat.m_nIndex = static_cast<UINT>(i);
    etat.m_nID = b.id;
    etat.DoUpdate(pTarget, bDisableIfNoHndler);
  }
}

// ---------------------------------------------------------------------------

CStatusBar::CStatusBar() = default;
CStatusBar::~CStatusBar() = default;

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  if (!pParentWnd || !pParentWnd->m_hWnd) return FALSE;
  auto* w = new plateforme::WidgetBarreEtat(plateforme::Widget(pParentWnd->m_hWnd));
  // Set before CreerBarre can show the widget, so the first paint finds its bar.
  w->barre = this;
  return CreerBarre(pParentWnd, w, dwStyle, nID);
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
  auto* w = dynamic_cast<plateforme::WidgetBarreEtat*>(plateforme::Widget(m_hWnd));
  if (!w || !lpIDArray || nIDCount <= 0) return FALSE;
  QFontMetrics mesure(w->font());
  m_volets.clear();
  BOOL ok = TRUE;
  for (int i = 0; i < nIDCount; ++i) {
    Volet v;
    v.id = lpIDArray[i];
    if (v.id == ID_SEPARATOR) {
      v.style = SBPS_NOBORDERS | SBPS_STRETCH;
      // The stretching message pane without a box; the width 1 is only a floor, since
      // RectangleVolet widens it to what the fixed panes leave.
      v.largeur = 1;
    } else {
      const char* texte = plateforme::ChaineRessource(v.id);
      // A missing string makes the result FALSE, but the pane is still added with an empty text
      // and a zero width.
      if (!texte) ok = FALSE;
      v.texte = texte ? texte : "";
      v.largeur = mesure.horizontalAdvance(plateforme::VersQString(v.texte));
    }
    m_volets.push_back(std::move(v));
  }
  // The message pane starts with the idle text.
  if (!m_volets.empty() && m_volets[0].id == ID_SEPARATOR) {
    const char* pret = plateforme::ChaineRessource(AFX_IDS_IDLEMESSAGE);
    m_volets[0].texte = pret ? pret : "";
  }
  // Queues a repaint rather than painting at once.
  Redessiner(FALSE);
  return ok;
}

UINT CStatusBar::GetItemID(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCount()) return 0;
  return m_volets[static_cast<std::size_t>(nIndex)].id;
}

int CStatusBar::CommandToIndex(UINT nIDFind) const {
  for (int i = 0; i < GetCount(); ++i)
    if (m_volets[static_cast<std::size_t>(i)].id == nIDFind) return i;
  return -1;
}

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const {
  if (!lpRect) return;
  auto* w = dynamic_cast<plateforme::WidgetBarreEtat*>(plateforme::Widget(m_hWnd));
  // An index out of range or a missing widget gives the rectangle 0, 0, 0, 0.
  QRect r = (w && nIndex >= 0 && nIndex < GetCount()) ? w->RectangleVolet(nIndex) : QRect();
  lpRect->left = r.left();
  lpRect->top = r.top();
  // Right and bottom are exclusive edges, left plus width, unlike QRect::right().
  lpRect->right = r.left() + r.width();
  lpRect->bottom = r.top() + r.height();
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate) {
  if (nIndex < 0 || nIndex >= GetCount()) return FALSE;
  std::string texte = lpszNewText ? lpszNewText : "";
  Volet& v = m_volets[static_cast<std::size_t>(nIndex)];
  // The same text returns TRUE without a repaint; with bUpdate FALSE the text is stored and shows
  // at the next repaint.
  if (v.texte == texte) return TRUE;
  v.texte = std::move(texte);
  if (bUpdate) Redessiner(FALSE);
  return TRUE;
}

CString CStatusBar::GetPaneText(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCount()) return CString();
  return CString(m_volets[static_cast<std::size_t>(nIndex)].texte);
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const {
  // An index out of range leaves the three outputs as they were.
  if (nIndex < 0 || nIndex >= GetCount()) return;
  const Volet& v = m_volets[static_cast<std::size_t>(nIndex)];
  nID = v.id;
  nStyle = v.style;
  cxWidth = v.largeur;
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth) {
  if (nIndex < 0 || nIndex >= GetCount()) return;
  Volet& v = m_volets[static_cast<std::size_t>(nIndex)];
  v.id = nID;
  v.style = nStyle;
  v.largeur = cxWidth;
  // Repaints even when nothing changed, unlike SetPaneStyle below.
  Redessiner(FALSE);
}

UINT CStatusBar::GetPaneStyle(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCount()) return 0;
  return m_volets[static_cast<std::size_t>(nIndex)].style;
}

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle) {
  if (nIndex < 0 || nIndex >= GetCount()) return;
  if (m_volets[static_cast<std::size_t>(nIndex)].style == nStyle) return;
  m_volets[static_cast<std::size_t>(nIndex)].style = nStyle;
  Redessiner(FALSE);
}

void CStatusBar::SetWindowText(LPCTSTR lpszString) { SetPaneText(0, lpszString); }

void CStatusBar::GetWindowText(CString& rString) const { rString = GetPaneText(0); }

void CStatusBar::Redessiner(BOOL immediat) {
  QWidget* w = plateforme::Widget(m_hWnd);
  if (!w) return;
  // The whole widget is stored as the state's aRepeindre region before Qt is asked to paint.
  if (plateforme::EtatFenetre* e = plateforme::Etat(w)) e->aRepeindre = QRegion(w->rect());
  if (immediat)
    w->repaint();
  else
    w->update();
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  CStatusCmdUI etat;
  etat.barre = this;
  etat.m_pOther = this;
  etat.m_nIndexMax = static_cast<UINT>(GetCount());
  for (int i = 0; i < GetCount(); ++i) {
    const UINT id = m_volets[static_cast<std::size_t>(i)].id;
    // Separator panes, the message pane among them, take no update handler.
    if (id == ID_SEPARATOR) continue;
    etat.m_nIndex = static_cast<UINT>(i);
    etat.m_nID = id;
    etat.DoUpdate(pTarget, bDisableIfNoHndler);
  }
}

namespace plateforme {

BOOL CreerControleProgression(CWnd* controle, DWORD style, const RECT& r, CWnd* parent, UINT id) {
  if (!controle || !parent || !parent->m_hWnd) return FALSE;
  auto* w = new QProgressBar(Widget(parent->m_hWnd));
  w->setTextVisible(false);
  w->setRange(0, 100);
  // Width and height are at least 1 pixel, so an empty or inverted rectangle still makes a widget.
  w->setGeometry(r.left, r.top, std::max<int>(1, r.right - r.left), std::max<int>(1, r.bottom - r.top));
  auto* e = new EtatFenetre(w, GenreFenetre::Controle);
  // Unlike CreerBarre, the state is filled in before Attacher ties the control to the widget.
  e->genre = CTRL_PROGRESSION;
  e->id = static_cast<int>(id);
  e->style = style;
  Attacher(controle, w);
  w->setVisible((style & WS_VISIBLE) != 0);
  return TRUE;
}

}  // namespace plateforme
