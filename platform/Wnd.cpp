/*
 * Maps the Windows window model onto Qt widgets. Each window widget carries an EtatFenetre, found
 * through a global widget-to-state table. It links the widget to its CWnd (the permanent object,
 * else objetDefaut) and holds its id, style, child controls and the RGB32 surface the device
 * contexts draw into. Qt events reach the objects through WidgetFenetre::event and
 * TraiterEvenement, with keys and mouse first offered to PreTranslateMessage by an
 * application-wide filter. Commands and notifications are matched in message maps walked from a
 * class to its bases. Posted messages wait in a queue that the event loop drains.
 */
#include "platform/Wnd.h"

#include "platform/DC.h"
#include "platform/FenetreQt.h"
#include "platform/ObjetsGdi.h"
#include "platform/Ressources.h"
#include "platform/SurfaceFenetre.h"

#include <QApplication>
#include <QBackingStore>
#include <QPaintEngine>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>

#include <cstring>
#include <deque>
#include <unordered_map>
#include <utility>

// ---------------------------------------------------------------------------
// Message maps

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  // The table holds only the end marker and the map has no base, so every lookup that reaches
  // CCmdTarget stops here without a match.
  static const AFX_MSGMAP_ENTRY entrees[] = {{0, 0, 0, 0, AfxSig_end, nullptr}};
  static const AFX_MSGMAP carte = {nullptr, &entrees[0]};
  return &carte;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

// Searches the class's own map, then each base map, and returns the first entry for the message.
// For WM_COMMAND and WM_NOTIFY the notification code must match and the id must lie in [nID,
// nLastID]. For reflected messages (WM_REFLECT_BASE and above) only the code is compared. Entries
// of signature AfxSig_virtuel are skipped. Returns null when nothing matches.
const AFX_MSGMAP_ENTRY* CCmdTarget::TrouverEntree(UINT message, UINT code, UINT id) const {
  bool reflet = message >= WM_REFLECT_BASE;
  for (const AFX_MSGMAP* carte = GetMessageMap(); carte;
       carte = carte->pfnGetBaseMap ? carte->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = carte->lpEntries; e->nSig != AfxSig_end; ++e) {
      if (e->nMessage != message || e->nSig == AfxSig_virtuel) continue;
      if (message == WM_COMMAND || message == WM_NOTIFY || reflet) {
        if (e->nCode != code) continue;
        if (!reflet && (id < e->nID || id > e->nLastID)) continue;
      }
      return e;
    }
  }
  return nullptr;
}

namespace {
// Carries a notification's header and result pointer through the single extra argument of
// AppelerEntree.
struct ArgumentsNotification {
  NMHDR* nm;
  LRESULT* resultat;
};
}  // namespace

// Calls the handler as its signature says, casting the stored member pointer back to the handler's
// real type. Void handlers report TRUE, AfxSig_bv and AfxSig_lwl pass on what the handler returns,
// and an unknown signature calls nothing and gives FALSE.
LRESULT CCmdTarget::AppelerEntree(const AFX_MSGMAP_ENTRY* e, UINT id, void* extra, WPARAM w, LPARAM l) {
  switch (e->nSig) {
    case AfxSig_vv: (this->*e->pfn)(); return TRUE;
    case AfxSig_vw: (this->*AfxDepuisPmsg<void (CCmdTarget::*)(UINT)>(e->pfn))(id); return TRUE;
    case AfxSig_bv: return (this->*AfxDepuisPmsg<BOOL (CCmdTarget::*)()>(e->pfn))();
    case AfxSig_cmdui:
      (this->*AfxDepuisPmsg<void (CCmdTarget::*)(CCmdUI*)>(e->pfn))(static_cast<CCmdUI*>(extra));
      return TRUE;
    case AfxSig_vNMHDRpl: {
      auto* a = static_cast<ArgumentsNotification*>(extra);
      (this->*AfxDepuisPmsg<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(e->pfn))(a->nm, a->resultat);
      return TRUE;
    }
    case AfxSig_vwNMHDRpl: {
      auto* a = static_cast<ArgumentsNotification*>(extra);
      (this->*AfxDepuisPmsg<void (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(e->pfn))(id, a->nm, a->resultat);
      return TRUE;
    }
    case AfxSig_lwl: return (this->*AfxDepuisPmsg<LRESULT (CCmdTarget::*)(WPARAM, LPARAM)>(e->pfn))(w, l);
    default: return FALSE;
  }
}

// Only WM_COMMAND entries are searched. The command counts as handled whenever an entry exists,
// whatever its handler returns.
BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, void*) {
  const AFX_MSGMAP_ENTRY* e = TrouverEntree(WM_COMMAND, static_cast<UINT>(nCode), nID);
  if (!e) return FALSE;
  AppelerEntree(e, nID, pExtra);
  return TRUE;
}

// ---------------------------------------------------------------------------
// Platform state

