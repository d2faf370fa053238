#include "platform/NavigateurPages.h"

#include "platform/FenetreQt.h"
#include "platform/Fichier.h"

#include <QDesktopServices>
#include <QFont>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

bool OuvrirDansLeBureau(const std::string& url) {
  return QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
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
  m_dansNavigateur = lanceurCourant(url);
  w->setPlainText(plateforme::VersQString(m_dansNavigateur ? "The page is open in the web browser:\n" + url : texte));
  return TRUE;
}

CString CNavigateurPages::TexteAffiche() const {
  auto* w = m_hWnd ? qobject_cast<QPlainTextEdit*>(plateforme::Widget(m_hWnd)) : nullptr;
  return w ? CString(plateforme::DepuisQString(w->toPlainText()).c_str()) : CString();
}
