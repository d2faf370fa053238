/*
 * Keeps menus as a tree of NoeudMenu nodes, built from a resource model or with AppendMenu; CMenu
 * wraps a shared pointer to one node. A lookup by command id searches the whole tree depth first,
 * while a lookup by position looks in one node only, and each change to an entry bumps the node's
 * generation. TrackPopupMenu first lets the owning frame update the entries through
 * OnInitMenuPopup. It then takes the next queued answer, or shows a QMenu filled by RemplirQMenu,
 * which fills each submenu as it opens and reports hover, choice and closing through RappelsMenu
 * callbacks. The chosen id is returned, or sent to the owner as WM_COMMAND.
 */
#include "platform/Menu.h"

#include "platform/FrameWnd.h"
#include "platform/MenuQt.h"
#include "platform/QtPont.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QPoint>
#include <QVariant>

#include <deque>
#include <functional>

namespace plateforme {

namespace {

// One queue for the whole process, held in a function-local static so it exists before its first
// use.
std::deque<UINT>& ReponsesMenus() {
  static std::deque<UINT> reponses;
  return reponses;
}

}  // namespace

// Each queued id answers one later TrackPopupMenu, in order, without any menu being shown.
void RepondreMenuContextuel(UINT id) { ReponsesMenus().push_back(id); }
std::size_t ReponsesMenusRestantes() { return ReponsesMenus().size(); }
void EffacerReponsesMenus() { ReponsesMenus().clear(); }

// pile holds the current nesting: Popup opens a level and Fin closes one but never the root, so an
// extra Fin is ignored. Popup "A", Item 100, Fin, Item 200 gives a root holding A (with 100) and
// then 200. Null when the resource is unknown.
std::shared_ptr<NoeudMenu> ConstruireMenu(UINT id) {
  const ModeleMenu* modele = ModeleMenuRessource(id);
  if (!modele) return nullptr;
  auto racine = std::make_shared<NoeudMenu>();
  std::vector<NoeudMenu*> pile{racine.get()};
  for (int i = 0; i < modele->nombre; ++i) {
    const LigneModeleMenu& l = modele->lignes[i];
    switch (l.genre) {
      case GenreLigneMenu::Popup: {
        EntreeMenu e;
        e.texte = l.texte ? l.texte : "";
        e.etat = l.etat;
        e.sousMenu = std::make_shared<NoeudMenu>();
        NoeudMenu* sous = e.sousMenu.get();
        pile.back()->entrees.push_back(std::move(e));
        pile.push_back(sous);
        break;
      }
      case GenreLigneMenu::Item: {
        EntreeMenu e;
        e.texte = l.texte ? l.texte : "";
        e.id = l.id;
        e.etat = l.etat;
        pile.back()->entrees.push_back(std::move(e));
        break;
      }
      case GenreLigneMenu::Separateur: {
        EntreeMenu e;
        e.separateur = true;
        pile.back()->entrees.push_back(std::move(e));
        break;
      }
      case GenreLigneMenu::Fin:
        if (pile.size() > 1) pile.pop_back();
        break;
    }
  }
  return racine;
}

// By position: an index into this node alone, with no descent. By command: depth first, a popup's
// entries before later siblings, and the first match wins; popups and separators never match an
// id.
EntreeMenu* TrouverEntree(NoeudMenu& noeud, UINT idOuPosition, UINT drapeaux) {
  if (drapeaux & MF_BYPOSITION) {
    if (idOuPosition >= noeud.entrees.size()) return nullptr;
    return &noeud.entrees[idOuPosition];
  }
  for (EntreeMenu& e : noeud.entrees) {
    if (e.sousMenu) {
      if (EntreeMenu* trouvee = TrouverEntree(*e.sousMenu, idOuPosition, drapeaux)) return trouvee;
    } else if (!e.separateur && e.id == idOuPosition) {
      return &e;
    }
  }
  return nullptr;
}

// A popup's action carries 0, so hovering it reaches survoler with 0 and clears the message text.
// An entry is checkable only while it is checked.
void AppliquerApparence(QAction* action, const EntreeMenu& e) {
  action->setText(VersQString(e.texte));
  action->setData(e.sousMenu ? 0u : e.id);
  action->setEnabled((e.etat & MF_GRAYED) == 0);
  const bool coche = (e.etat & MF_CHECKED) != 0;
  action->setCheckable(coche);
  action->setChecked(coche);
}

// The menu is cleared and rebuilt on every fill, so the property keeps the hover and close
// connections from piling up. Submenus are filled only as they open, after avantOuverture has
// updated them. Triggered actions capture the index and read the entry again when chosen, so
// changes made after the fill are honoured.
void RemplirQMenu(QMenu* menu, const std::shared_ptr<NoeudMenu>& noeud, const std::shared_ptr<RappelsMenu>& rappels) {
  menu->clear();
  // Prompts of the entries under the pointer, once per menu.
  if (rappels && !menu->property("vantrelSurvol").toBool()) {
    menu->setProperty("vantrelSurvol", true);
    QObject::connect(menu, &QMenu::hovered, menu, [rappels](QAction* a) {
      if (rappels->survoler) rappels->survoler(a->data().toUInt());
    });
    QObject::connect(menu, &QMenu::aboutToHide, menu, [rappels] {
      if (rappels->fermer) rappels->fermer();
    });
  }
  for (std::size_t i = 0; i < noeud->entrees.size(); ++i) {
    const EntreeMenu& e = noeud->entrees[i];
    if (e.separateur) {
      menu->addSeparator();
      continue;
    }
    QAction* action = nullptr;
    if (e.sousMenu && EntreeActive(e)) {
      QMenu* sous = menu->addMenu(VersQString(e.texte));
      std::weak_ptr<NoeudMenu> faible = e.sousMenu;
      QObject::connect(sous, &QMenu::aboutToShow, sous, [sous, faible, rappels] {
        if (auto n = faible.lock()) {
          if (rappels && rappels->avantOuverture) rappels->avantOuverture(*n);
          RemplirQMenu(sous, n, rappels);
        }
      });
      action = sous->menuAction();
    } else {
      action = menu->addAction(VersQString(e.texte));
      std::weak_ptr<NoeudMenu> faible = noeud;
      QObject::connect(action, &QAction::triggered, menu, [faible, i, rappels] {
        auto n = faible.lock();
        if (!n || i >= n->entrees.size()) return;
        const EntreeMenu& choisie = n->entrees[i];
        // A popup entry or a disabled entry does nothing when chosen.
        if (choisie.sousMenu || !EntreeActive(choisie)) return;
        if (rappels && rappels->choisir) rappels->choisir(choisie.id);
      });
    }
    AppliquerApparence(action, e);
  }
}

}  // namespace plateforme

