/*
 * Tests CXmlMarkup's tolerant parser: the record kept for each element (offsets, lengths, parent
 * and sibling links, flags), the result entries written for each fault, navigation by name with
 * NextElement, NextChild, EnterElement and LeaveElement, reading and rewriting attributes,
 * character references, and very large or deep input. Arbre turns the record links into bracketed
 * text so a whole tree is compared in one string. The last test sets well-formedness against
 * xmllint and records the cases where the two disagree.
 */
#include "tests/common/Test.h"
#include "webmaps/XmlMarkup.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// The tree as text: each element's name, its children in brackets.
std::string Arbre(const CXmlMarkup& d, int i = 0) {
  // Record 0 is the document; firstChild then next visits the children of i in order, and a 0 link
  // ends the list. The name runs from after the record's '<' to the first space, '/' or '>', so
  // "<a x='1'>" gives "a". Each child's parent link must point back at i.
  std::string s;
  for (int c = d.Enregistrement(i).firstChild; c != 0; c = d.Enregistrement(c).next) {
    const auto& e = d.Enregistrement(c);
    std::string nom = d.GetText().substr(static_cast<size_t>(e.start) + 1);
    nom = nom.substr(0, nom.find_first_of(" />"));
    if (!s.empty()) s += ' ';
    s += nom;
    if (e.firstChild) s += "[" + Arbre(d, c) + "]";
    EXPECT_EQ(e.parent, i) << nom;
  }
  return s;
}

}  // namespace

// The tolerant parse: what each fault records, the tree kept, well-formedness.
TEST(XmlMarkup, DefautsDuBalisage) {
  // Each case: whether SetText reports well-formed, the tree kept, and the result entries in the
  // order written.
  const struct {
    const char* texte;
    bool bienForme;
    const char* arbre;
    const char* resultat;
  } cas[] = {
      {"", false, "", ""},
      {"du texte", false, "", "<no_root_element/>"},
      {"<a><b></a>", false, "a[b]", "<unended_start_tag tagname=\"b\" offset=\"3\" offset2=\"7\"/>"},
      {"<a></b></a>", false, "a", "<lone_end_tag tagname=\"b\" offset=\"3\"/>"},
      {"<a/><b/>", false, "a b", "<root_has_sibling/>"},
      {"<a><b><c><d></a>", false, "a[b c d]",
       "<unended_start_tag tagname=\"d\" offset=\"9\" offset2=\"13\"/>"
       "<unended_start_tag tagname=\"c\" offset=\"6\" offset2=\"13\"/>"
       "<unended_start_tag tagname=\"b\" offset=\"3\" offset2=\"13\"/>"},
      {"<a><b><x/></b><c><y/><z/>", false, "a b[x] c y z",
       "<unended_start_tag tagname=\"c\" offset=\"14\" offset2=\"25\"/>"
       "<unended_start_tag tagname=\"a\" offset=\"0\" offset2=\"25\"/><root_has_sibling/>"},
      {"<?xml version=\"1.0\"?><!-- c --><!DOCTYPE r [<!ELEMENT r (#PCDATA)><!ATTLIST r a CDATA \"x>\">]><r/>", true,
       "r", ""},
      {"<r><1/></r>", false, "r", "<first_tag_syntax offset=\"3\"/>"},
      {"<r><!x></r>", false, "r", "<exclamation_tag_syntax offset=\"3\"/>"},
      {"<r><!-x></r>", false, "r", "<comment_tag_syntax offset=\"3\"/>"},
      {"<r><![X></r>", false, "r", "<cdata_section_syntax offset=\"3\"/>"},
      {"<!DOCTYPE r [<!Y>]><r/>", false, "r", "<doctype_tag_syntax offset=\"0\"/>"},
      {"<r><!-- sans fin", false, "r",
       "<unterminated_tag_syntax type=\"comment\" offset=\"3\"/>"
       "<unended_start_tag tagname=\"r\" offset=\"0\" offset2=\"16\"/>"},
      {"<r a=\"x>y\"", false, "",
       "<unterminated_tag_syntax type=\"start_tag\" offset=\"0\"/><no_root_element/>"},
      {"<r><![CDATA[<x>]]></r>", true, "r", ""},
      {"<r>a < b</r>", false, "r", "<first_tag_syntax offset=\"5\"/>"},
  };
  for (const auto& c : cas) {
    CXmlMarkup d;
    // SetText's return and IsWellFormedDocument must agree.
    EXPECT_EQ(d.SetText(c.texte), c.bienForme) << c.texte;
    EXPECT_EQ(d.IsWellFormedDocument(), c.bienForme) << c.texte;
    // An unended element keeps only its start tag and what followed it becomes its siblings:
    // "<a><b><c><d></a>" gives a[b c d], with the unended entries written innermost first.
    EXPECT_EQ(Arbre(d), c.arbre) << c.texte;
    EXPECT_EQ(d.GetResult(), c.resultat) << c.texte;
  }
  // The records of <a><b></a>: b unended, a closed normally.
  CXmlMarkup d;
  // Record 1 is a and record 2 is b. a spans all 10 characters with the 4-character </a>; b spans
  // only its 3-character start tag, has no end tag and carries the unended and first-child flags;
  // the document record is marked malformed and spans the text.
  d.SetText("<a><b></a>");
  const auto& a = d.Enregistrement(1);
  const auto& b = d.Enregistrement(2);
  EXPECT_EQ(a.length, 10);
  EXPECT_EQ(a.EndTagLength(), 4);
  EXPECT_EQ(b.length, 3);
  EXPECT_EQ(b.EndTagLength(), 0);
  EXPECT_TRUE(b.flags & kXmlSansFin);
  EXPECT_TRUE(b.flags & kXmlPremierEnfant);
  EXPECT_TRUE(d.Enregistrement(0).flags & kXmlMalForme);
  EXPECT_EQ(d.Enregistrement(0).length, 10);
}

