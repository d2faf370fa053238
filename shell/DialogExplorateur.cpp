/*
 * Runs the explorer over one ListeAffichage, the display list that the layer list control mirrors
 * row for row, plus one last row for the tiles when they are on. Six radio categories choose where
 * new entries come from: relations from the tree, DXF backgrounds from the base's d_fgr folder,
 * images and documents from file dialogs, WMS from its dialog, and tiles from their settings. A
 * new entry goes into the list at index 0. Relations and backgrounds then pass through the
 * properties step, whose cancel removes the entry again. Files pass one at a time through
 * CheminEnAttente before AjouterFichier reads them, and all drawing goes through the global Fonds.
 */
#include "shell/DialogExplorateur.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/Utilitaires.h"
#include "database/Dictionnaire.h"
#include "database/FenetreEtude.h"
#include "database/ListeAffichage.h"
#include "database/RepresentationPixel.h"
#include "database/SessionBase.h"
#include "document/DocumentVecteur.h"
#include "geodesy/Projection.h"
#include "palette/DialogCouleurChoisir.h"
#include "palette/DialogTeinte.h"
#include "platform/DataExchange.h"
#include "platform/FileDialog.h"
#include "platform/InternetSession.h"
#include "platform/Fichier.h"
#include "platform/MessageBox.h"
#include "platform/PropertySheet.h"
#include "resources/IdentifiantsExplorateur.h"
#include "shell/DialogBrowser.h"
#include "shell/GestionFonds.h"
#include "shell/MainFrame.h"
#include "shell/VantrelDoc.h"
#include "thematic/PageCartContour.h"
#include "thematic/PageCartDiagrammes.h"
#include "thematic/PageCartLigne.h"
#include "thematic/PageCartPixel.h"
#include "thematic/PageCartSymbole.h"
#include "thematic/PageCartValeurs.h"
#include "thematic/PageCartZone.h"
#include "webmaps/DialogServeurGoogle.h"
#include "webmaps/DialogWMS.h"
#include "webmaps/ServeurImagesParam.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// The row value ElementSelectionne gives for the tiles row, apart from -1 for no selection and
// list indices from 0 up.
constexpr int kLigneTuiles = -2;
// The projection type that ReglerTuiles compares with before switching the base to Web Mercator.
constexpr int kTypeWebMercator = 31;
// Longest line read from the remote Contenu.txt; the word buffer holds that many characters plus
// the NUL, matching %1024s.
constexpr int kLongueurLigneFond = 1024;
// The names of the files chosen at once in "Add document", folder included.
constexpr int kTailleNomsChoisis = 4096;

// Tiles count only when a tile setting exists and is switched on.
bool TuilesPresentes(const ListeAffichage& liste) { return liste.Tuiles && liste.Tuiles->Afficher; }

// "directory/name.ext" -> directory (no trailing separator), name, ext.
void Decouper(const std::string& chemin, std::string& repertoire, std::string& nom, std::string& extension) {
  // Both separators count. Example: "C:/data/ville.car" gives "C:/data", "ville", ".car"; "a.b.c"
  // gives "", "a.b", ".c"; a name with no dot has an empty extension.
  const std::size_t barre = chemin.find_last_of("/\\");
  repertoire = barre == std::string::npos ? std::string() : chemin.substr(0, barre);
  std::string fichier = barre == std::string::npos ? chemin : chemin.substr(barre + 1);
  const std::size_t point = fichier.rfind('.');
  extension = point == std::string::npos ? std::string() : fichier.substr(point);
  nom = point == std::string::npos ? fichier : fichier.substr(0, point);
}

std::string Joindre(const std::string& repertoire, const std::string& fichier) {
  // Always joins with "/", whatever separator the directory used.
  return repertoire.empty() ? fichier : repertoire + "/" + fichier;
}

bool Existe(const std::string& chemin) { return TesterFichierExiste(chemin.c_str()) != 0; }

// Null when there is no main window or when it is not a CMainFrame.
CMainFrame* Cadre() { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }

}  // namespace

// ---------------------------------------------------------------------------
// Layer list.

int CListCtrlExplorateur::ElementSelectionne() const {
  const int i = GetNextItem(-1, LVNI_SELECTED);
  if (i < 0) return -1;
  // Rows follow the list's indices, except the last row when the tiles row was added after them.
  if (TuilesPresentes && i == GetItemCount() - 1) return kLigneTuiles;
  return i;
}

void CListCtrlExplorateur::SelectionnerElement(int i) {
  SetFocus();
  // An index outside the rows only sets the focus.
  if (i >= 0 && i < GetItemCount()) SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
}

