#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace nuvrel {

// What went wrong with one of the program's two files.
enum class FileErrorKind {
  Open,         // an existing file could not be opened or read
  Create,       // the file (or its temporary sibling) could not be created
  Write,        // writing, flushing or putting the new file in place failed
  TooFewLines,  // the ledger file has fewer lines than the table has rows
  Exists,       // a new file's name is taken and must not be replaced
};

// It names the file and, where the system gave one, the error number, so
// that the user can be told which file and why.
class FileError : public std::runtime_error {
 public:
  FileError(FileErrorKind kind, const std::string& what, std::filesystem::path path = {}, int error = 0)
      : std::runtime_error(what), m_kind(kind), m_path(std::move(path)), m_error(error) {}
  FileErrorKind kind() const { return m_kind; }
  const std::filesystem::path& path() const { return m_path; }
  // The errno value behind the failure; 0 when none was given.
  int error() const { return m_error; }

 private:
  FileErrorKind m_kind;
  std::filesystem::path m_path;
  int m_error;
};

// The ledger file start-up could not read whole. Nothing writes it until
// the program ends, so whoever tells the user says that it is left as it is.
class LedgerLeftError : public FileError {
 public:
  explicit LedgerLeftError(const FileError& error) : FileError(error) {}
};

}  // namespace nuvrel