namespace plateforme {

namespace {

// TexteLangue reads this value: 1 gives the Spanish text, 2 the English one, and any other value
// the French one.
int g_langue = 0;
CWnd* g_principale = nullptr;

// Each EtatFenetre adds itself here in its constructor and removes itself in its destructor, so a
// widget found here always has a live state.
std::unordered_map<const QWidget*, EtatFenetre*>& Etats() {
  static std::unordered_map<const QWidget*, EtatFenetre*> etats;
  return etats;
}

struct MessagePoste {
  HWND fenetre;
  UINT message;
  WPARAM w;
  LPARAM l;
};
// The messages of PostMessage, kept in order until ExecuterMessagesPostes delivers them.
std::deque<MessagePoste>& MessagesPostes() {
  static std::deque<MessagePoste> file;
  return file;
}

// Gives the device contexts of the attached objects the address of the surface, together with
// callbacks for a drawn rectangle and for refreshing the surface. Nothing is registered for a
// window that does not paint or has no surface yet. objetDefaut is registered too unless it is the
// permanent object itself.
void EnregistrerSurfaces(EtatFenetre* e) {
  if (!e->peutPeindre || e->surface.isNull()) return;
  // Drawing outside a paint asks the widget to show the changed part. Inside
  // a paint the surface is shown whole once the paint ends: asking then
  // would schedule the next paint from this one, for ever.
  auto modifiee = [e](const RectangleModifie& r) {
    if (e->enPeinture) return;
    // The rectangle runs from gauche/haut to droite/bas. For example, (10,20)-(30,25) asks for a
    // 20×5 update at (10,20).
    e->widget->update(QRect(r.gauche, r.haut, r.droite - r.gauche, r.bas - r.haut));
  };
  auto actualiser = [e] { e->ActualiserSurface(); };
  if (e->permanent) EnregistrerSurface(e->permanent, &e->surface, modifiee, actualiser);
  if (e->objetDefaut && e->objetDefaut.get() != e->permanent)
    EnregistrerSurface(e->objetDefaut.get(), &e->surface, modifiee, actualiser);
}

// The part of the window system's buffer that shows w, as an image over
// that memory; null when the window has none the device contexts can draw
// into (hidden, not yet shown, scaled or of another pixel format).
QImage TamponAffiche(QWidget* w) {
  if (!w->isVisible()) return {};
  QBackingStore* tampon = w->backingStore();
  QPaintDevice* appareil = tampon ? tampon->paintDevice() : nullptr;
  if (!appareil || appareil->devType() != QInternal::Image) return {};
  const auto* image = static_cast<const QImage*>(appareil);
  // Opaque pixels read the same in both formats; a translucent window's
  // buffer is cleared before each paint, so it cannot keep the surface.
  const bool opaque = !w->window()->testAttribute(Qt::WA_TranslucentBackground);
  const bool format = image->format() == QImage::Format_RGB32 ||
                      (opaque && image->format() == QImage::Format_ARGB32_Premultiplied);
  // Any device pixel ratio other than 1 rules the buffer out.
  if (!format || image->devicePixelRatio() != 1.0) return {};
  const QPoint origine = w->mapTo(w->window(), QPoint(0, 0));
  // The widget must lie wholly inside the top-level buffer, otherwise its rows would run past it.
  if (!image->rect().contains(QRect(origine, w->size()))) return {};
  // Points at the widget's corner: the origin row times the stride, plus four bytes per pixel.
  // Origin (5,10) with 4000 bytes per line starts 10×4000 + 5×4 = 40020 bytes in.
  uchar* pixels = const_cast<uchar*>(image->constBits()) + origine.y() * image->bytesPerLine() +
                  origine.x() * static_cast<qsizetype>(sizeof(quint32));
  // The image does not own this memory and keeps the buffer's full stride, so each row steps over
  // the rest of the window.
  return QImage(pixels, w->width(), w->height(), image->bytesPerLine(), QImage::Format_RGB32);
}

// Unregisters the surfaces of both objects, so their device contexts stop drawing into this
// window.
void RetirerSurfaces(EtatFenetre* e) {
  if (e->permanent) EnregistrerSurface(e->permanent, nullptr, nullptr);
  if (e->objetDefaut) EnregistrerSurface(e->objetDefaut.get(), nullptr, nullptr);
}

}  // namespace

void DefinirLangueInterface(int langue) { g_langue = langue; }
int LangueInterface() { return g_langue; }
const char* TexteLangue(const char* francais, const char* espagnol, const char* anglais) {
  return g_langue == 1 ? espagnol : g_langue == 2 ? anglais : francais;
}
void DefinirFenetrePrincipale(CWnd* fenetre) { g_principale = fenetre; }

namespace {
bool g_vidangePrevue = false;

// Asks the event loop to deliver the posted messages, once.
void PrevoirVidange() {
  // Only one timer is pending at a time. The flag is cleared when the timer fires, so a message
  // posted during the drain schedules another.
  if (g_vidangePrevue || !QApplication::instance()) return;
  g_vidangePrevue = true;
  QTimer::singleShot(0, [] {
    g_vidangePrevue = false;
    ExecuterMessagesPostes();
  });
}
}  // namespace

// Takes messages from the front one at a time, so a message posted by a handler joins the end and
// is delivered in the same pass. A message whose window no longer has an attached object is
// dropped.
void ExecuterMessagesPostes() {
  auto& file = MessagesPostes();
  while (!file.empty()) {
    MessagePoste m = file.front();
    file.pop_front();
    // A handler may open a modal dialog: its event loop delivers the rest.
    if (!file.empty()) PrevoirVidange();
    if (CWnd* objet = Objet(Widget(m.fenetre))) objet->SendMessage(m.message, m.w, m.l);
  }
}

// The state is a QObject child of its widget, so Qt deletes it when the widget is deleted.
EtatFenetre::EtatFenetre(QWidget* w, GenreFenetre g) : QObject(w), widget(w), genreFenetre(g) { Etats()[w] = this; }

// Clears the objects' handles so none of them keeps the widget that is going. The permanent object
// is cleared only if it still refers to this widget.
EtatFenetre::~EtatFenetre() {
  RetirerSurfaces(this);
  Etats().erase(widget);
  if (permanent && permanent->m_hWnd == Handle(widget)) permanent->m_hWnd = nullptr;
  if (objetDefaut) objetDefaut->m_hWnd = nullptr;
}

// Keeps the surface at the widget's size, with a minimum of 1×1 so an empty widget still has an
// image. A new surface is filled with the window colour, marked for a full repaint and registered
// again with the device contexts. Nothing happens when the size already matches.
void EtatFenetre::AjusterSurface() {
  if (!peutPeindre) return;
  QSize taille = widget->size().expandedTo(QSize(1, 1));
  if (surface.size() == taille) return;
  if (dansTampon) {
    // The buffer takes the new size before the next paint, which finds it
    // again; until then the old one is still there to draw into.
    aRepeindre = QRegion(widget->rect());
    return;
  }
  QImage nouvelle(taille, QImage::Format_RGB32);
  nouvelle.fill(widget->palette().color(QPalette::Window));
  surface = std::move(nouvelle);
  aRepeindre = QRegion(surface.rect());
  EnregistrerSurfaces(this);
}

// Only for a window whose surface is shown in the window system's buffer. Moves the surface into
// that buffer when one can be had, and back into an image of its own when not.
void EtatFenetre::ActualiserSurface() {
  if (!surfaceAffichee) return;
  QImage tampon = TamponAffiche(widget);
  if (tampon.isNull()) {
    // The surface that lived in a buffer now gone is dropped, so AjusterSurface makes a fresh
    // image of its own.
    if (dansTampon) {
      dansTampon = false;
      surface = QImage();
    }
    AjusterSurface();
    return;
  }
  // The surface already has the same memory and layout as the buffer: nothing to do.
  if (dansTampon && surface.constBits() == tampon.constBits() && surface.size() == tampon.size() &&
      surface.bytesPerLine() == tampon.bytesPerLine())
    return;
  if (!dansTampon && surface.size() == tampon.size()) {
    // What was drawn before the window showed moves into its buffer.
    const auto octets = static_cast<std::size_t>(surface.width()) * sizeof(quint32);
    for (int y = 0; y < surface.height(); ++y) std::memcpy(tampon.scanLine(y), surface.constScanLine(y), octets);
  } else {
    // A size change, or a move from one buffer to another, loses what was drawn, so the whole
    // window is repainted.
    aRepeindre = QRegion(widget->rect());
    widget->update();
  }
  // The device contexts were given the address of this member rather than of an image, so
  // assigning it here moves their drawing into the buffer.
  surface = tampon;
  dansTampon = true;
}

// Marks a rectangle, or the whole widget when r is null, to be redrawn by OnPaint at the next
// paint.
void EtatFenetre::Invalider(const QRect* r) {
  const QRect zone = r ? *r : widget->rect();
  if (surfaceAffichee) {
    // A paint draws the whole surface in the buffer: all of it is shown.
    aRepeindre += zone;
    widget->update();
  } else if (r) {
    aRepeindre += *r;
    widget->update(*r);
  } else {
    aRepeindre = QRegion(widget->rect());
    widget->update();
  }
  // The windows painted inside the area are painted again too, as under a
  // parent that does not clip its children: invalidating the frame repaints
  // its view. Windows of their own (palettes) are left alone.
  for (QWidget* enfant : widget->findChildren<QWidget*>()) {
    EtatFenetre* e = Etat(enfant);
    if (!e || !e->peutPeindre || e->mort || enfant->window() != widget->window()) continue;
    // The zone is mapped into the child's coordinates and clipped to it. A zone (0,0,100,100) over
    // a 50×50 child at (80,90) gives (0,0,20,10) inside the child.
    const QRect dedans = QRect(enfant->mapFrom(widget, zone.topLeft()), zone.size()) & enfant->rect();
    if (dedans.isEmpty()) continue;
    e->aRepeindre += dedans;
    if (e->surfaceAffichee) enfant->update();
  }
}

// Returns null for a null widget and for any widget that has no state.
EtatFenetre* Etat(const QWidget* w) {
  if (!w) return nullptr;
  auto it = Etats().find(w);
  return it == Etats().end() ? nullptr : it->second;
}

// The attached object takes precedence over the default one. Returns null when the widget is not
// one of ours.
CWnd* Objet(QWidget* w) {
  EtatFenetre* e = Etat(w);
  if (!e) return nullptr;
  return e->permanent ? e->permanent : e->objetDefaut.get();
}

// Makes objet the widget's permanent object and hands it the widget's handle. A previous permanent
// object that is not the default one loses its handle. The surface registrations move from the old
// objects to the new one.
void Attacher(CWnd* objet, QWidget* w) {
  EtatFenetre* e = Etat(w);
  if (!e || !objet) return;
  if (e->permanent && e->permanent != objet && e->permanent != e->objetDefaut.get()) e->permanent->m_hWnd = nullptr;
  RetirerSurfaces(e);
  e->permanent = objet;
  objet->m_hWnd = Handle(w);
  EnregistrerSurfaces(e);
}

// Always clears objet's handle. When objet was the permanent object, the default object (if any)
// takes its place and gets the handle back.
void Detacher(CWnd* objet) {
  EtatFenetre* e = Etat(Widget(objet->m_hWnd));
  objet->m_hWnd = nullptr;
  if (!e || e->permanent != objet) return;
  RetirerSurfaces(e);
  e->permanent = e->objetDefaut.get();
  if (e->permanent) e->permanent->m_hWnd = Handle(e->widget);
  EnregistrerSurfaces(e);
}

// Looks only in the window's own list of controls, matching by id. When ids repeat, the first one
// in the list wins.
QWidget* Controle(QWidget* fenetre, int id) {
  EtatFenetre* e = Etat(fenetre);
  if (!e) return nullptr;
  for (QWidget* c : e->controles)
    if (EtatFenetre* ec = Etat(c); ec && ec->id == id) return c;
  return nullptr;
}

// Returns the nearest ancestor that has a state and is not a control, skipping plain Qt widgets
// and controls nested in controls. Returns null for a null control or when no such ancestor
// exists.
QWidget* ParentLogique(QWidget* controle) {
  for (QWidget* w = controle ? controle->parentWidget() : nullptr; w; w = w->parentWidget()) {
    EtatFenetre* e = Etat(w);
    if (e && e->genreFenetre != GenreFenetre::Controle) return w;
  }
  return nullptr;
}

// Marks w and every registered widget inside it as dead, so events, notifications and paints that
// arrive before the deletion are ignored. Each call walks the whole table.
void MarquerMort(QWidget* w) {
  for (auto& [widget, etat] : Etats())
    if (widget == w || w->isAncestorOf(widget)) etat->mort = true;
}

// Sends WM_COMMAND to the logical parent: the control's id in the low word, the code in the high
// word and the control's handle as lParam. Nothing is sent when the control or its parent is not
// ours or is dead.
void NotifierCommande(QWidget* controle, UINT code) {
  EtatFenetre* e = Etat(controle);
  QWidget* p = ParentLogique(controle);
  CWnd* parent = Objet(p);
  if (!e || !parent || e->mort || Etat(p)->mort) return;
  parent->SendMessage(WM_COMMAND, MAKEWPARAM(e->id, code), reinterpret_cast<LPARAM>(Handle(controle)));
}

// Fills the header's sender, id and code before sending it. Returns the parent's result, or 0 when
// nothing is sent.
LRESULT NotifierNm(QWidget* controle, NMHDR* nm, UINT code) {
  EtatFenetre* e = Etat(controle);
  QWidget* p = ParentLogique(controle);
  CWnd* parent = Objet(p);
  if (!e || !parent || e->mort || Etat(p)->mort) return 0;
  nm->hwndFrom = Handle(controle);
  nm->idFrom = static_cast<UINT_PTR>(e->id);
  nm->code = code;
  return parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(e->id), reinterpret_cast<LPARAM>(nm));
}

