/*
 * Builds the Shapefile import dialog and the Shapefile page of the split wizard around one
 * OptionsShapefile, whose handlers take the hosting window so the same code enables or greys that
 * window's controls. On opening, the shape type decides which document kinds can be chosen and the
 * ".dbf" fields are listed. In the dialog, the datum and projection come from the ".prj" and are
 * compared with the open database's datum. Clicking a field lists its first values and decides
 * whether a key prefix applies; OK or Finish go through Valider. The import dialog also paints a
 * preview of the chosen mask, which LireApercuMasque reduces from the mask's run-coded rows.
 */
#include "import/DialogImporterShapefile.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/Utilitaires.h"
#include "database/SessionBase.h"
#include "document/LiensDocument.h"
#include "geodesy/DialogHelmert.h"
#include "geodesy/DialogMolodensky.h"
#include "geodesy/TextePrj.h"
#include "import/DialoguesImport.h"
#include "import/LecteurShapefile.h"
#include "platform/Curseur.h"
#include "platform/DC.h"
#include "platform/DataExchange.h"
#include "platform/Fichier.h"
#include "platform/MessageBox.h"
#include "resources/IdentifiantsImport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The field icons come from one bitmap resource cut into images 18 pixels wide, with white masked
// out; the kIcone values are indices into that strip.
constexpr UINT kBitmapChamps = 184;
constexpr int kLargeurIcone = 18;
constexpr COLORREF kBlanc = RGB(255, 255, 255);
constexpr int kIconeTexte = 12, kIconeNombre = 15, kIconeAutre = 1;
// The mask preview, client pixels.
constexpr int kApercuX = 280, kApercuY = 500, kApercuCote = 120;

// A control the window lacks is passed over.
void Activer(CWnd& w, int id, bool actif) {
  if (CWnd* c = w.GetDlgItem(id)) c->EnableWindow(actif ? TRUE : FALSE);
}

// The kind of document a shape type allows: only points, zones or lines
// (lines chosen), only zones; -1 for none.
int GenreSelonType(CWnd& w, const char* base) {
  // A shape type that cannot be read stays 0 and falls to the default: every kind radio is greyed
  // and -1 is returned, which Valider later refuses.
  LecteurShapefile lecteur((std::string(base) + ".shp").c_str());
  int type = 0;
  if (lecteur.LireTypeForme()) type = lecteur.TypeForme;
  bool zone = false, ligne = false, point = false;
  int genre = -1;
  switch (type) {
    case 1: case 8: case 11: case 18: case 21: case 28:
      point = true;
      genre = 2;
      break;
    case 3: case 13: case 23:
      zone = ligne = true;
      genre = 1;
      break;
    case 5: case 15: case 25:
      zone = true;
      genre = 0;
      break;
    default:
      break;
  }
  // The three radios follow m_Genre's order through DDX_Radio: IDC_SHP_GENRE is 0 (zone), the next
  // is 1 (line) and the last is 2 (point).
  Activer(w, IDC_SHP_GENRE, zone);
  Activer(w, IDC_SHP_GENRE + 1, ligne);
  Activer(w, IDC_SHP_GENRE + 2, point);
  return genre;
}

}  // namespace

// A null base becomes empty; coordinates start in decimal degrees on WGS84 until the combos or the
// ".prj" say otherwise.
OptionsShapefile::OptionsShapefile(const char* base) : m_Base(base ? base : "") {
  m_Projection.DefinirDegresDecimaux();
  m_Datum.InitialiserWgs84();
}

// The DDX_Control calls attach the list and combo members to their controls, so any call on those
// members needs this to have run once, as the base OnInitDialog does.
void OptionsShapefile::Echanger(CDataExchange* pDX) {
  DDX_Control(pDX, IDC_SHP_CHAMPS, m_ListeChamps);
  DDX_Control(pDX, IDC_SHP_VALEURS, m_ListeValeurs);
  DDX_Control(pDX, IDC_SHP_DATUM, m_ComboDatum);
  DDX_Control(pDX, IDC_SHP_PROJECTION, m_ComboProjection);
  DDX_Check(pDX, IDC_SHP_NOMINAL, m_Nominal);
  DDX_Check(pDX, IDC_SHP_CHANGER_DATUM, m_ChangerDatum);
  DDX_Radio(pDX, IDC_SHP_MOLODENSKY, m_Transformation);
  DDX_Text(pDX, IDC_SHP_PREFIXE, m_Prefixe);
  DDX_Radio(pDX, IDC_SHP_GENRE, m_Genre);
  DDX_Text(pDX, IDC_SHP_NOMBRE, m_TexteNombre);
}

