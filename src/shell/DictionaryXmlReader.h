// Reads the entries of one language out of an XML dictionary (see XmlLocalizationHelper.h for the
// format) and hands them, in document order, to a sink.
//
// Two ways read the same files: a quick scanner for dictionaries written the way ours are (a
// declaration, comments, <Dictionary> elements of self-closed <String> elements, attribute values
// with the five named and the numeric character references), and the XML parser for everything
// else. The scanner hands nothing to the sink until it has read the whole file; at anything it
// does not know, or any fault, it gives the file to the parser, so a file reads to the same
// entries, warnings and error either way.
#pragma once

#include "platform/patch/PatchHook.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Quorvel {

struct DictionaryXmlEntry {
  std::string_view key;  // valid during the sink's call only
  std::string value;
  std::string font;      // empty when the entry has none (see hasFont)
  bool hasFont = false;
  int fontSize = -1;
  int fontStyle = -1;
  float textSpacing = 0.0F;
};

class DictionaryXmlSink {
 public:
  virtual ~DictionaryXmlSink() = default;
  // Before the entries of each dictionary of the language: how many it holds.
  virtual void Reserve(std::size_t entries) = 0;
  // An entry without a Font attribute, just before it is added (or found faulty).
  virtual void MissingFont(std::string_view key) = 0;
  // False stops the reading; the sink has said why.
  virtual bool Add(DictionaryXmlEntry& entry) = 0;
};

class DictionaryXmlReader {
 public:
  enum class Way { Quickest, Parser };
  enum class Outcome { Read, Stopped, Failed };
  struct Result {
    Outcome outcome = Outcome::Read;
    std::string description;  // why it failed
    bool operator==(const Result&) const = default;
  };

  // The sink gets the entries of the language's dictionaries up to the end or the first fault;
  // on a fault, what it got before stays with it.
  static Result Read(std::string_view text, std::string_view language, DictionaryXmlSink& sink,
                     Way way = Way::Quickest);

  // Whether the quick scanner reads the file by itself (for the tests that keep our own
  // dictionaries on the quick way).
  static bool ReadsQuickly(std::string_view text, std::string_view language);

  // The numbers of an entry's FontSize, FontStyle and TextSpacing: a whole decimal integer (or a
  // number), with an optional sign and surrounding blanks.
  static std::optional<int> ParseInt(std::string_view text);
  static std::optional<float> ParseFloat(std::string_view text);
};

}  // namespace Quorvel
