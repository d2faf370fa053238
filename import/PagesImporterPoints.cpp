/*
 * Three wizard pages gather what a point import from a delimited text file needs: the file, its
 * delimiter and header flag, then the columns and kinds of the two coordinates with their
 * projection, then the key and value columns and the document's name. Each page holds its own copy
 * of a LigneMontree, copied from the file page when it is shown, so rows can be stepped through
 * and tried on each page. The file page must leave its separator set in OnWizardNext before the
 * coordinates page copies it. The document page builds its parsing options through the coordinates
 * page's RemplirOptions.
 */
#include "import/PagesImporterPoints.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/Utilitaires.h"
#include "import/AnalyseurCoordonnees.h"
#include "import/DialoguesImport.h"
#include "platform/DataExchange.h"
#include "platform/Fichier.h"
#include "platform/MessageBox.h"
#include "resources/IdentifiantsImport.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Radio index of the typed-code choice, the last of the ten; only this choice enables the code
// field, and the separator then comes from m_Code.
constexpr int kChoixCode = 9;
// Size of the fgets buffer: a line longer than 4,999 characters is read in pieces of that size,
// and each piece is counted and shown as its own row.
constexpr int kLongueurLigneMontree = 5000;
// The character of each delimiter choice; choice 8 (0) is any character but
// a letter or a digit, choice 9 the typed code.
constexpr char kSeparateurs[] = {'\t', ':', ',', ';', '.', '!', ' ', '|', 0, 0};

// Degrees, minutes and seconds of a size in arc-minutes, with its letter.
void TexteDms(double v, char lettre, CString& texte) {
  // v is taken as a non-negative size: 125.5 gives degrees 2, minutes 125 - 120 = 5, seconds 0.5 *
  // 60 = 30, so "2° 5' 30.000000'' e" for the letter e.
  const int degres = static_cast<int>(v / 60.0);
  const int minutes = static_cast<int>(v) - 60 * degres;
  const double secondes = (v - std::floor(v)) * 60.0;
  texte.Format("%d° %d' %lf'' %c", degres, minutes, secondes, lettre);
}

}  // namespace

// x is in arc-minutes, so 10800 is 180° and 21600 a full turn; for example 21000 shows as 600,
// that is 10° 0' 0'' w.
void TexteLongitudeTest(double x, CString& texte) {
  // A western longitude shows as its size, whichever way it was stored.
  if (x < 0.0)
    TexteDms(-x, 'w', texte);
  else if (x > 10800.0)
    TexteDms(21600.0 - x, 'w', texte);
  else
    TexteDms(x, 'e', texte);
}

// y is a colatitude in arc-minutes, 5400 being the equator: 3000 gives 2400, shown as 40° n, and
// 6000 gives 600, shown as 10° s.
void TexteColatitudeTest(double y, CString& texte) {
  if (y > 5400.0)
    TexteDms(y - 5400.0, 's', texte);
  else
    TexteDms(5400.0 - y, 'n', texte);
}

// The file is reopened on each call and Compteur rows are skipped before the next one is read. The
// line count is returned only on the first call; later calls, and a missing or unopenable file,
// give -1. A missing or unopenable file also leaves Ligne and Compteur untouched.
int LigneMontree::MontrerSuivante() {
  if (Chemin.IsEmpty() || !TesterFichierExiste(Chemin)) return -1;
  std::FILE* f = plateforme::OuvrirFichier(Chemin, "rb");
  if (!f) return -1;
  char ligne[kLongueurLigneMontree];
  int nombre = -1;
  // Counted only before the first row is shown, then rewound so the skip below starts at the top.
  if (Compteur == 0) {
    nombre = 0;
    while (std::fgets(ligne, sizeof ligne, f)) ++nombre;
    std::rewind(f);
  }
  // Skips the rows already shown; the loop stops early at the end of the file.
  for (int i = 0; i < Compteur && std::fgets(ligne, sizeof ligne, f); ++i) {
  }
  if (std::fgets(ligne, sizeof ligne, f)) {
    // Cuts at the first CR or LF, so lines ending in CRLF show without their ending.
    ligne[std::strcspn(ligne, "\r\n")] = '\0';
    Ligne = ligne;
  } else {
    // Past the last row the shown line is empty.
    Ligne.Empty();
  }
  // Counted even past the end, so each later call also finds nothing.
  ++Compteur;
  std::fclose(f);
  return nombre;
}

// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPageImporterFichier, CPropertyPage)
  ON_BN_CLICKED(IDC_IMPORT_PARCOURIR, &CPageImporterFichier::Parcourir)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_IMPORT_SEPARATEUR, IDC_IMPORT_SEPARATEUR + kChoixCode,
                   &CPageImporterFichier::ChoisirSeparateur)
  ON_BN_CLICKED(IDC_IMPORT_MONTRER, &CPageImporterFichier::Montrer)
