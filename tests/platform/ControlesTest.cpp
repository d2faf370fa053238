// List and tree controls, sliders and up-down arrows, tips, keys seen by
// PreTranslateMessage, and the common file dialogs.
#include "platform/Controles.h"
#include "platform/DataExchange.h"
#include "platform/Dialog.h"
#include "platform/Fichier.h"
#include "platform/FileDialog.h"
#include "platform/ListCtrl.h"
#include "platform/ModeleDialogue.h"
#include "platform/ObjetsGdi.h"
#include "platform/PiloteDialogue.h"
#include "platform/ToolTipCtrl.h"
#include "platform/TreeCtrl.h"
#include "tests/common/Test.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using plateforme::Pilote;
using namespace plateforme;

namespace {

// Template of the test dialog: a tree, a report list, a slider, a number edit followed by an
// up-down control, a progress bar, and OK and Cancel. −1 marks the labels that no code looks up.
// UDS_AUTOBUDDY makes the up-down take the control just before it, the edit 1170, as its buddy.
const ControleModele kControles[] = {
    {1140, CTRL_ARBRE, nullptr, TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT | WS_TABSTOP},
    {1150, CTRL_LISTE_VUE, nullptr, LVS_REPORT | LVS_SHOWSELALWAYS | WS_TABSTOP},
    {-1, CTRL_STATIQUE, "Quality:"},
    {1160, CTRL_CURSEUR, nullptr, TBS_AUTOTICKS | WS_TABSTOP},
    {-1, CTRL_STATIQUE, "Columns:"},
    {1170, CTRL_EDITION, "", ES_NUMBER | WS_TABSTOP},
    {1171, CTRL_COMPTEUR, nullptr, UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS},
    {1180, CTRL_PROGRESSION, nullptr},
    {IDOK, CTRL_BOUTON, "OK", BS_DEFPUSHBUTTON},
    {IDCANCEL, CTRL_BOUTON, "Cancel"},
};
// Its id 9201 is the one CDialogControles passes to CDialog. The count comes from the array, so a
// control added there needs no other change.
const ModeleDialogue kModele{9201, "Controls", kControles, std::size(kControles)};

// Registers the template once before the tests run, since each CDialogControles looks it up by id.
class Modeles : public ::testing::Environment {
 public:
  void SetUp() override { EnregistrerModeleDialogue(&kModele); }
};
// AddGlobalTestEnvironment takes ownership of the environment. The pointer is kept only so that
// the call runs during static initialisation.
const auto* const g_modeles = ::testing::AddGlobalTestEnvironment(new Modeles);

// The dialog records what it is told, so the tests can check the order and content of
// notifications: tree selections, double clicks, list state changes, slider codes and keys.
class CDialogControles : public CDialog {
 public:
  CDialogControles() : CDialog(9201) {}
  CTreeCtrl Arbre;
  CListCtrl Liste;
  CSliderCtrl Curseur;
  std::vector<DWORD_PTR> Choix;    // item data of each tree selection change
  int DoubleClics = 0;
  std::vector<std::pair<int, UINT>> Changements;  // list items and their new state
  // Scroll codes from the slider only.
  std::vector<UINT> Defilements;
  // Escape presses swallowed by PreTranslateMessage.
  int Touches = 0;
  // WM_SYSKEYDOWN messages seen.
  int Alt = 0;
  // Binds the template's tree, list and slider to the members the tests use.
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Control(pDX, 1140, Arbre);
    DDX_Control(pDX, 1150, Liste);
    DDX_Control(pDX, 1160, Curseur);
  }
  // Sees keys before the dialog's default handling. Escape is counted, and returning TRUE stops
  // it, so the dialog does not end. Every other message, Enter included, goes on to the base
  // class.
  BOOL PreTranslateMessage(MSG* m) override {
    if (m->message == WM_SYSKEYDOWN) ++Alt;
    if (m->message == WM_KEYDOWN && m->wParam == VK_ESCAPE) {
      ++Touches;
      return TRUE;  // Esc does not close this dialog
    }
    return CDialog::PreTranslateMessage(m);
  }
  // The bar pointer is compared with the slider member, so only the slider's codes are kept.
  void OnHScroll(UINT code, UINT, CScrollBar* barre) override {
    if (reinterpret_cast<CWnd*>(barre) == &Curseur) Defilements.push_back(code);
  }
  // lParam of the new item is the value given by SetItemData, so the tests see 1 or 2 rather than
  // a handle.
  afx_msg void OnChoix(NMHDR* nm, LRESULT*) {
    auto* tv = reinterpret_cast<NMTREEVIEW*>(nm);
    Choix.push_back(static_cast<DWORD_PTR>(tv->itemNew.lParam));
  }
  afx_msg void OnDouble(NMHDR*, LRESULT*) { ++DoubleClics; }
  // Records the row and its new state for each list change.
  afx_msg void OnElement(NMHDR* nm, LRESULT*) {
    auto* lv = reinterpret_cast<NMLISTVIEW*>(nm);
    Changements.emplace_back(lv->iItem, lv->uNewState);
  }
  DECLARE_MESSAGE_MAP()
};

