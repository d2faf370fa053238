#include "platform/NavigateurPages.h"

#include "platform/FenetreQt.h"
#include "platform/Fichier.h"

#include <QFont>
#include <QFontDatabase>
#include <QPlainTextEdit>

#include <algorithm>
#include <cstdio>
#include <string>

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
  m_page = chemin;
  w->setPlainText(plateforme::VersQString(texte));
  return TRUE;
}

CString CNavigateurPages::TexteAffiche() const {
  auto* w = m_hWnd ? qobject_cast<QPlainTextEdit*>(plateforme::Widget(m_hWnd)) : nullptr;
  return w ? CString(plateforme::DepuisQString(w->toPlainText()).c_str()) : CString();
}