END_MESSAGE_MAP()

CPageImporterFichier::CPageImporterFichier() : CPropertyPage(IDD_IMPORT_FICHIER) {}

void CPageImporterFichier::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_IMPORT_CHEMIN, Montree.Chemin);
  DDX_Radio(pDX, IDC_IMPORT_SEPARATEUR, m_Choix);
  DDX_Text(pDX, IDC_IMPORT_CODE, m_Code);
  // The typed code must be a byte value from 1 to 255.
  DDV_MinMaxInt(pDX, m_Code, 1, 255);
  DDX_Check(pDX, IDC_IMPORT_ENTETE, m_Entete);
  DDX_Text(pDX, IDC_IMPORT_LIGNE, Montree.Ligne);
}

BOOL CPageImporterFichier::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  GetDlgItem(IDC_IMPORT_CODE)->EnableWindow(m_Choix == kChoixCode);
  return TRUE;
}

BOOL CPageImporterFichier::OnSetActive() {
  CPropertyPage::OnSetActive();
  if (Feuille()) Feuille()->SetWizardButtons(PSWIZB_NEXT);
  // Before any row has been shown, the count stays as dots.
  if (Montree.Compteur == 0) TexteNombreLignes(-1);
  return TRUE;
}

void CPageImporterFichier::TexteNombreLignes(int nombre) {
  CString texte;
  if (nombre < 0)
    texte = Environnement.Texte("Le fichier contient ...... lignes.", "El archivo contiene ...... lineas.",
                                "The file content ...... lines.");
  else
    texte.Format(Environnement.Texte("Le fichier contient %d lignes.", "El archivo contiene %d lineas.",
                                     "The file content is %d lines."),
                 nombre);
  SetDlgItemText(IDC_IMPORT_NOMBRE_LIGNES, texte);
}

void CPageImporterFichier::Parcourir() {
  CString chemin;
  if (!ChoisirFichierDonnees(this, chemin)) return;
  // A newly chosen file starts its rows from the top again, and the next Montrer counts its lines.
  Montree.Chemin = chemin;
  Montree.Compteur = 0;
  Montree.Ligne.Empty();
  SetDlgItemText(IDC_IMPORT_CHEMIN, chemin);
  SetDlgItemText(IDC_IMPORT_LIGNE, "");
  TexteNombreLignes(-1);
}

void CPageImporterFichier::ChoisirSeparateur(UINT id) {
  // Offset from the first delimiter button, 0 to kChoixCode by the message map range, so it stays
  // inside kSeparateurs.
  const int choix = static_cast<int>(id) - IDC_IMPORT_SEPARATEUR;
  m_Choix = choix;
  m_Separateur = kSeparateurs[choix];
  GetDlgItem(IDC_IMPORT_CODE)->EnableWindow(choix == kChoixCode);
}

void CPageImporterFichier::Montrer() {
  CString chemin;
  GetDlgItemText(IDC_IMPORT_CHEMIN, chemin);
  // A path typed anew starts the rows again.
  if (chemin != Montree.Chemin) {
    Montree.Chemin = chemin;
    Montree.Compteur = 0;
  }
  const int nombre = Montree.MontrerSuivante();
  // Only the first row shown of a file comes with a count.
  if (nombre >= 0) TexteNombreLignes(nombre);
  SetDlgItemText(IDC_IMPORT_LIGNE, Montree.Ligne);
}

LRESULT CPageImporterFichier::OnWizardNext() {
  // Kept before UpdateData, which writes the typed path straight into Montree.Chemin.
  const CString ancien = Montree.Chemin;
  if (!UpdateData(TRUE)) return -1;
  if (Montree.Chemin != ancien) Montree.Compteur = 0;
  if (Montree.Chemin.IsEmpty()) {
    AvertirImport("Aucun fichier de données choisi !", "Ningún archivo de datos ha sido seleccionado !",
            "No data file selected !");
    return -1;
  }
  if (!TesterFichierExiste(Montree.Chemin)) {
    AvertirImport("Ce fichier de données n'existe pas !", "Este archivo de datos no existe !", "Data file not found !");
    return -1;
  }
  std::FILE* f = plateforme::OuvrirFichier(Montree.Chemin, "rb");
  if (!f) {
    AfficherErreurOuverture(Montree.Chemin);
    return -1;
  }
  std::fclose(f);
  // Set here because the coordinates page copies m_Separateur when it becomes active; the typed
  // code is used as the character itself.
  m_Separateur = m_Choix == kChoixCode ? static_cast<char>(m_Code) : kSeparateurs[m_Choix];
  return 0;
}

// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPageImporterCoordonnees, CPropertyPage)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_IMPORT_GENRE_X, IDC_IMPORT_GENRE_Y + 4, &CPageImporterCoordonnees::ChoisirGenre)
  ON_CBN_SELCHANGE(IDC_IMPORT_PROJECTION, &CPageImporterCoordonnees::ChoisirProjection)
  ON_BN_CLICKED(IDC_IMPORT_MONTRER, &CPageImporterCoordonnees::Montrer)
  ON_BN_CLICKED(IDC_IMPORT_TESTER, &CPageImporterCoordonnees::Tester)
END_MESSAGE_MAP()

CPageImporterCoordonnees::CPageImporterCoordonnees(CPageImporterFichier& fichier)
    : CPropertyPage(IDD_IMPORT_COORDONNEES), m_Fichier(fichier) {
  ProjectionInitialeImport(m_Projection);
}

void CPageImporterCoordonnees::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_IMPORT_PROJECTION, m_ComboProjection);
  DDX_Radio(pDX, IDC_IMPORT_GENRE_X, m_GenreX);
  DDX_Radio(pDX, IDC_IMPORT_GENRE_Y, m_GenreY);
  // Four columns per axis: main, minutes, seconds, hemisphere; 0 means not used.
  for (int k = 0; k < 8; ++k) {
    DDX_Text(pDX, IDC_IMPORT_CHAMP_X + k, m_Champs[k]);
    DDV_MinMaxInt(pDX, m_Champs[k], 0, 999);
  }
  DDX_Text(pDX, IDC_IMPORT_LIGNE, Montree.Ligne);
}

BOOL CPageImporterCoordonnees::OnSetActive() {
  CPropertyPage::OnSetActive();
  if (Feuille()) Feuille()->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
  m_ComboProjection.Remplir();
  m_ComboProjection.SelectionnerType(m_Projection.TypeEffectif());
  // The page steps through its own copy, so the file page's position is untouched, and coming back
  // to this page restarts from the file page's row.
  Montree = m_Fichier.Montree;
  m_Separateur = m_Fichier.m_Separateur;
  SetDlgItemText(IDC_IMPORT_LIGNE, Montree.Ligne);
  ActiverChamps();
  return TRUE;
}

// Field k of an axis has id CHAMP_X + 4 * axe + k; the main column (k = 0) is always enabled. For
// Y with its second kind checked, fields 5, 6 and 7 are enabled.
void CPageImporterCoordonnees::ActiverChamps() {
  // Minutes and seconds for degrees only, a hemisphere word for the signed
  // kinds only; a field that does not apply is emptied to 0.
  const int genres[2] = {IsDlgButtonChecked(IDC_IMPORT_GENRE_X) ? 0 : 1, IsDlgButtonChecked(IDC_IMPORT_GENRE_Y) ? 0 : 1};
  const bool signes[2] = {IsDlgButtonChecked(IDC_IMPORT_GENRE_X + 1) != 0,
                          IsDlgButtonChecked(IDC_IMPORT_GENRE_Y + 1) != 0};
  for (int axe = 0; axe < 2; ++axe) {
    for (int k = 1; k < 4; ++k) {
      const bool actif = k < 3 ? genres[axe] != 0 : signes[axe];
      const int id = IDC_IMPORT_CHAMP_X + 4 * axe + k;
      GetDlgItem(id)->EnableWindow(actif);
      if (!actif) {
        SetDlgItemText(id, "0");
        m_Champs[4 * axe + k] = 0;
      }
    }
  }
}

void CPageImporterCoordonnees::ChoisirGenre(UINT) { ActiverChamps(); }

void CPageImporterCoordonnees::ChoisirProjection() { ChoisirProjectionImport(m_ComboProjection, m_Projection); }

void CPageImporterCoordonnees::Montrer() {
  Montree.MontrerSuivante();
  SetDlgItemText(IDC_IMPORT_LIGNE, Montree.Ligne);
}

void CPageImporterCoordonnees::RemplirOptions(AnalyseurCoordonnees& options) {
  options.Separateur = m_Separateur;
  options.PremiereLigneEntete = m_Fichier.m_Entete;
  options.ModeX = m_GenreX;
  options.ModeY = m_GenreY;
  // In the same order as m_Champs, so m_Champs[k] fills the k-th column.
  int* colonnes[8] = {&options.ColonneX, &options.ColonneMinutesX, &options.ColonneSecondesX,
                      &options.ColonneHemisphereX, &options.ColonneY, &options.ColonneMinutesY,
                      &options.ColonneSecondesY, &options.ColonneHemisphereY};
  for (int k = 0; k < 8; ++k) *colonnes[k] = m_Champs[k];
  // The options point at this page's projection and are only usable while the page lives.
  options.ProjectionSource = &m_Projection;
}

