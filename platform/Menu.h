// The class library's menu. A menu is a list of entries (commands,
// separators, popups) with their states; menus loaded from a resource,
// their popups and the frame's menu bar share this one model, so that a
// change made through any CMenu shows wherever the menu is displayed.
#pragma once

#include "platform/ModeleMenu.h"
#include "platform/String.h"

#include <memory>
#include <string>
#include <vector>

class CWnd;
class CMenu;

// TrackPopupMenu flags.
#define TPM_LEFTALIGN 0x0000u
#define TPM_CENTERALIGN 0x0004u
#define TPM_RIGHTALIGN 0x0008u
#define TPM_LEFTBUTTON 0x0000u
#define TPM_RIGHTBUTTON 0x0002u
#define TPM_NONOTIFY 0x0080u
#define TPM_RETURNCMD 0x0100u

namespace plateforme {

struct NoeudMenu;

struct EntreeMenu {
  std::string texte;  // CP1252, "&" mnemonic, "\t" before the shortcut text
  UINT id = 0;
  UINT etat = 0;      // MF_GRAYED, MF_DISABLED, MF_CHECKED
  bool separateur = false;
  bool radio = false;  // check mark drawn as a bullet
  std::shared_ptr<NoeudMenu> sousMenu;
};

struct NoeudMenu {
  std::vector<EntreeMenu> entrees;
  // The CMenu that stands for this popup when a caller asks for it
  // (GetSubMenu); owned by the node, so the pointer stays valid.
  std::unique_ptr<CMenu> enveloppe;
  // Told when an entry changes, so a shown menu follows (set by the window
  // that displays it).
  unsigned generation = 0;
};

// Builds a menu model from a template; nullptr when the id has none.
std::shared_ptr<NoeudMenu> ConstruireMenu(UINT id);

// Finds the entry of a command, depth first through the popups (the first
// occurrence), or the entry at a position; nullptr when there is none.
EntreeMenu* TrouverEntree(NoeudMenu& noeud, UINT idOuPosition, UINT drapeaux);

// Scripted choices of TrackPopupMenu for tests: each shown popup menu takes
// the next answer (a command id, 0 to dismiss) instead of waiting for a user.
void RepondreMenuContextuel(UINT id);
// The answers no menu has taken yet, and forgetting them.
std::size_t ReponsesMenusRestantes();
void EffacerReponsesMenus();

}  // namespace plateforme

class CMenu {
 public:
  CMenu();
  explicit CMenu(std::shared_ptr<plateforme::NoeudMenu> noeud);
  virtual ~CMenu();
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;

  BOOL LoadMenu(UINT idRessource);
  BOOL CreateMenu();
  BOOL CreatePopupMenu();
  BOOL DestroyMenu();
  BOOL AppendMenu(UINT drapeaux, UINT_PTR idNouveau = 0, const char* texte = nullptr);
  BOOL AppendMenu(UINT drapeaux, CMenu* sousMenu, const char* texte);

  CMenu* GetSubMenu(int position) const;
  int GetMenuItemCount() const;
  UINT GetMenuItemID(int position) const;  // 0 separator, (UINT)-1 popup or none
  UINT GetMenuState(UINT idOuPosition, UINT drapeaux) const;
  int GetMenuString(UINT idOuPosition, CString& texte, UINT drapeaux) const;
  BOOL ModifyMenuText(UINT idOuPosition, UINT drapeaux, const char* texte);

  // Return the previous state, or (UINT)-1 when the entry does not exist.
  UINT EnableMenuItem(UINT idOuPosition, UINT drapeaux);
  UINT CheckMenuItem(UINT idOuPosition, UINT drapeaux);
  BOOL CheckMenuRadioItem(UINT premier, UINT dernier, UINT choisi, UINT drapeaux);

  // Shows the menu at a screen position; the chosen command is sent to the
  // owner as WM_COMMAND (or returned with TPM_RETURNCMD).
  BOOL TrackPopupMenu(UINT drapeaux, int x, int y, CWnd* proprietaire, const void* rectangle = nullptr);

  BOOL IsValid() const { return m_noeud != nullptr; }
  const std::shared_ptr<plateforme::NoeudMenu>& Noeud() const { return m_noeud; }

 private:
  std::shared_ptr<plateforme::NoeudMenu> m_noeud;
};