bool OptionsShapefile::InitialiserChamps(CWnd& w) {
  // The image list is made once and kept, so a second call only refills the field list.
  if (!m_Icones) {
    m_Icones = std::make_unique<CImageList>();
    m_Icones->Create(kBitmapChamps, kLargeurIcone, 1, kBlanc);
    m_ListeChamps.SetImageList(m_Icones.get(), LVSIL_SMALL);
  }
  m_Genre = GenreSelonType(w, m_Base);
  LecteurShapefile lecteur((std::string(m_Base) + ".shp").c_str());
  // A set that is not read was said by the reading of its shape type.
  if (lecteur.Refuse()) return false;
  std::FILE* f = plateforme::OuvrirFichier(lecteur.CheminDbf, "rb");
  if (!f) {
    AfficherErreurOuverture(lecteur.CheminDbf);
    return false;
  }
  TableDbf table;
  table.Lire(f);
  std::fclose(f);
  // Old rows are removed so that a second call does not append to them; each field's icon tells
  // its type: text for 'C', number for 'N', another for the rest.
  m_ListeChamps.DeleteAllItems();
  int i = 0;
  for (const TableDbf::Champ& c : table.Champs)
    m_ListeChamps.InsertItem(i++, c.Nom, c.Type == 'C' ? kIconeTexte : c.Type == 'N' ? kIconeNombre : kIconeAutre);
  // No field is selected after a refill, so the key state returns to its default and the prefix is
  // enabled.
  m_Champ = -1;
  m_ChampCles = 1;
  Activer(w, IDC_SHP_PREFIXE, true);
  // This is a bare number for now: the callers' OnInitDialog reads it back with atoi and rewrites
  // it as a sentence.
  m_TexteNombre.Format("%d", table.NombreEnregistrements);
  return true;
}

void OptionsShapefile::InitialiserDatum(CWnd&) {
  m_ComboDatum.Remplir();
  m_ComboDatum.SelectionnerDatum(m_Datum.Nom);
  m_ComboProjection.Remplir();
  m_ComboProjection.SelectionnerType(m_Projection.TypeEffectif());
}

// Both transformation radios follow the datum-change box, so they are greyed whenever no change is
// asked for.
void OptionsShapefile::ActiverRadiosDatum(CWnd& w) {
  Activer(w, IDC_SHP_MOLODENSKY, m_ChangerDatum != 0);
  Activer(w, IDC_SHP_HELMERT, m_ChangerDatum != 0);
}