void CPageImporterCoordonnees::Tester() {
  // Nothing is tried without a shown row.
  if (!UpdateData(TRUE) || Montree.Ligne.IsEmpty()) return;
  AnalyseurCoordonnees options;
  options.Initialiser();
  RemplirOptions(options);
  double x, y;
  m_ResultatX.Empty();
  m_ResultatY.Empty();
  // When the row cannot be read, both results are shown empty.
  if (options.LireLigneDms(Montree.Ligne, x, y)) {
    TexteLongitudeTest(x, m_ResultatX);
    TexteColatitudeTest(y, m_ResultatY);
  }
  SetDlgItemText(IDC_IMPORT_RESULTAT_X, m_ResultatX);
  SetDlgItemText(IDC_IMPORT_RESULTAT_Y, m_ResultatY);
}

LRESULT CPageImporterCoordonnees::OnWizardNext() {
  if (!UpdateData(TRUE)) return -1;
  const int genres[2] = {m_GenreX, m_GenreY};
  for (int axe = 0; axe < 2; ++axe) {
    const int* c = m_Champs + 4 * axe;
    // The first kind needs its main column; any other kind needs at least one of main, minutes or
    // seconds, so kind 1 with only minutes in column 12 passes.
    if ((genres[axe] == 0 && c[0] == 0) || (genres[axe] != 0 && c[0] == 0 && c[1] == 0 && c[2] == 0)) {
      AvertirImport("Un champ nécessaire n'a pas été indiqué !", "Un campo necesario no esta indicado !",
              "A necessary field has not been indicated !");
      return -1;
    }
  }
  // No column may be used twice among those set: X in column 3 and Y in column 3 is refused, while
  // several zeros are allowed.
  for (int i = 0; i < 8; ++i)
    for (int j = i + 1; j < 8; ++j)
      if (m_Champs[i] != 0 && m_Champs[i] == m_Champs[j]) {
        AvertirImport("Un champ est choisi deux fois !", "Un campo está repetido !", "A field is selected twice !");
        return -1;
      }
  return 0;
}

// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPageImporterDocument, CPropertyPage)
  ON_BN_CLICKED(IDC_IMPORT_CLE, &CPageImporterDocument::BasculerCle)
  ON_BN_CLICKED(IDC_IMPORT_VALEUR, &CPageImporterDocument::BasculerValeur)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_IMPORT_ATTRIBUT, IDC_IMPORT_ATTRIBUT + 2, &CPageImporterDocument::ChoisirAttribut)
  ON_BN_CLICKED(IDC_IMPORT_MONTRER, &CPageImporterDocument::Montrer)
  ON_BN_CLICKED(IDC_IMPORT_TESTER, &CPageImporterDocument::Tester)
END_MESSAGE_MAP()

CPageImporterDocument::CPageImporterDocument(CPageImporterFichier& fichier, CPageImporterCoordonnees& coordonnees)
    : CPropertyPage(IDD_IMPORT_DOCUMENT), m_Fichier(fichier), m_Coordonnees(coordonnees) {}

void CPageImporterDocument::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_IMPORT_CLE, m_LireCle);
  DDX_Text(pDX, IDC_IMPORT_COLONNE_CLE, m_ColonneCle);
  // Columns from 0 to 1000, 0 meaning none chosen.
  DDV_MinMaxInt(pDX, m_ColonneCle, 0, 1000);
  DDX_Text(pDX, IDC_IMPORT_PREFIXE, m_Prefixe);
  DDX_Check(pDX, IDC_IMPORT_VALEUR, m_LireValeur);
  DDX_Text(pDX, IDC_IMPORT_COLONNE_VALEUR, m_ColonneValeur);
  DDV_MinMaxInt(pDX, m_ColonneValeur, 0, 1000);
  DDX_Text(pDX, IDC_IMPORT_NOM, m_Nom);
  DDX_Text(pDX, IDC_IMPORT_OPERATEUR, m_Operateur);
  DDX_Text(pDX, IDC_IMPORT_ECHELLE, m_Echelle);
  DDX_Radio(pDX, IDC_IMPORT_ATTRIBUT, m_Attribut);
  DDX_Text(pDX, IDC_IMPORT_TAILLE_CLE, m_TailleCle);
  DDX_Text(pDX, IDC_IMPORT_LIGNE, Montree.Ligne);
}

