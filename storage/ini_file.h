#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace nuvrel {

// The settings-file accessor: four operations on one INI file. Sections,
// keys and values are UTF-8 here and CP932 in the file. Creating it does not
// touch the file. A write changes only the line of the key it stores; every
// other line of the file is kept byte for byte, so a save never drops what
// the file held.
class IniFile {
 public:
  explicit IniFile(std::filesystem::path file);
  ~IniFile();
  IniFile(const IniFile&) = delete;
  IniFile& operator=(const IniFile&) = delete;

  // The stored value cut to its first 2047 bytes in the file's encoding, or
  // the default when the file, section or key is missing or unreadable (a
  // file over kSettingsFileLimit counts as unreadable).
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view defaultValue);
  // The stored text read with ParseInteger; the default when the key is
  // missing or the text is not an integer. Never throws.
  std::int32_t ReadInteger(std::string_view section, std::string_view key,
                           std::int32_t defaultValue);
  // Stores the text so that a later read returns it, creating the file and
  // section as needed; the file on disk is replaced atomically, and never
  // by more than kSettingsFileLimit bytes. A value that
  // a read gives already keeps its line as it is, bytes the text could not
  // express included. Throws FileError (Write) when the file cannot be
  // written or could not be read.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  // Writes the number's decimal text, unless the stored text already reads
  // as that number.
  void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);

  // True when the file exists but could not be read, or is too large: it
  // must then not be replaced.
  bool Unreadable();

  // From here on, writes change only the accessor's image of the file, until
  // SaveHeldWrites puts them on disk as one atomic replacement: a kill
  // leaves the old file or all the writes, and a large file is written once.
  // An accessor released before that saves nothing.
  void HoldWrites();
  // Throws FileError (Write); the old file then stays.
  void SaveHeldWrites();
  // The bytes SaveHeldWrites would put on disk, for a change that puts
  // them in place together with other files.
  std::string HeldBytes() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace nuvrel