// Letters and digits map to their ASCII codes, and F1 to F12 count up from VK_F1.
UINT CleVirtuelle(int k) {
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return static_cast<UINT>('A' + (k - Qt::Key_A));
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return static_cast<UINT>('0' + (k - Qt::Key_0));
  if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return static_cast<UINT>(VK_F1 + (k - Qt::Key_F1));
  switch (k) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab: return VK_TAB;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_End: return VK_END;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Plus: return VK_ADD;
    case Qt::Key_Minus: return VK_SUBTRACT;
    // Any other key keeps only the low byte of its Qt code, so a key whose code is below 0x100
    // passes through unchanged.
    default: return static_cast<UINT>(k & 0xFF);
  }
}

// Offers msg to each attached, live object from the target up to its top-level window, and stops
// at the first object that handles it. msg.hwnd is set to the first window tried and kept for the
// others.
bool PreTraduire(QWidget* cible, MSG& msg) {
  for (QWidget* w = cible; w; w = w->parentWidget()) {
    EtatFenetre* e = Etat(w);
    if (e && e->permanent && !e->mort) {
      msg.hwnd = msg.hwnd ? msg.hwnd : Handle(w);
      if (e->permanent->PreTranslateMessage(&msg)) return true;
    }
    // The walk ends at the target's own top-level window, so a floating window's owner never sees
    // that window's input.
    if (w->isWindow()) break;
  }
  return false;
}

namespace {

UINT DrapeauxSouris(Qt::MouseButtons boutons, Qt::KeyboardModifiers mod) {
  UINT f = 0;
  if (boutons & Qt::LeftButton) f |= MK_LBUTTON;
  if (boutons & Qt::RightButton) f |= MK_RBUTTON;
  if (boutons & Qt::MiddleButton) f |= MK_MBUTTON;
  if (mod & Qt::ShiftModifier) f |= MK_SHIFT;
  if (mod & Qt::ControlModifier) f |= MK_CONTROL;
  return f;
}

// The first widget at or above w that is a window of ours.
QWidget* FenetreConnue(QWidget* w) {
  while (w && !Etat(w)) w = w->parentWidget();
  return w;
}

// An application-wide filter that turns key and mouse events into MSG records for
// PreTranslateMessage before the widget gets them. Returning true swallows the event.
class FiltrePreTraduction : public QObject {
 public:
  bool eventFilter(QObject* objet, QEvent* e) override {
    QEvent::Type t = e->type();
    bool cle = t == QEvent::KeyPress || t == QEvent::KeyRelease;
    bool souris = t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease ||
                  t == QEvent::MouseButtonDblClick || t == QEvent::MouseMove;
    if ((!cle && !souris) || !objet->isWidgetType()) return false;
    // Qt offers an ignored event to each parent in turn: the walk up was
    // done for the first receiver already.
    auto* recepteur = static_cast<QWidget*>(objet);
    int detail = cle ? static_cast<QKeyEvent*>(e)->key() : static_cast<int>(static_cast<QMouseEvent*>(e)->button());
    // The same event object, type and key or button reaching an ancestor of the last receiver
    // means Qt is passing on an event that was ignored.
    bool propagation = e == m_dernier && t == m_type && detail == m_detail && m_recepteur &&
                       recepteur->isAncestorOf(m_recepteur);
    m_dernier = e;
    m_type = t;
    m_detail = detail;
    m_recepteur = recepteur;
    if (propagation) return false;
    // An event in a plain Qt widget goes to the nearest window of ours above it.
    QWidget* cible = FenetreConnue(recepteur);
    if (!cible) return false;
    MSG msg{};
    msg.hwnd = Handle(cible);
    if (cle) {
      auto* ke = static_cast<QKeyEvent*>(e);
      // Alt, alone or held with another key, is a system key: the menu
      // bar's, not a key press of the window that has the focus.
      const bool alt = (ke->modifiers() & Qt::AltModifier) || ke->key() == Qt::Key_Alt;
      msg.message = t == QEvent::KeyPress ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
      msg.wParam = CleVirtuelle(ke->key());
      // The numeric keypad's digits are keys of their own.
      if ((ke->modifiers() & Qt::KeypadModifier) && ke->key() >= Qt::Key_0 && ke->key() <= Qt::Key_9)
        msg.wParam = VK_NUMPAD0 + static_cast<UINT>(ke->key() - Qt::Key_0);
      // The repeat count is 1, bit 30 marks an auto-repeated key and bit 29 marks Alt, as in the
      // keystroke flags of the Windows messages.
      msg.lParam = (ke->isAutoRepeat() ? (1 << 30) : 0) | (alt ? (1 << 29) : 0) | 1;
    } else {
      auto* me = static_cast<QMouseEvent*>(e);
      QPoint p = me->position().toPoint();
      // The point moves from the receiving widget to cible through their common top-level window.
      p = static_cast<QWidget*>(objet)->mapTo(cible->window(), p);
      p = cible->mapFrom(cible->window(), p);
      Qt::MouseButton b = me->button();
      if (t == QEvent::MouseMove) msg.message = WM_MOUSEMOVE;
      else if (t == QEvent::MouseButtonPress) msg.message = b == Qt::RightButton ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;
      else if (t == QEvent::MouseButtonRelease) msg.message = b == Qt::RightButton ? WM_RBUTTONUP : WM_LBUTTONUP;
      else msg.message = b == Qt::RightButton ? WM_RBUTTONDBLCLK : WM_LBUTTONDBLCLK;
      msg.wParam = DrapeauxSouris(me->buttons(), me->modifiers());
      msg.lParam = MAKELPARAM(p.x(), p.y());
      QPoint g = me->globalPosition().toPoint();
      msg.pt.x = g.x();
      msg.pt.y = g.y();
    }
    return PreTraduire(cible, msg);
  }

