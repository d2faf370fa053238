/*
 * Shows a query window holding a tree: a root named after the open database, with one child per
 * relation of the background display list. Commencer clears the tree, makes the icon strip on
 * first use and adds the root. Afficher lists the relations. Interroger lists, at a clicked point,
 * each relation's object and its attribute values, which TexteValeur formats. Entries are read
 * from the last display-list entry to the first, and ones whose relation is not in the dictionary
 * are skipped. OnClose destroys the window and gives the main frame back its tool mode and menus.
 */
#include "shell/DialogQuestEcran.h"

#include "commun/RangsConstruction.h"
#include "commun/Utilitaires.h"
#include "database/CurseurObjets.h"
#include "database/CurseurValeurs.h"
#include "database/Dictionnaire.h"
#include "database/ListeAffichage.h"
#include "database/RepresentationLigne.h"
#include "database/RepresentationPixel.h"
#include "database/RepresentationSymbole.h"
#include "database/RepresentationZone.h"
#include "database/SessionBase.h"
#include "platform/DataExchange.h"
#include "platform/MessagesFenetre.h"
#include "resources/IdentifiantsShell.h"
#include "shell/GestionFonds.h"
#include "shell/MainFrame.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kIdArbre = 1675;
constexpr UINT kBandeIcones = 184;  // the icon strip of the relation and attribute trees
constexpr int kLargeurIcone = 18;
constexpr int kMasqueElement = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
constexpr int kIconeBase = 0;
constexpr int kIconeRefus = 1;
constexpr int kIconePixel = 2, kIconePixelTroisieme = 7, kIconeZone = 3, kIconeSymbole = 4, kIconeLigne = 5;
constexpr int kTypePixelTroisieme = 25;
constexpr char kValeurInconnue[] = "valeur inconnue";
constexpr char kPasDObjet[] = " : pas d'objet trouvé !";
constexpr char kErreur[] = "error !";

// The relation of an entry and its icon: the first representation present
// in the order pixel, zone, line, symbol.
const char* RelationEntree(const ListeAffichage& l, int i, int& icone) {
  // icone is written only when a representation is found; a null return tells callers to skip the
  // entry.
  if (l.RepresentationsPixel[i]) {
    icone = kIconePixel;
    return l.RepresentationsPixel[i]->NomRelation;
  }
  if (l.RepresentationsZone[i]) {
    icone = kIconeZone;
    return l.RepresentationsZone[i]->NomRelation;
  }
  if (l.RepresentationsLigne[i]) {
    icone = kIconeLigne;
    return l.RepresentationsLigne[i]->NomRelation;
  }
  if (l.RepresentationsSymbole[i]) {
    icone = kIconeSymbole;
    return l.RepresentationsSymbole[i]->NomRelation;
  }
  return nullptr;
}

// Types 1 and 5 share an icon. Types 6 to 9 take a different icon for pixel relations: type 8
// gives 16 for a pixel relation and 19 otherwise. Any other type gets the refusal icon.
int IconeAttribut(int type, bool pixel) {
  switch (type) {
    case 1:
    case 5: return 12;
    case 2: return 13;
    case 3: return 14;
    case 4: return 15;
    case 6: return pixel ? 14 : 17;
    case 7: return pixel ? 14 : 18;
    case 8: return pixel ? 16 : 19;
    case 9: return pixel ? 15 : 20;
    default: return kIconeRefus;
  }
}

}  // namespace

OBJET_GLOBAL(kRangFenetresOutils) CDialogQuestEcran FenetreQuestion;

BEGIN_MESSAGE_MAP(CDialogQuestEcran, CDialog)
  ON_WM_CLOSE()
END_MESSAGE_MAP()

CTreeCtrlQuest::~CTreeCtrlQuest() {
  if (Images.GetSafeHandle()) Images.DeleteImageList();
}

void CDialogQuestEcran::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kIdArbre, Arbre);
}

HTREEITEM CDialogQuestEcran::Commencer() {
  Arbre.SelectItem(nullptr);
  Arbre.DeleteAllItems();
  // The image list is made only when none exists, on first use or after OnClose freed it; if it
  // cannot be made, items are still added without images.
  if (!Arbre.Images.GetSafeHandle() && Arbre.Images.Create(kBandeIcones, kLargeurIcone, 1, RGB(255, 255, 255)))
    Arbre.SetImageList(&Arbre.Images, TVSIL_NORMAL);
  return Arbre.InsertItem(kMasqueElement, BaseOuverte.NomBase, kIconeBase, kIconeBase, 0, 0, 0, TVI_ROOT, TVI_LAST);
}