void RemplirListeExplorateur(CListCtrlExplorateur& liste, ListeAffichage& affichage) {
  liste.DeleteAllItems();
  // The icon list is made once, on the first fill, and kept by the control.
  if (!liste.Images.GetSafeHandle()) {
    liste.Images.Create(IDB_ICONES_ARBRES, arbres::kBordIcone, 1, RGB(255, 255, 255));
    liste.SetImageList(&liste.Images, LVSIL_SMALL);
  }
  SessionBase* base = affichage.Base;
  // i advances only when a row is inserted, because Supprimer(i) moves the next entry into place
  // i, which is then read again.
  for (int i = 0; i < affichage.Nombre;) {
    const bool visible = affichage.Visibles[i] != 0;
    std::string texte = affichage.Noms[i];
    int icone = visible ? arbres::kIconeVisibleMarque : arbres::kIconeCache;
    switch (affichage.Types[i]) {
      case ListeAffichage::GenreImage: texte += " (image)"; break;
      case ListeAffichage::GenreDocument: texte += " (Vantrel)"; break;
      case ListeAffichage::GenreFondDxf: texte += " (fond)"; break;
      default: {
        // Any other type is a relation entry, looked up by name in the open base; without a base
        // it counts as missing.
        const int relation = base ? base->ChercherRelation(affichage.Noms[i]) : 0;
        if (!relation) {
          // Its relation left the dictionary: the entry goes.
          affichage.Supprimer(i);
          continue;
        }
        const RepresentationPixel* pixel = affichage.RepresentationsPixel[i];
        // A pixel relation drawn from an attribute shows that attribute after its name, as "name
        // (attribute)".
        if (arbres::RelationPixel(base->Relations[relation]->Type) && pixel && pixel->ModeDessin >= 0 &&
            pixel->NomAttribut[0])
          texte += std::string(" (") + pixel->NomAttribut + ")";
        const bool marque = affichage.MarquesRelation[i] == 1;
        // The mark (MarquesRelation equal to 1) and the visibility together choose one of four
        // icons.
        icone = visible ? (marque ? arbres::kIconeVisibleMarque : arbres::kIconeVisible)
                        : (marque ? arbres::kIconeCacheMarque : arbres::kIconeCache);
        break;
      }
    }
    liste.InsertItem(liste.GetItemCount(), texte.c_str(), icone);
    ++i;
  }
  liste.TuilesPresentes = TuilesPresentes(affichage);
  if (liste.TuilesPresentes) {
    static const char* const sources[] = {"Map (Google)", "Map (Yahoo!)", "Map (Bing)", "Map (DG)"};
    const int f = affichage.Tuiles->Fournisseur;
    // A provider outside 0–3 gets the first label.
    liste.InsertItem(liste.GetItemCount(), f >= 0 && f < 4 ? sources[f] : sources[0],
                     affichage.Tuiles->Visible ? arbres::kIconeVisibleMarque : arbres::kIconeCache);
  }
}

// ---------------------------------------------------------------------------
// Background list.

void CListBoxFond::RemplirListeFonds(SessionBase* base) {
  ResetContent();
  // The list stays empty for no base or a closed one.
  if (!base || !base->Ouverte) return;
  // A remote base reads d_fgr/Contenu.txt under its address when a connection exists; each line
  // adds its first word, and a failed open adds nothing.
  if (base->Distante) {
    CInternetFile* f = nullptr;
    if (base->ConnexionInternet)
      f = base->ConnexionInternet->OpenURL((std::string(base->CheminBase) + "/d_fgr/Contenu.txt").c_str(), 0,
                                           INTERNET_FLAG_TRANSFER_ASCII);
    if (f) {
      char ligne[kLongueurLigneFond + 1];
      while (f->ReadString(ligne, kLongueurLigneFond)) {
        char mot[kLongueurLigneFond + 1] = {};
        // Blank lines give no word and add nothing.
        if (std::sscanf(ligne, "%1024s", mot) == 1) AddString(mot);
      }
      // The file is closed and freed here once read.
      f->Close();
      delete f;
    }
  } else {
    // Names end exactly in ".dxf" or ".DXF".
    const std::string dossier = std::string(base->CheminBase) + "/d_fgr";
    for (const plateforme::EntreeRepertoire& e : plateforme::ListerRepertoire(dossier.c_str())) {
      if (e.repertoire || e.nom == "." || e.nom == "..") continue;
      const std::string& n = e.nom;
      // A name of four characters or fewer has no room for a name before the extension.
      if (n.size() <= 4) continue;
      const std::string fin = n.substr(n.size() - 4);
      if (fin != ".dxf" && fin != ".DXF") continue;
      // A drawing's name fits the entry's 99 characters or is not listed.
      if (n.size() - 4 >= ListeAffichage::kLongueurNom) continue;
      AddString(n.substr(0, n.size() - 4).c_str());
    }
  }
  // The first name is selected so Add works at once.
  if (GetCount() > 0) SetCurSel(0);
}

// ---------------------------------------------------------------------------
// The dialog.