 private:
  // Remembers the last event seen so that its passing to parents can be recognised. The QPointer
  // becomes null if the receiver is deleted.
  const QEvent* m_dernier = nullptr;
  QEvent::Type m_type = QEvent::None;
  int m_detail = 0;
  QPointer<QWidget> m_recepteur;
};

int g_profondeur = 0;  // events being handled by our windows

}  // namespace

// Installed once, on the first window creation after the Qt application exists. It is parented to
// the application, so it is deleted with it.
void InstallerFiltre() {
  static FiltrePreTraduction* filtre = nullptr;
  if (!filtre && QApplication::instance()) {
    filtre = new FiltrePreTraduction;
    filtre->setParent(QApplication::instance());
    QApplication::instance()->installEventFilter(filtre);
  }
}

// Hands a Qt event to the window object's matching On handler. Mouse, wheel and key events are
// consumed (true). Resize, move, focus, show and hide are reported and then left to Qt as well.
// The depth counter covers the whole call, so DestroyWindow defers deletion while a handler runs.
bool TraiterEvenement(QWidget* w, QEvent* e) {
  CWnd* objet = Objet(w);
  if (!objet || Etat(w)->mort) return false;
  // The counter is decremented in the destructor, so it stays right on every return path.
  struct Profondeur {
    Profondeur() { ++g_profondeur; }
    ~Profondeur() { --g_profondeur; }
  } profondeur;
  switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
      auto* me = static_cast<QMouseEvent*>(e);
      UINT f = DrapeauxSouris(me->buttons(), me->modifiers());
      QPoint q = me->position().toPoint();
      CPoint p(q.x(), q.y());
      bool droit = me->button() == Qt::RightButton;
      if (e->type() == QEvent::MouseMove) objet->OnMouseMove(f, p);
      else if (e->type() == QEvent::MouseButtonPress) droit ? objet->OnRButtonDown(f, p) : objet->OnLButtonDown(f, p);
      else if (e->type() == QEvent::MouseButtonRelease) droit ? objet->OnRButtonUp(f, p) : objet->OnLButtonUp(f, p);
      else if (!droit) objet->OnLButtonDblClk(f, p);
      return true;
    }
    case QEvent::Wheel: {
      auto* we = static_cast<QWheelEvent*>(e);
      QPoint g = we->globalPosition().toPoint();
      // The wheel passes the screen position and only the vertical angle delta.
      objet->OnMouseWheel(DrapeauxSouris(we->buttons(), we->modifiers()), static_cast<short>(we->angleDelta().y()),
                          CPoint(g.x(), g.y()));
      return true;
    }
    case QEvent::KeyPress: {
      auto* ke = static_cast<QKeyEvent*>(e);
      // Every key press reports a repeat count of 1 and no flags.
      objet->OnKeyDown(CleVirtuelle(ke->key()), 1, 0);
      // The key may have closed the window: its characters then go nowhere.
      std::string texte = DepuisQString(ke->text());
      // Each byte of the converted text is a separate OnChar call.
      for (unsigned char c : texte) {
        EtatFenetre* et = Etat(w);
        if (!et || et->mort || Objet(w) != objet) break;
        objet->OnChar(c, 1, 0);
      }
      return true;
    }
    case QEvent::KeyRelease:
      objet->OnKeyUp(CleVirtuelle(static_cast<QKeyEvent*>(e)->key()), 1, 0);
      return true;
    case QEvent::Resize:
      if (EtatFenetre* et = Etat(w)) et->AjusterSurface();
      objet->OnSize(SIZE_RESTORED, w->width(), w->height());
      // Returns false so that Qt's own handling of the resize still runs.
      return false;
    case QEvent::Move: objet->OnMove(w->x(), w->y()); return false;
    case QEvent::FocusIn: objet->OnSetFocus(nullptr); return false;
    case QEvent::FocusOut: objet->OnKillFocus(nullptr); return false;
    case QEvent::Show:
      // A window shown again is painted whole, as after a show on screen.
      if (EtatFenetre* et = Etat(w)) et->aRepeindre = QRegion(w->rect());
      objet->OnShowWindow(TRUE, 0);
      return false;
    case QEvent::EnabledChange:
    case QEvent::PaletteChange:
    case QEvent::FontChange:
      if (EtatFenetre* et = Etat(w)) et->aRepeindre = QRegion(w->rect());
      return false;
    case QEvent::Hide: objet->OnShowWindow(FALSE, 0); return false;
    default: return false;
  }
}

// Brings the surface to its proper place and size, and lets OnPaint redraw it only when something
// was invalidated. It then copies the surface to the widget, unless the surface already lies in
// the buffer being painted.
void PeindreSurface(QWidget* w) {
  EtatFenetre* e = Etat(w);
  CWnd* objet = Objet(w);
  if (!e || !objet || e->mort) return;
  ++g_profondeur;
  if (e->surfaceAffichee)
    e->ActualiserSurface();
  else
    e->AjusterSurface();
  // A paint Qt asks for only to show the window again (uncovered, raised,
  // or after drawing outside a paint) shows the surface as it stands.
  if (!e->aRepeindre.isEmpty()) {
    e->aRepeindre = QRegion();
    // The surface is cleared to the window colour before OnPaint, which must therefore redraw it
    // whole.
    e->surface.fill(w->palette().color(QPalette::Window));
    // While this flag is set, drawing requests no updates (see EnregistrerSurfaces).
    e->enPeinture = true;
    objet->OnPaint();
    e->enPeinture = false;
  }
  --g_profondeur;
  QPainter p(w);
  // A surface in the window system's buffer is already where this paint
  // goes; a grab of the window paints elsewhere and takes the pixels.
  const QPaintEngine* moteur = p.paintEngine();
  QBackingStore* tampon = w->backingStore();
  if (e->dansTampon && moteur && tampon && moteur->paintDevice() == tampon->paintDevice()) return;
  p.drawImage(0, 0, e->surface);
}

bool EnTraitement() { return g_profondeur > 0; }

