#include "platform/BornesJpeg.h"

#include <algorithm>
#include <cstring>

namespace plateforme {

namespace {

unsigned long long Somme(unsigned long long a, unsigned long long b) {
  return b > ~0ULL - a ? ~0ULL : a + b;
}

// Markers by their second byte.
constexpr unsigned kSoi = 0xD8, kEoi = 0xD9, kSos = 0xDA, kRst0 = 0xD0, kRst7 = 0xD7, kTem = 0x01;
constexpr unsigned kDht = 0xC4, kDac = 0xCC, kDqt = 0xDB, kDnl = 0xDC, kDri = 0xDD, kCom = 0xFE;

// The frames libjpeg decodes: sequential or progressive, in Huffman or
// arithmetic coding. It refuses the others at their marker.
bool DebutDeTrame(unsigned code) {
  return code == 0xC0 || code == 0xC1 || code == 0xC2 || code == 0xC9 || code == 0xCA;
}

bool Redemarrage(unsigned code) {
  return code >= kRst0 && code <= kRst7;
}

// Whether libjpeg has a reader for this marker's segment. It fails on any
// other marker that has a segment (a frame it does not decode, or a marker
// it does not know), before reading a length after it.
bool SegmentLu(unsigned code) {
  return DebutDeTrame(code) || code == kDht || code == kDac || code == kDqt || code == kDri || code == kSos ||
         code == kDnl || (code >= 0xE0 && code <= 0xEF) || code == kCom;
}

// Whether libjpeg reads on past a segment of this marker whose length is
// below 2: the readers of the applications' segments (APPn), of comments
// and of a DNL take off the 2 bytes of the length field and skip only what
// is left when it is positive, so that such a length skips nothing and
// reading goes on right after it. Every other segment fails there: its
// reader refuses the length, or libjpeg the marker itself.
bool LitApresLongueurCourte(unsigned code) {
  return (code >= 0xE0 && code <= 0xEF) || code == kCom || code == kDnl;
}

// Blocks an AC run of a progressive scan covers at most, and the fewest
// bits that code it.
constexpr unsigned long long kBlocsRunMaximum = 32767, kBitsRunMaximum = 15;

}  // namespace

unsigned long long OctetsCoefficientsJpeg(const jpeg_decompress_struct& codec) {
  // libjpeg's own test (jpeg_has_multiple_scans), on the first scan.
  if (!codec.progressive_mode && codec.comps_in_scan >= codec.num_components) return 0;
  unsigned long long octets = 0;
  for (int i = 0; i < codec.num_components; ++i) {
    const jpeg_component_info& c = codec.comp_info[i];
    // Rows and columns of blocks rounded up to the component's sampling
    // factors, as libjpeg allocates them.
    auto arrondi = [](unsigned long long n, int facteur) {
      const unsigned long long f = facteur > 0 ? static_cast<unsigned long long>(facteur) : 1;
      return (n + f - 1) / f * f;
    };
    const unsigned long long blocs =
        arrondi(c.width_in_blocks, c.h_samp_factor) * arrondi(c.height_in_blocks, c.v_samp_factor);
    octets = Somme(octets, blocs * sizeof(JBLOCK));
  }
  return octets;
}

void BalayagesJpeg::Refuser(Verdict v) {
  m_verdict = v;
  m_etat = Etat::Fini;
}

bool BalayagesJpeg::Lire(const unsigned char* o, std::size_t n) {
  for (std::size_t i = 0; i < n && m_etat != Etat::Fini; ++i) {
    const unsigned c = o[i];
    switch (m_etat) {
      case Etat::Signature:
        // libjpeg refuses a file that does not start with its start of
        // image.
        if (c != (m_signature == 0 ? 0xFFu : kSoi)) {
          m_etat = Etat::Fini;
        } else if (++m_signature == 2) {
          m_etat = Etat::Marqueur;
        }
        break;
      case Etat::Marqueur:
        // Bytes before a marker are skipped, as libjpeg skips them.
        if (c == 0xFF) m_etat = Etat::Code;
        break;
      case Etat::Code:
        if (c == 0) {
          m_etat = Etat::Marqueur;  // not a marker: skipped
        } else if (c != 0xFF) {     // fill bytes
          Marqueur(c);
        }
        break;
      case Etat::Longueur:
        m_longueur = m_longueur << 8 | c;
        if (++m_octetsLongueur == 2) {
          if (m_longueur < 2) {
            m_etat = LitApresLongueurCourte(m_code) ? Etat::Marqueur : Etat::Fini;
          } else {
            m_longueur -= 2;
            m_lus = 0;
            m_etat = Etat::Segment;
            if (m_longueur == 0) FinSegment();
          }
        }
        break;
      case Etat::Segment: {
        // The segment's bytes at once, those of use kept.
        const std::size_t prises = std::min<std::size_t>(m_longueur, n - i);
        if (m_lus < kGarde) {
          const std::size_t gardees = std::min(prises, kGarde - m_lus);
          std::memcpy(m_segment + m_lus, o + i, gardees);
          m_lus += gardees;
        }
        m_longueur -= static_cast<unsigned>(prises);
        i += prises - 1;
        if (m_longueur == 0) FinSegment();
        break;
      }
      case Etat::Donnees: {
        // The data up to the next 0xFF at once.
        const void* ff = std::memchr(o + i, 0xFF, n - i);
        const std::size_t fin = ff ? static_cast<std::size_t>(static_cast<const unsigned char*>(ff) - o) : n;
        m_octetsBalayage += fin - i;
        i = fin;
        if (ff) m_etat = Etat::DonneesFF;
        break;
      }
      case Etat::DonneesFF:
        if (c == 0) {
          ++m_octetsBalayage;  // a 0xFF of the data, its zero stuffed after it
          m_etat = Etat::Donnees;
        } else if (c != 0xFF) {  // fill bytes
          MarqueurDansDonnees(c);
        }
        break;
      case Etat::Resynchro: {
        // Bytes up to the next 0xFF at once: skipped, not decoded.
        const void* ff = std::memchr(o + i, 0xFF, n - i);
        i = ff ? static_cast<std::size_t>(static_cast<const unsigned char*>(ff) - o) : n;
        if (ff) m_etat = Etat::ResynchroFF;
        break;
      }
      case Etat::ResynchroFF:
        if (c == 0) {
          m_etat = Etat::Resynchro;  // a 0xFF of the data, skipped with them
        } else if (c != 0xFF) {
          MarqueurDansDonnees(c);
        }
        break;
      case Etat::Fini:
        break;
    }
  }
  return m_etat != Etat::Fini;
}

void BalayagesJpeg::Marqueur(unsigned code) {
  if (code == kEoi || code == kSoi) {
    m_etat = Etat::Fini;  // the end, or a second start libjpeg refuses
  } else if (Redemarrage(code) || code == kTem) {
    m_etat = Etat::Marqueur;  // markers without a segment
  } else if (SegmentLu(code)) {
    m_code = code;
    m_longueur = 0;
    m_octetsLongueur = 0;
    m_etat = Etat::Longueur;
  } else {
    m_etat = Etat::Fini;  // libjpeg fails there
  }
}

// A marker in a scan's data, as libjpeg's decoder meets it: it reads no
// further, filling in with zeros the blocks left before the scan's next
// restart point, which resynchronises on that marker (or, the decoder
// having met none, on the first after the interval's data) by libjpeg's
// default rules. The restart marker expected is taken, and the next
// interval decoded from the byte after it. A code below the frames' (no
// marker of a segment) is skipped with every byte up to the next marker, no
// length read after it, and the same restart point takes that marker; so is
// a restart marker one or two before the one expected. One of the two after
// it is left for the next restart point, this interval decoded empty. Any
// other restart marker is taken in place of the one expected. Any other
// marker is left for the marker reader, the scan's remaining restart points
// decoded empty. Past the scan's last restart point, a marker ends the scan
// and the marker reader reads it as the next marker. Which marker each
// restart point takes thus depends on the order of the markers alone, not
// on where the data before them end.
void BalayagesJpeg::MarqueurDansDonnees(unsigned code) {
  for (;;) {
    // The marker reader's.
    if (m_redemarrages == 0 || (!Redemarrage(code) && code >= 0xC0)) {
      FinBalayage();
      if (m_etat != Etat::Fini) Marqueur(code);
      return;
    }
    const unsigned ecart = (code - kRst0 - m_redemarrageAttendu) & 7;  // past the one expected
    if (code < 0xC0 || ecart >= 6) {
      m_etat = Etat::Resynchro;
      return;
    }
    --m_redemarrages;
    m_redemarrageAttendu = (m_redemarrageAttendu + 1) & 7;
    if (ecart == 0 || ecart >= 3) {
      m_etat = Etat::Donnees;
      return;
    }
    // Left for the next restart point.
  }
}

void BalayagesJpeg::FinSegment() {
  m_etat = Etat::Marqueur;
  const unsigned char* e = m_segment;
  if (DebutDeTrame(m_code)) {
    // A second frame, or one libjpeg does not take (its sizes or sampling
    // factors out of range): libjpeg fails there.
    if (m_trame || m_lus < 6) {
      m_etat = Etat::Fini;
      return;
    }
    m_largeur = static_cast<unsigned>(e[3]) << 8 | e[4];
    m_hauteur = static_cast<unsigned>(e[1]) << 8 | e[2];
    m_composantes = e[5];
    if (m_largeur == 0 || m_hauteur == 0 || m_composantes == 0 || m_composantes > kComposantesMaximum ||
        m_lus < 6 + 3 * static_cast<std::size_t>(m_composantes)) {
      m_etat = Etat::Fini;
      return;
    }
    for (int k = 0; k < m_composantes; ++k) {
      Composante& c = m_composante[k];
      c.id = e[6 + 3 * k];
      c.h = e[7 + 3 * k] >> 4;
      c.v = e[7 + 3 * k] & 15;
      if (c.h < 1 || c.h > 4 || c.v < 1 || c.v > 4) {
        m_etat = Etat::Fini;
        return;
      }
      m_hMax = std::max(m_hMax, c.h);
      m_vMax = std::max(m_vMax, c.v);
    }
    m_trame = true;
    m_progressif = m_code == 0xC2 || m_code == 0xCA;
    m_arithmetique = m_code >= 0xC9;
    return;
  }
  if (m_code == kDri) {
    // libjpeg takes no other length for it. The interval holds for the
    // scans after it.
    if (m_lus != 2) {
      m_etat = Etat::Fini;
      return;
    }
    m_intervalle = static_cast<unsigned>(e[0]) << 8 | e[1];
    return;
  }
  if (m_code != kSos) return;
  // A scan: its components (1 to 4), then where its spectral selection
  // starts. libjpeg fails on any other.
  const int n = m_lus > 0 ? e[0] : 0;
  if (!m_trame || n < 1 || n > kComposantesBalayage || m_lus < 1 + 2 * static_cast<std::size_t>(n) + 3) {
    m_etat = Etat::Fini;
    return;
  }
  if (++m_balayages > kBalayagesMaximum) {
    Refuser(Verdict::TropDeBalayages);
    return;
  }
  // libjpeg's sizes in blocks: a component's, its samples rounded up to
  // whole blocks; a scan of several components goes in units of each one's
  // sampling factors, over the picture rounded up to whole units.
  auto auDessus = [](unsigned long long a, unsigned long long b) { return (a + b - 1) / b; };
  unsigned long long blocs = 0, blocsUnite = 0;
  // The frame's components as libjpeg finds them: ids as the frame gives
  // them, repeated or not; for the scan's k-th, the first of the frame's
  // first four from the k-th on with its id, never one the scan took
  // before. A scan not placed so is refused: libjpeg fails there, and a
  // scan whose blocks are not known is not admitted.
  const int cherchees = std::min(m_composantes, kComposantesBalayage);
  int prises[kComposantesBalayage] = {};
  for (int k = 0; k < n; ++k) {
    int i = k;
    while (i < cherchees && m_composante[i].id != e[1 + 2 * k]) ++i;
    if (i >= cherchees || std::find(prises, prises + k, i) != prises + k) {
      Refuser(Verdict::ComposanteIntrouvable);
      return;
    }
    prises[k] = i;
    const Composante& c = m_composante[i];
    blocs = auDessus(m_largeur * c.h, 8ULL * m_hMax) * auDessus(m_hauteur * c.v, 8ULL * m_vMax);
    blocsUnite += static_cast<unsigned long long>(c.h) * c.v;
  }
  // Its units: a block of its one component, or the blocks of each of its
  // components by their sampling factors.
  unsigned long long unites = blocs;
  if (n > 1) {
    unites = auDessus(m_largeur, 8ULL * m_hMax) * auDessus(m_hauteur, 8ULL * m_vMax);
    blocs = unites * blocsUnite;
  }
  // A restart point before each interval but the first; libjpeg expects
  // the first restart marker to be RST0 in each scan.
  m_redemarrages = m_intervalle > 0 ? auDessus(unites, m_intervalle) - 1 : 0;
  m_redemarrageAttendu = 0;
  const unsigned debutSpectre = e[1 + 2 * n];
  m_blocsBalayage = blocs;
  m_bitsBalayage = m_arithmetique                     ? 0
                   : m_progressif && debutSpectre > 0 ? auDessus(blocs * kBitsRunMaximum, kBlocsRunMaximum)
                                                      : blocs;
  m_octetsBalayage = 0;
  m_etat = Etat::Donnees;
}

void BalayagesJpeg::FinBalayage() {
  m_octetsDonnees += m_octetsBalayage;
  if (m_octetsBalayage * 8 < m_bitsBalayage) Refuser(Verdict::DonneesCourtes);
}

BalayagesJpeg::Verdict BalayagesJpeg::Conclure() {
  // Past the file's end, libjpeg's sources (its own, Qt's) give an end of
  // image each time libjpeg asks for more, which it reads as any other
  // bytes: into a header cut short, a scan's included, whose scan is then
  // decoded; as the marker that ends a scan cut short.
  static constexpr unsigned char kFinFactice[] = {0xFF, kEoi};
  while (m_etat != Etat::Fini) Lire(kFinFactice, sizeof kFinFactice);
  if (m_verdict == Verdict::Admis && m_trame && !m_arithmetique) {
    const unsigned long long blocs = ((m_largeur + 7) / 8) * ((m_hauteur + 7) / 8);
    if (m_octetsDonnees * 8 < blocs) m_verdict = Verdict::DonneesCourtes;
  }
  return m_verdict;
}

BalayagesJpeg::Verdict BalayagesJpeg::Juger(const unsigned char* octets, std::size_t n) {
  BalayagesJpeg balayages;
  balayages.Lire(octets, n);
  return balayages.Conclure();
}

BalayagesJpeg::Verdict BalayagesJpeg::Juger(std::FILE* fichier) {
  const long position = std::ftell(fichier);
  if (position < 0 || std::fseek(fichier, 0, SEEK_SET) != 0) return Verdict::Admis;
  BalayagesJpeg balayages;
  unsigned char tampon[16384];
  std::size_t n = 0;
  while ((n = std::fread(tampon, 1, sizeof tampon, fichier)) > 0 && balayages.Lire(tampon, n)) {
  }
  const Verdict v = balayages.Conclure();
  std::clearerr(fichier);
  std::fseek(fichier, position, SEEK_SET);
  return v;
}

}  // namespace plateforme
