#include "document/RemplacementFichiers.h"

#include "commun/EcritureRemplacement.h"
#include "commun/EnvironnementAffichage.h"
#include "document/FichiersDocumentOutils.h"
#include "platform/Fichier.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace fichiers {

namespace {

constexpr char SuffixeAncien[] = ".vold";
constexpr char SuffixeJournal[] = ".vsav";
const std::string SuffixeAncienProvisoire = std::string(SuffixeAncien) + SuffixeProvisoire;  // a copy being made
// The first line of a journal that records marks; the lines of a file with
// a previous version and of one without; a mark that is not there.
constexpr std::string_view EnteteJournal = "vantrel-journal 2";
constexpr char MarqueAncien = 'A';
constexpr char MarqueNouveau = 'N';
constexpr std::string_view SansEmpreinte = "-";
// The longest line a journal holds: a path the system takes, and marks.
constexpr std::size_t LigneJournalMax = 8192;

using plateforme::InfosNom;
using plateforme::NatureNom;
using Entree = RemplacementFichiers::Entree;
using EtatJournal = RemplacementFichiers::EtatJournal;
using Examen = RemplacementFichiers::Examen;

InfosNom Infos(const std::string& chemin) { return plateforme::DecrireNom(chemin.c_str()); }

bool EstFichier(const std::string& chemin) {
  return plateforme::ExisteChemin(chemin.c_str()) && !plateforme::EstRepertoire(chemin.c_str());
}

unsigned CetUtilisateur() { return static_cast<unsigned>(geteuid()); }

// The folder of a path, with its final "/" ("" for a bare name).
std::string DossierDe(const std::string& chemin) {
  const std::size_t p = chemin.rfind('/');
  return p == std::string::npos ? std::string() : chemin.substr(0, p + 1);
}

std::string Cible(const std::string& chemin) { return plateforme::CheminCible(chemin.c_str()); }

// Whether something lies at `chemin`.
bool Pris(const std::string& chemin) { return Infos(chemin).nature != NatureNom::Absent; }

// The extension of a set's file: from its name's last dot.
std::string ExtensionDe(const std::string& chemin) {
  const std::size_t point = chemin.rfind('.'), barre = chemin.rfind('/');
  return point == std::string::npos || (barre != std::string::npos && point < barre) ? std::string()
                                                                                      : chemin.substr(point);
}

Empreinte EmpreinteDe(const InfosNom& n, bool numeros) {
  Empreinte e;
  if (!n.Regulier()) return e;
  e.numero = numeros ? n.numero : 0;
  e.taille = n.taille;
  e.modification = n.modification;
  e.modificationNs = n.modificationNs;
  return e;
}

// Forces the names of each folder of `chemins` onto the disk, each folder once.
bool ForcerDossiers(const std::vector<std::string>& chemins) {
  std::vector<std::string> faits;
  bool ok = true;
  for (const std::string& c : chemins) {
    const std::string dossier = DossierDe(c);
    if (std::find(faits.begin(), faits.end(), dossier) != faits.end()) continue;
    faits.push_back(dossier);
    ok = plateforme::ForcerDossierSurDisque(c.c_str()) && ok;
  }
  return ok;
}

std::vector<std::string> Cibles(const std::vector<Entree>& entrees) {
  std::vector<std::string> cibles;
  for (const Entree& e : entrees) cibles.push_back(e.cible);
  return cibles;
}

// ---- The journal's text ----

std::string TexteEmpreinte(const Empreinte& e) {
  if (!e.Presente()) return std::string(SansEmpreinte);
  return std::to_string(e.numero) + ':' + std::to_string(e.taille) + ':' + std::to_string(e.modification) + ':' +
         std::to_string(e.modificationNs);
}

// One number of a mark, up to `fin` or the end; false unless it is all digits.
template <class T>
bool LireNombre(std::string_view& texte, T& v, char fin) {
  const std::size_t n = fin ? texte.find(fin) : texte.size();
  if (n == std::string_view::npos || n == 0 || texte[0] < '0' || texte[0] > '9') return false;
  const auto r = std::from_chars(texte.data(), texte.data() + n, v);
  if (r.ec != std::errc() || r.ptr != texte.data() + n) return false;
  texte.remove_prefix(fin ? n + 1 : n);
  return true;
}

bool LireEmpreinte(std::string_view texte, Empreinte& e) {
  e = Empreinte();
  if (texte == SansEmpreinte) return true;
  return LireNombre(texte, e.numero, ':') && LireNombre(texte, e.taille, ':') &&
         LireNombre(texte, e.modification, ':') && LireNombre(texte, e.modificationNs, '\0') && texte.empty();
}

// The next field of a line, up to a space; false where there is none.
bool Champ(std::string_view& ligne, std::string_view& champ) {
  const std::size_t n = ligne.find(' ');
  if (n == std::string_view::npos || n == 0) return false;
  champ = ligne.substr(0, n);
  ligne.remove_prefix(n + 1);
  return true;
}

// How a journal's lines ended.
enum class Lecture { Entier, Coupe, Invalide };

// The lines of the journal `f`, each without its line end; Coupe when the
// last one has none (cut by a power cut), Invalide when there are more than
// `maximum` or one is longer than any a save writes, or the file cannot be
// read. Nothing past that is read, whatever the file's size.
Lecture LireLignes(std::FILE* f, std::size_t maximum, std::vector<std::string>& lignes) {
  std::string ligne;
  int c;
  while ((c = std::fgetc(f)) != EOF) {
    if (c != '\n') {
      if (ligne.size() >= LigneJournalMax || lignes.size() >= maximum) return Lecture::Invalide;
      ligne += static_cast<char>(c);
      continue;
    }
    if (lignes.size() >= maximum) return Lecture::Invalide;
    lignes.push_back(std::move(ligne));
    ligne.clear();
  }
  if (std::ferror(f)) return Lecture::Invalide;
  if (ligne.empty()) return Lecture::Entier;
  lignes.push_back(std::move(ligne));
  return Lecture::Coupe;
}

bool DuLot(const std::string& extension, std::initializer_list<const char*> extensions) {
  return std::any_of(extensions.begin(), extensions.end(), [&](const char* e) { return extension == e; });
}

// A journal with marks: its file lines into `entrees`.
EtatJournal LireJournalMarque(const std::vector<std::string>& lignes, bool coupe, const std::string& journal,
                              std::initializer_list<const char*> extensions, std::vector<Entree>& entrees) {
  const std::string dossier = DossierDe(journal);
  for (std::size_t i = 1; i < lignes.size(); ++i) {
    // A last line cut short says nothing.
    if (coupe && i + 1 == lignes.size()) break;
    std::string_view ligne = lignes[i], marque, extension, nouveau, ancien, garde;
    if (!Champ(ligne, marque) || marque.size() != 1 || (marque[0] != MarqueAncien && marque[0] != MarqueNouveau) ||
        !Champ(ligne, extension) || !Champ(ligne, nouveau) || !Champ(ligne, ancien) || !Champ(ligne, garde) ||
        ligne.empty())
      return EtatJournal::Invalide;
    Entree e;
    e.extension = std::string(extension);
    e.precedent = marque[0] == MarqueAncien;
    const std::string nom(ligne);
    e.cible = nom.find('/') == std::string::npos ? dossier + nom : nom;
    // As a save writes it: each file of the set once, at a name with its
    // extension; the file made marked, and the previous and kept ones
    // where there was a previous version only.
    if (!DuLot(e.extension, extensions) || !e.cible.ends_with(e.extension) ||
        std::any_of(entrees.begin(), entrees.end(), [&](const Entree& x) { return x.extension == e.extension; }))
      return EtatJournal::Invalide;
    if (!LireEmpreinte(nouveau, e.nouveau) || !LireEmpreinte(ancien, e.ancien) || !LireEmpreinte(garde, e.garde) ||
        !e.nouveau.Presente() || e.ancien.Presente() != e.precedent || e.garde.Presente() != e.precedent)
      return EtatJournal::Invalide;
    entrees.push_back(std::move(e));
  }
  return coupe || entrees.empty() ? EtatJournal::Coupe : EtatJournal::Interrompu;
}

// Where each file of a set is: what lies at its place is the file the save
// made, the version before (or nothing, where there was none), or neither;
// and whether the version it kept lies beside it.
void Classer(Entree& e) {
  const InfosNom place = Infos(e.cible);
  e.gardeLa = e.precedent && e.garde.Correspond(Infos(e.cible + SuffixeAncien));
  using Etat = Entree::Etat;
  if (e.nouveau.Correspond(place))
    e.etat = Etat::Nouveau;
  else if (e.precedent ? e.ancien.Correspond(place) || e.garde.Correspond(place) : place.nature == NatureNom::Absent)
    e.etat = Etat::Precedent;
  else if (e.precedent && place.nature == NatureNom::Absent && e.gardeLa)
    e.etat = Etat::Nouveau;  // an empty place the kept version goes back to
  else
    e.etat = Etat::Autre;
}

// ---- Journals of the earlier form, without marks ----
//
// Their lines name the files of the set, relative to the journal's folder,
// "A" where there was a previous version. What lies at the names tells
// where the save stopped, under one rule: a file there is taken for the
// save's work only where whoever put it there could have replaced the
// document's files anyway (the save's author, or anyone where the folder
// lets them: PouvaitRemplacer). The temporaries were all on the disk
// before the journal: with none left, nor the mark of an undo begun, every
// file had reached its name. Otherwise every version kept goes back.

// What lies at a name as the work of a save of `auteur`.
enum class Travail { Non, Oui, Douteux };

// A temporary or the mark of an undo: a regular file of a user who could
// have replaced that user's files, with one name (with other names,
// nothing tells it from a second name put in its place).
Travail TravailA(const std::string& chemin, unsigned auteur) {
  const InfosNom n = Infos(chemin);
  if (!n.Regulier() || !plateforme::PouvaitRemplacer(n.proprietaire, auteur, chemin.c_str())) return Travail::Non;
  return n.noms == 1 ? Travail::Oui : Travail::Douteux;
}

// Whether a leftover of a save of `auteur` at `chemin` may go: a regular
// file put there by someone who could replace that user's files, or a
// second name of such a file (only the name goes).
bool Supprimable(const std::string& chemin, unsigned auteur) {
  const InfosNom n = Infos(chemin);
  return n.Regulier() && plateforme::PouvaitRemplacer(n.proprietaire, auteur, chemin.c_str());
}

void SupprimerReste(const std::string& chemin, unsigned auteur) {
  if (Supprimable(chemin, auteur)) plateforme::SupprimerFichier(chemin.c_str());
}

// The second name beside `cible` as the previous version a save of
// `auteur` kept: a regular file of a user whose file `auteur` could have
// replaced there, with one name or the file `cible` still is.
Travail Ancien(const std::string& cible, unsigned auteur) {
  const std::string ancien = cible + SuffixeAncien;
  const InfosNom n = Infos(ancien);
  if (!n.Regulier() || !plateforme::PouvaitRemplacer(auteur, n.proprietaire, ancien.c_str())) return Travail::Non;
  return n.noms == 1 || n.MemeFichier(Infos(cible)) ? Travail::Oui : Travail::Douteux;
}

// The mark an undo of the earlier form leaves until it is done: the
// journal's own temporary.
std::string MarqueAnnulation(const std::string& journal) { return journal + SuffixeProvisoire; }

// Whether the save (or an undo of it) says that the set never became
// whole: a temporary of one of its files or the mark of an undo that is
// its work (Oui), or one that may be (Douteux, named in `douteux`).
Travail JamaisEntier(const std::string& journal, const std::vector<Entree>& entrees, unsigned auteur,
                     std::string& douteux) {
  std::vector<std::string> noms{MarqueAnnulation(journal)};
  for (const Entree& e : entrees) noms.push_back(e.cible + SuffixeProvisoire);
  Travail dit = Travail::Non;
  for (const std::string& nom : noms) {
    const Travail t = TravailA(nom, auteur);
    if (t == Travail::Oui) return t;
    if (t == Travail::Douteux && dit == Travail::Non) {
      dit = t;
      douteux = nom;
    }
  }
  return dit;
}

// The lines of a journal of the earlier form, whose set's other files are
// `base` followed by each extension.
EtatJournal LireJournalAncienneForme(const std::vector<std::string>& lignes, bool coupe, const std::string& journal,
                                     const std::string& base, std::initializer_list<const char*> extensions,
                                     unsigned auteur, std::vector<Entree>& entrees) {
  const std::string dossier = DossierDe(journal);
  const std::string nomBase = base.substr(std::min(dossier.size(), base.size()));
  if (coupe) return EtatJournal::Coupe;
  for (const std::string& ligne : lignes) {
    if (ligne.size() < 3 || (ligne[0] != MarqueAncien && ligne[0] != MarqueNouveau) || ligne[1] != ' ')
      return EtatJournal::Invalide;
    const std::string nom = ligne.substr(2);
    if (!nom.starts_with(nomBase) || !DuLot(nom.substr(nomBase.size()), extensions)) return EtatJournal::Invalide;
    Entree e;
    e.extension = nom.substr(nomBase.size());
    // Where its author's save wrote it, as that save resolved the name.
    e.cible = plateforme::CheminCibleDe((dossier + nom).c_str(), auteur);
    e.precedent = ligne[0] == MarqueAncien;
    if (std::any_of(entrees.begin(), entrees.end(), [&](const Entree& x) { return x.extension == e.extension; }))
      return EtatJournal::Invalide;
    entrees.push_back(std::move(e));
  }
  return entrees.empty() ? EtatJournal::Coupe : EtatJournal::Interrompu;
}

// What lies at the names of a journal of the earlier form that is followed:
// Termine, Interrompu or Coupe as the rule above says, or Bloque.
void ClasserAncienneForme(Examen& x, const std::string& base, std::initializer_list<const char*> extensions) {
  using Etat = Entree::Etat;
  const unsigned auteur = x.auteur;
  if (x.etat == EtatJournal::Coupe) {
    // Cut, it confirms nothing: every file of the set goes back to the
    // previous version it kept, if any.
    x.entrees.clear();
    for (const char* extension : extensions) {
      Entree e;
      e.extension = extension;
      e.cible = plateforme::CheminCibleDe((base + extension).c_str(), auteur);
      e.precedent = true;
      x.entrees.push_back(std::move(e));
    }
  }
  const auto bloque = [&](const std::string& nom, SauvegardeBloquee raison) {
    x.etat = EtatJournal::Bloque;
    x.nom = nom;
    x.raison = raison;
  };
  // Nothing tells a journal or kept version with other names from one
  // given in its place.
  if (Infos(x.journal).noms != 1) return bloque(x.journal, SauvegardeBloquee::AutresNoms);
  for (Entree& e : x.entrees) {
    if (!e.precedent) continue;
    const Travail t = Ancien(e.cible, auteur);
    if (t == Travail::Douteux) return bloque(e.cible + SuffixeAncien, SauvegardeBloquee::AutresNoms);
    e.gardeLa = t == Travail::Oui;
  }
  bool termine = false;
  if (x.etat == EtatJournal::Interrompu) {
    std::string douteux;
    const Travail inacheve = JamaisEntier(x.journal, x.entrees, auteur, douteux);
    if (inacheve == Travail::Douteux) return bloque(douteux, SauvegardeBloquee::AutresNoms);
    termine = inacheve == Travail::Non &&
              std::all_of(x.entrees.begin(), x.entrees.end(), [](const Entree& e) { return EstFichier(e.cible); });
  }
  for (Entree& e : x.entrees) {
    const InfosNom place = Infos(e.cible);
    if (termine)
      e.etat = Etat::Nouveau;
    else if (e.precedent)
      // Renames began once every version was kept: one not kept (or put
      // back already) was never replaced.
      e.etat = e.gardeLa && !place.MemeFichier(Infos(e.cible + SuffixeAncien)) ? Etat::Nouveau : Etat::Precedent;
    else
      e.etat = place.nature == NatureNom::Absent     ? Etat::Precedent
               : Supprimable(e.cible, auteur)        ? Etat::Nouveau
                                                     : Etat::Autre;
  }
  if (termine) x.etat = EtatJournal::Termine;
}

// ---- Examination ----

// The state of one journal found at `journal`.
Examen ExaminerJournal(const std::string& journal, const std::string& principal, const std::string& base,
                       std::initializer_list<const char*> extensions) {
  Examen x;
  x.journal = journal;
  const InfosNom infos = Infos(journal);
  if (infos.nature == NatureNom::Absent) return x;
  x.auteur = infos.proprietaire;
  // A link, a folder or a pipe is no journal a save writes.
  if (!infos.Regulier()) {
    x.etat = EtatJournal::Etranger;
    return x;
  }
  // Whether its author could have replaced the set's files: only then may
  // it describe a save of them.
  const auto pouvait = [&] {
    const std::string cible = plateforme::CheminAtteint(principal.c_str());
    const InfosNom p = Infos(cible);
    return plateforme::PouvaitRemplacer(x.auteur, p.Regulier() ? p.proprietaire : CetUtilisateur(), cible.c_str());
  };
  std::vector<std::string> lignes;
  Lecture lecture;
  {
    Flux f(journal, "rb");
    if (!f.Ouvert()) {
      x.etat = pouvait() ? EtatJournal::Inaccessible : EtatJournal::Etranger;
      return x;
    }
    // Its header, and a line for each file of the set at most.
    lecture = LireLignes(f.Fichier(), 1 + extensions.size(), lignes);
  }
  const bool coupe = lecture == Lecture::Coupe;
  x.ancienneForme = lignes.empty() || lignes.front() != EnteteJournal;
  // The set's files as named beside the journal: the earlier form lies
  // beside the name of the main file it was saved by, and names them
  // relative to it.
  const std::string extensionPrincipale = ExtensionDe(principal);
  const std::string nomPrincipal = journal.substr(0, journal.size() - std::strlen(SuffixeJournal));
  const std::string baseJournal = nomPrincipal.ends_with(extensionPrincipale)
                                      ? nomPrincipal.substr(0, nomPrincipal.size() - extensionPrincipale.size())
                                      : base;
  if (lecture == Lecture::Invalide) {
    x.etat = EtatJournal::Invalide;
  } else if (!x.ancienneForme) {
    x.etat = LireJournalMarque(lignes, coupe, journal, extensions, x.entrees);
    // A journal cut before its marks were all written gives them for no
    // file: it is followed by what lies at the names, as a journal of the
    // earlier form cut short.
    if (x.etat == EtatJournal::Coupe) x.ancienneForme = true;
  } else if (!nomPrincipal.ends_with(extensionPrincipale)) {
    x.etat = EtatJournal::Invalide;
  } else {
    x.etat = LireJournalAncienneForme(lignes, coupe, journal, baseJournal, extensions, x.auteur, x.entrees);
  }
  if (x.etat == EtatJournal::Invalide) {
    if (x.auteur != CetUtilisateur() && !pouvait()) x.etat = EtatJournal::Etranger;
    x.nom = journal;
    x.raison = SauvegardeBloquee::JournalIllisible;
    return x;
  }
  if (x.ancienneForme) {
    ClasserAncienneForme(x, baseJournal, extensions);
    if (x.etat == EtatJournal::Bloque) return x;
  } else {
    for (Entree& e : x.entrees) Classer(e);
  }
  // Another user's journal whose author could not have replaced the files
  // it acts on describes no save of them. This user's own describes this
  // user's saves, whatever they could reach.
  if (x.auteur != CetUtilisateur())
    for (const Entree& e : x.entrees) {
      const InfosNom place = Infos(e.cible), garde = Infos(e.cible + SuffixeAncien);
      if ((place.Regulier() && !plateforme::PouvaitRemplacer(x.auteur, place.proprietaire, e.cible.c_str())) ||
          (e.gardeLa && !plateforme::PouvaitRemplacer(x.auteur, garde.proprietaire, e.cible.c_str()))) {
        x.etat = EtatJournal::Etranger;
        x.entrees.clear();
        return x;
      }
    }
  if (x.etat == EtatJournal::Termine) return x;
  using Etat = Entree::Etat;
  if (!x.ancienneForme && std::all_of(x.entrees.begin(), x.entrees.end(),
                                      [](const Entree& e) { return e.etat == Etat::Nouveau; })) {
    x.etat = EtatJournal::Termine;
    return x;
  }
  for (const Entree& e : x.entrees) {
    if (e.etat == Etat::Autre) {
      x.etat = EtatJournal::Bloque;
      x.nom = e.cible;
      x.raison = SauvegardeBloquee::PasSonTravail;
      return x;
    }
    if (e.etat == Etat::Nouveau && e.precedent && !e.gardeLa) {
      x.etat = EtatJournal::Bloque;
      x.nom = e.cible + SuffixeAncien;
      x.raison = SauvegardeBloquee::AncienDisparu;
      return x;
    }
  }
  return x;
}

// With no journal to follow: a previous version a save kept beside a file
// of the set (at any name on the way to it) that is not that file. Only a
// file a save of that file can have kept counts: beside a file (a save
// never takes one away), one its owner could have replaced the file with,
// or one of a user the file could have been replaced by.
std::string AncienSansJournal(const std::string& base, std::initializer_list<const char*> extensions) {
  for (const char* extension : extensions)
    for (const std::string& nom : plateforme::NomsJusquAuFichier((base + extension).c_str())) {
      const std::string ancien = nom + SuffixeAncien;
      const InfosNom garde = Infos(ancien), place = Infos(nom);
      if (!garde.Regulier() || !place.Regulier() || garde.MemeFichier(place)) continue;
      if (plateforme::PouvaitRemplacer(garde.proprietaire, place.proprietaire, nom.c_str()) ||
          plateforme::PouvaitRemplacer(place.proprietaire, garde.proprietaire, nom.c_str()))
        return ancien;
    }
  return std::string();
}

// ---- Putting back ----

// Removes the versions a save kept, at their names or in the making (a
// second name: the name alone).
void SupprimerGardes(const std::vector<Entree>& entrees) {
  for (const Entree& e : entrees)
    if (e.precedent)
      for (const std::string& nom : {e.cible + SuffixeAncien, e.cible + SuffixeAncienProvisoire})
        if (e.garde.Correspond(Infos(nom))) plateforme::SupprimerFichier(nom.c_str());
}

// Removes what a save of the journal left beside its files once the
// journal is gone: its temporaries and copies in the making.
void SupprimerRestes(const Examen& x) {
  for (const Entree& e : x.entrees) {
    const std::string provisoire = e.cible + SuffixeProvisoire, copie = e.cible + SuffixeAncienProvisoire;
    if (x.ancienneForme) {
      SupprimerReste(provisoire, x.auteur);
      SupprimerReste(copie, x.auteur);
      continue;
    }
    if (e.nouveau.Correspond(Infos(provisoire))) plateforme::SupprimerFichier(provisoire.c_str());
    if (e.garde.Correspond(Infos(copie))) plateforme::SupprimerFichier(copie.c_str());
  }
  if (x.ancienneForme) SupprimerReste(MarqueAnnulation(x.journal), x.auteur);
}

// The save was completed: the versions it kept and its journal go.
bool Terminer(const Examen& x) {
  for (const Entree& e : x.entrees)
    if (e.gardeLa) plateforme::SupprimerFichier((e.cible + SuffixeAncien).c_str());
  if (!plateforme::SupprimerFichier(x.journal.c_str())) return false;
  plateforme::ForcerDossierSurDisque(x.journal.c_str());
  SupprimerRestes(x);
  return true;
}

// Each file the save replaced gets back the version it kept, each file it
// made where there was none goes; then the kept versions' other names and
// the journal. false, the journal left, where one could not be.
bool Defaire(const Examen& x) {
  using Etat = Entree::Etat;
  bool ok = true;
  for (const Entree& e : x.entrees) {
    if (e.etat == Etat::Autre) {
      ok = false;
      continue;
    }
    if (e.etat != Etat::Nouveau) continue;
    if (!e.precedent)
      ok = (plateforme::SupprimerFichier(e.cible.c_str()) || !Pris(e.cible)) && ok;
    else
      ok = e.gardeLa && plateforme::RenommerFichier((e.cible + SuffixeAncien).c_str(), e.cible.c_str()) && ok;
  }
  // Unless every previous file is back, and on the disk, the journal stays
  // for the next reading.
  if (!ok || !ForcerDossiers(Cibles(x.entrees))) return false;
  for (const Entree& e : x.entrees)
    if (e.etat == Etat::Precedent && e.gardeLa) plateforme::SupprimerFichier((e.cible + SuffixeAncien).c_str());
  if (!plateforme::SupprimerFichier(x.journal.c_str())) return false;
  plateforme::ForcerDossierSurDisque(x.journal.c_str());
  SupprimerRestes(x);
  return true;
}

}  // namespace

