#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace nuvrel {

// The settings-file accessor: four operations on one INI file. Sections,
// keys and values are UTF-8 here and CP932 in the file. Creating it does not
// touch the file. Other sections, other keys and comments of the file are
// kept when it writes.
class IniFile {
 public:
  explicit IniFile(std::filesystem::path file);
  ~IniFile();
  IniFile(const IniFile&) = delete;
  IniFile& operator=(const IniFile&) = delete;

  // The stored value cut to its first 2047 bytes in the file's encoding, or
  // the default when the file, section or key is missing or unreadable.
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view defaultValue);
  // The stored text read with ParseInteger; the default when the key is
  // missing or the text is not an integer. Never throws.
  std::int32_t ReadInteger(std::string_view section, std::string_view key,
                           std::int32_t defaultValue);
  // Stores the text so that a later read returns it, creating the file and
  // section as needed; the file on disk is replaced atomically. Throws
  // FileError (Write) when the file cannot be written.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace nuvrel