// Notifications are routed by control id, so these ids must match the template's.
BEGIN_MESSAGE_MAP(CDialogControles, CDialog)
ON_NOTIFY(TVN_SELCHANGED, 1140, &CDialogControles::OnChoix)
ON_NOTIFY(NM_DBLCLK, 1140, &CDialogControles::OnDouble)
ON_NOTIFY(LVN_ITEMCHANGED, 1150, &CDialogControles::OnElement)
ON_WM_HSCROLL()
END_MESSAGE_MAP()

TEST(Controles, TreeItemsParentsSelectionAndNotifications) {
  CDialogControles d;
  Pilote p = Pilote::Ouvrir(d);
  HTREEITEM racine = d.Arbre.InsertItem("Base", 0, 0);
  HTREEITEM groupe = d.Arbre.InsertItem("Limites", 8, 8, racine);
  HTREEITEM communes = d.Arbre.InsertItem("  1. Communes", 3, 3, groupe);
  HTREEITEM routes = d.Arbre.InsertItem("  2. Routes", 5, 5, racine);
  d.Arbre.SetItemData(communes, 1);
  d.Arbre.SetItemData(routes, 2);
  // TVI_FIRST puts the new item before the children already there, which gives the order avant,
  // groupe, routes.
  HTREEITEM avant = d.Arbre.InsertItem("  0. Avant", racine, TVI_FIRST);
  d.Arbre.Expand(racine, TVE_EXPAND);

  EXPECT_EQ(d.Arbre.GetRootItem(), racine);
  EXPECT_EQ(d.Arbre.GetChildItem(racine), avant);
  EXPECT_EQ(d.Arbre.GetNextSiblingItem(avant), groupe);
  EXPECT_EQ(d.Arbre.GetNextSiblingItem(groupe), routes);
  EXPECT_EQ(d.Arbre.GetParentItem(communes), groupe);
  // The count includes nested items: base, avant, groupe, communes and routes.
  EXPECT_EQ(d.Arbre.GetCount(), 5u);
  EXPECT_EQ(d.Arbre.GetItemState(racine, TVIS_EXPANDED), static_cast<UINT>(TVIS_EXPANDED));
  // Nothing is selected yet, so the caret query returns null.
  EXPECT_EQ(d.Arbre.GetNextItem(nullptr, TVGN_CARET), nullptr);
  int image, choisie;
  d.Arbre.GetItemImage(routes, image, choisie);
  EXPECT_EQ(image, 5);

  // Selects as the user would, by the texts from the root down. The leading spaces are part of the
  // texts.
  ASSERT_TRUE(p.ChoisirNoeud(1140, {"Base", "Limites", "  1. Communes"}));
  EXPECT_EQ(d.Arbre.GetSelectedItem(), communes);
  EXPECT_EQ(d.Arbre.GetItemData(d.Arbre.GetNextItem(nullptr, TVGN_CARET)), 1u);
  // A selection made from code also notifies, so Choix holds the data of communes (1) and then of
  // routes (2).
  d.Arbre.SelectItem(routes);  // from code too, as in Windows
  p.DoubleCliquer(1140);
  EXPECT_EQ(d.Choix, (std::vector<DWORD_PTR>{1, 2}));
  EXPECT_EQ(d.DoubleClics, 1);
  EXPECT_EQ(d.Arbre.GetItemText(routes), "  2. Routes");
  // Deleting groupe takes its child communes with it: 5 − 2 = 3.
  d.Arbre.DeleteItem(groupe);
  EXPECT_EQ(d.Arbre.GetCount(), 3u);
}

TEST(Controles, ListControlColumnsSubItemsAndSelection) {
  CDialogControles d;
  Pilote p = Pilote::Ouvrir(d);
  d.Liste.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  // InsertColumn returns the index at which it placed the column.
  EXPECT_EQ(d.Liste.InsertColumn(0, "Layer", LVCFMT_LEFT, 120), 0);
  EXPECT_EQ(d.Liste.InsertColumn(1, "Kind", LVCFMT_LEFT, 80), 1);
  for (int i = 0; i < 4; ++i) {
    char texte[16];
    std::snprintf(texte, sizeof texte, "layer %d", i);
    int n = d.Liste.InsertItem(i, texte, i);
    d.Liste.SetItemText(n, 1, i % 2 ? "image" : "relation");
    d.Liste.SetItemData(n, static_cast<DWORD_PTR>(100 + i));
  }
  // Inserting at row 0 shifts the four layers down. Row 2 is now layer 1, whose kind is image (1
  // is odd) and whose data is 101.
  EXPECT_EQ(d.Liste.InsertItem(0, "first"), 0);
  EXPECT_EQ(d.Liste.GetItemCount(), 5);
  EXPECT_EQ(d.Liste.GetItemText(2, 1), "image");
  EXPECT_EQ(d.Liste.GetItemData(2), 101u);
  // With no row selected the search returns −1.
  EXPECT_EQ(d.Liste.GetNextItem(-1, LVNI_SELECTED), -1);

  // The user's choice of row 3 and a selection of row 1 from code both stay selected, since the
  // list has no single-selection style.
  p.Choisir(1150, 3);
  d.Liste.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(d.Liste.GetSelectedCount(), 2u);
  std::vector<int> choisis;
  // Enumeration goes in row order, so row 1 comes before row 3 even though it was selected last.
  for (POSITION pos = d.Liste.GetFirstSelectedItemPosition(); pos;) choisis.push_back(d.Liste.GetNextSelectedItem(pos));
  EXPECT_EQ(choisis, (std::vector<int>{1, 3}));
  EXPECT_EQ(d.Changements.front(), (std::pair<int, UINT>{3, LVIS_SELECTED}));
  EXPECT_EQ(d.Changements.back(), (std::pair<int, UINT>{1, LVIS_SELECTED}));
  // Removing the inserted row 0 brings layer 0 back to the top.
  d.Liste.DeleteItem(0);
  EXPECT_EQ(d.Liste.GetItemText(0, 0), "layer 0");
  EXPECT_TRUE(d.Liste.DeleteAllItems());
  EXPECT_EQ(d.Liste.GetItemCount(), 0);
}