void OptionsShapefile::CliquerChamp(CWnd& w) {
  // The controls are read first so the nominal box keeps what the user set; the prefix is then
  // emptied and shown empty before the values are read.
  if (!w.UpdateData(TRUE)) return;
  m_ListeValeurs.ResetContent();
  Activer(w, IDC_SHP_PREFIXE, true);
  m_Prefixe.Empty();
  m_ChampCles = 1;
  // This is -1 when the click left nothing selected, and the value list then stays empty.
  m_Champ = m_ListeChamps.GetNextItem(-1, LVNI_SELECTED);
  w.UpdateData(FALSE);
  if (m_Champ >= 0) {
    LecteurShapefile lecteur((std::string(m_Base) + ".shp").c_str());
    if (std::FILE* f = lecteur.Refuse() ? nullptr : plateforme::OuvrirFichier(lecteur.CheminDbf, "rb")) {
      TableDbf table;
      if (table.Lire(f) && m_Champ < static_cast<int>(table.Champs.size())) {
        const char type = table.Champs[static_cast<std::size_t>(m_Champ)].Type;
        // A numeric field gives values rather than keys (m_ChampCles 0); any other type gives
        // keys.
        m_ChampCles = type == 'N' ? 0 : 1;
        // At most kValeursMontrees records are read, and a deleted record uses up one of them
        // without adding a line, so 200 records with 3 deleted show 197 values.
        for (int r = 0; r < kValeursMontrees && r < table.NombreEnregistrements; ++r) {
          if (!table.LireEnregistrement(f)) break;
          if (table.EstSupprime()) continue;
          std::string texte = table.TexteChamp(m_Champ);
          // The text is copied into a zero-terminated buffer because SupprimerEspaces is given a
          // writable char pointer.
          std::vector<char> t(texte.begin(), texte.end());
          t.push_back('\0');
          SupprimerEspaces(t.data());
          m_ListeValeurs.AddString(t.data());
        }
      }
      std::fclose(f);
    }
  }
  // The prefix goes with keys: it stays enabled for a non-numeric field, or for a numeric one when
  // the nominal box is checked.
  Activer(w, IDC_SHP_PREFIXE, m_ChampCles || m_Nominal);
}

void OptionsShapefile::CliquerNominal(CWnd& w) {
  if (!w.UpdateData(TRUE)) return;
  Activer(w, IDC_SHP_PREFIXE, m_ChampCles || m_Nominal);
}

bool OptionsShapefile::Valider(CWnd&) {
  // A value of -1 comes from a shape type that GenreSelonType does not map.
  if (m_Genre < 0) {
    AfxMessageBox(Environnement.Texte("Type de Shapefile non supporté !", "Tipo de Shapefile no implementado !",
                                      "Type of Shapefile not implemented !"));
    return false;
  }
  // The selection is read again here rather than taken from the last click.
  m_Champ = m_ListeChamps.GetNextItem(-1, LVNI_SELECTED);
  if (m_Champ < 0) {
    switch (AfxMessageBox(
        Environnement.Texte(
            "Aucun attribut choisi ! Voulez-vous créer un attribut nominal (NON va créer un attribut numérique) ?",
            "Ningún atributo seleccionado ! Desea crear un atributo nominal (NO va crear un atributo numerico) ?",
            "No attribute selected ! Do you want to create a nominal attribute (NO will create a numeric atribute) ?"),
        MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2)) {
      // YES makes a nominal attribute (-1) and NO a numeric one (-2); Cancel or closing keeps the
      // window open.
      case IDYES:
        m_Champ = -1;
        break;
      case IDNO:
        m_Champ = -2;
        break;
      default:
        return false;
    }
  }
  return true;
}

void OptionsShapefile::ChoisirProjection() { ChoisirProjectionImport(m_ComboProjection, m_Projection); }

// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogImporterShapefile, CDialog)
  ON_NOTIFY(NM_CLICK, IDC_SHP_CHAMPS, &CDialogImporterShapefile::OnCliquerChamp)
  ON_BN_CLICKED(IDC_SHP_NOMINAL, &CDialogImporterShapefile::OnNominal)
  ON_BN_CLICKED(IDC_SHP_CHANGER_DATUM, &CDialogImporterShapefile::OnChangerDatum)
  ON_BN_CLICKED(IDC_SHP_MOLODENSKY, &CDialogImporterShapefile::OnMolodensky)
  ON_BN_CLICKED(IDC_SHP_HELMERT, &CDialogImporterShapefile::OnHelmert)
  ON_BN_CLICKED(IDC_SHP_TESTER, &CDialogImporterShapefile::OnTester)
  ON_CBN_SELCHANGE(IDC_SHP_DATUM, &CDialogImporterShapefile::OnChoisirDatum)
  ON_CBN_SELCHANGE(IDC_SHP_PROJECTION, &CDialogImporterShapefile::OnChoisirProjection)
  ON_BN_CLICKED(IDC_SHP_MASQUE, &CDialogImporterShapefile::OnMasque)
  ON_LBN_SELCHANGE(IDC_SHP_MASQUES, &CDialogImporterShapefile::OnChoisirMasque)
  ON_WM_PAINT()