bool Empreinte::Correspond(const plateforme::InfosNom& n) const {
  return Presente() && n.Regulier() && (numero == 0 || numero == n.numero) && taille == n.taille &&
         modification == n.modification && modificationNs == n.modificationNs;
}

std::string JournalDe(const std::string& principal) { return Cible(principal) + SuffixeJournal; }

std::string JournalDocument(const std::string& chemin) { return JournalDe(chemin + ".car"); }

std::string VerrouDocument(const std::string& chemin) { return CheminVerrou(chemin + ".car"); }

RemplacementFichiers::RemplacementFichiers(const std::string& principal) : m_journal(JournalDe(principal)) {}

RemplacementFichiers::~RemplacementFichiers() {
  if (m_valide || m_journalLaisse) return;
  for (const auto& f : m_fichiers) plateforme::SupprimerFichier(f.provisoire.c_str());
}

std::string RemplacementFichiers::Provisoire(const std::string& final) {
  const std::string cible = Cible(final);
  m_fichiers.push_back({cible + SuffixeProvisoire, final, cible});
  // The caller creates it anew (ModeProvisoire...): whatever an earlier save
  // left at this save's own name goes, a link there with it, not followed.
  plateforme::SupprimerFichier(m_fichiers.back().provisoire.c_str());
  return m_fichiers.back().provisoire;
}

