// Small tools shared by the writers and readers of document files: a file
// that closes itself and reports failed writes, and a packed record buffer.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace fichiers {

// "Erreur d'écriture dans le fichier ! Disque plein ?"
void AfficherDisquePlein();

class Flux {
 public:
  Flux(const std::string& chemin, const char* mode);
  ~Flux();
  Flux(const Flux&) = delete;
  Flux& operator=(const Flux&) = delete;

  bool Ouvert() const { return m_f != nullptr; }
  std::FILE* Fichier() const { return m_f; }
  const std::string& Chemin() const { return m_chemin; }
  bool Ecrire(const void* donnees, std::size_t taille);
  template <class R>
  bool Ecrire(const R& enregistrement) {
    return Ecrire(enregistrement.octets.data(), enregistrement.octets.size());
  }
  bool Lire(void* donnees, std::size_t taille);
  // Closes the file; false when a write failed or the data could not be flushed.
  bool Fermer();

 private:
  std::FILE* m_f = nullptr;
  std::string m_chemin;
  std::unique_ptr<char[]> m_tampon;
};

// A record of packed little-endian fields.
struct Enregistrement {
  explicit Enregistrement(std::size_t taille) : octets(taille) {}
  void Debut() { position = 0; }
  void Entier(int v);
  void Reel(double v);
  void Octets(const char* source, int taille);  // nullptr writes zeros
  std::vector<char> octets;
  std::size_t position = 0;
};

int LireEntier(const unsigned char* p);
double LireReel(const unsigned char* p);
// Whether a position read from a file is one (no infinity, no NaN): the
// program never writes other coordinates, so any other is damage.
bool PositionFinie(double x, double y);
bool SommetsFinis(const void* sommets, int nombre);
void SupprimerBlancsFin(char* texte);

// A save replaces a document's files only once every one of them has been
// written in full: each is written beside its final name, and all are renamed
// over the old ones at the end. A save that fails (disk full, write error)
// thus leaves the copy saved before intact; the unfinished files are removed.
class RemplacementFichiers {
 public:
  RemplacementFichiers() = default;
  RemplacementFichiers(const RemplacementFichiers&) = delete;
  RemplacementFichiers& operator=(const RemplacementFichiers&) = delete;
  ~RemplacementFichiers();

  // The name to write instead of the final one.
  std::string Provisoire(const std::string& final);
  // Renames every written file to its final name; false when one could not be.
  bool Valider();

 private:
  std::vector<std::pair<std::string, std::string>> m_fichiers;  // provisional, final
  bool m_valide = false;
};

}  // namespace fichiers
