// What a JPEG's bytes can give, as libjpeg reads them: the drawing of
// images through Qt's reader and the vectorisation's loader both decode
// JPEG through libjpeg, and both judge a file by these rules before it is
// decoded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

extern "C" {
#include <jpeglib.h>
}

namespace plateforme {

// The bytes libjpeg holds besides the picture, its headers read up to its
// first scan's: a picture decoded in more than one scan (progressive, or
// whose first scan does not hold every component) has the coefficients of
// the whole picture kept until its last scan, 64 of 2 bytes for each block
// of each component; none for a picture of one scan, decoded a row of
// blocks at a time.
unsigned long long OctetsCoefficientsJpeg(const jpeg_decompress_struct& codec);

// The scans of a JPEG, walked over its bytes in order as libjpeg reads its
// markers, each scan judged by its own bytes: libjpeg goes through every
// block of a scan's components whatever the scan holds, filling in what
// its data do not give, so that a scan header of 10 bytes with no data
// costs a pass over the whole picture, and 5,000 of them over a picture of
// 5,056 x 5,056 took 12 seconds in a file of 50 KB. In Huffman coding:
// - a scan of DC coefficients, or a sequential scan, spends at least a bit
//   on each block of its components (a code for the DC difference, or the
//   bit a refinement adds);
// - a progressive scan of AC coefficients codes a run of up to 32,767
//   blocks with nothing more to give in 15 bits at the fewest (a code and
//   14 bits of the run's length);
// - the scans' data together spend a bit on each 8 x 8 block of the
//   full-resolution picture (every block has its DC coefficient, whichever
//   scans give it).
// Arithmetic coding has no such floor (a blank picture of 16,000 x 16,000
// takes some 125 bytes): its scans are only counted. The scans are at most
// kBalayagesMaximum, as djpeg's -maxscans bounds them: libjpeg's own
// progressions take 10 (6 in grey), and each scan past them is one more
// pass over the picture. Only a scan's entropy-coded bytes count as its
// data: not its header, the markers between its restart intervals, the
// bytes libjpeg skips to find a marker, nor what follows the end of the
// image. The walk reads every marker as libjpeg reads it, a segment whose
// length is too short for its own length field included, and stops only
// where libjpeg would stop reading (the end of the image, or a marker or a
// length it refuses, which makes it fail there). Inside a scan's data it
// follows libjpeg's decoder and its resynchronisation: each marker met
// there is taken by the scan's next restart point (their number known from
// the scan's units and the restart interval, not from what the data hold);
// a code below the frames' markers (0xFF01 to 0xFFBF) met there is skipped
// with every byte up to the next marker, as libjpeg skips it, no length
// read after it; and once the scan has no restart point left, the marker
// met ends the scan and is read as the next marker. A scan's blocks are
// those of the frame's components libjpeg finds for it; a scan whose
// components are not found as libjpeg finds them refuses the picture.
class BalayagesJpeg {
 public:
  static constexpr int kBalayagesMaximum = 100;
  enum class Verdict { Admis, DonneesCourtes, TropDeBalayages, ComposanteIntrouvable };

  // Walks the next `n` bytes of the file; false once the rest is not
  // needed (the verdict is known, or libjpeg would read no further).
  bool Lire(const unsigned char* octets, std::size_t n);
  // The verdict on the file, its bytes ending where the walk ended, read on
  // from there as libjpeg reads past a file's end.
  Verdict Conclure();

  // The whole file given at once.
  static Verdict Juger(const unsigned char* octets, std::size_t n);
  // The file read from its start through `fichier`, whose position is put
  // back after; Admis when it cannot be read (the decoder then fails on
  // its own).
  static Verdict Juger(std::FILE* fichier);

 private:
  enum class Etat { Signature, Marqueur, Code, Longueur, Segment, Donnees, DonneesFF, Resynchro, ResynchroFF, Fini };
  static constexpr int kComposantesMaximum = 10;  // libjpeg's MAX_COMPONENTS
  static constexpr int kComposantesBalayage = 4;  // libjpeg's MAX_COMPS_IN_SCAN
  static constexpr std::size_t kGarde = 64;       // the most a frame or scan header holds of use

  void Marqueur(unsigned code);
  void MarqueurDansDonnees(unsigned code);
  void FinSegment();
  void FinBalayage();
  void Refuser(Verdict v);

  Etat m_etat = Etat::Signature;
  unsigned m_signature = 0;  // bytes of the start-of-image marker seen
  unsigned m_code = 0;       // the marker whose segment is read
  unsigned m_longueur = 0, m_octetsLongueur = 0;
  unsigned char m_segment[kGarde] = {};
  std::size_t m_lus = 0;  // bytes of the segment kept
  // The frame.
  bool m_trame = false, m_progressif = false, m_arithmetique = false;
  unsigned long long m_largeur = 0, m_hauteur = 0;
  int m_composantes = 0, m_hMax = 1, m_vMax = 1;
  struct Composante {
    int id, h, v;
  } m_composante[kComposantesMaximum] = {};
  unsigned m_intervalle = 0;  // units of a restart interval, 0 without
  // The scan being read and those before.
  unsigned long long m_blocsBalayage = 0, m_bitsBalayage = 0, m_octetsBalayage = 0, m_octetsDonnees = 0;
  unsigned long long m_redemarrages = 0;  // restart points left in the scan
  unsigned m_redemarrageAttendu = 0;      // the restart marker expected at the next, 0 to 7
  int m_balayages = 0;
  Verdict m_verdict = Verdict::Admis;
};

}  // namespace plateforme