// NextChild matches whole names with case; anything from a '/', blank, '=' or '[' after the name
// is ignored, so "Layer/x" counts like "Layer". A null or empty name matches all five children of
// r, and wms:Layer matches only its full name.
TEST(XmlMarkup, RecherchesParNomEtPosition) {
  CXmlMarkup d;
  ASSERT_TRUE(d.SetText("<r><Layer/><LayerX/><wms:Layer/><layer/><Layer n='2'><Name>b</Name><Title>t</Title></Layer></r>"));
  const struct {
    const char* nom;
    int trouves;  // matches among the children of r
  } noms[] = {{"Layer", 2}, {"Layer/x", 2}, {"Layer x", 2}, {"Layer=", 2}, {"Layer[1]", 2}, {"LayerX", 1},
              {"Lay", 0},   {"layer", 1},   {"wms:Layer", 1}, {"Layerx", 0}, {"", 5},    {nullptr, 5}};
  for (const auto& n : noms) {
    // Rewind and NextElement("r") put the position back on r before each count.
    d.Rewind();
    ASSERT_TRUE(d.NextElement("r"));
    int trouves = 0;
    while (d.NextChild(n.nom)) ++trouves;
    EXPECT_EQ(trouves, n.trouves) << (n.nom ? n.nom : "(none)");
  }
  // Children are asked for in document order: after Title, Name is not found.
  d.Rewind();
  ASSERT_TRUE(d.NextElement());
  EXPECT_EQ(d.GetNodeName(), "r");
  ASSERT_TRUE(d.EnterElement());
  // Two searches at the entered level move to the second Layer, the one with n='2'.
  ASSERT_TRUE(d.NextElement("Layer"));
  ASSERT_TRUE(d.NextElement("Layer"));
  EXPECT_EQ(d.GetAttribute("n"), "2");
  ASSERT_TRUE(d.NextChild("Title"));
  EXPECT_EQ(d.GetChildName(), "Title");
  EXPECT_EQ(d.GetChildText(), "t");
  EXPECT_FALSE(d.NextChild("Name"));
  EXPECT_EQ(d.GetChildName(), "Title") << "position unchanged";
  // Enter and leave keep the three levels.
  ASSERT_TRUE(d.EnterElement());
  EXPECT_EQ(d.GetNodeName(), "Title");
  EXPECT_FALSE(d.NextElement("Name"));
  ASSERT_TRUE(d.LeaveElement());
  EXPECT_EQ(d.GetNodeName(), "Layer");
  EXPECT_EQ(d.GetChildName(), "Title");
  ASSERT_TRUE(d.LeaveElement());
  EXPECT_EQ(d.GetNodeName(), "r");
  EXPECT_FALSE(d.LeaveElement());
  d.Rewind();
  // After Rewind there is no current element: entering fails and every getter gives an empty
  // string.
  EXPECT_FALSE(d.EnterElement());
  EXPECT_EQ(d.GetNodeName(), "");
  EXPECT_EQ(d.GetChildText(), "");
  EXPECT_EQ(d.GetAttribute("n"), "");
  // One document given other texts in turn, a failed load among them: the
  // names searched are those of the last text.
  const std::string absent = test::Temporaire() + "/absent.xml";
  // Round 0 loads another good text first, round 1 a failed load; either way SetText must reset
  // the positions, and the Title appended after Style must then be found by a fresh search.
  for (int tour = 0; tour < 2; ++tour) {
    if (tour) {
      EXPECT_FALSE(d.LoadFromFile(absent.c_str()));
      // After a failed load nothing can be found.
      EXPECT_FALSE(d.NextElement());
    } else {
      ASSERT_TRUE(d.SetText("<x><y/><z/></x>"));
    }
    ASSERT_TRUE(d.SetText("<Layer><Name>n</Name><Style/></Layer>"));
    ASSERT_TRUE(d.NextElement("Layer"));
    EXPECT_FALSE(d.NextChild("Title"));
    ASSERT_TRUE(d.NextChild("Style"));
    ASSERT_TRUE(d.AppendElement("Title"));
    d.Rewind();
    ASSERT_TRUE(d.NextElement("Title"));
    EXPECT_EQ(d.GetNodeName(), "Title");
  }
}

