/*
 * Maps dialog-template controls onto Qt widgets and implements the edit, button, combo, list,
 * slider, spin and progress wrapper classes on top of them. CreerControle builds one widget per
 * template entry and attaches an EtatFenetre that holds the genre, id, style and owned CWnd
 * object. It installs the shared event filter on each control and appends the widget to the
 * parent's control list. The member functions later find the widget again from m_hWnd through
 * Widget, Comme or ListeDe. Qt signals and filtered events become notifications through
 * NotifierCommande and NotifierNm, while many setters block signals so that program changes stay
 * silent. Sorted insertion and string searches rely on the byte-wise, case-folding comparisons
 * defined first.
 */
#include "platform/Controles.h"

#include "platform/ImagesRessources.h"

#include "platform/FenetreQt.h"
#include "platform/ListCtrl.h"
#include "platform/ModeleListe.h"
#include "platform/TreeCtrl.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace plateforme {

// ---------------------------------------------------------------------------
// Comparisons of the list controls

unsigned char MinusculeCp(unsigned char c) {
  // ASCII capitals move up by 32, for example 'Q' (0x51) becomes 'q' (0x71).
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  // Bytes 0xC0 to 0xDE move up by 32 in the same way, except 0xD7, which is returned unchanged.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
  // These three bytes move by 16 and 0x9F becomes 0xFF. Every other byte, lowercase included,
  // comes back unchanged, so folding a byte twice gives the same result as folding it once.
  if (c == 0x8A || c == 0x8C || c == 0x8E) return static_cast<unsigned char>(c + 16);
  if (c == 0x9F) return 0xFF;
  return c;
}

// Compares byte by byte after folding both sides, so "ABc" starts with "ab". An empty prefix
// matches any text, including an empty one.
bool CommencePar(const std::string& texte, const std::string& prefixe) {
  // A prefix longer than the text can never match, and this check also keeps the loop below inside
  // the text.
  if (prefixe.size() > texte.size()) return false;
  for (std::size_t i = 0; i < prefixe.size(); ++i)
    if (MinusculeCp(static_cast<unsigned char>(texte[i])) != MinusculeCp(static_cast<unsigned char>(prefixe[i])))
      return false;
  return true;
}

// Requiring equal sizes turns the prefix test into whole-string equality ignoring case: "Abc"
// equals "aBC", but "abc" does not equal "abcd".
bool EgalSansCasse(const std::string& a, const std::string& b) { return a.size() == b.size() && CommencePar(a, b); }

namespace {

// Weight of one character in the order of the Windows sorted lists:
// blanks, then punctuation and symbols, then digits, then letters; case
// is ignored; accents count only between otherwise equal texts; hyphens and
// apostrophes are ignored unless nothing else differs.
struct Poids {
  // Class is compared before anything else, so any blank sorts before any symbol, digit or letter.
  int classe;    // -1 ignored, 0 blank, 1 symbol, 2 digit, 3 letter
  // Within one class, the folded byte or the base letter decides the order.
  int primaire;
  // Zero for plain characters; otherwise a rank that only settles ties once every primary weight
  // has matched.
  int accent;
};

// Hyphen, apostrophe and 0xAD are tested on the raw byte and become ignored. Other bytes are
// classed by their folded value: digits and a to z keep that value, high bytes take a base letter
// from the table plus an accent rank, and anything left is a symbol.
Poids PoidsCaractere(unsigned char c) {
  // Indexed by the folded byte minus 0xE0. A '*' entry leaves that byte to the switch below, where
  // it ends up a symbol.
  static const char* const bases = "aaaaaaaceeeeiiiidnooooo*ouuuuyts";  // 0xC0-0xDF
  unsigned char m = MinusculeCp(c);
  if (c == '-' || c == '\'' || c == 0xAD) return {-1, 0, 0};
  // All control bytes and the space count as blanks, ordered among themselves by their own code.
  if (c <= ' ' || c == 0xA0) return {0, c, 0};
  if (m >= '0' && m <= '9') return {2, m, 0};
  if (m >= 'a' && m <= 'z') return {3, m, 0};
  // Only folded bytes of 0xE0 and above use the table. Capitals from 0xC0 to 0xDE reach it because
  // MinusculeCp already moved them here.
  if (m >= 0xE0) {
    char b = bases[m - 0xE0];
    // The accent is the table position plus one; for example, folded byte 0xE9 gives position 9,
    // base bases[9] and accent 10.
    if (b != '*') return {3, b, m - 0xE0 + 1};
  }
  // The listed bytes become letters with fixed bases and accents from 40 up. Every other folded
  // byte is a symbol weighed by its own value.
  switch (m) {
    case 0x9A: return {3, 's', 40};
    case 0x9C: return {3, 'o', 41};
    case 0x9E: return {3, 'z', 42};
    case 0xFF: return {3, 'y', 43};
    case 0xAA: return {3, 'a', 44};
    case 0xBA: return {3, 'o', 45};
    default: return {1, m, 0};
  }
}

}  // namespace

namespace {

// The weights of the 256 bytes, computed once.
struct TablePoids {
  // One entry per byte value, indexed by the unsigned byte, so a lookup never needs a range check.
  Poids poids[256];
  TablePoids() {
    // Every one of the 256 entries is filled when the table is built.
    for (int c = 0; c < 256; ++c) poids[c] = PoidsCaractere(static_cast<unsigned char>(c));
  }
};

const Poids* Poids256() {
  // A function-local static is built on the first call only, and C++ guarantees that this
  // initialization runs once even across threads.
  static const TablePoids table;
  return table.poids;
}

}  // namespace

// Returns -1, 0 or 1. It first compares class and primary weight while skipping ignored bytes,
// then accent, then raw length. For example, "coop" against "co-op": after "co" the hyphen is
// skipped, "op" matches and both texts end. With no accent difference, the lengths 4 and 5 give
// -1, so "coop" sorts first.
int ComparerTri(const std::string& a, const std::string& b) {
  const Poids* poids = Poids256();
  const auto* pa = reinterpret_cast<const unsigned char*>(a.data());
  const auto* pb = reinterpret_cast<const unsigned char*>(b.data());
  std::size_t na = a.size(), nb = b.size();
  std::size_t i = 0, j = 0;
  // Stays 0 until the first pair with equal class and primary but a different accent, then keeps
  // that verdict.
  int accent = 0;
  for (;;) {
    // Equal bytes weigh the same: most keys share a long beginning.
    while (i < na && j < nb && pa[i] == pb[j]) {
      ++i;
      ++j;
    }
    while (i < na && poids[pa[i]].classe < 0) ++i;
    while (j < nb && poids[pb[j]].classe < 0) ++j;
    // Once either side is exhausted the loop stops; a side that is not exhausted still has a
    // weighed byte left.
    if (i == na || j == nb) break;
    const Poids& x = poids[pa[i]];
    const Poids& y = poids[pb[j]];
    // For example, "!" sorts before "1" and "1" before "a", whatever their byte values.
    if (x.classe != y.classe) return x.classe < y.classe ? -1 : 1;
    // Case never reaches this test, because both weights come from folded bytes; "Zebra" against
    // "apple" compares 'z' with 'a' and returns 1.
    if (x.primaire != y.primaire) return x.primaire < y.primaire ? -1 : 1;
    // Only the first accent difference is kept, and it only counts if no later primary difference
    // returns first.
    if (!accent && x.accent != y.accent) accent = x.accent < y.accent ? -1 : 1;
    ++i;
    ++j;
  }
  bool finA = i == na, finB = j == nb;
  // A text that is a weighed prefix of the other comes first, for example "ab" before "abc".
  if (finA != finB) return finA ? -1 : 1;
  if (accent) return accent;
  // At this point the texts differ only in case or in ignored bytes, so the longer one, which
  // holds the extra ignored bytes, comes after.
  if (na != nb) return na < nb ? -1 : 1;
  // Texts that differ only in case, such as "ABC" and "abc", compare equal.
  return 0;
}

// ---------------------------------------------------------------------------
// Building the controls

