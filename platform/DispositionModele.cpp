// Automatic layout of a dialog template. The template gives controls in
// order with no coordinates; rows are formed the way such dialogs read:
// a label followed by its field (and units or a button after it) on one
// row, labels in one column and fields in the next, group boxes around the
// controls they hold, short radio groups side by side, push buttons at the
// end of the template in a row at the bottom right. Once laid out, the
// controls are fixed at their positions as direct children of the window,
// as in a Windows dialog, so the program may move, hide or resize them.
#include "platform/FenetreQt.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include <cstring>

namespace plateforme {

namespace {

// The sample frame the program paints around a DISP_ECHANTILLON control.
constexpr int kMargeEchantillon = 10;

bool EstChamp(GenreControle g) {
  switch (g) {
    case CTRL_EDITION:
    case CTRL_COMBO:
    case CTRL_LISTE:
    case CTRL_LISTE_VUE:
    case CTRL_ARBRE:
    case CTRL_CURSEUR:
    case CTRL_PROGRESSION:
    case CTRL_ZONE: return true;
    default: return false;
  }
}

bool Extensible(GenreControle g) { return (EstChamp(g) && g != CTRL_ZONE) || g == CTRL_GROUPE; }

// A button framed by a sample stays with the fields: the bottom row has no
// room for its frame.
bool EstBoutonBas(const ControleModele& c) {
  return c.genre == CTRL_BOUTON && !(c.disposition & (DISP_MEME_LIGNE | DISP_ECHANTILLON));
}

// Radios of a group of at most three short texts go on one row.
std::vector<bool> RadiosEnLigne(const ModeleDialogue& m) {
  std::vector<bool> enLigne(static_cast<std::size_t>(m.nombre), false);
  int i = 0;
  while (i < m.nombre) {
    if (m.controles[i].genre != CTRL_RADIO) {
      ++i;
      continue;
    }
    int j = i + 1;
    while (j < m.nombre && m.controles[j].genre == CTRL_RADIO && !(m.controles[j].style & WS_GROUP)) ++j;
    bool courts = j - i <= 3;
    for (int k = i; k < j; ++k)
      if (std::strlen(m.controles[k].texte ? m.controles[k].texte : "") > 24) courts = false;
    for (int k = i + 1; courts && k < j; ++k) enLigne[static_cast<std::size_t>(k)] = true;
    i = j;
  }
  return enLigne;
}

struct Ligne {
  std::vector<std::pair<QWidget*, const ControleModele*>> elements;
};

struct Conteneur {
  QGroupBox* groupe = nullptr;  // nullptr for the window itself
  std::vector<Ligne> lignes;
};

void DimensionnerControle(QWidget* w, const ControleModele& c) {
  QFontMetrics fm(w->font());
  int car = fm.averageCharWidth();
  int ligne = fm.height();
  auto largeur = [&](int defaut) { return (c.largeur > 0 ? c.largeur : defaut) * car; };
  auto hauteur = [&](int defaut) { return (c.hauteur > 0 ? c.hauteur : defaut) * (ligne + 2) + 6; };
  switch (c.genre) {
    case CTRL_EDITION:
      w->setMinimumWidth(largeur((c.style & ES_NUMBER) ? 8 : 14));
      if (c.style & ES_MULTILINE) w->setMinimumHeight(hauteur(4));
      break;
    case CTRL_COMBO: w->setMinimumWidth(largeur(16)); break;
    case CTRL_LISTE:
      w->setMinimumSize(largeur(22), hauteur(7));
      w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
      break;
    case CTRL_LISTE_VUE:
    case CTRL_ARBRE:
      w->setMinimumSize(largeur(32), hauteur(10));
      w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
      break;
    case CTRL_CURSEUR:
    case CTRL_PROGRESSION:
      w->setMinimumWidth(largeur(20));
      if (c.genre == CTRL_PROGRESSION) w->setFixedHeight(ligne + 4);
      break;
    case CTRL_ZONE: w->setFixedSize(largeur(6), c.hauteur > 0 ? c.hauteur * ligne : 2 * ligne); break;
    case CTRL_BOUTON:
      if (!(c.style & (BS_ICON | BS_BITMAP))) w->setMinimumWidth(std::max(w->sizeHint().width(), 11 * car));
      break;
    case CTRL_STATIQUE:
      if (c.largeur > 0) w->setMinimumWidth(c.largeur * car);
      break;
    default: break;
  }
}

void PlacerLigne(QGridLayout* grille, int rang, const Ligne& l) {
  auto boite = [](const std::vector<std::pair<QWidget*, const ControleModele*>>& elements, std::size_t debut) {
    auto* h = new QHBoxLayout;
    h->setSpacing(6);
    bool extensible = false, echantillon = false;
    for (std::size_t i = debut; i < elements.size(); ++i) {
      // A static marked to span the row takes it all: its text may grow
      // after the layout (a count written into it).
      const ControleModele& c = *elements[i].second;
      bool e = Extensible(c.genre) || (c.genre == CTRL_STATIQUE && (c.disposition & DISP_LARGE));
      const bool cadre = elements[i].second->disposition & DISP_ECHANTILLON;
      if (cadre) h->addSpacing(kMargeEchantillon);
      h->addWidget(elements[i].first, e ? 1 : 0);
      if (cadre) h->addSpacing(kMargeEchantillon);
      extensible = extensible || e;
      echantillon = echantillon || cadre;
    }
    if (echantillon) h->setContentsMargins(0, kMargeEchantillon, 0, kMargeEchantillon);
    if (!extensible) h->addStretch(1);
    return h;
  };
  const auto& el = l.elements;
  if (el.size() >= 2 && el[0].second->genre == CTRL_STATIQUE) {
    GenreControle champ = el[1].second->genre;
    bool haut = champ == CTRL_LISTE || champ == CTRL_LISTE_VUE || champ == CTRL_ARBRE ||
                (champ == CTRL_EDITION && (el[1].second->style & ES_MULTILINE));
    grille->addWidget(el[0].first, rang, 0, Qt::AlignLeft | (haut ? Qt::AlignTop : Qt::AlignVCenter));
    grille->addLayout(boite(el, 1), rang, 1);
    if (auto* label = qobject_cast<QLabel*>(el[0].first)) label->setBuddy(el[1].first);
  } else {
    grille->addLayout(boite(el, 0), rang, 0, 1, 2);
  }
}

void PlacerConteneur(QGridLayout* grille, const Conteneur& c) {
  grille->setHorizontalSpacing(8);
  grille->setVerticalSpacing(6);
  grille->setColumnStretch(1, 1);
  int rang = 0;
  for (const Ligne& l : c.lignes) PlacerLigne(grille, rang++, l);
}

}  // namespace

void ConstruireModele(QWidget* fenetre, const ModeleDialogue& m) {
  std::vector<bool> radiosEnLigne = RadiosEnLigne(m);
  // The push buttons at the end of the template form the button row.
  int debutBoutons = m.nombre;
  while (debutBoutons > 0 && (EstBoutonBas(m.controles[debutBoutons - 1]) ||
                              m.controles[debutBoutons - 1].genre == CTRL_FIN_GROUPE))
    --debutBoutons;

  std::vector<std::unique_ptr<Conteneur>> conteneurs;
  conteneurs.push_back(std::make_unique<Conteneur>());
  std::vector<Conteneur*> pile{conteneurs.back().get()};
  std::vector<std::pair<QWidget*, const ControleModele*>> boutons;
  std::vector<std::pair<QWidget*, const ControleModele*>> tous;
  const ControleModele* precedent = nullptr;
  bool ligneAvecLabelSeul = false;

  for (int i = 0; i < m.nombre; ++i) {
    const ControleModele& c = m.controles[i];
    if (c.genre == CTRL_FIN_GROUPE) {
      if (pile.size() > 1) pile.pop_back();
      precedent = nullptr;
      continue;
    }
    QWidget* w = CreerControle(fenetre, c);
    // Which template line made the control, for the layout checks of the tests.
    w->setProperty(kProprieteRangModele, i);
    DimensionnerControle(w, c);
    tous.emplace_back(w, &c);
    if ((i >= debutBoutons && c.genre == CTRL_BOUTON) || (c.disposition & DISP_BOUTONS)) {
      boutons.emplace_back(w, &c);
      continue;
    }
    Conteneur* courant = pile.back();
    if (c.genre == CTRL_GROUPE) {
      auto enfant = std::make_unique<Conteneur>();
      enfant->groupe = static_cast<QGroupBox*>(w);
      Ligne l;
      l.elements.emplace_back(w, &c);
      courant->lignes.push_back(l);
      pile.push_back(enfant.get());
      conteneurs.push_back(std::move(enfant));
      precedent = nullptr;
      continue;
    }
    bool memeLigne = false;
    if (precedent && !courant->lignes.empty()) {
      if (c.disposition & DISP_MEME_LIGNE) memeLigne = true;
      else if (c.genre == CTRL_COMPTEUR) memeLigne = true;
      else if (c.genre == CTRL_RADIO && radiosEnLigne[static_cast<std::size_t>(i)]) memeLigne = true;
      else if (ligneAvecLabelSeul && EstChamp(c.genre) && !(c.disposition & DISP_LARGE)) memeLigne = true;
      // A static with an id after a label shows that label's value.
      else if (ligneAvecLabelSeul && c.genre == CTRL_STATIQUE && c.id != IDC_STATIC) memeLigne = true;
    }
    if (memeLigne) {
      courant->lignes.back().elements.emplace_back(w, &c);
      ligneAvecLabelSeul = false;
    } else {
      Ligne l;
      l.elements.emplace_back(w, &c);
      courant->lignes.push_back(l);
      ligneAvecLabelSeul = c.genre == CTRL_STATIQUE;
    }
    precedent = &c;
  }

  // Build the layouts, inner group boxes first.
  for (auto it = conteneurs.rbegin(); it != conteneurs.rend(); ++it) {
    Conteneur* c = it->get();
    if (!c->groupe) continue;
    auto* grille = new QGridLayout(c->groupe);
    grille->setContentsMargins(9, 6, 9, 9);
    PlacerConteneur(grille, *c);
  }
  auto* racine = new QVBoxLayout(fenetre);
  racine->setContentsMargins(11, 11, 11, 11);
  racine->setSpacing(10);
  auto* corps = new QGridLayout;
  PlacerConteneur(corps, *conteneurs.front());
  // Group boxes take the whole row of their parent.
  racine->addLayout(corps);
  racine->addStretch(1);
  if (!boutons.empty()) {
    auto* rangee = new QHBoxLayout;
    rangee->setSpacing(6);
    rangee->addStretch(1);
    for (auto& [w, c] : boutons) rangee->addWidget(w);
    racine->addLayout(rangee);
  }
  fenetre->setWindowTitle(VersQString(m.titre ? m.titre : ""));
  racine->activate();
  QSize taille = racine->sizeHint().expandedTo(QSize(m.largeurMin, m.hauteurMin));
  fenetre->resize(taille);
  racine->setGeometry(QRect(QPoint(0, 0), taille));
  // Hidden windows get no resize events: the group boxes' own layouts are
  // applied here, outer boxes first.
  for (auto& ptr : conteneurs)
    if (ptr->groupe && ptr->groupe->layout()) ptr->groupe->layout()->setGeometry(ptr->groupe->contentsRect());

  // Fix every control where the layout put it, as a direct child.
  std::vector<std::pair<QWidget*, QRect>> places;
  for (auto& [w, c] : tous) places.emplace_back(w, QRect(w->mapTo(fenetre, QPoint(0, 0)), w->size()));
  for (auto& ptr : conteneurs)
    if (ptr->groupe) delete ptr->groupe->layout();
  delete fenetre->layout();
  for (std::size_t i = 0; i < tous.size(); ++i) {
    QWidget* w = tous[i].first;
    const ControleModele* c = tous[i].second;
    w->setParent(fenetre);
    w->setGeometry(places[i].second);
    w->setVisible(!(c->disposition & DISP_CACHE));
  }
  for (auto& [w, c] : tous)
    if (c->genre == CTRL_GROUPE) w->lower();
  fenetre->resize(taille);
}

}  // namespace plateforme
