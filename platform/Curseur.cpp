/*
 * Provides Windows-style cursor handles on top of Qt. An HCURSOR points to a cached record holding
 * either a Qt system shape or an image with a hot spot taken from the program's cursor resources.
 * SetCursor remembers the handle and shows it on the widget under the pointer, except while a wait
 * is in progress. Waits nest through one counter: the first CommencerAttente installs Qt's
 * override hourglass and the matching last TerminerAttente removes it, so the two must be paired.
 * Every Qt call is skipped when no widget application exists, and the cursor position is kept
 * locally where Qt cannot report a real one.
 */
#include "platform/Curseur.h"

#include "platform/Geometrie.h"
#include "platform/ImagesRessources.h"
#include "platform/WinApp.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <map>
#include <memory>
#include <thread>

// When systeme is true only forme is used. Otherwise image and the hot spot xChaud, yChaud
// describe the cursor.
struct HCURSOR__ {
  UINT id = 0;
  bool systeme = true;
  Qt::CursorShape forme = Qt::ArrowCursor;
  QImage image;
  int xChaud = 0, yChaud = 0;
};

namespace {

// Holds the last handle passed to SetCursor, even if it could not be shown.
HCURSOR g_courant = nullptr;
// The depth of nested waits. Only the 0-to-1 and 1-to-0 steps touch Qt.
int g_attente = 0;

// The cache is keyed by (system, id) and owns the records until the program ends. This keeps every
// handle valid, and loading the same cursor twice returns the same pointer.
std::map<std::pair<bool, UINT>, std::unique_ptr<HCURSOR__>>& Cache() {
  static std::map<std::pair<bool, UINT>, std::unique_ptr<HCURSOR__>> cache;
  return cache;
}

// An unknown id returns false and leaves forme as it was.
bool FormeSysteme(UINT id, Qt::CursorShape& forme) {
  switch (id) {
    case 32512: forme = Qt::ArrowCursor; return true;
    case 32513: forme = Qt::IBeamCursor; return true;
    case 32514: forme = Qt::WaitCursor; return true;
    case 32515: forme = Qt::CrossCursor; return true;
    case 32516: forme = Qt::UpArrowCursor; return true;
    case 32642: forme = Qt::SizeFDiagCursor; return true;
    case 32643: forme = Qt::SizeBDiagCursor; return true;
    case 32644: forme = Qt::SizeHorCursor; return true;
    case 32645: forme = Qt::SizeVerCursor; return true;
    case 32646: forme = Qt::SizeAllCursor; return true;
    case 32648: forme = Qt::ForbiddenCursor; return true;
    case 32649: forme = Qt::PointingHandCursor; return true;
    case 32650: forme = Qt::BusyCursor; return true;
    default: return false;
  }
}

// Only a widget application can show cursors. With a core application or none, every function here
// still keeps its own state.
bool AvecInterface() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

// A null handle shows the arrow.
QCursor CurseurQt(const HCURSOR__* c) {
  if (!c || c->systeme) return QCursor(c ? c->forme : Qt::ArrowCursor);
  return QCursor(QPixmap::fromImage(c->image), c->xChaud, c->yChaud);
}

}  // namespace

// The address of a function-local static serves as a unique, non-null instance handle. The
// resource handle is the same pointer.
HINSTANCE AfxGetInstanceHandle() {
  static int instance;
  return &instance;
}
HINSTANCE AfxGetResourceHandle() { return AfxGetInstanceHandle(); }

HCURSOR LoadCursor(HINSTANCE instance, LPCTSTR nom) {
  auto valeur = reinterpret_cast<UINT_PTR>(nom);
  // Values above 0xFFFF are string pointers rather than MAKEINTRESOURCE numbers.
  if (valeur > 0xFFFF) return nullptr;  // cursors are named by number only
  UINT id = static_cast<UINT>(valeur);
  // A null instance means a system cursor, so the same id can name both a system shape and a
  // resource image separately.
  bool systeme = instance == nullptr;
  auto& cache = Cache();
  auto cle = std::make_pair(systeme, id);
  auto it = cache.find(cle);
  if (it != cache.end()) return it->second.get();
  auto c = std::make_unique<HCURSOR__>();
  c->id = id;
  c->systeme = systeme;
  if (systeme) {
    // Failed lookups are not cached. The record is freed on return, and the next call searches
    // again.
    if (!FormeSysteme(id, c->forme)) return nullptr;
  } else {
    const plateforme::ImageRessource* r = plateforme::TrouverImageRessource(plateforme::RessourceCurseur, id);
    if (!r) return nullptr;
    // Converting to ARGB32 makes PixelCurseur return 0xAARRGGBB values.
    c->image = QImage(r->xpm).convertToFormat(QImage::Format_ARGB32);
    if (c->image.isNull()) return nullptr;
    c->xChaud = r->xChaud;
    c->yChaud = r->yChaud;
  }
  // The raw pointer is taken before the record moves into the cache.
  HCURSOR h = c.get();
  cache.emplace(cle, std::move(c));
  return h;
}

