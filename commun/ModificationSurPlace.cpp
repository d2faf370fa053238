#include "commun/ModificationSurPlace.h"

#include "commun/EcritureRemplacement.h"
#include "commun/EnvironnementAffichage.h"
#include "platform/EcritureFichier.h"
#include "platform/Fichier.h"
#include "platform/MessageBox.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <utility>

void EchecSurPlace::Dire() const {
  switch (cause) {
    case Cause::Aucune:
      return;
    case Cause::Ouverture:
      if (!DireObstacle(ouverture)) AfficherErreurEcriture(chemin.c_str(), ouverture.erreur);
      return;
    case Cause::Refus:
      // Its writer gave the change up for what the file holds: nothing stood
      // in the way of a write.
      AfficherFichierEndommageIntact(chemin.c_str());
      return;
    case Cause::Ecriture:
      AfficherEchecDisque(erreur);
      return;
    case Cause::Perime:
      AfficherFichierChangeDepuisLecture(chemin.c_str());
      return;
  }
}

void (*ModificationSurPlace::AvantChangement)() = nullptr;
void (*ModificationSurPlace::AvantEcriture)() = nullptr;

std::FILE* ModificationSurPlace::OuvrirVerrouille(const char* chemin, bool creer) {
  using Cause = plateforme::EchecEcriture::Cause;
  std::FILE* f = plateforme::OuvrirSurPlace(chemin, "r+b", &m_echec.ouverture);
  // Created where absent, exclusively: never over what appeared at its name
  // in between, which is opened as it is instead. Not in append mode, whose
  // writes all go to the end: every write of a change goes where it says.
  for (int essai = 0; !f && creer && essai < 2; ++essai) {
    const plateforme::EchecEcriture absent = m_echec.ouverture;
    if (absent.cause != Cause::Ecriture || absent.erreur != ENOENT) break;
    f = plateforme::OuvrirSurPlace(chemin, "w+bx", &m_echec.ouverture);
    if (f || m_echec.ouverture.erreur != EEXIST) break;
    f = plateforme::OuvrirSurPlace(chemin, "r+b", &m_echec.ouverture);
  }
  // Locked before anything is read or measured, so that what the change
  // reads is what it writes over, until it ends.
  if (f && !plateforme::VerrouillerSurPlace(f, chemin, &m_echec.ouverture)) {
    std::fclose(f);
    f = nullptr;
  }
  return f;
}

std::FILE* ModificationSurPlace::Ouvrir(const char* chemin, bool creer) {
  Abandonner();
  m_echec = EchecSurPlace();
  m_echec.chemin = chemin ? chemin : "";
  m_avant.clear();
  m_change = false;
  m_tailleAvant = m_taille = -1;
  // A file another program renamed over the name while this change waited
  // for the lock (one that replaces the file whole, which the lock does not
  // keep out) is what the name holds now: the change is made from it, never
  // written into the file the name no longer leads to.
  bool nomme = false;
  for (int essai = 0; essai < kOuverturesAuPlus && !nomme; ++essai) {
    if (m_fichier) std::fclose(m_fichier);
    m_fichier = OuvrirVerrouille(chemin, creer);
    if (!m_fichier) break;
    nomme = plateforme::NommeLeFlux(m_fichier, chemin);
  }
  if (m_fichier && !nomme) {
    // Replaced at each opening: given up, nothing read.
    std::fclose(m_fichier);
    m_fichier = nullptr;
    m_echec.cause = EchecSurPlace::Cause::Perime;
    return nullptr;
  }
  if (!m_fichier) {
    m_echec.cause = EchecSurPlace::Cause::Ouverture;
    return nullptr;
  }
  m_tailleAvant = m_taille = plateforme::TailleFlux(m_fichier);
  if (m_tailleAvant < 0) {
    // A length unknown could not be put back.
    std::fclose(m_fichier);
    m_fichier = nullptr;
    m_echec.cause = EchecSurPlace::Cause::Ouverture;
    return nullptr;
  }
  return m_fichier;
}

bool ModificationSurPlace::Echouer() {
  if (!m_echec.Echoue()) m_echec.erreur = errno;
  m_echec.cause = EchecSurPlace::Cause::Ecriture;
  return false;
}

bool ModificationSurPlace::Garder(long long position, std::size_t taille) {
  // A program that takes no lock (an editor) may have cut the file since it
  // was read: a write past its new end would leave a hole, and the bytes
  // to keep are no longer there. That is no failure of the disk: the file
  // changed since it was read.
  if (plateforme::TailleFlux(m_fichier) != m_taille) {
    m_echec.cause = EchecSurPlace::Cause::Perime;
    return false;
  }
  if (taille == 0) return true;
  Morceau avant{position, {}};
  try {
    avant.octets.resize(taille);
  } catch (const std::bad_alloc&) {
    // Bytes that cannot be kept could not be put back: the change is not
    // made.
    return false;
  }
  if (std::fseek(m_fichier, static_cast<long>(position), SEEK_SET) != 0) return Echouer();
  if (std::fread(avant.octets.data(), 1, taille, m_fichier) != taille) {
    // A read that ends early without an error met the end of a file cut
    // meanwhile, as above; errno says nothing of it.
    if (std::ferror(m_fichier)) return Echouer();
    m_echec.cause = EchecSurPlace::Cause::Perime;
    return false;
  }
  m_avant.push_back(std::move(avant));
  return true;
}