// Mouse moves arrive even when no button is held, and a click gives the widget the focus.
WidgetFenetre::WidgetFenetre(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setFocusPolicy(Qt::ClickFocus);
}

bool WidgetFenetre::event(QEvent* e) {
  // Inside a dialog or a property sheet (a page), Esc and Enter are the
  // dialog's keys, as the dialog manager takes them before any child window.
  if (e->type() == QEvent::KeyPress) {
    const UINT touche = CleVirtuelle(static_cast<QKeyEvent*>(e)->key());
    QWidget* fenetre = window();
    // A top-level window is not checked itself: only widgets inside a dialog or a sheet hand the
    // key on.
    EtatFenetre* ef = fenetre != this ? Etat(fenetre) : nullptr;
    if ((touche == VK_ESCAPE || touche == VK_RETURN) && ef &&
        (ef->genreFenetre == GenreFenetre::Dialogue || ef->genreFenetre == GenreFenetre::Feuille)) {
      ToucheDialogue(fenetre, touche);
      return true;
    }
  }
  if (e->type() == QEvent::Close) {
    if (CWnd* objet = Objet(this)) {
      // The close event is ignored so that Qt does not hide the window itself. OnClose decides,
      // and by default it destroys the window.
      e->ignore();
      objet->OnClose();
      return true;
    }
  }
  if (TraiterEvenement(this, e)) return true;
  return QWidget::event(e);
}

void WidgetFenetre::paintEvent(QPaintEvent*) { PeindreSurface(this); }

}  // namespace plateforme

using namespace plateforme;

// ---------------------------------------------------------------------------
// CWnd

const CWnd CWnd::wndTop;
// These objects carry no window. SetWindowPos compares against their addresses to choose the z
// order.
const CWnd CWnd::wndBottom;
const CWnd CWnd::wndTopMost;
const CWnd CWnd::wndNoTopMost;

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CWnd::CWnd() = default;

// A control's object is only detached, and its widget stays with the dialog. An object that is the
// permanent one of its window deletes the widget, after marking it and its children dead. In any
// other case the widget is left alone.
CWnd::~CWnd() {
  if (!m_hWnd) return;
  EtatFenetre* e = Etat(Widget(m_hWnd));
  if (e && e->genreFenetre == GenreFenetre::Controle) {
    Detacher(this);
  } else if (e && e->permanent == this) {
    QWidget* w = e->widget;
    // permanent is cleared first, so the state's destructor, run by the widget's deletion, does
    // not touch this object.
    e->permanent = nullptr;
    RetirerSurfaces(e);
    m_hWnd = nullptr;
    MarquerMort(w);
    delete w;
  }
  m_hWnd = nullptr;
}

EtatFenetre* CWnd::EtatInterne() const { return Etat(Widget(m_hWnd)); }

CWnd* CWnd::FromHandlePermanent(HWND fenetre) { return Objet(Widget(fenetre)); }

// Creates a WidgetFenetre under the parent's widget with its state, geometry and title, attaches
// this object to it, adds it to the parent's controls and gives it a surface, all before OnCreate
// runs. OnCreate returning -1 destroys the window and gives FALSE. The visible and disabled style
// bits take effect only after OnCreate.
BOOL CWnd::Create(LPCTSTR, LPCTSTR nom, DWORD style, const RECT& r, CWnd* parent, UINT nID, void* contexte) {
  InstallerFiltre();
  QWidget* wp = parent ? Widget(parent->m_hWnd) : nullptr;
  auto* w = new WidgetFenetre(wp);
  // A top-level window that has a parent becomes a Qt tool window.
  if (!(style & WS_CHILD) && wp) w->setWindowFlags(Qt::Tool);
  auto* e = new EtatFenetre(w, GenreFenetre::Generique);
  e->id = static_cast<int>(nID);
  e->style = style;
  e->peutPeindre = true;
  // Each side is at least one pixel: RECT (10,10,10,40) gives a 1×30 widget.
  w->setGeometry(r.left, r.top, std::max<int>(1, r.right - r.left), std::max<int>(1, r.bottom - r.top));
  if (nom && (style & WS_CHILD) == 0) w->setWindowTitle(VersQString(nom));
  Attacher(this, w);
  if (EtatFenetre* ep = Etat(wp)) ep->controles.push_back(w);
  e->AjusterSurface();
  CREATESTRUCT cs{contexte, parent ? parent->m_hWnd : nullptr, r.bottom - r.top, r.right - r.left, r.top, r.left,
                  static_cast<LONG>(style), nom, nullptr};
  if (OnCreate(&cs) == -1) {
    DestroyWindow();
    return FALSE;
  }
  if (style & WS_DISABLED) w->setEnabled(false);
  if (style & WS_VISIBLE) w->show();
  return TRUE;
}

// The extended style is ignored.
BOOL CWnd::CreateEx(DWORD, LPCTSTR classe, LPCTSTR nom, DWORD style, const RECT& r, CWnd* parent, UINT nID,
                    LPVOID parametre) {
  return Create(classe, nom, style, r, parent, nID, parametre);
}

// Calls OnDestroy while the window still works. Then it removes the window from its parent's
// controls, clears every object's handle and marks the tree dead before hiding it. While one of
// our events or paints is being handled, deletion waits for the event loop, because the widget may
// be in the middle of that handling. PostNcDestroy runs last, when the handle is already null.
BOOL CWnd::DestroyWindow() {
  QWidget* w = Widget(m_hWnd);
  EtatFenetre* e = Etat(w);
  if (!w || !e) return FALSE;
  OnDestroy();
  if (QWidget* p = ParentLogique(w))
    if (EtatFenetre* ep = Etat(p)) std::erase(ep->controles, w);
  RetirerSurfaces(e);
  e->permanent = nullptr;
  if (e->objetDefaut) e->objetDefaut->m_hWnd = nullptr;
  m_hWnd = nullptr;
  MarquerMort(w);
  w->hide();
  if (EnTraitement()) w->deleteLater();
  else delete w;
  PostNcDestroy();
  return TRUE;
}

void CWnd::PostNcDestroy() {}

// Attaches to an existing control in the parent's list of controls, found by its id.
BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* parent) {
  QWidget* c = parent ? Controle(Widget(parent->m_hWnd), static_cast<int>(nID)) : nullptr;
  if (!c) return FALSE;
  Attacher(this, c);
  return TRUE;
}

BOOL CWnd::SubclassWindow(HWND fenetre) {
  if (!Etat(fenetre)) return FALSE;
  Attacher(this, Widget(fenetre));
  return TRUE;
}

// Returns the handle held before detaching, null if there was none.
HWND CWnd::UnsubclassWindow() {
  HWND h = m_hWnd;
  Detacher(this);
  return h;
}

CWnd* CWnd::GetDlgItem(int nID) const { return Objet(Controle(Widget(m_hWnd), nID)); }

int CWnd::GetDlgCtrlID() const {
  EtatFenetre* e = EtatInterne();
  return e ? e->id : 0;
}

CWnd* CWnd::GetParent() const {
  QWidget* w = Widget(m_hWnd);
  if (!w) return nullptr;
  // A control's parent is its logical parent. Any other window's parent is the nearest ancestor
  // that has an object.
  if (EtatFenetre* e = Etat(w); e && e->genreFenetre == GenreFenetre::Controle) return Objet(ParentLogique(w));
  for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (CWnd* o = Objet(p)) return o;
  return nullptr;
}

CWnd* CWnd::GetTopLevelParent() const {
  QWidget* w = Widget(m_hWnd);
  return w ? Objet(w->window()) : nullptr;
}

