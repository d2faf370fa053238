// Rewriting every key of the document: a prefix, a suffix, or filling the
// short keys up to a common length.
#include "document/DocumentVecteur.h"
#include "editing/LiensEdition.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

enum ModeCles { AjoutPrefixe = 0, AjoutSuffixe = 1, LongueurCommune = 2 };

bool Blanc(char c) {
  return c == ' ' || c == '\t';
}

// The key of width w as a text, without the bytes after its end.
std::string Lire(const char* cle, std::size_t w) {
  return std::string(cle, strnlen(cle, w));
}

std::string SansBlancs(std::string s, bool debut) {
  while (!s.empty() && Blanc(s.back())) s.pop_back();
  if (debut) {
    std::size_t k = 0;
    while (k < s.size() && Blanc(s[k])) ++k;
    s.erase(0, k);
  }
  return s;
}

// Writes the text cut to w bytes, the rest of the w bytes 0.
void Ecrire(char* cle, std::size_t w, const std::string& texte) {
  const std::size_t n = std::min(w, texte.size());
  std::memcpy(cle, texte.data(), n);
  std::memset(cle + n, 0, w - n);
}

}  // namespace

int CDocumentVecteur::ModifierCles(int mode, const char* prefixe, const char* suffixe, int longueur,
                                   const char* remplissage) {
  if (!Ouvert || (TypeAttribut != 1 && TypeAttribut != 3) || !Cles) return 0;
  const std::size_t w = static_cast<std::size_t>(TailleCle);
  int modifiees = 0;
  if (mode == AjoutPrefixe) {
    if (!prefixe || !*prefixe) return 0;
    const std::string p = std::string(prefixe).substr(0, w);
    for (int i = 0; i < NombreObjets; ++i) {
      char* cle = Cles + static_cast<std::size_t>(i) * w;
      Ecrire(cle, w, p + SansBlancs(Lire(cle, w), true));
      ++modifiees;
    }
  } else if (mode == AjoutSuffixe) {
    if (!suffixe || !*suffixe) return 0;
    const std::string s = std::string(suffixe).substr(0, w);
    for (int i = 0; i < NombreObjets; ++i) {
      char* cle = Cles + static_cast<std::size_t>(i) * w;
      if (strnlen(cle, w) == w) continue;
      Ecrire(cle, w, SansBlancs(Lire(cle, w), true) + s);
      ++modifiees;
    }
  } else if (mode == LongueurCommune) {
    // Without a fill character there is nothing to fill with.
    if (remplissage && *remplissage) {
      const std::size_t l = static_cast<std::size_t>(std::clamp(longueur, 0, TailleCle));
      for (int i = 0; i < NombreObjets; ++i) {
        char* cle = Cles + static_cast<std::size_t>(i) * w;
        const std::string texte = SansBlancs(Lire(cle, w), false);
        if (texte.size() >= l) continue;
        Ecrire(cle, w, std::string(l - texte.size(), remplissage[0]) + texte);
        ++modifiees;
      }
    }
    char message[96];
    std::snprintf(message, sizeof message, "Nombre de modifications effectuées : %d", modifiees);
    LiensVue.AfficherEtat(message);
  }
  m_indexCles.Invalider();
  return modifiees;
}
