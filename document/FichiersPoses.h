// What the last save of a set put in place, kept by whoever saves the set
// again (the open document), so that its next save need not read those
// files back to mark them as the version it keeps.
#pragma once

#include "platform/Fichier.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fichiers {

// A file a save put at its place, as it lay once the save was over (its
// number, size, last write and last change), and the sum of the bytes it
// was written with.
struct FichierPose {
  std::string cible;
  plateforme::InfosNom etat;
  std::uint64_t somme = 0;
};
using FichiersPoses = std::vector<FichierPose>;

}  // namespace fichiers