using plateforme::EntreeMenu;
using plateforme::NoeudMenu;

CMenu::CMenu() = default;

CMenu::CMenu(std::shared_ptr<NoeudMenu> noeud) : m_noeud(std::move(noeud)) {}

CMenu::~CMenu() = default;

// On an unknown resource the previous node is kept and FALSE is returned.
BOOL CMenu::LoadMenu(UINT idRessource) {
  auto noeud = plateforme::ConstruireMenu(idRessource);
  if (!noeud) return FALSE;
  m_noeud = std::move(noeud);
  return TRUE;
}

BOOL CMenu::CreateMenu() {
  m_noeud = std::make_shared<NoeudMenu>();
  return TRUE;
}

// A popup and a menu bar are built the same way: an empty node.
BOOL CMenu::CreatePopupMenu() { return CreateMenu(); }

// Drops only this wrapper's reference; a parent entry that shares the node keeps it alive.
BOOL CMenu::DestroyMenu() {
  if (!m_noeud) return FALSE;
  m_noeud.reset();
  return TRUE;
}

// Only GRAYED, DISABLED and CHECKED are kept from the flags. A separator still stores the id, but
// lookups by command skip separators.
BOOL CMenu::AppendMenu(UINT drapeaux, UINT_PTR idNouveau, const char* texte) {
  if (!m_noeud) return FALSE;
  EntreeMenu e;
  e.separateur = (drapeaux & MF_SEPARATOR) != 0;
  e.id = static_cast<UINT>(idNouveau);
  e.etat = drapeaux & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
  if (texte) e.texte = texte;
  m_noeud->entrees.push_back(std::move(e));
  return TRUE;
}

// The entry shares sousMenu's node rather than a copy, so later changes through sousMenu show in
// this menu too.
BOOL CMenu::AppendMenu(UINT drapeaux, CMenu* sousMenu, const char* texte) {
  if (!m_noeud || !sousMenu || !sousMenu->m_noeud) return FALSE;
  EntreeMenu e;
  e.etat = drapeaux & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
  e.sousMenu = sousMenu->m_noeud;
  if (texte) e.texte = texte;
  m_noeud->entrees.push_back(std::move(e));
  return TRUE;
}