void RemplacementFichiers::Retirer(const std::string& provisoire) {
  std::erase_if(m_fichiers, [&](const Fichier& f) { return f.provisoire == provisoire; });
}

void RemplacementFichiers::Echouer(const std::string& nom, bool obstacle) {
  m_enEchec = nom;
  m_obstacle = obstacle;
  // What is in the way, as it is now: an undo may take the name away.
  if (obstacle) m_infosObstacle = Infos(nom);
}

void RemplacementFichiers::DireEchec() const {
  if (m_obstacle)
    AfficherNomPris(m_enEchec.c_str(), m_infosObstacle);
  else
    AfficherErreurEcriture(m_enEchec.c_str());
}

bool RemplacementFichiers::GarderAnciens() {
  m_entrees.clear();
  // Whatever an earlier save left under the names of the versions kept
  // goes: they hold this save's versions only. Beside a file that has no
  // previous version the save needs neither, and leaves what it may not
  // remove.
  std::string obstacle;
  for (const Fichier& f : m_fichiers)
    for (const std::string& reste : {f.cible + SuffixeAncien, f.cible + SuffixeAncienProvisoire}) {
      plateforme::SupprimerFichier(reste.c_str());
      if (obstacle.empty() && Pris(reste) && EstFichier(f.cible)) obstacle = reste;
    }
  if (!obstacle.empty()) {
    Echouer(obstacle, true);
    return false;
  }
  for (const Fichier& f : m_fichiers) {
    Entree e;
    e.extension = ExtensionDe(f.final);
    e.cible = f.cible;
    e.precedent = EstFichier(f.cible);
    const bool numeros = plateforme::NumerosDurables(f.cible.c_str());
    e.nouveau = EmpreinteDe(Infos(f.provisoire), numeros);
    if (e.precedent) {
      const std::string ancien = f.cible + SuffixeAncien, copie = f.cible + SuffixeAncienProvisoire;
      e.ancien = EmpreinteDe(Infos(f.cible), numeros);
      // A second name, or where the file system has none, a copy forced
      // onto the disk that takes the name once the journal records it.
      if (plateforme::LierFichier(f.cible.c_str(), ancien.c_str())) {
        e.garde = EmpreinteDe(Infos(ancien), numeros);
      } else if (plateforme::CopierFichier(f.cible.c_str(), copie.c_str()) &&
                 plateforme::ForcerSurDisque(copie.c_str())) {
        e.garde = EmpreinteDe(Infos(copie), numeros);
      } else {
        plateforme::SupprimerFichier(copie.c_str());
        if (Pris(copie))
          Echouer(copie, true);
        else
          Echouer(Pris(ancien) ? ancien : f.final, Pris(ancien));
        // Before the journal names them, the versions kept so far are this
        // save's alone: they go with the failure.
        SupprimerGardes(m_entrees);
        return false;
      }
    }
    m_entrees.push_back(std::move(e));
  }
  return true;
}