BEGIN_MESSAGE_MAP(CDialogExplorateur, CDialog)
ON_BN_CLICKED(IDC_CATEGORIE_RELATIONS, &CDialogExplorateur::OnChoixCategorie)
ON_BN_CLICKED(IDC_CATEGORIE_IMAGES, &CDialogExplorateur::OnChoixCategorie)
ON_BN_CLICKED(IDC_CATEGORIE_DOCUMENTS, &CDialogExplorateur::OnChoixCategorie)
ON_BN_CLICKED(IDC_CATEGORIE_FONDS, &CDialogExplorateur::OnChoixCategorie)
ON_BN_CLICKED(IDC_CATEGORIE_WMS, &CDialogExplorateur::OnChoixCategorie)
ON_BN_CLICKED(IDC_CATEGORIE_TUILES, &CDialogExplorateur::OnChoixCategorie)
ON_NOTIFY(NM_DBLCLK, IDC_ARBRE_RELATIONS, &CDialogExplorateur::OnDoubleClicArbre)
ON_NOTIFY(NM_RCLICK, IDC_ARBRE_RELATIONS, &CDialogExplorateur::OnClicDroitArbre)
ON_LBN_DBLCLK(IDC_LISTE_FONDS, &CDialogExplorateur::OnChoixFond)
ON_BN_CLICKED(IDC_AJOUTER, &CDialogExplorateur::OnAjouter)
ON_BN_CLICKED(IDC_AJOUTER_DOCUMENT, &CDialogExplorateur::OnAjouterDocument)
ON_NOTIFY(NM_CLICK, IDC_LISTE_COUCHES, &CDialogExplorateur::OnClicListe)
ON_NOTIFY(NM_DBLCLK, IDC_LISTE_COUCHES, &CDialogExplorateur::OnDoubleClicListe)
ON_NOTIFY(NM_RCLICK, IDC_LISTE_COUCHES, &CDialogExplorateur::OnClicDroitListe)
ON_BN_CLICKED(IDC_PROPRIETES, &CDialogExplorateur::OnProprietes)
ON_BN_CLICKED(IDC_SUPPRIMER, &CDialogExplorateur::OnSupprimer)
ON_BN_CLICKED(IDC_TRACER, &CDialogExplorateur::OnTracer)
ON_BN_CLICKED(IDC_TOUT_TRACER, &CDialogExplorateur::OnToutTracer)
ON_BN_CLICKED(IDC_VIDER, &CDialogExplorateur::OnVider)
ON_BN_CLICKED(IDC_OUVRIR_DOCUMENT, &CDialogExplorateur::OnOuvrirDocument)
ON_BN_CLICKED(IDC_MONTER, &CDialogExplorateur::OnMonter)
ON_BN_CLICKED(IDC_DESCENDRE, &CDialogExplorateur::OnDescendre)
END_MESSAGE_MAP()

CDialogExplorateur::CDialogExplorateur(ListeAffichage* liste, CWnd* parent)
    : CDialog(IDD_EXPLORATEUR, parent), Liste(liste) {}

void CDialogExplorateur::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LIBELLE_CHOIX, Libelle);
  DDX_Control(pDX, IDC_OUVRIR_DOCUMENT, BoutonOuvrirDocument);
  DDX_Control(pDX, IDC_AJOUTER, BoutonAjouter);
  DDX_Control(pDX, IDC_AJOUTER_DOCUMENT, BoutonAjouterDocument);
  DDX_Control(pDX, IDC_LISTE_FONDS, ListeFonds);
  DDX_Control(pDX, IDC_ARBRE_RELATIONS, ArbreRelations);
  DDX_Control(pDX, IDC_LISTE_COUCHES, ListeCouches);
  // Categorie is the index of the checked button, in group order, within the radio group that
  // starts with the relations button.
  DDX_Radio(pDX, IDC_CATEGORIE_RELATIONS, Categorie);
}

void CDialogExplorateur::Remplir() {
  if (Liste) RemplirListeExplorateur(ListeCouches, *Liste);
}

BOOL CDialogExplorateur::OnInitDialog() {
  CDialog::OnInitDialog();
  CRect client;
  GetClientRect(&client);
  // Example: a 1920-wide screen and a 400-wide client give x = 1920 − 400 − 200 = 1320, y = 200.
  SetWindowPos(nullptr, Environnement.LargeurEcran - client.Width() - 200, 200, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER);
  ShowWindow(SW_SHOW);
  SessionBase* base = Liste ? Liste->Base : nullptr;
  // The tree lists the base's relations filtered by arbres::kMasqueSaufTables, and the backgrounds
  // list shows the base's drawings.
  ArbreRelations.RemplirRelations(base, arbres::kMasqueSaufTables);
  ListeFonds.RemplirListeFonds(base);
  Remplir();
  AfficherCategorie(kRelations);
  CheminEnAttente.Empty();
  if (Liste && Liste->Nombre > 0) ListeCouches.SelectionnerElement(0);
  // FALSE keeps the focus where SelectionnerElement put it instead of letting the framework
  // choose.
  return FALSE;
}