int CDialogQuestEcran::Afficher(CWnd* parent) {
  if (!parent) return 0;
  if (!m_hWnd && !Create(IDD_QUESTION_ECRAN, parent)) return 0;
  const HTREEITEM racine = Commencer();
  if (const ListeAffichage* l = Fonds.Liste) {
    for (int i = l->Nombre - 1; i >= 0; --i) {
      int icone = 0;
      const char* nom = RelationEntree(*l, i, icone);
      // Relation indices start at 1, so a result below 1, or an entry without a representation, is
      // skipped.
      const int r = nom ? BaseOuverte.ChercherRelation(nom) : 0;
      if (r < 1) continue;
      if (icone == kIconePixel && BaseOuverte.Relations[r]->Type == kTypePixelTroisieme) icone = kIconePixelTroisieme;
      Arbre.InsertItem(kMasqueElement, nom, icone, icone, 0, 0, 0, racine, TVI_LAST);
    }
  }
  Arbre.Expand(racine, TVE_EXPAND);
  CRect client, fenetre;
  parent->GetClientRect(&client);
  GetClientRect(&fenetre);
  // The window goes 20 pixels in from the parent client's right edge and 40 from its top.
  SetWindowPos(nullptr, client.Width() - fenetre.Width() - 20, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
  return 1;
}

// Returns false when the attribute slot is empty or its type is outside 1 to 9, so the caller
// shows the name alone; otherwise texte holds a coded label, a number, or the unknown or error
// text.
bool CDialogQuestEcran::TexteValeur(int relation, int attribut, bool pixel, float v, char* texte, int taille) {
  const AttributDico* a = BaseOuverte.Relations[relation]->Attributs[attribut];
  texte[0] = '\0';
  if (!a) return false;
  if (a->Type == 1 || a->Type == 5) {
    const int n = NumeroValeur(v);
    // For pixel relations a coded value must be above zero, so a NaN also counts as unknown; other
    // relations test the number derived by NumeroValeur instead.
    if (pixel ? !(v > 0.0f) : n < 1) {
      CopierTronque(texte, static_cast<std::size_t>(taille), kValeurInconnue);
      return true;
    }
    CurseurValeurs curseur;
    if (!curseur.Ouvrir(&BaseOuverte, relation, attribut)) {
      CopierTronque(texte, static_cast<std::size_t>(taille), kErreur);
      return true;
    }
    // One byte more than the value width leaves room for the terminator.
    std::vector<char> lue(static_cast<std::size_t>(curseur.Largeur) + 1);
    curseur.LireValeur(n, lue.data());
    CopierTronque(texte, static_cast<std::size_t>(taille), lue.data());
    return true;
  }
  if (a->Type >= 2 && a->Type <= 9) {
    // Values at or below -1e30 mark a missing number; others are printed with %f and passed to
    // NettoyerZerosDecimaux.
    if (v > -1e30f) {
      std::snprintf(texte, static_cast<std::size_t>(taille), "%f", static_cast<double>(v));
      NettoyerZerosDecimaux(texte);
    } else {
      CopierTronque(texte, static_cast<std::size_t>(taille), kValeurInconnue);
    }
    return true;
  }
  return false;
}

void CDialogQuestEcran::Interroger(int x, int y) {
  // Does nothing until Afficher has created the window.
  if (!m_hWnd) return;
  const HTREEITEM racine = Commencer();
  double u, v;
  BaseOuverte.ConvertirEcranVersDocument(x, y, u, v);
  // The pixel is converted to document coordinates, then narrowed to float for the cursor query.
  const float fx = static_cast<float>(u), fy = static_cast<float>(v);
  if (const ListeAffichage* l = Fonds.Liste) {
    std::vector<float> valeurs;
    for (int i = l->Nombre - 1; i >= 0; --i) {
      int icone = 0;
      const char* nom = RelationEntree(*l, i, icone);
      const int r = nom ? BaseOuverte.ChercherRelation(nom) : 0;
      if (r < 1) continue;
      RelationDico* relation = BaseOuverte.Relations[r];
      const bool pixel = icone == kIconePixel;
      if (pixel && relation->Type == kTypePixelTroisieme) icone = kIconePixelTroisieme;
      // The buffer is sized to the larger of the attribute count and the per-object value count,
      // plus one, because attributes are read at indices 1 to NombreAttributs. It is zeroed for
      // each relation so no value carries over from the previous relation.
      valeurs.assign(static_cast<std::size_t>(std::max(relation->NombreAttributs, relation->NombreValeursObjet)) + 1,
                     0.0f);
      int trouve = 0;
      CurseurObjets curseur;
      // If the cursor cannot open, trouve stays 0 and the relation is reported as having no
      // object.
      if (curseur.Ouvrir(relation)) {
        trouve = curseur.InterrogerPoint(fx, fy, valeurs.data());
        curseur.Fermer();
      }
      if (!trouve) {
        // A relation with no object at the point gets one collapsed item: its name followed by the
        // no-object text.
        const std::string texte = std::string(nom) + kPasDObjet;
        const HTREEITEM e = Arbre.InsertItem(kMasqueElement, texte.c_str(), icone, icone, 0, 0, 0, racine, TVI_LAST);
        Arbre.Expand(e, TVE_COLLAPSE);
        continue;
      }
      const HTREEITEM e = Arbre.InsertItem(kMasqueElement, nom, icone, icone, 0, 0, 0, racine, TVI_LAST);
      for (int k = 1; k <= relation->NombreAttributs; ++k) {
        const AttributDico* a = relation->Attributs[k];
        if (!a) continue;
        char valeur[300];
        std::string texte = a->Nom;
        // The value follows " : " only when TexteValeur produced a text; otherwise the attribute
        // name stands alone.
        if (TexteValeur(r, k, pixel, valeurs[static_cast<std::size_t>(k)], valeur, sizeof valeur))
          texte += std::string(" : ") + valeur;
        const int ic = IconeAttribut(a->Type, pixel);
        Arbre.InsertItem(kMasqueElement, texte.c_str(), ic, ic, 0, 0, 0, e, TVI_LAST);
      }
      Arbre.Expand(e, TVE_EXPAND);
    }
  }
  Arbre.Expand(racine, TVE_EXPAND);
}

void CDialogQuestEcran::OnClose() {
  // Freeing the strip lets Commencer make it again on the next display; after DestroyWindow,
  // Interroger ignores calls and Afficher creates the window anew.
  if (Arbre.Images.GetSafeHandle()) Arbre.Images.DeleteImageList();
  DestroyWindow();
  if (CadrePrincipal) {
    CadrePrincipal->RetablirModeOutil();
    CadrePrincipal->ActiverMenus();
  }
}

// Enter and Escape go through OnClose, so the window is destroyed and the tool mode restored
// instead of ending like a modal dialog.
void CDialogQuestEcran::OnOK() { OnClose(); }
void CDialogQuestEcran::OnCancel() { OnClose(); }