END_MESSAGE_MAP()

CDialogImporterShapefile::CDialogImporterShapefile(const char* base, CWnd* pParent)
    : CDialog(IDD_IMPORT_SHAPEFILE, pParent), m_Options(base) {}

// The base exchange comes first, then the shared options, then the mask box and the selected
// mask's name.
void CDialogImporterShapefile::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_SHP_MASQUES, m_ListeMasques);
  m_Options.Echanger(pDX);
  DDX_Check(pDX, IDC_SHP_MASQUE, m_Masque);
  DDX_LBString(pDX, IDC_SHP_MASQUES, m_NomMasque);
}

// The datum change as the Shapefile's datum and the database's allow: off
// and greyed for the same datum; for another one, on when its shifts are
// known, else (changerSiConnu) off with Helmert chosen and no shift.
void CDialogImporterShapefile::DatumSelonBase(bool zeroSiInconnu) {
  OptionsShapefile& o = m_Options;
  if (BaseOuverte.DatumReconnu) {
    o.m_ComboDatum.EnableWindow(TRUE);
    if (o.m_Datum.EstEgal(BaseOuverte.DatumBase)) {
      o.m_ChangerDatum = 0;
      Activer(*this, IDC_SHP_CHANGER_DATUM, false);
    } else {
      Activer(*this, IDC_SHP_CHANGER_DATUM, true);
      // When the datum differs from the database's, the change is checked only if the Shapefile
      // datum's shifts are given; for a datum without them, zeroSiInconnu also picks Helmert and
      // zeroes the shifts.
      o.m_ChangerDatum = o.m_Datum.DecalagesDonnes ? 1 : 0;
      if (!o.m_Datum.DecalagesDonnes && zeroSiInconnu) {
        o.m_Transformation = 1;
        o.m_Datum.Dx = o.m_Datum.Dy = o.m_Datum.Dz = 0.0;
      }
    }
  } else {
    o.m_ComboDatum.EnableWindow(FALSE);
    Activer(*this, IDC_SHP_CHANGER_DATUM, false);
    o.m_ChangerDatum = 0;
  }
  o.ActiverRadiosDatum(*this);
}

BOOL CDialogImporterShapefile::OnInitDialog() {
  // The base call runs DoDataExchange, which attaches the lists and combos that the steps below
  // fill.
  CDialog::OnInitDialog();
  // The mask preview is painted at fixed client pixels: a control laid out
  // across them ends short of them.
  for (int id : {IDC_SHP_CHAMPS, IDC_SHP_VALEURS, IDC_SHP_NOMINAL, IDC_SHP_PREFIXE, IDC_SHP_MASQUE, IDC_SHP_MASQUES,
                 IDC_SHP_DATUM, IDC_SHP_PROJECTION}) {
    CWnd* c = GetDlgItem(id);
    if (!c) continue;
    RECT r;
    c->GetWindowRect(&r);
    ScreenToClient(&r);
    if (r.left < kApercuX - 6 && r.right > kApercuX - 6 && r.top <= kApercuY && r.bottom >= kApercuY - kApercuCote)
      c->MoveWindow(r.left, r.top, kApercuX - 6 - r.left, r.bottom - r.top);
  }
  OptionsShapefile& o = m_Options;
  o.InitialiserDatum(*this);
  // The datum combo shows WGS84 first and the datum change is set from it; the ".prj" below may
  // change both.
  DatumSelonBase(true);
  // Without the ".dbf", the dialog stays open but the count sentence, the ".prj" and the masks are
  // not set up.
  if (!o.InitialiserChamps(*this)) return TRUE;
  // The ".prj": datum and projection of the coordinates.
  LecteurShapefile lecteur((std::string(o.m_Base) + ".shp").c_str());
  const std::string prj = lecteur.CheminPrj;
  if (o.m_Datum.LirePrj(prj.c_str())) {
    o.m_ComboDatum.SelectionnerDatum(o.m_Datum.Nom);
    // Passing false keeps the shifts and the transformation that a datum read from the file
    // carries, instead of zeroing them.
    if (BaseOuverte.DatumReconnu) DatumSelonBase(false);
  }
  if (LirePrj(o.m_Projection, prj.c_str())) o.m_ComboProjection.SelectionnerType(o.m_Projection.TypeEffectif());
  // The count left by InitialiserChamps is read back and turned into a sentence in the interface
  // language.
  CString nombre = o.m_TexteNombre;
  o.m_TexteNombre.Format(Environnement.Texte("Ce Shapefile contient %d objets.", "Este Shapefile tiene %d objetos.",
                                             "This Shapefile contains %d objects."),
                         std::atoi(nombre));
  m_ListeMasques.RemplirListeMasques();
  m_ListeMasques.EnableWindow(m_Masque ? TRUE : FALSE);
  // This pushes every member to the controls, including the datum change and the radios set above.
  UpdateData(FALSE);
  return TRUE;
}