namespace {

// A static shows "&x" as an underlined x and "&&" as "&" (unless
// SS_NOPREFIX); its window text stays as given.
void DefinirTexteLabel(QLabel* l, const QString& texte, DWORD style) {
  // Keeps the text exactly as given, so that TexteFenetre returns it with its ampersands rather
  // than the shown form.
  l->setProperty("vt_texte", texte);
  // When this style bit is set, the text is shown exactly as given.
  if (style & 0x80 /* SS_NOPREFIX */) {
    l->setText(texte);
    return;
  }
  QString montre;
  for (qsizetype i = 0; i < texte.size(); ++i) {
    // "A&&B" adds one '&', skips the second and then shows 'B', giving "A&B". "&File" drops the
    // ampersand and keeps 'F', giving "File". A lone trailing '&' adds nothing.
    if (texte[i] == '&') {
      if (i + 1 < texte.size() && texte[i + 1] == '&') montre += '&';
      ++i;
      if (i < texte.size() && texte[i] != '&') montre += texte[i];
      continue;
    }
    montre += texte[i];
  }
  l->setText(montre);
}

template <class T>
T* Comme(HWND h) {
  // Gives null when the handle's widget is not a T, which is how each member below tells which
  // kind of widget it wraps.
  return qobject_cast<T*>(Widget(h));
}

// Focus and double clicks of the controls, which Qt gives as events.
class FiltreControle : public QObject {
 public:
  // Always returns false, so Qt still handles every event normally; the filter only adds
  // notifications.
  bool eventFilter(QObject* objet, QEvent* e) override {
    QWidget* w = static_cast<QWidget*>(objet);
    EtatFenetre* et = Etat(w);
    // The combo's line edit has no state of its own, so its events are reported as the combo's,
    // one level up.
    if (!et) {
      // Inner widget of a control (edit part of a combo box).
      w = w->parentWidget();
      et = Etat(w);
      if (!et) return false;
    }
    switch (e->type()) {
      case QEvent::FocusIn:
        if (et->genre == CTRL_EDITION) NotifierCommande(w, EN_SETFOCUS);
        else if (et->genre == CTRL_COMBO) NotifierCommande(w, CBN_SETFOCUS);
        break;
      case QEvent::FocusOut:
        // Losing focus to a popup, such as the combo's own drop-down list, sends no kill-focus
        // notification.
        if (static_cast<QFocusEvent*>(e)->reason() == Qt::PopupFocusReason) break;
        if (et->genre == CTRL_EDITION) NotifierCommande(w, EN_KILLFOCUS);
        else if (et->genre == CTRL_COMBO && !w->hasFocus()) NotifierCommande(w, CBN_KILLFOCUS);
        break;
      case QEvent::MouseButtonDblClick:
        if (et->genre == CTRL_RADIO || et->genre == CTRL_BOUTON) NotifierCommande(w, BN_DOUBLECLICKED);
        else if (et->genre == CTRL_STATIQUE && (et->style & SS_NOTIFY)) NotifierCommande(w, STN_DBLCLK);
        break;
      case QEvent::MouseButtonRelease:
        // A button release stands for a click. Statics without SS_NOTIFY are made transparent to
        // the mouse in CreerControle, so they never get here.
        if (et->genre == CTRL_STATIQUE && (et->style & SS_NOTIFY)) NotifierCommande(w, STN_CLICKED);
        break;
      default: break;
    }
    return false;
  }
};

// A single filter serves every control. It is created on first use and parented to the application
// instance, so Qt deletes it together with the application.
FiltreControle* Filtre() {
  static FiltreControle* filtre = nullptr;
  if (!filtre) {
    filtre = new FiltreControle;
    filtre->setParent(QCoreApplication::instance());
  }
  return filtre;
}

// Buttons of the radio group that holds w, in template order.
std::vector<QWidget*> GroupeRadio(QWidget* w) {
  // Walks back from w to the nearest control flagged WS_GROUP, then forward until the next such
  // control, and collects the radios in between. With [radio A (WS_GROUP), radio B, check C, radio
  // D, button E (WS_GROUP)], the group of D is A, B, D.
  std::vector<QWidget*> groupe;
  QWidget* parent = ParentLogique(w);
  EtatFenetre* ep = Etat(parent);
  if (!ep) return groupe;
  auto& c = ep->controles;
  auto it = std::find(c.begin(), c.end(), w);
  // A widget missing from its parent's list has no group, and the caller then changes nothing.
  if (it == c.end()) return groupe;
  std::size_t debut = static_cast<std::size_t>(it - c.begin());
  // The search stops on the flagged control itself, which starts the group; the first control of
  // the list starts a group even without the flag.
  while (debut > 0) {
    EtatFenetre* e = Etat(c[debut]);
    if (e->style & WS_GROUP) break;
    --debut;
  }
  for (std::size_t i = debut; i < c.size(); ++i) {
    EtatFenetre* e = Etat(c[i]);
    // The starting control may carry WS_GROUP itself; only a later one ends the group.
    if (i > debut && (e->style & WS_GROUP)) break;
    if (e->genre == CTRL_RADIO) groupe.push_back(c[i]);
  }
  return groupe;
}

// A radio counts as automatic unless its type is BS_RADIOBUTTON, and a check box unless it is
// BS_CHECKBOX or BS_3STATE. Other genres always count as automatic.
bool EstAuto(EtatFenetre* e) {
  DWORD type = e->style & BS_TYPEMASK;
  if (e->genre == CTRL_RADIO) return type != BS_RADIOBUTTON;
  if (e->genre == CTRL_CASE) return type != BS_CHECKBOX && type != BS_3STATE;
  return true;
}

// Runs on Qt's clicked signal; coche is the state Qt has already switched the button to.
void CliquerBouton(QAbstractButton* b, bool coche) {
  EtatFenetre* e = Etat(b);
  if (!e) return;
  if (e->genre == CTRL_RADIO) {
    // Automatic radios check the clicked button and uncheck the rest of the group. CreerControle
    // turns Qt's own exclusivity off, so this loop is the only exclusion.
    if (EstAuto(e)) {
      for (QWidget* autre : GroupeRadio(b))
        if (auto* ab = qobject_cast<QAbstractButton*>(autre)) ab->setChecked(autre == b);
    } else {
      // A manual radio goes back to its state before the click, and the program decides on
      // BN_CLICKED.
      b->setChecked(!coche);
    }
  } else if (e->genre == CTRL_CASE && !EstAuto(e)) {
    // A check box that is not automatic keeps its state: the program sets it.
    auto* cb = qobject_cast<QCheckBox*>(b);
    // Qt has already moved the box one step along Unchecked, Partial, Checked. Adding 2 modulo 3
    // moves it one step back, for example from Partial (1) to Unchecked (0). The blocker keeps
    // this undo from emitting state signals.
    if (cb && cb->isTristate()) {
      QSignalBlocker bloc(cb);
      cb->setCheckState(Qt::CheckState((cb->checkState() + 2) % 3));
    } else {
      b->setChecked(!coche);
    }
  }
  // The notification is sent after the state has settled, so a handler that reads the check sees
  // the final value.
  NotifierCommande(b, BN_CLICKED);
}

}  // namespace

// Declared ahead so that the arrow buttons' lambdas can call it.
void DeplacerCompteur(QWidget* w, int sens);

namespace {

class WidgetCompteur : public QWidget {
 public:
  // Builds two arrow buttons in a box with no margins or spacing; a horizontal counter puts the
  // decreasing left arrow first.
  explicit WidgetCompteur(QWidget* parent, bool horizontal) : QWidget(parent) {
    auto* disposition = horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(this))
                                   : static_cast<QBoxLayout*>(new QVBoxLayout(this));
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(0);
    auto* haut = new QToolButton(this);
    auto* bas = new QToolButton(this);
    haut->setArrowType(horizontal ? Qt::RightArrow : Qt::UpArrow);
    bas->setArrowType(horizontal ? Qt::LeftArrow : Qt::DownArrow);
    for (QToolButton* b : {haut, bas}) {
      // Holding an arrow repeats the click, and each repeat moves one step. Because the arrows
      // take no focus, the buddy keeps it.
      b->setAutoRepeat(true);
      b->setFocusPolicy(Qt::NoFocus);
      b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
      b->setFixedWidth(16);
    }
    if (horizontal) {
      disposition->addWidget(bas);
      disposition->addWidget(haut);
    } else {
      disposition->addWidget(haut);
      disposition->addWidget(bas);
    }
    // The up or right arrow asks for +1 and the down or left arrow for -1.
    connect(haut, &QToolButton::clicked, this, [this] { DeplacerCompteur(this, 1); });
    connect(bas, &QToolButton::clicked, this, [this] { DeplacerCompteur(this, -1); });
  }
};

}  // namespace

// Arrow clicked on an up-down control: asks the parent (UDN_DELTAPOS), moves,
// writes the buddy and tells the parent (WM_VSCROLL / WM_HSCROLL).
void DeplacerCompteur(QWidget* w, int sens) {
  // Reads the position, which may reparse the buddy, and asks the parent through UDN_DELTAPOS. It
  // then clamps or wraps, stores the new position and reports it as a scroll.
  EtatFenetre* e = Etat(w);
  // The object behind an up-down widget is the CSpinButtonCtrl that CreerControle made for it.
  CSpinButtonCtrl* compteur = static_cast<CSpinButtonCtrl*>(Objet(w));
  if (!e || !compteur) return;
  int position = compteur->GetPos32();
  // With an inverted range such as minimum 100 and maximum 0, the up arrow subtracts 1, so up
  // still moves toward the maximum.
  int delta = e->minimum <= e->maximum ? sens : -sens;
  NMUPDOWN nm{};
  nm.iPos = position;
  nm.iDelta = delta;
  // A nonzero answer from the parent cancels the move.
  if (NotifierNm(w, &nm.hdr, UDN_DELTAPOS)) return;
  int bas = std::min(e->minimum, e->maximum), haut = std::max(e->minimum, e->maximum);
  // The parent may have changed iDelta, so the delta is read back from the structure.
  int nouvelle = position + nm.iDelta;
  // For a range of 0 to 10 at position 10 with delta +1, the result 11 becomes 0 with UDS_WRAP and
  // 10 without it. A larger overshoot also lands on the opposite end rather than wrapping by its
  // remainder.
  if (nouvelle > haut) nouvelle = (e->style & UDS_WRAP) ? bas : haut;
  if (nouvelle < bas) nouvelle = (e->style & UDS_WRAP) ? haut : bas;
  // SetPos clamps once more and, with UDS_SETBUDDYINT, writes the number into the buddy.
  compteur->SetPos(nouvelle);
  if (CWnd* parent = Objet(ParentLogique(w))) {
    auto* barre = reinterpret_cast<CScrollBar*>(compteur);
    // Bit 0x0040 chooses the horizontal handler. Each move sends SB_THUMBPOSITION and then
    // SB_ENDSCROLL, both with the new position.
    if (e->style & 0x0040 /* UDS_HORZ */) parent->OnHScroll(SB_THUMBPOSITION, static_cast<UINT>(nouvelle), barre);
    else parent->OnVScroll(SB_THUMBPOSITION, static_cast<UINT>(nouvelle), barre);
    if (e->style & 0x0040) parent->OnHScroll(SB_ENDSCROLL, static_cast<UINT>(nouvelle), barre);
    else parent->OnVScroll(SB_ENDSCROLL, static_cast<UINT>(nouvelle), barre);
  }
}