bool RemplacementFichiers::EcrireJournal() {
  const std::string dossier = DossierDe(m_journal), provisoire = m_journal + SuffixeProvisoire;
  // The header line, then per file: "A" or "N", its extension, the marks
  // of the file made, the previous one and the one kept ("-" for none),
  // and where the save writes it: beside the journal, its bare name, so
  // that the folder may be moved whole.
  std::string texte(EnteteJournal);
  texte += '\n';
  for (const Entree& e : m_entrees) {
    const std::string nom = DossierDe(e.cible) == dossier                ? e.cible.substr(dossier.size())
                            : e.cible.find('/') == std::string::npos ? "./" + e.cible
                                                                     : e.cible;
    texte += e.precedent ? MarqueAncien : MarqueNouveau;
    for (const std::string& champ :
         {e.extension, TexteEmpreinte(e.nouveau), TexteEmpreinte(e.ancien), TexteEmpreinte(e.garde), nom})
      (texte += ' ') += champ;
    texte += '\n';
  }
  plateforme::SupprimerFichier(provisoire.c_str());
  {
    Flux f(provisoire, ModeProvisoireBinaire);
    if (!f.Ouvert() && errno == EEXIST) {
      Echouer(provisoire, true);
      return false;
    }
    const bool ecrit = f.Ouvert() && f.Ecrire(texte.data(), texte.size());
    if (!f.Fermer() || !ecrit || !plateforme::ForcerSurDisque(provisoire.c_str())) {
      plateforme::SupprimerFichier(provisoire.c_str());
      Echouer(m_fichiers.front().final, false);
      return false;
    }
  }
  if (!plateforme::RenommerFichier(provisoire.c_str(), m_journal.c_str())) {
    plateforme::SupprimerFichier(provisoire.c_str());
    Echouer(m_journal, Pris(m_journal));
    return false;
  }
  return true;
}