// The wrapper is made on first request and cached on the node, so repeated calls return the same
// pointer.
CMenu* CMenu::GetSubMenu(int position) const {
  if (!m_noeud || position < 0 || static_cast<std::size_t>(position) >= m_noeud->entrees.size()) return nullptr;
  const auto& sous = m_noeud->entrees[static_cast<std::size_t>(position)].sousMenu;
  if (!sous) return nullptr;
  // The node owns its wrapper, so the wrapper must not own the node: it
  // holds a non-owning pointer that lives as long as the node.
  if (!sous->enveloppe) sous->enveloppe = std::make_unique<CMenu>(std::shared_ptr<NoeudMenu>(std::shared_ptr<void>(), sous.get()));
  return sous->enveloppe.get();
}

// -1 tells a CMenu with no node apart from an empty one (0).
int CMenu::GetMenuItemCount() const { return m_noeud ? static_cast<int>(m_noeud->entrees.size()) : -1; }

// -1 for a popup or a bad position, 0 for a separator.
UINT CMenu::GetMenuItemID(int position) const {
  if (!m_noeud || position < 0 || static_cast<std::size_t>(position) >= m_noeud->entrees.size()) return static_cast<UINT>(-1);
  const EntreeMenu& e = m_noeud->entrees[static_cast<std::size_t>(position)];
  if (e.sousMenu) return static_cast<UINT>(-1);
  return e.separateur ? 0 : e.id;
}

// A popup adds MF_POPUP and its entry count shifted 8 bits left: 3 entries give 0x300 | MF_POPUP.
UINT CMenu::GetMenuState(UINT idOuPosition, UINT drapeaux) const {
  if (!m_noeud) return static_cast<UINT>(-1);
  const EntreeMenu* e = plateforme::TrouverEntree(*m_noeud, idOuPosition, drapeaux);
  if (!e) return static_cast<UINT>(-1);
  UINT etat = e->etat;
  if (e->separateur) etat |= MF_SEPARATOR;
  if (e->sousMenu) etat |= MF_POPUP | (static_cast<UINT>(e->sousMenu->entrees.size()) << 8);
  return etat;
}

// Returns the text's length; the text is left empty when there is no node or no entry.
int CMenu::GetMenuString(UINT idOuPosition, CString& texte, UINT drapeaux) const {
  texte.Empty();
  if (!m_noeud) return 0;
  const EntreeMenu* e = plateforme::TrouverEntree(*m_noeud, idOuPosition, drapeaux);
  if (!e) return 0;
  texte = e->texte.c_str();
  return texte.GetLength();
}

BOOL CMenu::ModifyMenuText(UINT idOuPosition, UINT drapeaux, const char* texte) {
  if (!m_noeud) return FALSE;
  EntreeMenu* e = plateforme::TrouverEntree(*m_noeud, idOuPosition, drapeaux);
  if (!e) return FALSE;
  e->texte = texte ? texte : "";
  ++m_noeud->generation;
  return TRUE;
}

// Only the GRAYED and DISABLED bits are copied from drapeaux; MF_BYPOSITION only steers the
// lookup. Returns the previous bits, or -1 when no entry matches.
UINT CMenu::EnableMenuItem(UINT idOuPosition, UINT drapeaux) {
  if (!m_noeud) return static_cast<UINT>(-1);
  EntreeMenu* e = plateforme::TrouverEntree(*m_noeud, idOuPosition, drapeaux);
  if (!e) return static_cast<UINT>(-1);
  const UINT avant = e->etat & (MF_GRAYED | MF_DISABLED);
  e->etat = (e->etat & ~(MF_GRAYED | MF_DISABLED)) | (drapeaux & (MF_GRAYED | MF_DISABLED));
  ++m_noeud->generation;
  return avant;
}

// Clears the radio mark as well, so a radio entry checked this way becomes a plain check.
UINT CMenu::CheckMenuItem(UINT idOuPosition, UINT drapeaux) {
  if (!m_noeud) return static_cast<UINT>(-1);
  EntreeMenu* e = plateforme::TrouverEntree(*m_noeud, idOuPosition, drapeaux);
  if (!e) return static_cast<UINT>(-1);
  const UINT avant = e->etat & MF_CHECKED;
  e->etat = (e->etat & ~MF_CHECKED) | (drapeaux & MF_CHECKED);
  e->radio = false;
  ++m_noeud->generation;
  return avant;
}

