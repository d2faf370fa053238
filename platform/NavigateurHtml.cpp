/*
 * Shows a local HTML file in a top-level window built around a QTextBrowser, created on the first
 * call and reused after that.
 */
#include "platform/NavigateurHtml.h"

#include "platform/FenetreQt.h"

#include <QFile>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

using namespace plateforme;

namespace {

// The browser is found again as the first QTextBrowser child of the window's widget; nullptr when
// the handle has no widget.
QTextBrowser* Navigateur(HWND h) {
  QWidget* w = Widget(h);
  return w ? w->findChild<QTextBrowser*>() : nullptr;
}

}  // namespace

BOOL CNavigateurHtml::Afficher(const char* chemin, CWnd* parent) {
  if (!chemin) return FALSE;
  const QString fichier = VersQString(chemin);
  if (!QFile::exists(fichier)) return FALSE;
  // Only the first call builds the window and its browser; later calls load the new file into the
  // same browser.
  if (!m_hWnd) {
    const RECT r{0, 0, 807, 833};
    if (!CreateEx(0, nullptr, "", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, r, parent, 0)) return FALSE;
    QWidget* w = Widget(m_hWnd);
    auto* disposition = new QVBoxLayout(w);
    disposition->setContentsMargins(0, 0, 0, 0);
    auto* navigateur = new QTextBrowser(w);
    navigateur->setOpenLinks(true);
    navigateur->setOpenExternalLinks(false);
    disposition->addWidget(navigateur);
  }
  QTextBrowser* navigateur = Navigateur(m_hWnd);
  if (!navigateur) return FALSE;
  navigateur->setSource(QUrl::fromLocalFile(fichier));
  // The window title follows the page's title. m_page changes only once the page is loaded.
  Widget(m_hWnd)->setWindowTitle(navigateur->documentTitle());
  m_page = chemin;
  return TRUE;
}

std::string CNavigateurHtml::TexteAffiche() const {
  QTextBrowser* navigateur = Navigateur(m_hWnd);
  return navigateur ? DepuisQString(navigateur->toPlainText()) : std::string();
}