bool RemplacementFichiers::Annuler() {
  Examen x;
  x.journal = m_journal;
  x.auteur = CetUtilisateur();
  x.entrees = m_entrees;
  // This save knows what it did: a file it did not make where it wrote
  // (another program's, put there meanwhile) was not its own to keep, and
  // the previous version goes back over it; a file it made that had none
  // is left where another took its place.
  for (Entree& e : x.entrees) {
    Classer(e);
    if (e.etat == Entree::Etat::Autre) e.etat = e.precedent && e.gardeLa ? Entree::Etat::Nouveau : Entree::Etat::Precedent;
  }
  if (Defaire(x)) return true;
  m_journalLaisse = true;
  return false;
}

bool RemplacementFichiers::Valider() {
  if (Remplacer()) return true;
  // Nothing of this save stays (but what a journal left for the next
  // reading needs): the caller may let the set's lock go before it says
  // the failure.
  if (!m_journalLaisse)
    for (const Fichier& f : m_fichiers) plateforme::SupprimerFichier(f.provisoire.c_str());
  m_fichiers.clear();
  return false;
}

bool RemplacementFichiers::Remplacer() {
  m_enEchec.clear();
  m_obstacle = false;
  if (m_fichiers.empty()) {
    m_valide = true;
    return true;
  }
  // A file the user protected against writing is not replaced, whatever
  // the folder allows; nor any file of its set.
  for (const Fichier& f : m_fichiers)
    if (!PeutEtreRemplace(f.final.c_str())) {
      Echouer(f.final, false);
      return false;
    }
  // The new bytes are on the disk before any name reaches them: a power cut
  // after a rename must not leave a name on a file cut short.
  std::vector<std::string> cibles;
  for (const Fichier& f : m_fichiers) {
    cibles.push_back(f.cible);
    if (!plateforme::ForcerSurDisque(f.provisoire.c_str())) {
      Echouer(f.final, false);
      return false;
    }
  }
  if (!m_journal.empty()) {
    if (!GarderAnciens()) return false;
    if (!EcrireJournal()) {
      SupprimerGardes(m_entrees);
      return false;
    }
    // The copies take their names; they and the journal are on the disk
    // before the first rename.
    for (const Entree& e : m_entrees) {
      const std::string copie = e.cible + SuffixeAncienProvisoire;
      if (e.precedent && e.garde.Correspond(Infos(copie)) &&
          !plateforme::RenommerFichier(copie.c_str(), (e.cible + SuffixeAncien).c_str())) {
        Echouer(e.cible + SuffixeAncien, Pris(e.cible + SuffixeAncien));
        Annuler();
        return false;
      }
    }
    cibles.push_back(m_journal);
    if (!ForcerDossiers(cibles)) {
      Echouer(m_fichiers.front().final, false);
      Annuler();
      return false;
    }
  }
  // Renamed files are gone from the list: the destructor removes only the others.
  const std::string principal = m_fichiers.front().final;
  while (!m_fichiers.empty()) {
    const Fichier& f = m_fichiers.back();
    if (!plateforme::RemplacerFichier(f.provisoire.c_str(), f.cible.c_str())) {
      // A temporary whose name no longer holds the file written (another
      // user swapped it) is named; it is not this save's to remove.
      const bool prise = errno == EEXIST;
      Echouer(prise ? f.provisoire : f.final, prise);
      if (prise) m_fichiers.pop_back();
      if (!m_journal.empty()) Annuler();
      return false;
    }
    m_fichiers.pop_back();
  }
  if (!ForcerDossiers(cibles)) {
    Echouer(principal, false);
    if (!m_journal.empty()) Annuler();
    return false;
  }
  if (!m_journal.empty()) {
    // Every file holds its new version: the kept ones go, then the journal
    // (a journal left alone with them finds the save complete).
    for (const Entree& e : m_entrees)
      if (e.precedent) plateforme::SupprimerFichier((e.cible + SuffixeAncien).c_str());
    if (!plateforme::SupprimerFichier(m_journal.c_str())) {
      Echouer(principal, false);
      return false;
    }
    if (!plateforme::ForcerDossierSurDisque(m_journal.c_str())) {
      Echouer(principal, false);
      return false;
    }
  }
  m_valide = true;
  return true;
}