void CDialogExplorateur::AfficherCategorie(int categorie) {
  const bool relations = categorie == kRelations, fonds = categorie == kFonds;
  ArbreRelations.ShowWindow(relations ? SW_SHOW : SW_HIDE);
  ArbreRelations.EnableWindow(relations);
  ListeFonds.ShowWindow(fonds ? SW_SHOW : SW_HIDE);
  ListeFonds.EnableWindow(fonds);
  // Add serves the tree and the backgrounds list. The other categories use Add document, and
  // switching to one of them drops any pending path.
  if (relations || fonds) {
    BoutonAjouter.ShowWindow(SW_SHOW);
    BoutonAjouter.EnableWindow(TRUE);
    BoutonAjouterDocument.EnableWindow(FALSE);
    Libelle.SetWindowText(relations ? Environnement.Texte("Relations de la base :", "Relaciones de la base :",
                                                          "Database relations:")
                                    : Environnement.Texte("Fonds de la base :", "Fondos de la base :",
                                                          "Graphic layers:"));
    Libelle.ShowWindow(SW_SHOW);
  } else {
    Libelle.ShowWindow(SW_HIDE);
    BoutonAjouter.ShowWindow(SW_HIDE);
    BoutonAjouterDocument.EnableWindow(TRUE);
    CheminEnAttente.Empty();
  }
}

void CDialogExplorateur::OnChoixCategorie() {
  const int avant = Categorie;
  // A refused exchange keeps the old category shown; the panels change only when the value is new.
  if (!UpdateData(TRUE)) return;
  if (Categorie != avant) AfficherCategorie(Categorie);
  // Clicking a file category, even the current one, asks for files again.
  if (Categorie == kImages || Categorie == kDocuments || Categorie == kWms || Categorie == kTuiles)
    OnAjouterDocument();
}

void CDialogExplorateur::TracerEntree(int i) {
  if (DocumentEnEdition(i)) return;
  Fonds.TracerEntree(i);
}

bool CDialogExplorateur::DocumentEnEdition(int i) const {
  // Only a document entry can be the one being edited, and only while a current document is open.
  if (!Liste || i < 0 || i >= Liste->Nombre || Liste->Types[i] != ListeAffichage::GenreDocument ||
      !Liste->Documents[i] || !DocumentCourant.Ouvert)
    return false;
  std::string courant = DocumentCourant.Chemin;
  const std::size_t point = courant.rfind('.');
  const std::size_t barre = courant.find_last_of("/\\");
  // The extension is cut only when the last dot follows the last separator: "C:/cartes/ville.car"
  // becomes "C:/cartes/ville", while "C:/v1.0/ville" stays as it is.
  if (point != std::string::npos && (barre == std::string::npos || point > barre)) courant.erase(point);
  return courant == Joindre(Liste->Documents[i]->Repertoire, Liste->Documents[i]->Nom);
}

void CDialogExplorateur::AjouterRelation() {
  if (!Liste) return;
  const int relation = ArbreRelations.RelationChoisie();
  if (relation < 1) return;
  // The new entry lands at index 0, so row 0 and entry 0 are the new one from here on.
  const int avant = Liste->Nombre;
  Liste->AjouterRelation(relation, 0);
  if (Liste->Nombre == avant) return;  // full: the list said so
  int lu = 0;
  // In explorer mode 1 a stored representation is read first, and a result of 1 skips the
  // properties step.
  if (Environnement.Explorateur == 1) lu = Liste->ChargerRepresentation(0);
  Remplir();
  ListeCouches.SelectionnerElement(0);
  // Otherwise the sheet opens for a new entry (1); cancelling removes the entry and selects the
  // new top row, if one remains.
  if (lu != 1 && !AfficherProprietes(1)) {
    Liste->Supprimer(0);
    Remplir();
    if (ListeCouches.GetItemCount() > 0) ListeCouches.SelectionnerElement(0);
    return;
  }
  TracerEntree(0);
}

void CDialogExplorateur::AjouterFond() {
  if (!Liste) return;
  const int i = ListeFonds.GetCurSel();
  if (i < 0) return;
  CString nom;
  ListeFonds.GetText(i, nom);
  const int avant = Liste->Nombre;
  Liste->AjouterFondDxf(nom.GetString());
  if (Liste->Nombre == avant) return;
  Remplir();
  ListeCouches.SelectionnerElement(0);
  // A background always goes through the properties step, which accepts a DXF entry when its
  // FondsDxf slot is set.
  if (AfficherProprietes(1)) {
    TracerEntree(0);
  } else {
    Liste->Supprimer(0);
    Remplir();
    if (ListeCouches.GetItemCount() > 0) ListeCouches.SelectionnerElement(0);
  }
}

void CDialogExplorateur::OnDoubleClicArbre(NMHDR*, LRESULT* resultat) {
  if (resultat) *resultat = 0;
  AjouterRelation();
}

void CDialogExplorateur::OnChoixFond() { AjouterFond(); }