// Creates the widget that fits the template genre, the matching CWnd subclass, and the state that
// links them. The widget is added to the parent's control list in call order.
QWidget* CreerControle(QWidget* fenetre, const ControleModele& c) {
  QWidget* w = nullptr;
  std::unique_ptr<CWnd> objet;
  // A template entry without text is treated as empty text.
  QString texte = VersQString(c.texte ? c.texte : "");
  DWORD s = c.style;
  switch (c.genre) {
    case CTRL_STATIQUE: {
      auto* l = new QLabel(fenetre);
      // The low five style bits select the kind of static.
      if ((s & 0x1F) == SS_ICON) {
        // An icon of the resources, named by its number in the text.
        const UINT numero = c.texte ? static_cast<UINT>(std::atoi(c.texte)) : 0;
        if (const ImageRessource* r = TrouverImageRessource(RessourceIcone, numero)) l->setPixmap(QPixmap(r->xpm));
        l->setAlignment(Qt::AlignCenter);
        // An icon static never receives mouse events, so it sends no click notifications.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        w = l;
        objet = std::make_unique<CStatic>();
        break;
      }
      DefinirTexteLabel(l, texte, s);
      if ((s & 0x1F) == SS_CENTER) l->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
      else if ((s & 0x1F) == SS_RIGHT) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      else l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      if (s & SS_SUNKEN) l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      if ((s & 0x1F) == SS_ETCHEDHORZ) l->setFrameStyle(QFrame::HLine | QFrame::Sunken);
      if (!(s & SS_NOTIFY)) l->setAttribute(Qt::WA_TransparentForMouseEvents);
      l->setTextFormat(Qt::PlainText);
      // Texts longer than 60 characters wrap; shorter ones stay on one line.
      l->setWordWrap(texte.size() > 60);
      w = l;
      objet = std::make_unique<CStatic>();
      break;
    }
    case CTRL_EDITION: {
      if (s & ES_MULTILINE) {
        auto* t = new QPlainTextEdit(fenetre);
        t->setPlainText(texte);
        t->setReadOnly(s & ES_READONLY);
        // A multiline edit sends EN_CHANGE on every change, including changes the program makes,
        // and never sends EN_UPDATE.
        QObject::connect(t, &QPlainTextEdit::textChanged, t, [t] { NotifierCommande(t, EN_CHANGE); });
        w = t;
      } else {
        auto* e = new QLineEdit(texte, fenetre);
        e->setReadOnly(s & ES_READONLY);
        if (s & ES_PASSWORD) e->setEchoMode(QLineEdit::Password);
        // The low two style bits choose the alignment; left alignment is Qt's default.
        if ((s & 3) == ES_RIGHT) e->setAlignment(Qt::AlignRight);
        if ((s & 3) == ES_CENTER) e->setAlignment(Qt::AlignHCenter);
        // Only digits can be typed; the validator is parented to the edit, so Qt deletes it with
        // the edit.
        if (s & ES_NUMBER) e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), e));
        // The limit is applied only to typing (textEdited), so text the program sets is never cut.
        QObject::connect(e, &QLineEdit::textEdited, e, [e] { AppliquerLimite(e, e); });
        // textChanged also fires for program changes and after AppliquerLimite truncates, so each
        // of these sends EN_UPDATE followed by EN_CHANGE.
        QObject::connect(e, &QLineEdit::textChanged, e, [e] {
          NotifierCommande(e, EN_UPDATE);
          NotifierCommande(e, EN_CHANGE);
        });
        w = e;
      }
      objet = std::make_unique<CEdit>();
      break;
    }
    case CTRL_BOUTON:
    case CTRL_CASE:
    case CTRL_RADIO: {
      QAbstractButton* b;
      // Check boxes and radios with BS_PUSHLIKE become checkable push buttons.
      if (c.genre == CTRL_BOUTON || (s & BS_PUSHLIKE)) {
        auto* p = new QPushButton(texte, fenetre);
        // With autoDefault off, only a BS_DEFPUSHBUTTON becomes the default button.
        p->setAutoDefault(false);
        p->setDefault(c.genre == CTRL_BOUTON && (s & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
        p->setCheckable(c.genre != CTRL_BOUTON);
        b = p;
      } else if (c.genre == CTRL_CASE) {
        auto* k = new QCheckBox(texte, fenetre);
        DWORD type = s & BS_TYPEMASK;
        k->setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
        b = k;
      } else {
        auto* r = new QRadioButton(texte, fenetre);
        // Qt's exclusivity is off because CliquerBouton handles groups by template order.
        r->setAutoExclusive(false);
        b = r;
      }
      if (c.genre == CTRL_BOUTON) {
        QObject::connect(b, &QAbstractButton::clicked, b, [b] { NotifierCommande(b, BN_CLICKED); });
      } else {
        // Check boxes and radios go through CliquerBouton, which applies the automatic or manual
        // rules before notifying.
        QObject::connect(b, &QAbstractButton::clicked, b, [b](bool coche) { CliquerBouton(b, coche); });
      }
      w = b;
      objet = std::make_unique<CButton>();
      break;
    }
    case CTRL_GROUPE: {
      // The title is trimmed, and the frame takes no mouse events.
      auto* g = new QGroupBox(texte.trimmed(), fenetre);
      g->setAttribute(Qt::WA_TransparentForMouseEvents);
      w = g;
      objet = std::make_unique<CButton>();
      break;
    }
    case CTRL_COMBO: {
      auto* cb = new QComboBox(fenetre);
      // Only a drop-down list is read-only; simple and drop-down combos get a line edit.
      bool editable = (s & 3) != CBS_DROPDOWNLIST;
      cb->setEditable(editable);
      // Pressing Enter in the edit does not add the typed text as an item.
      cb->setInsertPolicy(QComboBox::NoInsert);
      cb->setMaxVisibleItems(20);
      cb->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
      cb->setMinimumContentsLength(12);
      if (editable) {
        // Removing the completer stops Qt from completing typed text from the items.
        cb->setCompleter(nullptr);
        cb->lineEdit()->setText(texte);
        // The line edit gets the same filter, so its focus changes are reported for the combo.
        cb->lineEdit()->installEventFilter(Filtre());
        // User typing is cut to the limit first, then sends CBN_EDITUPDATE and CBN_EDITCHANGE.
        QObject::connect(cb->lineEdit(), &QLineEdit::textEdited, cb, [cb] {
          AppliquerLimite(cb, cb->lineEdit());
          NotifierCommande(cb, CBN_EDITUPDATE);
          NotifierCommande(cb, CBN_EDITCHANGE);
        });
      }
      // activated fires only on a user choice, so SetCurSel never reaches this; it sends
      // CBN_SELENDOK then CBN_SELCHANGE.
      QObject::connect(cb, &QComboBox::activated, cb, [cb] {
        NotifierCommande(cb, CBN_SELENDOK);
        NotifierCommande(cb, CBN_SELCHANGE);
      });
      w = cb;
      objet = std::make_unique<CComboBox>();
      break;
    }
    case CTRL_LISTE: {
      auto* l = new VueListe(fenetre);
      // Extended selection wins when both selection styles are set.
      if (s & LBS_EXTENDEDSEL) l->setSelectionMode(QAbstractItemView::ExtendedSelection);
      else if (s & LBS_MULTIPLESEL) l->setSelectionMode(QAbstractItemView::MultiSelection);
      else l->setSelectionMode(QAbstractItemView::SingleSelection);
      // LBS_NOTIFY is read from the state when the signal fires, so a later style change takes
      // effect.
      QObject::connect(l->selectionModel(), &QItemSelectionModel::selectionChanged, l, [l] {
        if (Etat(l)->style & LBS_NOTIFY) NotifierCommande(l, LBN_SELCHANGE);
      });
      QObject::connect(l, &QListView::doubleClicked, l, [l] {
        if (Etat(l)->style & LBS_NOTIFY) NotifierCommande(l, LBN_DBLCLK);
      });
      w = l;
      objet = std::make_unique<CListBox>();
      break;
    }
    case CTRL_LISTE_VUE: {
      w = CreerListeVue(fenetre, s);
      objet = std::make_unique<CListCtrl>();
      break;
    }
    case CTRL_ARBRE: {
      w = CreerArbre(fenetre, s);
      objet = std::make_unique<CTreeCtrl>();
      break;
    }
    case CTRL_CURSEUR: {
      auto* sl = new QSlider((s & TBS_VERT) ? Qt::Vertical : Qt::Horizontal, fenetre);
      // A new slider covers 0 to 100 until SetRange changes it.
      sl->setRange(0, 100);
      sl->setTickPosition((s & TBS_NOTICKS) ? QSlider::NoTicks : QSlider::TicksBelow);
      QObject::connect(sl, &QSlider::valueChanged, sl, [sl](int v) {
        CWnd* parent = Objet(ParentLogique(sl));
        if (!parent) return;
        auto* barre = reinterpret_cast<CScrollBar*>(Objet(sl));
        // Dragging sends TB_THUMBTRACK; keys, the wheel and program changes that are not blocked
        // send TB_THUMBPOSITION.
        UINT code = sl->isSliderDown() ? TB_THUMBTRACK : TB_THUMBPOSITION;
        if (sl->orientation() == Qt::Vertical) parent->OnVScroll(code, static_cast<UINT>(v), barre);
        else parent->OnHScroll(code, static_cast<UINT>(v), barre);
      });
      // Releasing the thumb sends TB_ENDTRACK with a position of 0.
      QObject::connect(sl, &QSlider::sliderReleased, sl, [sl] {
        CWnd* parent = Objet(ParentLogique(sl));
        if (!parent) return;
        auto* barre = reinterpret_cast<CScrollBar*>(Objet(sl));
        if (sl->orientation() == Qt::Vertical) parent->OnVScroll(TB_ENDTRACK, 0, barre);
        else parent->OnHScroll(TB_ENDTRACK, 0, barre);
      });
      w = sl;
      objet = std::make_unique<CSliderCtrl>();
      break;
    }
    case CTRL_COMPTEUR: {
      // Style bit 0x0040 selects horizontal arrows.
      w = new WidgetCompteur(fenetre, s & 0x0040);
      objet = std::make_unique<CSpinButtonCtrl>();
      break;
    }
    case CTRL_PROGRESSION: {
      auto* p = new QProgressBar(fenetre);
      p->setRange(0, 100);
      p->setValue(0);
      // The bar shows no percentage text.
      p->setTextVisible(false);
      w = p;
      objet = std::make_unique<CProgressCtrl>();
      break;
    }
    case CTRL_ZONE:
    // Unknown genres become plain zones as well; they take no focus, and without SS_NOTIFY they
    // take no mouse events either.
    default: {
      auto* z = new WidgetFenetre(fenetre);
      if (!(s & SS_NOTIFY)) z->setAttribute(Qt::WA_TransparentForMouseEvents);
      z->setFocusPolicy(Qt::NoFocus);
      w = z;
      objet = std::make_unique<CStatic>();
      break;
    }
  }
  // The genre, id and style stored here are what Etat returns to every function below.
  auto* e = new EtatFenetre(w, GenreFenetre::Controle);
  e->genre = c.genre;
  e->id = c.id;
  e->style = s;
  // Only zones are marked as able to paint.
  e->peutPeindre = c.genre == CTRL_ZONE;
  // The state owns the CWnd object; permanent points at it, and m_hWnd is set from the widget so
  // that the member functions can find it again.
  e->objetDefaut = std::move(objet);
  e->permanent = e->objetDefaut.get();
  e->permanent->m_hWnd = Handle(w);
  w->installEventFilter(Filtre());
  // A WS_DISABLED entry starts out disabled.
  if (s & WS_DISABLED) w->setEnabled(false);
  // Statics, group boxes, zones and progress bars never take keyboard focus.
  if (c.genre == CTRL_STATIQUE || c.genre == CTRL_GROUPE || c.genre == CTRL_ZONE || c.genre == CTRL_PROGRESSION)
    w->setFocusPolicy(Qt::NoFocus);
  if (EtatFenetre* ef = Etat(fenetre)) {
    // The list keeps template order, which GroupeRadio, CheckRadioButton and the auto buddy rely
    // on.
    ef->controles.push_back(w);
    // The id of the default push button is recorded on the parent.
    if (c.genre == CTRL_BOUTON && (s & BS_TYPEMASK) == BS_DEFPUSHBUTTON) ef->idDefaut = c.id;
  }
  // The counter was just appended, so its buddy is the control created right before it; for
  // example, an edit followed by a counter makes the edit the buddy.
  if (c.genre == CTRL_COMPTEUR && (s & UDS_AUTOBUDDY) && Etat(fenetre) && Etat(fenetre)->controles.size() >= 2) {
    auto& liste = Etat(fenetre)->controles;
    e->copain = liste[liste.size() - 2];
  }
  return w;
}

