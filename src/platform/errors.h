#pragma once
// The error family raised by the decal system and the encrypted strings: each kind
// derives from the nearest standard exception and carries the exact message.
#include <stdexcept>
#include <string>

namespace Engine {

class ArgumentError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};
class ArgumentNullError : public ArgumentError {
 public:
  using ArgumentError::ArgumentError;
};
class ArgumentOutOfRangeError : public ArgumentError {
 public:
  using ArgumentError::ArgumentError;
};
class FormatError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};
class InvalidOperationError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};
class NullReferenceError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};
class IndexOutOfRangeError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};
class NotImplementedError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};
class CryptographicError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Engine
