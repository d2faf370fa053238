// The colour table of an 8-bit BMP image as a source of display palette
// colours (Display > Palette > Load > BMP Palette): colour i goes into
// entry 102 + i / 2, so the imagery range 102-229 ends with the odd colours
// of the image's 256, whatever the working range.
#pragma once

namespace palettebmp {

enum class Lecture {
  Illisible,    // the file does not open
  SansPalette,  // not an 8-bit BMP with its whole colour table
  Lue,
};

struct Couleurs {
  int Nombre = 0;  // colours in the file's table (1-256)
  unsigned char Rouge[256] = {};
  unsigned char Vert[256] = {};
  unsigned char Bleu[256] = {};
};

// Checks the "BM" mark, reads the information header (its own size, at
// least 40 bytes), and, for 8 bits a pixel, the colour table that follows
// it: the declared number of colours when 1-255, else 256.
Lecture Lire(const char* chemin, Couleurs& couleurs);

// Writes the colours into the display palette's entries 102 + i / 2;
// entries with no colour in the file keep theirs.
void Appliquer(const Couleurs& couleurs);

}  // namespace palettebmp