// References in values are decoded; a '>' inside quotes does not end the tag; an unquoted value
// runs to a blank or the tag's end and keeps a trailing '/'; an attribute without a value reads as
// its own name; names compare with case, so a='2' is found and A='1' skipped.
TEST(XmlMarkup, AttributsEtTexte) {
  const struct {
    const char* balise;
    const char* nom;
    const char* valeur;
  } attributs[] = {
      {"<a v='a&lt;b'/>", "v", "a<b"},
      {"<a v='a&lt;b'/>", "w", ""},
      {"<a x = \"1 > 0\" y=2>", "x", "1 > 0"},
      {"<a x = \"1 > 0\" y=2>", "y", "2"},
      {"<a b=1/>", "b", "1/"},
      {"<a checked z='3'/>", "checked", "checked"},
      {"<a checked z='3'/>", "z", "3"},
      {"<a z='3' checked/>", "checked", "checked"},
      {"<a minx=\"-180\" maxx=\"180\"/>", "maxx", "180"},
      {"<a t=\"caf&eacute;\"/>", "t", "caf\xe9"},
      {"<a xlink:href=\"u?a=1&amp;b=2\"/>", "xlink:href", "u?a=1&b=2"},
      {"<a A='1' a='2'/>", "a", "2"},
  };
  for (const auto& c : attributs) {
    CXmlMarkup d;
    d.SetText(c.balise);
    ASSERT_TRUE(d.NextElement()) << c.balise;
    EXPECT_EQ(d.GetAttribute(c.nom), c.valeur) << c.balise << " " << c.nom;
  }
  const struct {
    const char* document;
    const char* texte;
  } textes[] = {
      {"<r><t>a &amp; b</t></r>", "a & b"},
      {"<r><t><![CDATA[<x>]]></t></r>", "<x>"},
      {"<r><t>x<u/></t></r>", ""},
      {"<r><t/></r>", ""},
      {"<r><t>a <!-- c --><![CDATA[&amp;]]> &lt;b<?p x?></t></r>", "a &amp; <b"},
      {"<r><t>\n  </t></r>", "\n  "},
      {"<r><t></t></r>", ""},
  };
  // GetChildText is empty when the element holds a child element. Otherwise comments and
  // processing instructions are dropped, CDATA is kept as written without decoding, references
  // outside it are decoded, and white space is kept.
  for (const auto& c : textes) {
    CXmlMarkup d;
    d.SetText(c.document);
    ASSERT_TRUE(d.NextChild("t")) << c.document;
    EXPECT_EQ(d.GetChildText(), c.texte) << c.document;
  }
}