TEST(Controles, SliderUpDownAndProgress) {
  CDialogControles d;
  Pilote p = Pilote::Ouvrir(d);
  d.Curseur.SetRange(0, 100);
  d.Curseur.SetPos(75);
  EXPECT_EQ(d.Curseur.GetPos(), 75);
  EXPECT_TRUE(d.Defilements.empty()) << "a position set by code is not notified";

  auto* compteur = static_cast<CSpinButtonCtrl*>(d.GetDlgItem(1171));
  compteur->SetRange(1, 3);
  // UDS_SETBUDDYINT writes the position into the buddy edit as text.
  compteur->SetPos(2);
  EXPECT_EQ(p.Texte(1170), "2") << "the buddy edit shows the position";
  EXPECT_EQ(compteur->GetBuddy(), d.GetDlgItem(1170));
  p.Taper(1170, "3");
  EXPECT_EQ(compteur->GetPos32(), 3) << "the position follows the buddy's number";

  auto* barre = static_cast<CProgressCtrl*>(d.GetDlgItem(1180));
  // Range 0–10 with step 4: two steps give 4 and then 8. The third step would reach 12, past 10,
  // so the position starts over at 12 − 10 = 2.
  barre->SetRange32(0, 10);
  barre->SetStep(4);
  barre->StepIt();
  barre->StepIt();
  EXPECT_EQ(barre->GetPos(), 8);
  barre->StepIt();
  EXPECT_EQ(barre->GetPos(), 2) << "a step past the end starts over";
}

TEST(Controles, KeysReachPreTranslateMessageFirst) {
  CDialogControles d;
  Pilote p = Pilote::Ouvrir(d);
  // Escape sent to the list control still passes through the dialog's PreTranslateMessage, which
  // swallows it.
  p.Touche(1150, VK_ESCAPE);
  EXPECT_EQ(d.Touches, 1);
  EXPECT_FALSE(p.Termine()) << "the dialog took Esc before the default handling";
  // The Alt key, sent as a system key with no control target, arrives as WM_SYSKEYDOWN and is
  // counted.
  p.Touche(0, VK_MENU, true);
  EXPECT_EQ(d.Alt, 1);
  // Enter in the edit is not taken by the dialog. It triggers the default push button, which ends
  // the dialog with IDOK.
  p.Touche(1170, VK_RETURN);
  EXPECT_TRUE(p.Termine());
  EXPECT_EQ(p.Resultat(), IDOK);
}

TEST(Controles, ToolTipsFollowActivation) {
  CDialogControles d;
  Pilote p = Pilote::Ouvrir(d);
  CToolTipCtrl bulles;
  // The tip control is created on the dialog before any tool is added.
  ASSERT_TRUE(bulles.Create(&d));
  bulles.AddTool(d.GetDlgItem(1170), "Number of columns");
  EXPECT_EQ(TexteBulle(d.GetDlgItem(1170)), "Number of columns");
  // While deactivated, the control reports no text for its tools. Activating it again brings the
  // tools back, and UpdateTipText then replaces the text.
  bulles.Activate(FALSE);
  EXPECT_EQ(TexteBulle(d.GetDlgItem(1170)), "");
  bulles.Activate(TRUE);
  bulles.UpdateTipText("Columns", d.GetDlgItem(1170));
  EXPECT_EQ(TexteBulle(d.GetDlgItem(1170)), "Columns");
  MSG m{};
  // Relaying an empty message adds no tool, so the count stays at the one tool added.
  bulles.RelayEvent(&m);
  EXPECT_EQ(bulles.GetToolCount(), 1);
}

