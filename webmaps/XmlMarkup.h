// The program's markup document: the whole text of an XML (or loosely
// HTML-like) document in one 8-bit string, indexed once into element
// records, walked with a three-level position (parent, current element,
// current child). Markup problems never stop the scan: each becomes an entry
// of the result record (a small markup text of its own) and the document is
// marked as not well-formed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The white space of the markup: space, tab, line feed and carriage return,
// whatever the locale's character classes say.
inline bool BlancXml(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// One element: offsets into the text, the packed tag lengths and the tree
// links (indexes; 0 is none). The first child's previous index designates
// the last child of the same parent.
struct XmlElementRecord {
  std::int32_t start = 0;   // offset of the start tag's '<'
  std::int32_t length = 0;  // through the end tag, or the start tag alone
  std::uint32_t tagLengths = 0;  // start tag: low 22 bits; end tag: high 10 bits
  std::uint32_t flags = 0;
  std::int32_t parent = 0;
  std::int32_t firstChild = 0;
  std::int32_t next = 0;
  std::int32_t prev = 0;

  static constexpr std::uint32_t kStartTagMax = (1u << 22) - 1;  // 4,194,303
  static constexpr std::uint32_t kEndTagMax = (1u << 10) - 1;    // 1,023
  int StartTagLength() const { return static_cast<int>(tagLengths & kStartTagMax); }
  int EndTagLength() const { return static_cast<int>(tagLengths >> 22); }
  void SetStartTagLength(int n) { tagLengths = (tagLengths & ~kStartTagMax) | (static_cast<std::uint32_t>(n) & kStartTagMax); }
  void SetEndTagLength(int n) { tagLengths = (tagLengths & kStartTagMax) | (static_cast<std::uint32_t>(n) << 22); }
};

// Flags of a record.
constexpr std::uint32_t kXmlPremierEnfant = 0x1;   // first child of its parent
constexpr std::uint32_t kXmlSansFin = 0x2;         // no end tag
constexpr std::uint32_t kXmlMalForme = 0x4;        // record 0 only: not well-formed

// Document flags (the encoding of a loaded file).
constexpr unsigned kXmlUtf16Le = 0x1;
constexpr unsigned kXmlBomUtf8 = 0x4;
constexpr unsigned kXmlUtf16Be = 0x80;

// One node found by the scanner.
struct XmlNoeud {
  enum Genre { FinDeTexte = -2, Erreur = -1, BaliseFin = 0, BaliseDebut = 1, Texte = 2, Blancs = 4, Cdata = 8,
               Instruction = 16, Commentaire = 32, TypeDocument = 64 };
  int genre = FinDeTexte;
  std::size_t debut = 0, longueur = 0;
  std::size_t nom = 0, longueurNom = 0;  // tag name, or target of an instruction
  bool vide = false;                     // start tag closed by "/>"
  // The syntax error of an error node: entry name, open kind ("type" of an
  // unterminated node; empty otherwise).
  const char* erreur = nullptr;
  const char* genreOuvert = nullptr;
};

// Reads the node starting at debut in texte[0, fin).
XmlNoeud ScannerNoeudXml(std::string_view texte, std::size_t debut);

class CXmlMarkup {
 public:
  CXmlMarkup();
  ~CXmlMarkup();
  CXmlMarkup(const CXmlMarkup&) = delete;
  CXmlMarkup& operator=(const CXmlMarkup&) = delete;

  bool SetText(const char* texte);
  bool SetText(std::string texte);
  bool LoadFromFile(const char* chemin);

  void Rewind();
  bool NextElement(const char* nom = nullptr);
  bool NextChild(const char* nom = nullptr);
  bool EnterElement();
  bool LeaveElement();
  std::string GetNodeName() const;
  std::string GetChildName() const;
  std::string GetAttribute(const char* nom) const;
  std::string GetChildText() const;

  bool AppendElement(const char* nom);
  bool SetAttribute(const char* nom, const char* valeur);
  bool SetAttribute(const char* nom, int valeur);

  bool IsWellFormedDocument() const;
  std::string DescribeResult() const;

  static std::string EncodeText(std::string_view texte);
  static std::string DecodeText(const char* texte, std::size_t longueur);

  const std::string& GetText() const { return m_texte; }
  const std::string& GetResult() const { return m_resultat; }
  unsigned GetDocFlags() const { return m_drapeauxDocument; }

  // The records (0 is the document) and the position, for callers that
  // check the tree.
  int NombreEnregistrements() const { return m_libre; }
  const XmlElementRecord& Enregistrement(int i) const { return Rec(i); }
  int Parent() const { return m_parent; }
  int Courant() const { return m_courant; }
  int Enfant() const { return m_enfant; }

  // Adds an entry to a result record: an empty element named nom with up to
  // one text and two number attributes, through a document built over the
  // record's text; nothing once the record holds 1,000 characters.
  static void AjouterEntree(std::string& resultat, const char* nom, const char* cleTexte = nullptr,
                            const std::string& texte = std::string(), const char* cleNombre = nullptr,
                            long long nombre = 0, const char* cleNombre2 = nullptr, long long nombre2 = 0);

 private:
  static constexpr int kSegment = 65536;

  XmlElementRecord& Rec(int i) { return m_segments[static_cast<std::size_t>(i) / kSegment][static_cast<std::size_t>(i) % kSegment]; }
  const XmlElementRecord& Rec(int i) const {
    return m_segments[static_cast<std::size_t>(i) / kSegment][static_cast<std::size_t>(i) % kSegment];
  }
  void Reserver(std::size_t capacite);
  // A new record whose tag name starts with initiale.
  int NouvelEnregistrement(char initiale);
  void AjouterEnfant(int parent, int i);
  void Analyser();
  void FermerSansFin(int element, int offset2);
  bool NomCorrespond(int i, const char* nom) const;
  std::string_view NomElement(int i) const;
  std::string_view NomBalise(std::size_t debut) const;
  // The attribute of the start tag of i: its name's offset, the value's
  // offset and length (with its quotes when quoted; npos without '='); the
  // end of the last attribute (insertion point). False when absent.
  bool ChercherAttribut(int i, const char* nom, std::size_t& debutValeur, std::size_t& longueurValeur,
                        std::size_t& finNom, std::size_t& finDernier) const;
  void Remplacer(int i, std::size_t position, std::size_t ancien, const std::string& nouveau);

  std::string m_texte;
  std::string m_resultat;
  int m_parent = 0;
  int m_courant = 0;
  int m_enfant = 0;
  int m_libre = 1;
  // The first character of each record's name (none for the document), so
  // that searching siblings by name reads neither the text nor, for most,
  // more than one byte.
  std::string m_initiales = std::string(1, '\0');
  unsigned m_drapeauxDocument = 0;
  std::vector<std::vector<XmlElementRecord>> m_segments;
  std::size_t m_capacite = 0;
};