BOOL CPageImporterDocument::OnSetActive() {
  CPropertyPage::OnSetActive();
  if (Feuille()) Feuille()->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
  // Each time the page is shown, key reading is turned back on and value reading off, whatever was
  // chosen before.
  m_LireCle = 1;
  m_LireValeur = 0;
  CheckDlgButton(IDC_IMPORT_CLE, BST_CHECKED);
  CheckDlgButton(IDC_IMPORT_VALEUR, BST_UNCHECKED);
  Montree = m_Fichier.Montree;
  SetDlgItemText(IDC_IMPORT_LIGNE, Montree.Ligne);
  // Brings the enabled state of the column fields in line with the boxes just set.
  BasculerCle();
  BasculerValeur();
  // Only the second attribute radio maps to its own id; the first and third both go to the first
  // id, which enables the key size.
  ChoisirAttribut(IDC_IMPORT_ATTRIBUT + (IsDlgButtonChecked(IDC_IMPORT_ATTRIBUT + 1) ? 1 : 0));
  return TRUE;
}

void CPageImporterDocument::BasculerCle() {
  const BOOL actif = IsDlgButtonChecked(IDC_IMPORT_CLE) != 0;
  for (int id : {IDC_IMPORT_COLONNE_CLE, IDC_IMPORT_LIBELLE_COLONNE_CLE, IDC_IMPORT_PREFIXE, IDC_IMPORT_LIBELLE_PREFIXE})
    GetDlgItem(id)->EnableWindow(actif);
}

void CPageImporterDocument::BasculerValeur() {
  const BOOL actif = IsDlgButtonChecked(IDC_IMPORT_VALEUR) != 0;
  for (int id : {IDC_IMPORT_COLONNE_VALEUR, IDC_IMPORT_LIBELLE_COLONNE_VALEUR}) GetDlgItem(id)->EnableWindow(actif);
}

void CPageImporterDocument::ChoisirAttribut(UINT id) {
  ActiverTailleCle(*this, id != IDC_IMPORT_ATTRIBUT + 1);
}

void CPageImporterDocument::Montrer() {
  Montree.MontrerSuivante();
  SetDlgItemText(IDC_IMPORT_LIGNE, Montree.Ligne);
}

void CPageImporterDocument::RemplirOptions(AnalyseurCoordonnees& options) {
  // Initialised first, then the coordinates page adds its columns, separator and projection, and
  // this page adds key and value on top.
  options.Initialiser();
  m_Coordonnees.RemplirOptions(options);
  options.LireCle = m_LireCle;
  options.LireValeur = m_LireValeur;
  options.ColonneCle = m_ColonneCle;
  options.ColonneValeur = m_ColonneValeur;
}

void CPageImporterDocument::Tester() {
  if (!UpdateData(TRUE)) return;
  // Returns silently when a chosen key or value has no column, or when no row is shown.
  if ((m_LireCle && m_ColonneCle == 0) || (m_LireValeur && m_ColonneValeur == 0) || Montree.Ligne.IsEmpty()) return;
  AnalyseurCoordonnees options;
  RemplirOptions(options);
  // One byte more than the longest field for the terminator.
  char cle[AnalyseurCoordonnees::kLongueurChampMax + 1];
  double valeur;
  options.LireLigneNumerique(Montree.Ligne, cle, valeur);
  if (m_LireCle) {
    m_ResultatCle = cle;
    SetDlgItemText(IDC_IMPORT_RESULTAT_CLE, cle);
  }
  if (m_LireValeur) {
    m_ResultatValeur = valeur;
    CString texte;
    texte.Format("%g", valeur);
    SetDlgItemText(IDC_IMPORT_RESULTAT_VALEUR, texte);
  }
}

BOOL CPageImporterDocument::OnWizardFinish() {
  // Returning FALSE keeps the wizard open on this page.
  if (!UpdateData(TRUE)) return FALSE;
  if (m_LireCle && m_ColonneCle == 0) {
    AvertirImport("Le champ pour la clé n'a pas été indiqué !", "El campo de la clave no está indicado !",
            "The key field is missing !");
    return FALSE;
  }
  if (m_LireValeur && m_ColonneValeur == 0) {
    AvertirImport("Le champ pour la valeur n'a pas été indiqué !", "El campo del valor no está indicado !",
            "The value field is missing !");
    return FALSE;
  }
  if (m_Nom.IsEmpty()) {
    AvertirImport("Vous devez indiquer un nom pour le document !", "Debe indicar un nombre para el documento !",
            "You must enter a name for the document !");
    return FALSE;
  }
  return TRUE;
}
