/*
 * Helpers for the palette library dialogs. They locate the user's library, fill a list box with
 * one kind of palette, and turn a Delete key press into a confirmed deletion followed by a refill.
 */
#include "thematic/ListePalettes.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/ModificationSurPlace.h"
#include "database/SessionBase.h"
#include "platform/Controles.h"
#include "platform/MessageBox.h"

BibliothequePalettes BibliothequeUtilisateur(const char* repertoireUtilisateur) {
  // A null directory falls back to the open database's user directory.
  return BibliothequePalettes(repertoireUtilisateur ? repertoireUtilisateur : BaseOuverte.RepertoireUtilisateur);
}

void RemplirListePalettes(CListBox& liste, const BibliothequePalettes& bibliotheque, int genre) {
  liste.ResetContent();
  for (const BibliothequePalettes::PaletteListee& p : bibliotheque.Lister(genre)) {
    const int i = liste.AddString(p.nom.c_str());
    // The ordinal is stored as item data because it is what Supprimer is later given. A failed
    // AddString is skipped.
    if (i >= 0) liste.SetItemData(i, static_cast<DWORD_PTR>(p.ordinal));
  }
}

bool IntercepterSuppressionPalette(CListBox& liste, const BibliothequePalettes& bibliotheque, int genre,
                                   const MSG* message) {
  // Any other message is left for normal processing.
  if (message->message != WM_KEYDOWN || message->wParam != VK_DELETE) return false;
  liste.SetFocus();
  const int choix = liste.GetCurSel();
  // The key is consumed even when no palette is selected.
  if (choix < 0) return true;
  if (AfxMessageBox(Environnement.Texte("Voulez-vous vraiment supprimer cette palette ?",
                                        "Ud desea realmente borrar esta paleta ?",
                                        "Do you want really to delete this palet ?"),
                    MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return true;
  CString nom;
  liste.GetText(choix, nom);
  EchecSurPlace echec;
  // The deletion passes the ordinal and the displayed name, and a failure is reported through
  // EchecSurPlace. The list is refilled whether or not the deletion worked.
  if (!bibliotheque.Supprimer(static_cast<int>(liste.GetItemData(choix)), nom.GetString(), &echec)) echec.Dire();
  RemplirListePalettes(liste, bibliotheque, genre);
  return true;
}