RemplacementFichiers::Examen RemplacementFichiers::Examiner(const std::string& principal, const std::string& base,
                                                            std::initializer_list<const char*> extensions) {
  // A save writes its journal beside one of the names on the way to the
  // main file: each is looked at. Journals that are not followed are
  // passed over where another is; two that would be are more than one
  // save can leave.
  Examen trouve;
  trouve.journal = JournalDe(principal);
  bool suivi = false;
  std::vector<InfosNom> vus;  // each journal once, whatever the ways to it
  for (const std::string& nom : plateforme::NomsJusquAuFichier(principal.c_str())) {
    const std::string journal = nom + SuffixeJournal;
    const InfosNom infos = Infos(journal);
    if (infos.nature == NatureNom::Absent) continue;
    if (std::any_of(vus.begin(), vus.end(), [&](const InfosNom& v) {
          return v.peripherique == infos.peripherique && v.numero == infos.numero;
        }))
      continue;
    vus.push_back(infos);
    Examen x = ExaminerJournal(journal, principal, base, extensions);
    if (x.etat == EtatJournal::Absent) continue;
    if (x.etat == EtatJournal::Etranger) {
      if (trouve.etat == EtatJournal::Absent) trouve = std::move(x);
      continue;
    }
    if (suivi) {
      trouve.etat = EtatJournal::Bloque;
      trouve.nom = journal;
      trouve.raison = SauvegardeBloquee::PasSonTravail;
      trouve.entrees.clear();
      return trouve;
    }
    suivi = true;
    trouve = std::move(x);
  }
  if (trouve.etat == EtatJournal::Absent || trouve.etat == EtatJournal::Etranger) {
    const std::string ancien = AncienSansJournal(base, extensions);
    if (!ancien.empty()) {
      trouve.etat = EtatJournal::Bloque;
      trouve.nom = ancien;
      trouve.raison = SauvegardeBloquee::SansJournal;
    }
  }
  return trouve;
}