// A reference is replaced only when it gives a character of the 8-bit code page: names such as
// eacute and Eacute keep their case while amp matches in any case, and numbers may be decimal or
// hex with x or X. Zero, empty or malformed numbers, unknown or too long names, characters outside
// the code page and a bare '&' stay as written.
TEST(XmlMarkup, ReferencesDeCaracteres) {
  const struct {
    const char* code;
    const char* texte;
  } cas[] = {
      {"&eacute;&Eacute;", "\xe9\xc9"},
      {"&AMP;&amp;&Amp;", "&&&"},
      {"&unknown;", "&unknown;"},
      {"&toolongname;", "&toolongname;"},
      {"&#233;&#xE9;&#Xe9;", "\xe9\xe9\xe9"},
      {"&#0;&#;&#x;&#12a;", "&#0;&#;&#x;&#12a;"},
      {"&euro;&#8364;&OElig;&oelig;", "\x80\x80\x8c\x9c"},
      {"&#x6F22;&alpha;&#128512;", "&#x6F22;&alpha;&#128512;"},  // not in the 8-bit code page
      {"&apos;&quot;&lt;&gt;&nbsp;", "'\"<>\xa0"},
      {"a & b &", "a & b &"},
      {"&\xe9;", "&\xe9;"},
      {"&thetasym;&Prime;&prime;", "&thetasym;&Prime;&prime;"},
      {"&Yuml;&yuml;", "\x9f\xff"},
  };
  for (const auto& c : cas) EXPECT_EQ(CXmlMarkup::DecodeText(c.code, std::strlen(c.code)), c.texte) << c.code;
  // EncodeText escapes all five special characters, the apostrophe included.
  EXPECT_EQ(CXmlMarkup::EncodeText("<a href='x'>&\"</a>"), "&lt;a href=&apos;x&apos;&gt;&amp;&quot;&lt;/a&gt;");
}

// DescribeResult turns the first result entry into a sentence.
TEST(XmlMarkup, DescriptionDuResultat) {
  const struct {
    const char* texte;
    const char* description;
  } cas[] = {
      {"<a/><b/>", "root element has sibling"},
      {"texte", "no root element"},
      {"<a></b></a>", "lone end tag 'b' at offset 3"},
      {"<a><b></a>", "start tag 'b' at offset 3 expecting end tag at offset 7"},
      {"<a><1></a>", "tag syntax error at offset 3 expecting tag name / ! or ?"},
      {"<a><!x></a>", "tag syntax error at offset 3 expecting 'DOCTYPE' [ or -"},
      {"<!DOCTYPE a [<!x>]><a/>", "tag syntax error at offset 0 expecting markup declaration"},
      {"<a><!-></a>", "tag syntax error at offset 3 expecting - to begin comment"},
      {"<a><![x></a>", "tag syntax error at offset 3 expecting 'CDATA'"},
      {"<a><![CDATA[", "unterminated tag at offset 3"},
      // Only the first markup entry is described.
      {"<a></b></c></a>", "lone end tag 'b' at offset 3"},
  };
  for (const auto& c : cas) {
    CXmlMarkup d;
    d.SetText(c.texte);
    EXPECT_EQ(d.DescribeResult(), c.description) << c.texte;
  }
}