// Walks every id or position from premier to dernier, checking only choisi and marking it radio
// while clearing the rest; missing ones are skipped. TRUE only when choisi was found in the range.
// The generation is bumped even when nothing matched.
BOOL CMenu::CheckMenuRadioItem(UINT premier, UINT dernier, UINT choisi, UINT drapeaux) {
  if (!m_noeud) return FALSE;
  BOOL trouve = FALSE;
  for (UINT i = premier; i <= dernier; ++i) {
    EntreeMenu* e = plateforme::TrouverEntree(*m_noeud, i, drapeaux);
    if (!e) continue;
    const bool coche = i == choisi;
    e->etat = (e->etat & ~MF_CHECKED) | (coche ? MF_CHECKED : 0u);
    e->radio = coche;
    trouve = trouve || coche;
  }
  ++m_noeud->generation;
  return trouve;
}

BOOL CMenu::TrackPopupMenu(UINT drapeaux, int x, int y, CWnd* proprietaire, const void*) {
  if (!m_noeud) return FALSE;
  UINT choisi = 0;
  // The owner brings the entries up to date before the menu shows, and for
  // each popup inside it as it opens.
  auto* cadre = dynamic_cast<CFrameWnd*>(proprietaire);
  // OnInitMenuPopup receives a non-owning CMenu cached on the node; with no frame owner, nothing
  // is updated.
  auto misAJour = [cadre](NoeudMenu& n) {
    if (!cadre) return;
    if (!n.enveloppe) n.enveloppe = std::make_unique<CMenu>(std::shared_ptr<NoeudMenu>(std::shared_ptr<void>(), &n));
    cadre->OnInitMenuPopup(n.enveloppe.get(), 0, FALSE);
  };
  misAJour(*m_noeud);
  auto& reponses = plateforme::ReponsesMenus();
  // A queued answer counts only when it is the command id of an active entry somewhere in this
  // menu's tree; otherwise it becomes 0 and the call returns FALSE.
  if (!reponses.empty()) {
    choisi = reponses.front();
    reponses.pop_front();
    // Only an active entry of this menu can be chosen.
    EntreeMenu* e = plateforme::TrouverEntree(*m_noeud, choisi, MF_BYCOMMAND);
    if (!e || !plateforme::EntreeActive(*e)) choisi = 0;
  } else if (QApplication::instance()) {
    auto rappels = std::make_shared<plateforme::RappelsMenu>();
    // exec runs its own loop and returns only once the menu has closed, so the choice lands in
    // choisi before choisi is read below.
    rappels->choisir = [&choisi](UINT id) { choisi = id; };
    rappels->avantOuverture = misAJour;
    if (cadre) {
      rappels->survoler = [cadre](UINT id) {
        if (id)
          cadre->SetMessageText(id);
        else
          cadre->SetMessageText("");
      };
      rappels->fermer = [cadre] { cadre->SetMessageText(AFX_IDS_IDLEMESSAGE); };
    }
    // A popup reached through GetSubMenu holds its node without owning it;
    // the entries find their node again through a weak pointer, so the node
    // gets an owner for as long as the menu shows (it outlives the menu).
    std::shared_ptr<plateforme::NoeudMenu> garde =
        m_noeud.use_count() ? m_noeud : std::shared_ptr<plateforme::NoeudMenu>(m_noeud.get(), [](plateforme::NoeudMenu*) {});
    QMenu menu;
    plateforme::RemplirQMenu(&menu, garde, rappels);
    // x and y are taken as screen coordinates; the returned action is unused, since the choice
    // arrives through choisir.
    QAction* action = menu.exec(QPoint(x, y));
    (void)action;
  }
  if (choisi == 0) return FALSE;
  // With TPM_RETURNCMD the id is returned and no WM_COMMAND is sent.
  if (drapeaux & TPM_RETURNCMD) return static_cast<BOOL>(choisi);
  // The id goes in the low word of wParam with a notification code of 0; an owner without a window
  // gets nothing, but the call still returns TRUE.
  if (proprietaire && proprietaire->m_hWnd) proprietaire->SendMessage(WM_COMMAND, MAKEWPARAM(choisi, 0), 0);
  return TRUE;
}