RemplacementFichiers::Recuperation RemplacementFichiers::Recuperer(const std::string& principal,
                                                                   const std::string& base,
                                                                   std::initializer_list<const char*> extensions,
                                                                   Examen* examen, bool* defaite) {
  if (defaite) *defaite = false;
  Examen x = Examiner(principal, base, extensions);
  Recuperation r = Recuperation::Faite;
  switch (x.etat) {
    case EtatJournal::Absent:
      // A reading of a document does this at each opening: only this
      // user's leftovers where its saves write go (a second name of a
      // file, the name alone).
      if (Infos(x.journal + SuffixeProvisoire).nature == NatureNom::FichierPropre)
        plateforme::SupprimerFichier((x.journal + SuffixeProvisoire).c_str());
      for (const char* extension : extensions) {
        const std::string cible = Cible(base + extension);
        for (const std::string& reste : {cible + SuffixeProvisoire, cible + SuffixeAncienProvisoire})
          if (Infos(reste).nature == NatureNom::FichierPropre) plateforme::SupprimerFichier(reste.c_str());
        const std::string ancien = cible + SuffixeAncien;
        const InfosNom garde = Infos(ancien);
        if (garde.nature == NatureNom::FichierPropre && garde.MemeFichier(Infos(cible)))
          plateforme::SupprimerFichier(ancien.c_str());
      }
      break;
    case EtatJournal::Etranger:
      r = Recuperation::JournalEtranger;
      break;
    case EtatJournal::Inaccessible:
      r = Recuperation::JournalInaccessible;
      break;
    case EtatJournal::Invalide:
      r = Recuperation::JournalInvalide;
      break;
    case EtatJournal::Bloque:
      r = Recuperation::Bloquee;
      break;
    case EtatJournal::Termine:
      // The save had reached every name: it is completed, its user's work kept.
      if (!Terminer(x)) r = Recuperation::Echec;
      break;
    case EtatJournal::Coupe:
    case EtatJournal::Interrompu:
      if (!Defaire(x))
        r = Recuperation::Echec;
      else if (defaite)
        *defaite = true;
      break;
  }
  if (examen) *examen = std::move(x);
  return r;
}

