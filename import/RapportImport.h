// What an import tells the user about the rows it left out.
#pragma once

// Lines, parts of a line or rings of a polygon of fewer than two points: no
// arc can hold them (a document keeps no arc under CArc::MinSommets), so the
// importers skip them and say how many once the file is read. Nothing is
// shown for 0.
void AfficherLignesTropCourtes(int nombre);