// A limit of 0 or less means no limit. Longer text is cut to the limit and the cursor is clamped
// to it: with a limit of 5, typing a sixth character at the end leaves five characters and the
// cursor at 5.
void AppliquerLimite(QWidget* controle, QLineEdit* edition) {
  EtatFenetre* e = Etat(controle);
  if (!e || e->limite <= 0 || edition->text().size() <= e->limite) return;
  int curseur = std::min(static_cast<int>(edition->cursorPosition()), e->limite);
  edition->setText(edition->text().left(e->limite));
  edition->setCursorPosition(curseur);
}

// ---------------------------------------------------------------------------
// Window texts

std::string TexteFenetre(QWidget* w) {
  if (!w) return {};
  EtatFenetre* e = Etat(w);
  // Dialogs and other windows that are not controls use their title.
  if (e && e->genreFenetre != GenreFenetre::Controle) return DepuisQString(w->windowTitle());
  // Labels return the raw text stored by DefinirTexteLabel, ampersands included.
  if (auto* l = qobject_cast<QLabel*>(w)) return DepuisQString(l->property("vt_texte").toString());
  if (auto* le = qobject_cast<QLineEdit*>(w)) return DepuisQString(le->text());
  if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
    QString s = t->toPlainText();
    // Line breaks become CR LF pairs, so "a\nb" comes back as "a\r\nb", four bytes.
    s.replace("\n", "\r\n");
    return DepuisQString(s);
  }
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return DepuisQString(b->text());
  if (auto* g = qobject_cast<QGroupBox*>(w)) return DepuisQString(g->title());
  if (auto* cb = qobject_cast<QComboBox*>(w)) return DepuisQString(cb->currentText());
  // List boxes have no window text.
  if (dynamic_cast<VueListe*>(w)) return {};
  return DepuisQString(w->windowTitle());
}

// Mirrors TexteFenetre. A label with no state is handled with style 0, so its prefixes are
// processed.
void DefinirTexteFenetre(QWidget* w, const char* texte) {
  QString t = VersQString(texte);
  EtatFenetre* e = Etat(w);
  if (e && e->genreFenetre != GenreFenetre::Controle) {
    w->setWindowTitle(t);
  } else if (auto* l = qobject_cast<QLabel*>(w)) {
    DefinirTexteLabel(l, t, e ? e->style : 0);
  } else if (auto* le = qobject_cast<QLineEdit*>(w)) {
    le->setText(t);
  } else if (auto* pt = qobject_cast<QPlainTextEdit*>(w)) {
    // CR bytes are dropped, so CR LF text from the program becomes plain line breaks.
    t.remove('\r');
    pt->setPlainText(t);
  } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    b->setText(t);
  } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
    g->setTitle(t.trimmed());
  } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
    // A drop-down list has no edit, so setting its text does nothing.
    if (cb->isEditable()) cb->setEditText(t);
  } else {
    w->setWindowTitle(t);
  }
}

}  // namespace plateforme

using namespace plateforme;

// ---------------------------------------------------------------------------
// Buttons through the parent

void CWnd::CheckDlgButton(int id, UINT etat) {
  // An unknown id does nothing; the item found is assumed to be a button.
  if (CWnd* c = GetDlgItem(id)) static_cast<CButton*>(c)->SetCheck(static_cast<int>(etat));
}

UINT CWnd::IsDlgButtonChecked(int id) const {
  CWnd* c = GetDlgItem(id);
  // An unknown id reads as 0, unchecked.
  return c ? static_cast<UINT>(static_cast<CButton*>(c)->GetCheck()) : 0;
}

// Walks every control of this window whose id lies in the inclusive range: it checks coche and
// unchecks the rest. Controls that are not buttons are skipped. No BN_CLICKED is sent.
void CWnd::CheckRadioButton(int premier, int dernier, int coche) {
  EtatFenetre* e = EtatInterne();
  if (!e) return;
  for (QWidget* c : e->controles) {
    EtatFenetre* ec = Etat(c);
    if (ec->id < premier || ec->id > dernier) continue;
    if (auto* b = qobject_cast<QAbstractButton*>(c)) b->setChecked(ec->id == coche);
  }
}

// Returns the first checked button in the range, in template order, or 0 when none is checked.
int CWnd::GetCheckedRadioButton(int premier, int dernier) {
  EtatFenetre* e = EtatInterne();
  if (!e) return 0;
  for (QWidget* c : e->controles) {
    EtatFenetre* ec = Etat(c);
    if (ec->id < premier || ec->id > dernier) continue;
    if (auto* b = qobject_cast<QAbstractButton*>(c); b && b->isChecked()) return ec->id;
  }
  return 0;
}