// Setting attributes rewrites the text in place and shifts every later
// record; appending builds a result-like document.
TEST(XmlMarkup, AttributsPosesEtDecalage) {
  CXmlMarkup d;
  ASSERT_TRUE(d.SetText("<r><a x='1'>t</a><b k=v /><c/></r>"));
  ASSERT_TRUE(d.NextChild("a"));
  ASSERT_TRUE(d.EnterElement());
  // Replacing x writes the value in double quotes with & and the quote escaped; y is appended
  // after the last attribute, the number in decimal.
  ASSERT_TRUE(d.SetAttribute("x", "long & \"quoted\""));
  ASSERT_TRUE(d.SetAttribute("y", 42));
  EXPECT_EQ(d.GetText(), "<r><a x=\"long &amp; &quot;quoted&quot;\" y=\"42\">t</a><b k=v /><c/></r>");
  EXPECT_EQ(d.GetAttribute("x"), "long & \"quoted\"");
  ASSERT_TRUE(d.LeaveElement());
  EXPECT_EQ(d.GetChildText(), "t");
  ASSERT_TRUE(d.NextChild("b"));
  ASSERT_TRUE(d.EnterElement());
  EXPECT_EQ(d.GetAttribute("k"), "v");
  // The unquoted k=v is rewritten quoted, and n goes after it, before the " />" that ends the tag.
  ASSERT_TRUE(d.SetAttribute("k", "w"));
  ASSERT_TRUE(d.SetAttribute("n", "2"));
  EXPECT_EQ(d.GetNodeName(), "b");
  ASSERT_TRUE(d.LeaveElement());
  ASSERT_TRUE(d.NextChild("c"));
  EXPECT_EQ(d.GetChildName(), "c");
  const std::string attendu = "<r><a x=\"long &amp; &quot;quoted&quot;\" y=\"42\">t</a><b k=\"w\" n=\"2\" /><c/></r>";
  EXPECT_EQ(d.GetText(), attendu);
  // Every record still points at its own tag and the root spans the text.
  for (int i = 1; i < d.NombreEnregistrements(); ++i) EXPECT_EQ(d.GetText()[static_cast<size_t>(d.Enregistrement(i).start)], '<');
  // Record 1 is r, and after the growth it spans the whole text, like the document record 0.
  EXPECT_EQ(d.Enregistrement(1).length, static_cast<int>(attendu.size()));
  EXPECT_EQ(d.Enregistrement(0).length, static_cast<int>(attendu.size()));
  // Parsing the final text afresh must give the same records, so the in-place shifts left nothing
  // stale.
  CXmlMarkup meme;
  meme.SetText(attendu);
  for (int i = 0; i < d.NombreEnregistrements(); ++i) {
    EXPECT_EQ(d.Enregistrement(i).start, meme.Enregistrement(i).start) << i;
    EXPECT_EQ(d.Enregistrement(i).length, meme.Enregistrement(i).length) << i;
    EXPECT_EQ(d.Enregistrement(i).tagLengths, meme.Enregistrement(i).tagLengths) << i;
  }

  CXmlMarkup r;
  // On an empty document each AppendElement adds a top-level element and makes it current, so the
  // two end up as siblings.
  ASSERT_TRUE(r.AppendElement("read"));
  ASSERT_TRUE(r.SetAttribute("encoding", "UTF-8"));
  ASSERT_TRUE(r.SetAttribute("length", 12));
  ASSERT_TRUE(r.AppendElement("utf8_detection"));
  EXPECT_EQ(r.GetText(), "<read encoding=\"UTF-8\" length=\"12\"/><utf8_detection/>");
  EXPECT_EQ(r.GetNodeName(), "utf8_detection");
  // A null attribute name is refused.
  EXPECT_FALSE(r.SetAttribute(nullptr, "x"));
}