DWORD CWnd::GetStyle() const {
  EtatFenetre* e = EtatInterne();
  if (!e) return 0;
  // Visibility and enablement come from the widget, not from the stored bits. isHidden is used so
  // that a child shown inside a hidden window still reports WS_VISIBLE.
  DWORD s = e->style & ~(WS_VISIBLE | WS_DISABLED);
  if (!e->widget->isHidden()) s |= WS_VISIBLE;
  if (!e->widget->isEnabled()) s |= WS_DISABLED;
  return s;
}

BOOL CWnd::ModifyStyle(DWORD retirer, DWORD ajouter, UINT) {
  EtatFenetre* e = EtatInterne();
  if (!e) return FALSE;
  DWORD avant = e->style;
  e->style = (e->style & ~retirer) | ajouter;
  if ((retirer | ajouter) & WS_VISIBLE) e->widget->setVisible(e->style & WS_VISIBLE);
  if ((retirer | ajouter) & WS_DISABLED) e->widget->setEnabled(!(e->style & WS_DISABLED));
  // Returns TRUE only when the stored style changed.
  return avant != e->style;
}

void CWnd::SetDlgItemText(int nID, LPCTSTR texte) {
  if (CWnd* c = GetDlgItem(nID)) c->SetWindowText(texte);
}

int CWnd::GetDlgItemText(int nID, LPTSTR tampon, int n) const {
  if (CWnd* c = GetDlgItem(nID)) return c->GetWindowText(tampon, n);
  if (tampon && n > 0) tampon[0] = 0;
  return 0;
}

int CWnd::GetDlgItemText(int nID, CString& texte) const {
  texte.Empty();
  if (CWnd* c = GetDlgItem(nID)) c->GetWindowText(texte);
  return texte.GetLength();
}

void CWnd::SetDlgItemInt(int nID, UINT valeur, BOOL signe) {
  char tampon[32];
  // The signed form prints through int, so 0xFFFFFFFF shows as -1.
  if (signe) std::snprintf(tampon, sizeof tampon, "%d", static_cast<int>(valeur));
  else std::snprintf(tampon, sizeof tampon, "%u", valeur);
  SetDlgItemText(nID, tampon);
}

// Accepts optional blanks, a minus sign only when signe is set, digits, then trailing blanks.
// Anything else, no digits, or an out-of-range value gives 0 with *traduit FALSE.
UINT CWnd::GetDlgItemInt(int nID, BOOL* traduit, BOOL signe) const {
  if (traduit) *traduit = FALSE;
  CString texte;
  if (!GetDlgItem(nID)) return 0;
  GetDlgItemText(nID, texte);
  const char* p = texte;
  while (*p == ' ' || *p == '\t') ++p;
  bool negatif = false;
  if (signe && *p == '-') {
    negatif = true;
    ++p;
  }
  if (*p < '0' || *p > '9') return 0;
  unsigned long long v = 0;
  while (*p >= '0' && *p <= '9') {
    v = v * 10 + static_cast<unsigned>(*p++ - '0');
    // The check runs after each digit, so a long run of digits stops before the accumulator can
    // wrap.
    if (v > 0xFFFFFFFFull) return 0;
  }
  while (*p == ' ' || *p == '\t') ++p;
  if (*p) return 0;
  // In signed mode a negative value may reach 2147483648 and a positive one 2147483647.
  if (signe && v > (negatif ? 0x80000000ull : 0x7FFFFFFFull)) return 0;
  if (traduit) *traduit = TRUE;
  // A negative value comes back in two's complement: "-5" gives 0xFFFFFFFB.
  return negatif ? static_cast<UINT>(-static_cast<long long>(v)) : static_cast<UINT>(v);
}

int CWnd::MessageBox(LPCTSTR texte, LPCTSTR titre, UINT type) {
  // Without a title, the application title resource is used. Null texts become empty ones.
  const char* t = titre ? titre : ChaineRessource(AFX_IDS_APP_TITLE);
  return AfficherBoiteMessage(texte ? texte : "", t ? t : "", type);
}

BOOL CWnd::EnableWindow(BOOL activer) {
  QWidget* w = Widget(m_hWnd);
  if (!w) return FALSE;
  // Returns whether the window was disabled before the call.
  BOOL avant = !w->isEnabled();
  w->setEnabled(activer != FALSE);
  return avant;
}

BOOL CWnd::IsWindowEnabled() const {
  QWidget* w = Widget(m_hWnd);
  return w && w->isEnabled();
}

BOOL CWnd::ShowWindow(int commande) {
  QWidget* w = Widget(m_hWnd);
  if (!w) return FALSE;
  // Returns TRUE when the window was not hidden before the call.
  BOOL avant = !w->isHidden();
  switch (commande) {
    case SW_HIDE: w->hide(); break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    // Only top-level windows can be minimised, maximised or restored. A child is simply shown.
    case SW_SHOWMINNOACTIVE: w->isWindow() ? w->showMinimized() : w->show(); break;
    case SW_MAXIMIZE: w->isWindow() ? w->showMaximized() : w->show(); break;
    case SW_RESTORE: w->isWindow() ? w->showNormal() : w->show(); break;
    default: w->show(); break;
  }
  return avant;
}

BOOL CWnd::IsWindowVisible() const {
  QWidget* w = Widget(m_hWnd);
  return w && w->isVisible();
}

BOOL CWnd::IsIconic() const {
  QWidget* w = Widget(m_hWnd);
  return w && w->isMinimized();
}

void CWnd::SetWindowText(LPCTSTR texte) {
  if (QWidget* w = Widget(m_hWnd)) DefinirTexteFenetre(w, texte ? texte : "");
}

int CWnd::GetWindowText(LPTSTR tampon, int n) const {
  if (!tampon || n <= 0) return 0;
  std::string t = m_hWnd ? TexteFenetre(Widget(m_hWnd)) : std::string();
  // Copies at most n-1 bytes and always ends the text with a NUL. With n = 4 and "abcdef", the
  // buffer holds "abc" and 3 is returned.
  int l = std::min<int>(static_cast<int>(t.size()), n - 1);
  std::memcpy(tampon, t.data(), static_cast<std::size_t>(l));
  tampon[l] = 0;
  return l;
}

void CWnd::GetWindowText(CString& texte) const { texte = m_hWnd ? TexteFenetre(Widget(m_hWnd)) : std::string(); }

int CWnd::GetWindowTextLength() const {
  return m_hWnd ? static_cast<int>(TexteFenetre(Widget(m_hWnd)).size()) : 0;
}

CWnd* CWnd::SetFocus() {
  CWnd* avant = GetFocus();
  if (QWidget* w = Widget(m_hWnd)) {
    w->setFocus(Qt::OtherFocusReason);
    // Without an active window Qt only records the focus child; the window
    // keeps it and gives it back when it is activated.
    if (QWidget* fen = w->window(); fen && QApplication::activeWindow() != fen) {
      if (EtatFenetre* ef = Etat(fen)) ef->setProperty("focus", QVariant::fromValue<void*>(w));
    }
  }
  return avant;
}

CWnd* CWnd::GetFocus() {
  QWidget* w = QApplication::focusWidget();
  if (!w) {
    // Windows driven without a loop are never active: the focus is the
    // one last set in the top-most of our windows.
    const auto fenetres = QApplication::topLevelWidgets();
    for (QWidget* f : fenetres) {
      EtatFenetre* e = Etat(f);
      if (!e || f->isHidden()) continue;
      QVariant v = e->property("focus");
      // Each later visible window in Qt's list overrides an earlier one.
      if (v.isValid()) w = static_cast<QWidget*>(v.value<void*>());
    }
    if (!w) return nullptr;
  }
  while (w && !Etat(w)) w = w->parentWidget();
  return Objet(w);
}