void CDialogImporterShapefile::OnCliquerChamp(NMHDR*, LRESULT* resultat) {
  if (resultat) *resultat = 0;
  m_Options.CliquerChamp(*this);
}

void CDialogImporterShapefile::OnNominal() { m_Options.CliquerNominal(*this); }

void CDialogImporterShapefile::OnChangerDatum() {
  OptionsShapefile& o = m_Options;
  if (!UpdateData(TRUE)) return;
  if (o.m_ChangerDatum && !o.m_Datum.DecalagesDonnes) {
    // No known shifts: the seven parameters are asked for.
    o.m_Transformation = 1;
    CDialogHelmert helmert(o.m_Helmert, this);
    // Cancelling the Helmert dialog unchecks the box again, so the change is not left on without
    // parameters.
    if (helmert.DoModal() != IDOK) o.m_ChangerDatum = 0;
  }
  o.ActiverRadiosDatum(*this);
  UpdateData(FALSE);
}

void CDialogImporterShapefile::OnMolodensky() {
  OptionsShapefile& o = m_Options;
  const CDatum& b = BaseOuverte.DatumBase;
  // The dialog gets both the Shapefile datum's shifts and the database datum's; only OK writes the
  // entered shifts back into m_Datum.
  CDialogMolodensky dialogue(o.m_Datum.Dx, o.m_Datum.Dy, o.m_Datum.Dz, b.Dx, b.Dy, b.Dz, this);
  if (dialogue.DoModal() == IDOK) {
    o.m_Datum.Dx = dialogue.m_DxEntree;
    o.m_Datum.Dy = dialogue.m_DyEntree;
    o.m_Datum.Dz = dialogue.m_DzEntree;
  }
}

void CDialogImporterShapefile::OnHelmert() {
  CDialogHelmert dialogue(m_Options.m_Helmert, this);
  dialogue.DoModal();
}

void CDialogImporterShapefile::OnTester() {
  double xmin, ymin, xmax, ymax;
  {
    // The wait cursor is scoped so that it ends before the message box shows.
    CWaitCursor attente;
    LecteurShapefile lecteur((std::string(m_Options.m_Base) + ".shp").c_str());
    lecteur.CalculerEmprise(xmin, ymin, xmax, ymax);
  }
  char texte[300];
  std::snprintf(texte, sizeof texte,
                "Shapefile co-ordinates :\n\nX min : %.2lf\nX max : %.2lf\n\nY min : %.2lf\nY max : %.2lf", xmin, xmax,
                ymin, ymax);
  AfxMessageBox(texte, MB_ICONINFORMATION);
}

void CDialogImporterShapefile::OnChoisirDatum() {
  OptionsShapefile& o = m_Options;
  if (!UpdateData(TRUE)) return;
  o.m_ComboDatum.LireDatum(o.m_Datum);
  // The projection takes the new datum's ellipsoid so that the two stay matched.
  o.m_Projection.DefinirEllipsoide(o.m_Datum.Ellipsoide);
  if (BaseOuverte.DatumReconnu) {
    DatumSelonBase(true);
    if (!o.m_ChangerDatum) o.ActiverRadiosDatum(*this);
  }
  UpdateData(FALSE);
}

