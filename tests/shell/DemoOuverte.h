// The demo database of a CopierDemo() root opened as the program opens it
// for the explorer's tests.
#pragma once

#include "commun/EnvironnementAffichage.h"
#include "database/FenetreEtude.h"
#include "database/LiensBase.h"
#include "database/SessionBase.h"
#include "document/LiensDocument.h"

#include <gtest/gtest.h>

namespace test {

// BaseOuverte on "base/demo", linked to the document, its window on the
// whole extent in a client of largeur x hauteur pixels (call through
// ASSERT_NO_FATAL_FAILURE from the root's directory).
inline void OuvrirDemo(int largeur, int hauteur) {
  ASSERT_NE(BaseOuverte.Ouvrir("demo", "base/demo", "tous", "Demo user", "users/dupont"), 0);
  RelierDocumentABase(Liens);
  Environnement.LargeurClient = largeur;
  Environnement.HauteurClient = hauteur;
  CFenetreEtude& f = *BaseOuverte.FenetreEtudeCourante;
  ASSERT_NE(f.DefinirFenetre(BaseOuverte.ProjectionBase, 0.0, 0.0, f.Emprise[2] - f.Emprise[0],
                             f.Emprise[1] - f.Emprise[3], largeur, hauteur),
            0);
}

}  // namespace test
