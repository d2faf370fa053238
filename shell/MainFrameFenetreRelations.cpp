// The Window menu's windows taken from the relations of the open database:
// a map sheet, the extent of a relation's objects, the objects of one
// value; and the Projection menu's projection of a mosaic relation.
#include "commun/EnvironnementAffichage.h"
#include "commun/Utilitaires.h"
#include "database/ChercherMosaique.h"
#include "database/DialogRelation.h"
#include "database/Dictionnaire.h"
#include "database/FenetreEtude.h"
#include "database/SessionBase.h"
#include "platform/PropertySheet.h"
#include "shell/DialogWindDescription.h"
#include "shell/EmpriseObjets.h"
#include "shell/MainFrame.h"
#include "shell/PageFeuille.h"
#include "shell/PageValeurs.h"
#include "shell/ProjectionFichiers.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Masks passed to the relation pages and dialogs to choose which relations they list.
// kMasquePixels is used by the mosaic projection command, kMasqueNominaux as the attribute mask of
// the value wizard.
constexpr int kMasqueFeuilles = 0xfff7;  // every relation but the tables
constexpr int kMasqueObjets = 39;        // zones, lines, points, type 7
constexpr int kMasquePixels = 16;
constexpr int kMasqueNominaux = 1;

}  // namespace

void CMainFrame::ChoisirFenetreFeuille() {
  CFenetreEtude* fenetre = BaseOuverte.Ouverte ? BaseOuverte.FenetreEtudeCourante : nullptr;
  if (!fenetre) return;
  // The dictionary is refreshed before any page is built, so the lists use its current state.
  BaseOuverte.ActualiserDictionnaire();
  const char* titre = Environnement.Texte(" Définition de la fenêtre d'étude par feuille",
                                          " Definición de la ventana de estudio por hoja", " Study window definition");
  CPageRelation relations(&BaseOuverte, kMasqueFeuilles);
  // The title is given to the first page only; the sheet page keeps its own.
  relations.m_psp.dwFlags |= PSP_USETITLE;
  relations.m_psp.pszTitle = titre;
  // The sheet page holds a pointer to the relation page's choice, so it reads what was picked on
  // the first page. Both pages are locals and must outlive DoModal.
  CPageFeuille feuilles(&relations.RelationChoisie);
  CPropertySheet assistant(titre, this);
  assistant.AddPage(&relations);
  assistant.AddPage(&feuilles);
  assistant.SetWizardMode();
  // Only Finish counts; Cancel or closing the wizard leaves the window unchanged.
  if (assistant.DoModal() != ID_WIZFINISH) return;
  if (fenetre->ChangerFenetre(BaseOuverte.ProjectionBase, feuilles.x1, feuilles.y1, feuilles.x2, feuilles.y2,
                              Environnement.LargeurClient, Environnement.HauteurClient))
    MettreAJourApresFenetre();
}

void CMainFrame::ChoisirFenetreValeurs() {
  CFenetreEtude* fenetre = BaseOuverte.Ouverte ? BaseOuverte.FenetreEtudeCourante : nullptr;
  if (!fenetre) return;
  BaseOuverte.ActualiserDictionnaire();
  const char* titre = Environnement.Texte(" Définition de la fenêtre d'étude par valeur",
                                          " Definición de la ventana de estudio por valor",
                                          " Study window definition with value");
  CPageRelationAttribut relations(&BaseOuverte, kMasqueObjets, kMasqueNominaux);
  // The values page reads both the relation and the attribute chosen on the first page, through
  // pointers to that page's fields.
  CPageValeurs valeurs(&relations.RelationChoisie, &relations.AttributChoisi);
  CPropertySheet assistant(titre, this);
  assistant.AddPage(&relations);
  assistant.AddPage(&valeurs);
  assistant.SetWizardMode();
  if (assistant.DoModal() != ID_WIZFINISH) return;
  double x1, y1, x2, y2;
  // Stops when no extent is found for the chosen value.
  if (!CalculerEmpriseValeurs(valeurs.Relation, valeurs.Attribut, valeurs.ValeurChoisie, x1, y1, x2, y2)) return;
  // The current window is passed along with the corners, which this call may change before they
  // are applied.
  ElargirEmpriseValeurs(fenetre->Fenetre, x1, y1, x2, y2);
  if (fenetre->ChangerFenetre(BaseOuverte.ProjectionBase, x1, y1, x2, y2, Environnement.LargeurClient,
                              Environnement.HauteurClient))
    MettreAJourApresFenetre();
}

void CMainFrame::ChoisirFenetreObjets() {
  CFenetreEtude* fenetre = BaseOuverte.Ouverte ? BaseOuverte.FenetreEtudeCourante : nullptr;
  if (!fenetre) return;
  BaseOuverte.ActualiserDictionnaire();
  CDialogRelation dialogue(&BaseOuverte, kMasqueObjets, this);
  // The title is copied, cut to the dialog's buffer size.
  CopierTronque(
      dialogue.Titre, sizeof dialogue.Titre,
      Environnement.Texte(" Définition de la fenêtre d'étude par objets",
                          " Definición de la ventana de estudio por objetos", " Study window definition with objects"));
  if (dialogue.DoModal() != IDOK) return;
  double x1, y1, x2, y2;
  if (!CalculerEmpriseObjets(dialogue.RelationChoisie, x1, y1, x2, y2)) return;
  // The objects' extent is shown for confirmation before it replaces the window.
  CDialogWindConfirmer confirmation(x1, y1, x2, y2, this);
  if (confirmation.DoModal() != IDOK) return;
  if (fenetre->ChangerFenetre(BaseOuverte.ProjectionBase, x1, y1, x2, y2, Environnement.LargeurClient,
                              Environnement.HauteurClient))
    MettreAJourApresFenetre();
}

void CMainFrame::OnProjectionMosaique() {
  if (!BaseOuverte.Ouverte || !BaseOuverte.ProjectionBase) return;
  BaseOuverte.ActualiserDictionnaire();
  CDialogRelation dialogue(&BaseOuverte, kMasquePixels, this);
  if (dialogue.DoModal() != IDOK) return;
  // A null entry for the chosen relation ends the command.
  RelationDico* r = BaseOuverte.Relations[dialogue.RelationChoisie];
  if (!r) return;
  // The mosaic is looked for from the relation's Fichier2 folder and its name with "_d" added. For
  // example, folder "a" and name "b" give "a/b_d".
  std::string chemin = std::string(r->Fichier2) + "/" + r->Nom + "_d";
  std::FILE* fichier = ChercherMosaique(chemin, r);
  if (!fichier) return;
  // Reads into the open database's projection, passed by reference. The file is closed before the
  // result is tested, so it is closed on failure too. A negative result skips the refresh.
  const int resultat = LireProjectionMosaique(fichier, chemin.c_str(), *BaseOuverte.ProjectionBase);
  std::fclose(fichier);
  if (resultat < 0) return;
  MettreAJourApresProjection();
}