// Always returns null, because the previously active window is not tracked.
CWnd* CWnd::SetActiveWindow() {
  if (QWidget* w = Widget(m_hWnd)) w->activateWindow();
  return nullptr;
}

BOOL CWnd::SetForegroundWindow() {
  if (QWidget* w = Widget(m_hWnd)) {
    w->raise();
    w->activateWindow();
    return TRUE;
  }
  return FALSE;
}

void CWnd::BringWindowToTop() {
  if (QWidget* w = Widget(m_hWnd)) w->raise();
}

void CWnd::GetClientRect(LPRECT r) const {
  QWidget* w = Widget(m_hWnd);
  if (!r) return;
  *r = RECT{0, 0, w ? w->width() : 0, w ? w->height() : 0};
}

void CWnd::GetWindowRect(LPRECT r) const {
  QWidget* w = Widget(m_hWnd);
  if (!r) return;
  if (!w) {
    *r = RECT{0, 0, 0, 0};
    return;
  }
  // A top-level window's rectangle includes its frame. A child's rectangle is its client area
  // mapped to the screen.
  if (w->isWindow()) {
    QRect g = w->frameGeometry();
    *r = RECT{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
    return;
  }
  QPoint o = w->mapToGlobal(QPoint(0, 0));
  *r = RECT{o.x(), o.y(), o.x() + w->width(), o.y() + w->height()};
}

void CWnd::MoveWindow(int x, int y, int largeur, int hauteur, BOOL) {
  QWidget* w = Widget(m_hWnd);
  if (!w) return;
  largeur = std::max(0, largeur);
  hauteur = std::max(0, hauteur);
  if (w->isWindow()) {
    // Window coordinates include the frame; Qt sizes the client.
    QSize cadre = w->frameGeometry().size() - w->geometry().size();
    w->move(x, y);
    w->resize(std::max(1, largeur - cadre.width()), std::max(1, hauteur - cadre.height()));
  } else {
    w->setGeometry(x, y, largeur, hauteur);
  }
}

void CWnd::MoveWindow(LPCRECT r, BOOL repeindre) {
  if (r) MoveWindow(r->left, r->top, r->right - r->left, r->bottom - r->top, repeindre);
}

// Starts from the current rectangle, in screen coordinates with the frame for a top-level window
// and in parent coordinates for a child. It then replaces the position and size as the flags
// allow. wndTop and wndTopMost raise the window and wndBottom lowers it. The stays-on-top flag
// changes only for top-level windows.
BOOL CWnd::SetWindowPos(const CWnd* apres, int x, int y, int cx, int cy, UINT drapeaux) {
  QWidget* w = Widget(m_hWnd);
  if (!w) return FALSE;
  CRect r;
  if (w->isWindow()) GetWindowRect(&r);
  else r = CRect(w->x(), w->y(), w->x() + w->width(), w->y() + w->height());
  if (!(drapeaux & SWP_NOMOVE)) r.MoveToXY(x, y);
  if (!(drapeaux & SWP_NOSIZE)) {
    r.right = r.left + cx;
    r.bottom = r.top + cy;
  }
  // The window is moved unless both SWP_NOMOVE and SWP_NOSIZE are set.
  if (!(drapeaux & (SWP_NOMOVE)) || !(drapeaux & SWP_NOSIZE)) MoveWindow(&r);
  if (!(drapeaux & SWP_NOZORDER) && apres) {
    if (apres == &wndTop || apres == &wndTopMost) w->raise();
    else if (apres == &wndBottom) w->lower();
    if (w->isWindow() && (apres == &wndTopMost || apres == &wndNoTopMost)) {
      bool visible = w->isVisible();
      w->setWindowFlag(Qt::WindowStaysOnTopHint, apres == &wndTopMost);
      // Changing window flags hides a Qt window, so a window that was visible is shown again.
      if (visible) w->show();
    }
  }
  if (drapeaux & SWP_SHOWWINDOW) w->show();
  if (drapeaux & SWP_HIDEWINDOW) w->hide();
  return TRUE;
}

// Centres over autre, else over the parent's window, else over the main window if that is visible,
// else over the primary screen's available area.
void CWnd::CenterWindow(CWnd* autre) {
  QWidget* w = Widget(m_hWnd);
  if (!w) return;
  QRect zone;
  QWidget* ref = autre ? Widget(autre->m_hWnd) : (w->parentWidget() ? w->parentWidget()->window() : nullptr);
  if (!ref && AfxGetMainWnd()) ref = Widget(AfxGetMainWnd()->m_hWnd);
  if (ref && ref != w && ref->isVisible()) zone = ref->frameGeometry();
  else if (QScreen* ecran = QApplication::primaryScreen()) zone = ecran->availableGeometry();
  if (zone.isEmpty()) return;
  QRect g = w->frameGeometry();
  // A zone centred at (960,540) and a 400×300 window give the top-left corner (760,390).
  QPoint hg = zone.center() - QPoint(g.width() / 2, g.height() / 2);
  if (w->isWindow()) w->move(hg);
  else w->move(w->parentWidget()->mapFromGlobal(hg));
}

void CWnd::ClientToScreen(LPPOINT p) const {
  QWidget* w = Widget(m_hWnd);
  if (!w || !p) return;
  QPoint g = w->mapToGlobal(QPoint(p->x, p->y));
  p->x = g.x();
  p->y = g.y();
}

void CWnd::ClientToScreen(LPRECT r) const {
  if (!r) return;
  // RECT's left/top and right/bottom pairs are laid out as two POINTs and are converted in turn.
  ClientToScreen(reinterpret_cast<LPPOINT>(&r->left));
  ClientToScreen(reinterpret_cast<LPPOINT>(&r->right));
}

void CWnd::ScreenToClient(LPPOINT p) const {
  QWidget* w = Widget(m_hWnd);
  if (!w || !p) return;
  QPoint c = w->mapFromGlobal(QPoint(p->x, p->y));
  p->x = c.x();
  p->y = c.y();
}

void CWnd::ScreenToClient(LPRECT r) const {
  if (!r) return;
  ScreenToClient(reinterpret_cast<LPPOINT>(&r->left));
  ScreenToClient(reinterpret_cast<LPPOINT>(&r->right));
}

void CWnd::Invalidate(BOOL) { InvalidateRect(nullptr); }

// A widget without state gets a plain Qt update.
void CWnd::InvalidateRect(LPCRECT r, BOOL) {
  QWidget* w = Widget(m_hWnd);
  if (!w) return;
  EtatFenetre* e = Etat(w);
  if (r) {
    const QRect q(r->left, r->top, r->right - r->left, r->bottom - r->top);
    if (e)
      e->Invalider(&q);
    else
      w->update(q);
    return;
  }
  // The windows painted inside take their part (EtatFenetre::Invalider).
  if (e)
    e->Invalider();
  else
    w->update();
}

// repaint paints at once, and only for a visible window.
void CWnd::UpdateWindow() {
  if (QWidget* w = Widget(m_hWnd); w && w->isVisible()) w->repaint();
}

BOOL CWnd::RedrawWindow(LPCRECT r, void*, UINT) {
  InvalidateRect(r);
  UpdateWindow();
  // Returns FALSE only when there is no handle.
  return m_hWnd != nullptr;
}

void CWnd::SetRedraw(BOOL redessiner) {
  if (QWidget* w = Widget(m_hWnd)) w->setUpdatesEnabled(redessiner != FALSE);
}

// The caller hands the context back to ReleaseDC, which deletes it.
CDC* CWnd::GetDC() { return m_hWnd ? new CClientDC(this) : nullptr; }

int CWnd::ReleaseDC(CDC* dc) {
  delete dc;
  return dc ? 1 : 0;
}

void CWnd::SetFont(CFont* police, BOOL) {
  QWidget* w = Widget(m_hWnd);
  if (!w) return;
  // The CFont pointer is stored on the widget so that GetFont returns the same object.
  w->setProperty("vt_police", QVariant::fromValue<void*>(police));
  LOGFONT lf{};
  if (!police || !police->GetLogFont(&lf)) {
    w->setFont(QFont());
    return;
  }
  QFont f = w->font();
  if (lf.lfFaceName[0]) f.setFamily(VersQString(lf.lfFaceName));
  // The sign of lfHeight is dropped: -12 and 12 both give 12 pixels.
  if (lf.lfHeight) f.setPixelSize(std::abs(static_cast<int>(lf.lfHeight)));
  // The weight is clamped to Qt's range, 100 to 900.
  if (lf.lfWeight > 0) f.setWeight(static_cast<QFont::Weight>(std::clamp<int>(lf.lfWeight, 100, 900)));
  f.setItalic(lf.lfItalic);
  f.setUnderline(lf.lfUnderline);
  f.setStrikeOut(lf.lfStrikeOut);
  w->setFont(f);
}

CFont* CWnd::GetFont() const {
  QWidget* w = Widget(m_hWnd);
  return w ? static_cast<CFont*>(w->property("vt_police").value<void*>()) : nullptr;
}

CWnd* CWnd::SetCapture() {
  CWnd* avant = GetCapture();
  if (QWidget* w = Widget(m_hWnd); w && w->isVisible()) w->grabMouse();
  return avant;
}

CWnd* CWnd::GetCapture() { return Objet(QWidget::mouseGrabber()); }

// A sent message runs at once through WindowProc, on the caller's stack.
LRESULT CWnd::SendMessage(UINT message, WPARAM w, LPARAM l) { return WindowProc(message, w, l); }

BOOL CWnd::PostMessage(UINT message, WPARAM w, LPARAM l) {
  if (!m_hWnd) return FALSE;
  // The message keeps the handle, so it is dropped if the window has lost its object by the time
  // it is delivered.
  MessagesPostes().push_back({m_hWnd, message, w, l});
  plateforme::PrevoirVidange();
  return TRUE;
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM w, LPARAM l) {
  CWnd* c = GetDlgItem(nID);
  return c ? c->SendMessage(message, w, l) : 0;
}

// Commands, notifications, WM_CLOSE and WM_PAINT go to their virtual handlers. Any other message
// goes only to a message-map entry of signature AfxSig_lwl, and otherwise gives 0.
LRESULT CWnd::WindowProc(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_COMMAND: return OnCommand(w, l);
    case WM_NOTIFY: {
      LRESULT resultat = 0;
      OnNotify(w, l, &resultat);
      return resultat;
    }
    case WM_CLOSE: OnClose(); return 0;
    case WM_PAINT: OnPaint(); return 0;
    default: break;
  }
  if (const AFX_MSGMAP_ENTRY* e = TrouverEntree(message, 0, 0); e && e->nSig == AfxSig_lwl)
    return AppelerEntree(e, 0, nullptr, w, l);
  return 0;
}

