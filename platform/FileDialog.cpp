#include "platform/FileDialog.h"

#include "platform/FenetreQt.h"
#include "platform/Fichier.h"
#include "platform/PiloteDialogue.h"

#include <QAbstractItemModel>
#include <QFileDialog>
#include <QHeaderView>
#include <QStringList>
#include <QTreeView>

#include <cstring>

namespace plateforme {

std::string FiltreQt(const std::string& filtre) {
  std::vector<std::string> morceaux;
  std::string courant;
  for (char c : filtre) {
    if (c == '|') {
      morceaux.push_back(courant);
      courant.clear();
    } else {
      courant += c;
    }
  }
  if (!courant.empty()) morceaux.push_back(courant);
  std::string resultat;
  for (std::size_t i = 0; i + 1 < morceaux.size(); i += 2) {
    std::string description = morceaux[i];
    std::string motifs = morceaux[i + 1];
    if (description.empty() && motifs.empty()) break;
    // The description often shows the patterns already: Qt reads them from
    // the last parentheses, so they are put there once.
    std::size_t p = description.rfind('(');
    if (p != std::string::npos && description.back() == ')') description.erase(p);
    while (!description.empty() && description.back() == ' ') description.pop_back();
    for (char& c : motifs)
      if (c == ';') c = ' ';
    if (!resultat.empty()) resultat += ";;";
    resultat += description + " (" + motifs + ")";
  }
  return resultat;
}

namespace {

// The folder where the user last chose a file in this program.
std::string& DernierRepertoire() {
  static std::string repertoire;
  return repertoire;
}

std::string RepertoireDe(const std::string& chemin) {
  const std::size_t barre = chemin.find_last_of('/');
  if (barre == std::string::npos) return "";
  return barre == 0 ? std::string("/") : chemin.substr(0, barre);
}

// Columns of the detailed file list: name, size, type, date.
constexpr int kColonnesListe = 4;

}  // namespace

std::string RepertoireDepartFichier(const char* initial, const std::string& nomInitial) {
  if (initial && *initial) return initial;
  if (std::string dossier = RepertoireDe(nomInitial); !dossier.empty()) return dossier;
  if (!DernierRepertoire().empty() && ExisteChemin(DernierRepertoire().c_str())) return DernierRepertoire();
  return RepertoireCourant();
}

void RetenirRepertoireChoisi(const std::string& chemin, bool estRepertoire) {
  std::string dossier = estRepertoire ? chemin : RepertoireDe(chemin);
  if (!dossier.empty()) DernierRepertoire() = dossier;
}

}  // namespace plateforme

using namespace plateforme;

CFileDialog::CFileDialog(BOOL ouvrir, LPCTSTR extension, LPCTSTR nom, DWORD drapeaux, LPCTSTR filtre, CWnd* parent)
    : m_bOpenFileDialog(ouvrir) {
  m_pParentWnd = parent;
  m_ofn.Flags = drapeaux | OFN_EXPLORER | OFN_ENABLESIZING;
  m_ofn.lpstrFile = m_fichier;
  m_ofn.nMaxFile = sizeof m_fichier;
  if (extension) {
    m_extension = extension;
    m_ofn.lpstrDefExt = m_extension.c_str();
  }
  if (nom) {
    m_nomInitial = nom;
    std::strncpy(m_fichier, nom, sizeof m_fichier - 1);
  }
  if (filtre) {
    m_filtre = filtre;
    m_filtreZeros = m_filtre;
    for (char& c : m_filtreZeros)
      if (c == '|') c = '\0';
    m_filtreZeros.push_back('\0');
    m_ofn.lpstrFilter = m_filtreZeros.c_str();
  }
}

CFileDialog::~CFileDialog() = default;

void CFileDialog::Resultat(const std::string& chemin) {
  std::strncpy(m_fichier, chemin.c_str(), sizeof m_fichier - 1);
  m_fichier[sizeof m_fichier - 1] = 0;
  std::string p = m_fichier;
  std::size_t barre = p.find_last_of("/\\");
  std::size_t debutNom = barre == std::string::npos ? 0 : barre + 1;
  m_ofn.nFileOffset = static_cast<WORD>(debutNom);
  std::size_t point = p.find_last_of('.');
  m_ofn.nFileExtension = (point != std::string::npos && point >= debutNom) ? static_cast<WORD>(point + 1) : 0;
}

