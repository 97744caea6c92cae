#pragma once

#include <stdexcept>
#include <string>

namespace nuvrel {

// What went wrong with one of the program's two files.
enum class FileErrorKind {
  Open,         // an existing file could not be opened or read
  Create,       // the file (or its temporary sibling) could not be created
  Write,        // writing, flushing or putting the new file in place failed
  TooFewLines,  // the ledger file has fewer lines than the table has rows
};

class FileError : public std::runtime_error {
 public:
  FileError(FileErrorKind kind, const std::string& what) : std::runtime_error(what), m_kind(kind) {}
  FileErrorKind kind() const { return m_kind; }

 private:
  FileErrorKind m_kind;
};

}  // namespace nuvrel