TEST(Controles, ImageListsCutBitmapStripsAndFeedListsAndTrees) {
  // A strip of three 2 x 2 images: red, white (the mask colour), blue.
  std::vector<std::uint32_t> pixels(6 * 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 6; ++x) pixels[static_cast<std::size_t>(y * 6 + x)] = x < 2 ? 0xFF0000u : x < 4 ? 0xFFFFFFu : 0x0000FFu;
  CBitmap bande;
  ASSERT_TRUE(bande.CreateBitmap(6, 2, 1, 32, pixels.data()));
  CImageList images;
  // Images are 2 × 2, with room for 3 and growth by 1. The mask flag lets Add take white as the
  // transparent colour.
  ASSERT_TRUE(images.Create(2, 2, ILC_COLOR32 | ILC_MASK, 3, 1));
  // Add cuts the strip, 6 pixels wide, into 6 / 2 = 3 images and returns the index of the first
  // one, 0.
  EXPECT_EQ(images.Add(&bande, RGB(255, 255, 255)), 0);
  EXPECT_EQ(images.GetImageCount(), 3);

  CDialogControles d;
  Pilote p = Pilote::Ouvrir(d);
  // SetImageList returns the list it replaces, which is none the first time.
  EXPECT_EQ(d.Liste.SetImageList(&images, LVSIL_SMALL), nullptr);
  EXPECT_EQ(d.Liste.GetImageList(LVSIL_SMALL), &images);
  d.Liste.InsertItem(0, "with image", 2);
  LVITEM e{};
  e.mask = LVIF_IMAGE;
  e.iItem = 0;
  // The mask asks for the image index only, and it comes back as 2, the index given at insertion.
  ASSERT_TRUE(d.Liste.GetItem(&e));
  EXPECT_EQ(e.iImage, 2);
  d.Arbre.SetImageList(&images, TVSIL_NORMAL);
  d.Arbre.InsertItem("item", 1, 1);
  EXPECT_EQ(d.Arbre.GetCount(), 1u);
  // A push button shows a bitmap.
  auto* bouton = static_cast<CButton*>(d.GetDlgItem(IDOK));
  bouton->SetBitmap(bande);
  // GetBitmap returns the same handle that the CBitmap wraps.
  EXPECT_EQ(bouton->GetBitmap(), static_cast<HBITMAP>(bande));
}

// ---------------------------------------------------------------------------

TEST(Controles, FileDialogAnswersAndPathParts) {
  // Answers are queued and taken in order by the next dialogs: a path for the open, a name without
  // an extension for the save, then a cancel.
  test::Dialogues().RepondreFichier("/data/docs/routes.car");
  test::Dialogues().RepondreFichier("/data/docs/limites");
  test::Dialogues().AnnulerFichier();
  CFileDialog ouvrir(TRUE, "car", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                     "Documents (*.car)|*.car|All files (*.*)|*.*||");
  ASSERT_EQ(ouvrir.DoModal(), IDOK);
  EXPECT_EQ(ouvrir.GetPathName(), "/data/docs/routes.car");
  EXPECT_EQ(ouvrir.GetFileName(), "routes.car");
  // GetFileExt gives the extension without its dot, and GetFileTitle gives the name without the
  // extension.
  EXPECT_EQ(ouvrir.GetFileExt(), "car");
  EXPECT_EQ(ouvrir.GetFileTitle(), "routes");

  CFileDialog enregistrer(FALSE, "shp", "export", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "Shapefile|*.shp||");
  ASSERT_EQ(enregistrer.DoModal(), IDOK);
  EXPECT_EQ(enregistrer.GetPathName(), "/data/docs/limites.shp") << "the default extension is added";

  CFileDialog annule(TRUE);
  EXPECT_EQ(annule.DoModal(), IDCANCEL);

  // Given with its dot, as the program gives ".car": added once.
  test::Dialogues().RepondreFichier("/data/docs/limites");
  // A default extension given with its dot still yields a single dot: limites.car.
  CFileDialog point(FALSE, ".car", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "Documents (*.car)|*.car||");
  ASSERT_EQ(point.DoModal(), IDOK);
  EXPECT_EQ(point.GetPathName(), "/data/docs/limites.car");

  // Every dialog shown is recorded, the cancelled one too. That makes four: the open, the save,
  // the cancelled open and the save with .car.
  const auto& montres = test::Dialogues().Fichiers();
  ASSERT_EQ(montres.size(), 4u);
  EXPECT_TRUE(montres[0].ouvrir);
  EXPECT_EQ(montres[0].filtre, "Documents (*.car)|*.car|All files (*.*)|*.*||");
  EXPECT_EQ(montres[1].nomInitial, "export");
  EXPECT_FALSE(montres[1].ouvrir);
  // Flags passed at construction reach the record unchanged.
  EXPECT_TRUE(montres[1].drapeaux & OFN_OVERWRITEPROMPT);
}

// A file dialog given no folder starts where the user last chose a file in
// the program, else in the current folder; its own folder, or the folder of
// its initial name, comes first.
TEST(Controles, FileDialogStartsWhereTheUserLastChoseAFile) {
  const std::string racine = test::Temporaire();
  const std::string a = racine + "/a", b = racine + "/b";
  test::Executer("mkdir -p '" + a + "' '" + b + "'");
  // Starts from an empty record list, so the Fichiers().back() checks below see only this test's
  // dialogs.
  test::Dialogues().Effacer();
  test::Dialogues().RepondreFichier(a + "/routes.car");
  // This first choice in a sets the folder that later dialogs start in.
  CFileDialog ouvrir(TRUE, "car");
  ASSERT_EQ(ouvrir.DoModal(), IDOK);

  struct Cas {
    const char* quoi;
    const char* repertoire;  // the dialog's own folder
    std::string nom;         // its initial name
    std::string choisi;      // what the user picks
    std::string depart;      // where it must start
  } cas[] = {
      {"after a choice", nullptr, "", b + "/limites.car", a},
      {"after another", nullptr, "export", a + "/x.car", b},
      {"its own folder first", b.c_str(), "", a + "/y.car", b},
      {"its name's folder first", nullptr, b + "/z.car", b + "/z.car", b},
  };
  // Each case chooses a file, so each sets where the next case starts. The starts are a, then b,
  // then b for its own folder although a was remembered, then b for the folder in its name.
  for (const Cas& c : cas) {
    test::Dialogues().RepondreFichier(c.choisi);
    CFileDialog d(FALSE, "car", c.nom.empty() ? nullptr : c.nom.c_str());
    // The folder is null for all but the third case, so otherwise only the remembered folder or
    // the name's folder decides.
    d.m_ofn.lpstrInitialDir = c.repertoire;
    ASSERT_EQ(d.DoModal(), IDOK) << c.quoi;
    EXPECT_EQ(test::Dialogues().Fichiers().back().repertoireDepart, c.depart) << c.quoi;
  }
  // The folder gone: the current folder.
  test::Executer("rm -rf '" + b + "'");
  test::Dialogues().AnnulerFichier();
  CFileDialog apres(TRUE);
  EXPECT_EQ(apres.DoModal(), IDCANCEL);
  EXPECT_EQ(test::Dialogues().Fichiers().back().repertoireDepart, plateforme::RepertoireCourant());
}