// ---------------------------------------------------------------------------
// CStatic

namespace {
QImage* ImageDe(void* h) { return ImageDeHandle(h); }
}  // namespace

HICON CStatic::SetIcon(HICON icone) {
  // Icons and bitmaps share one path; the handle is passed on as a bitmap.
  return reinterpret_cast<HICON>(SetBitmap(reinterpret_cast<HBITMAP>(icone)));
}

HBITMAP CStatic::SetBitmap(HBITMAP image) {
  auto* l = Comme<QLabel>(m_hWnd);
  if (!l) return nullptr;
  // The previous handle is read from the label property, so it is returned even if it was never
  // drawn.
  HBITMAP avant = reinterpret_cast<HBITMAP>(l->property("vt_image").value<void*>());
  l->setProperty("vt_image", QVariant::fromValue<void*>(image));
  // A null handle, or one that ImageDeHandle does not know, clears the label, and with it any
  // text.
  if (image && ImageDe(image)) l->setPixmap(QPixmap::fromImage(*ImageDe(image)));
  else l->clear();
  return avant;
}

// ---------------------------------------------------------------------------
// CEdit

void CEdit::SetSel(int debut, int fin, BOOL) {
  if (auto* e = Comme<QLineEdit>(m_hWnd)) {
    int n = static_cast<int>(e->text().size());
    // A start of -1 removes the selection and leaves the cursor where it is.
    if (debut == -1) {
      e->deselect();
      return;
    }
    // An end that is negative or past the text means the end of the text; for "hello", SetSel(1,
    // -1) selects "ello".
    if (fin < 0 || fin > n) fin = n;
    debut = std::clamp(debut, 0, n);
    e->setSelection(debut, fin - debut);
  } else if (auto* t = Comme<QPlainTextEdit>(m_hWnd)) {
    QTextCursor c = t->textCursor();
    int n = static_cast<int>(t->toPlainText().size());
    if (fin < 0 || fin > n) fin = n;
    c.setPosition(std::clamp(debut, 0, n));
    c.setPosition(fin, QTextCursor::KeepAnchor);
    t->setTextCursor(c);
  }
}

void CEdit::GetSel(int& debut, int& fin) const {
  debut = fin = 0;
  if (auto* e = Comme<QLineEdit>(m_hWnd)) {
    if (e->hasSelectedText()) {
      debut = e->selectionStart();
      fin = debut + static_cast<int>(e->selectedText().size());
    } else {
      // With no selection, both ends report the cursor position.
      debut = fin = e->cursorPosition();
    }
  } else if (auto* t = Comme<QPlainTextEdit>(m_hWnd)) {
    debut = t->textCursor().selectionStart();
    fin = t->textCursor().selectionEnd();
  }
}

DWORD CEdit::GetSel() const {
  int d, f;
  GetSel(d, f);
  // The start goes in the low word and the end in the high word, each kept to 16 bits; 2 and 5
  // give 0x00050002.
  return static_cast<DWORD>(MAKELONG(d, f));
}

void CEdit::ReplaceSel(LPCTSTR texte, BOOL) {
  // Replaces the selected text, or inserts at the cursor when nothing is selected.
  if (auto* e = Comme<QLineEdit>(m_hWnd)) e->insert(VersQString(texte));
  else if (auto* t = Comme<QPlainTextEdit>(m_hWnd)) t->insertPlainText(VersQString(texte));
}

void CEdit::LimitText(int n) {
  // A negative limit is stored as 0, meaning none. It is enforced only by AppliquerLimite on
  // typing, so existing text is not cut.
  if (EtatFenetre* e = EtatInterne()) e->limite = std::max(0, n);
}

UINT CEdit::GetLimitText() const {
  EtatFenetre* e = EtatInterne();
  // Without a limit, 32767 is reported.
  return e && e->limite > 0 ? static_cast<UINT>(e->limite) : 32767u;
}

BOOL CEdit::SetReadOnly(BOOL lecture) {
  if (auto* e = Comme<QLineEdit>(m_hWnd)) e->setReadOnly(lecture);
  else if (auto* t = Comme<QPlainTextEdit>(m_hWnd)) t->setReadOnly(lecture);
  else return FALSE;
  // The style bit is kept in step with the widget, so a later style read sees the change.
  if (EtatFenetre* et = EtatInterne()) et->style = lecture ? (et->style | ES_READONLY) : (et->style & ~ES_READONLY);
  return TRUE;
}

void CEdit::Clear() {
  // A single-line edit deletes the selection, or the character after the cursor when nothing is
  // selected; a multiline edit deletes only the selection.
  if (auto* e = Comme<QLineEdit>(m_hWnd)) e->del();
  else if (auto* t = Comme<QPlainTextEdit>(m_hWnd)) t->textCursor().removeSelectedText();
}

int CEdit::GetLineCount() const {
  // Counts text blocks, one per line break plus one, so an empty edit has 1 line.
  if (auto* t = Comme<QPlainTextEdit>(m_hWnd)) return t->document()->blockCount();
  return 1;
}

// ---------------------------------------------------------------------------
// CButton

int CButton::GetCheck() const {
  // Partial reads as BST_INDETERMINATE; otherwise the checked flag gives 0 or 1.
  if (auto* k = Comme<QCheckBox>(m_hWnd)) return k->checkState() == Qt::PartiallyChecked ? BST_INDETERMINATE : k->isChecked();
  // Push buttons that cannot be checked always read as unchecked.
  if (auto* b = Comme<QAbstractButton>(m_hWnd)) return b->isCheckable() && b->isChecked() ? BST_CHECKED : BST_UNCHECKED;
  return BST_UNCHECKED;
}

void CButton::SetCheck(int etat) {
  if (auto* k = Comme<QCheckBox>(m_hWnd)) {
    // Indeterminate applies only to three-state boxes; any other value except BST_CHECKED
    // unchecks. No click notification is sent.
    if (etat == BST_INDETERMINATE && k->isTristate()) k->setCheckState(Qt::PartiallyChecked);
    else k->setChecked(etat == BST_CHECKED);
  } else if (auto* b = Comme<QAbstractButton>(m_hWnd)) {
    if (b->isCheckable()) b->setChecked(etat == BST_CHECKED);
  }
}

UINT CButton::GetState() const {
  auto* b = Comme<QAbstractButton>(m_hWnd);
  if (!b) return 0;
  UINT s = static_cast<UINT>(GetCheck());
  // Bit 0x0004 is added while the button is held down, and bit 0x0008 while it has focus.
  if (b->isDown()) s |= 0x0004;
  if (b->hasFocus()) s |= 0x0008;
  return s;
}

void CButton::SetState(BOOL enfonce) {
  if (auto* b = Comme<QAbstractButton>(m_hWnd)) b->setDown(enfonce);
}

UINT CButton::GetButtonStyle() const {
  EtatFenetre* e = EtatInterne();
  // Only the low 16 bits of the style are the button style.
  return e ? (e->style & 0xFFFF) : 0;
}