bool ModificationSurPlace::Ecrire(long long position, const void* octets, std::size_t taille) {
  if (!m_fichier || m_echec.Echoue()) return false;
  // Past the end, the write would leave a hole that nothing puts back.
  if (position < 0 || position > m_taille) return false;
  if (!m_change && AvantChangement) AvantChangement();
  if (AvantEcriture) AvantEcriture();
  const long long dessous = std::min<long long>(static_cast<long long>(taille), m_taille - position);
  if (!Garder(position, static_cast<std::size_t>(dessous))) return false;
  // From here on the file may differ, even where the write fails part way.
  m_change = true;
  const plateforme::MorceauFichier morceau{octets, taille};
  if (std::fseek(m_fichier, static_cast<long>(position), SEEK_SET) != 0 ||
      !plateforme::EcrireMorceaux(m_fichier, &morceau, 1))
    return Echouer();
  m_taille = std::max(m_taille, position + static_cast<long long>(taille));
  return true;
}

bool ModificationSurPlace::Tronquer(long long taille) {
  if (!m_fichier || m_echec.Echoue()) return false;
  if (taille < 0 || taille > m_taille) return false;
  if (taille == m_taille) return true;
  if (!m_change && AvantChangement) AvantChangement();
  if (AvantEcriture) AvantEcriture();
  if (!Garder(taille, static_cast<std::size_t>(m_taille - taille))) return false;
  m_change = true;
  if (!plateforme::TronquerFichier(m_fichier, taille)) return Echouer();
  m_taille = taille;
  return true;
}

bool ModificationSurPlace::EcrireApres(long long fin, const void* octets, std::size_t taille) {
  return fin >= 0 && fin <= m_taille && Tronquer(fin) && Ecrire(fin, octets, taille);
}

bool ModificationSurPlace::Remettre(std::FILE* f) const {
  bool remis = true;
  for (auto morceau = m_avant.rbegin(); morceau != m_avant.rend(); ++morceau) {
    const plateforme::MorceauFichier octets{morceau->octets.data(), morceau->octets.size()};
    remis = std::fseek(f, static_cast<long>(morceau->position), SEEK_SET) == 0 &&
            plateforme::EcrireMorceaux(f, &octets, 1) && remis;
  }
  // Only cut back, never lengthened: the bytes put back give the file its
  // old length, and a file that did not get them all back (or that another
  // program cut meanwhile) would otherwise hold a gap of zeros; a short
  // one reads as cut where a write stopped, as the libraries know.
  if (plateforme::TailleFlux(f) > m_tailleAvant) remis = plateforme::TronquerFichier(f, m_tailleAvant) && remis;
  return std::fflush(f) == 0 && remis;
}

bool ModificationSurPlace::Terminer(bool garder) {
  if (!m_fichier) return false;
  if (garder && !m_echec.Echoue() && std::fflush(m_fichier) != 0) Echouer();
  // Written into a file that another program renamed something over since
  // the opening: the name does not list the change, which is put back.
  if (garder && !m_echec.Echoue() && m_change && !plateforme::NommeLeFlux(m_fichier, m_echec.chemin.c_str()))
    Perime();
  if (!garder || m_echec.Echoue()) {
    Abandonner();
    // Nothing failed where its writer gave the change up.
    if (!m_echec.Echoue()) m_echec.cause = EchecSurPlace::Cause::Refus;
    return false;
  }
  std::FILE* f = std::exchange(m_fichier, nullptr);
  const char* chemin = m_echec.chemin.c_str();
  // Forced through the file still open, so that a change the disk does not
  // confirm is put back into that very file, never into what its name
  // leads to by now.
  if (plateforme::ForcerFlux(f) && (m_tailleAvant != 0 || plateforme::ForcerDossierSurDisque(chemin))) {
    // On the disk: done, whatever the closing says.
    std::fclose(f);
    return true;
  }
  // Written, but maybe not onto the disk: undone, so that the file does not
  // hold what the user is told failed.
  m_echec.erreur = errno;
  Remettre(f);
  plateforme::FermerSurDisque(f);
  m_echec.cause = EchecSurPlace::Cause::Ecriture;
  return false;
}

void ModificationSurPlace::Abandonner() {
  if (!m_fichier) return;
  std::FILE* f = std::exchange(m_fichier, nullptr);
  if (!m_change) {
    std::fclose(f);
    return;
  }
  Remettre(f);
  plateforme::FermerSurDisque(f);
}