// Hostile documents: linear time, no stack depth, the right entries.
TEST(XmlMarkup, DocumentsHostiles) {
  // ouverts holds n start tags and fermes adds the n matching end tags; one processor-time bound
  // covers every block below.
  const int n = 200000;
  std::string ouverts, fermes;
  for (int i = 0; i < n; ++i) ouverts += "<e>";
  fermes = ouverts;
  for (int i = 0; i < n; ++i) fermes += "</e>";
  const double debut = test::SecondesProcesseur();
  {
    CXmlMarkup d;
    EXPECT_TRUE(d.SetText(fermes));
    // One record per element plus the document; each e's parent is the one before it, and record 1
    // spans the whole text.
    EXPECT_EQ(d.NombreEnregistrements(), n + 1);
    EXPECT_EQ(d.Enregistrement(n).parent, n - 1);
    EXPECT_EQ(d.Enregistrement(1).length, static_cast<int>(fermes.size()));
  }
  {
    // Unclosed: every element is closed as unended and the nest becomes a
    // list of siblings at the top level, each moved once.
    CXmlMarkup d;
    EXPECT_FALSE(d.SetText(ouverts));
    EXPECT_EQ(d.NombreEnregistrements(), n + 1);
    int freres = 0;
    for (int c = d.Enregistrement(0).firstChild; c != 0; c = d.Enregistrement(c).next) {
      ++freres;
      EXPECT_EQ(d.Enregistrement(c).parent, 0);
      EXPECT_EQ(d.Enregistrement(c).firstChild, 0);
    }
    EXPECT_EQ(freres, n);
    // The first sibling's prev link points at the last sibling, record n.
    EXPECT_EQ(d.Enregistrement(d.Enregistrement(0).firstChild).prev, n);
    // 200000 unended entries would far exceed 1100 characters, so the result keeps only some of
    // them.
    EXPECT_LE(d.GetResult().size(), 1100u);
    // The first entry is the innermost e, at 3 × (n - 1) = 599997.
    EXPECT_EQ(d.DescribeResult(), "start tag 'e' at offset 599997 expecting end tag at offset 600000");
  }
  {
    // Lone end tags under a deep stack.
    std::string t = ouverts;
    for (int i = 0; i < n; ++i) t += "</z>";
    CXmlMarkup d;
    EXPECT_FALSE(d.SetText(t));
    // The first </z> comes right after the 600000 characters of start tags, and all 200000 are
    // looked up against the deep stack within the time bound.
    EXPECT_EQ(d.DescribeResult(), "lone end tag 'z' at offset 600000");
  }
  {
    std::string t = "<r>";
    // 100000 sibling children must all be reached by NextChild, one after another.
    for (int i = 0; i < 100000; ++i) t += "<s/>";
    t += "</r>";
    CXmlMarkup d;
    EXPECT_TRUE(d.SetText(t));
    ASSERT_TRUE(d.NextElement("r"));
    int k = 0;
    while (d.NextChild("s")) ++k;
    EXPECT_EQ(k, 100000);
  }
  {
    // A 10 MB attribute is read whole; a 5 MB start tag is beyond the width
    // of its field and becomes an error, never a wrapped length.
    const std::string valeur(10 * 1024 * 1024, 'v');
    CXmlMarkup d;
    // The 10 MB value makes the start tag too long, so it is reported as unterminated and no root
    // is kept.
    EXPECT_FALSE(d.SetText("<r a='" + valeur + "'/>"));
    EXPECT_EQ(d.DescribeResult(), "unterminated tag at offset 0");
    EXPECT_EQ(d.GetResult(), "<unterminated_tag_syntax type=\"start_tag\" offset=\"0\"/><no_root_element/>");
    // The 5 MB of blanks make the start tag unterminated, and its </r> at 2 + 5242880 + 1 =
    // 5242883 is then a lone end tag.
    EXPECT_FALSE(d.SetText("<r" + std::string(5 * 1024 * 1024, ' ') + "></r>"));
    EXPECT_EQ(d.GetResult(), "<unterminated_tag_syntax type=\"start_tag\" offset=\"0\"/><lone_end_tag tagname=\"r\" "
                             "offset=\"5242883\"/><no_root_element/>");
    // A value 100 bytes short of 4 MiB is read back at full length.
    const std::string moyen(4 * 1024 * 1024 - 100, 'v');
    EXPECT_TRUE(d.SetText("<r a='" + moyen + "'>x</r>"));
    ASSERT_TRUE(d.NextElement("r"));
    EXPECT_EQ(d.GetAttribute("a").size(), moyen.size());
    const std::string fin(2000, 'f');
    // A 2000-character end tag is also too long: it is reported as unterminated at offset 3,
    // followed by r left unended.
    EXPECT_FALSE(d.SetText("<r></r" + fin + ">"));
    EXPECT_EQ(d.GetResult().find("<unterminated_tag_syntax type=\"end_tag\" offset=\"3\"/><unended_start_tag"), 0u);
  }
  {
    // Entities of a DOCTYPE are not expanded: the laughs stay text.
    std::string t = "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\">";
    // Nine entity levels of ten references each to the level below, as in the well-known billion
    // laughs document.
    for (int i = 1; i <= 9; ++i) {
      t += "<!ENTITY lol" + std::to_string(i) + " \"";
      for (int k = 0; k < 10; ++k) t += "&lol" + (i > 1 ? std::to_string(i - 1) : std::string()) + ";";
      t += "\">";
    }
    t += "]><lolz>&lol9;</lolz>";
    CXmlMarkup d;
    // The DOCTYPE is skipped as markup, so the tree holds only lolz.
    EXPECT_TRUE(d.SetText(t));
    EXPECT_EQ(Arbre(d), "lolz");
    // Read as the text of a child, the reference stays as written.
    d.SetText("<r>" + t.substr(t.find("<lolz>")) + "</r>");
    ASSERT_TRUE(d.NextChild("lolz"));
    EXPECT_EQ(d.GetChildText(), "&lol9;");
  }
  // The bound covers every block of this test.
  EXPECT_LT(test::SecondesProcesseur() - debut, 20.0);
}