LRESULT CWnd::Default() { return 0; }

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

BOOL CWnd::OnChildNotify(UINT message, WPARAM w, LPARAM l, LRESULT* resultat) {
  // For WM_COMMAND the code is the high word of w; for WM_NOTIFY it comes from the header.
  UINT code = message == WM_COMMAND ? HIWORD(w) : reinterpret_cast<NMHDR*>(l)->code;
  const AFX_MSGMAP_ENTRY* e = TrouverEntree(WM_REFLECT_BASE + message, code, 0);
  if (!e) return FALSE;
  ArgumentsNotification a{reinterpret_cast<NMHDR*>(l), resultat};
  // The control's id is the low word of w: OnNotify passes idFrom as w.
  LRESULT r = AppelerEntree(e, static_cast<UINT>(LOWORD(w)), message == WM_NOTIFY ? &a : nullptr);
  // A reflected handler stops the parent's handling, except an AfxSig_bv handler that returns
  // FALSE.
  return e->nSig == AfxSig_bv ? r != 0 : TRUE;
}

namespace plateforme {

namespace {
// Holds one window at a time; null when no window's notifications are being ignored.
CWnd* g_notificationsVerrouillees = nullptr;
}

void VerrouillerNotifications(CWnd* fenetre) { g_notificationsVerrouillees = fenetre; }
CWnd* FenetreNotificationsVerrouillees() { return g_notificationsVerrouillees; }

}  // namespace plateforme

// A control notification (l holds the control's handle) is first offered to the control's
// reflected entries. If it is not handled there, and for commands with l zero, the map is searched
// by id and code.
BOOL CWnd::OnCommand(WPARAM w, LPARAM l) {
  UINT id = LOWORD(w);
  UINT code = HIWORD(w);
  if (l) {
    // A control notification while this window exchanges its data: ignored.
    if (plateforme::FenetreNotificationsVerrouillees() == this) return TRUE;
    if (CWnd* enfant = Objet(Widget(reinterpret_cast<HWND>(l)))) {
      if (enfant != this && enfant->OnChildNotify(WM_COMMAND, w, l, nullptr)) return TRUE;
    }
  }
  // Control ids of the templates are 16-bit; IDC_STATIC arrives as 0xFFFF.
  return OnCmdMsg(id, static_cast<int>(code), nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM l, LRESULT* resultat) {
  NMHDR* nm = reinterpret_cast<NMHDR*>(l);
  if (!nm) return FALSE;
  if (plateforme::FenetreNotificationsVerrouillees() == this) return TRUE;
  // Same order as OnCommand. Returns TRUE when any handler ran, and FALSE when there is no header
  // or no entry.
  if (CWnd* enfant = Objet(Widget(nm->hwndFrom)))
    if (enfant != this && enfant->OnChildNotify(WM_NOTIFY, nm->idFrom, l, resultat)) return TRUE;
  const AFX_MSGMAP_ENTRY* e = TrouverEntree(WM_NOTIFY, nm->code, static_cast<UINT>(nm->idFrom));
  if (!e) return FALSE;
  ArgumentsNotification a{nm, resultat};
  AppelerEntree(e, static_cast<UINT>(nm->idFrom), &a);
  return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

int CWnd::OnCreate(LPCREATESTRUCT) { return 0; }
void CWnd::OnDestroy() {}
void CWnd::OnSize(UINT, int, int) {}
void CWnd::OnMove(int, int) {}
void CWnd::OnPaint() {}
BOOL CWnd::OnEraseBkgnd(CDC*) { return TRUE; }
// Closing destroys the window unless a class overrides OnClose.
void CWnd::OnClose() { DestroyWindow(); }
void CWnd::OnShowWindow(BOOL, UINT) {}
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return FALSE; }
void CWnd::OnSetFocus(CWnd*) {}
void CWnd::OnKillFocus(CWnd*) {}
void CWnd::OnKeyDown(UINT, UINT, UINT) {}
void CWnd::OnKeyUp(UINT, UINT, UINT) {}
void CWnd::OnChar(UINT, UINT, UINT) {}
void CWnd::OnMouseMove(UINT, CPoint) {}
void CWnd::OnLButtonDown(UINT, CPoint) {}
void CWnd::OnLButtonUp(UINT, CPoint) {}
void CWnd::OnLButtonDblClk(UINT, CPoint) {}
void CWnd::OnRButtonDown(UINT, CPoint) {}
void CWnd::OnRButtonUp(UINT, CPoint) {}
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return FALSE; }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) {}
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) {}

// The window given to DefinirFenetrePrincipale; null until that has been called.
CWnd* AfxGetMainWnd() { return g_principale; }
