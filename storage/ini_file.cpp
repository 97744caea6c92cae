#include "storage/ini_file.h"

#include <cerrno>
#include <cstring>

#include "core/number_text.h"
#include "storage/atomic_file.h"
#include "storage/file_error.h"
#include "storage/file_limits.h"
#include "storage/ini_text.h"
#include "storage/read_file.h"
#include "storage/text_codec.h"

namespace nuvrel {
namespace {

namespace fs = std::filesystem;

// What the Windows profile functions hand back at most: a 2048-byte buffer
// with its terminator.
constexpr std::size_t kMaxValueBytes = 2047;

// A stored value as a read gives it: whole characters up to the cut, since
// half a double-byte character would come back as a replacement character
// that was never in the file.
std::string ReadForm(std::string_view stored) {
  return FromCp932(stored.substr(0, Cp932CharacterBoundary(stored, kMaxValueBytes)));
}

bool ReadsAs(std::string_view text, std::int32_t value) {
  try {
    return ParseInteger(text) == value;
  } catch (const ConversionError&) {
    return false;
  }
}

}  // namespace

struct IniFile::Impl {
  enum class State { NotLoaded, Present, Missing, Unreadable };

  explicit Impl(fs::path file) : m_file(std::move(file)) {}

  void Load() {
    if (m_state != State::NotLoaded) return;
    FileBytes file = ReadFileBytes(m_file, kSettingsFileLimit);
    if (file.error == ENOENT || file.error == ENOTDIR) {
      m_state = State::Missing;
    } else if (file.error != 0) {
      m_state = State::Unreadable;
      m_error = file.error;
    } else {
      m_text = IniText(std::move(file.bytes));
      m_state = State::Present;
    }
  }

  std::optional<std::string_view> Stored(std::string_view section, std::string_view key) {
    Load();
    if (m_state != State::Present) return std::nullopt;
    return m_text.Value(ToCp932(section), ToCp932(key));
  }

  void Save(const IniText& text) {
    if (text.Bytes().size() > kSettingsFileLimit) {
      // The next start would refuse to read it.
      throw FileError(FileErrorKind::Write,
                      "the settings for " + m_file.string() + " would exceed " + std::to_string(kSettingsFileLimit) +
                          " bytes",
                      m_file, EFBIG);
    }
    try {
      WriteFileAtomically(m_file, text.Bytes());
    } catch (const FileError& error) {
      throw FileError(FileErrorKind::Write, error.what(), m_file, error.error());
    }
    m_state = State::Present;
  }

  fs::path m_file;
  State m_state = State::NotLoaded;
  int m_error = 0;
  IniText m_text;
  bool m_holding = false;
};

IniFile::IniFile(fs::path file) : m_impl(std::make_unique<Impl>(std::move(file))) {}

IniFile::~IniFile() = default;

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) {
  const std::optional<std::string_view> stored = m_impl->Stored(section, key);
  return stored ? ReadForm(*stored) : std::string(defaultValue);
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, std::int32_t defaultValue) {
  try {
    return ParseInteger(ReadString(section, key, ""));
  } catch (const ConversionError&) {
    return defaultValue;  // a missing key or a text that is no integer
  }
}

bool IniFile::Unreadable() {
  m_impl->Load();
  return m_impl->m_state == Impl::State::Unreadable;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  Impl& impl = *m_impl;
  if (Unreadable()) {
    // Writing would replace keys that could not be read with nothing.
    throw FileError(FileErrorKind::Write,
                    "cannot read " + impl.m_file.string() + " to update it: " + std::strerror(impl.m_error),
                    impl.m_file, impl.m_error);
  }
  IniText text = impl.m_text;
  const std::optional<std::string_view> stored = impl.Stored(section, key);
  if (!stored || ReadForm(*stored) != value) text.SetValue(ToCp932(section), ToCp932(key), ToCp932(value));
  if (!impl.m_holding) impl.Save(text);
  impl.m_text = std::move(text);
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
  const std::optional<std::string_view> stored = m_impl->Stored(section, key);
  const std::string text = stored ? ReadForm(*stored) : std::string();
  // A stored "$2BC" that still means the number stays "$2BC".
  WriteString(section, key, stored && ReadsAs(text, value) ? text : FormatInteger(value));
}

void IniFile::HoldWrites() { m_impl->m_holding = true; }

void IniFile::SaveHeldWrites() {
  Impl& impl = *m_impl;
  impl.m_holding = false;
  if (Unreadable()) return;  // no write was accepted
  impl.Save(impl.m_text);
}

std::string IniFile::HeldBytes() const { return m_impl->m_text.Bytes(); }

}  // namespace nuvrel
