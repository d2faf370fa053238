#include "platform/NavigateurPages.h"

#include "platform/FenetreQt.h"
#include "platform/Fichier.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

namespace {

// The desktop's opener, as QDesktopServices::openUrl runs it; run here so
// that its end is seen: openUrl reports success once the opener has
// started, also where it then finds no browser at all, and the page would
// be said open while nothing shows it. A browser the opener waits on keeps
// it running; the process belongs to the application, not to the window.
bool OuvrirDansLeBureau(const std::string& url, std::function<void()> echec) {
  auto* p = new QProcess(QCoreApplication::instance());
  p->setStandardOutputFile(QProcess::nullDevice());
  p->setStandardErrorFile(QProcess::nullDevice());
  QObject::connect(p, &QProcess::finished, p, [p, echec = std::move(echec)](int code, QProcess::ExitStatus etat) {
    if (etat != QProcess::NormalExit || code != 0) echec();
    p->deleteLater();
  });
  p->start("xdg-open", {QString::fromStdString(url)});
  if (!p->waitForStarted(5000)) {
    delete p;
    return false;
  }
  return true;
}

CNavigateurPages::Lanceur lanceurCourant = OuvrirDansLeBureau;

}  // namespace

CNavigateurPages::Lanceur CNavigateurPages::RemplacerLanceur(Lanceur lanceur) {
  const Lanceur avant = lanceurCourant;
  lanceurCourant = lanceur ? lanceur : OuvrirDansLeBureau;
  return avant;
}

std::string CNavigateurPages::UrlFichier(const char* chemin) {
  const std::string systeme = plateforme::CheminSysteme(chemin);
  std::error_code e;
  const std::filesystem::path absolu = std::filesystem::absolute(systeme, e);
  const std::string complet = e ? systeme : absolu.lexically_normal().string();
  return QUrl::fromLocalFile(QString::fromStdString(complet)).toString(QUrl::FullyEncoded).toStdString();
}

BOOL CNavigateurPages::Create(DWORD style, const RECT& r, CWnd* parent, UINT id) {
  if (!parent || !parent->m_hWnd) return FALSE;
  auto* w = new QPlainTextEdit(plateforme::Widget(parent->m_hWnd));
  w->setReadOnly(true);
  w->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  w->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  w->setGeometry(r.left, r.top, std::max<int>(1, r.right - r.left), std::max<int>(1, r.bottom - r.top));
  auto* e = new plateforme::EtatFenetre(w, plateforme::GenreFenetre::Controle);
  e->genre = plateforme::CTRL_EDITION;
  e->id = static_cast<int>(id);
  e->style = style;
  plateforme::Attacher(this, w);
  w->setVisible((style & WS_VISIBLE) != 0);
  return TRUE;
}

BOOL CNavigateurPages::Navigate(const char* chemin) {
  auto* w = m_hWnd ? qobject_cast<QPlainTextEdit*>(plateforme::Widget(m_hWnd)) : nullptr;
  if (!w || !chemin) return FALSE;
  std::FILE* fichier = plateforme::OuvrirFichier(chemin, "rt");
  if (!fichier) return FALSE;
  std::string texte;
  char tampon[4096];
  for (std::size_t n; (n = std::fread(tampon, 1, sizeof tampon, fichier)) > 0;) texte.append(tampon, n);
  std::fclose(fichier);
  const bool meme = m_dansNavigateur && std::string(m_page.GetString()) == chemin;
  m_page = chemin;
  if (meme) return TRUE;
  const std::string url = UrlFichier(chemin);
  // A failure told later shows the text, if this window and this page are
  // still there.
  m_lancement = std::make_shared<int>(0);
  std::weak_ptr<int> lancement = m_lancement;
  QPointer<QPlainTextEdit> fenetre(w);
  const QString page = plateforme::VersQString(texte);
  m_dansNavigateur = lanceurCourant(url, [this, lancement, fenetre, page] {
    if (lancement.expired() || !fenetre) return;
    m_dansNavigateur = false;
    fenetre->setPlainText(page);
  });
  w->setPlainText(m_dansNavigateur ? plateforme::VersQString("The page is handed to the web browser:\n" + url) : page);
  return TRUE;
}

CString CNavigateurPages::TexteAffiche() const {
  auto* w = m_hWnd ? qobject_cast<QPlainTextEdit*>(plateforme::Widget(m_hWnd)) : nullptr;
  return w ? CString(plateforme::DepuisQString(w->toPlainText()).c_str()) : CString();
}