void CDialogImporterShapefile::OnChoisirProjection() { m_Options.ChoisirProjection(); }

void CDialogImporterShapefile::OnMasque() {
  if (!UpdateData(TRUE)) return;
  m_ListeMasques.EnableWindow(m_Masque ? TRUE : FALSE);
  // Repainting makes the preview appear or disappear with the box.
  Invalidate();
}

void CDialogImporterShapefile::OnChoisirMasque() { Invalidate(); }

// The data are read once and checked by Valider, and EndDialog then closes the dialog with IDOK
// directly.
void CDialogImporterShapefile::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (!m_Options.Valider(*this)) return;
  EndDialog(IDOK);
}

bool LireApercuMasque(const char* dossier, const char* nom, unsigned char apercu[121][121], int& lignes) {
  // The table is cleared and the row count set to 0 first, so every early return leaves an empty
  // preview.
  lignes = 0;
  for (int j = 0; j <= kApercuCote; ++j)
    for (int i = 0; i <= kApercuCote; ++i) apercu[j][i] = 0;
  const std::string base = std::string(dossier) + "/" + nom;
  std::FILE* description = plateforme::OuvrirFichier((base + ".car").c_str(), "rt");
  if (!description) return false;
  double a, b, c;
  int colonnes = 0, rangees = 0;
  // Three numbers come before the column and row counts; only the counts are used.
  const bool lu = std::fscanf(description, "%lf %lf", &a, &b) == 2 && std::fscanf(description, "%lf", &c) == 1 &&
                  std::fscanf(description, "%d", &colonnes) == 1 && std::fscanf(description, "%d", &rangees) == 1;
  std::fclose(description);
  std::FILE* raster = plateforme::OuvrirFichier((base + ".msk").c_str(), "rt");
  // Only a file that does not open gives false; OnPaint then draws neither pixels nor frame.
  if (!raster) return false;
  // Sizes a mask cannot have are nothing to preview.
  if (!lu || colonnes < 1 || rangees < 1 || colonnes > 1000000 || rangees > 1000000) {
    std::fclose(raster);
    return true;
  }
  // The work follows the bytes read, not the size the description declares:
  // a row is counted run by run, and only the rows shown are kept, as the
  // preview's columns they touch.
  const double s = rangees / static_cast<double>(kApercuCote);
  // One scale s, taken from the row count, maps both axes: column i covers cells [floor(i·s),
  // floor((i+1)·s)), at least one cell. With 240 rows, s is 2 and column 3 covers cells 6 and 7;
  // with 60 rows, s is 0.5 and columns 0 and 1 both cover cell 0.
  int debut[kApercuCote + 1], finCellules[kApercuCote + 1];  // cells [debut, fin) of each preview column
  for (int i = 0; i <= kApercuCote; ++i) {
    debut[i] = static_cast<int>(std::floor(i * s));
    // A column that starts past the mask's columns ends at colonnes, below its own start, so it is
    // never marked.
    finCellules[i] = std::min(colonnes, std::max(debut[i] + 1, static_cast<int>(std::floor((i + 1) * s))));
  }
  unsigned char rangee[kApercuCote + 1] = {};  // the source row `lue`, by preview column
  // lue is the last source row consumed from the file, or -1 before any.
  int lue = -1;
  bool fin = false;
  for (int j = 0; j <= kApercuCote && !fin; ++j) {
    const int source = static_cast<int>(std::floor(j * s));
    // Preview row j shows source row floor(j·s). With 60 rows, row 120 would need source row 60,
    // which does not exist, so the loop stops with 120 rows.
    if (source >= rangees) break;
    // Forwards only: the rows in between are read past; a mask of fewer
    // rows than the preview shows a row again from memory.
    while (lue < source) {
      // Only the row being read into place is recorded, and its buffer is cleared just before.
      const bool montree = lue + 1 == source;
      if (montree) std::fill(std::begin(rangee), std::end(rangee), 0);
      int remplies = 0, colonne = 0;
      // A row ends when its runs cover colonnes cells; a run longer than what remains is cut, and
      // its rest is not carried to the next row.
      while (remplies < colonnes) {
        int valeur, longueur;
        // Each run is a value and a length followed by one separator skipped by %*c. A failed read
        // ends the whole preview, keeping the rows copied so far and dropping the partial one.
        if (std::fscanf(raster, "%d %d%*c", &valeur, &longueur) != 2) {
          fin = true;
          break;
        }
        // A run of zero or negative length is skipped.
        if (longueur < 1) continue;
        const int n = std::min(longueur, colonnes - remplies);
        if (montree && valeur == 1) {
          // The columns whose cells meet [remplies, remplies + n): both
          // ends of the columns' cells grow with the column.
          while (colonne <= kApercuCote && finCellules[colonne] <= remplies) ++colonne;
          // With s at 2, a run of 1s over cells 5 to 8 first moves colonne past columns 0 and 1
          // (ending at 2 and 4) and stops at 2 (ending at 6). It then marks columns 2, 3 and 4,
          // whose starts 4, 6 and 8 are below 9.
          for (int i = colonne; i <= kApercuCote && debut[i] < remplies + n; ++i)
            if (debut[i] < finCellules[i]) rangee[i] = 1;
        }
        remplies += n;
      }
      if (fin) break;
      ++lue;
    }
    if (fin) break;
    std::copy(std::begin(rangee), std::end(rangee), apercu[j]);
    // lignes counts the rows filled, so OnPaint paints only rows that were actually read.
    lignes = j + 1;
  }
  std::fclose(raster);
  return true;
}