void CDialogExplorateur::OnAjouter() {
  if (!UpdateData(TRUE)) return;
  if (Categorie == kRelations)
    AjouterRelation();
  else if (Categorie == kFonds)
    AjouterFond();
}

void CDialogExplorateur::OnAjouterDocument() {
  if (!UpdateData(TRUE)) return;
  if (Categorie == kImages || Categorie == kDocuments) {
    const bool images = Categorie == kImages;
    // Documents default to ".car"; images take any of the listed formats.
    CFileDialog choix(TRUE, images ? nullptr : ".car", nullptr,
                      OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT,
                      images ? "Images BMP (*.bmp)|*.bmp|Images JPEG (*.jpg)|*.jpg|Images PNG (*.png)|*.png|Images "
                               "TIFF (*.tif)|*.tif|All files (*.*)|*.*||"
                             : "Documents Vantrel (*.car)|*.car||",
                      this);
    // With multi-selection, the folder and every chosen name are written into this buffer, so
    // together they must fit in its 4096 bytes.
    char noms[kTailleNomsChoisis] = {};
    choix.m_ofn.lpstrFile = noms;
    choix.m_ofn.nMaxFile = sizeof noms;
    if (choix.DoModal() != IDOK) return;
    // Each file chosen in turn is the pending one; one that cannot be added
    // leaves the others to be added.
    for (POSITION position = choix.GetStartPosition(); position;) {
      CheminEnAttente = choix.GetNextPathName(position);
      AjouterFichier();
    }
  } else if (Categorie == kTuiles) {
    // Tiles are not a file, so their settings dialog is shown directly.
    CheminEnAttente.Empty();
    ReglerTuiles();
  } else if (Categorie == kWms) {
    CheminEnAttente.Empty();
    CDialogWMS wms(this);
    if (wms.DoModal() != IDOK) return;
    // The WMS dialog's result path is added like a chosen image.
    CheminEnAttente = wms.CheminResultat.c_str();
    AjouterFichier();
  }
}

void CDialogExplorateur::AjouterFichier() {
  if (CheminEnAttente.IsEmpty() || !Liste) return;
  // Categorie is read from the controls again, since the tests below depend on it.
  if (!UpdateData(TRUE)) return;
  const std::string chemin = CheminEnAttente.GetString();
  std::string repertoire, nom, extension;
  Decouper(chemin, repertoire, nom, extension);
  if (Categorie == kImages || Categorie == kWms) {
    // An image or WMS result is kept only if a ".car" or ".bpw" file of the same name sits beside
    // it. For example, "C:/img/photo.jpg" needs "C:/img/photo.car" or "C:/img/photo.bpw"; without
    // one the path is dropped with no message.
    if (!Existe(Joindre(repertoire, nom + ".car")) && !Existe(Joindre(repertoire, nom + ".bpw"))) {
      CheminEnAttente.Empty();
      return;
    }
    Liste->AjouterImage(chemin.c_str());
    Remplir();
    ListeCouches.SelectionnerElement(0);
  } else if (Categorie == kDocuments) {
    // A document needs at least one of its ".zon", ".pt" or ".lg" files under the chosen name.
    if (!Existe(Joindre(repertoire, nom + ".zon")) && !Existe(Joindre(repertoire, nom + ".pt")) &&
        !Existe(Joindre(repertoire, nom + ".lg"))) {
      CheminEnAttente.Empty();
      return;
    }
    std::string dossier = repertoire;
    // The directory is handed over as a NUL-terminated copy in a writable buffer.
    std::vector<char> tampon(dossier.begin(), dossier.end());
    tampon.push_back('\0');
    Liste->AjouterDocument(nom.c_str(), tampon.data());
    Remplir();
    ListeCouches.SelectionnerElement(0);
    // The document being edited is listed but not drawn.
    if (DocumentEnEdition(0)) return;
  } else {
    // Other categories add no file, and the pending path is dropped.
    CheminEnAttente.Empty();
    return;
  }
  // Reached for images, WMS results and documents not being edited; the new entry is at index 0.
  TracerEntree(0);
  CheminEnAttente.Empty();
}

void CDialogExplorateur::AvertirAucuneEntree() {
  AfxMessageBox(Environnement.Texte("Aucune entrée choisie !", "Ninguna entrada seleccionada !", "No entry selected !"),
                MB_OK | MB_ICONEXCLAMATION);
}