// On screen: the dialog opens in that folder, and the date column of its
// detailed list is as wide as the dates it shows.
TEST(Controles, FileDialogOnScreenStartsThereAndShowsWholeDates) {
  const std::string dossier = test::Temporaire() + "/documents";
  test::Executer("mkdir -p '" + dossier + "' && touch '" + dossier + "/routes.car'");
  // The folder is remembered as if the user had chosen a file there, so the real dialog opens in
  // it.
  plateforme::RetenirRepertoireChoisi(dossier + "/routes.car", false);
  // Null makes DoModal show a real Qt dialog instead of answering from the script. The script is
  // set back before any check runs.
  plateforme::DefinirPiloteModal(nullptr);
  QString repertoire;
  int largeurDate = -1, texteDate = -1;
  // Timers use this object as their context, so none outlives the test.
  QObject garde;
  QElapsedTimer montre;
  montre.start();
  // Polls every 20 ms for the modal QFileDialog and its tree view. Once the first row shows a
  // non-empty date in column 3, it lets the header settle with processEvents. It then reads the
  // column width and the date text's pixel width, and rejects the dialog so that DoModal returns.
  std::function<void()> regarder = [&] {
    auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    auto* liste = d ? d->findChild<QTreeView*>() : nullptr;
    if (d && liste) {
      repertoire = d->directory().absolutePath();
      d->setViewMode(QFileDialog::Detail);
      const QModelIndex racine = liste->rootIndex();
      QAbstractItemModel* modele = liste->model();
      const QString date = modele->rowCount(racine) > 0 ? modele->index(0, 3, racine).data().toString() : QString();
      if (!date.isEmpty()) {
        QApplication::processEvents();
        largeurDate = liste->header()->sectionSize(3);
        texteDate = liste->fontMetrics().horizontalAdvance(date);
        d->reject();
        return;
      }
    }
    // After 10 s the dialog is rejected anyway so the test ends. texteDate then stays −1, and the
    // assertion below reports it.
    if (montre.elapsed() > 10000) {
      if (d) d->reject();
      return;
    }
    // Re-arms itself. The std::function is captured by reference and lives until DoModal returns.
    QTimer::singleShot(20, &garde, regarder);
  };
  QTimer::singleShot(0, &garde, regarder);
  CFileDialog ouvrir(TRUE, "car");
  const INT_PTR r = ouvrir.DoModal();
  plateforme::DefinirPiloteModal(&test::Dialogues());
  EXPECT_EQ(r, IDCANCEL);
  EXPECT_EQ(repertoire.toStdString(), dossier);
  ASSERT_GT(texteDate, 0) << "the list never showed the file";
  EXPECT_GE(largeurDate, texteDate);
}

