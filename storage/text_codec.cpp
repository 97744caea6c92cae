#include "storage/text_codec.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace nuvrel {
namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// One iconv descriptor per direction and thread: opening one loads a gconv
// module, which costs far more than converting a cell text.
class Converter {
 public:
  Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {
    if (m_cd == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error(std::string("no iconv conversion from ") + from + " to " + to);
    }
  }
  ~Converter() { iconv_close(m_cd); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts `input`; at a sequence iconv rejects, `onInvalid` appends its
  // stand-in to the output and returns how many input bytes to step over.
  template <typename OnInvalid>
  std::string Convert(std::string_view input, OnInvalid onInvalid) {
    iconv(m_cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
    std::string output;
    output.reserve(input.size() * 3 / 2 + 16);
    char* in = const_cast<char*>(input.data());  // iconv's signature, not a write
    std::size_t inLeft = input.size();
    char buffer[1024];
    while (inLeft > 0) {
      char* out = buffer;
      std::size_t outLeft = sizeof buffer;
      const std::size_t done = iconv(m_cd, &in, &inLeft, &out, &outLeft);
      const int error = errno;
      output.append(buffer, static_cast<std::size_t>(out - buffer));
      if (done != static_cast<std::size_t>(-1) || error == E2BIG) continue;
      // EILSEQ (not convertible) or EINVAL (cut off at the end of the input).
      const std::size_t skip = std::min(inLeft, onInvalid(std::string_view(in, inLeft), output));
      in += skip;
      inLeft -= skip;
    }
    return output;
  }

 private:
  iconv_t m_cd;
};

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 sequence at the start of `text`, or 1 when
// it is not one, so that a stray byte costs one "?" and no more.
std::size_t Utf8SequenceLength(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
  }
  if (length > text.size()) return 1;
  for (std::size_t i = 1; i < length; ++i) {
    if (!IsContinuation(static_cast<unsigned char>(text[i]))) return 1;
  }
  return length;
}

Converter& ToCp932Converter() {
  thread_local Converter converter("CP932", "UTF-8");
  return converter;
}

Converter& FromCp932Converter() {
  thread_local Converter converter("UTF-8", "CP932");
  return converter;
}

}  // namespace

bool IsCp932LeadByte(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

bool IsCp932TrailByte(unsigned char byte) { return byte >= 0x40 && byte <= 0xFC && byte != 0x7F; }

std::size_t Cp932CharacterBoundary(std::string_view cp932, std::size_t limit) {
  if (cp932.size() <= limit) return cp932.size();
  std::size_t position = 0;
  for (;;) {
    const std::size_t next = position + (IsCp932LeadByte(static_cast<unsigned char>(cp932[position])) ? 2 : 1);
    if (next > limit) return position;
    position = next;
  }
}

std::string ToCp932(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  return ToCp932Converter().Convert(utf8, [](std::string_view rest, std::string& output) {
    output += '?';
    return Utf8SequenceLength(rest);
  });
}

std::string FromCp932(std::string_view cp932) {
  if (IsAscii(cp932)) return std::string(cp932);
  return FromCp932Converter().Convert(cp932, [](std::string_view rest, std::string& output) {
    output += kReplacementCharacter;
    // A lead byte takes a trail byte with it only when that byte could be
    // one; a quote, comma or line end after a broken lead byte stays itself.
    const bool pair = rest.size() >= 2 && IsCp932LeadByte(static_cast<unsigned char>(rest[0])) &&
                      IsCp932TrailByte(static_cast<unsigned char>(rest[1]));
    return std::size_t{pair ? 2u : 1u};
  });
}

namespace {

// The length of the strict UTF-8 sequence at the start of `bytes`, or 0.
std::size_t StrictUtf8SequenceLength(std::string_view bytes) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const auto continuation = [&](std::size_t i) { return i < bytes.size() && (byte(i) & 0xC0) == 0x80; };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return continuation(1) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    if (!continuation(1) || !continuation(2)) return 0;
    if (lead == 0xE0 && byte(1) < 0xA0) return 0;  // overlong
    if (lead == 0xED && byte(1) > 0x9F) return 0;  // a surrogate
    return 3;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    if (!continuation(1) || !continuation(2) || !continuation(3)) return 0;
    if (lead == 0xF0 && byte(1) < 0x90) return 0;  // overlong
    if (lead == 0xF4 && byte(1) > 0x8F) return 0;  // past U+10FFFF
    return 4;
  }
  return 0;
}

}  // namespace

bool IsUtf8Text(std::string_view bytes) {
  if (bytes.starts_with(kUtf8ByteOrderMark)) return true;
  bool multiByte = false;
  while (!bytes.empty()) {
    const std::size_t length = StrictUtf8SequenceLength(bytes);
    if (length == 0) return false;
    multiByte = multiByte || length > 1;
    bytes.remove_prefix(length);
  }
  return multiByte;
}

}  // namespace nuvrel