int CDialogExplorateur::AfficherProprietes(int nouvelle) {
  // Returns 1 when the entry's settings were accepted and 0 otherwise. This includes no selection
  // and the tiles row, for which the tile settings dialog opens instead.
  const int i = ListeCouches.ElementSelectionne();
  if (i == -1) {
    AvertirAucuneEntree();
    return 0;
  }
  if (i == kLigneTuiles) {
    ReglerTuiles();
    return 0;
  }
  if (!Liste || i >= Liste->Nombre) return 0;
  SessionBase* base = Liste->Base;
  int resultat = 0;
  switch (Liste->Types[i]) {
    case ListeAffichage::GenreRelation: {
      // The record is found again by name; a relation no longer in the base gives 0.
      RelationCourante = base ? base->ChercherRelation(Liste->Noms[i]) : 0;
      if (RelationCourante < 1) return 0;
      CPropertySheet feuille(Environnement.Texte(" Propriétés cartographiques", " Opciones de diseño cartográfico",
                                                 " Symbology properties"),
                             this);
      // The pages each record calls for, each loaded from its record; their
      // OK writes the records back.
      CPageCartPixel pagePixel;
      CPageCartZone pageZone;
      CPageCartContour pageContour;
      CPageCartLigne pageLigne;
      CPageCartSymbole pageSymbole;
      CPageCartValeurs pageValeurs;
      CPageCartDiagrammes pageDiagrammes;
      // Each page lives on the stack, so it outlives the modal sheet; nouvelle tells the first
      // page of each kind that the entry is new.
      if (Liste->RepresentationsPixel[i]) {
        pagePixel.LireRepresentation(Liste->RepresentationsPixel[i], nouvelle);
        feuille.AddPage(&pagePixel);
      }
      if (Liste->RepresentationsZone[i]) {
        pageZone.LireRepresentation(Liste->RepresentationsZone[i], nouvelle);
        feuille.AddPage(&pageZone);
        pageContour.LireRepresentation(Liste->RepresentationsZone[i]);
        feuille.AddPage(&pageContour);
      }
      if (Liste->RepresentationsLigne[i]) {
        pageLigne.LireRepresentation(Liste->RepresentationsLigne[i], nouvelle);
        feuille.AddPage(&pageLigne);
      }
      if (Liste->RepresentationsSymbole[i]) {
        pageSymbole.LireRepresentation(Liste->RepresentationsSymbole[i], nouvelle);
        feuille.AddPage(&pageSymbole);
        pageValeurs.LireRepresentation(Liste->RepresentationsSymbole[i]);
        feuille.AddPage(&pageValeurs);
        pageDiagrammes.LireRepresentation(Liste->RepresentationsSymbole[i]);
        feuille.AddPage(&pageDiagrammes);
      }
      // With no page to show, the entry counts as accepted.
      if (feuille.GetPageCount() == 0) {
        resultat = 1;
      } else if (feuille.DoModal() == IDOK) {
        resultat = 1;
        if (Liste->RepresentationsPixel[i]) {
          const RepresentationPixel& p = *Liste->RepresentationsPixel[i];
          // After OK the row is relabelled so a changed drawing attribute shows, as
          // RemplirListeExplorateur does; a relation out of range reads "none".
          std::string texte = RelationCourante >= 1 && RelationCourante <= base->NombreRelations
                                  ? base->Relations[RelationCourante]->Nom
                                  : "none";
          if (p.ModeDessin >= 0 && p.NomAttribut[0]) texte += std::string(" (") + p.NomAttribut + ")";
          ListeCouches.SetItemText(i, 0, texte.c_str());
        }
      }
      ListeCouches.SelectionnerElement(i);
      return resultat;
    }
    case ListeAffichage::GenreDocument: {
      DocumentAffiche* document = Liste->Documents[i];
      if (!document) return 0;
      // A true-colour display chooses any colour; a palette display one of
      // its entries, kept as a palette index.
      if (!Environnement.EcranAPalette) {
        CDialogTeinte teinte(document->Couleur, this);
        if (teinte.DoModal() == IDOK) {
          document->Couleur = teinte.Couleur;
          resultat = 1;
        } else {
          // Cancelling either colour dialog toggles whether the document's labels show, and the
          // result stays 0.
          document->AfficherEtiquettes = !document->AfficherEtiquettes;
        }
      } else {
        CDialogCouleurChoisir choix(document->Couleur, this);
        if (choix.DoModal() == IDOK) {
          // The palette index is kept in the form PALETTEINDEX gives, 0x01000000 plus the index's
          // low 16 bits: entry 12 becomes 0x0100000C.
          document->Couleur = 0x01000000u | static_cast<COLORREF>(choix.Index & 0xFFFF);
          resultat = 1;
        } else {
          document->AfficherEtiquettes = !document->AfficherEtiquettes;
        }
      }
      Invalidate(TRUE);
      ListeCouches.SelectionnerElement(i);
      return resultat;
    }
    // A DXF background has no settings here; it counts as accepted when its FondsDxf slot is set.
    case ListeAffichage::GenreFondDxf: return Liste->FondsDxf[i] ? 1 : 0;
    default: return 0;
  }
}

void CDialogExplorateur::MonterEntree() {
  const int a = ListeCouches.ElementSelectionne();
  // The top entry cannot go up, and -1 and the tiles row never move.
  if (!Liste || a < 1 || a >= Liste->Nombre) return;
  Liste->Echanger(a, a - 1);
  Remplir();
  ListeCouches.SelectionnerElement(a - 1);
}