// Names typed in the name box are taken as typed, as the dialog shows them
// or not: a PNG typed under the filter "Images BMP (*.bmp)" is chosen with
// the BMP typed beside it, names in other folders are each taken whole, a
// name with an ending of its own keeps it. What the dialog cannot take it
// says, and stays open (the script then cancels it): a name not there where
// the file must exist, several names where it takes one (before the
// question on replacing the first), a choice the caller's buffer cannot hold.
TEST(Controles, FileDialogTakesTheNamesTyped) {
  // Builds a folder with BMP, PNG and .car files, a subfolder and a sibling folder, so names can
  // be typed relative, through .., or absolute.
  const std::string racine = test::Temporaire();
  const std::string dossier = racine + "/images";
  test::Executer("mkdir -p '" + dossier + "/sous' '" + racine + "/autres' && cd '" + dossier +
                 "' && touch Europe.bmp Asie.bmp Afrique.png Doc5.car sous/Sud.bmp ../autres/Nord.bmp");
  const char* filtre = "Images BMP (*.bmp)|*.bmp|Images PNG (*.png)|*.png|All files (*.*)|*.*||";
  const DWORD doit = OFN_FILEMUSTEXIST, plusieurs = OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT;
  const std::string absent = "Oceanie.png\nFile not found.\nPlease verify the correct file name was given.";
  const std::string unSeul = "Un seul fichier peut être choisi ici : tapez un seul nom.";
  struct Cas {
    const char* quoi;
    BOOL ouvrir;
    DWORD drapeaux;
    const char* extension;  // the default one
    std::string tapes;
    std::vector<std::string> choisis;  // from the dialog's folder as typed, or absolute; none: not taken
    std::string boite;                 // what the dialog says, empty nothing
    DWORD taille = 0;                  // the caller's buffer, 0 the dialog's own
  } cas[] = {
      {"a BMP and a PNG the filter hides", TRUE, plusieurs, nullptr, "\"Europe.bmp\" \"Afrique.png\"",
       {"Afrique.png", "Europe.bmp"}, ""},
      {"two BMP", TRUE, plusieurs, nullptr, "\"Europe.bmp\" \"Asie.bmp\"", {"Asie.bmp", "Europe.bmp"}, ""},
      {"a PNG alone", TRUE, doit, nullptr, "Afrique.png", {"Afrique.png"}, ""},
      {"names in other folders", TRUE, plusieurs, nullptr, "\"Europe.bmp\" \"sous/Sud.bmp\" \"../autres/Nord.bmp\"",
       {"Europe.bmp", "sous/Sud.bmp", racine + "/autres/Nord.bmp"}, ""},
      {"an absolute path beside a name", TRUE, plusieurs, nullptr, "\"Asie.bmp\" \"" + racine + "/autres/Nord.bmp\"",
       {"Asie.bmp", racine + "/autres/Nord.bmp"}, ""},
      {"a BMP and a name not there", TRUE, plusieurs, nullptr, "\"Europe.bmp\" \"Oceanie.png\"", {}, absent},
      {"a name not there alone", TRUE, doit, nullptr, "Oceanie.png", {}, absent},
      {"two names where the dialog opens one", TRUE, doit, nullptr, "\"Europe.bmp\" \"Asie.bmp\"", {}, unSeul},
      {"two names where the dialog saves one", FALSE, OFN_OVERWRITEPROMPT, ".car", "\"Doc5\" \"Doc6\"", {}, unSeul},
      {"a name with another ending", FALSE, OFN_OVERWRITEPROMPT, ".car", "Carte.v2", {"Carte.v2"}, ""},
      {"a name without ending", FALSE, OFN_OVERWRITEPROMPT, ".car", "Carte", {"Carte.car"}, ""},
      {"more than the caller's buffer holds", TRUE, plusieurs, nullptr, "\"Europe.bmp\" \"Asie.bmp\"", {},
       "Les fichiers choisis sont trop nombreux ou leurs noms trop longs.", 30},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    // Each case starts with no message boxes recorded. When a box is expected, one OK is queued to
    // answer it.
    test::Boites().Effacer();
    if (!c.boite.empty()) test::Boites().Repondre(IDOK);
    test::Dialogues().RepondreNomsTapes(c.tapes);
    CFileDialog d(c.ouvrir, c.extension, nullptr, OFN_HIDEREADONLY | c.drapeaux, filtre);
    d.m_ofn.lpstrInitialDir = dossier.c_str();
    // The vector has at least one element so that data() is usable. The buffer is handed to the
    // dialog only when a size is given.
    std::vector<char> tampon(c.taille ? c.taille : 1);
    if (c.taille) {
      d.m_ofn.lpstrFile = tampon.data();
      d.m_ofn.nMaxFile = c.taille;
    }
    const INT_PTR r = d.DoModal();
    // Refused input leaves the dialog open until the script cancels it, hence IDCANCEL whenever
    // nothing is expected.
    EXPECT_EQ(r, c.choisis.empty() ? IDCANCEL : IDOK);
    std::vector<std::string> choisis;
    // At most ten paths are read, so a position that never ends cannot hang the test.
    if (r == IDOK)
      for (POSITION p = d.GetStartPosition(); p && choisis.size() < 10;)
        choisis.push_back(d.GetNextPathName(p).GetString());
    std::sort(choisis.begin(), choisis.end());
    std::vector<std::string> attendus;
    // Expected names starting with / are absolute, and the others are relative to the dialog's
    // folder. Both lists are sorted, since the order of the typed names need not be kept.
    for (const std::string& nom : c.choisis) attendus.push_back(nom[0] == '/' ? nom : dossier + "/" + nom);
    std::sort(attendus.begin(), attendus.end());
    EXPECT_EQ(choisis, attendus);
    // With one name, the single path is also what GetPathName returns.
    if (c.choisis.size() == 1) {
      EXPECT_EQ(d.GetPathName(), attendus.front());
    }
    std::vector<std::string> boites;
    for (const BoiteMontree& b : test::Boites().Boites()) boites.push_back(b.texte);
    // Exactly the one expected message is shown, or none.
    EXPECT_EQ(boites, c.boite.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.boite});
  }
}