bool PreparerRemplacement(plateforme::VerrouFichier& verrou, const std::string& principal, const std::string& base,
                          std::initializer_list<const char*> extensions) {
  if (!VerrouillerPourSauvegarde(verrou, principal)) return false;
  RemplacementFichiers::Examen x;
  switch (RemplacementFichiers::Recuperer(principal, base, extensions, &x)) {
    case RemplacementFichiers::Recuperation::Faite:
      return true;
    // A journal that no save wrote, or that cannot be followed, is
    // replaced: the save makes the set whole. One that lies elsewhere than
    // this save's goes first (a journal of another user in a sticky
    // folder refuses it, named).
    case RemplacementFichiers::Recuperation::JournalInvalide:
    case RemplacementFichiers::Recuperation::Bloquee:
      if (x.etat == RemplacementFichiers::EtatJournal::Bloque && x.raison == SauvegardeBloquee::SansJournal)
        return true;
      if (x.journal == JournalDe(principal) || !Pris(x.journal) ||
          plateforme::SupprimerFichier(x.journal.c_str()))
        return true;
      AfficherNomPris(x.journal.c_str());
      return false;
    case RemplacementFichiers::Recuperation::JournalEtranger:
    case RemplacementFichiers::Recuperation::JournalInaccessible:
      // Not this save's to replace: the message names it.
      AfficherNomPris(x.journal.c_str());
      return false;
    case RemplacementFichiers::Recuperation::Echec:
      break;
  }
  AfficherErreurEcriture(principal.c_str());
  return false;
}

LectureDocument::LectureDocument(const std::string& chemin) : m_chemin(chemin) {
  // A save that goes on in another program is waited for; one that takes
  // longer leaves nothing to read. Only the lock's holder changes the disk:
  // a place without the lock (one that cannot be written, a file system
  // without locks) leaves it as it is. What cannot be put back (files this
  // user may not rename) is read as it lies: the previous version from the
  // versions the journal keeps, the journal left for an opening that can
  // put it back.
  const std::string principal = chemin + ".car";
  bool examine = false;
  switch (m_verrou.Prendre(VerrouDocument(chemin).c_str(), AttenteVerrouSauvegarde)) {
    case plateforme::VerrouFichier::Etat::Occupe:
      m_refus = Refus::Occupe;
      return;
    case plateforme::VerrouFichier::Etat::Bloque:
      m_refus = Refus::VerrouBloque;
      return;
    case plateforme::VerrouFichier::Etat::Pris:
      switch (RemplacementFichiers::Recuperer(principal, chemin, ExtensionsDocument, &m_examen, &m_defaite)) {
        case RemplacementFichiers::Recuperation::Faite:
          return;
        case RemplacementFichiers::Recuperation::Echec:
          break;  // put back in part: looked at again
        default:
          examine = true;
      }
      break;
    case plateforme::VerrouFichier::Etat::SansVerrou:
    case plateforme::VerrouFichier::Etat::Imbrique:
      break;
  }
  if (!examine) m_examen = RemplacementFichiers::Examiner(principal, chemin, ExtensionsDocument);
  using EtatJournal = RemplacementFichiers::EtatJournal;
  switch (m_examen.etat) {
    case EtatJournal::Inaccessible:
    case EtatJournal::Invalide:
    case EtatJournal::Bloque:
      m_refus = Refus::Journal;
      break;
    case EtatJournal::Coupe:
    case EtatJournal::Interrompu:
      m_anciens = m_defaite = true;
      break;
    case EtatJournal::Absent:
    case EtatJournal::Etranger:
    case EtatJournal::Termine:
      break;
  }
}

void LectureDocument::DireRefus() const {
  const std::string car = m_chemin + ".car";
  switch (m_refus) {
    case Refus::Occupe:
      AfficherSauvegardeEnCours(car.c_str(), VerrouDocument(m_chemin).c_str());
      break;
    case Refus::VerrouBloque:
      AfficherNomPris(VerrouDocument(m_chemin).c_str());
      break;
    case Refus::Journal:
      if (m_examen.etat == RemplacementFichiers::EtatJournal::Inaccessible)
        AfficherJournalNonSuivi(m_examen.journal.c_str(), m_examen.auteur);
      else
        AfficherSauvegardeBloquee(car.c_str(), m_examen.nom.c_str(), m_examen.raison);
      break;
    case Refus::Aucun:
      break;
  }
}

std::string LectureDocument::Fichier(const char* extension) const {
  if (m_anciens)
    for (const RemplacementFichiers::Entree& e : m_examen.entrees)
      if (e.extension == extension && e.etat == RemplacementFichiers::Entree::Etat::Nouveau && e.precedent &&
          e.gardeLa)
        return e.cible + SuffixeAncien;
  return m_chemin + extension;
}

}  // namespace fichiers