void CDialogExplorateur::DescendreEntree() {
  const int a = ListeCouches.ElementSelectionne();
  // The last list entry cannot go down: with 5 entries, a may be 0 to 3.
  if (!Liste || a < 0 || a > Liste->Nombre - 2) return;
  Liste->Echanger(a, a + 1);
  Remplir();
  ListeCouches.SelectionnerElement(a + 1);
}

void CDialogExplorateur::OnMonter() { MonterEntree(); }
void CDialogExplorateur::OnDescendre() { DescendreEntree(); }

void CDialogExplorateur::OnSupprimer() {
  if (!Liste) return;
  const int a = ListeCouches.ElementSelectionne();
  if (a == -1) return;
  int ligne = 0;
  if (a == kLigneTuiles) {
    // Removing the tiles row only switches the tiles off, and row 0 gets the selection.
    Liste->Tuiles->Afficher = 0;
    Remplir();
  } else {
    Liste->Supprimer(a);
    Remplir();
    // The same row is kept, or the one above when the last row went: deleting row 3 of 4 selects
    // row 2.
    ligne = a < ListeCouches.GetItemCount() ? a : a - 1;
  }
  // An emptied list also clears the canvas, and nothing is redrawn.
  if (ListeCouches.GetItemCount() == 0) {
    OnVider();
    return;
  }
  ListeCouches.SelectionnerElement(ligne);
  Fonds.RedessinerFonds();
}

void CDialogExplorateur::OnTracer() {
  // A refused exchange does not stop the drawing: the entry is read from the
  // list itself.
  (void)UpdateData(TRUE);
  const int a = ListeCouches.ElementSelectionne();
  if (a >= 0) {
    TracerEntree(a);
    ListeCouches.SelectionnerElement(a);
  } else if (a == kLigneTuiles && Liste && Liste->Tuiles && DocumentCanevas && DocumentCanevas->CanevasCree) {
    // The cached tiles as they are, without a refresh.
    Liste->Tuiles->TracerTuiles(&DocumentCanevas->Canevas);
    DocumentCanevas->UpdateAllViews(nullptr, 0, nullptr);
  }
}

void CDialogExplorateur::ReglerTuiles() {
  if (!Liste || !Liste->Tuiles) return;
  ServeurImagesParam& tuiles = *Liste->Tuiles;
  CDialogServeurGoogle dialogue(&tuiles, this);
  if (dialogue.DoModal() != IDOK) return;
  SessionBase* base = Liste->Base;
  // Asking for Web Mercator on a base in another projection switches the base, recomputes the
  // study window for the client size and updates the projection menu's check mark.
  if (dialogue.WebMercator && base && base->ProjectionBase && base->ProjectionBase->Type != kTypeWebMercator) {
    base->ProjectionBase->DefinirWebMercator();
    if (base->FenetreEtudeCourante)
      base->FenetreEtudeCourante->RecalculerProjection(base->ProjectionBase, Environnement.LargeurClient,
                                                       Environnement.HauteurClient);
    if (CMainFrame* cadre = Cadre()) cadre->CocherMenuProjection();
  }
  // Datum correction and detail are kept even when the tiles are switched off.
  tuiles.SansCorrectionDatum = static_cast<unsigned char>(dialogue.SansCorrection != 0);
  tuiles.Detail = dialogue.Detail;
  if (dialogue.Afficher) {
    CDialogServeurGoogle::FournisseurDuRadio(dialogue.Radio, tuiles.Fournisseur, tuiles.TypeCarte);
    // The cache is emptied because the provider or map type may have changed, and then the whole
    // window redraws.
    tuiles.ViderCache();
    tuiles.Afficher = 1;
    Fonds.RedessinerFenetre();
  } else {
    tuiles.Afficher = 0;
  }
  Remplir();
  ListeCouches.SelectionnerElement(0);
}

void CDialogExplorateur::OnToutTracer() {
  Fonds.RedessinerFenetre();
  ListeCouches.SetFocus();
}

void CDialogExplorateur::OnVider() {
  Fonds.EffacerCanevas();
  if (DocumentCanevas) DocumentCanevas->UpdateAllViews(nullptr, 0, nullptr);
  ListeCouches.SetFocus();
}

void CDialogExplorateur::OnProprietes() {
  // Only accepted settings are drawn again, and only for a list entry; the tiles row never is.
  if (AfficherProprietes(0) && ListeCouches.ElementSelectionne() >= 0)
    TracerEntree(ListeCouches.ElementSelectionne());
}