TEST(Controles, OldStyleDialogWithItsOwnTemplateChoosesAFolder) {
  // The program's folder chooser: an open-file dialog named "rien" whose
  // chosen path is cut before the file name.
  test::Dialogues().RepondreRepertoire("/data/captures/");
  // Setting OFN_ENABLETEMPLATE and clearing OFN_EXPLORER selects the old-style dialog that the
  // program uses to choose a folder.
  CFileDialog d(TRUE, nullptr, "rien", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
  d.m_ofn.Flags |= OFN_ENABLETEMPLATE;
  d.m_ofn.Flags &= ~static_cast<DWORD>(OFN_EXPLORER);
  d.m_ofn.lpstrTitle = "Directory";
  ASSERT_EQ(d.DoModal(), IDOK);
  std::string chemin = d.m_ofn.lpstrFile;
  EXPECT_EQ(chemin, "/data/captures/rien");
  // nFileOffset points at the file name: 15 for /data/captures/rien. The first 14 characters are
  // therefore the folder without its slash.
  EXPECT_EQ(chemin.substr(0, d.m_ofn.nFileOffset - 1u), "/data/captures");
  EXPECT_EQ(test::Dialogues().Fichiers().back().titre, "Directory");
}

// Several files chosen at once land in the caller's buffer as the folder
// and each name, NUL separated and ended by two NULs; one file alone is its
// full path. The enumeration gives back each full path in turn.
TEST(Controles, FileDialogWithMultipleSelectionFillsTheCallersBuffer) {
  struct Cas {
    const char* quoi;
    DWORD drapeaux;
    std::vector<std::string> choisis;
    std::string tampon;  // the buffer up to its final NUL, that NUL included
    std::vector<std::string> chemins;
  };
  const DWORD plusieurs = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT;
  // Two files: /data/images is 12 characters, then a NUL, nord.png 8, a NUL, sud.png 7 and a NUL,
  // which makes 30. The closing NUL makes 31. In the root the folder is / alone, followed by the
  // names.
  const Cas cas[] = {
      {"two files", plusieurs, {"/data/images/nord.png", "/data/images/sud.png"},
       std::string("/data/images\0nord.png\0sud.png\0", 30) + '\0',
       {"/data/images/nord.png", "/data/images/sud.png"}},
      {"three in the root", plusieurs, {"/a.car", "/b.car", "/c"}, std::string("/\0a.car\0b.car\0c\0", 16) + '\0',
       {"/a.car", "/b.car", "/c"}},
      {"one file", plusieurs, {"/data/images/nord.png"}, std::string("/data/images/nord.png\0", 22),
       {"/data/images/nord.png"}},
      {"without the flag", OFN_HIDEREADONLY, {"/data/images/nord.png"}, std::string("/data/images/nord.png\0", 22),
       {"/data/images/nord.png"}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    // The buffer is filled with x so the check sees exactly how far the dialog wrote. The leading
    // NUL means no initial name.
    char noms[100];
    std::memset(noms, 'x', sizeof noms);
    noms[0] = '\0';
    test::Dialogues().RepondreFichiers(c.choisis);
    CFileDialog d(TRUE, nullptr, nullptr, c.drapeaux, "Images PNG (*.png)|*.png||");
    d.m_ofn.lpstrFile = noms;
    d.m_ofn.nMaxFile = sizeof noms;
    ASSERT_EQ(d.DoModal(), IDOK);
    // Only the prefix up to and including the final NUL is compared.
    EXPECT_EQ(std::string(noms, c.tampon.size()), c.tampon);
    std::vector<std::string> chemins;
    for (POSITION pos = d.GetStartPosition(); pos && chemins.size() < 10;)
      chemins.push_back(d.GetNextPathName(pos).GetString());
    EXPECT_EQ(chemins, c.chemins);
    // The first name follows the folder.
    EXPECT_EQ(d.GetFileName(), c.chemins[0].substr(c.chemins[0].find_last_of('/') + 1));
    // The multiple-selection flag reaches the dialog as given, set or not.
    EXPECT_EQ(test::Dialogues().Fichiers().back().drapeaux & OFN_ALLOWMULTISELECT,
              c.drapeaux & OFN_ALLOWMULTISELECT);
  }
  // Nothing chosen: nothing to enumerate.
  CFileDialog vide(TRUE, nullptr, nullptr, plusieurs);
  // Without DoModal nothing was chosen, so there is no first position.
  EXPECT_EQ(vide.GetStartPosition(), nullptr);
}

// On screen the dialog takes several existing files; their names come back
// in the program's code page.
TEST(Controles, FileDialogOnScreenTakesSeveralFiles) {
  const std::string dossier = test::Temporaire() + "/plusieurs";
  // One of the names is written in UTF-8 on disk.
  test::Executer("mkdir -p '" + dossier + "' && touch '" + dossier + "/nord.png' '" + dossier + "/c\xC3\xB4te.png'");
  plateforme::DefinirPiloteModal(nullptr);
  QFileDialog::FileMode mode = QFileDialog::AnyFile;
  QObject garde;
  QElapsedTimer montre;
  montre.start();
  std::function<void()> choisir = [&] {
    auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    // The name box is found by its object name, fileNameEdit.
    auto* nom = d ? d->findChild<QLineEdit*>("fileNameEdit") : nullptr;
    if (d && nom) {
      mode = d->fileMode();
      // Both names are typed in quotes, as a user types them to pick several.
      nom->setText(QString::fromUtf8("\"nord.png\" \"c\xC3\xB4te.png\""));
      static_cast<QDialog*>(d)->accept();  // the file dialog's own, as its Open button
      return;
    }
    if (montre.elapsed() > 10000) {
      if (d) d->reject();
      return;
    }
    QTimer::singleShot(20, &garde, choisir);
  };
  QTimer::singleShot(0, &garde, choisir);
  char noms[4096] = {};
  CFileDialog d(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT);
  d.m_ofn.lpstrFile = noms;
  d.m_ofn.nMaxFile = sizeof noms;
  d.m_ofn.lpstrInitialDir = dossier.c_str();
  const INT_PTR r = d.DoModal();
  plateforme::DefinirPiloteModal(&test::Dialogues());
  // Multiple selection together with must-exist makes the Qt dialog ask for existing files.
  EXPECT_EQ(mode, QFileDialog::ExistingFiles);
  ASSERT_EQ(r, IDOK);
  std::vector<std::string> chemins;
  for (POSITION pos = d.GetStartPosition(); pos && chemins.size() < 10;)
    chemins.push_back(d.GetNextPathName(pos).GetString());
  // The two-byte UTF-8 character on disk comes back as the single byte 0xF4 of the program's code
  // page.
  EXPECT_EQ(chemins, (std::vector<std::string>{dossier + "/nord.png", dossier + "/c\xF4te.png"}));
}

// A choice that does not fit the buffer fails as a cancel, and leaves no
// part of itself there; one character more and it fits.
TEST(Controles, FileDialogChoiceLargerThanTheBufferIsRefused) {
  struct Cas {
    const char* quoi;
    DWORD drapeaux;
    std::vector<std::string> choisis;
    std::size_t requis;  // characters the choice takes, NULs included
  };
  // Several: /d, NUL, nord.png, NUL, sud.png, NUL and the closing NUL take 3 + 9 + 8 + 1 = 21
  // characters. One: /d/nord.png and its NUL take 12.
  const Cas cas[] = {
      {"several", OFN_ALLOWMULTISELECT, {"/d/nord.png", "/d/sud.png"}, 3 + 9 + 8 + 1},
      {"one", 0, {"/d/nord.png"}, 12},
  };
  for (const Cas& c : cas) {
    // One character short must be refused, and the exact size must fit.
    for (std::size_t taille : {c.requis - 1, c.requis}) {
      SCOPED_TRACE(std::string(c.quoi) + " in " + std::to_string(taille));
      std::vector<char> noms(taille, 'x');
      test::Dialogues().RepondreFichiers(c.choisis);
      CFileDialog d(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | c.drapeaux);
      d.m_ofn.lpstrFile = noms.data();
      d.m_ofn.nMaxFile = static_cast<DWORD>(taille);
      const bool tient = taille == c.requis;
      EXPECT_EQ(d.DoModal(), tient ? IDOK : IDCANCEL);
      const std::string contenu(noms.begin(), noms.end());
      // When the choice fits, nord starts at index 3 either way: after /d and its NUL, or after
      // /d/.
      EXPECT_EQ(contenu.find("nord"), tient ? 3u : std::string::npos);
      if (!tient) {
        // A refused choice leaves a NUL at the first character, nothing to enumerate and no path
        // to read back.
        EXPECT_EQ(noms[0], '\0');
        EXPECT_EQ(d.GetStartPosition(), nullptr);
        EXPECT_EQ(d.GetPathName(), "");
      }
    }
  }
}

// Several files answered where the dialog takes one: a fault of the test's
// script, reported, and the dialog cancelled.
TEST(Controles, SeveralFilesAnsweredToASingleFileDialogAreReported) {
  // A private script whose hook for unexpected events collects the reports instead of failing, so
  // the test can check their text.
  ScriptModal script;
  std::vector<std::string> signales;
  script.surImprevue = [&](const std::string& quoi) { signales.push_back(quoi); };
  DefinirPiloteModal(&script);
  script.RepondreFichiers({"/d/a.car", "/d/b.car"});
  CFileDialog ouvrir(TRUE, "car");
  const INT_PTR resultat = ouvrir.DoModal();
  script.RepondreFichiers({"/d/a.car", "/d/b.car"});
  // A save dialog takes one file even with OFN_ALLOWMULTISELECT.
  CFileDialog enregistrer(FALSE, "car", nullptr, OFN_ALLOWMULTISELECT);
  const INT_PTR resultatEnregistrer = enregistrer.DoModal();
  // The shared script is set back before the checks run.
  DefinirPiloteModal(&test::Dialogues());
  EXPECT_EQ(resultat, IDCANCEL);
  EXPECT_EQ(resultatEnregistrer, IDCANCEL);
  EXPECT_EQ(signales, (std::vector<std::string>{"open-file dialog answered with several files where it takes one",
                                                "save-file dialog answered with several files where it takes one"}));
}

// Windows filters are description|pattern pairs ended by ||. Each pair becomes one Qt filter,
// joined to the next by ;;, and the ; between patterns becomes a space. The patterns are added in
// parentheses to a bare description, so Images gains (*.bmp *.tif *.jpg), while Documents (*.car)
// comes out as it was. A missing || and an empty string are both accepted.
TEST(Controles, FilterStringsBecomeQtFilters) {
  struct Cas {
    const char* windows;
    const char* qt;
  };
  const Cas cas[] = {
      {"Documents (*.car)|*.car|All files (*.*)|*.*||", "Documents (*.car);;All files (*.*)"},
      {"Images|*.bmp;*.tif;*.jpg||", "Images (*.bmp *.tif *.jpg)"},
      {"Text|*.txt", "Text (*.txt)"},
      {"", ""},
  };
  for (const Cas& c : cas) EXPECT_EQ(FiltreQt(c.windows), c.qt) << c.windows;
}

}  // namespace
