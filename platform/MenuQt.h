// Showing menu models with Qt (platform sources only). A QMenu shows one
// node; it is refilled from the node each time it opens, after the owner has
// brought the node's states up to date (the command-update handlers).
#pragma once

#include "platform/Menu.h"

#include <functional>
#include <memory>

class QMenu;
class QAction;
class QWidget;

namespace plateforme {

struct RappelsMenu {
  // Runs before a popup opens (update handlers of its entries).
  std::function<void(NoeudMenu&)> avantOuverture;
  // An active entry was chosen.
  std::function<void(UINT)> choisir;
  // The pointer is over an entry (its command id, 0 for none), and a popup
  // closed: the frame shows the command's prompt, then its idle text.
  std::function<void(UINT)> survoler;
  std::function<void()> fermer;
};

// Refills menu from node (popups are filled when they open).
void RemplirQMenu(QMenu* menu, const std::shared_ptr<NoeudMenu>& noeud, const std::shared_ptr<RappelsMenu>& rappels);

// Gives a QAction the look of an entry: text, grey, check mark. A popup
// entry disabled without grey keeps its normal look but opens nothing.
void AppliquerApparence(QAction* action, const EntreeMenu& entree);

// Whether choosing the entry does something: neither greyed nor disabled.
inline bool EntreeActive(const EntreeMenu& e) { return !e.separateur && (e.etat & (MF_GRAYED | MF_DISABLED)) == 0; }

}  // namespace plateforme
