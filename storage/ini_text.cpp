#include "storage/ini_text.h"

#include <algorithm>

namespace nuvrel {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

std::string_view TrimRight(std::string_view text) {
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view TrimLeft(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

// One line of the file: where it starts, where its content ends (before its
// line end) and where the next line starts.
struct Line {
  std::size_t start;
  std::size_t end;
  std::size_t next;
};

Line LineAt(std::string_view bytes, std::size_t start) {
  std::size_t end = start;
  while (end < bytes.size() && !IsLineEnd(bytes[end])) ++end;
  std::size_t next = end;
  if (next < bytes.size()) next += bytes.substr(next, 2) == kLineEnd ? 2 : 1;
  return {start, end, next};
}

bool IsQuoted(std::string_view value) { return value.size() >= 2 && value.front() == '"' && value.back() == '"'; }

// The form in which a value is written so that reading gives it back: on one
// line, and in quotes where reading would otherwise drop blanks at its ends
// or quotes around it.
std::string StoredForm(std::string_view value) {
  std::string stored(value);
  std::replace_if(stored.begin(), stored.end(), IsLineEnd, ' ');
  const bool blankAtEnd = !stored.empty() && (IsBlank(stored.front()) || IsBlank(stored.back()));
  return blankAtEnd || IsQuoted(stored) ? '"' + stored + '"' : stored;
}

// What a line of the file is.
struct Entry {
  enum Kind { Other, Section, KeyValue } kind = Other;
  std::string_view name;        // section or key name
  std::size_t valueStart = 0;   // offset of the value's first byte in the file
  std::string_view value;       // as stored, blanks around it dropped
};

// Where a key is, or where it would go.
struct Place {
  bool found = false;
  std::size_t valueStart = 0;  // the entry's value runs from here to its line's end
  std::size_t valueEnd = 0;
  std::string_view value;
  bool sectionFound = false;
  std::size_t insertAt = 0;  // where a new entry for the key would start
};

// What a line holds once the bytes that are no part of it are passed over:
// a UTF-8 byte-order mark at the start of the file, which some editors
// write, and NUL bytes at a line's start, which a crash leaves where it
// zeroed a block of the file. Neither may hide the settings behind them;
// both stay in the file.
std::string_view LineContent(std::string_view bytes, const Line& line) {
  std::string_view content = bytes.substr(line.start, line.end - line.start);
  if (line.start == 0 && content.starts_with(kUtf8ByteOrderMark)) content.remove_prefix(kUtf8ByteOrderMark.size());
  while (!content.empty() && content.front() == '\0') content.remove_prefix(1);
  return content;
}

Entry ParseLine(std::string_view bytes, const Line& line) {
  Entry entry;
  const std::string_view text = TrimLeft(LineContent(bytes, line));
  if (text.empty() || text.front() == ';' || text.front() == '#') return entry;
  if (text.front() == '[') {
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos) return entry;
    entry.kind = Entry::Section;
    entry.name = TrimRight(TrimLeft(text.substr(1, close - 1)));
    return entry;
  }
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos || equals == 0) return entry;
  entry.kind = Entry::KeyValue;
  entry.name = TrimRight(text.substr(0, equals));
  const std::string_view value = TrimLeft(text.substr(equals + 1));
  entry.valueStart = line.end - value.size();
  entry.value = TrimRight(value);
  return entry;
}

Place Find(std::string_view bytes, std::string_view section, std::string_view key) {
  Place place;
  bool inSection = section.empty();  // entries before any section header
  bool inFirstSection = inSection;
  for (std::size_t start = 0; start < bytes.size();) {
    const Line line = LineAt(bytes, start);
    const Entry entry = ParseLine(bytes, line);
    if (entry.kind == Entry::Section) {
      inSection = SameName(entry.name, section);
      inFirstSection = inSection && !place.sectionFound;
      if (inFirstSection) {
        place.sectionFound = true;
        place.insertAt = line.next;
      }
    } else if (entry.kind == Entry::KeyValue && inSection) {
      if (inFirstSection) place.insertAt = line.next;
      if (SameName(entry.name, key)) {
        place.found = true;
        place.valueStart = entry.valueStart;
        place.valueEnd = line.end;
        place.value = entry.value;
        return place;
      }
    }
    start = line.next;
  }
  if (section.empty()) place.sectionFound = true;
  return place;
}

}  // namespace

std::optional<std::string_view> IniText::Value(std::string_view section, std::string_view key) const {
  const Place place = Find(m_bytes, section, key);
  if (!place.found) return std::nullopt;
  return IsQuoted(place.value) ? place.value.substr(1, place.value.size() - 2) : place.value;
}

void IniText::SetValue(std::string_view section, std::string_view key, std::string_view value) {
  const Place place = Find(m_bytes, section, key);
  const std::string stored = StoredForm(value);
  if (place.found) {
    m_bytes.replace(place.valueStart, place.valueEnd - place.valueStart, stored);
    return;
  }
  const bool endsOpen = !m_bytes.empty() && !IsLineEnd(m_bytes.back());
  std::string entry = std::string(key) + "=" + stored + std::string(kLineEnd);
  if (place.sectionFound) {
    if (place.insertAt == m_bytes.size() && endsOpen) entry.insert(0, kLineEnd);
    m_bytes.insert(place.insertAt, entry);
    return;
  }
  if (endsOpen) m_bytes += kLineEnd;
  if (!m_bytes.empty()) m_bytes += "\r\n\r\n";  // sections stand apart, as the program has always written them
  // Appended piece by piece: GCC 12 at -O3 misreads the overlap of a chain
  // of concatenations here.
  m_bytes += '[';
  m_bytes += section;
  m_bytes += ']';
  m_bytes += kLineEnd;
  m_bytes += entry;
}

}  // namespace nuvrel