HCURSOR SetCursor(HCURSOR curseur) {
  HCURSOR ancien = g_courant;
  g_courant = curseur;
  // A null handle only clears g_courant. During a wait, the override hourglass would hide the
  // cursor, so it is stored but not applied.
  if (curseur && AvecInterface() && g_attente == 0) {
    if (QWidget* w = QApplication::widgetAt(QCursor::pos())) w->setCursor(CurseurQt(curseur));
  }
  return ancien;
}

HCURSOR GetCursor() { return g_courant; }

namespace {
// An offscreen platform has no pointer to move: the last position asked
// stands for it.
POINT g_positionDemandee{0, 0};
bool g_positionConnue = false;
}  // namespace

BOOL SetCursorPos(int x, int y) {
  g_positionDemandee = POINT{x, y};
  g_positionConnue = true;
  if (AvecInterface()) QCursor::setPos(x, y);
  return TRUE;
}

BOOL GetCursorPos(POINT* point) {
  if (!point) return FALSE;
  // Offscreen Qt reports no real pointer position, so the last SetCursorPos is used there, and (0,
  // 0) before any call.
  if (AvecInterface() && QGuiApplication::platformName() != "offscreen") {
    const QPoint p = QCursor::pos();
    *point = POINT{p.x(), p.y()};
  } else if (g_positionConnue) {
    *point = g_positionDemandee;
  } else {
    *point = POINT{0, 0};
  }
  return TRUE;
}

// Starts one wait level for the object's lifetime, and the destructor ends it.
CWaitCursor::CWaitCursor() { plateforme::CommencerAttente(); }
CWaitCursor::~CWaitCursor() { plateforme::TerminerAttente(); }
void CWaitCursor::Restore() { plateforme::RetablirAttente(); }

namespace plateforme {

void CommencerAttente() {
  // The post-increment makes only the first of the nested calls install the override.
  if (g_attente++ == 0 && AvecInterface()) QApplication::setOverrideCursor(Qt::WaitCursor);
}

void TerminerAttente() {
  // An end without a matching start is ignored, so the count never goes below zero.
  if (g_attente <= 0) return;
  if (--g_attente == 0 && AvecInterface()) QApplication::restoreOverrideCursor();
}

void RetablirAttente() {
  // A message box may have changed the cursor: show the hourglass again.
  if (g_attente > 0 && AvecInterface()) QApplication::changeOverrideCursor(Qt::WaitCursor);
}

int NiveauAttente() { return g_attente; }

AttenteBornee::AttenteBornee(double secondes) : m_secondes(secondes), m_debut(std::chrono::steady_clock::now()) {}

AttenteBornee::~AttenteBornee() {
  if (m_curseur) TerminerAttente();
}

// Returns false once the bound has passed since construction. The first true return starts a wait
// level, which the destructor ends. Each true return sleeps at least 10 ms, so a 0.05 s bound
// gives at most five true returns.
bool AttenteBornee::Patienter() {
  const std::chrono::duration<double> ecoule = std::chrono::steady_clock::now() - m_debut;
  if (ecoule.count() >= m_secondes) return false;
  if (!m_curseur) {
    m_curseur = true;
    CommencerAttente();
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return true;
}

UINT IdentifiantCurseur(HCURSOR c) { return c ? c->id : 0; }

// System cursors report zero size and a zero hot spot. Any output pointer may be null.
void DimensionsCurseur(HCURSOR c, int* largeur, int* hauteur, int* xChaud, int* yChaud) {
  bool image = c && !c->systeme;
  if (largeur) *largeur = image ? c->image.width() : 0;
  if (hauteur) *hauteur = image ? c->image.height() : 0;
  if (xChaud) *xChaud = image ? c->xChaud : 0;
  if (yChaud) *yChaud = image ? c->yChaud : 0;
}

std::uint32_t PixelCurseur(HCURSOR c, int x, int y) {
  // A system cursor, or a point outside the image, gives 0.
  if (!c || c->systeme || !c->image.valid(x, y)) return 0;
  return c->image.pixel(x, y);
}

}  // namespace plateforme

// The program's instance selects a resource image, while LoadStandardCursor passes a null instance
// to select a system shape.
HCURSOR CWinApp::LoadCursor(UINT id) const {
  return ::LoadCursor(AfxGetInstanceHandle(), MAKEINTRESOURCE(id));
}
HCURSOR CWinApp::LoadStandardCursor(LPCTSTR nom) const { return ::LoadCursor(nullptr, nom); }
void CWinApp::BeginWaitCursor() { plateforme::CommencerAttente(); }
void CWinApp::EndWaitCursor() { plateforme::TerminerAttente(); }
void CWinApp::RestoreWaitCursor() { plateforme::RetablirAttente(); }