INT_PTR CFileDialog::DoModal() {
  bool repertoire = (m_ofn.Flags & OFN_ENABLETEMPLATE) && !(m_ofn.Flags & OFN_EXPLORER);
  // The file name the dialog starts with (the program may have written it).
  std::string nomInitial = m_fichier;
  // With no folder of its own, the dialog starts where the user last chose
  // a file, else in the current folder (never elsewhere by chance).
  const std::string depart = RepertoireDepartFichier(m_ofn.lpstrInitialDir, nomInitial);
  std::string choisi;
  if (PiloteModal* pilote = PiloteModalActif()) {
    if (repertoire) {
      choisi = pilote->Repertoire(m_ofn.lpstrTitle ? m_ofn.lpstrTitle : "");
    } else {
      DialogueFichierMontre d;
      d.ouvrir = m_bOpenFileDialog;
      d.titre = m_ofn.lpstrTitle ? m_ofn.lpstrTitle : "";
      d.filtre = m_filtre;
      d.extension = m_ofn.lpstrDefExt ? m_ofn.lpstrDefExt : "";
      d.nomInitial = nomInitial;
      d.repertoireInitial = m_ofn.lpstrInitialDir ? m_ofn.lpstrInitialDir : "";
      d.repertoireDepart = depart;
      d.drapeaux = m_ofn.Flags;
      choisi = pilote->Fichier(d);
    }
    if (choisi.empty()) return IDCANCEL;
    RetenirRepertoireChoisi(choisi, repertoire);
    if (repertoire) {
      while (choisi.size() > 1 && choisi.back() == '/') choisi.pop_back();
      choisi += '/';
      choisi += nomInitial.empty() ? std::string("rien") : nomInitial;
    } else if (m_ofn.lpstrDefExt && *m_ofn.lpstrDefExt) {
      // As the dialog does, a name typed without extension gets the default one.
      std::size_t barre = choisi.find_last_of('/');
      if (choisi.find('.', barre == std::string::npos ? 0 : barre) == std::string::npos)
        choisi += std::string(".") + m_ofn.lpstrDefExt;
    }
    Resultat(choisi);
    return IDOK;
  }

  QWidget* parent = ParentPourFenetre(m_pParentWnd);
  if (repertoire) {
    QString titre = VersQString(m_ofn.lpstrTitle ? m_ofn.lpstrTitle : TexteLangue("Choix du répertoire", "Elección del directorio", "Directory"));
    QString dossier = QFileDialog::getExistingDirectory(parent, titre, VersQString(depart));
    if (dossier.isEmpty()) return IDCANCEL;
    choisi = DepuisQString(dossier);
    while (choisi.size() > 1 && choisi.back() == '/') choisi.pop_back();
    RetenirRepertoireChoisi(choisi, true);
    choisi += "/" + (nomInitial.empty() ? std::string("rien") : nomInitial);
    Resultat(choisi);
    return IDOK;
  }
  QFileDialog dialogue(parent);
  dialogue.setAcceptMode(m_bOpenFileDialog ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  dialogue.setFileMode(m_bOpenFileDialog && (m_ofn.Flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                                              : QFileDialog::AnyFile);
  if (!(m_ofn.Flags & OFN_OVERWRITEPROMPT)) dialogue.setOption(QFileDialog::DontConfirmOverwrite);
  QString titre = m_ofn.lpstrTitle ? VersQString(m_ofn.lpstrTitle)
                                   : VersQString(m_bOpenFileDialog ? TexteLangue("Ouvrir", "Abrir", "Open")
                                                                   : TexteLangue("Enregistrer sous", "Guardar como", "Save As"));
  dialogue.setWindowTitle(titre);
  if (!m_filtre.empty()) {
    QStringList filtres = VersQString(FiltreQt(m_filtre)).split(";;");
    dialogue.setNameFilters(filtres);
    int index = static_cast<int>(m_ofn.nFilterIndex) - 1;
    if (index >= 0 && index < filtres.size()) dialogue.selectNameFilter(filtres[index]);
  }
  if (m_ofn.lpstrDefExt && *m_ofn.lpstrDefExt) dialogue.setDefaultSuffix(VersQString(m_ofn.lpstrDefExt));
  dialogue.setDirectory(VersQString(depart));
  if (!nomInitial.empty()) dialogue.selectFile(VersQString(nomInitial));
  // The size, type and date columns of the detailed list as wide as their
  // texts (a date is otherwise cut in its middle).
  if (auto* liste = dialogue.findChild<QTreeView*>()) {
    for (int colonne = 1; colonne < kColonnesListe; ++colonne)
      liste->header()->setSectionResizeMode(colonne, QHeaderView::ResizeToContents);
  }
  if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) return IDCANCEL;
  choisi = DepuisQString(dialogue.selectedFiles().first());
  RetenirRepertoireChoisi(choisi, false);
  if (!m_filtre.empty()) {
    int index = static_cast<int>(dialogue.nameFilters().indexOf(dialogue.selectedNameFilter()));
    m_ofn.nFilterIndex = static_cast<DWORD>(index < 0 ? 1 : index + 1);
  }
  Resultat(choisi);
  return IDOK;
}

CString CFileDialog::GetPathName() const { return CString(m_fichier); }

CString CFileDialog::GetFileName() const { return CString(m_fichier + m_ofn.nFileOffset); }

CString CFileDialog::GetFileExt() const {
  if (!m_ofn.nFileExtension) return CString();
  return CString(m_fichier + m_ofn.nFileExtension);
}

CString CFileDialog::GetFileTitle() const {
  std::string nom = m_fichier + m_ofn.nFileOffset;
  if (m_ofn.nFileExtension && m_ofn.nFileExtension > m_ofn.nFileOffset)
    nom.resize(static_cast<std::size_t>(m_ofn.nFileExtension - m_ofn.nFileOffset - 1));
  return CString(nom);
}

CString CFileDialog::GetFolderPath() const {
  std::string p = m_fichier;
  return CString(p.substr(0, m_ofn.nFileOffset > 0 ? m_ofn.nFileOffset - 1u : 0u));
}