void CDialogExplorateur::OnOuvrirDocument() {
  // A refused exchange does not stop the opening: the entry is read from the
  // list itself.
  (void)UpdateData(TRUE);
  const int a = ListeCouches.ElementSelectionne();
  if (a == -1) {
    AvertirAucuneEntree();
    return;
  }
  if (!Liste || a < 0 || a >= Liste->Nombre || Liste->Types[a] != ListeAffichage::GenreDocument ||
      !Liste->Documents[a])
    return;
  // An open document that refuses to close stops the opening, and the explorer stays open.
  if (DocumentCourant.Ouvert && !DocumentCourant.Fermer()) return;
  CMainFrame* cadre = Cadre();
  if (cadre) {
    cadre->MettreAJourTitre();
    // No tool stays active across the change of document.
    cadre->ChoisirModeOutil(ModeAucun);
  }
  const std::string chemin = Joindre(Liste->Documents[a]->Repertoire, Liste->Documents[a]->Nom);
  if (DocumentCourant.LireDocument(chemin.c_str())) {
    if (cadre) cadre->MettreAJourTitre();
    Fonds.RedessinerFenetre();
    // A successful read closes the explorer as if OK had been pressed; a failed read leaves it
    // open.
    CDialog::OnOK();
  }
}

void CDialogExplorateur::OnClicListe(NMHDR*, LRESULT* resultat) {
  if (resultat) *resultat = 0;
  const int a = ListeCouches.ElementSelectionne();
  // Open document is enabled only for a document row; it is disabled for no selection, the tiles
  // row and other entries.
  BoutonOuvrirDocument.EnableWindow(Liste && a >= 0 && a < Liste->Nombre &&
                                    Liste->Types[a] == ListeAffichage::GenreDocument);
}

void CDialogExplorateur::OnDoubleClicListe(NMHDR*, LRESULT* resultat) {
  if (resultat) *resultat = 0;
  if (ListeCouches.ElementSelectionne() != -1) AfficherProprietes(0);
}

void CDialogExplorateur::OnClicDroitListe(NMHDR*, LRESULT* resultat) {
  if (resultat) *resultat = 0;
  if (!Liste) return;
  const int a = ListeCouches.ElementSelectionne();
  if (a == -1) return;
  if (a == kLigneTuiles) {
    // A right-click toggles visibility, either of the tiles or of the entry, and then redraws the
    // whole window.
    Liste->Tuiles->Visible = !Liste->Tuiles->Visible;
  } else {
    Liste->Visibles[a] = !Liste->Visibles[a];
  }
  Remplir();
  // The tiles row is always the last row, so it is selected again there.
  ListeCouches.SelectionnerElement(a == kLigneTuiles ? ListeCouches.GetItemCount() - 1 : a);
  Fonds.RedessinerFenetre();
}

void CDialogExplorateur::OnClicDroitArbre(NMHDR*, LRESULT* resultat) {
  if (resultat) *resultat = 0;
  SessionBase* base = Liste ? Liste->Base : nullptr;
  HTREEITEM element = ArbreRelations.GetNextItem(nullptr, TVGN_CARET);
  if (!base || !element) return;
  int relation = static_cast<int>(ArbreRelations.GetItemData(element));
  if (relation == 0) {
    // A refused relation carries 0: its name follows the "%3d. " prefix.
    const CString texte = ArbreRelations.GetItemText(element);
    if (texte.GetLength() <= 5) return;
    // Example: "  7. ROUTES" gives "ROUTES".
    relation = base->ChercherRelation(texte.GetString() + 5);
  }
  // A metadata page is shown only for a relation whose PositionBloc is set, and only if
  // "d_meta/<name>.htm" exists in the base folder; otherwise nothing shows.
  if (relation < 1 || relation > base->NombreRelations || !base->Relations[relation] ||
      !base->Relations[relation]->PositionBloc)
    return;
  const std::string page = std::string(base->CheminBase) + "/d_meta/" + base->Relations[relation]->Nom + ".htm";
  if (!Existe(page)) return;
  // Mode 0 makes the control 800 × 800, and the window around it is set to 807 × 833 at (300,
  // 150).
  if (!NavigateurMetadonnees.AfficherPage(page.c_str(), 0, AfxGetMainWnd())) return;
  NavigateurMetadonnees.SetWindowPos(nullptr, 300, 150, 807, 833, SWP_NOZORDER);
  NavigateurMetadonnees.ShowWindow(SW_SHOW);
}

BOOL CDialogExplorateur::PreTranslateMessage(MSG* pMsg) {
  // Keys sent to the layer list move or delete the selected entry instead of moving the selection.
  // Every key press there is consumed, so no key reaches the list itself.
  if (pMsg->message == WM_KEYDOWN && pMsg->hwnd == ListeCouches.GetSafeHwnd()) {
    switch (pMsg->wParam) {
      case VK_UP:
        ListeCouches.SetFocus();
        MonterEntree();
        break;
      case VK_DOWN:
        ListeCouches.SetFocus();
        DescendreEntree();
        break;
      case VK_DELETE:
        ListeCouches.SetFocus();
        OnSupprimer();
        break;
      default: break;
    }
    return TRUE;
  }
  return CDialog::PreTranslateMessage(pMsg);
}