void CDialogImporterShapefile::OnPaint() {
  // The paint DC is made first so that the update region is validated even on the early returns.
  CPaintDC dc(this);
  // Nothing is painted while the mask box is unchecked or before the list has a window.
  if (!m_Masque || !m_ListeMasques.GetSafeHwnd()) return;
  const int i = m_ListeMasques.GetCurSel();
  if (i < 0) return;
  CString nom;
  m_ListeMasques.GetText(i, nom);
  if (nom.IsEmpty()) return;
  const char* repertoire = Liens.RepertoireUtilisateur ? Liens.RepertoireUtilisateur() : "";
  // As a static, the 121 by 121 table stays off the stack and is reused by each paint.
  static unsigned char apercu[121][121];
  int lignes = 0;
  if (!LireApercuMasque((std::string(repertoire ? repertoire : "") + "/d_masque").c_str(), nom, apercu, lignes)) return;
  // Row j is painted j pixels above kApercuY, so the mask's first row is at the bottom; each set
  // cell is one blue pixel.
  for (int j = 0; j < lignes; ++j)
    for (int k = 0; k <= kApercuCote; ++k)
      if (apercu[j][k]) dc.SetPixelV(kApercuX + k, kApercuY - j, RGB(0, 0, 255));
  // The frame is drawn whenever both files opened, even when no rows were read.
  dc.MoveTo(kApercuX, kApercuY);
  dc.LineTo(kApercuX + kApercuCote, kApercuY);
  dc.LineTo(kApercuX + kApercuCote, kApercuY - kApercuCote);
  dc.LineTo(kApercuX, kApercuY - kApercuCote);
  dc.LineTo(kApercuX, kApercuY);
}

// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPageDecouperShapefile, CPropertyPage)
  ON_NOTIFY(NM_CLICK, IDC_SHP_CHAMPS, &CPageDecouperShapefile::OnCliquerChamp)
  ON_BN_CLICKED(IDC_SHP_NOMINAL, &CPageDecouperShapefile::OnNominal)
  ON_BN_CLICKED(IDC_SHP_CHANGER_DATUM, &CPageDecouperShapefile::OnChangerDatum)
  ON_CBN_SELCHANGE(IDC_SHP_DATUM, &CPageDecouperShapefile::OnChoisirDatum)
  ON_CBN_SELCHANGE(IDC_SHP_PROJECTION, &CPageDecouperShapefile::OnChoisirProjection)
END_MESSAGE_MAP()

