#include "storage/ini_file.h"

// Debian's SimpleIni is built without its own character conversion; the
// bytes stay CP932 inside it and are converted at this class's edges.
#define SI_NO_CONVERSION
#include <SimpleIni.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "core/number_text.h"
#include "storage/atomic_file.h"
#include "storage/file_error.h"
#include "storage/read_file.h"
#include "storage/text_codec.h"

namespace nuvrel {
namespace {

namespace fs = std::filesystem;

// What the Windows profile functions hand back at most: a 2048-byte buffer
// with its terminator.
constexpr std::size_t kMaxValueBytes = 2047;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

enum class LineKind { Blank, Comment, Other };

LineKind KindOf(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return LineKind::Blank;
  return line[first] == ';' || line[first] == '#' ? LineKind::Comment : LineKind::Other;
}

// SimpleIni keeps a comment only with the section or key that follows it, or
// as the file's own comment when it opens the file, so comments after the
// last entry would vanish at the first write. Returns them, from their first
// line to the end of the file.
std::string TrailingComments(std::string_view bytes) {
  std::size_t blockStart = std::string_view::npos;
  std::size_t lineStart = 0;
  bool inFileComment = true;  // the lines opening the file with ';' or '#' in column 1
  while (lineStart < bytes.size()) {
    const std::size_t lineEnd = std::min(bytes.find('\n', lineStart), bytes.size());
    const std::string_view line = bytes.substr(lineStart, lineEnd - lineStart);
    inFileComment = inFileComment && (line.starts_with(';') || line.starts_with('#'));
    const LineKind kind = KindOf(line);
    if (kind == LineKind::Other) {
      blockStart = std::string_view::npos;
    } else if (kind == LineKind::Comment && blockStart == std::string_view::npos && !inFileComment) {
      blockStart = lineStart;
    }
    lineStart = lineEnd + 1;
  }
  return blockStart == std::string_view::npos ? std::string() : std::string(bytes.substr(blockStart));
}

// SimpleIni ends lines with LF on Linux; the file keeps the CR LF that
// Windows wrote and that the ledger file has, whatever line ends it came with.
std::string WithWindowsLineEnds(std::string_view text) {
  std::string converted;
  converted.reserve(text.size() + text.size() / 8);
  for (char c : text) {
    if (c == '\n' && (converted.empty() || converted.back() != '\r')) converted += '\r';
    converted += c;
  }
  return converted;
}

// SimpleIni takes the outer quotes off a value that starts and ends with one,
// and quotes by itself only values with blanks at an end. Quoting the others
// that start and end with a quote lets them come back as written.
std::string StoredValue(std::string value) {
  const bool quotedLooking = value.size() >= 2 && value.front() == '"' && value.back() == '"';
  const bool blankAtEnd = !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()));
  return quotedLooking && !blankAtEnd ? '"' + value + '"' : value;
}

}  // namespace

struct IniFile::Impl {
  enum class State { NotLoaded, Present, Missing, Unreadable };

  explicit Impl(fs::path file) : m_file(std::move(file)) {
    m_ini.SetUnicode(false);  // the bytes as they are: CP932
    m_ini.SetSpaces(false);   // key=value, as the Windows profile functions write it
    m_ini.SetQuotes(true);    // a value with blanks at an end comes back whole
  }

  void Load() {
    if (m_state != State::NotLoaded) return;
    const FileBytes file = ReadFileBytes(m_file);
    if (file.error == ENOENT || file.error == ENOTDIR) {
      m_state = State::Missing;
    } else if (file.error != 0) {
      m_state = State::Unreadable;
      m_error = file.error;
    } else {
      Parse(file.bytes);
      m_state = State::Present;
    }
  }

  void Parse(const std::string& bytes) {
    m_ini.Reset();
    if (m_ini.LoadData(bytes) < 0) throw std::bad_alloc();
    m_image = bytes;
    m_trailingComments = TrailingComments(bytes);
  }

  std::string Image() const {
    std::string image;
    if (m_ini.Save(image, false) < 0) throw std::bad_alloc();
    if (!m_trailingComments.empty()) {
      if (!image.empty() && image.back() != '\n') image += '\n';
      image += m_trailingComments;
    }
    return WithWindowsLineEnds(image);
  }

  fs::path m_file;
  State m_state = State::NotLoaded;
  int m_error = 0;
  CSimpleIniA m_ini;
  std::string m_image;  // the file's bytes as last read or written
  std::string m_trailingComments;
};

IniFile::IniFile(fs::path file) : m_impl(std::make_unique<Impl>(std::move(file))) {}

IniFile::~IniFile() = default;

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) {
  m_impl->Load();
  if (m_impl->m_state != Impl::State::Present) return std::string(defaultValue);
  const char* value = m_impl->m_ini.GetValue(ToCp932(section).c_str(), ToCp932(key).c_str(), nullptr);
  if (value == nullptr) return std::string(defaultValue);
  const std::string_view stored(value);
  // The cut keeps whole characters: half a double-byte character would come
  // back as a replacement character that was never in the file.
  return FromCp932(stored.substr(0, Cp932CharacterBoundary(stored, kMaxValueBytes)));
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, std::int32_t defaultValue) {
  try {
    return ParseInteger(ReadString(section, key, ""));
  } catch (const ConversionError&) {
    return defaultValue;  // a missing key or a text that is no integer
  }
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  Impl& impl = *m_impl;
  impl.Load();
  if (impl.m_state == Impl::State::Unreadable) {
    // Writing would replace keys that could not be read with nothing.
    throw FileError(FileErrorKind::Write, "cannot read " + impl.m_file.string() + " to update it: " +
                                              std::strerror(impl.m_error));
  }
  const std::string stored = StoredValue(ToCp932(value));
  if (impl.m_ini.SetValue(ToCp932(section).c_str(), ToCp932(key).c_str(), stored.c_str()) < 0) {
    throw std::bad_alloc();
  }
  const std::string image = impl.Image();
  try {
    WriteFileAtomically(impl.m_file, image);
  } catch (const FileError& error) {
    impl.Parse(impl.m_image);  // forget the value the file did not take
    throw FileError(FileErrorKind::Write, error.what());
  }
  // Read back what was written, so that later reads see the file's view.
  impl.Parse(image);
  impl.m_state = Impl::State::Present;
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
  WriteString(section, key, FormatInteger(value));
}

}  // namespace nuvrel