void CButton::SetButtonStyle(UINT style, BOOL) {
  EtatFenetre* e = EtatInterne();
  if (!e) return;
  // Only the low word is replaced, so the window-style bits in the high word survive. A push
  // button's default flag follows the new type.
  e->style = (e->style & ~0xFFFFu) | (style & 0xFFFF);
  if (auto* p = Comme<QPushButton>(m_hWnd)) p->setDefault((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
}

HICON CButton::SetIcon(HICON icone) { return reinterpret_cast<HICON>(SetBitmap(reinterpret_cast<HBITMAP>(icone))); }
HICON CButton::GetIcon() const { return reinterpret_cast<HICON>(GetBitmap()); }

// Shows the image as an icon at its own size. With BS_ICON or BS_BITMAP the text is removed and is
// not restored when the image is cleared. Returns the previous handle.
HBITMAP CButton::SetBitmap(HBITMAP image) {
  auto* b = Comme<QAbstractButton>(m_hWnd);
  if (!b) return nullptr;
  HBITMAP avant = GetBitmap();
  b->setProperty("vt_image", QVariant::fromValue<void*>(image));
  if (image && ImageDe(image)) {
    b->setIcon(QIcon(QPixmap::fromImage(*ImageDe(image))));
    b->setIconSize(ImageDe(image)->size());
    if (EtatFenetre* e = EtatInterne(); e && (e->style & (BS_ICON | BS_BITMAP))) b->setText(QString());
  } else {
    b->setIcon(QIcon());
  }
  return avant;
}

// The handle comes from the same property that SetBitmap writes; it is null when none was set.
HBITMAP CButton::GetBitmap() const {
  auto* b = Comme<QAbstractButton>(m_hWnd);
  return b ? reinterpret_cast<HBITMAP>(b->property("vt_image").value<void*>()) : nullptr;
}

// ---------------------------------------------------------------------------
// CComboBox

namespace {

// Position of a new item of a sorted list: after the items that sort equal.
template <class Texte>
int PositionTriee(int nombre, const Texte& texte, const std::string& nouveau) {
  // Finds the upper bound by binary search. For items "a","b","b","c" and a new "b": middle 2 is
  // "b", so bas becomes 3; middle 3 is "c", so haut becomes 3; the result is 3, after both "b"s.
  int bas = 0, haut = nombre;
  while (bas < haut) {
    int milieu = (bas + haut) / 2;
    if (ComparerTri(texte(milieu), nouveau) <= 0) bas = milieu + 1;
    else haut = milieu;
  }
  return bas;
}

template <class Texte>
int Chercher(int nombre, int apres, const Texte& texte, const std::string& cherche, bool exact) {
  // The search starts after apres and wraps around, visiting each item once. An apres of -1, below
  // -1 or past the end starts at 0; with 4 items and apres 2 the order is 3, 0, 1, 2.
  if (nombre <= 0) return -1;
  int debut = (apres < -1 || apres >= nombre) ? 0 : apres + 1;
  for (int k = 0; k < nombre; ++k) {
    int i = (debut + k) % nombre;
    const std::string& t = texte(i);
    // In prefix mode an empty search text matches the first item visited; in exact mode it matches
    // only empty items.
    if (exact ? EgalSansCasse(t, cherche) : CommencePar(t, cherche)) return i;
  }
  return -1;
}

}  // namespace

int CComboBox::AddString(LPCTSTR texte) {
  auto* cb = Comme<QComboBox>(m_hWnd);
  if (!cb) return CB_ERR;
  std::string t = texte ? texte : "";
  int index = cb->count();
  // With CBS_SORT the item goes after the items that sort equal to it; otherwise it is appended.
  if (GetStyle() & CBS_SORT)
    index = PositionTriee(cb->count(), [cb](int i) { return DepuisQString(cb->itemText(i)); }, t);
  return InsertString(index, texte);
}

int CComboBox::InsertString(int index, LPCTSTR texte) {
  auto* cb = Comme<QComboBox>(m_hWnd);
  if (!cb) return CB_ERR;
  // Any out-of-range index, -1 included, appends the item.
  if (index < 0 || index > cb->count()) index = cb->count();
  // Signals are blocked, and the edit text and current index are saved, because the insertion can
  // change both.
  QSignalBlocker bloc(cb);
  QString edition = cb->isEditable() ? cb->currentText() : QString();
  int courant = cb->currentIndex();
  cb->insertItem(index, VersQString(texte));
  // Every new item starts with data 0, so GetItemData on it returns 0.
  cb->setItemData(index, QVariant::fromValue<qulonglong>(0));
  // Adding an item selects nothing and leaves the edit text as it was.
  if (courant < 0) cb->setCurrentIndex(-1);
  if (cb->isEditable()) cb->setEditText(edition);
  return index;
}

int CComboBox::DeleteString(UINT index) {
  auto* cb = Comme<QComboBox>(m_hWnd);
  // The unsigned index is compared as an int; an index past the end gives CB_ERR. The return value
  // is the number of items left.
  if (!cb || static_cast<int>(index) >= cb->count()) return CB_ERR;
  QSignalBlocker bloc(cb);
  cb->removeItem(static_cast<int>(index));
  return cb->count();
}

void CComboBox::ResetContent() {
  auto* cb = Comme<QComboBox>(m_hWnd);
  if (!cb) return;
  QSignalBlocker bloc(cb);
  cb->clear();
  // The edit text is cleared along with the items.
  if (cb->isEditable()) cb->setEditText(QString());
}

int CComboBox::GetCount() const {
  auto* cb = Comme<QComboBox>(m_hWnd);
  return cb ? cb->count() : CB_ERR;
}

int CComboBox::GetCurSel() const {
  auto* cb = Comme<QComboBox>(m_hWnd);
  // Returns -1 when nothing is selected.
  return cb ? cb->currentIndex() : CB_ERR;
}

int CComboBox::SetCurSel(int index) {
  auto* cb = Comme<QComboBox>(m_hWnd);
  if (!cb) return CB_ERR;
  QSignalBlocker bloc(cb);
  // Any out-of-range index, -1 included, clears the selection and the edit text and returns
  // CB_ERR. Signals are blocked, so nothing is notified.
  if (index < 0 || index >= cb->count()) {
    cb->setCurrentIndex(-1);
    if (cb->isEditable()) cb->setEditText(QString());
    return CB_ERR;
  }
  cb->setCurrentIndex(index);
  return index;
}

int CComboBox::GetLBText(int index, LPTSTR tampon) const {
  auto* cb = Comme<QComboBox>(m_hWnd);
  if (!cb || index < 0 || index >= cb->count()) return CB_ERR;
  std::string t = DepuisQString(cb->itemText(index));
  // Copies the text with its terminator, so the buffer needs GetLBTextLen + 1 bytes; a null buffer
  // just gives the length.
  if (tampon) std::memcpy(tampon, t.c_str(), t.size() + 1);
  return static_cast<int>(t.size());
}

void CComboBox::GetLBText(int index, CString& texte) const {
  auto* cb = Comme<QComboBox>(m_hWnd);
  // An invalid index gives an empty string.
  texte = (cb && index >= 0 && index < cb->count()) ? DepuisQString(cb->itemText(index)) : std::string();
}

int CComboBox::GetLBTextLen(int index) const {
  auto* cb = Comme<QComboBox>(m_hWnd);
  if (!cb || index < 0 || index >= cb->count()) return CB_ERR;
  return static_cast<int>(DepuisQString(cb->itemText(index)).size());
}

int CComboBox::FindString(int apres, LPCTSTR prefixe) const {
  auto* cb = Comme<QComboBox>(m_hWnd);
  if (!cb) return CB_ERR;
  // Case-insensitive prefix search that wraps from apres, using the rules of Chercher.
  return Chercher(cb->count(), apres, [cb](int i) { return DepuisQString(cb->itemText(i)); }, prefixe ? prefixe : "",
                  false);
}

int CComboBox::FindStringExact(int apres, LPCTSTR texte) const {
  auto* cb = Comme<QComboBox>(m_hWnd);
  if (!cb) return CB_ERR;
  // Case-insensitive whole-text match with the same wrapping as FindString.
  return Chercher(cb->count(), apres, [cb](int i) { return DepuisQString(cb->itemText(i)); }, texte ? texte : "",
                  true);
}

int CComboBox::SelectString(int apres, LPCTSTR prefixe) {
  int i = FindString(apres, prefixe);
  // The selection goes through SetCurSel, so no notification is sent.
  if (i >= 0) SetCurSel(i);
  return i;
}

int CComboBox::SetItemData(int index, DWORD_PTR donnee) {
  auto* cb = Comme<QComboBox>(m_hWnd);
  if (!cb || index < 0 || index >= cb->count()) return CB_ERR;
  // The value is stored as a 64-bit integer in the item's data.
  cb->setItemData(index, QVariant::fromValue<qulonglong>(donnee));
  return 0;
}

DWORD_PTR CComboBox::GetItemData(int index) const {
  auto* cb = Comme<QComboBox>(m_hWnd);
  if (!cb || index < 0 || index >= cb->count()) return static_cast<DWORD_PTR>(CB_ERR);
  return static_cast<DWORD_PTR>(cb->itemData(index).toULongLong());
}

void CComboBox::Clear() {
  auto* cb = Comme<QComboBox>(m_hWnd);
  // Only editable combos have a line edit; the others are left unchanged.
  if (cb && cb->lineEdit()) cb->lineEdit()->del();
}

BOOL CComboBox::LimitText(int n) {
  auto* cb = Comme<QComboBox>(m_hWnd);
  if (!cb || !cb->lineEdit()) return FALSE;
  // The limit is stored in the state and applied by the textEdited handler made in CreerControle.
  EtatInterne()->limite = std::max(0, n);
  return TRUE;
}

void CComboBox::ShowDropDown(BOOL montrer) {
  auto* cb = Comme<QComboBox>(m_hWnd);
  // A hidden combo neither opens nor closes its list.
  if (!cb || !cb->isVisible()) return;
  montrer ? cb->showPopup() : cb->hidePopup();
}

BOOL CComboBox::GetDroppedState() const {
  auto* cb = Comme<QComboBox>(m_hWnd);
  return cb && cb->view() && cb->view()->isVisible();
}

DWORD CComboBox::GetEditSel() const {
  auto* cb = Comme<QComboBox>(m_hWnd);
  if (!cb || !cb->lineEdit()) return 0;
  QLineEdit* e = cb->lineEdit();
  // The start is the selection start, or the cursor when nothing is selected; the end adds the
  // selection length. Both are packed as in CEdit::GetSel.
  int d = e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
  int f = d + static_cast<int>(e->selectedText().size());
  return static_cast<DWORD>(MAKELONG(d, f));
}

BOOL CComboBox::SetEditSel(int debut, int fin) {
  auto* cb = Comme<QComboBox>(m_hWnd);
  if (!cb || !cb->lineEdit()) return FALSE;
  QLineEdit* e = cb->lineEdit();
  int n = static_cast<int>(e->text().size());
  // A negative start removes the selection; otherwise the start is clamped to the text and an
  // out-of-range end means the end.
  if (debut < 0) {
    e->deselect();
    return TRUE;
  }
  if (fin < 0 || fin > n) fin = n;
  e->setSelection(std::min(debut, n), fin - std::min(debut, n));
  return TRUE;
}

// ---------------------------------------------------------------------------
// CListBox

namespace {

// Gathers the view, model and selection model of a list box. It tests true only when the view was
// found, and Valide and Index must only be used after that test.
struct Liste {
  VueListe* vue = nullptr;
  ModeleListe* modele = nullptr;
  QItemSelectionModel* choix = nullptr;
  explicit operator bool() const { return vue != nullptr; }
  bool Valide(int i) const { return i >= 0 && i < modele->Nombre(); }
  // Any mode except single selection counts as multiple: extended or multiple.
  bool Multiple() const { return vue->selectionMode() != QAbstractItemView::SingleSelection; }
  QModelIndex Index(int i) const { return modele->index(i, 0); }
};

Liste ListeDe(HWND h) {
  Liste l;
  // A handle that is not a list view leaves every pointer null.
  l.vue = dynamic_cast<VueListe*>(Widget(h));
  if (l.vue) {
    l.modele = l.vue->Modele();
    l.choix = l.vue->selectionModel();
  }
  return l;
}

// Same convention as GetLBText: the text is copied with its terminator when a buffer is given, and
// the length is returned.
int Copier(const std::string& t, LPTSTR tampon) {
  if (tampon) std::memcpy(tampon, t.c_str(), t.size() + 1);
  return static_cast<int>(t.size());
}

}  // namespace

int CListBox::AddString(LPCTSTR texte) {
  Liste l = ListeDe(m_hWnd);
  if (!l) return LB_ERR;
  std::string t = texte ? texte : "";
  // LBS_SORT places the item through the model's own sorted position; otherwise it is appended.
  int index = (GetStyle() & LBS_SORT) ? l.modele->PositionTriee(t) : l.modele->Nombre();
  return InsertString(index, texte);
}

int CListBox::InsertString(int index, LPCTSTR texte) {
  Liste l = ListeDe(m_hWnd);
  if (!l) return LB_ERR;
  // Blocking the selection model keeps the insertion from sending LBN_SELCHANGE.
  QSignalBlocker bloc(l.choix);
  return l.modele->Inserer(index, texte ? texte : "");
}

int CListBox::DeleteString(UINT index) {
  Liste l = ListeDe(m_hWnd);
  if (!l || !l.Valide(static_cast<int>(index))) return LB_ERR;
  QSignalBlocker bloc(l.choix);
  l.modele->Supprimer(static_cast<int>(index));
  // Returns the number of items left after the removal.
  return l.modele->Nombre();
}

void CListBox::ResetContent() {
  Liste l = ListeDe(m_hWnd);
  if (!l) return;
  QSignalBlocker bloc(l.choix);
  l.modele->Vider();
}

int CListBox::GetCount() const {
  Liste l = ListeDe(m_hWnd);
  return l ? l.modele->Nombre() : LB_ERR;
}

int CListBox::GetCurSel() const {
  Liste l = ListeDe(m_hWnd);
  if (!l) return LB_ERR;
  // In multiple modes the caret row is the answer; in single mode it is the first selected row, or
  // LB_ERR when nothing is selected.
  if (l.Multiple()) return l.choix->currentIndex().isValid() ? l.choix->currentIndex().row() : LB_ERR;
  const QModelIndexList choisis = l.choix->selectedRows();
  return choisis.isEmpty() ? LB_ERR : choisis.first().row();
}

int CListBox::SetCurSel(int index) {
  Liste l = ListeDe(m_hWnd);
  // Refused for multiple-selection lists, like SelectString and unlike SetSel.
  if (!l || l.Multiple()) return LB_ERR;
  {
    QSignalBlocker bloc(l.choix);
    // An invalid index, such as -1, clears both the selection and the caret, and the method
    // returns LB_ERR.
    if (!l.Valide(index)) {
      l.choix->clearSelection();
      l.choix->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    } else {
      l.choix->setCurrentIndex(l.Index(index), QItemSelectionModel::ClearAndSelect);
      l.vue->scrollTo(l.Index(index));
    }
  }
  // The blocked selection model did not tell the view about the change, so the view is repainted
  // by hand.
  l.vue->viewport()->update();
  return l.Valide(index) ? index : LB_ERR;
}

int CListBox::GetText(int index, LPTSTR tampon) const {
  Liste l = ListeDe(m_hWnd);
  if (!l || !l.Valide(index)) return LB_ERR;
  return Copier(l.modele->Texte(index), tampon);
}

void CListBox::GetText(int index, CString& texte) const {
  Liste l = ListeDe(m_hWnd);
  texte = (l && l.Valide(index)) ? l.modele->Texte(index) : std::string();
}

int CListBox::GetTextLen(int index) const {
  Liste l = ListeDe(m_hWnd);
  if (!l || !l.Valide(index)) return LB_ERR;
  return static_cast<int>(l.modele->Texte(index).size());
}

int CListBox::FindString(int apres, LPCTSTR prefixe) const {
  Liste l = ListeDe(m_hWnd);
  if (!l) return LB_ERR;
  return l.modele->Chercher(apres, prefixe ? prefixe : "", false);
}

int CListBox::FindStringExact(int apres, LPCTSTR texte) const {
  Liste l = ListeDe(m_hWnd);
  if (!l) return LB_ERR;
  return l.modele->Chercher(apres, texte ? texte : "", true);
}

int CListBox::SelectString(int apres, LPCTSTR prefixe) {
  Liste l = ListeDe(m_hWnd);
  // Multiple-selection lists refuse this before searching, and return LB_ERR.
  if (!l || l.Multiple()) return LB_ERR;
  int i = FindString(apres, prefixe);
  if (i >= 0) SetCurSel(i);
  return i;
}

int CListBox::SetItemData(int index, DWORD_PTR donnee) {
  Liste l = ListeDe(m_hWnd);
  if (!l || !l.Valide(index)) return LB_ERR;
  l.modele->DefinirDonnee(index, donnee);
  return 0;
}

DWORD_PTR CListBox::GetItemData(int index) const {
  Liste l = ListeDe(m_hWnd);
  if (!l || !l.Valide(index)) return static_cast<DWORD_PTR>(LB_ERR);
  return static_cast<DWORD_PTR>(l.modele->Donnee(index));
}

int CListBox::GetSel(int index) const {
  Liste l = ListeDe(m_hWnd);
  if (!l || !l.Valide(index)) return LB_ERR;
  // Row lookup in the top-level model, giving 1 or 0.
  return l.choix->isRowSelected(index, QModelIndex()) ? 1 : 0;
}

int CListBox::SetSel(int index, BOOL choisir) {
  Liste l = ListeDe(m_hWnd);
  // Only multiple-selection lists accept this. A negative index acts on every item, so SetSel(-1,
  // FALSE) clears the whole selection, and an index past the end gives LB_ERR.
  if (!l || !l.Multiple() || index >= l.modele->Nombre()) return LB_ERR;
  auto drapeau = choisir ? QItemSelectionModel::Select : QItemSelectionModel::Deselect;
  {
    QSignalBlocker bloc(l.choix);
    if (index < 0) {
      if (l.modele->Nombre() > 0)
        l.choix->select(QItemSelection(l.Index(0), l.Index(l.modele->Nombre() - 1)), drapeau);
    } else {
      l.choix->select(l.Index(index), drapeau);
    }
  }
  l.vue->viewport()->update();
  return 0;
}

int CListBox::GetSelCount() const {
  Liste l = ListeDe(m_hWnd);
  if (!l || !l.Multiple()) return LB_ERR;
  int n = 0;
  // Each selection range counts its height, that is, its number of rows.
  for (const QItemSelectionRange& r : l.choix->selection()) n += r.height();
  return n;
}

// Collects the selected rows, sorts them in ascending order and copies at most maximum of them;
// indices must hold that many ints.
int CListBox::GetSelItems(int maximum, LPINT indices) const {
  Liste l = ListeDe(m_hWnd);
  if (!l || !l.Multiple()) return LB_ERR;
  std::vector<int> lignes;
  for (const QItemSelectionRange& r : l.choix->selection())
    for (int i = r.top(); i <= r.bottom(); ++i) lignes.push_back(i);
  std::sort(lignes.begin(), lignes.end());
  int n = std::min<int>(maximum, static_cast<int>(lignes.size()));
  for (int i = 0; i < n; ++i) indices[i] = lignes[static_cast<std::size_t>(i)];
  return n;
}

int CListBox::SelItemRange(BOOL choisir, int premier, int dernier) {
  Liste l = ListeDe(m_hWnd);
  if (!l || !l.Multiple()) return LB_ERR;
  // The range is clamped to the list: with 5 items, (-3, 10) selects rows 0 to 4. An empty list
  // gives an end of -1 and the method returns 0.
  premier = std::max(0, premier);
  dernier = std::min(dernier, l.modele->Nombre() - 1);
  if (premier > dernier) return 0;
  {
    QSignalBlocker bloc(l.choix);
    l.choix->select(QItemSelection(l.Index(premier), l.Index(dernier)),
                    choisir ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
  }
  l.vue->viewport()->update();
  return 0;
}

int CListBox::GetCaretIndex() const {
  Liste l = ListeDe(m_hWnd);
  if (!l) return LB_ERR;
  // With no caret set, row 0 is reported.
  return l.choix->currentIndex().isValid() ? l.choix->currentIndex().row() : 0;
}

int CListBox::SetCaretIndex(int index, BOOL) {
  Liste l = ListeDe(m_hWnd);
  if (!l || !l.Valide(index)) return LB_ERR;
  QSignalBlocker bloc(l.choix);
  // NoUpdate moves the caret without changing the selection.
  l.choix->setCurrentIndex(l.Index(index), QItemSelectionModel::NoUpdate);
  return 0;
}

int CListBox::GetTopIndex() const {
  Liste l = ListeDe(m_hWnd);
  if (!l) return LB_ERR;
  // The row under viewport point (2, 2) is the first visible one; an empty list reports 0.
  QModelIndex i = l.vue->indexAt(QPoint(2, 2));
  return i.isValid() ? i.row() : 0;
}

int CListBox::SetTopIndex(int index) {
  Liste l = ListeDe(m_hWnd);
  if (!l || !l.Valide(index)) return LB_ERR;
  // Scrolls so that the row is at the top of the view.
  l.vue->scrollTo(l.Index(index), QAbstractItemView::PositionAtTop);
  return 0;
}

// ---------------------------------------------------------------------------
// CSliderCtrl

void CSliderCtrl::SetRange(int minimum, int maximum, BOOL) {
  if (auto* s = Comme<QSlider>(m_hWnd)) {
    // Blocked signals mean a program change sends no scroll notification, even when Qt moves the
    // value to fit the new range.
    QSignalBlocker bloc(s);
    s->setRange(minimum, maximum);
  }
}
// Changes one end of the range while reading back the other.
void CSliderCtrl::SetRangeMin(int minimum, BOOL r) { SetRange(minimum, GetRangeMax(), r); }
void CSliderCtrl::SetRangeMax(int maximum, BOOL r) { SetRange(GetRangeMin(), maximum, r); }
void CSliderCtrl::GetRange(int& minimum, int& maximum) const {
  minimum = GetRangeMin();
  maximum = GetRangeMax();
}
int CSliderCtrl::GetRangeMin() const {
  auto* s = Comme<QSlider>(m_hWnd);
  return s ? s->minimum() : 0;
}
int CSliderCtrl::GetRangeMax() const {
  auto* s = Comme<QSlider>(m_hWnd);
  return s ? s->maximum() : 0;
}
int CSliderCtrl::GetPos() const {
  auto* s = Comme<QSlider>(m_hWnd);
  return s ? s->value() : 0;
}
void CSliderCtrl::SetPos(int position) {
  if (auto* s = Comme<QSlider>(m_hWnd)) {
    // Qt clamps the value to the range, and the blocker suppresses the scroll notification.
    QSignalBlocker bloc(s);
    s->setValue(position);
  }
}
int CSliderCtrl::SetPageSize(int taille) {
  auto* s = Comme<QSlider>(m_hWnd);
  if (!s) return 0;
  // Returns the previous page step, as the setter of line size does for its step.
  int avant = s->pageStep();
  s->setPageStep(taille);
  return avant;
}
int CSliderCtrl::SetLineSize(int taille) {
  auto* s = Comme<QSlider>(m_hWnd);
  if (!s) return 0;
  int avant = s->singleStep();
  s->setSingleStep(taille);
  return avant;
}
void CSliderCtrl::SetTicFreq(int frequence) {
  if (auto* s = Comme<QSlider>(m_hWnd)) s->setTickInterval(frequence);
}

// ---------------------------------------------------------------------------
// CSpinButtonCtrl

void CSpinButtonCtrl::SetRange32(int minimum, int maximum) {
  // Only stores the bounds; the position is not clamped again until the next SetPos.
  if (EtatFenetre* e = EtatInterne()) {
    e->minimum = minimum;
    e->maximum = maximum;
  }
}

DWORD CSpinButtonCtrl::GetRange() const {
  int a, b;
  GetRange32(a, b);
  // The maximum goes in the low word and the minimum in the high word: a minimum of 0 and a
  // maximum of 100 give 0x00000064.
  return static_cast<DWORD>(MAKELONG(b, a));
}

void CSpinButtonCtrl::GetRange32(int& minimum, int& maximum) const {
  EtatFenetre* e = EtatInterne();
  minimum = e ? e->minimum : 0;
  maximum = e ? e->maximum : 0;
}

// Clamps into the range whichever end is larger: for a range of 100 down to 0, SetPos(150) stores
// 100. With UDS_SETBUDDYINT the buddy's text is rewritten. Returns the position stored before.
int CSpinButtonCtrl::SetPos(int position) {
  EtatFenetre* e = EtatInterne();
  if (!e) return 0;
  int avant = e->position;
  int bas = std::min(e->minimum, e->maximum), haut = std::max(e->minimum, e->maximum);
  e->position = std::clamp(position, bas, haut);
  if (e->copain && (e->style & UDS_SETBUDDYINT)) {
    // Sixteen bytes hold any 32-bit int in decimal together with its terminator.
    char tampon[16];
    std::snprintf(tampon, sizeof tampon, "%d", e->position);
    DefinirTexteFenetre(e->copain, tampon);
  }
  return avant;
}

// With a buddy and UDS_SETBUDDYINT, the buddy's text is the position. Commas are removed and the
// whole rest must parse as a decimal number within the range, so "1,234" gives 1234. Empty text,
// trailing characters or an out-of-range value set the error flag and return the stored position.
int CSpinButtonCtrl::GetPos32(LPBOOL erreur) const {
  EtatFenetre* e = EtatInterne();
  if (erreur) *erreur = FALSE;
  if (!e) return 0;
  if (e->copain && (e->style & UDS_SETBUDDYINT)) {
    // The position is the buddy's number when it holds one.
    std::string t = TexteFenetre(e->copain);
    t.erase(std::remove(t.begin(), t.end(), ','), t.end());
    char* fin = nullptr;
    long v = std::strtol(t.c_str(), &fin, 10);
    if (!t.empty() && fin && *fin == 0) {
      int bas = std::min(e->minimum, e->maximum), haut = std::max(e->minimum, e->maximum);
      if (v >= bas && v <= haut) {
        // A valid buddy value also updates the stored position, so the next arrow click starts
        // from it.
        e->position = static_cast<int>(v);
        return e->position;
      }
    }
    if (erreur) *erreur = TRUE;
  }
  return e->position;
}

int CSpinButtonCtrl::GetPos() const {
  BOOL erreur;
  int p = GetPos32(&erreur);
  // The position goes in the low word, and the high word is 1 when the buddy could not be read.
  return static_cast<int>(MAKELONG(p, erreur ? 1 : 0));
}

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* copain) {
  EtatFenetre* e = EtatInterne();
  if (!e) return nullptr;
  CWnd* avant = Objet(e->copain);
  // Stores the buddy's widget, and a null pointer removes the buddy. Returns the object of the
  // previous buddy.
  e->copain = copain ? Widget(copain->m_hWnd) : nullptr;
  return avant;
}

CWnd* CSpinButtonCtrl::GetBuddy() const {
  EtatFenetre* e = EtatInterne();
  return e ? Objet(e->copain) : nullptr;
}

// ---------------------------------------------------------------------------
// CProgressCtrl

void CProgressCtrl::SetRange32(int minimum, int maximum) {
  // Qt keeps the range ordered; the current value is not clamped here.
  if (auto* p = Comme<QProgressBar>(m_hWnd)) p->setRange(minimum, maximum);
}
void CProgressCtrl::GetRange(int& minimum, int& maximum) const {
  auto* p = Comme<QProgressBar>(m_hWnd);
  minimum = p ? p->minimum() : 0;
  maximum = p ? p->maximum() : 0;
}
int CProgressCtrl::SetPos(int position) {
  auto* p = Comme<QProgressBar>(m_hWnd);
  if (!p) return 0;
  // A value below the minimum reads as the minimum, both here and in GetPos.
  int avant = std::max(p->value(), p->minimum());
  // The new position is clamped to the range; the position before the change is returned.
  p->setValue(std::clamp(position, p->minimum(), p->maximum()));
  return avant;
}
int CProgressCtrl::GetPos() const {
  auto* p = Comme<QProgressBar>(m_hWnd);
  return p ? std::max(p->value(), p->minimum()) : 0;
}
// Returns the position before the offset, like SetPos.
int CProgressCtrl::OffsetPos(int delta) { return SetPos(GetPos() + delta); }
int CProgressCtrl::SetStep(int pas) {
  auto* p = Comme<QProgressBar>(m_hWnd);
  if (!p) return 0;
  // The step lives in a widget property and is 10 until SetStep is called.
  int avant = p->property("vt_pas").isValid() ? p->property("vt_pas").toInt() : 10;
  p->setProperty("vt_pas", pas);
  return avant;
}
int CProgressCtrl::StepIt() {
  auto* p = Comme<QProgressBar>(m_hWnd);
  if (!p) return 0;
  int pas = p->property("vt_pas").isValid() ? p->property("vt_pas").toInt() : 10;
  int avant = GetPos();
  int nouvelle = avant + pas;
  // The bar wraps to its minimum when a step passes its end.
  if (nouvelle > p->maximum()) nouvelle = p->minimum() + (nouvelle - p->maximum());
  p->setValue(std::clamp(nouvelle, p->minimum(), p->maximum()));
  return avant;
}