// End tags that do not close the innermost element, under a shallow stack
// and under one deep enough to be searched through the counts of open names:
// a lone end tag, an end tag that closes an element opened after the first
// search, one that closes an element opened before it.
TEST(XmlMarkup, FinsHorsDuDernierOuvert) {
  // Depths 10, 70 and 500 take the end-tag lookup through shallow and deep stacks. Offsets count
  // from z, where </z> starts: <h> is at z + 7 and <q> at z + 14; </g> leaves h unended and the
  // first </e> leaves q unended.
  for (const int profondeur : {10, 70, 500}) {
    std::string t = "<r>";
    for (int i = 0; i < profondeur; ++i) t += "<e>";
    const std::size_t z = t.size();
    t += "</z><g><h></g><q></e>";
    for (int i = 1; i < profondeur; ++i) t += "</e>";
    t += "</r>";
    CXmlMarkup d;
    EXPECT_FALSE(d.SetText(t)) << profondeur;
    auto o = [&](std::size_t k) { return std::to_string(z + k); };
    EXPECT_EQ(d.GetResult(), "<lone_end_tag tagname=\"z\" offset=\"" + o(0) + "\"/><unended_start_tag tagname=\"h\" offset=\"" +
                                 o(7) + "\" offset2=\"" + o(11) + "\"/><unended_start_tag tagname=\"q\" offset=\"" + o(14) +
                                 "\" offset2=\"" + o(18) + "\"/>")
        << profondeur;
    // g[h] and q end up as siblings inside the innermost e, which the first </e> closes; the
    // remaining </e> tags close the rest.
    std::string arbre = "g[h] q";
    for (int i = 0; i < profondeur; ++i) arbre = "e[" + arbre + "]";
    EXPECT_EQ(Arbre(d), "r[" + arbre + "]") << profondeur;
    EXPECT_EQ(d.Enregistrement(1).length, static_cast<int>(t.size())) << profondeur;
  }
}

// Well-formedness as xmllint judges it, on real documents and broken ones;
// where the two differ, the table says why.
TEST(XmlMarkup, InteropBienFormeXmllint) {
  // xmllint is the reference, so the test is skipped without it.
  if (!test::OutilPresent("xmllint")) GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
  const std::string r = test::Temporaire();
  const std::string wms = test::Source("tests/data/wms/");
  // accordXmllint is true where this parser's verdict matches xmllint's; raison names the reading
  // that makes them differ.
  const struct {
    std::string texte;
    bool accordXmllint;
    const char* raison;  // of a disagreement
  } cas[] = {
      {test::LireOctets(wms + "capacites-111.xml"), true, ""},
      {test::LireOctets(wms + "capacites-130.xml"), true, ""},
      {"<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ELEMENT r ANY><!-- > -->]>\n<r><a x='1'/><![CDATA[<b>]]><?pi x?></r>\n",
       true, ""},
      {"<r><a></r>", true, ""},
      {"<r></a></r>", true, ""},
      {"<r/><s/>", true, ""},
      {"just text", true, ""},
      {"<r><1/></r>", true, ""},
      {"<r><!-- open", true, ""},
      {"<r a=\"1></r>", true, ""},
      {"<A></a>", true, ""},
      {"<r>a < b</r>", true, ""},
      {"<r>&unknown;</r>", false, "references are not checked: only decoded when read"},
      {"<r a=\"1\" a=\"2\"/>", false, "attributes are not checked: only looked up"},
      {"<r a=1></r>", false, "unquoted values are read as values"},
      {"<r a=1/>", true, ""},  // the '/' belongs to the value: r is left open
      {"<r/>trailing text", false, "text between elements is skipped"},
      {"<r><!-- a -- b --></r>", false, "a comment ends at its first \"-->\" only"},
      {"<r><a checked></a></r>", false, "an attribute without a value reads as its own name"},
      {"<r><a.b-c/></r>", true, ""},
  };
  for (const auto& c : cas) {
    test::EcrireOctets(r + "/d.xml", c.texte);
    int code = -1;
    // An exit code of 0 means xmllint found the file well-formed; its messages are discarded.
    test::Executer("xmllint --noout '" + r + "/d.xml' 2>/dev/null", &code);
    CXmlMarkup d;
    // LoadFromFile's return value is this parser's verdict.
    const bool nous = d.LoadFromFile((r + "/d.xml").c_str());
    const bool xmllint = code == 0;
    EXPECT_EQ(nous == xmllint, c.accordXmllint) << c.texte.substr(0, 80) << " (" << c.raison << ")";
  }
}