CPageDecouperShapefile::CPageDecouperShapefile(const char* base)
    : CPropertyPage(IDD_DECOUPER_SHAPEFILE), m_Options(base) {}

void CPageDecouperShapefile::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  m_Options.Echanger(pDX);
  // The page puts its cleanup choice on the IDC_SHP_MASQUE box, which the import dialog uses for
  // masks.
  DDX_Check(pDX, IDC_SHP_MASQUE, m_Nettoyage);
}

BOOL CPageDecouperShapefile::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  OptionsShapefile& o = m_Options;
  // The page reads no ".prj", so its datum and projection stay as constructed until the user
  // changes them.
  if (!o.InitialiserChamps(*this)) return TRUE;
  CString nombre = o.m_TexteNombre;
  o.m_TexteNombre.Format(Environnement.Texte("Ce Shapefile contient %d objets.", "Este Shapefile contiene %d objetos.",
                                             "This Shapefile content is %d objects."),
                         std::atoi(nombre));
  UpdateData(FALSE);
  return TRUE;
}

BOOL CPageDecouperShapefile::OnSetActive() {
  // Finish is offered from this page, and the datum controls are set again at each activation.
  if (CPropertySheet* feuille = Feuille()) feuille->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
  OptionsShapefile& o = m_Options;
  o.InitialiserDatum(*this);
  // Unlike the dialog, the page leaves m_ChangerDatum as it is and only enables controls, greying
  // the radios itself when the datum is the same.
  if (BaseOuverte.DatumReconnu) {
    o.m_ComboDatum.EnableWindow(TRUE);
    const bool egal = o.m_Datum.EstEgal(BaseOuverte.DatumBase);
    Activer(*this, IDC_SHP_CHANGER_DATUM, !egal);
    if (egal) {
      Activer(*this, IDC_SHP_MOLODENSKY, false);
      Activer(*this, IDC_SHP_HELMERT, false);
    } else {
      o.ActiverRadiosDatum(*this);
    }
  } else {
    o.m_ComboDatum.EnableWindow(FALSE);
    Activer(*this, IDC_SHP_CHANGER_DATUM, false);
    Activer(*this, IDC_SHP_MOLODENSKY, false);
    Activer(*this, IDC_SHP_HELMERT, false);
  }
  return CPropertyPage::OnSetActive();
}

BOOL CPageDecouperShapefile::OnWizardFinish() {
  // Returning FALSE keeps the wizard on this page.
  if (!UpdateData(TRUE)) return FALSE;
  if (!m_Options.Valider(*this)) return FALSE;
  return CPropertyPage::OnWizardFinish();
}

void CPageDecouperShapefile::OnCliquerChamp(NMHDR*, LRESULT* resultat) {
  if (resultat) *resultat = 0;
  m_Options.CliquerChamp(*this);
}

void CPageDecouperShapefile::OnNominal() { m_Options.CliquerNominal(*this); }

void CPageDecouperShapefile::OnChangerDatum() {
  // The page only enables the radios; it does not ask for Helmert parameters.
  if (!UpdateData(TRUE)) return;
  m_Options.ActiverRadiosDatum(*this);
}

void CPageDecouperShapefile::OnChoisirDatum() {
  OptionsShapefile& o = m_Options;
  if (!UpdateData(TRUE)) return;
  o.m_ComboDatum.LireDatum(o.m_Datum);
  o.m_Projection.DefinirEllipsoide(o.m_Datum.Ellipsoide);
  if (BaseOuverte.DatumReconnu) {
    if (o.m_Datum.EstEgal(BaseOuverte.DatumBase)) {
      o.m_ChangerDatum = 0;
      Activer(*this, IDC_SHP_CHANGER_DATUM, false);
    } else {
      // For a different datum the box is enabled and keeps the user's choice, unlike
      // DatumSelonBase, which sets it from the shifts.
      Activer(*this, IDC_SHP_CHANGER_DATUM, true);
    }
    o.ActiverRadiosDatum(*this);
  }
  UpdateData(FALSE);
}

void CPageDecouperShapefile::OnChoisirProjection() { m_Options.ChoisirProjection(); }
